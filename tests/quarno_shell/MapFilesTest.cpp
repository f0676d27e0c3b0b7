// Map files and the process journal: save, open, insert, backup, crash during save, corrupt files,
// recovery and journal loading, on a temporary device root.
#include "DocTestSupport.h"

#include "mapmodel/CArc.h"
#include "mapmodel/CCircle.h"
#include "mapmodel/CDian.h"
#include "mapmodel/CKzd.h"
#include "mapmodel/CLine.h"
#include "mapmodel/CMapFile.h"
#include "mapmodel/CText.h"
#include "platform/AtomicFileWriter.h"
#include "platform/CMemFile.h"
#include "quarno/shell/DocumentTexts.h"
#include "quarno/shell/MapDocumentNames.h"

#include <array>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstring>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using MapFiles = DocTest;

const std::string kMark = std::string("\x5B\x1E\0\0", 4); // 7771 as a little-endian int32

std::string State(const CMapEntity &e) {
    std::string item;
    AppendUndoItem(item, {e.GetEntityType(), 0}, e);
    return item;
}

// One entity of each type with values that a 4-byte float keeps exactly, and two survey points.
void FillMap(CQuarnoDoc &d) {
    d.AddDian(131100, 4, 1, 1010.5, 1990.25, 12.5, 45.0);
    d.AddKzd(111000, 3, 1, 1020, 1980, 5.5, L"控制点1");
    CPline *p = d.AddPlineWithStyle(164100, 6, 1, Vertex(1001, 1901, 1), 0, 2, 1, 1);
    p->AddVertex(Vertex(1050, 1950, 2.5));
    d.AddCircle(200000, 7, 1, {1100, 1800, 0}, {1110, 1810, 0}, {1120, 1800, 0}, -1, 0, 0);
    d.AddArc(200001, 8, 0, {1200, 1800, 1}, {1210, 1810, 2}, {1220, 1800, 3}, -1, 0, 1);
    d.AddText(0, 1, 1, 1030, 1970, 2.5, 30.0, L"注记");
    d.AddLine(300000, 9, 1, {1040, 1960, 7}, {1060, 1940, 8});
    d.AddLine(300000, 9, 1, {0, 0, 0}, {1, 1, 1})->m_nDeleted = 1; // deleted: not saved
    CSurveyPoint a;
    a.number = 1;
    a.name = L"P1";
    a.code = L"JD";
    a.attribute = 1;
    a.east = 1005;
    a.north = 1995;
    a.height = kNoHeight;
    g_surveyPoints.Add(a);
    a.number = 7;
    a.name = L"P7";
    a.height = 3.25;
    g_surveyPoints.Add(a);
    g_nLastPointNumber = 7;
    d.SetModifiedFlag(TRUE);
}

// The survey points of a map saved as version v: count points, the first and the last named after v.
void SetVersion(int v, int count) {
    if (g_surveyPoints.GetSize() != count) {
        g_surveyPoints.RemoveAll();
        CSurveyPoint p;
        p.code = L"JD";
        p.attribute = 1;
        for (int i = 0; i < count; ++i) {
            p.number = i % 30000 + 1;
            p.name = FormatString(L"P%d", i);
            p.east = 1000 + i;
            p.north = 2000;
            g_surveyPoints.Add(p);
        }
    }
    for (const int i : {0, count - 1}) {
        CSurveyPoint p = g_surveyPoints[i];
        p.name = FormatString(L"v%d", v);
        g_surveyPoints.SetAt(i, p);
    }
}

// The version of a map file when it is a whole map of count points of one version; -1 otherwise.
int WholeVersion(const std::string &bytes, int count) {
    CMapEntityStore store;
    CSurveyPointArray points;
    try {
        CMemFile file(bytes);
        CArchive ar(&file, CArchive::load);
        CMapFile::Read(ar, store, points, false);
        if (ar.GetPosition() != bytes.size())
            return -1;
    } catch (const CException &) {
        return -1;
    }
    if (points.GetSize() != count || points[0].name != points[count - 1].name)
        return -1;
    int version = -1;
    return std::swscanf(points[0].name.GetString(), L"v%d", &version) == 1 ? version : -1;
}

