// "数据后处理" and "数据刷新" in the running program: the two choice dialogs, the conversion of a raw file
// with the project's parameters and with a control-point file (checked against PROJ), the format
// conversion of stored points into a DXF drawing, and the data refresh of the job's data file.
#include "QuarnoProgramTest.h"
#include "TextRows.h"
#include "common/ui/CFileOpenDlg.h"
#include "common/ui/FileDialogFlavour.h"
#include "geodesy/ui/CPostProcDlgs.h"
#include "platform/CodePage.h"
#include "platform/Utf8.h"
#include "platform/testing/ExternalTools.h"
#include "platform/testing/ReferenceTool.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/CListCtrl.h"
#include "points/ui/CSurveyPointLibDlg.h"
#include "points/ui/PointsResource.h"
#include "quarno/exchange/CFormatConvertDlg.h"
#include "quarno/res/QuarnoResource.h"
#include "tests/FileDialogInput.h"
#include "tests/HandInput.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>

namespace {
namespace post_process_program_test {

using platform::testing::ChooseItem;
using platform::testing::Click;
using platform::testing::ModalDriver;
using platform::testing::TypeText;

const std::string kJob = "Program Files/Quarno/Project/ngraph/";
const CString kJobPath = L"\\Program Files\\Quarno\\Project\\ngraph\\";

// Raw lines: 23°06' N, 113°18' E (antenna 1.5 m) and 23°10'30.5" N, 113°20'15.25" E.
const char *const kRaw = "Rem Station 1\r\n"
                         "P1,23.0600000000,113.1800000000,35.120,tree,1.500,a,b,c,d,e,,1,,,,,,\r\n"
                         "P2,23.1030500000,113.2015250000,40.000,,0.000,,,,,,,1,,,,,,\r\n";

// The height of the point P1 of a geodetic file written by "生成原始文件", checked to stand at the raw
// file's P1 (23°06' N, 113°18' E).
double P1AtItsRawPlace(const std::string &back) {
    double lat = 0, lon = 0, h = 0;
    EXPECT_EQ(std::sscanf(back.c_str(), "P1,%lf,%lf,%lf,tree", &lat, &lon, &h), 3) << back;
    EXPECT_NEAR(lat, 23.06, 2e-9);
    EXPECT_NEAR(lon, 113.18, 2e-9);
    return h;
}

class PostProcessCommands : public quarno_test::QuarnoProgram {
protected:
    // The job as "求转换参数" on "known.cot" leaves it: the file's one point A, 10 m north, 5 m west and 5 m
    // below its raw position's plain grid, makes the shift the job's calibration correction.
    void SolvedOnTheOnePoint() {
        m_doc->m_coordParam.szdCorrectionX = 10.0;
        m_doc->m_coordParam.szdCorrectionY = -5.0;
        m_doc->m_coordParam.szdCorrectionH = -5.0;
    }
    void SetUp() override {
        QuarnoProgram::SetUp();
        if (HasFatalFailure())
            return;
        // The project of the PROJ references: Krassovsky, central meridian 114 E, 500 km false easting.
        CCoordSysParam &p = m_doc->m_coordParam;
        p.szdDa = 6378245.0;
        p.szdDf = 298.3;
        p.szdCenter = 114.0;
        p.szlTx = 0;
        p.szlTy = 500000;
        p.szdTk = 1.0;
        p.szdTlon = 0.0;
        p.szdTHigh = 0.0;
        p.nTouYin = 0;
        p.nSevenPar = p.nDifang = p.nNiheMode = 0;
        p.szdCorrectionX = p.szdCorrectionY = p.szdCorrectionH = 0.0;
        m_root.WriteFile(kJob + "data/field.RTK", kRaw);
    }
    void Choose(UINT command) {
        EXPECT_TRUE(m_frame->GetCommandBar().IsMenuItemEnabled(command)) << command;
        EXPECT_TRUE(ChooseFromMenu(command)) << command;
    }
    void Mode(int radio) {
        driver.When(CPostProcModeDlg::IDD, [=](CDialog &d) {
            EXPECT_EQ(d.IsDlgButtonChecked(CPostProcModeDlg::IDC_CONVERT), UINT(BST_CHECKED));
            Click(d, radio);
            Click(d, IDOK);
        });
    }
    void Source(int radio) {
        driver.When(CParamSourceDlg::IDD, [=](CDialog &d) {
            EXPECT_EQ(d.IsDlgButtonChecked(CParamSourceDlg::IDC_CONTROL_FILE), UINT(BST_CHECKED));
            Click(d, radio);
            Click(d, IDOK);
        });
    }
    void Open(const CString &path) {
        driver.When(common::IDD_FILE_OPEN, [=](CDialog &d) {
            EXPECT_TRUE(file_dialog_input::ChooseFileByTaps(d, path));
            Click(d, IDOK);
        });
    }
    void SaveAs(const wchar_t *name) {
        driver.When(common::IDD_FILE_SAVE, [=](CDialog &d) {
            TypeText(d, common::QuarnoFileDialogs().saveNameEdit, name);
            Click(d, IDOK);
        });
    }
    // "数据后处理" in the direction given with the job's "known.cot": the job's file source (a path in the
    // job folder) to the data folder's target.
    void WithTheControlFile(int direction, const wchar_t *source, const wchar_t *target) {
        Mode(direction);
        Source(CParamSourceDlg::IDC_CONTROL_FILE);
        Open(kJobPath + L"known.cot");
        Open(kJobPath + source);
        SaveAs(target);
        Choose(ID_POST_PROCESSING);
    }
    // "数据后处理" in the direction given with the project's parameters: the data folder's source to target.
    void WithTheProject(int direction, const wchar_t *source, const wchar_t *target) {
        Mode(direction);
        Source(CParamSourceDlg::IDC_PROJECT);
        Open(kJobPath + L"data\\" + source);
        SaveAs(target);
        Choose(ID_POST_PROCESSING);
    }
    // "成果文件格式转换输出": the data folder's source converted to the format of the list's index, into the
    // data folder's target; overwriting answers the save dialog's question about a target already there.
    void ConvertInTheDialog(const wchar_t *source, int format, const wchar_t *target,
                            bool overwriting = false) {
        Mode(CPostProcModeDlg::IDC_CONVERT);
        driver.When(CFormatConvertDlg::IDD, [=, this](CDialog &d) {
            Open(kJobPath + L"data\\" + source);
            Click(d, CFormatConvertDlg::IDC_BROWSE_SOURCE);
            ChooseItem(d, CFormatConvertDlg::IDC_FORMAT, format);
            if (overwriting)
                boxes.Answer(IDOK); // "文件已存在,是否覆盖?": the surveyor chose that target
            SaveAs(target);
            Click(d, CFormatConvertDlg::IDC_BROWSE_TARGET);
            Click(d, CFormatConvertDlg::IDC_CONVERT);
            Click(d, IDCANCEL);
        });
        Choose(ID_POST_PROCESSING);
    }
    std::vector<CString> BoxTexts() const {
        std::vector<CString> texts;
        for (const auto &b : boxes.Shown())
            texts.push_back(b.text);
        return texts;
    }
    static std::string Utf8(const CString &text) { return platform::ToUtf8(std::wstring(text.GetString())); }

