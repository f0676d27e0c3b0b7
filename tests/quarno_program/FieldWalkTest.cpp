// A walk over every edit field of every dialog the menu opens, and of the dialogs their buttons open in
// turn, as each field shows in its dialog with the dialog's switches and lists as they are or changed: each
// field is typed with each of the values a surveyor mistypes or overtypes, its dialog confirmed with OK (and
// each dialog on the way to it with its own OK) and each question answered Yes. The field either refuses the
// value (a message, the dialog still open, the text kept) or takes it: the program closed and started again,
// the dialog shows it again as typed (to the decimals it shows). One row per field and value goes to the
// table the test writes; a row that is neither fails. The menu's commands are walked in shards, each its
// own test.
#include "tests/FieldWalk.h"
#include "QuarnoProgramTest.h"
#include "common/ui/CommonResource.h"
#include "geodesy/ui/GeodesyResource.h"
#include "mapmodel/ui/MapModelResource.h"
#include "platform/MessageBox.h"
#include "platform/Numbers.h"
#include "platform/Utf8.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/FrameResources.h"
#include "points/ui/PointsResource.h"
#include "quarno/res/QuarnoResource.h"
#include "receiver/ui/ReceiverResource.h"
#include "tests/quarno_program/KeyedEntry.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using field_walk::YesToEveryQuestion;
using quarno_test::QuarnoProgram;

// Commands whose dialog the walk does not type into, with the reason.
const std::map<UINT, const char *> kNotWalked = {
    {ID_NEW_PROJECT,
     "makes a job of the typed name: its wizard's fields are walked by WizardWalkTest, a new job for "
     "each value, the job's files read after a restart"},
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
    // The coordinate calculators of the cogo menu: their fields are on the pages of a tab control, and 计算
    // shows a result. CalculatorFieldWalkTest walks the fields of their input pages.
    {ID_FORWARD_CALC, "a calculator: OK shows a result, nothing is stored"},
    {ID_INVERSE_CALC, "a calculator: OK shows a result, nothing is stored"},
    {ID_BEARING_OFFSET, "a calculator: OK shows a result, nothing is stored"},
    {ID_OFFSET_POINT, "a calculator: OK shows a result, nothing is stored"},
    {ID_INTERSECTION, "a calculator: OK shows a result, nothing is stored"},
    {ID_DIST_INTERSECTION, "a calculator: OK shows a result, nothing is stored"},
    {ID_VIEW_PARAMS, "shows the job's parameters on pages, with no field to type into"},
    {ID_VIEW_SATELLITES,
     "its fields (the reference point) are on a page of a tab control: walked by TabPageWalkTest"},
    // The receiver's set-up: its dialogs open only for a receiver that has named its type, one after the
    // other as each is confirmed, and send what they take to the receiver. ReceiverFieldWalkTest walks them
    // with such receivers on the port.
    {ID_RECEIVER_SETTINGS,
     "walked by the receiver walk: its dialogs open only for a receiver that named its type"},
    {ID_RADIO_SETTINGS,
     "walked by the receiver walk: its dialogs open only for a receiver that named its type"},
};

// The dialogs a button opens to look a point up: OK finds the typed name in the library, nothing is stored.
const std::set<UINT> kSearches = {IDD_LIBRARY_FIND, IDD_GEO_FIND};

// The forms of a new row of a list (a library's point, a pair of the parameter computations): OK adds the
// row, and the form opens empty again for the next; what it keeps is a row of the list.
const std::set<UINT> kNewRowForms = {IDD_LIBRARY_ADD_POINT, IDD_GEO_ADD_POINT, IDD_ADD_KNOWN_POINT,
                                     FourParamPointDlgIds::IDD, SevenParamPointDlgIds::IDD};

