#pragma once

#include <QString>

#include <optional>

// Every value of a window and every device-wide value the program sets, with
// its name (the key in preset files, the record's field name), the parameter
// code the processor takes it by, its range and its kind. This is the one place
// these are written: the record's picture accessors, the preset format, the
// typed fields' checks, the command queue's superseding and w4ctl's ranges all
// read them from here.
namespace w4 {

// The processor's own space, in device pixels.
constexpr int DeviceMaxWidth = 3840;
constexpr int DeviceMaxHeight = 2160;

// A window's input 0..3 = input 1..4; this value is "no input".
constexpr int NoInputSource = 4;

enum class FieldKind {
    Number, // a plain value: only the newest one sent counts
    Flag,   // 0 / 1, true / false in a preset file
    Choice, // one of a few values, each a different state (input, turn, mode)
};

// The window values, in the order a preset sends them. The two mirror flags
// carry a half turn, so a window's rotation here is 0, 90 or 270.
enum class WindowField {
    X,
    Y,
    Width,
    Height,
    CropHStart,
    CropVStart,
    CropHEnd, // 0 = the whole source
    CropVEnd,
    PictureFirst, // the 22 picture values in picture index order
    PictureLast = PictureFirst + 21,
    HorizontalMirrored,
    VerticalMirrored,
    Deinterlace,
    PullDown2p2,
    PullDown2p3,
    Psf24Mode,
    InputSource, // 0..3 = input 1..4, 4 = none
    ColorR,
    ColorG,
    ColorB,
    IsColorSolid,
    IsShown,
    Rotation,
    AudioEnabled, // one window at most
    IsFrozen,     // a frozen window takes no changes: thawed first, frozen last
    Count
};
constexpr int WindowFieldCount = int(WindowField::Count);

// The rotation is not sent as one value but as turns with codes of their own
// (see rotationKeyStep and rotationMenuCommands).
constexpr int QuarterTurnCode = 0x32;
constexpr int HalfTurnCode = 0x33;
constexpr int ThreeQuarterTurnCode = 0x34;

struct FieldInfo
{
    const char *name = nullptr; // preset key and record field name
    // Window parameter code (byte 2 of the command). -1 for the rotation, which
    // is sent as turns of their own. The audio code takes the window's input
    // (4 = off) rather than 0 / 1.
    int code = -1;
    int minimum = 0;
    int maximum = 0;
    FieldKind kind = FieldKind::Number;
    int pictureIndex = -1; // 0..21 for the picture values

    bool flag() const { return kind == FieldKind::Flag; }
    // The processor takes unsigned values: a range starting below zero is sent
    // shifted by its minimum.
    int deviceOffset() const { return minimum < 0 ? -minimum : 0; }
};

// An empty info (no name, code -1) for a value outside the enumeration.
const FieldInfo &windowFieldInfo(WindowField field);
// The field of a preset key; absent for an unknown name.
std::optional<WindowField> windowFieldByName(const QString &name);
// The field that sets `code` in a window parameter command; absent for a code
// no window value uses (rotation turns, mode and maintenance codes).
std::optional<WindowField> windowFieldByCode(int code);

constexpr int PictureValueCount = 22;
// The field of picture value `index` (0..21); absent outside that range.
std::optional<WindowField> pictureField(int index);

// ---- Device-wide values ---------------------------------------------------------

enum class DeviceField {
    Layout,      // the splice layout, numbered as spliceCommandMap enumerates them
    Stacking,    // the window on each of the levels 1..4
    AudioOutput, // AudioOutMode: port 1 only, all ports, none
    VideoGen,
    Count
};
constexpr int DeviceFieldCount = int(DeviceField::Count);

struct DeviceFieldInfo
{
    const char *name = nullptr; // preset key
    int target = 0;             // byte 1 of the command: 04 global, 06 splice
    // Byte 2. The audio output is chosen by the code (this code plus the
    // mode, value 1), the others carry the value.
    int code = -1;
    int minimum = 0;
    int maximum = 0;
    FieldKind kind = FieldKind::Choice;
};

const DeviceFieldInfo &deviceFieldInfo(DeviceField field);
std::optional<DeviceField> deviceFieldByName(const QString &name);

// The command that sets the layout (0..22), the audio output (0..2) or VideoGen
// (0 / 1), in upper case as these commands were always written; empty for a value
// outside the range and for the stacking (layerOrderCommand builds that one).
QString deviceFieldCommand(DeviceField field, int value);

// The preset names of the audio output modes ("port1Only", "allPorts",
// "disabled"); empty outside 0..2.
QString audioOutputName(int mode);

} // namespace w4
