// The wall view's context menus: the window menu over an open window and the
// menu that reopens closed windows over empty wall.
#include "commands.h"
#include "inputchannel.h"
#include "interfacelanguage.h"
#include "menutexts.h"
#include "mymessagebox.h"
#include "resolutionratioscene.h"
#include "userview.h"
#include "wallmodel.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

namespace {

// Entries start with empty text; retranslateMenus fills in every text, so it must run after they
// exist.
QList<QAction *> addEntries(QMenu *menu, int count, bool checkable)
{
    QList<QAction *> actions;
    for (int i = 0; i < count; ++i) {
        QAction *a = menu->addAction(QString());
        a->setCheckable(checkable);
        actions << a;
    }
    return actions;
}

// Exactly one entry of a group carries the mark.
void markOnly(const QList<QAction *> &actions, int index)
{
    for (int i = 0; i < actions.size(); ++i)
        actions.at(i)->setChecked(i == index);
}

} // namespace

void UserView::buildMenus()
{
    openWindowMenu = new QMenu(this);
    // The reopen entries start hidden; syncOpenWindowMenu and closeWindow show the ones for closed
    // windows.
    openWindowActions = addEntries(openWindowMenu, 4, false);
    for (int i = 0; i < 4; ++i) {
        openWindowActions.at(i)->setVisible(false);
        connect(openWindowActions.at(i), &QAction::triggered, this, [this, i] {
            // Queues the window parameter 0x2b with value 1 first, then openWindow sets IsShown in
            // the model, hides the entry and emits changeRightMenuInfo.
            queueCommand(w4::windowParameterCommand(i, 0x2b, 1));
            openWindow(i);
        });
    }

    windowMenu = new QMenu(this);
    windowMenu->setStyleSheet(QStringLiteral("font-family: 'Microsoft YaHei'; font-size: 9pt;"));

    audioOutMenu = windowMenu->addMenu(QString());
    audioOutActions = addEntries(audioOutMenu, 3, true);
    // The initial marks: audio entry 0, first row rotation entry 1 (off), video generation,
    // rotation 0 and adaptive fill entry 0 (on).
    audioOutActions.at(0)->setChecked(true);
    firstRowRotateMenu = windowMenu->addMenu(QString());
    firstRowRotateActions = addEntries(firstRowRotateMenu, 2, true);
    firstRowRotateActions.at(1)->setChecked(true);
    windowMenu->addSeparator();
    inputSourceMenu = windowMenu->addMenu(QString());
    inputSourceActions = addEntries(inputSourceMenu, 4, false);
    layerMenu = windowMenu->addMenu(QString());
    layerActions = addEntries(layerMenu, 4, false);
    videoGenMenu = windowMenu->addMenu(QString());
    videoGenActions = addEntries(videoGenMenu, 2, true);
    videoGenActions.at(0)->setChecked(true);
    rotationMenu = windowMenu->addMenu(QString());
    rotationActions = addEntries(rotationMenu, 4, true);
    rotationActions.at(0)->setChecked(true);
    adaptiveFillMenu = windowMenu->addMenu(QString());
    adaptiveFillActions = addEntries(adaptiveFillMenu, 2, true);
    adaptiveFillActions.at(0)->setChecked(true);
    windowMenu->addSeparator();
    windowActions << windowMenu->addAction(QString());

    for (int i = 0; i < 3; ++i)
        connect(audioOutActions.at(i), &QAction::triggered, this, [this, i] { chooseAudioOut(i); });
    // In each two-entry group, entry 0 means on and entry 1 means off.
    for (int i = 0; i < 2; ++i) {
        connect(firstRowRotateActions.at(i), &QAction::triggered, this,
                [this, i] { chooseFirstRowRotation(i == 0); });
        connect(videoGenActions.at(i), &QAction::triggered, this, [this, i] { chooseVideoGen(i == 0); });
        connect(adaptiveFillActions.at(i), &QAction::triggered, this,
                [this, i] { chooseAdaptiveFill(i == 0); });
    }
    for (int i = 0; i < 4; ++i) {
        // Input source entries pass 1..4, layer entries operations 1..4 and rotation entries 0,
        // 90, 180 and 270 degrees.
        connect(inputSourceActions.at(i), &QAction::triggered, this, [this, i] { chooseInputSource(i + 1); });
        connect(layerActions.at(i), &QAction::triggered, this, [this, i] { chooseLayer(i + 1); });
        connect(rotationActions.at(i), &QAction::triggered, this, [this, i] { chooseRotation(90 * i); });
    }
    connect(windowActions.at(0), &QAction::triggered, this, &UserView::closeCurrentWindow);
    retranslateMenus();
}

