// w4sim as a process: TCP and UDP on loopback, the serial pty, start state,
// event log, fault switches, silences and restarts.
#include "codec.h"
#include "devicestate.h"
#include "simharness.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkDatagram>
#include <QProcess>
#include <QSerialPort>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <QtTest>

#include <sys/stat.h>

#include <unistd.h>

namespace {

using namespace simtest;

// Turns a hex command text into the bytes sent to the simulator through w4::encodeCommand. For a
// four-byte command such as "000b0000" the result has a fifth byte, the one
// badCheckByteChangesNothingAndIsLogged flips to break the check; the UDP tests that pass fromHex
// literals instead already carry that byte themselves.
QByteArray cmd(const char *hex)
{
    return w4::encodeCommand(QString::fromLatin1(hex));
}

// Reads word i of a reply as a big-endian 16-bit value from bytes 2i and 2i+1. For example, word
// 10 of a 22-byte global reply is bytes 20 and 21, the closing 0xBBBB. There is no bounds check,
// so i must stay below frame.size() / 2; that is why the tests compare sizes before reading words.
quint16 wordAt(const QByteArray &frame, int i)
{
    return quint16((quint8(frame.at(2 * i)) << 8) | quint8(frame.at(2 * i + 1)));
}

// Run inside namespace A by the test: sends the given encoded commands and then
// the search query as broadcasts from port 1400, and prints every answer.
int udpClient(const QStringList &args)
{
    // args: local address, broadcast address, search ports "23,68", hex datagrams...
    QUdpSocket socket;
    // Fewer than three arguments, or a failed bind, returns 1 before anything is sent. The fixed
    // port 1400 is where the replies come back.
    if (args.size() < 3 || !socket.bind(QHostAddress(args[0]), 1400))
        return 1;
    const QHostAddress broadcast(args[1]);
    // Arguments from index 3 on are hex datagrams, each broadcast to port 23 before the search. A
    // command such as an address change is therefore applied before the unit answers the search,
    // and the search reply already shows its effect.
    for (int i = 3; i < args.size(); ++i)
        socket.writeDatagram(QByteArray::fromHex(args[i].toLatin1()), broadcast, 23);
    // One search query goes to each listed port, and one reply is expected per port. With "23,68"
    // that means two queries and up to two replies.
    const QStringList ports = args[2].split(QLatin1Char(','));
    for (const QString &port : ports)
        socket.writeDatagram(QByteArray::fromHex("08080000E1"), broadcast, quint16(port.toInt()));
    // The loop ends after as many replies as ports, or once 3000 ms have passed in all. Each wait
    // is given only the time still left. A fixed-address unit searched on "23,68" answers once,
    // and the wait for a second reply then runs out. The exit code is 0 however many replies came,
    // so the caller judges by the printed lines.
    int replies = 0;
    QElapsedTimer clock;
    clock.start();
    while (replies < ports.size() && clock.elapsed() < 3000) {
        if (!socket.hasPendingDatagrams() && !socket.waitForReadyRead(3000 - int(clock.elapsed())))
            break;
        const QNetworkDatagram d = socket.receiveDatagram();
        // Each reply becomes one "REPLY <sender> <payload>" line on stdout. The namespace test
        // splits stdout on newlines and compares whole lines, so the payload must hold no newline.
        std::printf("REPLY %s %s\n", qPrintable(d.senderAddress().toString()), d.data().constData());
        ++replies;
    }
    return 0;
}

} // namespace

// Each slot starts its own simulator, either through Sim or by running W4SIM_BINARY directly. So
// no state carries over between slots, and each _data slot supplies the rows for the slot of the
// same name.
class TstSimProcess : public QObject
{
    Q_OBJECT
private slots:
    void commandsOfEveryFamilyReadBackOverTcp();
    void badCheckByteChangesNothingAndIsLogged();
    void udpStatusSearchAndAddressChange();
    void serialPtyAppliesAndAnswers();
    void startStateAndSaveAll();
    void badStateFileIsRefused();
    void dropAndCorruptReplies();
    void splitAndMergeFrames();
    void disconnectAfterCommands();
    void wrongWindowAndInputSignals();
    void udpFaults();
    void silenceAnswersNothingThenResumes_data();
    void silenceAnswersNothingThenResumes();
    void restartOnSamePortKeepsState();
    // Skipped unless run as root with working ip netns. It relies on main's --udp-client branch to
    // run the client inside namespace A.
    void broadcastSearchAndAddressChangeInNamespaces();
    void severalProcessorsInOneRun();
    void severalProcessorsRefusals_data();
    void severalProcessorsRefusals();
};