    platform::testing::ScriptedMessageBox boxes;
    ModalDriver driver;
};

// A raw file to a result file and back with the project's parameters: the calibration shift goes on one way
// and comes off the other.
TEST_F(PostProcessCommands, ARawFileBecomesAResultFileWithTheProjectsParameters) {
    m_doc->m_coordParam.szdCorrectionX = 0.25; // applied without a question
    WithTheProject(CPostProcModeDlg::IDC_TO_PLANE, L"field.RTK", L"result");
    // PROJ: cct -d 4 +proj=tmerc +lon_0=114 +k=1 +x_0=500000 +a=6378245 +rf=298.3
    //   113.3 23.1 -> 428284.7471 2555829.4784; 113.3375694444 23.1751388889 -> 432171.6812 2564133.3834
    EXPECT_EQ(m_root.ReadFile(kJob + "data/result.dat"),
              "P1,2555829.728,428284.747,33.620,tree,1.500,a,b,c,d,e\r\n"
              "P2,2564133.633,432171.681,40.000,,0.000,,,,,\r\n");
    EXPECT_EQ(BoxTexts(), std::vector<CString>{L"操作完成!" + kJobPath + L"data\\result.dat"});
    EXPECT_TRUE(driver.Unexpected().empty());

    // And back to latitude and longitude.
    boxes.Clear();
    WithTheProject(CPostProcModeDlg::IDC_TO_RAW, L"result.dat", L"back");
    // The shift comes off again: the raw point's own position, not 0.25 m north of it (23°06'00.0081").
    EXPECT_EQ(P1AtItsRawPlace(m_root.ReadFile(kJob + "data/back.RTK")), 33.62);
}

TEST_F(PostProcessCommands, AControlPointFileGivesTheShiftsOfItsPoints) {
    // One plane point 10 m north and 5 m west of its measured grid, two height points 5.0 and 5.2 m below.
    m_root.WriteFile(kJob + "known.cot",
                     "A,2555839.4784,428279.7471,30.120,23.0600000000,113.1800000000,35.120,0,0,Y,Y,\r\n"
                     "B,2564133.3834,432171.6812,34.800,23.1030500000,113.2015250000,40.000,0,0,N,Y,\r\n");
    m_doc->m_coordParam.szdCorrectionH = 0.5; // asked about, declined
    boxes.Answer(IDNO);
    WithTheControlFile(CPostProcModeDlg::IDC_TO_PLANE, L"data\\field.RTK", L"result");
    ASSERT_GE(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, L"校正参数不为零,是否使用?");
    EXPECT_EQ(boxes.Shown()[0].caption, L"提示");
    EXPECT_EQ(m_root.ReadFile(kJob + "data/result.dat"),
              "P1,2555839.478,428279.747,28.520,tree,1.500,a,b,c,d,e\r\n"
              "P2,2564143.383,432166.681,34.900,,0.000,,,,,\r\n");
    // The project's parameters are untouched.
    EXPECT_EQ(m_doc->m_coordParam.nDifang, 0);
    EXPECT_EQ(m_doc->m_coordParam.szdCorrectionH, 0.5);
}

// A control point whose latitude lies beyond the pole is named and takes no part in the solution: the file's
// one good plane point gives the shift alone (10 m north, 5 m west of its measured grid, as above), not a
// four-parameter set pulled off by a point 8 000 km away.
TEST_F(PostProcessCommands, AControlPointBeyondThePoleTakesNoPartInTheSolution) {
    m_root.WriteFile(kJob + "known.cot",
                     "A,2555839.4784,428279.7471,30.120,23.0600000000,113.1800000000,35.120,0,0,Y,Y,\r\n"
                     "B,2564143.3834,432166.6812,34.800,93.1030500000,113.2015250000,40.000,0,0,Y,Y,\r\n");
    WithTheControlFile(CPostProcModeDlg::IDC_TO_PLANE, L"data\\field.RTK", L"result");
    EXPECT_EQ(BoxTexts().front(), CString(L"控制点文件中以下行无法读取,未参与计算: 第2行"));
    // PROJ as above: P1 at 2555829.4784, 428284.7471 plus (10, -5); P2 at 2564133.3834, 432171.6812 plus the
    // same; the height shift A's own -5.0.
    EXPECT_EQ(m_root.ReadFile(kJob + "data/result.dat"),
              "P1,2555839.478,428279.747,28.620,tree,1.500,a,b,c,d,e\r\n"
              "P2,2564143.383,432166.681,35.000,,0.000,,,,,\r\n");
}

// A's own raw position (P1 of the raw file, antenna 1.5 m) converted with "known.cot" of the one point A
// on a job whose correction is non-zero, answered as each row says: the job's correction (the file's shift
// where the job was solved on A) or the file's shift goes on once, and A lands on its known grid and
// height. A job with a height correction only (its plane solved from other points) still takes A's plane
// shift from the file.
// PROJ: cct -d 4 +proj=tmerc +lon_0=114 +k=1 +x_0=500000 +a=6378245 +rf=298.3
//   113.3 23.1 -> 428284.7471 2555829.4784: the known 2555839.4784, 428279.7471 is 10 m north, 5 m west.
TEST_F(PostProcessCommands, WithACorrectionTheControlPointLandsOnItsKnownGridOnce) {
    m_root.WriteFile(kJob + "known.cot",
                     "A,2555839.4784,428279.7471,30.120,23.0600000000,113.1800000000,35.120,0,0,Y,Y,\r\n");
    struct Case {
        const char *what;
        double correction[3];
        int answer;
    };
    const Case cases[] = {{"solved on A, answered Yes", {10.0, -5.0, -5.0}, IDYES},
                          {"solved on A, answered No", {10.0, -5.0, -5.0}, IDNO},
                          {"a height correction alone, answered Yes", {0.0, 0.0, -5.0}, IDYES}};
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CCoordSysParam &p = m_doc->m_coordParam;
        p.szdCorrectionX = c.correction[0];
        p.szdCorrectionY = c.correction[1];
        p.szdCorrectionH = c.correction[2];
        boxes.Clear();
        boxes.Answer(c.answer);
        const CString target = FormatString(L"result%d", ++n);
        WithTheControlFile(CPostProcModeDlg::IDC_TO_PLANE, L"data\\field.RTK", target.GetString());
        EXPECT_TRUE(driver.Unexpected().empty());
        ASSERT_GE(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].text, L"校正参数不为零,是否使用?");
        const std::string result = m_root.ReadFile(kJob + "data/" + Utf8(target) + ".dat");
        double x = 0.0, y = 0.0, h = 0.0;
        ASSERT_EQ(std::sscanf(result.c_str(), "P1,%lf,%lf,%lf", &x, &y, &h), 3) << result;
        EXPECT_NEAR(x, 2555839.478, 0.0015) << result;
        EXPECT_NEAR(y, 428279.747, 0.0015) << result;
        EXPECT_NEAR(h, 30.120 - 1.5, 0.0015) << result;
    }
}

