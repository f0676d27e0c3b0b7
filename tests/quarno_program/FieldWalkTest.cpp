// A walk over every edit field of every dialog the menu opens: each field, found in the dialog as it shows,
// is typed with each of the values a surveyor mistypes or overtypes, the dialog confirmed with OK and each
// question answered Yes. The field either refuses the value (a message, the dialog still open, the text kept)
// or takes it: the program closed and started again, the dialog shows it again as typed (to the decimals it
// shows). One row per field and value goes to the table the test writes; a row that is neither fails.
#include "QuarnoProgramTest.h"
#include "common/ui/CommonResource.h"
#include "platform/MessageBox.h"
#include "platform/Numbers.h"
#include "platform/Utf8.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/FrameResources.h"
#include "quarno/res/QuarnoResource.h"
#include "tests/quarno_program/KeyedEntry.h"
#include "tests/quarno_program/MistypedValues.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using quarno_test::QuarnoProgram;

// Every question answered Yes, every other box with its OK; the boxes are recorded.
class YesToEveryQuestion : public platform::MessageBoxService {
public:
    YesToEveryQuestion() : m_previous(platform::SetMessageBoxService(this)) {}
    ~YesToEveryQuestion() override { platform::SetMessageBoxService(m_previous); }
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

// Commands whose dialog the walk does not type into, with the reason.
const std::map<UINT, const char *> kNotWalked = {
    {ID_NEW_PROJECT, "makes a job of the typed name: the job's files are what it keeps"},
    {ID_APP_EXIT, "ends the program"},
    // Calculators: OK computes and shows the result in the dialog, which stays open; nothing is stored.
    // Their refusals are checked by CalculatorsProgramTest and the calculators' own tests.
    {ID_LINE_MIDPOINT, "a calculator: OK shows a result, nothing is stored"},
    {ID_ANGLE_CALC, "a calculator: OK shows a result, nothing is stored"},
    {ID_COORD_CONVERT, "a calculator: OK shows a result, nothing is stored"},
    {ID_MAP_CONVERT, "a calculator: OK shows a result, nothing is stored"},
    {ID_SPACE_DISTANCE, "a calculator: OK shows a result, nothing is stored"},
    {ID_ANTENNA_HEIGHT, "a calculator: OK shows a result, nothing is stored"},
    {ID_SELECT_POINT_BY_NAME,
     "a search: OK looks the typed name or number up in the library, nothing is stored"},
    {ID_INPUT_COORDINATES, "its OK only closes: the fields are taken by 添加 into the map's points"},
};

// The file choosers: their field names the file to open or write.
const std::set<UINT> kFileChoosers = {common::IDD_FILE_OPEN, common::IDD_FILE_SAVE};

// The edit fields a surveyor can type into, from the dialog's template in the order of its controls: not
// read-only, shown and enabled as the dialog opens.
std::vector<int> TypableFields(CDialog &dialog) {
    std::vector<int> fields;
    const platform::DialogTemplate *form = platform::DialogResources::Find(dialog.GetTemplateId());
    if (!form)
        return fields;
    for (const platform::ControlTemplate &control : form->controls) {
        if (CString(control.className) != WC_EDIT || (control.style & ES_READONLY))
            continue;
        CWnd *field = dialog.GetDlgItem(int(control.id));
        if (field && field->IsWindowVisible() && field->IsWindowEnabled())
            fields.push_back(int(control.id));
    }
    return fields;
}

// A dialog left by the surveyor: its cancel button, else its title bar's close.
void Leave(CDialog &dialog) {
    if (!dialog.GetSafeHwnd() || !dialog.IsWindowVisible())
        return;
    if (CWnd *cancel = dialog.GetDlgItem(IDCANCEL); cancel && cancel->IsWindowVisible())
        quarno_test::TapButton(dialog, IDCANCEL);
    else
        platform::testing::TapTitleBarClose(dialog);
    if (dialog.GetSafeHwnd() && dialog.IsModalLoopRunning() && dialog.IsWindowVisible())
        dialog.EndDialog(IDCANCEL);
}

// Whether shown is typed again, to the decimals shown: numbers equal within half the last shown decimal,
// texts equal.
bool ShownAsTyped(const CString &typed, const CString &shown) {
    double want = 0.0, got = 0.0;
    if (platform::ParseDouble(typed.GetString(), want) && platform::ParseDouble(shown.GetString(), got)) {
        const int dot = shown.Find(L'.');
        const int decimals = dot < 0 ? 0 : shown.GetLength() - dot - 1;
        return std::fabs(got - want) <= 0.5 * std::pow(10.0, -decimals) + 1e-12 * std::fabs(want);
    }
    CString a = typed, b = shown;
    return a.Trim() == b.Trim();
}

struct Field {
    UINT command;
    std::string item;
    UINT dialog;
    int id;
};

class FieldWalk : public QuarnoProgram {
protected:
    // The command chosen with the walk's hook serving its dialogs: serve(dialog, depth) for each.
    // False when the menu did not reach the command.
    bool ChooseServing(UINT command, const std::function<void(CDialog &, int)> &serve) {
        int depth = 0;
        const platform::ModalDialogHook previous = platform::SetModalDialogHook([&](CDialog &dialog) {
            serve(dialog, depth++);
            Leave(dialog);
            --depth;
        });
        std::set<QWidget *> shownBefore;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                shownBefore.insert(w);
        const bool reached = ChooseFromMenu(command);
        platform::SetModalDialogHook(previous);
        // A modeless window the command opened (a bar, a calculator) is closed again, so that the next
        // command starts from the map as this one did.
        platform::testing::WaitUntil([] { return false; }, 30);
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && !shownBefore.count(w))
                w->close();
        platform::testing::WaitUntil([] { return false; }, 30);
        return reached;
    }

