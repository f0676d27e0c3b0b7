/*
 * Checks texts typed into dialog fields and turns the bad ones away with a message. The DDV_
 * functions run inside a dialog's data exchange, act only while it saves, and refuse through
 * Refuse, which stops the exchange. The Accept functions serve OK handlers and return false
 * instead, so that the handler can stop by itself. A rule that gives its refusal as a text returns
 * null for a good name.
 */
#include "points/ui/PointNameEntry.h"

#include "common/ui/StoredValueEntry.h"
#include "platform/MessageBox.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CWnd.h"
#include "points/ImportedText.h"
#include "points/PointLibraryFiles.h"
#include "points/PointStoreTexts.h"

namespace {

// The class library's message for a text that is not a number.
constexpr const wchar_t *kNotANumber = L"请输入一个数字。";

// The message comes before Fail, which as in MFC ends the exchange by an exception: a line after
// it would not run.
void Refuse(CDataExchange *dx, const wchar_t *message) {
    AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
    dx->Fail();
}

} // namespace

void DDV_PointName(CDataExchange *dx, const CString &name) {
    if (!dx->m_bSaveAndValidate)
        return;
    if (const wchar_t *refusal = PointNameRefusal(name))
        Refuse(dx, refusal);
}

void DDV_LibraryPointName(CDataExchange *dx, const CString &name) {
    if (!dx->m_bSaveAndValidate)
        return;
    if (const wchar_t *refusal = pointlib::NameRefusal(name))
        Refuse(dx, refusal);
}

bool AcceptTypedPointName(CWnd &dialog, int id, const CString &name) {
    // The refusal text doubles as the verdict: null lets the name through.
    return AcceptTypedText(dialog, id, PointNameRefusal(name));
}

bool AcceptRecordText(CWnd &dialog, int id, bool fits) {
    return AcceptTypedText(dialog, id, fits ? nullptr : storetext::kRecordTooLong);
}

void DDV_RecordFits(CDataExchange *dx, int id, bool fits) {
    if (!dx->m_bSaveAndValidate || fits)
        return;
    // Names the field that gets the focus back. Without it Fail would go to the field exchanged
    // last, which need not be id.
    dx->PrepareEditCtrl(id);
    Refuse(dx, storetext::kRecordTooLong);
}

void DDV_PointCode(CDataExchange *dx, const CString &code) {
    if (dx->m_bSaveAndValidate && BreaksRowField(code, false))
        Refuse(dx, storetext::kRowBreakInCode);
}

void DDV_RowText(CDataExchange *dx, const CString &text) {
    if (dx->m_bSaveAndValidate && BreaksRowField(text, false))
        Refuse(dx, storetext::kRowBreakInText);
}

void DDV_RequiredPointName(CDataExchange *dx, const CString &name) {
    // Trimmed in a copy, so a name of blanks only counts as empty while the caller's text keeps
    // its blanks.
    CString trimmed = name;
    trimmed.Trim();
    if (dx->m_bSaveAndValidate && trimmed.IsEmpty())
        Refuse(dx, storetext::kEmptyName);
}

void DDV_CoordinateText(CDataExchange *dx, int id) {
    if (!dx->m_bSaveAndValidate)
        return;
    // The text is read from the control itself, since no value is passed in; the call also marks
    // the field for the focus after Fail.
    CWnd *field = dx->PrepareEditCtrl(id);
    CString text;
    if (field)
        field->GetWindowText(text);
    double value = 0.0;
    if (!pointlib::ReadNumber(text, value))
        Refuse(dx, kNotANumber);
}

bool AcceptTypedCoordinate(CWnd &dialog, int id, const CString &text) {
    // The number read is dropped here: only whether the text can be read decides.
    double value = 0.0;
    if (pointlib::ReadNumber(text, value))
        return true;
    AfxMessageBox(kNotANumber, MB_OK | MB_ICONEXCLAMATION);
    if (CWnd *field = dialog.GetDlgItem(id))
        field->SetFocus();
    return false;
}

void ShowImportedTextsChanged(int changed) {
    if (changed > 0)
        platform::ShowMessageBox(ImportedTextsChangedText(changed), storetext::kPrompt,
                                 MB_OK | MB_ICONINFORMATION);
}
