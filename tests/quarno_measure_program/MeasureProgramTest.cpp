// The measurement modes of the running program's map view, driven as a surveyor drives them: the buttons
// of tool bar 108 and the menu item "面积计算" tapped, presses and drags on the map, the windows answered
// through the modal driver. Checked by what the surveyor sees: the map's window, the texts of the windows,
// the survey point list and the report file on the device.
#include "mapmodel/CDian.h"
#include "mapmodel/CPline.h"
#include "mapmodel/CSurveyPointArray.h"
#include "mapmodel/MapDisplayState.h"
#include "platform/CodePage.h"
#include "platform/DevicePath.h"
#include "platform/FileSystem.h"
#include "platform/Utf8.h"
#include "platform/testing/ExternalTools.h"
#include "platform/testing/ReferenceTool.h"
#include "platform/testing/ScriptedMessageBox.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "quarno/res/QuarnoResource.h"
#include "quarno/shell/ShellGlobals.h"
#include "quarno/view/CAreaMeasureDlg.h"
#include "quarno/view/MeasureDialogs.h"
#include "tests/quarno_mapedit_program/ToolButtons.h"
#include "tests/quarno_program/KeyedEntry.h"
#include "tests/quarno_program/QuarnoProgramTest.h"

#include <gtest/gtest.h>

#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>

namespace {
namespace measure_program_test {

using platform::testing::Click;
using platform::testing::ModalDriver;
using platform::testing::ScriptedMessageBox;
using platform::testing::TypeText;

// Pixel (x, y) of the view is the map point (east 1000 + x, north 2000 - y).
constexpr double kLeft = 1000.0;
constexpr double kTop = 2000.0;

std::wstring Text(CWnd &dlg, int id) {
    CString text;
    dlg.GetDlgItemText(id, text);
    return text.str();
}

class MeasureModes : public quarno_test::QuarnoProgram {
protected:
    void SetUp() override {
        QuarnoProgram::SetUp();
        if (HasFatalFailure())
            return;
        CGraphSettings &graph = m_doc->m_graph;
        graph.ToolBarOperation = graph.ToolBarDraw = graph.ToolBarEdit = graph.ToolBarGps = 1;
        m_frame->LayoutBars(1, 1, 1, 1);
        graph.EndOsnap = graph.MinOsnap = graph.LineOsnapMid = graph.LineOsnapVer = 0;
        g_nPickRadius = 5;
        g_nPointLabelMode = 1;
        SetMapping();
        m_doc->SetModifiedFlag(FALSE);
    }
    void TearDown() override {
        g_surveyPoints.SetSize(0);
        QuarnoProgram::TearDown();
    }

