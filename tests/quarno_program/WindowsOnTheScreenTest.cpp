// The program's windows as a surveyor meets them on the handheld's screen: dialogs that have no button
// to leave them close from their title bar (as Cancel), and message boxes, menus and submenus open
// inside the program's window. Driven through the stylus on the title bar and keys in the menus.
#include "QuarnoProgramTest.h"
#include "calc/ui/CAngleCalcDlg.h"
#include "common/ui/CSystemInfoDlg.h"
#include "geodesy/ui/CParamViewDlg.h"
#include "geodesy/ui/CParamWizardDlg.h"
#include "platform/Utf8.h"
#include "platform/testing/ui/FrameTesting.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/QtUiRuntime.h"
#include "points/ui/CSurveyPointLibDlg.h"
#include "points/ui/PointsResource.h"
#include "quarno/res/QuarnoResource.h"
#include "quarno/shell/CInfoBarSetDlg.h"
#include "quarno/shell/CNaviTargetDlg.h"
#include "quarno/view/CurrentCode.h"
#include "tests/ShownWhole.h"

#include <gtest/gtest.h>

#include <Qt>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace {
namespace windows_on_the_screen_test {

using platform::testing::ModalDriver;
using quarno_test::QuarnoProgram;

CRect WindowRect(CWnd &wnd) {
    CRect r;
    wnd.GetWindowRect(&r);
    return r;
}

// A dialog left as a surveyor leaves it: with its 取消, or with its title bar's close box when it has none.
void Leave(CDialog &dlg) {
    if (dlg.GetDlgItem(IDCANCEL))
        EXPECT_TRUE(platform::testing::Click(dlg, IDCANCEL));
    else
        EXPECT_TRUE(platform::testing::TapTitleBarClose(dlg));
    platform::testing::ProcessEvents();
}

bool Inside(const CRect &inner, const CRect &outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

TEST_F(QuarnoProgram, DialogsWithoutButtonsToLeaveThemCloseFromTheirTitleBar) {
    struct Case {
        UINT command;
        UINT dialog;
    };
    const Case cases[] = {{ID_VIEW_PARAMS, IDD_PARAM_VIEW},
                          {ID_SYSTEM_INFO, CSystemInfoDlg::IDD},
                          {ID_VIEW_SURVEY_POINTS, IDD_SURVEY_POINT_LIB}};
    const CRect screen = WindowRect(*m_frame);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command);
        ModalDriver driver;
        CRect bar, dialog;
        bool tapped = false;
        driver.When(c.dialog, [&](CDialog &dlg) {
            bar = platform::testing::TitleBarRect(dlg);
            dialog = WindowRect(dlg);
            tapped = platform::testing::TapTitleBarClose(dlg);
            platform::testing::ProcessEvents();
        });
        ASSERT_TRUE(ChooseFromMenu(c.command));
        EXPECT_TRUE(tapped);
        EXPECT_EQ(driver.Opened(), std::vector<UINT>{c.dialog});
        EXPECT_TRUE(driver.LeftOpen().empty());
        // The title bar lies over the dialog, both on the program's screen.
        EXPECT_EQ(bar.bottom, dialog.top);
        EXPECT_TRUE(Inside(bar, screen)) << bar.left << "," << bar.top;
        EXPECT_TRUE(Inside(dialog, screen)) << dialog.right << "," << dialog.bottom;
    }
    EXPECT_TRUE(m_startBoxes.Shown().empty());
}

