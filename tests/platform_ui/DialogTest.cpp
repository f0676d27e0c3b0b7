#include "platform/testing/ScriptedMessageBox.h"
#include "platform/testing/ui/FrameTesting.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/OffscreenApp.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/QtUiRuntime.h"
#include "platform/ui/QtWindow.h"
#include "platform/ui/QtWindowPlacement.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

#include <map>

namespace {

enum : UINT {
    IDD_SURVEY = 900,
    IDC_NAME = 1001,
    IDC_HEIGHT,
    IDC_COUNT,
    IDC_CHECK,
    IDC_MODE_A,
    IDC_MODE_B,
    IDC_MODE_C,
    IDC_UNIT_M,
    IDC_UNIT_FT,
    IDC_COMBO,
    IDC_LIST,
    IDC_DELETE,
    IDC_LABEL,
    IDD_PAGE = 910,
    IDD_PAGE_HOST,
    IDD_SMALL,
    IDC_PAGE_VALUE = 1101,
};
constexpr UINT_PTR RefreshTimer = 7;

// clang-format off
const platform::DialogTemplate SurveyDialogs[] = {
    {IDD_SURVEY, L"测量设置", 0, 0, 135, 156, WS_POPUP | WS_CAPTION, L"System", 8,
     {
         {WC_STATIC, L"点名", IDC_LABEL, 2, 2, 30, 10, SS_LEFT},
         {WC_EDIT, L"", IDC_NAME, 34, 2, 98, 12, ES_AUTOHSCROLL | WS_BORDER},
         {WC_EDIT, L"", IDC_HEIGHT, 34, 16, 98, 12, ES_AUTOHSCROLL | WS_BORDER},
         {WC_EDIT, L"", IDC_COUNT, 34, 30, 98, 12, ES_AUTOHSCROLL | WS_BORDER, false, true},
         {WC_BUTTON, L"平滑", IDC_CHECK, 2, 44, 60, 10, BS_AUTOCHECKBOX},
         {WC_BUTTON, L"单点", IDC_MODE_A, 2, 56, 40, 10, BS_AUTORADIOBUTTON | WS_GROUP},
         {WC_BUTTON, L"差分", IDC_MODE_B, 44, 56, 40, 10, BS_AUTORADIOBUTTON},
         {WC_BUTTON, L"固定", IDC_MODE_C, 86, 56, 40, 10, BS_AUTORADIOBUTTON},
         {WC_BUTTON, L"米", IDC_UNIT_M, 2, 68, 40, 10, BS_AUTORADIOBUTTON | WS_GROUP},
         {WC_BUTTON, L"英尺", IDC_UNIT_FT, 44, 68, 40, 10, BS_AUTORADIOBUTTON},
         {WC_COMBOBOX, L"", IDC_COMBO, 2, 80, 80, 60, CBS_DROPDOWNLIST | WS_GROUP},
         {WC_LISTBOX, L"", IDC_LIST, 2, 96, 80, 36, WS_BORDER},
         {WC_BUTTON, L"删除", IDC_DELETE, 86, 96, 46, 14, BS_PUSHBUTTON},
         {WC_BUTTON, L"确定", IDOK, 20, 138, 40, 14, BS_DEFPUSHBUTTON},
         {WC_BUTTON, L"取消", IDCANCEL, 70, 138, 40, 14, BS_PUSHBUTTON},
     }},
    {IDD_PAGE, L"", 0, 0, 120, 40, WS_CHILD, L"System", 8,
     {
         {WC_EDIT, L"", IDC_PAGE_VALUE, 4, 4, 80, 12, ES_AUTOHSCROLL | WS_BORDER},
     }},
    {IDD_PAGE_HOST, L"计算", 0, 0, 130, 80, WS_POPUP | WS_CAPTION, L"System", 8,
     {
         {WC_BUTTON, L"确定", IDOK, 20, 60, 40, 14, BS_PUSHBUTTON},
     }},
    {IDD_SMALL, L"设置", 0, 0, 80, 30, WS_POPUP | WS_CAPTION, L"System", 8,
     {
         {WC_BUTTON, L"确定", IDOK, 20, 10, 40, 14, BS_PUSHBUTTON},
     }},
};
// clang-format on

class CSurveyDlg : public CDialog {
public:
    CSurveyDlg() : CDialog(IDD_SURVEY) {}

