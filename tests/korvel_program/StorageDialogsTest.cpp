// Korvel's storage dialogs driven as the surveyor drives them (the modal driver, clicks and typed text) on
// the running program's job store, with a position set by hand: the frame's checks, the zu dialog's kinds,
// multi-point features and deflection angle, the 百荷 house, the construction point, and what happens when
// a line cannot be written.
#include "FakeHandheldDevice.h"
#include "KorvelLibraryTesting.h"
#include "KorvelProgramTest.h"
#include "korvel/record/CDaohengStoreDlg.h"
#include "korvel/record/CKorvelOffsetStoreDlg.h"
#include "korvel/res/KorvelResource.h"
#include "platform/CodePage.h"
#include "platform/Utf8.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/DialogTemplate.h"
#include "points/PointStoreTexts.h"
#include "points/ui/PointsResource.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {
namespace storage_dialogs_test {

using platform::testing::ChooseItem;
using platform::testing::Click;
using platform::testing::ModalDriver;
using platform::testing::TypeText;

std::vector<std::string> Fields(const std::string &line) {
    std::vector<std::string> fields;
    std::stringstream in(line);
    std::string field;
    while (std::getline(in, field, ','))
        fields.push_back(field);
    return fields;
}

CString Text(CWnd &dlg, UINT id) {
    CString text;
    dlg.GetDlgItemText(int(id), text);
    return text;
}

bool Enabled(CWnd &dlg, UINT id) {
    CWnd *item = dlg.GetDlgItem(int(id));
    return item && item->IsWindowEnabled();
}

int Selected(CWnd &dlg, UINT id) {
    auto *list = dynamic_cast<CComboBox *>(dlg.GetDlgItem(int(id)));
    return list ? list->GetCurSel() : -2;
}

class KorvelStoreDialogs : public korvel_test::KorvelProgram {
protected:
    // The epochs lie at 113.5 degrees east: the job's central meridian is there.
    void SetUp() override {
        ASSERT_TRUE(korvel_test::WriteJobAtMeridian(m_root, 114.0));
        KorvelProgram::SetUp();
    }

    CJobStore &Store() { return m_frame->GetJobStore(); }
    korvel::CSystemParam &Param() { return m_frame->m_systemParam; }

    static CReceiverState State() {
        CReceiverState s;
        s.nValid = 1;
        s.nSolution = 10;
        s.dLat = 23.125;
        s.dLon = 113.5;
        s.dHgt = 35.0;
        s.dX = 2560000.125;
        s.dY = 500000.5;
        s.dH = 12.5;
        s.dLatSigma = 0.01;
        s.dHgtSigma = 0.02;
        s.nSatUsed = 9;
        s.dPdop = 1.5;
        s.nHour = 8;
        s.nMinute = 5;
        s.nSecond = 3;
        s.nYear = 2009;
        s.nMonth = 1;
        s.nDay = 6;
        return s;
    }

    CStoredPoint Record(int type, int format, CReceiverState state = State()) {
        Store().SetRecordOptions(0, type, format, CString(), 0, 0.0, CString());
        CStoredPoint stored;
        Store().RecordPoint(state, &stored);
        return stored;
    }

    // The fields of the point file's lines.
    std::vector<std::vector<std::string>> PointLines() {
        std::stringstream in(m_root.ReadFile("SystemCF/Jobs/vemla/data/vemla.xyh"));
        std::vector<std::vector<std::string>> lines;
        std::string line;
        while (std::getline(in, line))
            lines.push_back(Fields(line.substr(0, line.size() - 1)));
        return lines;
    }

