// Taps with no drawing or editing tool in the running program's map view: the selection, and the feature
// survey that builds the map's lines and points from taps and measured points.
#include "common/ui/FileDialogFlavour.h"
#include "mapmodel/CDian.h"
#include "mapmodel/CPline.h"
#include "mapmodel/CSurveyPointArray.h"
#include "mapmodel/CodeMnemonics.h"
#include "mapmodel/FeatureCodes.h"
#include "mapmodel/LineKinds.h"
#include "mapmodel/MapDisplayState.h"
#include "platform/Utf8.h"
#include "platform/testing/ScriptedMessageBox.h"
#include "platform/testing/ui/FrameTesting.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CCommandBar.h"
#include "platform/ui/QtWindow.h"
#include "quarno/res/QuarnoResource.h"
#include "quarno/shell/ShellGlobals.h"
#include "quarno/view/CFeatureSurveyBar.h"
#include "quarno/view/CurrentCode.h"
#include "quarno/view/MapEditDialogs.h"
#include "tests/HandInput.h"
#include "tests/quarno_mapedit_program/ToolButtons.h"
#include "tests/quarno_program/QuarnoProgramTest.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QString>
#include <QWidget>
#include <Qt>

#include <cstring>
#include <functional>
#include <vector>

namespace {

// Pixel (x, y) of the view is the map point (east 1000 + x, north 2000 - y) (below the feature bar, the
// point (east 1000 + 2x, north 2080 - 2y)).
constexpr double kLeft = 1000.0;
constexpr double kTop = 2000.0;

class SurveyTaps : public quarno_test::QuarnoProgram {
protected:
    void SetUp() override {
        QuarnoProgram::SetUp();
        if (HasFatalFailure())
            return;
        for (SHORT &v : g_layerVisible)
            v = 1;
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
    void Tap(int x, int y) { platform::testing::Tap(*m_view, ViewPixel(x, y)); }
    // Metres a pixel of the view, and metres the view's top lies north of north 2000.
    double m_metresPerPixel = 1.0;
    double m_topShift = 0.0;
    // A two-vertex line drawn eastwards from pixel (x, y).
    CPline *AddLine(double code, SHORT layer, int x, int y, double length) {
        PlineVertex v;
        v.east = kLeft + x;
        v.north = kTop - y;
        CPline *line = m_doc->AddPline(code, layer, 1, v, 1, 0, 1);
        v.east += length;
        line->AddVertex(v);
        return line;
    }
};

TEST_F(SurveyTaps, WithoutTheBarATapSelectsTheEntityUnderItAndEmptyMapKeepsTheSelection) {
    m_doc->AddDian(164100.0, 0, 1, kLeft + 30, kTop - 30, 0.0, 0.0);
    AddLine(164100.0, 0, 100, 100, 60);
    ASSERT_EQ(m_view->GetToolState(), CQuarnoView::kToolNone);
    Tap(30, 30);
    EXPECT_EQ(g_nSelType, 1);
    EXPECT_EQ(g_nSelIndex, 0);
    Tap(130, 100);
    EXPECT_EQ(g_nSelType, 3);
    EXPECT_EQ(g_nSelIndex, 0);
    Tap(200, 150);
    EXPECT_EQ(g_nSelType, 3) << "a tap on empty map keeps the selection";
    EXPECT_FALSE(m_doc->IsModified());
}

// Codes of the bar's tests: two point codes on layer 5 and 6, two line codes (a plain line and a two-point
// symbol) on layer 4, their keys, and a key whose code no table defines.
FeatureCodeRecord Code(double code, const wchar_t *name, SHORT layer, SHORT kind = 1) {
    FeatureCodeRecord record;
    record.code = code;
    record.layer = layer;
    record.kind = kind;
    record.SetName(name);
    return record;
}

using B = CFeatureSurveyBar;

class FeatureBar : public SurveyTaps {
protected:
    // The open bar covers the map's top 42 pixels: the surveyor taps below it, on a map shown at 2 m a
    // pixel with the test's points 40 pixels down.
    FeatureBar() {
        m_metresPerPixel = 2.0;
        m_topShift = 80.0;
    }
    void SetUp() override {
        SurveyTaps::SetUp();
        if (HasFatalFailure())
            return;
        g_pointCodes = {Code(164100, L"路灯", 5), Code(165200, L"水井", 6), Code(164200, L"消防栓", 5)};
        g_lineCodes = {Code(141100, L"围墙", 4), Code(141500, L"门墩", 4, 6)};
        g_codeMnemonics = {
            {L"LD", 164100}, {L"SJ", 165200}, {L"WQ", 141100}, {L"MD", 141500}, {L"XX", 999999}};
        for (FeatureSlot &slot : g_featureSlots)
            slot = FeatureSlot{};
    }
    void TearDown() override {
        // The windows the bar opened first, then the bar.
        if (g_pOffsetPointDlg)
            platform::testing::TapTitleBarClose(*g_pOffsetPointDlg);
        platform::testing::ProcessEvents();
        if (g_pFeatureBar)
            platform::testing::Click(*g_pFeatureBar, IDCANCEL);
        platform::testing::ProcessEvents();
        SurveyTaps::TearDown();
    }
    // The bar opened by its key, as the surveyor opens it.
    B &OpenBar() {
        EXPECT_TRUE(platform::testing::PressHostKey(*m_view, Qt::Key_E));
        platform::testing::ProcessEvents();
        EXPECT_NE(g_pFeatureBar, nullptr);
        return *g_pFeatureBar;
    }
    static std::wstring Text(CWnd &wnd, int id) {
        CString text;
        wnd.GetDlgItemText(id, text);
        return text.str();
    }
    static bool Enabled(CWnd &wnd, int id) { return wnd.GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    // The code key typed and Enter pressed in its field.
    static void TypeKey(B &bar, const wchar_t *key) {
        EXPECT_TRUE(platform::testing::TypeText(bar, B::IDC_CODE_KEY, key));
        platform::testing::ProcessEvents();
        EXPECT_TRUE(platform::testing::PressHostKey(bar, Qt::Key_Return))
            << "the typing left the bar without the keys";
    }
    CPline *Line(int index) { return dynamic_cast<CPline *>(m_doc->GetEntity(3, index)); }
};

TEST_F(FeatureBar, OpensByKeyAndMenuOnceAndClosesWithX) {
    // "地物测量" from the menu opens the bar (it lies over the menus and tool bars then) and takes the keys;
    // back on the map (a tap on its empty part below the bar), the command's key while the bar is open
    // refreshes the same bar.
    ASSERT_TRUE(ChooseFromMenu(ID_FEATURE_SURVEY));
    ASSERT_NE(g_pFeatureBar, nullptr);
    B &bar = *g_pFeatureBar;
    EXPECT_TRUE(bar.IsWindowVisible());
    EXPECT_EQ(m_view->GetSurveyStep(), CQuarnoView::kStepTakeFeature);
    EXPECT_EQ(m_view->GetToolState(), CQuarnoView::kToolNone);
    Tap(200, 150);
    EXPECT_EQ(&OpenBar(), &bar);
    EXPECT_TRUE(bar.IsWindowVisible());
    // A fresh slot 1 with the default code: a point slot, its layer's codes offered, no line to work on.
    EXPECT_EQ(bar.m_nSlot, 0);
    auto *layers = dynamic_cast<CComboBox *>(bar.GetDlgItem(B::IDC_LAYER));
    ASSERT_NE(layers, nullptr);
    EXPECT_EQ(layers->GetCount(), 9) << "points: no text, control-point or contour layer";
    for (int id : {B::IDC_CLOSE_LINE, B::IDC_SKIP_CORNER, B::IDC_CLOSE_SKIPPED, B::IDC_BACK, B::IDC_OTHER_END,
                   B::IDC_NODE})
        EXPECT_FALSE(Enabled(bar, id)) << id;
    EXPECT_FALSE(bar.GetDlgItem(B::IDC_SEGMENT)->IsWindowVisible());
    ASSERT_TRUE(platform::testing::Click(bar, IDCANCEL)) << "the bar stays above the map tapped";
    platform::testing::ProcessEvents();
    EXPECT_EQ(g_pFeatureBar, nullptr);
}

TEST_F(FeatureBar, TheNorthArrowAndTheLinkIndicatorMoveBelowTheOpenBar) {
    B &bar = OpenBar();
    CRect barRect, client;
    bar.GetWindowRect(&barRect);
    m_view->ScreenToClient(&barRect);
    m_view->GetClientRect(&client);
    const int panelTop = 6, right = client.right - 6;
    ASSERT_GT(barRect.bottom, panelTop + 30) << "the bar covers the map's top edge";
    // A position draws the overlays: the arrow's filled right half and the antenna's mast below the bar.
    m_frame->OnReceiverLine(
        L"$GPGGA,194050.00,4221.8237733,N,07101.9411707,W,1,00,3.3,10.835,M,-33.320,M,,*62");
    for (int i = 0; i < 5; ++i)
        platform::testing::ProcessEvents();
    ASSERT_GT(m_view->PositionsShown(), 0);
    const COLORREF teal = RGB(0, 128, 128);
    EXPECT_EQ(platform::testing::ShownPixel(*m_view, {right - 8, barRect.bottom + 14}), teal);
    const COLORREF link = COLORREF(m_doc->m_graph.GpsBarColor);
    EXPECT_EQ(platform::testing::ShownPixel(*m_view, {6 + 8 + 4, barRect.bottom + 16}), link);
}

TEST_F(FeatureBar, TypedCodeKeysStartAPointOrALineOrAreRefusedWithTheirMessage) {
    struct Case {
        const wchar_t *key;
        const wchar_t *message; // null: accepted
        int step;               // the step mode after an accepted key
        SHORT kind;
        double code;
    };
    const Case cases[] = {
        {L"ld", nullptr, CQuarnoView::kStepSinglePoint, 0, 164100}, // lower case matches the upper-case key
        {L"WQ", nullptr, CQuarnoView::kStepNewLine, 1, 141100},     // a line code
        {L"QQ", L"JCODE.DEF文件没定义该编码！", CQuarnoView::kStepNewLine, 1, 141100},
        {L"xx", L"符号定义文件没定义该编码！", CQuarnoView::kStepNewLine, 1, 141100},
    };
    B &bar = OpenBar();
    for (const Case &c : cases) {
        platform::testing::ModalDriver driver;
        std::wstring shown;
        driver.When(CMessageDlg::IDD, [&](CDialog &dlg) {
            shown = Text(dlg, CMessageDlg::IDC_LINE1) + L"|" + Text(dlg, CMessageDlg::IDC_LINE2);
            platform::testing::Click(dlg, IDOK);
        });
        // An accepted key measures at once; with no position the store is refused quietly.
        platform::testing::ScriptedMessageBox boxes;
        boxes.Answer(IDOK);
        boxes.Answer(IDOK);
        g_featureSlots[0].lineIndex = 7;
        TypeKey(bar, c.key);
        if (c.message) {
            EXPECT_EQ(shown, std::wstring(c.message) + L"|请重新输入正确的编码！") << c.key;
            EXPECT_EQ(g_featureSlots[0].lineIndex, 7) << "a refused key changes nothing";
        } else {
            EXPECT_EQ(shown, L"") << c.key;
            EXPECT_EQ(g_featureSlots[0].lineIndex, -1) << c.key;
        }
        EXPECT_EQ(m_view->GetSurveyStep(), c.step) << c.key;
        EXPECT_EQ(g_featureSlots[0].kind, c.kind) << c.key;
        EXPECT_EQ(g_featureSlots[0].code, c.code) << c.key;
        EXPECT_EQ(bar.m_bLine, c.kind) << c.key;
        EXPECT_EQ(g_surveyPoints.GetSize(), 0);
    }
    auto *layers = dynamic_cast<CComboBox *>(bar.GetDlgItem(B::IDC_LAYER));
    EXPECT_EQ(layers->GetCount(), 10) << "lines: the contour layer too";
}

// A point slot on a control point's code (its layer holds no line code): 测新线 leaves the bar in line
// mode without a code to start the line with, and refuses as it refuses without a choice; the slot stays
// the point slot it was, and no line takes the control point's code.
TEST_F(FeatureBar, ANewLineFromAControlPointCodeIsRefusedWithoutALineCode) {
    g_pointCodes.insert(g_pointCodes.begin(), Code(131700, L"图根点", 3, 3));
    B &bar = OpenBar();
    ASSERT_EQ(g_featureSlots[0].kind, 0);
    ASSERT_EQ(g_featureSlots[0].code, 131700.0);
    platform::testing::ScriptedMessageBox boxes;
    boxes.Answer(IDOK);
    ASSERT_TRUE(platform::testing::Click(bar, B::IDC_NEW_LINE));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, CString(L"请选择正确的地物类别！"));
    EXPECT_EQ(g_featureSlots[0].kind, 0);
    EXPECT_EQ(g_featureSlots[0].code, 131700.0);
    EXPECT_NE(m_view->GetSurveyStep(), CQuarnoView::kStepNewLine);
}

// The program folder's mnemonic list saved as UTF-8 with its mark, as a desktop editor saves it: the
// surveyor's key finds its code in the feature bar, and the list's Chinese mnemonic is read as written.
class MnemonicsSavedAsUtf8 : public SurveyTaps {
protected:
    void PrepareRoot() override {
        m_root.WriteFile("Program Files/Quarno/jcode.def",
                         "\xEF\xBB\xBF" + platform::ToUtf8(L"WQ,141100\r\n围墙,141100\r\nEND\r\n"));
    }
    void SetUp() override {
        SurveyTaps::SetUp();
        if (HasFatalFailure())
            return;
        g_lineCodes = {Code(141100, L"围墙", 4)};
        for (FeatureSlot &slot : g_featureSlots)
            slot = FeatureSlot{};
    }
    void TearDown() override {
        if (g_pFeatureBar)
            EXPECT_TRUE(hand::TapControl(*g_pFeatureBar, IDCANCEL));
        platform::testing::ProcessEvents();
        SurveyTaps::TearDown();
    }
};

TEST_F(MnemonicsSavedAsUtf8, TheKeyOfTheFirstLineFindsItsCode) {
    ASSERT_TRUE(platform::testing::PressHostKey(*m_view, Qt::Key_E));
    platform::testing::ProcessEvents();
    ASSERT_NE(g_pFeatureBar, nullptr);
    B &bar = *g_pFeatureBar;
    platform::testing::ModalDriver driver;
    platform::testing::ScriptedMessageBox boxes;
    boxes.Answer(IDOK);
    boxes.Answer(IDOK);
    EXPECT_TRUE(hand::TypeIntoControl(bar, B::IDC_CODE_KEY, L"WQ"));
    EXPECT_TRUE(platform::testing::PressHostKey(bar, Qt::Key_Return));
    platform::testing::ProcessEvents();
    EXPECT_TRUE(driver.Opened().empty()) << "the key was refused";
    EXPECT_EQ(g_featureSlots[0].code, 141100.0);
    EXPECT_EQ(bar.m_bLine, 1);
    ASSERT_EQ(g_codeMnemonics.size(), 2u);
    EXPECT_EQ(g_codeMnemonics[1].text, CString(L"围墙"));
}

TEST_F(FeatureBar, AChosenCodeGoesToTheFrontOfItsTableAndList) {
    B &bar = OpenBar();
    TypeKey(bar, L"LD");
    ASSERT_EQ(bar.m_dCode, 164100.0);
    auto *codes = dynamic_cast<CComboBox *>(bar.GetDlgItem(B::IDC_CODE));
    ASSERT_EQ(codes->GetCount(), 2) << "the codes of layer 5";
    platform::testing::ChooseItem(bar, B::IDC_CODE, 1);
    CString first;
    codes->GetLBText(0, first);
    EXPECT_EQ(first, CString(L"消防栓"));
    EXPECT_EQ(g_pointCodes.front().code, 164200.0);
    EXPECT_EQ(g_curCode.code, 164200.0);
    EXPECT_EQ(g_featureSlots[0].code, 164200.0);
    EXPECT_EQ(Text(bar, B::IDC_CODE_KEY), L"") << "no key for this code";
}

TEST_F(FeatureBar, TapsBuildALineAndCloseItThroughTheBar) {
    B &bar = OpenBar();
    TypeKey(bar, L"WQ");
    ASSERT_EQ(m_view->GetSurveyStep(), CQuarnoView::kStepNewLine);
    Tap(20, 20);
    ASSERT_EQ(m_doc->GetLastIndex(3), 0);
    EXPECT_EQ(g_featureSlots[0].lineIndex, 0);
    EXPECT_EQ(m_view->GetSurveyStep(), CQuarnoView::kStepContinueLine);
    EXPECT_EQ(Line(0)->m_dCode, 141100.0);
    EXPECT_EQ(Line(0)->m_nLayer, 4);
    EXPECT_FALSE(Enabled(bar, B::IDC_CLOSE_LINE)) << "one vertex is no open line yet";
    Tap(120, 20);
    Tap(120, 20); // the end vertex again: nothing
    Tap(120, 120);
    ASSERT_EQ(Line(0)->GetVertexCount(), 3);
    EXPECT_EQ(Line(0)->GetVertex(2).east, kLeft + 120);
    EXPECT_EQ(Line(0)->GetVertex(2).north, kTop - 120);
    EXPECT_TRUE(Enabled(bar, B::IDC_CLOSE_LINE));
    EXPECT_TRUE(bar.GetDlgItem(B::IDC_SEGMENT)->IsWindowVisible());
    EXPECT_FALSE(Enabled(bar, B::IDC_CODE));
    EXPECT_TRUE(m_doc->IsModified());
    platform::testing::Click(bar, B::IDC_CLOSE_LINE);
    EXPECT_EQ(Line(0)->m_nClosed, 1);
    EXPECT_EQ(Text(bar, B::IDC_PROMPT), L"当前功能：闭合");
    for (int id : {B::IDC_CLOSE_LINE, B::IDC_SKIP_CORNER, B::IDC_CLOSE_SKIPPED, B::IDC_BACK, B::IDC_OTHER_END,
                   B::IDC_NODE})
        EXPECT_FALSE(Enabled(bar, id)) << id;
    EXPECT_TRUE(Enabled(bar, B::IDC_UNLOCK));
    // The wall is on the map: ink between the first two taps, none beside it.
    const COLORREF background = platform::testing::ShownPixel(*m_view, ViewPixel(70, 60));
    EXPECT_NE(platform::testing::ShownPixel(*m_view, ViewPixel(70, 20)), background);
}

// A wall begun on one map is no line of the next: after 图形文件 → 新建 the slot that built it starts a new
// line, and neither a line of the new map at the wall's old place in the list nor the old wall kept as
// background grows by the next tap.
TEST_F(FeatureBar, ANewMapLeavesNoWallOfTheOldMapInTheSlot) {
    struct Case {
        const wchar_t *name;
        int keepAsBackground;
    };
    for (const Case c : {Case{L"fresh", IDNO}, Case{L"kept", IDYES}}) {
        SCOPED_TRACE(platform::ToUtf8(c.name));
        B &bar = OpenBar();
        platform::testing::Click(bar, B::IDC_SLOT1);
        if (Enabled(bar, B::IDC_CODE_KEY)) // else the slot keeps its wall's code from before
            TypeKey(bar, L"WQ");
        platform::testing::Click(bar, B::IDC_NEW_LINE);
        Tap(20, 20);
        Tap(120, 20);
        const int wall = m_doc->GetLastIndex(3);
        ASSERT_EQ(Line(wall)->GetVertexCount(), 2);
        ASSERT_EQ(g_featureSlots[0].lineIndex, wall);
        CSurveyPoint p;
        p.number = 1;
        p.attribute = 1;
        p.east = kLeft + 20;
        p.north = kTop - 20;
        g_surveyPoints.Add(p);
        // The bar closed with its X, as it lies over the menus; the slot keeps its wall.
        ASSERT_TRUE(platform::testing::Click(bar, IDCANCEL));
        platform::testing::ProcessEvents();
        ASSERT_EQ(g_pFeatureBar, nullptr);
        ASSERT_EQ(g_featureSlots[0].lineIndex, wall);

        platform::testing::ScriptedMessageBox boxes;
        boxes.Answer(IDNO); // the old map not saved
        boxes.Answer(c.keepAsBackground);
        platform::testing::ModalDriver driver;
        driver.When(common::IDD_FILE_SAVE, [&](CDialog &d) {
            platform::testing::TypeText(d, common::QuarnoFileDialogs().saveNameEdit, c.name);
            platform::testing::Click(d, IDOK);
        });
        ASSERT_TRUE(ChooseFromMenu(ID_NEW_GRAPH_FILE));
        ASSERT_TRUE(driver.Unexpected().empty());
        // On the fresh map the surveyor draws a road edge of his own; it takes the wall's place in the list.
        if (c.keepAsBackground == IDNO) {
            AddLine(141100.0, 4, 30, 200, 100);
            ASSERT_EQ(m_doc->GetLastIndex(3), wall);
        }
        const CPline *before = Line(wall);
        ASSERT_NE(before, nullptr);
        const int vertices = before->GetVertexCount();

        B &again = OpenBar();
        platform::testing::Click(again, B::IDC_SLOT2);
        platform::testing::Click(again, B::IDC_SLOT1);
        Tap(200, 150);
        EXPECT_EQ(Line(wall)->GetVertexCount(), vertices) << "a line the slot did not build grew";
        EXPECT_EQ(m_doc->GetLastIndex(3), wall + 1) << "the tap starts the slot's new wall";
        EXPECT_EQ(g_featureSlots[0].lineIndex, wall + 1);
        platform::testing::Click(again, IDCANCEL);
        platform::testing::ProcessEvents();
    }
}

// A wall undone back to nothing is gone from the slot that built it: a road drawn afterwards, which takes
// the wall's place in the map's list, does not grow by the slot's next tap; that tap begins a new wall.
TEST_F(FeatureBar, AWallUndoneToNothingLeavesNoLineInTheSlot) {
    B &bar = OpenBar();
    platform::testing::Click(bar, B::IDC_SLOT1);
    TypeKey(bar, L"WQ");
    Tap(20, 20);
    Tap(120, 20);
    const int wall = m_doc->GetLastIndex(3);
    ASSERT_EQ(Line(wall)->GetVertexCount(), 2);
    platform::testing::Click(bar, IDCANCEL);
    platform::testing::ProcessEvents();
    for (int press = 0; press < 2; ++press) {
        TapToolButton(*m_frame, ID_UNDO);
        SetMapping();
    }
    ASSERT_EQ(Line(wall), nullptr) << "the wall's creation is undone";
    AddLine(161100.0, 3, 30, 200, 100);
    ASSERT_EQ(m_doc->GetLastIndex(3), wall);

    B &again = OpenBar();
    platform::testing::Click(again, B::IDC_SLOT2);
    platform::testing::Click(again, B::IDC_SLOT1);
    Tap(200, 150);
    EXPECT_EQ(Line(wall)->GetVertexCount(), 2) << "the road grew";
    EXPECT_EQ(Line(wall)->m_dCode, 161100.0);
    EXPECT_EQ(m_doc->GetLastIndex(3), wall + 1) << "the tap begins a new wall";
    EXPECT_EQ(g_featureSlots[0].lineIndex, wall + 1);
}

// A wall continued tap by tap logs what each tap changed, however long the wall has grown: the vertex it
// adds, and for an arc segment also the bulge it gives the old end (the whole wall before each tap: 20 MB
// at 1 000 taps). The bar's "回退", "闭合" and fitting log their own change too. The tool bar's undo then
// gives back the wall as it stood before each step, one press a step; redo builds it again.
TEST_F(FeatureBar, AContinuedWallLogsEachTapsOwnChangeAndUndoGivesItBackStepByStep) {
    m_doc->m_graph.EndOsnap = m_doc->m_graph.MinOsnap = 0;
    m_doc->m_graph.LineOsnapMid = m_doc->m_graph.LineOsnapVer = 0;
    B &bar = OpenBar();
    TypeKey(bar, L"WQ");
    Tap(5, 180);
    ASSERT_NE(Line(0), nullptr);
    const int stepsBefore = m_doc->GetUndoLog().GetPosition() + 1;
    std::vector<std::vector<PlineVertex>> walls; // the wall before each step
    std::vector<WORD> closed, fitted;
    const auto loggedBy = [&](const std::function<void()> &step) {
        walls.push_back(Line(0)->m_vertices);
        closed.push_back(Line(0)->m_nClosed);
        fitted.push_back(Line(0)->m_nFit);
        const int used = m_doc->GetUndoLog().GetUsedBytes();
        step();
        return m_doc->GetUndoLog().GetUsedBytes() - used;
    };
    constexpr int kTaps = 150;
    for (int i = 0; i < kTaps; ++i) {
        // Every seventh segment a "2点弧", tangent to the segment before (the choice shows from the wall's
        // third vertex on).
        if (i >= 2) {
            ASSERT_TRUE(platform::testing::ChooseItem(bar, B::IDC_SEGMENT, i % 7 == 6 ? 1 : 0)) << i;
        }
        const int x = 10 + (i % 2) * 7 + (12 * (i / 8)) % 200, y = 20 + 18 * (i % 8) + 4 * (i / 100);
        const int logged = loggedBy([&] { Tap(x, y); });
        ASSERT_EQ(Line(0)->GetVertexCount(), i + 2) << "tap " << i;
        EXPECT_LE(logged, 4 + 2 * 52) << "tap " << i;
    }
    EXPECT_NE(Line(0)->m_vertices[6].bulge, 0.0) << "the first arc's bulge, given to the end it left";
    for (int button : {B::IDC_BACK, B::IDC_FIT_CURVE, B::IDC_CLOSE_LINE}) {
        const int logged = loggedBy([&] { platform::testing::Click(bar, button); });
        EXPECT_LE(logged, 4 + 52) << button;
    }
    ASSERT_EQ(Line(0)->m_nClosed, 1);
    const std::vector<PlineVertex> built = Line(0)->m_vertices;
    const auto same = [](const std::vector<PlineVertex> &a, const std::vector<PlineVertex> &b) {
        return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(PlineVertex)) == 0;
    };
    platform::testing::Click(bar, IDCANCEL);
    platform::testing::ProcessEvents();

