#pragma once

#include "cropeditor.h"
#include "devicemodel.h"
#include "divisionmodes.h"
#include "frames.h"
#include "pagefields.h"
#include "statusdatagram.h"
#include "walllayers.h"
#include "windowfeatures.h"
#include "windowresize.h"
#include "windowstatusapply.h"

#include <QObject>
#include <QPointF>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <array>
#include <functional>

namespace w4 {

// The one owner of the wall of one processor: the four windows (record, place
// on the wall, visibility, stacking level) and the device-wide values (layout,
// audio output, VideoGen, the inputs' picture sizes).
//
// Every edit goes through here: the model applies the rules (a frozen window
// takes no key move, resize, snap or dropped source; a solid colour hides the
// source and stops turns; audio plays in one window at most and needs an
// input; a new source shows its whole picture; a frozen window shows no solid
// colour),
// stores the values, queues the commands and announces what changed. An edit
// that leaves a value as it was sends nothing. Reads from the processor come
// in through applyGlobal / applyWindow / applyReadEnd, which send nothing.
//
// A read does not carry every value (a UDP read has no colour corrections, no
// crop, no audio output nor VideoGen). A value the read does not carry is kept
// only while the model holds that same processor's values; otherwise it goes
// back to the processor's default, so nothing from another processor is shown.
class WallModel : public QObject
{
    Q_OBJECT

public:
    using Sink = std::function<void(const QString &)>;

    explicit WallModel(QObject *parent = nullptr);

    // Where the edits' commands go (the session's sender). Dropped while unset.
    void setSink(Sink sink) { out = std::move(sink); }
    // Queues a command as it is, through the same sink as the edits.
    void send(const QString &command) const;

    // ---- What the wall holds -----------------------------------------------------

    // Window 0..3; a default record for any other index.
    const WindowRecord &record(int window) const;
    int value(int window, WindowField field) const;
    QPointF position(int window) const;
    QSizeF size(int window) const;
    WindowGeometry geometry(int window) const;
    bool isShown(int window) const { return record(window).isShown; }
    bool isFrozen(int window) const { return record(window).isFrozen; }

    int rows() const { return layoutRows; }
    int columns() const { return layoutColumns; }
    bool oneByOne() const { return layoutRows == 1 && layoutColumns == 1; }
    QSizeF wallSize() const { return wall; }
    Layers layers() const;
    AudioOutMode audioOutput() const { return audioOut; }
    bool videoGen() const { return videoGenOn; }
    // Picture size of input 0..3 as last read; 3840 x 2160 without an input.
    QSize inputSize(int input) const;
    // Picture size of the window's input (3840 x 2160 without one, or under a
    // solid colour).
    QSize sourceSize(int window) const;

    // ---- Edits (rules, commands, announcements) ------------------------------------

    enum class Send { IfChanged, Always, Never };
    // A window value as a page control sets it: picture values, processing flags,
    // show, freeze, solid colour, fill colour, source, audio, rotation, position
    // and size (page scale), crop (no checks: see setCrop). Returns whether the
    // value changed or was sent.
    bool setValue(int window, WindowField field, int value, Send send = Send::IfChanged);
    // The value held, sent again (a slider let go of, a throttle period over).
    void resend(int window, WindowField field);

    // A typed crop value, checked against the other end and the source picture.
    CropRefusal setCrop(int window, CropField field, int value);
    // A drag in the crop editor (w4::CropMode) in source pixels.
    bool setEditorCrop(int window, int mode, const CropArea &area);

    // A colour chosen from the palette: three commands, red, green, blue.
    void setColour(int window, int red, int green, int blue);
    void freezeAll(bool frozen);

    // Why a source change is refused.
    enum class SourceRefusal { None, Frozen, SolidColour, BadInput };
    // Input 0..3; the crop goes back to the new picture's whole area. A source
    // chosen under the context menu is taken also for a frozen window.
    SourceRefusal setSource(int window, int input, bool evenFrozen = false);
    // R: 0 -> 90 -> 180 -> 270 -> 0. Refused under a solid colour.
    bool rotateStep(int window);
    // The context menu's angle. Refused under a solid colour.
    bool rotateTo(int window, int degrees);

    // Level 1..4 by single steps (the other windows keep their order); the
    // order is sent when it changed.
    bool setLevel(int window, int level);
    // One stacking step (w4::LayerOp); the order is sent whatever came of it, as
    // the keys and the menu always did. Returns whether the order changed.
    bool changeLayer(int window, int op);

    void setAudioOutput(AudioOutMode mode);
    void setVideoGen(bool on);

    // The splice layout (the layout page's "modify"): the wall is sized for it,
    // the windows go back to the quarters, the command is sent.
    bool setLayout(int rows, int columns);
    // A division mode: its command, each window shown or closed where the mode
    // puts it, levels 1..4 in window order, then the stacking order.
    void applyDivisionMode(DivisionMode mode);
    // The seven picture defaults, step k (0..6): each sent even when unchanged.
    void resetPictureStep(int window, int step);

    // ---- Geometry ----------------------------------------------------------------

    // Position and size as the wall shows them, without a command (a drag,
    // whose reports the view sends on its own pace).
    void setGeometry(int window, const WindowGeometry &g);
    // Arrow keys, Page Up / Page Down and the double click, with their commands.
    // Refused for a frozen window.
    bool moveByKey(int window, int key, int step);
    bool resizeByKey(int window, bool grow, int step);
    // The double click snaps to the grid drawn on the wall (rows x columns).
    bool snapToGrid(int window, int rows, int columns);

    // A window's values all at once, nothing sent (its place on the wall is
    // the record's size at the current position).
    void setRecord(int window, const WindowRecord &record);

    // The wall for a layout without telling the device (a read, the selectors):
    // the windows go back to the quarters; with `defaults` every value too.
    void rebuild(int rows, int columns, bool defaults = false);

    // ---- Reads ---------------------------------------------------------------------

    // Values not carried by a read are kept for the same processor only: `id`
    // names the processor and the link it was read over.
    void applyDeviceWide(const QString &id, const DeviceWideState &wide, StatusOrigin origin);
    void applyWindow(const QString &id, int window, const WindowStatus &status, StatusOrigin origin);
    // A whole read is in (UDP): crops and stacking from the device-wide record.
    void applyReadEnd(StatusOrigin origin);
    // The processor whose values are held ("" for none).
    QString heldProcessor(int window) const;

    // Picture sizes per resolution code (0..38) are core's; what a read reported
    // for input 0..3 is kept here.
    void setInputSize(int input, const QSize &size);

signals:
    // A value of window 0..3 changed (not its place on the wall).
    void windowChanged(int window);
    // Position or size of window 0..3 changed.
    void geometryChanged(int window);
    // Stacking, audio output, VideoGen or an input's picture size changed.
    void deviceWideChanged();
    // Rows x columns (and the wall's size) changed.
    void layoutChanged();

private:
    WindowRecord *at(int window);
    void sendParameter(int window, WindowField field, int value);
    void storeLayers(const Layers &l);
    void resetCropToSource(int window);
    void forgetOtherProcessor(int window, const QString &id, StatusOrigin origin);

    Sink out;
    std::array<WindowRecord, 4> windows;
    std::array<QPointF, 4> positions;
    std::array<QString, 4> heldFor;
    QString wideHeldFor;
    std::array<QSize, 4> inputSizes{};
    std::array<int, 4> readLayers{};
    int layoutRows = 1;
    int layoutColumns = 1;
    QSizeF wall;
    AudioOutMode audioOut = AudioOutMode::AllPorts;
    bool videoGenOn = true;
};

} // namespace w4
