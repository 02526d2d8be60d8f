/*
 * Converts window and device state to and from preset files and turns the gap between a known
 * state and a preset into commands. Presets are built from a status report or a window record and
 * written as JSON with one entry per window. Reading checks every key, range and cross-field rule
 * and stops at the first fault, naming the key in the detail. presetDifferences reports what a
 * preset would change; presetCommands emits commands that thaw before, and freeze after, every
 * other change.
 */
#include "preset.h"

#include "commands.h"
#include "pagefields.h"
#include "wallgeometry.h"
#include "walllayers.h"
#include "windowfeatures.h"
#include "windowrecord.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace w4 {

namespace {

int code(PresetField f)
{
    return windowFieldInfo(f).code;
}

PresetField fieldAt(int i)
{
    // Relies on the preset fields being numbered 0..PresetFieldCount-1 in table order, as the
    // loops over f assume.
    return PresetField(i);
}

bool isPicture(PresetField f)
{
    return int(f) >= int(PresetField::PictureFirst) && int(f) <= int(PresetField::PictureLast);
}

// What goes on the wire for a stored value: picture ranges below zero are shifted.
int deviceValue(PresetField f, int value)
{
    return isPicture(f) ? pictureValueToDevice(int(f) - int(PresetField::PictureFirst), value) : value;
}

QString audioModeName(AudioOutMode m)
{
    return audioOutputName(int(m));
}

QString deviceKey(DeviceField f)
{
    return QLatin1String(deviceFieldInfo(f).name);
}

QString stackingText(const std::array<int, 4> &l)
{
    // Levels in window order, for example "[2,1,3,4]", so stackings can be compared as text.
    return QStringLiteral("[%1,%2,%3,%4]").arg(l[0]).arg(l[1]).arg(l[2]).arg(l[3]);
}

PresetLoad refused(PresetError error, const QString &detail)
{
    PresetLoad r;
    r.error = error;
    r.detail = detail;
    return r;
}

bool wholeNumber(const QJsonValue &v, int *out)
{
    // Booleans, strings and null are not numbers here, so true is never taken for 1.
    if (!v.isDouble())
        return false;
    const double d = v.toDouble();
    // Fractions and magnitudes beyond 65536 are refused, for example 2.5 and 1e6. The bound also
    // keeps the cast to int in range.
    if (d != double(qint64(d)) || d < -65536 || d > 65536)
        return false;
    *out = int(d);
    return true;
}

} // namespace

PresetFieldInfo presetFieldInfo(PresetField field)
{
    return windowFieldInfo(field);
}

std::optional<PresetField> presetFieldByName(const QString &name)
{
    return windowFieldByName(name);
}

bool presetValueAllowed(PresetField field, int value)
{
    // 180 is never a stored rotation, because the mirror flags carry the half turn; only 0, 90 or
    // 270 are accepted.
    if (field == PresetField::Rotation)
        return value == 0 || value == 90 || value == 270;
    const PresetFieldInfo info = presetFieldInfo(field);
    return value >= info.minimum && value <= info.maximum;
}

