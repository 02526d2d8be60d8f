#pragma once

#include "wallmodel.h"
#include "windowrecord.h"
#include "windowresize.h"

#include <QColor>
#include <QGraphicsItem>
#include <QObject>
#include <QPointer>

class WallEditState;

// One of the four output windows on the wall: a view of window `index` of the
// wall model. It paints from the model and commits drags through it; its
// position and rectangle follow the model's geometry (x = y = 0, the size).
class InputChannel : public QObject, public QGraphicsItem
{
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem)

public:
    explicit InputChannel(int index, QGraphicsItem *parent = nullptr);

    // The model shown; the item follows its announcements.
    void setModel(w4::WallModel *model);
    w4::WallModel *model() const { return wall; }
    int index() const { return windowIndex; }
    int channelId() const { return windowIndex + 1; }
    // The window's values as the model holds them.
    const w4::WindowRecord &record() const;

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // Open (visible, hit by the view) or closed, as the model says.
    bool isOpen() const;

    // Corner handle under a point in item coordinates (w4::HitRegion).
    int regionAt(const QPointF &p) const;

    // Geometry in wall pixels, the model's. Setting it goes through the model,
    // which keeps the position inside the wall with the new size.
    QSizeF windowSize() const { return shownRect.size(); }
    void setWindowSize(const QSizeF &size);
    w4::WindowGeometry windowGeometry() const { return {pos(), shownRect.size()}; }
    void setWindowGeometry(const w4::WindowGeometry &g);

    static QColor windowColour(int channelId);

    // The input whose number the window shows: 0..3, or -1 for none (no input,
    // or one hidden under a solid colour).
    int shownInput() const;
    // What a screen reader announces for the window: its number and that input,
    // in the language in force.
    QString accessibleText() const;

    bool adaptiveFill = true;
    int hitRegion = w4::HitNone;
    QString caption;

signals:
    void selectChannelEvent(int channelID);
    void updateCurrentChange();

protected:
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    QSizeF wallSize() const;
    // The showing view's edit state, through the scene; null outside a wall.
    WallEditState *editState() const;
    // A link is up or offline editing was chosen.
    bool editable() const;
    bool mouseEditing() const;
    void setKeyEditing(bool on);
    void paintSelection(QPainter *painter, const QRectF &r) const;
    void paintNumberAndCaption(QPainter *painter, const QRectF &r);
    void announceAccessibleText();
    // Takes the model's geometry, visibility and level.
    void followGeometry();
    void followValues();

    const int windowIndex;
    QPointer<w4::WallModel> wall;
    // The model's size as last taken: the scene must hear of a size change
    // before the item's rectangle changes.
    QRectF shownRect;
    bool following = false;
    QString announcedText;
};