// A control point's known grid converted back with a control-point file of that one point: its shift comes
// off, so the point is at its measured latitude, longitude and ellipsoidal height again.
TEST_F(PostProcessCommands, AControlPointFileTakesItsShiftsOffTheWayBack) {
    m_root.WriteFile(kJob + "known.cot",
                     "A,2555839.4784,428279.7471,30.120,23.0600000000,113.1800000000,35.120,0,0,Y,Y,\r\n");
    m_root.WriteFile(kJob + "data/known.dat", "A,2555839.4784,428279.7471,30.120,tree\r\n");
    WithTheControlFile(CPostProcModeDlg::IDC_TO_RAW, L"data\\known.dat", L"measured");
    EXPECT_TRUE(driver.Unexpected().empty());
    const std::string measured = m_root.ReadFile(kJob + "data/measured.RTK");
    double lat = 0.0, lon = 0.0, h = 0.0;
    ASSERT_EQ(std::sscanf(measured.c_str(), "A,%lf,%lf,%lf", &lat, &lon, &h), 3) << measured;
    EXPECT_NEAR(lat, 23.06, 1e-8) << "a packed 1e-8 is 0.0001\", 3 mm";
    EXPECT_NEAR(lon, 113.18, 1e-8);
    EXPECT_NEAR(h, 35.12, 0.001);
}