    std::vector<CString> BoxTexts() {
        std::vector<CString> texts;
        for (const auto &box : m_boxes->Shown())
            texts.push_back(box.text);
        return texts;
    }
};

TEST_F(KorvelStoreDialogs, EveryStorageDialogHasItsOwnTemplate) {
    // Templates registered later under the same id would replace them.
    const struct {
        UINT id;
        const wchar_t *caption;
    } dialogs[] = {{IDD_PLAIN_POINT_STORE, L"点存储"},
                   {IDD_CONSTRUCTION_STORE, L"电力施工存储"},
                   {IDD_DAOHENG_STORE, L"电力线勘测存储(zu)"},
                   {IDD_SIWEI_STORE, L"电力勘测存储(思维)"},
                   {IDD_HAIZHI_STORE, L"电力线勘测存储(海智)"},
                   {IDD_XLCAD_STORE, L"电力勘测存储(XLCAD)"},
                   {IDD_GENERIC_STORE, L"电力线勘测存储(通用)"},
                   {IDD_SIBEIDA_STORE, L"电力线勘测存储(斯贝达)"},
                   {IDD_BAIHE_STORE, L"电力勘测存储(百荷)"},
                   {IDD_HOUSE, L"房"},
                   {IDD_DEFLECTION_CALC, L"偏角计算"}};
    for (const auto &d : dialogs) {
        const platform::DialogTemplate *t = platform::DialogResources::Find(d.id);
        ASSERT_NE(t, nullptr) << d.id;
        EXPECT_EQ(CString(t->caption), CString(d.caption)) << d.id;
    }
}

TEST_F(KorvelStoreDialogs, TheZuDialogChecksItsFieldsByKindBeforeItStores) {
    const CString otherSeries = Store().GetSurveyRecord().lastNames.szLastFName;
    ModalDriver driver;
    driver.When(IDD_DAOHENG_STORE, [&](CDialog &d) {
        // A new dialog: 辅助点 with the other series' name, angle 90, the first crossing and road.
        EXPECT_EQ(Selected(d, IDC_STORE_LIST_A), 2);
        EXPECT_EQ(Text(d, IDC_STORE_NAME), otherSeries);
        EXPECT_EQ(Text(d, IDC_STORE_ANGLE), CString(L"90"));
        EXPECT_EQ(Selected(d, IDC_STORE_CROSSING), 0);
        EXPECT_EQ(Selected(d, IDC_STORE_ROAD), 0);
        EXPECT_EQ(Text(d, IDC_STORE_STATUS), CString(L"解算状态:固定解状态"));
        EXPECT_FALSE(Enabled(d, IDC_STORE_ANGLE));
        // A pond measured with one point: its length and width, no deflection angle.
        ChooseItem(d, IDC_STORE_LIST_A, 4);
        ChooseItem(d, IDC_STORE_ROAD, 21);
        EXPECT_EQ(Text(d, IDC_STORE_ANGLE_LABEL), CString(L"塘长"));
        EXPECT_EQ(Text(d, IDC_STORE_WIDTH_LABEL), CString(L"塘宽"));
        EXPECT_FALSE(Enabled(d, IDC_STORE_DEFLECTION));
        EXPECT_TRUE(Enabled(d, IDC_STORE_WIDTH));
        TypeText(d, IDC_STORE_ANGLE, L"");
        Click(d, IDOK);
        TypeText(d, IDC_STORE_ANGLE, L"30");
        TypeText(d, IDC_STORE_WIDTH, L"");
        Click(d, IDOK);
        TypeText(d, IDC_STORE_WIDTH, L"12,5");
        Click(d, IDOK);
        TypeText(d, IDC_STORE_WIDTH, L"12.5");
        TypeText(d, IDC_STORE_NAME, L"A1");
        Click(d, IDOK);
        EXPECT_TRUE(d.IsWindowVisible());
        TypeText(d, IDC_STORE_NAME, L"15");
        Click(d, IDOK);
    });
    EXPECT_TRUE(Record(0, 0).bStored);
    EXPECT_EQ(BoxTexts(), (std::vector<CString>{L"请输入跨越角|房长|塘长!", L"宽度值不能为空!",
                                                L"宽度值包含非法字符!", L"辅助点名不能包含非阿拉伯数字"}));
    const auto lines = PointLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0][0], "15");
    EXPECT_EQ(lines[0][16], "4"); // point type
    EXPECT_EQ(lines[0][20], "30.000");
    EXPECT_EQ(lines[0][21], "1000"); // 塘
    EXPECT_EQ(lines[0][22], "12.500");
    EXPECT_EQ(lines[0][14], "0");                                               // 有效点
    EXPECT_EQ(Store().GetSurveyRecord().lastNames.szLastFName, CString(L"19")); // a pond advances by 4
}

TEST_F(KorvelStoreDialogs, AThreePointHouseGoesOnAtItsNextPointUntilItsLast) {
    ModalDriver driver;
    driver.When(IDD_DAOHENG_STORE, [&](CDialog &d) {
        ChooseItem(d, IDC_STORE_LIST_A, 6);
        EXPECT_EQ(Selected(d, IDC_STORE_ROAD), 14); // 房屋(201)
        TypeText(d, IDC_STORE_NAME, L"20");
        Click(d, IDOK);
    });
    driver.When(IDD_DAOHENG_STORE, [&](CDialog &d) {
        EXPECT_EQ(Selected(d, IDC_STORE_LIST_A), 6);
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_STORE_POINT_2), 1u);
        EXPECT_FALSE(Enabled(d, IDC_STORE_MEASURED));
        TypeText(d, IDC_STORE_NAME, L"21");
        Click(d, IDOK);
    });
    driver.When(IDD_DAOHENG_STORE, [&](CDialog &d) {
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_STORE_POINT_3), 1u);
        EXPECT_TRUE(Enabled(d, IDC_STORE_MEASURED));
        TypeText(d, IDC_STORE_NAME, L"22");
        TypeText(d, IDC_STORE_MEASURED, L"3.5");
        Click(d, IDOK);
    });
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(Record(0, 0).bStored) << i;
    EXPECT_EQ(Param().nSave, 0); // the house is finished
    const auto lines = PointLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0][4], "3-1");
    EXPECT_EQ(lines[1][4], "3-2");
    // The last point carries the names of the first two, and its own code (none was typed).
    EXPECT_EQ(lines[2][4], "");
    EXPECT_EQ(lines[2][23], "20");
    EXPECT_EQ(lines[2][24], "21");
    EXPECT_EQ(lines[2][25], "3.500");
    EXPECT_EQ(lines[2][16], "6");
    EXPECT_EQ(Store().GetSurveyRecord().lastNames.szLastFName, CString(L"29")); // 22 + 7
}