// Runs the commands over one TCP connection, without awaiting replies, and checks their effects
// through the global and window queries that follow.
void TstSimProcess::commandsOfEveryFamilyReadBackOverTcp()
{
    Sim sim;
    QVERIFY(sim.start({}));
    QVERIFY(sim.connectTcp());
    // The default global reply is 22 bytes, that is 11 words: word 0 is AAAA and word 10 is BBBB.
    // By the inline comments, word 5 is audio, words 7 and 8 the layout and word 9 the window
    // levels.
    QCOMPARE(sim.ask(cmd("08050000"), 22).toHex(),
             QByteArray("aaaa"
                        "0000000000000000"
                        "0001"     // audio: all outputs
                        "0001"     // VideoGen on
                        "00010001" // 1 x 1
                        "0246"     // windows 1..4 on levels 1..4
                        "bbbb"));

    // Eight commands go out in a single write, so the simulator has to cut them apart frame by
    // frame. None is answered here; the queries below read their effects.
    sim.tcp.write(cmd("0601000A") + cmd("04102406") + cmd("040e0001") + cmd("e2000a0014012c00c8") +
                  cmd("d20001000200030004") + cmd("020b0000") + cmd("020f0168") + cmd("02320001"));
    const QByteArray global = sim.ask(cmd("08050000"), 22);
    // Against the default reply: audio (word 5) now reads 2, both layout words read 2 after
    // "0601000A", and the level word holds 0x2406, the value carried by "04102406".
    QCOMPARE(wordAt(global, 5), quint16(2));
    QCOMPARE(wordAt(global, 7), quint16(2));
    QCOMPARE(wordAt(global, 8), quint16(2));
    QCOMPARE(wordAt(global, 9), quint16(0x2406));
    // A window reply is 106 bytes, that is 53 words, so its closing 0xBBBB is word 52.
    const QByteArray frame = sim.ask(cmd("08030001"), 106);
    QCOMPARE(frame.size(), 106);
    QCOMPARE(wordAt(frame, 1), quint16(3));
    QCOMPARE(wordAt(frame, 2), quint16(10));
    QCOMPARE(wordAt(frame, 5), quint16(200));
    QCOMPARE(wordAt(frame, 10), quint16(4));
    QCOMPARE(wordAt(frame, 13), quint16(0));
    QCOMPARE(wordAt(frame, 17), quint16(360));
    QCOMPARE(wordAt(frame, 50), quint16(1));
    QCOMPARE(wordAt(frame, 52), quint16(0xBBBB));

    // After "08070000", the same window frame reads luminance 1024 again and the level word reads
    // 0x0246. These are the values of the default reply.
    sim.tcp.write(cmd("08070000"));
    QCOMPARE(wordAt(sim.ask(cmd("08030001"), 106), 13), quint16(1024));
    QCOMPARE(wordAt(sim.ask(cmd("08050000"), 22), 9), quint16(0x0246));
}

void TstSimProcess::badCheckByteChangesNothingAndIsLogged()
{
    Sim sim;
    QVERIFY(sim.start({}));
    QVERIFY(sim.connectTcp());
    // Flipping the top bit of byte 4, the check byte added by cmd, must leave the command
    // unapplied. Window 1 luminance therefore still reads the default 1024.
    QByteArray bad = cmd("000b0000");
    bad[4] = char(bad.at(4) ^ 0x80);
    sim.tcp.write(bad);
    QCOMPARE(wordAt(sim.ask(cmd("08010001"), 106), 13), quint16(1024));
    // The event log keeps arrival order: first the bad command, then the query, then the query's
    // reply going out. toBool(true) defaults to true, so an event missing crc_ok or applied fails
    // the comparison instead of passing.
    const QVector<QJsonObject> ev = sim.events();
    QVERIFY(ev.size() >= 3);
    QCOMPARE(ev[0].value("hex").toString(), QString::fromLatin1(bad.toHex().toUpper()));
    QCOMPARE(ev[0].value("crc_ok").toBool(true), false);
    QCOMPARE(ev[0].value("applied").toBool(true), false);
    QCOMPARE(ev[0].value("transport").toString(), QStringLiteral("tcp"));
    QVERIFY(ev[0].contains("time_ms"));
    QCOMPARE(ev[1].value("crc_ok").toBool(), true);
    QCOMPARE(ev[1].value("applied").toBool(), true);
    QCOMPARE(ev[2].value("dir").toString(), QStringLiteral("out"));
}

