// A job whose map the program cannot read at start (cut short by a full card, bits flipped): the file
// is the surveyor's only copy of that map, so it is renamed aside, named in the message, and every later
// autosave and save writes the new work to the job's map path without touching it.
#include "QuarnoProgramTest.h"
#include "RestartOnTheRoot.h"
#include "mapmodel/CMapFile.h"
#include "mapmodel/CSurveyPointArray.h"
#include "mapmodel/MapDisplayState.h"
#include "platform/CMemFile.h"
#include "platform/Utf8.h"
#include "platform/testing/ui/WindowTesting.h"
#include "quarno/res/QuarnoResource.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

constexpr const char *kGraph = "Program Files/Quarno/Project/ngraph/Graph/";

// The ways a map becomes unreadable: cut short (the last bytes never written), or its first list's
// count made larger than what follows.
struct Damage {
    const char *what;
    std::string (*apply)(std::string);
};

const Damage kDamages[] = {
    {"cut by 858 bytes", [](std::string m) { return m.substr(0, m.size() - 858); }},
    {"cut after the header", [](std::string m) { return m.substr(0, 60); }},
    {"a count beyond the file",
     [](std::string m) {
         m[54] = '\xFF';
         m[55] = '\x7F';
         return m;
     }},
};

class UnreadableJobMap : public quarno_test::QuarnoProgram, public ::testing::WithParamInterface<Damage> {
protected:
    void PrepareRoot() override {
        // The job's map of 60 survey points as it was before the card filled up, then damaged.
        m_damaged = GetParam().apply(quarno_test::MapOfPoints(60));
        m_root.MakeFolder(kGraph);
        m_root.WriteFile(std::string(kGraph) + "ngraph.map", m_damaged);
        // What an earlier run left beside it, under the name the program would choose first.
        m_root.WriteFile(std::string(kGraph) + "ngraph_bad.map", "an older damaged map");
    }

    void StoreAndAutosave(double east) {
        CSurveyPoint p;
        p.number = SHORT(g_nLastPointNumber + 1);
        g_nLastPointNumber = p.number;
        p.name = L"N";
        p.attribute = 1;
        p.east = east;
        p.north = 300.0;
        g_surveyPoints.Add(p);
        m_doc->SetModifiedFlag(TRUE);
        ASSERT_TRUE(platform::testing::FireTimer(*m_view, IDT_AUTOSAVE));
    }

    std::string m_damaged;
};

TEST_P(UnreadableJobMap, ItIsRenamedAsideAndTheAutosavesNeverWriteOverIt) {
    const std::string map = std::string(kGraph) + "ngraph.map";
    const std::string aside = std::string(kGraph) + "ngraph_bad2.map";
    // One message: what is wrong, with which file, and where it now is.
    ASSERT_EQ(m_startBoxes.Shown().size(), 1u);
    const CString said = m_startBoxes.Shown()[0].text;
    EXPECT_NE(said.Find(L"意外的文件格式。"), -1) << platform::ToUtf8(said.str());
    EXPECT_NE(said.Find(L"\\Program Files\\Quarno\\Project\\ngraph\\Graph\\ngraph.map"), -1)
        << platform::ToUtf8(said.str());
    EXPECT_NE(said.Find(L"\\Program Files\\Quarno\\Project\\ngraph\\Graph\\ngraph_bad2.map"), -1)
        << platform::ToUtf8(said.str());
    EXPECT_EQ(m_root.ReadFile(aside), m_damaged);
    EXPECT_FALSE(std::filesystem::exists(m_root.HostPath(map)));

    StoreAndAutosave(700.0);
    StoreAndAutosave(701.0);
    StoreAndAutosave(702.0);

    EXPECT_EQ(m_root.ReadFile(aside), m_damaged);
    EXPECT_EQ(m_root.ReadFile(std::string(kGraph) + "ngraph_bad.map"), "an older damaged map");
    // The job's map holds the new work and nothing else.
    CMapEntityStore store;
    CSurveyPointArray points;
    CMemFile file(m_root.ReadFile(map));
    CArchive ar(&file, CArchive::load);
    CMapFile::Read(ar, store, points, false);
    EXPECT_EQ(points.GetSize(), 3);
    // The next start opens the new work without a word.
    Quit();
    m_startBoxes.Clear();
    Start();
    EXPECT_EQ(m_startBoxes.Shown().size(), 0u);
    EXPECT_EQ(g_surveyPoints.GetSize(), 3);
}

INSTANTIATE_TEST_SUITE_P(Damages, UnreadableJobMap, ::testing::ValuesIn(kDamages),
                         [](const auto &info) { return std::to_string(info.index); });

} // namespace
