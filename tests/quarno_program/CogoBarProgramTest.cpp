// The COGO bar opened from the running program's tools menu: constructions on survey points of the map
// by the bar's button and by taps on the map, the bar's messages, the new points in the survey point
// list, and the view moving to a point outside it.
#include "QuarnoProgramTest.h"
#include "TextRows.h"
#include "calc/ui/CCogoToolDlg.h"
#include "common/ui/FileDialogFlavour.h"
#include "mapmodel/CSurveyPointArray.h"
#include "mapmodel/MapDisplayState.h"
#include "mapmodel/MapGeometry.h"
#include "platform/Utf8.h"
#include "platform/testing/PtyPair.h"
#include "platform/testing/ReferenceTool.h"
#include "platform/testing/TempDeviceRoot.h"
#include "platform/testing/ui/FrameTesting.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/VirtualDisplay.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/FrameResources.h"
#include "quarno/res/QuarnoResource.h"
#include "quarno/shell/ShellGlobals.h"
#include "tests/DialogInput.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <Qt>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using platform::testing::Click;
using platform::testing::TypeText;

class CogoBar : public quarno_test::QuarnoProgram {
protected:
    void SetUp() override {
        QuarnoProgram::SetUp();
        if (HasFatalFailure())
            return;
        g_surveyPoints.RemoveAll();
        Add(1, 0, 0);
        Add(2, 10, 0);
        Add(3, 4, 3);
        g_nLastPointNumber = 3;
        m_savedLabelMode = g_nPointLabelMode;
        g_nPointLabelMode = 2; // survey points shown with their numbers
    }
    void TearDown() override {
        g_surveyPoints.RemoveAll();
        g_nLastPointNumber = 0;
        g_nPointLabelMode = m_savedLabelMode;
        QuarnoProgram::TearDown();
    }
    static void Add(int number, double east, double north) {
        CSurveyPoint p;
        p.number = number;
        p.attribute = 1;
        p.east = east;
        p.north = north;
        g_surveyPoints.Add(p);
    }
    // The map window the taps below land in: 0.125 m a pixel (exact in binary, so that a tap's map point is
    // the one aimed at), (0, 0) 40 pixels right of the view's left edge and 120 below its top, below the bar.
    void ShowTheConstructionArea() {
        g_dMapScale = g_dPrevMapScale = 0.125;
        g_dMapLeft = g_dPrevMapLeft = -5.0;
        g_dMapTop = g_dPrevMapTop = 15.0;
        m_view->Invalidate(TRUE);
        platform::testing::ProcessEvents();
    }
    // A stylus tap on the map at a map point of the window above.
    void TapMap(double east, double north) {
        int x = 0, y = 0;
        MapToScreen(east, north, x, y);
        platform::testing::TapAt(*m_view, CPoint(x, y));
        platform::testing::ProcessEvents();
    }
    // The construction chosen from 工具 > 勘丈量算. A bar still open lies over the menu bar: the surveyor
    // ends it with 结束 first.
    CCogoToolDlg &OpenBar(UINT command) {
        if (g_pCogoToolDlg) {
            EXPECT_TRUE(Click(*g_pCogoToolDlg, IDCANCEL));
            platform::testing::ProcessEvents();
        }
        EXPECT_TRUE(ChooseFromMenu(command));
        EXPECT_NE(g_pCogoToolDlg, nullptr);
        EXPECT_EQ(m_view->GetMeasureMode(), 6);
        return *g_pCogoToolDlg;
    }
    // The distance typed as the surveyor types it, in its field (tapped first): the focus leaves the point
    // fields, so that the next tap on the map is the perpendicular side's and not a point's.
    static void TypeDistance(CCogoToolDlg &bar, const wchar_t *text) {
        EXPECT_TRUE(TypeText(bar, CCogoToolDlg::IDC_VALUE1, text));
    }
    static CString Message(CCogoToolDlg &bar) {
        CString text;
        bar.GetDlgItemText(CCogoToolDlg::IDC_MESSAGE, text);
        return text;
    }
    int m_savedLabelMode = 0;
};

