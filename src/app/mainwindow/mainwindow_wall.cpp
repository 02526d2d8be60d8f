// The wall editor's side of the main window: rebuilding the wall, the input
// buttons and their drops, and the wiring of the wall view and crop editor.
#include "commands.h"
#include "currentwindow.h"
#include "devicesession.h"
#include "inputchannel.h"
#include "inputsourcebutton.h"
#include "mainwindow.h"
#include "mymessagebox.h"
#include "resolutionratioscene.h"
#include "sliceupview.h"
#include "ui_mainwindow.h"
#include "userview.h"
#include "wallgeometry.h"
#include "wallmodel.h"

#include <QIntValidator>

#include <algorithm>

void MainWindow::rebuildWall(WindowValues values)
{
    // A new layout moves and sizes the windows; everything else they show
    // (source, picture, processing, stacking, visibility) stays as it is.
    deviceSession->wall()->rebuild(ui->rowCbx->currentText().toInt(), ui->columnCbx->currentText().toInt(),
                                   values == WindowValues::Defaults);
}

// The wall's size and grid follow the model's layout; the grid drawn is the
// plain outline until a layout is named.
void MainWindow::showWallLayout()
{
    const w4::WallModel *model = deviceSession->wall();
    UserView *view = ui->graphicsView;
    ResolutionRatioScene *scene = view->currentScene();
    scene->setWallSize(model->wallSize());
    scene->buildLayouts();
    updateGeometryValidators();
    view->syncOpenWindowMenu();
    changeUIBaseSelectChannel(current->index() + 1);

    const double zoom = w4::viewZoomFor(model->rows(), model->columns());
    view->resetTransform();
    view->scale(zoom, zoom);
    scene->update();
}

// Positions and sizes may be typed up to four digits, as ever, or up to the
// wall's own size where that is more (the widest walls): what lies beyond the
// wall is refused by the edit's own check, with its message.
void MainWindow::updateGeometryValidators()
{
    const QSizeF size = ui->graphicsView->currentScene()->wallSize();
    const auto limit = [](QLineEdit *e, int top) {
        delete e->validator();
        e->setValidator(new QIntValidator(0, std::max(9999, top), e));
    };
    for (QLineEdit *e : {ui->ldt_PosX, ui->ldt_Width})
        limit(e, int(size.width()));
    for (QLineEdit *e : {ui->ldt_PosY, ui->ldt_Heigh})
        limit(e, int(size.height()));
}

void MainWindow::setupInputSourceButtons()
{
    inputSourceButtons = {ui->inBtn_1, ui->inBtn_2, ui->inBtn_3, ui->inBtn_4};
    static const QPoint homes[] = {{20, 175}, {105, 175}, {20, 205}, {105, 205}};
    for (int i = 0; i < inputSourceButtons.size(); ++i) {
        InputSourceButton *b = inputSourceButtons.at(i);
        b->raise();
        b->sourceNumber = i + 1;
        b->setHomePos(homes[i].x(), homes[i].y());
        connect(b, &InputSourceButton::releaseMouseLeft, this, &MainWindow::dropInputSource);
    }
}

void MainWindow::dropInputSource(int source, QPoint globalPos)
{
    UserView *view = ui->graphicsView;
    if (!view->selectWindowAt(view->viewport()->mapFromGlobal(globalPos)))
        return;
    InputChannel *item = view->currentWindow();
    if (!item || source < 1 || source > inputSourceButtons.size())
        return;
    const int window = view->currentWindowIndex();
    switch (deviceSession->wall()->setSource(window, source - 1)) {
    case w4::WallModel::SourceRefusal::Frozen:
        MyMessageBox::error(this, tr("警告"), tr("窗口%1为冻结模式，无法进行输入源切换！").arg(window + 1));
        break;
    case w4::WallModel::SourceRefusal::SolidColour:
        MyMessageBox::error(this, tr("警告"),
                            tr("窗口%1为纯色填充模式下，无法进行输入源切换！").arg(window + 1));
        break;
    default:
        break;
    }
}

void MainWindow::connectWallView()
{
    UserView *view = ui->graphicsView;
    view->setCommandSink(this);
    view->setSession(deviceSession);
    view->setLanguage(uiLanguage);
    view->retranslateMenus();
    ui->sliceUpView->setSession(deviceSession);
    connect(view, &UserView::readInfo, this, &MainWindow::readInfo);

    // Every way the wall changes the current window ends in the pages' refresh.
    auto refreshCurrent = [this] { changeUIBaseSelectChannel(current->index() + 1); };
    for (ResolutionRatioScene *scene : view->wallScenes)
        for (InputChannel *item : scene->windowItems())
            connect(item, &InputChannel::selectChannelEvent, this, &MainWindow::changeUIBaseSelectChannel);
    connect(view, &UserView::changeRightMenuInfo, this, refreshCurrent);
    connect(view->currentScene(), &ResolutionRatioScene::changeRightMenuInfo, this, refreshCurrent);
    connect(view, &UserView::changeRightMenuInfoWithIndex, this,
            [this](int index) { changeUIBaseSelectChannel(index + 1); });

    connect(ui->sliceUpView->cropScene->cropItem, &SliceUpSizeItem::changeSliceUpData, this,
            &MainWindow::changeSliceInfo);
}

void MainWindow::setWallMenusEnabled(bool enabled)
{
    ui->graphicsView->setMenusEnabled(enabled);
}

void MainWindow::setWindowsMovable(bool movable)
{
    ui->graphicsView->setWindowsMovable(movable);
}

// The wall view's geometry gate follows the link's send interval (it runs only
// while a window is held).
void MainWindow::restartGeometryGate(int intervalMs)
{
    ui->graphicsView->geometryGateTimer.setInterval(intervalMs);
}