// Started with --dhcp, so the search reply reports DHCP:true until a command turns it off.
void TstSimProcess::udpStatusSearchAndAddressChange()
{
    Sim sim;
    QVERIFY(sim.start({QStringLiteral("--dhcp")}));
    // The stored literals carry their own check byte.
    const QByteArray global = sim.udpAsk(QByteArray::fromHex("0805000070"));
    // mid(4) skips the 4-byte header. The rest is 5-byte records, each a key, ':', a two-byte
    // value and '/'. This is the same layout that statusDatagram builds.
    QCOMPARE(global.mid(4), QByteArray::fromHex("063a01012f"
                                                "073a02462f"
                                                "083a00012f"
                                                "093a00012f"));
    const QByteArray window = sim.udpAsk(QByteArray::fromHex("0802000161"));
    // The record size is 5, so the length after the header must divide by 5. For example, 4 + 20
    // bytes gives four records.
    QCOMPARE((window.size() - 4) % 5, 0);
    QVERIFY(window.contains(QByteArray::fromHex("033a07802f"))); // width 1920
    QVERIFY(window.contains(QByteArray::fromHex("0c3a04002f"))); // luminance 0 + 1024
    QVERIFY(window.contains(QByteArray::fromHex("2d3a00002f"))); // input 1

    // The search reply is plain text. Its Port field carries the simulator's TCP port, not the UDP
    // port the query went to.
    const QString expected =
        QStringLiteral("IP:127.0.0.1/MAC:2.18.52.86.120.154/Port:%1/Beta:V2.1.7/DHCP:true").arg(sim.tcpPort);
    QCOMPARE(QString::fromUtf8(sim.udpAsk(QByteArray::fromHex("08080000E1"))), expected);
    // These three datagrams get their check bytes from cmd and are not awaited. The following
    // search shows that, between them, they changed the IP, the MAC and the DHCP flag.
    sim.udp.writeDatagram(cmd("ffc0a80114"), QHostAddress::LocalHost, sim.udpPort);
    sim.udp.writeDatagram(cmd("f7001234567890"), QHostAddress::LocalHost, sim.udpPort);
    sim.udp.writeDatagram(cmd("04110000"), QHostAddress::LocalHost, sim.udpPort);
    QCOMPARE(QString::fromUtf8(sim.udpAsk(QByteArray::fromHex("08080000E1"))),
             QStringLiteral("IP:192.168.1.20/MAC:0.18.52.86.120.144/Port:%1/Beta:V2.1.7/DHCP:false")
                 .arg(sim.tcpPort));
}

// Drives the simulator through its serial pty. --state-out makes the applied state readable from a
// file.
void TstSimProcess::serialPtyAppliesAndAnswers()
{
    Sim sim;
    const QString link = sim.path(QStringLiteral("ttyW4"));
    QVERIFY(
        sim.start({QStringLiteral("--pty"), link, QStringLiteral("--state-out"), sim.path("state.json")}));
    // The simulator creates the link path given to --pty as a symlink to its pty.
    QVERIFY(QFileInfo(link).isSymLink());
    QSerialPort port(link);
    port.setBaudRate(115200);
    QVERIFY2(port.open(QIODevice::ReadWrite), qPrintable(port.errorString()));
    // A setting command and a global query go out in one write. The loop reads until 22 bytes have
    // come or a wait times out. By the time the answer arrives, the --state-out file must show
    // mode1200 set.
    port.write(cmd("04160001") + cmd("08050000"));
    QByteArray reply;
    while (reply.size() < 22 && port.waitForReadyRead(kWaitMs))
        reply += port.readAll();
    QCOMPARE(reply.size(), 22);
    QCOMPARE(wordAt(reply, 0), quint16(0xAAAA));
    w4sim::DeviceState state;
    QString error;
    QVERIFY2(w4sim::DeviceState::load(sim.path("state.json"), &state, &error), qPrintable(error));
    QVERIFY(state.mode1200);
    port.close();
    sim.process.terminate();
    QVERIFY(sim.process.waitForFinished(kWaitMs));
    QVERIFY(!QFileInfo(link).isSymLink()); // removed on a clean stop
}

