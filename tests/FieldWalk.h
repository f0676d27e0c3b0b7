// The pieces of a walk over the edit fields of a program's dialogs, for either program: the values a
// surveyor mistypes, the message service that answers every question Yes, the fields and switches a dialog
// shows, the surveyor leaving a dialog, the comparison of what a field shows with what was typed, and the
// table of rows the walk writes.
#pragma once

#include "common/ui/CPageTabCtrl.h"
#include "platform/CString.h"
#include "platform/MessageBox.h"
#include "platform/Numbers.h"
#include "platform/Utf8.h"
#include "platform/testing/ui/FrameTesting.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CListCtrl.h"
#include "platform/ui/DialogTemplate.h"
#include "tests/DialogInput.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace field_walk {

// The values a surveyor mistypes or overtypes into a field: beyond any range either way, large, negative,
// zero, nothing, an exponent, no number, hexadecimal, a decimal comma, a letter o for a zero (small and
// capital), twenty digits, six hundred characters, a whole number of metres beyond any map, text no file's
// code page holds, full-width digits, a negative zero, and packed angles (d.mmss) whose minutes are 60 (the
// whole degree after) and 61 (no angle).
inline const std::vector<CString> &MistypedValues() {
    static const std::vector<CString> values = {L"1e39",
                                                L"-1e39",
                                                L"1e9",
                                                L"-5",
                                                L"0",
                                                L"",
                                                L"1e3",
                                                L"nan",
                                                L"inf",
                                                L"0x10",
                                                L"1,5",
                                                L"4418o02.5",
                                                L"4418O02.5",
                                                L"12345678901234567890",
                                                std::wstring(600, L'a').c_str(),
                                                L"1500000000",
                                                L"P\u00B2\u00F8",
                                                L"\uFF11\uFF12\uFF13",
                                                L"-0",
                                                L"30.6000",
                                                L"30.6100"};
    return values;
}

// A typed value as a table row names it: itself, or its length when it is long.
inline std::string Named(const CString &typed) {
    return typed.GetLength() > 24 ? std::to_string(typed.GetLength()) + " characters"
                                  : platform::ToUtf8(typed.GetString());
}

// Every question answered Yes, every other box with its OK; the boxes that were no question are kept.
class YesToEveryQuestion : public platform::MessageBoxService {
public:
    YesToEveryQuestion() : m_previous(platform::SetMessageBoxService(this)) {}
    ~YesToEveryQuestion() override { platform::SetMessageBoxService(m_previous); }
    YesToEveryQuestion(const YesToEveryQuestion &) = delete;
    YesToEveryQuestion &operator=(const YesToEveryQuestion &) = delete;
    int Show(const CString &text, const CString &, UINT type) override {
        const UINT buttons = type & MB_TYPEMASK;
        const bool question = buttons == MB_YESNO || buttons == MB_YESNOCANCEL;
        if (!question)
            m_messages.push_back(text);
        return question ? IDYES : IDOK;
    }
    std::vector<CString> m_messages; // the boxes that were no question

private:
    platform::MessageBoxService *m_previous;
};

// The controls of a dialog's template of one class (WC_EDIT, WC_BUTTON, WC_COMBOBOX, ...) whose style
// passes wanted, shown and enabled now, in the order of the template.
template <typename Wanted>
std::vector<int> ShownControls(CDialog &dialog, const wchar_t *className, Wanted wanted) {
    std::vector<int> ids;
    const platform::DialogTemplate *form = platform::DialogResources::Find(dialog.GetTemplateId());
    if (!form)
        return ids;
    for (const platform::ControlTemplate &control : form->controls) {
        if (CString(control.className) != className || !wanted(control.style))
            continue;
        CWnd *shown = dialog.GetDlgItem(int(control.id));
        if (shown && shown->IsWindowVisible() && shown->IsWindowEnabled())
            ids.push_back(int(control.id));
    }
    return ids;
}

// The dialog's page tab control, found from its template (none when it has none).
inline CPageTabCtrl *PageTabs(CDialog &dialog) {
    for (int id : ShownControls(dialog, WC_TABCONTROL, [](DWORD) { return true; }))
        if (auto *tabs = dynamic_cast<CPageTabCtrl *>(dialog.GetDlgItem(id)))
            return tabs;
    return nullptr;
}

