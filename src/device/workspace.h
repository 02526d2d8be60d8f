#pragma once

#include "sessionstate.h"
#include "workspacefile.h"

#include <QObject>
#include <QVector>

#include <memory>

namespace w4 {

class DeviceSession;

// How a processor's entry in a list of processors shows its link: a status
// light.
enum class DeviceStatus { NotConnected, Connecting, Connected, Lost, Offline };
// A link being made again by itself counts as connecting.
DeviceStatus deviceStatus(const SessionState &state);

// The processors the user works with, each with its own session (links,
// sender, reconnecting, wall), and the named groups of them. The one owner of
// the list: views show it and edit it through here, and hear of every change.
// Indexes are positions in the list; they shift when a processor is removed.
class Workspace : public QObject
{
    Q_OBJECT

public:
    explicit Workspace(QObject *parent = nullptr);
    ~Workspace() override;

    int count() const { return int(entries.size()); }
    QString name(int index) const;
    LinkAddress link(int index) const;
    // Lives as long as the processor is in the workspace.
    DeviceSession *session(int index) const;
    // -1 when not there; names are matched exactly.
    int indexOf(const QString &name) const;
    int indexOf(const DeviceSession *session) const;
    const QVector<WorkspaceGroup> &groups() const { return groupList; }

    enum class Refusal {
        None,
        BadName,   // empty, too long, control characters, spaces at the ends
        NameTaken, // another processor or group has it (letter case aside)
        LinkTaken, // another processor is reached by this link
        BadLink,
        UnknownDevice,
        UnknownGroup,
        BadSchedule, // no time, no day, no preset, or a bad name
        TooMany,
    };
    Refusal addDevice(const QString &name, const LinkAddress &link);
    // Groups keep the processor under its new name.
    Refusal renameDevice(int index, const QString &name);
    // Its session is shut down and it leaves every group.
    void removeDevice(int index);

    Refusal addGroup(const QString &name, const QStringList &devices = {});
    Refusal renameGroup(int group, const QString &name);
    Refusal setGroupDevices(int group, const QStringList &devices);
    void removeGroup(int group);

    // Entries follow a renamed processor or group; removing one removes the
    // entries that name it.
    const QVector<ScheduleEntry> &schedules() const { return scheduleList; }
    Refusal setSchedules(const QVector<ScheduleEntry> &entries);

    // The list as a file, and a file's list in place of this one (every
    // session of the old list is shut down).
    WorkspaceFile toFile() const;
    void replace(const WorkspaceFile &file);

    // Opens the processor's link: TCP and serial here; a UDP processor is
    // reached by the read that makes its link, which the caller runs.
    void connectDevice(int index);

signals:
    void deviceAdded(int index);
    void deviceRemoved(int index);
    // Name or link.
    void deviceChanged(int index);
    void groupsChanged();
    void schedulesChanged();
    // The whole list was replaced.
    void reset();
    void deviceStatusChanged(int index, w4::DeviceStatus status);

private:
    struct Entry
    {
        QString name;
        LinkAddress link;
        std::unique_ptr<DeviceSession> session;
    };
    Refusal checkName(const QString &name, int exceptDevice, int exceptGroup) const;
    Refusal checkMembers(const QStringList &devices) const;
    void addEntry(const QString &name, const LinkAddress &link);

    std::vector<Entry> entries;
    // Renames the entries' target, or drops the entries that name it
    // (`to` empty); announces a change.
    void retarget(const QString &from, const QString &to, bool group);

    QVector<WorkspaceGroup> groupList;
    QVector<ScheduleEntry> scheduleList;
};

} // namespace w4

Q_DECLARE_METATYPE(w4::DeviceStatus)
