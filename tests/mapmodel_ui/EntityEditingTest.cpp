/*
 * Runs property editing on entities against a fake dialog host and checks what reaches the entity,
 * the undo log, the change hook and the screen. EditProperties hands the current values to the
 * host, where a test's callback may alter them, and goes on only if the host answers OK. The host
 * is a global pointer set for the length of a test. Some tests skip the dialog and call
 * ApplyProperties directly to check the rules for accepting values.
 */
#include "mapmodel/CArc.h"
#include "mapmodel/CCircle.h"
#include "mapmodel/CKzd.h"
#include "mapmodel/CLine.h"
#include "mapmodel/CPline.h"
#include "mapmodel/IMapEditHost.h"

#include "tests/mapmodel/MapTestSupport.h"

#include "platform/ui/CDC.h"
#include "platform/ui/DrawRecorder.h"

#include <functional>

namespace {

// Answers every dialog with OK after letting the test change the values, or with Cancel; records the
// undo log and change hook calls.
class FakeEditHost : public IMapEditHost {
public:
    // The single answer given by every dialog method.
    bool ok = true;
    // Returned as the index of the edited entity; it comes back as the last number of a log entry.
    int index = 4;
    // One entry per LogEdit call, in the order operation, count, entity type, index.
    std::vector<std::vector<int>> log;
    std::vector<int> changed;
    std::function<void(KzdProperties &)> kzd;
    std::function<void(ArcProperties &)> arc;
    std::function<void(PlineProperties &)> pline;
    std::function<void(LineProperties &)> line;

    bool EditPointProperties(DianProperties &) override { return ok; }
    bool EditControlPointProperties(KzdProperties &v) override { return Run(kzd, v); }
    bool EditTextProperties(TextProperties &) override { return ok; }
    bool EditArcProperties(ArcProperties &v) override { return Run(arc, v); }
    bool EditPlineProperties(PlineProperties &v) override { return Run(pline, v); }
    bool EditLineProperties(LineProperties &v) override { return Run(line, v); }
    int EditIndex() const override { return index; }
    void LogEdit(int op, int count, int type, int i) override { log.push_back({op, count, type, i}); }
    void OnEntityChanged(int kind) override { changed.push_back(kind); }

private:
    // Edits the values in place, so the changes reach the caller through the reference. An unset
    // callback is skipped, since calling an empty std::function throws; the dialog then counts as
    // accepted without changes.
    template <typename T> bool Run(const std::function<void(T &)> &edit, T &values) {
        if (ok && edit)
            edit(values);
        return ok;
    }
};

class EntityEditing : public MapStateTest {
protected:
    FakeEditHost host;
    platform::DrawRecorder recorder;
    CDC dc;

