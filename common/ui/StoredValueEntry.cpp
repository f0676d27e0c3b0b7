/*
 * Checks typed values against the ranges of the stored settings, by way of the class library's own
 * range checks. A refusal there raises an exception that ends the exchange, and the field prepared
 * last gets the focus. Two functions serve dialogs that check in a button handler and return a
 * bool instead.
 */
#include "common/ui/StoredValueEntry.h"

#include "platform/MessageBox.h"
#include "platform/Numbers.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CWnd.h"

#include <cmath>

namespace {
constexpr const wchar_t *kEveryPoint = L"全部";
} // namespace

void DDV_StoredRange(CDataExchange *dx, double value, const ValueRange &range) {
    // (A 0 the range takes passes as its low end.)
    DDV_MinMaxDouble(dx, InRange(range, value) ? range.low : value, range.low, range.high);
}

// The library's check accepts its low end, so a slant equal to the radius would pass; minus
// infinity is below any low end and forces the refusal.
void DDV_SlantAntennaHeight(CDataExchange *dx, double slant, double radius, double longest) {
    // The range message names the rim and the longest height; a height reaching the rim itself is refused
    // with it too.
    DDV_MinMaxDouble(dx, slant > radius ? slant : -HUGE_VAL, radius, longest);
}

void DDV_AntennaHeightOfKind(CDataExchange *dx, int id, double entered, int kind, double phaseOffset,
                             double poleOffset, double radius) {
    if (!dx->m_bSaveAndValidate)
        return;
    // No DDX call for this field need come just before, so it is named here as the one to focus on
    // refusal.
    dx->PrepareEditCtrl(id);
    DDV_StoredRange(dx, entered, EnteredAntennaHeightRange(kind, phaseOffset, poleOffset, radius));
}

bool AcceptStoredRange(CWnd &dialog, int id, double value, const ValueRange &range) {
    // An exchange made just for this one check, outside UpdateData, so the failure has to be
    // caught here.
    CDataExchange dx(&dialog, TRUE);
    try {
        dx.PrepareEditCtrl(id);
        DDV_StoredRange(&dx, value, range);
    } catch (const platform::DataExchangeFailure &) {
        return false;
    }
    return true;
}

void DDX_ShownPointCount(CDataExchange *dx, int id, CString &text) {
    DDX_CBString(dx, id, text);
    // Trims a copy, so the caller's text keeps its spaces.
    if (!dx->m_bSaveAndValidate || CString(text).Trim() == kEveryPoint)
        return;
    int count = 0;
    // Reads the same field again as a number, which makes the library refuse text that is not one.
    DDX_Text(dx, id, count);
    DDV_MinMaxInt(dx, count, int(kShownPointsRange.low), int(kShownPointsRange.high));
}

int ShownPointCountOf(const CString &text) {
    CString trimmed = text;
    trimmed.Trim();
    int count = 0;
    // Text that does not parse also gives -1, the same as every point.
    if (trimmed == kEveryPoint || !platform::ParseInt(trimmed.str(), count))
        return -1;
    return count;
}

bool AcceptTypedText(CWnd &dialog, int id, const wchar_t *refusal) {
    if (!refusal)
        return true;
    AfxMessageBox(refusal, MB_OK | MB_ICONEXCLAMATION);
    if (CWnd *field = dialog.GetDlgItem(id))
        field->SetFocus();
    return false;
}

void DDV_AntennaHeightBeyondRim(CDataExchange *dx, int id, double entered, int kind, double phaseOffset,
                                double poleOffset, double radius) {
    if (!dx->m_bSaveAndValidate)
        return;
    ValueRange range = EnteredAntennaHeightRange(kind, phaseOffset, poleOffset, radius);
    if (kind == 1) {
        range.low = radius;
        // Written as a negation so that a NaN is refused as well.
        if (!(entered > radius))
            entered = -HUGE_VAL; // the rim itself is refused too
    }
    dx->PrepareEditCtrl(id);
    DDV_StoredRange(dx, entered, range);
}
