// Control pages: the current window's position, size and crop (view page) and
// its features (show, freeze, solid colour, level, audio).
#include "commands.h"
#include "cropeditor.h"
#include "currentwindow.h"
#include "devicesession.h"
#include "mainwindow.h"
#include "mainwindow_pageswall.h"
#include "mymessagebox.h"
#include "ui_mainwindow.h"
#include "wallmodel.h"

#include <QColorDialog>
#include <QSignalBlocker>

// ---- Position and size ----------------------------------------------------------

bool MainWindow::checkWindowGeometry()
{
    // All four typed values are checked together against the wall's size, so an edit to one field
    // is refused whenever the four as they stand would leave the wall.
    const int sw = int(wall->wallSize().width());
    const int sh = int(wall->wallSize().height());
    if (w4::windowFitsWall(ui->ldt_PosX->text().toInt(), ui->ldt_PosY->text().toInt(),
                           ui->ldt_Width->text().toInt(), ui->ldt_Heigh->text().toInt(), QSize(sw, sh)))
        return true;
    // On refusal every field is put back from the current window (position from the wall, size
    // from its record), so the next "nothing new" test compares against what is shown; without a
    // record the typed values stay.
    const int window = current->index();
    if (const w4::WindowRecord *r = recordOf(window)) {
        const QPointF pos = wall->position(window);
        ui->ldt_PosX->setText(QString::number(int(pos.x())));
        ui->ldt_PosY->setText(QString::number(int(pos.y())));
        ui->ldt_Width->setText(QString::number(int(r->windowRect.width())));
        ui->ldt_Heigh->setText(QString::number(int(r->windowRect.height())));
    }
    // The message names the wall's own size: a 3840 by 2160 wall gives "超出3840X2160分辨率".
    MyMessageBox::error(this, tr("错误"), tr("超出%1X%2分辨率").arg(sw).arg(sh));
    return false;
}

// The value the field shows for window `window` when nothing was typed.
int MainWindow::shownGeometry(int window, w4::GeometryField field)
{
    // This is the baseline that edit handlers compare typed text against to tell a real change
    // from a field merely left.
    return deviceSession->wall()->value(window, w4::windowField(field));
}

// The field's value indexes the array below; PosX is index 0, as the put-back further down relies
// on.
void MainWindow::onGeometryEdited(w4::GeometryField field)
{
    QLineEdit *const fields[] = {ui->ldt_PosX, ui->ldt_PosY, ui->ldt_Width, ui->ldt_Heigh};
    // Focus moving on, or a refused value put back: nothing new to send.
    if (fields[int(field)]->text().toInt() == shownGeometry(current->index(), field))
        return;
    // Only an X position edit is stopped here for want of an editable session; the other three
    // fields go on to the wall check and the model.
    if (field == w4::GeometryField::PosX && !deviceSession->state().editable()) {
        // Put back before the box takes the focus: a field left holding the
        // refused value would send it once a link is there and it is left.
        fields[0]->setText(QString::number(shownGeometry(current->index(), field)));
        // The session is not editable here, so this only shows the "connect first" box.
        checkConnected();
        return;
    }
    // A refused geometry has already restored the fields and told the user.
    if (!checkWindowGeometry())
        return;
    const int window = current->index();
    if (!recordOf(window))
        return;
    // The typed value goes to the model; sending it on is the wall model's part.
    deviceSession->wall()->setValue(window, w4::windowField(field), fields[int(field)]->text().toInt());
}

// ---- Crop -------------------------------------------------------------------------

