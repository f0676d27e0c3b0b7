// The calibration wizard's steps in the running program: what "knowdata.dat" offers and keeps, how the
// steps follow each other, and what a two-point calibration on a known base leaves in the job.
#include "geodesy/ui/CCalibWizardDlgs.h"
#include "platform/Utf8.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/CCommandBar.h"
#include "points/SolutionState.h"
#include "quarno/res/QuarnoResource.h"
#include "tests/DialogInput.h"
#include "tests/HandInput.h"
#include "tests/ShownWhole.h"
#include "tests/quarno_program/QuarnoProgramTest.h"

#include <gtest/gtest.h>

#include <Qt>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

using namespace quarno_test;
using platform::testing::Click;
using platform::testing::ModalDriver;
using platform::testing::ScriptedMessageBox;
using platform::testing::TypeText;

namespace {

constexpr const char *kJob = "Program Files/Quarno/Project/ngraph/";
using S = CCalibStepDlg;

CString Text(CWnd &dlg, int id) {
    CString text;
    dlg.GetDlgItemText(id, text);
    return text;
}

// A mark's grid position as typed into a wizard step: x, y and height, in metres.
struct Mark {
    const wchar_t *x, *y, *height;
};
// The known base and the rover point of the two-point calibrations below.
constexpr Mark kKnownBase{L"3380010", L"522010", L"38"};
constexpr Mark kRoverPoint{L"3381010", L"523010", L"39"};

void TypeMark(CDialog &step, const Mark &m) {
    TypeText(step, S::IDC_X, m.x);
    TypeText(step, S::IDC_Y, m.y);
    TypeText(step, S::IDC_HEIGHT, m.height);
}

class CalibrationWizard : public QuarnoProgram {
protected:
    void SetUp() override {
        QuarnoProgram::SetUp();
        if (HasFatalFailure())
            return;
        // A fixed solution on the rover in the job's zone (central meridian 114), and the base station's
        // position as the decoders keep it.
        m_doc->m_coordParam.szdCenter = 114.0;
        CGnssSolution &s = m_doc->m_solution;
        s.nState = 10;
        s.dLat = 30.5;
        s.dLon = 114.25;
        s.dHgt = 45.678;
        s.dGaussX = 3381000.0;
        s.dGaussY = 523000.0;
        s.dGaussH = 41.0;
        m_doc->SetBasePositionValid();
        m_doc->SetCalibMeasuredBase(3380000.0, 522000.0, 40.0);
    }
    void Run() { EXPECT_TRUE(ChooseFromMenu(ID_CALIBRATION_WIZARD)); }
    // The wizard said why it went no further, and no parameter is computed.
    void ExpectRefusedWith(const ScriptedMessageBox &boxes, const wchar_t *text,
                           const CCoordSysParam &before) {
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].text, CString(text));
        const CCoordSysParam &p = m_doc->m_coordParam;
        EXPECT_EQ(p.nDifang, before.nDifang);
        EXPECT_EQ(p.szdCk1, before.szdCk1);
        EXPECT_EQ(p.szdCx1, before.szdCx1);
        EXPECT_EQ(p.szdCorrectionX, before.szdCorrectionX);
        EXPECT_EQ(p.szdCorrectionY, before.szdCorrectionY);
        EXPECT_EQ(p.szdCorrectionH, before.szdCorrectionH);
    }
    std::string Job(const std::string &name) { return m_root.ReadFile(kJob + name); }
};

// The known base on 3380010, 522010, 38 m and the rover point on 3381010, 523010, 39 m (antenna 1.5 m
// both), each measured 10 m off in x and y and 0.5 m high above its antenna.
void ScriptTwoPointsOnAKnownBase(ModalDriver &driver) {
    driver.When(CCalibModeDlg::IDD, [](CDialog &d) { Click(d, IDOK); });
    driver.When(CBaseKnownStep1Dlg::IDD, [](CDialog &d) {
        // An empty known-point file offers nothing.
        EXPECT_EQ(Text(d, S::IDC_X), L"0.0");
        TypeMark(d, kKnownBase);
        TypeText(d, S::IDC_ANTENNA, L"1.5");
        Click(d, S::IDC_KNOWN_1_NEXT);
    });
    driver.When(CBaseKnownStep2Dlg::IDD, [](CDialog &d) {
        // The antenna height entered in the last step is offered again.
        EXPECT_EQ(Text(d, S::IDC_ANTENNA), L"1.500");
        TypeMark(d, kRoverPoint);
        Click(d, S::IDC_KNOWN_2_CALIBRATE);
    });
    driver.When(CCalibPromptDlg::IDD, [](CDialog &d) {
        EXPECT_EQ(Text(d, CCalibPromptDlg::IDC_FIRST_LINE), L"");
        Click(d, IDOK);
    });
}

