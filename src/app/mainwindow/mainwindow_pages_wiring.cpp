// Control pages: wiring at construction, the slider / line-edit pairs of the
// picture values and the refresh of every control from the current window.
#include "currentwindow.h"
#include "devicesession.h"
#include "effectspage.h"
#include "mainwindow.h"
#include "mainwindow_pageswall.h"
#include "picturepage.h"
#include "picturevaluebinder.h"
#include "ui_mainwindow.h"
#include "userview.h"
#include "wallmodel.h"

#include <QIntValidator>
#include <QSignalBlocker>
#include <QTimer>

#include <array>
#include <functional>
#include <vector>

namespace {

using PictureSliders = std::array<QSlider *, w4::PictureValueCount>;
using PictureEdits = std::array<QLineEdit *, w4::PictureValueCount>;

PictureSliders pictureSliders(Ui::MainWindow *ui, const PicturePage *page, const EffectsPage *effects)
{
    return {page->slider(0),         page->slider(1),         page->slider(2),
            page->slider(3),         page->slider(4),         page->slider(5),
            page->slider(6),         ui->hSdr_blueCorrection, ui->hSdr_greenConrrection,
            ui->hSdr_skinCorrection, effects->slider(0),      effects->slider(1),
            effects->slider(2),      effects->slider(3),      effects->slider(4),
            effects->slider(5),      ui->hSdr_sensitivity,    ui->hSdr_diagonalCorrection,
            ui->hSdr_2p2Timer,       ui->hSdr_2p3Timer,       effects->slider(6),
            effects->slider(7)};
}

PictureEdits pictureEdits(Ui::MainWindow *ui, const PicturePage *page, const EffectsPage *effects)
{
    // Must keep the same order as `pictureSliders`, since refreshes and binders pair slider i with
    // edit i.
    return {page->edit(0),          page->edit(1),          page->edit(2),
            page->edit(3),          page->edit(4),          page->edit(5),
            page->edit(6),          ui->ldt_blueCorrection, ui->ldt_greenCorrection,
            ui->ldt_skinCorrection, effects->edit(0),       effects->edit(1),
            effects->edit(2),       effects->edit(3),       effects->edit(4),
            effects->edit(5),       ui->ldt_sensitivity,    ui->ldt_diagonalCorrection,
            ui->ldt_2p2Timer,       ui->ldt_2p3Timer,       effects->edit(6),
            effects->edit(7)};
}

// Re-labelling the form puts the form's text back on widgets whose text follows
// the current window; this runs `relabel` once the language change is through.
class RelabelOnLanguageChange : public QObject
{
public:
    // Parented to the watched widget, so the filter is deleted together with it.
    RelabelOnLanguageChange(QWidget *watched, std::function<void()> relabel)
        : QObject(watched), relabel(std::move(relabel))
    {
        watched->installEventFilter(this);
    }

protected:
    // The relabel is queued with a zero-delay timer instead of run here, so it runs after the
    // widget has handled the language change and put the form's text back. With `this` as the
    // timer's context, a relabel still pending when the widget is gone is dropped.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::LanguageChange)
            QTimer::singleShot(0, this, relabel);
        // Returning false lets the event go on to the widget, which must re-label itself first.
        return false;
    }

private:
    std::function<void()> relabel;
};

} // namespace

