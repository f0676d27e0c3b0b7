// Quarno started in this process on the offscreen platform; a position sentence decoded into its
// document; the target-point command sent to the main frame as the 'A' key sends it; the storage dialog
// answered through the modal driver; the job's survey data files read back. Grid values from PROJ:
//   echo "113.25 23.5" | proj -f '%.6f' +proj=tmerc +lat_0=0 +lon_0=114 +k=1 +x_0=500000 +y_0=0
//        +a=6378245 +rf=298.3
//   -> 423391.429923 2600157.610805 (east, north)
#include "mapmodel/CPline.h"
#include "mapmodel/CSurveyPointArray.h"
#include "mapmodel/CodeMnemonics.h"
#include "mapmodel/MapPlace.h"
#include "mapmodel/ui/CBackgroundDlg.h"
#include "platform/CodePage.h"
#include "platform/DevicePath.h"
#include "platform/Utf8.h"
#include "platform/testing/FakeClock.h"
#include "platform/testing/FullCard.h"
#include "platform/testing/PtyPair.h"
#include "platform/testing/ScriptedMessageBox.h"
#include "platform/testing/TempDeviceRoot.h"
#include "platform/testing/ui/FrameTesting.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/OffscreenApp.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/CDocTemplate.h"
#include "platform/ui/CListCtrl.h"
#include "platform/ui/DeviceServices.h"
#include "platform/ui/Sound.h"
#include "points/PointStoreTexts.h"
#include "points/ui/CAutoStoreDlg.h"
#include "points/ui/CPointStoreDlg.h"
#include "points/ui/PointsResource.h"
#include "quarno/CQuarnoApp.h"
#include "quarno/res/QuarnoResource.h"
#include "quarno/shell/AutoRecord.h"
#include "quarno/shell/BackgroundFileChooser.h"
#include "quarno/shell/CMainFrame.h"
#include "quarno/shell/CQuarnoDoc.h"
#include "quarno/view/CQuarnoView.h"
#include "quarno/view/CurrentCode.h"
#include "receiver/AntennaHeight.h"
#include "receiver/CReceiverParser.h"
#include "tests/ReceiverRecords.h"
#include "tests/quarno_mapedit_program/FrameRoad.h"
#include "tests/quarno_program/KeyedEntry.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <Qt>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using platform::testing::Click;
using platform::testing::ModalDriver;
using platform::testing::TypeText;

const wchar_t *const kFixedGga =
    L"$GPGGA,021505.25,2330.0000000,N,11315.0000000,E,4,12,0.9,25.000,M,-5.000,M,1.0,0001*63";
const wchar_t *const kFloatGga =
    L"$GPGGA,021505.25,2330.0000000,N,11315.0000000,E,5,12,0.9,25.000,M,-5.000,M,1.0,0001*62";
constexpr double kProjNorth = 2600157.610805;
constexpr double kProjEast = 423391.429923;

std::vector<std::string> Split(const std::string &text, const std::string &separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find(separator, start)) != std::string::npos;
         start = end + separator.size())
        parts.push_back(text.substr(start, end - start));
    if (start < text.size())
        parts.push_back(text.substr(start));
    return parts;
}

class StorePointInProgram : public ::testing::Test {
protected:
    void SetUp() override {
        platform::testing::EnsureOffscreenApp();
        m_root.MakeFolder("Program Files/Quarno/Project/job/data");
        // The job's receiver port (COM1) is a pseudo-terminal with no receiver behind it, so the link opens
        // it quietly; the positions come from Decode.
        m_receiverPort.MapAs(1);
        m_app = std::make_unique<CQuarnoApp>();
        platform::AppOptions options;
        options.showSplash = false;
        m_app->SetOptions(options);
        m_app->InstallKeyTranslation();
        ASSERT_TRUE(m_app->InitInstance());
        m_frame = dynamic_cast<CMainFrame *>(m_app->m_pMainWnd);
        ASSERT_NE(m_frame, nullptr);
        auto *view = dynamic_cast<CQuarnoView *>(m_frame->GetActiveView());
        ASSERT_NE(view, nullptr);
        m_doc = view->GetDocument();
        ASSERT_NE(m_doc, nullptr);
        m_doc->m_strJobFolder = L"\\Program Files\\Quarno\\Project\\job\\";
        m_doc->m_strIniFile = L"job.ini";
        m_doc->m_strDataFolder = L"\\Program Files\\Quarno\\Project\\job\\data\\";
        m_doc->m_strDataFile = L"job.dat";
        m_doc->m_coordParam.szdCenter = 114.0;
        m_doc->m_systemParam.dRmshLimit = 0.05;
        m_doc->m_systemParam.dRmsvLimit = 0.1;
        m_doc->m_systemParam.nSaveType = 0;
        m_doc->ApplyStorageSettings();
        m_doc->m_strNextPointName = L"P1";
        m_doc->m_bDifferential = 1;
        SetAntennaHeightInput(kAntennaVertical, 1.5);
        g_surveyPoints.RemoveAll();
        g_nLastPointNumber = 0;
    }

    void TearDown() override {
        if (m_frame && m_frame->GetSafeHwnd()) {
            platform::testing::ScriptedMessageBox boxes;
            boxes.Answer(IDNO);
            boxes.Answer(IDYES);
            m_frame->SendMessage(WM_CLOSE);
        }
        if (m_app)
            m_app->ExitInstance();
        m_app.reset();
        m_frame = nullptr;
        m_doc = nullptr;
    }

    void Decode(const wchar_t *line) {
        CReceiverParser parser{*m_doc};
        CGnssSolution current;
        parser.ParseGGA(line, current);
        m_doc->m_solution = current;
        m_doc->m_nPositionAge = 0;
    }

    // The program closed and started again on the same device root.
    void Restart() {
        TearDown();
        SetUp();
    }

    // The fixed position at the given second of the minute from 02:15 UTC, as the receiver's epochs come:
    // through the frame's line dispatch, then shown by the view.
    void ShowPosition(int second) {
        Decode(kFixedGga);
        char body[128];
        std::snprintf(
            body, sizeof body,
            "GPGGA,02%02d%02d.00,2330.0000000,N,11315.0000000,E,4,12,0.9,25.000,M,-5.000,M,1.0,0001",
            15 + second / 60, second % 60);
        m_frame->OnReceiverLine(CString(receiver_framings::Sentence(body).c_str()));
        platform::testing::ProcessEvents();
    }

