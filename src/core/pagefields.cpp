/*
 * Maps the view page's typed position, size and crop fields onto window fields and their parameter
 * codes. It converts wall values to device values and decides whether a typed value may be taken.
 * Crop values are read and written through a WindowRecord, and the refusal check compares against
 * that record's other crop values.
 */
#include "pagefields.h"

namespace w4 {

// Example: x 3000 with width 900 on a 3840-wide wall reaches 3900 and fails; width 840 reaches the
// edge exactly and fits.
bool windowFitsWall(int x, int y, int width, int height, const QSize &wall)
{
    // In 64 bits: the fields take up to four digits each, but nothing stops a caller
    // from passing more.
    return qint64(wall.width()) >= qint64(x) + width && qint64(wall.height()) >= qint64(y) + height;
}

WindowField windowField(GeometryField field)
{
    switch (field) {
    case GeometryField::PosX:
        return WindowField::X;
    case GeometryField::PosY:
        return WindowField::Y;
    case GeometryField::Width:
        return WindowField::Width;
    case GeometryField::Height:
        return WindowField::Height;
    }
    // Reached only for a value outside the enumeration. Count gets the empty field info, so its
    // code is -1.
    return WindowField::Count;
}

int geometryFieldCode(GeometryField field)
{
    return windowFieldInfo(windowField(field)).code;
}

int geometryDeviceValue(GeometryField field, int value, const DeviceScale &scale)
{
    const bool horizontal = field == GeometryField::PosX || field == GeometryField::Width;
    return toDevice(value, horizontal ? scale.sx : scale.sy);
}

WindowField windowField(CropField field)
{
    switch (field) {
    case CropField::HStart:
        return WindowField::CropHStart;
    case CropField::VStart:
        return WindowField::CropVStart;
    case CropField::HEnd:
        return WindowField::CropHEnd;
    case CropField::VEnd:
        return WindowField::CropVEnd;
    }
    return WindowField::Count;
}

int cropFieldCode(CropField field)
{
    return windowFieldInfo(windowField(field)).code;
}

bool isHorizontal(CropField field)
{
    return field == CropField::HStart || field == CropField::HEnd;
}

int cropFieldValue(const WindowRecord &record, CropField field)
{
    switch (field) {
    case CropField::HStart:
        return record.cropHStart;
    case CropField::VStart:
        return record.cropVStart;
    case CropField::HEnd:
        return record.cropHEnd;
    case CropField::VEnd:
        return record.cropVEnd;
    }
    // Outside the enumeration the value reads as 0, and setCropField changes nothing.
    return 0;
}

void setCropField(WindowRecord &record, CropField field, int value)
{
    switch (field) {
    case CropField::HStart:
        record.cropHStart = value;
        break;
    case CropField::VStart:
        record.cropVStart = value;
        break;
    case CropField::HEnd:
        record.cropHEnd = value;
        break;
    case CropField::VEnd:
        record.cropVEnd = value;
        break;
    }
}

CropRefusal cropFieldRefusal(CropField field, int value, const WindowRecord &record, const QSize &source)
{
    switch (field) {
    case CropField::HStart:
        // A start is only compared with its end, and strictly: a start equal to its end is
        // refused. Nothing checks a start against zero.
        return value < record.cropHEnd ? CropRefusal::None : CropRefusal::StartNotBelowEnd;
    case CropField::VStart:
        return value < record.cropVEnd ? CropRefusal::None : CropRefusal::StartNotBelowEnd;
    case CropField::HEnd:
        // The source check comes first, so an end that is both past the source and not after its
        // start is refused as EndBeyondSource. For example, HEnd 4000 on a 3840-wide source.
        if (value > source.width())
            return CropRefusal::EndBeyondSource;
        return value > record.cropHStart ? CropRefusal::None : CropRefusal::StartNotBelowEnd;
    case CropField::VEnd:
        if (value > source.height())
            return CropRefusal::EndBeyondSource;
        return value > record.cropVStart ? CropRefusal::None : CropRefusal::StartNotBelowEnd;
    }
    return CropRefusal::None;
}

} // namespace w4
