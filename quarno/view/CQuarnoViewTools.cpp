// The view's tool state machine: the tool commands and their buttons, the dispatch of stylus taps,
// drags and releases, the snapped pick of a tap, the selection and the layer check of the drawing tools.
#include "mapmodel/CArc.h"
#include "mapmodel/CCircle.h"
#include "mapmodel/CDian.h"
#include "mapmodel/CKzd.h"
#include "mapmodel/CLine.h"
#include "mapmodel/CPline.h"
#include "mapmodel/CText.h"
#include "mapmodel/MapDisplayState.h"
#include "mapmodel/MapGeometry.h"
#include "platform/ui/CClientDC.h"
#include "quarno/res/QuarnoResource.h"
#include "quarno/shell/CQuarnoDoc.h"
#include "quarno/shell/ShellGlobals.h"
#include "quarno/view/CFeatureSurveyBar.h"
#include "quarno/view/CQuarnoView.h"
#include "quarno/view/CurrentCode.h"
#include "quarno/view/EditGeometry.h"
#include "quarno/view/MapEditDialogs.h"

#include <algorithm>

namespace {

using enum CQuarnoView::ToolState;

// Half the length of each arm of the pick cross, in pixels.
constexpr int kCrossHalf = 5;

struct ToolCommand {
    UINT command;
    int state;
};

// The ranges tested in this file (drawing tools, layer check, button numbers) use the numeric
// order of ToolState, not the order of these rows, so rows may be moved but state values may not.
constexpr ToolCommand kToolCommands[] = {
    {ID_TOOL_POINT, kToolPoint},
    {ID_TOOL_PLINE, kToolPline},
    {ID_TOOL_CURVE, kToolCurve},
    {ID_TOOL_CIRCLE, kToolCircle},
    {ID_TOOL_ARC, kToolArc},
    {ID_TOOL_CLOSED_PLINE, kToolClosedPline},
    {ID_TOOL_CLOSED_CURVE, kToolClosedCurve},
    {ID_TOOL_PARALLELOGRAM, kToolParallelogram},
    {ID_TOOL_TEXT, kToolText},
    {ID_TOOL_DELETE, kToolDelete},
    {ID_TOOL_MOVE, kToolMove},
    {ID_TOOL_COPY, kToolCopy},
    {ID_TOOL_OFFSET, kToolOffset},
    {ID_TOOL_ROTATE, kToolRotate},
    {ID_TOOL_BREAK, kToolBreak},
    {ID_TOOL_VERTEX_DRAG, kToolVertexDrag},
    {ID_TOOL_VERTEX_INSERT, kToolVertexInsert},
    {ID_TOOL_VERTEX_DELETE, kToolVertexDelete},
    {ID_DRAW_TOOL_BUTTON, kToolDrawButton},
    {ID_TOOL_TAKE_CODE, kToolTakeCode},
};

// Gives the tool state a menu or button command stands for. A command with no row gives 0;
// OnToolCommand drops it when that equals kToolNone.
int StateOfCommand(UINT command) {
    for (const ToolCommand &c : kToolCommands)
        if (c.command == command)
            return c.state;
    return 0;
}

// Switches the feature-code combo to point codes (true) or away from them.
bool SwitchCodeList(bool pointCodes) {
    // True is returned only when the kind really changes, so the callers refill the combo only
    // then. Asking for line codes while they are already shown does nothing.
    if (pointCodes && g_nCodeListKind != kPointCodeList) {
        g_nCodeListKind = kPointCodeList;
        return true;
    }
    if (!pointCodes && g_nCodeListKind == kPointCodeList) {
        g_nCodeListKind = kLineCodeList;
        return true;
    }
    return false;
}

} // namespace

void CQuarnoView::MarkEdited() {
    if (CQuarnoDoc *doc = GetDocument())
        doc->SetModifiedFlag(TRUE);
}

// From kToolPoint to kToolVertexDelete the button number is the state value itself. The two states
// below lie outside that run and have fixed numbers; any other state gives 0.
int CQuarnoView::ButtonOfState(int state) {
    if (state >= kToolPoint && state <= kToolVertexDelete)
        return state;
    if (state == kToolTakeCode)
        return 19;
    if (state == kToolDrawButton)
        return 20;
    return 0;
}

