// "存储设置" and "偏移存储" in the running program: the settings dialog shows the intervals the job's
// ".ini" holds whatever storage type is chosen, and a point stored with an offset joins the map's survey
// points as every stored point does, with the coordinates written to the job's survey data file; its
// reference-point button is a flat button with the library icon, and the dialog carries the program's icon.
#include "common/ui/CFlatButton.h"
#include "mapmodel/CSurveyPointArray.h"
#include "platform/testing/ui/FrameTesting.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "points/ui/PointsResource.h"
#include "quarno/res/QuarnoResource.h"
#include "quarno/shell/ShellGlobals.h"
#include "tests/quarno_program/QuarnoProgramTest.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QWidget>
#include <Qt>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

using platform::testing::Click;
using platform::testing::ModalDriver;
using platform::testing::ScriptedMessageBox;
using platform::testing::TypeText;

constexpr const char *kJobIni = "Program Files/Quarno/Project/ngraph/ngraph.ini";
constexpr const char *kSurveyData = "Program Files/Quarno/Project/ngraph/data/ngraph.dat";

CString Text(CDialog &d, int id) {
    CString text;
    d.GetDlgItemText(id, text);
    return text;
}

class StorageSettings : public quarno_test::QuarnoProgram {
protected:
    // The job as a surveyor left it: the storage type, 2 s and 2 m for automatic storage, 5 epochs.
    void UseJobSettings(int storageType) {
        Quit();
        // The job file as the program wrote it at exit, with these keys changed: a file of a few keys
        // alone is one cut short, which the program sets aside.
        std::string ini = m_root.ReadFile(kJobIni);
        const std::pair<std::string, std::string> keys[] = {{"nSaveType", std::to_string(storageType)},
                                                            {"nAutoSaveTime", "2"},
                                                            {"szdAutoSaveDis", "2.0000000000"},
                                                            {"nSmoothSecond", "5"}};
        for (const auto &[key, value] : keys) {
            const std::size_t at = ini.find("\r\n" + key + "=");
            ASSERT_NE(at, std::string::npos) << key;
            const std::size_t from = at + 3 + key.size();
            ini.replace(from, ini.find("\r\n", from) - from, value);
        }
        m_root.WriteFile(kJobIni, ini);
        Start();
    }
};

// A storage type no dialog offers (a digit typed wrong in the job's ".ini") is named at the start and the
// job stores with the storage dialog: the store key never asks its question and then stores nothing.
TEST_F(StorageSettings, AStorageTypeNoDialogOffersIsNamedAtStartAndTheStoreKeyStillStores) {
    for (const int type : {9, -1, 5}) {
        SCOPED_TRACE(type);
        m_startBoxes.Clear();
        UseJobSettings(type);
        std::vector<CString> shown;
        for (const auto &box : m_startBoxes.Shown())
            shown.push_back(box.text);
        EXPECT_EQ(shown,
                  std::vector<CString>{FormatString(L"设置文件%s中的数值无效,已改用默认值:\n%s请检查!",
                                                    L"\\Program Files\\Quarno\\Project\\ngraph\\ngraph.ini",
                                                    FormatString(L"nSaveType=%d → 0\n", type))});

        WaitForFix();
        const std::string before = std::filesystem::exists(m_root.HostPath(kSurveyData))
                                       ? m_root.ReadFile(kSurveyData)
                                       : std::string();
        ModalDriver driver;
        ScriptedMessageBox boxes;
        boxes.Answer(IDYES);
        driver.When(IDD_POINT_STORE, [](CDialog &d) { Click(d, IDOK); });
        EXPECT_TRUE(platform::testing::PressHostKey(*m_frame, Qt::Key_A));
        platform::testing::ProcessEvents();
        EXPECT_EQ(driver.Opened(), std::vector<UINT>{IDD_POINT_STORE});
        const std::string after = m_root.ReadFile(kSurveyData);
        EXPECT_EQ(
            std::count(after.begin(), after.end(), '\n') - std::count(before.begin(), before.end(), '\n'), 1);
    }
}

