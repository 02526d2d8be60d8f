#pragma once

#include <QGraphicsScene>
#include <QLine>
#include <QMap>
#include <QVector>

class InputChannel;
class WallEditState;

namespace w4 {
class WallModel;
}

// The wall in wall pixels (one monitor is 1920 x 1080): its outline, the grid of
// the chosen layout drawn over the windows, and the four window items.
class ResolutionRatioScene : public QGraphicsScene
{
    Q_OBJECT

public:
    ResolutionRatioScene(qreal x, qreal y, qreal width, qreal height, QObject *parent = nullptr);

    // Window n of the wall is entry n - 1; never changes after construction.
    const QList<InputChannel *> &windowItems() const { return m_windowItems; }
    // Entry `index` (0..3), or nullptr.
    InputChannel *window(int index) const;

    void createWindows();
    // The window items show `model`'s windows.
    void setModel(w4::WallModel *model);
    void buildLayouts();
    // Grid to draw; a name without lines draws the outline only.
    void setWallLayout(const QString &name);
    // Resizes the wall (scene rectangle and wallRect); callers then rebuild.
    void setWallSize(const QSizeF &size);
    QSizeF wallSize() const { return wallRect.size(); }

    QString currentLayoutName;
    QVector<QLine> currentLayoutLines;
    // The showing view's, read by the window items (set by the view).
    WallEditState *editState = nullptr;
    QRectF wallRect;
    QMap<QString, QVector<QLine>> layoutLines;

signals:
    void changeRightMenuInfo();

protected:
    void drawBackground(QPainter *painter, const QRectF &rect) override;
    void drawForeground(QPainter *painter, const QRectF &rect) override;

private:
    QList<InputChannel *> m_windowItems;
};