TEST_F(KorvelStoreDialogs, TheDeflectionAngleIsMeasuredAgainstTheSurveyLine) {
    ModalDriver driver;
    // Without a survey line there is nothing to measure against.
    driver.When(IDD_DAOHENG_STORE, [&](CDialog &d) {
        ChooseItem(d, IDC_STORE_LIST_A, 3);
        Click(d, IDC_STORE_DEFLECTION);
        Click(d, IDCANCEL);
    });
    EXPECT_FALSE(Record(0, 0).bStored);
    EXPECT_EQ(BoxTexts(), std::vector<CString>{L"当前没有选择勘测线路,不能进行跨越角计算"});
    m_boxes->Clear();

    Store().SetCurrentLine(0.0, 0.0, 0.0);
    auto measure = [](double x, double y) {
        CLineMeasurement m;
        m.nValid = 1;
        m.dX = x;
        m.dY = y;
        m.dHrms = 0.012;
        m.dMileage = 105.25;
        m.nHour = 10;
        m.strStatus = L"固定解";
        ASSERT_TRUE(g_bDeflectionOpen);
        CWnd::FromHandle(g_hDeflectionWnd)->SendMessage(WM_DEFLECTION_DATA, reinterpret_cast<WPARAM>(&m), 0);
    };
    driver.When(IDD_DAOHENG_STORE, [&](CDialog &d) {
        ChooseItem(d, IDC_STORE_LIST_A, 3);
        TypeText(d, IDC_STORE_MEASURED, L"8");
        Click(d, IDC_STORE_DEFLECTION);
        EXPECT_EQ(Text(d, IDC_STORE_ANGLE), CString(L"45.0000"));
        Click(d, IDOK);
    });
    driver.When(IDD_DEFLECTION_CALC, [&](CDialog &d) {
        Click(d, IDC_DEFL_COMPUTE);      // nothing measured yet
        Click(d, IDC_DEFL_INTERSECTION); // no epoch yet
        measure(0.0, 100.0);
        EXPECT_EQ(Text(d, IDC_DEFL_MILEAGE), CString(L"105.250"));
        EXPECT_EQ(Text(d, IDC_DEFL_TIME), CString(L"10:00:00"));
        Click(d, IDC_DEFL_INTERSECTION);
        EXPECT_EQ(Text(d, IDC_DEFL_INTERSECTION), CString(L"交点<已测>"));
        Click(d, IDC_DEFL_OFFSET_POINT); // the same epoch does not measure a second point
        measure(100.0, 200.0);
        Click(d, IDC_DEFL_OFFSET_POINT);
        EXPECT_EQ(Text(d, IDC_DEFL_RESULT), CString(L"45.0000"));
        Click(d, IDOK);
    });
    EXPECT_TRUE(Record(0, 0).bStored);
    EXPECT_FALSE(g_bDeflectionOpen);
    EXPECT_EQ(BoxTexts(),
              (std::vector<CString>{L"交点没有测量,不能计算角度!", L"当前没有GPS数据,不能记录该点!",
                                    L"当前没有GPS数据,不能记录该点!"}));
    EXPECT_EQ(PointLines().back()[20], "45.000");
}