PresetWindowCheck checkPresetWindow(const PresetWindow &w)
{
    using F = PresetField;
    const QSize largest(DeviceMaxWidth, DeviceMaxHeight);
    PresetWindowCheck check;
    // Keeps only the first refusal, so geometry outranks crop, and cropHStart outranks later crop
    // fields. Geometry is judged against the whole device space, 3840 x 2160: X 3000 with Width
    // 1000 reaches 4000 and is refused on Width.
    auto refuse = [&](PresetWindowRefusal why, F field) {
        if (check.refusal == PresetWindowRefusal::None)
            check = {why, field};
    };
    // Along each axis where both the start and the extent are known.
    if (w[F::X] && w[F::Width] && !windowFitsWall(*w[F::X], 0, *w[F::Width], 0, largest))
        refuse(PresetWindowRefusal::OutsideWall, F::Width);
    if (w[F::Y] && w[F::Height] && !windowFitsWall(0, *w[F::Y], 0, *w[F::Height], largest))
        refuse(PresetWindowRefusal::OutsideWall, F::Height);

    // The crop as the typed fields see it: an end of 0 (or not known) reaches
    // the edge of the largest picture.
    WindowRecord crop;
    crop.cropHStart = w[F::CropHStart].value_or(0);
    crop.cropVStart = w[F::CropVStart].value_or(0);
    // A missing end, or an end of 0, stands for the full device width or height, so cropHStart 100
    // alone passes against 3840.
    crop.cropHEnd = w[F::CropHEnd].value_or(0) ? *w[F::CropHEnd] : largest.width();
    crop.cropVEnd = w[F::CropVEnd].value_or(0) ? *w[F::CropVEnd] : largest.height();
    const struct
    {
        CropField crop;
        F field;
    } fields[] = {{CropField::HStart, F::CropHStart},
                  {CropField::VStart, F::CropVStart},
                  {CropField::HEnd, F::CropHEnd},
                  {CropField::VEnd, F::CropVEnd}};
    for (const auto &f : fields) {
        // Only fields the preset lists are judged; absent ones serve just as the bounds filled in
        // above. With cropHStart 500 and cropHEnd 400, the refusal is StartNotBelowEnd on
        // cropHStart.
        if (!w[f.field])
            continue;
        switch (cropFieldRefusal(f.crop, cropFieldValue(crop, f.crop), crop, largest)) {
        case CropRefusal::None:
            break;
        case CropRefusal::StartNotBelowEnd:
            refuse(PresetWindowRefusal::CropStartNotBelowEnd, f.field);
            break;
        case CropRefusal::EndBeyondSource:
            refuse(PresetWindowRefusal::CropEndBeyondSource, f.field);
            break;
        }
    }
    return check;
}

QString presetFieldText(PresetField field, int value)
{
    // Flags read true or false as in a preset file; everything else is a plain number.
    if (presetFieldInfo(field).flag())
        return value ? QStringLiteral("true") : QStringLiteral("false");
    return QString::number(value);
}

PresetWindow presetWindowFromStatus(const WindowStatus &s, StatusOrigin origin)
{
    using F = PresetField;
    PresetWindow w;
    w[F::X] = s.x;
    w[F::Y] = s.y;
    w[F::Width] = s.width;
    w[F::Height] = s.height;
    // Without crop data the crop fields stay absent, so a preset built from this status leaves the
    // crop out.
    if (s.hasCrop) {
        w[F::CropHStart] = s.cropHStart;
        w[F::CropVStart] = s.cropVStart;
        w[F::CropHEnd] = s.cropHEnd;
        w[F::CropVEnd] = s.cropVEnd;
    }
    // The record's picture values, by index, as the status gives them.
    WindowRecord record;
    // A scratch record turns the status into picture values as the record holds them, so they
    // match what presetWindowFromRecord gives.
    applyWindowStatus(record, s, origin);
    for (int i = 0; i < PictureValueCount; ++i)
        w.values[size_t(int(F::PictureFirst) + i)] = pictureValue(record, i);
    if (origin == StatusOrigin::Udp) {
        // The datagram records carry no colour corrections and no diagonal correction.
        for (const char *name : {"blueCorrection", "greenCorrection", "skinCorrection", "diagonalCorrection"})
            w[*presetFieldByName(QLatin1String(name))].reset();
    }
    w[F::HorizontalMirrored] = s.horizontalMirrored;
    w[F::VerticalMirrored] = s.verticalMirrored;
    w[F::Deinterlace] = s.deinterlace;
    w[F::PullDown2p2] = s.pullDown2p2;
    w[F::PullDown2p3] = s.pullDown2p3;
    w[F::Psf24Mode] = s.psf24Mode;
    w[F::InputSource] = s.inputSource;
    // Over UDP the fill colour is only reported while the fill is on.
    if (origin == StatusOrigin::Tcp || s.isColorSolid) {
        w[F::ColorR] = s.colorR;
        w[F::ColorG] = s.colorG;
        w[F::ColorB] = s.colorB;
    }
    w[F::IsColorSolid] = s.isColorSolid;
    w[F::IsShown] = s.isShown;
    // An unknown rotation stays absent rather than becoming 0.
    if (s.rotation)
        w[F::Rotation] = *s.rotation == 180 ? 0 : *s.rotation; // the mirrors hold the half turn
    w[F::AudioEnabled] = s.audioEnabled;
    w[F::IsFrozen] = s.isFrozen;
    return w;
}