    // "测量" → "目标点测量" chosen from the menu.
    void ChooseStoreTargetPoint() {
        ASSERT_TRUE(quarno_road::ChooseFromMenu(*m_frame, ID_STORE_TARGET_POINT));
    }

    // Each store path tried with the fix the receiver gives: each refuses it with the refusal, and stores
    // nothing.
    void EveryStorePathRefusesTheFix(const CString &refusal);

    // A hardware key ('A', 'H') pressed on the keypad; false when the main window does not have the focus.
    bool PressHardwareKey(int key) { return platform::testing::PressHostKey(*m_frame, key); }

    std::string Data(const char *name) const {
        return m_root.ReadFile(std::string("Program Files/Quarno/Project/job/data/") + name);
    }

    platform::testing::TempDeviceRoot m_root;
    platform::testing::PtyPair m_receiverPort;
    platform::testing::ScriptedMessageBox m_boxes;
    std::unique_ptr<CQuarnoApp> m_app;
    CMainFrame *m_frame = nullptr;
    CQuarnoDoc *m_doc = nullptr;
};

TEST_F(StorePointInProgram, StoredPointHasNameCodeAntennaHeightAndProjGridPosition) {
    Decode(kFixedGga);
    ModalDriver driver;
    driver.When(IDD_POINT_STORE, [&](CDialog &d) {
        TypeText(d, CPointStoreDlg::IDC_STORE_NAME, L"界桩7");
        TypeText(d, CPointStoreDlg::IDC_STORE_CODE, L"BORDER");
        TypeText(d, CPointStoreDlg::IDC_STORE_ANT_HEIGHT, L"2.1");
        Click(d, IDOK);
    });
    ChooseStoreTargetPoint();
    EXPECT_EQ(driver.Opened(), std::vector<UINT>{IDD_POINT_STORE});
    for (const auto &box : m_boxes.Shown())
        ADD_FAILURE() << platform::ToGbk(box.text) << " answered " << box.answer;

    const std::vector<std::string> dat = Split(Data("job.dat"), "\r\n");
    ASSERT_EQ(dat.size(), 1u);
    const std::vector<std::string> f = Split(dat[0], ",");
    // The baseline, the last field, stays empty: this job's receiver has reported no base.
    ASSERT_EQ(f.size(), 15u);
    EXPECT_EQ(dat[0].back(), ',');
    EXPECT_EQ(platform::FromGbk(f[0]), CString(L"界桩7"));
    EXPECT_NEAR(std::atof(f[1].c_str()), kProjNorth, 0.0015);
    EXPECT_NEAR(std::atof(f[2].c_str()), kProjEast, 0.0015);
    EXPECT_EQ(f[3], "17.900"); // ellipsoidal height 20 m less the 2.1 m antenna
    EXPECT_EQ(f[4], "BORDER");
    EXPECT_EQ(f[13], "2.100");

    const std::vector<std::string> rtk = Split(Data("job.RTK"), "\r\n");
    ASSERT_EQ(rtk.size(), 3u);
    const std::vector<std::string> r = Split(rtk[2], ",");
    EXPECT_EQ(r[1], "23.3000000000");
    EXPECT_EQ(r[2], "113.1500000000");
    EXPECT_EQ(r[3], "20.000");
    const std::vector<std::string> blh = Split(Data("job.BLH"), "\r\n");
    ASSERT_EQ(blh.size(), 1u);
    const std::vector<std::string> b = Split(blh[0], ",");
    EXPECT_NEAR(std::atof(b[1].c_str()), 23.3, 1e-9);
    EXPECT_NEAR(std::atof(b[2].c_str()), 113.15, 1e-9);

    ASSERT_EQ(g_surveyPoints.GetSize(), 1);
    EXPECT_EQ(g_surveyPoints[0].name, CString(L"界桩7"));
    EXPECT_NEAR(g_surveyPoints[0].height, 17.9, 1e-6);
}

TEST_F(StorePointInProgram, ANameWithABracketIsRefusedWhereItIsTyped) {
    Decode(kFixedGga);
    ModalDriver driver;
    bool stayedOpen = false;
    driver.When(IDD_POINT_STORE, [&](CDialog &d) {
        TypeText(d, CPointStoreDlg::IDC_STORE_NAME, L"P[1]");
        Click(d, IDOK);
        stayedOpen = d.GetSafeHwnd() != nullptr && d.IsWindowVisible();
        TypeText(d, CPointStoreDlg::IDC_STORE_NAME, L"P1");
        Click(d, IDOK);
    });
    ChooseStoreTargetPoint();
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.Shown()[0].text, CString(L"点名不可含有“[”，请重新输入!"));
    const std::vector<std::string> dat = Split(Data("job.dat"), "\r\n");
    ASSERT_EQ(dat.size(), 1u);
    EXPECT_EQ(Split(dat[0], ",")[0], "P1");
}

// An antenna height the job's ".ini" cannot read back (beyond ±100 m) is refused where it is typed: no
// point a billion metres down in the data files, and the next start finds the height the job had.
TEST_F(StorePointInProgram, AnAntennaHeightTheJobFileCannotHoldIsRefusedWhereItIsTyped) {
    Decode(kFixedGga);
    ModalDriver driver;
    for (const wchar_t *height : {L"1e12", L"1e300", L"-1e12", L"100.001"}) {
        SCOPED_TRACE(height);
        m_boxes.Clear();
        bool stayedOpen = false;
        driver.When(IDD_POINT_STORE, [&](CDialog &d) {
            TypeText(d, CPointStoreDlg::IDC_STORE_ANT_HEIGHT, height);
            Click(d, IDOK);
            stayedOpen = d.GetSafeHwnd() != nullptr && d.IsWindowVisible();
            Click(d, IDCANCEL);
        });
        ChooseStoreTargetPoint();
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(m_boxes.Shown().size(), 1u);
    }
    EXPECT_TRUE(Data("job.dat").empty());
    EXPECT_EQ(g_surveyPoints.GetSize(), 0);
}

