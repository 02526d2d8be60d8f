/*
 * Walks the window and device field tables and checks them against the lookups by name, code and
 * picture index, then checks the command builders and names that read them.
 * windowFieldsAreDistinct visits every row once and gathers names, codes and picture indexes into
 * sets, so any repeat fails. Window and device names go into one shared set. The other slots cover
 * lookups that must fail, one picture value at a time carried through a WindowRecord into preset
 * JSON, table-driven device commands, the layout map and the audio output names.
 */
#include "commands.h"
#include "fieldtable.h"
#include "preset.h"
#include "windowrecord.h"

#include <QSet>
#include <QtTest>

using namespace w4;

// The field table is the one source of every value's name, code and range: a
// row copied twice or shifted would send one value with another's code, or
// save it under another's key.
class TestFieldTable : public QObject
{
    Q_OBJECT

private slots:
    void windowFieldsAreDistinct()
    {
        QSet<QString> names;
        QSet<int> codes;
        QSet<int> pictures;
        // Every window field from 0 up to WindowFieldCount is checked both ways: its row leads to
        // the field, and the field's name and code lead back to the row.
        for (int i = 0; i < WindowFieldCount; ++i) {
            const WindowField field = WindowField(i);
            const FieldInfo &f = windowFieldInfo(field);
            // The name must be non-null and non-empty. The index is the failure message because
            // the name may be null.
            QVERIFY2(f.name && *f.name, qPrintable(QString::number(i)));
            const QString name = QLatin1String(f.name);
            QVERIFY2(!names.contains(name), f.name);
            names.insert(name);
            QCOMPARE(windowFieldByName(name), std::optional<WindowField>(field));
            // A negative code means the field sends no command of its own. Such a field stays out
            // of the code set and out of windowFieldByCode.
            if (f.code >= 0) {
                QVERIFY2(!codes.contains(f.code), f.name);
                codes.insert(f.code);
                QCOMPARE(windowFieldByCode(f.code), std::optional<WindowField>(field));
            }
            QVERIFY2(f.minimum <= f.maximum, f.name);
            // A flag field must have the range 0 to 1, no wider.
            if (f.flag())
                QVERIFY2(f.minimum == 0 && f.maximum == 1, f.name);
            // Exactly the picture block carries picture indexes, in order.
            const bool inPictureBlock =
                i >= int(WindowField::PictureFirst) && i <= int(WindowField::PictureLast);
            QCOMPARE(f.pictureIndex >= 0, inPictureBlock);
            if (inPictureBlock) {
                // The index is the offset from PictureFirst: the field at PictureFirst+3 must
                // carry index 3, and pictureField(3) must return it.
                QCOMPARE(f.pictureIndex, i - int(WindowField::PictureFirst));
                QCOMPARE(pictureField(f.pictureIndex), std::optional<WindowField>(field));
                pictures.insert(f.pictureIndex);
            }
        }
        // Distinct indexes, with as many of them as PictureValueCount, mean the block covers every
        // index exactly once.
        QCOMPARE(pictures.size(), PictureValueCount);
        // Only the rotation goes without a code of its own.
        QCOMPARE(codes.size(), WindowFieldCount - 1);
        QCOMPARE(windowFieldInfo(WindowField::Rotation).code, -1);

        for (int i = 0; i < DeviceFieldCount; ++i) {
            const DeviceFieldInfo &d = deviceFieldInfo(DeviceField(i));
            QVERIFY(d.name);
            // Device names share the set with the window names, so a device name equal to any
            // window name fails too.
            QVERIFY2(!names.contains(QLatin1String(d.name)), d.name);
            names.insert(QLatin1String(d.name));
            QCOMPARE(deviceFieldByName(QLatin1String(d.name)), std::optional<DeviceField>(DeviceField(i)));
        }
    }

    void unknownLookups()
    {
        // The lookup by name is case-sensitive here: "Luminance" with a capital is not a field
        // name.
        QVERIFY(!windowFieldByName(QStringLiteral("Luminance")));
        QVERIFY(!windowFieldByName(QString()));
        QVERIFY(!windowFieldByCode(-1));
        // QuarterTurnCode is not a window field code, since Rotation carries -1.
        QVERIFY(!windowFieldByCode(QuarterTurnCode));
        QVERIFY(!windowFieldByCode(0x09));
        QVERIFY(!pictureField(-1));
        QVERIFY(!pictureField(PictureValueCount));
        // The Count sentinel has a row too, with a null name and code -1.
        QVERIFY(!windowFieldInfo(WindowField::Count).name);
        QCOMPARE(windowFieldInfo(WindowField::Count).code, -1);
        QVERIFY(!deviceFieldByName(QStringLiteral("windows")));
    }