TEST_F(QuarnoProgram, TheNewJobsWizardFillsTheScreenBelowItsTitleBar) {
    // The wizard fills the screen and then centres itself: its title bar stays at the screen's top.
    const CRect screen = WindowRect(*m_frame);
    ModalDriver driver;
    CRect bar, dialog;
    driver.When(IDD_NEW_JOB, [](CDialog &dlg) {
        platform::testing::TypeText(dlg, IDC_NEW_JOB_NAME, L"wizard");
        platform::testing::Click(dlg, IDC_NEW_JOB_WIZARD);
        platform::testing::Click(dlg, IDOK);
    });
    driver.When(CParamWizardDlg::IDD, [&](CDialog &dlg) {
        bar = platform::testing::TitleBarRect(dlg);
        dialog = WindowRect(dlg);
        platform::testing::Click(dlg, IDCANCEL);
    });
    ASSERT_TRUE(ChooseFromMenu(ID_NEW_PROJECT));
    EXPECT_EQ(driver.Opened(), (std::vector<UINT>{IDD_NEW_JOB, CParamWizardDlg::IDD}));
    EXPECT_TRUE(driver.LeftOpen().empty());
    EXPECT_EQ(bar.top, screen.top);
    EXPECT_EQ(bar.bottom, dialog.top);
    EXPECT_EQ(dialog.bottom, screen.bottom);
}

// The coordinate library opened by a pick button of a small dialog lies on the screen with its title bar
// and every button; the pick asks nothing about the empty fields it is to fill.
TEST_F(QuarnoProgram, ALibraryPickedFromASmallDialogLiesOnTheScreen) {
    struct Case {
        const char *what;
        UINT command, dialog, pick;
    };
    const Case cases[] = {
        {"navigation target", ID_SINGLE_POINT_NAVI, CNaviTargetDlg::IDD, CNaviTargetDlg::IDC_PICK_LIBRARY},
        {"line midpoint", ID_LINE_MIDPOINT, CLineMidpointDlg::IDD, CLineMidpointDlg::IDC_PICK_START},
    };
    const CRect screen = WindowRect(*m_frame);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ModalDriver driver;
        platform::testing::ScriptedMessageBox boxes;
        CRect bar, library, lowestButton;
        driver.When(c.dialog, [&](CDialog &dlg) {
            platform::testing::Click(dlg, int(c.pick));
            Leave(dlg);
        });
        driver.When(IDD_COORD_LIBRARY, [&](CDialog &dlg) {
            bar = platform::testing::TitleBarRect(dlg);
            library = WindowRect(dlg);
            for (int id : {IDOK, IDCANCEL, int(IDC_POINT_LIB_ADD), int(IDC_POINT_LIB_FIND)})
                if (CWnd *button = dlg.GetDlgItem(id); button && button->IsWindowVisible()) {
                    const CRect r = WindowRect(*button);
                    if (r.bottom > lowestButton.bottom)
                        lowestButton = r;
                }
            Leave(dlg);
        });
        ASSERT_TRUE(ChooseFromMenu(c.command));
        EXPECT_EQ(driver.Opened(), (std::vector<UINT>{c.dialog, IDD_COORD_LIBRARY}));
        EXPECT_TRUE(driver.LeftOpen().empty());
        EXPECT_TRUE(boxes.Shown().empty())
            << "the pick asked: " << platform::ToUtf8(boxes.Shown()[0].text.str());
        EXPECT_TRUE(Inside(bar, screen)) << bar.top;
        EXPECT_TRUE(Inside(library, screen)) << library.top << ".." << library.bottom;
        EXPECT_FALSE(lowestButton.IsRectEmpty());
        EXPECT_TRUE(Inside(lowestButton, screen)) << lowestButton.bottom << " below " << screen.bottom;
    }
}