void UserView::retranslateMenus()
{
    // Without a language, row texts come in language 0.
    const int lang = language ? language->index() : 0;
    auto text = [lang](int row) { return menuText(row, lang); };
    for (int i = 0; i < openWindowActions.size(); ++i)
        openWindowActions.at(i)->setText(text(0) + QString::number(i + 1));
    audioOutMenu->setTitle(text(11));
    for (int i = 0; i < 3; ++i)
        audioOutActions.at(i)->setText(text(12 + i));
    firstRowRotateMenu->setTitle(text(24));
    inputSourceMenu->setTitle(text(1));
    for (int i = 0; i < 4; ++i) {
        const QString n = QString::number(i + 1);
        inputSourceActions.at(i)->setText(text(6) + n + tr("(数字键") + n + QStringLiteral(")"));
        layerActions.at(i)->setText(text(7 + i));
        rotationActions.at(i)->setText(text(19 + i));
    }
    layerMenu->setTitle(text(2));
    videoGenMenu->setTitle(text(15));
    rotationMenu->setTitle(text(18));
    adaptiveFillMenu->setTitle(text(23));
    // The three on/off groups share rows 16 (on) and 17 (off).
    for (const QList<QAction *> &pair : {firstRowRotateActions, videoGenActions, adaptiveFillActions}) {
        pair.at(0)->setText(text(16));
        pair.at(1)->setText(text(17));
    }
    windowActions.at(0)->setText(text(4));
}

void UserView::setMenusEnabled(bool enabled)
{
    openWindowMenu->setEnabled(enabled);
    windowMenu->setEnabled(enabled);
}

void UserView::markRotation(int degrees)
{
    // 270 degrees marks entry 3; a value that is not 0, 90, 180 or 270 leaves no entry marked.
    markOnly(rotationActions, degrees / 90);
}

void UserView::showContextMenu(const QPoint &pos)
{
    contextMenuPos = pos;
    // selectWindowAt sets or clears the current window before the enabled checks, so a disabled
    // menu still changes the selection.
    if (selectWindowAt(pos)) {
        if (!windowMenu->isEnabled())
            return;
        const InputChannel *item = currentWindow();
        const w4::WindowRecord &r = item->record();
        const bool flags[4] = {r.rotation0, r.rotation90, r.rotation180, r.rotation270};
        int marked = 0;
        // The loop runs from 3 down, so the lowest set flag wins; with rotation90 and rotation270
        // both set, entry 1 is marked, and with none set, entry 0.
        for (int i = 3; i >= 0; --i)
            if (flags[i])
                marked = i;
        markOnly(rotationActions, marked);
        markOnly(adaptiveFillActions, item->adaptiveFill ? 0 : 1);
        windowMenu->exec(QCursor::pos());
        letGoAfterMenu();
        return;
    }
    if (!openWindowMenu->isEnabled())
        return;
    // The reopen menu opens only when at least one entry is visible, that is, when some window of
    // the shown scene is closed.
    for (QAction *a : openWindowActions)
        if (a->isVisible()) {
            openWindowMenu->exec(QCursor::pos());
            letGoAfterMenu();
            return;
        }
}