TEST_F(StorageSettings, TheDialogShowsTheJobsIntervalsWhateverTheStorageType) {
    for (int type = 0; type <= 4; ++type) {
        SCOPED_TRACE(type);
        UseJobSettings(type);
        ModalDriver driver;
        CString time, distance, epochs;
        driver.When(IDD_STORE_TYPE, [&](CDialog &d) {
            time = Text(d, IDC_TYPE_TIME);
            distance = Text(d, IDC_TYPE_DISTANCE);
            epochs = Text(d, IDC_TYPE_SMOOTH_COUNT);
            Click(d, IDCANCEL);
        });
        ASSERT_TRUE(ChooseFromMenu(ID_STORAGE_SETTINGS));
        ASSERT_EQ(driver.Opened(), std::vector<UINT>{IDD_STORE_TYPE});
        EXPECT_EQ(time, CString(L"2"));
        EXPECT_EQ(distance, CString(L"2"));
        EXPECT_EQ(epochs, CString(L"5"));
    }
}

TEST_F(StorageSettings, SwitchingToAutomaticStorageKeepsTheJobsInterval) {
    UseJobSettings(0);
    ModalDriver driver;
    driver.When(IDD_STORE_TYPE, [&](CDialog &d) {
        Click(d, IDC_TYPE_AUTOMATIC);
        Click(d, IDC_TYPE_BY_TIME);
        Click(d, IDOK);
    });
    ASSERT_TRUE(ChooseFromMenu(ID_STORAGE_SETTINGS));
    const std::string ini = m_root.ReadFile(kJobIni);
    EXPECT_NE(ini.find("nSaveType=3\r\n"), std::string::npos) << ini;
    EXPECT_NE(ini.find("nAutoSaveTime=2\r\n"), std::string::npos) << ini;
}

