// The wall's context menus, answered through real popups, and input buttons
// dropped on the wall.
#include "dialoganswerer.h"
#include "inputchannel.h"
#include "inputsourcebutton.h"
#include "menuanswerer.h"
#include "resolutionratioscene.h"
#include "userview.h"
#include "wallfixture.h"
#include "wallmodel.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QtTest>

namespace {

// Selects what prepare() does to a window before a row runs. Plain leaves it alone, At180 sets
// rotation 180, Solid and Frozen set the matching flag, and Closed closes the window on the view.
// Rows store the value as an int because the data columns are declared as int.
enum Setup { Plain, At180, Solid, Frozen, Closed };

// Gives the centre of the 1920x1080 quarter that holds a given window on a 3840x2160 wall. Odd
// indices fall on the right half and indices 2 and 3 fall on the lower half, so window 0 gives
// (960, 540) and window 3 gives (2880, 1620).
QPointF quarterCentre(int window)
{
    // window / 2 is nonzero only for 2 and 3, which picks the lower row.
    return QPointF(window % 2 ? 2880 : 960, window / 2 ? 1620 : 540);
}

} // namespace

class TestWallMenus : public QObject
{
    Q_OBJECT

    WallFixture f;

    // isColorSolid and isFrozen are assigned on every call, so any setup other than Solid or
    // Frozen leaves both flags false. The queue is cleared last, so the commands caused by these
    // changes never show up in a row's expected commands.
    void prepare(int window, int setup)
    {
        f.change(window, [setup](w4::WindowRecord &r) {
            if (setup == At180)
                w4::setRotation(r, 180);
            r.isColorSolid = setup == Solid;
            r.isFrozen = setup == Frozen;
        });
        // Closing goes through the view after the record edit, so a Closed window keeps its plain
        // record.
        if (setup == Closed)
            f.view->closeWindow(window);
        f.clearQueue();
    }

    // Zooms to scale 1 around the point so it lies inside the viewport, then sends the context
    // menu request straight to the viewport. A MenuAnswerer must already exist to work the popup
    // that opens.
    void rightClick(const QPointF &scenePoint)
    {
        f.zoomToOne(scenePoint);
        const QPoint p = f.at(scenePoint);
        // The global position comes from the viewport, so the menu opens where the simulated
        // cursor is.
        QContextMenuEvent e(QContextMenuEvent::Mouse, p, f.view->viewport()->mapToGlobal(p));
        QApplication::sendEvent(f.view->viewport(), &e);
    }

