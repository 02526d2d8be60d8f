/*
 * Builds the processor's commands as lowercase hex text: window parameters, geometry, crop,
 * stacking, splice layouts, network addresses and rotation turns.
 */
#include "commands.h"

#include "fieldtable.h"

#include <algorithm>
#include <numeric>

namespace w4 {

namespace {

QString hex(int value, int digits)
{
    // Each value is clamped to what its digits hold, so hex(-5, 2) gives "00" and hex(300, 2)
    // gives "ff". Any digit count but 1 or 2 clamps to 0xFFFF.
    const int max = digits == 2 ? 0xFF : digits == 1 ? 0xF : 0xFFFF;
    return QStringLiteral("%1").arg(std::clamp(value, 0, max), digits, 16, QLatin1Char('0'));
}

QString rotationCommand(int windowIndex, int code, int value)
{
    return windowParameterCommand(windowIndex, code, value);
}

} // namespace

QString windowParameterCommand(int window, int code, int value)
{
    // Window, code, value: window 1, code 0x03, value 1920 gives "01030780".
    return hex(window, 2) + hex(code, 2) + hex(value, 4);
}

QString geometryCommand(int windowIndex, int x, int y, int width, int height)
{
    return hex(0xE0 + std::clamp(windowIndex, 0, 3), 2) + hex(x, 4) + hex(y, 4) + hex(width, 4) +
           hex(height, 4);
}

QString cropCommand(int windowIndex, int hStart, int vStart, int hEnd, int vEnd)
{
    return hex(0xD0 | std::clamp(windowIndex, 0, 3), 2) + hex(hStart, 4) + hex(vStart, 4) + hex(hEnd, 4) +
           hex(vEnd, 4);
}

QString layerOrderCommand(const std::array<int, 4> &layers)
{
    std::array<int, 4> windows;
    std::iota(windows.begin(), windows.end(), 0);
    // Windows are sorted by level, lowest first, with ties kept in window order. Levels {3,1,4,2}
    // give windows 1, 3, 0, 2, sent as "2604" after the stacking target and code.
    std::stable_sort(windows.begin(), windows.end(),
                     [&layers](int a, int b) { return layers[size_t(a)] < layers[size_t(b)]; });
    const DeviceFieldInfo &stacking = deviceFieldInfo(DeviceField::Stacking);
    QString text = hex(stacking.target, 2) + hex(stacking.code, 2);
    for (int w : windows)
        text += hex(2 * w, 1);
    return text;
}

QMap<QString, QString> spliceCommandMap()
{
    QMap<QString, QString> map;
    int k = 0;
    // Every r x c with at most nine cells, rows outer: 23 layouts numbered 0..22. For example,
    // "1x1" is 0, "1x9" is 8 and "2x1" is 9.
    for (int r = 1; r <= 9; ++r)
        for (int c = 1; c <= 9; ++c)
            if (r * c <= 9)
                map.insert(QStringLiteral("%1x%2").arg(r).arg(c),
                           deviceFieldCommand(DeviceField::Layout, k++));
    return map;
}

QString setIpCommand(const std::array<int, 4> &ip)
{
    QString text = QStringLiteral("ff");
    for (int part : ip)
        text += hex(part, 2);
    return text;
}

QString setMacCommand(const std::array<int, 6> &mac)
{
    QString text = QStringLiteral("f7");
    for (int part : mac)
        text += hex(part, 2);
    return text;
}

std::optional<RotationStep> rotationKeyStep(int windowIndex, int rotation)
{
    // Each key press goes 90 degrees further. From 180 the half turn code is sent with 0 and the
    // three-quarter turn switched on; from 270 the three-quarter turn is switched off to get back
    // to 0.
    switch (rotation) {
    case 0:
        return RotationStep{{rotationCommand(windowIndex, QuarterTurnCode, 1)}, 90};
    case 90:
        return RotationStep{{rotationCommand(windowIndex, HalfTurnCode, 0)}, 180};
    case 180:
        return RotationStep{{rotationCommand(windowIndex, HalfTurnCode, 0),
                             rotationCommand(windowIndex, ThreeQuarterTurnCode, 1)},
                            270};
    case 270:
        return RotationStep{{rotationCommand(windowIndex, ThreeQuarterTurnCode, 0)}, 0};
    default:
        return std::nullopt;
    }
}

QStringList rotationMenuCommands(int windowIndex, int degrees, bool was180)
{
    // A half turn is one command, and none when the window already shows it.
    if (degrees == 180)
        return was180 ? QStringList() : QStringList{rotationCommand(windowIndex, HalfTurnCode, 0)};

    QStringList commands;
    const int code = degrees == 0     ? QuarterTurnCode
                     : degrees == 90  ? QuarterTurnCode
                     : degrees == 270 ? ThreeQuarterTurnCode
                                      : -1;
    if (code < 0)
        return commands;
    // Leaving 180 sends the half turn code first, then the quarter or three-quarter turn; 0 sends
    // the quarter turn with value 0.
    if (was180)
        commands << rotationCommand(windowIndex, HalfTurnCode, 0);
    commands << rotationCommand(windowIndex, code, degrees == 0 ? 0 : 1);
    return commands;
}

} // namespace w4
