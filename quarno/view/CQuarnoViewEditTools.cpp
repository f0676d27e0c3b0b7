// The editing tools of the map view (tool states 10 to 21): what a stylus press does in each; the drags
// and releases that follow are the view's mouse dispatch (CQuarnoViewTools.cpp).
#include "geodesy/GeodesyConstants.h"
#include "mapmodel/CArc.h"
#include "mapmodel/CCircle.h"
#include "mapmodel/CDian.h"
#include "mapmodel/CKzd.h"
#include "mapmodel/CLine.h"
#include "mapmodel/CPline.h"
#include "mapmodel/CText.h"
#include "mapmodel/LineKinds.h"
#include "mapmodel/MapDisplayState.h"
#include "mapmodel/MapGeometry.h"
#include "platform/MessageBox.h"
#include "platform/ui/CClientDC.h"
#include "quarno/shell/CQuarnoDoc.h"
#include "quarno/shell/ShellGlobals.h"
#include "quarno/view/CQuarnoView.h"
#include "quarno/view/CSlopeDlg.h"
#include "quarno/view/CurrentCode.h"
#include "quarno/view/EditGeometry.h"
#include "quarno/view/MapEditDialogs.h"

#include <algorithm>
#include <cmath>

namespace {

// A copy of the entity (flags 1, not deleted).
// A copy of one line of a slope pair is no part of that slope: it takes a pair number of its own, so that
// it neither draws hachures to the original's foot nor stands in for it.
SHORT NewPairNumber() {
    // Returns the present value and then advances the shared counter: at 7, two calls give 7 and
    // 8.
    return g_nNextPairNumber++;
}

// The entity type selects the class for the cast and copy, so GetEntityType must match the real
// class. A type without a case gives a null pointer. The caller owns the result.
std::unique_ptr<CMapEntity> Duplicate(const CMapEntity &e) {
    std::unique_ptr<CMapEntity> copy;
    switch (e.GetEntityType()) {
    case MapEntityDian:
        copy = std::make_unique<CDian>(static_cast<const CDian &>(e));
        break;
    case MapEntityKzd:
        copy = std::make_unique<CKzd>(static_cast<const CKzd &>(e));
        break;
    case MapEntityPline: {
        auto line = std::make_unique<CPline>(static_cast<const CPline &>(e));
        // Only for this kind is the reverse word a pair number; a line of another kind keeps the
        // word it was copied with.
        if (line->m_nKind == kPairedLineKind)
            line->m_nReverse = NewPairNumber();
        copy = std::move(line);
        break;
    }
    case MapEntityCircle:
        copy = std::make_unique<CCircle>(static_cast<const CCircle &>(e));
        break;
    case MapEntityArc: {
        auto arc = std::make_unique<CArc>(static_cast<const CArc &>(e));
        if (arc->m_nKind == kPairedLineKind)
            arc->m_nReverse = WORD(NewPairNumber());
        copy = std::move(arc);
        break;
    }
    case MapEntityText:
        copy = std::make_unique<CText>(static_cast<const CText &>(e));
        break;
    case MapEntityLine:
        copy = std::make_unique<CLine>(static_cast<const CLine &>(e));
        break;
    }
    if (copy) {
        copy->m_nDeleted = 0;
        copy->m_nFlags = 1;
    }
    return copy;
}

// The angle of (east, north) about the centre in degrees, 0..360 counter-clockwise from east.
double AngleAbout(double east, double north, double cE, double cN) {
    const double dist = std::hypot(east - cE, north - cN);
    // The centre itself has no direction, so it gets 0 before the zero distance is passed on.
    if (dist == 0.0)
        return 0.0;
    return AngleAboutCentre(east, north, cE, cN, dist);
}

// The inverse of AngleAbout: centre (10,20), radius 5 and 90 degrees give (10,25). Angles beyond
// 360 or below 0 are fine, which the callers use for arcs that run past east.
MapPoint3 OnCircle(double cE, double cN, double r, double angleDeg, double height) {
    return {cE + r * std::cos(angleDeg * geodesy::kDegToRad),
            cN + r * std::sin(angleDeg * geodesy::kDegToRad), height};
}

DocPoint Doc(const MapPoint3 &p) {
    return {p.x, p.y, p.height};
}

// The arc or circle's three points.
void PointsOf(CMapEntity &e, MapPoint3 **p) {
    // The pointers lead into the entity itself, so they last no longer than it does. Whatever is
    // not a circle is cast to an arc; callers must pass one of these two types.
    if (e.GetEntityType() == MapEntityCircle) {
        auto &c = static_cast<CCircle &>(e);
        p[0] = &c.m_p1, p[1] = &c.m_p2, p[2] = &c.m_p3;
    } else {
        auto &c = static_cast<CArc &>(e);
        p[0] = &c.m_p1, p[1] = &c.m_p2, p[2] = &c.m_p3;
    }
}

// False means that no circle could be fitted through the three points, and the outputs must not be
// used. The angles are wanted only by callers that pass a1 and a2.
bool ArcParameters(CMapEntity &e, double &cE, double &cN, double &r, double *a1 = nullptr,
                   double *a2 = nullptr) {
    MapPoint3 *p[3];
    PointsOf(e, p);
    return ArcFromThreePoints(*p[0], *p[1], *p[2], cE, cN, r, a1, a2);
}

// Segment k of a polyline under the pixel (fitted lines through the document's curve snap).
std::optional<int> SegmentUnder(CQuarnoDoc &doc, const CPline &line, int x, int y) {
    // The number returned is that of the vertex at the segment's end: segment 1 joins vertices 0
    // and 1. Breaking and inserting both rely on this. The lambda holds doc by reference and is
    // used within this call.
    PickSettings s;
    s.radius = g_nPickRadius;
    s.fittedSegment = [&doc](const CPline &l, int px, int py) -> std::optional<int> {
        int k = 0;
        if (!doc.SnapToPline(&l, px, py, &k, nullptr))
            return std::nullopt;
        return k;
    };
    return FindPlineSegment(line, x, y, s);
}

// The distance stays squared, so callers compare it with the squared pick radius: offsets of 3 and
// 4 pixels give 25, which is within a radius of 5.
int PixelDistance2(double east, double north, CPoint p) {
    int x = 0, y = 0;
    MapToScreen(east, north, x, y);
    return (x - p.x) * (x - p.x) + (y - p.y) * (y - p.y);
}

void Tell(const wchar_t *text) {
    platform::ShowMessageBox(text, L"提示", MB_OK | MB_ICONINFORMATION);
}

} // namespace

