// The wall view's keys, Page Up / Page Down resizing and double-click snapping.
#include "commands.h"
#include "inputchannel.h"
#include "resolutionratioscene.h"
#include "userview.h"
#include "viewmoves.h"
#include "wallmodel.h"

#include <QKeyEvent>
#include <QMouseEvent>

// Every key turns mouse editing off, and the 500 ms single shot turns it back on only once keys
// have stopped for that long. While editable, a key reaches keyCommand only with a current window
// 0..3 and outside the 40 ms repeat block; otherwise it goes to the base view. changeRightMenuInfo
// is emitted for every key while editable, handled or not.
void UserView::keyPressEvent(QKeyEvent *event)
{
    editState.mouseEditing = false;
    if (editState.editable()) {
        if (currentWindowIndex() < 0 || currentWindowIndex() > 3 || keyRepeatBlocked)
            QGraphicsView::keyPressEvent(event);
        else
            keyCommand(event->key(), w4::keyStep(event->modifiers()));
        emit changeRightMenuInfo();
    }
    mouseResumeTimer.start(500);
}

void UserView::keyCommand(int key, int step)
{
    if (!editState.keyEditing || !wall)
        return;
    InputChannel *item = currentWindow();
    // A frozen window is locked against every edit, as it is under the mouse
    // and on the pages.
    if (!item || item->record().isFrozen)
        return;
    const int ww = currentWindowIndex();

    // Keys not listed return from the default case before item->update, so they never start the 40
    // ms repeat block.
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        wall->moveByKey(ww, key, step);
        break;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        wall->resizeByKey(ww, key == Qt::Key_PageUp, step);
        viewport()->update();
        break;
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_T:
        // Home passes operation 2, End 3 and T 1 to changeLayer.
        wall->changeLayer(ww, key == Qt::Key_Home ? 2 : key == Qt::Key_End ? 3 : 1);
        break;
    case Qt::Key_1:
    case Qt::Key_2:
    case Qt::Key_3:
    case Qt::Key_4:
        // Keys 1..4 give 0-based sources 0..3, the same values the input source menu passes after
        // subtracting one.
        wall->setSource(ww, key - Qt::Key_1);
        break;
    case Qt::Key_R:
        wall->rotateStep(ww);
        break;
    default:
        return;
    }
    item->update();
    keyRepeatBlocked = true;
    keyRepeatTimer.start(40);
}

// Dereferences currentWindow without a check, so callers first make sure the current index is
// 0..3. hitRegion is marked as snapped before the model moves the window.
void UserView::snapCurrentWindow()
{
    InputChannel *item = currentWindow();
    item->hitRegion = w4::HitSnapped;
    int rows = 1, columns = 1;
    // rows and columns stay 1 x 1 unless parseLayoutName sets them from the scene's layout name.
    w4::parseLayoutName(currentScene()->currentLayoutName, &rows, &columns);
    if (wall)
        wall->snapToGrid(currentWindowIndex(), rows, columns);
}

void UserView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (editState.editable()) {
        if (currentWindowIndex() < 0 || currentWindowIndex() > 3)
            return;
        // A frozen window is never snapped; the event still goes on to the base view.
        if (!currentWindow()->record().isFrozen)
            snapCurrentWindow();
    }
    QGraphicsView::mouseDoubleClickEvent(event);
}
