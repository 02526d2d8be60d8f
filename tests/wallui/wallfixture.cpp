/*
 * Builds a main window for wall UI tests and lets tests drive it and read what it queued. setUp
 * must run first: it sets window, view and scene, goes offline and empties the send queue, and the
 * other calls rely on those. Tests reshape the wall through rebuild or change, press the mouse
 * through sendMouse or drag at points from at, and read queued commands as text.
 */
#include "wallfixture.h"

#include "commandsender.h"
#include "devicesession.h"
#include "dialoganswerer.h"
#include "inputchannel.h"
#include "resolutionratioscene.h"
#include "userview.h"
#include "wallmodel.h"

#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <QTimer>
#include <QtTest>

void WallFixture::setUp()
{
    {
        // The inner block limits the answerer to the window's construction.
        DialogAnswerer none;
        window = std::make_unique<MainWindow>();
        // Port 23 is shared by every program on this machine: a moment when
        // another one holds it is no fault of the wall.
        if (none.problem().contains(QLatin1String("udp socket create error"))) {
            qWarning("UDP port 23 was busy while the main window was built");
            none.forgive();
        }
    }
    // With the sender stopped, commands stay in the queue for queued() to read.
    window->session()->sender()->stop();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    view = window->findChild<UserView *>(QStringLiteral("graphicsView"));
    QVERIFY(view);
    scene = view->currentScene();
    window->session()->goOffline();
    QVERIFY(window->session()->offlineMode());
    window->unlockControlPages();
    view->setWindowsMovable(true);
    // Drops whatever setup queued, so each test starts from an empty queue.
    clearQueue();
}

void WallFixture::tearDown()
{
    window.reset();
}

InputChannel *WallFixture::item(int index) const
{
    return view->window(index);
}

w4::WallModel *WallFixture::model() const
{
    return window->session()->wall();
}

void WallFixture::change(int window, const std::function<void(w4::WindowRecord &)> &edit) const
{
    // Copy out, edit, store back: fields the edit leaves alone keep their current values.
    w4::WindowRecord r = model()->record(window);
    edit(r);
    model()->setRecord(window, r);
}

void WallFixture::rebuild(int rows, int columns, const QString &layout)
{
    // Combo indices start at zero, so 2 rows selects index 1.
    window->findChild<QComboBox *>(QStringLiteral("rowCbx"))->setCurrentIndex(rows - 1);
    window->findChild<QComboBox *>(QStringLiteral("columnCbx"))->setCurrentIndex(columns - 1);
    window->rebuildWall();
    // An empty layout keeps the one rebuildWall produced.
    if (!layout.isEmpty())
        scene->setWallLayout(layout);
}

void WallFixture::zoomToOne(const QPointF &sceneCentre)
{
    // Dropping any zoom first gives scale 1 before centring.
    view->resetTransform();
    view->centerOn(sceneCentre);
}

QPoint WallFixture::at(const QPointF &scenePoint) const
{
    // mapFromScene rounds to whole pixels, so a fractional point only warns and the rounded point
    // is still returned.
    const QPoint p = view->mapFromScene(scenePoint);
    // At scale 1 every wall pixel has its own viewport pixel.
    if (view->mapToScene(p) != scenePoint)
        qWarning() << "scene point" << scenePoint << "maps back to" << view->mapToScene(p);
    return p;
}

QStringList WallFixture::queued() const
{
    QStringList texts;
    for (const w4::QueuedCommand &c : window->session()->sender()->queue().entries())
        texts << c.text;
    return texts;
}

void WallFixture::clearQueue()
{
    window->session()->sender()->queue().clear();
}

void sendMouse(QWidget *target, int type, const QPoint &pos, Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers modifiers)
{
    QMouseEvent e(QEvent::Type(type), pos, target->mapToGlobal(pos), button, buttons, modifiers);
    QApplication::sendEvent(target, &e);
}

void drag(QWidget *target, const QPoint &from, const QList<QPoint> &to, Qt::MouseButton button)
{
    // As in a real drag, moves carry no button but the held one, and the release carries the
    // button with nothing held.
    sendMouse(target, QEvent::MouseButtonPress, from, button, button);
    QPoint last = from;
    for (const QPoint &p : to) {
        sendMouse(target, QEvent::MouseMove, p, Qt::NoButton, button);
        last = p;
    }
    // With an empty `to`, the release lands at `from`.
    sendMouse(target, QEvent::MouseButtonRelease, last, button, Qt::NoButton);
}
