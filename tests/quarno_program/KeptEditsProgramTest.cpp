// Edits the surveyor sees on the map survive a run that ends without them: a termination signal (which
// reaches the main window as WM_ENDSESSION) or the loss of the display (WM_ENDSESSION, critical). The
// next start asks "发现遭破坏的数据！\n是否恢复？"; Yes brings every edit back, No leaves the map as it
// was last saved. Each kind of edit in turn: a drawn line, a point stored from the receiver with 'A', a
// feature surveyed through the feature bar (a line from taps, a point from the receiver), a deletion.
#include "mapmodel/CDian.h"
#include "mapmodel/CMapFile.h"
#include "mapmodel/CPline.h"
#include "mapmodel/CSurveyPointArray.h"
#include "mapmodel/CodeMnemonics.h"
#include "mapmodel/FeatureCodes.h"
#include "mapmodel/MapDisplayState.h"
#include "platform/CMemFile.h"
#include "platform/testing/ScriptedMessageBox.h"
#include "platform/testing/ui/FrameTesting.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/WinMessages.h"
#include "points/ui/PointsResource.h"
#include "quarno/res/QuarnoResource.h"
#include "quarno/shell/ShellGlobals.h"
#include "quarno/view/CFeatureSurveyBar.h"
#include "tests/quarno_mapedit_program/ToolButtons.h"
#include "tests/quarno_program/QuarnoProgramTest.h"

#include <gtest/gtest.h>

#include <Qt>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using platform::testing::ModalDriver;
using platform::testing::ScriptedMessageBox;

constexpr const wchar_t *kRecoverQuestion = L"发现遭破坏的数据！\n是否恢复？";
constexpr const char *kKeptMap = "Program Files/Quarno/~Mg_ProFile.map";

// Pixel (x, y) of the view is the map point (east 1000 + x, north 2000 - y).
constexpr double kLeft = 1000.0;
constexpr double kTop = 2000.0;

FeatureCodeRecord Code(double code, const wchar_t *name, SHORT layer) {
    FeatureCodeRecord record;
    record.code = code;
    record.layer = layer;
    record.kind = 1;
    record.SetName(name);
    return record;
}

// What the map holds, as the surveyor would list it.
struct MapContent {
    int lines = 0;
    int points = 0; // point features
    std::vector<std::wstring> surveyPoints;
    bool operator==(const MapContent &) const = default;
};

std::ostream &operator<<(std::ostream &out, const MapContent &m) {
    out << m.lines << " lines, " << m.points << " point features, survey points:";
    for (const std::wstring &name : m.surveyPoints)
        out << ' ' << std::string(name.begin(), name.end());
    return out;
}

enum class WayOut { Signal, DisplayLost };

class KeptEdits : public quarno_test::QuarnoProgram, public ::testing::WithParamInterface<WayOut> {
protected:
    void SetUp() override {
        QuarnoProgram::SetUp();
        if (!HasFatalFailure())
            Prepare();
    }
    void TearDown() override {
        if (g_pFeatureBar)
            platform::testing::Click(*g_pFeatureBar, IDCANCEL);
        QuarnoProgram::TearDown();
        g_surveyPoints.SetSize(0);
    }
    // The tool bars, the window on the map and the feature codes of every run.
    void Prepare() {
        m_frame->LayoutBars(1, 1, 1, 1);
        for (SHORT &v : g_layerVisible)
            v = 1;
        g_dMapScale = g_dPrevMapScale = 1.0;
        g_dMapLeft = g_dPrevMapLeft = kLeft;
        g_dMapTop = g_dPrevMapTop = kTop;
        g_pointCodes = {Code(165200, L"水井", 6)};
        g_lineCodes = {Code(141100, L"围墙", 4)};
        g_codeMnemonics = {{L"SJ", 165200}, {L"WQ", 141100}};
        for (FeatureSlot &slot : g_featureSlots)
            slot = FeatureSlot{};
        m_doc->m_systemParam.dRmshLimit = 1.0;
        m_doc->m_systemParam.dRmsvLimit = 1.0;
    }

