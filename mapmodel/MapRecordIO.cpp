#include "mapmodel/MapRecordIO.h"

#include <charconv>
#include <cmath>
#include <system_error>

void WriteMapFloat(CArchive &ar, double value) {
    ar << float(value);
}

double ReadMapFloat(CArchive &ar) {
    float v = 0.0f;
    ar >> v;
    // The value the float was written for: its shortest decimal, which gives the float back (35.12 rather
    // than 35.119998931884766, which every figure and field would show as another number).
    char digits[32];
    const auto written = std::to_chars(digits, digits + sizeof digits, v);
    double value = double(v);
    if (written.ec == std::errc() && std::isfinite(v)) {
        double shortest = 0.0;
        const auto read = std::from_chars(digits, written.ptr, shortest);
        if (read.ec == std::errc() && float(shortest) == v)
            value = shortest;
    }
    return value;
}

void WriteMapString(CArchive &ar, const CString &text, int entityType) {
    if (TooLongForMapRecord(text))
        throw CMapFileException(CMapFileException::textTooLong, entityType);
    ar << text;
}

CString ReadMapString(CArchive &ar) {
    // The count is a signed 16-bit number in the format: a text of 32 768 units or more is no map's (the
    // writer refuses it, so such a map could never be saved again).
    CString text;
    ar >> text;
    if (TooLongForMapRecord(text))
        throw CArchiveException(CArchiveException::badIndex);
    return text;
}

void SerializeMapPoint(CArchive &ar, MapPoint3 &point) {
    if (ar.IsStoring()) {
        ar << point.x << point.y;
        WriteMapFloat(ar, point.height);
    } else {
        ar >> point.x >> point.y;
        point.height = ReadMapFloat(ar);
    }
}

void SerializeThreePointRecord(CArchive &ar, MapPoint3 &p1, MapPoint3 &p2, MapPoint3 &p3, WORD &reverse) {
    SerializeMapPoint(ar, p1);
    SerializeMapPoint(ar, p2);
    SerializeMapPoint(ar, p3);
    if (ar.IsStoring())
        ar << reverse;
    else
        ar >> reverse;
}
