// The journal's file: what is written is read back by time, processor and
// kind; the bounds hold; a writer killed with SIGKILL in the middle of its
// writes leaves a file that opens with every committed record in it.
#include "journal.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <cstdio>

using namespace w4;

namespace {

// The source is always "window", which the CSV test expects in its fourth column.
JournalRecord record(const char *processor, JournalKind kind, const QDateTime &at,
                     const QJsonObject &details = {})
{
    JournalRecord r;
    r.processor = QLatin1String(processor);
    r.kind = kind;
    r.atUtc = at;
    r.source = QStringLiteral("window");
    r.details = details;
    return r;
}

// Run as a child by the test: writes batches of 50 records for at most 20 s
// and says after each commit how many are in.
int writer(const QString &path)
{
    Journal journal;
    QString error;
    if (!journal.open(path, &error))
        return 1;
    QElapsedTimer clock;
    clock.start();
    // n counts every record added; after each flush the total is printed, so the parent knows
    // which records are committed.
    for (int n = 0; clock.elapsed() < 20000;) {
        for (int i = 0; i < 50; ++i, ++n)
            journal.add(record("Lobby", JournalKind::ReadBack, QDateTime::currentDateTimeUtc(), {{"n", n}}));
        // A failed flush exits with 1, and the parent then fails because it never sees 2000
        // committed.
        if (!journal.flush(&error))
            return 1;
        std::printf("COMMITTED %d\n", n);
        std::fflush(stdout);
    }
    return 0;
}

} // namespace

// One temporary folder serves all tests, each with its own file name.
class TestJournal : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