// Raw lines that hold no position are named and left out, never converted with a field read as 0: a line
// cut short and joined to the next one, a garbled antenna height, a latitude beyond the pole, a height no
// map holds, an offset whose distance is no number, and the epochs of an averaged point that never closes
// (which must not go into the mean of the next averaged point either). The same holds on the way back.
TEST_F(PostProcessCommands, RawLinesWithoutAPositionAreNamedNeverTakenWithAFieldAsZero) {
    m_root.WriteFile(
        kJob + "data/bad.RTK",
        "Rem Station 1\r\n"
        "P1,23.0600000000,113.1800000000,35.120,tree,1.500,a,b,c,d,e,,1\r\n"
        "P3,23.1030500000,113.2015250000,40.0P9,23.1030500000,113.2015250000,40.000,,0.000,,,,,,,1\r\n"
        "P4,23.1030500000,113.2015250000,40.000,,x1.5,,,,,,,1\r\n"
        "P5,93.1030500000,113.2015250000,40.000,,0.000,,,,,,,1\r\n"
        "P6,23.1030500000,113.2015250000,4e15,,0.000,,,,,,,1\r\n"
        "P7,23.1030500000,113.2015250000,40.000,,0.000,,,,,,,2,0,abc,90.0000,0.500,,\r\n"
        "Q,23.1030500000,113.2015250000,40.000,,0.000,,,,,,,3,3,1\r\n"
        "Q,23.1030500000,113.2015250000,40.000,,0.000,,,,,,,3,3,2\r\n"
        "R,23.0600000000,113.1800000000,35.120,tree,1.500,a,b,c,d,e,,3,2,1\r\n"
        "R,23.1030500000,113.2015250000,40.000,tree,1.500,a,b,c,d,e,,3,2,2\r\n"
        // Offset points whose mode is neither an azimuth (0) nor an angle from a reference point (1).
        "P8,23.1030500000,113.2015250000,40.000,,0.000,,,,,,,2,,10.000,90.0000,0.500,,\r\n"
        "P9,23.1030500000,113.2015250000,40.000,,0.000,,,,,,,2,5,10.000,90.0000,0.500,,\r\n"
        "P2,23.1030500000,113.2015250000,40.000,,0.000,,,,,,,1\r\n");
    WithTheProject(CPostProcModeDlg::IDC_TO_PLANE, L"bad.RTK", L"good");
    // PROJ: cct -d 4 +proj=tmerc +lon_0=114 +k=1 +x_0=500000 +a=6378245 +rf=298.3
    //   113.3 23.1 -> 428284.7471 2555829.4784; 113.3375694444 23.1751388889 -> 432171.6812 2564133.3834
    // R is its one held epoch, at P1's place.
    EXPECT_EQ(m_root.ReadFile(kJob + "data/good.dat"),
              "P1,2555829.478,428284.747,33.620,tree,1.500,a,b,c,d,e\r\n"
              "R,2555829.478,428284.747,33.620,tree,1.500,a,b,c,d,e\r\n"
              "P2,2564133.383,432171.681,40.000,,0.000,,,,,\r\n");
    EXPECT_EQ(BoxTexts(), (std::vector<CString>{L"操作完成!" + kJobPath + L"data\\good.dat",
                                                L"以下行无法转换,未输出: 第3,4,5,6,7,8,9,12…行"}));

    // Back: a height that is no number, a northing beyond the pole and a height no map holds.
    boxes.Clear();
    m_root.WriteFile(kJob + "data/plane.dat", "P1,2555829.4784,428284.7471,33.62,tree\r\n"
                                              "P2,2564133.3834,432171.6812,4O.0,\r\n"
                                              "P3,95555829.478,428284.747,1.0,\r\n"
                                              "P4,2564133.3834,432171.6812,4e15,\r\n");
    WithTheProject(CPostProcModeDlg::IDC_TO_RAW, L"plane.dat", L"back");
    const std::string back = m_root.ReadFile(kJob + "data/back.RTK");
    EXPECT_EQ(P1AtItsRawPlace(back), 33.62);
    EXPECT_EQ(back.find("\r\n"), back.size() - 2) << "one line only\n" << back;
    EXPECT_EQ(BoxTexts(), (std::vector<CString>{L"操作完成!" + kJobPath + L"data\\back.RTK",
                                                L"以下行无法转换,未输出: 第2,3,4行"}));
    EXPECT_TRUE(driver.Unexpected().empty());
}

// Raw lines whose packed latitude, longitude or offset angle (d.mmss) holds minutes or seconds beyond 60 are
// named and left out, as the entries that store them refuse such angles, never converted with the
// angle carried into the next degree or minute. Worked with the stylus: 数据后处理 → 坐标转换 to the plane
// with the project's parameters, the raw file tapped in the open dialog, the target typed in the save dialog.
// PROJ as above: P1 at 2555829.4784, 428284.7471.
TEST_F(PostProcessCommands, RawAnglesBeyondSixtyMinutesOrSecondsAreNamedNotCarriedOn) {
    m_root.WriteFile(
        kJob + "data/sixty.RTK",
        "Rem Station 1\r\n"
        "P1,23.0600000000,113.1800000000,35.120,tree,1.500,a,b,c,d,e,,1\r\n"
        "P2,23.6500000000,113.1800000000,35.120,tree,1.500,a,b,c,d,e,,1\r\n"
        "P3,23.0600000000,113.1875000000,35.120,tree,1.500,a,b,c,d,e,,1\r\n"
        "P4,23.0600000000,113.1800000000,35.120,tree,1.500,a,b,c,d,e,,2,0,10.0000,90.7500,0.0000,"
        "0.0000,0.0000\r\n");
    const auto tapChoice = [this](UINT dialog, int radio) {
        driver.When(dialog, [=](CDialog &d) {
            EXPECT_TRUE(hand::TapControl(d, radio));
            EXPECT_TRUE(hand::TapControl(d, IDOK));
        });
    };
    tapChoice(CPostProcModeDlg::IDD, CPostProcModeDlg::IDC_TO_PLANE);
    tapChoice(CParamSourceDlg::IDD, CParamSourceDlg::IDC_PROJECT);
    driver.When(common::IDD_FILE_OPEN, [&](CDialog &d) {
        EXPECT_TRUE(file_dialog_input::ChooseFileByTaps(d, kJobPath + L"data\\sixty.RTK"));
        EXPECT_TRUE(hand::TapControl(d, IDOK));
    });
    driver.When(common::IDD_FILE_SAVE, [](CDialog &d) {
        EXPECT_TRUE(hand::TypeIntoControl(d, int(common::QuarnoFileDialogs().saveNameEdit), L"sixty"));
        EXPECT_TRUE(hand::TapControl(d, IDOK));
    });
    Choose(ID_POST_PROCESSING);
    EXPECT_TRUE(driver.Unexpected().empty());
    EXPECT_EQ(m_root.ReadFile(kJob + "data/sixty.dat"),
              "P1,2555829.478,428284.747,33.620,tree,1.500,a,b,c,d,e\r\n");
    EXPECT_EQ(BoxTexts(), (std::vector<CString>{L"操作完成!" + kJobPath + L"data\\sixty.dat",
                                                L"以下行无法转换,未输出: 第3,4,5行"}));
}

