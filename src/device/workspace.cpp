/*
 * Keeps the ordered list of processors, each entry pairing a name and link with a session it owns,
 * alongside named groups (which hold member names, not indexes) and schedule entries that target a
 * device or group by name. Every edit first runs checks that return a Refusal, and nothing changes
 * unless they pass; then the change is applied and the matching signal emitted. Renames and
 * removals are carried into group member lists and, through retarget, into schedules, because
 * names are the only link between them. Each session's state changes are turned into a
 * DeviceStatus and reported under the entry's current index.
 */
#include "workspace.h"

#include "commandsender.h"
#include "devicesession.h"

#include <utility>

namespace w4 {

namespace {

// Uniqueness ignores letter case, so "Amp" and "amp" clash.
bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

DeviceStatus deviceStatus(const SessionState &state)
{
    // A link being rebuilt while down reports Connecting whatever overall() says, so the light
    // does not show Lost or Offline between retries.
    if (state.reconnecting != ReconnectLink::None && !state.linkUp())
        return DeviceStatus::Connecting;
    switch (state.overall()) {
    case ConnectionState::NotConnected:
        return DeviceStatus::NotConnected;
    case ConnectionState::Connecting:
        return DeviceStatus::Connecting;
    case ConnectionState::Connected:
        return DeviceStatus::Connected;
    case ConnectionState::Offline:
        return DeviceStatus::Offline;
    case ConnectionState::Lost:
        return DeviceStatus::Lost;
    }
    // Reached only for a value outside the listed enumerators.
    return DeviceStatus::NotConnected;
}

Workspace::Workspace(QObject *parent) : QObject(parent)
{
    // Registering lets DeviceStatus travel through queued signal connections and QVariant.
    qRegisterMetaType<DeviceStatus>();
}

Workspace::~Workspace() = default;

QString Workspace::name(int index) const
{
    // at() throws std::out_of_range for an index outside 0..count()-1 instead of reading past the
    // end.
    return entries.at(size_t(index)).name;
}

LinkAddress Workspace::link(int index) const
{
    return entries.at(size_t(index)).link;
}

DeviceSession *Workspace::session(int index) const
{
    return entries.at(size_t(index)).session.get();
}

int Workspace::indexOf(const QString &name) const
{
    // Exact, case-sensitive comparison, unlike the case-blind test in checkName.
    for (int i = 0; i < count(); ++i)
        if (entries[size_t(i)].name == name)
            return i;
    return -1;
}

// An entry whose session was moved out holds null and never matches a live pointer.
int Workspace::indexOf(const DeviceSession *session) const
{
    for (int i = 0; i < count(); ++i)
        if (entries[size_t(i)].session.get() == session)
            return i;
    return -1;
}

// exceptDevice and exceptGroup let a rename keep its own name or change only its letter case; -1
// checks against everything. Devices and groups share one name space.
Workspace::Refusal Workspace::checkName(const QString &name, int exceptDevice, int exceptGroup) const
{
    if (!isValidWorkspaceName(name))
        return Refusal::BadName;
    for (int i = 0; i < count(); ++i)
        if (i != exceptDevice && sameName(entries[size_t(i)].name, name))
            return Refusal::NameTaken;
    for (int g = 0; g < groupList.size(); ++g)
        if (g != exceptGroup && sameName(groupList[g].name, name))
            return Refusal::NameTaken;
    return Refusal::None;
}

Workspace::Refusal Workspace::checkMembers(const QStringList &devices) const
{
    // A name listed twice is refused like an unknown one: for ["a","b","a"], at i = 2
    // devices.indexOf("a") is 0, not 2.
    for (int i = 0; i < devices.size(); ++i)
        if (indexOf(devices[i]) < 0 || devices.indexOf(devices[i]) != i)
            return Refusal::UnknownDevice;
    return Refusal::None;
}

void Workspace::addEntry(const QString &name, const LinkAddress &link)
{
    Entry e;
    e.name = name;
    e.link = link;
    e.session = std::make_unique<DeviceSession>();
    DeviceSession *s = e.session.get();
    // Sending at the pace every link takes until the user sets another.
    s->sender()->setInterval(CommandSender::StartIntervalMs);
    // The index is looked up at each signal rather than captured, since removals shift indexes; a
    // session no longer in the list gives -1 and nothing is emitted.
    connect(s, &DeviceSession::stateChanged, this, [this, s](const SessionState &state) {
        const int i = indexOf(s);
        if (i >= 0)
            emit deviceStatusChanged(i, deviceStatus(state));
    });
    entries.push_back(std::move(e));
}

Workspace::Refusal Workspace::addDevice(const QString &name, const LinkAddress &link)
{
    // Checks run in this order and the first refusal is returned: count, name, link kind, link
    // already used.
    if (count() >= WorkspaceMaxDevices)
        return Refusal::TooMany;
    const Refusal r = checkName(name, -1, -1);
    if (r != Refusal::None)
        return r;
    if (link.kind == LinkAddress::None)
        return Refusal::BadLink;
    for (const Entry &e : entries)
        if (e.link == link)
            return Refusal::LinkTaken;
    addEntry(name, link);
    // The entry was appended, so its index is count() - 1.
    emit deviceAdded(count() - 1);
    return Refusal::None;
}

Workspace::Refusal Workspace::renameDevice(int index, const QString &name)
{
    const Refusal r = checkName(name, index, -1);
    if (r != Refusal::None)
        return r;
    const QString old = entries.at(size_t(index)).name;
    // Exact comparison, so a change of letter case alone still goes through as a rename.
    if (old == name)
        return Refusal::None;
    entries[size_t(index)].name = name;
    bool inGroup = false;
    // Every group listing the old name gets the new one.
    for (WorkspaceGroup &g : groupList) {
        const int m = g.devices.indexOf(old);
        if (m >= 0) {
            g.devices[m] = name;
            inGroup = true;
        }
    }
    emit deviceChanged(index);
    if (inGroup)
        emit groupsChanged();
    retarget(old, name, false);
    return Refusal::None;
}

void Workspace::removeDevice(int index)
{
    const QString name = entries.at(size_t(index)).name;
    // Taken out first: what its last signals reach finds it gone.
    std::unique_ptr<DeviceSession> session = std::move(entries[size_t(index)].session);
    entries.erase(entries.begin() + index);
    // Disconnecting before shutdown keeps the session's last stateChanged signals from reaching
    // the lambda set up in addEntry.
    session->disconnect(this);
    session->shutdown();
    // The session is destroyed here, before any signal below is emitted.
    session.reset();
    bool inGroup = false;
    for (WorkspaceGroup &g : groupList)
        inGroup = g.devices.removeAll(name) > 0 || inGroup;
    emit deviceRemoved(index);
    if (inGroup)
        emit groupsChanged();
    // An empty target makes retarget drop the schedules aimed at this device.
    retarget(name, QString(), false);
}

Workspace::Refusal Workspace::addGroup(const QString &name, const QStringList &devices)
{
    if (groupList.size() >= WorkspaceMaxGroups)
        return Refusal::TooMany;
    Refusal r = checkName(name, -1, -1);
    // Members are checked only once the name passes, so a bad name is reported ahead of bad
    // members.
    if (r == Refusal::None)
        r = checkMembers(devices);
    if (r != Refusal::None)
        return r;
    groupList.append({name, devices});
    emit groupsChanged();
    return Refusal::None;
}

Workspace::Refusal Workspace::renameGroup(int group, const QString &name)
{
    // The group's own index is excepted, so it may keep its name or change only its case.
    const Refusal r = checkName(name, -1, group);
    if (r != Refusal::None)
        return r;
    const QString old = groupList[group].name;
    groupList[group].name = name;
    emit groupsChanged();
    retarget(old, name, true);
    return Refusal::None;
}

Workspace::Refusal Workspace::setGroupDevices(int group, const QStringList &devices)
{
    const Refusal r = checkMembers(devices);
    if (r != Refusal::None)
        return r;
    groupList[group].devices = devices;
    emit groupsChanged();
    return Refusal::None;
}

void Workspace::removeGroup(int group)
{
    const QString name = groupList[group].name;
    groupList.removeAt(group);
    emit groupsChanged();
    retarget(name, QString(), true);
}

Workspace::Refusal Workspace::setSchedules(const QVector<ScheduleEntry> &entries)
{
    // Every entry is checked before any is stored, so a refused list leaves the schedules as they
    // were.
    if (entries.size() > WorkspaceMaxSchedules)
        return Refusal::TooMany;
    for (const ScheduleEntry &e : entries) {
        if (!isValidScheduleEntry(e))
            return Refusal::BadSchedule;
        if (e.targetIsGroup) {
            bool found = false;
            // Group targets match by exact name.
            for (const WorkspaceGroup &g : std::as_const(groupList))
                found = found || g.name == e.target;
            if (!found)
                return Refusal::UnknownGroup;
        } else if (indexOf(e.target) < 0) {
            return Refusal::UnknownDevice;
        }
    }
    scheduleList = entries;
    emit schedulesChanged();
    return Refusal::None;
}

void Workspace::retarget(const QString &from, const QString &to, bool group)
{
    bool changed = false;
    // Walks backward so removeAt(i) does not shift entries still to be visited.
    for (int i = scheduleList.size() - 1; i >= 0; --i) {
        ScheduleEntry &e = scheduleList[i];
        if (e.targetIsGroup != group || e.target != from)
            continue;
        if (to.isEmpty())
            scheduleList.removeAt(i);
        else
            e.target = to;
        changed = true;
    }
    if (changed)
        emit schedulesChanged();
}

WorkspaceFile Workspace::toFile() const
{
    WorkspaceFile f;
    // Only names and links go into the file; sessions and their state do not.
    for (const Entry &e : entries)
        f.devices.append({e.name, e.link});
    f.groups = groupList;
    f.schedules = scheduleList;
    return f;
}

void Workspace::replace(const WorkspaceFile &file)
{
    // The old entries are moved out first, so the list is already empty while their sessions shut
    // down and no signal they send finds them.
    std::vector<Entry> old = std::move(entries);
    entries.clear();
    for (Entry &e : old) {
        e.session->disconnect(this);
        e.session->shutdown();
    }
    // Clearing the old entries destroys their sessions.
    old.clear();
    for (const WorkspaceDevice &d : file.devices)
        addEntry(d.name, d.link);
    groupList = file.groups;
    scheduleList = file.schedules;
    emit reset();
}

void Workspace::connectDevice(int index)
{
    const Entry &e = entries.at(size_t(index));
    // UDP and None entries are left untouched here.
    switch (e.link.kind) {
    case LinkAddress::Tcp:
        e.session->connectTcp(e.link.target, e.link.port);
        break;
    case LinkAddress::Serial:
        e.session->openSerial(e.link.target);
        break;
    case LinkAddress::Udp:
    case LinkAddress::None:
        break;
    }
}

} // namespace w4