TEST_F(CalibrationWizard, TwoPointsOnAKnownBaseSolveFourParametersAndKeepThePoints) {
    ModalDriver driver;
    ScriptedMessageBox boxes;
    ScriptTwoPointsOnAKnownBase(driver);
    Run();
    EXPECT_TRUE(driver.Unexpected().empty());
    EXPECT_TRUE(boxes.Shown().empty());
    const CCoordSysParam &p = m_doc->m_coordParam;
    // Base and rover point are both 10 m off in x and y: four parameters take the shift, nothing is left.
    EXPECT_EQ(p.nDifang, 1);
    EXPECT_NEAR(p.szdCk1, 1.0, 1e-9);
    EXPECT_NEAR(p.szdCorrectionX, 0.0, 1e-6);
    EXPECT_NEAR(p.szdCorrectionY, 0.0, 1e-6);
    EXPECT_NEAR(p.szdCorrectionH, ((38 + 1.5 - 40) + (39 + 1.5 - 41)) / 2.0, 1e-9);
    EXPECT_DOUBLE_EQ(p.szdSx1, 3381000.0);
    EXPECT_EQ(p.UseNum, 1);
    EXPECT_EQ(Job("knowdata.dat"), "0,3380010,522010,38,1.5\r\n1,3381010,523010,39,1.500\r\n");
    EXPECT_EQ(Job("result/BaseKnown.dat"), "3380010.000,522010.000,39.500,\r\n");
    // 30.5 and 114.25 degrees in packed degrees.
    EXPECT_EQ(Job("result/adjustcoord.RTK"), "adjust,30.3000000000,114.1500000000,45.678,00000000\r\n");
    const std::string par = Job("ngraph.par");
    EXPECT_NE(par.find("nDifang=1\r\n"), std::string::npos);
    EXPECT_NE(par.find("szdSx1=3381000.0000000000\r\n"), std::string::npos);
}

// A height surface of 0.2 m everywhere: each mark is then shown at its known height, the rover point as
// much as the base.
TEST_F(CalibrationWizard, WithAHeightSurfaceBothMarksAreShownAtTheirKnownHeights) {
    CCoordSysParam &p = m_doc->m_coordParam;
    p.nNiheMode = 1;
    p.szdNiheA0 = 0.2;
    ModalDriver driver;
    ScriptedMessageBox boxes;
    ScriptTwoPointsOnAKnownBase(driver);
    Run();
    EXPECT_TRUE(driver.Unexpected().empty());
    // The height shown at a mark: the measured height with the shift, less the surface and the antenna.
    const struct { double measured, known; } marks[] = {{40.0, 38.0}, {41.0, 39.0}};
    for (const auto &m : marks)
        EXPECT_NEAR(m.measured + p.szdCorrectionH - 0.2 - 1.5, m.known, 1e-9) << m.known;
}

// A known coordinate or antenna height typed wrong (a letter O for a nought, a decimal comma, a field
// emptied) is refused where it is typed: the step stays open with the class library's message, and
// nothing is calibrated on the number its first digits make, or on 0.
TEST_F(CalibrationWizard, AKnownMarkThatIsNoNumberIsRefusedWhereItIsTyped) {
    struct Case {
        int field;
        const wchar_t *text;
    };
    const Case cases[] = {
        {S::IDC_X, L"338OO10"}, {S::IDC_Y, L""}, {S::IDC_HEIGHT, L"38,5"}, {S::IDC_ANTENNA, L"l.5"}};
    const CCoordSysParam before = m_doc->m_coordParam;
    for (const Case &c : cases) {
        SCOPED_TRACE(platform::ToUtf8(c.text));
        ModalDriver driver;
        ScriptedMessageBox boxes;
        boxes.Answer(IDOK);
        bool stayedOpen = false;
        driver.When(CCalibModeDlg::IDD, [](CDialog &d) { Click(d, IDOK); });
        driver.When(CBaseKnownStep1Dlg::IDD, [&](CDialog &d) {
            TypeMark(d, kKnownBase);
            TypeText(d, S::IDC_ANTENNA, L"1.5");
            TypeText(d, c.field, c.text);
            Click(d, S::IDC_KNOWN_1_NEXT);
            stayedOpen = d.GetSafeHwnd() && d.IsWindowVisible();
            if (stayedOpen)
                Click(d, IDCANCEL);
        });
        // Were the step taken, the rover point and the prompt would follow.
        driver.When(CBaseKnownStep2Dlg::IDD, [](CDialog &d) {
            TypeMark(d, kRoverPoint);
            Click(d, S::IDC_KNOWN_2_CALIBRATE);
        });
        driver.When(CCalibPromptDlg::IDD, [](CDialog &d) { Click(d, IDOK); });
        Run();
        EXPECT_TRUE(stayedOpen);
        ExpectRefusedWith(boxes, L"请输入一个数字。", before);
        // No row of the step is kept in the known points.
        EXPECT_EQ(Job("knowdata.dat").find("3380010"), std::string::npos) << Job("knowdata.dat");
    }
}