// Every dialog of the program, and every control of it, lies on the handheld's screen below the dialog's
// title bar, where the surveyor can reach it, also when the dialog fills the screen. (A combo box's height in
// its template includes its dropped list; its own box is one line.) Each control lies whole inside its
// dialog as the dialog is shown: as its template makes it, and as the commands of the menus open it, with
// the controls its code sized or placed after the template (a colour picker makes itself wide enough for
// its arrow) and the modeless windows they leave open.
TEST_F(QuarnoProgram, EveryControlOfEveryDialogLiesOnTheScreen) {
    constexpr int kTitleBar = 18;
    constexpr int kComboBoxUnits = 12;
    const CRect screen = WindowRect(*m_frame);
    for (UINT id : platform::DialogResources::Ids()) {
        const platform::DialogTemplate *t = platform::DialogResources::Find(id);
        ASSERT_NE(t, nullptr);
        const int bar = (t->style & WS_CAPTION) == WS_CAPTION ? kTitleBar : 0;
        const CRect area(0, 0, screen.Width(), screen.Height() - bar);
        // A dialog as wide as the screen at most (one that is too tall opens filling the screen; a bar's
        // width is the frame's).
        if (!(t->style & WS_CHILD)) {
            const int width = platform::DialogResources::ToPixels(0, 0, t->cx, t->cy).Width();
            EXPECT_LE(width, screen.Width()) << "dialog " << id;
        }
        for (const platform::ControlTemplate &c : t->controls) {
            const bool combo = std::wstring_view(c.className ? c.className : L"") == WC_COMBOBOX;
            const CRect r = platform::DialogResources::ToPixels(
                c.x, c.y, c.cx, combo ? std::min(c.cy, kComboBoxUnits) : c.cy);
            EXPECT_TRUE(Inside(r, area)) << "dialog " << id << " control " << c.id << " at " << r.left << ","
                                         << r.top << ".." << r.right << "," << r.bottom;
        }
    }
    shown::ForEachTemplateDialog([](const platform::DialogTemplate &t, CDialog &dlg) {
        for (const std::string &outside : shown::ControlsOutsideTheClientArea(dlg))
            ADD_FAILURE() << "dialog " << t.id << " as its template makes it: " << outside;
    });

    // Every command of the menus but leaving the program, which ends the walk and opens no dialog.
    const std::vector<UINT> commands = shown::MenuCommands(IDR_MAINFRAME);
    ASSERT_FALSE(commands.empty());
    UINT command = 0;
    int dialogs = 0;
    auto look = [&](CDialog &dlg) {
        ++dialogs;
        for (const std::string &outside : shown::ControlsOutsideTheClientArea(dlg))
            ADD_FAILURE() << "command " << command << ": dialog " << dlg.GetTemplateId() << ": " << outside;
        // The texts the dialog shows once it is up, those its code put there among them, show whole.
        for (const std::string &cut : shown::CutTexts(dlg))
            ADD_FAILURE() << "command " << command << ": dialog " << dlg.GetTemplateId() << ": " << cut;
    };
    const platform::ModalDialogHook previous = platform::SetModalDialogHook([&](CDialog &dlg) {
        look(dlg);
        dlg.EndDialog(IDCANCEL);
    });
    for (UINT c : commands) {
        if (c == ID_APP_EXIT || !m_frame->GetCommandBar().IsMenuItemEnabled(c))
            continue;
        command = c;
        const std::vector<CWnd *> before = platform::testing::ShownTopLevelWindows();
        EXPECT_TRUE(ChooseFromMenu(c)) << c;
        platform::testing::ProcessEvents();
        // A modeless dialog the command left open, looked at and closed again.
        for (CWnd *window : platform::testing::ShownTopLevelWindows())
            if (std::find(before.begin(), before.end(), window) == before.end())
                if (auto *dlg = dynamic_cast<CDialog *>(window)) {
                    look(*dlg);
                    dlg->SendMessage(WM_CLOSE);
                    platform::testing::ProcessEvents();
                }
    }
    platform::SetModalDialogHook(previous);
    EXPECT_GT(dialogs, 40);
}

// Every dialog of the program as its template makes it on the screen: each label shows its text whole at
// its width (a text wider than the label wraps to a line below, which the label must have room for), and
// each button's, check box's and radio button's caption fits beside its mark.
TEST_F(QuarnoProgram, EveryTextOfEveryDialogShowsWhole) {
    int dialogs = 0;
    for (const std::string &cut : shown::CutTemplateTexts(&dialogs))
        ADD_FAILURE() << cut;
    EXPECT_GT(dialogs, 100);
}