// A text typed into a field of the bar of a construction, and the message the bar then shows.
struct FieldCase {
    UINT command;
    int field;
    const wchar_t *text, *message;
};

TEST_F(CogoBar, FootOfThePerpendicularJoinsTheMapAndTheMessagesTellWhatIsWrong) {
    CCogoToolDlg &bar = OpenBar(ID_COGO_FOOT);
    EXPECT_FALSE(bar.GetDlgItem(CCogoToolDlg::IDC_VALUE1)->IsWindowVisible());
    Click(bar, CCogoToolDlg::IDC_COMPUTE);
    EXPECT_EQ(Message(bar), CString(L"点1不存在！"));
    TypeText(bar, CCogoToolDlg::IDC_POINT1, L"1");
    TypeText(bar, CCogoToolDlg::IDC_POINT2, L"2");
    TypeText(bar, CCogoToolDlg::IDC_POINT3, L"9");
    Click(bar, CCogoToolDlg::IDC_COMPUTE);
    EXPECT_EQ(Message(bar), CString(L"点3不存在！"));
    TypeText(bar, CCogoToolDlg::IDC_POINT3, L"3");
    Click(bar, CCogoToolDlg::IDC_COMPUTE);
    EXPECT_EQ(Message(bar), CString(L"4:    x=0.000    y=4.000"));
    ASSERT_EQ(g_surveyPoints.GetSize(), 4);
    EXPECT_EQ(g_surveyPoints[3].number, 4);
    EXPECT_EQ(g_surveyPoints[3].east, 4.0);
    platform::testing::SaveSnapshot(bar, L"quarno-cogo-bar-foot.png");
    EXPECT_TRUE(m_doc->IsModified());
    // The same construction again lands on the point just made.
    Click(bar, CCogoToolDlg::IDC_COMPUTE);
    EXPECT_EQ(Message(bar), CString(L"存在第4点: x=0.000 y=4.000"));
    EXPECT_EQ(g_surveyPoints.GetSize(), 4);
    Click(bar, IDCANCEL);
    platform::testing::ProcessEvents();
    EXPECT_EQ(g_pCogoToolDlg, nullptr);
}

TEST_F(CogoBar, TapsFillThePointFieldsAndThePerpendicularSideIsBuiltByATap) {
    ShowTheConstructionArea();
    CCogoToolDlg &bar = OpenBar(ID_COGO_PERPENDICULAR_SIDE);
    EXPECT_EQ(bar.m_nActiveField, 1);
    TapMap(0, 0); // on point 1
    EXPECT_EQ(bar.m_strPoint1, CString(L"1"));
    EXPECT_EQ(bar.m_nActiveField, 2);
    TapMap(10, 0); // on point 2
    EXPECT_EQ(bar.m_strPoint2, CString(L"2"));
    EXPECT_EQ(bar.m_nActiveField, 0);
    // No distance yet: the tap on the side asks for one.
    TapMap(12, 1);
    EXPECT_EQ(bar.m_strMessage, CString(L"请输入正确的距离！"));
    TypeDistance(bar, L"5");
    TapMap(12, 1); // beyond point 2, to the north of the line
    EXPECT_EQ(bar.m_strMessage, CString(L"4:    x=5.000    y=10.000"));
    TapMap(14, 0); // on the line
    EXPECT_EQ(bar.m_strMessage, CString(L"请重新选择方向！"));
    ASSERT_EQ(g_surveyPoints.GetSize(), 4);
    EXPECT_EQ(g_surveyPoints[3].north, 5.0);
}