// The measure buttons are released first, because a drawing tool taken up here replaces the
// measuring mode.
void CQuarnoView::PressToolButtons(int state) {
    if (!m_pFrame)
        return;
    m_pFrame->PressToolButton(kReleaseMeasureButtons, 0, FALSE);
    m_pFrame->PressToolButton(kPressDrawButton, ButtonOfState(state), TRUE);
}

void CQuarnoView::ReleaseToolButtons() {
    if (m_pFrame)
        m_pFrame->PressToolButton(kReleaseDrawButtons, 0, FALSE);
}

// Choosing the active tool again switches it off; that path leaves the selection and the measuring
// mode alone. Otherwise the new state is stored first and each case then resets the working data
// its tool starts from. Most cases end in PressToolButtons, while text and take code press their
// button themselves and return early.
void CQuarnoView::OnToolCommand(UINT id) {
    const int state = StateOfCommand(id);
    if (state == kToolNone)
        return;
    if (m_nToolState == state) {
        m_nToolState = kToolNone;
        ReleaseToolButtons();
        return;
    }
    m_nToolState = state;
    switch (state) {
    case kToolPoint:
        m_nMeasureMode = kMeasureNone;
        if (SwitchCodeList(true))
            m_codeCombo.Fill();
        ClearSelection();
        break;
    case kToolPline:
    case kToolCurve:
    case kToolClosedPline:
    case kToolClosedCurve:
    case kToolParallelogram:
    case kToolCircle:
    case kToolArc:
        m_nMeasureMode = kMeasureNone;
        // Circle and arc collect their taps in m_toolPoints and are restarted by the count alone,
        // so m_nEditIndex is left as it is. The parallelogram resets both.
        if (state != kToolCircle && state != kToolArc)
            m_nEditIndex = -1;
        if (state == kToolCircle || state == kToolArc || state == kToolParallelogram)
            m_nToolPointCount = 0;
        if (SwitchCodeList(false))
            m_codeCombo.Fill();
        ClearSelection();
        break;
    case kToolText:
        ClearSelection();
        OnToolText();
        if (m_pFrame)
            m_pFrame->PressToolButton(kPressDrawButton, ButtonOfState(kToolText), TRUE);
        // Returning here skips PressToolButtons, so the measure buttons are not released and
        // m_nMeasureMode keeps its value.
        return;
    case kToolDelete:
        m_nMeasureMode = kMeasureNone;
        ClearSelection();
        break;
    case kToolMove:
    case kToolCopy:
    case kToolDrawButton:
        m_nMeasureMode = kMeasureNone;
        m_nEditIndex = -1;
        ClearSelection();
        break;
    case kToolOffset:
        m_nMeasureMode = kMeasureNone;
        OnOffsetTool();
        break;
    case kToolRotate:
        m_nMeasureMode = kMeasureNone;
        // With the flag down, DragTo does not turn the entity until a rotation is begun again.
        m_bDragging = 0;
        m_nEditIndex = -1;
        break;
    case kToolVertexDrag:
        m_nEditIndex = -1;
        // No vertex is held yet: DragTo and OnLButtonUp act for this tool only when the number is
        // 0 or more.
        m_nDragVertex = -1;
        m_nMeasureMode = kMeasureNone;
        break;
    case kToolTakeCode:
        ClearSelection();
        if (m_pFrame)
            m_pFrame->PressToolButton(kPressDrawButton, ButtonOfState(kToolTakeCode), TRUE);
        return;
    default: // break, vertex insert and delete
        m_nMeasureMode = kMeasureNone;
        m_nEditIndex = -1;
        break;
    }
    PressToolButtons(state);
}