    const int steps = m_doc->GetUndoLog().GetPosition() + 1 - stepsBefore;
    ASSERT_EQ(steps, int(walls.size()));
    for (int k = steps - 1; k >= 0; --k) {
        TapToolButton(*m_frame, ID_UNDO);
        SetMapping();
        ASSERT_TRUE(same(Line(0)->m_vertices, walls[std::size_t(k)])) << "undo back to step " << k;
        ASSERT_EQ(Line(0)->m_nClosed, closed[std::size_t(k)]) << k;
        ASSERT_EQ(Line(0)->m_nFit, fitted[std::size_t(k)]) << k;
    }
    for (int k = 0; k < steps; ++k)
        TapToolButton(*m_frame, ID_REDO);
    SetMapping();
    EXPECT_TRUE(same(Line(0)->m_vertices, built));
    EXPECT_EQ(Line(0)->m_nClosed, 1);
}

// A slope's top and bottom line keep their pair number where other lines keep the style's reversal. Taken
// into a slot ("切换"), the top line's style reversal leaves the number alone, as the line's properties do:
// the slope stays one slope for the map and the exchange file.
TEST_F(FeatureBar, TheStyleReversalLeavesASlopesPairNumberAlone) {
    CPline *top = AddLine(204401.0, 10, 20, 60, 150);
    CPline *bottom = AddLine(204402.0, 10, 20, 90, 150);
    for (CPline *line : {top, bottom}) {
        line->m_nKind = kPairedLineKind;
        line->m_nReverse = 5;
    }
    B &bar = OpenBar();
    platform::testing::Click(bar, B::IDC_TAKE_FEATURE);
    Tap(100, 60);
    ASSERT_EQ(g_nSelType, 3);
    ASSERT_EQ(g_nSelIndex, 0);
    platform::testing::Click(bar, B::IDC_REVERSE_STYLE);
    EXPECT_EQ(Line(0)->m_nReverse, 5);
    EXPECT_EQ(Line(1)->m_nReverse, 5);
}

TEST_F(FeatureBar, APressedPanButtonIsReleasedBeforeAnOperation) {
    B &bar = OpenBar();
    platform::testing::Click(bar, B::IDC_PAN);
    EXPECT_EQ(bar.m_bPan, 1);
    EXPECT_EQ(m_view->GetMeasureMode(), 1) << "the view pans";
    platform::testing::Click(bar, B::IDC_ZOOM_WINDOW);
    EXPECT_EQ(bar.m_bPan, 0);
    EXPECT_EQ(bar.m_bZoomWindow, 1);
    EXPECT_EQ(m_view->GetMeasureMode(), 2) << "the view zooms by a window instead";
    platform::testing::ScriptedMessageBox boxes;
    boxes.Answer(IDOK);
    platform::testing::Click(bar, B::IDC_MEASURE);
    EXPECT_EQ(bar.m_bZoomWindow, 0);
    EXPECT_EQ(m_view->GetMeasureMode(), 0) << "the view left its zoom-window mode";
    EXPECT_EQ(Text(bar, B::IDC_PROMPT), L"当前功能：GPS测点");
}

// The bar's operations on survey points chosen by name ("选点"), as they build the wall on the map.
class FeatureSteps : public FeatureBar {
protected:
    void SetUp() override {
        FeatureBar::SetUp();
        if (HasFatalFailure())
            return;
        for (int i = 0; i < 6; ++i)
            m_boxes.Answer(IDOK);
    }
    static void AddPoint(const wchar_t *name, double east, double north) {
        CSurveyPoint p;
        p.number = g_surveyPoints.GetSize() + 1;
        p.name = name;
        p.east = east;
        p.north = north;
        p.attribute = 1;
        g_surveyPoints.Add(p);
    }
    // "选点" and the point chosen by its name.
    void Choose(B &bar, const wchar_t *name) {
        platform::testing::ModalDriver driver;
        driver.When(PointNameSelectDlgIds::IDD, [name](CDialog &dlg) {
            platform::testing::TypeText(dlg, PointNameSelectDlgIds::IDC_NAME_OR_NUMBER, name);
            platform::testing::Click(dlg, IDOK);
        });
        platform::testing::Click(bar, B::IDC_TAKE_POINT);
    }
    // The line's vertices as (east, north) pairs.
    std::vector<std::pair<double, double>> Vertices(int index) {
        std::vector<std::pair<double, double>> v;
        if (CPline *line = Line(index))
            for (int i = 0; i < line->GetVertexCount(); ++i)
                v.emplace_back(line->GetVertex(i).east, line->GetVertex(i).north);
        return v;
    }
    // A new wall: from the typed key (its first measurement finds no position and stores nothing), or,
    // while the code is locked to the slot's line, with "测新线".
    B &NewWall() {
        // The bar stays open from the wall before; its key is the map's, pressed only to open it.
        B &bar = g_pFeatureBar ? *g_pFeatureBar : OpenBar();
        if (Enabled(bar, B::IDC_CODE_KEY))
            TypeKey(bar, L"WQ");
        else
            platform::testing::Click(bar, B::IDC_NEW_LINE);
        EXPECT_EQ(m_view->GetSurveyStep(), CQuarnoView::kStepNewLine);
        return bar;
    }
    // Points P1 and P2 at the given (east, north), a new wall through them, and 微导 tapped on the bar.
    void OpenOffsetWindowOnAWall(std::pair<double, double> p1, std::pair<double, double> p2) {
        AddPoint(L"P1", p1.first, p1.second);
        AddPoint(L"P2", p2.first, p2.second);
        B &bar = NewWall();
        Choose(bar, L"P1");
        Choose(bar, L"P2");
        platform::testing::Click(bar, B::IDC_OFFSET);
    }
    // A new wall through the named points, in order.
    B &WallThrough(std::initializer_list<const wchar_t *> names) {
        B &bar = NewWall();
        for (const wchar_t *name : names)
            Choose(bar, name);
        return bar;
    }
    platform::testing::ScriptedMessageBox m_boxes;
};

using Pairs = std::vector<std::pair<double, double>>;

TEST_F(FeatureSteps, ACornerBeyondReachTheOtherEndAStepBackAndANodeAppendedOnce) {
    AddPoint(L"B", 1100, 1900);
    AddPoint(L"A", 1110, 1900);
    AddPoint(L"M", 1112, 1905);
    AddPoint(L"P", 1090, 1900);
    AddPoint(L"N", 1120, 1905);
    B &bar = NewWall();
    Choose(bar, L"B");
    Choose(bar, L"A");
    EXPECT_EQ(Vertices(0), (Pairs{{1100, 1900}, {1110, 1900}}));
    // "回退" on two vertices does nothing.
    platform::testing::Click(bar, B::IDC_BACK);
    EXPECT_EQ(Vertices(0).size(), 2u);
    // Beyond a skipped corner: the corner at the foot of the perpendicular, then the point.
    platform::testing::Click(bar, B::IDC_SKIP_CORNER);
    EXPECT_EQ(m_view->GetSurveyStep(), CQuarnoView::kStepBeyondCorner);
    Choose(bar, L"M");
    EXPECT_EQ(Vertices(0), (Pairs{{1100, 1900}, {1110, 1900}, {1110, 1905}, {1112, 1905}}));
    EXPECT_EQ(m_view->GetSurveyStep(), CQuarnoView::kStepContinueLine);
    // The other end: the next point goes before the first vertex; a step back takes it off again.
    platform::testing::Click(bar, B::IDC_OTHER_END);
    Choose(bar, L"P");
    EXPECT_EQ(Vertices(0).front(), std::make_pair(1090.0, 1900.0));
    platform::testing::Click(bar, B::IDC_BACK);
    EXPECT_EQ(Vertices(0).front(), std::make_pair(1100.0, 1900.0));
    platform::testing::Click(bar, B::IDC_OTHER_END);
    // A node: the point ends this wall (once) and starts the next one.
    platform::testing::Click(bar, B::IDC_NODE);
    EXPECT_EQ(Text(bar, B::IDC_PROMPT), L"功能提示：节点测量");
    Choose(bar, L"N");
    EXPECT_EQ(Vertices(0), (Pairs{{1100, 1900}, {1110, 1900}, {1110, 1905}, {1112, 1905}, {1120, 1905}}));
    EXPECT_EQ(Vertices(1), (Pairs{{1120, 1905}}));
    EXPECT_EQ(g_featureSlots[0].lineIndex, 1);
    EXPECT_EQ(g_nSelIndex, 1);
    EXPECT_EQ(m_view->GetSurveyStep(), CQuarnoView::kStepContinueLine);
}

// "闭合", the line-style reversal and the fitting of the bar change the wall, so the tool bar's undo takes
// that change back, and that change alone: the wall keeps its three measured corners and is open, plain
// or straight again; redo makes the change again.
TEST_F(FeatureSteps, UndoTakesBackTheBarsLastChangeToTheWallAndNoMeasuredCorner) {
    struct Case {
        const char *what;
        int button;
        int (*changed)(const CPline &); // 1 once the button's change is made
    };
    const Case cases[] = {
        {"close", B::IDC_CLOSE_LINE, [](const CPline &l) { return int(l.m_nClosed); }},
        {"reverse style", B::IDC_REVERSE_STYLE, [](const CPline &l) { return int(l.m_nReverse); }},
        {"fit", B::IDC_FIT_CURVE, [](const CPline &l) { return int(l.m_nFit == 2); }},
    };
    AddPoint(L"A", 1100, 1900);
    AddPoint(L"B", 1130, 1900);
    AddPoint(L"C", 1130, 1930);
    const Pairs corners = {{1100, 1900}, {1130, 1900}, {1130, 1930}};
    int index = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        B &bar = WallThrough({L"A", L"B", L"C"});
        ASSERT_EQ(Vertices(index), corners);
        ASSERT_EQ(c.changed(*Line(index)), 0);
        platform::testing::Click(bar, c.button);
        ASSERT_EQ(c.changed(*Line(index)), 1);
        platform::testing::Click(bar, IDCANCEL);
        platform::testing::ProcessEvents();

        TapToolButton(*m_frame, ID_UNDO);
        SetMapping();
        EXPECT_EQ(Vertices(index), corners) << "a measured corner went with the undo";
        EXPECT_EQ(c.changed(*Line(index)), 0) << "the change stayed";
        TapToolButton(*m_frame, ID_REDO);
        SetMapping();
        EXPECT_EQ(Vertices(index), corners);
        EXPECT_EQ(c.changed(*Line(index)), 1);
        ++index;
    }
}