// The bar opens with the focus in 点1, so that the surveyor's first taps on the map, through the view's
// stylus path, fill 点1, 点2 and 点3 in turn and 确定 builds the foot; a key typed at once goes into 点1.
TEST_F(CogoBar, TheFirstTapsAfterOpeningFillThePointFieldsInTurn) {
    // The three points on the map, below the bar and above the information bar: 0.1 m a pixel, (0, 0) 50
    // pixels right of the left edge and 120 below the top.
    g_dMapScale = g_dPrevMapScale = 0.1;
    g_dMapLeft = g_dPrevMapLeft = -5.0;
    g_dMapTop = g_dPrevMapTop = 12.0;
    m_view->Invalidate(TRUE);
    CCogoToolDlg &bar = OpenBar(ID_COGO_FOOT);
    platform::testing::ProcessEvents();
    EXPECT_EQ(CWnd::GetFocus(), bar.GetDlgItem(CCogoToolDlg::IDC_POINT1));
    for (const auto &[east, north] : {std::pair{0.0, 0.0}, {10.0, 0.0}, {4.0, 3.0}}) {
        int x = 0, y = 0;
        MapToScreen(east, north, x, y);
        platform::testing::TapAt(*m_view, CPoint(x, y));
        platform::testing::ProcessEvents();
    }
    EXPECT_EQ(bar.m_strPoint1, CString(L"1"));
    EXPECT_EQ(bar.m_strPoint2, CString(L"2"));
    EXPECT_EQ(bar.m_strPoint3, CString(L"3"));
    Click(bar, CCogoToolDlg::IDC_COMPUTE);
    EXPECT_EQ(Message(bar), CString(L"4:    x=0.000    y=4.000")) << Message(bar).GetString();

    // Opened again: a digit typed straight away is 点1's.
    Click(bar, IDCANCEL);
    platform::testing::ProcessEvents();
    CCogoToolDlg &again = OpenBar(ID_COGO_FOOT);
    platform::testing::ProcessEvents();
    EXPECT_TRUE(platform::testing::PressHostKey(again, Qt::Key_2));
    platform::testing::ProcessEvents();
    CString typed;
    again.GetDlgItemText(CCogoToolDlg::IDC_POINT1, typed);
    EXPECT_EQ(typed, CString(L"2"));
}

// Quarno on a display of its own, as the surveyor has it: the bar chosen from the tools menu takes the keys
// with the focus in 点1, so a digit typed at once shows in 点1's field, not in the map behind. (A window
// system activates no window by itself; the bar has to ask for the keys.)
TEST(CogoBarOnScreen, TheBarChosenFromTheMenuTakesTheKeysInPoint1) {
    platform::testing::VirtualDisplay display;
    if (!display.Start(1024, 800))
        SUITE_REFERENCE_MISSING(platform::testing::VirtualDisplay::kMissing);
    platform::testing::TempDeviceRoot root;
    platform::testing::PtyPair receiver; // a receiver port that opens, silent
    QProcess quarno;
    QProcessEnvironment env = display.Environment();
    env.insert("HANDHELD_COM1", QString::fromStdString(receiver.DevicePath().string()));
    quarno.setProcessEnvironment(env);
    quarno.start(QUARNO_EXE,
                 {"--root", QString::fromStdString(root.Path().string()), "--scale", "2", "--nosplash"});
    ASSERT_TRUE(quarno.waitForStarted(10000));
    QString window;
    ASSERT_TRUE(platform::testing::WaitUntil(
        [&] {
            window = display
                         .Run({"search", "--all", "--onlyvisible", "--pid",
                               QString::number(quarno.processId()), "--name", "Quarno$"})
                         .section('\n', 0, 0);
            return !window.isEmpty();
        },
        20000));
    display.Run({"windowfocus", "--sync", window});
    const auto pause = [] { std::this_thread::sleep_for(std::chrono::milliseconds(1000)); };
    std::this_thread::sleep_for(std::chrono::seconds(3)); // painted and taking the stylus
    // 工具, 勘丈量算, 求垂足: the places of the screen at scale 2 (the main window at the screen's corner).
    for (const QPoint at : {QPoint(195, 18), QPoint(328, 397), QPoint(332, 397)}) {
        display.Run({"mousemove", "--window", window, QString::number(at.x()), QString::number(at.y()),
                     "click", "1"});
        pause();
    }
    // 点1's field, inside its frame.
    const QRect field(206, 12, 74, 26);
    const auto inked = [&] {
        const QImage shown = display.Grab(field);
        int dark = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                dark += qGray(shown.pixel(x, y)) < 100 ? 1 : 0;
        return dark;
    };
    EXPECT_EQ(inked(), 0) << "点1 starts empty";
    display.Run({"type", "1"});
    pause();
    EXPECT_GT(inked(), 10) << "the digit typed is not in 点1";
    quarno.terminate();
    quarno.waitForFinished(10000);
}

