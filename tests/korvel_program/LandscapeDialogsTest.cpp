// Shared dialogs that Korvel opens lie wholly on its 320 x 240 screen: every control of the dialog (and
// of each of its pages) inside the screen, so OK and cancel and the last rows can be reached. Opened
// through the program's buttons, keys and menu where the program opens them.
#include "KorvelMenuRoad.h"
#include "KorvelProgramTest.h"
#include "common/ui/CSystemInfoDlg.h"
#include "common/ui/CommonResource.h"
#include "common/ui/FileDialogFlavour.h"
#include "geodesy/ui/CMapConvertDlg.h"
#include "geodesy/ui/CParamEntryDlgs.h"
#include "geodesy/ui/CSolveParamDlg.h"
#include "geodesy/ui/CSpaceDistDlg.h"
#include "korvel/coordsys/CKorvelParamViewDlg.h"
#include "korvel/coordsys/KorvelParamEntry.h"
#include "korvel/job/KorvelSharedParam.h"
#include "korvel/res/KorvelResource.h"
#include "platform/testing/ui/FrameTesting.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/DeviceScreen.h"
#include "platform/ui/DialogTemplate.h"
#include "points/ui/CPointFindDlg.h"
#include "points/ui/PointsResource.h"
#include "receiver/ui/CInfoSkyPlotPage.h"
#include "receiver/ui/CReceiverInfoDlg.h"

#include <gtest/gtest.h>

#include <Qt>

#include <string_view>

namespace {

using korvel_test::KorvelProgram;

// Every control of the template, placed in the window's client area, lies on the program's screen.
void ExpectTemplateOnScreen(CWnd &wnd, UINT templateId) {
    const platform::DialogTemplate *t = platform::DialogResources::Find(templateId);
    ASSERT_NE(t, nullptr) << templateId;
    CPoint origin(0, 0);
    wnd.ClientToScreen(&origin);
    const CSize screen = platform::DeviceScreen::Size();
    for (const platform::ControlTemplate &c : t->controls) {
        // A combo box's height in the template is that of its dropped-down list.
        const bool combo = std::wstring_view(c.className) == std::wstring_view(WC_COMBOBOX);
        CRect r = platform::DialogResources::ToPixels(c.x, c.y, c.cx, combo ? 12 : c.cy);
        r.OffsetRect(origin.x, origin.y);
        EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= screen.cx && r.bottom <= screen.cy)
            << "dialog " << templateId << ", control " << c.id << ": " << r.left << "," << r.top << " - "
            << r.right << "," << r.bottom;
    }
}