// Checks that --state fixes the starting state and that --save-file writes the whole state back.
void TstSimProcess::startStateAndSaveAll()
{
    QTemporaryDir dir;
    w4sim::DeviceState start = w4sim::DeviceState::defaults();
    start.rows = 3;
    start.columns = 1;
    // windows[1] is window 2, read below with "08020001". Its hue of -90 reads back as 90 in word
    // 17.
    start.windows[1].hue = -90;
    QString error;
    QVERIFY(start.save(dir.filePath("start.json"), &error));
    Sim sim;
    QVERIFY(sim.start({QStringLiteral("--state"), dir.filePath("start.json"), QStringLiteral("--save-file"),
                       dir.filePath("saved.json")}));
    QVERIFY(sim.connectTcp());
    QCOMPARE(wordAt(sim.ask(cmd("08050000"), 22), 7), quint16(3));
    QCOMPARE(wordAt(sim.ask(cmd("08020001"), 106), 17), quint16(90));
    // The query is awaited so that both commands have been handled. saved.json must then equal the
    // start state with videoGen off; any other difference fails the comparison.
    sim.ask(cmd("040f0000") + cmd("04140000") + cmd("08050000"), 22);
    w4sim::DeviceState saved;
    QVERIFY2(w4sim::DeviceState::load(dir.filePath("saved.json"), &saved, &error), qPrintable(error));
    start.videoGen = false;
    QVERIFY(saved == start);
}

