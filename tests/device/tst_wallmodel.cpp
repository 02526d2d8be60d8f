// The wall's owner on its own: what each edit queues, what each read leaves
// in it (and that a read queues nothing), and the rules between windows.
#include "commands.h"
#include "commandsender.h"
#include "devicemodel.h"
#include "devicesession.h"
#include "divisionmodes.h"
#include "viewmoves.h"
#include "wallgeometry.h"
#include "wallmodel.h"

#include <QSignalSpy>
#include <QtTest>

#include <functional>

using Edit = std::function<void(w4::WallModel &)>;
// Registers the std::function so it can be a QTest data column.
Q_DECLARE_METATYPE(Edit)

namespace {

using w4::WallModel;
using w4::WindowField;

// A model whose commands land in a list.
struct Wall
{
    WallModel model;
    QStringList sent;
    Wall()
    {
        // Each command the model sends is appended here in send order, and the tests compare the
        // whole list, so both extra and missing commands fail.
        model.setSink([this](const QString &text) { sent << text; });
    }
};

// Builds a read of window `window` (0..3) covering its quarter of a 3840 x 2160 wall; for example
// window 3 gives x 1920 (3 % 2 is 1) and y 1080 (3 / 2 is 1). The read's window number is one
// higher than the index.
w4::WindowStatus status(int window)
{
    w4::WindowStatus s;
    s.window = window + 1;
    s.x = window % 2 ? 1920 : 0;
    s.y = window / 2 ? 1080 : 0;
    s.width = 1920;
    s.height = 1080;
    s.contrastRatio = 100;
    s.saturability = 100;
    s.isShown = true;
    s.inputSource = window;
    s.colorR = 136;
    s.colorG = 155;
    s.colorB = 177;
    return s;
}

// A device-wide read with the given grid; by default the layers are 1..4, video generation is on
// and audio goes to all ports.
w4::DeviceWideState wide(int rows, int columns, const w4::Layers &layers = {1, 2, 3, 4})
{
    w4::DeviceWideState w;
    w.rows = rows;
    w.columns = columns;
    w.layers = layers;
    w.videoGen = true;
    w.audioMode = w4::AudioOutMode::AllPorts;
    return w;
}

// Processor identities that the apply calls take as keys. A and AOverUdp share an address but are
// different strings, and the model treats them as different processors.
const QString ProcessorA = QStringLiteral("tcp 198.51.100.10:5000");
const QString ProcessorAOverUdp = QStringLiteral("udp 198.51.100.10");
const QString ProcessorB = QStringLiteral("udp 198.51.100.20");

} // namespace