TEST_F(CalibrationWizard, AStepClosedOrAPromptCancelledCalibratesNothing) {
    m_root.WriteFile(std::string(kJob) + "knowdata.dat",
                     "0,1,2,3,1.2\r\n1,11,12,13,1.2\r\n2,21,22,23,1.2\r\n");
    const CCoordSysParam before = m_doc->m_coordParam;
    {
        ModalDriver driver;
        driver.When(CCalibModeDlg::IDD, [](CDialog &d) { Click(d, IDOK); });
        driver.When(CBaseKnownStep1Dlg::IDD, [](CDialog &d) {
            EXPECT_EQ(Text(d, S::IDC_X), L"1");
            EXPECT_TRUE(platform::testing::TapTitleBarClose(d)); // closed from its title bar
            platform::testing::ProcessEvents();
        });
        Run();
        EXPECT_TRUE(m_doc->m_coordParam == before);
    }
    {
        ModalDriver driver;
        driver.When(CCalibModeDlg::IDD, [](CDialog &d) {
            Click(d, CCalibModeDlg::IDC_UNKNOWN);
            Click(d, IDOK);
        });
        driver.When(CBaseUnknownStep1Dlg::IDD, [](CDialog &d) { Click(d, S::IDC_UNKNOWN_1_NEXT); });
        driver.When(CBaseUnknownStep2Dlg::IDD, [](CDialog &d) {
            // Row 2 of the file.
            EXPECT_EQ(Text(d, S::IDC_Y), L"22");
            Click(d, S::IDC_UNKNOWN_2_CALIBRATE);
        });
        driver.When(CCalibPromptDlg::IDD, [](CDialog &d) {
            EXPECT_EQ(Text(d, CCalibPromptDlg::IDC_FIRST_LINE), L"基准站架设在未知点上");
            Click(d, IDCANCEL);
        });
        Run();
        EXPECT_TRUE(driver.Unexpected().empty());
        EXPECT_EQ(m_doc->m_coordParam.szdCorrectionX, before.szdCorrectionX);
        EXPECT_EQ(m_doc->m_nCalibMode, 3);
        EXPECT_FALSE(std::filesystem::exists(m_root.HostPath(std::string(kJob) + "result/adjustcoord.RTK")));
    }
}

// The rover's position taken when the prompt is confirmed: with none received yet, or an epoch without a
// fix (which keeps the last fix's figures), the calibration is refused with the message and nothing of the
// job changes. So is a fix beyond the central meridian's zone, as the stores refuse it: 9 degrees east of
// the job's meridian of 114, its grid is some 900 km off, a shift no calibration should take.
TEST_F(CalibrationWizard, WithoutAFixThePositionIsNotTakenAndNothingIsCalibrated) {
    const CGnssSolution fixed = m_doc->m_solution;
    CGnssSolution kept = fixed;
    kept.nState = kStateNone;
    CGnssSolution elsewhere = fixed;
    elsewhere.dLon = 123.0;
    const struct {
        const char *what;
        CGnssSolution solution;
        const wchar_t *message;
    } cases[] = {{"nothing received", CGnssSolution{}, L"当前没有接收到数据,不能存储数据"},
                 {"the fix lost", kept, L"当前没有接收到数据,不能存储数据"},
                 {"beyond the meridian's zone", elsewhere, L"中央子午线设置错误\r\n请重新设置!"}};
    const CCoordSysParam before = m_doc->m_coordParam;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        m_doc->m_solution = c.solution;
        ModalDriver driver;
        ScriptedMessageBox boxes;
        boxes.Answer(IDYES); // were the surveyor asked whether to calibrate without a fixed solution
        driver.When(CCalibModeDlg::IDD, [](CDialog &d) { Click(d, IDOK); });
        driver.When(CBaseKnownStep1Dlg::IDD, [](CDialog &d) {
            TypeMark(d, kKnownBase);
            Click(d, S::IDC_KNOWN_1_NEXT);
        });
        driver.When(CBaseKnownStep2Dlg::IDD, [](CDialog &d) {
            TypeMark(d, kRoverPoint);
            Click(d, S::IDC_KNOWN_2_CALIBRATE);
        });
        driver.When(CCalibPromptDlg::IDD, [](CDialog &d) { Click(d, IDOK); });
        Run();
        EXPECT_TRUE(driver.Unexpected().empty());
        // The known points typed are kept; no parameter is computed.
        ExpectRefusedWith(boxes, c.message, before);
        EXPECT_FALSE(std::filesystem::exists(m_root.HostPath(std::string(kJob) + "result/adjustcoord.RTK")));
    }
}

