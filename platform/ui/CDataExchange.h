// Data exchange between a dialog's controls and its members (DoDataExchange). With m_bSaveAndValidate
// the controls are read into the members; otherwise the members are shown in the controls. A text that
// is not a number is refused with the class library's message ("请输入一个整数。" / "请输入一个数字。"),
// the focus goes to the control and UpdateData returns FALSE. Doubles are shown with "%.15g".
#pragma once

#include "platform/CString.h"
#include "platform/ui/CWnd.h"

class CDataExchange {
public:
    CDataExchange(CWnd *dialog, BOOL saveAndValidate)
        : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}
    // The control of id, remembered as the one to focus if the exchange fails.
    CWnd *PrepareCtrl(int id);
    CWnd *PrepareEditCtrl(int id) { return PrepareCtrl(id); }
    // Ends the exchange: focuses the last prepared control and unwinds to UpdateData.
    [[noreturn]] void Fail();

    BOOL m_bSaveAndValidate;
    CWnd *m_pDlgWnd;
    int m_idLastControl = 0;
};

namespace platform {
// What Fail throws; UpdateData catches it.
struct DataExchangeFailure {};
} // namespace platform

// Every text the programs keep goes into files in code page 936 (the handheld's text), so a text field's
// declaration includes that code page: the text exchanges (DDX_Text of a CString, DDX_CBString,
// DDX_CBStringExact) refuse, in a field the surveyor can type into (an edit neither read-only nor
// disabled, a drop-down that takes typing), a text holding a character the code page lacks, with
// kUncarriedCharacterText naming the first, before the member takes it.
void DDX_Text(CDataExchange *dx, int id, CString &value);
// The text of a field whose dialog, or the caller of its dialog, refuses what the code page lacks with a
// message of its own (a new job's name and folder; a file name chosen in the file dialogs, which the map's
// save names itself): DDX_Text without that check.
void DDX_TextWithOwnCodePageCheck(CDataExchange *dx, int id, CString &value);
void DDX_Text(CDataExchange *dx, int id, int &value);
void DDX_Text(CDataExchange *dx, int id, UINT &value);
void DDX_Text(CDataExchange *dx, int id, long &value);
void DDX_Text(CDataExchange *dx, int id, double &value);
void DDX_Text(CDataExchange *dx, int id, float &value);
// Check box: 0, 1 or 2 (indeterminate).
void DDX_Check(CDataExchange *dx, int id, int &value);
// The 0-based index of the checked radio button in the group that starts at id; -1 when none.
void DDX_Radio(CDataExchange *dx, int id, int &value);
void DDX_CBIndex(CDataExchange *dx, int id, int &index);
void DDX_CBString(CDataExchange *dx, int id, CString &value);
void DDX_CBStringExact(CDataExchange *dx, int id, CString &value);
void DDX_LBIndex(CDataExchange *dx, int id, int &index);
void DDX_LBString(CDataExchange *dx, int id, CString &value);
// Binds the control object to the control of id (SubclassDlgItem) the first time.
void DDX_Control(CDataExchange *dx, int id, CWnd &control);
void DDV_MaxChars(CDataExchange *dx, const CString &value, int maxChars);
void DDV_MinMaxInt(CDataExchange *dx, int value, int minValue, int maxValue);
void DDV_MinMaxDouble(CDataExchange *dx, double value, double minValue, double maxValue);
