/*
 * Turns a list of schedule entries into `due` signals, with time taken from the owner's clock.
 * `start` takes the lock file, announces the runs missed since the last check as catch-up, and
 * arms a single-shot timer. On each timeout `check` emits every run that fell between the previous
 * check and now. `lastDue` keeps each processor's newest run, so `reportResult` can ignore late
 * results of older runs. `failed` keeps the failed runs that `linkBack` re-emits. Both maps hold
 * indices into `list`, which is why `setEntries` clears them.
 */
#include "schedulerunner.h"

#include <QSet>

#include <algorithm>

namespace w4 {

ScheduleRunner::ScheduleRunner(Clock clock, const QTimeZone &zone, ProcessorsOf processorsOf, QObject *parent)
    : QObject(parent), now(std::move(clock)), zone(zone), processorsOf(std::move(processorsOf))
{
    timer.setSingleShot(true);
    // The timer is single-shot and re-armed after every check, so each wait is measured from the
    // clock again rather than repeating a fixed interval.
    connect(&timer, &QTimer::timeout, this, [this] {
        check();
        scheduleNextCheck();
    });
}

ScheduleRunner::~ScheduleRunner()
{
    stop();
}

void ScheduleRunner::setEntries(const QVector<ScheduleEntry> &entries)
{
    list = entries;
    // Results of the old list's entries mean nothing in the new one.
    failed.clear();
    lastDue.clear();
}

bool ScheduleRunner::start(const QString &lockPath, const QDateTime &lastCheckUtc, QString *holder)
{
    stop();
    lock = std::make_unique<QLockFile>(lockPath);
    // A lock left by a runner that died is taken over at once.
    lock->setStaleLockTime(0);
    // A wait of 0 ms means a held lock fails at once. `holder` then gets "app (pid on host)", or
    // an empty string when the lock's info cannot be read.
    if (!lock->tryLock(0)) {
        if (holder) {
            qint64 pid = 0;
            QString host, app;
            *holder = lock->getLockInfo(&pid, &host, &app)
                          ? QStringLiteral("%1 (%2 on %3)").arg(app).arg(pid).arg(host)
                          : QString();
        }
        lock.reset();
        return false;
    }
    running = true;
    const QDateTime nowUtc = now();
    QHash<int, QStringList> byEntry;
    QHash<int, QDateTime> atOf;
    // When one entry has several missed runs, `atOf` keeps the time of the last one listed.
    // `lastDue` is likewise overwritten by later items for the same processor.
    for (const MissedRun &m : missedRuns(list, lastCheckUtc, nowUtc, zone, processorsOf)) {
        byEntry[m.entry] << m.processor;
        atOf[m.entry] = m.atUtc;
        lastDue[m.processor] = {m.entry, m.atUtc};
    }
    // Set before the first check, so the timer never re-emits what was just announced as catch-up.
    checkedUpTo = nowUtc;
    QList<int> entriesDue = byEntry.keys();
    // Catch-up signals go out in order of scheduled time, with ties broken by entry index,
    // matching the order `check` uses.
    std::sort(entriesDue.begin(), entriesDue.end(),
              [&atOf](int a, int b) { return atOf[a] != atOf[b] ? atOf[a] < atOf[b] : a < b; });
    for (int e : entriesDue)
        emit due(e, byEntry[e], atOf[e], true);
    scheduleNextCheck();
    return true;
}

void ScheduleRunner::stop()
{
    timer.stop();
    running = false;
    if (lock)
        lock->unlock();
    lock.reset();
}

void ScheduleRunner::check()
{
    if (!running)
        return;
    const QDateTime nowUtc = now();
    // When the clock stands still or goes back, nothing is emitted and `checkedUpTo` keeps its
    // later value.
    if (nowUtc <= checkedUpTo)
        return;
    // Entries due in (checkedUpTo, now], in time order; within one minute in
    // list order.
    struct Run
    {
        QDateTime at;
        int entry;
    };
    QVector<Run> runs;
    for (int i = 0; i < list.size(); ++i)
        for (const QDateTime &at : runsBetween(list[i], checkedUpTo, nowUtc, zone))
            runs.append({at, i});
    std::sort(runs.begin(), runs.end(),
              [](const Run &a, const Run &b) { return a.at != b.at ? a.at < b.at : a.entry < b.entry; });
    // Advanced before any signal is emitted, so a slot that calls `check` again during `due` finds
    // no new window and repeats nothing.
    checkedUpTo = nowUtc;
    for (const Run &r : runs) {
        const QStringList processors = processorsOf(list[r.entry]);
        for (const QString &p : processors) {
            lastDue[p] = {r.entry, r.at};
            // A newer run replaces a failed older one.
            failed.remove(p);
        }
        // An entry that stands for no processors emits nothing and leaves `lastDue` as it was.
        if (!processors.isEmpty())
            emit due(r.entry, processors, r.at, false);
    }
}

void ScheduleRunner::reportResult(const QString &processor, int entry, bool ok)
{
    // For example, a failure reported for entry 2 after entry 5 became the processor's latest run
    // is dropped.
    const auto last = lastDue.constFind(processor);
    // Only the result of the processor's latest run counts.
    if (last == lastDue.constEnd() || last->first != entry)
        return;
    if (ok)
        failed.remove(processor);
    else
        failed.insert(processor, {entry, last->second});
}

void ScheduleRunner::linkBack(const QString &processor)
{
    if (!running)
        return;
    // Checking first lets a run that came due in the meantime clear the processor's failed run
    // before any retry.
    check();
    const auto f = failed.constFind(processor);
    if (f == failed.constEnd())
        return;
    const Failed again = *f;
    failed.remove(processor);
    emit due(again.entry, {processor}, again.scheduledUtc, true);
}

void ScheduleRunner::scheduleNextCheck()
{
    if (!running)
        return;
    // A second into the next minute, so the minute's entries are all due.
    const QDateTime t = now();
    // For example, t = 10:07:42.5 gives a minute start of 10:07:00 plus 61 s, which is 10:08:01, a
    // wait of 18 500 ms. The wait is held between 1 s and 61 s.
    const QDateTime next =
        QDateTime(t.date(), QTime(t.time().hour(), t.time().minute()), Qt::UTC).addSecs(61);
    timer.start(int(qBound(qint64(1000), t.msecsTo(next), qint64(61000))));
}

} // namespace w4