class TestWallModel : public QObject
{
    Q_OBJECT

private slots:
    // Windows start as a fresh wall shows them: inputs 2, 1, 4, 3 on the
    // quarters of 3840 x 2160, levels 1..4.
    void editsQueueTheirCommands_data()
    {
        // Each row runs one edit on a fresh wall and lists exactly the commands expected, in
        // order.
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<QStringList>("commands");
        // Captures by value, so the Edit still holds its window, field and value after the data
        // function has returned.
        const auto set = [](int window, WindowField field, int value) {
            return Edit([=](WallModel &m) { m.setValue(window, field, value); });
        };
        // pictureField returns something that is dereferenced here, so these indices must name
        // existing picture fields.
        const WindowField luminance = *w4::pictureField(0);
        const WindowField contrast = *w4::pictureField(1);
        const WindowField hue = *w4::pictureField(4);

        QTest::newRow("picture value shifted") << set(1, luminance, 50) << QStringList{"010b0432"};
        QTest::newRow("picture at minimum") << set(0, hue, -180) << QStringList{"000f0000"};
        // Setting a value equal to what the window already holds sends nothing.
        QTest::newRow("unchanged picture value") << set(0, contrast, 100) << QStringList{};
        QTest::newRow("flag on") << set(2, WindowField::HorizontalMirrored, 1) << QStringList{"02130001"};
        QTest::newRow("flag already off") << set(2, WindowField::Deinterlace, 0) << QStringList{};
        QTest::newRow("freeze") << set(0, WindowField::IsFrozen, 1) << QStringList{"002c0001"};
        QTest::newRow("close") << set(3, WindowField::IsShown, 0) << QStringList{"032b0000"};
        QTest::newRow("solid colour") << set(0, WindowField::IsColorSolid, 1) << QStringList{"002a0001"};
        QTest::newRow("fill colour") << set(0, WindowField::ColorR, 200) << QStringList{"002600c8"};
        QTest::newRow("source") << set(1, WindowField::InputSource, 2) << QStringList{"012d0002"};
        QTest::newRow("audio plays the window's input")
            << set(2, WindowField::AudioEnabled, 1) << QStringList{"022e0003"};
        QTest::newRow("audio already off") << set(2, WindowField::AudioEnabled, 0) << QStringList{};
        QTest::newRow("x on the page") << set(0, WindowField::X, 100) << QStringList{"00010064"};
        QTest::newRow("crop start") << set(0, WindowField::CropHStart, 100) << QStringList{"00050064"};
        // resend sends the current value even though nothing changed.
        QTest::newRow("resent unchanged")
            << Edit([=](WallModel &m) { m.resend(0, luminance); }) << QStringList{"000b0400"};
        // One colour becomes three commands, in red, green, blue order.
        QTest::newRow("palette colour, three commands") << Edit([](WallModel &m) { m.setColour(3, 1, 2, 3); })
                                                        << QStringList{"03260001", "03270002", "03280003"};
        // One command per window, windows 0 to 3 in order.
        QTest::newRow("freeze all") << Edit([](WallModel &m) { m.freezeAll(true); })
                                    << QStringList{"002c0001", "012c0001", "022c0001", "032c0001"};
        QTest::newRow("level by single steps")
            << Edit([](WallModel &m) { m.setLevel(3, 1); }) << QStringList{"04106024"};
        // Moving a window to the level it already has sends nothing.
        QTest::newRow("level unchanged") << Edit([](WallModel &m) { m.setLevel(1, 2); }) << QStringList{};
        // Unlike the unchanged level above, a to-top request sends the order command even when the
        // window is already on top.
        QTest::newRow("to top when on top, order sent all the same")
            << Edit([](WallModel &m) { m.changeLayer(0, int(w4::LayerOp::ToTop)); })
            << QStringList{"04100246"};
        QTest::newRow("audio output")
            << Edit([](WallModel &m) { m.setAudioOutput(w4::AudioOutMode::Port1Only); })
            << QStringList{"040C0001"};
        QTest::newRow("videogen off")
            << Edit([](WallModel &m) { m.setVideoGen(false); }) << QStringList{"040F0000"};
        QTest::newRow("layout") << Edit([](WallModel &m) { m.setLayout(2, 2); }) << QStringList{"0601000A"};
        // A 5 x 2 layout is refused without a command.
        QTest::newRow("impossible layout") << Edit([](WallModel &m) { m.setLayout(5, 2); }) << QStringList{};
        // Expects the level command first, then the mode's layout (built with divisionLayout so it
        // is not written out here), then closing windows 1 to 3, then one order command.
        QTest::newRow("division mode: mode, closed windows, order") << Edit([](WallModel &m) {
            m.setLevel(3, 1);
            m.applyDivisionMode(w4::DivisionMode::Single);
        }) << QStringList{"04106024", w4::divisionLayout(w4::DivisionMode::Single, {3840, 2160}).command,
                          "012b0000", "022b0000",
                          "032b0000", "04100246"};
        QTest::newRow("R from 0") << Edit([](WallModel &m) { m.rotateStep(0); }) << QStringList{"00320001"};
        // The second call's first command repeats the first call's command before a different one
        // follows.
        QTest::newRow("menu 90 from 180") << Edit([](WallModel &m) {
            m.rotateTo(1, 180);
            m.rotateTo(1, 90);
        }) << QStringList{"01330000", "01330000", "01320001"};
        QTest::newRow("arrow") << Edit([](WallModel &m) { m.moveByKey(0, Qt::Key_Right, 10); })
                               << QStringList{"0001000a"};
        // The expected geometry comes from the same resize helper, applied to window 3's quarter
        // on a 3840 x 2160 wall, so the row checks that page down goes through it.
        const w4::WindowGeometry smaller =
            w4::resizeWindowBy({{1920, 1080}, {1920, 1080}}, false, 10, {3840, 2160});
        QTest::newRow("page down") << Edit([](WallModel &m) { m.resizeByKey(3, false, 10); })
                                   << QStringList{w4::geometryCommand(
                                          3, int(smaller.pos.x()), int(smaller.pos.y()),
                                          int(smaller.size.width()), int(smaller.size.height()))};
        // A whole crop set with CropModeAll goes out as a single command.
        QTest::newRow("whole crop from the editor") << Edit([](WallModel &m) {
            m.setEditorCrop(0, w4::CropModeAll, {10, 20, 30, 40});
        }) << QStringList{"d0000a0014001e0028"};
        // Like resend, a reset step sends its value even when it is unchanged.
        QTest::newRow("picture reset step sent unchanged")
            << Edit([](WallModel &m) { m.resetPictureStep(0, 1); }) << QStringList{"000a0064"};
    }
    void editsQueueTheirCommands()
    {
        QFETCH(Edit, edit);
        QFETCH(QStringList, commands);
        // A fresh wall per row, so one row's commands or state cannot reach the next.
        Wall w;
        edit(w.model);
        QCOMPARE(w.sent, commands);
    }