    MapContent Content() const {
        MapContent m;
        m.lines = m_doc->GetEntities().CountLive(3);
        m.points = m_doc->GetEntities().CountLive(1);
        for (int i = 0; i < g_surveyPoints.GetSize(); ++i)
            m.surveyPoints.push_back(std::to_wstring(g_surveyPoints[i].number) + L":" +
                                     g_surveyPoints[i].name.str());
        return m;
    }

    // A tap on the map where it shows (between the tool bars and the information bar).
    void Tap(int x, int y) {
        CRect client;
        m_view->GetClientRect(&client);
        EXPECT_TRUE(client.PtInRect(CPoint(x, y))) << "the map does not show at " << x << "," << y;
        platform::testing::Tap(*m_view, CPoint(x, y));
        platform::testing::ProcessEvents();
    }

    // The storage dialog's OK, and Yes to any warning before it.
    void AcceptStore(ModalDriver &driver, ScriptedMessageBox &boxes) {
        driver.When(IDD_POINT_STORE, [](CDialog &d) { EXPECT_TRUE(platform::testing::Click(d, IDOK)); });
        for (int i = 0; i < 4; ++i)
            boxes.Answer(IDYES);
    }

    void DrawLine() {
        TapToolButton(*m_frame, ID_TOOL_PLINE);
        for (CPoint p : {CPoint(20, 30), CPoint(120, 30), CPoint(120, 90)})
            Tap(p.x, p.y);
        TapToolButton(*m_frame, ID_TOOL_RESET);
    }
    void StorePointWithA() {
        ASSERT_NO_FATAL_FAILURE(WaitForFix());
        ModalDriver driver;
        ScriptedMessageBox boxes;
        AcceptStore(driver, boxes);
        EXPECT_TRUE(platform::testing::PressHostKey(*m_frame, Qt::Key_A));
        platform::testing::ProcessEvents();
        EXPECT_EQ(driver.Opened(), std::vector<UINT>{IDD_POINT_STORE});
    }
    CFeatureSurveyBar &OpenFeatureBar() {
        if (!g_pFeatureBar) {
            EXPECT_TRUE(platform::testing::PressHostKey(*m_view, Qt::Key_E));
            platform::testing::ProcessEvents();
        }
        return *g_pFeatureBar;
    }
    // The code's key typed into the bar's field, and Enter there.
    void TypeCodeKey(CFeatureSurveyBar &bar, const wchar_t *key) {
        EXPECT_TRUE(platform::testing::TypeText(bar, CFeatureSurveyBar::IDC_CODE_KEY, key));
        platform::testing::ProcessEvents();
        EXPECT_TRUE(platform::testing::PressHostKey(bar, Qt::Key_Return));
        platform::testing::ProcessEvents();
    }
    void SurveyFeatureLine() {
        CFeatureSurveyBar &bar = OpenFeatureBar();
        TypeCodeKey(bar, L"WQ");
        for (CPoint p : {CPoint(30, 115), CPoint(130, 115)})
            Tap(p.x, p.y);
        EXPECT_TRUE(platform::testing::Click(bar, IDCANCEL));
        platform::testing::ProcessEvents();
    }
    void SurveyFeaturePoint() {
        ASSERT_NO_FATAL_FAILURE(WaitForFix());
        CFeatureSurveyBar &bar = OpenFeatureBar();
        ModalDriver driver;
        ScriptedMessageBox boxes;
        AcceptStore(driver, boxes);
        TypeCodeKey(bar, L"SJ"); // a point code measures at once
        EXPECT_TRUE(platform::testing::Click(bar, IDCANCEL));
        platform::testing::ProcessEvents();
    }
    void DeleteFirstLine() {
        TapToolButton(*m_frame, ID_TOOL_DELETE);
        Tap(70, 30);
        TapToolButton(*m_frame, ID_TOOL_RESET);
    }