PresetWindow presetWindowFromRecord(const WindowRecord &r, const DeviceRect &geometry)
{
    using F = PresetField;
    PresetWindow w;
    w[F::X] = geometry.x;
    w[F::Y] = geometry.y;
    w[F::Width] = geometry.width;
    w[F::Height] = geometry.height;
    w[F::CropHStart] = r.cropHStart;
    w[F::CropVStart] = r.cropVStart;
    w[F::CropHEnd] = r.cropHEnd;
    w[F::CropVEnd] = r.cropVEnd;
    for (int i = 0; i < PictureValueCount; ++i)
        w.values[size_t(int(F::PictureFirst) + i)] = pictureValue(r, i);
    // A half turn is folded into both mirror flags and the rotation stored as 0. A record at 180
    // with no mirrors comes out with both mirrors on.
    const bool halfTurn = r.rotation == 180;
    w[F::HorizontalMirrored] = r.horizontalMirrored || halfTurn;
    w[F::VerticalMirrored] = r.verticalMirrored || halfTurn;
    w[F::Deinterlace] = r.deinterlace;
    w[F::PullDown2p2] = r.pullDown2p2;
    w[F::PullDown2p3] = r.pullDown2p3;
    w[F::Psf24Mode] = r.psf24Mode;
    w[F::InputSource] = windowInput(r);
    // The colour written is the last one chosen, whether or not the fill is on.
    w[F::ColorR] = r.lastColorR;
    w[F::ColorG] = r.lastColorG;
    w[F::ColorB] = r.lastColorB;
    w[F::IsColorSolid] = r.isColorSolid;
    w[F::IsShown] = r.isShown;
    w[F::Rotation] = halfTurn ? 0 : r.rotation;
    w[F::AudioEnabled] = r.audioEnabled;
    w[F::IsFrozen] = r.isFrozen;
    return w;
}

// ---- Files -------------------------------------------------------------------

QJsonObject presetToJson(const Preset &p)
{
    QJsonObject o;
    // The format text is written, but presetFromJson only checks that the key is known, not its
    // value.
    o.insert(QStringLiteral("format"), QStringLiteral("w4control preset"));
    o.insert(QStringLiteral("version"), PresetFormatVersion);
    if (p.hasLayout())
        o.insert(deviceKey(DeviceField::Layout), layoutName(p.rows, p.columns));
    if (p.layers)
        o.insert(deviceKey(DeviceField::Stacking),
                 QJsonArray{(*p.layers)[0], (*p.layers)[1], (*p.layers)[2], (*p.layers)[3]});
    if (p.audioMode)
        o.insert(deviceKey(DeviceField::AudioOutput), audioModeName(*p.audioMode));
    if (p.videoGen)
        o.insert(deviceKey(DeviceField::VideoGen), *p.videoGen);
    QJsonArray windows;
    // All four windows are written, each with its number 1..4, even when none of its values is
    // known. Absent values are left out rather than written as null.
    for (int i = 0; i < 4; ++i) {
        QJsonObject w;
        w.insert(QStringLiteral("window"), i + 1);
        for (int f = 0; f < PresetFieldCount; ++f) {
            const std::optional<int> &v = p.windows[size_t(i)].values[size_t(f)];
            if (!v)
                continue;
            const PresetFieldInfo info = presetFieldInfo(fieldAt(f));
            if (info.flag())
                w.insert(QLatin1String(info.name), *v != 0);
            else
                w.insert(QLatin1String(info.name), *v);
        }
        windows.append(w);
    }
    o.insert(QStringLiteral("windows"), windows);
    return o;
}

QByteArray presetToBytes(const Preset &preset)
{
    return QJsonDocument(presetToJson(preset)).toJson(QJsonDocument::Indented);
}