    CString m_name = L"P1";
    double m_height = 1.5;
    int m_count = 3;
    int m_smooth = 1;
    int m_mode = 1;
    int m_unit = 0;
    int m_station = 2;
    int m_listIndex = -1;
    int m_ticks = 0;
    int m_nameChanges = 0;
    int m_stationChanges = 0;

    void DoDataExchange(CDataExchange *dx) override {
        DDX_Text(dx, IDC_NAME, m_name);
        DDX_Text(dx, IDC_HEIGHT, m_height);
        DDX_Text(dx, IDC_COUNT, m_count);
        DDX_Check(dx, IDC_CHECK, m_smooth);
        DDX_Radio(dx, IDC_MODE_A, m_mode);
        DDX_Radio(dx, IDC_UNIT_M, m_unit);
        DDX_CBIndex(dx, IDC_COMBO, m_station);
        DDX_LBIndex(dx, IDC_LIST, m_listIndex);
        DDX_Control(dx, IDC_COMBO, m_combo);
    }
    BOOL OnInitDialog() override {
        auto *list = static_cast<CListBox *>(GetDlgItem(IDC_LIST));
        for (const wchar_t *s : {L"基准站", L"流动站", L"中继站"}) {
            static_cast<CComboBox *>(GetDlgItem(IDC_COMBO))->AddString(s);
            list->AddString(s);
        }
        CDialog::OnInitDialog();
        SetTimer(RefreshTimer, 1000);
        return TRUE;
    }
    void OnTimer(UINT_PTR id) {
        if (id == RefreshTimer)
            ++m_ticks;
    }
    void OnNameChange() { ++m_nameChanges; }
    void OnStationChange() { ++m_stationChanges; }
    void OnDelete() {
        if (AfxMessageBox(L"确实要删除吗?", MB_YESNO | MB_ICONQUESTION) == IDYES)
            EndDialog(42);
    }

    CComboBox m_combo;

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSurveyDlg, CDialog)
ON_WM_TIMER()
ON_EN_CHANGE(IDC_NAME, OnNameChange)
ON_CBN_SELCHANGE(IDC_COMBO, OnStationChange)
ON_BN_CLICKED(IDC_DELETE, OnDelete)
END_MESSAGE_MAP()

// A dialog that asks before it lets the close box close it, as a dialog with unsaved changes does.
class CAskingDlg : public CSurveyDlg {
public:
    int m_asked = 0;
    void OnClose() {
        ++m_asked;
        if (AfxMessageBox(L"确定退出吗?", MB_YESNO | MB_ICONQUESTION) == IDYES)
            EndDialog(IDOK);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CAskingDlg, CSurveyDlg)
ON_WM_CLOSE()
END_MESSAGE_MAP()

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::testing::EnsureOffscreenApp();
        platform::DialogResources::Register(SurveyDialogs);
    }
    platform::testing::ModalDriver driver;
    platform::testing::ScriptedMessageBox boxes;
};

CString Text(CWnd &dlg, int id) {
    CString s;
    dlg.GetDlgItemText(id, s);
    return s;
}