    // The run ends the chosen way; nothing of the program asks anything.
    void EndWithoutTheSurveyor() {
        ScriptedMessageBox boxes;
        if (GetParam() == WayOut::Signal) {
            m_frame->SendMessage(WM_ENDSESSION, TRUE, 0);
        } else {
            m_frame->SendMessage(WM_ENDSESSION, TRUE, ENDSESSION_CRITICAL);
            // The process ends here at once; its windows go with it.
            m_frame->DestroyWindow();
        }
        EXPECT_TRUE(boxes.Shown().empty()) << "a question at the end: " << boxes.Shown().size();
        m_app->ExitInstance();
        m_app.reset();
        m_frame = nullptr;
        m_doc = nullptr;
        m_view = nullptr;
    }
    // The next start, the recovery question answered; true when it was asked.
    bool StartAgain(int answer) {
        m_startBoxes.Clear();
        m_startBoxes.Answer(answer);
        Start();
        if (!HasFatalFailure())
            Prepare();
        for (const auto &shown : m_startBoxes.Shown())
            if (shown.text == kRecoverQuestion)
                return true;
        return false;
    }
};

TEST_P(KeptEdits, EveryKindOfEditComesBackAtTheNextStart) {
    struct Edit {
        const char *what;
        std::function<void()> make;
    };
    const Edit edits[] = {
        {"a line drawn with the polyline tool", [&] { DrawLine(); }},
        {"a point stored with 'A'", [&] { StorePointWithA(); }},
        {"a feature line surveyed with taps", [&] { SurveyFeatureLine(); }},
        {"a point feature measured from the receiver", [&] { SurveyFeaturePoint(); }},
        {"the drawn line deleted", [&] { DeleteFirstLine(); }},
    };
    for (const Edit &edit : edits) {
        SCOPED_TRACE(edit.what);
        const MapContent before = Content();
        edit.make();
        if (HasFatalFailure())
            return;
        const MapContent shown = Content();
        ASSERT_NE(shown, before) << "the edit changed nothing";
        ASSERT_TRUE(m_doc->IsModified());
        EndWithoutTheSurveyor();
        ASSERT_TRUE(StartAgain(IDYES)) << "the next start did not offer the edits";
        EXPECT_EQ(Content(), shown);
        EXPECT_TRUE(m_doc->IsModified()) << "the recovered edits are not saved yet";
        EXPECT_FALSE(std::filesystem::exists(m_root.HostPath(kKeptMap)));
    }
}

TEST_P(KeptEdits, NoAtTheNextStartKeepsTheMapAsLastSaved) {
    DrawLine();
    m_doc->OnSaveDocument(m_doc->m_strMapPath);
    const MapContent saved = Content();
    SurveyFeatureLine();
    ASSERT_NE(Content(), saved);
    EndWithoutTheSurveyor();
    ASSERT_TRUE(StartAgain(IDNO));
    EXPECT_EQ(Content(), saved);
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_FALSE(std::filesystem::exists(m_root.HostPath(kKeptMap)));
    // Declined once, the edits are not offered again.
    EndWithoutTheSurveyor();
    EXPECT_FALSE(StartAgain(IDYES));
    EXPECT_EQ(Content(), saved);
}

