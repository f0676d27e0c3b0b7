// Undo and redo through the document: every edit kind round-trips, records whose items change length
// keep the later records readable and in place, a long walk over mixed records gives back the map of
// every step, a full log says so and undo never takes back more than one step, and the history follows
// the editing protocol.
#include "DocTestSupport.h"

#include "mapmodel/CArc.h"
#include "mapmodel/CCircle.h"
#include "mapmodel/CDian.h"
#include "mapmodel/CKzd.h"
#include "mapmodel/CLine.h"
#include "mapmodel/CText.h"
#include "platform/testing/FullCard.h"
#include "quarno/shell/DocumentTexts.h"

#include <fstream>
#include <functional>
#include <iterator>
#include <random>

namespace {

using UndoRedo = DocTest;

// The entity's logged data as bytes, to compare two states of an entity field for field.
std::string EntityState(const CMapEntity &e) {
    std::string item;
    AppendUndoItem(item, {e.GetEntityType(), 0}, e);
    return item;
}

// Adds one entity of each type through the factories, as the drawing tools do, logging each.
void AddOneOfEach(CQuarnoDoc &doc) {
    doc.AddDian(131100, 4, 1, 1010.5, 1990.25, 12.3, 45.1);
    doc.LogEdit(UNDO_ADD, 1, doc.GetLastIndex(1));
    doc.AddKzd(111000, 3, 1, 1020, 1980, 5.5, L"K1");
    doc.LogEdit(UNDO_ADD, 2, doc.GetLastIndex(2));
    CPline *p = doc.AddPlineWithStyle(164100, 6, 1, Vertex(1001, 1901, 1), 0, 2, -10, 1);
    p->AddVertex(Vertex(1050, 1950, 2));
    p->AddVertex(Vertex(1090, 1905, 3));
    doc.LogEdit(UNDO_ADD, 3, doc.GetLastIndex(3));
    doc.AddCircle(200000, 7, 1, {1100, 1800, 0}, {1110, 1810, 0}, {1120, 1800, 0}, 1, 0, 0);
    doc.LogEdit(UNDO_ADD, 4, doc.GetLastIndex(4));
    doc.AddArc(200001, 8, 1, {1200, 1800, 1}, {1210, 1810, 2}, {1220, 1800, 3}, 2, 0, 1);
    doc.LogEdit(UNDO_ADD, 5, doc.GetLastIndex(5));
    doc.AddText(0, 1, 1, 1030, 1970, 2.5, 30.0, L"注记");
    doc.LogEdit(UNDO_ADD, 6, doc.GetLastIndex(6));
    doc.AddLine(300000, 9, 1, {1040, 1960, 7}, {1060, 1940, 8});
    doc.LogEdit(UNDO_ADD, 7, doc.GetLastIndex(7));
}

// A control point "A" added and then renamed, both logged: the rename's record holds the one-letter name.
void AddRenamedControlPoint(CQuarnoDoc &doc, const wchar_t *name) {
    doc.AddKzd(1, 3, 1, 1000, 2000, 0, L"A");
    doc.LogEdit(UNDO_ADD, 2, 0);
    doc.LogEdit(UNDO_MODIFY, 2, 0);
    static_cast<CKzd *>(doc.GetEntity(2, 0))->m_strName = name;
}

// One modification per type, changing every kind of logged field (names and texts change length,
// the polyline's vertex count changes).
void ModifyEntity(CMapEntity &e) {
    e.m_nLayer = SHORT(e.m_nLayer + 1);
    e.m_dCode += 1.0;
    switch (e.GetEntityType()) {
    case MapEntityDian:
        static_cast<CDian &>(e).m_dEast += 3.0;
        static_cast<CDian &>(e).m_dRotation = 90.0;
        break;
    case MapEntityKzd:
        static_cast<CKzd &>(e).m_strName = L"KZD-100";
        break;
    case MapEntityPline: {
        auto &p = static_cast<CPline &>(e);
        p.m_vertices.push_back(Vertex(1095, 1990, 4));
        p.m_vertices.push_back(Vertex(1099, 1999, 5));
        p.m_nClosed = 1;
        p.m_nFit = 0;
        break;
    }
    case MapEntityCircle:
        static_cast<CCircle &>(e).m_p2.y += 5.0;
        break;
    case MapEntityArc:
        static_cast<CArc &>(e).m_nReverse = 0;
        static_cast<CArc &>(e).m_p3.x += 1.0;
        break;
    case MapEntityText:
        static_cast<CText &>(e).m_strText = L"新的注记文字";
        static_cast<CText &>(e).m_dAngle = 0.0;
        break;
    case MapEntityLine:
        static_cast<CLine &>(e).m_end = {1, 2, 3};
        break;
    }
}

} // namespace