// Some states share a step, as move with copy; that step reads m_nToolState again to tell them
// apart.
void CQuarnoView::EditStep(CPoint tap) {
    switch (m_nToolState) {
    case kToolNone:
        SelectStep(tap);
        break;
    case kToolDelete:
        DeleteStep(tap);
        break;
    case kToolMove:
    case kToolCopy:
        MoveCopyStep(tap);
        break;
    case kToolOffset:
        OffsetStep(tap);
        break;
    case kToolRotate:
        RotateStep(tap);
        break;
    case kToolBreak:
        BreakStep(tap);
        break;
    case kToolVertexDrag:
        VertexDragStep(tap);
        break;
    case kToolVertexInsert:
    case kToolVertexDelete:
        InsertRemoveVertexStep(tap);
        break;
    case kToolDrawButton:
        PropertiesStep(tap);
        break;
    case kToolTakeCode:
        TakeCodeStep(tap);
        break;
    case kToolSlopeTop:
    case kToolSlopeBottom:
        SlopeStep(tap);
        break;
    default:
        break;
    }
}

void CQuarnoView::DeleteStep(CPoint tap) {
    CQuarnoDoc *doc = GetDocument();
    int type = 0, index = -1;
    CMapEntity *e = doc ? doc->HitTestEntities(tap.x, tap.y, &type, &index) : nullptr;
    if (!e)
        return;
    // Deleting only sets a flag. The entity keeps its place in the list, so the index in the log
    // entry still names it.
    e->m_nDeleted = 1;
    doc->GetEntities().InvalidateIndex();
    DrawEntity(e, MapDrawErase);
    doc->LogEdit(UNDO_DELETE, type, index);
    doc->SetModifiedFlag(TRUE);
    Invalidate();
}

void CQuarnoView::MoveCopyStep(CPoint tap) {
    CQuarnoDoc *doc = GetDocument();
    int type = 0, index = -1;
    CMapEntity *e = doc ? doc->HitTestEntities(tap.x, tap.y, &type, &index) : nullptr;
    if (!e)
        return;
    // Only a copy needs room for a new entity. It is asked for before the selection or the screen
    // changes, so a refusal leaves both alone.
    if (m_nToolState != kToolMove && !doc->HasRoomFor(MapEntityCounts::Of(type)))
        return;
    g_nSelType = type;
    g_nSelIndex = index;
    // A moved entity is taken off the screen before the drag image is saved, so that its old place
    // is not restored during the drag. For a copy the original stays in that image.
    if (m_nToolState == kToolMove)
        DrawEntity(e, MapDrawErase);
    SaveDragImage();
    DrawEntity(e, MapDrawHighlight);
    if (m_nToolState == kToolMove) {
        // A move is logged here, while the entity still has its old place.
        doc->LogEdit(UNDO_MODIFY, type, index);
    } else {
        // A negative index means the copy was not added; m_bCopyPending then stays unset and the
        // document is not marked as modified.
        const int copy = doc->GetEntities().Add(Duplicate(*e));
        if (copy < 0)
            return;
        // The selection passes to the copy, so the drag carries the copy and the original stays
        // where it is.
        g_nSelIndex = copy;
        // The copy is logged when it is put down, so that the copy and its drag are one step.
        m_bCopyPending = 1;
    }
    doc->SetModifiedFlag(TRUE);
    m_ptDragLast = tap;
}