// Fields the walk finds at fault that are not mended yet, by dialog, field and typed value, with what they
// do: their rows are written as open faults, and the walk holds every other row to what it asks.
struct OpenFault {
    UINT dialog;
    int field;
    const wchar_t *typed;
    const char *what;
};
constexpr const char *kOutsideCodePage = "a character outside the code page is written to the file as '?'";
const std::vector<OpenFault> kOpenFaults = {
    {IDD_STORE_TYPE, IDC_TYPE_DISTANCE, L"30.6000",
     "the automatic storage distance is kept in whole metres, a fraction cut off without a word"},
    {IDD_STORE_TYPE, IDC_TYPE_DISTANCE, L"30.6100",
     "the automatic storage distance is kept in whole metres, a fraction cut off without a word"},
    {IDD_BACKGROUND, IDC_BACKGROUND_FILE, L"P\u00B2\u00F8", kOutsideCodePage},
    // Not a fault of the field: "-0" is port 0, a port the settings keep; OK tries it and closes with the
    // host's word that it cannot be opened (the walk's host maps no device to COM0).
    {IDD_CONNECT_SETUP, IDC_CONNECT_PORT, L"-0",
     "port 0 is taken; OK tries COM0, which the host has no device for, and closes with its message"},
    {FourParamPointDlgIds::IDD, FourParamPointDlgIds::IDC_NAME, L"P\u00B2\u00F8", kOutsideCodePage},
};

// The file choosers: their field names the file to open or write.
const std::set<UINT> kFileChoosers = {common::IDD_FILE_OPEN, common::IDD_FILE_SAVE};

// A setting made in a dialog on the way to a field, or the button that opens the next dialog.
struct Step {
    enum Kind { Check, Radio, Choose, Open } kind;
    int id;
    int value; // Check: 1 checked, 0 not; Choose: the item
};

// The way to a dialog: the menu command, then per dialog on the way (outermost first) its template and the
// steps taken in it; each dialog but the last ends its steps with the button that opens the next.
struct Way {
    UINT command = 0;
    std::string item;
    std::vector<UINT> dialogs;
    std::vector<std::vector<Step>> steps;

    std::string Name() const {
        std::string name = item;
        for (std::size_t k = 0; k < steps.size(); ++k) {
            name += ' ' + std::to_string(k < dialogs.size() ? dialogs[k] : 0);
            for (const Step &s : steps[k])
                name += s.kind == Step::Open ? " >" + std::to_string(s.id)
                        : s.kind == Step::Choose
                            ? " #" + std::to_string(s.id) + '=' + std::to_string(s.value)
                            : " ^" + std::to_string(s.id) + '=' + std::to_string(s.value);
        }
        return name;
    }
};

struct Field {
    Way way;
    int id;
};

// What a dialog shows at the end of a way.
struct Inventory {
    UINT dialog = 0;
    std::vector<int> fields, switches, buttons, lists;
    std::map<int, int> listItems; // per list, its count of items
    std::map<int, int> chosen;    // per list, its item chosen; per switch, 1 when it is on
    bool pages = false;           // a tab control, whose pages hold controls of their own
};

// The command's shard: the menu's commands dealt round.
constexpr int kShards = 4;

// Switches and list choices made in one dialog on the way to a field, at most; and dialogs on the way.
constexpr std::size_t kMostSettings = 2;
constexpr std::size_t kMostDialogs = 3;
// The items of a list tried, at most (the later items of a long list are of the same kind).
constexpr int kMostItems = 12;

class FieldWalk : public QuarnoProgram, public ::testing::WithParamInterface<int> {
protected:
    // The command chosen with the walk's hook serving its dialogs: serve(dialog, depth) for each, the dialog
    // then left. False when the menu did not reach the command.
    bool ChooseServing(UINT command, const std::function<void(CDialog &, int)> &serve) {
        return field_walk::ChooseServing([&] { return ChooseFromMenu(command); }, serve);
    }

