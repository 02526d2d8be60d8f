// The wall as a whole: splice layout, the preset division modes and the device
// maintenance commands.
#include "pagefixture.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTranslator>

// Registers the mode enum with Qt's meta-type system so QTest::addColumn and QFETCH in
// divisionModes can carry it as a data column; without it that test would not compile.
Q_DECLARE_METATYPE(w4::DivisionMode)

class TestPagesLayout : public PageFixture
{
    Q_OBJECT

    void chooseLayout(int rows, int columns)
    {
        // QComboBox::setCurrentText on a non-editable combo selects only a matching item, so a
        // number the combo does not list leaves the selection unchanged.
        get<QComboBox>("rowCbx")->setCurrentText(QString::number(rows));
        get<QComboBox>("columnCbx")->setCurrentText(QString::number(columns));
    }
    // The button the tests call "modify"; its enabled state is how the tests tell whether the
    // chosen pair differs from the applied one.
    QAbstractButton *selectScene() const { return get<QAbstractButton>("selectSceneBtn"); }

private slots:
    // Entering the scratch directory once for the whole case keeps any files the window writes out
    // of the real working directory.
    void initTestCase() { enterScratchDir(); }
    void cleanupTestCase() { leaveScratchDir(); }
    // Each test function gets a fresh window from build(), so queued commands, records and
    // selector states never carry over between tests.
    void init() { build(); }
    void cleanup()
    {
        // The window goes first; then every translator left as a child of the application is
        // unloaded and deleted, so a language chosen in refusalSpeaksTheChosenLanguage does not
        // reach later tests, which compare against the Chinese texts.
        mw.reset();
        for (QTranslator *t : qApp->findChildren<QTranslator *>()) {
            QCoreApplication::removeTranslator(t);
            delete t;
        }
    }

    void spliceMapHasEveryLayout()
    {
        // The count and two sample entries pin the table from layout names to command texts.
        QCOMPARE(mw->spliceCommandMap.size(), 23);
        QCOMPARE(mw->spliceCommandMap.value("2x4"), QStringLiteral("0601000C"));
        QCOMPARE(mw->spliceCommandMap.value("9x1"), QStringLiteral("06010016"));
    }

    // "Modify" is offered only for a pair other than the one in force.
    void modifyButtonFollowsTheChoice()
    {
        QVERIFY(!selectScene()->isEnabled());
        // Trace: right after build the applied pair is 1x1, so 2x1 enables the button, 1x1
        // disables it again and 1x4 enables it.
        chooseLayout(2, 1);
        QVERIFY(selectScene()->isEnabled());
        chooseLayout(1, 1);
        QVERIFY(!selectScene()->isEnabled());
        chooseLayout(1, 4);
        QVERIFY(selectScene()->isEnabled());
    }

    void applyingALayoutRebuildsAndSends()
    {
        chooseLayout(3, 3);
        // The answerer presses OK on the dialog the click opens; waitDone confirms a dialog was
        // seen before the checks run.
        DialogAnswerer answer(DialogAnswerer::Ok);
        QTest::mouseClick(selectScene(), Qt::LeftButton);
        QVERIFY(answer.waitDone());
        QCOMPARE(answer.last().title, QStringLiteral("提示"));
        // The Chinese catalogue words the source text its own way.
        QCOMPARE(answer.last().text, QStringLiteral("更改完成，请手动重启设备"));
        // Only the layout command is queued; the scene then carries the new name and wall size,
        // and the button is disabled because 3x3 is now the applied pair.
        QCOMPARE(queued(), QStringList{"0601000f"});
        QCOMPARE(view()->currentScene()->currentLayoutName, QStringLiteral("3x3"));
        QCOMPARE(view()->currentScene()->wallSize(), QSizeF(3840, 2160));
        QVERIFY(!selectScene()->isEnabled());
        // Index 2 stands for three rows, in line with factoryReset using index 1 for a 2x2 layout
        // read from the device.
        QCOMPARE(mw->appliedRowIndex, 2);
    }