    // Drags an input button with the left button by sending events to the button itself. The local
    // position is mapped from the global point for each event, so the button sees a press at its
    // centre, a move halfway, a move onto the target, and then the release.
    void dropButton(InputSourceButton *b, const QPoint &global)
    {
        auto send = [b](QEvent::Type type, const QPoint &g, Qt::MouseButton button,
                        Qt::MouseButtons buttons) {
            QMouseEvent e(type, b->mapFromGlobal(g), g, button, buttons, Qt::NoModifier);
            QApplication::sendEvent(b, &e);
        };
        const QPoint start = b->mapToGlobal(b->rect().center());
        send(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseMove, (start + global) / 2, Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseMove, global, Qt::NoButton, Qt::LeftButton);
        // On release the button state is NoButton because the left button has just been let go.
        send(QEvent::MouseButtonRelease, global, Qt::LeftButton, Qt::NoButton);
    }

private slots:
    // init and cleanup run around every test function and every data row, so each row starts with
    // a fresh fixture.
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    // Each row gives the window to right-click, its setup, the menu titles to follow (submenu,
    // then entry), the commands expected in the queue, and the expected warning text, which is
    // empty when no dialog should appear.
    void windowMenuEntriesQueueTheirCommands_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("setup");
        QTest::addColumn<QStringList>("path");
        QTest::addColumn<QStringList>("commands");
        QTest::addColumn<QString>("warning");
        const QString layers = "设置层级", audio = "音频随出", rotate = "旋转(R)", fill = "自适应填充";
        QTest::newRow("to top") << 2 << int(Plain) << QStringList{layers, "置于顶层"}
                                << QStringList{"04104026"} << "";
        QTest::newRow("down one") << 0 << int(Plain) << QStringList{layers, "置于下一层(End)"}
                                  << QStringList{"04102046"} << "";
        QTest::newRow("to bottom") << 0 << int(Plain) << QStringList{layers, "置于底层"}
                                   << QStringList{"04102460"} << "";
        QTest::newRow("audio all") << 1 << int(Plain) << QStringList{audio, "开启全部输出口"}
                                   << QStringList{"040D0001"} << "";
        QTest::newRow("audio port 1")
            << 1 << int(Plain) << QStringList{audio, "仅开启输出1口"} << QStringList{"040C0001"} << "";
        QTest::newRow("audio off") << 1 << int(Plain) << QStringList{audio, "关闭音频随出"}
                                   << QStringList{"040E0001"} << "";
        QTest::newRow("videogen off")
            << 1 << int(Plain) << QStringList{"VideoGen 模式", "关闭"} << QStringList{"040F0000"} << "";
        QTest::newRow("first row on")
            << 1 << int(Plain) << QStringList{"首行180°旋转", "打开"} << QStringList{"04150001"} << "";
        QTest::newRow("90 from 0") << 3 << int(Plain) << QStringList{rotate, "90°"} << QStringList{"03320001"}
                                   << "";
        // From 180°, choosing 90° queues two commands; from 0° it queues one.
        QTest::newRow("90 from 180") << 3 << int(At180) << QStringList{rotate, "90°"}
                                     << QStringList{"03330000", "03320001"} << "";
        // Choosing the rotation the window already has queues nothing.
        QTest::newRow("180 twice") << 3 << int(At180) << QStringList{rotate, "180°"} << QStringList{} << "";
        QTest::newRow("rotation on solid colour")
            << 3 << int(Solid) << QStringList{rotate, "0°"} << QStringList{} << "纯色填充模式下禁止旋转";
        // Turning adaptive fill on while it is already on queues nothing, while turning it off
        // queues a command.
        QTest::newRow("adaptive on when on")
            << 1 << int(Plain) << QStringList{fill, "打开"} << QStringList{} << "";
        QTest::newRow("adaptive off")
            << 1 << int(Plain) << QStringList{fill, "关闭"} << QStringList{"01370000"} << "";
        // Menu entry 3 selects source id 2, as menuEntriesChangeTheRecords checks on the record.
        QTest::newRow("source 3") << 1 << int(Plain) << QStringList{"输入源", "选择输入源3(数字键3)"}
                                  << QStringList{"012d0002"} << "";
        QTest::newRow("source on solid colour")
            << 1 << int(Solid) << QStringList{"输入源", "选择输入源3(数字键3)"} << QStringList{}
            << "纯色填充模式下禁止切换输入源";
    }
    void windowMenuEntriesQueueTheirCommands()
    {
        QFETCH(int, window);
        QFETCH(int, setup);
        QFETCH(QStringList, path);
        QFETCH(QStringList, commands);
        QFETCH(QString, warning);
        prepare(window, setup);
        // Another window chosen elsewhere must not matter: the menu acts on the
        // window under the cursor.
        f.view->setCurrentWindowIndex((window + 1) % 4);
        {
            // An Ok answerer is set up only for rows that expect the warning dialog; otherwise the
            // default answerer is used.
            DialogAnswerer answers =
                warning.isEmpty() ? DialogAnswerer() : DialogAnswerer(DialogAnswerer::Ok);
            // The answerer is created before the click so it is in place when the popup opens. The
            // inner scope ends both answerers before the queue is checked.
            MenuAnswerer menu(path);
            rightClick(quarterCentre(window));
            // answered() requires that the whole path was found and chosen.
            QVERIFY(menu.answered());
            if (!warning.isEmpty()) {
                // Waits until the warning has actually been shown and answered before its title
                // and text are read.
                QVERIFY(answers.waitDone());
                QCOMPARE(answers.last().title, QStringLiteral("警告"));
                QCOMPARE(answers.last().text, warning);
            }
        }
        QCOMPARE(f.queued(), commands);
        // Even on rows that queue nothing or warn, the clicked window has become current,
        // replacing the one set just before.
        QCOMPARE(f.view->currentWindowIndex(), window);
    }

    void menuEntriesChangeTheRecords()
    {
        // Input 2 is given a 1920x1080 size, so switching to source id 2 crops the window to that
        // whole input.
        f.model()->setInputSize(2, QSize(1920, 1080));
        {
            MenuAnswerer menu({"输入源", "选择输入源3(数字键3)"});
            rightClick(quarterCentre(1));
        }
        const InputChannel *w = f.item(1);
        QCOMPARE(w->record().inputSourceId, 2);
        QCOMPARE(w->record().savedInputSourceId, 2);
        QCOMPARE((QList<int>{w->record().cropHStart, w->record().cropVStart, w->record().cropHEnd,
                             w->record().cropVEnd}),
                 (QList<int>{0, 0, 1920, 1080}));
        {
            MenuAnswerer menu({"音频随出", "仅开启输出1口"});
            rightClick(quarterCentre(0));
        }
        // Audio output is wall-wide: it is chosen on window 0 here. Both the model mode and the
        // view's checkable actions follow, with action 1 checked and action 0 unchecked.
        QCOMPARE(f.model()->audioOutput(), w4::AudioOutMode::Port1Only);
        QVERIFY(f.view->audioOutActions.at(1)->isChecked() && !f.view->audioOutActions.at(0)->isChecked());
        {
            MenuAnswerer menu({"旋转(R)", "270°"});
            rightClick(quarterCentre(0));
        }
        // Choosing 270° sets the numeric rotation and the matching flag, and clears rotation0.
        QCOMPARE(f.item(0)->record().rotation, 270);
        QVERIFY(f.item(0)->record().rotation270 && !f.item(0)->record().rotation0);
    }

    void closeAndReopenThroughTheMenus()
    {
        {
            MenuAnswerer menu({"关闭窗口"});
            rightClick(quarterCentre(2));
        }
        // Closing queues the same command twice, leaves no current window, and hides the item.
        QCOMPARE(f.queued(), (QStringList{"022b0000", "022b0000"}));
        QCOMPARE(f.view->currentWindowIndex(), -1);
        QVERIFY(!f.item(2)->isVisible() && !f.item(2)->isOpen());

        f.clearQueue();
        // This answerer lives to the end of the test so that its recorded entries can be read
        // afterwards.
        MenuAnswerer menu({"打开窗口3"});
        rightClick(quarterCentre(2)); // now empty wall
        // With only window 2 closed, the empty-wall menu offers only the entry that reopens it.
        QCOMPARE(menu.entries, QStringList{"打开窗口3"});
        QCOMPARE(f.queued(), (QStringList{"022b0001", "022b0001"}));
        QVERIFY(f.item(2)->isVisible() && f.item(2)->isOpen());
        // Reopening hides that window's reopen action.
        QVERIFY(!f.view->openWindowActions.at(2)->isVisible());
    }

    // Window 1 is moved to (2500, 0) with a size of 200x200. This leaves (2000, 500) outside every
    // window: window 0 ends at x 1920 and window 1 now starts at 2500. Since every window is open,
    // the wall has nothing to offer there.
    void noMenuOnEmptyWallWithAllWindowsOpen()
    {
        f.item(1)->setPos(2500, 0);
        f.item(1)->setWindowSize(QSizeF(200, 200));
        // The answerer is given no entries to choose.
        MenuAnswerer none({});
        rightClick(QPointF(2000, 500));
        QCOMPARE(f.view->currentWindowIndex(), -1);
        QVERIFY(f.queued().isEmpty());
    }

    // The right button's press reaches the window, its release the menu: the
    // arrow keys must work as soon as the menu has closed, whatever its outcome.
    void keysWorkRightAfterTheMenu_data()
    {
        // One row chooses the entry and the other dismisses the menu with Escape; keys and mouse
        // must work afterwards in both cases.
        QTest::addColumn<bool>("choose");
        QTest::addColumn<QStringList>("menuCommands");
        QTest::newRow("entry chosen") << true << QStringList{"04104026"};
        QTest::newRow("dismissed with Escape") << false << QStringList{};
    }
    void keysWorkRightAfterTheMenu()
    {
        QFETCH(bool, choose);
        QFETCH(QStringList, menuCommands);
        f.zoomToOne(quarterCentre(2));
        const QPoint p = f.at(quarterCentre(2));
        QWidget *vp = f.view->viewport();
        {
            // The mode decides whether the answerer takes the path or presses Escape on the menu.
            MenuAnswerer menu(QStringList{"设置层级", "置于顶层"},
                              choose ? MenuAnswerer::Choose : MenuAnswerer::Escape);
            // As the windowing system delivers it: the press, then at once the
            // menu request; the release goes to the open menu.
            sendMouse(vp, QEvent::MouseButtonPress, p, Qt::RightButton, Qt::RightButton);
            // No release is sent here, matching the delivery order described above.
            QContextMenuEvent e(QContextMenuEvent::Mouse, p, vp->mapToGlobal(p));
            QApplication::sendEvent(vp, &e);
            QVERIFY(menu.answered());
        }
        QCOMPARE(f.queued(), menuCommands);
        // The right press made window 2 current, whatever happened to the menu.
        QCOMPARE(f.view->currentWindowIndex(), 2);

        f.clearQueue();
        f.view->setFocus();
        // Polls until the view accepts keys again before sending the key.
        QTRY_VERIFY(!f.view->keyRepeatBlocked);
        QTest::keyClick(f.view, Qt::Key_Right);
        // Window 2 starts at (0, 1080); a plain Right moves it 10 along x and queues one command.
        QCOMPARE(f.item(2)->pos(), QPointF(10, 1080));
        QCOMPARE(f.queued(), QStringList{"0201000a"});

        // The mouse reaches the window it presses, not the one the menu was for.
        QTRY_VERIFY(f.view->editState.mouseEditing);
        f.clearQueue();
        f.zoomToOne(quarterCentre(1));
        drag(vp, f.at(quarterCentre(1)),
             {f.at(quarterCentre(1) + QPointF(-25, 30)), f.at(quarterCentre(1) + QPointF(-50, 60))});
        // The drag ends 50 left and 60 down of the press, so window 1 moves from (1920, 0) to
        // (1870, 60) and becomes current, while window 2 stays where the key left it.
        QCOMPARE(f.item(1)->pos(), QPointF(1870, 60));
        QCOMPARE(f.item(2)->pos(), QPointF(10, 1080));
        QCOMPARE(f.view->currentWindowIndex(), 1);
    }

    void lockedPagesLockTheMenus()
    {
        // With the control pages locked, the right click on window 0 meets an answerer that has no
        // entries to choose.
        f.window->lockControlPages();
        MenuAnswerer none({});
        rightClick(quarterCentre(0));
    }

    void menusFollowTheLanguage()
    {
        // Index 1 gives English texts, 2 gives Russian and 0 gives Chinese. QTRY_COMPARE polls so
        // the retranslation can arrive through the event loop. Action texts count from 1 while the
        // action index counts from 0.
        f.window->changeLanguage(1);
        QTRY_COMPARE(f.view->inputSourceActions.at(0)->text(),
                     QStringLiteral("Select the input source1(Numeric keys1)"));
        QCOMPARE(f.view->layerMenu->title(), QStringLiteral("Layers"));
        f.window->changeLanguage(2);
        QTRY_COMPARE(f.view->inputSourceActions.at(1)->text(),
                     QStringLiteral("Выберите источник ввода2(цифровая клавиша2)"));
        QCOMPARE(f.view->adaptiveFillMenu->title(), QStringLiteral("Aдаптивное заполнение"));
        f.window->changeLanguage(0);
        QTRY_COMPARE(f.view->inputSourceActions.at(0)->text(), QStringLiteral("选择输入源1(数字键1)"));
    }

    // ---- Input buttons ----

    void dropGivesTheWindowUnderTheCursorItsSource_data()
    {
        QTest::addColumn<int>("setup");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QStringList>("commands");
        // Button 2 selects source id 2, giving the same command as menu entry 3. A frozen or solid
        // window is refused with an error, and an empty wall takes nothing.
        QTest::newRow("plain window") << int(Plain) << "" << QStringList{"012d0002"};
        QTest::newRow("frozen") << int(Frozen) << "窗口2为冻结模式，无法进行输入源切换！" << QStringList{};
        QTest::newRow("solid colour")
            << int(Solid) << "窗口2为纯色填充模式下，无法进行输入源切换！" << QStringList{};
        QTest::newRow("empty wall") << int(Closed) << "" << QStringList{};
    }
    void dropGivesTheWindowUnderTheCursorItsSource()
    {
        QFETCH(int, setup);
        QFETCH(QString, error);
        QFETCH(QStringList, commands);
        // Input 2 is sized so that an accepted drop crops window 1 to 1920x1080.
        InputSourceButton *b = f.window->inputSourceButtons.at(2);
        f.model()->setInputSize(2, QSize(1920, 1080));
        prepare(1, setup);
        // Window 0 is made current beforehand; the drop acts on the window under the cursor, not
        // on the current one.
        f.view->setCurrentWindowIndex(0);
        f.zoomToOne(quarterCentre(1));
        const QPoint target = f.view->viewport()->mapToGlobal(f.at(quarterCentre(1)));
        {
            DialogAnswerer answers = error.isEmpty() ? DialogAnswerer() : DialogAnswerer(DialogAnswerer::Ok);
            dropButton(b, target);
            if (!error.isEmpty()) {
                QVERIFY(answers.waitDone());
                QCOMPARE(answers.last().title, QStringLiteral("警告"));
                QCOMPARE(answers.last().text, error);
            }
        }
        QCOMPARE(f.queued(), commands);
        // The button is back at its own place after the drop, whatever the outcome.
        QCOMPARE(b->pos(), QPoint(20, 205));
        // When the drop lands on empty wall, no window is left current. In every other row, window
        // 1 becomes current, even when the source change is refused.
        QCOMPARE(f.view->currentWindowIndex(), setup == Closed ? -1 : 1);
        const InputChannel *w = f.item(1);
        const bool changed = !commands.isEmpty();
        // A refused drop leaves the record as it was: source 0 and a crop of 3840x2160.
        QCOMPARE(w->record().inputSourceId, changed ? 2 : 0);
        QCOMPARE(w->record().cropHEnd, changed ? 1920 : 3840);
        QCOMPARE(w->record().cropVEnd, changed ? 1080 : 2160);
    }

    // A move with only the right button held must neither move the button from its place at (20,
    // 175) nor start a drag. No release is sent.
    void rightButtonDoesNotDragAButton()
    {
        InputSourceButton *b = f.window->inputSourceButtons.at(0);
        const QPoint start = b->mapToGlobal(b->rect().center());
        QMouseEvent press(QEvent::MouseButtonPress, b->rect().center(), start, Qt::RightButton,
                          Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(b, &press);
        QMouseEvent move(QEvent::MouseMove, b->rect().center() + QPoint(300, 200), start + QPoint(300, 200),
                         Qt::NoButton, Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(b, &move);
        QCOMPARE(b->pos(), QPoint(20, 175));
        QVERIFY(!b->isDragging);
    }
};

// Builds the application and runs each private slot, once per data row where a row table exists.
QTEST_MAIN(TestWallMenus)
#include "tst_wallmenus.moc"