// Each bad --state must stop the process with exit code 2 and a reason on stderr.
void TstSimProcess::badStateFileIsRefused()
{
    QTemporaryDir dir;
    QFile f(dir.filePath("bad.json"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Rows 5 with columns 2 is refused with a message containing "at most 9".
    f.write("{\"rows\": 5, \"columns\": 2}");
    f.close();
    QProcess p;
    p.start(QStringLiteral(W4SIM_BINARY), {QStringLiteral("--state"), f.fileName()});
    QVERIFY(p.waitForFinished(kWaitMs));
    QCOMPARE(p.exitCode(), 2);
    QVERIFY(p.readAllStandardError().contains("at most 9"));

    // A FIFO in place of the file would hold the start for ever.
    const QByteArray fifo = QFile::encodeName(dir.filePath("fifo.json"));
    // Returns 0 only if the FIFO was created. The second start must then refuse the FIFO instead
    // of blocking on reading it.
    QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
    p.start(QStringLiteral(W4SIM_BINARY), {QStringLiteral("--state"), QFile::decodeName(fifo)});
    QVERIFY(p.waitForFinished(kWaitMs));
    QCOMPARE(p.exitCode(), 2);
    QVERIFY(p.readAllStandardError().contains("not a regular file"));
}

// Fault switches numbered by reply: --drop-reply 1 drops the first reply, --corrupt-tail 2 breaks
// the tail of the second, and --drop-window 4 drops the window query's reply, which is reply 3.
void TstSimProcess::dropAndCorruptReplies()
{
    Sim sim;
    QVERIFY(sim.start({QStringLiteral("--drop-reply"), QStringLiteral("1"), QStringLiteral("--corrupt-tail"),
                       QStringLiteral("2"), QStringLiteral("--drop-window"), QStringLiteral("4")}));
    QVERIFY(sim.connectTcp());
    // Replies 1 and 3 never come, so the bytes seen are reply 2 with its broken
    // tail and then reply 4.
    sim.tcp.write(cmd("08050000") + cmd("08050000") + cmd("08040001") + cmd("08050000"));
    // 44 bytes is two 22-byte global replies, since the 106-byte window reply never comes.
    const QByteArray got = sim.readTcp(44);
    QCOMPARE(got.size(), 44);
    // Word 10 ends reply 2 and reads 0xBBBA instead of 0xBBBB. Word 21, bytes 42 and 43, is the
    // intact tail of reply 4.
    QCOMPARE(wordAt(got, 10), quint16(0xBBBA));
    QCOMPARE(wordAt(got, 21), quint16(0xBBBB));
    const QVector<QJsonObject> ev = sim.events();
    int dropped = 0;
    for (const QJsonObject &e : ev)
        dropped += e.value("fault").toString() == QLatin1String("dropped");
    // Exactly two events are marked "dropped": reply 1 and the window reply.
    QCOMPARE(dropped, 2);
}

// --split-reply 1 sends reply 1 in two chunks. --merge-reply 2 sends reply 2 together with the
// next reply in one chunk.
void TstSimProcess::splitAndMergeFrames()
{
    Sim sim;
    QVERIFY(sim.start({QStringLiteral("--split-reply"), QStringLiteral("1"), QStringLiteral("--merge-reply"),
                       QStringLiteral("2")}));
    QVERIFY(sim.connectTcp());
    const QByteArray first = sim.ask(cmd("08050000"), 22);
    QCOMPARE(first.size(), 22);
    QCOMPARE(sim.chunks.size(), 2);
    QCOMPARE(wordAt(first, 10), quint16(0xBBBB));
    sim.chunks.clear();
    // 22 + 106 = 128 bytes arrive in one chunk. Word 11, bytes 22 and 23, is the AAAA that opens
    // the window reply.
    const QByteArray merged = sim.ask(cmd("08050000") + cmd("08010001"), 22 + 106);
    QCOMPARE(merged.size(), 128);
    QCOMPARE(sim.chunks.size(), 1);
    QCOMPARE(wordAt(merged, 11), quint16(0xAAAA));
}

void TstSimProcess::disconnectAfterCommands()
{
    Sim sim;
    // The connection closes after the second command, but only after that command's 22-byte reply
    // has been sent.
    QVERIFY(sim.start({QStringLiteral("--disconnect-after"), QStringLiteral("2")}));
    QVERIFY(sim.connectTcp());
    QSignalSpy closed(&sim.tcp, &QTcpSocket::disconnected);
    sim.tcp.write(cmd("000b0000"));
    sim.tcp.write(cmd("08050000"));
    QVERIFY(closed.wait(kWaitMs));
    QCOMPARE(sim.tcp.readAll().size(), 22); // the second command was still answered
}

// Each fault switch takes a window or input number and changes only what the matching query
// reports.
void TstSimProcess::wrongWindowAndInputSignals()
{
    Sim sim;
    QVERIFY(sim.start({QStringLiteral("--wrong-window"), QStringLiteral("2"), QStringLiteral("--no-signal"),
                       QStringLiteral("2"), QStringLiteral("--low-res"), QStringLiteral("4")}));
    QVERIFY(sim.connectTcp());
    // With --wrong-window 2, the reply to the window 2 query names window 3 in word 1.
    QCOMPARE(wordAt(sim.ask(cmd("08020001"), 106), 1), quint16(3));
    QCOMPARE(wordAt(sim.ask(cmd("08010001"), 106), 51), quint16(45)); // window 1 shows input 2
    QCOMPARE(wordAt(sim.ask(cmd("08030001"), 106), 51), quint16(3));  // window 3 shows input 4
}

void TstSimProcess::udpFaults()
{
    Sim sim;
    QVERIFY(sim.start(
        {QStringLiteral("--disagree-udp"), QStringLiteral("--corrupt-separator"), QStringLiteral("1")}));
    const QByteArray a = sim.udpAsk(QByteArray::fromHex("08010001DC"));
    // The first record's separator sits at byte 8: a 4-byte header, then key, ':' and two value
    // bytes. --corrupt-separator 1 turns it into '.' in reply 1 only.
    QCOMPARE(a.at(8), '.');
    const QByteArray b = sim.udpAsk(QByteArray::fromHex("08010001DC"));
    const QByteArray c = sim.udpAsk(QByteArray::fromHex("08010001DC"));
    QCOMPARE(b.at(8), '/');
    QVERIFY(!b.isEmpty() && !c.isEmpty());
    // With --disagree-udp, the three answers to the same query differ. Byte 8 is left out of the
    // comparisons with a, since that is where a's separator was corrupted.
    QVERIFY(a.mid(9) != b.mid(9) && b != c && a.mid(9) != c.mid(9));
}

// Three ways to start the silence; each row silences for 500 ms.
void TstSimProcess::silenceAnswersNothingThenResumes_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("trigger");
    QTest::newRow("SIGUSR1") << QStringList{} << "signal";
    QTest::newRow("after the 2nd command") << QStringList{"--silent-after-commands", "2"} << "commands";
    QTest::newRow("time from start") << QStringList{"--silent-from", "300"} << "time";
}

void TstSimProcess::silenceAnswersNothingThenResumes()
{
    QFETCH(QStringList, options);
    QFETCH(QString, trigger);
    Sim sim;
    const QString link = sim.path(QStringLiteral("ttyW4"));
    QVERIFY(sim.start(QStringList{"--silent-for", "500", "--pty", link} + options));
    QVERIFY(sim.connectTcp());
    // Bound up front, so that every row sends from this socket and its pending datagrams can be
    // checked after the silence.
    QVERIFY(sim.udp.bind(QHostAddress(QHostAddress::LocalHost), 0));
    QSerialPort port(link);
    port.setBaudRate(115200);
    QVERIFY2(port.open(QIODevice::ReadWrite), qPrintable(port.errorString()));

    if (trigger != QLatin1String("time")) {
        // Both answered: with --silent-after-commands 2 the silence follows them.
        QCOMPARE(sim.ask(cmd("08050000"), 22).size(), 22);
        QVERIFY(!sim.udpAsk(QByteArray::fromHex("0805000070")).isEmpty());
    }
    // The signal row starts the silence through sim.silence(). The other rows wait for the
    // "silence start" fault event that the simulator logs itself.
    if (trigger == QLatin1String("signal"))
        QVERIFY(sim.silence());
    else
        QVERIFY(sim.waitForFault(QStringLiteral("silence start")));

    // A luminance change and queries on every transport, all while silent.
    sim.tcp.write(cmd("000b0500") + cmd("08010001"));
    // The TCP and serial writes are flushed, so that all four inputs reach the simulator before
    // "silence end" is awaited.
    QVERIFY(sim.tcp.waitForBytesWritten(kWaitMs));
    sim.udp.writeDatagram(QByteArray::fromHex("0805000070"), QHostAddress::LocalHost, sim.udpPort);
    port.write(cmd("08050000"));
    QVERIFY(port.waitForBytesWritten(kWaitMs));
    QVERIFY(sim.waitForFault(QStringLiteral("silence end")));

    // Walks the events in order. Each fault event sets whether the simulator is silent, each
    // outgoing event counts if it falls inside the silence, and each unapplied incoming event
    // whose text mentions "silent" counts as ignored. toBool(true) keeps events without an applied
    // key out of the ignored count.
    int ignored = 0, sentWhileSilent = 0;
    bool silent = false;
    for (const QJsonObject &e : sim.events()) {
        const QString dir = e.value("dir").toString();
        if (dir == QLatin1String("fault"))
            silent = e.value("fault").toString() == QLatin1String("silence start");
        else if (dir == QLatin1String("out"))
            sentWhileSilent += silent;
        else if (dir == QLatin1String("in") && !e.value("applied").toBool(true) &&
                 e.value("text").toString().contains(QLatin1String("silent")))
            ++ignored;
    }
    // Four inputs came in: the two TCP commands, the UDP query and the serial query.
    QCOMPARE(ignored, 4); // so all of them came in during the silence
    QCOMPARE(sentWhileSilent, 0);
    // Nothing must arrive late either, on any of the three transports.
    QVERIFY(!sim.tcp.waitForReadyRead(100));
    QVERIFY(!sim.udp.hasPendingDatagrams());
    QVERIFY(port.readAll().isEmpty());

    // The same connection is answered again, and the change made while silent
    // was lost.
    QCOMPARE(sim.tcp.state(), QAbstractSocket::ConnectedState);
    const QByteArray frame = sim.ask(cmd("08010001"), 106);
    QCOMPARE(frame.size(), 106);
    // Still the default 1024, not the 0x500 that "000b0500" would have given, so the command
    // received while silent was not applied.
    QCOMPARE(wordAt(frame, 13), quint16(1024));
    QVERIFY(sim.udpAsk(QByteArray::fromHex("0805000070")).startsWith('\xAA'));
    port.write(cmd("08050000"));
    QByteArray reply;
    while (reply.size() < 22 && port.waitForReadyRead(kWaitMs))
        reply += port.readAll();
    QCOMPARE(reply.size(), 22);
    // Only one "silence start" is logged, so the silence did not start again after it ended.
    QCOMPARE(sim.faultCount(QStringLiteral("silence start")), 1);
}

void TstSimProcess::restartOnSamePortKeepsState()
{
    Sim sim;
    const QString state = sim.path(QStringLiteral("state.json"));
    QVERIFY(sim.start({QStringLiteral("--state-out"), state}));
    QVERIFY(sim.connectTcp());
    // Luminance 256 reads back as 0x500 = 1280, that is 256 + 1024.
    sim.tcp.write(cmd("000b0500")); // window 1 luminance 256
    QCOMPARE(wordAt(sim.ask(cmd("08010001"), 106), 13), quint16(0x500));
    const quint16 tcpPort = sim.tcpPort, udpPort = sim.udpPort;

    // Stopped with SIGTERM while the client is still connected, so the old
    // connection on this port is not fully closed when the new one listens.
    QVERIFY(sim.restart({QStringLiteral("--state"), state, QStringLiteral("--state-out"), state}));
    QCOMPARE(sim.tcpPort, tcpPort);
    QCOMPARE(sim.udpPort, udpPort);
    // The old connection must drop, unless it already has. abort() then resets the socket so that
    // it can connect again.
    QVERIFY(sim.tcp.state() != QAbstractSocket::ConnectedState || sim.tcp.waitForDisconnected(kWaitMs));
    sim.tcp.abort();
    QVERIFY(sim.connectTcp());
    QCOMPARE(wordAt(sim.ask(cmd("08010001"), 106), 13), quint16(0x500));
    // The same luminance also shows over UDP, as record key 0c with value 0500.
    QVERIFY(sim.udpAsk(QByteArray::fromHex("08010001DC")).contains(QByteArray::fromHex("0c3a05002f")));
}

void TstSimProcess::broadcastSearchAndAddressChangeInNamespaces()
{
    if (::geteuid() != 0)
        QSKIP("creating network namespaces needs root");
    NetPair net;
    if (!net.create())
        QSKIP("cannot create network namespaces here (ip netns failed)");
    QTemporaryDir dir;
    QProcess sim;
    // The simulator runs in namespace B with address 198.51.100.20. Its TCP port is chosen by the
    // system and read from the READY line.
    sim.start(
        QStringLiteral("ip"),
        net.exec(net.b, {QStringLiteral(W4SIM_BINARY), QStringLiteral("--tcp-port"), QStringLiteral("0"),
                         QStringLiteral("--ip"), QStringLiteral("198.51.100.20")}));
    QByteArray out;
    while (!out.contains("READY") && sim.waitForReadyRead(kWaitMs))
        out += sim.readAllStandardOutput();
    QVERIFY2(out.contains("READY"), sim.readAllStandardError().constData());
    const QString port =
        QRegularExpression(QStringLiteral("tcp=(\\d+)")).match(QString::fromLatin1(out)).captured(1);

    auto client = [&](const QStringList &extra) {
        QProcess p;
        p.start(QStringLiteral("ip"),
                net.exec(net.a,
                         QStringList{QCoreApplication::applicationFilePath(), QStringLiteral("--udp-client"),
                                     QStringLiteral("198.51.100.10"), QStringLiteral("198.51.100.255")} +
                             extra));
        p.waitForFinished(kWaitMs * 2);
        return QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    };
    const QString found =
        QStringLiteral("REPLY 198.51.100.20 IP:%1/MAC:2.18.52.86.120.154/Port:%2/Beta:V2.1.7/DHCP:false");
    // The search goes out to ports 23 and 68; a unit with a fixed address
    // answers on 23 only, so it is found once.
    QCOMPARE(client({QStringLiteral("23,68")}),
             QStringList({found.arg(QStringLiteral("198.51.100.20"), port)}));
    // Hex text is passed because udpClient turns each extra argument back into bytes with fromHex.
    const QString setIp = QString::fromLatin1(w4::encodeCommand(QStringLiteral("ffc6336430")).toHex());
    QCOMPARE(client({QStringLiteral("23"), setIp}),
             QStringList{found.arg(QStringLiteral("198.51.100.48"), port)});
    sim.terminate();
    QVERIFY(sim.waitForFinished(kWaitMs));
}

// --count: processors that share nothing but the process. A command to one
// changes that one only, and each reports its own MAC address.
void TstSimProcess::severalProcessorsInOneRun()
{
    QTemporaryDir dir;
    const QString events = dir.filePath(QStringLiteral("events.jsonl"));
    QProcess sim;
    sim.start(QStringLiteral(W4SIM_BINARY),
              {QStringLiteral("--listen"), QStringLiteral("127.0.0.1"), QStringLiteral("--tcp-port"),
               QStringLiteral("0"), QStringLiteral("--count"), QStringLiteral("3"),
               QStringLiteral("--udp-ports"), QStringLiteral("0"), QStringLiteral("--events"), events});
    QByteArray out;
    // Reads only up to the first newline. That line must be the READY line with three TCP ports
    // and then three UDP ports, in processor order.
    while (!out.contains('\n') && sim.waitForReadyRead(kWaitMs))
        out += sim.readAllStandardOutput();
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^READY tcp=(\\d+),(\\d+),(\\d+) udp=(\\d+),(\\d+),(\\d+)\n"))
            .match(QString::fromLatin1(out));
    QVERIFY2(m.hasMatch(), out.constData());

    QTcpSocket tcp[3];
    for (int i = 0; i < 3; ++i) {
        tcp[i].connectToHost(QHostAddress::LocalHost, quint16(m.captured(1 + i).toInt()));
        QVERIFY(tcp[i].waitForConnected(kWaitMs));
    }
    // Writes the query and reads until the expected size arrives or a wait times out. The caller
    // compares the result.
    const auto ask = [](QTcpSocket &socket, const QByteArray &query, int size) {
        socket.write(query);
        QByteArray answer;
        while (answer.size() < size && socket.waitForReadyRead(kWaitMs))
            answer += socket.readAll();
        return answer;
    };
    tcp[1].write(cmd("0601000A")); // layout 2 x 2 on the second only
    // Word 7, the layout word, reads 2 on the second processor and the default 1 on the other two.
    QCOMPARE(wordAt(ask(tcp[1], cmd("08050000"), 22), 7), quint16(2));
    QCOMPARE(wordAt(ask(tcp[0], cmd("08050000"), 22), 7), quint16(1));
    QCOMPARE(wordAt(ask(tcp[2], cmd("08050000"), 22), 7), quint16(1));

    // Each answers the search on its own UDP port with its own MAC address.
    QSet<QByteArray> macs;
    QUdpSocket udp;
    QVERIFY(udp.bind(QHostAddress(QHostAddress::LocalHost), 0));
    for (int i = 0; i < 3; ++i) {
        udp.writeDatagram(QByteArray::fromHex("08080000E1"), QHostAddress::LocalHost,
                          quint16(m.captured(4 + i).toInt()));
        // A datagram may already be queued, so the code waits only if none is pending.
        QVERIFY(udp.hasPendingDatagrams() || udp.waitForReadyRead(kWaitMs));
        const QByteArray reply = udp.receiveDatagram().data();
        // The reply fields are split on '/'. Field 1 must be the MAC, and the three MACs must all
        // differ.
        const QList<QByteArray> fields = reply.split('/');
        QVERIFY2(fields.size() >= 2 && fields.at(1).startsWith("MAC:"), reply.constData());
        macs.insert(fields.at(1));
    }
    QCOMPARE(macs.size(), 3);

    // The events of each go to a file of its own.
    sim.terminate();
    QVERIFY(sim.waitForFinished(kWaitMs));
    // The event files are read only after the process has ended. Suffixes .1 to .3 follow
    // processor order, so only .2, the file for tcp[1], holds the layout command.
    for (int i = 1; i <= 3; ++i) {
        QFile f(events + QStringLiteral(".%1").arg(i));
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(f.fileName()));
        QCOMPARE(f.readAll().contains("0601000A"), i == 2);
    }
}