// Another code given to the slot's wall ("修改", then the code's list) is an undo step of its own too:
// undo gives the wall its code again and keeps its corners.
TEST_F(FeatureSteps, UndoTakesBackTheCodeGivenToTheWall) {
    AddPoint(L"A", 1100, 1900);
    AddPoint(L"B", 1130, 1900);
    B &bar = WallThrough({L"A", L"B"});
    platform::testing::Click(bar, B::IDC_UNLOCK);
    ASSERT_TRUE(Enabled(bar, B::IDC_CODE));
    const auto *codes = dynamic_cast<CComboBox *>(bar.GetDlgItem(B::IDC_CODE));
    ASSERT_NE(codes, nullptr);
    const int gate = codes->FindStringExact(-1, L"门墩");
    ASSERT_GE(gate, 0);
    ASSERT_TRUE(platform::testing::ChooseItem(bar, B::IDC_CODE, gate));
    ASSERT_EQ(Line(0)->m_dCode, 141500.0);
    platform::testing::Click(bar, IDCANCEL);
    platform::testing::ProcessEvents();

    TapToolButton(*m_frame, ID_UNDO);
    SetMapping();
    EXPECT_EQ(Line(0)->m_dCode, 141100.0);
    EXPECT_EQ(Vertices(0), (Pairs{{1100, 1900}, {1130, 1900}}));
    TapToolButton(*m_frame, ID_REDO);
    SetMapping();
    EXPECT_EQ(Line(0)->m_dCode, 141500.0);
    EXPECT_EQ(Vertices(0), (Pairs{{1100, 1900}, {1130, 1900}}));
}