void CQuarnoView::OnOffsetTool() {
    CQuarnoDoc *doc = GetDocument();
    if (!doc)
        return;
    COffsetDistanceDlg dlg(this);
    // The sign of the stored distance holds the side: -2.5 is shown as 2.5 with side 1 and turned
    // back into -2.5 on OK. Cancelling or a non-finite entry keeps the old distance.
    dlg.m_dDistance = std::fabs(doc->m_dOffsetDistance);
    dlg.m_nSide = doc->m_dOffsetDistance < 0 ? 1 : 0;
    if (dlg.DoModal() == IDOK && std::isfinite(dlg.m_dDistance))
        doc->m_dOffsetDistance = dlg.m_nSide == 1 ? -dlg.m_dDistance : dlg.m_dDistance;
}

// The source entity is not changed; its offset is added as a new entity with the same code and
// layer. A positive distance puts lines and arcs to the left of their direction, and makes circles
// larger.
void CQuarnoView::OffsetStep(CPoint tap) {
    CQuarnoDoc *doc = GetDocument();
    int type = 0, index = -1;
    CMapEntity *e = doc ? doc->HitTestEntities(tap.x, tap.y, &type, &index) : nullptr;
    if (!e)
        return;
    const double d = doc->m_dOffsetDistance;
    const PickResult press = PickPoint(tap.x, tap.y);
    switch (type) {
    case MapEntityLine: {
        auto &line = static_cast<CLine &>(*e);
        const double len = std::hypot(line.m_end.x - line.m_start.x, line.m_end.y - line.m_start.y);
        // Written as a negated test so that a NaN length is refused along with zero, before the
        // division by len.
        if (!(len > 0.0)) {
            Tell(L"线段长度为零，不能偏移！");
            return;
        }
        // (ux, uy) is the unit direction and (-uy, ux) points to its left. A line from (0,0) to
        // (10,0) with distance 2 becomes (0,2) to (10,2).
        const double ux = (line.m_end.x - line.m_start.x) / len;
        const double uy = (line.m_end.y - line.m_start.y) / len;
        MapPoint3 a = line.m_start, b = line.m_end;
        a.x -= uy * d, a.y += ux * d;
        b.x -= uy * d, b.y += ux * d;
        if (doc->AddLine(line.m_dCode, line.m_nLayer, 1, Doc(a), Doc(b)))
            RecordNewEntity(MapEntityLine);
        break;
    }
    case MapEntityCircle: {
        auto &circle = static_cast<CCircle &>(*e);
        double minE = 0, minN = 0, maxE = 0, maxN = 0;
        circle.GetBounds(minE, minN, maxE, maxN);
        // Centre and radius come from the bounding box. With radius 5 a distance of -5 leaves 0
        // and is refused, while -4 leaves a radius of 1.
        const double cE = (minE + maxE) / 2, cN = (minN + maxN) / 2;
        if (!((maxE - minE) / 2 + d > 0.0)) {
            Tell(L"偏移距离大于半径，不能偏移！");
            return;
        }
        // The new circle is given by its west, north and east points, which lie at the new radius
        // from the centre and are never collinear while that radius is positive.
        CCircle *c = doc->AddCircle(circle.m_dCode, circle.m_nLayer, 1, {minE - d, cN, circle.m_p1.height},
                                    {cE, maxN + d, circle.m_p2.height}, {maxE + d, cN, circle.m_p3.height}, 0,
                                    0, circle.m_nReverse);
        if (!c)
            return;
        c->m_nKind = circle.m_nKind;
        RecordNewEntity(MapEntityCircle);
        break;
    }
    case MapEntityArc: {
        auto &arc = static_cast<CArc &>(*e);
        double cE = 0, cN = 0, r = 0, a1 = 0, a2 = 0;
        if (!ArcParameters(arc, cE, cN, r, &a1, &a2))
            return;
        // Rising angles run counter-clockwise, where left is towards the centre, so the radius
        // shrinks; falling angles make it grow. Radius 10 and distance 2 give 8 or 12, which keeps
        // the side the same as for a straight line.
        const double r2 = a1 <= a2 ? r - d : r + d;
        if (!(r2 > 0.0)) {
            Tell(L"偏移距离大于半径，不能偏移！");
            return;
        }
        // The mean of the two end angles lies inside the sweep, so the new arc runs the same way
        // round as the source.
        const double am = (a1 + a2) / 2;
        CArc *c = doc->AddArc(arc.m_dCode, arc.m_nLayer, 1, Doc(OnCircle(cE, cN, r2, a1, arc.m_p1.height)),
                              Doc(OnCircle(cE, cN, r2, am, arc.m_p2.height)),
                              Doc(OnCircle(cE, cN, r2, a2, arc.m_p3.height)), 0, 0, arc.m_nReverse);
        if (!c)
            return;
        c->m_nKind = arc.m_nKind;
        RecordNewEntity(MapEntityArc);
        break;
    }
    case MapEntityPline: {
        auto &source = static_cast<CPline &>(*e);
        // A paired line's reverse word is its pair number: its style is not reversed.
        const bool reversed = source.m_nKind != kPairedLineKind && source.m_nReverse != 0;
        const auto vertices =
            OffsetPolylineVertices(source.m_vertices, source.m_nClosed != 0, reversed, d, press.height);
        // No result means that vertices coincide and a segment has no direction. Nothing has been
        // added at this point.
        if (!vertices) {
            Tell(L"多段线有重合的顶点，不能偏移！");
            return;
        }
        CPline *copy = doc->AddPlineWithStyle(source.m_dCode, source.m_nLayer, 1, (*vertices)[0], 0,
                                              source.m_nFit, source.m_nKind, source.m_nClosed);
        if (!copy)
            return;
        // The first vertex went in with the new line, so the loop starts at 1. Recording comes
        // after the loop, when the line is whole.
        for (std::size_t i = 1; i < vertices->size(); ++i)
            copy->AddVertex((*vertices)[i]);
        RecordNewEntity(MapEntityPline);
        break;
    }
    default:
        break;
    }
}

