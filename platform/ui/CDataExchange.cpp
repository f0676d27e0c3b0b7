/*
 * Moves values between a dialog's controls and its variables, in the direction given by
 * m_bSaveAndValidate: true reads the controls, false fills them. The exchange functions find their
 * control through PrepareCtrl, which also remembers its id. A rejected entry goes through Refuse
 * to Fail, which uses that id to put the focus back and then throws, so the rest of the exchange
 * is abandoned. A range or length check names no control itself and must therefore directly follow
 * the exchange of the field it checks.
 */
#include "platform/ui/CDataExchange.h"

#include "platform/CodePage.h"
#include "platform/MessageBox.h"
#include "platform/Numbers.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/DataExchangeTexts.h"
#include "platform/ui/QtWindow.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

#include <climits>

using namespace platform::detail;

namespace {

// The class library's own messages for a number field that does not hold one.
constexpr const wchar_t *NotAnInteger = platform::kNotAnIntegerText;
constexpr const wchar_t *NotANumber = platform::kNotANumberText;
constexpr const wchar_t *OutOfRange = L"请输入一个介于 %d 和 %d 之间的整数。";
constexpr const wchar_t *OutOfRangeReal = L"请输入一个介于 %.15g 和 %.15g 之间的数。";
constexpr const wchar_t *TooLong = L"请输入不超过 %d 个字符。";

// A control that is not found gives an empty text, which the integer exchange then refuses like a
// blank field.
CString ControlText(CDataExchange *dx, int id) {
    CString text;
    if (CWnd *control = dx->PrepareCtrl(id))
        control->GetWindowText(text);
    return text;
}

void SetControlText(CDataExchange *dx, int id, const CString &text) {
    if (CWnd *control = dx->PrepareCtrl(id))
        control->SetWindowText(text);
}

// Does not return: Fail ends by throwing. Callers rely on this and store their value on the line
// after the check without an else.
void Refuse(CDataExchange *dx, const CString &message) {
    AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
    dx->Fail();
}

// A field the surveyor types text into: an edit control neither read-only nor disabled, or a drop-down
// with an edit part. What the program alone puts in a field is not the surveyor's to mend there.
bool TakesTyping(CWnd *control) {
    if (!control || !control->Impl() || !control->IsWindowEnabled())
        return false;
    if (control->Impl()->kind == WC_EDIT)
        return !(control->GetStyle() & ES_READONLY);
    // The low two style bits hold the combo box type as a number, so they are compared as a whole.
    // CBS_DROPDOWNLIST (3) contains the bit of CBS_DROPDOWN (2) but has no edit part, and a plain
    // bit test would let it through.
    return dynamic_cast<CComboBox *>(control) && (control->GetStyle() & 0x3) == CBS_DROPDOWN;
}

// The character of a typed text that the code page lacks, 0 when there is none or the field takes no
// typing.
wchar_t Uncarried(CWnd *control, const CString &text) {
    return TakesTyping(control) ? platform::FirstOutsideCodePage(text) : 0;
}

// The text of a text field read into value, refused when the code page cannot carry it.
void TakeTypedText(CDataExchange *dx, CWnd *control, CString &value) {
    CString text;
    if (control)
        control->GetWindowText(text);
    // Checked before value is assigned, so a refused text leaves the caller's variable as it was.
    if (const wchar_t ch = Uncarried(control, text))
        Refuse(dx, FormatString(platform::kUncarriedCharacterText, ch));
    value = text;
}

// Shared by the int, UINT and long fields. The work is done in long long so that the full range of
// each, up to UINT_MAX, can be compared with low and high before narrowing.
template <typename T>
void ExchangeInteger(CDataExchange *dx, int id, T &value, long long low, long long high) {
    if (!dx->m_bSaveAndValidate) {
        SetControlText(
            dx, id, FormatString(std::is_signed_v<T> ? L"%I64d" : L"%I64u", static_cast<long long>(value)));
        return;
    }
    CString text = ControlText(dx, id);
    text.Trim();
    wchar_t *end = nullptr;
    // wcstoll sets errno on overflow but does not clear it on success, so an old ERANGE would
    // otherwise refuse a good number.
    errno = 0;
    const long long parsed = std::wcstoll(text, &end, 10);
    // The end pointer must reach the terminator: "12a" stops at the "a" and is refused, while " 12
    // " passes because it was trimmed. The empty text needs its own test, since there the end
    // pointer is at the terminator too.
    if (text.IsEmpty() || !end || *end != L'\0' || errno == ERANGE || parsed < low || parsed > high)
        Refuse(dx, NotAnInteger);
    value = static_cast<T>(parsed);
}

// The radio buttons of the group that starts at the control of id.
std::vector<CWnd *> RadioGroupFrom(CDataExchange *dx, int id) {
    std::vector<CWnd *> group;
    CWnd *first = dx->PrepareCtrl(id);
    if (!first)
        return group;
    // Walks the dialog's children in their stored order, which therefore decides the index each
    // button gets in DDX_Radio.
    const auto &order = dx->m_pDlgWnd->Impl()->children;
    bool started = false;
    for (HWND h : order) {
        CWnd *w = CWnd::FromHandle(h);
        if (!w)
            continue;
        // The first button is recognised before WS_GROUP is tested, because it may carry that
        // style itself; only a later control with it ends the group.
        if (w == first)
            started = true;
        else if (started && (w->GetStyle() & WS_GROUP))
            break;
        if (!started)
            continue;
        // Other controls between the radio buttons are skipped without ending the group, and they
        // take no index.
        const DWORD type = w->GetStyle() & BS_TYPEMASK;
        if (w->Impl()->kind == WC_BUTTON && (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON))
            group.push_back(w);
    }
    return group;
}

} // namespace

