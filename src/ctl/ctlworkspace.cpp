/*
 * Resolves --device and --group names through a workspace file, and runs a group's command by
 * starting this same executable once per member. readWorkspaceFile loads and checks a file,
 * turning load errors into messages; useWorkspace fills in the request's link for a device or
 * lists a group's members. runGroup strips the group-level options from the command line and
 * starts children on a local event loop, at most MostAtOnce at a time, starting the next whenever
 * one ends. It then merges their outputs and exit codes into one report.
 */
#include "ctlworkspace.h"

#include "fileaccess.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

#include <functional>
#include <memory>
#include <vector>

namespace w4ctl {

namespace {

// More at once only adds processes that wait for their turn on the CPU.
constexpr int MostAtOnce = 64;

QString workspaceLoadMessage(const QString &file, const w4::WorkspaceLoad &load)
{
    switch (load.error) {
    case w4::WorkspaceError::None:
        return QString();
    case w4::WorkspaceError::NotJson:
        return Ctl::tr("%1 不是 JSON 文件：%2").arg(file, load.detail);
    case w4::WorkspaceError::NotWorkspace:
        return Ctl::tr("%1 不是工作区文件").arg(file);
    case w4::WorkspaceError::FutureVersion:
        // The first arg fills %1 and %2 with the file and its format; the second fills %3 with the
        // format this build reads.
        return Ctl::tr("%1 来自更新的版本（格式 %2），此版本只能读取格式 %3")
            .arg(file, load.detail)
            .arg(w4::WorkspaceFormatVersion);
    case w4::WorkspaceError::BadValue:
        return Ctl::tr("%1 中的值无效：%2").arg(file, load.detail);
    }
    return QString();
}

// `arguments` without what only the group's run reads: the workspace, the
// group and the output form, which the parent decides.
QStringList memberArguments(const QStringList &arguments)
{
    // Options with a value are dropped together with the value, or as one item in the --name=value
    // form. Tracing ["--group","studio","recall","--json","--","--pretty"] gives
    // ["recall","--","--pretty"]: the "--" itself is kept, and nothing after it is dropped.
    static const QStringList dropWithValue = {"--workspace", "--group", "--device"};
    static const QStringList dropFlags = {"--json", "--pretty"};
    QStringList kept;
    bool optionsEnded = false;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &a = arguments[i];
        if (!optionsEnded && a == QLatin1String("--"))
            optionsEnded = true;
        if (!optionsEnded) {
            const QString name = a.section(QLatin1Char('='), 0, 0);
            if (dropWithValue.contains(name)) {
                if (!a.contains(QLatin1Char('=')))
                    ++i;
                continue;
            }
            if (dropFlags.contains(a))
                continue;
        }
        kept << a;
    }
    return kept;
}

// code stays -1 unless the child exits normally, so a crash also reads as -1. startError is set
// only when the child failed to start.
struct MemberRun
{
    GroupMember member;
    std::unique_ptr<QProcess> process;
    int code = -1;
    QByteArray out;
    QByteArray err;
    QString startError;
};

} // namespace

QString workspacePath(const Request &request)
{
    return request.workspaceFile.isEmpty() ? w4::defaultWorkspacePath() : request.workspaceFile;
}

bool readWorkspaceFile(const QString &path, bool missingIsEmpty, w4::WorkspaceFile *workspace, QString *error)
{
    // Only a missing path counts as empty. A path that exists but cannot be read is reported by
    // readRegularFile, which also caps the size at PresetFileMaxBytes.
    if (missingIsEmpty && !QFileInfo::exists(path)) {
        *workspace = w4::WorkspaceFile();
        return true;
    }
    const w4::FileRead read = w4::readRegularFile(path, w4::PresetFileMaxBytes);
    if (!read.ok()) {
        *error = read.error;
        return false;
    }
    const w4::WorkspaceLoad load = w4::workspaceFromBytes(read.bytes);
    if (!load.ok()) {
        *error = workspaceLoadMessage(path, load);
        return false;
    }
    *workspace = load.workspace;
    return true;
}

QString useWorkspace(Request *request, QVector<GroupMember> *members)
{
    // Without either name there is nothing to look up, and no file is read.
    if (request->deviceName.isEmpty() && request->groupName.isEmpty())
        return QString();
    w4::WorkspaceFile workspace;
    QString error;
    if (!readWorkspaceFile(workspacePath(*request), false, &workspace, &error))
        return error;

    // When both names are given, only --device is looked at.
    if (!request->deviceName.isEmpty()) {
        const int i = workspace.deviceIndex(request->deviceName);
        if (i < 0)
            return Ctl::tr("工作区中没有名为 %1 的设备").arg(shownValue(request->deviceName));
        request->link = workspace.devices[i].link;
        return QString();
    }
    const int g = workspace.groupIndex(request->groupName);
    if (g < 0)
        return Ctl::tr("工作区中没有名为 %1 的组").arg(shownValue(request->groupName));
    if (workspace.groups[g].devices.isEmpty())
        return Ctl::tr("组 %1 中没有设备").arg(shownValue(request->groupName));
    // Members are appended to whatever the vector already holds.
    for (const QString &name : workspace.groups[g].devices)
        members->append({name, workspace.devices[workspace.deviceIndex(name)].link});
    return QString();
}

