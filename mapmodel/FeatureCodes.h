// Feature codes: the 32-byte code record, the four code tables, the line kind of a line code.
//
// Code table files ("work.pnt", "work.lin", "UseWork.pnt", "UseWork.lin") are plain arrays of 32-byte
// records, little-endian:
//   0-7   double  code (records whose code is not greater than 0 are never loaded)
//   8-9   int16   layer 0..11
//   10-11 int16   kind (point codes: 3 = control point; line codes: 4 and 5 = library line symbol)
//   12-13 int16   symbol index (line kinds 4 and 5: the line-symbol index, 3 = the first symbol)
//   14-31 9 UTF-16LE units: name, at most eight characters, NUL-terminated within the nine units
#pragma once

#include "platform/CString.h"
#include "platform/Types.h"

#include <string>
#include <string_view>
#include <vector>

constexpr int kFeatureCodeRecordSize = 32;
constexpr int kFeatureCodeNameUnits = 9;

struct FeatureCodeRecord {
    double code = 0.0;
    SHORT layer = 0;
    SHORT kind = 0;
    SHORT symbolIndex = 0;
    char16_t name[kFeatureCodeNameUnits] = {};

    // The name up to its first NUL (at most nine units).
    CString GetName() const;
    // Stores at most eight characters of text, NUL-terminated, the rest of the units cleared.
    void SetName(const CString &text);
};

using FeatureCodeTable = std::vector<FeatureCodeRecord>;

// The point and line codes offered by the drawing tools, in the surveyor's order (most recently used
// first), and the full libraries as read from "work.pnt" and "work.lin".
extern FeatureCodeTable g_pointCodes;
extern FeatureCodeTable g_lineCodes;
extern FeatureCodeTable g_workPointCodes;
extern FeatureCodeTable g_workLineCodes;

// Records of a code table file: size / 32 records in file order, a shorter tail ignored, records whose
// code is not greater than 0 dropped (blank records). A record that no library writes is damaged: a code
// that is not a finite number, a layer outside 0..11, a name without its NUL within the nine units or with
// a control character or half a surrogate pair (a file of other bytes shows such names as garbage). It
// is not taken either, and counted in *damaged when that is given; so is a record cut short at the end
// (a tail shorter than 32 bytes).
FeatureCodeTable ParseCodeTable(std::string_view bytes, int *damaged = nullptr);
// The file form of a table: every record as its 32 bytes, in table order.
std::string EncodeCodeTable(const FeatureCodeTable &table);

// The destination takes a copy of every record of the source, in order; nothing when both are the same.
void CopyCodeTable(FeatureCodeTable &destination, const FeatureCodeTable &source);

// The line kind of a line code, from the first record of g_lineCodes whose code equals it exactly:
// the symbol index for record kinds 4 and 5; the kind itself for kinds 0 and below; -kind (16 bits) for
// any other kind. With no such record (or an empty table): the paired kind for a slope's line code
// (kSlopeLineCodes), else 1.
SHORT LineSymbolKind(double code);
// The same rule for one record.
SHORT LineKindOfRecord(const FeatureCodeRecord &record);

// The last occurrence of ch in the NUL-terminated text, or null.
const wchar_t *FindLastChar(const wchar_t *text, wchar_t ch);