// A receiver that reports no base (GGA alone): a single-point calibration on an unknown base gives the shift
// of the rover mark, and derives no base point from a position nobody measured: "knowdata.dat" keeps its
// placeholder row 0, so that a later known-base wizard offers nothing for the base.
TEST_F(CalibrationWizard, WithoutAReportedBaseTheUnknownBaseCalibrationDerivesNoBasePoint) {
    m_doc->m_bBasePosValid = 0;
    m_doc->SetCalibMeasuredBase(0.0, 0.0, 0.0);
    ModalDriver driver;
    ScriptedMessageBox boxes;
    driver.When(CCalibModeDlg::IDD, [](CDialog &d) {
        Click(d, CCalibModeDlg::IDC_UNKNOWN);
        Click(d, IDOK);
    });
    driver.When(CBaseUnknownStep1Dlg::IDD, [](CDialog &d) {
        TypeMark(d, kRoverPoint);
        TypeText(d, S::IDC_ANTENNA, L"1.5");
        Click(d, S::IDC_UNKNOWN_1_CALIBRATE);
    });
    driver.When(CCalibPromptDlg::IDD, [](CDialog &d) { Click(d, IDOK); });
    Run();
    EXPECT_TRUE(driver.Unexpected().empty());
    EXPECT_TRUE(boxes.Shown().empty());
    // The mark measured at 3381000, 523000 and 41 m at the antenna: the shift moves it onto its known point.
    const CCoordSysParam &p = m_doc->m_coordParam;
    EXPECT_NEAR(p.szdCorrectionX, 10.0, 1e-9);
    EXPECT_NEAR(p.szdCorrectionY, 10.0, 1e-9);
    EXPECT_NEAR(p.szdCorrectionH, 39 + 1.5 - 41, 1e-9);
    EXPECT_EQ(Job("knowdata.dat"), "0,0.0,0.0,0.0,0.0\r\n1,3381010,523010,39,1.5\r\n");

    // The next known-base wizard (a base reported and taken over meanwhile) starts its base step from
    // nothing.
    m_doc->SetBasePositionValid();
    m_doc->SetCalibMeasuredBase(3380000.0, 522000.0, 40.0);
    ModalDriver next;
    CString offered;
    next.When(CCalibModeDlg::IDD, [](CDialog &d) { Click(d, IDOK); });
    next.When(CBaseKnownStep1Dlg::IDD, [&](CDialog &d) {
        offered = Text(d, S::IDC_X);
        Click(d, IDCANCEL);
    });
    Run();
    EXPECT_EQ(offered, L"0.0");
}

