// The links of a session as the journal tells them, against a w4sim that is
// stopped and started again: up, lost, reconnecting (once, whatever the
// number of attempts), back, and closed by the user.
#include "commandsender.h"
#include "devicesession.h"
#include "journal.h"
#include "sessionjournal.h"
#include "simharness.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace w4;
using simtest::Sim;

class TestSessionJournal : public QObject
{
    Q_OBJECT

private slots:
    void aLinkLostAndBack()
    {
        QTemporaryDir dir;
        Journal journal;
        QVERIFY(journal.open(dir.filePath(QStringLiteral("journal.sqlite")), nullptr));
        SessionJournal recorder(&journal);
        Sim sim;
        QVERIFY(sim.start({}));
        DeviceSession session;
        // A 20 ms interval for the session's sender, set before connecting so it applies from the
        // first command on.
        session.sender()->setInterval(20);
        session.setReconnectEnabled(true);
        recorder.watch(&session, QStringLiteral("Lobby"));
        QSignalSpy recorded(&journal, &Journal::recorded);
        // Rebuilds the kind names from every `recorded` signal seen so far, so each QTRY check
        // below sees the records added since the last try. The first signal argument carries the
        // JournalRecord.
        const auto kinds = [&recorded] {
            QStringList k;
            for (const QList<QVariant> &r : recorded)
                k << journalKindName(r.at(0).value<JournalRecord>().kind);
            return k;
        };

        session.connectTcp(QStringLiteral("127.0.0.1"), sim.tcpPort);
        QTRY_COMPARE_WITH_TIMEOUT(kinds(), QStringList{"link-up"}, 5000);

        // Stopping the simulator process drops the TCP link under the session, which the journal
        // must record as a second entry, the link-down.
        sim.process.terminate();
        QVERIFY(sim.process.waitForFinished(5000));
        QTRY_COMPARE_WITH_TIMEOUT(kinds(), (QStringList{"link-up", "link-down"}), 5000);
        // Acknowledged only after the link-down is recorded.
        session.lossAcknowledged();
        // Let an attempt or two fail before the processor comes back.
        QTest::qWait(1500);
        QVERIFY(sim.restart({}));
        // The wider timeout leaves room for retries to reach the restarted simulator after the
        // failed attempts of the pause above.
        QTRY_COMPARE_WITH_TIMEOUT(kinds(), (QStringList{"link-up", "link-down", "reconnecting", "link-back"}),
                                  20000);

        session.disconnectNetwork();
        // The user's disconnect is the fifth record; only the count is awaited here, and its kind
        // and details are checked once the journal is flushed.
        QTRY_COMPARE_WITH_TIMEOUT(recorded.size(), 5, 5000);

        QString error;
        // Flushed first so the records read back below include all five.
        QVERIFY2(journal.flush(&error), qPrintable(error));
        const QVector<JournalRecord> records = journal.records({});
        QCOMPARE(records.size(), 5);
        for (const JournalRecord &r : records) {
            QCOMPARE(r.processor, QStringLiteral("Lobby"));
            QCOMPARE(r.details.value("link").toString(), QStringLiteral("tcp"));
        }
        // Record 1 is the loss while the simulator was down, so it carries `lost`; record 4 is the
        // closing link-down, marked as caused by the user.
        QVERIFY(records[1].details.value("lost").toBool());
        QCOMPARE(records[4].kind, JournalKind::LinkDown);
        QCOMPARE(records[4].details.value("by").toString(), QStringLiteral("user"));
    }
};

QTEST_GUILESS_MAIN(TestSessionJournal)
#include "tst_sessionjournal.moc"