    // The steps of one dialog taken as the surveyor takes them: a switch tapped unless it is as wanted
    // already, an item chosen from a list unless chosen already, a button tapped.
    static bool Take(CDialog &d, const Step &step) {
        if (!d.GetDlgItem(step.id))
            return false;
        switch (step.kind) {
        case Step::Check:
        case Step::Radio:
            if (int(d.IsDlgButtonChecked(step.id) == BST_CHECKED) != step.value)
                quarno_test::TapButton(d, step.id);
            return int(d.IsDlgButtonChecked(step.id) == BST_CHECKED) == step.value;
        case Step::Choose: {
            auto *list = dynamic_cast<CComboBox *>(d.GetDlgItem(step.id));
            if (list && list->GetCurSel() != step.value)
                platform::testing::ChooseItem(d, step.id, step.value);
            return list && list->GetCurSel() == step.value;
        }
        case Step::Open:
            quarno_test::TapButton(d, step.id);
            return true;
        }
        return false;
    }

    // The way walked: its steps taken in each dialog on it; at its last dialog atEnd(dialog); each dialog
    // before it, once the next is closed, confirmed with OK when confirm says so. A dialog the way does not
    // name (a confirmation of its own) is confirmed with OK. False when the way was not walked to its end.
    bool Walk(
        const Way &way, const std::function<void(CDialog &)> &atEnd,
        const std::function<bool()> &confirm = [] { return false; }) {
        m_leftOpen = false;
        bool reachedEnd = false;
        const std::size_t last = way.steps.size() - 1;
        const bool reached = ChooseServing(way.command, [&](CDialog &d, int depth) {
            const std::size_t k = std::size_t(depth);
            if (k >= way.steps.size() || (k < way.dialogs.size() && d.GetTemplateId() != way.dialogs[k])) {
                if (d.GetDlgItem(IDOK))
                    quarno_test::TapButton(d, IDOK);
                return;
            }
            for (const Step &step : way.steps[k])
                if (!Take(d, step))
                    return;
            if (k == last) {
                reachedEnd = true;
                atEnd(d);
            } else if (reachedEnd && confirm() && d.GetSafeHwnd() && d.IsWindowVisible() &&
                       d.GetDlgItem(IDOK)) {
                quarno_test::TapButton(d, IDOK);
                m_leftOpen |= d.GetSafeHwnd() && d.IsWindowVisible();
            }
        });
        return reached && reachedEnd;
    }

    // Whether the last walk found a dialog on the way refusing its OK, so that the surveyor left it with
    // 取消 (a picker that wants a point chosen).
    bool m_leftOpen = false;

    static Inventory Look(CDialog &d) {
        Inventory seen;
        seen.dialog = d.GetTemplateId();
        seen.fields = field_walk::TypableFields(d);
        seen.switches = field_walk::Switches(d);
        seen.buttons = field_walk::PushButtons(d);
        seen.lists = field_walk::Choosers(d);
        for (int id : seen.lists)
            if (auto *list = dynamic_cast<CComboBox *>(d.GetDlgItem(id))) {
                seen.listItems[id] = list->GetCount();
                seen.chosen[id] = list->GetCurSel();
            }
        for (int id : seen.switches)
            seen.chosen[id] = int(d.IsDlgButtonChecked(id) == BST_CHECKED);
        seen.pages = !field_walk::ShownControls(d, WC_TABCONTROL, [](DWORD) { return true; }).empty();
        return seen;
    }