class StopBeforeRename : public CQuarnoDoc {
public:
    using CQuarnoDoc::CQuarnoDoc;
    struct ProcessStopped {};
    bool stop = false;
    void Serialize(CArchive &ar) override {
        if (stop && ar.IsStoring()) {
            ar << WORD(2006); // part of the new map is written, then the process is gone
            ar.Flush();
            throw ProcessStopped{};
        }
        CQuarnoDoc::Serialize(ar);
    }
};

} // namespace

TEST_F(MapFiles, EditSaveReopenKeepsEveryEntityAndSurveyPoint) {
    CQuarnoDoc &d = NewDoc();
    FillMap(d);
    std::string saved[8];
    for (int t = 1; t <= 7; ++t)
        saved[t] = State(*d.GetEntity(t, 0));
    d.OnSaveGraphFile();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, doctext::kMapSaved);
    EXPECT_FALSE(d.IsModified());

    CQuarnoDoc &reopened = NewDoc();
    ASSERT_TRUE(reopened.OpenGraphFile(MapPath(L"job")));
    for (int t = 1; t <= 7; ++t) {
        ASSERT_EQ(reopened.GetLastIndex(t), 0) << "type " << t;
        EXPECT_EQ(State(*reopened.GetEntity(t, 0)), saved[t]) << "type " << t;
    }
    EXPECT_EQ(reopened.GetEntity(5, 0)->m_nFlags, 0);
    ASSERT_EQ(g_surveyPoints.GetSize(), 2);
    EXPECT_EQ(g_surveyPoints[0].name, L"P1");
    EXPECT_EQ(g_surveyPoints[0].height, kNoHeight);
    EXPECT_EQ(g_surveyPoints[1].height, 3.25);
    EXPECT_EQ(g_nLastPointNumber, 7);
    EXPECT_EQ(reopened.GetPathName(), MapPath(L"job"));
    EXPECT_FALSE(reopened.IsModified());
}

TEST_F(MapFiles, FirstSaveLeavesEmptyBackupAndMarkedJournal) {
    CQuarnoDoc &d = NewDoc();
    EXPECT_EQ(root.ReadFile("Program Files/Quarno/~Mg_ProFile.tmp"), kMark);
    FillMap(d);
    ASSERT_TRUE(d.OnSaveDocument(MapPath(L"job")));
    EXPECT_GT(root.ReadFile(Rel("job.map")).size(), 72u);
    EXPECT_TRUE(std::filesystem::exists(root.HostPath(Rel("job.bak"))));
    EXPECT_EQ(root.ReadFile(Rel("job.bak")), "");
    EXPECT_EQ(root.ReadFile(Rel("job.mop")), kMark);
    EXPECT_FALSE(std::filesystem::exists(root.HostPath("Program Files/Quarno/~Mg_ProFile.tmp")));
    EXPECT_EQ(d.GetJournalPath(), JournalOfMap(MapPath(L"job")));
}

TEST_F(MapFiles, SavingAgainMovesThePreviousVersionToTheBackup) {
    CQuarnoDoc &d = NewDoc();
    FillMap(d);
    ASSERT_TRUE(d.OnSaveDocument(MapPath(L"job")));
    const std::string first = root.ReadFile(Rel("job.map"));
    d.AddDian(1, 0, 1, 1001, 1001, 0, 0);
    ASSERT_TRUE(d.OnSaveDocument(MapPath(L"job")));
    EXPECT_EQ(root.ReadFile(Rel("job.bak")), first);
    EXPECT_EQ(root.ReadFile(Rel("job.map")).size(), first.size() + 36);
}