TEST_F(KorvelProgram, TheDialogsOpenedFromTheMainScreenAndItsMenusFitTheScreen) {
    // A job whose central meridian is where the epoch below lies.
    Close();
    ASSERT_TRUE(korvel_test::WriteJobAtMeridian(m_root, 114.0));
    Start();
    platform::testing::ModalDriver driver;
    // 求转换参数 from its menu item.
    driver.When(CSolveParamDlg::IDD, [](CDialog &d) {
        ExpectTemplateOnScreen(d, CSolveParamDlg::IDD);
        EXPECT_TRUE(platform::testing::Click(d, IDC_KSP_CANCEL));
    });
    EXPECT_TRUE(korvel_test::ChooseFromMenu(*m_frame, ID_SOLVE_PARAMS));

    // The receiver information from the main screen's button, each of its five pages.
    driver.When(IDD_RECEIVER_INFO, [](CDialog &d) {
        ExpectTemplateOnScreen(d, IDD_RECEIVER_INFO);
        auto &info = dynamic_cast<CReceiverInfoDlg &>(d);
        const UINT pages[] = {IDD_INFO_POSITION, IDD_INFO_SKYPLOT, IDD_INFO_SATLIST, IDD_INFO_REFPOINT,
                              IDD_INFO_RECEIVER};
        for (int i = 0; i < info.Tabs().GetPageCount(); ++i) {
            platform::testing::ChooseTab(info.Tabs(), i);
            CDialog *page = info.Tabs().GetPage(i);
            ASSERT_NE(page, nullptr);
            ExpectTemplateOnScreen(*page, pages[i]);
            // OK stands beside the tabs, above the page.
            CRect shown, ok;
            page->GetWindowRect(&shown);
            d.GetDlgItem(IDOK)->GetWindowRect(&ok);
            EXPECT_GE(shown.top, ok.bottom) << i;
        }
        // The sky plot of side 170 fits the page: its horizon circle is drawn whole, down to its lowest
        // point.
        platform::testing::ChooseTab(info.Tabs(), CReceiverInfoDlg::TabSkyPlot);
        platform::testing::ProcessEvents();
        CDialog &sky = *info.Tabs().GetPage(CReceiverInfoDlg::TabSkyPlot);
        CRect client;
        sky.GetClientRect(client);
        const CRect plot = info.m_skyPlotPage.PlotRect(client);
        EXPECT_LE(plot.bottom, client.bottom);
        EXPECT_EQ(plot.Width(), 170);
        EXPECT_EQ(platform::testing::ShownPixel(sky, CPoint(plot.CenterPoint().x, plot.bottom - 1)),
                  RGB(0, 0, 0));
        platform::testing::Click(d, IDOK);
    });
    EXPECT_TRUE(platform::testing::Click(*m_view, IDC_MAIN_RECEIVER_INFO));

    // The offset storage from the store key, with 偏移 chosen in 存储设置.
    driver.When(IDD_KORVEL_STORE_TYPE, [](CDialog &d) {
        EXPECT_TRUE(platform::testing::Click(d, IDC_KST_OFFSET));
        EXPECT_TRUE(platform::testing::Click(d, IDOK));
    });
    EXPECT_TRUE(korvel_test::ChooseFromMenu(*m_frame, ID_STORAGE_SETTINGS));
    CReceiverState epoch;
    epoch.nValid = 1;
    epoch.dX = 2500000.0;
    epoch.dY = 500000.0;
    epoch.dLat = 22.5;
    epoch.dLon = 114.0;
    epoch.nSolution = 10;
    epoch.strSolution = L"固定解";
    m_view->SendMessage(WM_POSITION_UPDATE, WPARAM(&epoch), 4);
    driver.When(IDD_OFFSET_STORE, [](CDialog &d) {
        ExpectTemplateOnScreen(d, IDD_OFFSET_STORE);
        platform::testing::Click(d, IDCANCEL);
    });
    EXPECT_TRUE(platform::testing::PressHostKey(*m_view, Qt::Key_A));
    EXPECT_EQ(driver.Opened(), (std::vector<UINT>{CSolveParamDlg::IDD, IDD_RECEIVER_INFO,
                                                  IDD_KORVEL_STORE_TYPE, IDD_OFFSET_STORE}));
    EXPECT_TRUE(driver.Unexpected().empty());
    EXPECT_TRUE(driver.LeftOpen().empty());
}