// A calibration with the base on an unknown point, then one with the base on a known point on the base row
// the first wrote (step 1 taken as offered, 校正): the second gives the first's shift again, for each kind
// of antenna height the rover's mark was entered with. The rover point (3381010, 523010, 39 m) is measured
// at 3381000, 523000, 41 m under a 1.5 m antenna: shift 10, 10 and 39 + the vertical height - 41, the
// vertical height by hand from the receiver's constants (slant: over the radius, plus the phase-centre
// offset; pole: plus the pole offset).
TEST_F(CalibrationWizard, AKnownBaseCalibrationOnTheDerivedBaseRowGivesTheSameShift) {
    using dialog_input::KeyIn;
    using dialog_input::TapControl;
    const ReceiverAntennaConstants a = m_doc->GetAntennaConstants();
    const struct {
        const char *kind;
        int button;
        double vertical;
    } cases[] = {{"直高", S::IDC_VERTICAL_UNKNOWN_1, 1.5},
                 {"斜高", S::IDC_SLANT, std::sqrt(1.5 * 1.5 - a.dRadius * a.dRadius) + a.dPhaseOffset},
                 {"杆高", S::IDC_POLE, 1.5 + a.dPoleOffset}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        std::filesystem::remove(m_root.HostPath(std::string(kJob) + "knowdata.dat"));
        CCoordSysParam &p = m_doc->m_coordParam;
        p.szdCorrectionX = p.szdCorrectionY = p.szdCorrectionH = 0.0;
        ModalDriver unknown;
        ScriptedMessageBox boxes;
        unknown.When(CCalibModeDlg::IDD, [](CDialog &d) {
            TapControl(d, CCalibModeDlg::IDC_UNKNOWN);
            TapControl(d, IDOK);
        });
        unknown.When(CBaseUnknownStep1Dlg::IDD, [&](CDialog &d) {
            EXPECT_TRUE(KeyIn(d, S::IDC_X, kRoverPoint.x));
            EXPECT_TRUE(KeyIn(d, S::IDC_Y, kRoverPoint.y));
            EXPECT_TRUE(KeyIn(d, S::IDC_HEIGHT, kRoverPoint.height));
            TapControl(d, c.button);
            EXPECT_TRUE(KeyIn(d, S::IDC_ANTENNA, L"1.5"));
            TapControl(d, S::IDC_UNKNOWN_1_CALIBRATE);
        });
        unknown.When(CCalibPromptDlg::IDD, [](CDialog &d) { TapControl(d, IDOK); });
        Run();
        EXPECT_TRUE(unknown.Unexpected().empty());
        const double first[3] = {p.szdCorrectionX, p.szdCorrectionY, p.szdCorrectionH};
        EXPECT_NEAR(first[0], 10.0, 1e-9);
        EXPECT_NEAR(first[1], 10.0, 1e-9);
        EXPECT_NEAR(first[2], 39 + c.vertical - 41, 1e-9);

        ModalDriver known;
        known.When(CCalibModeDlg::IDD, [](CDialog &d) { TapControl(d, IDOK); });
        known.When(CBaseKnownStep1Dlg::IDD, [](CDialog &d) { TapControl(d, S::IDC_KNOWN_1_CALIBRATE); });
        known.When(CCalibPromptDlg::IDD, [](CDialog &d) { TapControl(d, IDOK); });
        Run();
        EXPECT_EQ(known.Opened(),
                  (std::vector<UINT>{CCalibModeDlg::IDD, CBaseKnownStep1Dlg::IDD, CCalibPromptDlg::IDD}));
        EXPECT_NEAR(p.szdCorrectionX, first[0], 1e-4);
        EXPECT_NEAR(p.szdCorrectionY, first[1], 1e-4);
        EXPECT_NEAR(p.szdCorrectionH, first[2], 1e-4);
        EXPECT_TRUE(boxes.Shown().empty());
    }
}

TEST_F(CalibrationWizard, WithoutABasePositionOnlyTheUnknownPointModeGoesOn) {
    m_doc->m_bBasePosValid = 0;
    ModalDriver driver;
    driver.When(CCalibModeDlg::IDD, [](CDialog &d) {
        EXPECT_FALSE(d.GetDlgItem(CCalibModeDlg::IDC_KNOWN)->IsWindowEnabled());
        EXPECT_FALSE(d.GetDlgItem(IDOK)->IsWindowEnabled());
        Click(d, CCalibModeDlg::IDC_UNKNOWN);
        EXPECT_TRUE(d.GetDlgItem(IDOK)->IsWindowEnabled());
        Click(d, IDCANCEL);
    });
    Run();
    EXPECT_EQ(driver.Opened().size(), 1u);
}