    void SetMapping() const {
        g_dMapScale = g_dPrevMapScale = m_metresPerPixel;
        g_dMapLeft = g_dPrevMapLeft = kLeft;
        g_dMapTop = g_dPrevMapTop = kTop + m_topShift;
    }
    // Where the map point (east 1000 + x, north 2000 - y) shows on the view.
    CPoint ViewPixel(int x, int y) const {
        return CPoint(int(x / m_metresPerPixel), int((y + m_topShift) / m_metresPerPixel));
    }
    // Metres a pixel of the view, and metres the view's top lies north of north 2000.
    double m_metresPerPixel = 1.0;
    double m_topShift = 0.0;
    // A survey point shown at pixel (x, y).
    static void AddSurveyPoint(int number, int x, int y, double height, int attribute = 1) {
        CSurveyPoint p;
        p.number = number;
        p.name.Format(L"P%d", number);
        p.attribute = attribute;
        p.east = kLeft + x;
        p.north = kTop - y;
        p.height = height;
        g_surveyPoints.Add(p);
    }
    void Button(UINT id) { TapToolButton(*m_frame, id); }
    void Tap(int x, int y) { platform::testing::Tap(*m_view, ViewPixel(x, y)); }
    void Drag(CPoint from, CPoint to) {
        platform::testing::PressStylus(*m_view, from);
        platform::testing::MoveStylus(*m_view, CPoint((from.x + to.x) / 2, (from.y + to.y) / 2), true);
        platform::testing::MoveStylus(*m_view, to, true);
        platform::testing::ReleaseStylus(*m_view, to);
    }
    bool Pressed(UINT id) { return m_frame->GetOperationBar().IsButtonPressed(id) != FALSE; }
};

TEST_F(MeasureModes, PanButtonTogglesAndADragMovesTheMapWithTheStylus) {
    Button(ID_PAN_MODE);
    EXPECT_EQ(m_view->GetMeasureMode(), 1);
    EXPECT_TRUE(Pressed(ID_PAN_MODE));
    SetMapping();
    Drag(CPoint(50, 60), CPoint(80, 100));
    // The map point under the press follows the stylus: 30 pixels right and 40 down.
    EXPECT_DOUBLE_EQ(g_dMapLeft, kLeft - 30.0);
    EXPECT_DOUBLE_EQ(g_dMapTop, kTop + 40.0);
    EXPECT_DOUBLE_EQ(g_dMapScale, 1.0);
    EXPECT_DOUBLE_EQ(g_dPrevMapLeft, kLeft);
    // One undo step brings the view back.
    ASSERT_EQ(m_doc->Undo(), 1);
    EXPECT_DOUBLE_EQ(g_dMapLeft, kLeft);
    EXPECT_DOUBLE_EQ(g_dMapTop, kTop);
    // Pressed again: no mode, the button released, presses go to the tools again.
    Button(ID_PAN_MODE);
    EXPECT_EQ(m_view->GetMeasureMode(), 0);
    EXPECT_FALSE(Pressed(ID_PAN_MODE));
}

TEST_F(MeasureModes, ZoomWindowMakesTheDraggedRectangleTheView) {
    Button(ID_ZOOM_WINDOW_MODE);
    EXPECT_EQ(m_view->GetMeasureMode(), 2);
    EXPECT_TRUE(Pressed(ID_ZOOM_WINDOW_MODE));
    SetMapping();
    CRect client;
    m_view->GetClientRect(&client);
    const int w = client.Width(), h = client.Height();
    ASSERT_GT(w, 100);
    // A rectangle half the width and a quarter of the height: the width decides the scale.
    Drag(CPoint(w / 2, 40), CPoint(10, 40 + h / 4));
    EXPECT_DOUBLE_EQ(g_dMapLeft, kLeft + 10);
    EXPECT_DOUBLE_EQ(g_dMapTop, kTop - 40);
    EXPECT_DOUBLE_EQ(g_dMapScale, double(float(double(w / 2 - 10) / w)));
    // A press without a drag keeps the scale and puts the pressed point at the top left.
    SetMapping();
    Drag(CPoint(30, 70), CPoint(30, 70));
    EXPECT_DOUBLE_EQ(g_dMapScale, 1.0);
    EXPECT_DOUBLE_EQ(g_dMapLeft, kLeft + 30);
    EXPECT_DOUBLE_EQ(g_dMapTop, kTop - 70);
    Button(ID_ZOOM_WINDOW_MODE);
    EXPECT_EQ(m_view->GetMeasureMode(), 0);
    EXPECT_FALSE(Pressed(ID_ZOOM_WINDOW_MODE));
}

TEST_F(MeasureModes, CoordinateQueryShowsThePressedPointOnceAndNamesASurveyPoint) {
    AddSurveyPoint(7, 40, 50, 12.5);
    Button(ID_QUERY_COORDINATES);
    EXPECT_TRUE(Pressed(ID_QUERY_COORDINATES));
    SetMapping();
    CString title, north, east, height;
    {
        ModalDriver driver;
        driver.When(CCoordQueryDlg::IDD, [&](CDialog &dlg) {
            dlg.GetWindowText(title);
            north = Text(dlg, CCoordQueryDlg::IDC_NORTH);
            east = Text(dlg, CCoordQueryDlg::IDC_EAST);
            height = Text(dlg, CCoordQueryDlg::IDC_HEIGHT);
            Click(dlg, IDOK);
        });
        Tap(41, 51);
    }
    EXPECT_EQ(title, CString(L"第（7）点"));
    EXPECT_EQ(north, CString(L"1950.000"));
    EXPECT_EQ(east, CString(L"1040.000"));
    EXPECT_EQ(height, CString(L"12.500"));
    // One press per command: the mode ends and its button is released.
    EXPECT_EQ(m_view->GetMeasureMode(), 0);
    EXPECT_FALSE(Pressed(ID_QUERY_COORDINATES));
    // Off any survey point the title is the plain one.
    Button(ID_QUERY_COORDINATES);
    SetMapping();
    {
        ModalDriver driver;
        driver.When(CCoordQueryDlg::IDD, [&](CDialog &dlg) {
            dlg.GetWindowText(title);
            north = Text(dlg, CCoordQueryDlg::IDC_NORTH);
            Click(dlg, IDOK);
        });
        Tap(100, 120);
    }
    EXPECT_EQ(title, CString(L"查询坐标"));
    EXPECT_EQ(north, CString(L"1880.000"));
    EXPECT_FALSE(m_doc->IsModified()) << "a query is no edit";
}

TEST_F(MeasureModes, AzimuthWindowMeasuresBetweenPressedAndTypedPoints) {
    AddSurveyPoint(1, 20, 100, 10.0);
    AddSurveyPoint(2, 50, 60, 0.0);  // 30 m east, 40 m north of point 1, no height
    AddSurveyPoint(3, 20, 20, 13.0); // due north of point 1
    Button(ID_AZIMUTH_DISTANCE);
    platform::testing::ProcessEvents(); // the window beside the map becomes the active one
    SetMapping();
    ASSERT_NE(g_pAzimuthDlg, nullptr);
    CAzimuthDistanceDlg &dlg = *g_pAzimuthDlg;
    using A = CAzimuthDistanceDlg;
    // The window opens with the first number field in focus: the first press fills point 1.
    ASSERT_EQ(dlg.m_nFocusField, 1);
    Tap(20, 100);
    EXPECT_EQ(Text(dlg, A::IDC_NUMBER1), L"1");
    EXPECT_EQ(Text(dlg, A::IDC_X1), L"1900.000");
    EXPECT_EQ(Text(dlg, A::IDC_Y1), L"1020.000");
    // The focus moved on to the second point.
    Tap(50, 60);
    EXPECT_EQ(Text(dlg, A::IDC_NUMBER2), L"2");
    EXPECT_EQ(Text(dlg, A::IDC_DISTANCE), L"50.000");
    // atan2(30, 40) = 36.8698976 degrees = 36°52'11.63".
    EXPECT_EQ(Text(dlg, A::IDC_DEGREES), L"36");
    EXPECT_EQ(Text(dlg, A::IDC_MINUTES), L"52");
    EXPECT_EQ(Text(dlg, A::IDC_SECONDS), L"12");
    EXPECT_TRUE(Text(dlg, A::IDC_SLOPE).empty()) << "point 2 has no height";
    // Typed numbers and "计算": the slope distance always.
    TypeText(dlg, A::IDC_NUMBER2, L"3");
    Click(dlg, A::IDC_COMPUTE);
    EXPECT_EQ(Text(dlg, A::IDC_DISTANCE), L"80.000");
    EXPECT_EQ(Text(dlg, A::IDC_SLOPE), L"80.056");
    EXPECT_EQ(Text(dlg, A::IDC_DEGREES), L"360");
    EXPECT_EQ(Text(dlg, A::IDC_MINUTES), L"00");
    // A number nobody has empties its point and the results.
    TypeText(dlg, A::IDC_NUMBER2, L"99");
    Click(dlg, A::IDC_COMPUTE);
    EXPECT_TRUE(Text(dlg, A::IDC_X2).empty());
    EXPECT_TRUE(Text(dlg, A::IDC_DISTANCE).empty());
    EXPECT_FALSE(m_doc->IsModified());
    // "取消" closes the window; presses then do nothing until another mode is chosen.
    Click(dlg, IDCANCEL);
    platform::testing::ProcessEvents();
    EXPECT_EQ(g_pAzimuthDlg, nullptr);
    EXPECT_EQ(m_view->GetMeasureMode(), 4);
    Tap(20, 100);
    EXPECT_EQ(m_doc->GetEntities().CountLive(1), 0);
}

// A point number typed for "计算" is one whole number, as "加入" of the area window takes it: a text that
// is none ("2.9" for 29, a decimal comma, an exponent, letters after the digits) is refused with the class
// library's message, the text kept and nothing measured, never read as the number its first digits make;
// an empty field names no point.
TEST_F(MeasureModes, AzimuthWindowRefusesAPointNumberThatIsNoWholeNumber) {
    AddSurveyPoint(1, 20, 100, 10.0);
    AddSurveyPoint(2, 50, 60, 0.0);
    AddSurveyPoint(3, 20, 20, 13.0);
    Button(ID_AZIMUTH_DISTANCE);
    platform::testing::ProcessEvents();
    SetMapping();
    ASSERT_NE(g_pAzimuthDlg, nullptr);
    CAzimuthDistanceDlg &dlg = *g_pAzimuthDlg;
    using A = CAzimuthDistanceDlg;
    quarno_test::TypeKeys(dlg, A::IDC_NUMBER1, L"1");
    const struct {
        const wchar_t *typed;
        const wchar_t *refusal;  // nullptr: taken
        const wchar_t *distance; // shown after it (by hand: point 3 lies 80 m north of point 1)
    } cases[] = {
        {L"3", nullptr, L"80.000"},
        {L"2.9", L"请输入一个整数。", L"80.000"},
        {L"1,5", L"请输入一个整数。", L"80.000"},
        {L"2e0", L"请输入一个整数。", L"80.000"},
        {L"2a", L"请输入一个整数。", L"80.000"},
        {L"", nullptr, L""},
        {L"2", nullptr, L"50.000"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(platform::ToUtf8(c.typed));
        ScriptedMessageBox boxes;
        quarno_test::TypeKeys(dlg, A::IDC_NUMBER2, c.typed);
        quarno_test::TapButton(dlg, A::IDC_COMPUTE);
        if (c.refusal) {
            ASSERT_EQ(boxes.Shown().size(), 1u);
            EXPECT_EQ(boxes.Shown()[0].text, CString(c.refusal));
        } else {
            EXPECT_TRUE(boxes.Shown().empty());
        }
        EXPECT_EQ(Text(dlg, A::IDC_NUMBER2), std::wstring(c.typed));
        EXPECT_EQ(Text(dlg, A::IDC_DISTANCE), std::wstring(c.distance));
    }
    quarno_test::TapButton(dlg, IDCANCEL);
    platform::testing::ProcessEvents();
}

TEST_F(MeasureModes, PointAttributesEditHeightAndDisplayFlags) {
    AddSurveyPoint(4, 60, 60, 5.0, 12);
    // The program offers no menu item, button or key for this mode: the command goes to the view.
    m_view->SendMessage(WM_COMMAND, ID_POINT_ATTRIBUTES, 0);
    EXPECT_EQ(m_view->GetMeasureMode(), 11);
    int noHeight = -1, noModel = -1;
    {
        ModalDriver driver;
        driver.When(CPointAttributeDlg::IDD, [&](CDialog &dlg) {
            noHeight = dlg.IsDlgButtonChecked(CPointAttributeDlg::IDC_NO_HEIGHT);
            noModel = dlg.IsDlgButtonChecked(CPointAttributeDlg::IDC_NO_MODEL);
            // Both ticked: a tap on each clears it.
            Click(dlg, CPointAttributeDlg::IDC_NO_HEIGHT);
            Click(dlg, CPointAttributeDlg::IDC_NO_MODEL);
            TypeText(dlg, CPointAttributeDlg::IDC_HEIGHT, L"7.25");
            Click(dlg, IDOK);
        });
        Tap(60, 60);
        // A press off every survey point opens nothing.
        Tap(150, 100);
    }
    EXPECT_EQ(noHeight, 1);
    EXPECT_EQ(noModel, 1);
    EXPECT_EQ(g_surveyPoints[0].attribute, 1);
    EXPECT_DOUBLE_EQ(g_surveyPoints[0].height, 7.25);
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_EQ(m_view->GetMeasureMode(), 11);
}

// Labelled by height, a survey point a tenth of a millimetre below zero reads "0.0" on the map, not "-0.0":
// the map shows the same pixels for it as for one a tenth of a millimetre above; one 0.1 m below reads
// "-0.1", which differs.
TEST_F(MeasureModes, AHeightThatRoundsToZeroIsLabelledWithoutASign) {
    g_nPointLabelMode = 3;
    const auto shown = [&](double height) {
        g_surveyPoints.SetSize(0);
        AddSurveyPoint(7, 100, 100, height);
        m_view->Invalidate();
        platform::testing::ProcessEvents();
        int width = 0, rows = 0;
        return platform::testing::ShownPixels(*m_view, &width, &rows);
    };
    const std::vector<COLORREF> above = shown(0.0001);
    const std::vector<COLORREF> below = shown(-0.0001);
    const std::vector<COLORREF> tenthBelow = shown(-0.1);
    EXPECT_TRUE(above == below) << "the label of -0.0001 m is not the label of 0.0001 m";
    EXPECT_FALSE(above == tenthBelow);
    g_nPointLabelMode = 1;
}

// The height of the attribute window goes into the map file with the survey point. A height no map can
// hold (1e39, which the file's single precision makes an infinity) or no number at all is refused where
// it is typed, and the point keeps its height; one the map holds is there after a save and the next start
// as it was typed.
TEST_F(MeasureModes, APointAttributeHeightIsRefusedOrKeptAcrossARestartAsTyped) {
    const struct {
        const wchar_t *typed;
        const wchar_t *refusal; // nullptr: taken
        double height;          // what the point holds then, and after the next start
    } cases[] = {
        {L"1e39", L"请输入一个介于 -1000000000 和 1000000000 之间的数。", 5.0},
        {L"-5", nullptr, -5.0},
        {L"1e9", nullptr, 1e9},
        {L"", L"请输入一个数字。", 5.0},
        {L"七米", L"请输入一个数字。", 5.0},
    };
    for (int i = 0; i < int(std::size(cases)); ++i)
        AddSurveyPoint(i + 1, 20 + 40 * i, 60, 5.0);
    // No menu item, button or key carries this mode: the command goes to the view.
    m_view->SendMessage(WM_COMMAND, ID_POINT_ATTRIBUTES, 0);
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const auto &c = cases[i];
        SCOPED_TRACE(platform::ToUtf8(c.typed));
        ScriptedMessageBox boxes;
        ModalDriver driver;
        driver.When(CPointAttributeDlg::IDD, [&](CDialog &dlg) {
            if (c.typed[0] > 0x7F)
                TypeText(dlg, CPointAttributeDlg::IDC_HEIGHT, c.typed); // no key types a Chinese character
            else
                quarno_test::TypeKeys(dlg, CPointAttributeDlg::IDC_HEIGHT, c.typed);
            quarno_test::TapButton(dlg, IDOK);
            if (dlg.IsWindowVisible())
                quarno_test::TapButton(dlg, IDCANCEL);
        });
        platform::testing::TapAt(*m_view, CPoint(20 + 40 * i, 60));
        EXPECT_EQ(driver.Opened().size(), 1u);
        EXPECT_TRUE(driver.LeftOpen().empty());
        if (c.refusal) {
            ASSERT_EQ(boxes.Shown().size(), 1u);
            EXPECT_EQ(boxes.Shown()[0].text, CString(c.refusal));
        } else {
            EXPECT_TRUE(boxes.Shown().empty());
        }
        EXPECT_EQ(g_surveyPoints[i].height, c.height);
    }
    m_doc->SetModifiedFlag(TRUE);
    Quit();
    Start();
    ASSERT_EQ(g_surveyPoints.GetSize(), int(std::size(cases))) << "a point left out at the opening";
    for (int i = 0; i < int(std::size(cases)); ++i)
        EXPECT_EQ(g_surveyPoints[i].height, cases[i].height) << platform::ToUtf8(cases[i].typed);
}

// ---- The area window -----------------------------------------------------------------------------------

class AreaWindow : public MeasureModes {
protected:
    // The area window covers the map's top 45 pixels: the surveyor taps below it, on a map shown at 2 m a
    // pixel with the test's points 50 pixels down.
    AreaWindow() {
        m_metresPerPixel = 2.0;
        m_topShift = 100.0;
    }
    CAreaMeasureDlg &Open() {
        EXPECT_TRUE(ChooseFromMenu(ID_AREA_CALC));
        SetMapping();
        EXPECT_NE(g_pAreaDlg, nullptr);
        return *g_pAreaDlg;
    }

