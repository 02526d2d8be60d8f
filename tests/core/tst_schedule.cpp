// When schedule entries run: weekdays, dates, the minutes daylight saving
// skips or repeats, and what a late start catches up. The clock is the
// test's: nothing waits.
#include "schedule.h"

#include <QtTest>

using namespace w4;

Q_DECLARE_METATYPE(w4::ScheduleEntry)

namespace {

const QTimeZone berlin("Europe/Berlin");

QDateTime utc(const char *text)
{
    QDateTime t = QDateTime::fromString(QLatin1String(text), Qt::ISODate);
    t.setTimeSpec(Qt::UTC);
    return t;
}

ScheduleEntry at(const char *hhmm, int weekdays = 0x7F, const QString &target = QStringLiteral("Lobby"))
{
    ScheduleEntry e;
    e.at = QTime::fromString(QLatin1String(hhmm), QStringLiteral("HH:mm"));
    e.weekdays = weekdays;
    e.target = target;
    return e;
}

constexpr int Mon = 1, Tue = 2, Sat = 32, Sun = 64;

} // namespace

class TestSchedule : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!berlin.isValid())
            QSKIP("no time zone data (tzdata) for Europe/Berlin");
    }

    void nextRun_data()
    {
        QTest::addColumn<ScheduleEntry>("entry");
        QTest::addColumn<QDateTime>("after");
        QTest::addColumn<QDateTime>("expected"); // invalid: none

        // 2026-03-29 is the Sunday the clock jumps from 02:00 to 03:00 in
        // Berlin; 2026-10-25 the Sunday it goes back from 03:00 to 02:00.
        QTest::newRow("later today, winter")
            << at("08:00") << utc("2026-01-14T06:00:00") << utc("2026-01-14T07:00:00");
        QTest::newRow("later today, summer")
            << at("08:00") << utc("2026-07-14T05:00:00") << utc("2026-07-14T06:00:00");
        QTest::newRow("today's is over: tomorrow")
            << at("08:00") << utc("2026-01-14T07:00:00") << utc("2026-01-15T07:00:00");
        QTest::newRow("weekdays: Wednesday to Monday")
            << at("08:00", Mon) << utc("2026-01-14T12:00:00") << utc("2026-01-19T07:00:00");
        QTest::newRow("weekend only, from Friday")
            << at("09:30", Sat | Sun) << utc("2026-01-16T12:00:00") << utc("2026-01-17T08:30:00");
        QTest::newRow("no weekday") << at("08:00", 0) << utc("2026-01-14T06:00:00") << QDateTime();
        QTest::newRow("skipped minute: first one after it")
            << at("02:30") << utc("2026-03-28T12:00:00") << utc("2026-03-29T01:00:00"); // 03:00 local
        QTest::newRow("the day after the jump, as usual")
            << at("02:30") << utc("2026-03-29T02:00:00") << utc("2026-03-30T00:30:00");
        QTest::newRow("repeated minute: the first time")
            << at("02:30") << utc("2026-10-24T12:00:00") << utc("2026-10-25T00:30:00");
        QTest::newRow("repeated minute: not again")
            << at("02:30") << utc("2026-10-25T00:30:00") << utc("2026-10-26T01:30:00");
        QTest::newRow("midnight across the new year")
            << at("00:00") << utc("2026-12-31T23:30:00") << utc("2027-01-01T23:00:00");

        ScheduleEntry onDate = at("18:45");
        onDate.date = QDate(2026, 12, 24);
        QTest::newRow("on a date") << onDate << utc("2026-12-12T10:00:00") << utc("2026-12-24T17:45:00");
        QTest::newRow("a date gone by") << onDate << utc("2026-12-24T18:00:00") << QDateTime();
        ScheduleEntry off = at("08:00");
        off.enabled = false;
        QTest::newRow("disabled") << off << utc("2026-01-14T06:00:00") << QDateTime();
    }

    void nextRun()
    {
        QFETCH(ScheduleEntry, entry);
        QFETCH(QDateTime, after);
        QFETCH(QDateTime, expected);
        const std::optional<QDateTime> run = w4::nextRun(entry, after, berlin);
        QCOMPARE(run.has_value(), expected.isValid());
        if (run)
            QCOMPARE(run->toUTC(), expected);
    }

    // A week of an entry on two weekdays, across the night the clock jumps:
    // each run once, none twice.
    void runsOfAWeek()
    {
        const QVector<QDateTime> runs = runsBetween(at("02:30", Sun | Tue), utc("2026-03-23T00:00:00"),
                                                    utc("2026-04-06T00:00:00"), berlin);
        QCOMPARE(runs, (QVector<QDateTime>{utc("2026-03-24T01:30:00"), utc("2026-03-29T01:00:00"),
                                           utc("2026-03-31T00:30:00"), utc("2026-04-05T00:30:00")}));
    }

    // Started at 11:00 after being off since the night: each processor gets
    // the latest run it missed today, once; yesterday's are not caught up.
    void missedRunsAfterALateStart()
    {
        QVector<ScheduleEntry> entries{
            at("07:00", 0x7F, QStringLiteral("Front")), // group: Lobby and Bar
            at("09:00", 0x7F, QStringLiteral("Lobby")),
            at("10:00", Sat, QStringLiteral("Bar")),    // not on a Wednesday
            at("12:00", 0x7F, QStringLiteral("Stage")), // still to come
            at("23:00", 0x7F, QStringLiteral("Stage")), // yesterday's only
        };
        entries[0].targetIsGroup = true;
        const auto processorsOf = [](const ScheduleEntry &e) {
            return e.targetIsGroup ? QStringList{"Lobby", "Bar"} : QStringList{e.target};
        };
        const QVector<MissedRun> missed =
            missedRuns(entries, utc("2026-01-13T20:00:00"), utc("2026-01-14T10:00:00"), berlin, processorsOf);
        QCOMPARE(missed.size(), 2);
        QCOMPARE(missed[0].processor, QStringLiteral("Bar"));
        QCOMPARE(missed[0].entry, 0);
        QCOMPARE(missed[0].atUtc, utc("2026-01-14T06:00:00"));
        QCOMPARE(missed[1].processor, QStringLiteral("Lobby"));
        QCOMPARE(missed[1].entry, 1);
        QCOMPARE(missed[1].atUtc, utc("2026-01-14T08:00:00"));

        // Once: from the moment of the catch-up on, nothing is missed.
        QVERIFY(
            missedRuns(entries, utc("2026-01-14T10:00:00"), utc("2026-01-14T10:30:00"), berlin, processorsOf)
                .isEmpty());
    }
};


QTEST_GUILESS_MAIN(TestSchedule)
#include "tst_schedule.moc"
