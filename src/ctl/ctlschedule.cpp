/*
 * Handles the commands that work on files rather than on a processor: the schedule list kept in
 * the workspace file, and the journal. runSchedule reads the whole workspace and picks its action
 * from the second word of the command. It edits the schedules in memory for add, remove, enable
 * and disable, then writes the whole workspace back; list only prints. runJournal builds a filter
 * from the options, reads the matching records if the journal file exists, and prints them as text
 * lines or JSON. Every input problem goes through refuse, which ends with ExitBadInput.
 */
#include "ctlschedule.h"

#include "ctlworkspace.h"

#include "fileaccess.h"
#include "journal.h"
#include "workspacefile.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

namespace w4ctl {

namespace {

int refuse(const Request &r, QTextStream &out, QTextStream &err, const QString &message)
{
    err << errorLine(message) << '\n' << helpHint() << '\n';
    // With --json the failure also goes to stdout as an object, so a script that reads only stdout
    // still sees ok false.
    if (r.json)
        out << jsonText(QJsonObject{{"ok", false}, {"error", message}}, r.pretty);
    return ExitBadInput;
}

QString daysText(const w4::ScheduleEntry &e)
{
    // A one-off date takes the place of weekdays. Otherwise bit d selects scheduleDayNames()[d],
    // so weekdays 0b0000101 lists names 0 and 2, joined by a comma. No bits set gives an empty
    // text.
    if (e.date)
        return e.date->toString(Qt::ISODate);
    QStringList days;
    for (int d = 0; d < 7; ++d)
        if ((e.weekdays >> d) & 1)
            days << w4::scheduleDayNames()[d];
    return days.join(QLatin1Char(','));
}

// An entry by its number in the list (1..) or its name; -1 when neither.
int entryIndex(const w4::WorkspaceFile &w, const QString &which)
{
    bool number = false;
    const int n = which.toInt(&number);
    // Any text that parses as an integer is taken as a number and never as a name. For example,
    // "0", or "4" with three entries, gives -1.
    if (number)
        return n >= 1 && n <= w.schedules.size() ? n - 1 : -1;
    // With duplicate names, the first match wins.
    for (int i = 0; i < w.schedules.size(); ++i)
        if (w.schedules[i].name == which)
            return i;
    return -1;
}

// The workspace file's JSON of the entries, as `schedule list --json` prints them.
QJsonArray entriesJson(const w4::WorkspaceFile &w)
{
    return w4::workspaceToJson(w).value(QStringLiteral("schedules")).toArray();
}

} // namespace

int runSchedule(const Request &r, QTextStream &out, QTextStream &err)
{
    const QString path = workspacePath(r);
    w4::WorkspaceFile w;
    QString error;
    // A missing file counts as an empty workspace here, so the first add can create it.
    if (!readWorkspaceFile(path, true, &w, &error))
        return refuse(r, out, err, error);
    // Everything after the first space is the verb: "schedule add" gives "add". A command without
    // a second word leaves the verb empty and falls to the last branch.
    const QString verb = r.command.section(QLatin1Char(' '), 1);

    if (verb == QLatin1String("list")) {
        if (r.json) {
            out << jsonText(QJsonObject{{"ok", true}, {"schedules", entriesJson(w)}}, r.pretty);
            return ExitOk;
        }
        for (int i = 0; i < w.schedules.size(); ++i) {
            const w4::ScheduleEntry &e = w.schedules[i];
            // After .arg(i + 1) fills %1, the seven-argument arg fills %2..%8 in order: time,
            // days, target kind, target, preset, state, and the name in parentheses (only when
            // there is one).
            out << QStringLiteral("%1  %2  %3  %4 %5  %6  %7%8\n")
                       .arg(i + 1)
                       .arg(e.at.toString(QStringLiteral("HH:mm")), daysText(e),
                            e.targetIsGroup ? QStringLiteral("group") : QStringLiteral("device"), e.target,
                            e.preset, e.enabled ? Ctl::tr("启用") : Ctl::tr("停用"),
                            e.name.isEmpty() ? QString() : QStringLiteral("  (%1)").arg(e.name));
        }
        return ExitOk;
    }

    if (verb == QLatin1String("add")) {
        w4::ScheduleEntry e;
        const QMap<QString, QString> &o = r.fileOptions;
        e.at = QTime::fromString(o.value(QStringLiteral("--at")), QStringLiteral("HH:mm"));
        // The length check keeps only the zero-padded form, such as "07:30", on top of a valid
        // parse. An absent --at reads as an empty value, so it gets the missing-argument message
        // instead.
        if (o.value(QStringLiteral("--at")).size() != 5 || !e.at.isValid())
            return refuse(
                r, out, err,
                o.contains(QStringLiteral("--at"))
                    ? Ctl::tr("%1 的值无效：%2").arg(QStringLiteral("--at"), shownValue(o.value("--at")))
                    : Ctl::tr("缺少参数，请参阅 w4ctl %1 --help").arg(QStringLiteral("schedule")));
        // The two options exclude each other. With neither, the entry keeps ScheduleEntry's
        // default days.
        if (o.contains(QStringLiteral("--days")) && o.contains(QStringLiteral("--date")))
            return refuse(r, out, err, Ctl::tr("--days 和 --date 只能指定一个"));
        if (o.contains(QStringLiteral("--date"))) {
            const QDate date = QDate::fromString(o.value(QStringLiteral("--date")), Qt::ISODate);
            // Exactly ten characters, the yyyy-MM-dd form, and a real calendar date.
            if (o.value(QStringLiteral("--date")).size() != 10 || !date.isValid())
                return refuse(
                    r, out, err,
                    Ctl::tr("%1 的值无效：%2").arg(QStringLiteral("--date"), shownValue(o.value("--date"))));
            e.date = date;
        } else if (o.contains(QStringLiteral("--days"))) {
            // Each comma-separated name is trimmed and lower-cased, and its index in
            // scheduleDayNames sets that bit. One unknown name refuses the whole option; a
            // repeated name sets the same bit again.
            e.weekdays = 0;
            for (const QString &d : o.value(QStringLiteral("--days")).split(QLatin1Char(','))) {
                const int i = w4::scheduleDayNames().indexOf(d.trimmed().toLower());
                if (i < 0)
                    return refuse(r, out, err,
                                  Ctl::tr("%1 的值无效：%2")
                                      .arg(QStringLiteral("--days"), shownValue(o.value("--days"))));
                e.weekdays |= 1 << i;
            }
        }
        // Exactly one target is required: both empty, or both given, compare equal and are
        // refused.
        if (r.deviceName.isEmpty() == r.groupName.isEmpty())
            return refuse(r, out, err, Ctl::tr("请用 --device 或 --group 指定一个目标"));
        e.targetIsGroup = !r.groupName.isEmpty();
        e.target = e.targetIsGroup ? r.groupName : r.deviceName;
        // The target must already be in the workspace when the entry is added.
        if (e.targetIsGroup ? w.groupIndex(e.target) < 0 : w.deviceIndex(e.target) < 0)
            return refuse(r, out, err,
                          e.targetIsGroup ? Ctl::tr("工作区中没有名为 %1 的组").arg(shownValue(e.target))
                                          : Ctl::tr("工作区中没有名为 %1 的设备").arg(shownValue(e.target)));
        e.preset = o.value(QStringLiteral("--preset"));
        e.name = o.value(QStringLiteral("--name"));
        if (e.preset.isEmpty())
            return refuse(r, out, err,
                          Ctl::tr("缺少参数，请参阅 w4ctl %1 --help").arg(QStringLiteral("schedule")));
        // A name must not already identify an entry. The message names --name and the name
        // whenever one was given, else --preset and the preset.
        if (!w4::isValidScheduleEntry(e) || (!e.name.isEmpty() && entryIndex(w, e.name) >= 0))
            return refuse(r, out, err,
                          Ctl::tr("%1 的值无效：%2")
                              .arg(e.name.isEmpty() ? QStringLiteral("--preset") : QStringLiteral("--name"),
                                   shownValue(e.name.isEmpty() ? e.preset : e.name)));
        // The list is capped at WorkspaceMaxSchedules; at the cap, the refusal quotes the
        // workspace path.
        if (w.schedules.size() >= w4::WorkspaceMaxSchedules)
            return refuse(r, out, err, Ctl::tr("%1 的值无效：%2").arg(QStringLiteral("schedules"), path));
        w.schedules.append(e);
    } else {
        const int i = entryIndex(w, r.entry);
        if (i < 0)
            return refuse(r, out, err, Ctl::tr("没有这条计划：%1").arg(shownValue(r.entry)));
        // Outside remove, only the verb "enable" sets enabled to true; any other verb clears it.
        if (verb == QLatin1String("remove"))
            w.schedules.removeAt(i);
        else
            w.schedules[i].enabled = verb == QLatin1String("enable");
    }
    // The save target is checked before any folder is made, so a refused target leaves nothing
    // behind.
    const QString refusal = w4::saveTargetRefusal(path);
    if (!refusal.isEmpty())
        return refuse(r, out, err, refusal);
    // The parent folders may not exist yet when the workspace was missing and read as empty.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // A failed write is ExitFailed, not bad input, and prints no help hint.
    if (!w4::saveFileSafely(path, w4::workspaceToBytes(w), &error)) {
        err << errorLine(error) << '\n';
        if (r.json)
            out << jsonText(QJsonObject{{"ok", false}, {"error", error}}, r.pretty);
        return ExitFailed;
    }
    // The answer carries the whole list as it stands after the change.
    if (r.json)
        out << jsonText(QJsonObject{{"ok", true}, {"schedules", entriesJson(w)}}, r.pretty);
    return ExitOk;
}

int runJournal(const Request &r, QTextStream &out, QTextStream &err)
{
    w4::JournalFilter filter;
    // 100000 is the most records one call returns.
    filter.limit = 100000;
    // The --device name, empty when not given, filters by processor.
    filter.processor = r.deviceName;
    const QMap<QString, QString> &o = r.fileOptions;
    if (o.contains(QStringLiteral("--since"))) {
        const QString text = o.value(QStringLiteral("--since"));
        // A date alone is its local midnight; a time without an offset is local.
        QDateTime since = text.size() == 10 ? QDateTime(QDate::fromString(text, Qt::ISODate), QTime(0, 0))
                                            : QDateTime::fromString(text, Qt::ISODate);
        if (!since.isValid())
            return refuse(r, out, err,
                          Ctl::tr("%1 的值无效：%2").arg(QStringLiteral("--since"), shownValue(text)));
        // Kept in UTC, the form the records' times (atUtc) are held in.
        filter.since = since.toUTC();
    }
    if (o.contains(QStringLiteral("--kind"))) {
        filter.kind = w4::journalKindByName(o.value(QStringLiteral("--kind")));
        // A kind name that journalKindByName does not know is refused.
        if (!filter.kind)
            return refuse(
                r, out, err,
                Ctl::tr("%1 的值无效：%2").arg(QStringLiteral("--kind"), shownValue(o.value("--kind"))));
    }
    // --journal overrides the default journal path.
    const QString path = o.value(QStringLiteral("--journal"), w4::Journal::defaultPath());
    QVector<w4::JournalRecord> records;
    // Nothing has happened yet where no journal was ever written.
    if (QFileInfo::exists(path)) {
        const QFileInfo info(path);
        if (!info.isFile())
            return refuse(r, out, err, w4::readRegularFile(path, 1).error);
        w4::Journal journal;
        QString error;
        if (!journal.open(path, &error)) {
            err << errorLine(error) << '\n';
            // A journal that cannot be opened is ExitFailed, not bad input.
            return ExitFailed;
        }
        records = journal.records(filter);
    }
    if (r.json) {
        QJsonArray list;
        for (const w4::JournalRecord &rec : records)
            list.append(QJsonObject{{"time", rec.atUtc.toString(Qt::ISODateWithMs)},
                                    {"processor", rec.processor},
                                    {"kind", w4::journalKindName(rec.kind)},
                                    {"source", rec.source},
                                    {"details", rec.details}});
        out << jsonText(QJsonObject{{"ok", true}, {"records", list}}, r.pretty);
        return ExitOk;
    }
    // Source and compact JSON details are added to the line only when they are not empty.
    for (const w4::JournalRecord &rec : records)
        out << rec.atUtc.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) << "  "
            << rec.processor << "  " << w4::journalKindName(rec.kind)
            << (rec.source.isEmpty() ? QString() : "  " + rec.source)
            << (rec.details.isEmpty()
                    ? QString()
                    : "  " + QString::fromUtf8(QJsonDocument(rec.details).toJson(QJsonDocument::Compact)))
            << '\n';
    return ExitOk;
}

} // namespace w4ctl