TEST_F(PostProcessCommands, StoredPointsConvertedToDxfOpenInGdal) {
    m_root.WriteFile(kJob + "data/points.dat",
                     "P1,2600000.5,500010.25,12.5,tree\r\nP2,2600010,500020,13,\r\n");
    Mode(CPostProcModeDlg::IDC_CONVERT);
    driver.When(CFormatConvertDlg::IDD, [&](CDialog &d) {
        EXPECT_TRUE(d.GetDlgItem(CFormatConvertDlg::IDC_BROWSE_SOURCE)->IsWindowEnabled());
        EXPECT_FALSE(d.GetDlgItem(CFormatConvertDlg::IDC_SOURCE)->IsWindowEnabled());
        Open(kJobPath + L"data\\points.dat");
        Click(d, CFormatConvertDlg::IDC_BROWSE_SOURCE);
        ChooseItem(d, CFormatConvertDlg::IDC_FORMAT, 8);
        SaveAs(L"points");
        Click(d, CFormatConvertDlg::IDC_BROWSE_TARGET);
        Click(d, CFormatConvertDlg::IDC_CONVERT);
        Click(d, IDCANCEL);
    });
    Choose(ID_POST_PROCESSING);
    EXPECT_EQ(BoxTexts(), std::vector<CString>{L"转换成功" + kJobPath + L"data\\points.dxf"});
    EXPECT_EQ(m_doc->m_nDialogContext, CFormatConvertDlg::kContextIdle);
    EXPECT_TRUE(driver.Unexpected().empty());
    const std::filesystem::path dxf = m_root.HostPath(kJob + "data/points.dxf");
    ASSERT_TRUE(std::filesystem::exists(dxf));
    if (std::system("ogrinfo --version >/dev/null 2>&1") != 0)
        SUITE_REFERENCE_MISSING(
            "GDAL's ogrinfo is not installed (Debian package gdal-bin; scripts/deps installs it)");
    std::string out;
    if (FILE *p = popen(("ogrinfo -ro -al -q '" + dxf.string() + "' 2>&1").c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, p)) > 0;)
            out.append(buffer, n);
        pclose(p);
    }
    EXPECT_NE(out.find("POINT Z (500010.25 2600000.5 12.5)"), std::string::npos) << out;
    EXPECT_NE(out.find("POINT Z (500020 2600010 13)"), std::string::npos) << out;
    EXPECT_NE(out.find("Text (String) = P2"), std::string::npos) << out;
    // ezdxf's recover module keys entities by handle: both points and both labels stay.
    if (!platform::testing::HaveCommand("/usr/bin/python3 -c 'import ezdxf'"))
        SUITE_REFERENCE_MISSING("Python's ezdxf is missing (python3-ezdxf; scripts/deps installs it)");
    const std::string ez = platform::testing::RunCommand("/usr/bin/python3 '" SUITE_SOURCE_DIR
                                                         "/tests/quarno_exchange/dxf_entities.py' '" +
                                                         dxf.string() + "' recover");
    EXPECT_NE(ez.find("POINT 500010.2500 2600000.5000 12.5000\n"), std::string::npos) << ez;
    EXPECT_NE(ez.find("POINT 500020.0000 2600010.0000 13.0000\n"), std::string::npos) << ez;
    EXPECT_NE(ez.find("TEXT 500022.5000 2600010.0000 0.0000 2 P2\n"), std::string::npos) << ez;
    EXPECT_NE(ez.find("AUDIT 0\nFIXES 0\n"), std::string::npos) << ez;
}

// A plane point file from elsewhere, with odd names and codes, converted to a comma-separated and a
// blank-separated layout: Python's csv and str.split find five fields in every row, name and code whole.
TEST_F(PostProcessCommands, OddNamesAndCodesStayOneFieldOfTheConvertedRows) {
    const struct {
        const wchar_t *name, *code;
        const char *commaName, *commaCode; // as the comma-separated layout writes them
        const char *blankName, *blankCode; // as the blank-separated layout writes them
    } odd[] = {
        {L"A 1", L"房 角", "A 1", "房 角", "A_1", "房_角"},
        {L"\"T2", L"\"c", "＂T2", "＂c", "＂T2", "＂c"},
        {L"a\"b", L"K", "a＂b", "K", "a＂b", "K"},
        {L"界址点", L"界", "界址点", "界", "界址点", "界"},
        {L"T，3", L"x，y", "T，3", "x，y", "T，3", "x，y"},
        {L"P\t9", L"c d e", "P\t9", "c d e", "P_9", "c_d_e"},
    };
    std::wstring file;
    for (const auto &o : odd)
        file += std::wstring(o.name) + L",2600000.5,500010.25,12.5," + o.code + L"\r\n";
    m_root.WriteFile(kJob + "data/odd.dat", platform::ToGbk(CString(file.c_str())));
    Mode(CPostProcModeDlg::IDC_CONVERT);
    driver.When(CFormatConvertDlg::IDD, [&](CDialog &d) {
        Open(kJobPath + L"data\\odd.dat");
        Click(d, CFormatConvertDlg::IDC_BROWSE_SOURCE);
        for (const auto &[format, name] : {std::pair{0, L"comma"}, std::pair{1, L"blank"}}) {
            ChooseItem(d, CFormatConvertDlg::IDC_FORMAT, format); // "Pn,Pc,y,x,h", "Pn Pc y x h"
            SaveAs(name);
            Click(d, CFormatConvertDlg::IDC_BROWSE_TARGET);
            Click(d, CFormatConvertDlg::IDC_CONVERT);
        }
        Click(d, IDCANCEL);
    });
    Choose(ID_POST_PROCESSING);
    EXPECT_EQ(BoxTexts(),
              (std::vector<CString>{
                  L"转换成功" + kJobPath + L"data\\comma.dat",
                  L"有3个点名、编码或文字含有逗号、引号或空格，已改为全角逗号、全角引号或下划线!",
                  L"转换成功" + kJobPath + L"data\\blank.dat",
                  L"有7个点名、编码或文字含有逗号、引号或空格，已改为全角逗号、全角引号或下划线!"}));
    const auto comma = quarno_test::ReaderRows(m_root.HostPath(kJob + "data/comma.dat"), false);
    const auto blank = quarno_test::ReaderRows(m_root.HostPath(kJob + "data/blank.dat"), true);
    ASSERT_EQ(comma.size(), std::size(odd));
    ASSERT_EQ(blank.size(), std::size(odd));
    for (std::size_t i = 0; i < std::size(odd); ++i) {
        EXPECT_EQ(comma[i], (std::vector<std::string>{odd[i].commaName, odd[i].commaCode, "500010.25",
                                                      "2600000.5", "12.5"}))
            << i;
        EXPECT_EQ(blank[i], (std::vector<std::string>{odd[i].blankName, odd[i].blankCode, "500010.25",
                                                      "2600000.5", "12.5"}))
            << i;
    }
}

