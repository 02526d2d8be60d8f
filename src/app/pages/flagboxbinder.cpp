/*
 * Writes a check box's toggles into one flag field of the current window in the model, as 1 or 0.
 */
#include "flagboxbinder.h"

#include "currentwindow.h"
#include "wallmodel.h"
#include "windowfeatures.h"

#include <QCheckBox>

FlagBoxBinder::FlagBoxBinder(QCheckBox *box, w4::WindowField field, w4::WallModel *model,
                             CurrentWindow *current)
    : QObject(box), field(field), model(model), current(current)
{
    connect(box, &QCheckBox::stateChanged, this, &FlagBoxBinder::changed);
}

void FlagBoxBinder::changed(int state)
{
    const int window = current->index();
    // Nothing is written when w4::flagChange returns no value; the window is looked up afresh at
    // every toggle.
    if (const std::optional<bool> set = w4::flagChange(state, model->value(window, field) != 0))
        model->setValue(window, field, *set ? 1 : 0);
}