// Kept edits that cannot be read back (the file damaged before the next start): Yes leaves the map as last
// saved, and the file, the only copy of the edits, is renamed beside it with its bytes as they were and
// the name said, neither deleted nor left where the next kept map would go.
TEST_P(KeptEdits, KeptEditsThatCannotBeReadAreSetAsideAndSaid) {
    DrawLine();
    m_doc->OnSaveDocument(m_doc->m_strMapPath);
    const MapContent saved = Content();
    SurveyFeatureLine();
    EndWithoutTheSurveyor();
    const std::filesystem::path kept = m_root.HostPath(kKeptMap);
    ASSERT_TRUE(std::filesystem::exists(kept));
    const std::string damaged = "not a map any more";
    {
        std::ofstream out(kept, std::ios::binary | std::ios::trunc);
        out << damaged;
    }
    ASSERT_TRUE(StartAgain(IDYES));
    EXPECT_EQ(Content(), saved);
    EXPECT_FALSE(std::filesystem::exists(kept));
    const std::filesystem::path aside = m_root.HostPath("Program Files/Quarno/~Mg_ProFile_bad.map");
    ASSERT_TRUE(std::filesystem::exists(aside)) << "the unreadable edits are gone";
    std::ifstream in(aside, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), damaged);
    bool said = false;
    for (const auto &shown : m_startBoxes.Shown())
        said = said || shown.text.Find(L"~Mg_ProFile_bad.map") >= 0;
    EXPECT_TRUE(said) << "the surveyor is not told where the edits went";
}

// The program folder write-protected (a card's lock switch) while the object lives or until Lift: nothing
// in it can be made, renamed or removed. Root, whom permissions do not stop, gets the folder marked
// immutable instead.
class WriteProtectedFolder {
public:
    explicit WriteProtectedFolder(const std::filesystem::path &folder) : m_folder(folder) {
        if (::geteuid() != 0) {
            m_on = ::chmod(folder.c_str(), 0555) == 0;
            return;
        }
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
        int flags = 0;
        if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags |= FS_IMMUTABLE_FL;
            m_on = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        if (fd >= 0)
            ::close(fd);
    }
    ~WriteProtectedFolder() { Lift(); }
    WriteProtectedFolder(const WriteProtectedFolder &) = delete;
    WriteProtectedFolder &operator=(const WriteProtectedFolder &) = delete;

    bool On() const { return m_on; }
    void Lift() {
        if (!std::exchange(m_on, false))
            return;
        if (::geteuid() != 0) {
            ::chmod(m_folder.c_str(), 0755);
            return;
        }
        const int fd = ::open(m_folder.c_str(), O_RDONLY | O_DIRECTORY);
        int flags = 0;
        if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags &= ~FS_IMMUTABLE_FL;
            ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
        }
        if (fd >= 0)
            ::close(fd);
    }

private:
    std::filesystem::path m_folder;
    bool m_on = false;
};

