// The wall view: keys with their steps, Page Up / Page Down, snapping by double
// click, Ctrl+wheel zoom, the geometry report of a dragged window, and the link
// guard.
#include "currentwindow.h"
#include "dialoganswerer.h"
#include "inputchannel.h"
#include "resolutionratioscene.h"
#include "sessionstates.h"
#include "userview.h"
#include "wallfixture.h"
#include "wallmodel.h"

#include <QAction>
#include <QComboBox>
#include <QWheelEvent>
#include <QtTest>

// Registers the geometry type so that it can be used as a QTest data column and read with QFETCH.
Q_DECLARE_METATYPE(w4::WindowGeometry)

class TestWallView : public QObject
{
    Q_OBJECT

    WallFixture f;

    // Gives the view focus so the following key clicks reach it.
    void makeCurrent(int index)
    {
        f.view->setCurrentWindowIndex(index);
        f.view->setFocus();
    }
    // Waits before each click until keyRepeatBlocked is false, so consecutive key calls are not
    // sent while that flag is set.
    void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTRY_VERIFY(!f.view->keyRepeatBlocked);
        QTest::keyClick(f.view, Qt::Key(k), m);
    }

private slots:
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    // Each row gives a layout shape, the wall size it must produce, and the view scale expected
    // after the rebuild.
    void rebuildSizesTheWallAndKeepsTheWindowsValues_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("columns");
        QTest::addColumn<QSizeF>("wall");
        QTest::addColumn<double>("zoom");
        QTest::newRow("1x1") << 1 << 1 << QSizeF(3840, 2160) << 0.2;
        QTest::newRow("1x4") << 1 << 4 << QSizeF(7680, 1080) << 0.105;
        QTest::newRow("3x1") << 3 << 1 << QSizeF(1920, 3240) << 0.16;
        QTest::newRow("3x3") << 3 << 3 << QSizeF(3840, 2160) << 0.14;
        QTest::newRow("1x9") << 1 << 9 << QSizeF(17280, 1080) << 0.045;
    }
    // Only the geometry follows the new layout: what the windows show, their
    // stacking and whether they are open stay as the processor has them.
    void rebuildSizesTheWallAndKeepsTheWindowsValues()
    {
        QFETCH(int, rows);
        QFETCH(int, columns);
        QFETCH(QSizeF, wall);
        QFETCH(double, zoom);
        f.view->closeWindow(2);
        // The window is frozen, brightened, restacked and closed before the rebuild, so that each
        // of these values can be checked to survive it.
        f.change(1, [](w4::WindowRecord &r) { r.isFrozen = true; });
        f.change(0, [](w4::WindowRecord &r) { r.luminance = 50; });
        // This restacking makes the layers differ from their starting order before they are
        // recorded.
        f.model()->changeLayer(3, 1);
        int layers[4];
        int inputs[4];
        for (int i = 0; i < 4; ++i) {
            layers[i] = f.item(i)->record().layer;
            inputs[i] = f.item(i)->record().inputSourceId;
        }
        f.clearQueue();
        // Called without a layout name, the rebuild leaves the scene's layout name as 1x1, as
        // checked next.
        f.rebuild(rows, columns);
        QCOMPARE(f.scene->sceneRect(), QRectF(QPointF(0, 0), wall));
        QCOMPARE(f.scene->currentLayoutName, QStringLiteral("1x1"));
        // The scale is a computed double, so it is compared fuzzily.
        QVERIFY(qFuzzyCompare(f.view->transform().m11(), zoom));
        const QPointF quarters[] = {
            {0, 0}, {wall.width() / 2, 0}, {0, wall.height() / 2}, {wall.width() / 2, wall.height() / 2}};
        for (int i = 0; i < 4; ++i) {
            const InputChannel *w = f.item(i);
            QCOMPARE(w->windowGeometry(), (w4::WindowGeometry{quarters[i], wall / 2}));
            QCOMPARE(w->record().layer, layers[i]);
            QCOMPARE(w->record().inputSourceId, inputs[i]);
            QCOMPARE(w->isOpen(), i != 2);
            QCOMPARE(w->record().isFrozen, i == 1);
            // Only the closed window 2 keeps its reopen action visible.
            QCOMPARE(f.view->openWindowActions.at(i)->isVisible(), i == 2);
        }
        QCOMPARE(f.item(0)->record().luminance, 50);
        QCOMPARE(f.queued(), QStringList()); // a rebuild tells the processor nothing
    }

    void shiftRightInAOneByFourWall()
    {
        f.rebuild(1, 4);
        QCOMPARE(f.scene->wallSize(), QSizeF(7680, 1080));
        f.item(0)->setPos(3000, 0);
        makeCurrent(0);
        // Shift makes the step 1, so x goes from 3000 to 3001.
        key(Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(f.item(0)->x(), 3001.0);
        QCOMPARE(f.queued(), QStringList{"000105dc"}); // trunc(0.5 * 3001) = 1500
    }

    void arrowStepsByModifier_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QPointF>("pos");
        QTest::addColumn<QString>("command");
        // A plain arrow steps 10, Ctrl steps 100, and Ctrl+Shift steps 10 again.
        QTest::newRow("left 10") << int(Qt::Key_Left) << int(Qt::NoModifier) << QPointF(990, 500)
                                 << "000103de";
        QTest::newRow("down 100 with Ctrl")
            << int(Qt::Key_Down) << int(Qt::ControlModifier) << QPointF(1000, 600) << "00020258";
        QTest::newRow("up 10 with Ctrl+Shift")
            << int(Qt::Key_Up) << int(Qt::ControlModifier | Qt::ShiftModifier) << QPointF(1000, 490)
            << "000201ea";
    }
    void arrowStepsByModifier()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QPointF, pos);
        QFETCH(QString, command);
        f.item(0)->setPos(1000, 500);
        makeCurrent(0);
        // this-> is needed because the fetched local named key hides the helper.
        this->key(key, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(f.item(0)->pos(), pos);
        QCOMPARE(f.queued(), QStringList{command});
    }

    void pageDownShrinksAroundTheCentreToTheMinimum()
    {
        InputChannel *w = f.item(0);
        w->setWindowGeometry({QPointF(1000, 1000), QSizeF(230, 230)});
        makeCurrent(0);
        key(Qt::Key_PageDown);
        // From 230x230 at (1000, 1000), one PageDown gives 192x209 at (1019, 1010).
        QCOMPARE(w->windowGeometry(), (w4::WindowGeometry{{1019, 1010}, {192, 209}}));
        QCOMPARE(f.queued().last(), QStringLiteral("e003fb03f200c000d1"));
        key(Qt::Key_PageDown);
        // A second PageDown is stopped at the 200x200 minimum, and the top-left corner stays at
        // (1019, 1010).
        QCOMPARE(w->windowGeometry(), (w4::WindowGeometry{{1019, 1010}, {200, 200}}));
    }

    void pageUpGrowsToTheWallEdge()
    {
        InputChannel *w = f.item(3); // 1920 x 1080 at (1920, 1080)
        makeCurrent(3);
        key(Qt::Key_PageUp, Qt::ControlModifier);
        // Ctrl+PageUp grows the window by 192x108, to 2112x1188. The window is moved up and left
        // so that its right edge lands on x 3840 (1728 + 2112) and its bottom edge on y 2160 (972
        // + 1188).
        QCOMPARE(w->windowGeometry(), (w4::WindowGeometry{{1728, 972}, {2112, 1188}}));
    }

    void keysRunNothingWithoutCurrentWindowOrWhileHeld()
    {
        f.view->setCurrentWindowIndex(-1);
        f.view->setFocus();
        // With no current window, this key does nothing.
        key(Qt::Key_Right);
        makeCurrent(0);
        // With keyEditing false, as while a mouse button holds a window, the next key is ignored
        // too.
        f.view->editState.keyEditing = false; // a mouse button holds a window
        key(Qt::Key_Right);
        QCOMPARE(f.item(0)->pos(), QPointF(0, 0));
        QVERIFY(f.queued().isEmpty());
        QVERIFY(!f.view->editState.mouseEditing); // keys pause the mouse
        // The mouse is allowed back after a pause, so this is polled.
        QTRY_VERIFY(f.view->editState.mouseEditing);
    }

    void rotatesWithRFourTimes()
    {
        makeCurrent(2);
        for (int i = 0; i < 4; ++i)
            key(Qt::Key_R);
        // Four presses of R take the window through 90°, 180° and 270° back to 0°, queuing five
        // commands in all.
        QCOMPARE(f.queued(), (QStringList{"02320001", "02330000", "02330000", "02340001", "02340000"}));
        QCOMPARE(f.item(2)->record().rotation, 0);
        QVERIFY(f.item(2)->record().rotation0);
    }

    void layerAndSourceKeys()
    {
        makeCurrent(2);
        key(Qt::Key_T);
        key(Qt::Key_3);
        QCOMPARE(f.queued(), (QStringList{"04104026", "022d0002"}));
        QCOMPARE(f.item(2)->record().layer, 1);
        QCOMPARE(f.item(2)->record().inputSourceId, 2);
        // T raises the window to layer 1 and z value 4; key 3 picks source id 2.
        QCOMPARE(f.item(2)->zValue(), 4.0);

        f.clearQueue();
        f.change(2, [](w4::WindowRecord &r) { r.isColorSolid = true; });
        key(Qt::Key_1);
        key(Qt::Key_R);
        // On a solid colour window, the source key and R both queue nothing and leave the source
        // as it was.
        QVERIFY(f.queued().isEmpty());
        QCOMPARE(f.item(2)->record().inputSourceId, 2);
    }

    // A frozen window is locked against the keys and the snap as it is against
    // the mouse; Tab still moves on to the next window.
    void frozenWindowRefusesKeysAndSnap_data()
    {
        QTest::addColumn<int>("pressed");
        QTest::newRow("move") << int(Qt::Key_Left);
        QTest::newRow("grow") << int(Qt::Key_PageUp);
        QTest::newRow("shrink") << int(Qt::Key_PageDown);
        QTest::newRow("source") << int(Qt::Key_3);
        QTest::newRow("rotate") << int(Qt::Key_R);
        QTest::newRow("to top") << int(Qt::Key_T);
        QTest::newRow("down one") << int(Qt::Key_End);
        // A zero in this row means a double click instead of a key.
        QTest::newRow("snap by double click") << 0;
    }
    void frozenWindowRefusesKeysAndSnap()
    {
        QFETCH(int, pressed);
        // The wall is rebuilt as 2x2 with a 2x2 layout, so the snap has a grid to go to.
        f.rebuild(2, 2, QStringLiteral("2x2"));
        InputChannel *w = f.item(1);
        const w4::WindowGeometry before{{2100, 300}, {800, 500}};
        w->setWindowGeometry(before);
        f.change(1, [](w4::WindowRecord &r) { r.isFrozen = true; });
        const int input = w->record().inputSourceId, layer = w->record().layer,
                  rotation = w->record().rotation;
        if (pressed) {
            makeCurrent(1);
            key(pressed);
        } else {
            // Press, release, double click, release: the order in which Qt delivers a double
            // click.
            const QPointF centre = before.sceneRect().center();
            f.zoomToOne(centre);
            const QPoint p = f.at(centre);
            QWidget *vp = f.view->viewport();
            sendMouse(vp, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
            sendMouse(vp, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
            sendMouse(vp, QEvent::MouseButtonDblClick, p, Qt::LeftButton, Qt::LeftButton);
            sendMouse(vp, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
            // Even frozen, the clicked window becomes current.
            QCOMPARE(f.view->currentWindowIndex(), 1);
        }
        QCOMPARE(w->windowGeometry(), before);
        QCOMPARE(w->record().inputSourceId, input);
        QCOMPARE(w->record().layer, layer);
        QCOMPARE(w->record().rotation, rotation);
        QCOMPARE(f.queued(), QStringList{});

        // Only the frozen window is locked.
        makeCurrent(1);
        // Tab moves from 1 to 2; Right then moves window 2, which starts at x 0, to x 10.
        QTest::keyClick(f.view, Qt::Key_Tab);
        QCOMPARE(f.view->currentWindowIndex(), 2);
        key(Qt::Key_Right);
        QCOMPARE(f.item(2)->x(), 10.0);
    }

    // One current window: the selector shows the window picked on the wall,
    // and the keys act on the window picked in the selector.
    void selectorAndWallShareTheCurrentWindow()
    {
        // The selector combo box is looked up by its object name.
        auto *selector = f.window->findChild<QComboBox *>(QStringLiteral("currentChannelCBox"));
        makeCurrent(3);
        QCOMPARE(selector->currentIndex(), 3);
        QCOMPARE(f.window->currentWindow()->index(), 3);
        selector->setCurrentIndex(1);
        QCOMPARE(f.view->currentWindowIndex(), 1);
        f.view->setFocus();
        key(Qt::Key_Down);
        // The key acts on window 1 as picked in the selector, and moves it 10 down.
        QCOMPARE(f.queued(), QStringList{"0102000a"});
    }

    void tabMovesTheCurrentWindow()
    {
        // The spy records each change of the window the side menu describes.
        QSignalSpy spy(f.view, &UserView::changeRightMenuInfoWithIndex);
        makeCurrent(3);
        // Tab wraps from the last window, 3, to window 0. Selection follows, and the signal fires
        // once with index 0.
        QTest::keyClick(f.view, Qt::Key_Tab);
        QCOMPARE(f.view->currentWindowIndex(), 0);
        QVERIFY(f.item(0)->isSelected());
        QVERIFY(!f.item(3)->isSelected());
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.first().at(0).toInt(), 0);
    }

    void doubleClickSnapsToTheGrid_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<w4::WindowGeometry>("window");
        QTest::addColumn<w4::WindowGeometry>("snapped");
        QTest::addColumn<QString>("command");
        // The layout name sets the snapping grid; the wall stays the 2x2 wall of 3840x2160.
        QTest::newRow("2x2") << "2x2" << w4::WindowGeometry{{100, 100}, {500, 500}}
                             << w4::WindowGeometry{{0, 0}, {1920, 1080}}
                             << "e0000000000780"
                                "0438";
        QTest::newRow("1x1 fills the wall")
            << "1x1" << w4::WindowGeometry{{100, 100}, {500, 500}} << w4::WindowGeometry{{0, 0}, {3840, 2160}}
            << "e0000000000f000870";
        // In 3x3 the cells are 1280x720. The window spans x 1300 to 2600, which touches columns 1
        // and 2, and y 700 to 800, which crosses 720 and so touches rows 0 and 1. It therefore
        // snaps to (1280, 0) with a size of 2560x1440.
        QTest::newRow("3x3 across two cells")
            << "3x3" << w4::WindowGeometry{{1300, 700}, {1300, 100}}
            << w4::WindowGeometry{{1280, 0}, {2560, 1440}} << "e0050000000a0005a0";
    }
    void doubleClickSnapsToTheGrid()
    {
        QFETCH(QString, layout);
        QFETCH(w4::WindowGeometry, window);
        QFETCH(w4::WindowGeometry, snapped);
        QFETCH(QString, command);
        f.rebuild(2, 2, layout);
        f.item(0)->setWindowGeometry(window);
        f.zoomToOne(window.sceneRect().center());
        const QPoint p = f.at(window.sceneRect().center());
        QWidget *vp = f.view->viewport();
        sendMouse(vp, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
        sendMouse(vp, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
        sendMouse(vp, QEvent::MouseButtonDblClick, p, Qt::LeftButton, Qt::LeftButton);
        sendMouse(vp, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
        QCOMPARE(f.item(0)->windowGeometry(), snapped);
        QCOMPARE(f.queued(), QStringList{command});
    }

    void ctrlWheelZoomsWithinLimits_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("delta");
        QTest::addColumn<double>("after");
        // Each 120 of Ctrl+wheel scales by 1.05 in or 1/1.05 out. A view already above 1.5 does
        // not zoom in, and one below 0.05 does not zoom out.
        QTest::newRow("in") << 1.0 << 120 << 1.05;
        QTest::newRow("out") << 1.0 << -120 << 1 / 1.05;
        QTest::newRow("in stops above 1.5") << 1.55 << 120 << 1.55;
        QTest::newRow("out stops below 0.05") << 0.045 << -120 << 0.045;
    }
    void ctrlWheelZoomsWithinLimits()
    {
        QFETCH(double, scale);
        QFETCH(int, delta);
        QFETCH(double, after);
        // The transform is reset first so that the starting scale is exactly the row's value.
        f.view->resetTransform();
        f.view->scale(scale, scale);
        const QPoint p = f.view->viewport()->rect().center();
        // The angle delta carries the row's delta, the pixel delta is empty, and Ctrl is held.
        QWheelEvent e(p, f.view->viewport()->mapToGlobal(p), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(f.view->viewport(), &e);
        QVERIFY(qFuzzyCompare(f.view->transform().m11(), after));
    }

    // The report names the held window even when Tab makes another one current,
    // and the release reports where the drag really ended.
    void dragReportsTheHeldWindow()
    {
        // With these link settings the press is accepted, unlike the all-false settings in
        // noLinkRefusesThePress.
        setLinksForTesting(f.window->session(), false, true);
        InputChannel *w = f.item(0);
        f.zoomToOne(QPointF(960, 540));
        QWidget *vp = f.view->viewport();
        sendMouse(vp, QEvent::MouseButtonPress, f.at(QPointF(960, 540)), Qt::LeftButton, Qt::LeftButton);
        sendMouse(vp, QEvent::MouseMove, f.at(QPointF(1060, 640)), Qt::NoButton, Qt::LeftButton);
        // Tab makes window 1 current while window 0 is still held.
        QTest::keyClick(f.view, Qt::Key_Tab);
        QCOMPARE(f.view->currentWindowIndex(), 1);
        // (Where the window is by the first tick depends on the pointer the
        // platform reports meanwhile; which window is named does not.)
        QTRY_VERIFY(!f.queued().isEmpty());
        QVERIFY2(f.queued().first().startsWith("e000"), qPrintable(f.queued().first()));

        f.view->geometryGateTimer.stop(); // no further gate: only the release may report
        // Clearing the gate stops the next move from reporting, which leaves only the release to
        // report.
        f.view->geometryReportGate = false;
        sendMouse(vp, QEvent::MouseMove, f.at(QPointF(1160, 740)), Qt::NoButton, Qt::LeftButton);
        sendMouse(vp, QEvent::MouseButtonRelease, f.at(QPointF(1160, 740)), Qt::LeftButton, Qt::NoButton);
        // The total move is (200, 200), so window 0 ends at (200, 200).
        QCOMPARE(w->pos(), QPointF(200, 200));
        for (const QString &c : f.queued())
            QVERIFY2(c.startsWith("e0"), qPrintable(c));
        QCOMPARE(f.queued().last(), QStringLiteral("e000c800c80780") + "0438");
    }

    // The drag tick (queued calls from the worker thread) and the report gate
    // run only while a window is held: an idle wall does not wake the program.
    void theDragTickRunsOnlyWhileHeld()
    {
        // Counts every QEvent::MetaCall that reaches the view, which is how queued calls arrive.
        // It returns false so that each call is still delivered.
        struct QueuedCalls : QObject
        {
            int count = 0;
            bool eventFilter(QObject *, QEvent *e) override
            {
                count += e->type() == QEvent::MetaCall;
                return false;
            }
        } calls;
        f.view->installEventFilter(&calls);
        // An idle wall must deliver no queued call and leave the gate timer stopped.
        QTest::qWait(200);
        QCOMPARE(calls.count, 0);
        QVERIFY(!f.view->geometryGateTimer.isActive());

        f.zoomToOne(QPointF(960, 540));
        QWidget *vp = f.view->viewport();
        sendMouse(vp, QEvent::MouseButtonPress, f.at(QPointF(960, 540)), Qt::LeftButton, Qt::LeftButton);
        // While the window is held, at least three ticks must arrive and the gate timer must run.
        QTRY_VERIFY(calls.count >= 3);
        QVERIFY(f.view->geometryGateTimer.isActive());
        sendMouse(vp, QEvent::MouseButtonRelease, f.at(QPointF(960, 540)), Qt::LeftButton, Qt::NoButton);
        QTest::qWait(50); // a tick already on its way
        const int released = calls.count;
        QTest::qWait(200);
        // After the release the count must not grow any more, and the gate timer must stop.
        QCOMPARE(calls.count, released);
        QVERIFY(!f.view->geometryGateTimer.isActive());
        f.view->removeEventFilter(&calls);
    }

    // A key during a drag pauses the mouse; the release must still let go.
    void releaseAfterAKeyLetsTheWindowGo()
    {
        f.zoomToOne(QPointF(960, 540));
        QWidget *vp = f.view->viewport();
        sendMouse(vp, QEvent::MouseButtonPress, f.at(QPointF(960, 540)), Qt::LeftButton, Qt::LeftButton);
        // The key, sent while the mouse holds window 0, pauses mouse editing.
        QTest::keyClick(f.view, Qt::Key_Right);
        QVERIFY(!f.view->editState.mouseEditing);
        sendMouse(vp, QEvent::MouseButtonRelease, f.at(QPointF(960, 540)), Qt::LeftButton, Qt::NoButton);
        // The release still clears the hit region and turns key editing back on.
        QCOMPARE(f.item(0)->hitRegion, 0);
        QVERIFY(f.view->editState.keyEditing);
        QVERIFY(f.queued().isEmpty()); // the key itself ran no command
    }

    void noLinkRefusesThePress()
    {
        // Both links are off and the session is not offline, so a press on the wall is refused.
        setLinksForTesting(f.window->session(), false, false);
        QVERIFY(!f.window->session()->offlineMode());
        // The answerer exists before the press so that it can answer the dialog the press raises.
        DialogAnswerer answer(DialogAnswerer::Ok);
        f.zoomToOne(QPointF(960, 540));
        sendMouse(f.view->viewport(), QEvent::MouseButtonPress, f.at(QPointF(960, 540)), Qt::LeftButton,
                  Qt::LeftButton);
        QVERIFY(answer.waitDone());
        QCOMPARE(answer.last().title, QStringLiteral("未连接"));
        QCOMPARE(answer.last().text, QStringLiteral("请先建立连接"));
        // The refused press makes no window current and grabs nothing.
        QCOMPARE(f.view->currentWindowIndex(), -1);
        QCOMPARE(f.item(0)->hitRegion, 0);
    }

    // Each wall asks its own window's session: a second window, linked or
    // not, changes nothing here.
    void anotherWindowsLinkDoesNotCount()
    {
        // During construction of the second main window, an error dialog about UDP socket creation
        // is accepted rather than counted as a test failure.
        std::unique_ptr<MainWindow> other;
        {
            DialogAnswerer none;
            other = std::make_unique<MainWindow>();
            if (none.problem().contains(QLatin1String("udp socket create error")))
                none.forgive();
        }
        f.zoomToOne(QPointF(960, 540));
        const QPoint centre = f.at(QPointF(960, 540));
        // The other window's session cannot edit, yet this wall's press still selects window 0 and
        // grabs its body.
        QVERIFY(!other->session()->state().editable());
        sendMouse(f.view->viewport(), QEvent::MouseButtonPress, centre, Qt::LeftButton, Qt::LeftButton);
        QCOMPARE(f.view->currentWindowIndex(), 0);
        QCOMPARE(f.item(0)->hitRegion, int(w4::HitBody));
        sendMouse(f.view->viewport(), QEvent::MouseButtonRelease, centre, Qt::LeftButton, Qt::NoButton);

        // Now the other window goes offline and this wall's own links are turned off; only the
        // latter makes the next press fail.
        other->session()->goOffline();
        setLinksForTesting(f.window->session(), false, false);
        DialogAnswerer answer(DialogAnswerer::Ok);
        sendMouse(f.view->viewport(), QEvent::MouseButtonPress, centre, Qt::LeftButton, Qt::LeftButton);
        QVERIFY(answer.waitDone());
        QCOMPARE(answer.last().title, QStringLiteral("未连接"));
    }
};

// Builds the application and runs each private slot, once per data row where a row table exists.
QTEST_MAIN(TestWallView)
#include "tst_wallview.moc"
