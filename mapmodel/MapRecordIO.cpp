#include "mapmodel/MapRecordIO.h"

#include "platform/Utf16.h"

void WriteMapFloat(CArchive &ar, double value) {
    ar << float(value);
}

double ReadMapFloat(CArchive &ar) {
    float v = 0.0f;
    ar >> v;
    return double(v);
}

void WriteMapString(CArchive &ar, const CString &text, int entityType) {
    if (platform::Utf16Length(text.str()) > std::size_t(kMaxMapRecordCount))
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