    struct TypedNumbers {
        const wchar_t *typed;
        const wchar_t *refusal; // nullptr: taken
        std::size_t rows;       // the list's rows after it
    };
    // Each text typed into the field and the button tapped: refused with its message and the text kept,
    // or taken without one; the list's rows after each.
    static void TypeEach(CAreaMeasureDlg &dlg, int field, int button,
                         const std::vector<TypedNumbers> &cases) {
        for (const TypedNumbers &c : cases) {
            SCOPED_TRACE(platform::ToUtf8(c.typed));
            ScriptedMessageBox boxes;
            quarno_test::TypeKeys(dlg, field, c.typed);
            quarno_test::TapButton(dlg, button);
            if (c.refusal) {
                ASSERT_EQ(boxes.Shown().size(), 1u);
                EXPECT_EQ(boxes.Shown()[0].text, CString(c.refusal));
                EXPECT_EQ(Text(dlg, field), std::wstring(c.typed));
            } else {
                EXPECT_TRUE(boxes.Shown().empty());
            }
            EXPECT_EQ(dlg.Rows().size(), c.rows);
        }
    }
};

TEST_F(AreaWindow, PressedPointsGiveTheAreaAndTheReportFileOnTheDevice) {
    AddSurveyPoint(1, 0, 100, 1.0);
    AddSurveyPoint(2, 0, 0, 2.0);
    CAreaMeasureDlg &dlg = Open();
    EXPECT_EQ(m_view->GetMeasureMode(), 5);
    // A 40 m by 100 m rectangle: two survey points and two plain map points.
    Tap(0, 100);
    Tap(0, 0);
    Tap(40, 0);
    Tap(40, 100);
    const std::vector<CString> rows = dlg.Rows();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], CString(L"1: 1900.000    1000.000    1.000    "));
    EXPECT_EQ(rows[2], CString(L"0: 2000.000    1040.000    0.000    "));
    Click(dlg, CAreaMeasureDlg::IDC_COMPUTE);
    EXPECT_EQ(Text(dlg, CAreaMeasureDlg::IDC_AREA), L"4000.000平方米,6.0000亩");
    EXPECT_FALSE(m_doc->IsModified()) << "measuring is no edit";