TEST_F(KorvelStoreDialogs, ABaiheHouseTakesItsCodeFromTheHouseDialog) {
    ModalDriver driver;
    driver.When(IDD_BAIHE_STORE, [&](CDialog &d) {
        ChooseItem(d, IDC_STORE_LIST_A, 69); // 民房
        EXPECT_EQ(Text(d, IDC_STORE_CODE), CString(L"109+6.00-1.50+8.00+9.00+30.00"));
        TypeText(d, IDC_STORE_CODE, L"typed over");
        Click(d, IDOK);
    });
    driver.When(IDD_HOUSE, [&](CDialog &d) {
        TypeText(d, IDC_HOUSE_WIDTH, L"6");
        TypeText(d, IDC_HOUSE_HEIGHT, L"-1.5");
        TypeText(d, IDC_HOUSE_LEFT, L"8");
        TypeText(d, IDC_HOUSE_RIGHT, L"9");
        TypeText(d, IDC_HOUSE_ANGLE, L"30");
        Click(d, IDOK);
    });
    ASSERT_TRUE(Record(0, 6).bStored);
    EXPECT_EQ(BoxTexts(), std::vector<CString>{}) << "the house's OK is followed by no message";
    // Cancelling the house leaves the code empty until OK builds it from the house kept before.
    driver.When(IDD_BAIHE_STORE, [&](CDialog &d) {
        ChooseItem(d, IDC_STORE_LIST_A, 70); // 砖房
        EXPECT_EQ(Text(d, IDC_STORE_CODE), CString());
        Click(d, IDOK);
    });
    driver.When(IDD_HOUSE, [&](CDialog &d) { Click(d, IDCANCEL); });
    ASSERT_TRUE(Record(0, 6).bStored);
    const auto lines = PointLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0][4], "109+6.00-1.50+8.00+9.00+30.00");
    EXPECT_EQ(lines[0][16], "4"); // the house group
    EXPECT_EQ(lines[1][4], "110+0.00+0.00+0.00+0.00+0.00");
}

TEST_F(KorvelStoreDialogs, SibeidaAndXlcadOpenWithTheirCodes) {
    ModalDriver driver;
    driver.When(IDD_SIBEIDA_STORE, [&](CDialog &d) {
        EXPECT_FALSE(Enabled(d, IDC_STORE_CODE));
        EXPECT_EQ(Text(d, IDC_STORE_CODE), Text(d, IDC_STORE_NAME));
        EXPECT_TRUE(Enabled(d, IDC_STORE_LIST_A));
        EXPECT_FALSE(Enabled(d, IDC_STORE_LIST_B));
        Click(d, IDC_STORE_GROUND);
        EXPECT_FALSE(Enabled(d, IDC_STORE_LIST_A));
        EXPECT_TRUE(Enabled(d, IDC_STORE_LIST_B));
        ChooseItem(d, IDC_STORE_SIBEIDA_TYPE, 0); // J桩
        EXPECT_FALSE(Enabled(d, IDC_STORE_LIST_B));
        EXPECT_FALSE(Enabled(d, IDC_STORE_GROUND));
        TypeText(d, IDC_STORE_NAME, L"J3");
        Click(d, IDOK);
    });
    ASSERT_TRUE(Record(0, 5).bStored);
    const CString jSeries = Store().GetSurveyRecord().lastNames.szLastJName;
    driver.When(IDD_XLCAD_STORE, [&](CDialog &d) {
        EXPECT_EQ(Text(d, IDC_STORE_CODE), CString(L"J+R2"));
        EXPECT_EQ(Text(d, IDC_STORE_NAME), jSeries);
        EXPECT_EQ(Selected(d, IDC_STORE_LIST_A), 3); // 丘陵
        ChooseItem(d, IDC_STORE_XLCAD_TYPE, 27);     // 河流--Shl
        EXPECT_EQ(Text(d, IDC_STORE_MEASURED_LABEL), CString(L"宽度"));
        TypeText(d, IDC_STORE_MEASURED, L"15");
        EXPECT_EQ(Text(d, IDC_STORE_CODE), CString(L"Shl+W0.000")); // shown as it was; OK rebuilds it
        Click(d, IDOK);
    });
    ASSERT_TRUE(Record(0, 3).bStored);
    const auto lines = PointLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0][4], "J3");
    EXPECT_EQ(lines[0][32], "");
    EXPECT_EQ(lines[1][4], "Shl+W15.000");
}