// An open menu takes every mouse release, so the window pressed when it opened
// never hears its button go up and the scene would go on sending it the mouse
// (the next press on another window would reach it). Whatever the menu's
// outcome, nothing holds a window any more once it has closed.
void UserView::letGoAfterMenu()
{
    // Ungrabbing ends the scene's delivery of the mouse to the pressed window.
    if (QGraphicsItem *grabber = currentScene()->mouseGrabberItem())
        grabber->ungrabMouse();
    for (int i = 0; i < 4; ++i)
        if (InputChannel *item = window(i))
            item->hitRegion = w4::HitNone;
    dragWindow = -1;
    setDragTicking(false);
    // Turns key editing back on after the menu.
    editState.keyEditing = true;
}

// ---- Entries -------------------------------------------------------------------

void UserView::chooseInputSource(int source)
{
    InputChannel *item = currentWindow();
    if (!item || !wall)
        return;
    // A solid color window keeps its source; the menu warns and changes nothing.
    if (item->record().isColorSolid) {
        MyMessageBox::warning(nullptr, tr("警告"), tr("纯色填充模式下禁止切换输入源"));
        return;
    }
    // The menu changes the source of a frozen window too.
    wall->setSource(currentWindowIndex(), source - 1, true);
}

void UserView::chooseLayer(int operation)
{
    if (!currentWindow() || !wall)
        return;
    // The scene's signal is emitted only when changeLayer reports a change.
    if (wall->changeLayer(currentWindowIndex(), operation))
        emit currentScene()->changeRightMenuInfo();
}

void UserView::chooseAudioOut(int option)
{
    // Entry order maps to modes: 0 all ports, 1 port 1 only, 2 disabled. The mark moves even
    // without a model.
    static const w4::AudioOutMode modes[] = {w4::AudioOutMode::AllPorts, w4::AudioOutMode::Port1Only,
                                             w4::AudioOutMode::Disabled};
    if (wall)
        wall->setAudioOutput(modes[option]);
    markOnly(audioOutActions, option);
}

void UserView::chooseVideoGen(bool on)
{
    if (wall)
        wall->setVideoGen(on);
    markOnly(videoGenActions, on ? 0 : 1);
}

void UserView::chooseRotation(int degrees)
{
    InputChannel *item = currentWindow();
    if (!item || !wall)
        return;
    // A checkable entry toggles itself when triggered, so the marks are reset from the record's
    // rotation whether or not the rotation was refused.
    if (item->record().isColorSolid) {
        MyMessageBox::warning(nullptr, tr("警告"), tr("纯色填充模式下禁止旋转"));
        markRotation(item->record().rotation);
        return;
    }
    wall->rotateTo(currentWindowIndex(), degrees);
    markRotation(item->record().rotation);
}

void UserView::chooseAdaptiveFill(bool on)
{
    InputChannel *item = currentWindow();
    if (!item)
        return;
    // The 0x37 parameter is queued only when the value changes; choosing the current setting sends
    // nothing.
    if (item->adaptiveFill != on) {
        item->adaptiveFill = on;
        queueCommand(w4::windowParameterCommand(currentWindowIndex(), 0x37, on ? 1 : 0));
    }
    markOnly(adaptiveFillActions, item->adaptiveFill ? 0 : 1);
}

void UserView::chooseFirstRowRotation(bool on)
{
    markOnly(firstRowRotateActions, on ? 0 : 1);
    // Sends one of two fixed commands without checking for a model or a current window.
    queueCommand(on ? QStringLiteral("04150001") : QStringLiteral("04150000"));
}

void UserView::closeCurrentWindow()
{
    if (currentWindowIndex() < 0 || currentWindowIndex() > 3)
        return;
    // Queues parameter 0x2b with value 0, closes the window in the model and shows its reopen
    // entry, then leaves the view acting on no window.
    queueCommand(w4::windowParameterCommand(currentWindowIndex(), 0x2b, 0));
    closeWindow(currentWindowIndex());
    setCurrentWindowIndex(-1);
}
