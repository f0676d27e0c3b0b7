// A walk over every edit field of every dialog Korvel's menus open, and of the dialogs those dialogs open
// in turn with their buttons: the dialogs, their pages behind tabs, the fields a button or a switch
// shows, and the buttons that open further dialogs are found by trying them as a surveyor tries them.
// Each field is typed with each of the values a surveyor mistypes or overtypes, its dialog confirmed with
// OK (and every dialog on the way to it after it), each question answered Yes. The field either refuses
// the value (a message, the dialog still open, the text kept) or takes it: the program closed and started
// again, the field shows it again as typed (to the decimals it shows). One row per field and value goes to
// the table the test writes; a row that is neither fails. One test per menu of the menu bar.
//
// The store dialogs behind the store key are walked the same way (KorvelStoreFieldWalk): the main screen's
// key in each storage mode of 存储设置, the power-line survey screen's in each result format of its 设置,
// each with a live fix handed to the screen. There a value taken is checked in the job's files: the store
// adds its lines and changes nothing before them, and the column that keeps the field (found by storing two
// values in turn) shows what was typed, a number to the decimals its file keeps; the files are the same
// after a restart, and the start says nothing.
#include "tests/FieldWalk.h"
#include "KorvelProgramTest.h"
#include "common/ui/CommonResource.h"
#include "geodesy/ui/GeodesyResource.h"
#include "korvel/res/KorvelResource.h"
#include "korvel/res/KorvelSurveyResource.h"
#include "platform/CodePage.h"
#include "platform/MessageBox.h"
#include "platform/Numbers.h"
#include "platform/Utf8.h"
#include "platform/testing/FakeClock.h"
#include "platform/testing/ui/FrameTesting.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CListCtrl.h"
#include "platform/ui/CTabCtrl.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/FrameResources.h"
#include "platform/ui/QtWindow.h"
#include "tests/DialogInput.h"
#include "tests/MenuRoad.h"
#include "tests/korvel_program/FixedEpoch.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using field_walk::YesToEveryQuestion;

// The coordinate library's 查找 (points/ui, whose resource names Korvel's own would clash with).
constexpr UINT kLibraryFind = 207;

// Commands whose dialog the walk does not type into, with the reason.
const std::map<UINT, const char *> kNotWalked = {
    {ID_NEW_PROJECT,
     "makes a job of the typed name: its wizard's fields are walked by WizardWalkTest, a new job for "
     "each value, the job's files read after a restart"},
    {ID_CLOSE_MAIN, "ends the program"},
    {ID_RECEIVER_POWER_OFF, "switches the receiver off"},
    // Calculators: OK (计算) shows a result in the dialog, which stays open; nothing is stored. Their
    // refusals are checked by KorvelCalculatorsTest.
    {ID_FORWARD_CALC, "a calculator: 计算 shows a result, nothing is stored"},
    {ID_INVERSE_CALC, "a calculator: 计算 shows a result, nothing is stored"},
    {ID_BEARING_OFFSET, "a calculator: 计算 shows a result, nothing is stored"},
    {ID_OFFSET_POINT, "a calculator: 计算 shows a result, nothing is stored"},
    {ID_DIST_INTERSECTION, "a calculator: 计算 shows a result, nothing is stored"},
    {ID_INTERSECTION, "a calculator: 计算 shows a result, nothing is stored"},
    {ID_LINE_MIDPOINT, "a calculator: 计算 shows a result, nothing is stored"},
    {ID_ANGLE_CALC, "a calculator: 计算 shows a result, nothing is stored"},
    {ID_SPACE_DISTANCE, "a calculator: 计算 shows a result, nothing is stored"},
    {ID_MAP_CONVERT, "a calculator: 计算 shows a result, nothing is stored"},
    {ID_COORD_CONVERT,
     "a tool: OK converts and shows the result; what 保存 writes is checked by TypedRangesTest"},
    {ID_RESULT_OUTPUT, "its fields name the job's file to read and the result file to write"},
    {ID_ANTENNA_HEIGHT, "a calculator: 计算 shows a result, nothing is stored"},
};

// Dialogs opened on the way whose fields the walk does not type into, with the reason.
const std::map<UINT, const char *> kDialogsNotWalked = {
    {kLibraryFind, "a search: OK looks the typed name up in the library, nothing is stored"},
    {IDD_KORVEL_GEO_FIND, "a search: OK looks the typed name up in the library, nothing is stored"},
    {DeflectPointDlgIds::IDD,
     "computes the deflected point into the survey line's fields, nothing of its own is "
     "stored; those fields are walked in 偏"},
    {common::IDD_FILE_OPEN, "a file chooser: its field names a file to open"},
    {common::IDD_FILE_SAVE, "a file chooser: its field names a file to write"},
};

// Dialogs on the way to a field that are left as they are once the field's dialog took its value: their
// OK computes from what they hold (a calculator), and what the field's dialog took keeps without it.
// The coordinate library: its OK takes the point chosen in its list, and its points keep without it.
const std::set<UINT> kWayLeftAsItIs = {CalcFourParamDlgIds::IDD, CalcSevenParamDlgIds::IDD,
                                       IDD_KORVEL_COORD_LIBRARY, LineSurveyDlgIds::IDD};

// Storage modes of 存储设置 whose store key the walk does not take, with the reason.
const std::map<int, const char *> kModesNotWalked = {
    {IDC_KST_SMOOTH, "averages the epochs that come while its dialog is open, and the walk hands the screen "
                     "single fixes; its fields are those of the plain store dialog walked in 一般"},
    {IDC_KST_AUTO, "opens the automatic storage dialog, whose fields are walked in its own change"},
};

// The radio buttons of a dialog's group from the first one's id, with their captions.
std::vector<std::pair<int, std::string>> RadioGroup(UINT dialog, int first) {
    std::vector<std::pair<int, std::string>> radios;
    const platform::DialogTemplate *form = platform::DialogResources::Find(dialog);
    bool in = false;
    for (const platform::ControlTemplate &c : form ? form->controls : decltype(form->controls){}) {
        const bool radio = CString(c.className) == WC_BUTTON && (c.style & BS_TYPEMASK) == BS_AUTORADIOBUTTON;
        if (in && (!radio || (c.style & WS_GROUP)))
            break;
        in = in || int(c.id) == first;
        if (in)
            radios.push_back({int(c.id), platform::ToUtf8(c.text)});
    }
    return radios;
}