TEST_F(KorvelStoreDialogs, AConstructionPointIsMeasuredFromItsCentreStake) {
    Store().SetAntennaFigures(0.12, 0.0103, 0.092);
    Store().SetStakeContext(0.0, 5.0, 1.0, L"Z12", 3, 10.0, CString());
    ModalDriver driver;
    driver.When(IDD_CONSTRUCTION_STORE, [&](CDialog &d) {
        EXPECT_EQ(Text(d, IDC_STORE_DISTANCE), CString(L"5.000"));
        EXPECT_EQ(Text(d, IDC_STORE_HEIGHT_DIFF), CString(L"1.000"));
        EXPECT_EQ(Text(d, IDC_STORE_STAKE_NAME), CString(L"Z12"));
        EXPECT_EQ(Text(d, IDC_STORE_CODE), CString(L"00000000"));
        // A slant height to the rim gets the slant offset here as in every storage dialog.
        Click(d, IDC_STORE_ANT_SLANT);
        TypeText(d, IDC_STORE_ANT_HEIGHT, L"1.5");
        TypeText(d, IDC_STORE_NAME, L"C1");
        Click(d, IDOK);
    });
    ASSERT_TRUE(Record(1, 0).bStored);
    EXPECT_EQ(driver.Opened(), std::vector<UINT>{IDD_CONSTRUCTION_STORE});
    // The three files' lines, typed by hand from their layouts.
    const std::string points = m_root.ReadFile("SystemCF/Jobs/vemla/data/vemla.xyh");
    EXPECT_EQ(points,
              "C1,2560000.125,500000.500,10.995,00000000,1.505,10,0.010,0.020,09,1.50,08:05:03,2009-01-06,"
              "1,2,0,0,0.00,1,30,0.000,184,0.000,,,0.000,Z12,3,5.000,0.995,,,,\r\n");
    const std::string records = m_root.ReadFile("SystemCF/Jobs/vemla/data/vemla.blh");
    const std::string recordLine =
        "C1,23.0730000000,113.3000000000,35.000,00000000,1.505,10,0.010,0.020,09,1.50,"
        "08:05:03,2009-01-06,2,0,0,0.00,1,30,0.000,184,0.000,,,0.000,Z12,3,5.000,0.995,,,,"
        "0,\r\n";
    ASSERT_GE(records.size(), recordLine.size());
    EXPECT_EQ(records.substr(records.size() - recordLine.size()), recordLine);
    EXPECT_EQ(records.rfind("Rem Version      Lumvex2.0 Ver: 2009.01.06\r\nRem BaseStation  ", 0), 0u);
    EXPECT_EQ(m_root.ReadFile("SystemCF/Jobs/vemla/vemla.lib"),
              "3,C1,2560000.125,500000.500,10.995,00000000\r\n");
    const auto p = PointLines().at(0);
    EXPECT_EQ(p[5], "1.505"); // sqrt(1.5² - 0.12²) + 0.0103
    EXPECT_EQ(p[14], "2");    // a construction point
    EXPECT_EQ(p[26], "Z12");  // stake name and number for the stake texts
    EXPECT_EQ(p[27], "3");
    EXPECT_EQ(p[28], "5.000");
    EXPECT_EQ(p[29], "0.995"); // 12.5 - 1.505 - 10, whatever the dialog's height difference
}

TEST_F(KorvelStoreDialogs, TheFrameRefusesWhatWouldStoreAWrongPoint) {
    Store().SetAntennaFigures(0.12, 0.0103, 0.092);
    CReceiverState poor = State();
    poor.dLatSigma = 0.5; // over the job's 0.1 m
    poor.nSolution = 5;
    ModalDriver driver;
    driver.When(IDD_PLAIN_POINT_STORE, [&](CDialog &d) {
        EXPECT_EQ(Text(d, IDC_STORE_STATUS), CString(L"解算状态:非固定解状态"));
        // A slant height no longer than the antenna's radius has no vertical height.
        Click(d, IDC_STORE_ANT_SLANT);
        TypeText(d, IDC_STORE_ANT_HEIGHT, L"0.12");
        Click(d, IDOK);
        EXPECT_TRUE(d.IsWindowVisible());
        TypeText(d, IDC_STORE_ANT_HEIGHT, L"1.5");
        Click(d, IDOK); // the precision question: No keeps the dialog open
        EXPECT_TRUE(d.IsWindowVisible());
        Click(d, IDOK); // Yes stores
    });
    m_boxes->Answer(IDOK);
    m_boxes->Answer(IDNO);
    m_boxes->Answer(IDYES);
    korvel_test::ScopedFakeDevice device;
    const CStoredPoint stored = Record(2, 0, poor);
    ASSERT_TRUE(stored.bStored);
    EXPECT_EQ(korvel_test::ToneCount(), 1); // the prompt tone for a solution that is not fixed
    ASSERT_EQ(m_boxes->Shown().size(), 3u);
    EXPECT_EQ(m_boxes->Shown()[1].text, CString(L"精度因子(RMSH和RMSV)超限,确定要存储吗?否则请选择退出."));
    EXPECT_EQ(PointLines().at(0)[5], "1.505"); // sqrt(2.2356) + 0.0103
    EXPECT_DOUBLE_EQ(stored.dH, 12.5 - 1.505);

    // A point file that cannot be written: the surveyor is told, nothing counts as stored and the name
    // is offered again.
    const CString next = Store().GetSurveyRecord().szNextName;
    m_root.MakeFolder("SystemCF/Jobs/vemla/data/vemla.xyh.blocked");
    Store().SetDataFile(L"\\SystemCF\\Jobs\\vemla\\data\\vemla.xyh.blocked\\", L"");
    CString offered;
    driver.When(IDD_PLAIN_POINT_STORE, [&](CDialog &d) { Click(d, IDOK); });
    driver.When(IDD_PLAIN_POINT_STORE, [&](CDialog &d) {
        offered = Text(d, IDC_STORE_NAME);
        Click(d, IDCANCEL);
    });
    m_boxes->Clear();
    EXPECT_FALSE(Record(2, 0).bStored);
    EXPECT_EQ(BoxTexts(),
              std::vector<CString>{L"\\SystemCF\\Jobs\\vemla\\data\\vemla.xyh.blocked\\不允许写入,"
                                   L"该点未存储,请检查!"});
    EXPECT_FALSE(Record(2, 0).bStored);
    EXPECT_EQ(offered, next);
}