TEST_F(UndoRedo, FreshDocumentHasNothingToUndoOrRedo) {
    CQuarnoDoc &d = NewDoc();
    EXPECT_EQ(d.Undo(), 0);
    EXPECT_EQ(d.Redo(), 0);
}

TEST_F(UndoRedo, AddedPointComesBackAtItsIndexWithRotationAsFloat) {
    CQuarnoDoc &d = NewDoc();
    d.AddDian(1, 0, 1, 5, 5, 5, 5); // an earlier point, index 0
    d.AddDian(131100, 4, 1, 1010.5, 1990.25, 12.3, 45.1);
    d.LogEdit(UNDO_ADD, 1, 1);
    ASSERT_EQ(d.Undo(), 1);
    EXPECT_EQ(d.GetLastIndex(1), 0);
    ASSERT_EQ(d.Redo(), 1);
    auto *p = dynamic_cast<CDian *>(d.GetEntity(1, 1));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_dCode, 131100);
    EXPECT_EQ(p->m_nLayer, 4);
    EXPECT_EQ(p->m_dEast, 1010.5);
    EXPECT_EQ(p->m_dNorth, 1990.25);
    EXPECT_EQ(p->m_dHeight, 12.3);
    EXPECT_EQ(p->m_dRotation, double(45.1f));
    EXPECT_EQ(p->m_nFlags, 1);
}

TEST_F(UndoRedo, EveryEntityTypeRoundTripsThroughAddAndModify) {
    CQuarnoDoc &d = NewDoc();
    AddOneOfEach(d);
    std::string added[8], modified[8];
    for (int t = 1; t <= 7; ++t)
        added[t] = EntityState(*d.GetEntity(t, 0));
    for (int t = 1; t <= 7; ++t) {
        d.LogEdit(UNDO_MODIFY, t, 0);
        ModifyEntity(*d.GetEntity(t, 0));
        modified[t] = EntityState(*d.GetEntity(t, 0));
    }

    for (int t = 7; t >= 1; --t)
        ASSERT_EQ(d.Undo(), 1) << "modify of type " << t;
    for (int t = 1; t <= 7; ++t)
        EXPECT_EQ(EntityState(*d.GetEntity(t, 0)), added[t]) << "type " << t << " after undoing its change";
    for (int t = 7; t >= 1; --t)
        ASSERT_EQ(d.Undo(), 1) << "add of type " << t;
    for (int t = 1; t <= 7; ++t)
        EXPECT_EQ(d.GetLastIndex(t), -1) << "type " << t << " after undoing its addition";
    EXPECT_EQ(d.Undo(), 0);

    for (int i = 0; i < 14; ++i)
        ASSERT_EQ(d.Redo(), 1) << "redo " << i;
    EXPECT_EQ(d.Redo(), 0);
    for (int t = 1; t <= 7; ++t)
        EXPECT_EQ(EntityState(*d.GetEntity(t, 0)), modified[t])
            << "type " << t << " after redoing everything";
}

