// An edit field bound to a stored value has no range of its own: it takes the range its file declares
// (common/SettingsLayouts.h, common/SettingsRanges.h), so that what the field takes the file's reader
// takes back at the next start.
#pragma once

#include "common/SettingsRanges.h"
#include "platform/CString.h"

class CDataExchange;
class CWnd;

// In DoDataExchange, right after the field's DDX_Text: a value outside range is refused with the class
// library's range message, and the field gets the focus back.
void DDV_StoredRange(CDataExchange *dx, double value, const ValueRange &range);

// The same check of edit id in a dialog that checks its fields in its OK handler: the message, and the
// field gets the focus back. False when the value is refused.
bool AcceptStoredRange(CWnd &dialog, int id, double value, const ValueRange &range);

// An antenna height measured as a slant height, from the mark to the antenna's rim (radius metres from the
// antenna's axis): one that reaches no further than the rim has no vertical height, so it is refused with
// the class library's range message and the field gets the focus back; the longest is longest (by default the
// longest antenna height the job keeps).
void DDV_SlantAntennaHeight(CDataExchange *dx, double slant, double radius,
                            double longest = kAntennaHeightRange.high);

// The antenna height of edit id, entered as kind (0 vertical, 1 slant, 2 pole) with the antenna's constants
// (metres), when OK reads it (after the kind is read: the kind may be switched after the height is typed):
// one whose vertical height the job's settings would not read back (EnteredAntennaHeightRange) is refused
// with the class library's range message for that kind, and the field gets the focus back.
void DDV_AntennaHeightOfKind(CDataExchange *dx, int id, double entered, int kind, double phaseOffset,
                             double poleOffset, double radius);

// How many of the stored points a screen labels, chosen or typed in a combo box: "全部" (every point) or a
// whole number within kShownPointsRange. On OK any other text ("1,5", "0x10", "2.9", "1e3") is refused with
// the class library's message, the field kept and focused.
void DDX_ShownPointCount(CDataExchange *dx, int id, CString &text);
// The count a text DDX_ShownPointCount took means: -1 for "全部".
int ShownPointCountOf(const CString &text);
// In a dialog that checks a typed text in a button's handler: the refusal (nullptr for none) is shown and
// the field id gets the focus back. True when there is no refusal.
bool AcceptTypedText(CWnd &dialog, int id, const wchar_t *refusal);

// An antenna height entered as kind (0 vertical, 1 slant, 2 pole) where a slant height must also reach
// beyond the antenna's rim, radius metres from its axis (one that does not has no vertical height): the
// heights taken are those of EnteredAntennaHeightRange, a slant's from the rim on. Another is refused with
// the class library's range message for that kind, and edit id gets the focus back.
void DDV_AntennaHeightBeyondRim(CDataExchange *dx, int id, double entered, int kind, double phaseOffset,
                                double poleOffset, double radius);