    void SetUp() override {
        MapStateTest::SetUp();
        dc.SetRecorder(&recorder);
        SetMapEditHost(&host);
    }
    void TearDown() override {
        // The host is a member of this fixture, so the global pointer must be cleared before it
        // goes away.
        SetMapEditHost(nullptr);
        MapStateTest::TearDown();
    }
};

// The ends have different heights, 1 and 2, so a mix-up of start and end would show.
CLine Segment() {
    CLine line;
    line.m_nLayer = 2;
    line.m_start = {1010, 1990, 1};
    line.m_end = {1100, 1900, 2};
    return line;
}

TEST_F(EntityEditing, CancelChangesNothingLogsNothingAndDrawsNothing) {
    host.ok = false;
    CLine line = Segment();
    line.EditProperties(&dc);
    EXPECT_EQ(line.m_end.height, 2.0);
    EXPECT_TRUE(host.log.empty());
    EXPECT_TRUE(host.changed.empty());
    EXPECT_TRUE(recorder.Calls().empty());
}

TEST_F(EntityEditing, OkLogsTheChangeErasesAppliesAndRedraws) {
    CLine line = Segment();
    // The callback first sees the line's present layer, which shows that the dialog is filled from
    // the entity, and then changes one height and the layer.
    host.line = [](LineProperties &v) {
        EXPECT_EQ(v.layer, 2);
        v.end.height = 9.5;
        v.layer = 7;
    };
    line.EditProperties(&dc);
    EXPECT_EQ(line.m_end.height, 9.5);
    EXPECT_EQ(line.m_nLayer, 7);
    ASSERT_EQ(host.log.size(), 1u);
    // Operation 3 on one line, at the index 4 supplied by the host.
    EXPECT_EQ(host.log[0], (std::vector<int>{3, 1, MapEntityLine, 4}));
    EXPECT_EQ(host.changed, std::vector<int>{MapEntityLine});
    // Erased with the inverting operation, then drawn normally.
    std::vector<CString> rops;
    // Only raster operation changes are kept, because their order tells the erase from the redraw.
    // The erase has to use the old values: inverting removes a stroke only where the same stroke
    // is drawn again in the same colour.
    for (const CString &c : recorder.Calls())
        if (c.Find(L"SetROP2") == 0)
            rops.push_back(c);
    ASSERT_EQ(rops.size(), 2u);
    EXPECT_EQ(rops[0], CString(L"SetROP2(10)"));
    EXPECT_EQ(rops[1], CString(L"SetROP2(13)"));
}

TEST_F(EntityEditing, ControlPointNeverChangesLayer) {
    CKzd kzd;
    kzd.m_nLayer = 3;
    host.kzd = [](KzdProperties &v) { v.name = L"K9"; };
    kzd.EditProperties(&dc);
    EXPECT_EQ(kzd.m_nLayer, 3);
    EXPECT_EQ(kzd.m_strName, CString(L"K9"));
}

// For kind -12 the reverse field holds a pair number, not a flag. It is shown to the dialog as 0,
// and the 1 that comes back is dropped, so 17 on the polyline and 8 on the arc survive an accepted
// edit.
TEST_F(EntityEditing, PairedLinesKeepTheirPairNumbers) {
    FeatureCodeRecord rec;
    rec.code = 143411;
    rec.kind = 12;
    g_lineCodes.push_back(rec);
    CPline line;
    line.m_dCode = 143411;
    line.m_nKind = -12;
    line.m_nReverse = 17;
    line.AddVertex(PlineVertex{0.5, 0, 1010, 1990, 0});
    line.AddVertex(PlineVertex{0, 0, 1050, 1950, 0});
    EXPECT_EQ(line.GetProperties().reverse, 0);
    host.pline = [](PlineProperties &v) {
        v.reverse = 1;
        v.closed = 1;
        v.points[1].height = 4.0;
    };
    line.EditProperties(&dc);
    EXPECT_EQ(line.m_nReverse, 17);
    EXPECT_EQ(line.m_nClosed, 0); // two vertices cannot be closed
    EXPECT_EQ(line.m_vertices[1].height, 4.0);
    // The bulge was not touched in the dialog and must come through the exchange of vertices
    // unchanged.
    EXPECT_EQ(line.m_vertices[0].bulge, 0.5);

    CArc arc;
    arc.m_nKind = -12;
    arc.m_nReverse = 8;
    host.arc = [](ArcProperties &v) { v.reverse = 1; };
    arc.EditProperties(&dc);
    EXPECT_EQ(arc.m_nReverse, 8);
    CCircle circle;
    circle.m_nKind = -12;
    // The circle's dialog uses the arc callback set above, which asks for reverse 1. Unlike the
    // arc, the circle takes it even with kind -12.
    circle.EditProperties(&dc);
    EXPECT_EQ(circle.m_nReverse, 1);
}

// Code 999 has no record, so the old kind -11 stays. Code 200 has one of kind 4, and the line then
// takes that record's symbol index, 9, as its kind. Three vertices are enough for closing to be
// accepted, unlike the two-vertex line above.
TEST_F(EntityEditing, PolylineKindFollowsTheCodeTableOrStays) {
    FeatureCodeRecord rec;
    rec.code = 200;
    rec.kind = 4;
    rec.symbolIndex = 9;
    g_lineCodes.push_back(rec);
    CPline line;
    line.m_nKind = -11;
    for (int i = 0; i < 3; ++i)
        line.AddVertex(PlineVertex{0, 0, 1010.0 + i, 1990, 0});
    PlineProperties values = line.GetProperties();
    values.code = 999;
    values.closed = 1;
    line.ApplyProperties(values);
    EXPECT_EQ(line.m_nKind, -11);
    EXPECT_EQ(line.m_nClosed, 1);
    values.code = 200;
    line.ApplyProperties(values);
    EXPECT_EQ(line.m_nKind, 9);
}

TEST_F(EntityEditing, WithoutAHostNothingHappens) {
    // Withdraws the host installed by SetUp, so the edit must end before anything is drawn.
    SetMapEditHost(nullptr);
    CLine line = Segment();
    line.EditProperties(&dc);
    EXPECT_TRUE(recorder.Calls().empty());
}

} // namespace