TEST_F(FeatureSteps, TheOffsetPointGoesLeftAheadOrRightOfTheLinesEnd) {
    struct Case {
        int direction; // 0 左, 1 前, 2 右
        double east, north;
    };
    // P1 (0, 0), P2 (0, 10) from (1000, 1000), distance 5.
    const Case cases[] = {{0, 995, 1010}, {1, 1000, 1015}, {2, 1005, 1010}};
    AddPoint(L"P1", 1000, 1000);
    AddPoint(L"P2", 1000, 1010);
    int index = 0;
    for (const Case &c : cases) {
        B &bar = NewWall();
        Choose(bar, L"P1");
        Choose(bar, L"P2");
        platform::testing::Click(bar, B::IDC_OFFSET);
        ASSERT_NE(g_pOffsetPointDlg, nullptr);
        EXPECT_EQ(m_view->GetMeasureMode(), 13);
        CFeatureOffsetDlg &dlg = *g_pOffsetPointDlg;
        EXPECT_EQ(Text(dlg, CFeatureOffsetDlg::IDC_X2), L"1010.000");
        EXPECT_EQ(Text(dlg, CFeatureOffsetDlg::IDC_Y2), L"1000.000");
        platform::testing::TypeText(dlg, CFeatureOffsetDlg::IDC_DISTANCE, L"5");
        // The side tapped: left, ahead or right.
        ASSERT_TRUE(platform::testing::Click(dlg, CFeatureOffsetDlg::IDC_LEFT + c.direction));
        const int points = g_surveyPoints.GetSize();
        platform::testing::Click(dlg, IDOK);
        EXPECT_EQ(g_pOffsetPointDlg, nullptr);
        EXPECT_EQ(m_view->GetMeasureMode(), 0);
        const Pairs v = Vertices(index);
        ASSERT_EQ(v.size(), 3u) << c.direction;
        EXPECT_NEAR(v[2].first, c.east, 1e-9) << c.direction;
        EXPECT_NEAR(v[2].second, c.north, 1e-9) << c.direction;
        ASSERT_EQ(g_surveyPoints.GetSize(), points + 1);
        EXPECT_EQ(g_surveyPoints[points].height, 0.0);
        ++index;
    }
}