// Names and codes holding what would break the rows of the files written for other programs (a ',' or a
// '"' in comma-separated rows, a blank in the blank-separated layouts) are refused where they are typed.
// Automatic recording started with an antenna height that is not a number (a letter l for the one, a
// decimal comma, an emptied field) is refused where it is typed, as the storage dialog refuses it: it is
// never read as the number its first digits make, or as 0, for every point recorded after.
TEST_F(StorePointInProgram, AnAutoRecordingAntennaHeightThatIsNoNumberIsRefusedWhereItIsTyped) {
    Decode(kFixedGga);
    m_doc->m_systemParam.nSaveType = 3;
    m_doc->ApplyStorageSettings();
    const CSystemParam before = m_doc->m_systemParam;
    for (const wchar_t *height : {L"l.8", L"1,8", L"", L"1.8m"}) {
        SCOPED_TRACE(platform::ToUtf8(height));
        m_boxes.Clear();
        m_boxes.Answer(IDOK);
        ModalDriver driver;
        bool stayedOpen = false;
        driver.When(IDD_AUTO_STORE, [&](CDialog &d) {
            TypeText(d, IDC_AUTO_ANT_HEIGHT, height);
            Click(d, IDC_AUTO_START);
            stayedOpen = d.GetSafeHwnd() && d.IsWindowVisible();
            if (stayedOpen)
                Click(d, IDCANCEL);
        });
        EXPECT_TRUE(PressHardwareKey('A'));
        EXPECT_EQ(driver.Opened(), std::vector<UINT>{IDD_AUTO_STORE});
        EXPECT_TRUE(stayedOpen);
        ASSERT_EQ(m_boxes.Shown().size(), 1u);
        EXPECT_EQ(m_boxes.Shown()[0].text, CString(L"请输入一个数字。"));
        EXPECT_EQ(m_doc->m_nAutoRecord, 0);
        EXPECT_EQ(m_doc->m_systemParam.szdSourceAntHgt, before.szdSourceAntHgt);
        EXPECT_EQ(m_doc->m_systemParam.szdRoverAntH, before.szdRoverAntH);
    }
    EXPECT_EQ(Data("job.dat"), "");
}