    ScriptedMessageBox boxes;
    boxes.Answer(IDOK);
    boxes.Answer(IDOK);
    Click(dlg, CAreaMeasureDlg::IDC_SAVE);
    Click(dlg, CAreaMeasureDlg::IDC_SAVE);
    const auto shown = boxes.Shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].caption, CString(L"提示"));
    EXPECT_EQ(shown[0].Icon(), UINT(MB_ICONINFORMATION));
    EXPECT_EQ(shown[0].text.Find(L"文件保存成功!\r\n请查看文件名:\\Program Files\\Quarno\\area"), 0);
    // Two reports in the same second do not share a file: both are there.
    std::vector<std::string> names;
    for (const auto &e : std::filesystem::directory_iterator(m_root.HostPath("Program Files/Quarno")))
        if (e.path().extension() == ".htm")
            names.push_back(e.path().filename().string());
    EXPECT_EQ(names.size(), 2u);
    std::string bytes;
    ASSERT_TRUE(platform::ReadWholeFile(dlg.m_strReportPath, bytes));
    // Read by a real HTML reader: the point table and the result table.
    QTextDocument html;
    html.setHtml(QString::fromStdWString(platform::FromGbk(bytes).str()));
    std::vector<QTextTable *> tables;
    for (QTextFrame *f : html.rootFrame()->childFrames())
        if (auto *t = qobject_cast<QTextTable *>(f))
            tables.push_back(t);
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(tables[0]->rows(), 5);
    EXPECT_EQ(tables[0]->cellAt(1, 0).firstCursorPosition().block().text().trimmed(), QString("1"));
    EXPECT_EQ(tables[0]->cellAt(3, 2).firstCursorPosition().block().text().trimmed(), QString("1040.000"));
    EXPECT_EQ(tables[1]->cellAt(0, 1).firstCursorPosition().block().text().trimmed(), QString("4000.0000"));
    EXPECT_EQ(tables[1]->cellAt(1, 1).firstCursorPosition().block().text().trimmed(), QString("6.0000"));
    // A browser's reader takes the code page from the page itself: the Chinese labels come back.
    if (!platform::testing::HaveCommand("xmllint --version"))
        SUITE_REFERENCE_MISSING("xmllint is missing (libxml2-utils; scripts/deps installs it)");
    const std::string file =
        platform::testing::ShellWord(platform::MapHandheldPath(dlg.m_strReportPath.GetString())->string());
    EXPECT_EQ(platform::testing::RunCommandLine(
                  "xmllint --html --xpath 'normalize-space(//table[2]/tr[2]/th)' " + file),
              "面积(亩)");
    EXPECT_EQ(platform::testing::RunCommandLine(
                  "xmllint --html --xpath 'normalize-space(//table[1]/tr[1]/th[3])' " + file),
              "东坐标");
}