    // A new layout moves and sizes the windows and tells the processor only
    // the layout: what the windows show stays, on the wall and on the pages.
    void modifyKeepsTheWindowsValues()
    {
        // Each change writes straight into the model and queues nothing;
        // changeUIBaseSelectChannel(1) then refreshes the pages from these records, and clearing
        // the queue afterwards leaves only what the click queues.
        change(0, [&](w4::WindowRecord &r) { r.luminance = 50; });
        change(0, [&](w4::WindowRecord &r) { r.deinterlace = true; });
        change(0, [&](w4::WindowRecord &r) { r.pullDown2p2 = true; });
        change(1, [&](w4::WindowRecord &r) { r.inputSourceId = 3; });
        mw->changeUIBaseSelectChannel(1);
        queue().clear();
        chooseLayout(2, 2);
        DialogAnswerer answer(DialogAnswerer::Ok);
        QTest::mouseClick(selectScene(), Qt::LeftButton);
        QVERIFY(answer.waitDone());
        // The single queued command shows that the layout change sends no per-window values, yet
        // the records and the page widgets still hold them.
        QCOMPARE(queued(), QStringList{"0601000a"});
        QCOMPARE(rec(0).luminance, 50);
        QVERIFY(rec(0).deinterlace && rec(0).pullDown2p2);
        QCOMPARE(rec(1).inputSourceId, 3);
        QCOMPARE(get<QLineEdit>("ldt_luminance")->text(), QStringLiteral("50"));
        QVERIFY(get<QCheckBox>("ckx_2p2PullDown")->isChecked());
    }

    // On the widest walls a position has five digits.
    void wideWallsTakeFiveDigitPositions()
    {
        // 1x9 is applied directly with rebuildWall, skipping the dialog, and the queue is cleared
        // so only the two typed edits count; 12000 needs five digits, lands exactly as the item's
        // x, and each Enter queues one command.
        chooseLayout(1, 9);
        mw->rebuildWall();
        queue().clear();
        typeInto(get<QLineEdit>("ldt_Width"), "3000");
        typeInto(get<QLineEdit>("ldt_PosX"), "12000");
        QCOMPARE(item(0)->x(), 12000.0);
        QCOMPARE(queued().size(), 2);
    }

    // More than nine monitors: refused, the selectors go back to the wall's grid,
    // and the refused pair stays "applied".
    void moreThanNineMonitorsIsRefused()
    {
        // 1x3 is applied first in its own scope, so that answerer is gone before the refused
        // attempt and 1x3 is the grid the refusal falls back to.
        chooseLayout(1, 3);
        {
            DialogAnswerer answer(DialogAnswerer::Ok);
            QTest::mouseClick(selectScene(), Qt::LeftButton);
        }
        queue().clear();
        // 3 x 4 = 12 monitors, over the limit of nine; afterwards the selectors read 1 and 3 and
        // the wall keeps its 1x3 size, yet picking 3x4 again disables the button because the
        // refused pair counts as applied.
        chooseLayout(3, 4);
        DialogAnswerer answer(DialogAnswerer::Ok);
        QTest::mouseClick(selectScene(), Qt::LeftButton);
        QVERIFY(answer.waitDone());
        QCOMPARE(answer.last().title, QStringLiteral("错误"));
        QCOMPARE(answer.last().text, QStringLiteral("行列的乘积不能大于9"));
        QCOMPARE(queued(), QStringList());
        QCOMPARE(get<QComboBox>("rowCbx")->currentText(), QStringLiteral("1"));
        QCOMPARE(get<QComboBox>("columnCbx")->currentText(), QStringLiteral("3"));
        QCOMPARE(view()->currentScene()->wallSize(), QSizeF(5760, 1080));
        QVERIFY(selectScene()->isEnabled());
        chooseLayout(3, 4);
        QVERIFY(!selectScene()->isEnabled());
    }

    // The pages' own texts come from their catalogues.
    void refusalSpeaksTheChosenLanguage_data()
    {
        // Each row gives the language value passed to changeLanguage and the title and text its
        // catalogue should produce.
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("english") << 1 << "Error"
                                 << "The product of rows and columns cannot be greater than 9";
        QTest::newRow("russian") << 2 << "ошибка"
                                 << "Произведение строк и столбцов не может превышать 9";
    }

    void refusalSpeaksTheChosenLanguage()
    {
        QFETCH(int, language);
        QFETCH(QString, title);
        QFETCH(QString, text);
        mw->changeLanguage(language);
        // 5 x 2 = 10 monitors, one over the limit, so every language row reaches the refusal.
        chooseLayout(5, 2);
        DialogAnswerer answer(DialogAnswerer::Ok);
        QTest::mouseClick(selectScene(), Qt::LeftButton);
        QVERIFY(answer.waitDone());
        QCOMPARE(answer.last().title, title);
        QCOMPARE(answer.last().text, text);
    }

    void divisionModes_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<w4::DivisionMode>("mode");
        QTest::addColumn<int>("columns");
        QTest::addColumn<QStringList>("commands");
        QTest::addColumn<int>("current");

