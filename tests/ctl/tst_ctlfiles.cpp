// w4ctl on files instead of a processor: the workspace's schedule edited from
// a shell (and refused with a reason, the file left as it was), and the
// journal read by time, processor and kind.
#include "ctlrun.h"
#include "journal.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace w4;

namespace {

struct Run
{
    int code = -1;
    QJsonObject json;
    QString err;
};

// Runs w4ctl with the given arguments, always prefixed by "--lang en --json", so replies are
// parsed from English JSON; output that is not a JSON object leaves json empty, and any value
// looked up in it then reads as empty.
Run w4ctl(const QStringList &args)
{
    const CtlRun run = runW4ctl(QStringList{"--lang", "en", "--json"} + args);
    return {run.code, QJsonDocument::fromJson(run.out).object(), run.err};
}

// Returns an empty array when the file cannot be opened, so two reads of a missing file compare
// equal.
QByteArray fileText(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Both tests write into the same temporary directory, which is deleted with the test object.
class TestCtlFiles : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

private slots:
    void scheduleEdits()
    {
        const QString ws = dir.filePath(QStringLiteral("workspace.json"));
        QFile f(ws);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Two devices and one group "Front" that holds both, so schedules may target either a
        // device or the group.
        f.write(R"({"format":"w4control workspace","version":1,
                    "devices":[{"name":"Lobby","link":"tcp:127.0.0.1:5000"},{"name":"Bar","link":"tcp:127.0.0.1:5001"}],
                    "groups":[{"name":"Front","devices":["Lobby","Bar"]}]})");
        f.close();
        const QStringList w{"--workspace", ws};

        // The name "Opening" is what the later disable and the duplicate-name refusal refer to.
        Run r = w4ctl(w + QStringList{"schedule", "add", "--at", "08:00", "--days", "mon,fri", "--group",
                                      "Front", "--preset", "Morning", "--name", "Opening"});
        QCOMPARE(r.code, 0);
        r = w4ctl(w + QStringList{"schedule", "add", "--at", "18:45", "--date", "2026-12-24", "--device",
                                  "Bar", "--preset", "Eve"});
        QCOMPARE(r.code, 0);
        r = w4ctl(w + QStringList{"schedule", "disable", "Opening"});
        QCOMPARE(r.code, 0);
        r = w4ctl(w + QStringList{"schedule", "list"});
        QCOMPARE(r.code, 0);
        const QJsonArray list = r.json.value("schedules").toArray();
        QCOMPARE(list.size(), 2);
        // Days come back in the order given, and disabling keeps the entry in the first position.
        QCOMPARE(list[0].toObject().value("days").toArray(), (QJsonArray{"mon", "fri"}));
        QCOMPARE(list[0].toObject().value("enabled").toBool(), false);
        QCOMPARE(list[0].toObject().value("group").toString(), QStringLiteral("Front"));
        QCOMPARE(list[1].toObject().value("date").toString(), QStringLiteral("2026-12-24"));
        QCOMPARE(list[1].toObject().value("device").toString(), QStringLiteral("Bar"));

        // Refusals change nothing in the file.
        const QByteArray before = fileText(ws);
        // Each case must be refused: hour 24, a day not written as a short token, unknown device
        // "Roof", both a device and a group, no preset, a name already taken, entry 3 when only
        // two exist, an unknown name, move with a lone argument, and status given --at.
        const QList<QStringList> bad{
            {"schedule", "add", "--at", "24:00", "--device", "Bar", "--preset", "P"},
            {"schedule", "add", "--at", "07:00", "--days", "monday", "--device", "Bar", "--preset", "P"},
            {"schedule", "add", "--at", "07:00", "--device", "Roof", "--preset", "P"},
            {"schedule", "add", "--at", "07:00", "--device", "Bar", "--group", "Front", "--preset", "P"},
            {"schedule", "add", "--at", "07:00", "--device", "Bar"},
            {"schedule", "add", "--at", "07:00", "--device", "Bar", "--preset", "P", "--name", "Opening"},
            {"schedule", "remove", "3"},
            {"schedule", "enable", "Closing"},
            {"schedule", "move", "1"},
            {"status", "--at", "07:00"},
        };
        for (const QStringList &args : bad) {
            r = w4ctl(w + args);
            // A refusal means exit code 2 plus a non-empty error text; the joined arguments name
            // the failing case.
            QVERIFY2(r.code == 2 && !r.json.value("error").toString().isEmpty(), qPrintable(args.join(' ')));
        }
        // Byte-for-byte equality shows that no refused command rewrote the workspace.
        QCOMPARE(fileText(ws), before);

        r = w4ctl(w + QStringList{"schedule", "remove", "1"});
        QCOMPARE(r.code, 0);
        // The reply to remove carries the remaining list, here one entry.
        QCOMPARE(r.json.value("schedules").toArray().size(), 1);
    }