// Each field of the bar takes a tap anywhere on it, its left part too where the labels end: the window the
// tap reaches is the field, not a label lying over it (which would take the tap and leave the next key
// nowhere).
TEST_F(CogoBar, ATapOnAnyPartOfAFieldReachesTheField) {
    CCogoToolDlg &bar = OpenBar(ID_COGO_LINE_INTERSECTION);
    platform::testing::ProcessEvents();
    const int fields[] = {CCogoToolDlg::IDC_POINT1, CCogoToolDlg::IDC_POINT2, CCogoToolDlg::IDC_POINT3,
                          CCogoToolDlg::IDC_POINT4};
    for (int id : fields) {
        SCOPED_TRACE(id);
        CWnd *field = bar.GetDlgItem(id);
        ASSERT_NE(field, nullptr);
        ASSERT_TRUE(field->IsWindowVisible());
        CRect r;
        field->GetWindowRect(r);
        for (int tenths : {1, 3, 5, 8}) {
            const CPoint tap(r.left + r.Width() * tenths / 10, r.top + r.Height() / 2);
            EXPECT_EQ(CWnd::WindowFromPoint(tap), field) << tenths << " tenths from the left";
        }
    }
}

// A field that does not read wholly as its number stops the construction with the bar's message: no point is
// built from the number in front of a slip or from 0 for letters.
TEST_F(CogoBar, FieldsThatAreNotNumbersStopTheConstruction) {
    const FieldCase cases[] = {
        {ID_COGO_DIVISION, CCogoToolDlg::IDC_VALUE1, L"260,5", L"请输入正确的距离！"},
        {ID_COGO_DIVISION, CCogoToolDlg::IDC_VALUE1, L"abc", L"请输入正确的距离！"},
        {ID_COGO_DIVISION, CCogoToolDlg::IDC_VALUE1, L"", L"请输入正确的距离！"},
        {ID_COGO_DIVISION, CCogoToolDlg::IDC_POINT2, L"2a", L"点2不存在！"},
        {ID_COGO_FOOT, CCogoToolDlg::IDC_POINT3, L"3,5", L"点3不存在！"},
        {ID_COGO_DISTANCE_ON_LINE, CCogoToolDlg::IDC_VALUE1, L"1.5m", L"请输入正确的距离！"},
        {ID_COGO_OFFSET, CCogoToolDlg::IDC_VALUE2, L"x", L"请输入正确的距离！"},
        {ID_COGO_MIRROR, CCogoToolDlg::IDC_POINT1, L"1.5", L"点1不存在！"},
        {ID_COGO_LINE_INTERSECTION, CCogoToolDlg::IDC_POINT4, L"3b", L"点4不存在！"},
    };
    for (const FieldCase &c : cases) {
        CCogoToolDlg &bar = OpenBar(c.command);
        // Fields that make a construction of every kind, then the one slip.
        const std::pair<int, const wchar_t *> filled[] = {
            {CCogoToolDlg::IDC_POINT1, L"1"}, {CCogoToolDlg::IDC_POINT2, L"2"},
            {CCogoToolDlg::IDC_POINT3, L"3"}, {CCogoToolDlg::IDC_POINT4, L"2"},
            {CCogoToolDlg::IDC_VALUE1, L"2"}, {CCogoToolDlg::IDC_VALUE2, L"2"}};
        for (const auto &[id, text] : filled)
            TypeText(bar, id, text);
        TypeText(bar, c.field, c.text);
        Click(bar, CCogoToolDlg::IDC_COMPUTE);
        EXPECT_EQ(Message(bar), CString(c.message)) << platform::ToUtf8(c.text);
        EXPECT_EQ(g_surveyPoints.GetSize(), 3) << platform::ToUtf8(c.text);
        EXPECT_EQ(g_nLastPointNumber, 3);
    }
    // The perpendicular side on a tap: a distance with a decimal comma is no distance.
    ShowTheConstructionArea();
    CCogoToolDlg &side = OpenBar(ID_COGO_PERPENDICULAR_SIDE);
    TypeText(side, CCogoToolDlg::IDC_POINT1, L"1");
    TypeText(side, CCogoToolDlg::IDC_POINT2, L"2");
    TypeDistance(side, L"5,5");
    TapMap(12, 1);
    EXPECT_EQ(side.m_strMessage, CString(L"请输入正确的距离！"));
    EXPECT_EQ(g_surveyPoints.GetSize(), 3);
}