        // Each of the six mode buttons yields two rows, on a 1x1 and a 1x3 wall; the expected
        // queue is the mode command, the mode's own commands, then a fixed last command.
        struct Mode
        {
            const char *button;
            w4::DivisionMode mode;
            QStringList commands; // after the mode command, before the layer order
            int current;          // with window 3 current before the click
        };
        const Mode modes[] = {
            {"ptn_singleScreenModel", w4::DivisionMode::Single, {"012b0000", "022b0000", "032b0000"}, 0},
            {"ptn_twoScreenModel_leftRight", w4::DivisionMode::TwoLeftRight, {"022b0000", "032b0000"}, 0},
            {"ptn_twoDivisionModel_upDown", w4::DivisionMode::TwoUpDown, {"022b0000", "032b0000"}, 0},
            {"ptn_fourDivisionModel", w4::DivisionMode::Four, {}, 2},
            {"ptn_twoDivisionModel_OBOS", w4::DivisionMode::OneBigOneSmall, {"022b0000", "032b0000"}, 0},
            {"ptn_fourDivisionModel_OBTS", w4::DivisionMode::OneBigThreeSmall, {}, 3},
        };
        for (const Mode &m : modes) {
            // The mode command is always computed for a 3840x2160 wall, so the 1x3 rows assert
            // that the queued command does not change with the wall's width.
            const QString command = w4::divisionLayout(m.mode, QSizeF(3840, 2160)).command;
            for (int columns : {1, 3}) {
                QTest::addRow("%s on 1x%d", m.button, columns)
                    << m.button << m.mode << columns
                    << (QStringList{command} + m.commands + QStringList{"04100246"}) << m.current;
            }
        }
    }

    // Mode command first, closings, then the stacking order window k on level k.
    void divisionModes()
    {
        QFETCH(QString, button);
        QFETCH(w4::DivisionMode, mode);
        QFETCH(int, columns);
        QFETCH(QStringList, commands);
        QFETCH(int, current);
        if (columns != 1) {
            get<QComboBox>("columnCbx")->setCurrentText(QString::number(columns));
            mw->rebuildWall();
        }
        // Layers start scrambled as 4, 3, 1, 2, so the later check of window k on level k + 1
        // proves the click rewrote the stacking order.
        const int levels[] = {4, 3, 1, 2};
        for (int k = 0; k < 4; ++k)
            change(k, [&](w4::WindowRecord &r) { r.layer = levels[k]; });
        // Selecting index 2 also clears the queue, so only the click's commands are compared; the
        // expected current index then varies, for example 0 for Single and 3 for OneBigThreeSmall.
        selectWindow(2);
        get<QPushButton>(qPrintable(button))->click();

        QCOMPARE(queued(), commands);
        QCOMPARE(get<QComboBox>("currentChannelCBox")->currentIndex(), current);
        // Unlike the command, the expected geometry is recomputed for the real wall size;
        // visibility is checked on both item and record, geometry only for shown windows.
        const w4::DivisionLayout layout = w4::divisionLayout(mode, view()->currentScene()->wallSize());
        for (int k = 0; k < 4; ++k) {
            QCOMPARE(rec(k).layer, k + 1);
            QCOMPARE(item(k)->isVisible(), layout.windows[k].shown);
            QCOMPARE(rec(k).isShown, layout.windows[k].shown);
            if (layout.windows[k].shown)
                QCOMPARE(item(k)->windowGeometry(),
                         (w4::WindowGeometry{layout.windows[k].pos, layout.windows[k].size}));
        }
        // The pages show the window made current.
        QCOMPARE(get<QLineEdit>("ldt_Width")->text(), QString::number(int(rec(current).windowRect.width())));
    }

    void dhcpPairOffersTheOpposite()
    {
        // Exactly one of the pair is enabled at a time and each click swaps them; the two checkbox
        // clicks add their own commands, and all four stay queued in click order because the send
        // timer is stopped.
        auto *on = get<QPushButton>("DHCPon");
        auto *off = get<QPushButton>("DHCPoff");
        QVERIFY(on->isEnabled());
        QVERIFY(!off->isEnabled());
        on->click();
        QVERIFY(!on->isEnabled());
        QVERIFY(off->isEnabled());
        off->click();
        QVERIFY(on->isEnabled());
        QVERIFY(!off->isEnabled());
        auto *mode1200 = get<QCheckBox>("checkBox");
        mode1200->click();
        mode1200->click();
        QCOMPARE(queued(), QStringList({"04110001", "04110000", "04160001", "04160000"}));
    }

    // Saving and resetting speak to the device: without a link nothing is sent
    // and no success is claimed.
    void saveAndResetNeedALink_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("save") << "ptn_saveAll";
        QTest::newRow("factory reset") << "ptn_factoryDataReset";
    }

    void saveAndResetNeedALink()
    {
        QFETCH(QString, button);
        // The spy must exist before the click to catch the waiting widget's Show event; an empty
        // list proves no waiting dialog appeared.
        WaitingSpy waits;
        DialogAnswerer answer(DialogAnswerer::Ok);
        get<QPushButton>(qPrintable(button))->click();
        QVERIFY(answer.waitDone());
        // A single dialog: the error, with no success message after it.
        QCOMPARE(answer.seen().size(), 1);
        QCOMPARE(answer.last().title, QStringLiteral("错误"));
        QCOMPARE(answer.last().text, QStringLiteral("请先建立连接！"));
        QCOMPARE(queued(), QStringList());
        QCOMPARE(waits.texts, QStringList());
    }

    void saveAllWaitsThenReports()
    {
        // With the link state set by setLinksForTesting, the save queues its command, shows one
        // waiting dialog and then reports; the 10000 ms wait leaves room for the waiting period.
        setLinksForTesting(mw->session(), false, true);
        WaitingSpy waits;
        DialogAnswerer answer(DialogAnswerer::Ok);
        get<QPushButton>("ptn_saveAll")->click();
        QVERIFY(answer.waitDone(10000));
        QCOMPARE(queued(), QStringList{"04140000"});
        QCOMPARE(waits.texts, QStringList{"等待中..."});
        QCOMPARE(answer.last().title, QStringLiteral("消息"));
        QCOMPARE(answer.last().text, QStringLiteral("保存成功！"));
    }

    void factoryReset_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("ok") << true;
        QTest::newRow("cancel") << false;
    }

    void factoryReset()
    {
        QFETCH(bool, confirm);
        setLinksForTesting(mw->session(), false, true);
        chooseLayout(2, 2);
        // Index 1 for both means a 2x2 layout in force, so once the reset brings the selectors to
        // 1x1 they differ from it and the button is enabled.
        mw->appliedRowIndex = mw->appliedColumnIndex = 1; // as read from the device
        mw->rebuildWall();
        // Naming the scene 2x2 makes the later check prove that the reset renamed it to 1x1.
        view()->currentScene()->setWallLayout("2x2");
        // A nonzero value in window 1 shows whether the reset clears records: cancel keeps 77,
        // confirm leaves 0.
        change(1, [&](w4::WindowRecord &r) { r.luminance = 77; });
        queue().clear();
        WaitingSpy waits;
        if (!confirm) {
            DialogAnswerer answer(DialogAnswerer::Cancel);
            get<QPushButton>("ptn_factoryDataReset")->click();
            QVERIFY(answer.waitDone());
            QCOMPARE(queued(), QStringList());
            QCOMPARE(rec(1).luminance, 77);
            return;
        }
        // Two OKs are queued: the first answers the confirmation, the second the success message.
        DialogAnswerer answer({DialogAnswerer::Ok, DialogAnswerer::Ok});
        get<QPushButton>("ptn_factoryDataReset")->click();
        QVERIFY(answer.waitDone(10000));
        QCOMPARE(answer.seen().at(0).text, QStringLiteral("确定要重置吗？"));
        QCOMPARE(answer.last().title, QStringLiteral("消息"));
        QCOMPARE(answer.last().text, QStringLiteral("恢复成功，请手动重启设备！"));
        // value(0) returns an empty string on an empty queue instead of asserting on an
        // out-of-range index, so a missing command fails as a plain mismatch.
        QCOMPARE(queued().value(0), QStringLiteral("08070000"));
        QCOMPARE(waits.texts, QStringList{"等待中..."});
        QCOMPARE(get<QComboBox>("rowCbx")->currentText(), QStringLiteral("1"));
        QCOMPARE(get<QComboBox>("columnCbx")->currentText(), QStringLiteral("1"));
        QCOMPARE(view()->currentScene()->currentLayoutName, QStringLiteral("1x1"));
        QCOMPARE(rec(1).luminance, 0);
        // The applied layout is the device's to report; "modify" is offered again.
        QVERIFY(selectScene()->isEnabled());
    }
};

// QTEST_MAIN creates the application and runs the private slots as tests; the moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestPagesLayout)
#include "tst_pages_layout.moc"
