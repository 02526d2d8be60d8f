#pragma once

#include "schedule.h"

#include <QDateTime>
#include <QHash>
#include <QLockFile>
#include <QObject>
#include <QTimeZone>
#include <QTimer>

#include <functional>
#include <memory>

namespace w4 {

// Tells when a schedule's entries are due, for the processors each stands
// for; the owner applies the presets and reports back. One runner a machine
// (a lock file): a second one says who holds it and stays idle. Time comes
// from a clock the owner gives, so tests move it instead of waiting.
class ScheduleRunner : public QObject
{
    Q_OBJECT

public:
    using Clock = std::function<QDateTime()>; // now, in UTC
    using ProcessorsOf = std::function<QStringList(const ScheduleEntry &)>;

    ScheduleRunner(Clock clock, const QTimeZone &zone, ProcessorsOf processorsOf, QObject *parent = nullptr);
    ~ScheduleRunner() override;

    void setEntries(const QVector<ScheduleEntry> &entries);
    const QVector<ScheduleEntry> &entries() const { return list; }

    // Takes the machine's lock and begins: runs missed since `lastCheckUtc`
    // today are due at once (the latest per processor), then each entry at
    // its minute. False when another runner holds the lock (`holder`: its
    // process id and host).
    bool start(const QString &lockPath, const QDateTime &lastCheckUtc, QString *holder = nullptr);
    void stop();
    bool isRunning() const { return running; }

    // What is due between the last check and now; the runner's own timer
    // calls it at every minute, tests after moving the clock.
    void check();
    QDateTime lastCheck() const { return checkedUpTo; }

    // The owner's result for a processor of a due run. A failed one is due
    // again when its link comes back (linkBack), unless its next run has
    // come meanwhile.
    void reportResult(const QString &processor, int entry, bool ok);
    void linkBack(const QString &processor);

signals:
    // `catchUp`: missed while no runner ran, or due again after a failure.
    void due(int entry, const QStringList &processors, const QDateTime &scheduledUtc, bool catchUp);

private:
    void scheduleNextCheck();

    Clock now;
    QTimeZone zone;
    ProcessorsOf processorsOf;
    QVector<ScheduleEntry> list;
    std::unique_ptr<QLockFile> lock;
    QTimer timer;
    QDateTime checkedUpTo;
    bool running = false;
    struct Failed
    {
        int entry;
        QDateTime scheduledUtc;
    };
    QHash<QString, Failed> failed;
    QHash<QString, QPair<int, QDateTime>> lastDue; // processor: its latest due run
};

} // namespace w4
