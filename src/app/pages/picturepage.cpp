/*
 * Hosts the seven slider and edit pairs for the current window's picture values, and their reset.
 * bind hands each pair to a PictureValueBinder, which carries all traffic between the widgets and
 * the model; the page itself only maps an index to its widgets and runs the reset. The reset asks
 * first, then walks the model's reset steps in order, running a waiting dialog with exec after
 * each step, and emits pictureReset at the end. bind must run before resetPicture does anything.
 */
#include "picturepage.h"

#include "currentwindow.h"
#include "interfacelanguage.h"
#include "mymessagebox.h"
#include "picturevaluebinder.h"
#include "ui_picturepage.h"
#include "waitingwidget.h"
#include "wallmodel.h"
#include "windowfeatures.h"

#include <QCoreApplication>
#include <QEvent>

PicturePage::PicturePage(QWidget *parent) : QWidget(parent), ui(new Ui::PicturePage)
{
    ui->setupUi(this);
}

PicturePage::~PicturePage() = default;

void PicturePage::bind(w4::WallModel *wallModel, CurrentWindow *currentWindow, PictureValueThrottle *throttle,
                       const InterfaceLanguage *uiLanguage, QWidget *parentForDialogs)
{
    model = wallModel;
    current = currentWindow;
    language = uiLanguage;
    dialogParent = parentForDialogs;
    for (int i = 0; i < ValueCount; ++i) {
        // The binder is not kept here: it is a child of its slider and is deleted with it.
        new PictureValueBinder(slider(i), edit(i), i, model, current, throttle, dialogParent);
        // Clicking the groove jumps instead of stepping.
        slider(i)->setPageStep(0);
    }
}

QSlider *PicturePage::slider(int index) const
{
    // The index must be 0..6; the slider, edit and label tables share this order, so entry k of
    // each names the same value.
    QSlider *const sliders[ValueCount] = {
        ui->hSdr_luminance,        ui->hSdr_contrastRatio, ui->hSdr_saturability,
        ui->hSdr_colorTemperature, ui->hSdr_hue,           ui->hSdr_horizontalSharpness,
        ui->hSdr_verticalSharpness};
    return sliders[index];
}

QLineEdit *PicturePage::edit(int index) const
{
    QLineEdit *const edits[ValueCount] = {
        ui->ldt_luminance, ui->ldt_contrastRatio,       ui->ldt_saturability,     ui->ldt_colorTemperature,
        ui->ldt_hue,       ui->ldt_horizontalSharpness, ui->ldt_verticalSharpness};
    return edits[index];
}

QLabel *PicturePage::label(int index) const
{
    QLabel *const labels[ValueCount] = {
        ui->label_luminance,        ui->label_contrastRatio, ui->label_saturability,
        ui->label_colorTemperature, ui->label_hue,           ui->label_horizontalSharpness,
        ui->label_verticalSharpness};
    return labels[index];
}

void PicturePage::on_btn_page2Reset_clicked()
{
    resetPicture();
}

// Seven values back to their defaults, each followed by a short pause so the
// device takes them one at a time. The texts are catalogued with the main
// window's.
void PicturePage::resetPicture()
{
    // Before bind there is no model, and the reset does nothing.
    if (!model)
        return;
    if (!MyMessageBox::question(dialogParent, QCoreApplication::translate("MainWindow", "警告"),
                                QCoreApplication::translate("MainWindow", "确定要重置吗？")))
        return;
    // Taken once, before the loop, so every step goes to the same window.
    const int window = current->index();
    for (int k = 0; k < int(w4::pictureResetSteps().size()); ++k) {
        model->resetPictureStep(window, k);
        // %1 is the step counted from 1 (k + 1), so the first dialog shows 1 and the last shows
        // the number of steps.
        WaitingWidget wait(QCoreApplication::translate("MainWindow", "请稍等(7/%1)").arg(k + 1), 100,
                           language->waitingDialogSize());
        wait.exec();
    }
    emit pictureReset();
}

void PicturePage::retranslate()
{
    ui->retranslateUi(this);
}

void PicturePage::changeEvent(QEvent *event)
{
    // A language change reaches retranslate here; the base class still handles the event
    // afterwards.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}
