#pragma once

#include "sliderpairs.h"

#include <QObject>

class CurrentWindow;
class QLineEdit;
class QSlider;
class QTimer;
class QWidget;

namespace w4 {
class WallModel;
}

// The one throttle period of all picture sliders: a step of any slider inside it
// is held back (the last one wins) and sent when it ends.
class PictureValueThrottle : public QObject
{
    Q_OBJECT

public:
    PictureValueThrottle(w4::WallModel *model, CurrentWindow *current, QObject *parent);

    // A step of picture value `index` on `window`; true when it was sent now.
    bool step(int index, int window);
    // A slider was let go: the period ends at once.
    void release();
    bool isActive() const { return throttle.isActive(); }

private:
    void expired();

    w4::WallModel *model;
    CurrentWindow *current;
    QTimer *timer;
    w4::SliderThrottle throttle;
};

// Ties one slider and its line edit to picture value `index` of the current
// window: every step reaches the model and the edit, the device gets them
// through the shared throttle, a release always sends, a click on the groove
// jumps there, and a number typed out of range is put back with a message.
class PictureValueBinder : public QObject
{
    Q_OBJECT

public:
    PictureValueBinder(QSlider *slider, QLineEdit *edit, int index, w4::WallModel *model,
                       CurrentWindow *current, PictureValueThrottle *throttle, QWidget *messageParent);

private:
    void sliderMoved(int value);
    void sliderReleased();
    void editFinished();
    void editRefused();
    void sliderAction();

    QSlider *slider;
    QLineEdit *edit;
    int index;
    w4::WallModel *model;
    CurrentWindow *current;
    PictureValueThrottle *throttle;
    QWidget *messageParent;
};