CWnd *CDataExchange::PrepareCtrl(int id) {
    // Stored even when the lookup fails, so that Fail never returns the focus to an earlier field.
    m_idLastControl = id;
    return m_pDlgWnd ? m_pDlgWnd->GetDlgItem(id) : nullptr;
}

void CDataExchange::Fail() {
    if (m_pDlgWnd)
        if (CWnd *control = m_pDlgWnd->GetDlgItem(m_idLastControl)) {
            control->SetFocus();
            if (auto *e = WidgetAs<QLineEdit>(control))
                e->selectAll();
        }
    throw platform::DataExchangeFailure{};
}

void DDX_Text(CDataExchange *dx, int id, CString &value) {
    if (dx->m_bSaveAndValidate)
        TakeTypedText(dx, dx->PrepareCtrl(id), value);
    else
        SetControlText(dx, id, value);
}

// Reads the text without the code page test of DDX_Text; that check is left to the caller.
void DDX_TextWithOwnCodePageCheck(CDataExchange *dx, int id, CString &value) {
    if (dx->m_bSaveAndValidate)
        value = ControlText(dx, id);
    else
        SetControlText(dx, id, value);
}

void DDX_Text(CDataExchange *dx, int id, int &value) {
    ExchangeInteger(dx, id, value, INT_MIN, INT_MAX);
}
void DDX_Text(CDataExchange *dx, int id, UINT &value) {
    ExchangeInteger(dx, id, value, 0, UINT_MAX);
}
// Limited to the int range even where long is wider.
void DDX_Text(CDataExchange *dx, int id, long &value) {
    ExchangeInteger(dx, id, value, INT_MIN, INT_MAX);
}

void DDX_Text(CDataExchange *dx, int id, double &value) {
    if (!dx->m_bSaveAndValidate) {
        // A zero shows as "0", whatever its sign.
        SetControlText(dx, id, FormatString(L"%.15g", value == 0.0 ? 0.0 : value));
        return;
    }
    double parsed = 0;
    if (!platform::ParseDouble(ControlText(dx, id).str(), parsed))
        Refuse(dx, NotANumber);
    value = parsed;
}

void DDX_Text(CDataExchange *dx, int id, float &value) {
    if (!dx->m_bSaveAndValidate) {
        // The digits a float holds: 31.2f shows as "31.2", not as its double's 31.2000007629395.
        SetControlText(dx, id, FormatString(L"%.6g", value == 0.0f ? 0.0 : double(value)));
        return;
    }
    double d = value;
    // Parsing and refusal are left to the double overload; if it throws, the line below is not
    // reached and value is unchanged.
    DDX_Text(dx, id, d);
    value = float(d);
}

// A missing control leaves value untouched in both directions.
void DDX_Check(CDataExchange *dx, int id, int &value) {
    CWnd *control = dx->PrepareCtrl(id);
    if (!control)
        return;
    if (dx->m_bSaveAndValidate)
        value = int(control->SendMessage(BM_GETCHECK, 0, 0));
    else
        control->SendMessage(BM_SETCHECK, WPARAM(value), 0);
}

