// The presets page: saving the wall the window shows, renaming, deleting,
// importing and exporting files, and applying a preset to w4sim over TCP with
// the pages locked, only the differing values sent, and the result read back.
#include "codec.h"
#include "commands.h"
#include "journal.h"
#include "pagefixture.h"
#include "presetspage.h"
#include "simharness.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>
#include <QPushButton>
#include <QStandardPaths>
#include <QToolBox>

#include <sys/stat.h>

namespace {

// Returns the file's top-level JSON object. A file that cannot be read or parsed gives an empty
// object, so a later value() lookup returns its default. That is why some checks pass a default
// that would fail, as in toBool(true) or toInt(-1).
QJsonObject readJson(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QJsonDocument::fromJson(f.readAll()).object();
}

// True only when the file opened and every byte was written. Tests wrap it in QVERIFY so a setup
// failure stops the test before the page is exercised.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    // The parent folder is created first because init() deletes the preset folder before each
    // test, and presetPath points inside it.
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Gives the file the page keeps for a preset, e.g. "evening" becomes <presetFolder>/evening.json.
// Tests write such files directly and then rebuild the window so its list shows them.
QString presetPath(const QString &name)
{
    return PresetsPage::presetFolder() + QLatin1Char('/') + name + QStringLiteral(".json");
}

// A command from another program, as w4ctl or a control system sends it.
void tellSim(simtest::Sim &sim, const QString &command)
{
    // The socket is bound once, to any free loopback port, and reused for later datagrams from the
    // same simulator.
    if (sim.udp.state() != QAbstractSocket::BoundState)
        sim.udp.bind(QHostAddress(QHostAddress::LocalHost), 0);
    // The command goes to the simulator's UDP port, not over the window's TCP link. So the window
    // learns of it only by reading the processor.
    sim.udp.writeDatagram(w4::encodeCommand(command), QHostAddress(QHostAddress::LocalHost), sim.udpPort);
}

// lstat looks at the path itself rather than a link target. The result is true only when the call
// succeeds and the entry is a FIFO.
bool isFifo(const QString &path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISFIFO(st.st_mode);
}

// Window 0..3 of a saved preset.
QJsonObject savedWindow(const QString &name, int window)
{
    // Windows are indexed 0..3 in the saved array. An index outside the array gives an empty
    // object, so value() then returns defaults.
    return readJson(presetPath(name)).value("windows").toArray()[window].toObject();
}

} // namespace

// Each test starts with an empty preset folder and a freshly built main window. Widgets are found
// by object name through the fixture's get().
class TestPagesPresets : public PageFixture
{
    Q_OBJECT

    PresetsPage *page() const { return get<PresetsPage>("presetsPage"); }
    QListWidget *list() const { return get<QListWidget>("lst_presets"); }
    // Item texts in row order. The comparisons expect them in name order, e.g. renaming "a" to "c"
    // beside "b" gives {"b", "c"}.
    QStringList names() const
    {
        QStringList out;
        for (int i = 0; i < list()->count(); ++i)
            out << list()->item(i)->text();
        return out;
    }
    void click(const char *button) { get<QPushButton>(button)->click(); }
    void select(const QString &name)
    {
        // value(0) yields a null pointer when no item matches exactly, instead of indexing an
        // empty result.
        list()->setCurrentItem(list()->findItems(name, Qt::MatchExactly).value(0));
    }
    void typeName(const QString &name) { typeInto(get<QLineEdit>("ldt_presetName"), name); }