// Works in two presses: the first selects an entity, the second logs it and starts the drag. While
// a drag is running, further presses do nothing.
void CQuarnoView::RotateStep(CPoint tap) {
    CQuarnoDoc *doc = GetDocument();
    if (!doc)
        return;
    CMapEntity *selected = SelectedEntity();
    if (!selected) {
        int type = 0, index = -1;
        if (CMapEntity *e = doc->HitTestEntities(tap.x, tap.y, &type, &index)) {
            g_nSelType = type;
            g_nSelIndex = index;
            DrawEntity(e, MapDrawErase);
            DrawEntity(e, MapDrawHighlight);
        }
        return;
    }
    if (m_bDragging)
        return;
    // The entity is logged before the drag turns it, so the record holds its place before the
    // rotation.
    doc->LogEdit(UNDO_MODIFY, g_nSelType, g_nSelIndex);
    doc->SetModifiedFlag(TRUE);
    m_bDragging = 1;
    m_dLastAngle = 0.0;
    m_ptDragStart = m_ptDragLast = tap;
    {
        CClientDC dc(this);
        // In this mode drawing the same mark a second time restores the pixels, so it can be
        // removed without a repaint. The old mode is put back for later drawing.
        const int oldRop = dc.SetROP2(R2_NOTXORPEN);
        dc.Ellipse(tap.x - 1, tap.y - 1, tap.x + 2, tap.y + 2);
        dc.SetROP2(oldRop);
    }
    // The highlight is taken off before the image is saved and drawn again after it; otherwise the
    // saved background would contain the entity being turned.
    DrawEntity(selected, MapDrawHighlightErase);
    SaveDragImage();
    DrawEntity(selected, MapDrawHighlight);
}