TEST_F(MapFiles, SaveAsWritesTheCopyAndKeepsNamingTheOpenMap) {
    CQuarnoDoc &d = NewDoc();
    FillMap(d);
    ASSERT_TRUE(d.OnSaveDocument(MapPath(L"job")));
    ASSERT_TRUE(d.OpenGraphFile(MapPath(L"job")));
    boxes.Clear();
    host.chosenPath = MapPath(L"copy");
    d.OnFileSaveAs();
    EXPECT_EQ(root.ReadFile(Rel("copy.map")), root.ReadFile(Rel("job.map")));
    EXPECT_EQ(root.ReadFile(Rel("copy.mop")), kMark);
    EXPECT_EQ(d.GetPathName(), MapPath(L"job"));
    EXPECT_EQ(d.m_strMapPath, MapPath(L"job"));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, doctext::kMapSaved);
}

// The message names the map and why it was not saved.
TEST_F(MapFiles, FailedSaveIsReportedAndKeepsTheMapEdited) {
    CQuarnoDoc &d = NewDoc();
    FillMap(d);
    d.m_strMapPath = L"\\Program Files\\Quarno\\missing folder\\job.map";
    d.OnSaveGraphFile();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(
        boxes.Shown()[0].text,
        CString(L"保存文档失败。\n\\Program Files\\Quarno\\missing folder\\job.map\n其所在的文件夹不存在。"));
    EXPECT_TRUE(d.IsModified());
    EXPECT_TRUE(std::filesystem::exists(root.HostPath("Program Files/Quarno/~Mg_ProFile.tmp")));
}

TEST_F(MapFiles, ProcessStoppedBeforeRenameLeavesOldMapWholeAndOffersRecovery) {
    CQuarnoDoc &first = NewDoc();
    FillMap(first);
    ASSERT_TRUE(first.OnSaveDocument(MapPath(L"job")));
    const std::string oldMap = root.ReadFile(Rel("job.map"));
    doc.reset();

    // The next run starts a new map that is to be saved over the old one.
    StopBeforeRename second(kProgramFolder);
    second.OnNewDocument();
    second.AddDian(2, 0, 1, 1500, 1500, 0, 0);
    second.SetModifiedFlag(TRUE);
    second.stop = true;
    EXPECT_THROW(second.OnSaveDocument(MapPath(L"job")), StopBeforeRename::ProcessStopped);

    EXPECT_EQ(root.ReadFile(Rel("job.map")), oldMap);
    EXPECT_EQ(root.ReadFile("Program Files/Quarno/~Mg_ProFile.tmp"), kMark);
    boxes.Answer(IDYES);
    CQuarnoDoc third(kProgramFolder);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, doctext::kRecoverQuestion);
    third.OnNewDocument();
    EXPECT_TRUE(third.IsModified());
}

TEST_F(MapFiles, ProcessStoppedDuringTheFirstSaveLeavesNoEmptyMap) {
    StopBeforeRename d(kProgramFolder);
    d.OnNewDocument();
    d.AddDian(2, 0, 1, 1500, 1500, 0, 0);
    d.SetModifiedFlag(TRUE);
    d.stop = true;
    EXPECT_THROW(d.OnSaveDocument(MapPath(L"fresh")), StopBeforeRename::ProcessStopped);
    EXPECT_FALSE(std::filesystem::exists(root.HostPath(Rel("fresh.map"))));
    EXPECT_EQ(root.ReadFile("Program Files/Quarno/~Mg_ProFile.tmp"), kMark);
}

