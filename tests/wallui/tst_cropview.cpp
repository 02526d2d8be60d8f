// The crop editor under the mouse: edge and body drags, the throttled report with
// its final value, and the conditions that lock it.
#include "cropeditor.h"
#include "devicesession.h"
#include "inputchannel.h"
#include "sessionstates.h"
#include "sliceupview.h"
#include "wallfixture.h"
#include "wallmodel.h"

#include <QtTest>

// Drives the crop editor of a SliceUpView with synthetic mouse events on its viewport, then reads
// back the SliceUpSizeItem's hit region, geometry and crop rectangle and the changeSliceUpData
// reports it emits. Each test gets a fresh offline DeviceSession, a view that reads the session,
// and an InputChannel for window 0 on the session's wall model, and the item is bound straight to
// that window. Registering WindowGeometry as a metatype lets it serve as a QTest data column.
Q_DECLARE_METATYPE(w4::WindowGeometry)

class TestCropView : public QObject
{
    Q_OBJECT

    // The crop editor reads the links through the session it is given.
    std::unique_ptr<w4::DeviceSession> session;
    std::unique_ptr<SliceUpView> view;
    std::unique_ptr<InputChannel> window;
    SliceUpSizeItem *item = nullptr;

    // Test points are written in editor-scene units, and this turns them into the viewport pixels
    // that sendMouse and drag take.
    QPoint at(const QPointF &scenePoint) { return view->mapFromScene(scenePoint); }

private slots:
    void init()
    {
        session = std::make_unique<w4::DeviceSession>();
        // The links start offline; the serial-only row of lockedEditorDoesNothing changes them
        // itself.
        session->goOffline();
        view = std::make_unique<SliceUpView>();
        view->setSession(session.get());
        view->resize(500, 400);
        view->resetTransform(); // one viewport pixel per editor unit
        view->show();
        // Mouse events sent before the view is exposed would not reach the viewport.
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        window = std::make_unique<InputChannel>(0);
        window->setModel(session->wall());
        item = view->cropScene->cropItem;
        // Setting boundWindow directly skips bindWindow, so only bindingAWindowPlacesItsCrop goes
        // through that path.
        item->boundWindow = window.get();
    }
    void cleanup()
    {
        // Torn down in reverse: the view holds the session pointer and the item holds the window
        // pointer.
        view.reset();
        window.reset();
        session.reset();
    }

    // The edge follows the cursor, not the point where the handle was grabbed;
    // a change the throttle held back is still reported when it ends.
    void rightEdgeDragReportsModeTwo()
    {
        QSignalSpy spy(item, &SliceUpSizeItem::changeSliceUpData);
        QWidget *vp = view->viewport();
        sendMouse(vp, QEvent::MouseButtonPress, at(QPointF(3915, 1155)), Qt::LeftButton, Qt::LeftButton);
        // Starting geometry is 3990 x 2310 at the origin, so x 3915 is 75 inside the right edge.
        QCOMPARE(item->hitRegion, int(w4::CropRightEdge));
        sendMouse(vp, QEvent::MouseMove, at(QPointF(2990, 1155)), Qt::NoButton, Qt::LeftButton);
        QCOMPARE(spy.count(), 1);
        // Mode 2 and a width of 2840 for a cursor at 2990, which is the cursor x minus 150.
        // Keeping the 75 grab offset would have put the edge at 3065.
        QCOMPARE(spy.first(), (QList<QVariant>{2, 0, 0, 2840, 2160}));

        sendMouse(vp, QEvent::MouseMove, at(QPointF(2500, 1300)), Qt::NoButton, Qt::LeftButton);
        sendMouse(vp, QEvent::MouseButtonRelease, at(QPointF(2500, 1300)), Qt::LeftButton, Qt::NoButton);
        QCOMPARE(spy.count(), 1); // throttled
        // QTRY waits for the change the throttle held back, which is flushed after the release.
        QTRY_COMPARE(spy.count(), 2);
        // The same rule again: a cursor at 2500 gives 2500 - 150 = 2350.
        QCOMPARE(spy.last(), (QList<QVariant>{2, 0, 0, 2350, 2160}));
        // The crop rectangle keeps its 75 offset and takes the reported width.
        QCOMPARE(item->cropRect, QRectF(75, 75, 2350, 2160));
    }