// A height, coordinate or area that rounds to zero at the report's decimals is written without a sign, as
// every output of the programs writes it: -0.0001 m is "0.000", -0.0006 m "-0.001". Read by xmllint's
// HTML reader.
TEST_F(AreaWindow, TheReportWritesAValueThatRoundsToZeroWithoutASign) {
    if (!platform::testing::HaveCommand("xmllint --version"))
        SUITE_REFERENCE_MISSING("xmllint is missing (libxml2-utils; scripts/deps installs it)");
    AddSurveyPoint(1, 0, 100, -0.0001);
    AddSurveyPoint(2, 0, 0, -0.0004);
    AddSurveyPoint(3, 40, 0, -0.0006);
    CAreaMeasureDlg &dlg = Open();
    quarno_test::TypeKeys(dlg, CAreaMeasureDlg::IDC_BATCH_TEXT, L"1-3");
    quarno_test::TapButton(dlg, CAreaMeasureDlg::IDC_BATCH);
    ASSERT_EQ(dlg.Rows().size(), 3u);
    ScriptedMessageBox boxes;
    quarno_test::TapButton(dlg, CAreaMeasureDlg::IDC_SAVE);
    ASSERT_FALSE(dlg.m_strReportPath.IsEmpty());
    const std::string file =
        platform::testing::ShellWord(platform::MapHandheldPath(dlg.m_strReportPath.GetString())->string());
    const auto cell = [&](int row, int column) {
        return platform::testing::RunCommandLine("xmllint --html --xpath 'normalize-space(//table[1]/tr[" +
                                                 std::to_string(row + 1) + "]/td[" + std::to_string(column) +
                                                 "])' " + file);
    };
    EXPECT_EQ(cell(1, 4), "0.000");
    EXPECT_EQ(cell(2, 4), "0.000");
    EXPECT_EQ(cell(3, 4), "-0.001");
    quarno_test::TapButton(dlg, IDCANCEL);
}

