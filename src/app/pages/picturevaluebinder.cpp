#include "picturevaluebinder.h"

#include "currentwindow.h"
#include "fieldtable.h"
#include "mymessagebox.h"
#include "qtcompat.h"
#include "wallmodel.h"
#include "windowrecord.h"

#include <QCoreApplication>
#include <QEvent>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimer>

#include <functional>

namespace {

// A picture value's edit takes only numbers in its range, but a number out of
// range can still be typed (it might become valid with more keys). Leaving the
// edit, or pressing Return, with such a number puts the window's value back and
// says why, once the edit has gone on (a box inside a focus change would take
// the focus again).
class OutOfRangeWatch : public QObject
{
public:
    OutOfRangeWatch(QLineEdit *edit, std::function<void()> refused)
        : QObject(edit), refused(std::move(refused))
    {
        edit->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *edit = static_cast<QLineEdit *>(watched);
        const bool leaving =
            event->type() == QEvent::FocusOut ||
            (event->type() == QEvent::KeyPress && (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Return ||
                                                   static_cast<QKeyEvent *>(event)->key() == Qt::Key_Enter));
        if (leaving && !edit->hasAcceptableInput() && !edit->text().isEmpty())
            refused();
        return false;
    }

private:
    std::function<void()> refused;
};

// Follows the pointer on a slider while a mouse button is held on it: only a
// click on the groove (or a drag) jumps the handle to the pointer; keys and the
// wheel step as usual. The slider's property `HeldAt` is the pointer's x while
// held and empty otherwise.
class PointerOnSlider : public QObject
{
public:
    static constexpr const char *HeldAt = "w4PointerHeldAt";
    explicit PointerOnSlider(QSlider *slider) : QObject(slider) { slider->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
            if (static_cast<QMouseEvent *>(event)->buttons() != Qt::NoButton)
                watched->setProperty(HeldAt, localPointOf(static_cast<QMouseEvent *>(event)).x());
            break;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent *>(event)->buttons() == Qt::NoButton)
                watched->setProperty(HeldAt, QVariant());
            break;
        default:
            break;
        }
        return false;
    }
};

} // namespace

PictureValueThrottle::PictureValueThrottle(w4::WallModel *model, CurrentWindow *current, QObject *parent)
    : QObject(parent), model(model), current(current), timer(new QTimer(this))
{
    timer->setInterval(w4::SliderThrottle::PeriodMs);
    connect(timer, &QTimer::timeout, this, &PictureValueThrottle::expired);
}

bool PictureValueThrottle::step(int index, int window)
{
    if (!throttle.admit(index, window))
        return false;
    model->resend(window, *w4::pictureField(index));
    timer->start(w4::SliderThrottle::PeriodMs);
    return true;
}

void PictureValueThrottle::release()
{
    timer->stop();
    throttle.reset();
}

void PictureValueThrottle::expired()
{
    timer->stop();
    const std::optional<w4::SliderThrottle::Held> held = throttle.expire();
    if (!held)
        return;
    // The pages moved on to another window meanwhile: its value was kept in
    // that window's record, and the slider now shows another one.
    if (held->window < 0 || held->window > 3 || held->window != current->index()) {
        throttle.reset();
        return;
    }
    model->resend(held->window, *w4::pictureField(held->index));
    timer->start(w4::SliderThrottle::PeriodMs);
}

PictureValueBinder::PictureValueBinder(QSlider *slider, QLineEdit *edit, int index, w4::WallModel *model,
                                       CurrentWindow *current, PictureValueThrottle *throttle,
                                       QWidget *messageParent)
    : QObject(slider), slider(slider), edit(edit), index(index), model(model), current(current),
      throttle(throttle), messageParent(messageParent)
{
    const w4::PictureValueInfo info = w4::pictureValueInfo(index);
    slider->setRange(info.minimum, info.maximum);
    edit->setValidator(new QIntValidator(info.minimum, info.maximum, edit));
    connect(slider, &QSlider::valueChanged, this, &PictureValueBinder::sliderMoved);
    new PointerOnSlider(slider);
    connect(slider, &QSlider::actionTriggered, this, &PictureValueBinder::sliderAction);
    connect(edit, &QLineEdit::editingFinished, this, &PictureValueBinder::editFinished);
    new OutOfRangeWatch(edit, [this] { editRefused(); });
    connect(slider, &QSlider::sliderReleased, this, &PictureValueBinder::sliderReleased);
}

// Every step reaches the record and the edit; the device gets one value per
// throttle period while the slider moves.
void PictureValueBinder::sliderMoved(int value)
{
    const int window = current->index();
    edit->setText(QString::number(value));
    model->setValue(window, *w4::pictureField(index), value, w4::WallModel::Send::Never);
    throttle->step(index, window);
}

// The value let go at always goes out, even inside a throttle period.
void PictureValueBinder::sliderReleased()
{
    throttle->release();
    model->resend(current->index(), *w4::pictureField(index));
}

// An edit that leaves the value as it was (focus moving on) sends nothing.
void PictureValueBinder::editFinished()
{
    const int typed = edit->text().toInt();
    const int window = current->index();
    const w4::WindowField field = *w4::pictureField(index);
    if (model->value(window, field) == typed)
        return;
    {
        // The slider follows the edit; its own handler would send once more.
        const QSignalBlocker quiet(slider);
        slider->setValue(typed);
    }
    model->setValue(window, field, typed);
}

// The value typed is out of range: the edit shows the window's value again
// (so nothing is sent when it is left), and the user is told the range.
void PictureValueBinder::editRefused()
{
    edit->setText(QString::number(w4::pictureValue(model->record(current->index()), index)));
    const w4::PictureValueInfo info = w4::pictureValueInfo(index);
    QTimer::singleShot(0, this, [this, info] {
        // The texts are catalogued with the main window's.
        MyMessageBox::error(messageParent, QCoreApplication::translate("MainWindow", "错误"),
                            QCoreApplication::translate("MainWindow", "请输入%1到%2之间的数值")
                                .arg(info.minimum)
                                .arg(info.maximum));
    });
}

void PictureValueBinder::sliderAction()
{
    const QVariant heldAt = slider->property(PointerOnSlider::HeldAt);
    if (!heldAt.isValid())
        return;
    slider->setValue(
        w4::sliderJumpValue(heldAt.toDouble(), slider->width(), slider->minimum(), slider->maximum()));
}