// A number typed into the field of one storage type and left there when the surveyor chose another type:
// the field is greyed then and nothing of it is taken, so it neither holds the dialog open nor reaches the
// job's ".ini"; while its type is chosen it is refused as before.
TEST_F(StorageSettings, AFieldGreyedOutByTheChosenTypeNeitherBlocksOkNorIsTaken) {
    struct Case {
        const char *name;
        int typedIn, field; // the type whose field takes the text, and the field
        const wchar_t *text;
        int chosen;            // the type chosen afterwards (0: none, the field stays in force)
        const char *savedType; // nSaveType after OK; nullptr: refused
    };
    const Case cases[] = {
        {"epochs, then normal", IDC_TYPE_AVERAGED, IDC_TYPE_SMOOTH_COUNT, L"x5", IDC_TYPE_NORMAL, "0"},
        {"seconds, then averaged", IDC_TYPE_BY_TIME, IDC_TYPE_TIME, L"abc", IDC_TYPE_AVERAGED, "2"},
        {"metres, then offset", IDC_TYPE_BY_DISTANCE, IDC_TYPE_DISTANCE, L"-1", IDC_TYPE_OFFSET, "1"},
        {"epochs in force", IDC_TYPE_AVERAGED, IDC_TYPE_SMOOTH_COUNT, L"x5", 0, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        UseJobSettings(0);
        const std::string before = m_root.ReadFile(kJobIni);
        ScriptedMessageBox boxes;
        boxes.Answer(IDOK);
        ModalDriver driver;
        bool stayedOpen = false;
        driver.When(IDD_STORE_TYPE, [&](CDialog &d) {
            if (c.typedIn != IDC_TYPE_AVERAGED)
                Click(d, IDC_TYPE_AUTOMATIC);
            Click(d, c.typedIn);
            TypeText(d, c.field, c.text);
            if (c.chosen)
                Click(d, c.chosen);
            Click(d, IDOK);
            stayedOpen = d.GetSafeHwnd() && d.IsWindowVisible();
            if (stayedOpen)
                Click(d, IDCANCEL);
        });
        ASSERT_TRUE(ChooseFromMenu(ID_STORAGE_SETTINGS));
        const std::string ini = m_root.ReadFile(kJobIni);
        if (!c.savedType) {
            EXPECT_TRUE(stayedOpen);
            EXPECT_EQ(boxes.Shown().size(), 1u);
            EXPECT_EQ(ini, before);
            continue;
        }
        EXPECT_FALSE(stayedOpen);
        EXPECT_TRUE(boxes.Shown().empty());
        EXPECT_NE(ini.find("nSaveType=" + std::string(c.savedType) + "\r\n"), std::string::npos) << ini;
        for (const char *kept :
             {"nAutoSaveTime=2\r\n", "szdAutoSaveDis=2.0000000000\r\n", "nSmoothSecond=5\r\n"})
            EXPECT_NE(ini.find(kept), std::string::npos) << kept;
    }
}

TEST_F(StorageSettings, TheOffsetDialogsPickButtonIsTheLibraryButtonAndTheIconTheProgramsOwn) {
    UseJobSettings(1);
    ASSERT_NO_FATAL_FAILURE(WaitForFix());
    ModalDriver driver;
    ScriptedMessageBox boxes;
    boxes.Answer(IDYES);
    driver.When(IDD_OFFSET_STORE, [](CDialog &d) {
        auto *pick = dynamic_cast<CFlatButton *>(d.GetDlgItem(IDC_OFFSET_PICK));
        ASSERT_NE(pick, nullptr);
        EXPECT_FALSE(pick->IsFlat());
        EXPECT_EQ(pick->GetAlign(), CFlatButton::AlignRight);
        // Pressed: the face 30 lighter in each of red, green and blue, the caption green.
        const COLORREF face = GetSysColor(COLOR_BTNFACE);
        EXPECT_EQ(pick->GetColor(CFlatButton::ColourBkIn),
                  RGB(GetRValue(face) + 30, GetGValue(face) + 30, GetBValue(face) + 30));
        EXPECT_EQ(pick->GetColor(CFlatButton::ColourFgIn), RGB(0, 128, 0));
        // The library icon (182) on its face: the icon's dark green outline shows.
        platform::testing::ProcessEvents();
        int width = 0, height = 0;
        const std::vector<COLORREF> shown = platform::testing::ShownPixels(*pick, &width, &height);
        EXPECT_GT(std::count(shown.begin(), shown.end(), RGB(0, 96, 0)), 20);
        // The dialog's icon is the program's: its navy corner and the yellow of its letter.
        QWidget *window = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle() == QString::fromWCharArray(L"偏移存储"))
                window = w;
        ASSERT_NE(window, nullptr);
        const QImage icon = window->windowIcon().pixmap(16, 16).toImage();
        ASSERT_EQ(icon.size(), QSize(16, 16));
        EXPECT_EQ(QColor(icon.pixel(0, 0)), QColor(0, 0, 128));
        EXPECT_EQ(QColor(icon.pixel(6, 1)), QColor(240, 200, 0));
        Click(d, IDCANCEL);
    });
    EXPECT_TRUE(platform::testing::PressHostKey(*m_frame, Qt::Key_A));
    platform::testing::ProcessEvents();
    EXPECT_EQ(driver.Opened(), std::vector<UINT>{IDD_OFFSET_STORE});
}

