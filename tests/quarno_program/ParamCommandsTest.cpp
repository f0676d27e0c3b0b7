// The surveyor types the coordinate parameters through the menu of the running program: what each entry
// dialog shows, the change check and its question, what reaches the job's ".par" file and what a later
// start of the same device root reads back.
#include "geodesy/ui/CParamEntryDlgs.h"
#include "platform/Utf8.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/CCommandBar.h"
#include "platform/ui/CWnd.h"
#include "quarno/res/QuarnoResource.h"
#include "tests/FieldWalk.h"
#include "tests/quarno_program/KeyedEntry.h"
#include "tests/quarno_program/QuarnoProgramTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <vector>

using namespace quarno_test;
using platform::testing::ChooseItem;
using platform::testing::Click;
using platform::testing::ModalDriver;
using platform::testing::ScriptedMessageBox;
using platform::testing::TypeText;

namespace {
namespace param_commands_test {

constexpr const char *kParFile = "Program Files/Quarno/Project/ngraph/ngraph.par";
constexpr const wchar_t *kQuestion = L"修改该参数可能导致测量结果改变，确认要修改吗？";

CString Text(CWnd &dlg, int id) {
    CString text;
    dlg.GetDlgItemText(id, text);
    return text;
}

bool Enabled(CWnd &dlg, int id) {
    CWnd *control = dlg.GetDlgItem(id);
    return control && control->IsWindowEnabled();
}

class ParamCommands : public QuarnoProgram {
protected:
    // Chooses the command from the menu as the surveyor does.
    void Choose(UINT command) { EXPECT_TRUE(ChooseFromMenu(command)); }
    std::string Par() { return m_root.ReadFile(kParFile); }
    static bool Has(const std::string &file, const std::string &line) {
        return file.find(line + "\r\n") != std::string::npos;
    }
};

TEST_F(ParamCommands, ProjectionChangeAskedStoredInDegreesAndBasePositionRecomputed) {
    // The receiver last reported its base station here (WGS84 degrees, metres).
    m_doc->m_solution.dBaseLat = 23.1;
    m_doc->m_solution.dBaseLon = 113.3;
    m_doc->m_solution.dBaseHgt = 50.0;
    ModalDriver driver;
    ScriptedMessageBox boxes;
    boxes.Answer(IDYES);
    driver.When(CProjectionParamDlg::IDD, [](CDialog &d) {
        using P = CProjectionParamDlg;
        EXPECT_FALSE(Enabled(d, P::IDC_SEMI_MAJOR));
        // "国家80" fills its constants and keeps the edits greyed.
        ChooseItem(d, P::IDC_ELLIPSOID, 1);
        EXPECT_EQ(Text(d, P::IDC_SEMI_MAJOR), L"6378140");
        EXPECT_EQ(Text(d, P::IDC_FLATTENING), L"298.257");
        EXPECT_FALSE(Enabled(d, P::IDC_FLATTENING));
        // 114.3 in packed degrees is 114 degrees 30 minutes.
        TypeText(d, P::IDC_MERIDIAN, L"114.3");
        Click(d, IDOK);
    });
    Choose(ID_PROJECTION_PARAMS);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, kQuestion);
    EXPECT_EQ(boxes.Shown()[0].caption, L"提示");
    const CCoordSysParam &p = m_doc->m_coordParam;
    EXPECT_EQ(p.nCoord, 1);
    EXPECT_NEAR(p.szdCenter, 114.5, 1e-12);
    EXPECT_DOUBLE_EQ(p.szdDa, 6378140.0);
    // PROJ: cct +proj=tmerc +lon_0=114.5 +k=1 +x_0=500000 +a=6378140 +rf=298.257 of 113.3 E, 23.1 N.
    EXPECT_NEAR(p.szdBaseX, 2556118.4050, 0.001);
    EXPECT_NEAR(p.szdBaseY, 377057.4485, 0.001);
    EXPECT_DOUBLE_EQ(p.szdBaseH, 50.0);
    EXPECT_DOUBLE_EQ(p.szdSx0, p.szdBaseX);
    const std::string par = Par();
    EXPECT_TRUE(Has(par, "nCoord=1"));
    EXPECT_TRUE(Has(par, "szdCenter=114.5000000000"));
    EXPECT_TRUE(Has(par, "szdDa=6378140.0000000000"));