// The job's coordinate library that cannot take the point's row is reported as a point file that cannot
// be written is: the message, nothing counted as stored.
TEST_F(KorvelStoreDialogs, ALibraryThatCannotTakeThePointsRowIsReported) {
    std::filesystem::remove(m_root.HostPath("SystemCF/Jobs/vemla/vemla.lib"));
    m_root.MakeFolder("SystemCF/Jobs/vemla/vemla.lib");
    ModalDriver driver;
    driver.When(IDD_PLAIN_POINT_STORE, [&](CDialog &d) { Click(d, IDOK); });
    EXPECT_FALSE(Record(2, 0).bStored);
    EXPECT_EQ(BoxTexts(),
              std::vector<CString>{L"\\SystemCF\\Jobs\\vemla\\vemla.lib不允许写入,该点未存储,请检查!"});
}

TEST_F(KorvelStoreDialogs, ThePlainPointsCodeCanStartAsItsName) {
    Param().nCodeSaveType = 1;
    Store().SetRecordOptions(0, 2, 0, L"P12", 0, 0.0, CString());
    CString code;
    ModalDriver driver;
    driver.When(IDD_PLAIN_POINT_STORE, [&](CDialog &d) {
        code = Text(d, IDC_STORE_CODE);
        Click(d, IDCANCEL);
    });
    CStoredPoint stored;
    EXPECT_FALSE(Store().RecordPoint(State(), &stored));
    EXPECT_EQ(code, CString(L"P12"));
    EXPECT_TRUE(PointLines().empty());
}

TEST_F(KorvelStoreDialogs, PackageLinesByteForByteEachFromItsOwnFields) {
    ModalDriver driver;
    driver.When(IDD_DAOHENG_STORE, [&](CDialog &d) {
        ChooseItem(d, IDC_STORE_LIST_A, 4); // 1点测路河塘房等
        ChooseItem(d, IDC_STORE_ROAD, 1);   // 铁路(408)
        TypeText(d, IDC_STORE_NAME, L"15");
        TypeText(d, IDC_STORE_ANT_HEIGHT, L"2");
        TypeText(d, IDC_STORE_ANGLE, L"75");
        TypeText(d, IDC_STORE_WIDTH, L"12.5");
        TypeText(d, IDC_STORE_MEASURED, L"3");
        TypeText(d, IDC_STORE_REMARK, L"跨铁路");
        Click(d, IDOK);
    });
    ASSERT_TRUE(Record(0, 0).bStored);
    // 百荷 after zu: the crossing and feature codes and the pole type of the zu point stay with it; the 百荷
    // point has the start values.
    driver.When(IDD_BAIHE_STORE, [&](CDialog &d) {
        ChooseItem(d, IDC_STORE_LIST_A, 17); // 线路10kV
        TypeText(d, IDC_STORE_NAME, L"B1");
        TypeText(d, IDC_STORE_ANT_HEIGHT, L"2");
        TypeText(d, IDC_STORE_HEIGHT, L"12.5");
        TypeText(d, IDC_STORE_ANGLE, L"90");
        Click(d, IDOK);
    });
    ASSERT_TRUE(Record(0, 6).bStored);
    EXPECT_EQ(m_root.ReadFile("SystemCF/Jobs/vemla/data/vemla.xyh"),
              platform::ToGbk(
                  L"15,2560000.125,500000.500,10.500,,2.000,10,0.010,0.020,09,1.50,08:05:03,2009-01-06,1,"
                  L"0,0,4,0.00,1,30,75.000,408,12.500,,,3.000,,,0.000,0.000,,,跨铁路,\r\n"
                  L"B1,2560000.125,500000.500,10.500,22+12.50+90.00,2.000,10,0.010,0.020,09,1.50,08:05:03,"
                  L"2009-01-06,1,0,6,1,0.00,1,30,90.000,184,0.000,,,12.500,,,0.000,0.000,,,,\r\n"));
    EXPECT_EQ(m_root.ReadFile("SystemCF/Jobs/vemla/vemla.lib"),
              platform::ToGbk(L"1,15,2560000.125,500000.500,10.500,\r\n1,B1,2560000.125,500000.500,10.500,"
                              L"22+12.50+90.00\r\n"));
}