TEST_F(MapFiles, CorruptMapShowsTheMessageAndLosesNothingOpen) {
    CQuarnoDoc &d = NewDoc();
    FillMap(d);
    ASSERT_TRUE(d.OnSaveDocument(MapPath(L"job")));
    ASSERT_TRUE(d.OpenGraphFile(MapPath(L"job")));
    d.AddDian(5, 0, 1, 1234, 1234, 0, 0);
    d.LogEdit(UNDO_ADD, 1, 1);
    d.SetModifiedFlag(TRUE);
    const std::string good = root.ReadFile(Rel("job.map"));
    // Cut in half; and whole but counting 4 294 967 295 survey points where two follow (the count stands
    // before the two 40-byte records of the points: number, attribute, three coordinates, "JD", "P1").
    std::string countBeyond = good;
    const std::size_t countAt = good.size() - 2 * 40 - 4;
    ASSERT_EQ(good.substr(countAt, 4), std::string("\x02\0\0\0", 4));
    countBeyond.replace(countAt, 4, "\xFF\xFF\xFF\xFF");
    for (const std::string &bad : {good.substr(0, good.size() / 2), countBeyond}) {
        SCOPED_TRACE(bad.size());
        root.WriteFile(Rel("bad.map"), bad);
        boxes.Clear();
        EXPECT_FALSE(d.OpenGraphFile(MapPath(L"bad")));
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].text, CString(doctext::kBadFormat) + L"\n" + MapPath(L"bad"));
        EXPECT_EQ(d.GetLastIndex(1), 1);
        for (int t = 2; t <= 7; ++t)
            EXPECT_EQ(d.GetLastIndex(t), 0) << "type " << t;
        EXPECT_EQ(g_surveyPoints.GetSize(), 2);
        EXPECT_EQ(d.m_strMapPath, MapPath(L"job"));
        EXPECT_EQ(d.m_systemParam.strMapPath, MapPath(L"job"));
        EXPECT_EQ(d.GetPathName(), MapPath(L"job"));
        EXPECT_TRUE(d.IsModified());
    }
    EXPECT_EQ(d.Undo(), 1);
    EXPECT_EQ(d.GetLastIndex(1), 0);
}

// A map whose last survey point's east is not a number and whose view's left edge lies at 1e18 m opens
// without them: one message names the file, the view and the one point left out; the other point and the
// entities load.
TEST_F(MapFiles, ValuesNoMapCanHoldAreLeftOutAndTheFileIsNamed) {
    CQuarnoDoc &d = NewDoc();
    FillMap(d);
    ASSERT_TRUE(d.OnSaveDocument(MapPath(L"job")));
    std::string bytes = root.ReadFile(Rel("job.map"));
    const auto put = [&](std::size_t at, double value) {
        bytes.replace(at, 8, reinterpret_cast<const char *>(&value), 8);
    };
    put(bytes.size() - 40 + 4, std::nan("")); // the last of the two 40-byte point records: its east
    put(2 + 4, 1e18);                         // the view's left edge, after the version and the scale
    root.WriteFile(Rel("odd.map"), bytes);
    SetMapPlacement(2.0, 30.0, 40.0);
    boxes.Clear();
    ASSERT_TRUE(d.OpenGraphFile(MapPath(L"odd")));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, FormatString(doctext::kMapViewLeftOut, MapPath(L"odd")) + L"\n" +
                                         FormatString(doctext::kMapPointsLeftOut, MapPath(L"odd"), 1));
    EXPECT_EQ(g_surveyPoints.GetSize(), 1);
    EXPECT_EQ(d.GetLastIndex(1), 0);
    EXPECT_EQ(g_dMapLeft, 30.0);
    EXPECT_EQ(d.GetPathName(), MapPath(L"odd"));
}

// An entity with a place, size or angle no map can hold: each kind, with each way a value goes wrong.
struct OffMapEntity {
    const char *what;
    int type;
    void (*spoil)(CMapEntity &);
};

const OffMapEntity kOffMapEntities[] = {
    {"point feature east NaN", MapEntityDian, [](CMapEntity &e) { static_cast<CDian &>(e).m_dEast = NAN; }},
    {"point feature rotation inf", MapEntityDian,
     [](CMapEntity &e) { static_cast<CDian &>(e).m_dRotation = HUGE_VAL; }},
    {"control point north 1e300", MapEntityKzd,
     [](CMapEntity &e) { static_cast<CKzd &>(e).m_dNorth = 1e300; }},
    {"polyline's second vertex -inf", MapEntityPline,
     [](CMapEntity &e) { static_cast<CPline &>(e).m_vertices[1].north = -HUGE_VAL; }},
    {"circle's third point 1e300", MapEntityCircle,
     [](CMapEntity &e) { static_cast<CCircle &>(e).m_p3.x = 1e300; }},
    {"arc's middle point NaN", MapEntityArc, [](CMapEntity &e) { static_cast<CArc &>(e).m_p2.y = NAN; }},
    {"text anchor 2e9", MapEntityText, [](CMapEntity &e) { static_cast<CText &>(e).m_dEast = 2e9; }},
    {"text height NaN", MapEntityText, [](CMapEntity &e) { static_cast<CText &>(e).m_dHeight = NAN; }},
    {"line end inf", MapEntityLine, [](CMapEntity &e) { static_cast<CLine &>(e).m_end.y = HUGE_VAL; }},
};