void MainWindow::wireControlPages()
{
    // A selection change arrives as a 0-based index and is passed on 1-based. For example, window
    // 2 becomes channel 3, which is window 2 again; it now matches the current window, so the
    // controls are refreshed.
    ui->graphicsView->setCurrent(current);
    connect(current, &CurrentWindow::changed, this,
            [this](int window) { changeUIBaseSelectChannel(window + 1); });
    ui->graphicsView->setModel(deviceSession->wall());
    // From here on `recordOf` can find records; before this it returns null.
    wall = new PagesWall(this, ui->graphicsView, ui->sliceUpView);
    connect(deviceSession->wall(), &w4::WallModel::layoutChanged, this, &MainWindow::showWallLayout);
    // One throttle is shared by the picture page, the effects page and the binders of
    // `wirePictureValuePairs`, so every picture value change goes through the same gate.
    pictureThrottle = new PictureValueThrottle(deviceSession->wall(), current, this);
    picturePage->bind(deviceSession->wall(), current, pictureThrottle, uiLanguage, this);
    // After a picture reset, the controls are shown again from the record, with their handlers
    // silenced.
    connect(picturePage, &PicturePage::pictureReset, this, &MainWindow::refreshCurrentWindow);
    effectsPage->bind(deviceSession->wall(), current, pictureThrottle, this);

    ui->rightTBox->setCurrentIndex(0);

    // The crop edits accept only whole numbers from 0 to 9999.
    for (QLineEdit *e : {ui->ldt_HorizontalStartLocation, ui->ldt_VerticalStartLocation,
                         ui->ldt_HorizontalEndLocation, ui->ldt_VerticalEndLocation})
        e->setValidator(new QIntValidator(0, 9999, e));
    updateGeometryValidators();
    // All three colour edits use the red field's range.
    const w4::FieldInfo &colour = w4::windowFieldInfo(w4::WindowField::ColorR);
    for (QLineEdit *e : {ui->ldt_colorR, ui->ldt_colorG, ui->ldt_colorB})
        e->setValidator(new QIntValidator(colour.minimum, colour.maximum, e));

    const std::pair<QLineEdit *, w4::GeometryField> geometry[] = {
        {ui->ldt_PosX, w4::GeometryField::PosX},
        {ui->ldt_PosY, w4::GeometryField::PosY},
        {ui->ldt_Width, w4::GeometryField::Width},
        {ui->ldt_Heigh, w4::GeometryField::Height},
    };
    // The field is copied into each lambda, so every edit reports its own field when editing
    // finishes (on Return or when focus leaves).
    for (const auto &g : geometry) {
        const w4::GeometryField field = g.second;
        connect(g.first, &QLineEdit::editingFinished, this, [this, field] { onGeometryEdited(field); });
    }
    const std::pair<QLineEdit *, w4::CropField> crop[] = {
        {ui->ldt_HorizontalStartLocation, w4::CropField::HStart},
        {ui->ldt_VerticalStartLocation, w4::CropField::VStart},
        {ui->ldt_HorizontalEndLocation, w4::CropField::HEnd},
        {ui->ldt_VerticalEndLocation, w4::CropField::VEnd},
    };
    for (const auto &c : crop) {
        const w4::CropField field = c.second;
        connect(c.first, &QLineEdit::editingFinished, this, [this, field] { onCropEdited(field); });
    }
    const std::pair<QLineEdit *, w4::ColorChannel> colors[] = {
        {ui->ldt_colorR, w4::ColorChannel::Red},
        {ui->ldt_colorG, w4::ColorChannel::Green},
        {ui->ldt_colorB, w4::ColorChannel::Blue},
    };
    for (const auto &c : colors) {
        const w4::ColorChannel channel = c.second;
        connect(c.first, &QLineEdit::editingFinished, this, [this, channel] { onColorEdited(channel); });
    }

    connect(ui->ckx_showWindow, &QCheckBox::stateChanged, this, &MainWindow::onShowWindowChanged);
    connect(ui->ckx_enableAudio, &QCheckBox::stateChanged, this, &MainWindow::onAudioChanged);
    connect(ui->ckx_freezeWindow, &QCheckBox::stateChanged, this, &MainWindow::onFreezeWindowChanged);
    connect(ui->ckx_solidColor, &QCheckBox::stateChanged, this, &MainWindow::onSolidColorChanged);
    connect(ui->cbx_deinterlace, &QCheckBox::stateChanged, this, &MainWindow::onDeinterlaceChanged);
    // The 24PSF box has no handler of its own: the generic flag handler sends only when the box
    // and the record differ.
    connect(ui->cbx_24PSFMode, &QCheckBox::stateChanged, this,
            [this](int s) { onFlagBoxChanged(s, w4::WindowField::Psf24Mode); });
    // The bool selects the pull-down: true for 2:2, false for 2:3.
    connect(ui->ckx_2p2PullDown, &QCheckBox::stateChanged, this,
            [this](int s) { onPullDownChanged(s, true); });
    connect(ui->ckx_2p3PullDown, &QCheckBox::stateChanged, this,
            [this](int s) { onPullDownChanged(s, false); });
    // `QOverload` picks the int overload of the overloaded `currentIndexChanged` signal.
    connect(ui->cbx_windowLevel, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &MainWindow::onWindowLevelChanged);

    wirePictureValuePairs();

    // Owned by the button. A frozen current window gives the unfreeze-all text; any other case, a
    // missing record included, gives the freeze-all text.
    new RelabelOnLanguageChange(ui->ptn_FreezeAllWindow, [this] {
        const w4::WindowRecord *r = recordOf(current->index());
        ui->ptn_FreezeAllWindow->setText(r && r->isFrozen ? tr("全部解冻") : tr("全部冻结"));
    });

    // The selector's index is 0-based and the channel is 1-based, so index 0 selects channel 1,
    // which is window 0.
    connect(ui->currentChannelCBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int index) { changeUIBaseSelectChannel(index + 1); });

    // Shows window 0. If another window is current, it is made current and its change signal
    // refreshes the controls; otherwise they are refreshed directly.
    changeUIBaseSelectChannel(1);
}