TEST_F(DialogTest, ExchangesDataBothWaysThroughTheModalDriver) {
    CSurveyDlg dlg;
    bool shown = false;
    driver.When(IDD_SURVEY, [&](CDialog &d) {
        shown = true;
        EXPECT_EQ(Text(d, IDC_NAME), L"P1");
        EXPECT_EQ(Text(d, IDC_HEIGHT), L"1.5");
        EXPECT_EQ(Text(d, IDC_COUNT), L"3");
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_CHECK), 1u);
        EXPECT_EQ(d.GetCheckedRadioButton(IDC_MODE_A, IDC_MODE_C), int(IDC_MODE_B));
        EXPECT_EQ(d.GetCheckedRadioButton(IDC_UNIT_M, IDC_UNIT_FT), int(IDC_UNIT_M));
        EXPECT_EQ(Text(d, IDC_COMBO), L"中继站");

        platform::testing::TypeText(d, IDC_NAME, L"控制点7");
        platform::testing::TypeText(d, IDC_HEIGHT, L" 2.125 ");
        platform::testing::TypeText(d, IDC_COUNT, L"-12");
        platform::testing::Click(d, IDC_CHECK);
        platform::testing::Click(d, IDC_MODE_C);
        platform::testing::Click(d, IDC_UNIT_FT);
        platform::testing::ChooseItem(d, IDC_COMBO, 0);
        platform::testing::ChooseItem(d, IDC_LIST, 1);
        EXPECT_TRUE(platform::testing::FireTimer(d, RefreshTimer));
        EXPECT_TRUE(platform::testing::FireTimer(d, RefreshTimer));
        EXPECT_FALSE(platform::testing::FireTimer(d, RefreshTimer + 1));
        platform::testing::Click(d, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(shown);
    EXPECT_EQ(dlg.m_name, L"控制点7");
    EXPECT_DOUBLE_EQ(dlg.m_height, 2.125);
    EXPECT_EQ(dlg.m_count, -12);
    EXPECT_EQ(dlg.m_smooth, 0);
    EXPECT_EQ(dlg.m_mode, 2);
    EXPECT_EQ(dlg.m_unit, 1);
    EXPECT_EQ(dlg.m_station, 0);
    EXPECT_EQ(dlg.m_listIndex, 1);
    EXPECT_EQ(dlg.m_ticks, 2);
    EXPECT_EQ(dlg.m_stationChanges, 1); // the user's pick, not the initial SetCurSel
    EXPECT_GE(dlg.m_nameChanges, 1);
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_TRUE(driver.LeftOpen().empty());
    EXPECT_EQ(dlg.m_hWnd, nullptr); // the window is gone after DoModal
}

TEST_F(DialogTest, AZeroOfEitherSignShowsAsZero) {
    CSurveyDlg dlg;
    dlg.m_height = -0.0;
    CString shown;
    driver.When(IDD_SURVEY, [&](CDialog &d) {
        shown = Text(d, IDC_HEIGHT);
        platform::testing::Click(d, IDCANCEL);
    });
    dlg.DoModal();
    EXPECT_EQ(shown, CString(L"0"));
}

TEST_F(DialogTest, RefusesANonNumberWithTheMessageAndStaysOpen) {
    struct Case {
        UINT id;
        const wchar_t *typed;
        const wchar_t *message;
    };
    const Case cases[] = {
        {IDC_HEIGHT, L"abc", L"请输入一个数字。"},        {IDC_HEIGHT, L"1.5m", L"请输入一个数字。"},
        {IDC_HEIGHT, L"", L"请输入一个数字。"},           {IDC_COUNT, L"2.5", L"请输入一个整数。"},
        {IDC_COUNT, L"99999999999", L"请输入一个整数。"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.id);
        boxes.Clear();
        CSurveyDlg dlg;
        bool stayedOpen = false;
        CWnd *focused = nullptr;
        driver.When(IDD_SURVEY, [&](CDialog &d) {
            platform::testing::TypeText(d, int(c.id), c.typed);
            platform::testing::Click(d, IDOK);
            stayedOpen = d.IsWindowVisible();
            focused = CWnd::GetFocus();
            EXPECT_EQ(focused, d.GetDlgItem(int(c.id)));
            platform::testing::Click(d, IDCANCEL);
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        EXPECT_TRUE(stayedOpen);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].text, c.message);
        EXPECT_DOUBLE_EQ(dlg.m_height, 1.5); // nothing taken from a refused exchange
    }
}

// A text field's text goes into code page 936 files: one typed with a character the code page lacks is
// refused naming that character (the first of them), the dialog stays open and the member keeps its text;
// the same text in a field no one types into (read-only or disabled: the program's own) is taken.
TEST_F(DialogTest, ATypedTextTheCodePageLacksIsRefusedButNotTheProgramsOwnInAFieldNoOneTypesInto) {
    const CString lacking = L"P\u00B2\u00F8";
    for (const int way : {0, 1, 2}) { // typed, read-only, disabled
        SCOPED_TRACE(way);
        boxes.Clear();
        CSurveyDlg dlg;
        bool stayedOpen = false;
        driver.When(IDD_SURVEY, [&](CDialog &d) {
            if (way == 0) {
                platform::testing::TypeText(d, IDC_NAME, lacking);
            } else {
                d.SetDlgItemText(IDC_NAME, lacking);
                if (way == 1)
                    static_cast<CEdit *>(d.GetDlgItem(IDC_NAME))->SetReadOnly(TRUE);
                else
                    d.GetDlgItem(IDC_NAME)->EnableWindow(FALSE);
            }
            platform::testing::Click(d, IDOK);
            stayedOpen = d.GetSafeHwnd() && d.IsWindowVisible();
            if (stayedOpen)
                platform::testing::Click(d, IDCANCEL);
        });
        const INT_PTR result = dlg.DoModal();
        if (way == 0) {
            EXPECT_EQ(result, IDCANCEL);
            EXPECT_TRUE(stayedOpen);
            ASSERT_EQ(boxes.Shown().size(), 1u);
            EXPECT_EQ(boxes.Shown()[0].text, CString(L"不能输入字符“\u00B2”,请重新输入!"));
            EXPECT_EQ(dlg.m_name, CString(L"P1"));
        } else {
            EXPECT_EQ(result, IDOK);
            EXPECT_TRUE(boxes.Shown().empty());
            EXPECT_EQ(dlg.m_name, lacking);
        }
    }
}

TEST_F(DialogTest, EndsWithACustomCodeAfterAScriptedAnswer) {
    struct Case {
        int answer;
        INT_PTR result;
    };
    for (const Case &c : {Case{IDYES, 42}, Case{IDNO, IDCANCEL}}) {
        boxes.Answer(c.answer);
        CSurveyDlg dlg;
        driver.When(IDD_SURVEY, [](CDialog &d) {
            platform::testing::Click(d, IDC_DELETE);
            if (d.IsWindowVisible())
                platform::testing::Click(d, IDCANCEL);
        });
        EXPECT_EQ(dlg.DoModal(), c.result);
    }
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[0].text, L"确实要删除吗?");
    EXPECT_EQ(boxes.Shown()[0].Buttons(), MB_YESNO);
}