TEST_F(StorePointInProgram, NamesAndCodesThatWouldBreakARowAreRefusedWhereTheyAreTyped) {
    Decode(kFixedGga);
    const struct {
        const wchar_t *name;
        const wchar_t *code;
        const wchar_t *refusal;
    } cases[] = {
        {L"P 1", L"tree", L"点名不可含有逗号、引号或空格，请重新输入!"},
        {L"P,1", L"tree", L"点名不可含有逗号、引号或空格，请重新输入!"},
        {L"\"P1", L"tree", L"点名不可含有逗号、引号或空格，请重新输入!"},
        {L"P1", L"tree,2", L"编码不可含有逗号或引号，请重新输入!"},
        {L"P1", L"\"tree", L"编码不可含有逗号或引号，请重新输入!"},
    };
    ModalDriver driver;
    int stayedOpen = 0;
    driver.When(IDD_POINT_STORE, [&](CDialog &d) {
        for (const auto &c : cases) {
            TypeText(d, CPointStoreDlg::IDC_STORE_NAME, c.name);
            TypeText(d, CPointStoreDlg::IDC_STORE_CODE, c.code);
            Click(d, IDOK);
            stayedOpen += d.GetSafeHwnd() != nullptr && d.IsWindowVisible();
        }
        TypeText(d, CPointStoreDlg::IDC_STORE_NAME, L"P1");
        TypeText(d, CPointStoreDlg::IDC_STORE_CODE, L"tree 2");
        Click(d, IDOK);
    });
    ChooseStoreTargetPoint();
    EXPECT_EQ(stayedOpen, int(std::size(cases)));
    ASSERT_EQ(m_boxes.Shown().size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(m_boxes.Shown()[i].text, CString(cases[i].refusal)) << i;
    const std::vector<std::string> dat = Split(Data("job.dat"), "\r\n");
    ASSERT_EQ(dat.size(), 1u);
    EXPECT_EQ(Split(dat[0], ",")[0], "P1");
    EXPECT_EQ(Split(dat[0], ",")[4], "tree 2");
}

// A job whose parameters put the receiver's position beyond any map: every store path refuses the point
// with the offset store's message, naming the entry of the parameters that put it there, and neither the
// survey files nor the map get a point that the map's next opening would leave out.
TEST_F(StorePointInProgram, APositionBeyondAnyMapIsRefusedByEveryStorePath) {
    const CCoordSysParam plain = m_doc->m_coordParam;
    const struct {
        const char *what;
        std::function<void(CCoordSysParam &)> set;
        const wchar_t *entry; // as the refusal names it
    } parameters[] = {
        {"X constant 999 000 000 m", [](CCoordSysParam &p) { p.szlTx = 999000000; }, L"投影参数"},
        {"four-parameter scale 1000",
         [](CCoordSysParam &p) {
             p.nDifang = 1;
             p.szdCk1 = 1000.0;
         },
         L"四参数"},
        {"height fit A0 1e39",
         [](CCoordSysParam &p) {
             p.nNiheMode = 1;
             p.szdNiheA0 = 1e39;
         },
         L"高程拟合参数"},
        {"calibration shift 999 000 000 m", [](CCoordSysParam &p) { p.szdCorrectionX = 999e6; }, L"校正参数"},
    };
    for (const auto &parameter : parameters) {
        SCOPED_TRACE(parameter.what);
        m_doc->m_coordParam = plain;
        parameter.set(m_doc->m_coordParam);
        Decode(kFixedGga);
        ASSERT_TRUE(OffAnyMap(m_doc->m_solution.dX, m_doc->m_solution.dY,
                              m_doc->m_solution.dH - GetAntennaVerticalHeight()));
        EveryStorePathRefusesTheFix(FormatString(storetext::kPointOffAnyMapBy, parameter.entry));
    }
}

void StorePointInProgram::EveryStorePathRefusesTheFix(const CString &refusal) {
    platform::testing::FakeClock clock;
    // The storage dialog opened from the menu; epochs (averaged storage) decoded and taken at its ticks
    // before OK. Refused, the dialog stays: the surveyor leaves it.
    const auto storeWithDialog = [&](ModalDriver &driver, bool &reached, int epochs) {
        driver.When(IDD_POINT_STORE, [&, epochs](CDialog &d) {
            for (int epoch = 0; epoch < epochs; ++epoch) {
                Decode(kFixedGga);
                m_doc->m_bNewEpoch = 1;
                platform::testing::FireTimer(d, IDT_POINT_STORE);
            }
            quarno_test::TapButton(d, IDOK);
            reached = d.GetSafeHwnd() && d.IsWindowVisible();
            if (reached)
                quarno_test::TapButton(d, IDCANCEL);
        });
        ChooseStoreTargetPoint();
    };
    const struct {
        const char *what;
        int saveType;
        std::function<void(ModalDriver &, bool &reached)> store;
    } paths[] = {
        {"storage dialog", 0,
         [&](ModalDriver &driver, bool &reached) { storeWithDialog(driver, reached, 0); }},
        {"averaged", 2, [&](ModalDriver &driver, bool &reached) { storeWithDialog(driver, reached, 2); }},
        {"quick store", 0,
         [&](ModalDriver &, bool &reached) {
             EXPECT_TRUE(PressHardwareKey('H'));
             clock.Advance(1000);
             EXPECT_TRUE(PressHardwareKey('H'));
             reached = true;
         }},
        {"automatic", kAutoRecordByTime,
         [&](ModalDriver &driver, bool &reached) {
             m_doc->m_systemParam.nAutoSaveTime = 1;
             m_doc->m_systemParam.nAsCondition = 0;
             driver.When(IDD_AUTO_STORE, [](CDialog &d) { quarno_test::TapButton(d, IDC_AUTO_START); });
             EXPECT_TRUE(PressHardwareKey('A'));
             reached = m_doc->m_nAutoRecord != 0;
             for (int second = 0; second < 5; ++second)
                 ShowPosition(second);
             EXPECT_EQ(m_doc->m_nAutoRecord, 0);
         }},
    };
    for (const auto &path : paths) {
        SCOPED_TRACE(path.what);
        m_boxes.Clear();
        m_doc->m_systemParam.nSaveType = path.saveType;
        m_doc->m_systemParam.nSmoothSecond = 2;
        m_doc->ApplyStorageSettings();
        Decode(kFixedGga);
        ModalDriver driver;
        bool reached = false;
        path.store(driver, reached);
        EXPECT_TRUE(reached) << "the path was not taken";
        ASSERT_EQ(m_boxes.Shown().size(), 1u);
        EXPECT_EQ(m_boxes.Shown()[0].text, refusal);
        EXPECT_EQ(Data("job.dat"), "");
        EXPECT_EQ(g_surveyPoints.GetSize(), 0);
    }
}

// What the survey files cannot keep is refused where it is typed: a code whose lines would be cut at their
// files' line limit (500 bytes in the data file, 200 in the raw and local-datum files: the solution state,
// the precision, the time and the antenna height after the cut would be lost), in the storage dialog and
// when a stored point is edited; and there an antenna height beyond what the job keeps (1e39 would put the
// point's ground height beyond any map, and the map's next opening would leave it out).
TEST_F(StorePointInProgram, WhatTheSurveyFilesCannotKeepIsRefusedWhereItIsTyped) {
    Decode(kFixedGga);
    const CString kTooLong = storetext::kRecordTooLong, kAntenna = L"请输入一个介于 -100 和 100 之间的数。";
    const CString beyondData(std::wstring(487, L'a').c_str()), beyondRaw(std::wstring(150, L'a').c_str());
    struct Case {
        const char *what;
        UINT dialog;
        int id;
        CString typed;
        CString refusal;
    };
    // The dialog opened as the surveyor opens it: the storage dialog from the menu, the edit of the stored
    // point from the survey point library (its first row tapped, then 编辑).
    ModalDriver driver;
    const auto open = [&](UINT dialog) {
        if (dialog == IDD_POINT_STORE) {
            ChooseStoreTargetPoint();
            return;
        }
        driver.When(IDD_SURVEY_POINT_LIB, [&](CDialog &d) {
            auto &list = *static_cast<CListCtrl *>(d.GetDlgItem(IDC_LIB_LIST));
            CRect row;
            ASSERT_TRUE(list.GetItemRect(0, &row, LVIR_BOUNDS));
            platform::testing::TapAt(list, CPoint(std::max(0, int(row.left)) + 20, row.CenterPoint().y));
            quarno_test::TapButton(d, IDC_LIB_EDIT);
            EXPECT_TRUE(platform::testing::TapTitleBarClose(d));
        });
        ASSERT_TRUE(quarno_road::ChooseFromMenu(*m_frame, ID_VIEW_SURVEY_POINTS));
    };
    const auto refusedWhereTyped = [&](const Case &c) {
        SCOPED_TRACE(c.what);
        const std::string dat = Data("job.dat"), raw = Data("job.RTK");
        m_boxes.Clear();
        bool stayedOpen = false;
        CString kept;
        driver.When(c.dialog, [&](CDialog &d) {
            quarno_test::TypeKeys(d, c.id, c.typed);
            quarno_test::TapButton(d, IDOK);
            stayedOpen = d.GetSafeHwnd() && d.IsWindowVisible();
            d.GetDlgItemText(c.id, kept);
            if (stayedOpen)
                quarno_test::TapButton(d, IDCANCEL);
        });
        open(c.dialog);
        EXPECT_TRUE(driver.LeftOpen().empty());
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(kept, c.typed);
        ASSERT_EQ(m_boxes.Shown().size(), 1u);
        EXPECT_EQ(m_boxes.Shown()[0].text, c.refusal);
        EXPECT_EQ(Data("job.dat"), dat);
        EXPECT_EQ(Data("job.RTK"), raw);
    };
    const Case storeCases[] = {
        {"code beyond the data line", IDD_POINT_STORE, CPointStoreDlg::IDC_STORE_CODE, beyondData, kTooLong},
        {"code beyond the raw line", IDD_POINT_STORE, CPointStoreDlg::IDC_STORE_CODE, beyondRaw, kTooLong},
        {"name beyond the raw line", IDD_POINT_STORE, CPointStoreDlg::IDC_STORE_NAME, beyondRaw, kTooLong},
    };
    for (const Case &c : storeCases)
        refusedWhereTyped(c);
    EXPECT_EQ(Data("job.dat"), "");

    // A point stored with a code that fits, then edited in the survey point library.
    driver.When(IDD_POINT_STORE, [](CDialog &d) {
        quarno_test::TypeKeys(d, CPointStoreDlg::IDC_STORE_CODE, L"tree");
        quarno_test::TapButton(d, IDOK);
    });
    ChooseStoreTargetPoint();
    ASSERT_EQ(Split(Data("job.dat"), "\r\n").size(), 1u);
    const Case editCases[] = {
        {"antenna height 1e39", IDD_SURVEY_POINT_EDIT, IDC_EDIT_POINT_ANT_HEIGHT, L"1e39", kAntenna},
        {"antenna height -1e39", IDD_SURVEY_POINT_EDIT, IDC_EDIT_POINT_ANT_HEIGHT, L"-1e39", kAntenna},
        {"code beyond the data line", IDD_SURVEY_POINT_EDIT, IDC_EDIT_POINT_CODE, beyondData, kTooLong},
    };
    for (const Case &c : editCases)
        refusedWhereTyped(c);
}

// The automatic storage dialog's start name and code take the same check where they are typed: 开始 with
// a text whose survey lines the files cannot keep says so and starts nothing; a code that fits is
// recorded whole.
TEST_F(StorePointInProgram, TheAutomaticStoresTextsTheSurveyFilesCannotKeepAreRefusedWhereTheyAreTyped) {
    m_doc->m_systemParam.nSaveType = kAutoRecordByTime;
    m_doc->m_systemParam.nAutoSaveTime = 1;
    m_doc->m_systemParam.nAsCondition = 0;
    m_doc->ApplyStorageSettings();
    Decode(kFixedGga);
    const struct {
        const char *what;
        int id;
        CString typed;
    } cases[] = {
        {"code beyond the data line", IDC_AUTO_CODE, CString(std::wstring(487, L'a').c_str())},
        {"code beyond the raw line", IDC_AUTO_CODE, CString(std::wstring(150, L'a').c_str())},
        {"name beyond the raw line", IDC_AUTO_START_NAME, CString(std::wstring(150, L'a').c_str())},
    };
    int second = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        m_boxes.Clear();
        ModalDriver driver;
        bool stayedOpen = false;
        CString kept;
        driver.When(IDD_AUTO_STORE, [&](CDialog &d) {
            quarno_test::TypeKeys(d, c.id, c.typed);
            quarno_test::TapButton(d, IDC_AUTO_START);
            stayedOpen = d.GetSafeHwnd() && d.IsWindowVisible();
            d.GetDlgItemText(c.id, kept);
            if (stayedOpen)
                EXPECT_TRUE(platform::testing::PressHostKey(d, Qt::Key_Escape));
        });
        EXPECT_TRUE(PressHardwareKey('A'));
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(kept, c.typed);
        ASSERT_EQ(m_boxes.Shown().size(), 1u);
        EXPECT_EQ(m_boxes.Shown()[0].text, CString(storetext::kRecordTooLong));
        EXPECT_EQ(m_doc->m_nAutoRecord, 0);
        for (int more = 0; more < 3; ++more)
            ShowPosition(second++);
        EXPECT_EQ(Data("job.dat"), "");
    }
    m_boxes.Clear();
    ModalDriver driver;
    driver.When(IDD_AUTO_STORE, [&](CDialog &d) {
        quarno_test::TypeKeys(d, IDC_AUTO_CODE, L"tree");
        quarno_test::TapButton(d, IDC_AUTO_START);
    });
    EXPECT_TRUE(PressHardwareKey('A'));
    EXPECT_EQ(m_doc->m_nAutoRecord, 1);
    for (int more = 0; more < 3; ++more)
        ShowPosition(second++);
    EXPECT_TRUE(m_boxes.Shown().empty());
    const std::vector<std::string> lines = Split(Data("job.dat"), "\r\n");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(Split(lines[0], ",")[4], "tree");
}