    // A later start reads the job's parameters back unchanged.
    const CCoordSysParam before = m_doc->m_coordParam;
    Quit();
    Start();
    EXPECT_EQ(m_doc->m_coordParam.nCoord, 1);
    EXPECT_NEAR(m_doc->m_coordParam.szdCenter, before.szdCenter, 1e-10);
    EXPECT_NEAR(m_doc->m_coordParam.szdBaseX, before.szdBaseX, 1e-9);
}

TEST_F(ParamCommands, UnchangedOrDeclinedOrCancelledChangesWriteNothing) {
    const std::string par = Par();
    const CCoordSysParam record = m_doc->m_coordParam;
    struct Case {
        const char *what;
        UINT command;
        UINT dialog;
        int edit;
        const wchar_t *typed;
        int close;  // IDOK or IDCANCEL
        bool asked; // the change question comes
    } cases[] = {
        {"scale 1e-11 off", ID_PROJECTION_PARAMS, CProjectionParamDlg::IDD, CProjectionParamDlg::IDC_SCALE,
         L"1.00000000001", IDOK, false},
        {"seven-parameter shift declined", ID_SEVEN_PARAMS, CSetSevenParamDlg::IDD, CSetSevenParamDlg::IDC_DX,
         L"12.5", IDOK, true},
        {"height surface cancelled", ID_HEIGHT_FIT_PARAMS, CHeightFitParamDlg::IDD,
         CHeightFitParamDlg::IDC_A0, L"3", IDCANCEL, false},
        {"calibration shift declined", ID_CALIB_PARAMS, CCalibParamDlg::IDD, CCalibParamDlg::IDC_DX, L"0.050",
         IDOK, true},
        {"four parameters cancelled", ID_FOUR_PARAMS, CSetFourParamDlg::IDD, CSetFourParamDlg::IDC_DX, L"7",
         IDCANCEL, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ModalDriver driver;
        ScriptedMessageBox boxes;
        boxes.Answer(IDNO);
        driver.When(c.dialog, [&](CDialog &d) {
            if (c.command == ID_SEVEN_PARAMS)
                Click(d, CSetSevenParamDlg::IDC_ENABLE);
            TypeText(d, c.edit, c.typed);
            Click(d, c.close);
        });
        Choose(c.command);
        EXPECT_EQ(driver.Opened().size(), 1u);
        EXPECT_EQ(boxes.Shown().size(), c.asked ? 1u : 0u);
        EXPECT_EQ(Par(), par);
        EXPECT_TRUE(m_doc->m_coordParam == record);
    }
}

// 校正参数 shows the job's calibration shift to the millimetre. Closed with 确定 as it opened, it changes
// nothing and asks nothing (a shift of 0.12345 m stays 0.12345); every millimetre typed is a change that
// asks and, answered 是, goes into the job's ".par": a shift of 5 cm is not dropped for being under 0.1 m.
// Keys and taps as the surveyor gives them.
TEST_F(ParamCommands, EveryMillimetreTypedIntoTheCalibrationShiftIsKept) {
    using C = CCalibParamDlg;
    const struct {
        const char *what;
        int field;
        const wchar_t *typed; // nothing typed: closed as it opened
        bool asked;
        double x, y, h; // the record afterwards
        const char *parLine;
    } cases[] = {
        {"closed as it opened", 0, nullptr, false, 0.12345, 0.0, 0.0, "szdCorrectionX=0.1234500000"},
        {"x 5 cm", C::IDC_DX, L"0.050", true, 0.05, 0.0, 0.0, "szdCorrectionX=0.0500000000"},
        {"y 1 mm", C::IDC_DY, L"0.001", true, 0.123, 0.001, 0.0, "szdCorrectionY=0.0010000000"},
        {"h -9.9 cm", C::IDC_DH, L"-0.099", true, 0.123, 0.0, -0.099, "szdCorrectionH=-0.0990000000"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        CCoordSysParam &p = m_doc->m_coordParam;
        p.szdCorrectionX = 0.12345;
        p.szdCorrectionY = p.szdCorrectionH = 0.0;
        ASSERT_TRUE(m_doc->SaveCoordPar());
        ModalDriver driver;
        ScriptedMessageBox boxes;
        boxes.Answer(IDYES);
        driver.When(C::IDD, [&](CDialog &d) {
            EXPECT_EQ(Text(d, C::IDC_DX), L"0.123");
            if (c.typed)
                quarno_test::TypeKeys(d, c.field, c.typed);
            quarno_test::TapButton(d, IDOK);
        });
        Choose(ID_CALIB_PARAMS);
        EXPECT_TRUE(driver.LeftOpen().empty());
        EXPECT_EQ(boxes.Shown().size(), c.asked ? 1u : 0u);
        EXPECT_DOUBLE_EQ(p.szdCorrectionX, c.x);
        EXPECT_DOUBLE_EQ(p.szdCorrectionY, c.y);
        EXPECT_DOUBLE_EQ(p.szdCorrectionH, c.h);
        EXPECT_TRUE(Has(Par(), c.parLine)) << Par();
    }
}

TEST_F(ParamCommands, TypedUnitsAreConvertedIntoTheRecord) {
    {
        // Four parameters: written without a question, the rotation from dd.mmss to radians.
        ModalDriver driver;
        ScriptedMessageBox boxes;
        driver.When(CSetFourParamDlg::IDD, [](CDialog &d) {
            using F = CSetFourParamDlg;
            EXPECT_EQ(Text(d, F::IDC_SCALE), L"1.0000000000");
            EXPECT_FALSE(Enabled(d, F::IDC_DX));
            Click(d, F::IDC_ENABLE);
            EXPECT_TRUE(Enabled(d, F::IDC_DX));
            TypeText(d, F::IDC_ROTATION, L"0.3000000000");
            TypeText(d, F::IDC_DX, L"-12.25");
            TypeText(d, F::IDC_SCALE, L"1.0000021");
            Click(d, IDOK);
        });
        Choose(ID_FOUR_PARAMS);
        EXPECT_TRUE(boxes.Shown().empty());
        EXPECT_EQ(m_doc->m_coordParam.nDifang, 1);
        EXPECT_NEAR(m_doc->m_coordParam.szdCa1, 0.008726646259971648, 1e-15);
        EXPECT_DOUBLE_EQ(m_doc->m_coordParam.szdCx1, -12.25);
        EXPECT_DOUBLE_EQ(m_doc->m_coordParam.szdCk1, 1.0000021);
        const std::string par = Par();
        EXPECT_TRUE(Has(par, "nDifang=1"));
        // The rotation is kept with every decimal it needs to be read back as it is.
        const std::size_t at = par.find("szdCa1=");
        ASSERT_NE(at, std::string::npos);
        EXPECT_EQ(std::strtod(par.c_str() + at + 7, nullptr), m_doc->m_coordParam.szdCa1);
    }
    {
        // Seven parameters: arc seconds and ppm.
        ModalDriver driver;
        ScriptedMessageBox boxes;
        boxes.Answer(IDYES);
        driver.When(CSetSevenParamDlg::IDD, [](CDialog &d) {
            using S = CSetSevenParamDlg;
            EXPECT_EQ(Text(d, S::IDC_WX), L"0");
            Click(d, S::IDC_ENABLE);
            TypeText(d, S::IDC_WX, L"1");
            TypeText(d, S::IDC_DK, L"2.5");
            Click(d, IDOK);
        });
        Choose(ID_SEVEN_PARAMS);
        EXPECT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(m_doc->m_coordParam.nSevenPar, 1);
        EXPECT_DOUBLE_EQ(m_doc->m_coordParam.szdWx, 4.84813681109536e-06);
        EXPECT_DOUBLE_EQ(m_doc->m_coordParam.szddK, 2.5e-06);
        EXPECT_TRUE(Has(Par(), "nSevenPar=1"));
    }
    {
        // The calibration shift shows to the millimetre; 0.1 m of change asks.
        m_doc->m_coordParam.szdCorrectionX = 0.12345;
        ModalDriver driver;
        ScriptedMessageBox boxes;
        boxes.Answer(IDYES);
        driver.When(CCalibParamDlg::IDD, [](CDialog &d) {
            EXPECT_EQ(Text(d, CCalibParamDlg::IDC_DX), L"0.123");
            TypeText(d, CCalibParamDlg::IDC_DH, L"0.100");
            Click(d, IDOK);
        });
        Choose(ID_CALIB_PARAMS);
        EXPECT_EQ(boxes.Shown().size(), 1u);
        EXPECT_DOUBLE_EQ(m_doc->m_coordParam.szdCorrectionH, 0.1);
        EXPECT_DOUBLE_EQ(m_doc->m_coordParam.szdCorrectionX, 0.123);
        EXPECT_TRUE(Has(Par(), "szdCorrectionH=0.1000000000"));
    }
    {
        // The height surface, each value in its own edit.
        ModalDriver driver;
        ScriptedMessageBox boxes;
        boxes.Answer(IDYES);
        driver.When(CHeightFitParamDlg::IDD, [](CDialog &d) {
            using H = CHeightFitParamDlg;
            Click(d, H::IDC_ENABLE);
            TypeText(d, H::IDC_A4, L"0.0000004");
            TypeText(d, H::IDC_A5, L"-5e-7");
            TypeText(d, H::IDC_Y0, L"500000");
            Click(d, IDOK);
        });
        Choose(ID_HEIGHT_FIT_PARAMS);
        EXPECT_EQ(m_doc->m_coordParam.nNiheMode, 1);
        EXPECT_DOUBLE_EQ(m_doc->m_coordParam.szdNiheA4, 4e-7);
        EXPECT_DOUBLE_EQ(m_doc->m_coordParam.szdNiheA5, -5e-7);
        EXPECT_DOUBLE_EQ(m_doc->m_coordParam.szdNiheY0, 500000.0);
    }
}

// A job without rotation: 设置四参数 shows it as 0 with no sign, and switching the four parameters on with
// that rotation keeps it unsigned in the ".par".
TEST_F(ParamCommands, AZeroRotationIsShownAndStoredWithoutASign) {
    ASSERT_EQ(m_doc->m_coordParam.szdCa1, 0.0);
    ModalDriver driver;
    ScriptedMessageBox boxes;
    CString shown;
    driver.When(CSetFourParamDlg::IDD, [&](CDialog &d) {
        shown = Text(d, CSetFourParamDlg::IDC_ROTATION);
        Click(d, CSetFourParamDlg::IDC_ENABLE);
        TypeText(d, CSetFourParamDlg::IDC_DX, L"3.5");
        Click(d, IDOK);
    });
    Choose(ID_FOUR_PARAMS);
    EXPECT_EQ(std::wstring(shown.GetString()), L"0.0000000000");
    EXPECT_EQ(m_doc->m_coordParam.nDifang, 1);
    EXPECT_TRUE(Has(Par(), "szdCa1=0.0000000000")) << Par();
}

TEST_F(ParamCommands, AScaleOrATypedEllipsoidNoPositionCanBeProjectedWithIsRefusedWhereItIsTyped) {
    // Taken, a scale of 0 showed every position at 0.000 and the next start set the job's scale back to 1
    // with a warning; an axis of 0 leaves no ellipsoid at all.
    const std::string par = Par();
    const CCoordSysParam record = m_doc->m_coordParam;
    using P = CProjectionParamDlg;
    struct Case {
        const char *what;
        bool typedEllipsoid; // "用户自定义" chosen first
        int edit;
        const wchar_t *typed;
        const wchar_t *refusal; // the class library's range message
    } cases[] = {
        {"scale 0", false, P::IDC_SCALE, L"0", L"请输入一个介于 0.5 和 1.5 之间的数。"},
        {"scale 20", false, P::IDC_SCALE, L"20", L"请输入一个介于 0.5 和 1.5 之间的数。"},
        {"typed axis 0", true, P::IDC_SEMI_MAJOR, L"0", L"请输入一个介于 6000000 和 7000000 之间的数。"},
        {"typed axis in kilometres", true, P::IDC_SEMI_MAJOR, L"6378.137",
         L"请输入一个介于 6000000 和 7000000 之间的数。"},
        {"typed flattening 0", true, P::IDC_FLATTENING, L"0", L"请输入一个介于 100 和 1000 之间的数。"},
        {"typed flattening 1/298", true, P::IDC_FLATTENING, L"0.00335",
         L"请输入一个介于 100 和 1000 之间的数。"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ModalDriver driver;
        ScriptedMessageBox boxes;
        boxes.Answer(IDYES);
        driver.When(P::IDD, [&](CDialog &d) {
            if (c.typedEllipsoid)
                ChooseItem(d, P::IDC_ELLIPSOID, 4);
            TypeText(d, c.edit, c.typed);
            Click(d, IDOK);
            // Refused, the dialog is still there: the surveyor leaves it.
            Click(d, IDCANCEL);
        });
        Choose(ID_PROJECTION_PARAMS);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].text, c.refusal);
        EXPECT_EQ(Par(), par);
        EXPECT_TRUE(m_doc->m_coordParam == record);
    }
    // A fixed ellipsoid chosen over a typed one that could not be used is taken with its own constants.
    ModalDriver driver;
    ScriptedMessageBox boxes;
    boxes.Answer(IDYES);
    driver.When(P::IDD, [](CDialog &d) {
        ChooseItem(d, P::IDC_ELLIPSOID, 4);
        TypeText(d, P::IDC_SEMI_MAJOR, L"0");
        ChooseItem(d, P::IDC_ELLIPSOID, 2);
        Click(d, IDOK);
    });
    Choose(ID_PROJECTION_PARAMS);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, kQuestion);
    EXPECT_EQ(m_doc->m_coordParam.nCoord, 2);
    EXPECT_DOUBLE_EQ(m_doc->m_coordParam.szdDa, 6378137.0);
}

// Every number field of the parameter dialogs goes into the job's ".par". Typed with the keys, a value is
// refused where it is typed with the class library's message, or after OK, a save and the next start the
// dialog shows it again as typed (to the precision the file keeps: ten decimals of a radian, about 2e-5
// arc second): an angle beyond its range (a central meridian of 400, a latitude of 1e39), a shift or a
// place beyond any map, a projection height beyond the Earth's, a scale or an ellipsoid no position can be
// projected with, an integer that is none, an X or Y constant beyond any map (which the next start would
// refuse and read as 0), an empty field.
TEST_F(ParamCommands, EveryNumberFieldIsRefusedOrKeptAcrossARestartAsTyped) {
    using P = CProjectionParamDlg;
    using F = CSetFourParamDlg;
    using S = CSetSevenParamDlg;
    using H = CHeightFitParamDlg;
    using C = CCalibParamDlg;
    // The values a field takes, both ends included; an integer field takes no exponent.
    struct Range {
        double low, high;
        const wchar_t *refusal; // beyond the range
        bool integer = false;
        bool packed = false; // a packed angle d.mmss: minutes or seconds beyond 60 are no angle
    };
    const CString kNumber = L"请输入一个数字。", kInteger = L"请输入一个整数。";
    const Range any{-HUGE_VAL, HUGE_VAL, nullptr};
    const Range meridian{-180, 180, L"请输入一个介于 -180 和 180 之间的数。", false, true};
    const Range latitude{-90, 90, L"请输入一个介于 -90 和 90 之间的数。", false, true};
    const Range turn{-360, 360, L"请输入一个介于 -360 和 360 之间的数。", false, true};
    const Range arcSeconds{-1296000, 1296000, L"请输入一个介于 -1296000 和 1296000 之间的数。"};
    const Range grid{-1e9, 1e9, L"请输入一个介于 -1000000000 和 1000000000 之间的数。"};
    // The X and Y constants are whole metres of a place on a map.
    const Range gridInteger{grid.low, grid.high, grid.refusal, true};
    const Range height{-1e5, 1e5, L"请输入一个介于 -100000 和 100000 之间的数。"};
    const Range scale{0.5, 1.5, L"请输入一个介于 0.5 和 1.5 之间的数。"};
    const Range axis{6e6, 7e6, L"请输入一个介于 6000000 和 7000000 之间的数。"};
    const Range flattening{100, 1000, L"请输入一个介于 100 和 1000 之间的数。"};
    // The four parameters' scale, the height surface's terms and the calibration shift: their declared
    // ranges, the shift's those that keep the job's base on the map.
    const auto declared = [](const ValueRange &r, CString &text) {
        text = FormatString(L"请输入一个介于 %.15g 和 %.15g 之间的数。", r.low, r.high);
        return Range{r.low, r.high, text.GetString()};
    };
    CString texts[10];
    const Range fourScale = declared(kFourParamScaleRange, texts[0]);
    Range term[6];
    for (int i = 0; i < 6; ++i)
        term[i] = declared(kHeightFitTermRanges[i], texts[1 + i]);
    // (The shift's, from the job's base as it stands when the field is typed.)
    const Range shiftX{0, 0, L"x"}, shiftY{0, 0, L"y"}, shiftH{0, 0, L"h"};
    const auto rangeNow = [&](const Range &r) {
        const CCoordSysParam &job = m_doc->m_coordParam;
        if (r.refusal == shiftX.refusal)
            return declared(CalibShiftRange(job.szdBaseX, kCalibShiftRange), texts[7]);
        if (r.refusal == shiftY.refusal)
            return declared(CalibShiftRange(job.szdBaseY, kCalibShiftRange), texts[8]);
        if (r.refusal == shiftH.refusal)
            return declared(CalibShiftRange(job.szdBaseH, kCalibHeightShiftRange), texts[9]);
        return r;
    };
    struct Field {
        const char *name;
        UINT command, dialog;
        int enable; // the switch the field's edits wait for (0: none)
        int id;
        Range range;
        double tolerance; // of the value shown again after the next start
        bool customEllipsoid = false;
    };
    const Field fields[] = {
        {"X constant", ID_PROJECTION_PARAMS, P::IDD, 0, P::IDC_TX, gridInteger, 0},
        {"Y constant", ID_PROJECTION_PARAMS, P::IDD, 0, P::IDC_TY, gridInteger, 0},
        {"projection height", ID_PROJECTION_PARAMS, P::IDD, 0, P::IDC_HEIGHT, height, 1e-9},
        {"scale", ID_PROJECTION_PARAMS, P::IDD, 0, P::IDC_SCALE, scale, 1e-9},
        {"central meridian", ID_PROJECTION_PARAMS, P::IDD, 0, P::IDC_MERIDIAN, meridian, 1e-9},
        {"origin latitude", ID_PROJECTION_PARAMS, P::IDD, 0, P::IDC_ORIGIN_LATITUDE, latitude, 1e-9},
        {"semi-major axis", ID_PROJECTION_PARAMS, P::IDD, 0, P::IDC_SEMI_MAJOR, axis, 1e-9, true},
        {"inverse flattening", ID_PROJECTION_PARAMS, P::IDD, 0, P::IDC_FLATTENING, flattening, 1e-9, true},
        {"four ΔX", ID_FOUR_PARAMS, F::IDD, F::IDC_ENABLE, F::IDC_DX, grid, 1e-9},
        {"four ΔY", ID_FOUR_PARAMS, F::IDD, F::IDC_ENABLE, F::IDC_DY, grid, 1e-9},
        {"four rotation", ID_FOUR_PARAMS, F::IDD, F::IDC_ENABLE, F::IDC_ROTATION, turn, 1e-8},
        {"four scale", ID_FOUR_PARAMS, F::IDD, F::IDC_ENABLE, F::IDC_SCALE, fourScale, 1e-9},
        {"seven ΔX", ID_SEVEN_PARAMS, S::IDD, S::IDC_ENABLE, S::IDC_DX, grid, 1e-9},
        {"seven ΔY", ID_SEVEN_PARAMS, S::IDD, S::IDC_ENABLE, S::IDC_DY, grid, 1e-9},
        {"seven ΔZ", ID_SEVEN_PARAMS, S::IDD, S::IDC_ENABLE, S::IDC_DZ, grid, 1e-9},
        {"seven Δα", ID_SEVEN_PARAMS, S::IDD, S::IDC_ENABLE, S::IDC_WX, arcSeconds, 1e-4},
        {"seven Δβ", ID_SEVEN_PARAMS, S::IDD, S::IDC_ENABLE, S::IDC_WY, arcSeconds, 1e-4},
        {"seven Δγ", ID_SEVEN_PARAMS, S::IDD, S::IDC_ENABLE, S::IDC_WZ, arcSeconds, 1e-4},
        {"seven ΔK", ID_SEVEN_PARAMS, S::IDD, S::IDC_ENABLE, S::IDC_DK, any, 1e-6},
        {"height A0", ID_HEIGHT_FIT_PARAMS, H::IDD, H::IDC_ENABLE, H::IDC_A0, term[0], 1e-9},
        {"height A1", ID_HEIGHT_FIT_PARAMS, H::IDD, H::IDC_ENABLE, H::IDC_A1, term[1], 1e-9},
        {"height A2", ID_HEIGHT_FIT_PARAMS, H::IDD, H::IDC_ENABLE, H::IDC_A2, term[2], 1e-9},
        {"height A3", ID_HEIGHT_FIT_PARAMS, H::IDD, H::IDC_ENABLE, H::IDC_A3, term[3], 1e-9},
        {"height A4", ID_HEIGHT_FIT_PARAMS, H::IDD, H::IDC_ENABLE, H::IDC_A4, term[4], 1e-9},
        {"height A5", ID_HEIGHT_FIT_PARAMS, H::IDD, H::IDC_ENABLE, H::IDC_A5, term[5], 1e-9},
        {"height X0", ID_HEIGHT_FIT_PARAMS, H::IDD, H::IDC_ENABLE, H::IDC_X0, grid, 1e-9},
        {"height Y0", ID_HEIGHT_FIT_PARAMS, H::IDD, H::IDC_ENABLE, H::IDC_Y0, grid, 1e-9},
        {"calibration x", ID_CALIB_PARAMS, C::IDD, 0, C::IDC_DX, shiftX, 1e-9},
        {"calibration y", ID_CALIB_PARAMS, C::IDD, 0, C::IDC_DY, shiftY, 1e-9},
        {"calibration h", ID_CALIB_PARAMS, C::IDD, 0, C::IDC_DH, shiftH, 1e-9},
    };
    // What a field says to a text: an integer field takes digits alone, within 32 bits; any other a
    // decimal number, with an exponent if it likes (no "nan", "inf", hexadecimal or decimal comma).
    const std::wregex integerText(LR"(\s*[+-]?\d+\s*)");
    const std::wregex numberText(LR"(\s*[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?\s*)");
    const auto refusal = [&](const Range &r, const CString &typed) -> std::optional<CString> {
        const std::wstring text = typed.GetString();
        const double v = std::wcstod(text.c_str(), nullptr);
        if (r.integer && (!std::regex_match(text, integerText) || v < -2147483648.0 || v > 2147483647.0))
            return kInteger;
        if (!std::regex_match(text, numberText) || !std::isfinite(v))
            return kNumber;
        if (v < r.low || v > r.high)
            return CString(r.refusal);
        // The minutes and the whole seconds of a packed angle, as written after the point.
        if (const std::size_t dot = text.find(L'.'); r.packed && dot != std::wstring::npos) {
            const std::wstring figures = text.substr(dot + 1) + L"0000";
            if (std::stoi(figures.substr(0, 2)) > 60 || std::stoi(figures.substr(2, 2)) > 60)
                return CString(L"输入格式:dd.mmssssss");
        }
        return std::nullopt;
    };
    // The value shown in a field, as a number.
    const auto shown = [](CDialog &d, int id) { return std::wcstod(Text(d, id).GetString(), nullptr); };

    for (const CString &typed : field_walk::MistypedValues()) {
        SCOPED_TRACE(platform::ToUtf8(typed.GetString()));
        std::vector<bool> taken;
        for (const Field &f : fields) {
            SCOPED_TRACE(f.name);
            const std::optional<CString> expected = refusal(rangeNow(f.range), typed);
            taken.push_back(!expected);
            ModalDriver driver;
            ScriptedMessageBox boxes;
            if (!expected)
                boxes.Answer(IDYES); // the change question of the dialogs that ask one
            driver.When(f.dialog, [&](CDialog &d) {
                if (f.customEllipsoid)
                    ChooseItem(d, P::IDC_ELLIPSOID, 4);
                if (f.enable && d.IsDlgButtonChecked(f.enable) != BST_CHECKED)
                    quarno_test::TapButton(d, f.enable);
                quarno_test::TypeKeys(d, f.id, typed);
                quarno_test::TapButton(d, IDOK);
                if (d.IsWindowVisible())
                    quarno_test::TapButton(d, IDCANCEL); // refused: the surveyor leaves it
            });
            Choose(f.command);
            EXPECT_TRUE(driver.LeftOpen().empty());
            if (expected) {
                ASSERT_EQ(boxes.Shown().size(), 1u);
                EXPECT_EQ(boxes.Shown()[0].text, *expected);
            } else {
                // Under the calibration shift typed in an earlier round, the question names the calibration.
                for (const auto &box : boxes.Shown())
                    EXPECT_TRUE(box.text == kQuestion || box.text.Find(L"点校正参数属于原投影") == 0)
                        << platform::ToUtf8(box.text.GetString());
            }
        }
        // The ".par" as the program closes, read as it starts again; each dialog shows what it holds.
        Quit();
        Start();
        for (std::size_t i = 0; i < std::size(fields); ++i) {
            const Field &f = fields[i];
            if (!taken[i])
                continue;
            SCOPED_TRACE(f.name);
            ModalDriver driver;
            double value = 0.0;
            driver.When(f.dialog, [&](CDialog &d) {
                value = shown(d, f.id);
                quarno_test::TapButton(d, IDCANCEL);
            });
            Choose(f.command);
            const double want = std::wcstod(typed.GetString(), nullptr);
            // A packed angle of 60 minutes is the whole degree after.
            if (f.range.packed)
                EXPECT_NEAR(field_walk::PackedDegrees(value), field_walk::PackedDegrees(want),
                            f.tolerance * std::max(1.0, std::fabs(want)));
            else
                EXPECT_NEAR(value, want, f.tolerance * std::max(1.0, std::fabs(want)));
        }
    }
}

TEST_F(ParamCommands, CustomEllipsoidValuesComeBackAfterAFixedOne) {
    ModalDriver driver;
    ScriptedMessageBox boxes;
    driver.When(CProjectionParamDlg::IDD, [](CDialog &d) {
        using P = CProjectionParamDlg;
        ChooseItem(d, P::IDC_ELLIPSOID, 4);
        EXPECT_TRUE(Enabled(d, P::IDC_SEMI_MAJOR));
        TypeText(d, P::IDC_SEMI_MAJOR, L"6378000");
        ChooseItem(d, P::IDC_ELLIPSOID, 2);
        EXPECT_EQ(Text(d, P::IDC_SEMI_MAJOR), L"6378137");
        ChooseItem(d, P::IDC_ELLIPSOID, 4);
        EXPECT_EQ(Text(d, P::IDC_SEMI_MAJOR), L"6378000");
        Click(d, IDCANCEL);
    });
    Choose(ID_PROJECTION_PARAMS);
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(ParamCommands, AFailedParFileWriteIsReported) {
    // The job folder's parameter file cannot be replaced: a folder stands in its place.
    std::filesystem::remove(m_root.HostPath(kParFile));
    std::filesystem::create_directory(m_root.HostPath(kParFile));
    ModalDriver driver;
    ScriptedMessageBox boxes;
    driver.When(CSetFourParamDlg::IDD, [](CDialog &d) { Click(d, IDOK); });
    Choose(ID_FOUR_PARAMS);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, L"创建par文件错误,请检查错误!");
    std::filesystem::remove(m_root.HostPath(kParFile));
}

} // namespace param_commands_test
} // namespace