// The report states the area of the corners it lists, also when corners were added, taken out or put in
// another order after "计算": read back by Python's HTML parser, its area is the shoelace area of its own
// corner table.
TEST_F(AreaWindow, TheReportStatesTheAreaOfTheCornersItLists) {
    if (!platform::testing::HaveCommand("python3 -c 'import html.parser'"))
        SUITE_REFERENCE_MISSING("python3 is missing");
    CAreaMeasureDlg &dlg = Open();
    // A 40 m by 100 m rectangle, computed; then a fifth corner tapped, and then the first row cut and
    // put back second (a self-crossing order).
    for (CPoint corner : {CPoint(0, 100), CPoint(0, 0), CPoint(40, 0), CPoint(40, 100)})
        Tap(corner.x, corner.y);
    Click(dlg, CAreaMeasureDlg::IDC_COMPUTE);
    ASSERT_EQ(Text(dlg, CAreaMeasureDlg::IDC_AREA), L"4000.000平方米,6.0000亩");
    const std::function<void()> changes[] = {
        [&] { Tap(20, 120); },
        [&] {
            ASSERT_TRUE(platform::testing::DoubleTapItem(dlg, CAreaMeasureDlg::IDC_LIST, 0));
            ASSERT_TRUE(platform::testing::ChooseItem(dlg, CAreaMeasureDlg::IDC_LIST, 1));
            Click(dlg, CAreaMeasureDlg::IDC_PASTE);
        },
    };
    for (const auto &change : changes) {
        change();
        ScriptedMessageBox boxes;
        boxes.Answer(IDOK);
        Click(dlg, CAreaMeasureDlg::IDC_SAVE);
        ASSERT_FALSE(dlg.m_strReportPath.IsEmpty());
        const std::string file = platform::testing::ShellWord(
            platform::MapHandheldPath(dlg.m_strReportPath.GetString())->string());
        const std::string read = platform::testing::RunCommandLine(
            "python3 " +
            platform::testing::ShellWord(SUITE_SOURCE_DIR
                                         "/tests/quarno_measure_program/area_report_check.py") +
            " " + file);
        const std::size_t lineEnd = read.find('\n');
        ASSERT_NE(lineEnd, std::string::npos) << read;
        EXPECT_EQ(read.substr(lineEnd + 1), read.substr(0, lineEnd)) << "corners' area, then the stated one";
    }
}