// Drops tool, measuring mode and selection together. The selection numbers are set directly,
// without the redraw of one entity that ClearSelection does, because the whole view is redrawn
// next.
void CQuarnoView::OnToolReset() {
    m_nToolState = kToolNone;
    m_nMeasureMode = kMeasureNone;
    g_nSelType = -1;
    g_nSelIndex = -1;
    RedrawNow();
    if (m_pFrame) {
        m_pFrame->PressToolButton(kReleaseMeasureButtons, 0, FALSE);
        m_pFrame->PressToolButton(kReleaseDrawButtons, 0, FALSE);
    }
}

// Turns a tap into a map point, using the snap switches of the document and the state of the
// active tool. Without a document only the survey points, label mode and radius are passed on. The
// result is usable even when nothing was snapped: its code is then kPickTapItself.
PickResult CQuarnoView::PickPoint(int x, int y) {
    CQuarnoDoc *doc = GetDocument();
    PickSettings s;
    s.points = &g_surveyPoints;
    s.labelMode = g_nPointLabelMode;
    s.radius = g_nPickRadius;
    if (doc) {
        s.entities = &doc->GetEntities();
        s.endSnap = doc->m_graph.EndOsnap != 0;
        s.nearestSnap = doc->m_graph.MinOsnap == 1;
        s.midSnap = doc->m_graph.LineOsnapMid != 0;
        s.footSnap = doc->m_graph.LineOsnapVer != 0;
        // The pick asks the document which segment of a line is near the tap; an empty result
        // means that SnapToPline found none.
        s.fittedSegment = [doc](const CPline &line, int px, int py) -> std::optional<int> {
            int k = 0;
            if (!doc->SnapToPline(&line, px, py, &k, nullptr))
                return std::nullopt;
            return k;
        };
        // The perpendicular foot needs a starting point, which is the last point already placed.
        // For the polyline tools that is the last vertex of the line being drawn; with no line or
        // no vertices yet, footFrom stays unset.
        const bool polylineTool = m_nToolState == kToolPline || m_nToolState == kToolCurve ||
                                  m_nToolState == kToolClosedPline || m_nToolState == kToolClosedCurve;
        if (polylineTool && m_nEditIndex >= 0) {
            if (auto *line = dynamic_cast<CPline *>(doc->GetEntity(MapEntityPline, m_nEditIndex));
                line && line->GetVertexCount() > 0) {
                const PlineVertex v = line->GetVertex(line->GetUpperBound());
                s.footFrom = MapPoint2{v.east, v.north};
            }
        } else if ((m_nToolState == kToolCircle || m_nToolState == kToolArc ||
                    m_nToolState == kToolParallelogram) &&
                   (m_nToolPointCount == 1 || m_nToolPointCount == 2)) {
            // With one point placed this is m_toolPoints[0], with two it is m_toolPoints[1]. At a
            // count of 0 there is no earlier point, so footFrom is not set.
            s.footFrom = m_toolPoints[m_nToolPointCount - 1];
        }
    }
    const PickResult result = PickMapPoint(x, y, s);
    // The cross shows the user where the snap landed, so a tap that stands for itself gets none.
    if (result.code != kPickTapItself) {
        CClientDC dc(this);
        DrawPickCross(&dc, result.east, result.north);
    }
    return result;
}

void CQuarnoView::DrawPickCross(CDC *dc, double east, double north) {
    int px = 0, py = 0;
    MapToScreen(east, north, px, py);
    dc->MoveTo(px - kCrossHalf, py);
    dc->LineTo(px + kCrossHalf, py);
    dc->MoveTo(px, py - kCrossHalf);
    dc->LineTo(px, py + kCrossHalf);
}

void CQuarnoView::DrawEntity(CMapEntity *entity, int mode) {
    if (!entity)
        return;
    CClientDC dc(this);
    entity->Draw(&dc, mode);
}

void CQuarnoView::DrawEntity(int type, int index, int mode) {
    if (CQuarnoDoc *doc = GetDocument())
        DrawEntity(doc->GetEntity(type, index), mode);
}

// Returns null when nothing is selected, which both -1 values signal. It reads the two globals
// afresh on each call, so code that changes the selection must fetch the old entity first.
CMapEntity *CQuarnoView::SelectedEntity() const {
    CQuarnoDoc *doc = GetDocument();
    if (!doc || g_nSelType <= 0 || g_nSelIndex < 0)
        return nullptr;
    return doc->GetEntity(g_nSelType, g_nSelIndex);
}