TEST_F(DialogTest, DriverClosesDialogsWithoutAScriptOrLeftOpen) {
    CSurveyDlg unexpected;
    EXPECT_EQ(unexpected.DoModal(), IDCANCEL);
    EXPECT_EQ(driver.Unexpected(), std::vector<UINT>{IDD_SURVEY});
    CSurveyDlg idle;
    driver.When(IDD_SURVEY, [](CDialog &) {});
    EXPECT_EQ(idle.DoModal(), IDABORT);
    EXPECT_EQ(driver.LeftOpen(), std::vector<UINT>{IDD_SURVEY});
    CDialog missing(12345);
    EXPECT_EQ(missing.DoModal(), -1);
}

TEST_F(DialogTest, FocusMovesByTabOrderSkippingStaticsDisabledAndNonStops) {
    CSurveyDlg dlg;
    driver.When(IDD_SURVEY, [](CDialog &d) {
        CWnd *name = d.GetDlgItem(IDC_NAME);
        EXPECT_EQ(d.GetNextDlgTabItem(name), d.GetDlgItem(IDC_HEIGHT));
        // The count edit is no tab stop; the check box follows the height.
        EXPECT_EQ(d.GetNextDlgTabItem(d.GetDlgItem(IDC_HEIGHT)), d.GetDlgItem(IDC_CHECK));
        d.GetDlgItem(IDC_CHECK)->EnableWindow(FALSE);
        EXPECT_EQ(d.GetNextDlgTabItem(d.GetDlgItem(IDC_HEIGHT)), d.GetDlgItem(IDC_MODE_A));
        // Wraps around, backwards too.
        EXPECT_EQ(d.GetNextDlgTabItem(d.GetDlgItem(IDCANCEL)), name);
        EXPECT_EQ(d.GetNextDlgTabItem(name, TRUE), d.GetDlgItem(IDCANCEL));
        d.EndDialog(IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
}

TEST_F(DialogTest, ControlsAreCreatedFromTheTemplateInPixels) {
    CSurveyDlg dlg;
    driver.When(IDD_SURVEY, [](CDialog &d) {
        CRect client;
        d.GetClientRect(client);
        EXPECT_EQ(client, CRect(0, 0, 135 * 7 / 4, 156 * 14 / 8));
        CRect ok;
        d.GetDlgItem(IDOK)->GetWindowRect(ok);
        d.ScreenToClient(ok);
        EXPECT_EQ(ok, platform::DialogResources::ToPixels(20, 138, 40, 14));
        EXPECT_EQ(Text(d, IDC_LABEL), L"点名");
        // Maximised: the title bar at the top of the screen, the dialog fills the rest.
        d.ShowWindow(SW_MAXIMIZE);
        const CRect bar = platform::testing::TitleBarRect(d);
        EXPECT_EQ(bar, CRect(0, 0, 240, bar.Height()));
        EXPECT_GT(bar.Height(), 0);
        CRect window;
        d.GetWindowRect(window);
        EXPECT_EQ(window, CRect(0, bar.bottom, 240, 320));
        d.EndDialog(IDOK);
    });
    dlg.DoModal();
}

TEST_F(DialogTest, ModelessDialogsLiveUntilDestroyedAndCentreOnTheScreen) {
    CSurveyDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_SURVEY));
    EXPECT_TRUE(driver.Opened().empty()); // no modal loop
    EXPECT_EQ(Text(dlg, IDC_HEIGHT), L"1.5");
    dlg.ShowWindow(SW_SHOW);
    dlg.CenterWindow();
    CRect r;
    dlg.GetWindowRect(r);
    EXPECT_EQ(r.left + r.Width() / 2, 240 / 2);
    // Centred with its title bar, as the handheld centres a window with its caption.
    const CRect bar = platform::testing::TitleBarRect(dlg);
    EXPECT_EQ(bar.bottom, r.top);
    EXPECT_NEAR((bar.top + r.bottom) / 2, 320 / 2, 1);
    platform::testing::TypeText(dlg, IDC_COUNT, L"9");
    platform::testing::Click(dlg, IDOK);
    EXPECT_EQ(dlg.m_count, 9);
    EXPECT_FALSE(dlg.IsWindowVisible());
    EXPECT_NE(dlg.m_hWnd, nullptr);
    dlg.DestroyWindow();
    EXPECT_EQ(dlg.m_hWnd, nullptr);
}

TEST_F(DialogTest, TheTitleBarsCloseBoxIsCancelAndItsBarGoesWithTheDialog) {
    CSurveyDlg modal;
    driver.When(IDD_SURVEY, [](CDialog &d) {
        platform::testing::TypeText(d, IDC_COUNT, L"9");
        EXPECT_TRUE(platform::testing::TapTitleBarClose(d));
        platform::testing::ProcessEvents();
    });
    EXPECT_EQ(modal.DoModal(), IDCANCEL);
    EXPECT_TRUE(driver.LeftOpen().empty());
    EXPECT_EQ(modal.m_count, 3); // cancelled: nothing taken from the controls

    // A dialog that handles WM_CLOSE decides itself; its Cancel button does not pass there.
    CAskingDlg asking;
    driver.When(IDD_SURVEY, [&](CDialog &d) {
        boxes.Answer(IDNO);
        EXPECT_TRUE(platform::testing::TapTitleBarClose(d));
        platform::testing::ProcessEvents();
        EXPECT_TRUE(d.IsWindowVisible());
        boxes.Answer(IDYES);
        EXPECT_TRUE(platform::testing::TapTitleBarClose(d));
        platform::testing::ProcessEvents();
    });
    EXPECT_EQ(asking.DoModal(), IDOK);
    EXPECT_EQ(asking.m_asked, 2);
    driver.When(IDD_SURVEY, [](CDialog &d) { platform::testing::Click(d, IDCANCEL); });
    EXPECT_EQ(asking.DoModal(), IDCANCEL);
    EXPECT_EQ(asking.m_asked, 2);

    CSurveyDlg modeless;
    ASSERT_TRUE(modeless.Create(IDD_SURVEY));
    modeless.ShowWindow(SW_SHOW);
    CRect window;
    modeless.GetWindowRect(window);
    const CRect bar = platform::testing::TitleBarRect(modeless);
    EXPECT_EQ(bar, CRect(window.left, window.top - bar.Height(), window.right, window.top));
    EXPECT_TRUE(platform::testing::TapTitleBarClose(modeless));
    platform::testing::ProcessEvents();
    EXPECT_FALSE(modeless.IsWindowVisible());
    EXPECT_FALSE(platform::testing::TapTitleBarClose(modeless)); // hidden with its dialog
    modeless.DestroyWindow();
}

} // namespace

