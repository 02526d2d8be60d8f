#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QTimeZone>
#include <QVector>

#include <functional>
#include <optional>

// When the entries of a schedule run. An entry runs at a local minute of the
// day, on chosen weekdays or on one date, in a time zone with its daylight
// saving: a minute the clock skips runs at the first minute that exists after
// it, a minute the clock passes twice runs the first time only. Instants are
// UTC; the clock is the caller's, so tests move it instead of waiting.
namespace w4 {

struct ScheduleEntry
{
    QString name; // optional
    bool enabled = true;
    QTime at; // hour and minute; seconds are ignored
    // Bit 0 Monday .. bit 6 Sunday; ignored when `date` is set.
    int weekdays = 0x7F;
    std::optional<QDate> date;
    QString target; // a processor or a group, by name
    bool targetIsGroup = false;
    QString preset; // a preset name or file
};

// The instant of `day`'s run of an entry at `at` in `zone`: the first moment
// the local clock shows `at` that day, or the first minute that exists after
// it when the clock skips it. Invalid when the day's clock never reaches it.
QDateTime localMinuteToUtc(const QDate &day, const QTime &at, const QTimeZone &zone);

// Whether the entry runs on that local day at all.
bool runsOnDay(const ScheduleEntry &entry, const QDate &day);

// The entry's first run strictly after `afterUtc`; none for a disabled entry,
// a date in the past, or no weekday.
std::optional<QDateTime> nextRun(const ScheduleEntry &entry, const QDateTime &afterUtc,
                                 const QTimeZone &zone);

// Every run of the entry in (fromUtc, toUtc], in order.
QVector<QDateTime> runsBetween(const ScheduleEntry &entry, const QDateTime &fromUtc, const QDateTime &toUtc,
                               const QTimeZone &zone);

struct MissedRun
{
    QString processor;
    int entry = -1; // index in the list
    QDateTime atUtc;
};

// After a start (or a long stall): for each processor, the latest run it
// missed in (sinceUtc, nowUtc] on the local day of nowUtc, once. An earlier
// run of the same processor that day is replaced by a later one, also one
// made for another entry. `processorsOf` names the processors an entry's
// target stands for (a group's members). Sorted by time, then processor.
QVector<MissedRun> missedRuns(const QVector<ScheduleEntry> &entries, const QDateTime &sinceUtc,
                              const QDateTime &nowUtc, const QTimeZone &zone,
                              const std::function<QStringList(const ScheduleEntry &)> &processorsOf);

} // namespace w4