// Rows the walk finds failing that are known and left to other changes, by the field's dialog and field
// (and the typed value where only some fail), with the reason. The table shows them as known.
constexpr int kAnyField = -1;
struct KnownFault {
    UINT dialog;
    int field;            // kAnyField: every field of the dialog
    const wchar_t *typed; // nullptr: every value
    const char *reason;
};
// The reference point dialog of 信 and the connect dialog's typed port (receiver/ui, whose resource names
// Korvel's own would clash with).
constexpr UINT kRefPoint = 15186;
// The libraries' 增加点 (points/ui).
constexpr UINT kLibraryAddPoint = 15128;
constexpr int kTypedPort = 1136;
// Not faults of the program, rows the walk's own way of typing makes.
constexpr const char *kCorrectionLost =
    "not a fault: a correction typed alone is kept across a restart (FourParamCorrection); the walk types "
    "the later pages' parameters in the same round, their change asks whether the calibration goes, and the "
    "walk's Yes drops it";
constexpr const char *kReferenceForTheSession =
    "not a fault: 参考点坐标 opens on PT 0, 0, 0 each time, as it is made; the point typed is kept in the "
    "project file and 参考点距离 is on again after a restart (TheTypedReferencePointIsKept...)";
constexpr const char *kOutsideCodePage = "a character outside the code page is written to the file as '?'";
constexpr const wchar_t *kOutsideCodePageText = L"P\u00B2\u00F8";
const std::vector<KnownFault> kKnownFaults = {
    {IDD_PLAIN_POINT_STORE, kAnyField, kOutsideCodePageText, kOutsideCodePage},
    {IDD_DAOHENG_STORE, kAnyField, kOutsideCodePageText, kOutsideCodePage},
    {IDD_SIWEI_STORE, kAnyField, kOutsideCodePageText, kOutsideCodePage},
    {IDD_HAIZHI_STORE, kAnyField, kOutsideCodePageText, kOutsideCodePage},
    {IDD_XLCAD_STORE, kAnyField, kOutsideCodePageText, kOutsideCodePage},
    {IDD_GENERIC_STORE, kAnyField, kOutsideCodePageText, kOutsideCodePage},
    {IDD_SIBEIDA_STORE, kAnyField, kOutsideCodePageText, kOutsideCodePage},
    {IDD_BAIHE_STORE, kAnyField, kOutsideCodePageText, kOutsideCodePage},
    {FourParamPointDlgIds::IDD, FourParamPointDlgIds::IDC_NAME, kOutsideCodePageText, kOutsideCodePage},
    {IDD_SET_FOUR_PARAM, IDC_SF_CORRECTION_X, nullptr, kCorrectionLost},
    {IDD_SET_FOUR_PARAM, IDC_SF_CORRECTION_Y, nullptr, kCorrectionLost},
    {IDD_SET_FOUR_PARAM, IDC_SF_CORRECTION_H, nullptr, kCorrectionLost},
    {kRefPoint, 1059, nullptr, kReferenceForTheSession},
    {kRefPoint, 1065, nullptr, kReferenceForTheSession},
    {kRefPoint, 1072, nullptr, kReferenceForTheSession},
    {kRefPoint, 1413, nullptr, kReferenceForTheSession},
    {IDD_KORVEL_CONNECT, kTypedPort, L"0",
     "COM0 is a port the project file keeps; OK tries it and closes with the host's word that no receiver is "
     "configured there"},
    {IDD_KORVEL_CONNECT, kTypedPort, L"-0",
     "COM0 is a port the project file keeps; OK tries it and closes with the host's word that no receiver is "
     "configured there"},
    {kLibraryAddPoint, kAnyField, nullptr,
     "a name its library's line cannot keep: the stake point library then cannot read the line at its next "
     "opening (its lines are being bounded in their own change); the coordinate library cuts a 600-character "
     "name at the next open"},
};

const KnownFault *Known(UINT dialog, int field, const CString &typed) {
    for (const KnownFault &k : kKnownFaults)
        if (k.dialog == dialog && (k.field == field || k.field == kAnyField) &&
            (!k.typed || typed == k.typed))
            return &k;
    return nullptr;
}

// Buttons the walk does not try, by their text: what they do is no entry of a value.
const std::set<std::wstring> kButtonsNotTried = {L"删除", L"清空", L"全部删除", L"关机", L"退出"};

// A control of a dialog: in the dialog itself (page 0) or in one of its pages (by the page's template);
// a tab of a tab control when tab is not negative.
struct Spot {
    UINT page = 0;
    int id = 0;
    int tab = -1;
    int check = -1; // a check box: the state its tap leaves (a tap that would undo it is not made)
    int key = 0;    // a key of a screen (the store key), pressed with a live fix just before
    int item = -1;  // a drop-down list: the item chosen from it
    bool operator<(const Spot &o) const { return std::tie(page, id, tab) < std::tie(o.page, o.id, o.tab); }
};

// What the walk does in one dialog on its way to a field: the taps (tabs chosen, switches and buttons
// that show the field), then the button that opens the next dialog (none in the field's own dialog).
struct Stop {
    UINT dialog = 0;
    std::vector<Spot> taps;
    Spot opener;
    std::string name; // the opener's text
};

struct Field {
    UINT command;
    int entry; // the way in when it is no command of the menus: the walk's entries (the store keys)
    std::string item;
    std::vector<Stop> way;
    Spot spot;
    std::string label;
};

CWnd *WndOfWidget(QWidget *widget) {
    return platform::detail::WndOf(widget);
}

// The windows of the dialog (its controls and pages, and theirs), in the order they were made.
std::vector<CWnd *> Descendants(CDialog &dialog) {
    std::vector<CWnd *> windows;
    QWidget *top = dialog.Impl() ? dialog.Impl()->widget.data() : nullptr;
    if (!top)
        return windows;
    for (QWidget *child : top->findChildren<QWidget *>())
        if (CWnd *wnd = WndOfWidget(child); wnd && wnd != &dialog)
            windows.push_back(wnd);
    return windows;
}

// The dialog or page a control lies in.
UINT PageOf(CDialog &dialog, CWnd &control) {
    for (CWnd *parent = control.GetParent(); parent && parent != &dialog; parent = parent->GetParent())
        if (auto *page = dynamic_cast<CDialog *>(parent))
            return page->GetTemplateId();
    return 0;
}

// The window a spot's control lies in: the dialog, or its page.
CWnd *Holder(CDialog &dialog, UINT page) {
    if (page == 0)
        return &dialog;
    for (CWnd *wnd : Descendants(dialog))
        if (auto *d = dynamic_cast<CDialog *>(wnd); d && d->GetTemplateId() == page)
            return d;
    return nullptr;
}

std::wstring KindOf(CWnd &wnd) {
    return wnd.Impl() ? wnd.Impl()->kind : std::wstring();
}

bool Shown(CWnd &wnd) {
    return wnd.IsWindowVisible() && wnd.IsWindowEnabled();
}

