// Fields of the map file and undo records: heights, rotations and angles as 4-byte floats, strings as a
// 16-bit count of UTF-16 units, and the failure of a record that the format cannot hold.
#pragma once

#include "mapmodel/MapGeometry.h"
#include "platform/CArchive.h"
#include "platform/CException.h"
#include "platform/CString.h"
#include "platform/Utf16.h"

#include <cstddef>

// Counts of one entity type and string lengths are read back as signed 16-bit values.
constexpr int kMaxMapRecordCount = 32767;

// True when text takes more than kMaxMapRecordCount UTF-16 units. A character takes at most two units, so
// only a text of more than half that many characters is measured.
inline bool TooLongForMapRecord(const CString &text) {
    return text.str().size() > std::size_t(kMaxMapRecordCount / 2) &&
           platform::Utf16Length(text.str()) > std::size_t(kMaxMapRecordCount);
}

// A map that the file format cannot hold: more than 32767 entities of one type, or a name or text longer
// than 32767 UTF-16 units. Saving refuses it and leaves the map on the disk as it was; the caller
// reports it.
class CMapFileException : public CException {
public:
    enum Cause { tooManyEntities = 1, textTooLong = 2 };
    CMapFileException(int cause, int entityType) : m_cause(cause), m_nEntityType(entityType) {}
    const char *what() const noexcept override { return "CMapFileException"; }

    int m_cause;
    int m_nEntityType; // 1..7
};

// A height is kept as a 4-byte float (about seven significant digits). Read back, it is the shortest decimal
// that gives the same float (35.12 for the float of 35.12), so that it shows as the figure written.
void WriteMapFloat(CArchive &ar, double value);
double ReadMapFloat(CArchive &ar);
// Throws CMapFileException(textTooLong) for a text longer than 32767 units, writing nothing.
void WriteMapString(CArchive &ar, const CString &text, int entityType);
// Throws CArchiveException(badIndex) for a count over 32767.
CString ReadMapString(CArchive &ar);
// A point of three surveyed coordinates: double east, double north, float height.
void SerializeMapPoint(CArchive &ar, MapPoint3 &point);
// The body of an arc's or a circle's record after the common header: its three points, then the reverse
// word.
void SerializeThreePointRecord(CArchive &ar, MapPoint3 &p1, MapPoint3 &p2, MapPoint3 &p3, WORD &reverse);