// The storage dialogs opened by the store key with a fix on the receiver port, as the surveyor meets them:
// shown maximised, each with its title bar at the screen's top and every control, 确定 and 取消 among them,
// on the screen.
TEST_F(QuarnoProgram, TheStorageDialogsOfTheStoreKeyLieOnTheScreenWithTheirButtons) {
    const CRect screen = WindowRect(*m_frame);
    ASSERT_NO_FATAL_FAILURE(WaitForFix());
    struct Case {
        UINT storageType; // its button in 存储设置
        UINT dialog;
    };
    for (const Case c :
         {Case{IDC_TYPE_NORMAL, UINT(IDD_POINT_STORE)}, Case{IDC_TYPE_OFFSET, UINT(IDD_OFFSET_STORE)}}) {
        SCOPED_TRACE(c.dialog);
        {
            ModalDriver settings;
            settings.When(IDD_STORE_TYPE, [&](CDialog &dlg) {
                EXPECT_TRUE(platform::testing::Click(dlg, int(c.storageType)));
                EXPECT_TRUE(platform::testing::Click(dlg, IDOK));
            });
            ASSERT_TRUE(ChooseFromMenu(ID_STORAGE_SETTINGS));
            ASSERT_TRUE(settings.LeftOpen().empty());
        }
        m_doc->m_nPositionAge = 0;
        platform::testing::ScriptedMessageBox boxes;
        for (int i = 0; i < 4; ++i)
            boxes.Answer(IDYES);
        ModalDriver driver;
        CRect bar;
        std::vector<std::pair<int, CRect>> controls;
        driver.When(c.dialog, [&](CDialog &dlg) {
            bar = platform::testing::TitleBarRect(dlg);
            for (const platform::ControlTemplate &t : platform::DialogResources::Find(c.dialog)->controls)
                if (CWnd *control = dlg.GetDlgItem(int(t.id)); control && control->IsWindowVisible())
                    controls.emplace_back(int(t.id), WindowRect(*control));
            EXPECT_TRUE(platform::testing::Click(dlg, IDCANCEL));
        });
        EXPECT_TRUE(platform::testing::PressHostKey(*m_frame, Qt::Key_A));
        platform::testing::ProcessEvents();
        ASSERT_EQ(driver.Opened(), std::vector<UINT>{c.dialog});
        EXPECT_EQ(bar.top, screen.top);
        int buttons = 0;
        for (const auto &[id, r] : controls) {
            EXPECT_TRUE(Inside(r, screen)) << "control " << id << " at " << r.left << "," << r.top << ".."
                                           << r.right << "," << r.bottom << " on " << screen.bottom;
            buttons += id == IDOK || id == IDCANCEL;
        }
        EXPECT_EQ(buttons, 2);
    }
}

TEST_F(QuarnoProgram, MessageBoxesOpenInsideTheProgramAndTheirTitleBarDismissesThem) {
    platform::QtUiRuntime runtime;
    const CRect screen = WindowRect(*m_frame);
    platform::testing::SeenMessageBox seen;
    platform::testing::CloseNextMessageBoxFromTitleBar(seen);
    ASSERT_TRUE(ChooseFromMenu(ID_CLEAR_MAP));
    ASSERT_TRUE(seen.pressed);
    EXPECT_EQ(seen.caption, L"信息提示");
    EXPECT_TRUE(Inside(seen.place, screen))
        << seen.place.left << "," << seen.place.top << " " << seen.place.right << "," << seen.place.bottom;
    // Closed from the title bar is the box's "否": the map is not cleared, so nothing is to save.
    EXPECT_FALSE(m_doc->IsModified());
    // The receiver link hands its calls to this runtime's queue: end the program while it still lives.
    Quit();
}