// Each such entity is left out when the map opens, with one message naming the file and the count; the
// rest of the map loads, and the next save no longer holds it.
TEST_F(MapFiles, EntitiesNoMapCanHoldAreLeftOutAndTheFileIsNamed) {
    for (const OffMapEntity &c : kOffMapEntities) {
        SCOPED_TRACE(c.what);
        CQuarnoDoc &d = NewDoc();
        FillMap(d);
        c.spoil(*d.GetEntity(c.type, 0));
        ASSERT_TRUE(d.OnSaveDocument(MapPath(L"odd")));
        std::array<int, kMapEntityTypeCount> before{};
        for (int t = 1; t <= kMapEntityTypeCount; ++t)
            before[std::size_t(t - 1)] = d.GetLastIndex(t);
        before[std::size_t(c.type - 1)] -= 1;
        before[MapEntityLine - 1] -= 1; // the deleted line is not saved either

        boxes.Clear();
        ASSERT_TRUE(d.OpenGraphFile(MapPath(L"odd")));
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(
            boxes.Shown()[0].text,
            FormatString(L"图形文件%s已损坏,其中%d个图元的坐标无法读取,已略过,请检查!", MapPath(L"odd"), 1));
        for (int t = 1; t <= kMapEntityTypeCount; ++t)
            EXPECT_EQ(d.GetLastIndex(t), before[std::size_t(t - 1)]) << "type " << t;
        EXPECT_EQ(g_surveyPoints.GetSize(), 2);

        d.SetModifiedFlag(TRUE);
        ASSERT_TRUE(d.OnSaveDocument(MapPath(L"odd")));
        boxes.Clear();
        ASSERT_TRUE(d.OpenGraphFile(MapPath(L"odd")));
        EXPECT_TRUE(boxes.Shown().empty());
    }
}

TEST_F(MapFiles, OpeningAMapWithoutMarkedJournalMarksItAnew) {
    CQuarnoDoc &d = NewDoc();
    FillMap(d);
    ASSERT_TRUE(d.OnSaveDocument(MapPath(L"job")));
    for (const char *journal : {"", "junk"}) {
        if (*journal)
            root.WriteFile(Rel("job.mop"), journal);
        else
            std::filesystem::remove(root.HostPath(Rel("job.mop")));
        ASSERT_TRUE(d.OpenGraphFile(MapPath(L"job")));
        EXPECT_EQ(root.ReadFile(Rel("job.mop")), kMark) << "journal \"" << journal << "\"";
    }
}

TEST_F(MapFiles, InsertingTwiceAddsTheEntitiesTwiceAndOneUndoTakesAnInsertBack) {
    CQuarnoDoc &d = NewDoc();
    FillMap(d);
    ASSERT_TRUE(d.OnSaveDocument(MapPath(L"other")));
    CQuarnoDoc &target = NewDoc();
    target.AddDian(9, 0, 1, 1500, 1500, 0, 0);
    target.LogEdit(UNDO_ADD, 1, 0);
    target.Undo(); // a redo is pending before the insert

    ASSERT_TRUE(target.InsertGraphFile(MapPath(L"other")));
    ASSERT_TRUE(target.InsertGraphFile(MapPath(L"other")));
    for (int t = 1; t <= 7; ++t)
        EXPECT_EQ(target.GetLastIndex(t), 1) << "type " << t;
    EXPECT_EQ(g_surveyPoints.GetSize(), 0);
    EXPECT_TRUE(target.IsModified());
    EXPECT_EQ(target.Redo(), 0);
    ASSERT_EQ(target.Undo(), 1);
    for (int t = 1; t <= 7; ++t)
        EXPECT_EQ(target.GetLastIndex(t), 0) << "type " << t;
}

