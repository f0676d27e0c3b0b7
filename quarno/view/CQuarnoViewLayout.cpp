// The tools menu's line layouts: 33813 "区域布线" lays parallel lines across an area (and, on request, the
// area's boundary as a closed polyline); 33814 "带状布线" lays the edge lines of a strip's feature and
// survey widths on both sides of a route, the route itself, cross lines at its vertices and cross
// sections at right angles to each route segment. The lines are map lines of the current feature code
// on layer 0, each recorded for undo.
#include "geodesy/CCoordTransform.h"
#include "geodesy/GeodesyConstants.h"
#include "mapmodel/CPline.h"
#include "mapmodel/MapPlace.h"
#include "platform/MessageBox.h"
#include "points/PointStoreTexts.h"
#include "quarno/shell/CQuarnoDoc.h"
#include "quarno/shell/DocCoordToolHost.h"
#include "quarno/shell/ShellGlobals.h"
#include "quarno/view/CQuarnoView.h"
#include "quarno/view/CurrentCode.h"
#include "quarno/view/LayoutPointDialogs.h"

#include <cmath>

namespace {

constexpr int kLineType = 7;
constexpr int kPlineType = 3;
constexpr SHORT kLayoutLayer = 0;
constexpr WORD kLayoutFlags = 1;

constexpr const wchar_t *kTooManyLines = L"布线条数过多,请加大间距!";

void RefuseTooManyLines() {
    platform::ShowMessageBox(kTooManyLines, L"提示", MB_OK | MB_ICONWARNING);
}

// The map lines of the scan lines: one per piece inside the area.
int PieceCount(const CLineLayoutBuilder &builder) {
    int pieces = 0;
    for (const CLayoutLine &line : builder.m_layoutLines)
        pieces += int(line.m_points.size() / 2);
    return pieces;
}

// The map lines of a polyline laid as lines: one per segment.
int SegmentCount(const std::vector<CLayoutPoint> &line) {
    return line.empty() ? 0 : int(line.size()) - 1;
}

} // namespace

void CQuarnoView::OnAreaLayout() {
    CQuarnoDoc *doc = GetDocument();
    if (!doc)
        return;
    DocCoordToolHost pickHost(*doc);
    CAreaLayoutDlg dlg(this);
    dlg.m_pPickHost = &pickHost;
    if (dlg.DoModal() != IDOK)
        return;
    CLineLayoutBuilder builder;
    builder.m_boundary = dlg.m_points;
    if (!builder.LayScanLines(CCoordTransform::ConvertAngle(dlg.m_dDirection, 1), dlg.m_dSpacing)) {
        RefuseTooManyLines();
        return;
    }
    // The layout goes onto the map whole or not at all.
    MapEntityCounts adds = MapEntityCounts::Of(kLineType, PieceCount(builder));
    if (dlg.m_bBoundary && !dlg.m_points.empty())
        adds.Add(kPlineType);
    if (!doc->HasRoomFor(adds, kTooManyLines))
        return;
    for (const CLayoutLine &line : builder.m_layoutLines)
        for (size_t j = 0; j + 1 < line.m_points.size(); j += 2)
            AddLayoutLine(line.m_points[j], line.m_points[j + 1]);
    if (dlg.m_bBoundary && !dlg.m_points.empty()) {
        const CLayoutPoint &first = dlg.m_points.front();
        CPline *boundary = doc->AddPlineWithStyle(g_curCode.code, kLayoutLayer, kLayoutFlags,
                                                  PlineVertex{0, 0, first.y, first.x, 0}, 0, 0, 1, 1);
        g_nSelType = kPlineType;
        g_nSelIndex = doc->GetLastIndex(kPlineType);
        for (size_t i = 1; i < dlg.m_points.size(); ++i)
            boundary->AddVertex(PlineVertex{0, 0, dlg.m_points[i].y, dlg.m_points[i].x, 0});
        // Recorded as the layout's lines are: an addition the undo log does not know of would stand in
        // the place of an earlier polyline whose addition is undone, and refuse every redo after it.
        doc->LogEdit(UNDO_ADD, kPlineType, g_nSelIndex);
        DrawEntity(boundary, MapDrawHighlight);
    }
    doc->SetModifiedFlag(TRUE);
    if (dlg.m_bBoundary)
        Invalidate(FALSE);
}