    void cornerKeepsTheMinimumArea()
    {
        QSignalSpy spy(item, &SliceUpSizeItem::changeSliceUpData);
        // The bottom-right corner is dragged far past the top-left and stops at 200 x 200. The
        // report for that stop reads 50 x 50 in mode 4.
        drag(view->viewport(), at(QPointF(3915, 2235)), {at(QPointF(100, 100))});
        QCOMPARE(item->geometry(), (w4::WindowGeometry{{0, 0}, {200, 200}}));
        QCOMPARE(spy.first(), (QList<QVariant>{4, 0, 0, 50, 50}));
    }

    void bindingAWindowPlacesItsCrop_data()
    {
        QTest::addColumn<QSize>("resolution");
        QTest::addColumn<w4::WindowGeometry>("placed");
        // The crop is 1920 x 1080 from (960, 540), and the size is that span plus 150 each way:
        // 2070 x 1230. A source twice as wide halves the horizontal numbers: x 480 and width 960 +
        // 150 = 1110.
        QTest::newRow("4K source") << QSize(3840, 2160) << w4::WindowGeometry{{960, 540}, {2070, 1230}};
        QTest::newRow("source twice as wide")
            << QSize(7680, 2160) << w4::WindowGeometry{{480, 540}, {1110, 1230}};
    }
    void bindingAWindowPlacesItsCrop()
    {
        QFETCH(QSize, resolution);
        QFETCH(w4::WindowGeometry, placed);
        w4::WindowRecord r = session->wall()->record(0);
        r.cropHStart = 960;
        r.cropVStart = 540;
        r.cropHEnd = 2880;
        r.cropVEnd = 1620;
        session->wall()->setRecord(0, r);
        QSignalSpy spy(item, &SliceUpSizeItem::changeSliceUpData);
        view->bindWindow(window.get(), resolution);
        QCOMPARE(item->geometry(), placed);
        QCOMPARE(view->cropScene->resolutionWidth, resolution.width());
        QCOMPARE(item->boundWindow, window.get());
        // Binding places the crop without emitting a report.
        QCOMPARE(spy.count(), 0);
    }

    void lockedEditorDoesNothing_data()
    {
        QTest::addColumn<bool>("serialOnly");
        QTest::addColumn<bool>("frozen");
        QTest::addColumn<QPointF>("grab");
        QTest::newRow("serial link only") << true << false << QPointF(3915, 1155);
        QTest::newRow("frozen window") << false << true << QPointF(3915, 1155);
        // x 2000 lies inside the body, away from the edge handles, so this row checks that the
        // full picture does not move.
        QTest::newRow("full picture cannot move") << false << false << QPointF(2000, 1155);
    }
    void lockedEditorDoesNothing()
    {
        QFETCH(bool, serialOnly);
        QFETCH(bool, frozen);
        QFETCH(QPointF, grab);
        if (serialOnly) {
            setLinksForTesting(session.get(), true, false);
            QVERIFY(session->serialConnected() && !session->offlineMode());
        }
        // Send::Never changes the model only and sends nothing out.
        session->wall()->setValue(0, w4::WindowField::IsFrozen, frozen ? 1 : 0, w4::WallModel::Send::Never);
        QSignalSpy spy(item, &SliceUpSizeItem::changeSliceUpData);
        drag(view->viewport(), at(grab), {at(grab - QPointF(700, 300)), at(grab - QPointF(900, 500))});
        // In every row the geometry stays at its starting full size and no report is emitted.
        QCOMPARE(item->geometry(), (w4::WindowGeometry{{0, 0}, {3990, 2310}}));
        QCOMPARE(spy.count(), 0);
    }
};

QTEST_MAIN(TestCropView)
#include "tst_cropview.moc"
