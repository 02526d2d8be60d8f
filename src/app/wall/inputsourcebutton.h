#pragma once

#include <QPushButton>

// One of the four input buttons beside the wall. Dragged with the left button
// and dropped on a window, it gives that window its source; it then jumps back
// home. The picture size of its source is the wall model's.
class InputSourceButton : public QPushButton
{
    Q_OBJECT

public:
    explicit InputSourceButton(QWidget *parent = nullptr);

    void setHomePos(int x, int y) { homePos = QPoint(x, y); }

    // The source number 1..4.
    int sourceNumber = 1;
    QPoint dragStartPos;
    QPoint lastDragPos;
    bool isDragging = false;
    QPoint homePos;

signals:
    // The button's source number and the global position of the drop.
    void releaseMouseLeft(int InputSourceQPoint, QPoint pos);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
};
