#include "mapmodel/MapRecordIO.h"

void WriteMapFloat(CArchive &ar, double value) {
    ar << float(value);
}

double ReadMapFloat(CArchive &ar) {
    float v = 0.0f;
    ar >> v;
    return double(v);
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