// The highlight is erased before the normal drawing, which would otherwise be damaged by the
// erasing. The numbers are reset even if the entity no longer exists.
void CQuarnoView::ClearSelection() {
    if (CMapEntity *e = SelectedEntity()) {
        CClientDC dc(this);
        e->Draw(&dc, MapDrawHighlightErase);
        e->Draw(&dc, MapDrawNormal);
    }
    g_nSelType = -1;
    g_nSelIndex = -1;
}

void CQuarnoView::Select(int type, int index) {
    CQuarnoDoc *doc = GetDocument();
    if (!doc)
        return;
    CClientDC dc(this);
    // The old entity must be restored before the globals change, since SelectedEntity reads them.
    // Selecting the same entity again therefore draws it normal and then highlighted once more.
    if (CMapEntity *previous = SelectedEntity()) {
        previous->Draw(&dc, MapDrawHighlightErase);
        previous->Draw(&dc, MapDrawNormal);
    }
    g_nSelType = type;
    g_nSelIndex = index;
    if (CMapEntity *e = doc->GetEntity(type, index)) {
        e->Draw(&dc, MapDrawErase);
        e->Draw(&dc, MapDrawHighlight);
    }
}

// Finishes the adding of an entity: draws it, reports the change, logs it for undo and marks the
// document. It takes the last index of the type, so call it after the entity is added and before
// another of that type follows.
void CQuarnoView::RecordNewEntity(int type) {
    CQuarnoDoc *doc = GetDocument();
    if (!doc)
        return;
    const int index = doc->GetLastIndex(type);
    DrawEntity(type, index, MapDrawNormal);
    doc->OnEntityChanged(type);
    doc->LogEdit(UNDO_ADD, type, index);
    doc->SetModifiedFlag(TRUE);
}

// A layer number outside 0 to kMapLayerCount - 1 is refused without a question. Only the value 1
// counts as open; for any other value the user decides, and a refusal means the caller must not
// draw.
BOOL CQuarnoView::CheckLayerOpen(int layer) {
    if (layer < 0 || layer >= kMapLayerCount)
        return FALSE;
    if (g_layerVisible[layer] == 1)
        return TRUE;
    CMessageDlg dlg(this);
    dlg.m_strLine1 = L"需要加入的图层尚未打开！";
    dlg.m_strLine2 = L"未打开图层不能加入新地物";
    dlg.m_strLine3 = L"是否打开？";
    if (dlg.DoModal() != IDOK)
        return FALSE;
    g_layerVisible[layer] = 1;
    // Entities already on the layer have to appear too, so the whole view is repainted.
    Invalidate(TRUE);
    return TRUE;
}

// Sends a tap to the step of the active tool. The two picking states are handled first, then the
// drawing tools, and whatever is left goes to EditStep.
void CQuarnoView::ToolStep(CPoint tap) {
    const int state = m_nToolState;
    if (state != kToolNone && state != kToolTakeCode)
        MarkEdited();
    if (state == kToolRegionBoundary) {
        StepRegionBoundary(tap);
        return;
    }
    if (state == kToolPickPlanLine) {
        StepPickPlanLine(tap);
        return;
    }
    // The check ends at kToolParallelogram while the drawing range below runs to kToolText, so a
    // text tap is not stopped here by a closed layer.
    if (state >= kToolPoint && state <= kToolParallelogram && !CheckLayerOpen(g_curCode.layer))
        return;
    if (state >= kToolPoint && state <= kToolText) {
        const PickResult pick = PickPoint(tap.x, tap.y);
        RunDrawingTool(DocPoint{pick.east, pick.north, pick.height});
        return;
    }
    EditStep(tap);
}