TEST_F(AreaWindow, AReportThatCannotBeWrittenIsReportedAsAFailure) {
    AddSurveyPoint(1, 0, 100, 1.0);
    CAreaMeasureDlg &dlg = Open();
    Tap(0, 100);
    // The program's folder is not a folder: a file stands in its way.
    m_root.WriteFile("blocked", "a file, not a folder");
    m_doc->m_strProgramFolder = L"\\blocked\\";
    ScriptedMessageBox boxes;
    boxes.Answer(IDOK);
    Click(dlg, CAreaMeasureDlg::IDC_SAVE);
    const auto shown = boxes.Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text.Find(L"文件保存失败!"), 0);
    EXPECT_EQ(shown[0].text.Find(L"成功"), -1);
    EXPECT_TRUE(dlg.m_strReportPath.IsEmpty());
}

TEST_F(AreaWindow, PickedClosedLineAndCircleShowTheirAreaAtOnce) {
    // A closed polyline of 666.67 m²: 10 m by 66.667 m, its top edge on pixel row 10.
    PlineVertex v;
    v.east = kLeft + 10;
    v.north = kTop - 10;
    CPline *line = m_doc->AddPline(164100.0, 0, 1, v, 1, 0, 1);
    for (auto [de, dn] : {std::pair{10.0, 0.0}, {10.0, -66.667}, {0.0, -66.667}}) {
        PlineVertex w = v;
        w.east += de;
        w.north += dn;
        line->AddVertex(w);
    }
    line->m_nClosed = 1;
    // A circle of radius 10 around pixel (100, 150).
    m_doc->AddCircle(164100.0, 0, 1, DocPoint{kLeft + 90, kTop - 150, 0},
                     DocPoint{kLeft + 100, kTop - 140, 0}, DocPoint{kLeft + 110, kTop - 150, 0}, 1, 0, 0);
    CAreaMeasureDlg &dlg = Open();
    Click(dlg, CAreaMeasureDlg::IDC_CLOSED_LINE);
    Tap(15, 10);
    EXPECT_EQ(Text(dlg, CAreaMeasureDlg::IDC_AREA), L"666.670平方米,1.000亩");
    EXPECT_EQ(dlg.Rows().size(), 4u);
    // The same rows through "计算": four decimals of mu with the other factor.
    Click(dlg, CAreaMeasureDlg::IDC_COMPUTE);
    EXPECT_EQ(Text(dlg, CAreaMeasureDlg::IDC_AREA), L"666.670平方米,1.0000亩");
    // The circle shows its own area and keeps it for the report.
    Tap(100, 140);
    EXPECT_EQ(Text(dlg, CAreaMeasureDlg::IDC_AREA), L"314.159");
    EXPECT_NEAR(dlg.m_dArea, 100 * 3.141592653589793, 1e-9);
    EXPECT_EQ(dlg.Rows().size(), 0u) << "a closed-line press starts the list afresh";
    // "选线" adds the vertices last to first with "减小方向".
    Click(dlg, CAreaMeasureDlg::IDC_CLOSED_LINE);
    Click(dlg, CAreaMeasureDlg::IDC_LINE);
    Click(dlg, CAreaMeasureDlg::IDC_DESCENDING);
    Tap(15, 10);
    const std::vector<CString> rows = dlg.Rows();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].Left(20), CString(L"0: 1923.333    1010."));
}