    // Each rule refuses without a command and leaves the record as it was.
    void rulesRefuse_data()
    {
        // setup may be an empty Edit when the refusal needs no prior state.
        QTest::addColumn<Edit>("setup");
        QTest::addColumn<Edit>("edit");
        const Edit frozen = [](WallModel &m) { m.setValue(1, WindowField::IsFrozen, 1); };
        const Edit solid = [](WallModel &m) { m.setValue(1, WindowField::IsColorSolid, 1); };
        QTest::newRow("frozen: arrow")
            << frozen << Edit([](WallModel &m) { m.moveByKey(1, Qt::Key_Left, 10); });
        QTest::newRow("frozen: resize") << frozen << Edit([](WallModel &m) { m.resizeByKey(1, true, 10); });
        QTest::newRow("frozen: snap") << frozen << Edit([](WallModel &m) { m.snapToGrid(1, 2, 2); });
        QTest::newRow("frozen: dropped source") << frozen << Edit([](WallModel &m) { m.setSource(1, 3); });
        QTest::newRow("solid: source") << solid << Edit([](WallModel &m) { m.setSource(1, 3, true); });
        QTest::newRow("solid: R") << solid << Edit([](WallModel &m) { m.rotateStep(1); });
        QTest::newRow("solid: rotation menu") << solid << Edit([](WallModel &m) { m.rotateTo(1, 90); });
        // A crop start of 3840 is refused because it would pass the crop's end.
        QTest::newRow("crop start past its end")
            << Edit() << Edit([](WallModel &m) { m.setCrop(1, w4::CropField::HStart, 3840); });
        // 2161 is one row past the 2160-row picture.
        QTest::newRow("crop end past the picture")
            << Edit() << Edit([](WallModel &m) { m.setCrop(1, w4::CropField::VEnd, 2161); });
        QTest::newRow("audio without an input") << Edit() << Edit([](WallModel &m) {
            // A UDP read of a window without a source.
            w4::WindowStatus s = status(1);
            s.inputSource = w4::NoInputSource;
            // An empty processor name, read over UDP; this replaces window 1's source with none
            // before audio is asked for.
            m.applyWindow(QString(), 1, s, w4::StatusOrigin::Udp);
            m.setValue(1, WindowField::AudioEnabled, 1);
        });
    }
    void rulesRefuse()
    {
        QFETCH(Edit, setup);
        QFETCH(Edit, edit);
        Wall w;
        // An empty std::function tests false, so rows without setup skip this.
        if (setup)
            setup(w.model);
        // Cleared so the commands sent by setup (freeze, solid colour) do not count as the refused
        // edit's.
        w.sent.clear();
        // Snapshots window 1 after setup, so the comparisons below catch only what the refused
        // edit changed.
        const w4::WindowGeometry before = w.model.geometry(1);
        const int input = w.model.record(1).inputSourceId, rotation = w.model.record(1).rotation;
        const w4::CropArea crop = w4::cropAreaOf(w.model.record(1));
        edit(w.model);
        QCOMPARE(w.sent, QStringList());
        QCOMPARE(w.model.geometry(1), before);
        QCOMPARE(w.model.record(1).rotation, rotation);
        QCOMPARE(w4::cropAreaOf(w.model.record(1)), crop);
        // No row may leave audio enabled on window 1.
        QVERIFY(!w.model.record(1).audioEnabled);
        // The audio row's setup itself changed the source to none, so the snapshot taken after
        // setup is not compared again there.
        if (QByteArray(QTest::currentDataTag()) != "audio without an input")
            QCOMPARE(w.model.record(1).inputSourceId, input);
    }