// A job file whose whole numbers are all beyond what any key takes: the box that lists the refused values is
// taller than the screen; its text scrolls, and the box with its 确定 stays on the screen, where Enter
// answers it.
TEST_F(QuarnoProgram, TheListOfRefusedSettingsValuesStaysOnTheScreenWithItsButton) {
    const std::string ini = "Program Files/Quarno/Project/ngraph/ngraph.ini";
    Quit();
    std::string text = m_root.ReadFile(ini), refused;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end + 1;
        std::string line = text.substr(start, end - start);
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos && equals + 1 < line.size() &&
            std::isdigit(static_cast<unsigned char>(line[equals + 1])) && line.find('.') == std::string::npos)
            line = line.substr(0, equals + 1) + "99999999999\r\n";
        refused += line;
        start = end;
    }
    ASSERT_NE(refused, text);
    m_root.WriteFile(ini, refused);
    platform::QtUiRuntime runtime;
    platform::testing::MessageBoxKeys keys(std::vector<std::vector<int>>{{Qt::Key_Return}});
    Start();
    const CRect screen = WindowRect(*m_frame);
    ASSERT_EQ(keys.Seen().size(), 1u);
    const platform::testing::SeenMessageBox &seen = keys.Seen()[0];
    EXPECT_EQ(seen.text.Find(L"设置文件\\Program Files\\Quarno\\Project\\ngraph\\ngraph.ini中的数值无效"), 0)
        << platform::ToUtf8(seen.text.str());
    EXPECT_NE(seen.text.Find(L"项)"), -1) << platform::ToUtf8(seen.text.str());
    EXPECT_TRUE(Inside(seen.place, screen))
        << seen.place.left << "," << seen.place.top << " " << seen.place.right << "," << seen.place.bottom;
    EXPECT_TRUE(seen.buttonsInside);
    EXPECT_EQ(keys.LeftOpen(), 0);
    Quit();
}

TEST_F(QuarnoProgram, MenusAndTheirSubmenusOpenInsideTheProgram) {
    const CRect screen = WindowRect(*m_frame);
    for (const wchar_t *menu : {L"工程", L"测量", L"工具", L"设置", L"系统"}) {
        SCOPED_TRACE(platform::ToUtf8(menu));
        ASSERT_TRUE(platform::testing::OpenBarMenu(*m_frame, menu));
        // Walk down the menu, opening every submenu on the way.
        for (int i = 0; i < 12; ++i) {
            platform::testing::PressMenuKey(Qt::Key_Down);
            const std::size_t open = platform::testing::ShownPopups().size();
            platform::testing::PressMenuKey(Qt::Key_Right);
            for (CRect popup : platform::testing::ShownPopups())
                EXPECT_TRUE(Inside(popup, screen))
                    << popup.left << "," << popup.top << " " << popup.right << "," << popup.bottom;
            if (platform::testing::ShownPopups().size() > open)
                platform::testing::PressMenuKey(Qt::Key_Escape);
        }
        for (int i = 0; i < 4 && platform::testing::PressMenuKey(Qt::Key_Escape); ++i) {
        }
    }
}