// The offset window with the points of a real grid (a northing of seven digits): each X and Y shows whole
// in its own box, clear of the next label and of the window's edge.
TEST_F(FeatureSteps, TheOffsetWindowShowsFullGridCoordinatesWhole) {
    OpenOffsetWindowOnAWall({423391.430, 2600157.611}, {423391.430, 2600167.611});
    ASSERT_NE(g_pOffsetPointDlg, nullptr);
    CFeatureOffsetDlg &dlg = *g_pOffsetPointDlg;
    CRect client;
    dlg.GetClientRect(&client);
    for (int id : {CFeatureOffsetDlg::IDC_X1, CFeatureOffsetDlg::IDC_Y1, CFeatureOffsetDlg::IDC_X2,
                   CFeatureOffsetDlg::IDC_Y2}) {
        CWnd *value = dlg.GetDlgItem(id);
        ASSERT_NE(value, nullptr);
        const std::wstring text = Text(dlg, id);
        ASSERT_FALSE(text.empty()) << id;
        QWidget *shown = value->Impl()->widget.data();
        const int needs = QFontMetrics(shown->font()).horizontalAdvance(QString::fromStdWString(text));
        CRect box;
        value->GetWindowRect(&box);
        dlg.ScreenToClient(&box);
        EXPECT_LE(needs, box.Width()) << id << " " << platform::ToUtf8(text);
        EXPECT_LE(box.right, client.right) << id;
        // No other control starts on the value's row within the room its text takes.
        for (HWND handle : dlg.Impl()->children) {
            CWnd *other = CWnd::FromHandle(handle);
            if (!other || other == value)
                continue;
            CRect r;
            other->GetWindowRect(&r);
            dlg.ScreenToClient(&r);
            const bool sameRow = r.top < box.bottom && r.bottom > box.top;
            EXPECT_FALSE(sameRow && r.left >= box.left && r.left < box.left + needs)
                << id << " runs into control " << other->GetDlgCtrlID();
        }
    }
}