    // Every field of the shard's commands, each with the way to it: the dialog each command opens, then
    // the way changed one step at a time (a switch tapped, an item of a list chosen, a button tapped that
    // opens a further dialog), kept where the change shows a field, a button or a dialog not seen before.
    std::vector<Field> Discover(int shard, field_walk::Table &table) {
        const platform::MenuTemplate *menu = platform::FrameResources::FindMenu(IDR_MAINFRAME);
        std::vector<platform::MenuItemTemplate> items;
        menu_road::Leaves(menu->items, items);
        std::vector<Field> fields;
        std::set<std::pair<UINT, int>> seenControls;
        std::set<UINT> seenDialogs;
        std::deque<Way> ways;
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (int(i % kShards) != shard)
                continue;
            const std::string name = platform::ToUtf8(items[i].text);
            if (const auto it = kNotWalked.find(items[i].id); it != kNotWalked.end())
                table.NotWalked(name, it->second);
            else
                ways.push_back(Way{items[i].id, name, {}, {{}}});
        }
        while (!ways.empty()) {
            Way way = ways.front();
            ways.pop_front();
            YesToEveryQuestion boxes;
            std::optional<Inventory> seen;
            const std::size_t last = way.steps.size() - 1;
            const bool walked = Walk(way, [&](CDialog &d) { seen = Look(d); });
            if (!walked || !seen) {
                if (way.steps.size() == 1 && way.steps[0].empty())
                    table.NotWalked(
                        way.item,
                        ChooseServing(way.command, [](CDialog &, int) {})
                            ? "opens no modal dialog (a modeless window, a mode or a message)"
                            : "the menu did not reach it (shown disabled without the data it needs)");
                continue;
            }
            const bool first = way.dialogs.size() == last;
            if (first) {
                if (kSearches.count(seen->dialog)) {
                    table.NotWalked(way.Name(), "a search: OK looks the typed name up, nothing is stored");
                    continue;
                }
                if (kFileChoosers.count(seen->dialog)) {
                    table.NotWalked(way.Name(),
                                    "a file chooser, whose field names a file to open or write, no setting");
                    continue;
                }
                if (!seenDialogs.insert(seen->dialog).second)
                    continue;
                way.dialogs.push_back(seen->dialog);
                if (seen->pages)
                    table.NotWalked(way.Name(), "a tab control: the fields of its pages are not reached");
            }
            bool fresh = first;
            for (int id : seen->fields)
                if (seenControls.insert({seen->dialog, id}).second) {
                    fields.push_back({way, id});
                    fresh = true;
                }
            for (int id : seen->buttons)
                fresh |= seenControls.insert({seen->dialog, id}).second;
            if (!fresh)
                continue;
            // The way's changes by one step each.
            if (way.steps[last].size() < kMostSettings) {
                std::set<int> set;
                for (const Step &s : way.steps[last])
                    set.insert(s.id);
                for (int id : seen->switches) {
                    if (set.count(id))
                        continue;
                    // A radio button not set is set; a check box is turned over.
                    Way next = way;
                    const auto &form = *platform::DialogResources::Find(seen->dialog);
                    DWORD kind = 0;
                    for (const auto &c : form.controls)
                        if (int(c.id) == id)
                            kind = c.style & BS_TYPEMASK;
                    const bool radio = kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON;
                    if (radio && seen->chosen[id])
                        continue;
                    next.steps[last].push_back({radio ? Step::Radio : Step::Check, id, 1 - seen->chosen[id]});
                    ways.push_back(next);
                }
                for (int id : seen->lists) {
                    if (set.count(id))
                        continue;
                    for (int item = 0; item < std::min(seen->listItems[id], kMostItems); ++item) {
                        if (item == seen->chosen[id])
                            continue;
                        Way next = way;
                        next.steps[last].push_back({Step::Choose, id, item});
                        ways.push_back(next);
                    }
                }
            }
            if (way.steps.size() < kMostDialogs)
                for (int id : seen->buttons) {
                    Way next = way;
                    next.steps[last].push_back({Step::Open, id, 0});
                    next.steps.push_back({});
                    ways.push_back(next);
                }
        }
        // The ways of one command typed one after the other, in the order of the menu: a change to the
        // projection asks whether the calibration goes, and the Yes takes the calibration typed before it.
        std::stable_sort(fields.begin(), fields.end(), [&](const Field &a, const Field &b) {
            const auto at = [&](UINT command) {
                return std::find_if(items.begin(), items.end(),
                                    [&](const platform::MenuItemTemplate &i) { return i.id == command; }) -
                       items.begin();
            };
            return at(a.way.command) < at(b.way.command);
        });
        return fields;
    }
};