TEST_F(StorageSettings, AnOffsetStoredPointJoinsTheMapWhereTheDataFilePutsIt) {
    UseJobSettings(1);
    m_doc->m_systemParam.dRmshLimit = 1.0;
    m_doc->m_systemParam.dRmsvLimit = 1.0;
    g_surveyPoints.SetSize(0);
    // The receiver on the job's port reports a fixed position.
    ASSERT_NO_FATAL_FAILURE(WaitForFix());
    ModalDriver driver;
    ScriptedMessageBox boxes;
    for (int i = 0; i < 4; ++i)
        boxes.Answer(IDYES);
    // 10 m toward grid east (90 degrees from grid north), 0.5 m up.
    driver.When(IDD_OFFSET_STORE, [](CDialog &d) {
        TypeText(d, IDC_OFFSET_NAME, L"OF1");
        TypeText(d, IDC_OFFSET_DISTANCE, L"10");
        TypeText(d, IDC_OFFSET_ANGLE, L"90");
        TypeText(d, IDC_OFFSET_VERTICAL, L"0.5");
        Click(d, IDOK);
    });
    EXPECT_TRUE(platform::testing::PressHostKey(*m_frame, Qt::Key_A));
    platform::testing::ProcessEvents();
    ASSERT_EQ(driver.Opened(), std::vector<UINT>{IDD_OFFSET_STORE});

    // The data file's line: name, x (north), y (east), h.
    const std::string data = m_root.ReadFile(kSurveyData);
    ASSERT_EQ(data.rfind("OF1,", 0), 0u) << data;
    std::vector<double> numbers;
    std::size_t at = 4;
    for (int i = 0; i < 3; ++i) {
        const std::size_t comma = data.find(',', at);
        numbers.push_back(std::strtod(data.substr(at, comma - at).c_str(), nullptr));
        at = comma + 1;
    }
    ASSERT_EQ(g_surveyPoints.GetSize(), 1) << "the offset point is not on the map";
    const CSurveyPoint &shown = g_surveyPoints[0];
    EXPECT_EQ(shown.name, CString(L"OF1"));
    EXPECT_NEAR(shown.north, numbers[0], 0.0005);
    EXPECT_NEAR(shown.east, numbers[1], 0.0005);
    EXPECT_NEAR(shown.height, numbers[2], 0.0005);
    EXPECT_NEAR(shown.east - m_view->GetSolution().dY, 10.0, 0.001);
    EXPECT_TRUE(m_doc->IsModified());
    // The map keeps it: saved and started again, it is there.
    Quit();
    g_surveyPoints.SetSize(0);
    Start();
    ASSERT_EQ(g_surveyPoints.GetSize(), 1);
    EXPECT_EQ(g_surveyPoints[0].name, CString(L"OF1"));
    g_surveyPoints.SetSize(0);
}

// An offset that would put the point beyond any map (the map reader would leave it out at the next opening)
// or an antenna height the job's ".ini" cannot hold is refused in the dialog: nothing reaches the data file
// or the map, and the dialog stays for the surveyor to correct it.
TEST_F(StorageSettings, AnOffsetPointNoMapCanHoldIsRefused) {
    UseJobSettings(1);
    m_doc->m_systemParam.dRmshLimit = 1.0;
    m_doc->m_systemParam.dRmsvLimit = 1.0;
    g_surveyPoints.SetSize(0);
    ASSERT_NO_FATAL_FAILURE(WaitForFix());
    const std::string dataBefore = m_root.ReadFile(kSurveyData);
    const struct {
        int field;
        const wchar_t *text;
    } refused[] = {{IDC_OFFSET_DISTANCE, L"1e12"},
                   {IDC_OFFSET_DISTANCE, L"1e300"},
                   {IDC_OFFSET_VERTICAL, L"-1e12"},
                   {IDC_OFFSET_ANT_HEIGHT, L"1e12"}};
    for (const auto &c : refused) {
        SCOPED_TRACE(c.text);
        ModalDriver driver;
        ScriptedMessageBox boxes;
        for (int i = 0; i < 4; ++i)
            boxes.Answer(IDYES);
        bool stayedOpen = false;
        driver.When(IDD_OFFSET_STORE, [&](CDialog &d) {
            TypeText(d, IDC_OFFSET_NAME, L"OF9");
            TypeText(d, IDC_OFFSET_ANGLE, L"90");
            TypeText(d, c.field, c.text);
            Click(d, IDOK);
            stayedOpen = d.GetSafeHwnd() && d.IsWindowVisible();
            Click(d, IDCANCEL);
        });
        EXPECT_TRUE(platform::testing::PressHostKey(*m_frame, Qt::Key_A));
        platform::testing::ProcessEvents();
        ASSERT_EQ(driver.Opened(), std::vector<UINT>{IDD_OFFSET_STORE});
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(m_root.ReadFile(kSurveyData), dataBefore);
        EXPECT_EQ(g_surveyPoints.GetSize(), 0);
    }
}

} // namespace