// A press away from the selected entity, or with nothing breakable selected, only selects. A break
// needs a further press on a selected polyline, circle or arc.
void CQuarnoView::BreakStep(CPoint tap) {
    CQuarnoDoc *doc = GetDocument();
    if (!doc)
        return;
    CMapEntity *selected = SelectedEntity();
    const bool breakable = selected && (g_nSelType == MapEntityPline || g_nSelType == MapEntityCircle ||
                                        g_nSelType == MapEntityArc);
    if (!breakable || !selected->HitTest(tap.x, tap.y)) {
        int type = 0, index = -1;
        if (doc->HitTestEntities(tap.x, tap.y, &type, &index))
            Select(type, index);
        return;
    }
    const PickResult press = PickPoint(tap.x, tap.y);
    // Kept apart because g_nSelIndex moves to the new piece below, while the log entries still
    // need the index of the old one.
    const int selIndex = g_nSelIndex;
    if (g_nSelType == MapEntityPline) {
        auto &line = static_cast<CPline &>(*selected);
        const int n = line.GetUpperBound();
        const auto k = SegmentUnder(*doc, line, tap.x, tap.y);
        if (!k || n < 1) {
            Tell(L"没有找到要打断的线段！");
            return;
        }
        // A break inside an open line makes its tail a new line: asked for before anything changes.
        const bool atEnd = !line.m_nClosed && (*k == 1 || *k == n);
        if (!line.m_nClosed && !atEnd && !doc->HasRoomFor(MapEntityCounts::Of(MapEntityPline)))
            return;
        DrawEntity(selected, MapDrawHighlightErase);
        // A break at an end takes one vertex off: that vertex is the step's record; any other break
        // changes the line throughout and logs it whole.
        if (atEnd)
            doc->LogLineChanges(selIndex, {LineVertexRemoved(line, *k == 1 ? 0 : n)});
        else
            doc->LogEdit(UNDO_MODIFY, MapEntityPline, selIndex);
        // Opening a closed line adds no entity. The vertices are rotated so that vertex k comes
        // first: with vertices 0 to 3 and k at 2 the order becomes 2, 3, 0, 1, and the segment
        // between 1 and 2 is gone. For another k no rotation is needed, as the closing segment is
        // the one that disappears.
        if (line.m_nClosed) {
            if (*k >= 1 && *k <= n)
                std::rotate(line.m_vertices.begin(), line.m_vertices.begin() + *k, line.m_vertices.end());
            line.m_nClosed = 0;
            DrawEntity(selected, MapDrawHighlight);
        } else if (*k == 1) {
            line.m_vertices.erase(line.m_vertices.begin());
            DrawEntity(selected, MapDrawNormal);
        } else if (*k == n) {
            line.m_vertices.pop_back();
            DrawEntity(selected, MapDrawNormal);
        } else {
            // The segment hit is dropped and its two sides become two lines. With vertices 0 to 5
            // and k at 3, the tail takes 3, 4, 5 and the line keeps 0, 1, 2.
            CPline *tail =
                doc->AddPlineWithStyle(line.m_dCode, line.m_nLayer, 1, line.m_vertices[std::size_t(*k)],
                                       line.m_nReverse, line.m_nFit, line.m_nKind, 0);
            if (tail) {
                for (int i = *k + 1; i <= n; ++i)
                    tail->AddVertex(line.m_vertices[std::size_t(i)]);
                // The line is cut only after the tail has copied its vertices, and not at all if
                // the tail could not be created.
                line.m_vertices.resize(std::size_t(*k));
                const int tailIndex = doc->GetLastIndex(MapEntityPline);
                DrawEntity(tail, MapDrawHighlight);
                g_nSelIndex = tailIndex;
                doc->LogEdit(UNDO_ADD, MapEntityPline, tailIndex);
            }
            DrawEntity(selected, MapDrawNormal);
        }
        doc->OnEntityChanged(MapEntityPline);
        doc->SetModifiedFlag(TRUE);
        return;
    }
    double cE = 0, cN = 0, r = 0, a1 = 0, a2 = 0;
    if (!ArcParameters(*selected, cE, cN, r, &a1, &a2)) {
        Tell(L"圆弧的三点在同一直线上，不能打断！");
        return;
    }
    if (g_nSelType == MapEntityCircle) {
        auto &circle = static_cast<CCircle &>(*selected);
        // The arc starts at the pressed angle and ends 359 degrees on, so a gap of one degree
        // keeps its ends apart. A press at 30 gives points at 30, 210 and 389 degrees.
        const double t = AngleAbout(press.east, press.north, cE, cN);
        CArc *arc = doc->AddArc(circle.m_dCode, circle.m_nLayer, 1, Doc(OnCircle(cE, cN, r, t, press.height)),
                                Doc(OnCircle(cE, cN, r, t + 180.0, 0.0)),
                                Doc(OnCircle(cE, cN, r, t + 359.0, 0.0)), 0, 0, circle.m_nReverse);
        // The arc is created before the circle is deleted, so a failure here leaves the circle in
        // place.
        if (!arc)
            return;
        arc->m_nKind = circle.m_nKind;
        const int arcIndex = doc->GetLastIndex(MapEntityArc);
        doc->LogEdit(UNDO_ADD, MapEntityArc, arcIndex);
        DrawEntity(selected, MapDrawHighlightErase);
        circle.m_nDeleted = 1;
        doc->GetEntities().InvalidateIndex();
        doc->LogEdit(UNDO_DELETE, MapEntityCircle, selIndex);
        DrawEntity(arc, MapDrawHighlight);
        g_nSelType = MapEntityArc;
        g_nSelIndex = arcIndex;
    } else {
        auto &arc = static_cast<CArc &>(*selected);
        // The arc's tail is a new arc: asked for before the arc is cut.
        if (!doc->HasRoomFor(MapEntityCounts::Of(MapEntityArc)))
            return;
        DrawEntity(selected, MapDrawHighlightErase);
        double cx = 0, cy = 0;
        // The cut angle comes from the pressed pixel itself; the picked point supplies only the
        // height.
        ScreenToMap(tap.x, tap.y, cx, cy);
        // The product is negative when t lies outside a1 to a2, and whole turns are then tried.
        // From 350 to 380, a press at 10 becomes 370. From 10 to -50, a press at 330 first becomes
        // 690, still outside, and then -30, which fits.
        double t = AngleAbout(cx, cy, cE, cN);
        if ((a1 - t) * (t - a2) < 0)
            t += 360.0;
        if ((a1 - t) * (t - a2) < 0)
            t -= 720.0;
        const MapPoint3 s = OnCircle(cE, cN, r, t, press.height);
        // The old end point is saved before it is overwritten, because the tail ends there.
        const MapPoint3 oldEnd = arc.m_p3;
        doc->LogEdit(UNDO_MODIFY, MapEntityArc, selIndex);
        // Each piece needs a middle point of its own. An arc from 0 to 90 cut at 30 becomes 0, 15,
        // 30 and 30, 60, 90.
        arc.m_p2 = OnCircle(cE, cN, r, (a1 + t) / 2, 0.0);
        arc.m_p3 = s;
        CArc *tail =
            doc->AddArc(arc.m_dCode, arc.m_nLayer, 1, Doc(s), Doc(OnCircle(cE, cN, r, (a2 + t) / 2, 0.0)),
                        Doc(oldEnd), 0, 0, arc.m_nReverse);
        if (tail) {
            tail->m_nKind = arc.m_nKind;
            const int tailIndex = doc->GetLastIndex(MapEntityArc);
            doc->LogEdit(UNDO_ADD, MapEntityArc, tailIndex);
            DrawEntity(selected, MapDrawNormal);
            DrawEntity(tail, MapDrawHighlight);
            g_nSelIndex = tailIndex;
        }
    }
    // A broken circle has set the selected type to arc by now, so the change is reported for the
    // new type.
    doc->OnEntityChanged(g_nSelType);
    doc->SetModifiedFlag(TRUE);
}