void MainWindow::onCropEdited(w4::CropField field)
{
    const int window = current->index();
    const w4::WindowRecord *r = recordOf(window);
    if (!r)
        return;
    // The array is indexed by the crop field's value, in the order horizontal start, vertical
    // start, horizontal end, vertical end.
    QLineEdit *const edits[] = {ui->ldt_HorizontalStartLocation, ui->ldt_VerticalStartLocation,
                                ui->ldt_HorizontalEndLocation, ui->ldt_VerticalEndLocation};
    QLineEdit *edit = edits[int(field)];
    const int value = edit->text().toInt();
    // Focus moving on, or a refused value put back: nothing new to send.
    if (value == w4::cropFieldValue(*r, field))
        return;
    if (!checkWindowGeometry())
        return;
    // The source's resolution is taken before the change, both for the refusal text and to scale
    // the crop editor's item.
    const QSize source = wall->sourceResolution(r->inputSourceId);
    // Each refusal shows the record's value again, which makes the next focus change a no-op
    // through the equality test above.
    switch (deviceSession->wall()->setCrop(window, field, value)) {
    case w4::CropRefusal::None:
        break;
    case w4::CropRefusal::StartNotBelowEnd:
        edit->setText(QString::number(w4::cropFieldValue(*r, field)));
        MyMessageBox::error(this, tr("错误"), tr("起始位置不能大于结束位置！"));
        return;
    case w4::CropRefusal::EndBeyondSource:
        edit->setText(QString::number(w4::cropFieldValue(*r, field)));
        MyMessageBox::error(this, tr("错误"),
                            (field == w4::CropField::HEnd ? tr("结束位置不能大于输入源分辨率(%1x%2)！")
                                                          : tr("结束位置不能大于输入源分辨率(%1x%2) ！"))
                                .arg(source.width())
                                .arg(source.height()));
        return;
    }
    // The editor's item is placed from the record's crop area, scaled from source pixels into the
    // editor's frame.
    wall->moveCropItem(w4::cropItemGeometry(w4::cropAreaOf(*r), w4::sourceScale(source)));
}

// The crop editor reports in its own 3840 x 2160 frame; the record and the device
// take source pixels.
void MainWindow::changeSliceInfo(int mode, int HStart, int VStart, int HEnd, int VEnd)
{
    const int window = current->index();
    const w4::WindowRecord *r = recordOf(window);
    // Modes outside Left..All are ignored; Left, Top, Right and Bottom each update one field, All
    // updates all four.
    if (!r || mode < w4::CropModeLeft || mode > w4::CropModeAll)
        return;
    const w4::SourceScale scale = w4::sourceScale(wall->sourceResolution(r->inputSourceId));
    // The scale comes from the current window's source, so the same editor rectangle gives
    // different pixel values for different inputs.
    const w4::CropArea a = w4::editorToSource({HStart, VStart, HEnd, VEnd}, scale);
    if (mode == w4::CropModeLeft || mode == w4::CropModeAll)
        ui->ldt_HorizontalStartLocation->setText(QString::number(a.hStart));
    if (mode == w4::CropModeTop || mode == w4::CropModeAll)
        ui->ldt_VerticalStartLocation->setText(QString::number(a.vStart));
    if (mode == w4::CropModeRight || mode == w4::CropModeAll)
        ui->ldt_HorizontalEndLocation->setText(QString::number(a.hEnd));
    if (mode == w4::CropModeBottom || mode == w4::CropModeAll)
        ui->ldt_VerticalEndLocation->setText(QString::number(a.vEnd));
    // The fields are written before the model takes the crop, so the page already shows the new
    // values when the model acts.
    deviceSession->wall()->setEditorCrop(window, mode, a);
}

// ---- Window features ------------------------------------------------------------

void MainWindow::onShowWindowChanged(int state)
{
    const int window = current->index();
    const w4::WindowRecord *r = recordOf(window);
    if (!r)
        return;
    // No value means the box's state asks for nothing different from the record, and nothing is
    // done.
    const std::optional<bool> shown = w4::flagChange(state, r->isShown);
    if (!shown)
        return;
    // The wall's menu entry sends it, and the box once more, as ever.
    if (*shown)
        wall->openWindow(window);
    else
        wall->closeWindow(window);
    deviceSession->wall()->setValue(window, w4::WindowField::IsShown, *shown ? 1 : 0,
                                    w4::WallModel::Send::Always);
}

void MainWindow::onFreezeWindowChanged(int state)
{
    const int window = current->index();
    const w4::WindowRecord *r = recordOf(window);
    if (!r)
        return;
    if (const std::optional<bool> frozen = w4::flagChange(state, r->isFrozen)) {
        deviceSession->wall()->setValue(window, w4::WindowField::IsFrozen, *frozen ? 1 : 0);
        if (*frozen)
            applyFrozenLock();
        else
            unlockForWindow();
    }
    // The page is refreshed even when nothing changed, so the box returns to what the record says.
    changeUIBaseSelectChannel(current->index() + 1);
}

void MainWindow::on_ptn_FreezeAllWindow_clicked()
{
    const w4::WindowRecord *shown = recordOf(current->index());
    if (!shown)
        return;
    // The direction follows the current window only: if it is frozen, every window is unfrozen,
    // otherwise every one is frozen; the button then names the opposite action.
    const bool freeze = !shown->isFrozen;
    deviceSession->wall()->freezeAll(freeze);
    ui->ptn_FreezeAllWindow->setText(freeze ? tr("全部解冻") : tr("全部冻结"));
    refreshCurrentWindow();
}