// A row of the walk's table; a fault of a field not mended yet is written as an open fault.
void Record(field_walk::Table &table, const Field &f, const CString &typed, const std::string &outcome) {
    const auto open = std::find_if(kOpenFaults.begin(), kOpenFaults.end(), [&](const OpenFault &o) {
        return o.dialog == f.way.dialogs.back() && o.field == f.id && typed == o.typed;
    });
    table.Row(f.way.Name(), std::to_string(f.id), typed,
              open != kOpenFaults.end() && outcome.find("FAULT") != std::string::npos
                  ? "open fault (" + std::string(open->what) + "): " + outcome
                  : outcome);
}

TEST_P(FieldWalk, EveryFieldRefusesWithAMessageOrKeepsWhatWasTypedAcrossARestart) {
    field_walk::Table table;
    const std::vector<Field> fields = Discover(GetParam(), table);
    ASSERT_FALSE(fields.empty());
    for (const CString &typed : field_walk::MistypedValues()) {
        // The fields that took the value, each with what it showed when confirmed.
        std::vector<std::pair<const Field *, CString>> taken;
        for (const Field &f : fields) {
            YesToEveryQuestion boxes;
            field_walk::Attempt attempt;
            const bool walked = Walk(
                f.way, [&](CDialog &d) { attempt.Make(d, f.id, typed, boxes); },
                [&] { return !attempt.open; });
            const auto &[typedIn, open, shown, kept, messages] = attempt;
            if (!walked || !typedIn) {
                Record(table, f, typed, "FAULT: the way to the field was not walked again");
                continue;
            }
            // A field that holds fewer characters than were typed refuses the rest as they are typed; what
            // it shows is then what is confirmed.
            const std::string cut = shown == typed ? std::string()
                                                   : "the field took " + std::to_string(shown.GetLength()) +
                                                         " characters of it; ";
            const std::string outcome = field_walk::Confirmed(open, messages, kept, shown);
            if (outcome == "taken" && m_leftOpen && kNewRowForms.count(f.way.dialogs.back()))
                Record(table, f, typed,
                       cut +
                           "taken into a new row of a list the walk then left with 取消, which keeps no row");
            else if (outcome == "taken")
                taken.emplace_back(&f, shown);
            else
                Record(table, f, typed, cut + outcome);
        }
        Quit();
        Start();
        for (const auto &[f, took] : taken) {
            YesToEveryQuestion boxes;
            CString shown;
            // A new row's form opens empty again: what it took is looked for in the rows of the list of the
            // dialog that opened it.
            const bool newRow = kNewRowForms.count(f->way.dialogs.back()) > 0 && f->way.steps.size() > 1;
            Way list = f->way;
            if (newRow) {
                list.steps.pop_back();
                list.steps.back().pop_back();
                list.dialogs.pop_back();
            }
            const std::string cut =
                took == typed ? std::string()
                              : "the field took " + std::to_string(took.GetLength()) + " characters of it; ";
            bool listed = false;
            const bool walked = Walk(list, [&](CDialog &d) {
                if (newRow)
                    listed = field_walk::ListShows(d, took);
                else
                    d.GetDlgItemText(f->id, shown);
            });
            if (newRow) {
                Record(table, *f, typed,
                       walked && listed
                           ? cut + "kept in a new row of the list"
                           : "FAULT: " + cut +
                                 "taken into a new row, no row of the list shows it after a restart");
                continue;
            }
            Record(table, *f, typed,
                   walked && field_walk::ShownAsTyped(took, shown)
                       ? cut + "kept"
                       : "FAULT: " + cut + "taken, shown after a restart as \"" +
                             platform::ToUtf8(shown.GetString()) + "\"");
        }
    }
    table.WriteTo(("QUARNO_FIELD_WALK_TABLE" + std::to_string(GetParam())).c_str());
    EXPECT_FALSE(table.HasFaults()) << table.Text();
}

INSTANTIATE_TEST_SUITE_P(MenuShards, FieldWalk, ::testing::Range(0, kShards));

} // namespace