    // A new source shows its whole picture; audio moves to one window only.
    void rulesBetweenValues()
    {
        Wall w;
        // Gives input 2 a 1920 x 1080 size, so the new source's full crop is known.
        w.model.setInputSize(2, QSize(1920, 1080));
        w.model.setValue(0, WindowField::CropHStart, 500);
        // Changing the source resets the earlier crop start of 500 to the whole 1920 x 1080
        // picture and records 2 as the saved source.
        QCOMPARE(w.model.setSource(0, 2), WallModel::SourceRefusal::None);
        QCOMPARE(w4::cropAreaOf(w.model.record(0)), (w4::CropArea{0, 0, 1920, 1080}));
        QCOMPARE(w.model.record(0).savedInputSourceId, 2);

        // Enabling audio on window 3 takes it away from window 0.
        w.model.setValue(0, WindowField::AudioEnabled, 1);
        w.model.setValue(3, WindowField::AudioEnabled, 1);
        QVERIFY(!w.model.record(0).audioEnabled);
        QVERIFY(w.model.record(3).audioEnabled);

        // Solid colour puts the source aside and brings it back.
        w.model.setValue(3, WindowField::IsColorSolid, 1);
        // Solid colour leaves the window with no source, and clearing it gives a source back.
        QCOMPARE(w.model.record(3).inputSourceId, w4::NoInputSource);
        w.model.setValue(3, WindowField::IsColorSolid, 0);
        QCOMPARE(w.model.record(3).inputSourceId, 2);
    }

    // A window read frozen and solid-coloured is frozen only.
    void frozenReadDropsSolidColour()
    {
        Wall w;
        w4::WindowStatus s = status(2);
        s.isFrozen = true;
        s.isColorSolid = true;
        // A read with both flags set keeps the freeze and drops solid colour.
        w.model.applyWindow(ProcessorB, 2, s, w4::StatusOrigin::Udp);
        QVERIFY(w.model.record(2).isFrozen);
        QVERIFY(!w.model.record(2).isColorSolid);
    }