// Feeds a point with known coordinates to the active drawing tool. It passes the same layer check
// as a tap but no PickPoint, so the coordinates and height are used unsnapped. Tools outside the
// drawing range ignore the point; EditStep is not called.
void CQuarnoView::ApplyToolPoint(double east, double north, double height) {
    if (m_bFeatureStore)
        return;
    const int state = m_nToolState;
    if (state != kToolNone && state != kToolTakeCode)
        MarkEdited();
    if (state >= kToolPoint && state <= kToolParallelogram && !CheckLayerOpen(g_curCode.layer))
        return;
    if (state >= kToolPoint && state <= kToolText)
        RunDrawingTool(DocPoint{east, north, height});
}

// Tells which feature code a new point would belong to. On false, code is left untouched, so the
// caller must test the result before using it.
bool CQuarnoView::ActiveDrawingCode(double &code) const {
    // A point measured for the feature survey bar belongs to the feature of the bar's code.
    if (m_bFeatureStore && g_pFeatureBar) {
        code = g_featureSlots[g_pFeatureBar->m_nSlot].code;
        return true;
    }
    if (m_nToolState < kToolPoint || m_nToolState > kToolArc)
        return false;
    code = g_curCode.code;
    return true;
}

void CQuarnoView::OnSelectPointByName() {
    CQuarnoDoc *doc = GetDocument();
    if (!doc)
        return;
    // With the feature survey bar open the chosen point is the bar's: its "选点" is pressed.
    if (g_pFeatureBar) {
        g_pFeatureBar->PressButton(CFeatureSurveyBar::IDC_TAKE_POINT);
        return;
    }
    CSurveyPoint point;
    if (doc->ChooseSurveyPoint(&point))
        ApplyToolPoint(point.east, point.north, point.height);
}

// ---- Drags ---------------------------------------------------------------------------------------------

void CQuarnoView::SaveDragImage() {
    CClientDC dc(this);
    // A bitmap must not be deleted while it is selected into a device context, so the old one is
    // taken out before both objects are replaced.
    if (m_pDragDC && m_pDragOldBitmap)
        m_pDragDC->SelectObject(m_pDragOldBitmap);
    m_pDragDC = std::make_unique<CDC>();
    m_pDragDC->CreateCompatibleDC(&dc);
    m_pDragBitmap = std::make_unique<CBitmap>();
    // The size is at least 1 by 1, because a view without an area would otherwise ask for an empty
    // bitmap.
    m_pDragBitmap->CreateCompatibleBitmap(&dc, std::max(1, m_nClientWidth), std::max(1, m_nClientHeight));
    m_pDragOldBitmap = m_pDragDC->SelectObject(m_pDragBitmap.get());
    m_pDragDC->BitBlt(0, 0, m_nClientWidth, m_nClientHeight, &dc, 0, 0, SRCCOPY);
}

// Putting the saved picture back wipes the highlight of the previous drag step, so each step draws
// on the same background. Without a saved picture nothing happens.
void CQuarnoView::RestoreDragImage() {
    if (!m_pDragDC)
        return;
    CClientDC dc(this);
    dc.BitBlt(0, 0, m_nClientWidth, m_nClientHeight, m_pDragDC.get(), 0, 0, SRCCOPY);
}

void CQuarnoView::OnMouseMove(UINT flags, CPoint point) {
    if (!MeasureDragTo(point))
        DragTo(point);
    // Set after DragTo, which needs the previous position to work out how far the stylus has
    // moved.
    m_ptDragLast = point;
    CView::OnMouseMove(flags, point);
}