TEST_F(UndoRedo, LongerControlPointNameGrowsItsRecordOnly) {
    CQuarnoDoc &d = NewDoc();
    d.AddKzd(1, 3, 1, 1000, 2000, 0, L"A");
    d.LogEdit(UNDO_ADD, 2, 0);
    CText *text = d.AddText(0, 1, 1, 1100, 1900, 2, 0, L"T");
    d.LogEdit(UNDO_ADD, 6, 0);

    d.LogEdit(UNDO_MODIFY, 2, 0);
    static_cast<CKzd *>(d.GetEntity(2, 0))->m_strName = L"ABCDE";
    d.LogEdit(UNDO_MODIFY, 6, 0);
    text->m_dEast = 1200;

    ASSERT_EQ(d.Undo(), 1);
    ASSERT_EQ(d.Undo(), 1);
    EXPECT_EQ(static_cast<CKzd *>(d.GetEntity(2, 0))->m_strName, L"A");
    EXPECT_EQ(text->m_dEast, 1100);
    // The rename's record now holds the five-letter name: 48 + 2 x 5 bytes; the text's record keeps its
    // 48 + 2 x 1.
    const auto &index = d.GetUndoLog().GetIndex();
    EXPECT_EQ(index[2].endOffset - index[2].startOffset, 48 + 2 * 5);
    EXPECT_EQ(index[3].endOffset - index[3].startOffset, 48 + 2);

    ASSERT_EQ(d.Redo(), 1);
    ASSERT_EQ(d.Redo(), 1);
    EXPECT_EQ(static_cast<CKzd *>(d.GetEntity(2, 0))->m_strName, L"ABCDE");
    EXPECT_EQ(text->m_dEast, 1200);
}

TEST_F(UndoRedo, PolylineVertexChangeAndLaterLayerChangeBothRoundTrip) {
    CQuarnoDoc &d = NewDoc();
    CPline *p = d.AddPline(1, 2, 1, Vertex(1001, 1001), 1, 0, 1);
    p->AddVertex(Vertex(1002, 1002));
    p->AddVertex(Vertex(1003, 1003));
    d.LogEdit(UNDO_ADD, 3, 0);
    d.LogEdit(UNDO_MODIFY, 3, 0);
    p->AddVertex(Vertex(1004, 1004));
    p->AddVertex(Vertex(1005, 1005));
    d.LogEdit(UNDO_MODIFY, 3, 0);
    p->m_nLayer = 9;

    ASSERT_EQ(d.Undo(), 1);
    ASSERT_EQ(d.Undo(), 1);
    EXPECT_EQ(p->GetVertexCount(), 3);
    EXPECT_EQ(p->m_nLayer, 2);
    // The vertex record grew by two vertices (80 bytes); the layer record, swapped at the same count,
    // keeps its five vertices.
    const auto &index = d.GetUndoLog().GetIndex();
    EXPECT_EQ(index[1].endOffset - index[1].startOffset, 30 + 40 * 5);
    EXPECT_EQ(index[2].endOffset - index[2].startOffset, 30 + 40 * 5);

    ASSERT_EQ(d.Redo(), 1);
    ASSERT_EQ(d.Redo(), 1);
    EXPECT_EQ(p->GetVertexCount(), 5);
    EXPECT_EQ(p->m_nLayer, 9);
    EXPECT_EQ(p->m_vertices[4].east, 1005);
}

TEST_F(UndoRedo, ViewChangesSwapTheWindowBackAndForth) {
    CQuarnoDoc &d = NewDoc();
    g_dMapLeft = 100;
    g_dMapTop = 200;
    g_dMapScale = 0.5;
    d.LogViewChange(g_dMapLeft, g_dMapTop, g_dMapScale);
    g_dMapLeft = 150;
    g_dMapTop = 250;
    g_dMapScale = 0.25;
    d.LogViewChange(g_dMapLeft, g_dMapTop, g_dMapScale);
    g_dMapLeft = 175;
    g_dMapTop = 275;
    g_dMapScale = 0.1;

    ASSERT_EQ(d.Undo(), 1);
    ASSERT_EQ(d.Undo(), 1);
    EXPECT_EQ(g_dMapLeft, 100);
    EXPECT_EQ(g_dMapTop, 200);
    EXPECT_EQ(g_dMapScale, 0.5);
    EXPECT_EQ(g_dPrevMapLeft, 150);

    ASSERT_EQ(d.Redo(), 1);
    ASSERT_EQ(d.Redo(), 1);
    EXPECT_EQ(g_dMapLeft, 175);
    EXPECT_EQ(g_dMapTop, 275);
    EXPECT_EQ(g_dMapScale, double(0.1f));
}

