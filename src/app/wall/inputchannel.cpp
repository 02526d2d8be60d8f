/*
 * Draws one wall window as a graphics item bound to a wall model. The model's geometryChanged and
 * windowChanged signals for this window, and deviceWideChanged, pull position, size, visibility
 * and stacking into the item, and paint reads colour, input number and caption from the model
 * record. Mouse input runs the other way: a corner drag computes a new geometry with cornerResize
 * and hands it to the model, while a body drag moves the item and itemChange passes the new place
 * to the model. The `following` flag keeps a position taken from the model from being written back
 * to it. Editing rights come from the scene's WallEditState, read through the scene on each event.
 */
#include "inputchannel.h"

#include "qtcompat.h"
#include "resolutionratioscene.h"
#include "walleditstate.h"
#include "wallgeometry.h"
#include "wallmodel.h"

#include <QAccessible>
#include <QCursor>
#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

// Every outline here uses square caps and bevel joins; only colour, width and dash style vary.
QPen strokePen(const QColor &colour, qreal width, Qt::PenStyle style = Qt::SolidLine)
{
    return QPen(colour, width, style, Qt::SquareCap, Qt::BevelJoin);
}

} // namespace

// No model is bound yet, so record() serves the built-in unbound record here.
// ItemSendsGeometryChanges is needed for itemChange to see position changes, which clamp and
// forward drags.
InputChannel::InputChannel(int index, QGraphicsItem *parent)
    : QGraphicsItem(parent), windowIndex(index), shownRect(record().windowRect)
{
    setFlags(ItemIsSelectable | ItemIsFocusable | ItemSendsGeometryChanges);
    setAcceptHoverEvents(true);
    setZValue(w4::zValueForLayer(record().layer));
}

void InputChannel::setModel(w4::WallModel *model)
{
    // Cuts every connection from the old model to this item, so a replaced model no longer drives
    // it.
    if (wall)
        disconnect(wall.data(), nullptr, this, nullptr);
    wall = model;
    // A null model leaves the item unbound; record() then serves the static defaults.
    if (!wall)
        return;
    // The model names the window that changed; only this window's changes are taken.
    connect(wall, &w4::WallModel::geometryChanged, this, [this](int window) {
        if (window == windowIndex)
            followGeometry();
    });
    connect(wall, &w4::WallModel::windowChanged, this, [this](int window) {
        if (window == windowIndex)
            followValues();
    });
    connect(wall, &w4::WallModel::deviceWideChanged, this, &InputChannel::followValues);
    // Takes the model's current state at once, since no announcement may come until something
    // changes.
    followGeometry();
    followValues();
}

const w4::WindowRecord &InputChannel::record() const
{
    if (wall)
        return wall->record(windowIndex);
    // Outside a model, each index gets a fixed default record built with 1..4, and an out-of-range
    // index falls back to the first. The static array lives for the whole program, so the returned
    // reference stays valid.
    static const w4::WindowRecord unbound[4] = {w4::WindowRecord(1), w4::WindowRecord(2), w4::WindowRecord(3),
                                                w4::WindowRecord(4)};
    return unbound[windowIndex >= 0 && windowIndex < 4 ? windowIndex : 0];
}

void InputChannel::followGeometry()
{
    // Reached only with a model bound, from setModel or the model's geometryChanged.
    const w4::WindowGeometry g = wall->geometry(windowIndex);
    // Only a size change touches the bounding rectangle; the rectangle always starts at 0,0 in
    // item coordinates, so pos carries the place.
    if (g.size != shownRect.size()) {
        prepareGeometryChange();
        shownRect = QRectF(QPointF(0, 0), g.size);
    }
    // Raised around setPos so itemChange still clamps the position but does not send it back to
    // the model it came from.
    following = true;
    setPos(g.pos);
    following = false;
    update();
}

void InputChannel::followValues()
{
    // A closed window is hidden, which also keeps it from mouse hits; its layer becomes the item's
    // stacking order.
    setVisible(record().isShown);
    setZValue(w4::zValueForLayer(record().layer));
    update();
}

bool InputChannel::isOpen() const
{
    return record().isShown;
}

// Colours for channels 1..4; any other id, 0 included, gets the same off-white used as the default
// text pen.
QColor InputChannel::windowColour(int channelId)
{
    switch (channelId) {
    case 1:
        return QColor(0xC8, 0x48, 0xB9);
    case 2:
        return QColor(0xF9, 0x62, 0xA7);
    case 3:
        return QColor(0xFD, 0x83, 0x6D);
    case 4:
        return QColor(0xFF, 0xBA, 0x69);
    default:
        return QColor(0xF8, 0xF9, 0xFC);
    }
}

int InputChannel::shownInput() const
{
    const w4::WindowRecord &r = record();
    // An input counts only when the window is not a solid colour and its id is 0..3: inputSourceId
    // 2 shows as number 3, while a solid window over input 2 gives -1.
    return !r.isColorSolid && r.inputSourceId >= 0 && r.inputSourceId < 4 ? r.inputSourceId : -1;
}