TEST_F(DialogTest, AMessageBoxRightAfterADialogClosesOutlivesTheClosedDialog) {
    // "Saved" after OK is the usual pattern: the dialog's window is on its way out when the box opens,
    // and the box's own event loop must not take the box down with it.
    platform::QtUiRuntime runtime;
    for (int round = 0; round < 2; ++round) {
        CSurveyDlg dlg;
        driver.When(IDD_SURVEY, [](CDialog &d) { platform::testing::Click(d, IDOK); });
        ASSERT_EQ(dlg.DoModal(), IDOK);
        platform::testing::SeenMessageBox seen;
        platform::testing::PressInNextMessageBox(L"确定", seen);
        EXPECT_EQ(AfxMessageBox(L"已保存"), IDOK);
        EXPECT_TRUE(seen.pressed);
    }
}

TEST_F(DialogTest, TheTitleBarOfADialogOpenedOverAnotherIsNotBlockedByIt) {
    // Qt blocks every window that is not the top modal window's own; a dialog opened over another must
    // own its title bar by the time the strip shows, or the strip's close box takes no tap on the screen.
    struct BlockWatch : QObject {
        std::map<const QObject *, bool> blocked;
        bool eventFilter(QObject *watched, QEvent *e) override {
            if (e->type() == QEvent::WindowBlocked || e->type() == QEvent::WindowUnblocked)
                blocked[watched] = e->type() == QEvent::WindowBlocked;
            return false;
        }
    } watch;
    QCoreApplication::instance()->installEventFilter(&watch);
    bool innerBarBlocked = true;
    driver.When(IDD_SURVEY, [&](CDialog &outer) {
        driver.When(IDD_SURVEY, [&](CDialog &inner) {
            const QWidget *bar = platform::detail::TitleBarOf(inner.Impl()->widget.data());
            ASSERT_TRUE(bar && bar->isVisible() && bar->windowHandle());
            innerBarBlocked = watch.blocked[bar->windowHandle()];
            EXPECT_TRUE(platform::testing::TapTitleBarClose(inner));
            platform::testing::ProcessEvents();
        });
        CSurveyDlg inner;
        EXPECT_EQ(inner.DoModal(), IDCANCEL);
        outer.EndDialog(IDCANCEL);
    });
    CSurveyDlg outer;
    EXPECT_EQ(outer.DoModal(), IDCANCEL);
    EXPECT_FALSE(innerBarBlocked);
    EXPECT_TRUE(driver.LeftOpen().empty());
}