// The first press selects; a press on the selected entity then looks for a point to drag. If none
// is near, the selection stays and no drag is prepared.
void CQuarnoView::VertexDragStep(CPoint tap) {
    CQuarnoDoc *doc = GetDocument();
    if (!doc)
        return;
    CMapEntity *selected = SelectedEntity();
    if (!selected || !selected->HitTest(tap.x, tap.y)) {
        int type = 0, index = -1;
        if (doc->HitTestEntities(tap.x, tap.y, &type, &index))
            Select(type, index);
        return;
    }
    const int r2 = g_nPickRadius * g_nPickRadius;
    int found = -1;
    switch (g_nSelType) {
    case MapEntityDian:
    case MapEntityKzd:
    case MapEntityText:
        // These types have a single position, so a hit on the entity is enough and no distance is
        // measured.
        found = 0;
        m_ptDragLast = tap;
        break;
    case MapEntityPline: {
        const auto &line = static_cast<CPline &>(*selected);
        // The first vertex within the radius wins, not the nearest, so of two close vertices the
        // one with the lower index is dragged.
        for (int i = 0; i < line.GetVertexCount() && found < 0; ++i)
            if (PixelDistance2(line.m_vertices[std::size_t(i)].east, line.m_vertices[std::size_t(i)].north,
                               tap) <= r2)
                found = i;
        break;
    }
    case MapEntityCircle:
    case MapEntityArc: {
        MapPoint3 *p[3];
        PointsOf(*selected, p);
        for (int i = 0; i < 3 && found < 0; ++i)
            if (PixelDistance2(p[i]->x, p[i]->y, tap) <= r2)
                found = i;
        break;
    }
    default:
        break;
    }
    if (found < 0)
        return;
    m_nDragVertex = found;
    // A polyline's vertex logs that vertex alone; a circle's or arc's three points are its whole record.
    if (const auto *line = dynamic_cast<const CPline *>(selected))
        doc->LogLineChanges(g_nSelIndex, {LineVertexChanged(*line, found)});
    else
        doc->LogEdit(UNDO_MODIFY, g_nSelType, g_nSelIndex);
    doc->SetModifiedFlag(TRUE);
    // Same order as in RotateStep: the saved image must not hold the highlighted entity.
    DrawEntity(selected, MapDrawHighlightErase);
    SaveDragImage();
    DrawEntity(selected, MapDrawHighlight);
}