TEST_F(QuarnoProgram, EveryItemOfTheLongMenusIsReachedOnTheScreenByKeys) {
    // The long menus are taller than the screen: Down walks through every item to the last one and wraps
    // round to the first, each highlighted item in view; Up from the first goes back to the last.
    struct Case {
        const wchar_t *menu, *first, *last;
    };
    const Case cases[] = {{L"工具", L"坐标正算", L"清除图形"}, {L"设置", L"投影参数", L"区域导航"}};
    const CRect screen = WindowRect(*m_frame);
    for (const Case &c : cases) {
        SCOPED_TRACE(platform::ToUtf8(c.menu));
        ASSERT_TRUE(platform::testing::OpenBarMenu(*m_frame, c.menu));
        std::vector<CString> seen;
        for (int i = 0; i < 40; ++i) {
            platform::testing::PressMenuKey(Qt::Key_Down);
            CRect place;
            const CString text = platform::testing::ActiveMenuItem(&place);
            EXPECT_TRUE(Inside(place, screen))
                << platform::ToUtf8(text.GetString()) << " " << place.left << "," << place.top << ".."
                << place.right << "," << place.bottom << " on " << screen.left << "," << screen.top << ".."
                << screen.right << "," << screen.bottom;
            for (CRect popup : platform::testing::ShownPopups())
                EXPECT_TRUE(Inside(popup, screen))
                    << popup.left << "," << popup.top << ".." << popup.right << "," << popup.bottom;
            if (!seen.empty() && text == seen.front())
                break;
            seen.push_back(text);
        }
        ASSERT_GT(seen.size(), 2u);
        EXPECT_EQ(seen.front(), c.first);
        EXPECT_EQ(seen.back(), c.last);
        platform::testing::PressMenuKey(Qt::Key_Up);
        CRect place;
        EXPECT_EQ(platform::testing::ActiveMenuItem(&place), c.last);
        EXPECT_TRUE(Inside(place, screen));
        // Escape closes the menu and is not the map's Escape (which asks whether to quit); a menu opened from
        // the list of the bar's overflow button goes back to that list, which the next Escape closes.
        const std::size_t open = platform::testing::ShownPopups().size();
        ASSERT_TRUE(platform::testing::PressMenuKey(Qt::Key_Escape));
        EXPECT_EQ(platform::testing::ShownPopups().size(), open - 1);
        for (int i = 0; i < 2 && platform::testing::PressMenuKey(Qt::Key_Escape); ++i) {
        }
        EXPECT_TRUE(platform::testing::ShownPopups().empty());
    }
    EXPECT_TRUE(m_startBoxes.Shown().empty());
}

TEST_F(QuarnoProgram, AnItemBelowTheScreenIsReachedWithTheStylusThroughTheMenusScrollArrow) {
    platform::testing::ModalDriver driver;
    driver.When(CInfoBarSetDlg::IDD, [](CDialog &dlg) { platform::testing::Click(dlg, IDCANCEL); });
    const CRect screen = WindowRect(*m_frame);
    ASSERT_TRUE(platform::testing::OpenBarMenu(*m_frame, L"设置"));
    // The menu (and the list of the bar's overflow button it may have been opened from).
    const std::vector<CRect> popups = platform::testing::ShownPopups();
    const CRect first = platform::testing::ShownMenuItem(L"投影参数");
    ASSERT_FALSE(first.IsRectEmpty());
    const auto holding =
        std::find_if(popups.begin(), popups.end(), [&](const CRect &p) { return Inside(first, p); });
    ASSERT_NE(holding, popups.end());
    const CRect menu = *holding;
    EXPECT_TRUE(Inside(menu, screen)) << menu.top << "," << menu.bottom;
    // 信息颜色 lies below the screen's bottom: taps on the arrow at the menu's bottom bring it into view.
    EXPECT_TRUE(platform::testing::ShownMenuItem(L"信息颜色").IsRectEmpty());
    int taps = 0;
    while (platform::testing::ShownMenuItem(L"信息颜色").IsRectEmpty() && taps < 30) {
        ASSERT_TRUE(platform::testing::TapShownMenu(CPoint(menu.CenterPoint().x, menu.bottom - 3)));
        ++taps;
    }
    const CRect item = platform::testing::ShownMenuItem(L"信息颜色");
    ASSERT_FALSE(item.IsRectEmpty()) << taps << " taps";
    EXPECT_TRUE(Inside(item, menu));
    // The menu stayed open and in place while it scrolled; a tap on the item runs its command.
    EXPECT_EQ(platform::testing::ShownPopups(), popups);
    ASSERT_TRUE(platform::testing::TapShownMenu(item.CenterPoint()));
    EXPECT_EQ(driver.Opened(), std::vector<UINT>{CInfoBarSetDlg::IDD});
    EXPECT_TRUE(platform::testing::ShownPopups().empty());

    // Wherever the menu has scrolled to (whatever item or separator ends the items shown), a tap on the
    // item runs its command and never scrolls the menu.
    for (int steps = 0; steps < 30; ++steps) {
        SCOPED_TRACE(steps);
        ASSERT_TRUE(platform::testing::OpenBarMenu(*m_frame, L"设置"));
        for (int i = 0; i < steps; ++i)
            platform::testing::TapShownMenu(CPoint(menu.CenterPoint().x, menu.bottom - 3));
        const CRect shown = platform::testing::ShownMenuItem(L"信息颜色");
        if (shown.IsRectEmpty()) {
            for (int i = 0; i < 2 && platform::testing::PressMenuKey(Qt::Key_Escape); ++i) {
            }
            ASSERT_TRUE(platform::testing::ShownPopups().empty());
            continue;
        }
        const std::size_t opened = driver.Opened().size();
        ASSERT_TRUE(platform::testing::TapShownMenu(shown.CenterPoint()));
        EXPECT_EQ(driver.Opened().size(), opened + 1);
        EXPECT_TRUE(platform::testing::ShownPopups().empty());
    }
}