    std::vector<Field> Discover(std::vector<std::string> &notWalked) {
        const platform::MenuTemplate *menu = platform::FrameResources::FindMenu(IDR_MAINFRAME);
        std::vector<platform::MenuItemTemplate> items;
        menu_road::Leaves(menu->items, items);
        std::vector<Field> fields;
        std::set<UINT> seen;
        for (const auto &item : items) {
            const std::string name = platform::ToUtf8(item.text);
            if (const auto it = kNotWalked.find(item.id); it != kNotWalked.end()) {
                notWalked.push_back(name + ": " + it->second);
                continue;
            }
            YesToEveryQuestion boxes;
            UINT dialog = 0;
            std::vector<int> ids;
            const bool reached = ChooseServing(item.id, [&](CDialog &d, int depth) {
                if (depth == 0) {
                    dialog = d.GetTemplateId();
                    ids = TypableFields(d);
                }
            });
            if (!reached) {
                notWalked.push_back(name +
                                    ": the menu did not reach it (shown disabled without the data it needs)");
                continue;
            }
            if (kFileChoosers.count(dialog)) {
                notWalked.push_back(
                    name + ": a file chooser, whose field names a file to open or write, no setting");
                continue;
            }
            if (!dialog) {
                notWalked.push_back(name +
                                    ": opens no modal dialog (a modeless window, a mode or a message)");
                continue;
            }
            if (!seen.insert(dialog).second)
                continue;
            if (ids.empty())
                notWalked.push_back(name + ": its dialog has no field to type into");
            for (int id : ids)
                fields.push_back({item.id, name, dialog, id});
        }
        return fields;
    }
};

TEST_F(FieldWalk, EveryFieldRefusesWithAMessageOrKeepsWhatWasTypedAcrossARestart) {
    std::vector<std::string> notWalked;
    const std::vector<Field> fields = Discover(notWalked);
    ASSERT_FALSE(fields.empty());
    std::ostringstream table;
    table << "dialog\tfield\ttyped\toutcome\n";
    int faults = 0;
    for (const CString &typed : quarno_test::MistypedValues()) {
        const std::string shownTyped = typed.GetLength() > 24
                                           ? std::to_string(typed.GetLength()) + " characters"
                                           : platform::ToUtf8(typed.GetString());
        std::vector<const Field *> taken;
        for (const Field &f : fields) {
            YesToEveryQuestion boxes;
            bool open = false;
            CString kept;
            ChooseServing(f.command, [&](CDialog &d, int depth) {
                if (depth > 0) {
                    if (d.GetDlgItem(IDOK))
                        quarno_test::TapButton(d, IDOK); // a confirmation of its own
                    return;
                }
                if (d.GetTemplateId() != f.dialog || !d.GetDlgItem(f.id))
                    return;
                quarno_test::TypeKeys(d, f.id, typed);
                quarno_test::TapButton(d, IDOK);
                open = d.GetSafeHwnd() && d.IsWindowVisible();
                if (open)
                    d.GetDlgItemText(f.id, kept);
            });
            std::string outcome;
            if (open && !boxes.m_messages.empty() && kept == typed)
                outcome = "refused: " + platform::ToUtf8(boxes.m_messages.front().GetString());
            else if (!open && boxes.m_messages.empty())
                taken.push_back(&f);
            else
                outcome = std::string("FAULT: ") + (open ? "stayed open" : "closed") +
                          (boxes.m_messages.empty()
                               ? " without a message"
                               : " with \"" + platform::ToUtf8(boxes.m_messages.front().GetString()) + "\"") +
                          (open && kept != typed ? ", field changed" : "");
            if (!outcome.empty()) {
                faults += outcome.rfind("FAULT", 0) == 0;
                table << f.item << ' ' << f.dialog << '\t' << f.id << '\t' << shownTyped << '\t' << outcome
                      << '\n';
            }
        }
        Quit();
        Start();
        for (const Field *f : taken) {
            YesToEveryQuestion boxes;
            CString shown;
            ChooseServing(f->command, [&](CDialog &d, int depth) {
                if (depth == 0 && d.GetTemplateId() == f->dialog)
                    d.GetDlgItemText(f->id, shown);
            });
            const bool equal = ShownAsTyped(typed, shown);
            faults += !equal;
            table << f->item << ' ' << f->dialog << '\t' << f->id << '\t' << shownTyped << '\t'
                  << (equal ? "kept"
                            : "FAULT: taken, shown after a restart as \"" +
                                  platform::ToUtf8(shown.GetString()) + "\"")
                  << '\n';
        }
    }
    for (const std::string &line : notWalked)
        table << "not walked\t" << line << '\n';
    if (const char *path = std::getenv("QUARNO_FIELD_WALK_TABLE"))
        std::ofstream(path) << table.str();
    EXPECT_EQ(faults, 0) << table.str();
}

} // namespace
