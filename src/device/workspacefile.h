#pragma once

#include "linkaddress.h"
#include "schedule.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QVector>

// The processors a user works with and the named groups of them, as JSON:
//   {"format": "w4control workspace", "version": 1,
//    "devices": [{"name": "Lobby", "link": "tcp:198.51.100.20"}],
//    "groups": [{"name": "Ground floor", "devices": ["Lobby"]}],
//    "schedules": [{"at": "08:00", "days": ["mon", "tue"], "group": "Ground floor",
//                   "preset": "Morning", "enabled": true, "name": "Opening"}]}
// A processor is named once and reached by one link; a group lists processors
// by name, each once, and a processor may be in several groups. A schedule
// entry applies a preset to a processor or a group at a local minute, on
// weekdays or on one date ("date": "2026-12-24" instead of "days").
namespace w4 {

// The format written; files of a later version are refused.
constexpr int WorkspaceFormatVersion = 1;
// More than any venue runs; a file beyond it is damaged or hostile.
constexpr int WorkspaceMaxDevices = 1024;
constexpr int WorkspaceMaxGroups = 256;
constexpr int WorkspaceMaxNameLength = 64;
constexpr int WorkspaceMaxSchedules = 1024;

struct WorkspaceDevice
{
    QString name;
    LinkAddress link;
};

struct WorkspaceGroup
{
    QString name;
    QStringList devices; // names of WorkspaceDevice entries
};

struct WorkspaceFile
{
    QVector<WorkspaceDevice> devices;
    QVector<WorkspaceGroup> groups;
    QVector<ScheduleEntry> schedules;

    // -1 when not there; names are matched exactly.
    int deviceIndex(const QString &name) const;
    int groupIndex(const QString &name) const;
};

// A name a processor or a group may have: 1..64 characters, none of them a
// control character, no space at either end.
bool isValidWorkspaceName(const QString &name);

enum class WorkspaceError {
    None,
    NotJson,       // detail: the parser's message
    NotWorkspace,  // no object naming the workspace format
    FutureVersion, // detail: the version found
    BadValue,      // detail: where ("devices[2].link", "groups[0].devices[1]", "schedules[0].at", ...)
};

struct WorkspaceLoad
{
    WorkspaceError error = WorkspaceError::None;
    QString detail;
    WorkspaceFile workspace;
    bool ok() const { return error == WorkspaceError::None; }
};

QJsonObject workspaceToJson(const WorkspaceFile &workspace);
QByteArray workspaceToBytes(const WorkspaceFile &workspace); // indented JSON
// Refused when a key is unknown, a name is invalid or given twice (letter case
// aside, so "Lobby" and "lobby" are not two processors), a link is invalid or
// names a processor already listed, or a group names an unknown processor or
// one twice, or a schedule entry is incomplete or names what is not there.
WorkspaceLoad workspaceFromJson(const QJsonObject &object);
WorkspaceLoad workspaceFromBytes(const QByteArray &bytes);

// workspace.json in the user's configuration folder (~/.config/w4control/ on
// Linux), shared by the window and w4ctl.
QString defaultWorkspacePath();

// An entry the file can hold, its target aside: a time, a weekday or a
// date, a preset, a valid name or none.
bool isValidScheduleEntry(const ScheduleEntry &entry);

// Weekday names as the file writes them, Monday first ("mon" .. "sun").
QStringList scheduleDayNames();

} // namespace w4