    // The window on w4sim over TCP, its first read done.
    void connectTo(simtest::Sim &sim)
    {
        // A short send interval keeps the connect-time read, and any later apply, within the 15000
        // waits used here.
        mw->session()->sender()->setInterval(20);
        // The answerer is made before connectTcp so it is already waiting for the box that reports
        // the read. It answers OK.
        DialogAnswerer readResult(DialogAnswerer::Ok);
        mw->session()->connectTcp(QStringLiteral("127.0.0.1"), sim.tcpPort);
        QVERIFY(readResult.waitDone(15000));
        // Any other text than the success message means the first read did not complete, and later
        // diffs would be measured against stale values.
        QCOMPARE(readResult.last().text, QStringLiteral("读取成功！"));
    }
    // Saves the wall under `name` without a question.
    void saveAs(const QString &name)
    {
        typeName(name);
        // The answerer is held across the click with nothing to answer. A name not yet saved asks
        // nothing, unlike a second save under the same name.
        DialogAnswerer none;
        click("ptn_savePreset");
    }
    // Applies `name`, confirming; the commands sent and the box that ends it.
    QPair<int, QString> applyPreset(const QString &name)
    {
        select(name);
        // The spy is attached before the click so an applyFinished emitted during it is still
        // caught.
        QSignalSpy finished(page(), &PresetsPage::applyFinished);
        // The first OK confirms the "apply to device?" question. The second closes the box that
        // reports the result.
        DialogAnswerer answer({DialogAnswerer::Ok, DialogAnswerer::Ok});
        click("ptn_applyPreset");
        // A timeout returns {-1, empty}, so the caller's QCOMPARE against an expected pair fails
        // and shows both pairs.
        if (!finished.wait(15000) || !answer.waitDone())
            return {-1, QString()};
        // The signal's first argument is the number of commands sent. It matches the count in the
        // closing text, e.g. 1 in "（1 条命令）".
        return {finished.first().value(0).toInt(), answer.last().text};
    }

private slots:
    void initTestCase()
    {
        // Test mode is switched on before anything asks for a standard location. The preset folder
        // and the journal's default path then resolve to test locations.
        QStandardPaths::setTestModeEnabled(true);
        enterScratchDir();
    }
    void cleanupTestCase() { leaveScratchDir(); }
    void init()
    {
        // The folder is emptied before the window is built so each test begins with an empty list.
        // Tests that need presets write them and rebuild.
        QDir(PresetsPage::presetFolder()).removeRecursively();
        build();
    }
    // Destroying the window after each test lets init() build a fresh one. Presets written by the
    // test stay until the next init().
    void cleanup() { mw.reset(); }