// The edit fields a surveyor can type into now: not read-only, shown and enabled.
inline std::vector<int> TypableFields(CDialog &dialog) {
    return ShownControls(dialog, WC_EDIT, [](DWORD style) { return !(style & ES_READONLY); });
}

// The buttons a surveyor can tap now other than OK and Cancel: push buttons (which may open a further
// dialog) and switches (check boxes and radio buttons, which may show or enable further fields).
inline std::vector<int> PushButtons(CDialog &dialog) {
    std::vector<int> ids = ShownControls(dialog, WC_BUTTON, [](DWORD style) {
        const DWORD kind = style & BS_TYPEMASK;
        return kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON;
    });
    std::erase_if(ids, [](int id) { return id == IDOK || id == IDCANCEL; });
    return ids;
}
inline std::vector<int> Switches(CDialog &dialog) {
    return ShownControls(dialog, WC_BUTTON, [](DWORD style) {
        const DWORD kind = style & BS_TYPEMASK;
        return kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_RADIOBUTTON ||
               kind == BS_AUTORADIOBUTTON || kind == BS_3STATE || kind == BS_AUTO3STATE;
    });
}
// The drop-down lists a surveyor can choose from now.
inline std::vector<int> Choosers(CDialog &dialog) {
    return ShownControls(dialog, WC_COMBOBOX, [](DWORD) { return true; });
}

// Field id of the dialog typed as the surveyor types it (tapped, its text chosen and typed over); true
// when the field then shows text.
inline bool TypeInto(CDialog &dialog, int id, const CString &text) {
    if (!platform::testing::TypeText(dialog, id, text))
        return false;
    CString shown;
    dialog.GetDlgItemText(id, shown);
    return shown == text;
}

// A value typed into field id of a dialog and the dialog confirmed with a tap on its OK: what the field
// showed as typed, whether the dialog stayed open and what the field then kept, and the boxes shown up to the
// field's own OK (a box of a dialog further out is not the field's).
struct Attempt {
    bool typedIn = false, open = false;
    CString shown, kept;
    std::vector<CString> messages;

    void Make(CDialog &dialog, int id, const CString &typed, const YesToEveryQuestion &boxes) {
        if (!dialog.GetDlgItem(id))
            return;
        TypeInto(dialog, id, typed);
        dialog.GetDlgItemText(id, shown);
        typedIn = true;
        dialog_input::TapControl(dialog, IDOK);
        open = dialog.GetSafeHwnd() && dialog.IsWindowVisible();
        if (open)
            dialog.GetDlgItemText(id, kept);
        messages = boxes.m_messages;
    }
};

// A dialog left by the surveyor: its cancel button, else its title bar's close.
inline void Leave(CDialog &dialog) {
    if (!dialog.GetSafeHwnd() || !dialog.IsWindowVisible())
        return;
    if (CWnd *cancel = dialog.GetDlgItem(IDCANCEL); cancel && cancel->IsWindowVisible())
        dialog_input::TapControl(dialog, IDCANCEL);
    else
        platform::testing::TapTitleBarClose(dialog);
    if (dialog.GetSafeHwnd() && dialog.IsModalLoopRunning() && dialog.IsWindowVisible())
        dialog.EndDialog(IDCANCEL);
}

// A command chosen (choose: false when the menu did not reach it) with the walk's hook serving its dialogs:
// serve(dialog, depth) for each, the dialog then left. A modeless window the command opened (a bar, a
// calculator) is closed again, so that the next command starts from the main screen as this one did.
inline bool ChooseServing(const std::function<bool()> &choose,
                          const std::function<void(CDialog &, int)> &serve) {
    int depth = 0;
    const platform::ModalDialogHook previous = platform::SetModalDialogHook([&](CDialog &dialog) {
        serve(dialog, depth++);
        Leave(dialog);
        --depth;
    });
    const platform::testing::OpenedWindows opened;
    const bool reached = choose();
    platform::SetModalDialogHook(previous);
    opened.Close();
    return reached;
}

