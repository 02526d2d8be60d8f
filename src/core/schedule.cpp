#include "schedule.h"

#include <QMap>

#include <algorithm>

namespace w4 {

namespace {

// Local date and minute of a UTC instant, compared as one number.
qint64 localMinute(const QDateTime &utc, const QTimeZone &zone)
{
    const QDateTime local = utc.toTimeZone(zone);
    return local.date().toJulianDay() * 1440 + local.time().hour() * 60 + local.time().minute();
}

} // namespace

QDateTime localMinuteToUtc(const QDate &day, const QTime &at, const QTimeZone &zone)
{
    if (!day.isValid() || !at.isValid() || !zone.isValid())
        return QDateTime();
    const qint64 target = day.toJulianDay() * 1440 + at.hour() * 60 + at.minute();
    // A guess from the offset at that wall time, then the minutes around it:
    // no zone moves its clock by more than three hours at once.
    const QDateTime wall(day, QTime(at.hour(), at.minute()), Qt::UTC);
    const QDateTime guess = wall.addSecs(-zone.offsetFromUtc(wall));
    QDateTime t = guess.addSecs(-3 * 3600);
    for (int i = 0; i <= 6 * 60; ++i, t = t.addSecs(60)) {
        const qint64 m = localMinute(t, zone);
        if (m >= target)
            return m / 1440 == day.toJulianDay() ? t : QDateTime();
    }
    return QDateTime();
}

bool runsOnDay(const ScheduleEntry &entry, const QDate &day)
{
    if (entry.date)
        return *entry.date == day;
    return (entry.weekdays >> (day.dayOfWeek() - 1)) & 1;
}

std::optional<QDateTime> nextRun(const ScheduleEntry &entry, const QDateTime &afterUtc, const QTimeZone &zone)
{
    if (!entry.enabled || !entry.at.isValid() || !zone.isValid() ||
        (!entry.date && (entry.weekdays & 0x7F) == 0))
        return std::nullopt;
    if (entry.date) {
        const QDateTime run = localMinuteToUtc(*entry.date, entry.at, zone);
        if (run.isValid() && run > afterUtc)
            return run;
        return std::nullopt;
    }
    const QDate today = afterUtc.toTimeZone(zone).date();
    // A week and a day: today's run may be over already.
    for (QDate day = today; day <= today.addDays(8); day = day.addDays(1)) {
        if (!runsOnDay(entry, day))
            continue;
        const QDateTime run = localMinuteToUtc(day, entry.at, zone);
        if (run.isValid() && run > afterUtc)
            return run;
    }
    return std::nullopt;
}

QVector<QDateTime> runsBetween(const ScheduleEntry &entry, const QDateTime &fromUtc, const QDateTime &toUtc,
                               const QTimeZone &zone)
{
    QVector<QDateTime> runs;
    QDateTime after = fromUtc;
    while (const std::optional<QDateTime> run = nextRun(entry, after, zone)) {
        if (*run > toUtc)
            break;
        runs.append(*run);
        after = *run;
    }
    return runs;
}

QVector<MissedRun> missedRuns(const QVector<ScheduleEntry> &entries, const QDateTime &sinceUtc,
                              const QDateTime &nowUtc, const QTimeZone &zone,
                              const std::function<QStringList(const ScheduleEntry &)> &processorsOf)
{
    // Only today's runs are caught up: yesterday's layout is of no use now.
    const QDate today = nowUtc.toTimeZone(zone).date();
    QDateTime from = localMinuteToUtc(today, QTime(0, 0), zone).addSecs(-1);
    if (!from.isValid() || sinceUtc > from)
        from = sinceUtc;
    QMap<QString, MissedRun> latest;
    for (int i = 0; i < entries.size(); ++i) {
        const QVector<QDateTime> runs = runsBetween(entries[i], from, nowUtc, zone);
        if (runs.isEmpty())
            continue;
        for (const QString &p : processorsOf(entries[i])) {
            auto it = latest.find(p);
            // Of two entries at the same minute, the later in the list wins, as
            // it would have run last.
            if (it == latest.end() || it->atUtc <= runs.last())
                latest.insert(p, {p, i, runs.last()});
        }
    }
    QVector<MissedRun> out = latest.values().toVector();
    std::sort(out.begin(), out.end(), [](const MissedRun &a, const MissedRun &b) {
        return a.atUtc != b.atUtc ? a.atUtc < b.atUtc : a.processor < b.processor;
    });
    return out;
}

} // namespace w4