TEST_F(DialogTest, EscapeInAPageIsTheDialogsThatHoldsIt) {
    // A calculator's input page inside its dialog: Escape typed in the page's field cancels the dialog;
    // the page does not end itself and leave a hole in the dialog.
    struct CPage : CDialog {
        CPage() : CDialog(IDD_PAGE) {}
        int cancels = 0;
        void OnCancel() override {
            ++cancels;
            CDialog::OnCancel();
        }
    };
    struct CPageHostDlg : CDialog {
        CPageHostDlg() : CDialog(IDD_PAGE_HOST) {}
        CPage page;
        BOOL OnInitDialog() override {
            CDialog::OnInitDialog();
            page.Create(IDD_PAGE, this);
            page.ShowWindow(SW_SHOW);
            return TRUE;
        }
    };
    CPageHostDlg host;
    driver.When(IDD_PAGE_HOST, [&](CDialog &) {
        host.page.GetDlgItem(IDC_PAGE_VALUE)->SetFocus();
        platform::testing::PressHostKey(host.page, Qt::Key_Escape);
    });
    EXPECT_EQ(host.DoModal(), IDCANCEL);
    EXPECT_EQ(host.page.cancels, 0);
    EXPECT_TRUE(driver.LeftOpen().empty());
}

TEST_F(DialogTest, ADialogOpenedFromAPageCentresOverTheDialogThatHoldsThePage) {
    // A parameter view's tab page lies low in its dialog; what its button opens and centres belongs to the
    // dialog: centred over the page it came out below the middle (and, as tall as the screen, past its
    // bottom).
    struct CSmallDlg : CDialog {
        explicit CSmallDlg(CWnd *parent) : CDialog(IDD_SMALL, parent) {}
        BOOL OnInitDialog() override {
            CDialog::OnInitDialog();
            CenterWindow();
            return TRUE;
        }
    };
    struct CPageHostDlg : CDialog {
        CPageHostDlg() : CDialog(IDD_PAGE_HOST) {}
        CDialog page{IDD_PAGE};
        BOOL OnInitDialog() override {
            CDialog::OnInitDialog();
            page.Create(IDD_PAGE, this);
            CRect client;
            GetClientRect(client);
            page.MoveWindow(0, client.Height() - 50, client.Width(), 50);
            page.ShowWindow(SW_SHOW);
            return TRUE;
        }
    };
    CPageHostDlg host;
    CRect hostRect, shown, bar;
    driver.When(IDD_PAGE_HOST, [&](CDialog &) {
        host.GetWindowRect(hostRect);
        driver.When(IDD_SMALL, [&](CDialog &small) {
            small.GetWindowRect(shown);
            bar = platform::testing::TitleBarRect(small);
            small.EndDialog(IDOK);
        });
        CSmallDlg small(&host.page);
        EXPECT_EQ(small.DoModal(), IDOK);
        host.EndDialog(IDOK);
    });
    EXPECT_EQ(host.DoModal(), IDOK);
    ASSERT_FALSE(bar.IsRectEmpty());
    // Centred with its title bar over the dialog's area, as a dialog opened from the dialog itself is.
    EXPECT_NEAR(bar.top - hostRect.top, hostRect.bottom - shown.bottom, 1);
    EXPECT_NEAR(shown.left - hostRect.left, hostRect.right - shown.right, 1);
}

