#pragma once
// One run of w4ctl as a script makes it: its exit code and what it printed.
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

struct CtlRun
{
    int code = -1;
    QByteArray out;
    QString err;
};

// `environment`: NAME=VALUE pairs set for this run (the locale and W4_DEVICE
// are cleared otherwise); `prefix`: a program that runs w4ctl (script, ip
// netns exec ...); `folder`: where it runs. Its journal is kept in a data
// folder of the test's own, never the user's.
inline CtlRun runW4ctl(const QStringList &args, const QStringList &prefix = {},
                       const QStringList &environment = {}, const QString &folder = {}, int waitMs = 30000)
{
    QProcess p;
    p.setWorkingDirectory(folder);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"W4_DEVICE", "LANG", "LC_ALL", "LC_MESSAGES"})
        env.remove(QLatin1String(name));
    static QTemporaryDir data;
    env.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
    for (const QString &pair : environment)
        env.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
    p.setProcessEnvironment(env);
    if (prefix.isEmpty())
        p.start(QStringLiteral(W4CTL_BINARY), args);
    else
        p.start(prefix.first(), prefix.mid(1) + QStringList{QStringLiteral(W4CTL_BINARY)} + args);
    CtlRun r;
    if (!p.waitForFinished(waitMs)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}