// The hidden "freeze all" box of the form is superseded by the button.
void MainWindow::on_ckx_freezeAllWindows_stateChanged(int) {}

void MainWindow::onSolidColorChanged(int state)
{
    const int window = current->index();
    const w4::WindowRecord *r = recordOf(window);
    if (!r)
        return;
    if (const std::optional<bool> solid = w4::flagChange(state, r->isColorSolid)) {
        // The colour edits and the palette button work only while the window is filled with a
        // solid colour.
        for (QWidget *w :
             {static_cast<QWidget *>(ui->ldt_colorR), static_cast<QWidget *>(ui->ldt_colorG),
              static_cast<QWidget *>(ui->ldt_colorB), static_cast<QWidget *>(ui->btn_openColorPalette)})
            w->setEnabled(*solid);
        deviceSession->wall()->setValue(window, w4::WindowField::IsColorSolid, *solid ? 1 : 0);
    }
    refreshCurrentWindow();
}

void MainWindow::onColorEdited(w4::ColorChannel channel)
{
    const int window = current->index();
    if (!recordOf(window))
        return;
    QLineEdit *edits[] = {ui->ldt_colorR, ui->ldt_colorG, ui->ldt_colorB};
    const w4::WindowField fields[] = {w4::WindowField::ColorR, w4::WindowField::ColorG,
                                      w4::WindowField::ColorB};
    // The channel indexes both arrays, red, green, blue in that order.
    deviceSession->wall()->setValue(window, fields[int(channel)], edits[int(channel)]->text().toInt());
}

void MainWindow::on_btn_openColorPalette_clicked()
{
    const w4::WindowRecord *r = recordOf(current->index());
    if (!r)
        return;
    // The dialog is made once and reused; the direct connection lets the chosen colour be applied
    // before exec() returns.
    if (!colorDialog) {
        colorDialog = new QColorDialog(this);
        colorDialog->setObjectName(QStringLiteral("colorDialog"));
        connect(colorDialog, &QColorDialog::colorSelected, this, &MainWindow::onPaletteColorSelected,
                Qt::DirectConnection);
    }
    // A record with any part outside 0..255 opens the dialog with an invalid colour instead of
    // building one from out-of-range parts.
    auto inRange = [](int c) { return c >= 0 && c <= 255; };
    colorDialog->setCurrentColor(inRange(r->colorR) && inRange(r->colorG) && inRange(r->colorB)
                                     ? QColor(r->colorR, r->colorG, r->colorB)
                                     : QColor());
    colorDialog->exec();
}

// The three parts of a colour leave one per send tick, like any queued commands.
void MainWindow::onPaletteColorSelected(const QColor &color)
{
    const int window = current->index();
    if (!recordOf(window))
        return;
    // The three edits show the chosen parts before the model queues them, so the page agrees with
    // what is being sent.
    ui->ldt_colorR->setText(QString::number(color.red()));
    ui->ldt_colorG->setText(QString::number(color.green()));
    ui->ldt_colorB->setText(QString::number(color.blue()));
    deviceSession->wall()->setColour(window, color.red(), color.green(), color.blue());
}

void MainWindow::onWindowLevelChanged(int index)
{
    // A selector that disagrees with the current window was moved programmatically; the page is
    // brought back to the current window and nothing is sent.
    if (ui->currentChannelCBox->currentIndex() != current->index()) {
        // The selector moved with a change of the current window, not by the user.
        changeUIBaseSelectChannel(current->index() + 1);
        return;
    }
    if (recordOf(current->index()) && index >= 0)
        deviceSession->wall()->setLevel(current->index(), index + 1);
}

void MainWindow::onAudioChanged(int state)
{
    const int window = current->index();
    // Partially checked states are ignored; only a clear on or off is applied.
    if (!recordOf(window) || (state != Qt::Checked && state != Qt::Unchecked))
        return;
    // A true result means the model took the value and the box already shows it.
    if (deviceSession->wall()->setValue(window, w4::WindowField::AudioEnabled, state == Qt::Checked ? 1 : 0))
        return;
    // Refused (no input to play): the box shows the record again.
    const QSignalBlocker quiet(ui->ckx_enableAudio);
    ui->ckx_enableAudio->setChecked(recordOf(window)->audioEnabled);
}