void CQuarnoView::InsertRemoveVertexStep(CPoint tap) {
    // Cleared before anything else, so that no vertex from an earlier drag stays marked when this
    // press only selects, inserts or removes.
    m_nDragVertex = -1;
    CQuarnoDoc *doc = GetDocument();
    if (!doc)
        return;
    CMapEntity *selected = SelectedEntity();
    if (!selected || g_nSelType != MapEntityPline || !selected->HitTest(tap.x, tap.y)) {
        int type = 0, index = -1;
        if (doc->HitTestEntities(tap.x, tap.y, &type, &index))
            Select(type, index);
        return;
    }
    auto &line = static_cast<CPline &>(*selected);
    const PickResult press = PickPoint(tap.x, tap.y);
    if (m_nToolState == kToolVertexInsert) {
        std::optional<int> k;
        PlineVertex v;
        // On a fitted curve the new vertex takes its place and height from the foot on the curve.
        // Otherwise it takes the pressed place and the picked height.
        if (line.m_nFit == kPlineFitCurve) {
            int index = 0;
            DocPoint foot;
            if (doc->SnapToPline(&line, tap.x, tap.y, &index, &foot)) {
                k = index;
                v.east = foot.east, v.north = foot.north, v.height = foot.height;
            }
        } else {
            k = SegmentUnder(*doc, line, tap.x, tap.y);
            ScreenToMap(tap.x, tap.y, v.east, v.north);
            v.height = press.height;
        }
        // The vertex goes in before position k, so k at 2 puts it between vertices 1 and 2. A k
        // equal to the vertex count is allowed and appends it.
        if (k && *k >= 0 && *k <= line.GetVertexCount()) {
            DrawEntity(selected, MapDrawHighlightErase);
            line.m_vertices.insert(line.m_vertices.begin() + *k, v);
            doc->LogVertexAdded(g_nSelIndex, *k);
            doc->OnEntityChanged(MapEntityPline);
            doc->SetModifiedFlag(TRUE);
            DrawEntity(selected, MapDrawHighlight);
        } else {
            Tell(L"没有找到插入顶点的线段！");
        }
        // One press ends the insert tool, even when no segment was found. The vertex drag tool
        // takes over, so the next press can move the new vertex.
        m_nToolState = kToolVertexDrag;
        if (m_pFrame)
            m_pFrame->PressToolButton(kPressDrawButton, ButtonOfState(kToolVertexDrag), TRUE);
        return;
    }
    // A line with a single vertex is left alone, so this tool does not empty a line.
    if (line.GetVertexCount() < 2)
        return;
    const int r2 = g_nPickRadius * g_nPickRadius;
    for (int i = 0; i < line.GetVertexCount(); ++i) {
        const PlineVertex &v = line.m_vertices[std::size_t(i)];
        if (PixelDistance2(v.east, v.north, tap) > r2)
            continue;
        DrawEntity(selected, MapDrawHighlightErase);
        // The removal record is built from the line while vertex i is still in it; after the erase
        // that index names the next vertex or none.
        std::vector<LineChange> changes{LineVertexRemoved(line, i)};
        line.m_vertices.erase(line.m_vertices.begin() + i);
        // A closed line of three vertices drops to two here and can no longer enclose an area, so
        // it is opened. Its fields are recorded before the flag is cleared, and both changes go to
        // the log in one call.
        if (line.GetVertexCount() <= 2 && line.m_nClosed != 0) {
            changes.push_back(LineFieldsChanged(line));
            line.m_nClosed = 0;
        }
        doc->LogLineChanges(g_nSelIndex, changes);
        doc->OnEntityChanged(MapEntityPline);
        doc->SetModifiedFlag(TRUE);
        DrawEntity(selected, MapDrawHighlight);
        return;
    }
}

// An entity under the press comes first; survey points are tried only when there is none. Entities
// handle their own editing through EditProperties.
void CQuarnoView::PropertiesStep(CPoint tap) {
    CQuarnoDoc *doc = GetDocument();
    if (!doc)
        return;
    int type = 0;
    if (CMapEntity *e = doc->HitTestEntities(tap.x, tap.y, &type, &m_nEditIndex)) {
        CClientDC dc(this);
        e->EditProperties(&dc);
        return;
    }
    const PickResult pick = PickPoint(tap.x, tap.y);
    if (pick.code < 0)
        return;
    const int i = FindSurveyPointIndex(pick.code);
    if (i < 0)
        return;
    // The dialog works on a copy, so a cancelled or refused edit leaves the stored point as it
    // was.
    CSurveyPoint point = g_surveyPoints[i];
    if (!EditSurveyPoint(point))
        return;
    g_surveyPoints.SetAt(i, point);
    doc->LogSurveyPointEdit(7, 3, i, point);
    doc->SetModifiedFlag(TRUE);
    Invalidate(TRUE);
}