// A source file whose lines are not all points: the conversion takes the points, names the other lines by
// number (none becomes a point at the grid's origin), and a source with no point at all writes nothing
// over the target the surveyor chose.
TEST_F(PostProcessCommands, SourceLinesThatAreNoPointsAreNamedAndNothingIsWrittenOverForNone) {
    const std::string kept = "a drawing made before\r\n";
    struct Case {
        const char *name, *source;
        std::vector<CString> messages;
        std::vector<std::string> points; // in ogrinfo's words; empty: the target left as it was
    };
    const CString target = kJobPath + L"data\\out.dxf";
    const Case cases[] = {
        {"garbled lines",
         "P1,2600000.5,500010.25,12.5,tree\r\nP2;2600010;500020;13;\r\nP3,abc,500030,14,\r\n"
         "P4,2600030,500040,,x\r\nP5,2600040,500050,high,\r\n",
         {L"转换成功" + target, L"文件第2、3、5行格式错误,未读入!"},
         {"POINT Z (500010.25 2600000.5 12.5)", "POINT Z (500040 2600030 0)"}},
        {"semicolons",
         "P1;2600000.5;500010.25;12.5;tree\r\n",
         {L"转换失败！", L"文件第1行格式错误,未读入!"},
         {}},
        {"empty", "", {L"转换失败！"}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        boxes.Clear();
        m_root.WriteFile(kJob + "data/in.dat", c.source);
        m_root.WriteFile(kJob + "data/out.dxf", kept);
        ConvertInTheDialog(L"in.dat", 8, L"out", true);
        std::vector<std::wstring> shown, expected;
        for (const CString &text : BoxTexts())
            if (text.Find(L"已存在") < 0) // the save dialog's question, not the conversion's
                shown.push_back(text.GetString());
        for (const CString &text : c.messages)
            expected.push_back(text.GetString());
        EXPECT_EQ(shown, expected);
        const std::string written = m_root.ReadFile(kJob + "data/out.dxf");
        if (c.points.empty()) {
            EXPECT_EQ(written, kept);
            continue;
        }
        if (std::system("ogrinfo --version >/dev/null 2>&1") != 0)
            SUITE_REFERENCE_MISSING(
                "GDAL's ogrinfo is not installed (Debian package gdal-bin; scripts/deps installs it)");
        const std::string out = platform::testing::RunCommand(
            "ogrinfo -ro -al -q '" + m_root.HostPath(kJob + "data/out.dxf").string() + "' 2>&1");
        std::size_t count = 0;
        for (std::size_t at = out.find("POINT Z ("); at != std::string::npos;
             at = out.find("POINT Z (", at + 1))
            ++count;
        EXPECT_EQ(count, 2 * c.points.size()) << "a point and its label each\n" << out;
        for (const std::string &point : c.points)
            EXPECT_NE(out.find(point), std::string::npos) << point << "\n" << out;
    }
}

// A raw file of thousands of lines that cannot be converted (here all beyond the pole): the message names
// the first of them and fits on the screen, its button within reach of the stylus.
TEST_F(PostProcessCommands, TheMessageAboutThousandsOfUnconvertedLinesFitsOnTheScreen) {
    std::string raw = "P1,23.0600000000,113.1800000000,35.120,tree,1.500,a,b,c,d,e,,1\r\n";
    for (int i = 2; i <= 3000; ++i)
        raw += "Q" + std::to_string(i) + ",93.0600000000,113.1800000000,35.120,,0.000,,,,,,,1\r\n";
    m_root.WriteFile(kJob + "data/many.RTK", raw);
    WithTheProject(CPostProcModeDlg::IDC_TO_PLANE, L"many.RTK", L"one");
    EXPECT_EQ(BoxTexts(), (std::vector<CString>{L"操作完成!" + kJobPath + L"data\\one.dat",
                                                L"以下行无法转换,未输出: 第2,3,4,5,6,7,8,9…行"}));
    EXPECT_EQ(m_root.ReadFile(kJob + "data/one.dat"),
              "P1,2555829.478,428284.747,33.620,tree,1.500,a,b,c,d,e\r\n");
}

// The job's own survey files are never the target of a conversion, whatever the save dialog's overwrite
// question was answered: the raw file holds the receiver's observations, the data file what the stores and
// the survey point library read.
TEST_F(PostProcessCommands, TheJobsOwnSurveyFilesAreNoTargetOfAConversion) {
    ASSERT_EQ(m_doc->m_strDataFile, CString(L"ngraph.dat"));
    const std::string data = "P1,2555829.478,428284.747,33.620,tree,5,0.000,0.000,0,0.00,01:02:03.00\r\n";
    m_root.WriteFile(kJob + "data/ngraph.dat", data);
    m_root.WriteFile(kJob + "data/ngraph.RTK", kRaw);
    const CString refused = L"不能覆盖本工程的测量数据文件,请另选目标文件!";
    boxes.Answer(IDOK); // "文件已存在,是否覆盖?"
    WithTheProject(CPostProcModeDlg::IDC_TO_PLANE, L"field.RTK", L"ngraph");
    EXPECT_EQ(BoxTexts().back(), refused);
    boxes.Clear();
    boxes.Answer(IDOK);
    WithTheProject(CPostProcModeDlg::IDC_TO_RAW, L"ngraph.dat", L"ngraph");
    EXPECT_EQ(BoxTexts().back(), refused);
    boxes.Clear();
    boxes.Answer(IDOK);
    ConvertInTheDialog(L"ngraph.dat", 0, L"ngraph");
    EXPECT_EQ(BoxTexts().back(), refused);
    EXPECT_EQ(m_root.ReadFile(kJob + "data/ngraph.dat"), data);
    EXPECT_EQ(m_root.ReadFile(kJob + "data/ngraph.RTK"), kRaw);
    EXPECT_TRUE(driver.Unexpected().empty());
}

// The ZDM profile of a plane file: a point whose code is no chainage ("tree", "DKx+5") or whose place no map
// holds is named and left out, never put into the profile at chainage 0 or with hundreds of digits.
// By hand: DK2+150 at 10 m is the start; DK2+175.5 at 12.25 m is 25.5 m on, 2.25 m up; 2300 at 9 m is
// 150 m on, 1 m down.
TEST_F(PostProcessCommands, ProfilePointsWithoutAChainageOrAHeightAreNamedAndLeftOut) {
    m_root.WriteFile(kJob + "data/in.dat", "A,2600000,500000,10,DK2+150\r\n"
                                           "T,2600001,500001,11,tree\r\n"
                                           "X,2600002,500002,11,DKx+5\r\n"
                                           "B,2600003,500003,12.25,DK2+175.5\r\n"
                                           "F,2600004,500004,1e300,DK2+180\r\n"
                                           "C,2600005,500005,9,2300\r\n"
                                           "H,2600006,500006,,DK2+190\r\n"
                                           "G,2600007,500007, ,DK2+195\r\n");
    ConvertInTheDialog(L"in.dat", 7, L"profile");
    EXPECT_EQ(m_root.ReadFile(kJob + "data/profile.dmx"),
              "0 0\r\n25.5000   2.2500\r\n150.0000   -1.0000\r\n");
    EXPECT_EQ(BoxTexts(), (std::vector<CString>{L"转换成功" + kJobPath + L"data\\profile.dmx",
                                                L"文件第2、3、5、7、8行格式错误,未读入!"}));
    EXPECT_TRUE(driver.Unexpected().empty());
}

// A source saved on a desktop need not end its last line: each conversion takes that line as it takes
// the others, as the point libraries read it.
TEST_F(PostProcessCommands, ASourceWhoseLastLineHasNoLineEndIsConvertedWhole) {
    const struct {
        const char *name;
        std::string source; // in the data folder
        std::function<void()> convert;
        std::string target;  // in the data folder
        std::string written; // the target's bytes
    } cases[] = {
        {"format conversion", "points.dat", [this] { ConvertInTheDialog(L"points.dat", 0, L"rows"); },
         "rows.dat", "P1,tree,500010.25,2600000.5,12.5\r\nP2,wall,500020,2600010,13\r\n"},
        // PROJ: cct -d 4 +proj=tmerc +lon_0=114 +k=1 +x_0=500000 +a=6378245 +rf=298.3
        //   113.3 23.1 -> 428284.7471 2555829.4784; 113.3375694444 23.1751388889 -> 432171.6812 2564133.3834
        {"raw to plane", "field.RTK",
         [this] { WithTheProject(CPostProcModeDlg::IDC_TO_PLANE, L"field.RTK", L"result"); }, "result.dat",
         "P1,2555829.478,428284.747,33.620,tree,1.500,a,b,c,d,e\r\n"
         "P2,2564133.383,432171.681,40.000,,0.000,,,,,\r\n"},
    };
    m_root.WriteFile(kJob + "data/points.dat",
                     "P1,2600000.5,500010.25,12.5,tree\r\nP2,2600010,500020,13,wall");
    std::string raw = kRaw;
    raw.resize(raw.size() - 2); // without its last CR LF
    m_root.WriteFile(kJob + "data/field.RTK", raw);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        boxes.Clear();
        c.convert();
        EXPECT_EQ(m_root.ReadFile(kJob + "data/" + c.target), c.written);
        EXPECT_EQ(BoxTexts().size(), 1u); // the conversion's success, nothing left out
    }

    // And back: both points of a plane file whose last line has no line end.
    boxes.Clear();
    m_root.WriteFile(kJob + "data/plane.dat", "P1,2555829.4784,428284.7471,33.62,tree\r\n"
                                              "P2,2564133.3834,432171.6812,40,");
    WithTheProject(CPostProcModeDlg::IDC_TO_RAW, L"plane.dat", L"back");
    const std::string back = m_root.ReadFile(kJob + "data/back.RTK");
    EXPECT_EQ(P1AtItsRawPlace(back), 33.62);
    EXPECT_NE(back.find("\r\nP2,23.10"), std::string::npos) << back;
    EXPECT_EQ(BoxTexts(), std::vector<CString>{L"操作完成!" + kJobPath + L"data\\back.RTK"});
    EXPECT_TRUE(driver.Unexpected().empty());
}

