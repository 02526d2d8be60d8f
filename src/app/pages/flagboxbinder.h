#pragma once

#include "fieldtable.h"

#include <QObject>

class CurrentWindow;
class QCheckBox;

namespace w4 {
class WallModel;
}

// Ties a check box to one flag of the current window. The box sends only when
// it and the model differ, so a refresh that sets the box to the model's value
// sends nothing.
class FlagBoxBinder : public QObject
{
    Q_OBJECT

public:
    FlagBoxBinder(QCheckBox *box, w4::WindowField field, w4::WallModel *model, CurrentWindow *current);

private:
    void changed(int state);

    w4::WindowField field;
    w4::WallModel *model;
    CurrentWindow *current;
};