PresetLoad presetFromBytes(const QByteArray &bytes)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    // A syntax error keeps Qt's message with the byte offset; valid JSON that is not an object is
    // NotPreset.
    if (error.error != QJsonParseError::NoError)
        return refused(PresetError::NotJson,
                       QStringLiteral("%1 (offset %2)").arg(error.errorString()).arg(error.offset));
    if (!doc.isObject())
        return refused(PresetError::NotPreset, QString());
    return presetFromJson(doc.object());
}

PresetLoad presetFromJson(const QJsonObject &o)
{
    int version = 0;
    // A missing or non-whole version, or one below 1, means the object is not a preset at all; a
    // later version is reported as FutureVersion.
    if (!wholeNumber(o.value(QStringLiteral("version")), &version) || version < 1)
        return refused(PresetError::NotPreset, QString());
    if (version > PresetFormatVersion)
        return refused(PresetError::FutureVersion, QString::number(version));

    // A misspelt key would silently leave its value out.
    static const QStringList known = {"format", "version", "windows"};
    // Any top-level key other than format, version, windows and the device field names is refused
    // by name.
    for (auto it = o.begin(); it != o.end(); ++it)
        if (!known.contains(it.key()) && !deviceFieldByName(it.key()))
            return refused(PresetError::BadValue, it.key());

    PresetLoad r;
    Preset &p = r.preset;
    const QJsonValue layout = o.value(deviceKey(DeviceField::Layout));
    // The layout must be a three-character string that parseLayoutName accepts, such as "3x3". A
    // non-string reads as an empty string and is refused.
    if (!layout.isUndefined() &&
        (layout.toString().size() != 3 || !parseLayoutName(layout.toString(), &p.rows, &p.columns)))
        return refused(PresetError::BadValue, deviceKey(DeviceField::Layout));

    const QJsonValue stacking = o.value(deviceKey(DeviceField::Stacking));
    if (!stacking.isUndefined()) {
        const QJsonArray a = stacking.toArray();
        std::array<int, 4> layers{};
        // Exactly four whole numbers that isLayerPermutation accepts; the first bad entry stops
        // the loop.
        bool good = stacking.isArray() && a.size() == 4;
        for (int i = 0; good && i < 4; ++i)
            good = wholeNumber(a[i], &layers[size_t(i)]);
        if (!good || !isLayerPermutation(layers))
            return refused(PresetError::BadValue, deviceKey(DeviceField::Stacking));
        p.layers = layers;
    }

    const QJsonValue audio = o.value(deviceKey(DeviceField::AudioOutput));
    if (!audio.isUndefined()) {
        // Matched against the three mode names. A non-string or unknown name leaves audioMode
        // unset and is refused.
        for (AudioOutMode m : {AudioOutMode::Port1Only, AudioOutMode::AllPorts, AudioOutMode::Disabled})
            if (audio.toString() == audioModeName(m))
                p.audioMode = m;
        if (!p.audioMode)
            return refused(PresetError::BadValue, deviceKey(DeviceField::AudioOutput));
    }

    const QJsonValue videoGen = o.value(deviceKey(DeviceField::VideoGen));
    if (!videoGen.isUndefined()) {
        if (!videoGen.isBool())
            return refused(PresetError::BadValue, deviceKey(DeviceField::VideoGen));
        p.videoGen = videoGen.toBool();
    }

    const QJsonValue windows = o.value(QStringLiteral("windows"));
    // A missing windows key loads as no windows; if present, it must be an array of at most four.
    if (!windows.isUndefined() && (!windows.isArray() || windows.toArray().size() > 4))
        return refused(PresetError::BadValue, QStringLiteral("windows"));
    const QJsonArray list = windows.toArray();
    int audioWindows = 0;
    std::array<bool, 4> listed{};
    for (int i = 0; i < list.size(); ++i) {
        // Entries may come in any order: the window number, not the array position, picks the
        // slot.
        const QJsonObject w = list[i].toObject();
        const QString where = QStringLiteral("windows[%1]").arg(i);
        int number = 0;
        if (!list[i].isObject() || !wholeNumber(w.value(QStringLiteral("window")), &number) || number < 1 ||
            number > 4)
            return refused(PresetError::BadValue, where + QStringLiteral(".window"));
        // Listed twice, one entry would quietly override the other.
        if (listed[size_t(number - 1)])
            return refused(PresetError::BadValue, where + QStringLiteral(".window"));
        listed[size_t(number - 1)] = true;
        PresetWindow &target = p.windows[size_t(number - 1)];
        for (auto it = w.begin(); it != w.end(); ++it) {
            if (it.key() == QLatin1String("window"))
                continue;
            const std::optional<PresetField> f = presetFieldByName(it.key());
            int value = 0;
            bool good = f.has_value();
            // Flags must be JSON booleans and the others whole numbers in their field's range. An
            // unknown key fails because f is empty.
            if (good && presetFieldInfo(*f).flag()) {
                good = it.value().isBool();
                value = it.value().toBool();
            } else if (good) {
                good = wholeNumber(it.value(), &value) && presetValueAllowed(*f, value);
            }
            if (!good)
                return refused(PresetError::BadValue, where + QLatin1Char('.') + it.key());
            target[*f] = value;
        }
        // Cross-field checks run once all of the entry's values are in. The detail names the field
        // the refusal is charged to, for example windows[0].width.
        const PresetWindowCheck check = checkPresetWindow(target);
        if (check.refusal != PresetWindowRefusal::None)
            return refused(PresetError::BadValue,
                           where + QLatin1Char('.') + QLatin1String(presetFieldInfo(check.field).name));
        // An absent input counts as 0 here, so only an explicit input of 4 refuses the audio.
        if (target[PresetField::AudioEnabled].value_or(0)) {
            ++audioWindows;
            // The audio follows an input: a window without one cannot carry it.
            if (target[PresetField::InputSource].value_or(0) == NoInputSource)
                return refused(PresetError::BadValue, where + QStringLiteral(".audioEnabled"));
        }
    }
    // At most one window may carry audio across the whole preset, which is known only after every
    // entry is read.
    if (audioWindows > 1)
        return refused(PresetError::BadValue, QStringLiteral("audioEnabled"));
    return r;
}