TEST_F(PostProcessCommands, CancellingAChoiceDoesNothing) {
    driver.When(CPostProcModeDlg::IDD, [](CDialog &d) { Click(d, IDCANCEL); });
    Choose(ID_POST_PROCESSING);
    Mode(CPostProcModeDlg::IDC_TO_RAW);
    driver.When(CParamSourceDlg::IDD, [](CDialog &d) { Click(d, IDCANCEL); });
    Choose(ID_POST_PROCESSING);
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(driver.Opened(),
              (std::vector<UINT>{CPostProcModeDlg::IDD, CPostProcModeDlg::IDD, CParamSourceDlg::IDD}));
}

TEST_F(PostProcessCommands, TheDataRefreshRewritesTheJobsDataFileAndKeepsWhatItCannotConvert) {
    m_doc->m_coordParam.szConF = L"";
    Choose(ID_DATA_REFRESH);
    EXPECT_EQ(BoxTexts(), std::vector<CString>{L"求转换参数库为空!"});

    m_root.WriteFile(kJob + "known.cot",
                     "A,2555839.4784,428279.7471,30.120,23.0600000000,113.1800000000,35.120,0,0,Y,Y,\r\n");
    m_doc->m_coordParam.szConF = kJobPath + L"known.cot";
    SolvedOnTheOnePoint();
    const CString data = m_doc->m_strDataFile;
    const std::string rawName = Utf8(data.Left(data.GetLength() - 3)) + "rtk";
    m_root.WriteFile(kJob + "data/" + Utf8(data), "old\r\n");
    m_root.WriteFile(kJob + "data/" + rawName,
                     "P1,23.0600000000,113.1800000000,35.120,tree,1.500,,,,,,,1,,,,,,\r\nbad,line\r\n");
    boxes.Clear();
    boxes.Answer(IDYES);
    Choose(ID_DATA_REFRESH);
    ASSERT_EQ(boxes.Shown().size(), 3u);
    EXPECT_EQ(boxes.Shown()[0].text, data + L"?");
    EXPECT_EQ(boxes.Shown()[1].text, L"转换成功！");
    EXPECT_EQ(boxes.Shown()[2].text, L"以下行无法转换,已原样保留: 第2行");
    EXPECT_EQ(m_root.ReadFile(kJob + "data/" + Utf8(data)),
              "P1,2555839.4784,428279.7471,28.620,tree,,,,,,,0.0000,0.0000,1.500\r\nbad,line\r\n");
}

