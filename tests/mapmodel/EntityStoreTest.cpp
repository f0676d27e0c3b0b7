// The entity store's companion index: the foot of a slope line found as the lists' first matching
// polyline, else arc, skipping deleted entities, and never stale after a change.
#include "mapmodel/CArc.h"
#include "mapmodel/CMapEntityStore.h"
#include "mapmodel/CPline.h"

#include <gtest/gtest.h>

namespace {

CPline *AddLine(CMapEntityStore &store, double code, SHORT pair) {
    auto line = std::make_unique<CPline>();
    line->m_dCode = code;
    line->m_nReverse = pair;
    CPline *added = line.get();
    store.Add(std::move(line));
    return added;
}

CArc *AddArc(CMapEntityStore &store, double code, WORD pair) {
    auto arc = std::make_unique<CArc>();
    arc->m_dCode = code;
    arc->m_nReverse = pair;
    CArc *added = arc.get();
    store.Add(std::move(arc));
    return added;
}

TEST(EntityStore, CompanionIsTheFirstLivePolylineElseArcOfCodePlusOneAndThePairNumber) {
    CMapEntityStore store;
    CArc *arc = AddArc(store, 143412, 7);
    AddLine(store, 143412, 8); // another pair
    AddLine(store, 143413, 7); // another code
    CPline *deleted = AddLine(store, 143412, 7);
    deleted->m_nDeleted = 1;
    store.InvalidateIndex();
    EXPECT_EQ(store.FindCompanion(143411, 7), arc); // the deleted polyline is skipped; the arc remains
    CPline *first = AddLine(store, 143412, 7);
    AddLine(store, 143412, 7);
    EXPECT_EQ(store.FindCompanion(143411, 7), first); // a polyline before any arc, the first in the list
    EXPECT_EQ(store.FindCompanion(143411, 9), nullptr);
    AddArc(store, 204402, 0xFFFF); // an arc's pair number is its reverse word read as 16 signed bits
    EXPECT_NE(store.FindCompanion(204401, -1), nullptr);
}

TEST(EntityStore, CompanionFollowsChangesMadeThroughPointers) {
    CMapEntityStore store;
    CPline *foot = AddLine(store, 143412, 5);
    EXPECT_EQ(store.FindCompanion(143411, 5), foot);
    // Changed behind the index: a found entry that no longer matches is not returned.
    foot->m_nReverse = 6;
    EXPECT_EQ(store.FindCompanion(143411, 5), nullptr);
    EXPECT_EQ(store.FindCompanion(143411, 6), foot);
    foot->m_nDeleted = 1;
    EXPECT_EQ(store.FindCompanion(143411, 6), nullptr);
    // Undeleted, it returns once the change is announced (as the undo log does).
    foot->m_nDeleted = 0;
    store.InvalidateIndex();
    EXPECT_EQ(store.FindCompanion(143411, 6), foot);
    store.RemoveAll();
    EXPECT_EQ(store.FindCompanion(143411, 6), nullptr);
}

} // namespace
