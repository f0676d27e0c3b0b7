// What the entries of a record take. The numbers of a point record that the storage and edit dialogs take,
// each with the values it can mean:
// the job's point file writes them with "%.3f" (the mileage with "%.2f") and reads any decimal form back,
// so a value within its range is kept to the file's precision. An entry of such a number takes its check
// from here, whether it holds the number or the text typed.
#pragma once

#include "common/SettingsRanges.h"
#include "platform/CString.h"

#include <cstddef>
#include <initializer_list>
#include <span>
#include <utility>

class CDataExchange;
class CDialog;
class CWnd;

namespace recordnumber {

inline constexpr ValueRange kMileage = kGridRange;        // metres along the route
inline constexpr ValueRange kOffsetDistance = kGridRange; // metres from the stake
inline constexpr ValueRange kHeightDiff = kHeightRange;   // metres
inline constexpr ValueRange kLength{0.0, 1e5};            // metres: a width, a measured height
inline constexpr ValueRange kAngle{-360.0, 360.0};        // degrees of a crossing
// A figure of a 百荷 house that its code writes with its sign (its width, its height or roof point).
inline constexpr ValueRange kHouseFigure{-1e5, 1e5};
// 道亨's angle field holds a crossing angle, or a house's or a pond's length, as its kind asks.
inline constexpr ValueRange kDaohengFigure{-1e5, 1e5};

// The number of a text of the record: empty reads 0, as the point file reads an empty field; any other
// text is wholly one number ("0x10", "1,5", "nan" and "inf" are none). False when it is none.
bool Read(const CString &text, double &value);

} // namespace recordnumber

// A record's number kept as the text typed: on OK the text, when not empty, must be wholly one number
// within range, else the data exchange refuses it with its message and the focus on the field.
void DDX_RecordNumber(CDataExchange *dx, int id, CString &text, ValueRange range);
// The same check of a number member already read by DDX_Text.
void DDV_RecordNumber(CDataExchange *dx, double value, ValueRange range);
// The same check of field id of the dialog on its own (for a field whose meaning depends on the record);
// false, with the message shown and the focus on the field, when it fails.
bool AcceptRecordNumber(CWnd &dialog, int id, ValueRange range);

// A text field of a record with its control.
using TypedText = std::pair<int, const CString *>;
// Whether a line excess bytes longer than its file keeps fits (excess 0): when not, the longest of the
// texts typed that shows (in a field that takes typing, when there is one) is named with the characters
// (of two bytes) it may have, in the data exchange's
// message ("请输入不超过 %d 个字符。"), and the focus goes to it. A file's writer cuts a longer line, and
// its reader then loses the record.
bool AcceptLineLength(CWnd &dialog, std::size_t excess, std::span<const TypedText> texts);
inline bool AcceptLineLength(CWnd &dialog, std::size_t excess, std::initializer_list<TypedText> texts) {
    return AcceptLineLength(dialog, excess, std::span<const TypedText>(texts.begin(), texts.size()));
}
// Whether a point a dialog computes from the figures typed, and adds to a file, lies on a map: when not, the
// system's message ("计算点超出图形范围！") is shown and the focus goes to the field whose figure put it
// there.
bool AcceptComputedPlace(CDialog &dialog, int typedId, double x, double y, double h);