    void theSixthPageInThreeLanguages_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("save");
        QTest::newRow("Chinese") << 0 << "场景预设"
                                 << "保存预设";
        QTest::newRow("English") << 1 << "Presets"
                                 << "Save preset";
        QTest::newRow("Russian") << 2 << "Пресеты"
                                 << "Сохранить пресет";
    }
    void theSixthPageInThreeLanguages()
    {
        QFETCH(int, language);
        QFETCH(QString, title);
        QFETCH(QString, save);
        // Language indices 0, 1 and 2 match the three data rows. The presets page must be the
        // sixth item, at index 5, in every language.
        mw->changeLanguage(language);
        auto *box = get<QToolBox>("rightTBox");
        QCOMPARE(box->count(), 6);
        QCOMPARE(box->widget(5), page());
        QCOMPARE(box->itemText(5), title);
        QCOMPARE(get<QPushButton>("ptn_savePreset")->text(), save);
    }

    void saveKeepsTheWallAsShown()
    {
        // Window indices here are 0-based and match the saved "windows" array: change(1) shows up
        // in windows[1].
        change(1, [&](w4::WindowRecord &r) { r.luminance = 33; });
        change(2, [&](w4::WindowRecord &r) { r.isShown = false; });
        typeName(QStringLiteral("evening"));
        {
            DialogAnswerer none;
            click("ptn_savePreset");
        }
        QCOMPARE(names(), QStringList{"evening"});
        QJsonObject saved = readJson(presetPath("evening"));
        // A fresh wall saves as format 1, layout "1x1" and stacking [1, 2, 3, 4]. Only the two
        // changed windows differ from the defaults.
        QCOMPARE(saved.value("version").toInt(), 1);
        QCOMPARE(saved.value("layout").toString(), QStringLiteral("1x1"));
        QCOMPARE(saved.value("stacking").toArray(), (QJsonArray{1, 2, 3, 4}));
        const QJsonArray windows = saved.value("windows").toArray();
        QCOMPARE(windows[1].toObject().value("luminance").toInt(), 33);
        QCOMPARE(windows[2].toObject().value("isShown").toBool(true), false);
        QVERIFY(takeQueued().isEmpty()); // saving sends nothing

        // The same name again asks first; a refusal keeps the file.
        change(1, [&](w4::WindowRecord &r) { r.luminance = 34; });
        {
            // Cancelling the overwrite question, whose text names the preset, leaves the file as
            // saved: luminance stays 33, not the new 34.
            DialogAnswerer answer(DialogAnswerer::Cancel);
            click("ptn_savePreset");
            QVERIFY(answer.waitDone());
            QVERIFY(answer.last().text.contains(QStringLiteral("evening")));
        }
        QCOMPARE(savedWindow("evening", 1).value("luminance").toInt(), 33);
        {
            DialogAnswerer answer(DialogAnswerer::Ok);
            click("ptn_savePreset");
            QVERIFY(answer.waitDone());
        }
        QCOMPARE(savedWindow("evening", 1).value("luminance").toInt(), 34);
    }

    void renameAndDelete()
    {
        QVERIFY(writeFile(presetPath("a"), "{\"version\": 1}"));
        QVERIFY(writeFile(presetPath("b"), "{\"version\": 1}"));
        // The files were written after the window was built, so only a rebuilt window lists them.
        mw.reset();
        build();
        QCOMPARE(names(), (QStringList{"a", "b"}));
        select("a");
        typeName("c");
        // The rename moves a.json to c.json, as the QVERIFY below checks on disk, not only in the
        // list.
        click("ptn_renamePreset");
        QCOMPARE(names(), (QStringList{"b", "c"}));
        QVERIFY(QFile::exists(presetPath("c")) && !QFile::exists(presetPath("a")));

        select("b");
        {
            // A cancelled delete leaves both presets in place. Only the OK below removes "b".
            DialogAnswerer answer(DialogAnswerer::Cancel);
            click("ptn_deletePreset");
            QVERIFY(answer.waitDone());
        }
        QCOMPARE(names(), (QStringList{"b", "c"}));
        {
            DialogAnswerer answer(DialogAnswerer::Ok);
            click("ptn_deletePreset");
            QVERIFY(answer.waitDone());
            QCOMPARE(answer.last().text, QStringLiteral("确定要删除预设“b”吗？"));
        }
        QCOMPARE(names(), QStringList{"c"});
    }

    void importRefusesWhatItCannotUse_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        // Three ways to fail: cut-off JSON, format 3 above the only readable format 1, and a
        // stacking that repeats layer 2.
        QTest::newRow("damaged") << QByteArray("{\"version\": 1, \"layout\"") << "wall.json 不是 JSON 文件";
        QTest::newRow("future") << QByteArray("{\"version\": 3}")
                                << "wall.json 来自更新的版本（格式 3），此版本只能读取格式 1";
        QTest::newRow("bad value") << QByteArray("{\"version\": 1, \"stacking\": [1, 2, 2, 4]}")
                                   << "wall.json 中的值无效：stacking";
    }
    void importRefusesWhatItCannotUse()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        const QString file = dir.filePath(QStringLiteral("wall.json"));
        QVERIFY(writeFile(file, bytes));
        // The chooser stands in for the file dialog. It returns an empty path for a save request
        // and the test file for an open. It captures by reference, so `file` must outlive the
        // click.
        page()->setFileChooser(
            [&](QWidget *, bool save, const QString &) { return save ? QString() : file; });
        DialogAnswerer answer(DialogAnswerer::Ok);
        click("ptn_importPreset");
        QVERIFY(answer.waitDone());
        // The message is checked by prefix because the box may add text after it. The full text is
        // printed on failure.
        QVERIFY2(answer.last().text.startsWith(message), qPrintable(answer.last().text));
        // A refused import adds nothing to the list.
        QVERIFY(names().isEmpty());
    }

    void importAndExport()
    {
        const QString file = dir.filePath(QStringLiteral("lobby.json"));
        QVERIFY(writeFile(
            file, "{\"version\": 1, \"layout\": \"2x2\", \"windows\": [{\"window\": 3, \"hue\": 5}]}"));
        // The export target has a space in its name and sits in a subfolder, which is created
        // first.
        QString exported = dir.filePath(QStringLiteral("out/lobby copy.json"));
        QDir().mkpath(dir.filePath(QStringLiteral("out")));
        page()->setFileChooser([&](QWidget *, bool save, const QString &) { return save ? exported : file; });
        {
            DialogAnswerer none;
            click("ptn_importPreset");
            // The preset takes its name from the imported file's base name: lobby.json becomes
            // "lobby".
            QCOMPARE(names(), QStringList{"lobby"});
            click("ptn_exportPreset");
        }
        const QJsonObject back = readJson(exported);
        QCOMPARE(back.value("layout").toString(), QStringLiteral("2x2"));
        // The file's entry {"window": 3, "hue": 5} is found at index 2 after export. The "window"
        // field counts from 1, while the array counts from 0.
        QCOMPARE(back.value("windows").toArray()[2].toObject().value("hue").toInt(), 5);
    }

    void applyNeedsALink()
    {
        QVERIFY(writeFile(presetPath("x"), "{\"version\": 1, \"videoGen\": false}"));
        mw.reset();
        // Without a connection, apply is refused with the "connect first" box, and nothing reaches
        // the send queue.
        build(); // offline: edits go nowhere
        select("x");
        DialogAnswerer answer(DialogAnswerer::Ok);
        click("ptn_applyPreset");
        QVERIFY(answer.waitDone());
        QCOMPARE(answer.last().text, QStringLiteral("请先建立连接！"));
        QVERIFY(takeQueued().isEmpty());
    }

    void applySendsWhatDiffersAndReadsBack()
    {
        // Three values differ from the processor; the others already match.
        QVERIFY(writeFile(presetPath("show"),
                          "{\"version\": 1, \"layout\": \"1x1\", \"stacking\": [4, 3, 2, 1],"
                          " \"videoGen\": true, \"windows\": [{\"window\": 2, \"luminance\": 40,"
                          " \"contrastRatio\": 100}, {\"window\": 3, \"isShown\": false}]}"));
        // The rebuild makes "show" appear in the list.
        mw.reset();
        build();
        simtest::Sim sim;
        const QString stateOut = sim.path(QStringLiteral("state.json"));
        // --state-out makes the simulator write its applied state to stateOut, which is read back
        // after the apply.
        QVERIFY(sim.start({QStringLiteral("--state-out"), stateOut}));
        mw->session()->sender()->setInterval(20);
        {
            DialogAnswerer readResult(DialogAnswerer::Ok);
            mw->session()->connectTcp(QStringLiteral("127.0.0.1"), sim.tcpPort);
            QVERIFY(readResult.waitDone(15000));
            QCOMPARE(readResult.last().text, QStringLiteral("读取成功！"));
        }
        select("show");
        QSignalSpy finished(page(), &PresetsPage::applyFinished);
        DialogAnswerer answer({DialogAnswerer::Ok, DialogAnswerer::Ok});
        click("ptn_applyPreset");
        // Asked, then running: the pages are locked and the status line counts.
        QCOMPARE(answer.seen().value(0).text, QStringLiteral("确定要将预设“show”应用到设备吗？"));
        QVERIFY(page()->isApplying());
        QVERIFY(!get("page1")->isEnabled());
        QCOMPARE(mw->statusLine(), QStringLiteral("正在读取设备状态…"));

        QVERIFY(finished.wait(15000));
        // Three commands: window index 1 luminance 40, window index 2 hidden, and the layer order
        // from stacking [4, 3, 2, 1]. The other preset values already matched the processor.
        QCOMPARE(finished.first().value(0).toInt(), 3);
        QCOMPARE(finished.first().value(1).toInt(), 0);
        QVERIFY(answer.waitDone());
        QCOMPARE(answer.last().text, QStringLiteral("预设已应用（3 条命令），设备状态与预设一致。"));
        QVERIFY(get("page1")->isEnabled());
        // Once finished, the status line no longer carries the apply's progress text.
        QVERIFY(!mw->statusLine().contains(QStringLiteral("预设")));

        const QJsonObject state = readJson(stateOut);
        const QJsonArray windows = state.value("windows").toArray();
        QCOMPARE(windows[1].toObject().value("luminance").toInt(), 40);
        QCOMPARE(windows[2].toObject().value("isShown").toBool(true), false);
        // Stacking [4, 3, 2, 1] puts the first window on layer 4.
        QCOMPARE(windows[0].toObject().value("layer").toInt(), 4);
        // The window follows the read.
        QCOMPARE(rec(1).luminance, 40);

        // And the journal tells who applied what where.
        w4::Journal journal;
        QVERIFY(journal.open(w4::Journal::defaultPath(), nullptr));
        // (Other runs may share the file: this processor's record is the one.)
        w4::JournalFilter applied;
        applied.kind = w4::JournalKind::PresetApplied;
        applied.processor = QStringLiteral("tcp:127.0.0.1:%1").arg(sim.tcpPort);
        // QTRY retries, so a journal record written shortly after applyFinished is still found.
        QTRY_VERIFY(!journal.records(applied).isEmpty());
        const w4::JournalRecord last = journal.records(applied).last();
        QCOMPARE(last.source, QStringLiteral("window"));
        QCOMPARE(last.details.value("preset").toString(), QStringLiteral("show"));
        QCOMPARE(last.details.value("sent").toInt(), 3);
        QVERIFY(last.details.value("ok").toBool());
    }

    // Another program changed the processor after the window last read it:
    // the apply measures against the processor, so the change is undone.
    void applyUndoesWhatAnotherProgramChanged()
    {
        simtest::Sim sim;
        const QString stateOut = sim.path(QStringLiteral("state.json"));
        QVERIFY(sim.start({QStringLiteral("--state-out"), stateOut}));
        connectTo(sim);
        // The preset is saved from the state just read from the processor. It holds window index
        // 1's luminance as the processor had it at connect, which the last check expects to be 0.
        saveAs(QStringLiteral("before"));

        int luminance = 0;
        // The loop scans picture-value indices from 0 until the entry named "luminance". The
        // command below then uses that entry's code and device scaling rather than fixed numbers.
        while (QLatin1String(w4::pictureValueInfo(luminance).name) != QLatin1String("luminance"))
            ++luminance;
        tellSim(sim, w4::windowParameterCommand(1, w4::pictureValueInfo(luminance).code,
                                                w4::pictureValueToDevice(luminance, 60)));
        // The check waits until the simulator reports luminance 60. The window's own model has not
        // been told of this change.
        QTRY_COMPARE(readJson(stateOut).value("windows").toArray()[1].toObject().value("luminance").toInt(),
                     60);

        // Only the luminance differs from the processor, so exactly one command is sent and the
        // value goes back to the saved one.
        QCOMPARE(applyPreset(QStringLiteral("before")),
                 qMakePair(1, QStringLiteral("预设已应用（1 条命令），设备状态与预设一致。")));
        QCOMPARE(readJson(stateOut).value("windows").toArray()[1].toObject().value("luminance").toInt(), 0);
    }

    // The processor holds 0 for a crop end that is the whole picture; so does
    // the preset, and applying it sends nothing and finds nothing different.
    void savedCropEndsAreWhatTheProcessorHolds()
    {
        simtest::Sim sim;
        QVERIFY(sim.start({}));
        // Crops window 2 to a horizontal end of 1000. The saved windows[2] shows cropHEnd 1000,
        // and every saved cropVEnd is 0.
        tellSim(sim, w4::cropCommand(2, 10, 0, 1000, 0));
        // The connection waits until the simulator has logged the UDP command, so the first read
        // already sees the crop.
        QTRY_VERIFY(!sim.received(QStringLiteral("udp")).isEmpty());
        connectTo(sim);
        saveAs(QStringLiteral("crop"));
        for (int i = 0; i < 4; ++i)
            QCOMPARE(savedWindow("crop", i).value("cropVEnd").toInt(-1), 0);
        QCOMPARE(savedWindow("crop", 0).value("cropHEnd").toInt(-1), 0);
        QCOMPARE(savedWindow("crop", 2).value("cropHEnd").toInt(-1), 1000);

        // The saved crop ends equal what the processor holds, so applying it finds no difference
        // and sends 0 commands.
        QCOMPARE(applyPreset(QStringLiteral("crop")),
                 qMakePair(0, QStringLiteral("预设已应用（0 条命令），设备状态与预设一致。")));
    }

    // Only regular files of at most 1 MiB are read: a FIFO would hold the window
    // for ever and a device would never end.
    void readsOnlyRegularFilesOfAtMostOneMebibyte_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("too large") << "large"
                                   << "太大，最多只能读取 1024 KiB";
        QTest::newRow("FIFO") << "fifo"
                              << "不是普通文件，无法读取";
        QTest::newRow("link to a FIFO") << "fifo link"
                                        << "不是普通文件，无法读取";
        QTest::newRow("endless device") << "/dev/zero"
                                        << "不是普通文件，无法读取";
    }
    void readsOnlyRegularFilesOfAtMostOneMebibyte()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        // For the "/dev/zero" row the kind itself is the path. The other rows replace it below.
        QString path = kind;
        if (kind == QLatin1String("large")) {
            // A preset that is sound but for its size.
            path = dir.filePath(QStringLiteral("large.json"));
            // 14 bytes of valid JSON plus 1048576 spaces make 1048590 bytes. The file is still
            // sound JSON, so only the size can be the reason for refusal.
            QVERIFY(writeFile(path, "{\"version\": 1}" + QByteArray(1024 * 1024, ' ')));
        } else if (kind.startsWith(QLatin1String("fifo"))) {
            path = dir.filePath(QStringLiteral("pipe.json"));
            // The previous row may have left pipe.json behind. mkfifo fails on an existing path,
            // so it is removed first.
            QFile::remove(path);
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
            if (kind == QLatin1String("fifo link")) {
                QFile::remove(dir.filePath(QStringLiteral("link.json")));
                // On Unix QFile::link makes a symbolic link. The expected refusal shows the check
                // looks at what the link leads to.
                QVERIFY(QFile::link(path, dir.filePath(QStringLiteral("link.json"))));
                path = dir.filePath(QStringLiteral("link.json"));
            }
        }
        page()->setFileChooser(
            [&](QWidget *, bool save, const QString &) { return save ? QString() : path; });
        DialogAnswerer answer(DialogAnswerer::Ok);
        click("ptn_importPreset");
        QVERIFY(answer.waitDone());
        QCOMPARE(answer.last().title, QStringLiteral("错误"));
        QVERIFY2(answer.last().text.contains(message), qPrintable(answer.last().text));
        QVERIFY(names().isEmpty());
    }

    // Export writes through a temporary file renamed onto the target, and only
    // onto a regular file: a FIFO stays a FIFO.
    void exportRefusesWhatIsNotARegularFile()
    {
        QVERIFY(writeFile(presetPath("lobby"), "{\"version\": 1}"));
        mw.reset();
        build();
        select("lobby");
        const QString fifo = dir.filePath(QStringLiteral("export-pipe"));
        QFile::remove(fifo);
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        // The chooser returns the FIFO for both open and save requests. Only the export click uses
        // it here.
        page()->setFileChooser([&](QWidget *, bool, const QString &) { return fifo; });
        {
            DialogAnswerer answer(DialogAnswerer::Ok);
            click("ptn_exportPreset");
            QVERIFY(answer.waitDone());
            QCOMPARE(answer.last().text, QStringLiteral("无法保存预设：%1 不是普通文件，不能覆盖").arg(fifo));
        }
        // After the refusal the path is still a FIFO, so no temporary file was renamed onto it.
        QVERIFY(isFifo(fifo));
    }

    // A file whose name starts with a dot would become a preset the list never
    // shows.
    void importRefusesNamesTheListCannotShow_data()
    {
        QTest::addColumn<QString>("file");
        // "..json" would give the preset name "." and ".lobby.json" would give ".lobby". Both
        // start with a dot.
        QTest::newRow("only a dot") << "..json";
        QTest::newRow("hidden") << ".lobby.json";
    }
    void importRefusesNamesTheListCannotShow()
    {
        QFETCH(QString, file);
        const QString path = dir.filePath(file);
        QVERIFY(writeFile(path, "{\"version\": 1}"));
        page()->setFileChooser(
            [&](QWidget *, bool save, const QString &) { return save ? QString() : path; });
        DialogAnswerer answer(DialogAnswerer::Ok);
        click("ptn_importPreset");
        QVERIFY(answer.waitDone());
        QCOMPARE(answer.last().text,
                 QStringLiteral("文件名“%1”不能用作预设名称，请重命名文件后再导入").arg(file));
        // QDir::Hidden is included so that a dot-named file copied into the folder would be found.
        // An empty list shows nothing was written.
        QVERIFY(QDir(PresetsPage::presetFolder()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }

    // Renaming onto an existing preset replaces it in one step: a rename that
    // fails keeps it.
    void aFailedRenameKeepsTheOtherPreset()
    {
        QVERIFY(writeFile(presetPath("a"), "{\"version\": 1}"));
        QVERIFY(writeFile(presetPath("b"), "{\"version\": 1, \"videoGen\": true}"));
        mw.reset();
        build();
        select("a");
        // a.json is removed after the list was built, so the list still offers "a" while its file
        // is gone.
        QVERIFY(QFile::remove(presetPath("a"))); // gone behind the list's back
        typeName("b");
        {
            // The first OK agrees to overwrite "b". The second closes the error box reporting that
            // the preset could not be saved.
            DialogAnswerer answer({DialogAnswerer::Ok, DialogAnswerer::Ok});
            click("ptn_renamePreset");
            QVERIFY(answer.waitDone());
            QCOMPARE(answer.seen().value(0).text, QStringLiteral("预设“b”已存在，是否覆盖？"));
            QCOMPARE(answer.last().text, QStringLiteral("无法保存预设：b"));
        }
        // After the failed rename "b" still holds videoGen true, and the list no longer shows the
        // vanished "a".
        QCOMPARE(readJson(presetPath("b")).value("videoGen").toBool(), true);
        QCOMPARE(names(), QStringList{"b"});

        // Agreed to, the rename replaces it.
        QVERIFY(writeFile(presetPath("c"), "{\"version\": 1, \"videoGen\": false}"));
        mw.reset();
        build();
        select("c");
        typeName("b");
        {
            DialogAnswerer answer(DialogAnswerer::Ok);
            click("ptn_renamePreset");
            QVERIFY(answer.waitDone());
        }
        QCOMPARE(names(), QStringList{"b"});
        // toBool(true) makes a missing key fail the check. Only a stored false passes, proving
        // that c's content replaced b.
        QCOMPARE(readJson(presetPath("b")).value("videoGen").toBool(true), false);
    }
};

QTEST_MAIN(TestPagesPresets)
#include "tst_pages_presets.moc"