TEST_F(StorePointInProgram, StalePositionAsksAndNoStoresNothing) {
    ModalDriver driver;
    Decode(kFixedGga);
    m_doc->m_nPositionAge = 6;
    m_boxes.Answer(IDNO);
    ChooseStoreTargetPoint();
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.Shown()[0].text, CString(L"当前GPS坐标有3秒延迟，是否仍要保存？"));
    EXPECT_TRUE(driver.Opened().empty());
    EXPECT_EQ(Data("job.dat"), "");
}

TEST_F(StorePointInProgram, FloatSolutionSoundsTheAlarmAndTheDialogSaysNotFixed) {
    ModalDriver driver;
    Decode(kFloatGga);
    m_root.WriteFile("Program Files/Quarno/Alarm5.wav", "RIFF");
    std::vector<std::string> played;
    const platform::SoundPlayer previous = platform::SetSoundPlayer(
        [&](const std::filesystem::path &file) { played.push_back(file.filename().string()); });
    CString status;
    driver.When(IDD_POINT_STORE, [&](CDialog &d) {
        d.GetDlgItemText(CPointStoreDlg::IDC_STORE_STATE, status);
        Click(d, IDOK);
    });
    ChooseStoreTargetPoint();
    platform::SetSoundPlayer(previous);
    EXPECT_TRUE(m_boxes.Shown().empty());
    EXPECT_EQ(played, std::vector<std::string>{"Alarm5.wav"});
    EXPECT_EQ(status, CString(L"非固定解"));
    const std::vector<std::string> dat = Split(Data("job.dat"), "\r\n");
    ASSERT_EQ(dat.size(), 1u);
    EXPECT_EQ(Split(dat[0], ",")[5], "9");
}

TEST_F(StorePointInProgram, FloatSolutionWithoutCorrectionsAsksAndYesOpensTheDialog) {
    ModalDriver driver;
    Decode(kFloatGga);
    m_doc->m_bDifferential = 0;
    m_boxes.Answer(IDYES);
    driver.When(IDD_POINT_STORE, [&](CDialog &d) { Click(d, IDOK); });
    ChooseStoreTargetPoint();
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.Shown()[0].text, CString(L"当前无差分信号,确定要存储吗?"));
    EXPECT_EQ(driver.Opened(), std::vector<UINT>{IDD_POINT_STORE});
    EXPECT_EQ(Split(Data("job.dat"), "\r\n").size(), 1u);
}