void TstSimProcess::severalProcessorsRefusals_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("none") << QStringList{"--count", "0"};
    QTest::newRow("too many") << QStringList{"--count", "257"};
    QTest::newRow("with a serial line") << QStringList{"--count", "2", "--pty", "/tmp/w4sim-never"};
    QTest::newRow("on fixed UDP ports") << QStringList{"--count", "2", "--udp-ports", "23"};
    // Three ports starting at 65534 would run past 65535.
    QTest::newRow("TCP ports beyond 65535") << QStringList{"--count", "3", "--tcp-port", "65534"};
}

// Every refusal must exit with code 2 and a stderr message starting "w4sim: ".
void TstSimProcess::severalProcessorsRefusals()
{
    QFETCH(QStringList, arguments);
    QProcess p;
    p.start(QStringLiteral(W4SIM_BINARY), arguments);
    QVERIFY(p.waitForFinished(kWaitMs));
    QCOMPARE(p.exitCode(), 2);
    QVERIFY(p.readAllStandardError().startsWith("w4sim: "));
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // With --udp-client as the first argument, the binary runs the helper on the remaining
    // arguments instead of the tests. broadcastSearchAndAddressChangeInNamespaces starts it this
    // way.
    if (args.size() > 1 && args[1] == QLatin1String("--udp-client"))
        return udpClient(args.mid(2));
    TstSimProcess test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_simprocess.moc"