void MainWindow::wirePictureValuePairs()
{
    // Both arrays are built in the same value order, so `sliders[i]` and `edits[i]` are one pair.
    const PictureSliders sliders = pictureSliders(ui, picturePage, effectsPage);
    const PictureEdits edits = pictureEdits(ui, picturePage, effectsPage);
    // The picture and effects pages bind their own.
    for (int i : {7, 8, 9, 16, 17, 18, 19})
        new PictureValueBinder(sliders[i], edits[i], i, deviceSession->wall(), current, pictureThrottle,
                               this);
}

// ---- Refresh --------------------------------------------------------------------

void MainWindow::refreshCurrentWindow()
{
    // Since the index is the current one, this always takes the refresh branch.
    changeUIBaseSelectChannel(current->index() + 1);
}

// Showing a window's record only shows it: the controls are set with their
// change handlers silenced, so a refresh never sends anything to the device.
void MainWindow::changeUIBaseSelectChannel(int ChannelID)
{
    // Channel IDs start at 1, so channel 0 becomes window -1 and is rejected by `recordOf`.
    const int window = ChannelID - 1;
    // Returns quietly for an index outside 0..3 or before the wall exists.
    if (!recordOf(window))
        return;
    // Another window becomes the current one: its announcement shows it.
    if (window != current->index()) {
        // The current window's change signal calls back here with a matching index, which then
        // does the refresh.
        current->set(window);
        return;
    }
    // Each blocker silences one control until the function returns, then restores its previous
    // blocking state. A control missing from `pageControls` would send its value to the device
    // during the refresh.
    std::vector<QSignalBlocker> quiet;
    for (QObject *control : pageControls())
        quiet.emplace_back(control);
    refreshControls(window);
}

// Every control whose change handler edits the current window or selects it.
QList<QObject *> MainWindow::pageControls() const
{
    // A new control whose handler edits or selects the window must be added here, or refreshing it
    // would send a command.
    QList<QObject *> controls = {
        ui->currentChannelCBox,
        ui->cbx_windowLevel,
        ui->ckx_showWindow,
        ui->ckx_freezeWindow,
        ui->ckx_solidColor,
        ui->ckx_enableAudio,
        effectsPage->horizontalMirror(),
        effectsPage->verticalMirror(),
        ui->cbx_deinterlace,
        ui->cbx_24PSFMode,
        ui->ckx_2p2PullDown,
        ui->ckx_2p3PullDown,
        ui->ldt_PosX,
        ui->ldt_PosY,
        ui->ldt_Width,
        ui->ldt_Heigh,
        ui->ldt_colorR,
        ui->ldt_colorG,
        ui->ldt_colorB,
        ui->ldt_HorizontalStartLocation,
        ui->ldt_VerticalStartLocation,
        ui->ldt_HorizontalEndLocation,
        ui->ldt_VerticalEndLocation,
    };
    for (QSlider *s : pictureSliders(ui, picturePage, effectsPage))
        controls << s;
    for (QLineEdit *e : pictureEdits(ui, picturePage, effectsPage))
        controls << e;
    return controls;
}