TEST_F(StorePointInProgram, WhileALineIsDrawnTheStoredPointTakesTheMnemonicOfTheLinesCode) {
    g_codeMnemonics = {{L"dl", 204101.0}, {L"fw", 160000.0}};
    g_curCode = FeatureCodeRecord{};
    g_curCode.code = 160000.0;
    g_curCode.layer = 5;
    g_curCode.kind = 1;
    // The line code the polyline tool starts with is that of the code list's first line code.
    struct KeepLibrary {
        FeatureCodeTable lines = g_lineCodes;
        ~KeepLibrary() { g_lineCodes = lines; }
    } keep;
    g_lineCodes = {g_curCode};
    auto *view = dynamic_cast<CQuarnoView *>(m_frame->GetActiveView());
    ASSERT_NE(view, nullptr);
    std::vector<CString> shownCodes;
    auto store = [&](const wchar_t *name, const wchar_t *typedCode) {
        ModalDriver driver;
        driver.When(IDD_POINT_STORE, [&](CDialog &d) {
            CString code;
            d.GetDlgItemText(CPointStoreDlg::IDC_STORE_CODE, code);
            shownCodes.push_back(code);
            if (typedCode)
                TypeText(d, CPointStoreDlg::IDC_STORE_CODE, typedCode);
            Click(d, IDOK);
        });
        m_doc->m_strNextPointName = name;
        Decode(kFixedGga);
        ChooseStoreTargetPoint();
        EXPECT_EQ(driver.Opened().size(), 1u);
    };

    // No drawing tool: the surveyor's own code.
    ASSERT_EQ(view->GetToolState(), CQuarnoView::kToolNone);
    store(L"P1", L"ABC");
    // The polyline tool's button tapped on the draw bar: the mnemonic of the line's code, whatever was
    // typed last.
    ASSERT_TRUE(quarno_road::TapBarButton(*m_frame, ID_TOOL_PLINE));
    ASSERT_EQ(view->GetToolState(), CQuarnoView::kToolPline);
    store(L"P2", nullptr);
    for (const auto &box : m_boxes.Shown())
        ADD_FAILURE() << platform::ToGbk(box.text) << " answered " << box.answer;
    ASSERT_EQ(shownCodes.size(), 2u);
    EXPECT_NE(shownCodes[0], CString(L"fw"));
    EXPECT_EQ(shownCodes[1], CString(L"fw"));
    const std::vector<std::string> dat = Split(Data("job.dat"), "\r\n");
    ASSERT_EQ(dat.size(), 2u);
    EXPECT_EQ(Split(dat[0], ",")[4], "ABC");
    EXPECT_EQ(Split(dat[1], ",")[4], "fw");
    // The stored point is the line's first vertex.
    ASSERT_EQ(m_doc->GetLastIndex(MapEntityPline), 0);
    auto *line = dynamic_cast<CPline *>(m_doc->GetEntity(MapEntityPline, 0));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->m_dCode, 160000.0);
    EXPECT_EQ(line->GetVertexCount(), 1);
    g_codeMnemonics.clear();
}

} // namespace

TEST_F(StorePointInProgram, KeyAOpensTheDialogOfTheStorageType) {
    struct Case {
        int saveType;
        UINT dialog;
    } cases[] = {{0, IDD_POINT_STORE}, {3, IDD_AUTO_STORE}};
    Decode(kFixedGga);
    for (const Case &c : cases) {
        m_doc->m_systemParam.nSaveType = c.saveType;
        ModalDriver driver;
        driver.When(c.dialog, [](CDialog &d) { Click(d, IDCANCEL); });
        EXPECT_TRUE(PressHardwareKey('A'));
        EXPECT_EQ(driver.Opened(), std::vector<UINT>{c.dialog}) << c.saveType;
    }
    EXPECT_EQ(Data("job.dat"), "");
}

TEST_F(StorePointInProgram, KeyHPressedTwiceStoresWithoutADialog) {
    platform::testing::FakeClock clock;
    Decode(kFixedGga);
    ModalDriver driver;
    ASSERT_TRUE(PressHardwareKey('H'));
    EXPECT_EQ(Data("job.dat"), "");
    clock.Advance(1000);
    ASSERT_TRUE(PressHardwareKey('H'));
    EXPECT_TRUE(driver.Opened().empty());
    const std::vector<std::string> dat = Split(Data("job.dat"), "\r\n");
    ASSERT_EQ(dat.size(), 1u);
    EXPECT_EQ(platform::FromGbk(Split(dat[0], ",")[0]), CString(L"P1"));
}

// The job's files edited on a desktop computer that ended their last line with a line feed alone: the
// point the H key stores is a CR LF line of its own in each of the three files, after the lines as they
// were, and no line holds a line feed of its own.
TEST_F(StorePointInProgram, APointStoredAfterALineEndedByALineFeedAloneHasALineOfItsOwn) {
    const std::pair<const char *, std::string> kFiles[] = {
        {"job.dat", "Q0,2600000.000,423000.000,10.000,code\n"},
        {"job.RTK", "Rem Version\r\nRem Base\r\nQ0,edited\n"},
        {"job.BLH", "Q0,edited\n"},
    };
    for (const auto &[file, bytes] : kFiles)
        m_root.WriteFile(std::string("Program Files/Quarno/Project/job/data/") + file, bytes);
    platform::testing::FakeClock clock;
    Decode(kFixedGga);
    ASSERT_TRUE(PressHardwareKey('H'));
    clock.Advance(1000);
    ASSERT_TRUE(PressHardwareKey('H'));
    for (const auto &[file, bytes] : kFiles) {
        SCOPED_TRACE(file);
        const std::string after = Data(file);
        const std::vector<std::string> lines = Split(after, "\r\n");
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[lines.size() - 2] + "\n", Split(bytes, "\r\n").back());
        EXPECT_EQ(platform::FromGbk(Split(lines.back(), ",")[0]), CString(L"P1"));
        for (const std::string &line : lines)
            EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    }
}