    void journalByTimeProcessorAndKind()
    {
        const QString path = dir.filePath(QStringLiteral("journal.sqlite"));
        {
            // The inner scope closes the Journal before w4ctl reads the same file.
            Journal j;
            QVERIFY(j.open(path, nullptr));
            // Records fall at t, t+10 min, … t+50 min; odd i are "Bar", i 0–2 are LinkDown and 3–5
            // LinkBack.
            const QDateTime t = QDateTime::currentDateTimeUtc().addSecs(-7200);
            for (int i = 0; i < 6; ++i) {
                JournalRecord rec;
                rec.atUtc = t.addSecs(600 * i);
                rec.processor = i % 2 ? QStringLiteral("Bar") : QStringLiteral("Lobby");
                rec.kind = i < 3 ? JournalKind::LinkDown : JournalKind::LinkBack;
                rec.details = QJsonObject{{"n", i}};
                j.add(rec);
            }
            QVERIFY(j.flush());
        }
        const QStringList file{"--journal", path};
        Run r = w4ctl(file + QStringList{"journal"});
        QCOMPARE(r.code, 0);
        QCOMPARE(r.json.value("records").toArray().size(), 6);
        // Bar with link-back matches only i=3 and i=5, and the first having n=3 shows oldest-first
        // order.
        r = w4ctl(file + QStringList{"journal", "--device", "Bar", "--kind", "link-back"});
        QCOMPARE(r.code, 0);
        const QJsonArray barBack = r.json.value("records").toArray();
        QCOMPARE(barBack.size(), 2);
        QCOMPARE(barBack[0].toObject().value("details").toObject().value("n").toInt(), 3);
        QCOMPARE(barBack[1].toObject().value("kind").toString(), QStringLiteral("link-back"));
        // Two hours back plus 2400 s is record 4's time; the extra second back is margin, so
        // records 4 and 5 match.
        const QString since =
            QDateTime::currentDateTimeUtc().addSecs(-7200 + 600 * 4 - 1).toString(Qt::ISODate);
        r = w4ctl(file + QStringList{"journal", "--since", since});
        QCOMPARE(r.json.value("records").toArray().size(), 2);

        // An unknown kind and a date that is not ISO are both refused with code 2.
        r = w4ctl(file + QStringList{"journal", "--kind", "coffee"});
        QCOMPARE(r.code, 2);
        r = w4ctl(file + QStringList{"journal", "--since", "yesterday"});
        QCOMPARE(r.code, 2);
        // No journal yet: nothing has happened.
        r = w4ctl({"journal", "--journal", dir.filePath(QStringLiteral("none.sqlite"))});
        QCOMPARE(r.code, 0);
        QVERIFY(r.json.value("records").toArray().isEmpty());
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("none.sqlite"))));
    }
};

QTEST_GUILESS_MAIN(TestCtlFiles)
#include "tst_ctlfiles.moc"