TEST_F(DialogTest, AfterAModalDialogTheWindowThatOpenedItTakesTheKeysAgain) {
    // A window system without a window manager activates no window when one goes: the keys went to the
    // closed dialog, and a surveyor's next key press did nothing.
    CSurveyDlg host;
    ASSERT_TRUE(host.Create(IDD_SURVEY));
    host.ShowWindow(SW_SHOW);
    host.SetForegroundWindow();
    platform::testing::ProcessEvents();
    QWidget *hostWindow = host.Impl()->widget.data();
    ASSERT_EQ(QApplication::activeWindow(), hostWindow);
    driver.When(IDD_PAGE_HOST, [](CDialog &d) { d.EndDialog(IDOK); });
    CDialog inner(IDD_PAGE_HOST, &host);
    EXPECT_EQ(inner.DoModal(), IDOK);
    platform::testing::ProcessEvents();
    EXPECT_EQ(QApplication::activeWindow(), hostWindow);
    host.DestroyWindow();
}

// A dialog whose member control takes over a control of its template, as an owner-drawn button does.
class CSubclassingDlg : public CDialog {
public:
    CSubclassingDlg() : CDialog(IDD_SMALL) {}
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        m_taken = m_ok.SubclassDlgItem(IDOK, this) && m_ok.GetSafeHwnd() == GetDlgItem(IDOK)->GetSafeHwnd();
        return TRUE;
    }
    CButton m_ok;
    bool m_taken = false;
};

TEST_F(DialogTest, AMemberControlTakesItsControlAgainEachTimeTheDialogOpens) {
    // The dialog's window goes with its controls: a member control of the first window is free again, and
    // the second window's control is its own (not left on a window that is gone).
    CSubclassingDlg dlg;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        driver.When(IDD_SMALL, [&](CDialog &d) {
            EXPECT_TRUE(dlg.m_taken);
            EXPECT_TRUE(platform::testing::Click(d, IDOK));
        });
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.m_ok.GetSafeHwnd(), nullptr);
    }
}

TEST_F(DialogTest, EscapeWithTheListDroppedClosesTheListAndLeavesTheDialogOpen) {
    // The dropped list holds the keyboard while it is open, as the window system gives it to a popup: the
    // first Escape closes the list only, the second cancels the dialog.
    CSurveyDlg dlg;
    bool listClosed = false, dialogStayed = false;
    driver.When(IDD_SURVEY, [&](CDialog &d) {
        CWnd *combo = d.GetDlgItem(IDC_COMBO);
        ASSERT_NE(combo, nullptr);
        CRect box;
        combo->GetWindowRect(&box);
        d.ScreenToClient(&box);
        platform::testing::TapAt(d, CPoint(box.right - 4, box.CenterPoint().y));
        ASSERT_FALSE(platform::testing::ShownPopups().empty());
        EXPECT_TRUE(platform::testing::PressMenuKey(Qt::Key_Escape));
        platform::testing::ProcessEvents();
        listClosed = platform::testing::ShownPopups().empty();
        dialogStayed = d.IsWindowVisible() != FALSE;
        if (dialogStayed)
            EXPECT_TRUE(platform::testing::PressHostKey(d, Qt::Key_Escape));
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(listClosed);
    EXPECT_TRUE(dialogStayed);
}
