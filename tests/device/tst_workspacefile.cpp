// The workspace file and the link texts in it: what is read back is what was
// written, and a damaged or hostile file is refused with the place named.
#include "workspacefile.h"

#include <QJsonDocument>
#include <QtTest>

using namespace w4;

// Registering WorkspaceError as a metatype lets it serve as a data column in refusals_data.
Q_DECLARE_METATYPE(w4::WorkspaceError)

class TestWorkspaceFile : public QObject
{
    Q_OBJECT

private slots:
    // Valid rows give the parsed kind, target and port, and the text linkAddressText writes back.
    // Invalid rows give only the text and false.
    void linkTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("written"); // as linkAddressText gives it back

        // The kinds are stored as ints because the column is an int.
        const int tcp = LinkAddress::Tcp, udp = LinkAddress::Udp, serial = LinkAddress::Serial;
        // When no port is written, a TCP link gets port 23.
        QTest::newRow("tcp, default port")
            << "tcp:198.51.100.20" << true << tcp << "198.51.100.20" << 23 << "tcp:198.51.100.20";
        // An explicit port 23 is dropped on writing, so this row writes back the same text as the
        // row before.
        QTest::newRow("tcp, port 23 written")
            << "tcp:198.51.100.20:23" << true << tcp << "198.51.100.20" << 23 << "tcp:198.51.100.20";
        QTest::newRow("tcp, own port")
            << "tcp:127.0.0.1:5000" << true << tcp << "127.0.0.1" << 5000 << "tcp:127.0.0.1:5000";
        // The URL form, with "//" and a closing slash, is accepted and written back in the short
        // form.
        QTest::newRow("tcp, URL form")
            << "tcp://127.0.0.1:5000/" << true << tcp << "127.0.0.1" << 5000 << "tcp:127.0.0.1:5000";
        QTest::newRow("tcp, host name") << "tcp:wall-2.example.org" << true << tcp << "wall-2.example.org"
                                        << 23 << "tcp:wall-2.example.org";
        // With a port, an IPv6 host needs brackets; the stored target has none.
        QTest::newRow("tcp, IPv6 with port")
            << "tcp:[::1]:2323" << true << tcp << "::1" << 2323 << "tcp:[::1]:2323";
        // Without brackets, everything after the scheme is taken as an IPv6 host with the default
        // port, and it is written back in brackets.
        QTest::newRow("tcp, bare IPv6") << "tcp:::1" << true << tcp << "::1" << 23 << "tcp:[::1]";
        QTest::newRow("udp") << "udp:198.51.100.20" << true << udp << "198.51.100.20" << 23
                             << "udp:198.51.100.20";
        QTest::newRow("serial") << "serial:/dev/ttyUSB0" << true << serial << "/dev/ttyUSB0" << 23
                                << "serial:/dev/ttyUSB0";
        QTest::newRow("serial, URL form")
            << "serial:///dev/ttyUSB0" << true << serial << "/dev/ttyUSB0" << 23 << "serial:/dev/ttyUSB0";