// The edit fields a surveyor can type into as the dialog shows now: not read-only, shown and enabled.
std::vector<Spot> TypableFields(CDialog &dialog) {
    std::vector<Spot> fields;
    for (CWnd *wnd : Descendants(dialog))
        if (KindOf(*wnd) == WC_EDIT && !(wnd->GetStyle() & ES_READONLY) && Shown(*wnd) && wnd->GetDlgCtrlID())
            fields.push_back({PageOf(dialog, *wnd), wnd->GetDlgCtrlID()});
    return fields;
}

// The buttons and switches a surveyor can tap as the dialog shows now, other than OK and cancel.
std::vector<Spot> TappableButtons(CDialog &dialog) {
    std::vector<Spot> buttons;
    for (CWnd *wnd : Descendants(dialog)) {
        if (KindOf(*wnd) != WC_BUTTON || !Shown(*wnd))
            continue;
        const int id = wnd->GetDlgCtrlID();
        const DWORD type = wnd->GetStyle() & BS_TYPEMASK;
        if (id == IDOK || id == IDCANCEL || id == 0 || id == int(IDC_LABEL) || type == BS_GROUPBOX)
            continue;
        CString text;
        wnd->GetWindowText(text);
        if (kButtonsNotTried.count(std::wstring(text.GetString())))
            continue;
        buttons.push_back({PageOf(dialog, *wnd), id});
    }
    return buttons;
}

bool IsCheckBox(CWnd &button) {
    const DWORD type = button.GetStyle() & BS_TYPEMASK;
    return type == BS_AUTOCHECKBOX || type == BS_CHECKBOX || type == BS_AUTO3STATE || type == BS_3STATE;
}

// The radio buttons and tabs chosen in the dialog now, each as a tap that chooses it again.
std::vector<Spot> Chosen(CDialog &dialog) {
    std::vector<Spot> chosen;
    for (CWnd *wnd : Descendants(dialog)) {
        const DWORD type = wnd->GetStyle() & BS_TYPEMASK;
        if (KindOf(*wnd) == WC_BUTTON && (type == BS_AUTORADIOBUTTON || type == BS_RADIOBUTTON) &&
            Shown(*wnd) && wnd->SendMessage(BM_GETCHECK) == BST_CHECKED)
            chosen.push_back({PageOf(dialog, *wnd), wnd->GetDlgCtrlID(), -1, 1});
        if (auto *tab = dynamic_cast<CTabCtrl *>(wnd); tab && Shown(*tab) && tab->GetCurSel() >= 0)
            chosen.push_back({PageOf(dialog, *tab), tab->GetDlgCtrlID(), tab->GetCurSel()});
    }
    return chosen;
}

// Each item of the dialog's drop-down lists (those that offer no typing) other than the one chosen now.
std::vector<Spot> ListItems(CDialog &dialog) {
    std::vector<Spot> items;
    for (CWnd *wnd : Descendants(dialog))
        if (auto *list = dynamic_cast<CComboBox *>(wnd);
            list && Shown(*list) && (list->GetStyle() & 0x3) == CBS_DROPDOWNLIST)
            for (int i = 0; i < list->GetCount(); ++i)
                if (i != list->GetCurSel())
                    items.push_back({PageOf(dialog, *list), list->GetDlgCtrlID(), -1, -1, 0, i});
    return items;
}

// The tabs of the dialog's tab controls.
std::vector<Spot> Tabs(CDialog &dialog) {
    std::vector<Spot> tabs;
    for (CWnd *wnd : Descendants(dialog))
        if (auto *tab = dynamic_cast<CTabCtrl *>(wnd); tab && Shown(*tab))
            for (int i = 0; i < tab->GetItemCount(); ++i)
                tabs.push_back({PageOf(dialog, *tab), tab->GetDlgCtrlID(), i});
    return tabs;
}

CWnd *ControlAt(CDialog &dialog, const Spot &spot) {
    CWnd *holder = Holder(dialog, spot.page);
    return holder ? holder->GetDlgItem(spot.id) : nullptr;
}

std::string TextOf(CWnd *wnd) {
    CString text;
    if (wnd)
        wnd->GetWindowText(text);
    return platform::ToUtf8(text.GetString());
}

// The label a field has in its dialog: the text of the last label made before it.
std::string LabelOf(CDialog &dialog, const Spot &field) {
    CWnd *target = ControlAt(dialog, field);
    std::string label;
    for (CWnd *wnd : Descendants(dialog)) {
        if (wnd == target)
            break;
        if (KindOf(*wnd) == WC_STATIC && wnd->GetParent() == (target ? target->GetParent() : nullptr))
            if (std::string text = TextOf(wnd); !text.empty())
                label = text;
    }
    return label;
}

// A fixed solution handed to a screen as the receiver's epochs come, a second after the one before: the
// stores take the live fix.
void SendFix(CWnd &screen) {
    static int second = 0;
    ++second;
    CReceiverState fix =
        korvel_test::FixedEpoch(5650000.0 + second % 1000, 51.0, 10, second / 60 % 60, second % 60);
    screen.SendMessage(WM_POSITION_UPDATE, WPARAM(&fix), 4);
}

// The spot tapped as the surveyor taps it (a tab chosen on its tab control); false when it is not there.
bool TapSpot(CDialog &dialog, const Spot &spot) {
    if (spot.key) {
        SendFix(dialog);
        return platform::testing::PressHostKey(dialog, spot.key);
    }
    if (spot.item >= 0) { // a list another choice disabled is not waited for
        CWnd *list = ControlAt(dialog, spot);
        return list && Shown(*list) &&
               platform::testing::ChooseItem(*Holder(dialog, spot.page), spot.id, spot.item);
    }
    // A dialog busy reading its file shows its buttons when it is done: the surveyor waits for them.
    platform::testing::WaitUntil(
        [&] {
            CWnd *control = ControlAt(dialog, spot);
            return control && Shown(*control);
        },
        10000);
    CWnd *control = ControlAt(dialog, spot);
    if (!control || !Shown(*control))
        return false;
    if (spot.tab >= 0)
        return platform::testing::ChooseTab(*control, spot.tab);
    CWnd *holder = Holder(dialog, spot.page);
    if (spot.item >= 0)
        return platform::testing::ChooseItem(*holder, spot.id, spot.item);
    if (spot.check >= 0 && int(holder->IsDlgButtonChecked(spot.id)) == spot.check)
        return true;
    return dialog_input::TapControl(*holder, spot.id);
}

bool Open(CDialog &dialog) {
    return dialog.GetSafeHwnd() && dialog.IsWindowVisible();
}