// ---- Differences ---------------------------------------------------------------

QVector<PresetDifference> presetDifferences(const Preset &state, const Preset &target, bool knownOnly)
{
    // Device-wide rows use window -1, and only values the target sets are compared.
    QVector<PresetDifference> out;
    auto add = [&](int window, const QString &name, const QString &expected, const QString &actual,
                   bool known) {
        // A known state value is reported only when it differs. An unknown one is reported with an
        // empty actual value, unless knownOnly drops it.
        if ((known && expected != actual) || (!known && !knownOnly))
            out.append({window, name, expected, known ? actual : QString()});
    };
    if (target.hasLayout())
        add(-1, deviceKey(DeviceField::Layout), layoutName(target.rows, target.columns),
            layoutName(state.rows, state.columns), state.hasLayout());
    if (target.layers)
        add(-1, deviceKey(DeviceField::Stacking), stackingText(*target.layers),
            state.layers ? stackingText(*state.layers) : QString(), state.layers.has_value());
    if (target.audioMode)
        add(-1, deviceKey(DeviceField::AudioOutput), audioModeName(*target.audioMode),
            state.audioMode ? audioModeName(*state.audioMode) : QString(), state.audioMode.has_value());
    // VideoGen is a flag, so it borrows a flag field's text to read true or false.
    if (target.videoGen)
        add(-1, deviceKey(DeviceField::VideoGen), presetFieldText(PresetField::IsShown, *target.videoGen),
            presetFieldText(PresetField::IsShown, state.videoGen.value_or(false)),
            state.videoGen.has_value());
    for (int i = 0; i < 4; ++i)
        for (int f = 0; f < PresetFieldCount; ++f) {
            const std::optional<int> &t = target.windows[size_t(i)].values[size_t(f)];
            const std::optional<int> &s = state.windows[size_t(i)].values[size_t(f)];
            if (t)
                add(i, QLatin1String(presetFieldInfo(fieldAt(f)).name), presetFieldText(fieldAt(f), *t),
                    presetFieldText(fieldAt(f), s.value_or(0)), s.has_value());
        }
    return out;
}

