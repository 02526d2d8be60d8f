// The schedule's runner on a clock the test moves: entries due at their
// minute for their processors, a late start's catch-up, a failed processor
// due again when its link comes back (unless its next run came first), and
// one runner a machine.
#include "schedulerunner.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace w4;

namespace {

// initTestCase skips every test when this zone is missing.
const QTimeZone berlin("Europe/Berlin");

QDateTime utc(const char *text)
{
    // The time is forced to UTC so it never depends on the machine's local zone.
    QDateTime t = QDateTime::fromString(QLatin1String(text), Qt::ISODate);
    t.setTimeSpec(Qt::UTC);
    return t;
}

ScheduleEntry entry(const char *hhmm, const char *target, bool group = false)
{
    ScheduleEntry e;
    e.at = QTime::fromString(QLatin1String(hhmm), QStringLiteral("HH:mm"));
    e.target = QLatin1String(target);
    e.targetIsGroup = group;
    e.preset = QStringLiteral("Morning");
    return e;
}

// Membership given to the runner: every group here is Lobby and Bar, and a single processor is
// itself.
QStringList members(const ScheduleEntry &e)
{
    return e.targetIsGroup ? QStringList{"Lobby", "Bar"} : QStringList{e.target};
}

// The due signal's arguments in order: entry index, processors, the scheduled instant, whether it
// is a catch-up.
struct Due
{
    int entry;
    QStringList processors;
    QDateTime at;
    bool catchUp;
};

QVector<Due> dues(const QSignalSpy &spy)
{
    QVector<Due> out;
    for (const QList<QVariant> &s : spy)
        out.append({s.at(0).toInt(), s.at(1).toStringList(), s.at(2).toDateTime(), s.at(3).toBool()});
    return out;
}

} // namespace

class TestScheduleRunner : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    // The runner reads the time only through this field, so each test moves it by hand.
    QDateTime clock;

    std::unique_ptr<ScheduleRunner> runner()
    {
        return std::make_unique<ScheduleRunner>([this] { return clock; }, berlin, members);
    }
    QString lockPath() const { return dir.filePath(QStringLiteral("schedule.lock")); }

private slots:
    void initTestCase()
    {
        if (!berlin.isValid())
            QSKIP("no time zone data (tzdata) for Europe/Berlin");
    }

    void dueAtTheirMinute()
    {
        // Berlin is UTC+1 in January, so 05:00 UTC is 06:00 there.
        clock = utc("2026-01-14T05:00:00"); // 06:00 in Berlin
        auto r = runner();
        r->setEntries({entry("07:00", "Front", true), entry("07:00", "Stage"), entry("08:30", "Lobby")});
        QSignalSpy spy(r.get(), &ScheduleRunner::due);
        QVERIFY(r->start(lockPath(), clock));
        QVERIFY(spy.isEmpty());

        clock = utc("2026-01-14T05:59:59");
        r->check();
        QVERIFY(spy.isEmpty());
        clock = utc("2026-01-14T06:00:30");
        r->check();
        // 06:00:30 UTC is 07:00:30 in Berlin: both 07:00 entries are due in entry order, each
        // stamped with its minute, 06:00:00 UTC.
        QCOMPARE(spy.count(), 2);
        QCOMPARE(dues(spy)[0].entry, 0);
        QCOMPARE(dues(spy)[0].processors, (QStringList{"Lobby", "Bar"}));
        QCOMPARE(dues(spy)[0].at, utc("2026-01-14T06:00:00"));
        QVERIFY(!dues(spy)[0].catchUp);
        QCOMPARE(dues(spy)[1].entry, 1);
        r->check(); // the same minute again: nothing twice
        QCOMPARE(spy.count(), 2);

        // A stall across two runs: both, in order.
        clock = utc("2026-01-15T07:45:00");
        // From 06:00:30 on the 14th to 08:45 Berlin on the 15th, four runs were missed, emitted by
        // time: entry 2 on the 14th, entries 0 and 1 on the 15th, entry 2 on the 15th.
        r->check();
        QCOMPARE(spy.count(), 6);
        QCOMPARE(dues(spy)[2].entry, 2);
        QCOMPARE(dues(spy)[2].at, utc("2026-01-14T07:30:00"));
        QCOMPARE(dues(spy)[5].entry, 2);
    }

    void aLateStartCatchesUpOnce()
    {
        clock = utc("2026-01-14T09:00:00"); // 10:00 in Berlin
        auto r = runner();
        r->setEntries({entry("07:00", "Front", true), entry("08:30", "Lobby"), entry("12:00", "Stage")});
        QSignalSpy spy(r.get(), &ScheduleRunner::due);
        // Runs between 23:00 Berlin on the 13th and 10:00 now are caught up: 07:00 and 08:30, not
        // 12:00; entry 0 reaches only Bar because Lobby's later 08:30 run also comes due.
        QVERIFY(r->start(lockPath(), utc("2026-01-13T22:00:00")));
        const QVector<Due> d = dues(spy);
        QCOMPARE(d.size(), 2);
        QCOMPARE(d[0].entry, 0);
        QCOMPARE(d[0].processors, QStringList{"Bar"});
        QCOMPARE(d[1].entry, 1);
        QCOMPARE(d[1].processors, QStringList{"Lobby"});
        QVERIFY(d[0].catchUp && d[1].catchUp);
        r->check();
        QCOMPARE(spy.count(), 2);
    }

    void aFailedProcessorIsDueAgainWhenItsLinkIsBack()
    {
        clock = utc("2026-01-14T05:00:00");
        auto r = runner();
        r->setEntries({entry("07:00", "Front", true), entry("09:00", "Lobby")});
        QSignalSpy spy(r.get(), &ScheduleRunner::due);
        QVERIFY(r->start(lockPath(), clock));
        clock = utc("2026-01-14T06:00:10");
        r->check();
        QCOMPARE(spy.count(), 1);
        // Both members of entry 0 report failure, making each of them due again when its link
        // returns.
        r->reportResult(QStringLiteral("Lobby"), 0, false);
        r->reportResult(QStringLiteral("Bar"), 0, false);

        clock = utc("2026-01-14T06:20:00");
        r->linkBack(QStringLiteral("Bar"));
        QCOMPARE(spy.count(), 2);
        QCOMPARE(dues(spy)[1].processors, QStringList{"Bar"});
        QCOMPARE(dues(spy)[1].entry, 0);
        QVERIFY(dues(spy)[1].catchUp);
        r->linkBack(QStringLiteral("Bar")); // once
        QCOMPARE(spy.count(), 2);

        // Lobby's next run comes before its link: the failed one is dropped.
        clock = utc("2026-01-14T08:00:05");
        r->check();
        QCOMPARE(spy.count(), 3);
        r->linkBack(QStringLiteral("Lobby"));
        QCOMPARE(spy.count(), 3);
    }

    void oneRunnerAMachine()
    {
        clock = utc("2026-01-14T05:00:00");
        auto first = runner();
        auto second = runner();
        // The lock file admits one runner; the refused one gets a holder text with the pid, here
        // this same process, and after stop the lock is free again.
        QVERIFY(first->start(lockPath(), clock));
        QString holder;
        QVERIFY(!second->start(lockPath(), clock, &holder));
        QVERIFY(!second->isRunning());
        QVERIFY2(holder.contains(QString::number(QCoreApplication::applicationPid())), qPrintable(holder));
        first->stop();
        QVERIFY(second->start(lockPath(), clock));
    }
};

QTEST_GUILESS_MAIN(TestScheduleRunner)
#include "tst_schedulerunner.moc"