// A point number beyond what the map file's 16 bits keep is no survey point's: typed on the keypad into a
// point field, it is refused with that field's message, and no point is built on the point it would come
// to when cut to 16 bits (65537 is 1, -65533 is 3); the same for the perpendicular side's tap.
TEST_F(CogoBar, APointNumberBeyondTheMapFilesSixteenBitsNamesNoPoint) {
    using dialog_input::KeyIn;
    using dialog_input::TapControl;
    const FieldCase cases[] = {
        {ID_COGO_FOOT, CCogoToolDlg::IDC_POINT1, L"65537", L"点1不存在！"},
        {ID_COGO_MIRROR, CCogoToolDlg::IDC_POINT3, L"-65533", L"点3不存在！"},
        {ID_COGO_DIVISION, CCogoToolDlg::IDC_POINT2, L"65538", L"点2不存在！"},
    };
    for (const FieldCase &c : cases) {
        SCOPED_TRACE(platform::ToUtf8(c.text));
        CCogoToolDlg &bar = OpenBar(c.command);
        for (const auto &[id, text] : {std::pair{CCogoToolDlg::IDC_POINT1, L"1"},
                                       {CCogoToolDlg::IDC_POINT2, L"2"},
                                       {CCogoToolDlg::IDC_POINT3, L"3"},
                                       {CCogoToolDlg::IDC_VALUE1, L"2"}})
            if (bar.GetDlgItem(id)->IsWindowVisible())
                EXPECT_TRUE(KeyIn(bar, id, text));
        EXPECT_TRUE(KeyIn(bar, c.field, c.text));
        EXPECT_TRUE(TapControl(bar, CCogoToolDlg::IDC_COMPUTE));
        platform::testing::ProcessEvents();
        EXPECT_EQ(Message(bar), CString(c.message));
        EXPECT_EQ(g_surveyPoints.GetSize(), 3);
        EXPECT_EQ(g_nLastPointNumber, 3);
    }
    ShowTheConstructionArea();
    CCogoToolDlg &side = OpenBar(ID_COGO_PERPENDICULAR_SIDE);
    EXPECT_TRUE(KeyIn(side, CCogoToolDlg::IDC_POINT1, L"65537"));
    EXPECT_TRUE(KeyIn(side, CCogoToolDlg::IDC_POINT2, L"2"));
    EXPECT_TRUE(KeyIn(side, CCogoToolDlg::IDC_VALUE1, L"5"));
    TapMap(12, 1);
    EXPECT_EQ(side.m_strMessage, CString(L"没找到坐标点！"));
    EXPECT_EQ(g_surveyPoints.GetSize(), 3);
    EXPECT_EQ(g_nLastPointNumber, 3);
}