TEST_F(UndoRedo, NewEditAfterUndoDiscardsRedo) {
    CQuarnoDoc &d = NewDoc();
    for (int i = 0; i < 3; ++i) {
        d.AddDian(1, 0, 1, 1000 + i, 1000, 0, 0);
        d.LogEdit(UNDO_ADD, 1, i);
    }
    d.Undo();
    d.Undo();
    d.AddDian(2, 0, 1, 1500, 1500, 0, 0);
    d.LogEdit(UNDO_ADD, 1, 1);
    EXPECT_EQ(d.Redo(), 0);
    ASSERT_EQ(d.Undo(), 1);
    ASSERT_EQ(d.Undo(), 1);
    EXPECT_EQ(d.GetLastIndex(1), -1);
}

TEST_F(UndoRedo, DeletedEntityIsRestoredAndHiddenAgain) {
    CQuarnoDoc &d = NewDoc();
    CLine *line = d.AddLine(1, 0, 1, {1000, 1990, 0}, {1100, 1990, 0});
    d.LogEdit(UNDO_ADD, 7, 0);
    line->m_nDeleted = 1;
    d.LogEdit(UNDO_DELETE, 7, 0);

    ASSERT_EQ(d.Undo(), 1);
    EXPECT_EQ(line->m_nDeleted, 0);
    int type = 0, index = -1;
    EXPECT_EQ(d.HitTestEntities(50, 10, &type, &index), line);
    ASSERT_EQ(d.Redo(), 1);
    EXPECT_EQ(line->m_nDeleted, 1);
    EXPECT_EQ(d.HitTestEntities(50, 10, &type, &index), nullptr);
}

TEST_F(UndoRedo, UndoAndRedoMarkTheMapEdited) {
    CQuarnoDoc &d = NewDoc();
    d.AddDian(1, 0, 1, 1000, 1000, 0, 0);
    d.LogEdit(UNDO_ADD, 1, 0);
    d.SetModifiedFlag(FALSE);
    ASSERT_EQ(d.Undo(), 1);
    EXPECT_TRUE(d.IsModified());
    d.SetModifiedFlag(FALSE);
    ASSERT_EQ(d.Redo(), 1);
    EXPECT_TRUE(d.IsModified());
}

TEST_F(UndoRedo, RecordNamingAMissingEntityIsRefused) {
    CQuarnoDoc &d = NewDoc();
    EXPECT_EQ(d.LogEdit(UNDO_MODIFY, 3, 0), 0);
    EXPECT_EQ(d.LogEdit(UNDO_ADD, 9, 0), 0);
    EXPECT_EQ(d.Undo(), 0);
}

