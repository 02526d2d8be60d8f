// w4ctl on the processors of a workspace: --device by name, --group on every
// member at once, a line or a JSON object per processor, and the exit code
// that says whether all, some or none succeeded.
#include "ctlrun.h"
#include "simharness.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

using simtest::kWaitMs;

namespace {

using Run = CtlRun;

// Gives each run six times the harness's usual wait, leaving room for the runs below that must
// wait out a processor that never answers.
Run w4ctl(const QStringList &args)
{
    return runW4ctl(args, {}, {}, {}, kWaitMs * 6);
}

} // namespace

class TestCtlGroup : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    QProcess sims; // one w4sim standing for three processors
    // TCP ports of the simulated processors, read from the simulator's READY line; index i is
    // processor i, and layoutOf(i) uses the same index.
    QStringList ports;
    // Its port is written into the workspace as the processor "Mute". Connections to it complete
    // but nothing ever reads or replies, so a client waits until its own timeout.
    QTcpServer mute; // takes connections and never answers
    // Path of the workspace file written in initTestCase; every ws() run points w4ctl at it.
    QString workspace;

    // Puts the workspace, English messages, an interval and a 1500 ms timeout in front of the
    // given arguments. English matters because the error texts below are matched literally.
    QStringList ws(const QStringList &args) const
    {
        return QStringList{QStringLiteral("--workspace"), workspace,
                           QStringLiteral("--lang"),      QStringLiteral("en"),
                           QStringLiteral("--interval"),  QStringLiteral("10"),
                           QStringLiteral("--timeout"),   QStringLiteral("1500")} +
               args;
    }

    // The layout processor `i` (0..2) reports.
    QString layoutOf(int i)
    {
        // Talks to the processor directly by --tcp rather than through the workspace, so the check
        // does not depend on the name and group lookup under test.
        const Run r = w4ctl({QStringLiteral("--tcp"), QStringLiteral("127.0.0.1:") + ports[i],
                             QStringLiteral("--json"), QStringLiteral("status")});
        // If the run fails or prints no JSON, fromJson gives an empty object and this returns an
        // empty string, so a comparison fails instead of crashing.
        return QJsonDocument::fromJson(r.out).object().value(QStringLiteral("layout")).toString();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        // Port 0 lets the simulator choose free ports; one process serves all three processors.
        sims.start(QStringLiteral(W4SIM_BINARY),
                   {"--listen", "127.0.0.1", "--tcp-port", "0", "--count", "3"});
        QByteArray out;
        // The READY line may arrive in several reads, so output is gathered until a newline shows
        // up or a wait runs out.
        while (!out.contains('\n') && sims.waitForReadyRead(kWaitMs))
            out += sims.readAllStandardOutput();
        // Expects exactly three comma-separated ports, in processor order.
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("READY tcp=(\\d+),(\\d+),(\\d+)"))
                                              .match(QString::fromLatin1(out));
        // On a mismatch the message shows whatever the simulator printed.
        QVERIFY2(m.hasMatch(), out.constData());
        ports = QStringList{m.captured(1), m.captured(2), m.captured(3)};
        QVERIFY(mute.listen(QHostAddress::LocalHost));

        workspace = dir.filePath(QStringLiteral("workspace.json"));
        QJsonArray devices;
        // Lobby, Bar and Stage get ports[0], ports[1] and ports[2], so layoutOf(0) is Lobby,
        // layoutOf(1) is Bar and layoutOf(2) is Stage.
        const QStringList names{"Lobby", "Bar", "Stage"};
        for (int i = 0; i < 3; ++i)
            devices.append(QJsonObject{{"name", names[i]}, {"link", "tcp:127.0.0.1:" + ports[i]}});
        devices.append(QJsonObject{{"name", "Mute"},
                                   {"link", QStringLiteral("tcp:127.0.0.1:%1").arg(mute.serverPort())}});
        // The order of "With the mute one" (Stage, Mute, Lobby) is the order
        // oneFailsTheRestAreDone expects in the JSON report. "Empty" exists only to be refused.
        const QJsonArray groups{
            QJsonObject{{"name", "Front"}, {"devices", QJsonArray{"Lobby", "Bar"}}},
            QJsonObject{{"name", "With the mute one"}, {"devices", QJsonArray{"Stage", "Mute", "Lobby"}}},
            QJsonObject{{"name", "Empty"}, {"devices", QJsonArray{}}},
        };
        QFile f(workspace);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The format and version fields are what mark the file as a workspace; badWorkspaceFiles
        // shows that a preset's format is refused.
        f.write(QJsonDocument(QJsonObject{{"format", "w4control workspace"},
                                          {"version", 1},
                                          {"devices", devices},
                                          {"groups", groups}})
                    .toJson());
    }

    void cleanupTestCase()
    {
        // Terminates and then waits, so the simulator is not left running after the tests.
        sims.terminate();
        sims.waitForFinished(kWaitMs);
    }

    void aDeviceByName()
    {
        // The slots run in declaration order against the same simulator, so each test sees the
        // layouts left by the ones before it; here every processor still has its starting 1x1.
        const Run r = w4ctl(ws({"--device", "Bar", "layout", "1x2"}));
        QCOMPARE(r.code, 0);
        QCOMPARE(layoutOf(1), QStringLiteral("1x2"));
        // Lobby still shows 1x1, which shows that --device reached Bar alone.
        QCOMPARE(layoutOf(0), QStringLiteral("1x1"));
    }

    void aGroupAtOnce()
    {
        const Run r = w4ctl(ws({"--group", "Front", "layout", "2x2"}));
        QCOMPARE(r.code, 0);
        // One line per member, in the group's order, each on stdout.
        QCOMPARE(QString::fromUtf8(r.out), QStringLiteral("Lobby: 1 command sent\nBar: 1 command sent\n"));
        QCOMPARE(layoutOf(0), QStringLiteral("2x2"));
        QCOMPARE(layoutOf(1), QStringLiteral("2x2"));
        // Stage is not in Front and still shows the 1x1 it started with.
        QCOMPARE(layoutOf(2), QStringLiteral("1x1"));
    }

    // One processor that never answers fails alone; the others are done and
    // each is reported.
    void oneFailsTheRestAreDone()
    {
        const Run r = w4ctl(ws({"--group", "With the mute one", "--json", "layout", "1x3"}));
        // Exit code 1 means some processors succeeded and some failed.
        QCOMPARE(r.code, 1);
        const QJsonObject o = QJsonDocument::fromJson(r.out).object();
        QCOMPARE(o.value("ok").toBool(), false);
        const QJsonArray devices = o.value("devices").toArray();
        QCOMPARE(devices.size(), 3);
        const QStringList names{"Stage", "Mute", "Lobby"};
        for (int i = 0; i < 3; ++i) {
            const QJsonObject d = devices[i].toObject();
            QCOMPARE(d.value("name").toString(), names[i]);
            // Only index 1 (Mute) may report failure; it must carry an error text, and the others
            // report exactly one command sent.
            QCOMPARE(d.value("ok").toBool(), i != 1);
            if (i == 1)
                QVERIFY(!d.value("error").toString().isEmpty());
            else
                QCOMPARE(d.value("sent").toArray().size(), 1);
        }
        // Lobby comes after Mute in the group yet still got the layout, so one failure does not
        // stop the members after it.
        QCOMPARE(layoutOf(2), QStringLiteral("1x3"));
        QCOMPARE(layoutOf(0), QStringLiteral("1x3"));

        // The same run without --json must report the failure on stderr, prefixed by the tool and
        // the processor's name.
        const Run human = w4ctl(ws({"--group", "With the mute one", "layout", "1x3"}));
        QCOMPARE(human.code, 1);
        QVERIFY2(human.err.startsWith(QStringLiteral("w4ctl: Mute: ")), qPrintable(human.err));
        // A processor failing is not a usage error, so no help hint is given;
        // badInputReachesNoProcessor checks that usage errors do end with one.
        QVERIFY(!human.err.contains(QStringLiteral("--help")));
    }

    // A preset applied to a group is in the journal once for each processor,
    // under its name.
    void aGroupsPresetInTheJournal()
    {
        const QString preset = dir.filePath(QStringLiteral("two.json"));
        QFile f(preset);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // A minimal preset that sets only the layout.
        f.write(R"({"format":"w4control preset","version":1,"layout":"2x1"})");
        f.close();
        const Run apply = w4ctl(ws({"--group", "Front", "preset", "apply", preset}));
        QCOMPARE(apply.code, 0);
        // A successful group apply writes nothing to stderr.
        QVERIFY2(apply.err.isEmpty(), qPrintable(apply.err));
        // The journal query takes no workspace or link.
        const Run r = w4ctl({"--json", "journal", "--kind", "preset-applied"});
        QCOMPARE(r.code, 0);
        const QJsonArray records = QJsonDocument::fromJson(r.out).object().value("records").toArray();
        QStringList names;
        for (const QJsonValue &v : records) {
            const QJsonObject rec = v.toObject();
            names << rec.value("processor").toString();
            QCOMPARE(rec.value("source").toString(), QStringLiteral("w4ctl"));
            QCOMPARE(rec.value("details").toObject().value("preset").toString(), preset);
            QVERIFY(rec.value("details").toObject().value("ok").toBool());
        }
        // Sorted because the order of the records is not part of what is checked.
        names.sort();
        // The names are compared as a whole list, so there must be exactly one preset-applied
        // record each for Bar and Lobby and no others.
        QCOMPARE(names, (QStringList{"Bar", "Lobby"}));
    }

    // Bad input is refused once, before any processor is contacted.
    void badInputReachesNoProcessor_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        // Each row gives the arguments after ws() and a piece of text that stderr must contain.
        QTest::newRow("bad value") << QStringList{"--group", "Front", "layout", "5x5"} << "5x5";
        QTest::newRow("unknown group") << QStringList{"--group", "Back", "status"} << "No group named Back";
        QTest::newRow("empty group") << QStringList{"--group", "Empty", "status"} << "Group Empty has no";
        QTest::newRow("unknown device")
            << QStringList{"--device", "Roof", "status"} << "No processor named Roof";
        // A named device together with an explicit link is refused, and the message names both
        // options.
        QTest::newRow("device and link")
            << QStringList{"--device", "Bar", "--tcp", "127.0.0.1", "status"} << "--device, --tcp";
        QTest::newRow("group and device")
            << QStringList{"--group", "Front", "--device", "Bar", "status"} << "--group, --device";
        // Search cannot be combined with a group.
        QTest::newRow("search") << QStringList{"--group", "Front", "search", "--from", "127.0.0.1"}
                                << "--group cannot be used with search";
    }

    void badInputReachesNoProcessor()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        // Takes the current layouts of Lobby and Bar, read directly by TCP, so any change made by
        // the refused run would show up afterwards.
        const QString before = layoutOf(0) + layoutOf(1);
        const Run r = w4ctl(ws(args));
        // Exit code 2 marks refused input, unlike the 1 of a partial failure.
        QCOMPARE(r.code, 2);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        // Every refusal ends with the help hint, on its own final line.
        QVERIFY(r.err.endsWith(QStringLiteral("Try 'w4ctl --help'.\n")));
        QCOMPARE(layoutOf(0) + layoutOf(1), before);
    }

    // Each row gives file content and a piece of text that the error must contain.
    void badWorkspaceFiles_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        QTest::newRow("not JSON") << QByteArray("{") << "is not a JSON file";
        QTest::newRow("a preset") << QByteArray(R"({"format":"w4control preset","version":1})")
                                  << "is not a workspace file";
        // Names device "A" with a malformed link, so the error must point at the exact JSON field.
        QTest::newRow("bad link")
            << QByteArray(
                   R"({"format":"w4control workspace","version":1,"devices":[{"name":"A","link":"tcp:H:P:9"}]})")
            << "devices[0].link";
    }

    void badWorkspaceFiles()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        const QString path = dir.filePath(QStringLiteral("bad.json"));
        QFile f(path);
        // Truncate so that a shorter row does not leave bytes from an earlier, longer row in the
        // file.
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
        f.close();
        // Device "A" is requested, which only the bad-link row defines, so every row fails while
        // the file is being read.
        const Run r = w4ctl({"--workspace", path, "--lang", "en", "--device", "A", "status"});
        QCOMPARE(r.code, 2);
        // The error must name the file's path as well as the reason.
        QVERIFY2(r.err.contains(path) && r.err.contains(message), qPrintable(r.err));
    }
};

QTEST_GUILESS_MAIN(TestCtlGroup)
#include "tst_ctlgroup.moc"
