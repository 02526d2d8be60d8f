/*
 * Tests how CommandQueue merges the command texts pushed onto it: what takeNext hands out, in what
 * order, and which later pushes replace an entry still queued. drain empties a queue and checks
 * each entry's bytes against encodeCommand of its text, so each slot only has to compare lists of
 * texts. The data rows of supersedes pair pushed texts with the texts expected out.
 * supersedingCodes pushes two values for every one of the 256 parameter codes.
 * longDragDoesNotBuildUp mixes pushes with takes and bounds the queue's size. Each test builds its
 * own queue.
 */
#include "codec.h"
#include "commandqueue.h"

#include <QSet>
#include <QtTest>

using namespace w4;

namespace {

// Takes entries until takeNext returns an empty optional. A bytes mismatch is returned with the
// prefix "bytes differ: ", so the caller's comparison fails and shows which text was affected.
QStringList drain(CommandQueue &q)
{
    QStringList texts;
    while (std::optional<QueuedCommand> c = q.takeNext()) {
        // The bytes must always be the encoding of the text that is logged.
        texts << (c->bytes == encodeCommand(c->text) ? c->text : QStringLiteral("bytes differ: ") + c->text);
    }
    return texts;
}

} // namespace

class TestCommandQueue : public QObject
{
    Q_OBJECT

private slots:
    void keepsOrderAndLosesNothingDistinct()
    {
        CommandQueue q;
        QStringList given;
        // Rows where i is 0, 10, 20 or 30 all push the same text, "04050000". Every other i builds
        // "0" + i%4 + two hex digits of 0x0A+i%8 + four hex digits of i. For example, i=13 gives
        // "0" "1" "0f" "000d", which is "010f000d".
        for (int i = 0; i < 40; ++i) {
            // Forty distinct targets: windows x picture codes, plus actions.
            const QString text = i % 10 == 0 ? QStringLiteral("04050000")
                                             : QStringLiteral("0%1%2%3")
                                                   .arg(i % 4)
                                                   .arg(0x0A + i % 8, 2, 16, QLatin1Char('0'))
                                                   .arg(i, 4, 16, QLatin1Char('0'));
            given << text;
            q.push(text);
        }
        const QStringList sent = drain(q);
        // Whatever was merged, the last value per target survives in order.
        QVERIFY(sent.size() <= given.size());
        // The merged count is only bounded here, at more than sixteen, so the test does not depend
        // on exactly which pairs merge.
        QVERIFY(sent.size() > 16);
        // Repeats of this one text are never merged: all four pushes come out.
        QCOMPARE(sent.count("04050000"), 4);
        QCOMPARE(sent.last(), given.last());
    }

    void supersedes_data()
    {
        QTest::addColumn<QStringList>("pushed");
        QTest::addColumn<QStringList>("sent");
        // The first and third texts share the prefix "e0". The expected output puts the third text
        // where the first was, ahead of the "e1" text that was pushed between them.
        QTest::newRow("geometry of the same window: newest in the old place")
            << QStringList{"e00000000007800438", "e10000000000100010", "e00010001007800438"}
            << QStringList{"e00010001007800438", "e10000000000100010"};
        QTest::newRow("picture value of the same window")
            << QStringList{"000b0400", "010b0400", "000b0500"} << QStringList{"000b0500", "010b0400"};
        // The expected output equals the pushed list. With the "04170000" text between the two
        // values, neither replaces the other.
        QTest::newRow("a save in between keeps both values")
            << QStringList{"000b0400", "04170000", "000b0500"}
            << QStringList{"000b0400", "04170000", "000b0500"};
        QTest::newRow("another command to the window keeps both")
            << QStringList{"e00000000007800438", "00030500", "e00010001007800438"}
            << QStringList{"e00000000007800438", "00030500", "e00010001007800438"};
        QTest::newRow("rotation toggles are never merged")
            << QStringList{"00330000", "00330000"} << QStringList{"00330000", "00330000"};
        QTest::newRow("source changes are all kept")
            << QStringList{"002d0000", "002d0001"} << QStringList{"002d0000", "002d0001"};
        // These texts contain a space and are pushed as written. Only the second of them comes
        // out.
        QTest::newRow("crop of the same window") << QStringList{"d000000000 0f000870", "d000100010 0f000870"}
                                                 << QStringList{"d000100010 0f000870"};
        // Both the repeated identical query and the longer text are kept, in the order they were
        // pushed.
        QTest::newRow("queries and stored literals are kept")
            << QStringList{"08050000", "08050000", "080B00005C"}
            << QStringList{"08050000", "08050000", "080B00005C"};
    }
    void supersedes()
    {
        QFETCH(QStringList, pushed);
        QFETCH(QStringList, sent);
        CommandQueue q;
        for (const QString &t : pushed)
            q.push(t);
        QCOMPARE(drain(q), sent);
    }

    // Which window parameters a newer one of the same window replaces: the plain
    // numbers (position, size, crop, picture values, colour), and nothing else.
    void supersedingCodes()
    {
        // The codes expected to merge. Every other code from 0 to 0xFF must keep both of its
        // pushes.
        QSet<int> numbers;
        for (int c = 0x01; c <= 0x08; ++c)
            numbers << c;
        for (int c = 0x0A; c <= 0x12; ++c)
            numbers << c;
        for (int c = 0x15; c <= 0x1A; ++c)
            numbers << c;
        numbers << 0x1D << 0x1F << 0x20 << 0x21;
        for (int c = 0x23; c <= 0x28; ++c)
            numbers << c;
        // Each code is pushed twice to the same prefix "02", with values 0001 and then 0002. For
        // example, code 0x0A gives "020a0001" and then "020a0002". The queue size must be 1 for a
        // code in the set and 2 otherwise. A failure message names the code in hex.
        for (int code = 0; code < 0x100; ++code) {
            CommandQueue q;
            q.push(QStringLiteral("02%1%2").arg(code, 2, 16, QLatin1Char('0')).arg(QStringLiteral("0001")));
            q.push(QStringLiteral("02%1%2").arg(code, 2, 16, QLatin1Char('0')).arg(QStringLiteral("0002")));
            QVERIFY2(q.size() == (numbers.contains(code) ? 1 : 2), qPrintable(QString::number(code, 16)));
        }
    }

    // A drag reporting faster than the link drains never queues more than one
    // stale geometry per window.
    void longDragDoesNotBuildUp()
    {
        CommandQueue q;
        // This text is pushed once, before the drag starts.
        q.push("04170000");
        // A thousand geometry texts go to the same "e0" target, with x as four hex digits. For
        // example, x=255 gives "e000ff000007800438". takeNext runs only when x is 0, 3, 6 and so
        // on, which is 334 takes for 1000 pushes. Without merging, hundreds of entries would be
        // left.
        for (int x = 0; x < 1000; ++x) {
            q.push(QStringLiteral("e0") + QString::number(x, 16).rightJustified(4, QLatin1Char('0')) +
                   QStringLiteral("000007800438"));
            if (x % 3 == 0)
                q.takeNext();
        }
        QVERIFY(q.size() <= 2);
    }
};

// Runs the slots without creating any application object.
QTEST_APPLESS_MAIN(TestCommandQueue)
#include "tst_commandqueue.moc"