// A card with no room left: the storage dialog's OK can write neither the job's settings nor the point.
// The surveyor is told once that the point was not stored (which says to check the card), not first that
// the settings could not be written and then that; with the point stored, a settings file that could not be
// written is still said.
TEST_F(StorePointInProgram, AFullCardSaysOnceThatThePointWasNotStored) {
    ModalDriver driver;
    const auto store = [&] {
        driver.When(IDD_POINT_STORE, [](CDialog &d) { Click(d, IDOK); });
        Decode(kFixedGga);
        m_boxes.Clear();
        ChooseStoreTargetPoint();
    };
    const auto texts = [&] {
        std::vector<std::string> shown;
        for (const auto &box : m_boxes.Shown())
            shown.push_back(platform::ToUtf8(box.text.GetString()));
        return shown;
    };
    {
        platform::testing::FullCard card(0);
        store();
    }
    EXPECT_EQ(texts(),
              std::vector<std::string>{"存储空间已满,无法写入\\Program Files\\Quarno\\Project\\job\\data\\"
                                       "job.dat,该点未存储,请检查!"});
    EXPECT_EQ(g_surveyPoints.GetSize(), 0);

    // Room for the point, but the settings file cannot be replaced (a folder has taken its name).
    const std::filesystem::path ini = m_root.HostPath("Program Files/Quarno/Project/job/job.ini");
    std::filesystem::remove(ini);
    std::filesystem::create_directory(ini);
    store();
    EXPECT_EQ(texts(), std::vector<std::string>{platform::ToUtf8(storetext::kIniFileError)});
    EXPECT_EQ(g_surveyPoints.GetSize(), 1);
}

// The names in each of the job's three survey data files, in order; every line whole, the raw data file
// after its two header lines.
std::vector<std::string> NamesInEveryFile(const std::string &dat, const std::string &rtk,
                                          const std::string &blh, const std::string &context) {
    std::vector<std::string> names;
    std::vector<std::string> files[] = {Split(dat, "\n"), Split(rtk, "\n"), Split(blh, "\n")};
    if (!files[1].empty()) {
        EXPECT_GE(files[1].size(), 2u) << context;
        files[1].erase(files[1].begin(), files[1].begin() + std::min<std::ptrdiff_t>(2, files[1].size()));
    }
    EXPECT_EQ(files[1].size(), files[0].size()) << context;
    EXPECT_EQ(files[2].size(), files[0].size()) << context;
    if (files[1].size() != files[0].size() || files[2].size() != files[0].size())
        return names;
    for (std::size_t i = 0; i < files[0].size(); ++i) {
        for (const auto &file : files)
            EXPECT_TRUE(!file[i].empty() && file[i].back() == '\r') << context << ": a part line " << file[i];
        names.push_back(Split(files[0][i], ",")[0]);
        EXPECT_EQ(Split(files[1][i], ",")[0], names.back()) << context;
        EXPECT_EQ(Split(files[2][i], ",")[0], names.back()) << context;
    }
    return names;
}

// A card that fills while points are stored, by hand and by automatic recording, with 0, 1 000 and 5 000
// bytes left: the point that does not fit is in none of the three files, the message says it was not
// stored, recording stops with it, and once space is freed the same name is stored whole.
TEST_F(StorePointInProgram, AStoreThatDoesNotFitIsInNoFileAndTheSameNameFollowsOnceSpaceIsFreed) {
    ModalDriver driver;
    const auto storeByHand = [&] {
        driver.When(IDD_POINT_STORE, [](CDialog &d) { Click(d, IDOK); });
        Decode(kFixedGga);
        ChooseStoreTargetPoint();
    };
    // The settings written after a store ("esystem.sys") may fail first, with their own message.
    const auto storeFailures = [&] {
        int count = 0;
        for (const auto &box : m_boxes.Shown())
            count += box.text.Find(L"存储空间已满,无法写入") == 0 ? 1 : 0;
        return count;
    };
    for (const bool automatic : {false, true}) {
        for (const std::int64_t room : {0, 1000, 5000}) {
            const std::string context = (automatic ? "automatic, " : "by hand, ") + std::to_string(room);
            for (const char *file : {"job.dat", "job.RTK", "job.BLH"})
                std::filesystem::remove(
                    m_root.HostPath(std::string("Program Files/Quarno/Project/job/data/") + file));
            g_surveyPoints.RemoveAll();
            m_boxes.Clear();
            m_doc->m_strNextPointName = L"P1";
            int second = 0;
            {
                platform::testing::FullCard card(room);
                if (automatic) {
                    m_doc->m_systemParam.nSaveType = kAutoRecordByTime;
                    m_doc->m_systemParam.nAutoSaveTime = 1;
                    m_doc->m_systemParam.nAsCondition = 0;
                    m_doc->ApplyStorageSettings();
                    m_doc->StartAutoRecording(L"P1", CString());
                }
                for (; second < 40 && storeFailures() == 0; ++second) {
                    if (automatic) {
                        ShowPosition(second);
                    } else {
                        storeByHand();
                    }
                }
                if (automatic) {
                    for (int more = 0; more < 5; ++more)
                        ShowPosition(second++);
                }
            }
            ASSERT_EQ(storeFailures(), 1) << context;
            EXPECT_EQ(m_doc->m_nAutoRecord, 0) << context;
            std::vector<std::string> names =
                NamesInEveryFile(Data("job.dat"), Data("job.RTK"), Data("job.BLH"), context);
            EXPECT_EQ(g_surveyPoints.GetSize(), int(names.size())) << context;
            for (std::size_t i = 0; i < names.size(); ++i)
                EXPECT_EQ(names[i], "P" + std::to_string(i + 1)) << context;

            // Space freed: the name that was not stored comes next, in every file, whole.
            m_doc->m_systemParam.nSaveType = 0;
            m_doc->ApplyStorageSettings();
            storeByHand();
            names = NamesInEveryFile(Data("job.dat"), Data("job.RTK"), Data("job.BLH"), context + ", freed");
            ASSERT_FALSE(names.empty()) << context;
            EXPECT_EQ(names.back(), "P" + std::to_string(names.size())) << context;
            EXPECT_EQ(storeFailures(), 1) << context;
        }
    }
}

