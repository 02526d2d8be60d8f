/*
 * Builds the wall scene: four window items created at construction and kept, a black outline
 * around the wall, and the chosen layout's grid lines drawn above every item. The layout lines are
 * computed from the scene size when built.
 */
#include "resolutionratioscene.h"

#include "inputchannel.h"
#include "wallgeometry.h"

#include <QPainter>

namespace {

QPen gridPen()
{
    return QPen(Qt::black, 20, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

} // namespace

ResolutionRatioScene::ResolutionRatioScene(qreal x, qreal y, qreal width, qreal height, QObject *parent)
    : QGraphicsScene(parent), wallRect(x, y, width, height)
{
    createWindows();
    buildLayouts();
}

InputChannel *ResolutionRatioScene::window(int index) const
{
    // An index outside the list gives nullptr.
    return index >= 0 && index < m_windowItems.size() ? m_windowItems.at(index) : nullptr;
}

void ResolutionRatioScene::createWindows()
{
    setSceneRect(wallRect);
    for (int i = 0; i < 4; ++i) {
        auto *item = new InputChannel(i);
        m_windowItems << item;
        addItem(item);
    }
}

void ResolutionRatioScene::setModel(w4::WallModel *model)
{
    for (InputChannel *item : m_windowItems)
        item->setModel(model);
}

void ResolutionRatioScene::buildLayouts()
{
    layoutLines = w4::buildLayoutLines(sceneRect().size());
    // Starts on the 1x1 layout.
    currentLayoutName = QStringLiteral("1x1");
    currentLayoutLines = layoutLines.value(currentLayoutName);
}

void ResolutionRatioScene::setWallLayout(const QString &name)
{
    currentLayoutName = name;
    // A name with no entry in layoutLines yields no lines, so only the outline is drawn.
    currentLayoutLines = layoutLines.value(name);
    update();
}

void ResolutionRatioScene::setWallSize(const QSizeF &size)
{
    wallRect = QRectF(QPointF(0, 0), size);
    // The layout lines stay those of the old size until buildLayouts runs again.
    setSceneRect(wallRect);
}

void ResolutionRatioScene::drawBackground(QPainter *painter, const QRectF &rect)
{
    QGraphicsScene::drawBackground(painter, rect);
    painter->setPen(gridPen());
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(wallRect);
}

void ResolutionRatioScene::drawForeground(QPainter *painter, const QRectF &)
{
    painter->setPen(gridPen());
    painter->setBrush(Qt::NoBrush);
    // The foreground paints over the window items, so the grid and outline stay visible on top of
    // open windows.
    painter->drawLines(currentLayoutLines);
    painter->drawRect(wallRect);
}