// Changes the selected entity itself on each stylus move, not a preview of it. Each branch
// computes its new position, restores the background, changes the entity and draws it highlighted,
// in that order. While a measuring mode is on, or with nothing selected, it does nothing.
void CQuarnoView::DragTo(CPoint point) {
    if (m_nMeasureMode != kMeasureNone)
        return;
    CMapEntity *e = SelectedEntity();
    if (!e)
        return;
    // The entity leaves its place in the pick index: the snaps below still find it.
    if (CQuarnoDoc *doc = GetDocument())
        doc->GetEntities().EntityMoved(g_nSelType, g_nSelIndex);
    if (m_nToolState == kToolVertexDrag && m_nDragVertex >= 0) {
        const PickResult s = PickPoint(point.x, point.y);
        double rawEast = 0.0, rawNorth = 0.0;
        ScreenToMap(point.x, point.y, rawEast, rawNorth);
        RestoreDragImage();
        // Both the snapped point and the plain stylus position are handed over; the latter has no
        // height, so 0.0 is passed.
        MoveDefiningPoint(*e, m_nDragVertex, MapPoint3{s.east, s.north, s.height},
                          MapPoint3{rawEast, rawNorth, 0.0});
        DrawEntity(e, MapDrawHighlight);
    } else if (m_nToolState == kToolMove || m_nToolState == kToolCopy) {
        // The entity moves by the map distance between the last two stylus positions. These steps
        // add up: going from x 100 to 104 and then to 110 shifts it by 10 pixels' worth in total.
        double e1 = 0.0, n1 = 0.0, e0 = 0.0, n0 = 0.0;
        ScreenToMap(point.x, point.y, e1, n1);
        ScreenToMap(m_ptDragLast.x, m_ptDragLast.y, e0, n0);
        RestoreDragImage();
        TranslateEntity(*e, e1 - e0, n1 - n0);
        DrawEntity(e, MapDrawHighlight);
    } else if (m_nToolState == kToolRotate && m_bDragging && point != m_ptDragStart &&
               point != m_ptDragLast) {
        // The direction runs from the press point, which is also the centre of rotation, to the
        // stylus. At the press point itself there is no direction, hence the test above.
        const double a = ScreenDirectionDeg(m_ptDragStart.x, m_ptDragStart.y, point.x, point.y);
        // An angle of 0.0 stands for no reference yet: the first move only sets it and turns by 0.
        // If the first direction is 30 and the next 42, the entity turns by 12. A jump from 350 to
        // 10 gives -340, the same turn as 20.
        if (m_dLastAngle == 0.0)
            m_dLastAngle = a;
        const double d = a - m_dLastAngle;
        m_dLastAngle = a;
        double cE = 0.0, cN = 0.0;
        ScreenToMap(m_ptDragStart.x, m_ptDragStart.y, cE, cN);
        RestoreDragImage();
        RotateEntity(*e, cE, cN, d);
        DrawEntity(e, MapDrawHighlight);
    }
}

// Ends a drag. OnEntityChanged is called here once for the finished shape, not for each stylus
// move. A release that MeasureDragEnd takes, or one during measuring, leaves the tools alone.
void CQuarnoView::OnLButtonUp(UINT flags, CPoint point) {
    CQuarnoDoc *doc = GetDocument();
    if (!MeasureDragEnd(point) && m_nMeasureMode == kMeasureNone && doc) {
        if (m_nToolState == kToolRotate && m_bDragging) {
            doc->OnEntityChanged(g_nSelType);
            m_bDragging = 0;
            CClientDC dc(this);
            // Drawing the same figure twice in R2_NOTXORPEN restores the pixels, so this removes a
            // centre mark drawn in the same way. The old mode is put back afterwards.
            const int oldRop = dc.SetROP2(R2_NOTXORPEN);
            dc.Ellipse(m_ptDragStart.x - 1, m_ptDragStart.y - 1, m_ptDragStart.x + 2, m_ptDragStart.y + 2);
            dc.SetROP2(oldRop);
            ClearSelection();
        } else if ((m_nToolState == kToolMove || m_nToolState == kToolCopy) && SelectedEntity()) {
            doc->OnEntityChanged(g_nSelType);
            // Only a pending copy is logged here, as an added entity; a plain move adds no entry
            // at this point.
            if (m_bCopyPending)
                doc->LogEdit(UNDO_ADD, g_nSelType, g_nSelIndex);
            m_bCopyPending = 0;
            // This comes last because the calls above still read g_nSelType and g_nSelIndex, which
            // it sets to -1.
            ClearSelection();
        } else if (m_nToolState == kToolVertexDrag && m_nDragVertex >= 0) {
            doc->OnEntityChanged(g_nSelType);
            // Letting go of the vertex stops DragTo from moving it further. The entity stays
            // selected, unlike after a move or a rotation.
            m_nDragVertex = -1;
        }
    }
    CView::OnLButtonUp(flags, point);
}
