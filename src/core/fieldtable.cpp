/*
 * Holds the tables behind every window and device value and looks rows up by enumeration, preset
 * name or parameter code. A lookup outside a table returns an empty static info rather than
 * failing. Device commands are built from the same rows, in upper-case hex.
 */
#include "fieldtable.h"

#include <array>

namespace w4 {

namespace {

constexpr FieldKind Num = FieldKind::Number;
constexpr FieldKind Flag = FieldKind::Flag;
constexpr FieldKind Choice = FieldKind::Choice;

// P is the table index of the first picture value; the 22 rows from there carry picture indexes
// 0..21.
constexpr int P = int(WindowField::PictureFirst);

// In WindowField order. The picture values keep their slider order, which is
// neither the order of their codes nor the order of the status frame.
const std::array<FieldInfo, WindowFieldCount> windowFields = {{
    {"x", 0x01, 0, DeviceMaxWidth, Num},
    {"y", 0x02, 0, DeviceMaxHeight, Num},
    {"width", 0x03, 0, DeviceMaxWidth, Num},
    {"height", 0x04, 0, DeviceMaxHeight, Num},
    {"cropHStart", 0x05, 0, DeviceMaxWidth, Num},
    {"cropVStart", 0x06, 0, DeviceMaxHeight, Num},
    {"cropHEnd", 0x07, 0, DeviceMaxWidth, Num},
    {"cropVEnd", 0x08, 0, DeviceMaxHeight, Num},
    {"luminance", 0x0B, -1024, 1024, Num, 0},
    {"contrastRatio", 0x0A, 0, 399, Num, 1},
    {"saturability", 0x0E, 0, 399, Num, 2},
    {"colorTemperature", 0x10, 0, 1, Num, 3},
    {"hue", 0x0F, -180, 180, Num, 4},
    {"horizontalSharpness", 0x0C, -10, 10, Num, 5},
    {"verticalSharpness", 0x0D, -10, 10, Num, 6},
    {"blueCorrection", 0x23, 0, 4, Num, 7},
    {"greenCorrection", 0x24, 0, 4, Num, 8},
    {"skinCorrection", 0x25, 0, 4, Num, 9},
    {"horizontalFiltration", 0x15, 0, 3, Num, 10},
    {"verticalFiltration", 0x16, 0, 3, Num, 11},
    {"shadowFiltration", 0x17, 0, 3, Num, 12},
    {"blockFiltration", 0x18, 0, 3, Num, 13},
    {"noiseProcessing", 0x19, 0, 3, Num, 14},
    {"hairTreatment", 0x1A, 0, 3, Num, 15},
    {"sensitivity", 0x20, 0, 4, Num, 16},
    {"diagonalCorrection", 0x21, 0, 3, Num, 17},
    {"timer2p2", 0x1D, 0, 15, Num, 18},
    {"timer2p3", 0x1F, 0, 15, Num, 19},
    {"deGammaMode", 0x11, 0, 3, Num, 20},
    {"panelGammaMode", 0x12, 0, 3, Num, 21},
    {"horizontalMirrored", 0x13, 0, 1, Flag},
    {"verticalMirrored", 0x14, 0, 1, Flag},
    {"deinterlace", 0x1B, 0, 1, Flag},
    {"pullDown2p2", 0x1C, 0, 1, Flag},
    {"pullDown2p3", 0x1E, 0, 1, Flag},
    {"psf24Mode", 0x22, 0, 1, Flag},
    {"inputSource", 0x2D, 0, NoInputSource, Choice},
    {"colorR", 0x26, 0, 255, Num},
    {"colorG", 0x27, 0, 255, Num},
    {"colorB", 0x28, 0, 255, Num},
    {"isColorSolid", 0x2A, 0, 1, Flag},
    {"isShown", 0x2B, 0, 1, Flag},
    {"rotation", -1, 0, 270, Choice},
    {"audioEnabled", 0x2E, 0, 1, Flag},
    {"isFrozen", 0x2C, 0, 1, Flag},
}};
// Ties the enumeration's picture span to PictureValueCount, so the two cannot drift apart.
static_assert(P + PictureValueCount - 1 == int(WindowField::PictureLast), "22 picture values");

// Rows are in DeviceField order. The layout range 0..22 matches the 23 layouts spliceCommandMap
// numbers.
const std::array<DeviceFieldInfo, DeviceFieldCount> deviceFields = {{
    {"layout", 0x06, 0x01, 0, 22, Choice},
    {"stacking", 0x04, 0x10, 1, 4, Choice},
    {"audioOutput", 0x04, 0x0C, 0, 2, Choice},
    {"videoGen", 0x04, 0x0F, 0, 1, Flag},
}};

// By AudioOutMode.
const char *const audioOutputNames[] = {"port1Only", "allPorts", "disabled"};

QString hexUpper(int value, int digits)
{
    // No clamping here, unlike the window command helper; deviceFieldCommand checks the range
    // first.
    return QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0')).toUpper();
}

} // namespace

const FieldInfo &windowFieldInfo(WindowField field)
{
    static const FieldInfo none;
    const int i = int(field);
    // An out-of-range integer cast to the enumeration lands here and gets the empty info, with
    // code -1.
    return i >= 0 && i < WindowFieldCount ? windowFields[size_t(i)] : none;
}

std::optional<WindowField> windowFieldByName(const QString &name)
{
    // A linear scan over the 45 rows; names are compared exactly, case included.
    for (int i = 0; i < WindowFieldCount; ++i)
        if (name == QLatin1String(windowFields[size_t(i)].name))
            return WindowField(i);
    return std::nullopt;
}

std::optional<WindowField> windowFieldByCode(int code)
{
    // Negative codes are refused up front, so the rotation row's -1 can never match.
    if (code < 0)
        return std::nullopt;
    for (int i = 0; i < WindowFieldCount; ++i)
        if (windowFields[size_t(i)].code == code)
            return WindowField(i);
    return std::nullopt;
}

std::optional<WindowField> pictureField(int index)
{
    if (index < 0 || index >= PictureValueCount)
        return std::nullopt;
    return WindowField(P + index);
}

const DeviceFieldInfo &deviceFieldInfo(DeviceField field)
{
    static const DeviceFieldInfo none;
    const int i = int(field);
    return i >= 0 && i < DeviceFieldCount ? deviceFields[size_t(i)] : none;
}

std::optional<DeviceField> deviceFieldByName(const QString &name)
{
    for (int i = 0; i < DeviceFieldCount; ++i)
        if (name == QLatin1String(deviceFields[size_t(i)].name))
            return DeviceField(i);
    return std::nullopt;
}

QString deviceFieldCommand(DeviceField field, int value)
{
    const DeviceFieldInfo &info = deviceFieldInfo(field);
    // Stacking needs four values and has its own builder, and the empty info has no name. Both
    // give an empty string, as does any value out of range.
    if (field == DeviceField::Stacking || !info.name || value < info.minimum || value > info.maximum)
        return QString();
    const bool byCode = field == DeviceField::AudioOutput;
    // The audio output adds its mode to the code and always sends 1; the others send the value.
    // Layout 5 gives "06010005"; audio mode 1 gives "040D0001".
    return hexUpper(info.target, 2) + hexUpper(info.code + (byCode ? value : 0), 2) +
           hexUpper(byCode ? 1 : value, 4);
}

QString audioOutputName(int mode)
{
    const DeviceFieldInfo &info = deviceFieldInfo(DeviceField::AudioOutput);
    // The table range 0..2 matches the three names, so the index stays inside the array.
    return mode >= info.minimum && mode <= info.maximum ? QLatin1String(audioOutputNames[mode]) : QString();
}

} // namespace w4