private slots:
    void writtenAndFiltered()
    {
        Journal j;
        QString error;
        // The nested path checks that open creates folders that are not there yet.
        QVERIFY2(j.open(dir.filePath(QStringLiteral("a/b/journal.sqlite")), &error), qPrintable(error));
        const QDateTime t0 = QDateTime::currentDateTimeUtc().addSecs(-3600);
        QSignalSpy recorded(&j, &Journal::recorded);
        j.add(record("Lobby", JournalKind::LinkDown, t0));
        j.add(
            record("Bar", JournalKind::PresetApplied, t0.addSecs(60), {{"preset", "Evening"}, {"ok", true}}));
        j.add(record("Lobby", JournalKind::LinkBack, t0.addSecs(120)));
        j.add(record("Lobby", JournalKind::InputSignal, t0.addSecs(180), {{"input", 2}, {"signal", false}}));
        // recorded fires on every add at once, while the records wait in memory; QTRY waits up to
        // 2 s for them to be written.
        QCOMPARE(recorded.count(), 4);
        // Gathered first, then written together a moment later.
        QCOMPARE(j.pendingCount(), 4);
        QTRY_COMPARE_WITH_TIMEOUT(j.pendingCount(), 0, 2000);

        QCOMPARE(j.records({}).size(), 4);
        JournalFilter lobby;
        lobby.processor = QStringLiteral("Lobby");
        QCOMPARE(j.records(lobby).size(), 3);
        JournalFilter back;
        back.kind = JournalKind::LinkBack;
        QCOMPARE(j.records(back).size(), 1);
        // Since is inclusive and until exclusive: Bar at +60 and LinkBack at +120 are kept,
        // InputSignal at +180 is not.
        JournalFilter later;
        later.since = t0.addSecs(60);
        later.until = t0.addSecs(180);
        const QVector<JournalRecord> window = j.records(later);
        QCOMPARE(window.size(), 2);
        QCOMPARE(window[0].processor, QStringLiteral("Bar"));
        QCOMPARE(window[0].details.value("preset").toString(), QStringLiteral("Evening"));
        QCOMPARE(window[0].atUtc, t0.addSecs(60));
        QCOMPARE(window[1].kind, JournalKind::LinkBack);
        JournalFilter newest;
        // The limit keeps the newest two records, LinkDown and PresetApplied drop out, and the
        // result is ordered oldest first.
        newest.limit = 2;
        const QVector<JournalRecord> two = j.records(newest);
        QCOMPARE(two.size(), 2);
        QCOMPARE(two[1].kind, JournalKind::InputSignal); // oldest first

        // Kinds keep their names for the API and exports.
        for (const JournalRecord &r : j.records({}))
            QCOMPARE(journalKindByName(journalKindName(r.kind)), std::optional<JournalKind>(r.kind));
    }

    void boundsByAgeAndCount()
    {
        Journal j;
        QVERIFY(j.open(dir.filePath(QStringLiteral("bounds.sqlite")), nullptr));
        // Bounds of 30 and 100: the record 31 days old goes, and of 150 fresh ones the newest 100
        // stay, n = 50..149.
        j.setBounds({30, 100});
        const QDateTime now = QDateTime::currentDateTimeUtc();
        j.add(record("Lobby", JournalKind::LinkDown, now.addDays(-31)));
        for (int i = 0; i < 150; ++i)
            j.add(record("Bar", JournalKind::ReadBack, now.addSecs(i - 150), {{"n", i}}));
        QVERIFY(j.flush());
        QCOMPARE(j.count(), qint64(100));
        const QVector<JournalRecord> kept = j.records({});
        QCOMPARE(kept.first().details.value("n").toInt(), 50);
        QCOMPARE(kept.last().details.value("n").toInt(), 149);
    }

    void csvExport()
    {
        const QDateTime t = QDateTime(QDate(2026, 12, 12), QTime(9, 30), Qt::UTC);
        // A comma in a field makes it quoted with inner quotes doubled; the details are JSON, and
        // a field starting with "=" gets a leading apostrophe; lines end in CRLF.
        JournalRecord r = record("Bar, upstairs", JournalKind::PresetApplied, t, {{"preset", "A \"B\""}});
        JournalRecord formula = record("=HYPERLINK(\"x\")", JournalKind::LinkUp, t);
        QCOMPARE(QString::fromUtf8(Journal::toCsv({r, formula})),
                 QStringLiteral("time,processor,kind,source,details\r\n"
                                "2026-12-12T09:30:00.000Z,\"Bar, upstairs\",preset-applied,window,"
                                "\"{\"\"preset\"\":\"\"A \\\"\"B\\\"\"\"\"}\"\r\n"
                                "2026-12-12T09:30:00.000Z,\"'=HYPERLINK(\"\"x\"\")\",link-up,window,{}\r\n"));
    }

    void aKilledWriterLosesNoCommittedRecord()
    {
        const QString path = dir.filePath(QStringLiteral("killed.sqlite"));
        QProcess child;
        // Starts this same test binary with "writer" and the path, which main hands to writer().
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("writer"), path});
        int committed = 0;
        QByteArray out;
        // The whole buffer is split again after each read because a line may arrive in pieces; the
        // loop ends at 2000 committed or after 10 s without output.
        while (committed < 2000 && child.waitForReadyRead(10000)) {
            out += child.readAllStandardOutput();
            const QList<QByteArray> lines = out.split('\n');
            for (const QByteArray &line : lines)
                if (line.startsWith("COMMITTED "))
                    committed = qMax(committed, line.mid(10).toInt());
        }
        QVERIFY2(committed >= 2000, out.right(200).constData());
        ::kill(pid_t(child.processId()), SIGKILL);
        QVERIFY(child.waitForFinished(5000));

        Journal j;
        QString error;
        QVERIFY2(j.open(path, &error), qPrintable(error));
        // At least as many as printed, since a flush may have completed after the last printed
        // line.
        QVERIFY(j.count() >= committed);
        // No time bounds, processor or kind, and a limit of a million, so no committed record is
        // cut off.
        const QVector<JournalRecord> all =
            j.records({QDateTime(), QDateTime(), QString(), std::nullopt, 1000000});
        // Records come oldest first, so the i-th holds n == i.
        for (int i = 0; i < committed; ++i)
            QCOMPARE(all[i].details.value("n").toInt(), i);
    }
};

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Run as "writer PATH", the binary is the child process instead of the test.
    if (argc == 3 && QByteArray(argv[1]) == "writer")
        return writer(QString::fromLocal8Bit(argv[2]));
    TestJournal test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_journal.moc"