void CQuarnoView::OnStripLayout() {
    CQuarnoDoc *doc = GetDocument();
    if (!doc)
        return;
    DocCoordToolHost pickHost(*doc);
    CStripLayoutDlg dlg(this);
    dlg.m_pPickHost = &pickHost;
    if (dlg.DoModal() != IDOK || dlg.m_points.size() < 2)
        return;
    const std::vector<CLayoutPoint> &route = dlg.m_points;
    CLineLayoutBuilder builder;
    builder.m_route = route;
    builder.BuildOffsetLine(dlg.m_dSurveyWidth, 1);
    const std::vector<CLayoutPoint> left = builder.m_sideLine;
    builder.BuildOffsetLine(dlg.m_dSurveyWidth, 0);
    const std::vector<CLayoutPoint> right = builder.m_sideLine;
    // The cross sections of each segment: the scan lines across the survey strip beside it, at right
    // angles to the segment. Laid first, so that a refusal leaves the map as it was.
    std::vector<CLineLayoutBuilder> sections(route.size() - 1);
    for (size_t j = 1; j < route.size(); ++j) {
        CLineLayoutBuilder &section = sections[j - 1];
        section.m_boundary = {left[j - 1], left[j], right[j], right[j - 1]};
        double direction =
            std::atan2(route[j].y - route[j - 1].y, route[j].x - route[j - 1].x) + geodesy::kPi / 2;
        if (direction > geodesy::kTwoPi)
            direction -= geodesy::kTwoPi;
        if (!section.LayScanLines(direction, dlg.m_dSpacing)) {
            RefuseTooManyLines();
            return;
        }
    }
    builder.BuildOffsetLine(dlg.m_dFeatureWidth, 1);
    const std::vector<CLayoutPoint> featureLeft = builder.m_sideLine;
    builder.BuildOffsetLine(dlg.m_dFeatureWidth, 0);
    const std::vector<CLayoutPoint> featureRight = builder.m_sideLine;
    // Lines beyond any map would be left out when the map is next opened: a strip that reaches there is
    // not laid at all.
    for (const std::vector<CLayoutPoint> *line : {&left, &right, &featureLeft, &featureRight})
        for (const CLayoutPoint &p : *line)
            if (OffAnyMap(p.x) || OffAnyMap(p.y)) {
                platform::ShowMessageBox(storetext::kPointOffAnyMap, L"提示", MB_OK | MB_ICONWARNING);
                return;
            }
    int lines = int(route.size());
    for (const std::vector<CLayoutPoint> *line : {&featureLeft, &left, &featureRight, &right, &route})
        lines += SegmentCount(*line);
    for (const CLineLayoutBuilder &section : sections)
        lines += PieceCount(section);
    if (!doc->HasRoomFor(MapEntityCounts::Of(kLineType, lines), kTooManyLines))
        return;
    auto addPolyline = [&](const std::vector<CLayoutPoint> &line) {
        for (size_t i = 0; i + 1 < line.size(); ++i)
            AddLayoutLine(line[i], line[i + 1]);
    };
    addPolyline(featureLeft);
    addPolyline(left);
    addPolyline(featureRight);
    addPolyline(right);
    addPolyline(route);
    for (size_t i = 0; i < route.size(); ++i)
        AddLayoutLine(right[i], left[i]);
    for (const CLineLayoutBuilder &section : sections)
        for (const CLayoutLine &line : section.m_layoutLines)
            for (size_t k = 0; k + 1 < line.m_points.size(); k += 2)
                AddLayoutLine(line.m_points[k], line.m_points[k + 1]);
    doc->SetModifiedFlag(TRUE);
    Invalidate(FALSE);
}

void CQuarnoView::AddLayoutLine(const CLayoutPoint &a, const CLayoutPoint &b) {
    CQuarnoDoc *doc = GetDocument();
    if (!doc)
        return;
    doc->AddLine(g_curCode.code, kLayoutLayer, kLayoutFlags, DocPoint{a.y, a.x, 0}, DocPoint{b.y, b.x, 0});
    RecordNewEntity(kLineType);
}