TEST_F(KorvelProgram, TheParameterEntryAndFindDialogsFitTheScreen) {
    platform::testing::ModalDriver driver;
    const auto check = [](CDialog &d) {
        ExpectTemplateOnScreen(d, d.GetTemplateId());
        EXPECT_TRUE(platform::testing::Click(d, IDCANCEL)) << d.GetTemplateId();
    };
    // 设置 → 坐标系统: the 转换 and 拟合 pages' 设置, the view closed by its title bar's close box.
    for (int page = 0; page < 2; ++page) {
        driver.When(IDD_KORVEL_PARAM_VIEW, [&](CDialog &d) {
            auto &view = dynamic_cast<CKorvelParamViewDlg &>(d);
            CDialog *pages[] = {&view.m_fourParamPage, &view.m_heightFitPage};
            EXPECT_TRUE(platform::testing::ChooseTab(view.m_tabs, page + 1));
            EXPECT_TRUE(platform::testing::Click(*pages[page], IDC_KPV_SET));
            EXPECT_TRUE(platform::testing::TapTitleBarClose(d));
            platform::testing::ProcessEvents();
        });
        driver.When(page == 0 ? UINT(IDD_SET_FOUR_PARAM) : UINT(IDD_KORVEL_HEIGHT_FIT), check);
        EXPECT_TRUE(korvel_test::ChooseFromMenu(*m_frame, ID_COORD_SYSTEM));
    }
    // 设置 → 求转换参数 with a control-point file whose third known north was typed with two digits
    // swapped: 保存 asks about the residuals over the limit first. (The job's zone is the points' own, so
    // that the four parameters solved have a scale near 1.)
    m_frame->m_coordParam.szdCenter = 114.0;
    m_frame->ApplyCoordSysParams();
    m_root.WriteFile("SystemCF/Jobs/vemla/ctl.cot",
                     "A,3381010,522995,42,30.3254501436,114.1422922108,40,0,0,Y,Y,\r\n"
                     "B,3381210,523495,43,30.3300960939,114.1441697444,41,0,0,Y,Y,\r\n"
                     "C,3381501,523095,43,30.3310730523,114.1426713982,41,0,0,Y,Y,\r\n");
    driver.When(CSolveParamDlg::IDD, [&](CDialog &d) {
        driver.When(common::IDD_FILE_OPEN, [](CDialog &open) {
            EXPECT_TRUE(platform::testing::TypeText(open, common::KorvelFileDialogs().openPathEdit,
                                                    L"\\SystemCF\\Jobs\\vemla\\ctl.cot"));
            EXPECT_TRUE(platform::testing::Click(open, IDOK));
        });
        EXPECT_TRUE(platform::testing::Click(d, IDC_KSP_OPEN));
        driver.When(COverLimitDlg::IDD, check);
        EXPECT_TRUE(platform::testing::Click(d, IDC_KSP_SAVE));
        EXPECT_TRUE(platform::testing::Click(d, IDC_KSP_CANCEL));
    });
    EXPECT_TRUE(korvel_test::ChooseFromMenu(*m_frame, ID_SOLVE_PARAMS));
    // 工具 → 坐标管理库 → 查找.
    driver.When(IDD_KORVEL_COORD_LIBRARY, [&](CDialog &d) {
        driver.When(IDD_LIBRARY_FIND, check);
        EXPECT_TRUE(platform::testing::Click(d, IDC_NUMLIB_FIND));
        EXPECT_TRUE(platform::testing::TapTitleBarClose(d)); // no point to take
        platform::testing::ProcessEvents();
    });
    EXPECT_TRUE(korvel_test::ChooseFromMenu(*m_frame, ID_COORD_LIBRARY));
    // Korvel registers its own forms of the shared four- and seven-parameter dialogs, which none of its
    // commands opens (its parameter computations review in the forms above): they are opened here.
    const CCoordSysParam param = korvel::SharedCoordSysParam(m_frame->m_coordParam);
    for (UINT id : {CSetFourParamDlg::IDD, CSetSevenParamDlg::IDD})
        driver.When(id, check);
    CSetFourParamDlg(param, m_frame).DoModal();
    CSetSevenParamDlg(param, m_frame).DoModal();
    EXPECT_EQ(driver.Opened(),
              (std::vector<UINT>{IDD_KORVEL_PARAM_VIEW, IDD_SET_FOUR_PARAM, IDD_KORVEL_PARAM_VIEW,
                                 IDD_KORVEL_HEIGHT_FIT, CSolveParamDlg::IDD, common::IDD_FILE_OPEN,
                                 COverLimitDlg::IDD, IDD_KORVEL_COORD_LIBRARY, IDD_LIBRARY_FIND,
                                 CSetFourParamDlg::IDD, CSetSevenParamDlg::IDD}));
    EXPECT_TRUE(driver.Unexpected().empty());
    EXPECT_TRUE(driver.LeftOpen().empty());
}

TEST_F(KorvelProgram, TheToolsOfItsMenusOpenAndFitTheScreen) {
    platform::testing::ModalDriver driver;
    const auto check = [](CDialog &d) {
        ExpectTemplateOnScreen(d, d.GetTemplateId());
        // 系统信息 has no button: it closes by its title bar's close box.
        if (d.GetDlgItem(IDCANCEL)) {
            EXPECT_TRUE(platform::testing::Click(d, IDCANCEL)) << d.GetTemplateId();
        } else {
            EXPECT_TRUE(platform::testing::TapTitleBarClose(d)) << d.GetTemplateId();
            platform::testing::ProcessEvents();
        }
    };
    driver.When(IDD_ANTENNA_HEIGHT, check);
    driver.When(CSystemInfoDlg::IDD, check);
    driver.When(CSpaceDistDlg::IDD, check);
    driver.When(IDD_MAP_CONVERT, check);
    for (UINT command : {ID_ANTENNA_HEIGHT, ID_SYSTEM_INFO, ID_SPACE_DISTANCE, ID_MAP_CONVERT})
        EXPECT_TRUE(korvel_test::ChooseFromMenu(*m_frame, command)) << command;
    EXPECT_EQ(driver.Opened(), (std::vector<UINT>{IDD_ANTENNA_HEIGHT, CSystemInfoDlg::IDD, CSpaceDistDlg::IDD,
                                                  IDD_MAP_CONVERT}));
    EXPECT_TRUE(driver.LeftOpen().empty());
}

} // namespace