// Takes over the code of the entity pressed and switches to the tool that draws its type, so that
// the user can go on drawing the same feature. Texts and plain lines are ignored.
void CQuarnoView::TakeCodeStep(CPoint tap) {
    CQuarnoDoc *doc = GetDocument();
    int type = 0, index = -1;
    CMapEntity *e = doc ? doc->HitTestEntities(tap.x, tap.y, &type, &index) : nullptr;
    if (!e || type == MapEntityText || type == MapEntityLine)
        return;
    const bool point = type == MapEntityDian || type == MapEntityKzd;
    FeatureCodeTable &table = point ? g_pointCodes : g_lineCodes;
    int found = -1;
    // Takes the first entry whose code is equal; found stays -1 when the table has none.
    for (std::size_t i = 0; i < table.size() && found < 0; ++i)
        if (table[i].code == e->m_dCode)
            found = int(i);
    if (m_pFrame)
        m_pFrame->PressToolButton(kReleaseMeasureButtons, 0, FALSE);
    m_nMeasureMode = kMeasureNone;
    // With no line under edit and the point count at 0, the first tap with the new tool starts a
    // new entity and does not extend an older one.
    m_nEditIndex = -1;
    m_nToolState = point                     ? kToolPoint
                   : type == MapEntityPline  ? kToolPline
                   : type == MapEntityCircle ? kToolCircle
                                             : kToolArc;
    m_nToolPointCount = 0;
    if (m_pFrame)
        m_pFrame->PressToolButton(kPressDrawButton, ButtonOfState(m_nToolState), TRUE);
    // A code the tables do not hold leaves the combo as it is.
    if (found < 0)
        return;
    // The list kind and index are set before the combo is refilled, and the current code is
    // assigned last, so the table entry found is what the drawing tools use.
    g_nCodeListKind = point ? kPointCodeList : kLineCodeList;
    (point ? g_nPointCodeIndex : g_nLineCodeIndex) = found;
    m_codeCombo.Fill();
    g_curCode = table[std::size_t(found)];
}

// Returns true only after OK with all three coordinates finite. In every other case the point
// passed in is untouched, so callers can simply stop.
bool CQuarnoView::EditSurveyPoint(CSurveyPoint &point) {
    CCoordEditDlg dlg(this);
    dlg.m_dEast = point.east;
    dlg.m_dNorth = point.north;
    dlg.m_dHeight = point.height;
    dlg.m_strCode = point.code;
    if (dlg.DoModal() != IDOK)
        return false;
    if (!std::isfinite(dlg.m_dEast) || !std::isfinite(dlg.m_dNorth) || !std::isfinite(dlg.m_dHeight))
        return false;
    point.east = dlg.m_dEast;
    point.north = dlg.m_dNorth;
    point.height = dlg.m_dHeight;
    point.code = dlg.m_strCode;
    return true;
}

void CQuarnoView::OnNaturalSlope() {
    CQuarnoDoc *doc = GetDocument();
    if (!doc)
        return;
    // The callback puts the view back to no tool and repaints it. It captures this, so the view
    // must still exist when it is called. If no dialog is returned, the present tool and selection
    // stay.
    CSlopeDlg *dlg = CSlopeDlg::Open(*doc, this, L"请选择坡顶线", [this] {
        m_nToolState = kToolNone;
        Invalidate(TRUE);
    });
    if (!dlg)
        return;
    m_nToolState = kToolSlopeTop;
    ClearSelection();
}

// The first accepted press gives the top line and the second the bottom line; the tool state tells
// which is due. The dialog keeps type and index, not pointers.
void CQuarnoView::SlopeStep(CPoint tap) {
    CQuarnoDoc *doc = GetDocument();
    if (!doc || !g_pSlopeDlg)
        return;
    int type = 0, index = -1;
    CMapEntity *e = doc->HitTestEntities(tap.x, tap.y, &type, &index);
    // Only polylines and arcs can bound a slope. A press on something else leaves the state alone,
    // so the same line is still asked for.
    if (!e || (type != MapEntityPline && type != MapEntityArc))
        return;
    DrawEntity(e, MapDrawErase);
    DrawEntity(e, MapDrawHighlight);
    if (m_nToolState == kToolSlopeTop) {
        g_pSlopeDlg->m_nTopType = type;
        g_pSlopeDlg->m_nTopIndex = index;
        g_pSlopeDlg->SetInfo(L"        请选择坡底线");
        m_nToolState = kToolSlopeBottom;
    } else {
        g_pSlopeDlg->m_nBottomType = type;
        g_pSlopeDlg->m_nBottomIndex = index;
        g_pSlopeDlg->SetInfo(L"选择完毕,是否更改属性？");
        // Both lines are chosen, so the tool is switched off and further presses no longer reach
        // this step.
        m_nToolState = kToolNone;
    }
}