TEST_F(UndoRedo, RecordsBehindAGrowingItemSurviveAMoveOfMoreThanOneMegabyte) {
    CQuarnoDoc &d = NewDoc();
    AddRenamedControlPoint(d, L"ABCDEFGHIJ");
    constexpr int kLines = 120, kVertices = 250; // about 1.2 MB of records behind the rename
    for (int i = 0; i < kLines; ++i) {
        CPline *p = d.AddPline(1, 2, 1, Vertex(1000 + i, 2000), 1, 0, 0);
        for (int k = 1; k < kVertices; ++k)
            p->AddVertex(Vertex(1000 + i, 2000 + k * 0.5, i + k));
        d.LogEdit(UNDO_ADD, 3, i);
    }
    for (int i = 0; i < kLines; ++i)
        ASSERT_EQ(d.Undo(), 1);
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(d.Undo(), 1); // the rename: its record grows by 9 characters, then shrinks again
        ASSERT_EQ(d.Redo(), 1);
    }
    for (int i = 0; i < kLines; ++i)
        ASSERT_EQ(d.Redo(), 1) << "polyline " << i;
    ASSERT_EQ(d.GetLastIndex(3), kLines - 1);
    for (int i = 0; i < kLines; i += 17) {
        const auto *p = static_cast<CPline *>(d.GetEntity(3, i));
        ASSERT_EQ(p->GetVertexCount(), kVertices);
        EXPECT_EQ(p->m_vertices[kVertices - 1].north, 2000 + (kVertices - 1) * 0.5) << "polyline " << i;
        EXPECT_EQ(p->m_vertices[kVertices - 1].height, i + kVertices - 1) << "polyline " << i;
    }
    EXPECT_EQ(static_cast<CKzd *>(d.GetEntity(2, 0))->m_strName, L"ABCDEFGHIJ");
}