// Expects a valid record for `window`; both callers check `recordOf` first.
void MainWindow::refreshControls(int window)
{
    // The selector follows the current window.
    ui->currentChannelCBox->setCurrentIndex(window);

    refreshCropEditor(window);

    const w4::WindowRecord *r = recordOf(window);
    // The position comes from the model and the size from the record's rectangle; both are
    // truncated toward zero, so 100.7 shows as 100.
    const QPointF pos = wall->position(window);
    ui->ldt_PosX->setText(QString::number(int(pos.x())));
    ui->ldt_PosY->setText(QString::number(int(pos.y())));
    ui->ldt_Width->setText(QString::number(int(r->windowRect.width())));
    ui->ldt_Heigh->setText(QString::number(int(r->windowRect.height())));

    ui->ldt_VerticalStartLocation->setText(QString::number(r->cropVStart));
    ui->ldt_HorizontalStartLocation->setText(QString::number(r->cropHStart));
    ui->ldt_VerticalEndLocation->setText(QString::number(r->cropVEnd));
    ui->ldt_HorizontalEndLocation->setText(QString::number(r->cropHEnd));

    const PictureSliders sliders = pictureSliders(ui, picturePage, effectsPage);
    const PictureEdits edits = pictureEdits(ui, picturePage, effectsPage);
    // All edits are set before any slider. Each edit shows the record's value as read, while
    // `QSlider::setValue` may clamp the slider to its own range.
    std::array<int, w4::PictureValueCount> values;
    for (int i = 0; i < w4::PictureValueCount; ++i) {
        values[i] = w4::pictureValue(*r, i);
        edits[i]->setText(QString::number(values[i]));
    }
    for (int i = 0; i < w4::PictureValueCount; ++i)
        sliders[i]->setValue(values[i]);

    // Layers are 1-based and the combo is 0-based: layer 1 is index 0.
    ui->cbx_windowLevel->setCurrentIndex(r->layer - 1);
    ui->ckx_showWindow->setChecked(r->isShown);

    // Frozen and solid colour exclude each other on the pages; a frozen
    // window shows its freeze.
    const bool solid = r->isColorSolid && !r->isFrozen;
    if (r->isFrozen) {
        applyFrozenLock();
        ui->ckx_freezeWindow->setChecked(true);
        ui->ckx_solidColor->setChecked(false);
        ui->ckx_solidColor->setEnabled(false);
        ui->ptn_FreezeAllWindow->setText(tr("全部解冻"));
    } else {
        unlockForWindow();
        ui->ckx_freezeWindow->setChecked(false);
        ui->ckx_solidColor->setEnabled(true);
        ui->ptn_FreezeAllWindow->setText(tr("全部冻结"));
    }

    if (solid) {
        ui->ckx_solidColor->setChecked(true);
        ui->ckx_freezeWindow->setChecked(false);
    } else {
        ui->ckx_solidColor->setChecked(false);
    }
    // The colour edits and the palette button work only for a solid window, and the freeze box is
    // disabled while one is shown.
    for (QWidget *w :
         {static_cast<QWidget *>(ui->ldt_colorR), static_cast<QWidget *>(ui->ldt_colorG),
          static_cast<QWidget *>(ui->ldt_colorB), static_cast<QWidget *>(ui->btn_openColorPalette)})
        w->setEnabled(solid);
    ui->ckx_freezeWindow->setEnabled(!solid);

    ui->ldt_colorR->setText(QString::number(r->colorR));
    ui->ldt_colorG->setText(QString::number(r->colorG));
    ui->ldt_colorB->setText(QString::number(r->colorB));

    effectsPage->horizontalMirror()->setChecked(r->horizontalMirrored);
    effectsPage->verticalMirror()->setChecked(r->verticalMirrored);

    ui->cbx_deinterlace->setChecked(r->deinterlace);
    ui->cbx_24PSFMode->setChecked(r->psf24Mode);
    ui->ckx_2p2PullDown->setChecked(r->pullDown2p2);
    ui->ckx_2p3PullDown->setChecked(r->pullDown2p3);
    // Must come after the pull-down boxes are set, because it reads their checked state to enable
    // the timers.
    setDeinterlaceGroupEnabled(r->deinterlace);
    ui->ckx_enableAudio->setChecked(r->audioEnabled);

    // Brings the wall menus' audio-output and VideoGen marks in line with the model.
    wall->showMenuFlags();
}