QString InputChannel::accessibleText() const
{
    const int input = shownInput();
    // Numbers are 1-based for the reader: window index 0 showing input 1 reads as window 1, input
    // 2.
    return input < 0 ? tr("窗口 %1，无输入").arg(channelId())
                     : tr("窗口 %1，输入 %2").arg(channelId()).arg(input + 1);
}

// The input changes in many places (keys, menus, pages, read-backs) and each
// ends in a repaint, as does a change of language (the view repaints the wall):
// the repaint is where a reader hears of a new text.
void InputChannel::announceAccessibleText()
{
    // Painting is frequent (every step of a drag); with no reader listening
    // there is no one to tell.
    if (!QAccessible::isActive())
        return;
    const QString text = accessibleText();
    // Only a changed text raises NameChanged, so the many repaints of a drag announce once.
    if (text == announcedText)
        return;
    announcedText = text;
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

QRectF InputChannel::boundingRect() const
{
    return shownRect;
}

int InputChannel::regionAt(const QPointF &p) const
{
    // Tests in item coordinates, so callers pass event->pos(), not a scene position.
    return w4::regionAt(shownRect, p);
}

void InputChannel::setWindowSize(const QSizeF &size)
{
    // Changes only the size, keeping the item's current position.
    setWindowGeometry({pos(), size});
}

void InputChannel::setWindowGeometry(const w4::WindowGeometry &g)
{
    // Without a model nothing changes. The item itself is not moved here; it changes when the
    // model's geometryChanged reaches followGeometry.
    if (wall)
        wall->setGeometry(windowIndex, g);
}

QSizeF InputChannel::wallSize() const
{
    // An empty size when the item is in no scene.
    return scene() ? scene()->sceneRect().size() : QSizeF();
}

WallEditState *InputChannel::editState() const
{
    // The edit state lives on a ResolutionRatioScene; any other scene type gives null.
    const auto *wall = qobject_cast<const ResolutionRatioScene *>(scene());
    return wall ? wall->editState : nullptr;
}

bool InputChannel::editable() const
{
    const WallEditState *state = editState();
    return state && state->editable();
}

bool InputChannel::mouseEditing() const
{
    const WallEditState *state = editState();
    // With no edit state the mouse may edit, unlike editable(), which is false without one.
    return !state || state->mouseEditing;
}

void InputChannel::setKeyEditing(bool on)
{
    // Without an edit state the flag has nowhere to go and is dropped.
    if (WallEditState *state = editState())
        state->keyEditing = on;
}

// ---- Painting ----------------------------------------------------------------

void InputChannel::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const QRectF r = shownRect;
    const w4::WindowRecord &rec = record();
    painter->setRenderHint(QPainter::Antialiasing, true);

    // A colour component outside 0..255 leaves the window unfilled rather than clamping it.
    auto inByte = [](int v) { return v >= 0 && v <= 255; };
    if (inByte(rec.colorR) && inByte(rec.colorG) && inByte(rec.colorB))
        painter->setBrush(QColor(rec.colorR, rec.colorG, rec.colorB));
    else
        painter->setBrush(Qt::NoBrush);
    // The orange outline is drawn with the fill in one call; the brush is cleared afterwards so
    // the selection and text that follow draw no fill.
    painter->setPen(strokePen(QColor(0xFF, 0xAD, 0x60), 5));
    painter->drawRect(r);
    painter->setBrush(Qt::NoBrush);

    if (isSelected())
        paintSelection(painter, r);
    paintNumberAndCaption(painter, r);

    painter->setRenderHint(QPainter::Antialiasing, false);
    announceAccessibleText();
}

void InputChannel::paintSelection(QPainter *painter, const QRectF &r) const
{
    // Selection adds a dashed outline and five diagonal strokes across each corner, 20 to 80 units
    // from it in steps of 15.
    painter->setPen(strokePen(QColor(0x67, 0xE3, 0xBA), 10, Qt::DashLine));
    painter->drawRect(r);
    const qreal x = r.x(), y = r.y(), w = r.width(), h = r.height();
    auto line = [painter](qreal x1, qreal y1, qreal x2, qreal y2) {
        // QLine takes integers, so the ends are truncated.
        painter->drawLine(QLine(int(x1), int(y1), int(x2), int(y2)));
    };
    for (int d : {80, 65, 50, 35, 20}) {
        line(x, y + d, x + d, y);
        line(x + w - d, y, x + w, y + d);
        line(x, y + h - d, x + d, y + h);
        line(x + w - d, y + h, x + w, y + h - d);
    }
}