int runGroup(const Request &request, const QStringList &arguments, const QVector<GroupMember> &members,
             QTextStream &out, QTextStream &err)
{
    const QStringList common = memberArguments(arguments);
    const QString workspace = workspacePath(request);
    // Sized once and never grown, so the &run pointers that the handlers capture stay valid.
    std::vector<MemberRun> runs(size_t(members.size()));
    QEventLoop loop;
    int next = 0, running = 0;

    // Fills free slots up to MostAtOnce. Each finish or start-failure handler calls it again, so a
    // freed slot is refilled at once.
    std::function<void()> startNext = [&] {
        while (running < MostAtOnce && next < members.size()) {
            MemberRun &run = runs[size_t(next++)];
            run.member = members[next - 1];
            run.process = std::make_unique<QProcess>();
            QProcess *p = run.process.get();
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            // main reads W4_DEVICE as the default device; removing it here leaves each child with
            // only the --device it is given.
            env.remove(QStringLiteral("W4_DEVICE"));
            p->setProcessEnvironment(env);
            // By its name, so that what it does is told under that name.
            QStringList args{QStringLiteral("--workspace"), workspace,
                             QStringLiteral("--device"),    run.member.name,
                             QStringLiteral("--lang"),      request.lang};
            // A child never gets --pretty: its stdout is parsed below, and the parent alone
            // decides the form.
            if (request.json)
                args << QStringLiteral("--json");
            ++running;
            QObject::connect(p, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), &loop,
                             [&, p, runPtr = &run](int code, QProcess::ExitStatus status) {
                                 runPtr->code = status == QProcess::NormalExit ? code : -1;
                                 runPtr->out = p->readAllStandardOutput();
                                 runPtr->err = p->readAllStandardError();
                                 --running;
                                 startNext();
                                 if (running == 0 && next >= members.size())
                                     loop.quit();
                             });
            QObject::connect(p, &QProcess::errorOccurred, &loop,
                             [&, p, runPtr = &run](QProcess::ProcessError e) {
                                 // Only FailedToStart is handled here; for other errors the
                                 // finished handler records the result.
                                 if (e != QProcess::FailedToStart)
                                     return;
                                 runPtr->startError = p->errorString();
                                 --running;
                                 startNext();
                                 if (running == 0 && next >= members.size())
                                     loop.quit();
                             });
            // The child's own options come first, then the member's share of the original command
            // line.
            p->start(QCoreApplication::applicationFilePath(), args + common);
        }
    };
    startNext();
    // The loop is entered only while a child is counted as running, so an empty group never waits.
    if (running > 0)
        loop.exec();

    bool allOk = true, allRefused = true;
    QJsonArray devices;
    for (const MemberRun &run : runs) {
        const QString name = run.member.name;
        const bool ok = run.code == ExitOk;
        allOk = allOk && ok;
        // A child with code -1 is neither ok nor refused.
        allRefused = allRefused && run.code == ExitBadInput;
        QString problem = run.startError.isEmpty() ? QString() : Ctl::tr("无法启动：%1").arg(run.startError);
        if (problem.isEmpty() && run.code < 0)
            problem = Ctl::tr("未得到结果（退出码 %1）").arg(run.code);

        if (request.json) {
            // Output that is not a JSON object becomes an error object. The member's name is
            // inserted into every entry either way.
            QJsonObject o = QJsonDocument::fromJson(run.out).object();
            if (o.isEmpty())
                o = QJsonObject{{"ok", false},
                                {"error", problem.isEmpty() ? Ctl::tr("未得到结果（退出码 %1）").arg(run.code)
                                                            : problem}};
            o.insert(QStringLiteral("name"), name);
            devices.append(o);
            continue;
        }
        // Each line of a processor's own w4ctl, after its name; messages
        // keep to stderr and lose the hint to the help, given once below.
        for (const QString &line : QString::fromUtf8(run.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            out << name << ": " << line << '\n';
        for (QString line : QString::fromUtf8(run.err).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            if (line == helpHint())
                continue;
            // The child's "w4ctl: " prefix (7 characters) is taken off before the member's name is
            // put in front.
            if (line.startsWith(QLatin1String("w4ctl: ")))
                line = line.mid(7);
            err << errorLine(name + QStringLiteral(": ") + line) << '\n';
        }
        if (!problem.isEmpty())
            err << errorLine(name + QStringLiteral(": ") + problem) << '\n';
    }
    // For example, codes 0, 2 and 2 give ExitFailed, and codes 2, 2 and 2 give ExitBadInput.
    const int code = allOk ? ExitOk : allRefused ? ExitBadInput : ExitFailed;
    if (request.json)
        out << jsonText(QJsonObject{{"ok", allOk}, {"devices", devices}}, request.pretty);
    else if (code == ExitBadInput)
        err << helpHint() << '\n';
    out.flush();
    err.flush();
    return code;
}

} // namespace w4ctl