// A distance that puts the new point where no map can hold it (the map file's reader would leave it out
// at the next open) builds nothing: the bar says so, and no point or number is taken.
TEST_F(CogoBar, APointNoMapCanHoldIsRefusedWithTheBarsMessage) {
    const struct Case {
        UINT command;
        int field;
        const wchar_t *text;
    } cases[] = {
        {ID_COGO_DIVISION, CCogoToolDlg::IDC_VALUE1, L"1e12"},
        {ID_COGO_DIVISION, CCogoToolDlg::IDC_VALUE1, L"1e300"},
        {ID_COGO_DIVISION, CCogoToolDlg::IDC_VALUE1, L"-1000000100"},
        {ID_COGO_OFFSET, CCogoToolDlg::IDC_VALUE1, L"1e12"},
        {ID_COGO_OFFSET, CCogoToolDlg::IDC_VALUE2, L"1e300"},
        {ID_COGO_DISTANCE_ON_LINE, CCogoToolDlg::IDC_VALUE1, L"1e12"},
    };
    for (const Case &c : cases) {
        CCogoToolDlg &bar = OpenBar(c.command);
        const std::pair<int, const wchar_t *> filled[] = {{CCogoToolDlg::IDC_POINT1, L"1"},
                                                          {CCogoToolDlg::IDC_POINT2, L"2"},
                                                          {CCogoToolDlg::IDC_POINT3, L"3"},
                                                          {CCogoToolDlg::IDC_VALUE1, L"2"},
                                                          {CCogoToolDlg::IDC_VALUE2, L"2"}};
        for (const auto &[id, text] : filled)
            TypeText(bar, id, text);
        TypeText(bar, c.field, c.text);
        Click(bar, CCogoToolDlg::IDC_COMPUTE);
        EXPECT_EQ(Message(bar), CString(L"计算点超出图形范围！")) << platform::ToUtf8(c.text);
        EXPECT_EQ(g_surveyPoints.GetSize(), 3) << platform::ToUtf8(c.text);
        EXPECT_EQ(g_nLastPointNumber, 3);
    }
    ShowTheConstructionArea();
    CCogoToolDlg &side = OpenBar(ID_COGO_PERPENDICULAR_SIDE);
    TypeText(side, CCogoToolDlg::IDC_POINT1, L"1");
    TypeText(side, CCogoToolDlg::IDC_POINT2, L"2");
    TypeDistance(side, L"1e12");
    TapMap(12, 1);
    EXPECT_EQ(side.m_strMessage, CString(L"计算点超出图形范围！"));
    EXPECT_EQ(g_surveyPoints.GetSize(), 3);
    EXPECT_EQ(g_nLastPointNumber, 3);
}

TEST_F(CogoBar, ANewPointOutsideTheViewMovesTheViewToIt) {
    CCogoToolDlg &bar = OpenBar(ID_COGO_DIVISION);
    TypeText(bar, CCogoToolDlg::IDC_POINT1, L"1");
    TypeText(bar, CCogoToolDlg::IDC_POINT2, L"2");
    TypeText(bar, CCogoToolDlg::IDC_VALUE1, L"100000");
    const double scale = g_dMapScale;
    Click(bar, CCogoToolDlg::IDC_COMPUTE);
    EXPECT_EQ(Message(bar), CString(L"4:    x=0.000    y=100010.000"));
    EXPECT_EQ(g_dMapScale, scale);
    EXPECT_DOUBLE_EQ(g_dMapLeft, 100010 - 100 * scale);
    EXPECT_DOUBLE_EQ(g_dMapTop, 100 * scale);
    // The bar lies over the menu bar: ended with 结束, the next construction opens a bar of its own.
    EXPECT_TRUE(Click(bar, IDCANCEL));
    platform::testing::ProcessEvents();
    EXPECT_EQ(g_pCogoToolDlg, nullptr);
    CCogoToolDlg &next = OpenBar(ID_COGO_LINE_INTERSECTION);
    EXPECT_TRUE(next.GetDlgItem(CCogoToolDlg::IDC_POINT4)->IsWindowVisible());
    EXPECT_EQ(next.m_strPoint1, CString());
}