namespace {

// Bytes [from, to) of the undo log file as they stand on the card.
std::string LogFileBytes(const platform::testing::TempDeviceRoot &root, int from, int to) {
    std::ifstream in(root.HostPath("Program Files/Quarno/Mg_Undo.tmp"), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return bytes.size() >= std::size_t(to) ? bytes.substr(std::size_t(from), std::size_t(to - from)) : "";
}

// Every entity of the map with its deleted flag, in list order, and the window: what undo must give back.
std::string MapState(CQuarnoDoc &doc) {
    std::string state;
    for (int type = 1; type <= 7; ++type) {
        state += "type " + std::to_string(type) + ":";
        for (int i = 0; i <= doc.GetLastIndex(type); ++i) {
            const CMapEntity &e = *doc.GetEntity(type, i);
            state += EntityState(e) + (e.m_nDeleted ? "D" : "L");
        }
    }
    return state + std::to_string(g_dMapLeft) + "," + std::to_string(g_dMapTop) + "," +
           std::to_string(g_dMapScale);
}

// Draws a polyline of `vertices` points one point at a time, as the drawing tool logs it: the addition
// after the second point, then each further point as a modification logged before it is appended.
CPline *DrawPointByPoint(CQuarnoDoc &doc, int vertices) {
    CPline *line = doc.AddPline(164100, 0, 1, Vertex(1000, 2000), 1, 0, 1);
    for (int k = 1; k < vertices; ++k) {
        if (k >= 2)
            doc.LogEdit(UNDO_MODIFY, 3, doc.GetLastIndex(3));
        line->AddVertex(Vertex(1000 + k, 2000 - k * 0.5, k));
        if (k == 1)
            doc.LogEdit(UNDO_ADD, 3, doc.GetLastIndex(3));
    }
    return line;
}

// A log that takes no record past `bytes`, for one test.
class SmallLog {
public:
    explicit SmallLog(int bytes) { SetUndoLogLimitForTesting(bytes); }
    ~SmallLog() { SetUndoLogLimitForTesting(0); }
    SmallLog(const SmallLog &) = delete;
    SmallLog &operator=(const SmallLog &) = delete;
};

} // namespace

TEST_F(UndoRedo, UndoOfAGrowingRecordLeavesTheRecordsBehindItWhereTheyAre) {
    CQuarnoDoc &d = NewDoc();
    AddRenamedControlPoint(d, L"ABCDEFGH");
    for (int i = 0; i < 3; ++i) {
        d.AddDian(131100, 4, 1, 1100 + i, 1900, i, 0);
        d.LogEdit(UNDO_ADD, 1, i);
    }
    const int renameEnd = d.GetUndoLog().GetIndex()[1].endOffset;
    const int logEnd = d.GetUndoLog().GetIndex()[4].endOffset;
    const std::string behind = LogFileBytes(root, renameEnd, logEnd);
    ASSERT_EQ(int(behind.size()), 3 * 46);

    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(d.Undo(), 1);
    EXPECT_EQ(static_cast<CKzd *>(d.GetEntity(2, 0))->m_strName, L"A");
    // The rename's record grew by seven characters; the three records behind it were not rewritten.
    EXPECT_EQ(LogFileBytes(root, renameEnd, logEnd), behind);
    EXPECT_EQ(d.GetUndoLog().GetIndex()[4].endOffset, logEnd);

    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(d.Redo(), 1);
    EXPECT_EQ(static_cast<CKzd *>(d.GetEntity(2, 0))->m_strName, L"ABCDEFGH");
    ASSERT_EQ(d.GetLastIndex(1), 2);
    EXPECT_EQ(static_cast<CDian *>(d.GetEntity(1, 2))->m_dEast, 1102);
}

TEST_F(UndoRedo, AWalkOverManyMixedRecordsGivesBackTheMapOfEveryStep) {
    CQuarnoDoc &d = NewDoc();
    std::mt19937 random(60);
    const auto pick = [&](int n) { return int(random() % unsigned(n)); };
    const auto name = [&](int length) {
        CString s;
        for (int i = 0; i < length; ++i)
            s += wchar_t(L'A' + pick(26));
        return s;
    };
    // The map after each step: states[k] is the map with k records in effect.
    std::vector<std::string> states{MapState(d)};
    int position = 0; // records in effect
    const auto logged = [&] {
        states.resize(std::size_t(position + 1));
        states.push_back(MapState(d));
        ++position;
    };
    const auto edit = [&] {
        const int kind = pick(8);
        if (kind == 0 || d.GetLastIndex(2) < 0) {
            d.AddKzd(131100, 3, 1, 1000 + pick(100), 2000, 0, name(1 + pick(12)));
            d.LogEdit(UNDO_ADD, 2, d.GetLastIndex(2));
        } else if (kind == 1 || d.GetLastIndex(3) < 0) {
            CPline *p = d.AddPline(164100, 0, 1, Vertex(1000, 2000), 1, 0, 1);
            for (int k = pick(60); k >= 0; --k)
                p->AddVertex(Vertex(1000 + k, 2000 + pick(50), k));
            d.LogEdit(UNDO_ADD, 3, d.GetLastIndex(3));
        } else if (kind == 2) { // a rename to a name of another length
            const int i = pick(d.GetLastIndex(2) + 1);
            d.LogEdit(UNDO_MODIFY, 2, i);
            static_cast<CKzd *>(d.GetEntity(2, i))->m_strName = name(pick(40));
        } else if (kind == 3 || kind == 4) { // points added to or taken from a polyline
            const int i = pick(d.GetLastIndex(3) + 1);
            d.LogEdit(UNDO_MODIFY, 3, i);
            auto &vertices = static_cast<CPline *>(d.GetEntity(3, i))->m_vertices;
            if (kind == 3 || vertices.size() < 3)
                for (int k = 1 + pick(30); k > 0; --k)
                    vertices.push_back(Vertex(1000 + pick(100), 2000 - k, k));
            else
                vertices.resize(vertices.size() - std::size_t(1 + pick(int(vertices.size()) - 2)));
        } else if (kind == 5) {
            d.AddText(0, 1, 1, 1030 + pick(50), 1970, 2.5, 0.0, name(1 + pick(20)));
            d.LogEdit(UNDO_ADD, 6, d.GetLastIndex(6));
        } else if (const int i = pick(d.GetLastIndex(2) + 1); kind == 6 && !d.GetEntity(2, i)->m_nDeleted) {
            d.GetEntity(2, i)->m_nDeleted = 1;
            d.LogEdit(UNDO_DELETE, 2, i);
        } else { // a window whose scale a float holds exactly
            d.LogViewChange(g_dMapLeft, g_dMapTop, g_dMapScale);
            SetMapPlacement(std::ldexp(1.0, -pick(6)), 1000 + pick(500), 2000 + pick(500));
        }
        logged();
    };

    for (int step = 0; step < 1500; ++step) {
        const int move = pick(100);
        if (move < 45) {
            edit();
        } else if (move < 75) {
            ASSERT_EQ(d.Undo(), position > 0 ? 1 : 0) << "step " << step;
            position = std::max(0, position - 1);
        } else if (move < 98) {
            ASSERT_EQ(d.Redo(), position + 1 < int(states.size()) ? 1 : 0) << "step " << step;
            position = std::min(int(states.size()) - 1, position + 1);
        } else { // all the way back and forward again
            while (d.Undo() == 1)
                ASSERT_EQ(MapState(d), states[std::size_t(--position)]) << "undoing all at step " << step;
            ASSERT_EQ(position, 0);
            while (d.Redo() == 1)
                ASSERT_EQ(MapState(d), states[std::size_t(++position)]) << "redoing all at step " << step;
            ASSERT_EQ(position + 1, int(states.size()));
        }
        ASSERT_EQ(d.GetUndoLog().GetPosition() + 1, position) << "step " << step;
        ASSERT_EQ(MapState(d), states[std::size_t(position)]) << "step " << step;
    }
    EXPECT_TRUE(boxes.Shown().empty());
}

// Points added one at a time at either end of a line, each logged after it by its own record: the log
// grows by 52 bytes a point, undo gives back the map of every step down to the line's addition and redo
// the map of every step up again; a vertex the line no longer holds where it was added is not taken.
TEST_F(UndoRedo, PointsLoggedOneByOneAtEitherEndUndoAndRedoToEveryStep) {
    struct Case {
        const char *what;
        bool front;
    };
    CQuarnoDoc &d = NewDoc();
    for (const Case &c : {Case{"at the end", false}, Case{"at the front", true}}) {
        SCOPED_TRACE(c.what);
        CPline *line = d.AddPline(164100, 0, 1, Vertex(1000, 2000), 1, 0, 1);
        const int index = d.GetLastIndex(3);
        d.LogEdit(UNDO_ADD, 3, index);
        const int usedBefore = d.GetUndoLog().GetUsedBytes();
        std::vector<std::string> states{MapState(d)};
        constexpr int kPoints = 200;
        for (int k = 1; k < kPoints; ++k) {
            const int at = c.front ? 0 : line->GetVertexCount();
            line->m_vertices.insert(line->m_vertices.begin() + at, Vertex(1000 + k, 2000 - k * 0.5, k));
            ASSERT_EQ(d.LogVertexAdded(index, at), 1);
            states.push_back(MapState(d));
        }
        EXPECT_EQ(d.GetUndoLog().GetUsedBytes(), usedBefore + (kPoints - 1) * 52);

        for (int step = kPoints - 1; step >= 1; --step) {
            ASSERT_EQ(d.Undo(), 1) << step;
            ASSERT_EQ(MapState(d), states[std::size_t(step - 1)]) << "undo to " << step - 1;
        }
        for (int step = 1; step < kPoints; ++step) {
            ASSERT_EQ(d.Redo(), 1) << step;
            ASSERT_EQ(MapState(d), states[std::size_t(step)]) << "redo to " << step;
        }
        // The last point moved without a record: its undo would take out a point that is not the one
        // added, and is refused; the map stays.
        line->m_vertices[c.front ? 0 : line->m_vertices.size() - 1].east += 1.0;
        const std::string moved = MapState(d);
        EXPECT_EQ(d.Undo(), 0);
        EXPECT_EQ(MapState(d), moved);
    }
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(UndoRedo, AFullLogSaysSoAndUndoNeverTakesBackMoreThanOnePoint) {
    // Room for about 30 records of a line drawn point by point (each holds the line before its point).
    SmallLog small(20000);
    CQuarnoDoc &d = NewDoc();
    constexpr int kVertices = 60;
    CPline *line = DrawPointByPoint(d, kVertices);
    ASSERT_FALSE(boxes.Shown().empty());
    for (const auto &box : boxes.Shown())
        EXPECT_EQ(box.text, CString(doctext::kUndoLogFull));
    const std::vector<PlineVertex> drawn = line->m_vertices;

    int undone = 0;
    while (d.Undo() == 1) {
        ++undone;
        ASSERT_EQ(line->GetVertexCount(), kVertices - undone) << "undo " << undone;
    }
    // The steps since the log was last full can be undone, each one point; the older are gone.
    EXPECT_GT(undone, 5);
    EXPECT_LT(undone, kVertices - 2);
    for (int i = 0; i < undone; ++i)
        ASSERT_EQ(d.Redo(), 1);
    ASSERT_EQ(line->GetVertexCount(), kVertices);
    EXPECT_EQ(line->m_vertices.back().height, drawn.back().height);
    EXPECT_EQ(line->m_vertices.back().east, drawn.back().east);
}

TEST_F(UndoRedo, AChangeLargerThanTheWholeLogLeavesNothingToUndoAndSaysSo) {
    // A log of 250 bytes: the line's records of 2 to 5 points (110 to 230 bytes) each find room once the
    // older ones are dropped; the one of 6 points (270 bytes) finds none.
    auto small = std::make_unique<SmallLog>(250);
    CQuarnoDoc &d = NewDoc();
    CPline *line = DrawPointByPoint(d, 7);
    small.reset(); // room again: what is left in the history could be undone
    ASSERT_FALSE(boxes.Shown().empty());
    for (const auto &box : boxes.Shown())
        EXPECT_EQ(box.text, CString(doctext::kUndoLogFull));
    // Undoing the record of 5 points now would take the last two points back at once.
    EXPECT_EQ(d.Undo(), 0);
    EXPECT_EQ(line->GetVertexCount(), 7);
}

TEST_F(UndoRedo, AStepWhoseSwapFindsNoRoomIsRefusedWithAMessage) {
    // An add of "A" (50 bytes), its rename (50 bytes) and a point's add (46 bytes): 146 bytes in a log of
    // 150. Undoing the rename would write the ten-letter name (68 bytes) and finds no room.
    auto small = std::make_unique<SmallLog>(150);
    CQuarnoDoc &d = NewDoc();
    AddRenamedControlPoint(d, L"ABCDEFGHIJ");
    d.AddDian(131100, 4, 1, 1100, 1900, 0, 0);
    d.LogEdit(UNDO_ADD, 1, 0);
    ASSERT_TRUE(boxes.Shown().empty());

    ASSERT_EQ(d.Undo(), 1);
    EXPECT_EQ(d.Undo(), 0);
    small.reset();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, CString(doctext::kUndoStepRefused));
    EXPECT_EQ(static_cast<CKzd *>(d.GetEntity(2, 0))->m_strName, L"ABCDEFGHIJ");
    // The step stays where it was: the point comes back, and the rename can be undone once there is room.
    ASSERT_EQ(d.Redo(), 1);
    EXPECT_EQ(d.GetLastIndex(1), 0);
    ASSERT_EQ(d.Undo(), 1);
    ASSERT_EQ(d.Undo(), 1);
    EXPECT_EQ(static_cast<CKzd *>(d.GetEntity(2, 0))->m_strName, L"A");
}

TEST_F(UndoRedo, ALogThatCannotBeWrittenSaysSoAndLeavesNothingToUndo) {
    CQuarnoDoc &d = NewDoc();
    d.AddDian(131100, 4, 1, 1100, 1900, 0, 0);
    d.LogEdit(UNDO_ADD, 1, 0);
    {
        platform::testing::FullCard card(10);
        d.LogEdit(UNDO_MODIFY, 1, 0);
    }
    static_cast<CDian *>(d.GetEntity(1, 0))->m_dEast = 1200;
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text,
              CString(doctext::kFileWriteFailed) + L"\\Program Files\\Quarno\\Mg_Undo.tmp");
    // Undoing the point's addition now would leave the unlogged move out: there is nothing to undo.
    EXPECT_EQ(d.Undo(), 0);
    EXPECT_EQ(d.GetLastIndex(1), 0);
}