// 偏移存储 (storage mode 1) in Korvel's form, through the job store as the store key reaches it: the
// measured position and its precision shown, the reference controls usable only under 据点计算, the
// library pick turning the angle toward the picked point, and the offset point handed to the storage
// dialog that follows. Expected points worked by hand from x' = x + d cos a, y' = y + d sin a.
TEST_F(KorvelStoreDialogs, TheOffsetDialogPutsThePointAtItsDistanceAndAngle) {
    using O = CKorvelOffsetStoreDlg;
    // A at 100 m due north of the state's position, B at 45 degrees (30 m north, 30 m east).
    m_root.WriteFile("SystemCF/Jobs/vemla/vemla.lib",
                     "0,A,2560100.125,500000.5,20,\r\n0,B,2560030.125,500030.5,20,\r\n");
    const struct {
        const char *what;
        const wchar_t *distance, *angle, *heightDiff;
        int pickRow; // -1: no pick
        const wchar_t *shownAngle;
        const wchar_t *x, *y, *h;
    } cases[] = {
        {"10 m at 90 degrees from north: east", L"10", L"90", L"-1.5", -1, nullptr, L"2560000.125",
         L"500010.500", L"11.000"},
        {"the pick of a point due north: 0 degrees", L"7", L"33", L"0", 0, L"0.0000000000", L"2560007.125",
         L"500000.500", L"12.500"},
        {"the pick of a point at 45 degrees", L"2", L"0", L"0.25", 1, L"45.0000000000", L"2560001.539",
         L"500001.914", L"12.750"},
        {"packed 30.3000 is 30.5 degrees", L"1", L"30.3", L"0", -1, nullptr, L"2560000.987", L"500001.008",
         L"12.500"},
    };
    for (const auto &c : cases) {
        ModalDriver driver;
        CString shownAngle, x, y, h;
        driver.When(O::IDD, [&](CDialog &d) {
            EXPECT_EQ(Text(d, O::IDC_X), CString(L"2560000.125")) << c.what;
            EXPECT_EQ(Text(d, O::IDC_Y), CString(L"500000.500")) << c.what;
            EXPECT_EQ(Text(d, O::IDC_H), CString(L"12.500")) << c.what;
            EXPECT_EQ(Text(d, O::IDC_RMSH), CString(L"0.010")) << c.what;
            EXPECT_EQ(Text(d, O::IDC_RMSV), CString(L"0.020")) << c.what;
            EXPECT_FALSE(Enabled(d, O::IDC_REF_NAME)) << c.what;
            EXPECT_FALSE(Enabled(d, O::IDC_PICK)) << c.what;
            TypeText(d, O::IDC_DISTANCE, c.distance);
            TypeText(d, O::IDC_ANGLE, c.angle);
            TypeText(d, O::IDC_HEIGHT_DIFF, c.heightDiff);
            if (c.pickRow >= 0) {
                Click(d, O::IDC_REFERENCE);
                EXPECT_TRUE(Enabled(d, O::IDC_REF_NAME)) << c.what;
                EXPECT_TRUE(Enabled(d, O::IDC_PICK)) << c.what;
                Click(d, O::IDC_PICK);
                shownAngle = Text(d, O::IDC_ANGLE);
                EXPECT_EQ(Text(d, O::IDC_REF_NAME), CString(c.pickRow == 0 ? L"A" : L"B")) << c.what;
                // The angle stays when the direction goes back to north; the reference controls do not.
                Click(d, O::IDC_NORTH);
                EXPECT_FALSE(Enabled(d, O::IDC_PICK)) << c.what;
            }
            Click(d, IDOK);
        });
        if (c.pickRow >= 0) {
            driver.When(IDD_COORD_LIBRARY, [&](CDialog &d) { korvel_test::PickLibraryRow(d, c.pickRow); });
        }
        driver.When(IDD_PLAIN_POINT_STORE, [&](CDialog &d) {
            x = Text(d, IDC_STORE_X);
            y = Text(d, IDC_STORE_Y);
            h = Text(d, IDC_STORE_H);
            Click(d, IDCANCEL);
        });
        Store().SetRecordOptions(1, 2, 0, CString(), 0, 0.0, CString());
        CStoredPoint stored;
        Store().RecordPoint(State(), &stored);
        if (c.shownAngle) {
            EXPECT_EQ(shownAngle, CString(c.shownAngle)) << c.what;
        }
        EXPECT_EQ(x, CString(c.x)) << c.what;
        EXPECT_EQ(y, CString(c.y)) << c.what;
        EXPECT_EQ(h, CString(c.h)) << c.what;
    }
}

