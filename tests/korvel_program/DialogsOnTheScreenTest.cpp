// Korvel's windows on its 320 × 240 landscape screen: every dialog it has fits below its title bar with all
// its controls, and a walk over every item of its menus finds each dialog that opens, and each drop-down
// list of it opened with the stylus, on the program's screen; every label and caption of them shows its text
// whole.
#include "KorvelProgramTest.h"
#include "korvel/res/KorvelResource.h"
#include "korvel/res/KorvelSurveyResource.h"
#include "korvel/res/KorvelTowerResource.h"
#include "platform/Utf8.h"
#include "platform/testing/ui/FrameTesting.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/DeviceScreen.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/QtGdi.h"
#include "platform/ui/QtWindow.h"
#include "tests/ShownWhole.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <Qt>

#include <cwchar>
#include <set>
#include <vector>

namespace {

using korvel_test::KorvelProgram;

// The handheld's title bar over a captioned window, and a combo box's own height (its template height is
// that of its dropped-down list), in pixels.
constexpr int TitleBar = 18, ComboEdit = 20;

bool Inside(const CRect &inner, const CRect &outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

TEST_F(KorvelProgram, TheDialogsOfTheGraphScreensFitTheScreenBelowTheirTitleBarWithAllTheirControls) {
    const CSize screen = platform::DeviceScreen::Size();
    ASSERT_EQ(screen.cx, 320);
    ASSERT_EQ(screen.cy, 240);
    // What the stake-out and survey screens open from their buttons (the menus' dialogs are walked below).
    const UINT ids[] = {PointStakeoutSettingsDlgIds::IDD,
                        PointStakeoutPromptDlgIds::IDD,
                        LineStakeoutSettingsDlgIds::IDD,
                        LineStakeoutPromptDlgIds::IDD,
                        TowerCalcDlgIds::IDD,
                        TowerViewDlgIds::IDD,
                        StakeTargetDlgIds::IDD,
                        TowerSettingsDlgIds::IDD,
                        SurveySettingsDlgIds::IDD,
                        DirOffsetDlgIds::IDD,
                        OffsetAlongLineDlgIds::IDD,
                        BisectorDlgIds::IDD,
                        CalcResultDlgIds::IDD,
                        StakeNextLineDlgIds::IDD,
                        DeflectPointDlgIds::IDD,
                        AddPegDlgIds::IDD};
    // These open maximised: they fill the screen whatever their template's size.
    const std::set<UINT> fillTheScreen = {TowerCalcDlgIds::IDD, SurveySettingsDlgIds::IDD,
                                          DirOffsetDlgIds::IDD, OffsetAlongLineDlgIds::IDD};
    std::vector<UINT> tooLarge;
    for (UINT id : ids) {
        const platform::DialogTemplate *t = platform::DialogResources::Find(id);
        ASSERT_NE(t, nullptr) << id;
        const int bar = (t->style & WS_CAPTION) == WS_CAPTION ? TitleBar : 0;
        // Every control shows: the lowest and the rightmost lie on the screen.
        CRect extent;
        for (const platform::ControlTemplate &c : t->controls) {
            CRect r = platform::DialogResources::ToPixels(c.x, c.y, c.cx, c.cy);
            if (std::wcscmp(c.className, WC_COMBOBOX) == 0)
                r.bottom = r.top + ComboEdit;
            extent.right = std::max(extent.right, r.right);
            extent.bottom = std::max(extent.bottom, r.bottom);
        }
        if (extent.Width() > screen.cx || extent.Height() + bar > screen.cy) {
            tooLarge.push_back(id);
            ADD_FAILURE() << "dialog " << id << " \"" << platform::ToUtf8(t->caption ? t->caption : L"")
                          << "\" " << extent.Width() << " x " << extent.Height() + bar;
        }
        // So does the dialog itself, with its title bar, where it opens at its own size: the window system
        // places it on the screen whole.
        const CRect window = platform::DialogResources::ToPixels(0, 0, t->cx, t->cy);
        if (!fillTheScreen.count(id) && (window.Width() > screen.cx || window.Height() + bar > screen.cy)) {
            tooLarge.push_back(id);
            ADD_FAILURE() << "dialog " << id << " \"" << platform::ToUtf8(t->caption ? t->caption : L"")
                          << "\" is " << window.Width() << " x " << window.Height() + bar;
        }
    }
    EXPECT_TRUE(tooLarge.empty());
}

// A label wraps its text at its width (the handheld's static control does): a text wider than the label goes
// on to a line below, and where the label has no room for that line the end of the text is cut off.
TEST_F(KorvelProgram, EveryLabelOfTheDialogsShowsItsTextWhole) {
    for (UINT id : platform::DialogResources::Ids()) {
        const platform::DialogTemplate *t = platform::DialogResources::Find(id);
        ASSERT_NE(t, nullptr);
        const QFont font = platform::gdi::ToQFont(platform::detail::TemplateLogFont(*t));
        for (const platform::ControlTemplate &c : t->controls) {
            const DWORD type = c.style & SS_TYPEMASK;
            if (std::wcscmp(c.className, WC_STATIC) != 0 || !c.text || !*c.text ||
                (type != SS_LEFT && type != SS_CENTER && type != SS_RIGHT))
                continue;
            // The lines the text itself has (line breaks at its end open no line that shows anything).
            QString text = QString::fromWCharArray(c.text);
            while (text.endsWith('\n') || text.endsWith('\r'))
                text.chop(1);
            QLabel label;
            label.setFont(font);
            label.setTextFormat(Qt::PlainText);
            label.setWordWrap(true);
            label.setText(text);
            const CRect r = platform::DialogResources::ToPixels(c.x, c.y, c.cx, c.cy);
            const int ownLines = label.heightForWidth(QWIDGETSIZE_MAX);
            const int wrapped = label.heightForWidth(r.Width());
            EXPECT_TRUE(wrapped <= std::max(ownLines, r.Height()))
                << "dialog " << id << " \"" << platform::ToUtf8(t->caption ? t->caption : L"") << "\": \""
                << text.toStdString() << "\" needs " << wrapped << " px in " << r.Width() << " px, has "
                << r.Height();
        }
    }
}

// Every dialog of the program as its template makes it on the screen: besides its labels, each button's,
// check box's and radio button's caption fits beside its mark, and each group box's title in its frame.
TEST_F(KorvelProgram, EveryCaptionOfTheDialogsShowsWhole) {
    int dialogs = 0;
    for (const std::string &cut : shown::CutTemplateTexts(&dialogs))
        ADD_FAILURE() << cut;
    EXPECT_GT(dialogs, 100);
}

// The combo box's list dropped down as the stylus drops it, a tap on its arrow at the right end; where the
// popups lie then (none when the tap dropped nothing). The list is closed again as the stylus closes it.
std::vector<CRect> DroppedWithATap(CWnd &dlg, CWnd &combo) {
    CRect r;
    combo.GetWindowRect(&r);
    dlg.ScreenToClient(&r);
    platform::testing::TapAt(dlg, CPoint(r.right - 4, r.CenterPoint().y));
    platform::testing::ProcessEvents();
    const std::vector<CRect> lists = platform::testing::ShownPopups();
    // Tapped again on its arrow (Escape in the dropped list would reach the dialog behind and cancel it).
    platform::testing::TapAt(dlg, CPoint(r.right - 4, r.CenterPoint().y));
    platform::testing::ProcessEvents();
    return lists;
}

TEST_F(KorvelProgram, WalkingTheMenusEveryDialogAndEachOfItsListsOpenOnTheScreen) {
    CRect screen;
    m_frame->GetWindowRect(&screen);
    // Leaving the program and switching the receiver off end the walk; they open no dialog of their own.
    const std::set<UINT> skipped = {ID_CLOSE_MAIN, ID_RECEIVER_POWER_OFF};
    const std::vector<UINT> commands = shown::MenuCommands(IDR_MAINFRAME);
    ASSERT_FALSE(commands.empty());
    int dialogs = 0, lists = 0;
    UINT command = 0;
    const platform::ModalDialogHook previous = platform::SetModalDialogHook([&](CDialog &dlg) {
        ++dialogs;
        const CRect bar = platform::testing::TitleBarRect(dlg);
        CRect window;
        dlg.GetWindowRect(&window);
        if (!bar.IsRectEmpty())
            window.top = bar.top;
        EXPECT_TRUE(Inside(window, screen))
            << "command " << command << ": dialog " << window.left << "," << window.top << "," << window.right
            << "," << window.bottom << " screen " << screen.left << "," << screen.top << "," << screen.right
            << "," << screen.bottom << " bar " << bar.top;
        // The texts the dialog shows once it is up, those its code put there among them, show whole.
        for (const std::string &cut : shown::CutTexts(dlg))
            ADD_FAILURE() << "command " << command << ": " << cut;
        for (const std::string &outside : shown::ControlsOutsideTheClientArea(dlg))
            ADD_FAILURE() << "command " << command << ": " << outside;
        for (HWND handle : dlg.Impl()->children) {
            auto *combo = dynamic_cast<CComboBox *>(CWnd::FromHandle(handle));
            // A greyed list does not drop down for the stylus.
            if (!combo || !combo->IsWindowVisible() || !combo->IsWindowEnabled() || combo->GetCount() <= 0)
                continue;
            ++lists;
            const std::vector<CRect> shown = DroppedWithATap(dlg, *combo);
            EXPECT_TRUE(platform::testing::ShownPopups().empty() && dlg.IsWindowVisible())
                << "command " << command << ": list " << combo->GetDlgCtrlID() << " stays dropped";
            EXPECT_FALSE(shown.empty()) << "command " << command << ": list " << combo->GetDlgCtrlID()
                                        << " does not drop down with a tap";
            for (const CRect &list : shown)
                EXPECT_TRUE(Inside(list, screen))
                    << "command " << command << ": list " << combo->GetDlgCtrlID() << " " << list.top << ","
                    << list.bottom;
        }
        dlg.EndDialog(IDCANCEL);
    });
    for (UINT c : commands) {
        if (skipped.count(c))
            continue;
        command = c;
        Choose(c);
    }
    platform::SetModalDialogHook(previous);
    EXPECT_GT(dialogs, 20);
    EXPECT_GT(lists, 5);
}

// The visible control of the id anywhere under the window (a page's controls lie under the page).
CWnd *FindControl(CWnd &window, int id) {
    for (HWND handle : window.Impl()->children) {
        CWnd *child = CWnd::FromHandle(handle);
        if (!child)
            continue;
        if (child->GetDlgCtrlID() == id && child->IsWindowVisible())
            return child;
        if (CWnd *found = FindControl(*child, id))
            return found;
    }
    return nullptr;
}

TEST_F(KorvelProgram, TheProjectionDialogOfTheParameterViewAndItsListsLieOnTheScreen) {
    CRect screen;
    m_frame->GetWindowRect(&screen);
    platform::testing::ModalDriver driver;
    CRect shown;
    std::vector<CRect> lists;
    driver.When(IDD_KORVEL_PARAM_VIEW, [&](CDialog &view) {
        driver.When(IDD_PROJECTION_SETUP, [&](CDialog &dlg) {
            shown = platform::testing::TitleBarRect(dlg);
            CRect window;
            dlg.GetWindowRect(&window);
            shown.bottom = window.bottom;
            auto *ellipsoids = dynamic_cast<CComboBox *>(dlg.GetDlgItem(IDC_PS_ELLIPSOID));
            ASSERT_NE(ellipsoids, nullptr);
            lists = DroppedWithATap(dlg, *ellipsoids);
            platform::testing::Click(dlg, IDCANCEL);
        });
        CWnd *set = FindControl(view, IDC_KPV_SET);
        ASSERT_NE(set, nullptr);
        platform::testing::Click(*set->GetParent(), IDC_KPV_SET);
        platform::testing::Click(view, IDCANCEL);
    });
    ASSERT_TRUE(Choose(ID_COORD_SYSTEM));
    EXPECT_EQ(driver.Opened(), (std::vector<UINT>{IDD_KORVEL_PARAM_VIEW, IDD_PROJECTION_SETUP}));
    EXPECT_TRUE(Inside(shown, screen)) << shown.top << "," << shown.bottom;
    ASSERT_FALSE(lists.empty());
    for (const CRect &list : lists)
        EXPECT_TRUE(Inside(list, screen)) << list.top << "," << list.bottom;
}

TEST_F(KorvelProgram, WhenADialogClosesTheWindowThatOpenedItTakesTheKeysAgain) {
    // Without a window manager no window was active after a dialog closed, and the next key went nowhere.
    // The program's window is active from its start.
    platform::testing::ProcessEvents();
    QWidget *frame = m_frame->Impl()->widget.data();
    ASSERT_EQ(QApplication::activeWindow(), frame);
    platform::testing::ModalDriver driver;
    bool viewActiveAgain = false;
    driver.When(IDD_KORVEL_PARAM_VIEW, [&](CDialog &view) {
        driver.When(IDD_PROJECTION_SETUP,
                    [](CDialog &dlg) { platform::testing::PressHostKey(dlg, Qt::Key_Escape); });
        CWnd *set = FindControl(view, IDC_KPV_SET);
        ASSERT_NE(set, nullptr);
        platform::testing::Click(*set->GetParent(), IDC_KPV_SET);
        platform::testing::ProcessEvents();
        viewActiveAgain = QApplication::activeWindow() == view.Impl()->widget.data();
        platform::testing::PressHostKey(view, Qt::Key_Escape);
    });
    ASSERT_TRUE(Choose(ID_COORD_SYSTEM));
    platform::testing::ProcessEvents();
    EXPECT_EQ(driver.Opened(), (std::vector<UINT>{IDD_KORVEL_PARAM_VIEW, IDD_PROJECTION_SETUP}));
    EXPECT_TRUE(viewActiveAgain);
    EXPECT_EQ(QApplication::activeWindow(), frame);
}

} // namespace