TEST_F(QuarnoProgram, TheFeatureCodeListOfTheCommandBarStaysOnTheScreenAndItsLastCodeIsTapped) {
    // A code library of more line codes than the screen has room for, the line tool chosen: the combo on
    // the command bar lists them.
    FeatureCodeTable codes;
    for (int i = 1; i <= 30; ++i) {
        FeatureCodeRecord record;
        record.code = 144300.0 + i;
        record.layer = 4;
        record.SetName(FormatString(L"线码%02d", i));
        codes.push_back(record);
    }
    g_lineCodes = codes;
    g_nLineCodeIndex = 0;
    ASSERT_TRUE(TapBarButton(ID_TOOL_PLINE));
    CComboBox *combo = m_frame->GetFeatureClassCombo();
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->GetCount(), 30);

    // The surveyor taps the combo: its list drops down within the program's screen.
    const CRect screen = WindowRect(*m_frame);
    CRect box = WindowRect(*combo);
    m_frame->ScreenToClient(&box);
    platform::testing::TapAt(*m_frame, box.CenterPoint());
    platform::testing::ProcessEvents();
    const std::vector<CRect> popups = platform::testing::ShownPopups();
    ASSERT_EQ(popups.size(), 1u);
    const CRect list = popups.front();
    EXPECT_TRUE(Inside(list, screen)) << list.left << "," << list.top << ".." << list.right << ","
                                      << list.bottom << " on " << screen.right << "," << screen.bottom;

    // Taps on its scroll bar's lower arrow bring the last code into view, and a tap on it chooses it.
    const CRect bar = platform::testing::ShownListScrollBar();
    ASSERT_FALSE(bar.IsRectEmpty());
    EXPECT_TRUE(Inside(bar, list));
    int taps = 0;
    while (platform::testing::ShownListRow(L"线码30").IsRectEmpty() && taps < 60) {
        ASSERT_TRUE(platform::testing::TapShownPopup(CPoint(bar.CenterPoint().x, bar.bottom - 3))) << taps;
        ++taps;
    }
    const CRect last = platform::testing::ShownListRow(L"线码30");
    ASSERT_FALSE(last.IsRectEmpty()) << taps << " taps";
    EXPECT_TRUE(Inside(last, screen)) << last.top << ".." << last.bottom;
    // A moment after the last tap on the arrow, as a hand moves from there to the row: the list takes no
    // release that comes hard on a press.
    platform::testing::WaitUntil([] { return false; }, 600);
    ASSERT_TRUE(platform::testing::TapShownPopup(last.CenterPoint()));
    EXPECT_TRUE(platform::testing::ShownPopups().empty());
    EXPECT_EQ(g_curCode.code, 144330.0);
    CString shown;
    combo->GetWindowText(shown);
    EXPECT_EQ(shown, CString(L"线码30"));
}

} // namespace windows_on_the_screen_test
} // namespace
