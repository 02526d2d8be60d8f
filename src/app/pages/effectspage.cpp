/*
 * Ties the effects page's eight slider-and-edit pairs and two mirror check boxes to the wall
 * model's current window. bind creates a PictureValueBinder for each pair, giving it the slider,
 * edit and picture index found at the same position k, and a FlagBoxBinder for each check box; the
 * page keeps no pointer to them. slider, edit and label read parallel arrays by k, so their orders
 * must match each other and the index table. A language change re-applies the form's texts.
 */
#include "effectspage.h"

#include "fieldtable.h"
#include "flagboxbinder.h"
#include "picturevaluebinder.h"
#include "ui_effectspage.h"

#include <QEvent>

EffectsPage::EffectsPage(QWidget *parent) : QWidget(parent), ui(new Ui::EffectsPage)
{
    ui->setupUi(this);
}

EffectsPage::~EffectsPage() = default;

void EffectsPage::bind(w4::WallModel *model, CurrentWindow *current, PictureValueThrottle *throttle,
                       QWidget *dialogParent)
{
    // k runs from 0 to ValueCount - 1, the size of each lookup array.
    for (int k = 0; k < ValueCount; ++k)
        new PictureValueBinder(slider(k), edit(k), pictureIndex(k), model, current, throttle, dialogParent);
    new FlagBoxBinder(ui->ckx_horizontalMirrored, w4::WindowField::HorizontalMirrored, model, current);
    new FlagBoxBinder(ui->ckx_vericalMirrored, w4::WindowField::VerticalMirrored, model, current);
}

int EffectsPage::pictureIndex(int k)
{
    // The arrays are indexed directly, so k must be below ValueCount; entry k belongs with
    // slider(k) and edit(k).
    static const int indices[ValueCount] = {10, 11, 12, 13, 14, 15, 20, 21};
    return indices[k];
}

QSlider *EffectsPage::slider(int k) const
{
    QSlider *const sliders[ValueCount] = {ui->hSdr_horizontalFiltration, ui->hSdr_verticalFiltration,
                                          ui->hSdr_shadowFiltration,     ui->hSdr_blockFiltration,
                                          ui->hSdr_noiseProcessing,      ui->hSdr_hairTreatment,
                                          ui->hSdr_DeGrammaMode,         ui->hSdr_PanelGammaMode};
    return sliders[k];
}

QLineEdit *EffectsPage::edit(int k) const
{
    QLineEdit *const edits[ValueCount] = {ui->ldt_horizontalFiltration, ui->ldt_verticalFiltration,
                                          ui->ldt_shadowFiltration,     ui->ldt_blockFiltration,
                                          ui->ldt_noiseProcessing,      ui->ldt_hairTreatment,
                                          ui->ldt_DeGrammaMode,         ui->ldt_PanelGammaMode};
    return edits[k];
}

QLabel *EffectsPage::label(int k) const
{
    QLabel *const labels[ValueCount] = {ui->label_horizontalFiltration, ui->label_verticalFiltration,
                                        ui->label_shadowFiltration,     ui->label_blockFiltration,
                                        ui->label_noiseProcessing,      ui->label_hairTreatment,
                                        ui->label_DeGrammaMode,         ui->label_PanelGammaMode};
    return labels[k];
}

QCheckBox *EffectsPage::horizontalMirror() const
{
    return ui->ckx_horizontalMirrored;
}

QCheckBox *EffectsPage::verticalMirror() const
{
    return ui->ckx_vericalMirrored;
}

void EffectsPage::retranslate()
{
    ui->retranslateUi(this);
}

void EffectsPage::changeEvent(QEvent *event)
{
    // A LanguageChange event re-applies the form texts before the base class handles the event.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}