    // The page's geometry goes to the device scaled to its space; a one-row
    // wall taller than the device is scaled down.
    void pageGeometryIsScaled_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("y");
        QTest::addColumn<QString>("command");
        QTest::newRow("1 x 1, unscaled") << 1 << 1 << 972 << "000203cc";
        // The expected value is scaled for a 1920 x 9720 wall (nine rows of 1080), the size a 9 x
        // 1 layout gives.
        const int scaled =
            w4::geometryDeviceValue(w4::GeometryField::PosY, 972, w4::deviceScale({1920, 9720}));
        // Guards that the second row really tests a reduced value, not an unchanged one.
        QVERIFY(scaled < 972);
        QTest::newRow("9 x 1, scaled to the device's height")
            << 9 << 1 << 972 << w4::windowParameterCommand(0, 0x02, scaled);
    }
    void pageGeometryIsScaled()
    {
        QFETCH(int, rows);
        QFETCH(int, columns);
        QFETCH(int, y);
        QFETCH(QString, command);
        Wall w;
        // Rebuilds the wall to the row's grid before moving window 0, so exactly one geometry
        // command is expected.
        w.model.rebuild(rows, columns);
        w.model.setValue(0, WindowField::Y, y);
        QCOMPARE(w.sent, QStringList{command});
    }

    // A read sets the wall and sends nothing back.
    void tcpReadSetsTheWall()
    {
        Wall w;
        // Counts layout changes across both reads.
        QSignalSpy layout(&w.model, &WallModel::layoutChanged);
        w4::DeviceWideState d = wide(1, 2, {2, 1, 4, 3});
        d.audioMode = w4::AudioOutMode::Disabled;
        d.videoGen = false;
        w.model.applyDeviceWide(ProcessorA, d, w4::StatusOrigin::Tcp);
        w4::WindowStatus s = status(1);
        s.hasCrop = true;
        s.cropHStart = 100;
        // An end of 0 is read as the whole picture, so the expected crop width below is the
        // input's full width.
        s.cropHEnd = 0; // the whole picture
        s.cropVEnd = 1000;
        s.blueCorrection = 3;
        s.resolutionCode = 0;
        w.model.applyWindow(ProcessorA, 1, s, w4::StatusOrigin::Tcp);

        // The layout is announced once, though both a device-wide read and a window read were
        // applied.
        QCOMPARE(layout.count(), 1);
        // One row and two columns give 3840 x 1080.
        QCOMPARE(w.model.wallSize(), QSizeF(3840, 1080));
        QCOMPARE(w.model.layers(), (w4::Layers{2, 1, 4, 3}));
        QCOMPARE(w.model.audioOutput(), w4::AudioOutMode::Disabled);
        QVERIFY(!w.model.videoGen());
        QCOMPARE(w.model.record(1).blueCorrection, 3);
        QCOMPARE(w.model.inputSize(1), w4::resolutionForCode(0));
        QCOMPARE(w4::cropAreaOf(w.model.record(1)),
                 (w4::CropArea{100, 0, w4::resolutionForCode(0).width(), 1000}));
        QCOMPARE(w.sent, QStringList());
    }

    void udpReadSetsTheWall()
    {
        Wall w;
        // A local crop edit, made before the read; its command is cleared so only what the read
        // sends is counted.
        w.model.setValue(2, WindowField::CropVStart, 300);
        w.sent.clear();
        w.model.applyDeviceWide(ProcessorB, wide(2, 2, {4, 3, 2, 1}), w4::StatusOrigin::Udp);
        for (int i = 0; i < 4; ++i) {
            w4::WindowStatus s = status(i);
            s.resolutionCode = i == 2 ? 10 : 3; // 0..5: too low to show, the default size
            w.model.applyWindow(ProcessorB, i, s, w4::StatusOrigin::Udp);
        }
        // A UDP read's layer order is held until applyReadEnd.
        QCOMPARE(w.model.layers(), (w4::Layers{1, 2, 3, 4})); // not before the read ends
        w.model.applyReadEnd(w4::StatusOrigin::Udp);

        QCOMPARE(w.model.layers(), (w4::Layers{4, 3, 2, 1}));
        QCOMPARE(w.model.inputSize(0), QSize(3840, 2160));
        const QSize read = w4::resolutionForCode(10);
        // Window 2's earlier crop edit is replaced by the whole picture of the read resolution.
        QCOMPARE(w4::cropAreaOf(w.model.record(2)), (w4::CropArea{0, 0, read.width(), read.height()}));
        QCOMPARE(w.model.geometry(3), (w4::WindowGeometry{{1920, 1080}, {1920, 1080}}));
        QCOMPARE(w.sent, QStringList());
    }

    // Values a read does not carry are shown for the processor they came from
    // only; after a read of another one they are its defaults.
    void valuesNotReadAreNeverAnotherProcessors_data()
    {
        // second is the processor read after A; edited says whether A's green correction was
        // changed in between; blue is the blue correction expected after that read.
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("edited");
        QTest::addColumn<int>("blue");
        QTest::newRow("another processor") << ProcessorB << false << 0;
        QTest::newRow("the same one over another link") << ProcessorAOverUdp << false << 0;
        QTest::newRow("another after an edit on the first") << ProcessorB << true << 0;
    }
    void valuesNotReadAreNeverAnotherProcessors()
    {
        QFETCH(QString, second);
        QFETCH(bool, edited);
        QFETCH(int, blue);
        Wall w;
        w4::DeviceWideState d = wide(1, 1);
        d.audioMode = w4::AudioOutMode::Disabled;
        // A's TCP read sets blue to 3 and audio to disabled, values a UDP read does not carry.
        w.model.applyDeviceWide(ProcessorA, d, w4::StatusOrigin::Tcp);
        w4::WindowStatus s = status(0);
        s.blueCorrection = 3;
        w.model.applyWindow(ProcessorA, 0, s, w4::StatusOrigin::Tcp);
        if (edited)
            w.model.setValue(0, *w4::pictureField(8), 2); // green correction
        QCOMPARE(w.model.record(0).blueCorrection, 3);

        // A UDP read of another identity, even A's own address over another link, brings back the
        // defaults for those values: blue and green 0 and audio to all ports, the value from
        // wide().
        w.model.applyDeviceWide(second, wide(1, 1), w4::StatusOrigin::Udp);
        w.model.applyWindow(second, 0, status(0), w4::StatusOrigin::Udp);
        w.model.applyReadEnd(w4::StatusOrigin::Udp);
        QCOMPARE(w.model.record(0).blueCorrection, blue);
        QCOMPARE(w.model.record(0).greenCorrection, 0);
        QCOMPARE(w.model.audioOutput(), w4::AudioOutMode::AllPorts);
    }

    // The same processor read again keeps what this read cannot bring,
    // including what was set on it since.
    void valuesOfTheSameProcessorStay()
    {
        Wall w;
        w.model.applyDeviceWide(ProcessorB, wide(1, 1), w4::StatusOrigin::Udp);
        w.model.applyWindow(ProcessorB, 0, status(0), w4::StatusOrigin::Udp);
        // Local edits made between two reads of the same processor are kept by the second read.
        w.model.setValue(0, *w4::pictureField(7), 3); // blue correction
        w.model.setAudioOutput(w4::AudioOutMode::Port1Only);
        w.model.applyDeviceWide(ProcessorB, wide(1, 1), w4::StatusOrigin::Udp);
        w.model.applyWindow(ProcessorB, 0, status(0), w4::StatusOrigin::Udp);
        QCOMPARE(w.model.record(0).blueCorrection, 3);
        QCOMPARE(w.model.audioOutput(), w4::AudioOutMode::Port1Only);
        // The window stays attributed to B.
        QCOMPARE(w.model.heldProcessor(0), ProcessorB);
    }

    // Through a session: both reads reach its wall by the one path, nothing
    // goes back, and a UDP read of another processor after a TCP read shows
    // that processor's defaults for what UDP does not carry.
    void sessionReadsLandInItsWall()
    {
        w4::DeviceSession session;
        // With the sender stopped, commands stay in its queue, so the check at the end can see
        // whether anything would have gone out.
        session.sender()->stop();
        w4::SessionState tcp;
        tcp.network = w4::LinkPhase::Open;
        tcp.networkKind = w4::NetworkKind::Tcp;
        // Marks the session as connected over TCP, so the frames below count as a TCP read.
        session.setStateForTesting(tcp, w4::SessionChange::NetworkConnected);
        w4::GlobalFrame global;
        global.rows = 2;
        global.columns = 2;
        global.layers = {2, 1, 3, 4};
        global.videoGen = true;
        // Frames are fed to the session's device model and must reach the session's wall, which is
        // checked next.
        session.model()->applyGlobalFrame(global);
        w4::WindowStatus a = status(0);
        a.blueCorrection = 3;
        a.skinCorrection = 2;
        session.model()->applyWindowFrame(a);
        const w4::WallModel *wall = session.wall();
        QCOMPARE(wall->layers(), (w4::Layers{2, 1, 3, 4}));
        QCOMPARE(wall->record(0).blueCorrection, 3);

        // The same session, now connected over UDP; the next read is treated as another
        // processor's.
        w4::SessionState udp = tcp;
        udp.networkKind = w4::NetworkKind::Udp;
        session.setStateForTesting(udp, w4::SessionChange::NetworkConnected);
        std::array<w4::WindowStatus, 4> windows;
        for (int i = 0; i < 4; ++i)
            windows[size_t(i)] = status(i);
        // The status record's values give the 1 x 2 wall and the layer order checked below; the
        // four window reads carry no blue or skin corrections.
        session.model()->applyUdpRead(
            w4::StatusRecord{{6, QStringLiteral("0102")}, {7, QStringLiteral("0246")}}, windows);
        QCOMPARE(wall->record(0).blueCorrection, 0);
        QCOMPARE(wall->record(0).skinCorrection, 0);
        QCOMPARE(wall->wallSize(), w4::wallSizeFor(1, 2));
        QCOMPARE(wall->layers(), (w4::Layers{1, 2, 3, 4}));
        // Neither read queued a command.
        QVERIFY(session.sender()->queue().isEmpty());
    }

    // Announcements: a view hears of each change once, with its window.
    void editsAreAnnounced()
    {
        Wall w;
        QSignalSpy window(&w.model, &WallModel::windowChanged);
        QSignalSpy geometry(&w.model, &WallModel::geometryChanged);
        QSignalSpy wideSpy(&w.model, &WallModel::deviceWideChanged);
        w.model.setValue(2, *w4::pictureField(0), 10);
        QCOMPARE(window.count(), 1);
        // The signal carries the window index.
        QCOMPARE(window.at(0).at(0).toInt(), 2);
        // Setting the same value again announces nothing.
        w.model.setValue(2, *w4::pictureField(0), 10); // unchanged
        QCOMPARE(window.count(), 1);
        w.model.moveByKey(3, Qt::Key_Up, 10);
        QCOMPARE(geometry.count(), 1);
        QCOMPARE(geometry.at(0).at(0).toInt(), 3);
        // A level change is a device-wide change.
        w.model.setLevel(0, 4);
        QCOMPARE(wideSpy.count(), 1);
    }
};

QTEST_GUILESS_MAIN(TestWallModel)
#include "tst_wallmodel.moc"