// A point stored in the field, refreshed, then its antenna height corrected in the survey point library:
// the refreshed data file is a data file, so the library shows the point's accuracy and antenna height in
// their columns, and the correction keeps the antenna's own height (the ground mark moves by the change).
TEST_F(PostProcessCommands, AfterTheDataRefreshTheSurveyPointLibraryReadsAndCorrectsThePoint) {
    m_root.WriteFile(kJob + "known.cot",
                     "A,2555839.4784,428279.7471,30.120,23.0600000000,113.1800000000,35.120,0,0,Y,Y,\r\n");
    m_doc->m_coordParam.szConF = kJobPath + L"known.cot";
    SolvedOnTheOnePoint();
    const CString data = m_doc->m_strDataFile;
    m_root.WriteFile(
        kJob + "data/" + Utf8(data.Left(data.GetLength() - 3)) + "rtk",
        "Rem Version      Lumvex2.0 Ver: 2026.12.14\r\n"
        "P1,23.0600000000,113.1800000000,35.120,tree,1.500,10,0.012,0.020,12,1.500,10:15:05.25,1\r\n");
    boxes.Answer(IDYES);
    Choose(ID_DATA_REFRESH);
    ASSERT_EQ(BoxTexts(), (std::vector<CString>{data + L"?", L"转换成功！"}));

    std::vector<CString> shown;
    driver.When(IDD_SURVEY_POINT_EDIT, [](CDialog &e) {
        TypeText(e, IDC_EDIT_POINT_ANT_HEIGHT, L"2.000");
        Click(e, IDOK);
    });
    driver.When(IDD_SURVEY_POINT_LIB, [&](CDialog &d) {
        CListCtrl &list = *static_cast<CListCtrl *>(d.GetDlgItem(IDC_LIB_LIST));
        ASSERT_EQ(list.GetItemCount(), 1);
        for (int column : {kLibColH, kLibColCode, kLibColHrms, kLibColVrms, kLibColAntenna})
            shown.push_back(list.GetItemText(0, column));
        ASSERT_TRUE(platform::testing::ChooseItem(d, IDC_LIB_LIST, 0));
        Click(d, IDC_LIB_EDIT);
        Click(d, IDCANCEL);
    });
    Choose(ID_VIEW_SURVEY_POINTS);
    EXPECT_EQ(shown, (std::vector<CString>{L"28.620", L"tree", L"0.012", L"0.020", L"1.500"}));
    const std::string refreshed = m_root.ReadFile(kJob + "data/" + Utf8(data));
    EXPECT_EQ(
        refreshed.substr(0, refreshed.find("\r\n")),
        "P1,2555839.4784,428279.7471,28.120,tree,10,0.012,0.020,12,1.500,10:15:05.25,0.0000,0.0000,2.000,");
}

} // namespace post_process_program_test
} // namespace