// A batch field that is no whole number or range adds no point: "1e3" is not point 1 (nor 1000), "1.5" not
// point 1, "2-x" not point 2. The class library's message names it, and the whole text adds nothing; typed
// right, the same text adds its points.
TEST_F(AreaWindow, ABatchFieldThatIsNoWholeNumberAddsNoPoint) {
    for (int i = 1; i <= 8; ++i)
        AddSurveyPoint(100 + i, 10 * i, 10, 0.0);
    CAreaMeasureDlg &dlg = Open();
    TypeEach(dlg, CAreaMeasureDlg::IDC_BATCH_TEXT, CAreaMeasureDlg::IDC_BATCH,
             {
                 {L"1e3", L"请输入一个整数。", 0},
                 {L"1.5", L"请输入一个整数。", 0},
                 {L"4,2-x", L"请输入一个整数。", 0},
                 {L"3,1e3", L"请输入一个整数。", 0},
                 {L"1000", nullptr, 0},
                 {L"3,5-6", nullptr, 3},
             });
    const std::vector<CString> rows = dlg.Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].Left(4), CString(L"103:"));
    EXPECT_EQ(rows[2].Left(4), CString(L"106:"));
    quarno_test::TapButton(dlg, IDCANCEL);
}

// The single point number field takes one whole number, as the batch field does: "1,5" is not point 1 and
// "2.9" not point 2.
TEST_F(AreaWindow, APointNumberThatIsNoWholeNumberAddsNoPoint) {
    for (int i = 1; i <= 5; ++i)
        AddSurveyPoint(i, 10 * i, 10, 0.0);
    CAreaMeasureDlg &dlg = Open();
    TypeEach(dlg, CAreaMeasureDlg::IDC_NUMBER, CAreaMeasureDlg::IDC_ADD_NUMBER,
             {
                 {L"1,5", L"请输入一个整数。", 0},
                 {L"2.9", L"请输入一个整数。", 0},
                 {L"1e3", L"请输入一个整数。", 0},
                 {L"", L"请输入一个整数。", 0},
                 {L"99", nullptr, 0},
                 {L"5", nullptr, 1},
             });
    ASSERT_EQ(dlg.Rows().size(), 1u);
    EXPECT_EQ(dlg.Rows()[0].Left(2), CString(L"5:"));
    quarno_test::TapButton(dlg, IDCANCEL);
}

TEST_F(AreaWindow, BatchNumbersCutAndPasteReorderTheRows) {
    for (int i = 1; i <= 8; ++i)
        AddSurveyPoint(100 + i, 10 * i, 10, 0.0);
    CAreaMeasureDlg &dlg = Open();
    TypeText(dlg, CAreaMeasureDlg::IDC_BATCH_TEXT, L"1,3,5-7");
    Click(dlg, CAreaMeasureDlg::IDC_BATCH);
    std::vector<CString> rows = dlg.Rows();
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[1].Left(4), CString(L"103:"));
    EXPECT_EQ(rows[4].Left(4), CString(L"107:"));
    // A number below 1 or beyond the list ends the batch instead of reading outside the list.
    for (const wchar_t *batch : {L"0,1", L"2-1", L"9", L"-3"}) {
        TypeText(dlg, CAreaMeasureDlg::IDC_BATCH_TEXT, batch);
        Click(dlg, CAreaMeasureDlg::IDC_BATCH);
        EXPECT_EQ(dlg.Rows().size(), 5u) << CString(batch).GetString();
    }
    // Cut the first row with a double tap, select the last and put it before it.
    ASSERT_TRUE(platform::testing::DoubleTapItem(dlg, CAreaMeasureDlg::IDC_LIST, 0));
    EXPECT_EQ(dlg.Rows().size(), 4u);
    ASSERT_TRUE(platform::testing::ChooseItem(dlg, CAreaMeasureDlg::IDC_LIST, 3));
    Click(dlg, CAreaMeasureDlg::IDC_PASTE);
    rows = dlg.Rows();
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[3].Left(4), CString(L"101:"));
    EXPECT_EQ(rows[4].Left(4), CString(L"107:"));
    // "加入" takes a survey point by its number; an unknown number adds nothing.
    TypeText(dlg, CAreaMeasureDlg::IDC_NUMBER, L"108");
    Click(dlg, CAreaMeasureDlg::IDC_ADD_NUMBER);
    TypeText(dlg, CAreaMeasureDlg::IDC_NUMBER, L"abc");
    Click(dlg, CAreaMeasureDlg::IDC_ADD_NUMBER);
    EXPECT_EQ(dlg.Rows().size(), 6u);
    Click(dlg, IDCANCEL);
    platform::testing::ProcessEvents();
    EXPECT_EQ(g_pAreaDlg, nullptr);
}

} // namespace measure_program_test
} // namespace
