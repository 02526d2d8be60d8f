/*
 * Reads and writes a window record's picture values by index through a table of member pointers.
 * It converts them to and from the device's unsigned form using the range and offset of each
 * value's field. It keeps the rotation angle and its four menu flags in step, and picks the source
 * size a window is scaled against, falling back to 3840 x 2160.
 */
#include "windowrecord.h"

#include <QtGlobal>

namespace w4 {

namespace {

// The record's member of each picture value, by picture index; name, code and
// range come from the field table.
int WindowRecord::*const pictureMembers[PictureValueCount] = {
    &WindowRecord::luminance,
    &WindowRecord::contrastRatio,
    &WindowRecord::saturability,
    &WindowRecord::colorTemperature,
    &WindowRecord::hue,
    &WindowRecord::horizontalSharpness,
    &WindowRecord::verticalSharpness,
    &WindowRecord::blueCorrection,
    &WindowRecord::greenCorrection,
    &WindowRecord::skinCorrection,
    &WindowRecord::horizontalFiltration,
    &WindowRecord::verticalFiltration,
    &WindowRecord::shadowFiltration,
    &WindowRecord::blockFiltration,
    &WindowRecord::noiseProcessing,
    &WindowRecord::hairTreatment,
    &WindowRecord::sensitivity,
    &WindowRecord::diagonalCorrection,
    &WindowRecord::timer2p2,
    &WindowRecord::timer2p3,
    &WindowRecord::deGammaMode,
    &WindowRecord::panelGammaMode,
};

} // namespace

bool isPictureIndex(int index)
{
    return index >= 0 && index < PictureValueCount;
}

PictureValueInfo pictureValueInfo(int index)
{
    return isPictureIndex(index) ? windowFieldInfo(*pictureField(index)) : PictureValueInfo{};
}

int pictureValue(const WindowRecord &record, int index)
{
    // Reads through the member pointer at that index, so the member table's order must match the
    // field order pictureField uses, or names and values would pair wrongly.
    return isPictureIndex(index) ? record.*(pictureMembers[index]) : 0;
}

bool setPictureValue(WindowRecord &record, int index, int value)
{
    if (!isPictureIndex(index))
        return false;
    record.*(pictureMembers[index]) = value;
    return true;
}

int pictureValueToDevice(int index, int value)
{
    if (!isPictureIndex(index))
        return -1;
    const FieldInfo &info = windowFieldInfo(*pictureField(index));
    // Clamps before shifting: for a range -10..10 with offset 10, 15 becomes 10 and goes out as
    // 20, and -15 goes out as 0.
    const int v = qBound(info.minimum, value, info.maximum);
    return v + info.deviceOffset();
}

int pictureValueFromDevice(int index, int deviceValue)
{
    if (!isPictureIndex(index))
        return 0;
    const FieldInfo &info = windowFieldInfo(*pictureField(index));
    // Shift in 64 bits: a corrupt reading must not overflow before the clamp.
    const qint64 v = qint64(deviceValue) - info.deviceOffset();
    // Clamped after the shift: with range -10..10 and offset 10, a reading of 25 gives 10 and a
    // reading of 0 gives -10.
    return int(qBound(qint64(info.minimum), v, qint64(info.maximum)));
}

int nextRotation(int degrees)
{
    switch (degrees) {
    case 0:
        return 90;
    case 90:
        return 180;
    case 180:
        return 270;
    case 270:
        return 0;
    default:
        return degrees;
    }
}

bool setRotation(WindowRecord &record, int degrees)
{
    // Any other angle is refused before anything is written, so the flags keep matching rotation.
    if (degrees != 0 && degrees != 90 && degrees != 180 && degrees != 270)
        return false;
    record.rotation = degrees;
    record.rotation0 = degrees == 0;
    record.rotation90 = degrees == 90;
    record.rotation180 = degrees == 180;
    record.rotation270 = degrees == 270;
    return true;
}

QSize inputResolution(int inputSourceId, const QVector<QSize> &sourceSizes)
{
    const QSize whole(3840, 2160);
    // Ids 4 and above, and ids with no reported size (e.g. id 2 when only two sizes are known),
    // get the whole 3840 x 2160 frame.
    if (inputSourceId < 0 || inputSourceId > 3 || inputSourceId >= sourceSizes.size())
        return whole;
    const QSize s = sourceSizes.at(inputSourceId);
    // A source without a picture may report 0 x 0; scaling by it would divide by zero.
    return s.width() > 0 && s.height() > 0 ? s : whole;
}

} // namespace w4