// The crop editor shows the window's source picture with its crop area.
void MainWindow::refreshCropEditor(int window)
{
    const w4::WindowRecord *r = recordOf(window);
    // Input source 4 means no input, and in that case the crop scene is not redrawn.
    wall->bindCropEditor(window, wall->sourceResolution(r->inputSourceId), r->inputSourceId != 4);
}

// The frozen window's pages: nothing can be edited but the freeze controls, the
// window selector and the input buttons. The tool box itself must stay enabled
// for the freeze controls on it to work, so the pages the lock does not cover
// (geometry, developer) are closed here. Without a link the pages stay locked as
// a whole.
void MainWindow::applyFrozenLock()
{
    // Everything is locked first; the code below then re-opens only the freeze controls, the
    // selector and the input buttons.
    lockControlPages();
    if (!deviceSession->state().editable())
        return;
    ui->rightTBox->setEnabled(true);
    ui->page3->setEnabled(true); // its editing controls stay locked one by one
    ui->page1->setEnabled(false);
    ui->page5->setEnabled(false);
    for (QWidget *w :
         {static_cast<QWidget *>(ui->ckx_freezeWindow), static_cast<QWidget *>(ui->ptn_FreezeAllWindow),
          static_cast<QWidget *>(ui->currentChannelCBox), static_cast<QWidget *>(ui->inBtn_1),
          static_cast<QWidget *>(ui->inBtn_2), static_cast<QWidget *>(ui->inBtn_3),
          static_cast<QWidget *>(ui->inBtn_4)})
        w->setEnabled(true);
}

// The pages as far as the link and the current window allow: locked without a
// link, the frozen window's lock, or open.
void MainWindow::showPageLock()
{
    // With no record, the not-frozen path is taken.
    const w4::WindowRecord *r = recordOf(current->index());
    if (r && r->isFrozen)
        applyFrozenLock();
    else
        unlockForWindow();
}

// Unlocks the pages for a window that is not frozen, but only while there is
// something to edit for: a link or offline mode.
void MainWindow::unlockForWindow()
{
    // Without a link or offline mode, the pages stay locked even for an unfrozen window.
    if (!deviceSession->state().editable()) {
        lockControlPages();
        return;
    }
    unlockControlPages();
    ui->page1->setEnabled(true);
    ui->page5->setEnabled(true);
}

// The de-interlace group works only with de-interlacing on; each timer pair
// also needs its pull-down detection.
void MainWindow::setDeinterlaceGroupEnabled(bool enabled)
{
    for (QWidget *w :
         {static_cast<QWidget *>(ui->cbx_24PSFMode), static_cast<QWidget *>(ui->hSdr_sensitivity),
          static_cast<QWidget *>(ui->ldt_sensitivity), static_cast<QWidget *>(ui->hSdr_diagonalCorrection),
          static_cast<QWidget *>(ui->ldt_diagonalCorrection), static_cast<QWidget *>(ui->ckx_2p2PullDown),
          static_cast<QWidget *>(ui->ckx_2p3PullDown)})
        w->setEnabled(enabled);
    // For example, with de-interlacing on, 2:2 checked and 2:3 unchecked, only the 2:2 timer
    // slider and edit are enabled. With de-interlacing off, both timers are disabled whatever the
    // boxes show.
    const bool twoTwo = enabled && ui->ckx_2p2PullDown->isChecked();
    const bool twoThree = enabled && ui->ckx_2p3PullDown->isChecked();
    ui->hSdr_2p2Timer->setEnabled(twoTwo);
    ui->ldt_2p2Timer->setEnabled(twoTwo);
    ui->hSdr_2p3Timer->setEnabled(twoThree);
    ui->ldt_2p3Timer->setEnabled(twoThree);
}

// Null before `wireControlPages` has created the wall, and for an index outside 0..3.
const w4::WindowRecord *MainWindow::recordOf(int window) const
{
    return wall ? wall->record(window) : nullptr;
}

bool MainWindow::sliderThrottleActive() const
{
    // False until the throttle exists.
    return pictureThrottle && pictureThrottle->isActive();
}