void DDX_Radio(CDataExchange *dx, int id, int &value) {
    const std::vector<CWnd *> group = RadioGroupFrom(dx, id);
    if (dx->m_bSaveAndValidate) {
        // Stays -1 when no button is checked. Otherwise it is the position within the group: the
        // third button checked gives 2.
        value = -1;
        for (std::size_t i = 0; i < group.size(); ++i)
            if (group[i]->SendMessage(BM_GETCHECK, 0, 0) == BST_CHECKED)
                value = int(i);
        return;
    }
    // Each button is set explicitly, so a value of -1 or one past the group clears them all.
    for (std::size_t i = 0; i < group.size(); ++i)
        group[i]->SendMessage(BM_SETCHECK, int(i) == value ? BST_CHECKED : BST_UNCHECKED, 0);
}

void DDX_CBIndex(CDataExchange *dx, int id, int &index) {
    auto *combo = dynamic_cast<CComboBox *>(dx->PrepareCtrl(id));
    if (!combo)
        return;
    if (dx->m_bSaveAndValidate)
        index = combo->GetCurSel();
    else
        combo->SetCurSel(index);
}

void DDX_CBString(CDataExchange *dx, int id, CString &value) {
    auto *combo = dynamic_cast<CComboBox *>(dx->PrepareCtrl(id));
    if (!combo)
        return;
    if (dx->m_bSaveAndValidate) {
        TakeTypedText(dx, combo, value);
        return;
    }
    // Selects the first item that starts with the text; an editable box shows the text itself.
    if (combo->SelectString(-1, value) == CB_ERR || (combo->GetStyle() & 0x3) == CBS_DROPDOWN)
        combo->SetWindowText(value);
}

void DDX_CBStringExact(CDataExchange *dx, int id, CString &value) {
    auto *combo = dynamic_cast<CComboBox *>(dx->PrepareCtrl(id));
    if (!combo)
        return;
    if (dx->m_bSaveAndValidate) {
        TakeTypedText(dx, combo, value);
        return;
    }
    // Matches whole items, so "A1" does not select "A10" as the prefix search in DDX_CBString
    // could.
    const int i = combo->FindStringExact(-1, value);
    if (i != CB_ERR)
        combo->SetCurSel(i);
    else
        combo->SetWindowText(value);
}

void DDX_LBIndex(CDataExchange *dx, int id, int &index) {
    auto *list = dynamic_cast<CListBox *>(dx->PrepareCtrl(id));
    if (!list)
        return;
    if (dx->m_bSaveAndValidate)
        index = list->GetCurSel();
    else
        list->SetCurSel(index);
}

void DDX_LBString(CDataExchange *dx, int id, CString &value) {
    auto *list = dynamic_cast<CListBox *>(dx->PrepareCtrl(id));
    if (!list)
        return;
    if (dx->m_bSaveAndValidate) {
        const int i = list->GetCurSel();
        // Emptied first, so a list without a selection yields an empty string and not the previous
        // value.
        value.Empty();
        if (i != LB_ERR)
            list->GetText(i, value);
    } else {
        list->SelectString(-1, value);
    }
}

void DDX_Control(CDataExchange *dx, int id, CWnd &control) {
    // Binds once: the exchange runs repeatedly, and a control object that already has a window is
    // left alone.
    if (!control.m_hWnd)
        control.SubclassDlgItem(UINT(id), dx->m_pDlgWnd);
}

void DDV_MaxChars(CDataExchange *dx, const CString &value, int maxChars) {
    // The limit itself is allowed: with maxChars 8, a length of 8 passes and 9 is refused.
    if (dx->m_bSaveAndValidate && value.GetLength() > maxChars)
        Refuse(dx, FormatString(TooLong, maxChars));
}

void DDV_MinMaxInt(CDataExchange *dx, int value, int minValue, int maxValue) {
    // Both bounds are valid values. Nothing is checked while the controls are being filled, so an
    // out-of-range variable can still be shown.
    if (dx->m_bSaveAndValidate && (value < minValue || value > maxValue))
        Refuse(dx, FormatString(OutOfRange, minValue, maxValue));
}

void DDV_MinMaxDouble(CDataExchange *dx, double value, double minValue, double maxValue) {
    if (dx->m_bSaveAndValidate && (value < minValue || value > maxValue))
        Refuse(dx, FormatString(OutOfRangeReal, minValue, maxValue));
}