QStringList presetCommands(const Preset &state, const Preset &target)
{
    using F = PresetField;
    QStringList out;

    // The layout is sent first, and only when the target names one the state does not have.
    const bool newLayout =
        target.hasLayout() && (state.rows != target.rows || state.columns != target.columns);
    if (newLayout)
        out << spliceCommandMap().value(layoutName(target.rows, target.columns));

    auto differs = [&](int i, F f) {
        const std::optional<int> &t = target.windows[size_t(i)][f];
        const std::optional<int> &s = state.windows[size_t(i)][f];
        // After a layout change, every target value from X to Height counts as differing, so the
        // geometry is resent even where the state already matches.
        const bool moved = newLayout && int(f) <= int(F::Height);
        // A field the target leaves absent is never sent; one whose state value is unknown always
        // is.
        return t && (moved || !s || *s != *t);
    };

    for (int i = 0; i < 4; ++i) {
        const PresetWindow &t = target.windows[size_t(i)];
        // Thawed first so the changes that follow are taken. The dereference holds because differs
        // requires a target value.
        if (differs(i, F::IsFrozen) && *t[F::IsFrozen] == 0)
            out << windowParameterCommand(i, code(F::IsFrozen), 0);
        // Every field from X to IsShown in table order, which puts each input source before the
        // audio commands below. Rotation, audio and freezing are handled apart.
        for (int f = int(F::X); f <= int(F::IsShown); ++f)
            if (differs(i, fieldAt(f)))
                out << windowParameterCommand(i, code(fieldAt(f)), deviceValue(fieldAt(f), *t[fieldAt(f)]));
        if (differs(i, F::Rotation)) {
            const int to = *t[F::Rotation];
            const int from = state.windows[size_t(i)][F::Rotation].value_or(-1);
            // Turning back to 0 from 90 switches off only the quarter turn, and from 270 only the
            // three-quarter turn; from an unknown rotation both are sent.
            if (to == 90)
                out << windowParameterCommand(i, QuarterTurnCode, 1);
            else if (to == 270)
                out << windowParameterCommand(i, ThreeQuarterTurnCode, 1);
            // Back to no turn: the turn in place is switched off (both when not known).
            if (to == 0 && from != 270)
                out << windowParameterCommand(i, QuarterTurnCode, 0);
            if (to == 0 && from != 90)
                out << windowParameterCommand(i, ThreeQuarterTurnCode, 0);
        }
    }

    // Audio follows one window: switching it on there takes it from the others.
    bool audioMoved = false;
    for (int i = 0; i < 4; ++i) {
        if (differs(i, F::AudioEnabled) && *target.windows[size_t(i)][F::AudioEnabled]) {
            // The audio command carries the window's input: the target's, else the state's, else
            // 0, capped at 3. Window 2 on input 1 gives "022e0001".
            const int source = target.windows[size_t(i)][F::InputSource].value_or(
                state.windows[size_t(i)][F::InputSource].value_or(0));
            out << windowParameterCommand(i, code(F::AudioEnabled), qMin(source, NoInputSource - 1));
            audioMoved = true;
        }
    }
    // Off commands, carrying input 4, go out only when no window was switched on above.
    for (int i = 0; i < 4 && !audioMoved; ++i)
        if (differs(i, F::AudioEnabled))
            out << windowParameterCommand(i, code(F::AudioEnabled), NoInputSource);

    // An unknown state stacking compares unequal, so a target stacking is then always sent.
    if (target.layers && state.layers != target.layers)
        out << layerOrderCommand(*target.layers);
    if (target.audioMode && state.audioMode != target.audioMode) {
        out << deviceFieldCommand(DeviceField::AudioOutput, int(*target.audioMode));
    }
    if (target.videoGen && state.videoGen != target.videoGen)
        out << deviceFieldCommand(DeviceField::VideoGen, *target.videoGen ? 1 : 0);

    // Frozen last, after every other change to the window has been sent.
    for (int i = 0; i < 4; ++i)
        if (differs(i, F::IsFrozen) && *target.windows[size_t(i)][F::IsFrozen] != 0)
            out << windowParameterCommand(i, code(F::IsFrozen), 1);
    return out;
}

} // namespace w4
