// The display settings of the running program: the graphic parameters ("测图设置"), layer control, point
// display and graph information, each from its menu item, answered through the modal driver, and checked by
// the job's ".sys" bytes against the settings golden file and by what the map does next.
#include "mapmodel/CDian.h"
#include "mapmodel/MapDisplayState.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/QtWindow.h"
#include "quarno/res/QuarnoResource.h"
#include "quarno/shell/CGraphParamDlg.h"
#include "quarno/shell/ShellGlobals.h"
#include "quarno/view/CSymbolSetDlg.h"
#include "quarno/view/DisplaySettingsDialogs.h"
#include "tests/quarno_program/QuarnoProgramTest.h"

#include <gtest/gtest.h>

#include <QLabel>

#include <fstream>
#include <sstream>

namespace {

using platform::testing::ChooseItem;
using platform::testing::Click;
using platform::testing::ModalDriver;

// Runs the display dialogs of a started program and checks where each setting lands: the job's
// settings file, the shell's globals or the document's m_graph. The fixture starts the program and
// fixes the pick radius; a test then hands Choose a script, which runs while the dialog is open,
// and looks at the results once Choose has returned. The steps inside a test build on each other,
// since a later dialog opens on what an earlier one stored. The places need not agree: layer
// defaults reach the globals without the file, and the point display mode reaches the globals and
// the document but not the file.
constexpr const char *kSysFile = "Program Files/Quarno/Project/ngraph/ngraph.sys";

// Binary mode keeps the "\r\n" line ends, which both the byte comparison and Has depend on. A file
// that cannot be opened gives an empty string, not an error.
std::string Golden() {
    std::ifstream in(std::string(SUITE_TEST_DATA) + "/common/job.sys", std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

class DisplaySettings : public quarno_test::QuarnoProgram {
protected:
    void SetUp() override {
        QuarnoProgram::SetUp();
        // A fatal failure in the base SetUp returns from that function only, so it has to be asked
        // for here before going on.
        if (HasFatalFailure())
            return;
        g_nPickRadius = 1; // the job's "MisPoint"
    }
    std::string Sys() { return m_root.ReadFile(kSysFile); }
    // The line end is part of the search, so "MisPoint=1" does not match "MisPoint=10". The start
    // is not anchored: a key that ends in the wanted text would match too.
    static bool Has(const std::string &file, const std::string &line) {
        return file.find(line + "\r\n") != std::string::npos;
    }
    // The script is registered before the menu item is chosen because the dialog runs inside
    // ChooseFromMenu. The script must therefore close the dialog itself. Locals it captures by
    // reference are filled when this returns.
    void Choose(UINT command, UINT dialog, ModalDriver::Script script) {
        ModalDriver driver;
        driver.When(dialog, std::move(script));
        EXPECT_TRUE(ChooseFromMenu(command));
        EXPECT_EQ(driver.Opened().size(), 1u);
    }
    // Gives the zero-based entry, not the value it stands for. The cast is unchecked, so id must
    // name a combo box.
    static int Selected(CDialog &dlg, int id) {
        return static_cast<CComboBox *>(dlg.GetDlgItem(id))->GetCurSel();
    }
};

TEST_F(DisplaySettings, TheJobsPickRadiusIsTheOneInUseAfterTheNextStart) {
    Choose(ID_MAPPING_SETTINGS, CGraphParamDlg::IDD, [](CDialog &dlg) {
        ChooseItem(dlg, CGraphParamDlg::IDC_PICK_RADIUS, 4);
        Click(dlg, IDOK);
    });
    EXPECT_TRUE(Has(Sys(), "MisPoint=4"));
    Quit();
    // 9 is neither the fixture's 1 nor the chosen 4, so a 4 after Start can only have been read
    // back from the job, not left over in memory.
    g_nPickRadius = 9;
    Start();
    EXPECT_EQ(g_nPickRadius, 4);
}

TEST_F(DisplaySettings, GraphicParametersWriteTheSysFileAsTheGoldenFileHasIt) {
    // Starting from equal bytes makes the next comparison meaningful: OK with nothing touched must
    // leave the file as it was.
    ASSERT_EQ(Sys(), Golden());
    Choose(ID_MAPPING_SETTINGS, CGraphParamDlg::IDD, [](CDialog &dlg) {
        EXPECT_EQ(Selected(dlg, CGraphParamDlg::IDC_ZOOM), 0); // 1.5
        EXPECT_EQ(Selected(dlg, CGraphParamDlg::IDC_PICK_RADIUS), 1);
        EXPECT_EQ(Selected(dlg, CGraphParamDlg::IDC_AUTOSAVE), 0);
        EXPECT_TRUE(dlg.GetDlgItem(CGraphParamDlg::IDC_GRID_STEP)->IsWindowVisible());
        Click(dlg, IDOK);
    });
    EXPECT_EQ(Sys(), Golden());

    // The golden file places with four points: three first, so that four is a change the file must show.
    ASSERT_TRUE(Has(Golden(), "ThreePoint=1"));
    Choose(ID_MAPPING_SETTINGS, CGraphParamDlg::IDD, [](CDialog &dlg) {
        EXPECT_EQ(dlg.IsDlgButtonChecked(CGraphParamDlg::IDC_FOUR_POINT), UINT(BST_CHECKED));
        Click(dlg, CGraphParamDlg::IDC_THREE_POINT);
        Click(dlg, IDOK);
    });
    // The key reads the opposite way to its name: 0 is stored for three points and 1 for four.
    EXPECT_TRUE(Has(Sys(), "ThreePoint=0"));
    EXPECT_EQ(m_doc->m_graph.ThreePoint, 0);

    Choose(ID_MAPPING_SETTINGS, CGraphParamDlg::IDD, [](CDialog &dlg) {
        EXPECT_EQ(dlg.IsDlgButtonChecked(CGraphParamDlg::IDC_THREE_POINT), UINT(BST_CHECKED));
        Click(dlg, CGraphParamDlg::IDC_END_SNAP);
        Click(dlg, CGraphParamDlg::IDC_FOUR_POINT);
        // Entry and stored value differ from list to list: pick radius entry 3 stores 3, zoom
        // entry 5 stores 2.0 and autosave entry 4 stores 5.
        ChooseItem(dlg, CGraphParamDlg::IDC_PICK_RADIUS, 3);
        ChooseItem(dlg, CGraphParamDlg::IDC_ZOOM, 5);
        ChooseItem(dlg, CGraphParamDlg::IDC_AUTOSAVE, 4);
        Click(dlg, IDOK);
    });
    const std::string sys = Sys();
    EXPECT_TRUE(Has(sys, "EndOsnap=1"));
    EXPECT_TRUE(Has(sys, "MisPoint=3"));
    EXPECT_TRUE(Has(sys, "ThreePoint=1"));
    EXPECT_EQ(m_doc->m_graph.ThreePoint, 1);
    EXPECT_TRUE(Has(sys, "ZoomTimes=2.0000000000"));
    EXPECT_TRUE(Has(sys, "nAutoSave=5"));
    EXPECT_EQ(g_nPickRadius, 3);
    EXPECT_EQ(m_doc->m_graph.ZoomTimes, 2.0);
    // A zoom factor of 2.0 opens on its own entry; grid on without a step gives no grid.
    Choose(ID_MAPPING_SETTINGS, CGraphParamDlg::IDD, [](CDialog &dlg) {
        EXPECT_EQ(Selected(dlg, CGraphParamDlg::IDC_ZOOM), 5);
        // The grid is on when the dialog opens, so one click turns it off. The step field hides at
        // once, before OK.
        Click(dlg, CGraphParamDlg::IDC_GRID); // off
        EXPECT_FALSE(dlg.GetDlgItem(CGraphParamDlg::IDC_GRID_STEP)->IsWindowVisible());
        Click(dlg, IDOK);
    });
    EXPECT_TRUE(Has(Sys(), "FenFu=0"));
    EXPECT_EQ(g_nGridSheet, 0);
    // Cancel changes nothing.
    const std::string before = Sys();
    // Compared with a fresh copy of the file, not the golden one, because the steps above have
    // already changed it.
    Choose(ID_MAPPING_SETTINGS, CGraphParamDlg::IDD, [](CDialog &dlg) {
        Click(dlg, CGraphParamDlg::IDC_MID_SNAP);
        Click(dlg, IDCANCEL);
    });
    EXPECT_EQ(Sys(), before);
    EXPECT_EQ(m_doc->m_graph.LineOsnapMid, 0);
}

TEST_F(DisplaySettings, LayerControlStoresOnOkOnly) {
    Choose(ID_LAYER_SETTINGS, CLayerDlg::IDD, [](CDialog &dlg) {
        EXPECT_EQ(dlg.IsDlgButtonChecked(CLayerDlg::kCheckIds[2]), UINT(BST_CHECKED));
        Click(dlg, CLayerDlg::kCheckIds[2]);
        Click(dlg, IDOK);
    });
    // Index 2 of kCheckIds, index 2 of g_layerVisible and the LayerDZX key are one and the same
    // layer.
    EXPECT_EQ(g_layerVisible[2], 0);
    EXPECT_TRUE(Has(Sys(), "LayerDZX=0"));
    // "默认" then cancel: the defaults are in effect, the file keeps what it had.
    Choose(ID_LAYER_SETTINGS, CLayerDlg::IDD, [](CDialog &dlg) {
        // The defaults take effect on this click and the later cancel does not take them back, so
        // memory holds 1 while the file still holds 0.
        Click(dlg, CLayerDlg::IDC_DEFAULTS);
        EXPECT_EQ(dlg.IsDlgButtonChecked(CLayerDlg::kCheckIds[2]), UINT(BST_CHECKED));
        Click(dlg, IDCANCEL);
    });
    EXPECT_EQ(g_layerVisible[2], 1);
    EXPECT_TRUE(Has(Sys(), "LayerDZX=0"));
}

TEST_F(DisplaySettings, PointDisplayAndGraphInformation) {
    Choose(ID_POINT_LABELS, CPointDisplayDlg::IDD, [](CDialog &dlg) {
        Click(dlg, CPointDisplayDlg::kRadioIds[2]);
        Click(dlg, IDOK);
    });
    EXPECT_EQ(g_nPointLabelMode, 2);
    EXPECT_EQ(m_doc->m_graph.bDrawPtNum, 2);
    EXPECT_EQ(Sys(), Golden()); // not written here

    Choose(ID_POINT_LABELS, CPointDisplayDlg::IDD, [](CDialog &dlg) {
        Click(dlg, CPointDisplayDlg::kRadioIds[0]);
        Click(dlg, IDOK);
    });
    Choose(ID_MAP_INFO, CGraphInfoDlg::IDD, [](CDialog &dlg) {
        CString counts, corners;
        dlg.GetDlgItemText(CGraphInfoDlg::kFieldIds[2], counts);
        dlg.GetDlgItemText(CGraphInfoDlg::kFieldIds[4], corners);
        // An empty map reports zero counts and corners at 0.000 rather than leaving the fields
        // blank.
        EXPECT_EQ(counts, CString(L"点:0\t线:0\t控制点:0\n圆:0\t弧:0\t文字注记:0\t线段:0"));
        EXPECT_NE(corners.Find(L"x=0.000,y=0.000"), -1);
        Click(dlg, IDOK);
    });
    m_doc->AddDian(0.0, 0, 1, 500100.0, 2600200.0, 1.0, 0.0);
    Choose(ID_MAP_INFO, CGraphInfoDlg::IDD, [](CDialog &dlg) {
        CString counts, corners;
        dlg.GetDlgItemText(CGraphInfoDlg::kFieldIds[2], counts);
        dlg.GetDlgItemText(CGraphInfoDlg::kFieldIds[4], corners);
        EXPECT_EQ(counts.Left(4), CString(L"点:1\t"));
        // AddDian takes east before north, while the dialog shows north as x and east as y, so
        // 500100 and 2600200 appear swapped.
        EXPECT_NE(corners.Find(L"x=2600200.000,y=500100.000"), -1);
        Click(dlg, IDOK);
    });
}

// 图形信息 names the corners of a map south of the equator (negative north on a grid without false
// northing) and of one west of its grid's origin, as it names those of any other.
TEST_F(DisplaySettings, GraphInformationNamesTheCornersOfAMapInAnyQuadrant) {
    g_nPointLabelMode = 0;
    // All-negative ranges show up an extent that starts from zero: the first map's northern edge
    // would then read 0 instead of -3750000, and the second's eastern edge 0 instead of -900.
    const struct {
        double east0, north0, east1, north1;
        const wchar_t *corners;
    } cases[] = {
        {334000.0, -3750200.0, 334300.0, -3750000.0,
         L"当前图形西南角坐标:\nx=-3750200.000,y=334000.000\n"
         L"当前图形东北角坐标:\nx=-3750000.000,y=334300.000"},
        {-1200.0, 800.0, -900.0, 1000.0,
         L"当前图形西南角坐标:\nx=800.000,y=-1200.000\n当前图形东北角坐标:\nx=1000.000,y=-900.000"},
    };
    for (const auto &c : cases) {
        // Without this the second case would also span the first case's points.
        m_doc->DeleteContents();
        m_doc->AddDian(0.0, 0, 1, c.east0, c.north0, 1.0, 0.0);
        m_doc->AddDian(0.0, 0, 1, c.east1, c.north1, 1.0, 0.0);
        CString corners;
        Choose(ID_MAP_INFO, CGraphInfoDlg::IDD, [&](CDialog &dlg) {
            dlg.GetDlgItemText(CGraphInfoDlg::kFieldIds[4], corners);
            Click(dlg, IDOK);
        });
        // Position 0 means the field begins with these corners; text after them is allowed.
        EXPECT_EQ(corners.Find(c.corners), 0) << corners.str();
    }
}

// 测图设置 (图形参数设置), 图形信息 and 符号设置 open maximised: from the top of the program's screen to its
// bottom, edge to edge. 图形信息 shows the job's map path whole: no part of it runs past its field.
TEST_F(DisplaySettings, TheDisplayDialogsFillTheScreenAndShowTheMapPathWhole) {
    CRect screen;
    m_frame->GetWindowRect(&screen);
    const struct {
        UINT command;
        UINT dialog;
    } cases[] = {{ID_MAPPING_SETTINGS, CGraphParamDlg::IDD},
                 {ID_MAP_INFO, CGraphInfoDlg::IDD},
                 {ID_SYMBOL_SETTINGS, CSymbolSetDlg::IDD}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.dialog);
        CRect placed, bar;
        Choose(c.command, c.dialog, [&](CDialog &dlg) {
            dlg.GetWindowRect(&placed);
            bar = platform::testing::TitleBarRect(dlg);
            if (c.dialog == CGraphInfoDlg::IDD) {
                CString shown;
                CWnd *field = dlg.GetDlgItem(CGraphInfoDlg::kFieldIds[3]);
                field->GetWindowText(shown);
                EXPECT_EQ(shown, L"图形文件:" + m_doc->m_systemParam.strMapPath + L"\n");
                // A short path would fit in any field and prove nothing about wrapping.
                ASSERT_GT(m_doc->m_systemParam.strMapPath.GetLength(), 40);
                const auto *label = platform::detail::WidgetAs<QLabel>(field);
                ASSERT_NE(label, nullptr);
                // The width check catches a piece of text too wide to be broken, the height check
                // wrapped lines that run below the field.
                EXPECT_LE(label->minimumSizeHint().width(), label->width());
                EXPECT_LE(label->heightForWidth(label->width()), label->height());
            }
            EXPECT_TRUE(platform::testing::TapTitleBarClose(dlg));
        });
        EXPECT_EQ(bar.top, screen.top);
        // The dialog's window rectangle leaves out its title bar, so the bar is measured
        // separately and the dialog must start exactly where it ends.
        EXPECT_EQ(placed.top, bar.bottom);
        EXPECT_EQ(placed.left, screen.left);
        EXPECT_EQ(placed.right, screen.right);
        EXPECT_EQ(placed.bottom, screen.bottom);
    }
}

} // namespace
