#include "mapmodel/MapRecordIO.h"

int Utf16Length(const CString &text) {
    int units = 0;
    for (int i = 0; i < text.GetLength(); ++i)
        units += unsigned(text.GetAt(i)) > 0xFFFF ? 2 : 1;
    return units;
}

void WriteMapFloat(CArchive &ar, double value) {
    ar << float(value);
}

double ReadMapFloat(CArchive &ar) {
    float v = 0.0f;
    ar >> v;
    return double(v);
}

void WriteMapString(CArchive &ar, const CString &text, int entityType) {
    if (Utf16Length(text) > kMaxMapRecordCount)
        throw CMapFileException(CMapFileException::textTooLong, entityType);
    ar << text;
}

CString ReadMapString(CArchive &ar) {
    CString text;
    ar >> text;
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