void InputChannel::paintNumberAndCaption(QPainter *painter, const QRectF &r)
{
    const qreal w = r.width(), h = r.height();
    const QColor colour = windowColour(channelId());
    painter->setPen(QColor(0xF8, 0xF9, 0xFC));
    // The caption is kept in the public member after each paint: channel 2 gives " Win 2" and a
    // line break.
    caption = QStringLiteral(" Win %1\n").arg(channelId());
    // A solid colour covers the picture, whichever input lies under it.
    const int input = shownInput();
    if (input >= 0) {
        // The number's point size is half the shorter side: a 1920 x 1080 window gives 540. A
        // window under 2 units wide or tall gets no number.
        const int numberSize = int(std::min(w / 2, h / 2));
        if (numberSize > 0) {
            painter->save();
            // Drawn around the centre and turned by the record's rotation, so the number tilts
            // while the caption stays level.
            painter->translate(r.center());
            painter->rotate(record().rotation);
            painter->setPen(colour);
            QFont font(QStringLiteral("Arial"));
            font.setPointSize(numberSize);
            painter->setFont(font);
            painter->drawText(QRectF(-w / 2, -h / 2, w, h), Qt::AlignCenter, QString::number(input + 1));
            painter->restore();
        }
    }
    // The caption is an eighteenth of the shorter side: 1080 tall gives 60 points, and a side
    // under 18 units drops the caption.
    const int captionSize = int(std::min(w / 18, h / 18));
    if (captionSize > 0) {
        painter->setPen(colour);
        QFont font(QStringLiteral("Arial"));
        font.setPointSize(captionSize);
        setQt5Weight(font, 15);
        painter->setFont(font);
        // The caption box is inset 10 units from the left and 20 from the top.
        painter->drawText(QRectF(r.x() + 10, r.y() + 20, w - 10, h - 20), Qt::AlignLeft | Qt::AlignTop,
                          caption);
    }
}

// ---- Mouse -------------------------------------------------------------------

void InputChannel::hoverMoveEvent(QGraphicsSceneHoverEvent *event)
{
    // Only the four corners change the cursor; any other region shows the arrow.
    switch (regionAt(event->pos())) {
    case w4::HitBottomRight:
    case w4::HitTopLeft:
        setCursor(Qt::SizeFDiagCursor);
        break;
    case w4::HitTopRight:
    case w4::HitBottomLeft:
        setCursor(Qt::SizeBDiagCursor);
        break;
    default:
        setCursor(Qt::ArrowCursor);
    }
    QGraphicsItem::hoverMoveEvent(event);
}

void InputChannel::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // While keys are editing, the press is ignored so the item takes no part in it.
    if (!mouseEditing()) {
        event->ignore();
        return;
    }
    // Key editing is switched off before the editable check; the release switches it back on.
    setKeyEditing(false);
    if (!editable())
        return;
    // Every press that gets here clears the scene's selection; a right press then takes the base
    // behaviour without setting hitRegion.
    if (scene())
        scene()->clearSelection();

    if (event->button() == Qt::RightButton) {
        QGraphicsItem::mousePressEvent(event);
        return;
    }
    const int region = regionAt(event->pos());
    // A left press on a corner holds that corner for resizing; another button, or a left press off
    // the corners, holds the body.
    if (event->button() == Qt::LeftButton && region != w4::HitNone) {
        hitRegion = region;
        event->accept();
        return;
    }
    // NoButton falls through to the base handler with hitRegion unchanged.
    if (event->button() != Qt::NoButton) {
        hitRegion = w4::HitBody;
        event->accept();
        return;
    }
    QGraphicsItem::mousePressEvent(event);
}

void InputChannel::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    // A frozen window neither moves nor resizes.
    if (!mouseEditing() || record().isFrozen || !editable())
        return;

    bool changed = false;
    // cornerResize reports through `changed` whether the held region produced a new geometry.
    const w4::WindowGeometry g =
        w4::cornerResize(hitRegion, windowGeometry(), event->scenePos(), wallSize(), &changed);
    if (changed) {
        setWindowGeometry(g);
    } else if (!w4::isHeldRegion(hitRegion) || hitRegion == w4::HitBody) {
        QGraphicsItem::mouseMoveEvent(event);
    }
    update();
}

void InputChannel::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (!mouseEditing()) {
        // A key paused the mouse during the drag. The button is up all the same:
        // the window must not stay held (the view would report it forever) and
        // the keys must work again.
        if (hitRegion != w4::HitNone) {
            hitRegion = w4::HitNone;
            setKeyEditing(true);
        }
        return;
    }
    // On release, keys regain editing, updateCurrentChange goes out, the hold is cleared, and
    // selectChannelEvent names this window as 1..4.
    setKeyEditing(true);
    emit updateCurrentChange();
    hitRegion = w4::HitNone;
    QGraphicsItem::mouseReleaseEvent(event);
    emit selectChannelEvent(channelId());
}

QVariant InputChannel::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // Every proposed position, from a drag or from followGeometry, is clamped so the window stays
    // inside the wall at its shown size.
    if (change == ItemPositionChange && scene())
        return w4::clampWindowPosition(value.toPointF(), shownRect.size(), wallSize());
    // A drag moves the item itself: the model takes the new place.
    if (change == ItemPositionHasChanged && !following && wall)
        wall->setGeometry(windowIndex, {value.toPointF(), shownRect.size()});
    return QGraphicsItem::itemChange(change, value);
}