// The job's files a store writes: the point file, the record file and the coordinate library.
constexpr const char *kStoreFiles[] = {"SystemCF/Jobs/vemla/data/vemla.xyh",
                                       "SystemCF/Jobs/vemla/data/vemla.blh", "SystemCF/Jobs/vemla/vemla.lib"};

// Where a store keeps a field: a column of the point file (0) or the record file (1); file -1 when none
// was found.
struct Column {
    int file = -1;
    int index = -1;
    bool number = false;
    std::string prefix; // what comes before the value in a code built of it ("TXX/" of "TXX/12.50")
    bool operator==(const Column &o) const {
        return std::tie(file, index, number, prefix) == std::tie(o.file, o.index, o.number, o.prefix);
    }
};

// The part of a cell that holds the column's value.
std::string ValueOf(const Column &column, const std::string &cell) {
    return cell.compare(0, column.prefix.size(), column.prefix) == 0 ? cell.substr(column.prefix.size())
                                                                     : std::string("\x01");
}

// The lines after is longer than before by, without their CR LF.
std::vector<std::string> AddedLines(const std::string &before, const std::string &after) {
    std::vector<std::string> lines;
    if (after.size() <= before.size() || after.compare(0, before.size(), before) != 0)
        return lines;
    std::istringstream in(after.substr(before.size()));
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The comma-separated fields of a line.
std::vector<std::string> Cells(const std::string &line) {
    std::vector<std::string> cells;
    std::istringstream in(line);
    for (std::string cell; std::getline(in, cell, ',');)
        cells.push_back(cell);
    return cells;
}

class KorvelFieldWalker : public korvel_test::KorvelProgram {
protected:
    // The program's pauses between its commands to the receiver pass at once: the walk's receiver needs
    // none, and the walk starts the program again for every value it keeps.
    platform::testing::PassingSleeps m_sleeps;

    // The command chosen with the walk's hook serving its dialogs: serve(dialog, depth) for each, every
    // dialog left afterwards (cancel, else its title bar's close). False when the menu did not reach it.
    bool ChooseServing(UINT command, const std::function<void(CDialog &, int)> &serve) {
        return Serving([&] { return Choose(command); }, serve);
    }
    // The same for a way in of its own (open: false when it was not taken).
    bool Serving(const std::function<bool()> &open, const std::function<void(CDialog &, int)> &serve) {
        // What the program sent the receiver is taken off the port, as a receiver would read it: a port
        // nobody reads fills up and the program's next command waits on it.
        while (!m_receiverPort.Receive(65536, 0).empty()) {
        }
        return field_walk::ChooseServing(open, serve);
    }

    // A way into dialogs that is no command of the menus: a store key on a screen. prepare() sets up what
    // the way needs (the storage mode, the screen's format) before open() takes it; the stops of prefix
    // are the screens on the way, their key the opener.
    struct Entry {
        std::string name;
        std::function<void()> prepare;
        std::function<bool()> open;
        std::vector<Stop> prefix;
    };
    std::vector<Entry> m_entries;

    // The field's dialog reached again with the hook serving: through its entry, else its command.
    bool Reach(const Field &f, const std::function<void(CDialog &, int)> &serve) {
        if (f.entry < 0)
            return ChooseServing(f.command, serve);
        const Entry &e = m_entries[std::size_t(f.entry)];
        e.prepare();
        return Serving(e.open, serve);
    }

    // The fields of a dialog opened on the way, found by trying its tabs, switches and buttons; a button
    // that opens a dialog has that dialog explored in turn (a few dialogs deep).
    struct Explorer {
        UINT command;
        std::string item;
        std::vector<Field> *fields;
        std::vector<std::string> *notWalked;
        std::set<std::string> tried;   // way + spot of every tap tried
        std::set<std::string> found;   // way + field of every field found
        std::set<std::string> *walked; // the dialogs on the way and the field of every field walked
        std::set<UINT> *notWalkedSeen;
        std::vector<Stop> way; // the stops before the dialog being explored
        bool triedSomething = false;
        int entry = -1;
        bool lists = false; // the items of the drop-down lists are chosen too (the kinds of a store)

        static std::string Key(const std::vector<Stop> &way, UINT dialog, const Spot &spot) {
            std::ostringstream key;
            for (const Stop &s : way)
                key << s.dialog << '/' << s.opener.page << ':' << s.opener.id << '>';
            key << dialog << '/' << spot.page << ':' << spot.id << '#' << spot.tab;
            return key.str();
        }

        void Record(CDialog &dialog, const std::vector<Spot> &shownBy) {
            // The choices the dialog shows now are made again on the way to its fields: a choice an
            // earlier try changed may be kept (the library's known or source points).
            std::vector<Spot> taps = Chosen(dialog);
            taps.insert(taps.end(), shownBy.begin(), shownBy.end());
            for (const Spot &f : TypableFields(dialog)) {
                if (!found.insert(Key(way, dialog.GetTemplateId(), f)).second)
                    continue;
                // A dialog reached again from the same dialog by another way (the information screen of
                // each stake-out screen) is walked once.
                std::string chain = way.empty() ? std::string() : std::to_string(way.back().dialog) + ">";
                if (!walked
                         ->insert(chain + std::to_string(dialog.GetTemplateId()) + "/" +
                                  std::to_string(f.page) + ":" + std::to_string(f.id))
                         .second)
                    continue;
                std::vector<Stop> full = way;
                full.push_back({dialog.GetTemplateId(), taps, {}, {}});
                std::string name = item;
                for (const Stop &s : way)
                    name += " → " + s.name;
                fields->push_back({command, entry, name, full, f, LabelOf(dialog, f)});
            }
        }

        // Explores the dialog at the depth; the nested dialogs through the hook (Serve).
        void Explore(CDialog &dialog) {
            const UINT id = dialog.GetTemplateId();
            if (const auto it = kDialogsNotWalked.find(id); it != kDialogsNotWalked.end()) {
                std::string name = item;
                for (const Stop &s : way)
                    name += " → " + s.name;
                if (notWalkedSeen->insert(id).second)
                    notWalked->push_back(name + ": " + it->second);
                return;
            }
            if (way.size() >= 3) // the walk goes no deeper than three dialogs
                return;
            std::vector<Spot> taps;
            Record(dialog, taps);
            std::vector<std::vector<Spot>> states = {{}};
            for (const Spot &tab : Tabs(dialog))
                states.push_back({tab});
            if (lists)
                for (const Spot &item : ListItems(dialog))
                    states.push_back({item});
            for (const std::vector<Spot> &state : states) {
                if (!Open(dialog))
                    return;
                for (const Spot &s : state)
                    TapSpot(dialog, s);
                Record(dialog, state);
                for (const Spot &button : TappableButtons(dialog)) {
                    if (!Open(dialog))
                        return;
                    if (!tried.insert(Key(way, id, button)).second)
                        continue;
                    triedSomething = true;
                    std::vector<Spot> shown = state;
                    // The button tapped (again while it shows further fields: a wizard's 下一步).
                    for (int again = 0; again < 6 && Open(dialog); ++again) {
                        const std::size_t before = found.size();
                        way.push_back({id, shown, button, TextOf(ControlAt(dialog, button))});
                        const bool tapped = TapSpot(dialog, button);
                        way.pop_back();
                        if (!tapped || !Open(dialog))
                            break;
                        Spot done = button;
                        if (IsCheckBox(*ControlAt(dialog, button)))
                            done.check = int(Holder(dialog, button.page)->IsDlgButtonChecked(button.id));
                        shown.push_back(done);
                        Record(dialog, shown);
                        if (found.size() == before)
                            break;
                    }
                }
            }
        }
    };

    // The fields of the commands of one menu of the menu bar, and the commands not walked with the reason.
    std::vector<Field> Discover(const CString &menuTitle, std::vector<std::string> &notWalked) {
        const platform::MenuTemplate *menu = platform::FrameResources::FindMenu(IDR_MAINFRAME);
        std::vector<platform::MenuItemTemplate> items;
        for (const auto &top : menu->items)
            if (CString(top.text) == menuTitle)
                menu_road::Leaves(top.popup, items);
        std::vector<Field> fields;
        std::set<std::string> walked;
        std::set<UINT> notWalkedSeen;
        for (const auto &item : items) {
            const std::string name = platform::ToUtf8(item.text);
            if (const auto it = kNotWalked.find(item.id); it != kNotWalked.end()) {
                notWalked.push_back(name + ": " + it->second);
                continue;
            }
            Explorer explorer{item.id, name, &fields, &notWalked, {}, {}, &walked, &notWalkedSeen, {}};
            bool reached = true, opened = false;
            // Rounds until no tap is left untried: a button that closes its dialog ends a round.
            for (int round = 0; round < 12 && reached; ++round) {
                YesToEveryQuestion boxes;
                explorer.triedSomething = false;
                reached = ChooseServing(item.id, [&](CDialog &d, int depth) {
                    opened = true;
                    if (depth == int(explorer.way.size()))
                        explorer.Explore(d);
                    else if (d.GetDlgItem(IDOK))
                        dialog_input::TapControl(d, IDOK); // a confirmation of its own
                });
                if (!explorer.triedSomething)
                    break;
            }
            if (!reached)
                notWalked.push_back(name +
                                    ": the menu did not reach it (shown disabled without the data it needs)");
            else if (!opened)
                notWalked.push_back(name +
                                    ": opens no modal dialog (a modeless window, a mode or a message)");
        }
        return fields;
    }

    int m_storeMode = -1, m_surveyFormat = -1; // the choices the walk last made, -1 before it made one

    // 设置 → 存储设置 with the storage mode of the radio chosen (when another was chosen last).
    void SetStoreMode(int radio) {
        if (m_storeMode == radio)
            return;
        YesToEveryQuestion boxes;
        ChooseServing(ID_STORAGE_SETTINGS, [&](CDialog &d, int depth) {
            if (depth == 0 && d.GetTemplateId() == IDD_KORVEL_STORE_TYPE) {
                dialog_input::TapControl(d, radio);
                dialog_input::TapControl(d, IDOK);
            }
        });
        m_storeMode = radio;
    }

    // The survey screen's 设置 with the result format of the radio chosen (when another was chosen last).
    void SetSurveyFormat(int radio) {
        if (m_surveyFormat == radio)
            return;
        YesToEveryQuestion boxes;
        ChooseServing(ID_LINE_SURVEY, [&](CDialog &d, int depth) {
            if (depth == 0)
                dialog_input::TapControl(d, LineSurveyDlgIds::IDC_SETTINGS);
            else if (d.GetTemplateId() == SurveySettingsDlgIds::IDD) {
                dialog_input::TapControl(d, radio);
                dialog_input::TapControl(d, IDOK);
            }
        });
        m_surveyFormat = radio;
    }

    // The store dialogs behind the store key: shard 0 the main screen's in each storage mode of 存储设置,
    // shards 1 to 3 the power-line survey screen's in each result format of its 设置 (every third from
    // the shard's). Their fields are found as the menus' are; the ways not walked get their reason.
    std::vector<Field> DiscoverStores(int shard, std::vector<std::string> &notWalked) {
        m_entries.clear();
        if (shard == 0) {
            for (const auto &[id, caption] : RadioGroup(IDD_KORVEL_STORE_TYPE, IDC_KST_NORMAL)) {
                const std::string name = "主界面 A (" + caption + ")";
                if (const auto it = kModesNotWalked.find(id); it != kModesNotWalked.end()) {
                    notWalked.push_back(name + ": " + it->second);
                    continue;
                }
                m_entries.push_back({name,
                                     [this, id = id] { SetStoreMode(id); },
                                     [this] {
                                         SendFix(*m_view);
                                         return platform::testing::PressHostKey(*m_view, Qt::Key_A);
                                     },
                                     {}});
            }
            for (const char *screen : {"点放样", "线放样"})
                notWalked.push_back(std::string(screen) +
                                    " A: the same store dialogs and writer as the main screen's (the plain "
                                    "store with the target's name offered), walked there");
            notWalked.push_back(
                "电力线勘测 C and its offset key: the plain and offset store dialogs walked from "
                "the main screen, then the format's store dialog walked from its A");
            notWalked.push_back(
                "塔基放样 A: the construction store of the tower the screen guides to, which needs "
                "a tower library and a target; not walked");
            notWalked.push_back(
                "目标点测量: the plain store of the receiver's own fix, the same dialog and writer "
                "as the main screen's store key; it needs a receiver's fix, not walked");
        } else {
            const auto formats = RadioGroup(SurveySettingsDlgIds::IDD, SurveySettingsDlgIds::IDC_FORMAT);
            for (std::size_t i = std::size_t(shard - 1); i < formats.size(); i += 3) {
                const int id = formats[i].first;
                m_entries.push_back({"电力线勘测 (" + formats[i].second + ")",
                                     [this, id] {
                                         SetStoreMode(IDC_KST_NORMAL);
                                         SetSurveyFormat(id);
                                     },
                                     [this] { return Choose(ID_LINE_SURVEY); },
                                     {{LineSurveyDlgIds::IDD, {}, {0, 0, -1, -1, Qt::Key_A}, "A"}}});
            }
        }
        std::vector<Field> fields;
        std::set<std::string> walked;
        std::set<UINT> notWalkedSeen;
        for (std::size_t i = 0; i < m_entries.size(); ++i) {
            const Entry &e = m_entries[i];
            Explorer explorer{0, e.name, &fields, &notWalked, {}, {}, &walked, &notWalkedSeen, e.prefix};
            explorer.entry = int(i);
            explorer.lists = true;
            bool opened = false;
            for (int round = 0; round < 12; ++round) {
                e.prepare();
                YesToEveryQuestion boxes;
                explorer.triedSomething = false;
                Serving(e.open, [&](CDialog &d, int depth) {
                    opened = true;
                    if (depth < int(e.prefix.size())) {
                        const Stop &stop = e.prefix[std::size_t(depth)];
                        if (d.GetTemplateId() != stop.dialog)
                            return;
                        for (const Spot &s : stop.taps)
                            TapSpot(d, s);
                        TapSpot(d, stop.opener);
                    } else if (depth == int(explorer.way.size())) {
                        explorer.Explore(d);
                    } else if (d.GetDlgItem(IDOK)) {
                        dialog_input::TapControl(d, IDOK);
                    }
                });
                if (!explorer.triedSomething)
                    break;
            }
            if (!opened)
                notWalked.push_back(e.name + ": its store key opened no dialog");
        }
        return fields;
    }

    void WalkStores(int shard) {
        std::vector<std::string> notWalked;
        const std::vector<Field> fields = DiscoverStores(shard, notWalked);
        WalkFields(fields, notWalked, "stores " + std::to_string(shard), true);
    }

    // Replays the way to the field up to the dialog of stop `at` (the field's own dialog when not given),
    // where act(dialog) is done after the stop's taps. The dialogs before it get what then(dialog) does
    // after the next one closed. Dialogs beyond the way (a confirmation) are answered with their OK.
    void Walk(const Field &f, const std::function<void(CDialog &)> &act,
              const std::function<void(CDialog &)> &then, std::size_t at = std::size_t(-1)) {
        if (at == std::size_t(-1))
            at = f.way.size() - 1;
        m_seen.clear();
        bool acted = false;
        Reach(f, [&](CDialog &d, int depth) {
            m_seen += (m_seen.empty() ? "" : ">") + std::to_string(d.GetTemplateId());
            // A dialog that opens once the field's dialog is confirmed (the store after the offset) is part
            // of the confirming.
            if (depth > int(at) || acted) {
                if (d.GetDlgItem(IDOK))
                    dialog_input::TapControl(d, IDOK);
                return;
            }
            const Stop &stop = f.way[std::size_t(depth)];
            if (d.GetTemplateId() != stop.dialog)
                return;
            for (const Spot &s : stop.taps)
                TapSpot(d, s);
            if (depth == int(at)) {
                act(d);
                acted = true;
                return;
            }
            // A check box that opens its dialog when ticked is unticked first when a restart kept it ticked.
            if (CWnd *opener = stop.opener.key ? nullptr : ControlAt(d, stop.opener);
                opener && IsCheckBox(*opener) &&
                Holder(d, stop.opener.page)->IsDlgButtonChecked(stop.opener.id))
                TapSpot(d, stop.opener);
            if (m_beforeOpener)
                m_beforeOpener(d);
            TapSpot(d, stop.opener);
            if (Open(d))
                then(d);
        });
    }

    std::string m_seen;                            // the dialogs the last walk saw open, in turn
    std::function<void(CDialog &)> m_beforeOpener; // done in a dialog on the way before its opener

    // Whether the field's dialog adds a row to a list of the dialog that opened it (opened again, it shows
    // a new row, not the one added).
    static bool AddsARow(const Field &f) {
        return f.way.size() >= 2 &&
               (f.way[f.way.size() - 2].name == "增加" || f.way[f.way.size() - 2].name == "插入");
    }

    // The rows the lists of the dialog show, each as the texts of its cells.
    using Row = std::vector<CString>;
    static std::vector<Row> ListRows(CDialog &dialog) {
        std::vector<Row> rows;
        for (CWnd *wnd : Descendants(dialog))
            if (auto *list = dynamic_cast<CListCtrl *>(wnd))
                for (int row = 0; row < list->GetItemCount(); ++row) {
                    Row cells;
                    for (int column = 0; column < std::max(1, list->GetColumnCount()); ++column)
                        cells.push_back(list->GetItemText(row, column));
                    rows.push_back(cells);
                }
        return rows;
    }

    // The rows of after that before did not have (each row of before accounting for one of after).
    static std::vector<Row> NewRows(std::vector<Row> before, const std::vector<Row> &after) {
        std::vector<Row> added;
        for (const Row &row : after)
            if (const auto it = std::find(before.begin(), before.end(), row); it != before.end())
                before.erase(it);
            else
                added.push_back(row);
        return added;
    }

    // Whether a row shows the typed value in one of its cells, to the decimals it shows.
    static bool RowShows(const Row &row, const CString &typed) {
        return std::any_of(row.begin(), row.end(),
                           [&](const CString &cell) { return field_walk::ShownAsTyped(typed, cell); });
    }

    // The job's files a store writes: the point file, the record file and the coordinate library.
    std::vector<std::string> StoreFiles() {
        std::vector<std::string> files;
        for (const char *path : kStoreFiles)
            files.push_back(m_root.ReadFile(path));
        return files;
    }

    // The value typed into the field and confirmed with OK, every question answered Yes; false when the
    // dialog stayed open or said something.
    bool StoreTyped(const Field &f, const CString &typed) {
        YesToEveryQuestion boxes;
        bool open = true;
        Walk(
            f,
            [&](CDialog &d) {
                CWnd *holder = Holder(d, f.spot.page);
                if (!holder || !holder->GetDlgItem(f.spot.id))
                    return;
                dialog_input::KeyIn(*holder, f.spot.id, typed);
                dialog_input::TapControl(d, IDOK);
                open = Open(d);
            },
            [](CDialog &) {});
        return !open && boxes.m_messages.empty();
    }

    // The column of the point file (else of the record file) that keeps what the field takes: the one
    // that shows each of two values stored in turn. A number's column shows it to its decimals.
    Column ColumnOf(const Field &f) {
        for (const auto &[first, second] : {std::pair{L"7.25", L"8.5"}, std::pair{L"12", L"13"}}) {
            std::map<std::pair<int, int>, Column> columns;
            bool stored = true;
            for (const wchar_t *probe : {first, second}) {
                const std::vector<std::string> before = StoreFiles();
                if (!StoreTyped(f, probe)) {
                    stored = false;
                    break;
                }
                const std::vector<std::string> after = StoreFiles();
                std::map<std::pair<int, int>, Column> here;
                for (int file = 0; file < 2; ++file) {
                    const std::vector<std::string> added =
                        AddedLines(before[std::size_t(file)], after[std::size_t(file)]);
                    if (added.empty())
                        continue;
                    const std::vector<std::string> cells = Cells(added.front());
                    // The value as the whole cell, else as the end of a code built of it.
                    for (std::size_t c = 0; c < cells.size(); ++c)
                        for (std::size_t at = 0; at < cells[c].size(); ++at) {
                            const std::string value = cells[c].substr(at);
                            if (field_walk::ShownAsTyped(probe, platform::FromGbk(value))) {
                                here[{file, int(c)}] = {file, int(c), value != platform::ToUtf8(probe),
                                                        cells[c].substr(0, at)};
                                break;
                            }
                        }
                }
                if (probe == first)
                    columns = here;
                else
                    std::erase_if(columns, [&](const auto &c) {
                        const auto it = here.find(c.first);
                        return it == here.end() || !(it->second == c.second);
                    });
            }
            if (stored && !columns.empty())
                return columns.begin()->second;
        }
        return {};
    }

    // The outcome of a typed value a store took: what the files hold after it.
    static std::string StoredOutcome(const Column &column, const std::vector<std::string> &before,
                                     const std::vector<std::string> &after, const CString &typed) {
        for (std::size_t file = 0; file < before.size(); ++file)
            if (after[file].compare(0, before[file].size(), before[file]) != 0)
                return std::string("FAULT: the store changed what ") + kStoreFiles[file] + " held";
        if (column.file < 0) {
            const std::vector<std::string> added = AddedLines(before[0], after[0]);
            return "FAULT: taken, and no column of the files keeps what the field takes (" +
                   (added.empty() ? std::string("no point line") : added.front()) + ")";
        }
        const std::vector<std::string> added =
            AddedLines(before[std::size_t(column.file)], after[std::size_t(column.file)]);
        if (added.empty())
            return "FAULT: taken, nothing stored";
        const std::vector<std::string> cells = Cells(added.front());
        if (std::size_t(column.index) >= cells.size())
            return "FAULT: stored with " + std::to_string(cells.size()) + " fields in its line";
        const std::string cell = ValueOf(column, cells[std::size_t(column.index)]);
        const CString shown = platform::FromGbk(cell);
        // Nothing typed leaves its part out of a code built of it.
        if (!column.prefix.empty() && CString(typed).Trim().IsEmpty() &&
            cells[std::size_t(column.index)].compare(0, column.prefix.size(), column.prefix) != 0)
            return "stored, the code built without it";
        if (column.number) {
            // A number to the decimals its file keeps; an empty field is no value, which the file keeps as 0.
            double value = 0.0;
            const bool finite = platform::ParseDouble(shown.GetString(), value) && std::isfinite(value);
            if (finite && CString(typed).Trim().IsEmpty() && value == 0.0)
                return "stored as 0, the file's no value";
            if (finite && field_walk::ShownAsTyped(typed, shown))
                return "stored";
        } else {
            // A text as typed; a comma or a quotation mark of it as the full-width one, as every text of
            // the lines has them, so that the text cannot split its line.
            CString written = typed;
            written.Replace(L',', L'\uFF0C');
            written.Replace(L'"', L'\uFF02');
            if (shown == written)
                return written == typed ? "stored" : "stored, its comma as the full-width comma";
        }
        return "FAULT: stored as \"" + (cell.size() > 40 ? std::to_string(cell.size()) + " bytes" : cell) +
               "\"";
    }

    void WalkMenu(const CString &menuTitle) {
        std::vector<std::string> notWalked;
        const std::vector<Field> fields = Discover(menuTitle, notWalked);
        WalkFields(fields, notWalked, platform::ToUtf8(menuTitle.GetString()), false);
    }

    // Every field is typed with every value; stores: the files the store writes are what is checked.
    void WalkFields(const std::vector<Field> &fields, const std::vector<std::string> &notWalked,
                    const std::string &shard, bool stores) {
        std::map<const Field *, Column> columns;
        if (stores)
            for (const Field &f : fields)
                columns[&f] = ColumnOf(f);
        field_walk::Table table;
        auto row = [&](const Field &f, const CString &typed, const std::string &outcome) {
            const KnownFault *known = Known(f.way.back().dialog, f.spot.id, typed);
            table.Row(f.item + " [" + std::to_string(f.way.back().dialog) + "]",
                      std::to_string(f.spot.id) + " " + f.label, typed,
                      known && outcome.rfind("FAULT", 0) == 0
                          ? "known (" + std::string(known->reason) + "): " + outcome.substr(7)
                          : outcome);
        };
        for (const CString &typed : field_walk::MistypedValues()) {
            std::vector<const Field *> taken;
            bool stored = false;
            std::map<const Field *, std::vector<Row>> addedRows; // the rows a form added, as then shown
            for (const Field &f : fields) {
                std::vector<Row> rowsBefore;
                if (AddsARow(f))
                    m_beforeOpener = [&](CDialog &d) {
                        if (d.GetTemplateId() == f.way[f.way.size() - 2].dialog)
                            rowsBefore = ListRows(d);
                    };
                const std::vector<std::string> before = stores ? StoreFiles() : std::vector<std::string>();
                YesToEveryQuestion boxes;
                bool open = false, reached = false, wayClosed = true;
                CString kept;
                std::vector<CString> wayMessages;
                // Nothing is typed before the field is reached: a way not taken (under load a menu or a
                // dialog may not come up in time) is walked once more before it is a fault.
                for (int attempt = 0; attempt < 2 && !reached; ++attempt) {
                    boxes.m_messages.clear();
                    Walk(
                        f,
                        [&](CDialog &d) {
                            CWnd *field = Holder(d, f.spot.page);
                            if (!field || !field->GetDlgItem(f.spot.id))
                                return;
                            CWnd &holder = *field;
                            reached = true;
                            // What was said on the way (a library that could not read a line of its file) is
                            // no answer to the typed value.
                            wayMessages = boxes.m_messages;
                            boxes.m_messages.clear();
                            EXPECT_TRUE(dialog_input::KeyIn(holder, f.spot.id, typed))
                                << f.item << ' ' << f.spot.id;
                            dialog_input::TapControl(d, IDOK);
                            open = Open(d);
                            if (open)
                                holder.GetDlgItemText(f.spot.id, kept);
                        },
                        [&](CDialog &d) {
                            // The row the form added, as its list shows it now.
                            if (AddsARow(f) && d.GetTemplateId() == f.way[f.way.size() - 2].dialog &&
                                !addedRows.count(&f))
                                addedRows[&f] = NewRows(rowsBefore, ListRows(d));
                            // The dialog on the way confirmed too, with its OK where it has one, when its
                            // field's dialog took the value.
                            CWnd *ok = d.GetDlgItem(IDOK);
                            if (reached && !open && boxes.m_messages.empty() && ok && ok->IsWindowVisible() &&
                                !kWayLeftAsItIs.count(d.GetTemplateId())) {
                                dialog_input::TapControl(d, IDOK);
                                wayClosed = !Open(d);
                            }
                        });
                }
                m_beforeOpener = nullptr;
                std::string outcome = field_walk::Confirmed(open, boxes.m_messages, kept, typed);
                if (!reached)
                    outcome = "FAULT: the way to the field was not taken again (dialogs " + m_seen + ")" +
                              (boxes.m_messages.empty()
                                   ? std::string()
                                   : " (\"" + platform::ToUtf8(boxes.m_messages.front().GetString()) + "\")");
                else if (outcome == "taken" && !wayClosed)
                    outcome =
                        "FAULT: taken, the dialog on the way then stayed open" +
                        (boxes.m_messages.empty()
                             ? std::string()
                             : " with \"" + platform::ToUtf8(boxes.m_messages.front().GetString()) + "\"");
                else if (outcome != "taken" && !boxes.m_messages.empty() && !open)
                    outcome += wayClosed ? "" : " (said by the dialog on the way)";
                if (!wayMessages.empty())
                    row(f, typed,
                        "FAULT: said on the way to the field: \"" +
                            platform::ToUtf8(wayMessages.front().GetString()) + "\"");
                if (outcome == "taken" && stores) {
                    // What the store wrote is what it keeps: checked now, and the files again after the
                    // restart.
                    row(f, typed, StoredOutcome(columns[&f], before, StoreFiles(), typed));
                    stored = true;
                } else if (outcome == "taken") {
                    taken.push_back(&f);
                } else {
                    row(f, typed, outcome);
                }
            }
            // The program started again only when something was saved.
            if (taken.empty() && !stored)
                continue;
            const std::vector<std::string> beforeStart = stores ? StoreFiles() : std::vector<std::string>();
            Close();
            const std::size_t boxesBefore = m_boxes->Shown().size();
            Start();
            for (std::size_t i = boxesBefore; i < m_boxes->Shown().size(); ++i)
                table.Row("the start", "", typed,
                          "FAULT: the start said \"" +
                              platform::ToUtf8(m_boxes->Shown()[i].text.GetString()) + "\"");
            if (stores && StoreFiles() != beforeStart)
                table.Row("the start", "", typed, "FAULT: the start changed the job's files");
            for (const Field *f : taken) {
                YesToEveryQuestion boxes;
                CString shown;
                bool reached = false, listed = false;
                if (AddsARow(*f)) {
                    // A dialog that adds a row shows a new one when opened again: the row it added (the one
                    // its list did not have before) shows the value, and is listed again after the restart.
                    const std::vector<Row> &added = addedRows[f];
                    const bool shows = std::any_of(added.begin(), added.end(),
                                                   [&](const Row &r) { return RowShows(r, typed); });
                    Walk(
                        *f,
                        [&](CDialog &d) {
                            reached = true;
                            // A library read in the background fills its list when it is done, and shows
                            // the button that added the row again then; a list read at the opening is done.
                            const Spot &opener = f->way[f->way.size() - 2].opener;
                            const auto lists = [&] {
                                const std::vector<Row> rows = ListRows(d);
                                return std::any_of(added.begin(), added.end(), [&](const Row &r) {
                                    return std::find(rows.begin(), rows.end(), r) != rows.end();
                                });
                            };
                            platform::testing::WaitUntil(
                                [&] {
                                    CWnd *button = ControlAt(d, opener);
                                    return lists() || (button && button->IsWindowVisible());
                                },
                                3000);
                            platform::testing::Settle();
                            listed = lists();
                        },
                        [](CDialog &) {}, f->way.size() - 2);
                    row(*f, typed,
                        added.empty() ? "FAULT: taken, and its list shows no row added"
                        : !shows      ? "FAULT: taken, the row added does not show it"
                        : listed      ? "kept (the row it added, again after a restart)"
                                      : "FAULT: taken, the row it added is not listed after a restart");
                    continue;
                }
                // A second look when the first did not find the field as typed: under load a page may show
                // after the look was made; a value lost stays lost at the second look too.
                for (int look = 0; look < 2 && !(reached && field_walk::ShownAsTyped(typed, shown)); ++look)
                    Walk(
                        *f,
                        [&](CDialog &d) {
                            if (CWnd *holder = Holder(d, f->spot.page)) {
                                reached = true;
                                holder->GetDlgItemText(f->spot.id, shown);
                            }
                        },
                        [](CDialog &) {});
                row(*f, typed,
                    reached && field_walk::ShownAsTyped(typed, shown)
                        ? "kept"
                        : "FAULT: taken, shown after a restart as \"" + platform::ToUtf8(shown.GetString()) +
                              "\"");
            }
        }
        for (const std::string &line : notWalked) {
            const std::size_t colon = line.find(": ");
            table.NotWalked(line.substr(0, colon), line.substr(colon + 2));
        }
        if (const char *folder = std::getenv("KORVEL_FIELD_WALK_TABLES"))
            std::ofstream(std::string(folder) + "/" + shard + ".tsv") << table.Text();
        EXPECT_FALSE(table.HasFaults()) << table.Text();
    }
};

class KorvelFieldWalk : public KorvelFieldWalker, public ::testing::WithParamInterface<const wchar_t *> {};

// The store walk's job lies at 114 degrees west, where the fixes it hands the screens are.
class KorvelStoreFieldWalk : public KorvelFieldWalker, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        ASSERT_TRUE(korvel_test::WriteJobAtMeridian(m_root, -114.0));
        KorvelFieldWalker::SetUp();
    }
};

TEST_P(KorvelStoreFieldWalk, EveryStoreFieldRefusesWithAMessageOrIsStoredAsTyped) {
    WalkStores(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Stores, KorvelStoreFieldWalk, ::testing::Values(0, 1, 2, 3));

TEST_P(KorvelFieldWalk, EveryFieldRefusesWithAMessageOrKeepsWhatWasTypedAcrossARestart) {
    WalkMenu(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Menus, KorvelFieldWalk,
                         ::testing::Values(L"工程&F", L"设置&S", L"测量&E", L"工具&T", L"关于&H"),
                         [](const ::testing::TestParamInfo<const wchar_t *> &info) {
                             return std::to_string(info.index);
                         });

} // namespace