TEST_F(MapFiles, LoadingAJournalGivesAnEmptyDocumentThatCannotOverwriteItsMap) {
    CQuarnoDoc &d = NewDoc();
    FillMap(d);
    ASSERT_TRUE(d.OnSaveDocument(MapPath(L"job")));
    const std::string map = root.ReadFile(Rel("job.map"));
    boxes.Clear();

    ASSERT_TRUE(d.LoadProcessFile(JournalOfMap(MapPath(L"job"))));
    for (int t = 1; t <= 7; ++t)
        EXPECT_EQ(d.GetLastIndex(t), -1);
    EXPECT_EQ(d.GetTitle(), L"job.map");
    EXPECT_FALSE(d.IsModified()) << "the empty document must not be saved over the journal's map";
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, doctext::kProcessLoaded);
    EXPECT_EQ(boxes.Shown()[0].caption, doctext::kInfoPrompt);

    d.OnFileSave(); // no path name: Save As, cancelled
    d.AutoSave();   // not edited: nothing written
    EXPECT_EQ(root.ReadFile(Rel("job.map")), map);
}

TEST_F(MapFiles, RecoveryQuestionAnsweredNoStartsAFreshJournal) {
    root.WriteFile("Program Files/Quarno/~Mg_ProFile.tmp", "left over");
    boxes.Answer(IDNO);
    CQuarnoDoc &d = NewDoc();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_FALSE(d.IsModified());
    EXPECT_EQ(root.ReadFile("Program Files/Quarno/~Mg_ProFile.tmp"), kMark);
}

TEST_F(MapFiles, NewMapKeepsEntitiesAsBackgroundWhenAsked) {
    CQuarnoDoc &d = NewDoc();
    FillMap(d);
    d.SetModifiedFlag(FALSE);
    boxes.Answer(IDYES);
    d.NewGraphFile(MapPath(L"second"));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, doctext::kKeepAsBackground);
    for (int t = 1; t <= 7; ++t) {
        ASSERT_EQ(d.GetLastIndex(t), t == 7 ? 1 : 0);
        EXPECT_EQ(d.GetEntity(t, 0)->m_nFlags, 0) << "type " << t;
    }
    EXPECT_EQ(g_surveyPoints.GetSize(), 0);
    EXPECT_EQ(g_nLastPointNumber, 0);
    EXPECT_TRUE(d.IsModified());
    EXPECT_EQ(d.m_strMapPath, MapPath(L"second"));
    EXPECT_EQ(d.Undo(), 0);
}

TEST_F(MapFiles, NewMapWithoutSurveyPointsClearsTheMap) {
    CQuarnoDoc &d = NewDoc();
    d.AddDian(1, 0, 1, 1001, 1001, 0, 0);
    d.NewGraphFile(MapPath(L"second"));
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(d.GetLastIndex(1), -1);
    EXPECT_EQ(host.timerPeriod, 60000u);
}

