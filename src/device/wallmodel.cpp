/*
 * Keeps the state of a four-window wall for one processor and turns edits into device commands.
 * Each edit checks its rules on a WindowRecord, stores the new values, and passes command text to
 * the sink given to setSink. It then emits windowChanged, geometryChanged, layoutChanged or
 * deviceWideChanged. Window positions live in their own array, while each record's windowRect
 * holds only a size at 0,0; setGeometry keeps a position inside the wall. Reads arrive through
 * applyDeviceWide, applyWindow and applyReadEnd and send nothing. heldFor and wideHeldFor name the
 * processor whose values are held, so values a read lacks are reset when that processor changes.
 */
#include "wallmodel.h"

#include "commands.h"
#include "divisionmodes.h"
#include "viewmoves.h"
#include "wallgeometry.h"

#include <QVector>

namespace w4 {

namespace {

// This fill colour is put back in a window's colour fields when the values of another processor
// are dropped in forgetOtherProcessor.
constexpr int DefaultFillRed = 136;
constexpr int DefaultFillGreen = 155;
constexpr int DefaultFillBlue = 177;

// The arrays hold four windows; the public accessors test the index with this before reading them.
bool validWindow(int window)
{
    return window >= 0 && window < 4;
}

// The flags a page box sets directly, with no rule beyond "changed or not".
bool WindowRecord::*plainFlag(WindowField field)
{
    // Returns a pointer to a member, so value and setValue read and write these six flags through
    // one path. nullptr tells the caller to try the next kind of field.
    switch (field) {
    case WindowField::HorizontalMirrored:
        return &WindowRecord::horizontalMirrored;
    case WindowField::VerticalMirrored:
        return &WindowRecord::verticalMirrored;
    case WindowField::Deinterlace:
        return &WindowRecord::deinterlace;
    case WindowField::PullDown2p2:
        return &WindowRecord::pullDown2p2;
    case WindowField::PullDown2p3:
        return &WindowRecord::pullDown2p3;
    case WindowField::Psf24Mode:
        return &WindowRecord::psf24Mode;
    default:
        return nullptr;
    }
}

// A negative index means the field is not a picture value, and value and setValue then go on to
// the other kinds.
int pictureIndexOf(WindowField field)
{
    return windowFieldInfo(field).pictureIndex;
}

// setValue sends these position and size fields through setGeometry, so the position is clamped to
// the wall instead of being written straight into the record.
std::optional<GeometryField> geometryFieldOf(WindowField field)
{
    switch (field) {
    case WindowField::X:
        return GeometryField::PosX;
    case WindowField::Y:
        return GeometryField::PosY;
    case WindowField::Width:
        return GeometryField::Width;
    case WindowField::Height:
        return GeometryField::Height;
    default:
        return std::nullopt;
    }
}

std::optional<CropField> cropFieldOf(WindowField field)
{
    switch (field) {
    case WindowField::CropHStart:
        return CropField::HStart;
    case WindowField::CropVStart:
        return CropField::VStart;
    case WindowField::CropHEnd:
        return CropField::HEnd;
    case WindowField::CropVEnd:
        return CropField::VEnd;
    default:
        return std::nullopt;
    }
}

// A window read frozen and solid-coloured is frozen only: the freeze locks
// the solid colour box, which could not be switched off otherwise.
void dropSolidUnderFreeze(WindowRecord &r)
{
    // This runs after a whole record or a status is copied in (setRecord, applyWindow), not on
    // single edits.
    if (r.isFrozen)
        r.isColorSolid = false;
}

} // namespace

WallModel::WallModel(QObject *parent) : QObject(parent)
{
    // Every input starts at the largest picture until a read reports its size. rebuild with
    // defaults then fills the records, positions and device-wide values and emits every signal.
    inputSizes.fill(QSize(DeviceMaxWidth, DeviceMaxHeight));
    rebuild(1, 1, true);
}

void WallModel::send(const QString &command) const
{
    // An unset sink drops commands, and empty text is never passed on. So setLayout and the other
    // senders can pass a lookup's result unchecked.
    if (out && !command.isEmpty())
        out(command);
}

// ---- What the wall holds ------------------------------------------------------------

const WindowRecord &WallModel::record(int window) const
{
    // An index out of range gets one shared, default-built record, so readers need no null check.
    static const WindowRecord none;
    return validWindow(window) ? windows[size_t(window)] : none;
}

WindowRecord *WallModel::at(int window)
{
    return validWindow(window) ? &windows[size_t(window)] : nullptr;
}

int WallModel::value(int window, WindowField field) const
{
    const WindowRecord &r = record(window);
    // Picture values are tested first, then plain flags, then the switch, the same order setValue
    // uses to route a field.
    if (const int index = pictureIndexOf(field); index >= 0)
        return pictureValue(r, index);
    if (bool WindowRecord::*flag = plainFlag(field))
        return r.*flag ? 1 : 0;
    switch (field) {
    case WindowField::X:
        // X and Y come from the positions array, because windowRect keeps its top-left at 0,0.
        return int(position(window).x());
    case WindowField::Y:
        return int(position(window).y());
    case WindowField::Width:
        return int(r.windowRect.width());
    case WindowField::Height:
        return int(r.windowRect.height());
    case WindowField::CropHStart:
    case WindowField::CropVStart:
    case WindowField::CropHEnd:
    case WindowField::CropVEnd:
        // cropFieldOf returns a value for each of these four cases.
        return cropFieldValue(r, *cropFieldOf(field));
    case WindowField::InputSource:
        return r.inputSourceId;
    case WindowField::ColorR:
        return r.colorR;
    case WindowField::ColorG:
        return r.colorG;
    case WindowField::ColorB:
        return r.colorB;
    case WindowField::IsColorSolid:
        return r.isColorSolid ? 1 : 0;
    case WindowField::IsShown:
        return r.isShown ? 1 : 0;
    case WindowField::Rotation:
        return r.rotation;
    case WindowField::AudioEnabled:
        return r.audioEnabled ? 1 : 0;
    case WindowField::IsFrozen:
        return r.isFrozen ? 1 : 0;
    default:
        return 0;
    }
}

QPointF WallModel::position(int window) const
{
    return validWindow(window) ? positions[size_t(window)] : QPointF();
}

QSizeF WallModel::size(int window) const
{
    return record(window).windowRect.size();
}

WindowGeometry WallModel::geometry(int window) const
{
    return {position(window), size(window)};
}

Layers WallModel::layers() const
{
    Layers l;
    for (int i = 0; i < 4; ++i)
        l[size_t(i)] = windows[size_t(i)].layer;
    return l;
}

QSize WallModel::inputSize(int input) const
{
    return input >= 0 && input < 4 ? inputSizes[size_t(input)] : QSize(DeviceMaxWidth, DeviceMaxHeight);
}

QSize WallModel::sourceSize(int window) const
{
    // The window's inputSourceId picks among the stored input sizes, passed to inputResolution as
    // a QVector copy.
    return inputResolution(record(window).inputSourceId,
                           QVector<QSize>(inputSizes.begin(), inputSizes.end()));
}

void WallModel::setInputSize(int input, const QSize &size)
{
    // Inputs outside 0..3 and unchanged sizes are ignored, so deviceWideChanged fires only on a
    // real change.
    if (input < 0 || input > 3 || inputSizes[size_t(input)] == size)
        return;
    inputSizes[size_t(input)] = size;
    emit deviceWideChanged();
}

// ---- Edits ----------------------------------------------------------------------------

void WallModel::sendParameter(int window, WindowField field, int value)
{
    // windowFieldInfo gives the field's code, which names the parameter in the command.
    send(windowParameterCommand(window, windowFieldInfo(field).code, value));
}

bool WallModel::setValue(int window, WindowField field, int v, Send how)
{
    WindowRecord *r = at(window);
    if (!r)
        return false;
    // The comparison uses value(), so for X and Y it is against the stored, already clamped
    // position.
    const bool changed = value(window, field) != v;
    // IfChanged stops here on an equal value. Always goes on and sends it again, and Never stores
    // it without a command.
    if (!changed && how == Send::IfChanged)
        return false;
    const bool sending = how != Send::Never;

    if (const int index = pictureIndexOf(field); index >= 0) {
        // The value is stored as given and sent as pictureValueToDevice converts it for the
        // device.
        setPictureValue(*r, index, v);
        if (sending)
            sendParameter(window, field, pictureValueToDevice(index, v));
    } else if (bool WindowRecord::*flag = plainFlag(field)) {
        r->*flag = v != 0;
        if (sending)
            sendParameter(window, field, v != 0 ? 1 : 0);
    } else if (const std::optional<GeometryField> g = geometryFieldOf(field)) {
        // The geometry is edited on a copy and stored through setGeometry. The sent value is v
        // scaled by pageDeviceScale for the wall and whether the layout is 1x1.
        WindowGeometry geo = geometry(window);
        switch (*g) {
        case GeometryField::PosX:
            geo.pos.setX(v);
            break;
        case GeometryField::PosY:
            geo.pos.setY(v);
            break;
        case GeometryField::Width:
            geo.size.setWidth(v);
            break;
        case GeometryField::Height:
            geo.size.setHeight(v);
            break;
        }
        setGeometry(window, geo);
        if (sending)
            sendParameter(window, field, geometryDeviceValue(*g, v, pageDeviceScale(wall, oneByOne())));
        // This returns before the final windowChanged. A geometry edit is announced by
        // setGeometry's geometryChanged, and true is returned even when setGeometry found nothing
        // to change.
        return true;
    } else if (const std::optional<CropField> c = cropFieldOf(field)) {
        setCropField(*r, *c, v);
        if (sending)
            sendParameter(window, field, v);
    } else {
        switch (field) {
        case WindowField::InputSource:
            // setSource sends its own command whatever `how` is. It takes frozen windows here,
            // refuses solid-coloured ones and inputs outside 0..3, and only a None refusal counts
            // as success.
            return setSource(window, v, true) == SourceRefusal::None;
        case WindowField::ColorR:
        case WindowField::ColorG:
        case WindowField::ColorB: {
            const ColorChannel channel = field == WindowField::ColorR   ? ColorChannel::Red
                                         : field == WindowField::ColorG ? ColorChannel::Green
                                                                        : ColorChannel::Blue;
            setFillColor(*r, channel, v);
            if (sending)
                sendParameter(window, field, v);
            break;
        }
        case WindowField::IsColorSolid:
            setSolidColor(*r, v != 0);
            if (sending)
                sendParameter(window, field, v != 0 ? 1 : 0);
            break;
        case WindowField::IsShown:
            r->isShown = v != 0;
            if (sending)
                sendParameter(window, field, v != 0 ? 1 : 0);
            break;
        case WindowField::IsFrozen:
            r->isFrozen = v != 0;
            if (sending)
                sendParameter(window, field, v != 0 ? 1 : 0);
            break;
        case WindowField::AudioEnabled: {
            // setAudio sees all four records, because turning audio on in one window can change
            // the others. It returns the value to send, or nothing when refused, and every window
            // is announced since any of them may have changed.
            std::array<WindowRecord *, 4> all;
            for (int i = 0; i < 4; ++i)
                all[size_t(i)] = &windows[size_t(i)];
            const std::optional<int> sent = w4::setAudio(all, window, v != 0);
            if (!sent)
                return false;
            if (sending)
                sendParameter(window, field, *sent);
            for (int i = 0; i < 4; ++i)
                emit windowChanged(i);
            return true;
        }
        case WindowField::Rotation:
            // rotateTo sends its own commands and emits its own windowChanged, whatever `how` is.
            return rotateTo(window, v);
        default:
            return false;
        }
    }
    // Picture values, flags, crop, fill colour, solid colour, show and freeze all reach this
    // shared announcement.
    emit windowChanged(window);
    return true;
}

void WallModel::resend(int window, WindowField field)
{
    // The held value is put through setValue with Always, so the same state goes to the device
    // again.
    if (validWindow(window))
        setValue(window, field, value(window, field), Send::Always);
}

CropRefusal WallModel::setCrop(int window, CropField field, int v)
{
    WindowRecord *r = at(window);
    if (!r)
        return CropRefusal::None;
    // The value is checked against the record's other crop end and the source size. Only an
    // accepted value is stored and sent through setValue with IfChanged, and an invalid window
    // reports None.
    const CropRefusal refusal = cropFieldRefusal(field, v, *r, sourceSize(window));
    if (refusal == CropRefusal::None)
        setValue(window, windowField(field), v);
    return refusal;
}

bool WallModel::setEditorCrop(int window, int mode, const CropArea &a)
{
    WindowRecord *r = at(window);
    // applyEditorCrop decides whether the drag changes the record. A one-edge mode then sends that
    // edge alone, and any other mode sends the whole crop in one command.
    if (!r || !applyEditorCrop(*r, mode, a))
        return false;
    switch (mode) {
    case CropModeLeft:
        sendParameter(window, WindowField::CropHStart, a.hStart);
        break;
    case CropModeTop:
        sendParameter(window, WindowField::CropVStart, a.vStart);
        break;
    case CropModeRight:
        sendParameter(window, WindowField::CropHEnd, a.hEnd);
        break;
    case CropModeBottom:
        sendParameter(window, WindowField::CropVEnd, a.vEnd);
        break;
    default:
        send(cropCommand(window, a.hStart, a.vStart, a.hEnd, a.vEnd));
        break;
    }
    emit windowChanged(window);
    return true;
}

void WallModel::setColour(int window, int red, int green, int blue)
{
    WindowRecord *r = at(window);
    if (!r)
        return;
    // All three channels are sent even when unchanged, always in red, green, blue order.
    setFillColor(*r, red, green, blue);
    sendParameter(window, WindowField::ColorR, red);
    sendParameter(window, WindowField::ColorG, green);
    sendParameter(window, WindowField::ColorB, blue);
    emit windowChanged(window);
}

void WallModel::freezeAll(bool frozen)
{
    // Every window gets its freeze command, changed or not. The signals follow only after all four
    // commands are queued.
    for (int i = 0; i < 4; ++i) {
        windows[size_t(i)].isFrozen = frozen;
        sendParameter(i, WindowField::IsFrozen, frozen ? 1 : 0);
    }
    for (int i = 0; i < 4; ++i)
        emit windowChanged(i);
}

void WallModel::resetCropToSource(int window)
{
    // There is no index check here, because its caller setSource checks the window first. The crop
    // becomes 0,0 to the source's full size, for example 0,0 to 1920,1080 when sourceSize is 1920
    // x 1080.
    WindowRecord &r = windows[size_t(window)];
    const QSize picture = sourceSize(window);
    r.cropHStart = r.cropVStart = 0;
    r.cropHEnd = picture.width();
    r.cropVEnd = picture.height();
}

WallModel::SourceRefusal WallModel::setSource(int window, int input, bool evenFrozen)
{
    WindowRecord *r = at(window);
    // The refusals are tested in order: bad window or input, then freeze unless evenFrozen, then
    // solid colour, which refuses even with evenFrozen.
    if (!r || input < 0 || input > 3)
        return SourceRefusal::BadInput;
    if (r->isFrozen && !evenFrozen)
        return SourceRefusal::Frozen;
    if (r->isColorSolid)
        return SourceRefusal::SolidColour;
    // The live source and the saved source both take the new input.
    r->inputSourceId = r->savedInputSourceId = input;
    // The new source shows its whole picture.
    resetCropToSource(window);
    sendParameter(window, WindowField::InputSource, input);
    emit windowChanged(window);
    return SourceRefusal::None;
}

bool WallModel::rotateStep(int window)
{
    WindowRecord *r = at(window);
    if (!r || r->isColorSolid)
        return false;
    // Without a step nothing is sent or stored. With one, its commands go out before the record
    // takes the new angle.
    const std::optional<RotationStep> step = rotationKeyStep(window, r->rotation);
    if (!step)
        return false;
    for (const QString &command : step->commands)
        send(command);
    setRotation(*r, step->rotation);
    emit windowChanged(window);
    return true;
}

bool WallModel::rotateTo(int window, int degrees)
{
    WindowRecord *r = at(window);
    if (!r || r->isColorSolid)
        return false;
    // The commands depend on whether the window is already turned 180. A repeated 180 leaves the
    // record as it is, but the window is announced anyway, and the result tells whether any
    // command went out.
    const QStringList commands = rotationMenuCommands(window, degrees, r->rotation180);
    // 180 once more changes nothing, on the device as here.
    if (degrees != 180 || !r->rotation180)
        setRotation(*r, degrees);
    for (const QString &c : commands)
        send(c);
    emit windowChanged(window);
    return !commands.isEmpty();
}

void WallModel::storeLayers(const Layers &l)
{
    // Stores every window's level and announces it, but sends nothing; callers send the order
    // afterwards.
    for (int i = 0; i < 4; ++i)
        windows[size_t(i)].layer = l[size_t(i)];
    emit deviceWideChanged();
}

bool WallModel::setLevel(int window, int level)
{
    // Levels run 1..4. moveToLayer works on a copy, so a refused move leaves the stored order
    // untouched and sends nothing.
    if (!validWindow(window) || level < 1 || level > 4)
        return false;
    Layers l = layers();
    if (!moveToLayer(l, window, level))
        return false;
    storeLayers(l);
    send(layerOrderCommand(l));
    return true;
}

bool WallModel::changeLayer(int window, int op)
{
    Layers l = layers();
    // The order is sent even when nothing changed or the window is invalid, and it is built from
    // the layers stored at that point.
    const bool changed = validWindow(window) && w4::changeLayer(l, window, op);
    if (changed)
        storeLayers(l);
    send(layerOrderCommand(layers()));
    return changed;
}

void WallModel::setAudioOutput(AudioOutMode mode)
{
    audioOut = mode;
    // The mode is stored and sent without comparing it to the current one, so each call sends a
    // command; setVideoGen below does the same.
    send(deviceFieldCommand(DeviceField::AudioOutput, int(mode)));
    emit deviceWideChanged();
}

void WallModel::setVideoGen(bool on)
{
    videoGenOn = on;
    send(deviceFieldCommand(DeviceField::VideoGen, on ? 1 : 0));
    emit deviceWideChanged();
}

bool WallModel::setLayout(int rows, int columns)
{
    // rebuild keeps the records' values but puts every window back to a quarter of the new wall at
    // its default place. If the command lookup yields empty text, send drops it.
    if (!isValidLayout(rows, columns))
        return false;
    rebuild(rows, columns);
    send(spliceCommandMap().value(layoutName(rows, columns)));
    return true;
}

void WallModel::applyDivisionMode(DivisionMode mode)
{
    // The mode command goes first and opens the shown windows on the device, so only closed
    // windows get an IsShown command of their own.
    const DivisionLayout layout = divisionLayout(mode, wall);
    send(layout.command);
    Layers l = layers();
    for (int k = 0; k < 4; ++k) {
        const DivisionWindow &w = layout.windows[size_t(k)];
        WindowRecord &r = windows[size_t(k)];
        if (w.shown) {
            // The mode command opens it on the device.
            r.isShown = true;
            setGeometry(k, {w.pos, w.size});
        } else {
            r.isShown = false;
            sendParameter(k, WindowField::IsShown, 0);
        }
        // Levels follow window order, window 0 at level 1 up to window 3 at level 4. The order is
        // stored, announced, and sent after the window signals.
        moveToLayer(l, k, k + 1);
    }
    storeLayers(l);
    for (int k = 0; k < 4; ++k)
        emit windowChanged(k);
    send(layerOrderCommand(l));
}

void WallModel::resetPictureStep(int window, int step)
{
    // Steps outside the table are ignored, and a step whose picture index has no page field is
    // skipped. Every step is sent even when the value already matches.
    const auto &steps = pictureResetSteps();
    if (step < 0 || step >= int(steps.size()))
        return;
    if (const std::optional<WindowField> field = pictureField(steps[size_t(step)].index))
        setValue(window, *field, steps[size_t(step)].value, Send::Always);
}

// ---- Geometry -----------------------------------------------------------------------

void WallModel::setGeometry(int window, const WindowGeometry &g)
{
    WindowRecord *r = at(window);
    if (!r)
        return;
    // An unchanged position and size return at once with no signal. The position compared is the
    // stored, clamped one, so a clamped request that lands in the same place also does nothing.
    if (g.pos == positions[size_t(window)] && g.size == r->windowRect.size())
        return;
    // The size first: the position is kept inside the wall with the new size.
    r->windowRect = QRectF(QPointF(0, 0), g.size);
    // The stored position can differ from g.pos, so callers read it back through position() before
    // sending it.
    positions[size_t(window)] = clampWindowPosition(g.pos, g.size, wall);
    emit geometryChanged(window);
}

bool WallModel::moveByKey(int window, int key, int step)
{
    if (!validWindow(window) || isFrozen(window))
        return false;
    // Only the key's axis is sent: Left and Right send X, and any other key sends Y. The value is
    // the clamped position converted with the wall's device scale.
    setGeometry(window, arrowMove(geometry(window), key, step, wall));
    const DeviceScale ds = deviceScale(wall);
    const bool horizontal = key == Qt::Key_Left || key == Qt::Key_Right;
    const QPointF p = position(window);
    send(horizontal
             ? windowParameterCommand(window, windowFieldInfo(WindowField::X).code, toDevice(p.x(), ds.sx))
             : windowParameterCommand(window, windowFieldInfo(WindowField::Y).code, toDevice(p.y(), ds.sy)));
    return true;
}

bool WallModel::resizeByKey(int window, bool grow, int step)
{
    if (!validWindow(window) || isFrozen(window))
        return false;
    setGeometry(window, resizeWindowBy(geometry(window), grow, step, wall));
    // The whole clamped rectangle goes out in one command, in device units.
    const DeviceRect r = toDeviceRect(position(window), size(window), deviceScale(wall), false);
    send(geometryCommand(window, r.x, r.y, r.width, r.height));
    return true;
}

bool WallModel::snapToGrid(int window, int rows, int columns)
{
    if (!validWindow(window) || isFrozen(window))
        return false;
    setGeometry(window, w4::snapToGrid(geometry(window), rows, columns, wall));
    const DeviceRect r = toDeviceRect(position(window), size(window), deviceScale(wall), true);
    send(geometryCommand(window, r.x, r.y, r.width, r.height));
    return true;
}

void WallModel::setRecord(int window, const WindowRecord &record)
{
    WindowRecord *r = at(window);
    if (!r)
        return;
    // The old size is kept in windowRect, so setGeometry below compares it with the record's size
    // and emits geometryChanged when they differ. The record's own windowRect position is dropped
    // for 0,0.
    const QSizeF size = r->windowRect.size();
    *r = record;
    r->windowRect = QRectF(QPointF(0, 0), size);
    dropSolidUnderFreeze(*r);
    setGeometry(window, {position(window), record.windowRect.size()});
    emit windowChanged(window);
    emit deviceWideChanged(); // the level is in the record
}

void WallModel::rebuild(int rows, int columns, bool defaults)
{
    // Without defaults the records keep their values. Every window still gets half the wall's
    // width and height and its default place, set directly rather than through setGeometry.
    layoutRows = rows;
    layoutColumns = columns;
    wall = wallSizeFor(rows, columns);
    for (int i = 0; i < 4; ++i) {
        WindowRecord &r = windows[size_t(i)];
        if (defaults) {
            r = defaultWindowRecord(i, wall);
            // savedInputSourceId starts equal to the default source.
            r.savedInputSourceId = r.inputSourceId;
        }
        r.windowRect = QRectF(QPointF(0, 0), wall / 2);
        positions[size_t(i)] = defaultWindowPosition(i, wall);
    }
    if (defaults) {
        audioOut = AudioOutMode::AllPorts;
        videoGenOn = true;
    }
    // layoutChanged comes first, then geometryChanged for each window. windowChanged and
    // deviceWideChanged fire only with defaults, the only case that changes values.
    emit layoutChanged();
    for (int i = 0; i < 4; ++i) {
        emit geometryChanged(i);
        if (defaults)
            emit windowChanged(i);
    }
    if (defaults)
        emit deviceWideChanged();
}

// ---- Reads ----------------------------------------------------------------------------

QString WallModel::heldProcessor(int window) const
{
    return validWindow(window) ? heldFor[size_t(window)] : QString();
}

// What a read of `origin` does not carry goes back to the processor's default,
// unless the values held are that processor's already.
void WallModel::forgetOtherProcessor(int window, const QString &id, StatusOrigin origin)
{
    // Its caller applyWindow has already checked the window. The same id returns at once, so the
    // values a read lacks survive for the same processor.
    QString &held = heldFor[size_t(window)];
    if (held == id)
        return;
    held = id;
    WindowRecord &r = windows[size_t(window)];
    // For UDP the colour corrections, the remembered fill colour and the crop go back to the fresh
    // record's values. For the other origin only the current fill colour is reset.
    if (origin == StatusOrigin::Udp) {
        const WindowRecord fresh;
        r.blueCorrection = fresh.blueCorrection;
        r.greenCorrection = fresh.greenCorrection;
        r.skinCorrection = fresh.skinCorrection;
        r.diagonalCorrection = fresh.diagonalCorrection;
        r.lastColorR = DefaultFillRed;
        r.lastColorG = DefaultFillGreen;
        r.lastColorB = DefaultFillBlue;
        r.cropHStart = r.cropVStart = 0;
        r.cropHEnd = fresh.cropHEnd;
        r.cropVEnd = fresh.cropVEnd;
    } else {
        r.colorR = DefaultFillRed;
        r.colorG = DefaultFillGreen;
        r.colorB = DefaultFillBlue;
    }
}

void WallModel::applyDeviceWide(const QString &id, const DeviceWideState &wide, StatusOrigin origin)
{
    // Without the device-wide record (UDP) the wall keeps its layout and
    // stacking: rebuilding it from nothing would throw the user's wall away.
    if (isValidLayout(wide.rows, wide.columns))
        rebuild(wide.rows, wide.columns);
    if (origin == StatusOrigin::Tcp) {
        // For TCP a missing audio mode keeps the held value for the same processor and falls back
        // to AllPorts for another one. A missing VideoGen reads as off.
        if (wide.audioMode)
            audioOut = *wide.audioMode;
        else if (wideHeldFor != id)
            audioOut = AudioOutMode::AllPorts;
        videoGenOn = wide.videoGen.value_or(false);
        // A level of 0 in the read leaves that window's level as it is.
        for (int i = 0; i < 4; ++i)
            if (wide.layers[size_t(i)] != 0)
                windows[size_t(i)].layer = wide.layers[size_t(i)];
    } else {
        // Applied when the windows are in (applyReadEnd).
        readLayers = wide.layers;
        // Neither is carried over UDP.
        if (wideHeldFor != id) {
            audioOut = AudioOutMode::AllPorts;
            videoGenOn = true;
        }
    }
    // The id is stored after the comparisons above, so they test against the processor held before
    // this read.
    wideHeldFor = id;
    emit deviceWideChanged();
}

void WallModel::applyWindow(const QString &id, int window, const WindowStatus &s, StatusOrigin origin)
{
    WindowRecord *r = at(window);
    if (!r)
        return;
    // The other processor's values are dropped first, so the status applied next overwrites the
    // defaults this leaves.
    forgetOtherProcessor(window, id, origin);
    // The position is clamped to the current wall, which applyDeviceWide may have just rebuilt for
    // the read's layout.
    setGeometry(window, wallGeometryFromStatus(s, wall));
    applyWindowStatus(*r, s, origin);
    dropSolidUnderFreeze(*r);

    // The picture size reported is the input's, also under a solid colour over
    // UDP; a TCP frame names the source shown.
    const int code = s.resolutionCode;
    if (origin == StatusOrigin::Tcp) {
        // Only a source 0..3 stores a size. A code at or above NoSignalResolutionCode stores the
        // largest picture.
        if (r->inputSourceId >= 0 && r->inputSourceId < NoInputSource)
            inputSizes[size_t(r->inputSourceId)] = code < NoSignalResolutionCode
                                                       ? resolutionForCode(code)
                                                       : QSize(DeviceMaxWidth, DeviceMaxHeight);
        // An end of 0 means the whole picture.
        const QSize picture = sourceSize(window);
        // An end of 0 on a window whose sourceSize is 1920 x 1080 gives crop ends 1920 and 1080.
        r->cropHEnd = s.cropHEnd != 0 ? s.cropHEnd : picture.width();
        r->cropVEnd = s.cropVEnd != 0 ? s.cropVEnd : picture.height();
    } else {
        // Codes 0..5 are sources the wall cannot show.
        constexpr int LowResolutionCodes = 6;
        const int input = windowInput(*r);
        // Codes below 6 and no-signal codes store the largest picture, and a window without an
        // input stores nothing.
        if (input != NoInputSource)
            inputSizes[size_t(input)] = code >= LowResolutionCodes && code < NoSignalResolutionCode
                                            ? resolutionForCode(code)
                                            : QSize(DeviceMaxWidth, DeviceMaxHeight);
    }
    emit windowChanged(window);
    emit deviceWideChanged();
}

// The datagrams carry no crop, so each window shows the whole picture of its
// input (also one a solid colour covers, ready for when the fill goes off);
// the stacking comes from the device-wide record.
void WallModel::applyReadEnd(StatusOrigin origin)
{
    // A TCP read sets crops and levels in applyWindow and applyDeviceWide, so only UDP needs this
    // final pass.
    if (origin != StatusOrigin::Udp)
        return;
    for (int i = 0; i < 4; ++i) {
        WindowRecord &r = windows[size_t(i)];
        r.cropHStart = r.cropVStart = 0;
        // The crop start goes to 0,0 for every window, but a window without an input keeps its
        // crop ends.
        if (const int input = windowInput(r); input != NoInputSource) {
            r.cropHEnd = inputSizes[size_t(input)].width();
            r.cropVEnd = inputSizes[size_t(input)].height();
        }
        // A read level of 0 keeps the level held for that window.
        if (readLayers[size_t(i)] != 0)
            r.layer = readLayers[size_t(i)];
    }
    for (int i = 0; i < 4; ++i)
        emit windowChanged(i);
    emit deviceWideChanged();
}

} // namespace w4