// Precision over the job's limits asks first; No keeps the dialog open with what was typed.
TEST_F(KorvelStoreDialogs, TheOffsetDialogAsksWhenThePrecisionIsOverTheLimits) {
    using O = CKorvelOffsetStoreDlg;
    Param().dRmshLimit = 0.005;
    m_boxes->Answer(IDNO);
    ModalDriver driver;
    bool openAfterNo = false;
    CString distance;
    driver.When(O::IDD, [&](CDialog &d) {
        TypeText(d, O::IDC_DISTANCE, L"3");
        Click(d, IDOK);
        openAfterNo = d.IsWindowVisible() != FALSE;
        distance = Text(d, O::IDC_DISTANCE);
        Click(d, IDCANCEL);
    });
    Store().SetRecordOptions(1, 2, 0, CString(), 0, 0.0, CString());
    CStoredPoint stored;
    EXPECT_FALSE(Store().RecordPoint(State(), &stored));
    EXPECT_TRUE(openAfterNo);
    EXPECT_EQ(distance, CString(L"3"));
    ASSERT_EQ(m_boxes->Shown().size(), 1u);
    EXPECT_EQ(m_boxes->Shown()[0].text, CString(L"精度因子(RMSH和RMSV)超限,确定要存储吗?否则请选择退出."));
    EXPECT_EQ(m_boxes->Shown()[0].caption, CString(L"信息提示"));
}

// Every storage dialog takes a typed name by the storage dialogs' rule: a name with a blank (inside it or
// around it), a comma, a quote or a '[' is refused with the rule's message and the dialog stays open with
// nothing written; the name typed next is stored as typed, in the point file as in the coordinate library.
TEST_F(KorvelStoreDialogs, EveryStorageDialogRefusesANameTheRowsCannotTake) {
    const struct {
        int type, format;
        UINT idd;
    } dialogs[] = {{2, 0, IDD_PLAIN_POINT_STORE}, {1, 0, IDD_CONSTRUCTION_STORE}, {0, 0, IDD_DAOHENG_STORE},
                   {0, 1, IDD_SIWEI_STORE},       {0, 2, IDD_HAIZHI_STORE},       {0, 3, IDD_XLCAD_STORE},
                   {0, 4, IDD_GENERIC_STORE},     {0, 5, IDD_SIBEIDA_STORE},      {0, 6, IDD_BAIHE_STORE}};
    const struct {
        const wchar_t *typed, *message;
    } refused[] = {{L"1 2", storetext::kRowBreakInName},  {L" 12", storetext::kRowBreakInName},
                   {L"12 ", storetext::kRowBreakInName},  {L"1,2", storetext::kRowBreakInName},
                   {L"1\"2", storetext::kRowBreakInName}, {L"1[2", storetext::kBracketInName}};
    int stored = 0;
    for (const auto &dialog : dialogs) {
        const std::string name = std::to_string(20 + stored);
        std::vector<CString> shown;
        ModalDriver driver;
        driver.When(dialog.idd, [&](CDialog &d) {
            for (const auto &r : refused) {
                m_boxes->Clear();
                TypeText(d, IDC_STORE_NAME, r.typed);
                Click(d, IDOK);
                shown.push_back(m_boxes->Shown().empty() ? CString() : m_boxes->Shown()[0].text);
                ASSERT_TRUE(d.IsWindowVisible()) << dialog.idd << " closed on " << platform::ToUtf8(r.typed);
            }
            m_boxes->Clear();
            TypeText(d, IDC_STORE_NAME, CString(name.c_str()));
            Click(d, IDOK);
        });
        const CStoredPoint point = Record(dialog.type, dialog.format);
        EXPECT_TRUE(driver.Unexpected().empty()) << dialog.idd;
        EXPECT_TRUE(driver.LeftOpen().empty()) << dialog.idd;
        ASSERT_EQ(shown.size(), std::size(refused)) << dialog.idd;
        for (std::size_t i = 0; i < shown.size(); ++i)
            EXPECT_EQ(shown[i], CString(refused[i].message))
                << dialog.idd << " " << platform::ToUtf8(refused[i].typed);
        EXPECT_TRUE(point.bStored) << dialog.idd;
        ++stored;
        // One line for the dialog, named as typed, in both files.
        ASSERT_EQ(PointLines().size(), std::size_t(stored)) << dialog.idd;
        EXPECT_EQ(PointLines().back()[0], name) << dialog.idd;
        std::stringstream library(m_root.ReadFile("SystemCF/Jobs/vemla/vemla.lib"));
        std::string line, last;
        while (std::getline(library, line))
            last = line;
        EXPECT_EQ(Fields(last)[1], name) << dialog.idd;
    }
}

} // namespace storage_dialogs_test
} // namespace
