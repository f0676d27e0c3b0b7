/*
 * Checks dialog entries before they go into a record. DDX_RecordNumber exchanges the text and
 * passes its number to DDV_RecordNumber; AcceptRecordNumber runs that pair in a saving exchange of
 * its own and turns the thrown failure into false. The line length and computed place checks show
 * their own message, move the focus and return false.
 */
#include "korvel/record/RecordEntry.h"

#include "mapmodel/MapPlace.h"
#include "platform/CodePage.h"
#include "platform/MessageBox.h"
#include "platform/Numbers.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CWnd.h"
#include "points/PointStoreTexts.h"

#include <algorithm>

namespace recordnumber {

bool Read(const CString &text, double &value) {
    value = 0.0;
    return CString(text).Trim().IsEmpty() || platform::ParseDouble(text.str(), value);
}

} // namespace recordnumber

void DDX_RecordNumber(CDataExchange *dx, int id, CString &text, ValueRange range) {
    DDX_Text(dx, id, text);
    // Trim works on a copy, so the text keeps its typed blanks.
    if (!dx->m_bSaveAndValidate || CString(text).Trim().IsEmpty())
        return;
    // The same control is read again as a number only to check it; the value is then dropped.
    double value = 0.0;
    DDX_Text(dx, id, value);
    DDV_RecordNumber(dx, value, range);
}

void DDV_RecordNumber(CDataExchange *dx, double value, ValueRange range) {
    DDV_MinMaxDouble(dx, value, range.low, range.high);
}

bool AcceptRecordNumber(CWnd &dialog, int id, ValueRange range) {
    CDataExchange dx(&dialog, TRUE);
    try {
        CString text;
        DDX_RecordNumber(&dx, id, text, range);
    } catch (const platform::DataExchangeFailure &) {
        return false;
    }
    return true;
}

bool AcceptLineLength(CWnd &dialog, std::size_t excess, std::span<const TypedText> texts) {
    if (excess == 0)
        return true;
    // The longest text of a field the surveyor can type into; of a shown field when none can be.
    int field = 0;
    std::size_t longest = 0;
    // The second pass, which admits disabled fields, runs only if the first found none; on equal
    // lengths the earlier field stays.
    for (const bool typable : {true, false}) {
        for (const auto &[id, text] : texts) {
            const CWnd *control = dialog.GetDlgItem(id);
            const std::size_t bytes = platform::ToGbk(*text).size();
            if (control && control->IsWindowVisible() && (!typable || control->IsWindowEnabled()) &&
                (field == 0 || bytes > longest)) {
                field = id;
                longest = bytes;
            }
        }
        if (field != 0)
            break;
    }
    // Rounded down to whole two-byte characters: 20 bytes with an excess of 5 leave 15, so 7
    // characters.
    const std::size_t room = longest > excess ? (longest - excess) / 2 : 0;
    AfxMessageBox(FormatString(L"请输入不超过 %d 个字符。", int(room)), MB_OK | MB_ICONEXCLAMATION);
    if (CWnd *control = dialog.GetDlgItem(field))
        control->SetFocus();
    return false;
}

bool AcceptComputedPlace(CDialog &dialog, int typedId, double x, double y, double h) {
    if (!OffAnyMap(x, y, h))
        return true;
    platform::ShowMessageBox(storetext::kPointOffAnyMap, L"提示", MB_OK | MB_ICONINFORMATION);
    dialog.GotoDlgCtrl(dialog.GetDlgItem(typedId));
    return false;
}
