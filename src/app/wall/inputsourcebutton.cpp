/*
 * Lets a push button be dragged with the left button, following the cursor in global coordinates;
 * on release it reports its source number and the drop point, then snaps back to homePos.
 */
#include "inputsourcebutton.h"

#include "qtcompat.h"

#include <QMouseEvent>

InputSourceButton::InputSourceButton(QWidget *parent) : QPushButton(parent)
{
    setMouseTracking(true);
}

void InputSourceButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        dragStartPos = lastDragPos = globalPointOf(event);
        isDragging = true;
    }
    QPushButton::mousePressEvent(event);
}

void InputSourceButton::mouseMoveEvent(QMouseEvent *event)
{
    if ((event->buttons() & Qt::LeftButton) && isDragging) {
        const QPoint cursor = globalPointOf(event);
        // Moves by the cursor's global delta since the last event, so the button keeps its offset
        // under the cursor.
        move(pos() + (cursor - lastDragPos));
        lastDragPos = cursor;
    }
    QPushButton::mouseMoveEvent(event);
}

void InputSourceButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && isDragging) {
        isDragging = false;
        emit releaseMouseLeft(sourceNumber, globalPointOf(event));
        move(homePos);
    }
    QPushButton::mouseReleaseEvent(event);
}
