#pragma once

#include "windowrecord.h"
#include "windowresize.h"

#include <QObject>
#include <QPointF>
#include <QSize>
#include <QSizeF>
#include <QString>

class InputChannel;
class MainWindow;
class ResolutionRatioScene;
class SliceUpView;
class UserView;

namespace w4 {
class WallModel;
}

// What the control pages need from the wall editor, in the pages' own terms: the
// model's four windows (record, position), the wall's size and grid, opening
// and closing windows as the wall's menu does, the crop editor and the picture
// sizes of the inputs. Values are the model's; the pages edit them through it.
class PagesWall : public QObject
{
    Q_OBJECT

public:
    PagesWall(MainWindow *owner, UserView *view, SliceUpView *cropView);

    w4::WallModel *model() const;
    // Window 0..3; null for another index.
    const w4::WindowRecord *record(int window) const;
    QPointF position(int window) const;

    QSizeF wallSize() const;
    QString layoutName() const;
    void setLayoutName(const QString &name);
    // The wall for the row and column selectors, windows back to their defaults.
    void rebuild();

    // Opened or closed as the wall's menu does it, show command queued.
    void openWindow(int window);
    void closeWindow(int window);
    void syncOpenWindowMenu();
    void focusWindow(int window);

    // Picture size of input 0..3; 3840 x 2160 without an input.
    QSize sourceResolution(int inputSourceId) const;

    // The crop editor shows `window`'s crop, from its record, on a picture of
    // `resolution`.
    void bindCropEditor(int window, const QSize &resolution, bool redraw);
    void moveCropItem(const w4::WindowGeometry &item);

    // The wall menus' audio-output and VideoGen marks follow the model.
    void showMenuFlags();

private:
    InputChannel *item(int window) const;
    ResolutionRatioScene *scene() const;

    MainWindow *owner;
    UserView *view;
    SliceUpView *cropView;
};