TEST_F(FeatureSteps, OffsetWindowRefusesTheSamePointAndNoDistance) {
    OpenOffsetWindowOnAWall({1000, 1000}, {1000, 1010});
    ASSERT_NE(g_pOffsetPointDlg, nullptr);
    platform::testing::ModalDriver driver;
    std::wstring shown;
    driver.When(CMessageDlg::IDD, [&](CDialog &dlg) {
        shown = Text(dlg, CMessageDlg::IDC_LINE1);
        platform::testing::Click(dlg, IDOK);
    });
    platform::testing::Click(*g_pOffsetPointDlg, IDOK);
    EXPECT_EQ(shown, L"距离必须为正!");
    ASSERT_NE(g_pOffsetPointDlg, nullptr) << "stays open";
    EXPECT_EQ(Vertices(0).size(), 2u);
}

TEST_F(FeatureSteps, ATwoPointSymbolStaysInNewLineMode) {
    AddPoint(L"Q", 1000, 1000);
    B &bar = OpenBar();
    TypeKey(bar, L"MD");
    Choose(bar, L"Q");
    ASSERT_EQ(m_doc->GetLastIndex(3), 0);
    EXPECT_EQ(Line(0)->m_nKind, -6);
    EXPECT_EQ(m_view->GetSurveyStep(), CQuarnoView::kStepNewLine);
}

} // namespace