    // The record, the picture pages and the preset file reach a picture value
    // through its index and its key: both must land on the same member.
    void pictureIndexAndKeyAgree()
    {
        // For each picture index, the field's maximum is set through the index, then copied into
        // preset window 0 and written out as JSON. It must come back under the field's name as a
        // key.
        for (int i = 0; i < PictureValueCount; ++i) {
            const FieldInfo &f = windowFieldInfo(*pictureField(i));
            WindowRecord r;
            QVERIFY(setPictureValue(r, i, f.maximum));
            Preset p;
            p.windows[0] = presetWindowFromRecord(r, DeviceRect{});
            const QJsonObject window =
                presetToJson(p).value(QStringLiteral("windows")).toArray().at(0).toObject();
            QCOMPARE(window.value(QLatin1String(f.name)).toInt(), f.maximum);
            // The name from pictureValueInfo must match the field table's name for the same index.
            QCOMPARE(pictureValueInfo(i).name, f.name);
        }
    }

    void deviceCommands_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("command");
        // Valid layout numbers are 0 to 22. The number goes in the last two hex digits: 22 gives
        // 0x16, so "06010016". A value of 23 or -1 gives an empty string, meaning no command.
        QTest::newRow("layout 1x1") << int(DeviceField::Layout) << 0 << "06010000";
        QTest::newRow("layout 9x1") << int(DeviceField::Layout) << 22 << "06010016";
        QTest::newRow("layout past the last") << int(DeviceField::Layout) << 23 << "";
        QTest::newRow("layout negative") << int(DeviceField::Layout) << -1 << "";
        QTest::newRow("audio port 1")
            << int(DeviceField::AudioOutput) << int(AudioOutMode::Port1Only) << "040C0001";
        QTest::newRow("audio all ports")
            << int(DeviceField::AudioOutput) << int(AudioOutMode::AllPorts) << "040D0001";
        QTest::newRow("audio off") << int(DeviceField::AudioOutput) << int(AudioOutMode::Disabled)
                                   << "040E0001";
        // A value outside the known modes, like any invalid value in these rows, builds no
        // command.
        QTest::newRow("audio unknown mode") << int(DeviceField::AudioOutput) << 3 << "";
        QTest::newRow("VideoGen on") << int(DeviceField::VideoGen) << 1 << "040F0001";
        QTest::newRow("VideoGen off") << int(DeviceField::VideoGen) << 0 << "040F0000";
        QTest::newRow("VideoGen 2") << int(DeviceField::VideoGen) << 2 << "";
        // Stacking is a device field, yet deviceFieldCommand returns nothing for it.
        QTest::newRow("stacking has its own builder") << int(DeviceField::Stacking) << 1 << "";
    }
    void deviceCommands()
    {
        QFETCH(int, field);
        QFETCH(int, value);
        QFETCH(QString, command);
        QCOMPARE(deviceFieldCommand(DeviceField(field), value), command);
    }

    void layoutNumbersFollowTheSpliceMap()
    {
        const QMap<QString, QString> map = spliceCommandMap();
        // One map entry per layout number: with a maximum of 22, the map holds 23 entries.
        QCOMPARE(map.size(), deviceFieldInfo(DeviceField::Layout).maximum + 1);
        QCOMPARE(map.value(QStringLiteral("3x3")), QStringLiteral("0601000F"));
        // The builder's output for the order {4, 3, 2, 1} is checked against a fixed text.
        QCOMPARE(layerOrderCommand({4, 3, 2, 1}), QStringLiteral("04106420"));
    }

    void audioOutputNames()
    {
        QCOMPARE(audioOutputName(int(AudioOutMode::Port1Only)), QStringLiteral("port1Only"));
        QCOMPARE(audioOutputName(int(AudioOutMode::AllPorts)), QStringLiteral("allPorts"));
        QCOMPARE(audioOutputName(int(AudioOutMode::Disabled)), QStringLiteral("disabled"));
        // Modes outside the three, above or below them, have no name.
        QVERIFY(audioOutputName(3).isEmpty());
        QVERIFY(audioOutputName(-1).isEmpty());
    }
};

QTEST_APPLESS_MAIN(TestFieldTable)
#include "tst_fieldtable.moc"