// 设置 → 校正向导 chosen with the menu keys, 基准站架设在未知点 and 下一步 tapped: each of the three steps
// shows its first line ("请输入当前移动站的已知坐标:") and every other text whole on the screen.
TEST_F(CalibrationWizard, TheUnknownBaseStepsShowEveryTextWhole) {
    ModalDriver driver;
    std::map<UINT, std::vector<std::string>> cut;
    driver.When(CCalibModeDlg::IDD, [](CDialog &d) {
        EXPECT_TRUE(hand::TapControl(d, CCalibModeDlg::IDC_UNKNOWN));
        EXPECT_TRUE(hand::TapControl(d, IDOK));
    });
    const struct {
        UINT dialog, next;
    } steps[] = {{CBaseUnknownStep1Dlg::IDD, S::IDC_UNKNOWN_1_NEXT},
                 {CBaseUnknownStep2Dlg::IDD, S::IDC_UNKNOWN_2_NEXT},
                 {CBaseUnknownStep3Dlg::IDD, IDCANCEL}};
    for (const auto &step : steps)
        driver.When(step.dialog, [&, step](CDialog &d) {
            cut[step.dialog] = shown::CutTexts(d);
            platform::testing::SaveSnapshot(d, FormatString(L"unknown-base-step-%u.png", step.dialog));
            if (step.next == IDCANCEL)
                EXPECT_TRUE(platform::testing::PressHostKey(d, Qt::Key_Escape));
            else
                EXPECT_TRUE(hand::TapControl(d, int(step.next)));
        });
    ASSERT_TRUE(hand::ChooseMenuItemByKeys(*m_frame, L"设置", L"校正向导"));
    EXPECT_EQ(driver.Opened(), (std::vector<UINT>{CCalibModeDlg::IDD, CBaseUnknownStep1Dlg::IDD,
                                                  CBaseUnknownStep2Dlg::IDD, CBaseUnknownStep3Dlg::IDD}));
    for (const auto &step : steps) {
        ASSERT_EQ(cut.count(step.dialog), 1u) << step.dialog;
        for (const std::string &text : cut[step.dialog])
            ADD_FAILURE() << "step " << step.dialog << ": " << text;
    }
}

// The receiver's antenna has a radius of 0.0975 m from its axis to its rim (an R500's). A slant height of
// 0.05 m reaches no further than the rim and has no vertical height (√(0.05² − 0.0975²) is no number): the
// first step of either mode refuses it where it is typed, with the range beyond the rim (up to the longest
// slant height whose vertical height the job keeps: √((100 − 0.014)² + 0.0975²) = 99.98605, to the
// millimetre), keeps the field as typed and writes none of the job's files.
TEST_F(CalibrationWizard, ASlantHeightNotReachingTheAntennasRimIsRefusedOnTheStep) {
    using dialog_input::KeyIn;
    using dialog_input::TapControl;
    m_doc->m_dAntennaRadius = 0.0975;
    const struct {
        const char *mode;
        int modeButton;
        UINT step;
        int confirm;
    } steps[] = {{"基准站在已知点", CCalibModeDlg::IDC_KNOWN, CBaseKnownStep1Dlg::IDD, S::IDC_KNOWN_1_NEXT},
                 {"基准站在未知点", CCalibModeDlg::IDC_UNKNOWN, CBaseUnknownStep1Dlg::IDD,
                  S::IDC_UNKNOWN_1_CALIBRATE}};
    // The unknown mode's step writes its placeholder base row as it opens; the typed mark goes nowhere.
    const std::string names[] = {"ngraph.par", "ngraph.ini", "result/BaseKnown.dat"};
    std::vector<std::string> before;
    for (const std::string &name : names)
        before.push_back(Job(name));
    for (const auto &step : steps) {
        SCOPED_TRACE(step.mode);
        ModalDriver driver;
        ScriptedMessageBox boxes;
        boxes.Answer(IDOK);
        bool open = false;
        CString kept;
        driver.When(CCalibModeDlg::IDD, [&](CDialog &d) {
            TapControl(d, step.modeButton);
            TapControl(d, IDOK);
        });
        driver.When(step.step, [&](CDialog &d) {
            EXPECT_TRUE(KeyIn(d, S::IDC_X, kRoverPoint.x));
            EXPECT_TRUE(KeyIn(d, S::IDC_Y, kRoverPoint.y));
            EXPECT_TRUE(KeyIn(d, S::IDC_HEIGHT, kRoverPoint.height));
            TapControl(d, S::IDC_SLANT);
            EXPECT_TRUE(KeyIn(d, S::IDC_ANTENNA, L"0.05"));
            TapControl(d, step.confirm);
            open = d.IsWindowVisible() != FALSE;
            kept = Text(d, S::IDC_ANTENNA);
            TapControl(d, IDCANCEL);
        });
        Run();
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].text, CString(L"请输入一个介于 0.0975 和 99.986 之间的数。"));
        EXPECT_TRUE(open);
        EXPECT_EQ(kept, CString(L"0.05"));
        for (size_t i = 0; i < before.size(); ++i)
            EXPECT_EQ(Job(names[i]), before[i]) << names[i];
        EXPECT_EQ(Job("knowdata.dat").find("3381010"), std::string::npos);
    }
}

} // namespace
