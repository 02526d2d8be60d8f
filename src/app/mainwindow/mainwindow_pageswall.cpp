/*
 * Answers the control pages' requests by forwarding them to the wall view, its model and scene,
 * and the crop view. It keeps only pointers to these and to the main window, which is also its
 * parent. `rebuild` delegates back to the main window's wall rebuild.
 */
#include "mainwindow_pageswall.h"

#include "inputchannel.h"
#include "mainwindow.h"
#include "resolutionratioscene.h"
#include "sliceupview.h"
#include "userview.h"
#include "wallmodel.h"

#include <QAction>

PagesWall::PagesWall(MainWindow *owner, UserView *view, SliceUpView *cropView)
    : QObject(owner), owner(owner), view(view), cropView(cropView)
{
}

InputChannel *PagesWall::item(int window) const
{
    return view->window(window);
}

ResolutionRatioScene *PagesWall::scene() const
{
    return view->currentScene();
}

w4::WallModel *PagesWall::model() const
{
    return view->model();
}

const w4::WindowRecord *PagesWall::record(int window) const
{
    // Returns an address into the model's own record, so the pointer shows later edits made
    // through the model. For example, index 4 or -1 gives null.
    return window >= 0 && window < 4 ? &model()->record(window) : nullptr;
}

QPointF PagesWall::position(int window) const
{
    return model()->position(window);
}

QSizeF PagesWall::wallSize() const
{
    return model()->wallSize();
}

QString PagesWall::layoutName() const
{
    return scene()->currentLayoutName;
}

void PagesWall::setLayoutName(const QString &name)
{
    scene()->setWallLayout(name);
}

void PagesWall::rebuild()
{
    owner->rebuildWall();
}

void PagesWall::openWindow(int window)
{
    // With no item for the index, nothing happens.
    if (item(window))
        view->openWindow(window);
}

void PagesWall::closeWindow(int window)
{
    if (item(window))
        view->closeWindow(window);
}

void PagesWall::syncOpenWindowMenu()
{
    view->syncOpenWindowMenu();
}

void PagesWall::focusWindow(int window)
{
    if (InputChannel *i = item(window))
        i->setFocus();
}

QSize PagesWall::sourceResolution(int inputSourceId) const
{
    return model()->inputSize(inputSourceId);
}

void PagesWall::bindCropEditor(int window, const QSize &resolution, bool redraw)
{
    cropView->bindWindow(item(window), resolution);
    if (redraw)
        cropView->cropScene->update();
}

void PagesWall::moveCropItem(const w4::WindowGeometry &geometry)
{
    cropView->cropScene->cropItem->placeCrop(geometry);
}

void PagesWall::showMenuFlags()
{
    const w4::AudioOutMode mode = model()->audioOutput();
    // All ports marks action 0 and port 1 only marks action 1; any other mode marks action 2.
    // Every other audio action is unchecked.
    const int marked = mode == w4::AudioOutMode::AllPorts ? 0 : mode == w4::AudioOutMode::Port1Only ? 1 : 2;
    const QList<QAction *> &a = view->audioOutActions;
    for (int j = 0; j < a.size(); ++j)
        a.at(j)->setChecked(j == marked);
    const QList<QAction *> &v = view->videoGenActions;
    // Only a pair of VideoGen actions is marked: the first means on and the second off.
    if (v.size() == 2) {
        v.at(0)->setChecked(model()->videoGen());
        v.at(1)->setChecked(!model()->videoGen());
    }
}