// Points built by the bar have no height of their own: exported from the map they carry the coordinate
// file's mark of a point without a height ("&" before the code, as Python's csv reads the file), not a
// measured elevation 0 beside the measured points.
TEST_F(CogoBar, ConstructedPointsAreExportedAsPointsWithoutAHeight) {
    for (int i = 0; i < g_surveyPoints.GetSize(); ++i) {
        CSurveyPoint p = g_surveyPoints[i];
        p.height = 35.5;
        g_surveyPoints.SetAt(i, p);
    }
    CCogoToolDlg &foot = OpenBar(ID_COGO_FOOT);
    TypeText(foot, CCogoToolDlg::IDC_POINT1, L"1");
    TypeText(foot, CCogoToolDlg::IDC_POINT2, L"2");
    TypeText(foot, CCogoToolDlg::IDC_POINT3, L"3");
    Click(foot, CCogoToolDlg::IDC_COMPUTE);
    Click(foot, IDCANCEL);
    platform::testing::ProcessEvents();
    ShowTheConstructionArea();
    CCogoToolDlg &side = OpenBar(ID_COGO_PERPENDICULAR_SIDE);
    TypeText(side, CCogoToolDlg::IDC_POINT1, L"1");
    TypeText(side, CCogoToolDlg::IDC_POINT2, L"2");
    TypeDistance(side, L"5");
    TapMap(12, 1);
    Click(side, IDCANCEL);
    platform::testing::ProcessEvents();
    ASSERT_EQ(g_surveyPoints.GetSize(), 5);

    platform::testing::ScriptedMessageBox boxes;
    platform::testing::ModalDriver driver;
    driver.When(common::IDD_FILE_SAVE, [](CDialog &d) {
        TypeText(d, common::QuarnoFileDialogs().saveNameEdit, L"points");
        Click(d, IDOK);
    });
    boxes.Answer(IDOK);
    ASSERT_TRUE(ChooseFromMenu(ID_EXPORT_VELM_COORDS));
    const auto rows = quarno_test::ReaderRows(
        m_root.HostPath("Program Files/Quarno/Project/ngraph/Graph/points.dat"), false);
    ASSERT_EQ(rows.size(), 5u);
    for (std::size_t k = 0; k < rows.size(); ++k) {
        ASSERT_EQ(rows[k].size(), 5u) << k;
        const bool constructed = k >= 3;
        EXPECT_EQ(rows[k][1].rfind("&", 0) == 0, constructed) << "row " << k << ": " << rows[k][1];
        if (!constructed) {
            EXPECT_EQ(rows[k][4], "35.500");
        }
    }
    EXPECT_TRUE(driver.Unexpected().empty());
}

// 勘丈量算 lists its constructions as the surveyor finds them, 直线相交 last.
TEST_F(CogoBar, TheConstructionsAreListedWithTheLineIntersectionLast) {
    const platform::MenuTemplate *menu = platform::FrameResources::FindMenu(IDR_MAINFRAME);
    ASSERT_NE(menu, nullptr);
    std::vector<std::wstring> shown;
    std::function<void(const std::vector<platform::MenuItemTemplate> &)> find =
        [&](const std::vector<platform::MenuItemTemplate> &items) {
            for (const auto &item : items) {
                if (item.text && std::wstring(item.text) == L"勘丈量算")
                    for (const auto &construction : item.popup)
                        shown.emplace_back(construction.text ? construction.text : L"");
                find(item.popup);
            }
        };
    find(menu->items);
    EXPECT_EQ(shown, (std::vector<std::wstring>{L"支距量算", L"求垂足", L"距离直线", L"内外分点", L"求对称点",
                                                L"垂直量边", L"直线相交"}));
}

} // namespace
