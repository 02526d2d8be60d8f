/*
 * Converts a workspace (devices, groups, schedule entries) to and from JSON, and holds the name
 * and schedule rules the workspace shares. Saving writes every device and group and adds a
 * schedules array only when there are entries. Loading checks the format name and version, refuses
 * any unknown key, then reads devices, groups and schedules in that order, since groups name
 * devices and schedules name devices or groups read before them. The first problem stops the load
 * and comes back as a WorkspaceError with a detail path such as "devices[2].link" or
 * "schedules[0].at".
 */
#include "workspacefile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QStandardPaths>

#include <utility>

namespace w4 {

namespace {

const QString FormatName = QStringLiteral("w4control workspace");

// Sets only error and detail; the workspace in the result stays default-constructed.
WorkspaceLoad refused(WorkspaceError error, const QString &detail)
{
    WorkspaceLoad r;
    r.error = error;
    r.detail = detail;
    return r;
}

// The first key of `o` not in `known`, or empty.
QString unknownKey(const QJsonObject &o, const QStringList &known)
{
    // Returns the first stray key in the object's iteration order, so an object with several
    // strays reports just one.
    for (auto it = o.begin(); it != o.end(); ++it)
        if (!known.contains(it.key()))
            return it.key();
    return QString();
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Upper bound on a preset reference's length in UTF-16 code units, used both when loading and in
// isValidScheduleEntry.
constexpr int MaxPresetReference = 1024;

QJsonObject scheduleToJson(const ScheduleEntry &e)
{
    QJsonObject o;
    if (!e.name.isEmpty())
        o.insert(QStringLiteral("name"), e.name);
    o.insert(QStringLiteral("enabled"), e.enabled);
    o.insert(QStringLiteral("at"), e.at.toString(QStringLiteral("HH:mm")));
    // A dated entry writes "date" and no "days"; the loader refuses an entry with both or neither.
    if (e.date) {
        o.insert(QStringLiteral("date"), e.date->toString(Qt::ISODate));
    } else {
        QJsonArray days;
        // Bit d of weekdays is day d of scheduleDayNames(): weekdays 5 (bits 0 and 2) writes
        // ["mon", "wed"].
        for (int d = 0; d < 7; ++d)
            if ((e.weekdays >> d) & 1)
                days.append(scheduleDayNames()[d]);
        o.insert(QStringLiteral("days"), days);
    }
    // The key chosen is what tells a device target from a group target.
    o.insert(e.targetIsGroup ? QStringLiteral("group") : QStringLiteral("device"), e.target);
    o.insert(QStringLiteral("preset"), e.preset);
    return o;
}

// Empty when good, else the key refused.
QString scheduleFromJson(const QJsonObject &o, const WorkspaceFile &w, ScheduleEntry *e)
{
    // Unknown keys are refused before any value is read.
    static const QStringList known = {"name", "enabled", "at", "days", "date", "device", "group", "preset"};
    for (auto it = o.begin(); it != o.end(); ++it)
        if (!known.contains(it.key()))
            return it.key();
    if (o.contains(QStringLiteral("name"))) {
        e->name = o.value(QStringLiteral("name")).toString();
        // A non-string name converts to an empty string, which isValidWorkspaceName refuses as
        // well.
        if (!o.value(QStringLiteral("name")).isString() || !isValidWorkspaceName(e->name))
            return QStringLiteral("name");
    }
    if (o.contains(QStringLiteral("enabled"))) {
        if (!o.value(QStringLiteral("enabled")).isBool())
            return QStringLiteral("enabled");
        e->enabled = o.value(QStringLiteral("enabled")).toBool();
    }
    const QString at = o.value(QStringLiteral("at")).toString();
    e->at = QTime::fromString(at, QStringLiteral("HH:mm"));
    // Exactly five characters are required: "07:30" passes, "7:30" (size 4) is refused.
    if (at.size() != 5 || !e->at.isValid())
        return QStringLiteral("at");
    const bool hasDays = o.contains(QStringLiteral("days")), hasDate = o.contains(QStringLiteral("date"));
    // Exactly one of "days" and "date" must be present; both or neither is reported under "days".
    if (hasDays == hasDate)
        return QStringLiteral("days");
    if (hasDate) {
        const QString text = o.value(QStringLiteral("date")).toString();
        const QDate date = QDate::fromString(text, Qt::ISODate);
        // Only the ten-character ISO form YYYY-MM-DD is taken.
        if (text.size() != 10 || !date.isValid())
            return QStringLiteral("date");
        e->date = date;
    } else {
        const QJsonValue days = o.value(QStringLiteral("days"));
        e->weekdays = 0;
        // A non-array "days" gives an empty array here; an unknown day name gives -1, and a day
        // already set is refused, so ["mon", "mon"] fails on its second element.
        for (const QJsonValue &d : days.toArray()) {
            const int i = scheduleDayNames().indexOf(d.toString());
            if (i < 0 || ((e->weekdays >> i) & 1))
                return QStringLiteral("days");
            e->weekdays |= 1 << i;
        }
        // Catches a non-array value and an empty list, both of which leave weekdays at 0.
        if (!days.isArray() || e->weekdays == 0)
            return QStringLiteral("days");
    }
    const bool device = o.contains(QStringLiteral("device")), group = o.contains(QStringLiteral("group"));
    // Exactly one of "device" and "group"; both or neither is reported under "device".
    if (device == group)
        return QStringLiteral("device");
    e->targetIsGroup = group;
    e->target = o.value(group ? QStringLiteral("group") : QStringLiteral("device")).toString();
    // The target must exactly name a device or group already read into w.
    if ((group ? w.groupIndex(e->target) : w.deviceIndex(e->target)) < 0)
        return group ? QStringLiteral("group") : QStringLiteral("device");
    e->preset = o.value(QStringLiteral("preset")).toString();
    // The same preset rules as isValidScheduleEntry.
    if (!o.value(QStringLiteral("preset")).isString() || e->preset.isEmpty() ||
        e->preset.size() > MaxPresetReference || e->preset.contains(QChar(0)))
        return QStringLiteral("preset");
    return QString();
}

} // namespace

// Exact, case-sensitive match; -1 when absent.
int WorkspaceFile::deviceIndex(const QString &name) const
{
    for (int i = 0; i < devices.size(); ++i)
        if (devices[i].name == name)
            return i;
    return -1;
}

int WorkspaceFile::groupIndex(const QString &name) const
{
    for (int i = 0; i < groups.size(); ++i)
        if (groups[i].name == name)
            return i;
    return -1;
}

bool isValidWorkspaceName(const QString &name)
{
    // " Amp" and "Amp " are refused for the edge space, "" for being empty.
    if (name.isEmpty() || name.size() > WorkspaceMaxNameLength || name.front().isSpace() ||
        name.back().isSpace())
        return false;
    // Control and format characters and the Unicode line and paragraph separators are refused
    // anywhere in the name.
    for (const QChar c : name)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format ||
            c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            return false;
    return true;
}

QJsonObject workspaceToJson(const WorkspaceFile &workspace)
{
    QJsonObject o;
    o.insert(QStringLiteral("format"), FormatName);
    // Loading accepts this version and any lower whole number from 1.
    o.insert(QStringLiteral("version"), WorkspaceFormatVersion);
    QJsonArray devices;
    for (const WorkspaceDevice &d : workspace.devices)
        devices.append(
            QJsonObject{{QStringLiteral("name"), d.name}, {QStringLiteral("link"), linkAddressText(d.link)}});
    o.insert(QStringLiteral("devices"), devices);
    QJsonArray groups;
    for (const WorkspaceGroup &g : workspace.groups)
        groups.append(QJsonObject{{QStringLiteral("name"), g.name},
                                  {QStringLiteral("devices"), QJsonArray::fromStringList(g.devices)}});
    o.insert(QStringLiteral("groups"), groups);
    // A missing "schedules" loads as an empty list, so leaving the key out for no entries still
    // round-trips.
    if (!workspace.schedules.isEmpty()) {
        QJsonArray schedules;
        for (const ScheduleEntry &e : workspace.schedules)
            schedules.append(scheduleToJson(e));
        o.insert(QStringLiteral("schedules"), schedules);
    }
    return o;
}

QByteArray workspaceToBytes(const WorkspaceFile &workspace)
{
    return QJsonDocument(workspaceToJson(workspace)).toJson(QJsonDocument::Indented);
}

WorkspaceLoad workspaceFromJson(const QJsonObject &o)
{
    // A missing or non-string format reads as an empty string and fails this test.
    if (o.value(QStringLiteral("format")).toString() != FormatName)
        return refused(WorkspaceError::NotWorkspace, QString());
    const QJsonValue versionValue = o.value(QStringLiteral("version"));
    const double version = versionValue.toDouble(-1);
    // The version must be a JSON number with a whole value of at least 1: for 1.5, qint64 gives 1
    // and 1.0 != 1.5, so it is refused as NotWorkspace.
    if (!versionValue.isDouble() || version < 1 || version != double(qint64(version)))
        return refused(WorkspaceError::NotWorkspace, QString());
    if (version > WorkspaceFormatVersion)
        return refused(WorkspaceError::FutureVersion, QString::number(qint64(version)));

    // A misspelt key would silently leave its value out.
    const QString stray = unknownKey(o, {"format", "version", "devices", "groups", "schedules"});
    if (!stray.isEmpty())
        return refused(WorkspaceError::BadValue, stray);

    WorkspaceLoad r;
    WorkspaceFile &w = r.workspace;

    const QJsonValue devices = o.value(QStringLiteral("devices"));
    // A missing "devices" means none; any other non-array, or more than WorkspaceMaxDevices
    // elements, refuses the whole load.
    if (!devices.isUndefined() && (!devices.isArray() || devices.toArray().size() > WorkspaceMaxDevices))
        return refused(WorkspaceError::BadValue, QStringLiteral("devices"));
    const QJsonArray deviceList = devices.toArray();
    for (int i = 0; i < deviceList.size(); ++i) {
        const QString where = QStringLiteral("devices[%1]").arg(i);
        if (!deviceList[i].isObject())
            return refused(WorkspaceError::BadValue, where);
        const QJsonObject d = deviceList[i].toObject();
        const QString key = unknownKey(d, {"name", "link"});
        if (!key.isEmpty())
            return refused(WorkspaceError::BadValue, where + QLatin1Char('.') + key);
        WorkspaceDevice device;
        device.name = d.value(QStringLiteral("name")).toString();
        if (!d.value(QStringLiteral("name")).isString() || !isValidWorkspaceName(device.name))
            return refused(WorkspaceError::BadValue, where + QStringLiteral(".name"));
        if (!d.value(QStringLiteral("link")).isString() ||
            !parseLinkAddress(d.value(QStringLiteral("link")).toString(), &device.link))
            return refused(WorkspaceError::BadValue, where + QStringLiteral(".link"));
        // Each device is compared with those read before it: names case-insensitively, links with
        // ==.
        for (const WorkspaceDevice &other : std::as_const(w.devices)) {
            // Two names for one processor would be two sessions fighting over it.
            if (sameName(other.name, device.name))
                return refused(WorkspaceError::BadValue, where + QStringLiteral(".name"));
            if (other.link == device.link)
                return refused(WorkspaceError::BadValue, where + QStringLiteral(".link"));
        }
        w.devices.append(device);
    }

    const QJsonValue groups = o.value(QStringLiteral("groups"));
    // Same rule as for devices: missing means none, otherwise an array within WorkspaceMaxGroups.
    if (!groups.isUndefined() && (!groups.isArray() || groups.toArray().size() > WorkspaceMaxGroups))
        return refused(WorkspaceError::BadValue, QStringLiteral("groups"));
    const QJsonArray groupList = groups.toArray();
    for (int i = 0; i < groupList.size(); ++i) {
        const QString where = QStringLiteral("groups[%1]").arg(i);
        if (!groupList[i].isObject())
            return refused(WorkspaceError::BadValue, where);
        const QJsonObject g = groupList[i].toObject();
        const QString key = unknownKey(g, {"name", "devices"});
        if (!key.isEmpty())
            return refused(WorkspaceError::BadValue, where + QLatin1Char('.') + key);
        WorkspaceGroup group;
        group.name = g.value(QStringLiteral("name")).toString();
        if (!g.value(QStringLiteral("name")).isString() || !isValidWorkspaceName(group.name))
            return refused(WorkspaceError::BadValue, where + QStringLiteral(".name"));
        // Group names are compared only with earlier groups here, case-insensitively.
        for (const WorkspaceGroup &other : std::as_const(w.groups))
            if (sameName(other.name, group.name))
                return refused(WorkspaceError::BadValue, where + QStringLiteral(".name"));
        const QJsonValue members = g.value(QStringLiteral("devices"));
        if (!members.isUndefined() && !members.isArray())
            return refused(WorkspaceError::BadValue, where + QStringLiteral(".devices"));
        const QJsonArray memberList = members.toArray();
        for (int m = 0; m < memberList.size(); ++m) {
            const QString name = memberList[m].toString();
            // A member must be a string exactly naming a device read above, and must not appear
            // twice in the group.
            if (!memberList[m].isString() || w.deviceIndex(name) < 0 || group.devices.contains(name))
                return refused(WorkspaceError::BadValue, where + QStringLiteral(".devices[%1]").arg(m));
            group.devices.append(name);
        }
        w.groups.append(group);
    }

    const QJsonValue schedules = o.value(QStringLiteral("schedules"));
    if (!schedules.isUndefined() &&
        (!schedules.isArray() || schedules.toArray().size() > WorkspaceMaxSchedules))
        return refused(WorkspaceError::BadValue, QStringLiteral("schedules"));
    const QJsonArray scheduleList = schedules.toArray();
    for (int i = 0; i < scheduleList.size(); ++i) {
        const QString where = QStringLiteral("schedules[%1]").arg(i);
        if (!scheduleList[i].isObject())
            return refused(WorkspaceError::BadValue, where);
        ScheduleEntry e;
        // w already holds every device and group, so schedule targets are checked against the full
        // lists.
        const QString bad = scheduleFromJson(scheduleList[i].toObject(), w, &e);
        if (!bad.isEmpty())
            return refused(WorkspaceError::BadValue, where + QLatin1Char('.') + bad);
        w.schedules.append(e);
    }
    return r;
}

WorkspaceLoad workspaceFromBytes(const QByteArray &bytes)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return refused(WorkspaceError::NotJson, error.errorString());
    if (!doc.isObject())
        return refused(WorkspaceError::NotWorkspace, QString());
    return workspaceFromJson(doc.object());
}

bool isValidScheduleEntry(const ScheduleEntry &e)
{
    // With a date, weekdays is not looked at; without one it needs at least one of bits 0–6 and
    // nothing above, so 0x80 fails.
    return e.at.isValid() && (e.date ? e.date->isValid() : (e.weekdays & 0x7F) != 0 && e.weekdays <= 0x7F) &&
           !e.preset.isEmpty() && e.preset.size() <= MaxPresetReference && !e.preset.contains(QChar(0)) &&
           (e.name.isEmpty() || isValidWorkspaceName(e.name));
}

QStringList scheduleDayNames()
{
    // List position is bit position: bit 0 is "mon", bit 6 is "sun"; these lowercase strings are
    // what files contain.
    return {"mon", "tue", "wed", "thu", "fri", "sat", "sun"};
}

QString defaultWorkspacePath()
{
    // The platform's writable config folder plus a fixed subpath; nothing is created here.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/w4control/workspace.json");
}

} // namespace w4
