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
    // The count is a signed 16-bit number in the format: a text of 32 768 units or more is no map's (the
    // writer refuses it, so such a map could never be saved again).
    CString text;
    ar >> text;
    if (Utf16Length(text) > kMaxMapRecordCount)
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