// A packed angle d.mmss in degrees, its minutes and seconds taken as written (60 minutes the whole degree).
inline double PackedDegrees(double packed) {
    const double magnitude = std::fabs(packed);
    const double degrees = std::floor(magnitude);
    const double minutes = std::floor((magnitude - degrees) * 100.0 + 1e-9);
    const double seconds = ((magnitude - degrees) * 100.0 - minutes) * 100.0;
    return std::copysign(degrees + minutes / 60.0 + seconds / 3600.0, packed);
}

// Whether shown is typed again, to the decimals shown: numbers equal within half the last shown decimal
// (an angle field showing a packed angle of 60 minutes as its whole degree counts as equal), texts equal.
inline bool ShownAsTyped(const CString &typed, const CString &shown) {
    double want = 0.0, got = 0.0;
    if (platform::ParseDouble(typed.GetString(), want) && platform::ParseDouble(shown.GetString(), got)) {
        const int dot = shown.Find(L'.');
        const int decimals = dot < 0 ? 0 : shown.GetLength() - dot - 1;
        const double half = 0.5 * std::pow(10.0, -decimals) + 1e-12 * std::fabs(want);
        return std::fabs(got - want) <= half ||
               (decimals >= 4 && std::fabs(PackedDegrees(got) - PackedDegrees(want)) <= half);
    }
    CString a = typed, b = shown;
    return a.Trim() == b.Trim();
}

// Whether a row of a list of the dialog shows text in one of its cells (as ShownAsTyped compares): where a
// form adds a row to the list, what the row keeps.
inline bool ListShows(CDialog &dialog, const CString &text) {
    for (int id : ShownControls(dialog, WC_LISTVIEW, [](DWORD) { return true; }))
        if (auto *list = dynamic_cast<CListCtrl *>(dialog.GetDlgItem(id)))
            for (int row = 0; row < list->GetItemCount(); ++row)
                for (int column = 0; column < list->GetColumnCount(); ++column)
                    if (ShownAsTyped(text, list->GetItemText(row, column)))
                        return true;
    return false;
}

// The walk's table: one row per field and typed value with its outcome (a row whose outcome begins with
// "FAULT" is a fault), and one per place not walked with the reason.
class Table {
public:
    Table() { m_text << "dialog\tfield\ttyped\toutcome\n"; }
    void Row(const std::string &dialog, const std::string &field, const CString &typed,
             const std::string &outcome) {
        m_faults += outcome.rfind("FAULT", 0) == 0;
        // A message of more than one line is written on the row's one line.
        std::string line = outcome;
        std::replace_if(
            line.begin(), line.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
        m_text << dialog << '\t' << field << '\t' << Named(typed) << '\t' << line << '\n';
    }
    void NotWalked(const std::string &what, const std::string &reason) {
        m_notWalked << "not walked\t" << what << '\t' << reason << '\n';
    }
    bool HasFaults() const { return m_faults > 0; }
    std::string Text() const { return m_text.str() + m_notWalked.str(); }
    // The table written to the file the environment variable names, when it names one.
    void WriteTo(const char *variable) const {
        if (const char *path = std::getenv(variable))
            std::ofstream(path) << Text();
    }

private:
    std::ostringstream m_text;
    std::ostringstream m_notWalked;
    int m_faults = 0;
};

// The outcome of a value typed into a field and confirmed: refused (a message, the dialog still open and
// the field showing what was typed), taken (the dialog closed without a message) or a fault.
inline std::string Confirmed(bool open, const std::vector<CString> &messages, const CString &kept,
                             const CString &typed) {
    if (open && !messages.empty() && kept == typed)
        return "refused: " + platform::ToUtf8(messages.front().GetString());
    if (!open && messages.empty())
        return "taken";
    return std::string("FAULT: ") + (open ? "stayed open" : "closed") +
           (messages.empty() ? " without a message"
                             : " with \"" + platform::ToUtf8(messages.front().GetString()) + "\"") +
           (open && kept != typed ? ", field changed" : "");
}

} // namespace field_walk