// Quarno killed (SIGKILL) at random moments while it saves its map again and again: at every kill the map
// and its backup are each a whole map, the backup the version before the map's, or the map's own when the
// kill came after the backup was kept and before the new map replaced the old.
TEST_F(MapFiles, AKillDuringASaveLeavesTheMapAndTheBackupWhole) {
    constexpr int kPoints = 10000; // a map of about 0.5 MB
    const CString path = MapPath(L"job");
    CQuarnoDoc &first = NewDoc();
    SetVersion(0, kPoints);
    ASSERT_TRUE(first.OnSaveDocument(path));
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(first.OnSaveDocument(path));
    // The kills spread over twice the time of a save.
    const long long spread =
        2 * ((std::chrono::steady_clock::now() - start) / std::chrono::microseconds(1)) + 1;
    doc.reset();
    const std::filesystem::path map = root.HostPath(Rel("job.map"));
    const auto inode = [&] {
        struct stat st {};
        return ::stat(map.c_str(), &st) == 0 ? st.st_ino : 0;
    };
    std::mt19937 random(60);
    int insideSave = 0;
    int lastMap = 0; // the map's version after the round before
    for (int round = 1; round <= 20; ++round) {
        const ino_t before = inode();
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            CQuarnoDoc &d = NewDoc();
            for (int v = round * 1000;; ++v) {
                SetVersion(v, kPoints);
                d.OnSaveDocument(path);
            }
        }
        // The kill comes at a random moment once the child has saved once.
        for (int wait = 0; wait < 5000 && inode() == before; ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(std::chrono::microseconds(random() % spread));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // What the next start clears first.
        const int left = platform::AtomicFileWriter::RemoveStaleTemporaries(kGraphFolder);
        const int mapVersion = WholeVersion(root.ReadFile(Rel("job.map")), kPoints);
        const int backupVersion = WholeVersion(root.ReadFile(Rel("job.bak")), kPoints);
        ASSERT_GE(mapVersion, round * 1000) << "round " << round;
        ASSERT_GE(backupVersion, 0) << "round " << round;
        const int versionBefore = mapVersion == round * 1000 ? lastMap : mapVersion - 1;
        ASSERT_TRUE(backupVersion == mapVersion || backupVersion == versionBefore)
            << "round " << round << ": map " << mapVersion << ", backup " << backupVersion;
        if (left > 0 || backupVersion == mapVersion)
            ++insideSave;
        lastMap = mapVersion;
    }
    // The kills fell inside saves, not only between them.
    EXPECT_GT(insideSave, 0);
}

// A survey point whose name the map file cannot hold, after more points than the write buffer takes: 保存
// reports the failure with the map and that it is what the map holds, not the card, and the map on the disk
// is the one saved before, with no temporary left beside it.
TEST_F(MapFiles, APointTheMapCannotHoldFailsTheSaveAndLeavesTheMapAsItWas) {
    constexpr int kPoints = 10000; // about 0.5 MB of points before the long name
    CQuarnoDoc &d = NewDoc();
    SetVersion(1, kPoints);
    ASSERT_TRUE(d.OnSaveDocument(MapPath(L"job")));
    const std::string saved = root.ReadFile(Rel("job.map"));
    SetVersion(2, kPoints);
    CSurveyPoint tooLong;
    tooLong.name = CString(L'x', 40000);
    g_surveyPoints.Add(tooLong);
    d.SetModifiedFlag(TRUE);
    boxes.Clear();
    d.OnSaveGraphFile();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text,
              CString(doctext::kSaveFailed) + L"\n" + MapPath(L"job") + L"\n" + doctext::kSaveFailedContent);
    EXPECT_TRUE(d.IsModified());
    EXPECT_EQ(root.ReadFile(Rel("job.map")), saved);
    for (const auto &entry : std::filesystem::directory_iterator(root.HostPath(Rel(""))))
        EXPECT_EQ(entry.path().filename().string().find(".~"), std::string::npos) << entry.path();
}

// The survey points of a map read aside become the document's as they stand: the very texts read, not
// copies of them, so that a large map is not held twice while it opens.
TEST_F(MapFiles, TheOpenedMapsPointsAreTakenOverNotCopied) {
    CQuarnoDoc &d = NewDoc();
    CMapEntityStore store;
    CSurveyPointArray points;
    for (int i = 0; i < 100; ++i) {
        CSurveyPoint p;
        p.number = i + 1;
        p.name = FormatString(L"Point %d", i + 1);
        points.Add(p);
    }
    std::vector<const wchar_t *> names;
    for (int i = 0; i < points.GetSize(); ++i)
        names.push_back(points[i].name.GetString());
    d.TakeMapContents(store, points);
    ASSERT_EQ(g_surveyPoints.GetSize(), 100);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(g_surveyPoints[i].name, FormatString(L"Point %d", i + 1));
        EXPECT_EQ(g_surveyPoints[i].name.GetString(), names[std::size_t(i)]) << i;
    }
}