        // Invalid rows fill the remaining columns with zeros and empty strings; linkTexts returns
        // before fetching them.
        const auto bad = [](const char *name, const QString &text) {
            QTest::newRow(name) << text << false << 0 << QString() << 0 << QString();
        };
        bad("no scheme", "198.51.100.20");
        bad("unknown scheme", "http:198.51.100.20");
        bad("empty", "");
        // An empty host before the port is refused.
        bad("tcp, no host", "tcp::5000");
        // Port 0, a port above 65535 and a signed port are all refused, so an accepted port lies
        // in 1 to 65535 and is plain digits.
        bad("tcp, port 0", "tcp:127.0.0.1:0");
        bad("tcp, port too large", "tcp:127.0.0.1:65536");
        bad("tcp, signed port", "tcp:127.0.0.1:+5");
        // More than one colon after a host that is not IPv6 is refused.
        bad("tcp, too many parts", "tcp:H:P:9");
        // A dotted number that is not a valid IPv4 address is refused rather than taken as a host
        // name.
        bad("tcp, mistyped address", "tcp:198.51.100.300");
        // A host of 100000 characters is refused.
        bad("tcp, host of 100000 characters", "tcp:" + QString(100000, 'a'));
        // For UDP the rows refuse both a host name and an IPv6 host.
        bad("udp, a name", "udp:wall.example.org");
        bad("udp, IPv6", "udp:::1");
        // A serial link needs a non-empty path.
        bad("serial, no path", "serial:");
    }

    void linkTexts()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        LinkAddress link;
        QCOMPARE(parseLinkAddress(text, &link), valid);
        if (!valid)
            return;
        QFETCH(int, kind);
        QFETCH(QString, target);
        QFETCH(int, port);
        QFETCH(QString, written);
        QCOMPARE(int(link.kind), kind);
        QCOMPARE(link.target, target);
        // Ports are compared only for TCP, since the other kinds' rows carry 23 as a filler.
        if (kind == LinkAddress::Tcp)
            QCOMPARE(int(link.port), port);
        QCOMPARE(linkAddressText(link), written);
        // Parsing the written text must give a link equal to the first parse, so writing and
        // reading are stable.
        LinkAddress again;
        QVERIFY(parseLinkAddress(written, &again));
        QVERIFY(again == link);
    }

    // A file holding all three link kinds, non-Latin names, an empty group, a weekly entry and a
    // disabled dated entry is written to bytes and read back, then compared field by field.
    void roundTrip()
    {
        WorkspaceFile w;
        const char *links[] = {"tcp:198.51.100.20", "udp:198.51.100.21", "serial:/dev/ttyUSB0",
                               "tcp:127.0.0.1:5000"};
        // Chinese and Cyrillic names check that UTF-8 survives the trip.
        const char *names[] = {"Lobby", "Bar wall", "舞台", "Сцена"};
        for (int i = 0; i < 4; ++i) {
            WorkspaceDevice d;
            d.name = QString::fromUtf8(names[i]);
            QVERIFY(parseLinkAddress(QLatin1String(links[i]), &d.link));
            w.devices.append(d);
        }
        w.groups.append(
            {QStringLiteral("Ground floor"), {QStringLiteral("Lobby"), QStringLiteral("Bar wall")}});
        // This group lists the third device before the first, so member order must be kept as
        // written, not as the device order.
        w.groups.append({QStringLiteral("Everything"), {QString::fromUtf8("舞台"), QStringLiteral("Lobby")}});
        // An empty group must survive the round trip.
        w.groups.append({QStringLiteral("Empty for now"), {}});
        ScheduleEntry weekdays;
        weekdays.name = QStringLiteral("Opening");
        weekdays.at = QTime(8, 0);
        weekdays.weekdays = 0x1F; // Monday to Friday
        weekdays.target = QStringLiteral("Ground floor");
        weekdays.targetIsGroup = true;
        weekdays.preset = QStringLiteral("Morning");
        ScheduleEntry once;
        // A disabled entry with a date and no weekdays.
        once.enabled = false;
        once.at = QTime(18, 45);
        once.date = QDate(2026, 12, 24);
        once.target = QString::fromUtf8("舞台");
        // A preset can be a file path as well as a name.
        once.preset = QStringLiteral("/srv/presets/eve.json");
        w.schedules = {weekdays, once};

        const WorkspaceLoad load = workspaceFromBytes(workspaceToBytes(w));
        QVERIFY2(load.ok(), qPrintable(load.detail));
        QCOMPARE(load.workspace.devices.size(), 4);
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(load.workspace.devices[i].name, w.devices[i].name);
            QVERIFY(load.workspace.devices[i].link == w.devices[i].link);
        }
        QCOMPARE(load.workspace.groups.size(), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(load.workspace.groups[i].name, w.groups[i].name);
            QCOMPARE(load.workspace.groups[i].devices, w.groups[i].devices);
        }
        QCOMPARE(load.workspace.schedules.size(), 2);
        for (int i = 0; i < 2; ++i) {
            const ScheduleEntry &a = load.workspace.schedules[i], &b = w.schedules[i];
            QCOMPARE(a.name, b.name);
            QCOMPARE(a.enabled, b.enabled);
            QCOMPARE(a.at, b.at);
            QCOMPARE(a.date, b.date);
            // Weekdays are compared only for entries without a date; a dated entry carries no
            // days, and the refusals show days and a date together are refused.
            if (!a.date)
                QCOMPARE(a.weekdays, b.weekdays);
            QCOMPARE(a.target, b.target);
            QCOMPARE(a.targetIsGroup, b.targetIsGroup);
            QCOMPARE(a.preset, b.preset);
        }
        // The bit mask is written as day names: 0x1F has the five lowest bits set and gives mon
        // through fri, in order.
        QCOMPARE(workspaceToJson(w).value("schedules").toArray().at(0).toObject().value("days").toArray(),
                 (QJsonArray{"mon", "tue", "wed", "thu", "fri"}));
        QCOMPARE(load.workspace.deviceIndex(QStringLiteral("Bar wall")), 1);
        // Lookup by name is exact: "bar wall" gives -1, even though a load refuses names that
        // differ only in case.
        QCOMPARE(load.workspace.deviceIndex(QStringLiteral("bar wall")), -1);
        QCOMPARE(load.workspace.groupIndex(QStringLiteral("Everything")), 1);

        // The written form is the documented one.
        const QJsonObject o = workspaceToJson(w);
        // The header written is the format text and version 1. The fourth device's link keeps its
        // non-default port in the written text.
        QCOMPARE(o.value("format").toString(), QStringLiteral("w4control workspace"));
        QCOMPARE(o.value("version").toInt(), 1);
        QCOMPARE(o.value("devices").toArray().at(3).toObject().value("link").toString(),
                 QStringLiteral("tcp:127.0.0.1:5000"));
    }

    // Each row is the bytes of a file, the error expected, and the detail naming where loading
    // stopped, as a path such as "devices[1].name".
    void refusals_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<WorkspaceError>("error");
        QTest::addColumn<QString>("detail");

        // file builds a valid header with the given devices and groups. extra is spliced in before
        // the closing brace, so it must begin with a comma.
        const auto file = [](const QByteArray &devices, const QByteArray &groups = "[]",
                             const QByteArray &extra = "") {
            return "{\"format\":\"w4control workspace\",\"version\":1,\"devices\":" + devices +
                   ",\"groups\":" + groups + extra + "}";
        };
        // Two valid devices, A and B, used as the base for the group and schedule rows.
        const QByteArray two =
            R"([{"name":"A","link":"tcp:127.0.0.1:5000"},{"name":"B","link":"udp:198.51.100.2"}])";
        const auto bad = WorkspaceError::BadValue;

        // The text is cut short, so it is not JSON. Its detail is left empty because refusals does
        // not compare the detail for NotJson.
        QTest::newRow("not JSON") << QByteArray("{\"format\":") << WorkspaceError::NotJson << QString();
        // The wrong format text, an array at the top, a missing version and a non-integer version
        // are all NotWorkspace, with an empty detail.
        QTest::newRow("a preset") << QByteArray(R"({"format":"w4control preset","version":1})")
                                  << WorkspaceError::NotWorkspace << QString();
        QTest::newRow("an array") << QByteArray("[]") << WorkspaceError::NotWorkspace << QString();
        QTest::newRow("no version") << QByteArray(R"({"format":"w4control workspace"})")
                                    << WorkspaceError::NotWorkspace << QString();
        QTest::newRow("version 1.5") << QByteArray(R"({"format":"w4control workspace","version":1.5})")
                                     << WorkspaceError::NotWorkspace << QString();
        // A higher version is FutureVersion, and the detail is that version's number as text.
        QTest::newRow("later version") << QByteArray(R"({"format":"w4control workspace","version":2})")
                                       << WorkspaceError::FutureVersion << "2";
        // An unknown top-level key is refused by name, not ignored.
        QTest::newRow("misspelt key") << file(two, "[]", ",\"grups\":[]") << bad << "grups";
        QTest::newRow("devices not a list") << file("{}") << bad << "devices";
        // The path gives the array index in brackets.
        QTest::newRow("device not an object") << file("[1]") << bad << "devices[0]";
        QTest::newRow("unknown device key")
            << file(R"([{"name":"A","link":"tcp:127.0.0.1","colour":1}])") << bad << "devices[0].colour";
        QTest::newRow("no name") << file(R"([{"link":"tcp:127.0.0.1"}])") << bad << "devices[0].name";
        QTest::newRow("name a number")
            << file(R"([{"name":5,"link":"tcp:127.0.0.1"}])") << bad << "devices[0].name";
        // Names are refused with whitespace at the end, with a line break inside, and at 65
        // characters.
        QTest::newRow("name with a space at the end")
            << file(R"([{"name":"A ","link":"tcp:127.0.0.1"}])") << bad << "devices[0].name";
        QTest::newRow("name with a line break")
            << file(R"([{"name":"A\nB","link":"tcp:127.0.0.1"}])") << bad << "devices[0].name";
        QTest::newRow("name too long")
            << file("[{\"name\":\"" + QByteArray(65, 'n') + "\",\"link\":\"tcp:127.0.0.1\"}]") << bad
            << "devices[0].name";
        QTest::newRow("bad link") << file(R"([{"name":"A","link":"tcp:H:P:9"}])") << bad << "devices[0].link";
        QTest::newRow("no link") << file(R"([{"name":"A"}])") << bad << "devices[0].link";
        // Names clash ignoring case, and the later device, index 1, is the one named.
        QTest::newRow("name twice, other case")
            << file(R"([{"name":"Lobby","link":"tcp:127.0.0.1"},{"name":"lobby","link":"tcp:127.0.0.2"}])")
            << bad << "devices[1].name";
        // A link with no port and the same link with an explicit 23 are one processor, so the
        // second one is refused.
        QTest::newRow("one processor twice")
            << file(R"([{"name":"A","link":"tcp:127.0.0.1"},{"name":"B","link":"tcp:127.0.0.1:23"}])") << bad
            << "devices[1].link";
        QTest::newRow("groups not a list") << file(two, "{}") << bad << "groups";
        QTest::newRow("unknown group key")
            << file(two, R"([{"name":"G","devices":[],"x":1}])") << bad << "groups[0].x";
        QTest::newRow("group without a name")
            << file(two, R"([{"devices":["A"]}])") << bad << "groups[0].name";
        // The first group has no "devices" key and passes, so that key may be left out. The second
        // clashes with it ignoring case.
        QTest::newRow("group twice") << file(two, R"([{"name":"G"},{"name":"g"}])") << bad
                                     << "groups[1].name";
        // Member paths give the index within the group's own devices list.
        QTest::newRow("unknown member")
            << file(two, R"([{"name":"G","devices":["A","C"]}])") << bad << "groups[0].devices[1]";
        // A repeated member is named at its second place, index 2.
        QTest::newRow("member twice")
            << file(two, R"([{"name":"G","devices":["A","B","A"]}])") << bad << "groups[0].devices[2]";
        QTest::newRow("member not a name")
            << file(two, R"([{"name":"G","devices":[1]}])") << bad << "groups[0].devices[0]";

        // schedule wraps one entry in a file with devices A and B and group G holding A.
        const auto schedule = [&file, &two](const QByteArray &entry) {
            return file(two, R"([{"name":"G","devices":["A"]}])", ",\"schedules\":[" + entry + "]");
        };
        // A complete entry targeting the group loads with no error and an empty detail.
        QTest::newRow("schedule: good")
            << schedule(R"({"at":"08:00","days":["mon"],"group":"G","preset":"P"})") << WorkspaceError::None
            << QString();
        QTest::newRow("schedule: unknown key")
            << schedule(R"({"at":"08:00","days":["mon"],"device":"A","preset":"P","when":1})") << bad
            << "schedules[0].when";
        // The time must lie within the day and have a two-digit hour: 24:00 and 8:00 are both
        // refused.
        QTest::newRow("schedule: 24:00")
            << schedule(R"({"at":"24:00","days":["mon"],"device":"A","preset":"P"})") << bad
            << "schedules[0].at";
        QTest::newRow("schedule: 8:00")
            << schedule(R"({"at":"8:00","days":["mon"],"device":"A","preset":"P"})") << bad
            << "schedules[0].at";
        // Days must not be empty, must not repeat, and must not be given together with a date;
        // each of these is reported at days.
        QTest::newRow("schedule: no day") << schedule(R"({"at":"08:00","days":[],"device":"A","preset":"P"})")
                                          << bad << "schedules[0].days";
        QTest::newRow("schedule: a day twice")
            << schedule(R"({"at":"08:00","days":["mon","mon"],"device":"A","preset":"P"})") << bad
            << "schedules[0].days";
        QTest::newRow("schedule: days and a date")
            << schedule(R"({"at":"08:00","days":["mon"],"date":"2026-12-24","device":"A","preset":"P"})")
            << bad << "schedules[0].days";
        // A date that does not exist in the calendar is refused.
        QTest::newRow("schedule: no such date")
            << schedule(R"({"at":"08:00","date":"2026-02-30","device":"A","preset":"P"})") << bad
            << "schedules[0].date";
        // An entry may target a device or a group, not both; the error is reported at device.
        QTest::newRow("schedule: device and group")
            << schedule(R"({"at":"08:00","days":["mon"],"device":"A","group":"G","preset":"P"})") << bad
            << "schedules[0].device";
        QTest::newRow("schedule: unknown device")
            << schedule(R"({"at":"08:00","days":["mon"],"device":"C","preset":"P"})") << bad
            << "schedules[0].device";
        QTest::newRow("schedule: unknown group")
            << schedule(R"({"at":"08:00","days":["mon"],"group":"H","preset":"P"})") << bad
            << "schedules[0].group";
        QTest::newRow("schedule: no preset")
            << schedule(R"({"at":"08:00","days":["mon"],"device":"A"})") << bad << "schedules[0].preset";
        // "enabled" must be a JSON boolean, not text.
        QTest::newRow("schedule: enabled as text")
            << schedule(R"({"at":"08:00","days":["mon"],"device":"A","preset":"P","enabled":"yes"})") << bad
            << "schedules[0].enabled";

        QByteArray many = "[";
        // One device more than WorkspaceMaxDevices, each with its own name and serial path, so
        // only the count is wrong. The first arg puts a comma before every entry but the first;
        // the second fills both %2 places, so i = 1 gives the name d1 and the path serial:/dev/p1.
        for (int i = 0; i <= WorkspaceMaxDevices; ++i)
            many += QStringLiteral("%1{\"name\":\"d%2\",\"link\":\"serial:/dev/p%2\"}")
                        .arg(i ? "," : "")
                        .arg(i)
                        .toUtf8();
        QTest::newRow("too many processors") << file(many + "]") << bad << "devices";
    }

    // Loads the row's bytes and compares the error, then compares the detail for every error
    // except NotJson.
    void refusals()
    {
        QFETCH(QByteArray, json);
        QFETCH(WorkspaceError, error);
        QFETCH(QString, detail);
        const WorkspaceLoad load = workspaceFromBytes(json);
        QCOMPARE(load.error, error);
        if (error != WorkspaceError::NotJson)
            QCOMPARE(load.detail, detail);
    }
};

// No GUI is needed for reading and writing files.
QTEST_GUILESS_MAIN(TestWorkspaceFile)
#include "tst_workspacefile.moc"
