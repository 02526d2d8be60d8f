// The workspace: the processors' list and groups as one owner keeps them, and
// sessions that share nothing (a command, a loss or a reconnect of one leaves
// the others as they were).
#include "devicesession.h"
#include "simharness.h"
#include "workspace.h"

#include <QSignalSpy>
#include <QtTest>

using namespace w4;
using simtest::kWaitMs;
using simtest::Sim;
using Refusal = Workspace::Refusal;

// Registering Refusal as a metatype is what lets it serve as a QTest data column and be read back
// with QFETCH in editsAndTheirRefusals.
Q_DECLARE_METATYPE(w4::Workspace::Refusal)

namespace {

// Every link built here has the same kind and host, so links differ only by port: a row using port
// 1001 reuses the link already given to Lobby.
LinkAddress tcp(quint16 port)
{
    LinkAddress l;
    l.kind = LinkAddress::Tcp;
    l.target = QStringLiteral("127.0.0.1");
    l.port = port;
    return l;
}

} // namespace

class TestWorkspace : public QObject
{
    Q_OBJECT

private slots:
    // Each row is one addDevice call on a workspace that already holds Lobby and the group Front.
    // The rows show that names clash regardless of case and also with group names, that a new name
    // on an existing link is refused as LinkTaken, and that an empty name or whitespace at the end
    // or inside is BadName.
    void editsAndTheirRefusals_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<quint16>("port");
        QTest::addColumn<Refusal>("refusal");
        // The workspace holds "Lobby" on port 1001 and the group "Front".
        QTest::newRow("new") << "Bar" << quint16(1002) << Refusal::None;
        QTest::newRow("name taken") << "Lobby" << quint16(1002) << Refusal::NameTaken;
        QTest::newRow("name taken, other case") << "LOBBY" << quint16(1002) << Refusal::NameTaken;
        QTest::newRow("a group's name") << "front" << quint16(1002) << Refusal::NameTaken;
        QTest::newRow("same processor") << "Bar" << quint16(1001) << Refusal::LinkTaken;
        QTest::newRow("empty name") << "" << quint16(1002) << Refusal::BadName;
        QTest::newRow("space at the end") << "Bar " << quint16(1002) << Refusal::BadName;
        QTest::newRow("tab inside") << "B\tar" << quint16(1002) << Refusal::BadName;
    }

    // A fresh workspace is built per row so that no row sees another's edits.
    void editsAndTheirRefusals()
    {
        QFETCH(QString, name);
        QFETCH(quint16, port);
        QFETCH(Refusal, refusal);
        Workspace w;
        QCOMPARE(w.addDevice(QStringLiteral("Lobby"), tcp(1001)), Refusal::None);
        QCOMPARE(w.addGroup(QStringLiteral("Front"), {QStringLiteral("Lobby")}), Refusal::None);
        // The spy is made after the two setup calls, so it counts only the edit under test.
        QSignalSpy added(&w, &Workspace::deviceAdded);
        QCOMPARE(w.addDevice(name, tcp(port)), refusal);
        // For the "new" row this expects two devices and one deviceAdded signal; any refusal must
        // leave one device and emit nothing.
        QCOMPARE(w.count(), refusal == Refusal::None ? 2 : 1);
        QCOMPARE(added.count(), refusal == Refusal::None ? 1 : 0);
    }

    // Groups follow a processor's new name and lose a removed one; the
    // list survives its file.
    void groupsFollowTheProcessors()
    {
        Workspace w;
        // Devices p0, p1 and p2 get ports 1000, 1001 and 1002, so no two share a link.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(w.addDevice(QStringLiteral("p%1").arg(i), tcp(quint16(1000 + i))), Refusal::None);
        QCOMPARE(w.addGroup(QStringLiteral("all"), {"p0", "p1", "p2"}), Refusal::None);
        QCOMPARE(w.addGroup(QStringLiteral("two"), {"p1", "p2"}), Refusal::None);
        // A member that names no device is refused, and the repeated member on the next line is
        // refused with the same UnknownDevice value.
        QCOMPARE(w.addGroup(QStringLiteral("bad"), {"p1", "p9"}), Refusal::UnknownDevice);
        QCOMPARE(w.addGroup(QStringLiteral("twice"), {"p1", "p1"}), Refusal::UnknownDevice);
        // Group 1 is "two"; "ALL" clashes with group 0's "all" only when case is ignored.
        QCOMPARE(w.renameGroup(1, QStringLiteral("ALL")), Refusal::NameTaken);
        QCOMPARE(w.renameDevice(0, QStringLiteral("p1")), Refusal::NameTaken);

        ScheduleEntry forP1;
        forP1.at = QTime(7, 30);
        forP1.preset = QStringLiteral("Morning");
        // A default-constructed entry is refused as BadSchedule.
        QCOMPARE(w.setSchedules({ScheduleEntry()}), Refusal::BadSchedule);
        // forTwo and forP2 are copied before any target is set, so all three share the time and
        // preset and then get their own targets.
        ScheduleEntry forTwo = forP1, forP2 = forP1;
        forP1.target = QStringLiteral("p1");
        forTwo.target = QStringLiteral("two");
        forTwo.targetIsGroup = true;
        forP2.target = QStringLiteral("p2");
        QCOMPARE(w.setSchedules({forP1, forTwo, forP2}), Refusal::None);
        forP2.target = QStringLiteral("p9");
        QCOMPARE(w.setSchedules({forP2}), Refusal::UnknownDevice);
        // The refused call on the line before must leave the three accepted entries in place.
        QCOMPARE(w.schedules().size(), 3);

        QSignalSpy groups(&w, &Workspace::groupsChanged);
        QSignalSpy schedules(&w, &Workspace::schedulesChanged);
        // One rename rewrites schedule 0's target and the member lists of both groups, yet each
        // change signal fires only once for the whole rename.
        QCOMPARE(w.renameDevice(1, QStringLiteral("Bar")), Refusal::None);
        QCOMPARE(w.schedules()[0].target, QStringLiteral("Bar"));
        QCOMPARE(schedules.count(), 1);
        QCOMPARE(w.groups()[0].devices, QStringList({"p0", "Bar", "p2"}));
        QCOMPARE(w.groups()[1].devices, QStringList({"Bar", "p2"}));
        QCOMPARE(groups.count(), 1);

        QSignalSpy removed(&w, &Workspace::deviceRemoved);
        // Removing index 2 drops p2 from every group and drops the schedule entry that targeted
        // it, leaving entries for Bar and for the group "two".
        w.removeDevice(2);
        QCOMPARE(removed.count(), 1);
        QCOMPARE(removed.first().first().toInt(), 2);
        QCOMPARE(w.groups()[0].devices, QStringList({"p0", "Bar"}));
        QCOMPARE(w.groups()[1].devices, QStringList({"Bar"}));
        // The entry that named the removed processor goes with it.
        QCOMPARE(w.schedules().size(), 2);
        QCOMPARE(w.renameGroup(1, QStringLiteral("pair")), Refusal::None);
        // Renaming a group rewrites the schedule entry that targets it, just as a device rename
        // does.
        QCOMPARE(w.schedules()[1].target, QStringLiteral("pair"));

        // Round trip through the file form: toFile, then bytes, then a load; on failure the load's
        // detail is printed.
        const WorkspaceLoad again = workspaceFromBytes(workspaceToBytes(w.toFile()));
        QVERIFY2(again.ok(), qPrintable(again.detail));
        Workspace w2;
        QSignalSpy reset(&w2, &Workspace::reset);
        // Replacing the content of another workspace is announced with one reset signal.
        w2.replace(again.workspace);
        QCOMPARE(reset.count(), 1);
        QCOMPARE(w2.count(), 2);
        QCOMPARE(w2.name(1), QStringLiteral("Bar"));
        // Bar still has port 1001, the link given to p1 before its rename, so a rename keeps the
        // link.
        QVERIFY(w2.link(1) == tcp(1001));
        QCOMPARE(w2.groups().size(), 2);
        QCOMPARE(w2.schedules().size(), 2);
        // Each device gets its own session object.
        QVERIFY(w2.session(0) != w2.session(1));
    }

    // Two processors over TCP: each session's commands reach its own
    // processor only, and one processor's loss leaves the other connected.
    void sessionsShareNothing()
    {
        Sim a, b;
        QVERIFY(a.start({}));
        QVERIFY(b.start({}));
        Workspace w;
        QCOMPARE(w.addDevice(QStringLiteral("A"), tcp(a.tcpPort)), Refusal::None);
        QCOMPARE(w.addDevice(QStringLiteral("B"), tcp(b.tcpPort)), Refusal::None);
        // The spy is made before connecting, so it records the status changes caused by
        // connecting.
        QSignalSpy status(&w, &Workspace::deviceStatusChanged);
        w.connectDevice(0);
        w.connectDevice(1);
        QTRY_VERIFY_WITH_TIMEOUT(w.session(0)->networkConnected() && w.session(1)->networkConnected(),
                                 kWaitMs);
        QVERIFY(!status.isEmpty());

        // The command goes through session 1 only. The pattern is in lower case and is matched
        // against what each simulator logged as received over TCP.
        w.session(1)->send(QStringLiteral("0601000A"));
        const auto layoutCommand = [](Sim &sim) {
            const QRegularExpression layout(QStringLiteral("^0601000a"));
            return !sim.received(QStringLiteral("tcp")).filter(layout).isEmpty();
        };
        QTRY_VERIFY_WITH_TIMEOUT(layoutCommand(b), kWaitMs);
        // Checked only after B has the command, so A has had the same time to receive it.
        QVERIFY(!layoutCommand(a));

        // B goes away: its entry tells of it, A's stays connected.
        status.clear();
        b.process.terminate();
        QVERIFY(b.process.waitForFinished(kWaitMs));
        QTRY_VERIFY_WITH_TIMEOUT(!w.session(1)->networkConnected(), kWaitMs);
        bool heardOfB = false;
        // Every status signal since the clear must carry index 1, and at least one must report a
        // state other than Connected.
        for (const QList<QVariant> &s : status) {
            QCOMPARE(s.at(0).toInt(), 1);
            heardOfB = heardOfB || s.at(1).value<DeviceStatus>() != DeviceStatus::Connected;
        }
        QVERIFY(heardOfB);
        QVERIFY(w.session(0)->networkConnected());
        QCOMPARE(deviceStatus(w.session(0)->state()), DeviceStatus::Connected);

        // A removed processor's session goes with it, and nothing of it is
        // announced under another's index.
        status.clear();
        w.removeDevice(1);
        QCOMPARE(w.count(), 1);
        // The short wait lets any queued events run, so a late status signal from the removed
        // session would be caught.
        QTest::qWait(50);
        QVERIFY(status.isEmpty());
    }
};

// No GUI is needed, but the event loop that QTRY waits and the sockets rely on is still run.
QTEST_GUILESS_MAIN(TestWorkspace)
#include "tst_workspace.moc"
