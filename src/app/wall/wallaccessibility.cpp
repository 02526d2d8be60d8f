/*
 * Lets screen readers see the wall's windows. A factory is installed once with Qt's accessibility
 * framework and answers for each InputChannel item and for a UserView's viewport. The viewport
 * lists its own child widgets first, then the visible window items of the view's current scene.
 * Each item names that viewport as its parent, so the tree can be walked both ways. Item state and
 * screen rectangle are read live on every query.
 */
#include "wallaccessibility.h"

#include "inputchannel.h"
#include "resolutionratioscene.h"
#include "userview.h"

#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QGraphicsScene>

namespace {

// The view showing the scene an item is on, if any.
UserView *viewOf(const InputChannel *item)
{
    // An item not yet added to a scene, or taken out of one, has no view, and so no parent and an
    // empty rectangle.
    QGraphicsScene *scene = item->scene();
    if (!scene)
        return nullptr;
    for (QGraphicsView *v : scene->views())
        if (auto *view = qobject_cast<UserView *>(v))
            return view;
    return nullptr;
}

class WindowItemAccessible : public QAccessibleObject
{
public:
    explicit WindowItemAccessible(InputChannel *item) : QAccessibleObject(item) {}

    QAccessibleInterface *parent() const override
    {
        UserView *view = viewOf(item());
        return view ? QAccessible::queryAccessibleInterface(view->viewport()) : nullptr;
    }
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? item()->accessibleText() : QString();
    }
    QAccessible::Role role() const override { return QAccessible::Graphic; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.selectable = true;
        s.focusable = true;
        // A frozen window takes no moves or resizes, so both are reported off while it is frozen.
        s.movable = !item()->record().isFrozen;
        s.sizeable = !item()->record().isFrozen;
        s.selected = item()->isSelected();
        s.invisible = !item()->isVisible();
        return s;
    }
    QRect rect() const override
    {
        UserView *view = viewOf(item());
        if (!view)
            return QRect();
        // mapFromScene yields a polygon because the view may be scaled or turned. Its bounding
        // rectangle is then moved from viewport to screen coordinates, which is what accessibility
        // rectangles use.
        const QRect inViewport = view->mapFromScene(item()->sceneBoundingRect()).boundingRect();
        return QRect(view->viewport()->mapToGlobal(inViewport.topLeft()), inViewport.size());
    }

private:
    InputChannel *item() const { return static_cast<InputChannel *>(object()); }
};

// The viewport with the open windows after its own child widgets.
class WallViewportAccessible : public QAccessibleWidget
{
public:
    explicit WallViewportAccessible(QWidget *viewport) : QAccessibleWidget(viewport, QAccessible::Client) {}

    int childCount() const override { return QAccessibleWidget::childCount() + openWindows().size(); }
    // Indexes below the widget count go to widgets and the rest to open windows. For example, with
    // 2 widgets and 3 windows, index 3 is the second window and index 5 gives null.
    QAccessibleInterface *child(int index) const override
    {
        const int widgets = QAccessibleWidget::childCount();
        if (index < widgets)
            return QAccessibleWidget::child(index);
        const QList<InputChannel *> windows = openWindows();
        return index - widgets < windows.size()
                   ? QAccessible::queryAccessibleInterface(windows.at(index - widgets))
                   : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // Windows sit after the widgets, so a window's list position is shifted by the widget
        // count; a window not currently open gives -1.
        if (auto *item = qobject_cast<InputChannel *>(child ? child->object() : nullptr)) {
            const int at = openWindows().indexOf(item);
            return at < 0 ? -1 : QAccessibleWidget::childCount() + at;
        }
        return QAccessibleWidget::indexOfChild(child);
    }

private:
    QList<InputChannel *> openWindows() const
    {
        QList<InputChannel *> open;
        // This cast is valid only because the factory creates this interface just for a widget
        // that is the viewport of a UserView parent.
        const auto *view = static_cast<const UserView *>(widget()->parentWidget());
        // Hidden windows are left out, so the indexes of later windows shift whenever one is shown
        // or hidden.
        if (const ResolutionRatioScene *scene = view->currentScene())
            for (InputChannel *item : scene->windowItems())
                if (item->isVisible())
                    open << item;
        return open;
    }
};

QAccessibleInterface *wallFactory(const QString &className, QObject *object)
{
    // Qt tries factories with each class name up the object's hierarchy. The plain QWidget name is
    // where the viewport is matched, and only when it really is a UserView's viewport.
    if (className == QLatin1String("InputChannel"))
        return new WindowItemAccessible(static_cast<InputChannel *>(object));
    if (className == QLatin1String("QWidget") && object && object->isWidgetType()) {
        auto *w = static_cast<QWidget *>(object);
        auto *view = qobject_cast<UserView *>(w->parentWidget());
        if (view && view->viewport() == w)
            return new WallViewportAccessible(w);
    }
    return nullptr;
}

} // namespace

void installWallAccessibility()
{
    // Later calls return at once, so the factory is installed a single time per process.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(wallFactory);
}