// Kept edits that cannot be read back and cannot be renamed to the first free-looking name: a link that
// leads nowhere holds that name (the rename takes the next), or the program folder is write-protected at
// the start (the file stays where it is, and the edits of the run go to another name, which the message
// gives). Either way, the edits of the next run that ends without the surveyor never go over the file,
// and they are on the disk where the surveyor was told.
TEST_P(KeptEdits, KeptEditsThatCannotBeReadAreNeverWrittenOver) {
    const std::string folder = "Program Files/Quarno/";
    const struct {
        const char *what;
        bool protect;            // the program folder write-protected during the start
        const char *damagedAt;   // where the unreadable edits are after the start
        const char *nextEditsAt; // where the next run's edits are kept
    } cases[] = {
        {"a link to nowhere under the first name aside", false, "~Mg_ProFile_bad2.map", "~Mg_ProFile.map"},
        {"the folder write-protected during the start", true, "~Mg_ProFile.map", "~Mg_ProFile_new.map"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        DrawLine();
        ASSERT_TRUE(m_doc->IsModified());
        EndWithoutTheSurveyor();
        const std::filesystem::path kept = m_root.HostPath(kKeptMap);
        ASSERT_TRUE(std::filesystem::exists(kept));
        const std::string damaged = std::string("not a map any more: ") + c.what;
        {
            std::ofstream out(kept, std::ios::binary | std::ios::trunc);
            out << damaged;
        }
        const std::filesystem::path link = m_root.HostPath(folder + "~Mg_ProFile_bad.map");
        std::filesystem::remove(link);
        if (!c.protect)
            std::filesystem::create_symlink("nowhere", link);
        {
            std::optional<WriteProtectedFolder> protectedFolder;
            if (c.protect && !protectedFolder.emplace(m_root.HostPath(folder)).On())
                GTEST_SKIP() << "this file system cannot write-protect a folder";
            ASSERT_TRUE(StartAgain(IDYES));
        }
        EXPECT_EQ(m_root.ReadFile(folder + c.damagedAt), damaged);
        bool said = false;
        for (const auto &shown : m_startBoxes.Shown())
            said = said || (shown.text.Find(CString(c.damagedAt)) >= 0 &&
                            (!c.protect || shown.text.Find(CString(c.nextEditsAt)) >= 0));
        EXPECT_TRUE(said) << "the surveyor is not told where the edits are";

        // The next run's edits, kept at its end where the surveyor was told; the unreadable ones untouched.
        const MapContent before = Content();
        DrawLine();
        const MapContent shown = Content();
        ASSERT_NE(shown, before);
        EndWithoutTheSurveyor();
        EXPECT_EQ(m_root.ReadFile(folder + c.damagedAt), damaged) << "the unreadable edits were written over";
        CMapEntityStore store;
        CSurveyPointArray points;
        CMemFile file(m_root.ReadFile(folder + c.nextEditsAt));
        CArchive ar(&file, CArchive::load);
        EXPECT_NO_THROW(CMapFile::Read(ar, store, points, false));
        EXPECT_EQ(store.CountLive(3), shown.lines) << "the next run's edits are not kept";

        // The ground clean for the next case: a start that declines the edits, a map saved empty.
        std::filesystem::remove(link);
        ASSERT_TRUE(StartAgain(IDNO));
        for (const char *name : {"~Mg_ProFile.map", "~Mg_ProFile_bad2.map", "~Mg_ProFile_new.map"})
            std::filesystem::remove(m_root.HostPath(folder + name));
    }
}

// The run after a start that could neither read nor set aside the kept edits (the program folder
// write-protected during the start) keeps its own edits, a point stored with 'A' and a drawn line, beside
// them as "~Mg_ProFile_new.map". The next start's Yes brings those back onto the map, still to be saved,
// and the unreadable edits go aside with their bytes as they were.
TEST_P(KeptEdits, EditsKeptBesideUnreadableOnesComeBackAtTheNextStart) {
    const std::string folder = "Program Files/Quarno/";
    DrawLine();
    EndWithoutTheSurveyor();
    const std::string damaged = "not a map any more";
    {
        std::ofstream out(m_root.HostPath(kKeptMap), std::ios::binary | std::ios::trunc);
        out << damaged;
    }
    {
        WriteProtectedFolder protectedFolder(m_root.HostPath(folder));
        if (!protectedFolder.On())
            GTEST_SKIP() << "this file system cannot write-protect a folder";
        ASSERT_TRUE(StartAgain(IDYES));
    }
    const MapContent before = Content();
    ASSERT_NO_FATAL_FAILURE(StorePointWithA());
    DrawLine();
    const MapContent shown = Content();
    ASSERT_NE(shown, before);
    ASSERT_EQ(shown.surveyPoints.size(), before.surveyPoints.size() + 1);
    EndWithoutTheSurveyor();
    ASSERT_TRUE(std::filesystem::exists(m_root.HostPath(folder + "~Mg_ProFile_new.map")));

    ASSERT_TRUE(StartAgain(IDYES)) << "the next start did not offer the edits";
    EXPECT_EQ(Content(), shown);
    EXPECT_TRUE(m_doc->IsModified()) << "the recovered edits are not saved yet";
    EXPECT_FALSE(std::filesystem::exists(m_root.HostPath(folder + "~Mg_ProFile_new.map")));
    EXPECT_EQ(m_root.ReadFile(folder + "~Mg_ProFile_bad.map"), damaged);
}

INSTANTIATE_TEST_SUITE_P(WaysOut, KeptEdits, ::testing::Values(WayOut::Signal, WayOut::DisplayLost),
                         [](const auto &info) {
                             return info.param == WayOut::Signal ? "Signal" : "DisplayLost";
                         });

} // namespace