// The child of the test below: Quarno on the device root it is given, writing stored points to the job's
// survey data files as fast as it can (the document's writer of every store) until it is killed.
TEST_F(StorePointInProgram, RecordsUntilKilled) {
    const char *root = std::getenv("QUARNO_KILLED_STORE_ROOT");
    if (!root)
        GTEST_SKIP() << "run by KilledWhileStoring";
    TearDown();
    platform::SetDeviceRoot(root);
    m_app = std::make_unique<CQuarnoApp>();
    ASSERT_TRUE(m_app->InitInstance());
    m_frame = dynamic_cast<CMainFrame *>(m_app->m_pMainWnd);
    m_doc = dynamic_cast<CQuarnoView *>(m_frame->GetActiveView())->GetDocument();
    m_doc->m_strDataFolder = L"\\Program Files\\Quarno\\Project\\job\\data\\";
    m_doc->m_strDataFile = L"job.dat";
    Decode(kFixedGga);
    m_doc->m_storeSolution = m_doc->m_solution;
    for (int i = 1;; ++i) {
        m_doc->m_strPointName.Format(L"%d", i);
        m_doc->WriteSurveyData();
    }
}

// Quarno killed (SIGKILL) while it records points, at random moments: the next start finds the store cut
// short and takes it back, so that the data, raw and local-datum files hold the same points.
TEST_F(StorePointInProgram, KilledWhileStoringTheNextStartLeavesEveryPointInAllThreeFilesOrInNone) {
    std::mt19937 random(40);
    for (int round = 0; round < 12; ++round) {
        const std::string context = "round " + std::to_string(round);
        TearDown();
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("QUARNO_KILLED_STORE_ROOT", QString::fromStdString(m_root.Path().string()));
        child.setProcessEnvironment(env);
        child.setStandardOutputFile(QProcess::nullDevice());
        child.setStandardErrorFile(QProcess::nullDevice());
        child.start(QString::fromStdString(std::filesystem::read_symlink("/proc/self/exe").string()),
                    {"--gtest_filter=StorePointInProgram.RecordsUntilKilled"});
        ASSERT_TRUE(child.waitForStarted(10000)) << context;
        const std::size_t before = Split(Data("job.dat"), "\n").size();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (Split(Data("job.dat"), "\n").size() <= before + 2 &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_GT(Split(Data("job.dat"), "\n").size(), before + 2)
            << context << ": the child records nothing";
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
        ASSERT_EQ(::kill(pid_t(child.processId()), SIGKILL), 0) << context;
        ASSERT_TRUE(child.waitForFinished(10000)) << context;

        SetUp();
        NamesInEveryFile(Data("job.dat"), Data("job.RTK"), Data("job.BLH"), context);
        if (HasFailure())
            return;
    }
}

// A 1 x 1 pixel 24-bit bitmap, bytes written from the bitmap file layout: file header, 40-byte info
// header, one pixel row padded to 4 bytes.
std::string OnePixelBitmap() {
    const unsigned char bytes[] = {'B', 'M', 58, 0, 0, 0, 0, 0, 0,  0, 54, 0, 0, 0, 40, 0, 0,   0, 1, 0,
                                   0,   0,   1,  0, 0, 0, 1, 0, 24, 0, 0,  0, 0, 0, 4,  0, 0,   0, 0, 0,
                                   0,   0,   0,  0, 0, 0, 0, 0, 0,  0, 0,  0, 0, 0, 0,  0, 255, 0};
    return std::string(reinterpret_cast<const char *>(bytes), sizeof bytes);
}

TEST_F(StorePointInProgram, BackgroundCommandLoadsTheImageAndWritesTheJobIni) {
    m_root.WriteFile("Program Files/Quarno/Project/job/bg.bmp", OnePixelBitmap());
    m_root.WriteFile("Program Files/Quarno/Project/job/bg.tfw", "1\n0\n0\n-1\n500000\n2600000\n");
    ModalDriver driver;
    driver.When(IDD_BACKGROUND, [](CDialog &d) {
        TypeText(d, IDC_BACKGROUND_FILE, L"\\Program Files\\Quarno\\Project\\job\\bg.bmp");
        Click(d, IDOK);
    });
    ASSERT_TRUE(quarno_road::ChooseFromMenu(*m_frame, ID_BACKGROUND_SETTINGS));
    EXPECT_EQ(driver.Opened(), std::vector<UINT>{IDD_BACKGROUND});
    EXPECT_FALSE(m_frame->BackgroundImage().IsEmpty());
    EXPECT_EQ(m_doc->m_systemParam.nUseBack, 1);
    const std::string ini = m_root.ReadFile("Program Files/Quarno/Project/job/job.ini");
    EXPECT_NE(ini.find("nUseBack=1"), std::string::npos);
    EXPECT_NE(ini.find("bg.bmp"), std::string::npos);
    EXPECT_TRUE(m_boxes.Shown().empty());
}

TEST(BackgroundFileChooser, TheFilterGivesItsPatterns) {
    struct Case {
        const wchar_t *filter;
        std::vector<CString> patterns;
    } cases[] = {
        {L"位图文件(*.bmp)|*.bmp||", {L"*.bmp"}},
        {L"位图(*.bmp;*.dib)|*.bmp; *.dib||", {L"*.bmp", L"*.dib"}},
        {L"没有图案", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FilterPatterns(c.filter), c.patterns) << platform::ToGbk(c.filter);
}

TEST_F(StorePointInProgram, PowerOffPressesAndReleasesThePowerKeySilently) {
    const platform::KeptDeviceCalls calls;
    ASSERT_TRUE(quarno_road::ChooseFromMenu(*m_frame, ID_POWER_OFF));
    EXPECT_EQ(calls.Calls(), (std::vector<CString>{L"keybd_event(223,4)", L"keybd_event(223,6)"}));
    EXPECT_TRUE(m_frame->GetSafeHwnd() != nullptr);
}

TEST_F(StorePointInProgram, TheFramesBackgroundLoadsOnlyAnImageThatExists) {
    EXPECT_FALSE(m_frame->LoadBackground(L""));
    EXPECT_FALSE(m_frame->LoadBackground(L"\\Program Files\\Quarno\\Project\\job\\missing.bmp"));
    EXPECT_TRUE(m_frame->BackgroundImage().IsEmpty());
    m_root.WriteFile("Program Files/Quarno/Project/job/bg.bmp", OnePixelBitmap());
    m_root.WriteFile("Program Files/Quarno/Project/job/bg.tfw", "1\n0\n0\n-1\n500000\n2600000\n");
    EXPECT_TRUE(m_frame->LoadBackground(L"\\Program Files\\Quarno\\Project\\job\\bg.bmp"));
    EXPECT_FALSE(m_frame->BackgroundImage().IsEmpty());
}
