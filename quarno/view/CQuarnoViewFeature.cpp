// The feature survey of the map view: command 32801 opens the feature survey bar; the bar's operations
// (FeatureSurveyStep) measure or take points and build the slot's point features and lines with them;
// while the bar is open, taps with no tool continue, take, corner or start lines on the map; the offset
// point adds a point beside or beyond the line's end.
#include "mapmodel/CArc.h"
#include "mapmodel/CCircle.h"
#include "mapmodel/CDian.h"
#include "mapmodel/CPline.h"
#include "mapmodel/CSurveyPointArray.h"
#include "mapmodel/FeatureCodes.h"
#include "mapmodel/LineKinds.h"
#include "mapmodel/MapDisplayState.h"
#include "mapmodel/MapGeometry.h"
#include "platform/MessageBox.h"
#include "platform/ui/CClientDC.h"
#include "quarno/shell/CQuarnoDoc.h"
#include "quarno/shell/ShellGlobals.h"
#include "quarno/view/CFeatureSurveyBar.h"
#include "quarno/view/CQuarnoView.h"
#include "quarno/view/CurrentCode.h"
#include "quarno/view/SurveyGeometry.h"
#include "quarno/view/ViewWindow.h"

#include <algorithm>
#include <cmath>

namespace {

// Builds and edits point features and lines from bar operations and map taps. Operations arrive in
// FeatureSurveyStep and taps in FeatureSurveyTap; for a new point both act on m_nSurveyStep, which
// says whether it continues the selected line, starts one, goes beyond a corner or stands alone.
// StartFeatureLine selects the line it makes and notes it in the bar's slot, and later points go
// to that selection. m_bReverse picks the working end: the first vertex when set, otherwise the
// last. Each change to a line is logged for undo and announced through OnEntityChanged or redrawn,
// so new edits must keep these together.
constexpr SHORT kTwoPointLine = -6;
// Lines of this kind end by themselves after a count of points that depends on the document's
// ThreePoint setting.
constexpr SHORT kFourPointLine = -7;

// East becomes x and north becomes y. The bulge is not carried over, so code that needs it must
// read the vertex itself.
MapPoint3 PointOf(const PlineVertex &v) {
    return MapPoint3{v.east, v.north, v.height};
}

PlineVertex VertexOf(const MapPoint3 &p) {
    PlineVertex v;
    v.east = p.x;
    v.north = p.y;
    v.height = p.height;
    return v;
}

// Codes are compared exactly and the first match wins. The pointer leads into g_lineCodes, so it
// must not be kept across a change of that table.
const FeatureCodeRecord *FindLineCode(double code) {
    const auto it = std::find_if(g_lineCodes.begin(), g_lineCodes.end(),
                                 [code](const FeatureCodeRecord &r) { return r.code == code; });
    return it == g_lineCodes.end() ? nullptr : &*it;
}

// A point exactly on the window's edge counts as inside.
bool OutsideView(double east, double north) {
    const MapViewWindow &w = g_viewWindow;
    return east < w.minEast || east > w.maxEast || north < w.minNorth || north > w.maxNorth;
}

// The symbol kind a line code gives a polyline: the library index for library kinds, else minus the kind.
SHORT PlineKindOf(const FeatureCodeRecord &record, SHORT current) {
    if (record.kind == 4 || record.kind == 5)
        return record.symbolIndex;
    // Kind 6 becomes -6, the two-point line, and kind 7 becomes -7; a kind of zero or below leaves
    // the polyline's present kind.
    return record.kind > 0 ? SHORT(-record.kind) : current;
}

} // namespace

// ---- Opening the bar -----------------------------------------------------------------------------------

void CQuarnoView::OnFeatureSurvey() {
    // A running tool and measuring mode are ended first, so that the next taps belong to the
    // feature survey.
    m_nToolState = kToolNone;
    m_nMeasureMode = kMeasureNone;
    if (m_pFrame)
        m_pFrame->PressToolButton(kReleaseMeasureButtons, 0, TRUE);
    m_nSurveyStep = kStepTakeFeature;
    m_bReverse = 0;
    // An open bar is used again. The global is set only after Open succeeds, so other code never
    // finds a bar that failed to open.
    if (!g_pFeatureBar) {
        auto *bar = new CFeatureSurveyBar(*this);
        if (!bar->Open()) {
            delete bar;
            return;
        }
        g_pFeatureBar = bar;
    }
    // An open line with at least one segment that is already selected is continued at once, from
    // its last vertex because m_bReverse was just cleared.
    if (const CPline *line = SelectedPline(); line && line->m_nClosed != 1 && line->GetVertexCount() >= 2)
        m_nSurveyStep = kStepContinueLine;
    g_pFeatureBar->UpdateButtons();
    Invalidate();
}

void CQuarnoView::CloseFeatureSurvey() {
    // Each global is cleared before its window is destroyed, so code that runs during the
    // destruction finds null and not a dying window. The offset window goes before the bar,
    // without which AddOffsetPoint does nothing.
    if (g_pOffsetPointDlg) {
        CFeatureOffsetDlg *dlg = g_pOffsetPointDlg;
        g_pOffsetPointDlg = nullptr;
        dlg->DestroyWindow();
        delete dlg;
    }
    if (g_pFeatureBar) {
        CFeatureSurveyBar *bar = g_pFeatureBar;
        g_pFeatureBar = nullptr;
        bar->DestroyWindow();
        delete bar;
    }
}

// To be called when the map's entities are exchanged for others: the slots keep their kind and
// code but forget their line, as an old index would name an unrelated entity. -1 stands for no
// line.
void CQuarnoView::MapEntitiesReplaced() {
    for (FeatureSlot &slot : g_featureSlots)
        slot.lineIndex = -1;
    // Nor does a drawing tool go on with the line it was drawing: its index names another map's entity.
    m_nEditIndex = -1;
    m_nToolPointCount = 0;
    m_bReverse = 0;
    if (g_pFeatureBar) {
        m_nSurveyStep = kStepTakeFeature;
        g_pFeatureBar->UpdateButtons();
    }
}

// Gives the frame a chance to handle a key that reached the bar. The frame's answer is dropped, so
// the caller does not learn whether the key was used.
void CQuarnoView::FeatureBarKey(MSG *msg) {
    if (m_pFrame)
        m_pFrame->PreTranslateMessage(msg);
}

// The list shows line codes only while a bar is open in line mode, otherwise point codes. The
// combo is refilled only if its window exists.
void CQuarnoView::CodeTablesReordered() {
    g_nCodeListKind = g_pFeatureBar && g_pFeatureBar->m_bLine ? kLineCodeList : kPointCodeList;
    if (m_codeCombo.GetSafeHwnd())
        m_codeCombo.Fill();
}

// ---- Helpers -------------------------------------------------------------------------------------------

CPline *CQuarnoView::SelectedPline() const {
    // Null when nothing or something other than a polyline is selected, so callers need just this
    // one test.
    return g_nSelType == MapEntityPline ? dynamic_cast<CPline *>(SelectedEntity()) : nullptr;
}

// True means that the view has moved and the whole window will be repainted, so callers then skip
// their own drawing of the line. The old scale and origin are kept in the g_dPrev globals.
// CentreOn takes north before east.
bool CQuarnoView::RecentreIfOutside(double east, double north) {
    if (!OutsideView(east, north))
        return false;
    g_dPrevMapScale = g_dMapScale;
    g_dPrevMapLeft = g_dMapLeft;
    g_dPrevMapTop = g_dMapTop;
    SetCurrentViewMapping(CentreOn(CurrentViewMapping(), north, east, Client()));
    Invalidate(TRUE);
    return true;
}

// Inserting at the front moves every other vertex up by one. The new vertex is then at index 0
// when reversed, else at the upper bound, which is the index callers log.
void CQuarnoView::AddAtWorkingEnd(CPline &line, const PlineVertex &v) {
    if (m_bReverse)
        line.m_vertices.insert(line.m_vertices.begin(), v);
    else
        line.AddVertex(v);
}

// Must be called before the fields are changed, since it records their present values. A polyline
// logs its fields without its vertices; other entities go through LogEdit.
void CQuarnoView::LogFieldsChange(const CMapEntity &selected) {
    if (const auto *line = dynamic_cast<const CPline *>(&selected))
        GetDocument()->LogLineChanges(g_nSelIndex, {LineFieldsChanged(*line)});
    else
        GetDocument()->LogEdit(UNDO_MODIFY, g_nSelType, g_nSelIndex);
}

// Returns the new line's index, or -1 without a document or bar or when AddPline makes no line.
// The code comes from the slot, not from the bar's code field.
int CQuarnoView::StartFeatureLine(const MapPoint3 &first) {
    CQuarnoDoc *doc = GetDocument();
    if (!doc || !g_pFeatureBar)
        return -1;
    const FeatureSlot &slot = g_featureSlots[g_pFeatureBar->m_nSlot];
    // A slot code that no line record has (a slot starts with 101000) draws a plain line on the bar's layer.
    FeatureCodeRecord record;
    record.code = slot.code;
    record.layer = g_pFeatureBar->m_nLayer;
    // A found record replaces the default as a whole, so its own layer takes the place of the
    // bar's.
    if (const FeatureCodeRecord *found = FindLineCode(slot.code))
        record = *found;
    const CPline *line =
        doc->AddPline(record.code, record.layer, 1, VertexOf(first), record.kind, record.symbolIndex, 1);
    if (!line)
        return -1;
    // The new line is the last polyline, and this index serves the drawing, the undo log, the
    // selection and the slot alike.
    const int index = doc->GetLastIndex(MapEntityPline);
    DrawEntity(MapEntityPline, index, MapDrawNormal);
    doc->OnEntityChanged(MapEntityPline);
    doc->LogEdit(UNDO_ADD, MapEntityPline, index);
    Select(MapEntityPline, index);
    g_featureSlots[g_pFeatureBar->m_nSlot].lineIndex = index;
    // The count covers the points after the first one, so a line of three points is complete at 2.
    m_nToolPointCount = 0;
    // Two-point symbols stay in new-line mode: each measurement starts the next one.
    m_nSurveyStep = line->m_nKind == kTwoPointLine ? kStepNewLine : kStepContinueLine;
    return index;
}

// Adds m and the unmeasured corner before it. The corner is worked out from the last segment,
// running from b to the working end a, and from m. False means that the line was left as it was,
// for want of two vertices or of a corner. undrawMode must suit how the caller's line is drawn at
// present.
bool CQuarnoView::AddSkippedCorner(const MapPoint3 &m, int undrawMode) {
    CQuarnoDoc *doc = GetDocument();
    CPline *line = SelectedPline();
    if (!doc || !line || line->GetVertexCount() < 2)
        return false;
    const int n = line->GetUpperBound();
    const MapPoint3 a = PointOf(line->GetVertex(m_bReverse ? 0 : n));
    const MapPoint3 b = PointOf(line->GetVertex(m_bReverse ? 1 : n - 1));
    const std::optional<MapPoint3> corner = SkippedCorner(b, a, m);
    if (!corner)
        return false;
    DrawEntity(line, undrawMode);
    AddAtWorkingEnd(*line, VertexOf(m));
    doc->LogVertexAdded(g_nSelIndex, m_bReverse ? 0 : line->GetUpperBound());
    doc->OnEntityChanged(MapEntityPline);
    // The corner goes between the old end and the point: a second undo step.
    const int at = m_bReverse ? 1 : line->GetUpperBound();
    // With vertices 0 to 3, m was added at 4; the corner now goes in at 4 and moves m to 5. When
    // reversed, m is at 0 and the corner goes in at 1, before the old end. One undo removes the
    // corner alone, a second one the point.
    line->m_vertices.insert(line->m_vertices.begin() + at, VertexOf(*corner));
    doc->LogVertexAdded(g_nSelIndex, at);
    doc->OnEntityChanged(MapEntityPline);
    DrawEntity(line, MapDrawHighlight);
    // The skipped corner counts for one point only; the next point is joined in the ordinary way.
    m_nSurveyStep = kStepContinueLine;
    return true;
}

// ---- The bar's operations ------------------------------------------------------------------------------

void CQuarnoView::FeatureSurveyStep(int op) {
    CFeatureSurveyBar *bar = g_pFeatureBar;
    if (!GetDocument() || !bar)
        return;
    // A pressed pan or zoom-window button of the bar is released first: the view leaves that mode.
    if (bar->m_bPan)
        bar->PressButton(CFeatureSurveyBar::IDC_PAN);
    else if (bar->m_bZoomWindow)
        bar->PressButton(CFeatureSurveyBar::IDC_ZOOM_WINDOW);
    // Changing ends and taking a feature only choose what to work on, so they do not count as
    // edits.
    if (op != FeatureOpOtherEnd && op != FeatureOpTakeFeature)
        MarkEdited();
    // These operations decide what the coming points do, so a measuring mode still active is ended
    // and its button released.
    if (m_nMeasureMode != kMeasureNone && (op == FeatureOpSkipCorner || op == FeatureOpTakeFeature ||
                                           op == FeatureOpSinglePoint || op == FeatureOpNewLine)) {
        if (m_pFrame)
            m_pFrame->PressToolButton(kReleaseMeasureButtons, 0, FALSE);
        m_nMeasureMode = kMeasureNone;
    }
    switch (op) {
    case FeatureOpMeasure:
    case FeatureOpTakePoint:
        FeaturePointStep(op);
        break;
    case FeatureOpOffset:
        if (bar->m_bLine)
            OpenOffsetPointWindow();
        break;
    case FeatureOpClose:
        FeatureCloseLine(false);
        break;
    case FeatureOpCloseSkipped:
        FeatureCloseLine(true);
        break;
    // Nothing is drawn or changed yet: the next measured or tapped point goes to AddSkippedCorner.
    case FeatureOpSkipCorner:
        m_nSurveyStep = kStepBeyondCorner;
        break;
    case FeatureOpBack:
        FeatureBackOnePoint();
        break;
    case FeatureOpOtherEnd:
        FeatureOtherEnd();
        break;
    case FeatureOpTakeFeature:
        m_bReverse = 0;
        m_nSurveyStep = kStepTakeFeature;
        break;
    case FeatureOpSinglePoint:
        FeatureStartNew(false);
        break;
    case FeatureOpNewLine:
        FeatureStartNew(true);
        break;
    case FeatureOpReverseStyle:
        FeatureReverseStyle();
        break;
    case FeatureOpNewAttributes:
        FeatureNewAttributes();
        break;
    case FeatureOpSlot:
        FeatureSelectSlot();
        break;
    case FeatureOpFitCurve:
        FeatureFitCurve();
        break;
    // The flag, not the step, makes FeaturePointStep treat the next point as a node; it stays set
    // until a point has been taken.
    case FeatureOpNode:
        m_nSurveyStep = kStepNode;
        m_bNodeMeasure = 1;
        bar->UpdateButtons();
        break;
    default:
        break;
    }
    // An operation may have closed the bar, which deletes it. Comparing with the global first
    // keeps the saved pointer from being used after that.
    if (g_pFeatureBar == bar)
        bar->ShowPrompt(op);
}

// Closes the selected line by its flag, without repeating the first vertex. With skippedCorner,
// one computed corner is added at the working end first; if none can be found, the line is drawn
// again and stays open.
void CQuarnoView::FeatureCloseLine(bool skippedCorner) {
    CQuarnoDoc *doc = GetDocument();
    CPline *line = SelectedPline();
    if (!line || line->GetVertexCount() < 3)
        return;
    DrawEntity(line, MapDrawErase);
    std::optional<MapPoint3> corner;
    if (skippedCorner) {
        const int n = line->GetUpperBound();
        const MapPoint3 a = PointOf(line->GetVertex(m_bReverse ? 0 : n));
        const MapPoint3 b = PointOf(line->GetVertex(m_bReverse ? 1 : n - 1));
        // m is the far end, which the closing segment leads to. For five vertices going forwards,
        // a is 4, b is 3 and m is 0; reversed, a is 0, b is 1 and m is 4.
        const MapPoint3 m = PointOf(line->GetVertex(m_bReverse ? n : 0));
        corner = SkippedCorner(b, a, m);
        if (!corner) {
            DrawEntity(line, MapDrawHighlight);
            return;
        }
    }
    // One undo step takes the closing back with the corner it added, and no measured vertex.
    std::vector<LineChange> changes;
    if (corner) {
        AddAtWorkingEnd(*line, VertexOf(*corner));
        changes.push_back(LineVertexAdded(*line, m_bReverse ? 0 : line->GetUpperBound()));
        doc->OnEntityChanged(MapEntityPline);
    }
    // The fields are recorded while m_nClosed still has its old value; setting the flag first
    // would leave undo nothing to restore.
    changes.push_back(LineFieldsChanged(*line));
    line->m_nClosed = 1;
    doc->LogLineChanges(g_nSelIndex, changes);
    DrawEntity(line, MapDrawHighlight);
    g_pFeatureBar->UpdateButtons();
}

// Removes the vertex at the working end. Three vertices are required, so at least one segment
// remains.
void CQuarnoView::FeatureBackOnePoint() {
    CQuarnoDoc *doc = GetDocument();
    CPline *line = SelectedPline();
    if (!line || line->GetVertexCount() < 3)
        return;
    DrawEntity(line, MapDrawErase);
    const int workingEnd = m_bReverse ? 0 : line->GetUpperBound();
    // Logged before the erase, while the index still names the vertex that undo has to bring back.
    doc->LogLineChanges(g_nSelIndex, {LineVertexRemoved(*line, workingEnd)});
    doc->OnEntityChanged(MapEntityPline);
    line->m_vertices.erase(line->m_vertices.begin() + workingEnd);
    const PlineVertex end = line->GetVertex(m_bReverse ? 0 : line->GetUpperBound());
    // If the new end lies outside the window, the recentring repaints everything and the line is
    // not drawn here.
    if (!RecentreIfOutside(end.east, end.north))
        DrawEntity(line, MapDrawHighlight);
}

// Only the flag changes; the vertices keep their order. It flips even with no line selected.
void CQuarnoView::FeatureOtherEnd() {
    m_bReverse = m_bReverse ? 0 : 1;
    CPline *line = SelectedPline();
    if (line && line->GetVertexCount() > 0) {
        const PlineVertex end = line->GetVertex(m_bReverse ? 0 : line->GetUpperBound());
        RecentreIfOutside(end.east, end.north);
    }
}

void CQuarnoView::FeatureStartNew(bool newLine) {
    if (newLine)
        m_bReverse = 0;
    m_nSurveyStep = newLine ? kStepNewLine : kStepSinglePoint;
    // With a line still selected, the next point would have something to continue; clearing it
    // makes the point start afresh.
    if (SelectedEntity())
        ClearSelection();
    g_pFeatureBar->UpdateButtons();
}

// Flips the symbol side of the selected line, circle or arc between 0 and 1. Two pointers are
// needed because the polyline's field has another type than that of circles and arcs.
void CQuarnoView::FeatureReverseStyle() {
    CMapEntity *e = SelectedEntity();
    if (!e)
        return;
    // A paired line's (a slope's) reverse word is its pair number, which the style leaves alone, as the
    // line's properties do.
    WORD *reverse = nullptr;
    SHORT *lineReverse = nullptr;
    if (auto *pl = dynamic_cast<CPline *>(e)) {
        if (pl->m_nKind != kPairedLineKind)
            lineReverse = &pl->m_nReverse;
    } else if (auto *circle = dynamic_cast<CCircle *>(e)) {
        reverse = &circle->m_nReverse;
    } else if (auto *arc = dynamic_cast<CArc *>(e)) {
        if (arc->m_nKind != kPairedLineKind)
            reverse = &arc->m_nReverse;
    }
    // Other entities and paired lines leave both pointers null and return before anything is
    // erased or logged.
    if (!reverse && !lineReverse)
        return;
    DrawEntity(e, MapDrawErase);
    LogFieldsChange(*e);
    if (reverse)
        *reverse = *reverse ? 0 : 1;
    else
        *lineReverse = *lineReverse ? 0 : 1;
    DrawEntity(e, MapDrawHighlight);
    GetDocument()->OnEntityChanged(g_nSelType);
}

// Gives the selected entity the bar's code and layer and, in line mode, the symbol kind of that
// code. A code without a record changes code and layer but leaves the kind alone.
void CQuarnoView::FeatureNewAttributes() {
    CFeatureSurveyBar *bar = g_pFeatureBar;
    CMapEntity *e = SelectedEntity();
    if (!e)
        return;
    if (!bar->m_bLine)
        DrawEntity(e, MapDrawErase);
    LogFieldsChange(*e);
    e->m_dCode = bar->m_dCode;
    e->m_nLayer = bar->m_nLayer;
    if (bar->m_bLine) {
        if (const FeatureCodeRecord *record = FindLineCode(bar->m_dCode)) {
            if (auto *pl = dynamic_cast<CPline *>(e)) {
                pl->m_nKind = PlineKindOf(*record, pl->m_nKind);
            } else {
                const bool library = record->kind == 4 || record->kind == 5;
                // Circles and arcs take an ordinary kind with its sign as it stands, where a
                // polyline takes the negative: kind 3 is stored as 3 here but as -3 on a polyline.
                // Library kinds give the symbol index to all of them.
                const SHORT kind = library ? record->symbolIndex : record->kind;
                if (auto *circle = dynamic_cast<CCircle *>(e))
                    circle->m_nKind = kind;
                else if (auto *arc = dynamic_cast<CArc *>(e))
                    arc->m_nKind = kind;
            }
        }
    }
    GetDocument()->OnEntityChanged(g_nSelType);
    if (!bar->m_bLine)
        DrawEntity(e, MapDrawNormal);
    Invalidate();
}

// Resumes the work of the slot chosen on the bar. A line slot with a usable line selects and
// continues it at its last vertex, an empty one waits for a new line, and a point slot waits for
// single points.
void CQuarnoView::FeatureSelectSlot() {
    CFeatureSurveyBar *bar = g_pFeatureBar;
    FeatureSlot &slot = g_featureSlots[bar->m_nSlot];
    if (SelectedEntity())
        ClearSelection();
    m_bReverse = 0;
    if (slot.lineIndex < 0) {
        m_nSurveyStep = slot.kind == 1 ? kStepNewLine : kStepSinglePoint;
    } else if (slot.kind == 1) {
        auto *slotLine = dynamic_cast<CPline *>(GetDocument()->GetEntity(MapEntityPline, slot.lineIndex));
        // The remembered index can outlive its line: if it no longer leads to a polyline, or to
        // one marked deleted, the slot forgets it and starts anew.
        if (!slotLine || slotLine->m_nDeleted == 1) {
            m_nSurveyStep = kStepNewLine;
            slot.lineIndex = -1;
        } else {
            m_nSurveyStep = kStepContinueLine;
            Select(MapEntityPline, slot.lineIndex);
            if (slotLine->GetVertexCount() > 0) {
                const PlineVertex end = slotLine->GetVertex(slotLine->GetUpperBound());
                RecentreIfOutside(end.east, end.north);
            }
        }
    } else {
        m_nSurveyStep = kStepSinglePoint;
        slot.lineIndex = -1;
    }
    bar->LoadSlot();
    bar->UpdateButtons();
}

void CQuarnoView::FeatureFitCurve() {
    CPline *line = SelectedPline();
    if (!line)
        return;
    DrawEntity(line, MapDrawErase);
    LogFieldsChange(*line);
    // Steps 0 to 1, 1 to 2 and 2 back to 1, so repeated use alternates between 1 and 2 and never
    // returns to 0.
    line->m_nFit = WORD(line->m_nFit % 2 + 1);
    DrawEntity(line, MapDrawHighlight);
    GetDocument()->OnEntityChanged(MapEntityPline);
}

// Gets one point, by measuring or from the stored survey points, shows it, and then applies it as
// the current step asks. A pending node takes precedence over the step.
void CQuarnoView::FeaturePointStep(int op) {
    CQuarnoDoc *doc = GetDocument();
    CFeatureSurveyBar *bar = g_pFeatureBar;
    if (!doc || !bar)
        return;
    const bool node = m_bNodeMeasure != 0;
    // A step that takes no points is replaced: a selected line is continued, otherwise the slot's
    // kind decides between a new line and a single point. The range test relies on the order of
    // the step values.
    if (!node && (m_nSurveyStep < kStepContinueLine || m_nSurveyStep > kStepNewLine ||
                  m_nSurveyStep == kStepTakeFeature))
        m_nSurveyStep = SelectedPline()
                            ? kStepContinueLine
                            : (g_featureSlots[bar->m_nSlot].kind == 1 ? kStepNewLine : kStepSinglePoint);

    CSurveyPoint point;
    if (op == FeatureOpMeasure) {
        // The stored point is this step's: it does not go to the point tool besides.
        m_bFeatureStore = 1;
        const BOOL stored = doc->StoreMeasuredPoint(point);
        m_bFeatureStore = 0;
        // A coordinate closer to zero than 0.00001 is taken as no position. Returning here leaves
        // a pending node set, so it waits for the next point.
        if (!stored || std::fabs(point.east) < 0.00001 || std::fabs(point.north) < 0.00001)
            return;
    } else if (!doc->ChooseSurveyPoint(&point)) {
        return;
    }
    const MapPoint3 m{point.east, point.north, point.height};
    ViewMapping view = CurrentViewMapping();
    // North is passed before east. If the view had to move, UpdateWindow repaints at once, so that
    // the line drawing below lands on a picture in the new mapping; otherwise drawing the point is
    // enough.
    if (KeepPositionInView(view, m.y, m.x, Client())) {
        SetCurrentViewMapping(view);
        Invalidate(FALSE);
        UpdateWindow();
    } else {
        CClientDC dc(this);
        doc->DrawSurveyPoint(&dc, point);
    }

    if (node) {
        // A node ends the selected line at the point and starts the next line there: the point goes
        // to each line once.
        if (CPline *line = SelectedPline())
            ContinueFeatureLine(*line, m);
        // Must come after the old line was continued, because starting a line replaces the
        // selection.
        StartFeatureLine(m);
        m_bNodeMeasure = 0;
        bar->UpdateButtons();
        return;
    }

    switch (m_nSurveyStep) {
    case kStepSinglePoint:
        if (CheckLayerOpen(bar->m_nLayer) &&
            doc->AddDian(bar->m_dCode, bar->m_nLayer, 1, m.x, m.y, m.height, 0.0))
            RecordNewEntity(MapEntityDian);
        break;
    case kStepNewLine:
        // The point was taken before this test, so a closed layer refuses only the line.
        if (!CheckLayerOpen(bar->m_nLayer)) {
            platform::ShowMessageBox(L"当前图层未开启！", platform::GetAppMessageCaption(),
                                     MB_OK | MB_ICONINFORMATION);
            return;
        }
        StartFeatureLine(m);
        break;
    case kStepBeyondCorner:
        // On failure the step stays at beyond corner, so another point can be tried.
        if (!AddSkippedCorner(m, MapDrawErase))
            return;
        break;
    case kStepContinueLine:
        if (CPline *line = SelectedPline())
            ContinueFeatureLine(*line, m);
        break;
    default:
        break;
    }
    if (g_pFeatureBar == bar)
        bar->UpdateButtons();
}

// Adds m to the line. A four-point line gets it through AppendPlineVertex, whatever m_bReverse
// says; any other line gets it at the working end with an undo step for the vertex alone.
void CQuarnoView::ContinueFeatureLine(CPline &line, const MapPoint3 &m) {
    CQuarnoDoc *doc = GetDocument();
    if (!doc)
        return;
    DrawEntity(&line, MapDrawErase);
    ++m_nToolPointCount;
    if (line.m_nKind == kFourPointLine) {
        doc->LogEdit(UNDO_MODIFY, MapEntityPline, g_nSelIndex);
        {
            CClientDC dc(this);
            doc->AppendPlineVertex(g_nSelIndex, VertexOf(m), &dc);
        }
        doc->OnEntityChanged(MapEntityPline);
        // The same count as the taps: three points of the feature under three-point placing, four
        // under four-point placing.
        if (m_nToolPointCount >= (doc->m_graph.ThreePoint == 0 ? 2 : 3)) {
            // The first point left the count at 0. With ThreePoint at 0 the line is complete at a
            // count of 2, its third point; otherwise at 3, its fourth. The selection is dropped so
            // that the next point starts another line.
            m_bReverse = 0;
            ClearSelection();
            m_nToolPointCount = 0;
            m_nSurveyStep = kStepNewLine;
        }
        return;
    }
    AddAtWorkingEnd(line, VertexOf(m));
    // Logged after the insertion, with the index the vertex has now.
    doc->LogVertexAdded(g_nSelIndex, m_bReverse ? 0 : line.GetUpperBound());
    doc->OnEntityChanged(MapEntityPline);
    DrawEntity(&line, MapDrawHighlight);
}

// ---- The offset point ----------------------------------------------------------------------------------

void CQuarnoView::OpenOffsetPointWindow() {
    // There is one offset window at a time: an existing one is brought to the front with what it
    // holds, and the measuring mode is set again.
    if (g_pOffsetPointDlg) {
        g_pOffsetPointDlg->ShowWindow(SW_SHOW);
        g_pOffsetPointDlg->SetForegroundWindow();
        m_nMeasureMode = kMeasureFeatureOffset;
        return;
    }
    auto *dlg = new CFeatureOffsetDlg(*this);
    // A selected line supplies its end segment: the second point is the working end and the first
    // its neighbour, so the direction runs out of the line.
    if (const CPline *line = SelectedPline(); line && line->GetVertexCount() >= 2) {
        const int n = line->GetUpperBound();
        dlg->m_bHasLine = 1;
        dlg->m_second = PointOf(line->GetVertex(m_bReverse ? 0 : n));
        dlg->m_first = PointOf(line->GetVertex(m_bReverse ? 1 : n - 1));
    }
    // If the window does not open, neither the global nor the measuring mode is touched.
    if (!dlg->Open()) {
        delete dlg;
        return;
    }
    g_pOffsetPointDlg = dlg;
    m_nMeasureMode = kMeasureFeatureOffset;
}

void CQuarnoView::OffsetPointTap(CPoint tap) {
    if (!g_pOffsetPointDlg)
        return;
    const PickResult pick = PickPoint(tap.x, tap.y);
    g_pOffsetPointDlg->TakeMapPoint(MapPoint3{pick.east, pick.north, pick.height}, pick.code);
}

// Computes a point from p1, p2, angle and distance and joins it to the selected line. With nothing
// selected and no line in the slot, it starts a line at p2 and leads it to the new point. In other
// cases no point is added.
void CQuarnoView::AddOffsetPoint(const MapPoint3 &p1, const MapPoint3 &p2, double angle, double distance) {
    CQuarnoDoc *doc = GetDocument();
    if (!doc || !g_pFeatureBar)
        return;
    const MapPoint3 p = OffsetPoint(p1, p2, angle, distance);
    MarkEdited();
    // Each constructed vertex is also stored as a survey point with its own number, marked by its
    // attribute, logged for undo and drawn.
    auto addSurveyPoint = [&](const MapPoint3 &at) {
        CSurveyPoint point;
        point.number = ++g_nLastPointNumber;
        point.east = at.x;
        point.north = at.y;
        point.attribute = kConstructedPointAttribute;
        g_surveyPoints.Add(point);
        doc->LogSurveyPointEdit(7, 1, g_surveyPoints.GetSize() - 1, point);
        CClientDC dc(this);
        doc->DrawSurveyPoint(&dc, point);
    };
    FeatureSlot &slot = g_featureSlots[g_pFeatureBar->m_nSlot];
    if (CPline *line = SelectedPline()) {
        DrawEntity(line, MapDrawErase);
        AddAtWorkingEnd(*line, VertexOf(p));
        doc->LogVertexAdded(g_nSelIndex, m_bReverse ? 0 : line->GetUpperBound());
        doc->OnEntityChanged(MapEntityPline);
        // The line's vertex and the survey point are separate undo steps, the point being the
        // later one.
        addSurveyPoint(p);
        if (!RecentreIfOutside(p.x, p.y))
            DrawEntity(line, MapDrawHighlight);
    } else if (!SelectedEntity() && slot.lineIndex < 0) {
        // Without this test, an offset that ends where it began would start a line with a segment
        // of no length.
        if (p.x == p2.x && p.y == p2.y)
            return;
        MapPoint3 start = p2;
        start.height = 0.0;
        StartFeatureLine(start);
        addSurveyPoint(start);
        // Nothing was selected before, so null here means that no line was started, and the offset
        // point is not added.
        if (CPline *started = SelectedPline()) {
            addSurveyPoint(p);
            started->AddVertex(VertexOf(p));
            doc->LogVertexAdded(g_nSelIndex, started->GetUpperBound());
            doc->OnEntityChanged(MapEntityPline);
            DrawEntity(started, MapDrawHighlight);
        }
    }
    if (g_pFeatureBar)
        g_pFeatureBar->UpdateButtons();
}

// ---- Taps on the map with the bar open -----------------------------------------------------------------

void CQuarnoView::FeatureSurveyTap(CPoint tap) {
    CQuarnoDoc *doc = GetDocument();
    CFeatureSurveyBar *bar = g_pFeatureBar;
    if (!doc || !bar)
        return;
    // Brings the bar's control contents into its members first, as the layer, code and segment
    // kind are read from them below.
    bar->UpdateData(TRUE);
    const PickResult pick = PickPoint(tap.x, tap.y);
    const MapPoint3 s{pick.east, pick.north, pick.height};
    switch (m_nSurveyStep) {
    case kStepContinueLine:
        TapContinueLine(tap, s);
        break;
    case kStepTakeFeature:
        TapTakeFeature(tap, s);
        break;
    case kStepBeyondCorner:
        // Taps undraw the line as a highlighted one, where the measured points use the plain erase
        // mode.
        AddSkippedCorner(s, MapDrawHighlightErase);
        break;
    case kStepSinglePoint:
        if (CheckLayerOpen(bar->m_nLayer) &&
            doc->AddDian(bar->m_dCode, bar->m_nLayer, 1, s.x, s.y, s.height, 0.0))
            RecordNewEntity(MapEntityDian);
        break;
    case kStepNewLine:
        if (CheckLayerOpen(bar->m_nLayer))
            StartFeatureLine(s);
        break;
    default:
        break;
    }
    if (g_pFeatureBar == bar)
        bar->UpdateButtons();
}

// Makes the tapped entity the bar's current feature. A tap that hits nothing keeps the selection,
// slot and step; entities other than lines and points are selected but do not enter the slot.
void CQuarnoView::TapTakeFeature(CPoint tap, const MapPoint3 &s) {
    CQuarnoDoc *doc = GetDocument();
    CFeatureSurveyBar *bar = g_pFeatureBar;
    int type = 0, index = -1;
    if (CMapEntity *hit = doc->HitTestEntities(tap.x, tap.y, &type, &index)) {
        Select(type, index);
        FeatureSlot &slot = g_featureSlots[bar->m_nSlot];
        if (auto *line = dynamic_cast<CPline *>(hit); line && line->GetVertexCount() > 0) {
            // The slot takes over the line's code as well as its index, so lines started from this
            // slot later carry the same code.
            slot = FeatureSlot{1, index, line->m_dCode};
            const PlineVertex first = line->GetVertex(0);
            const PlineVertex last = line->GetVertex(line->GetUpperBound());
            const double toFirst = std::hypot(s.x - first.east, s.y - first.north);
            const double toLast = std::hypot(s.x - last.east, s.y - last.north);
            // The end nearer to the tap becomes the working end. At 3 from the first vertex and 8
            // from the last, m_bReverse is 1; equal distances also choose the first vertex.
            m_bReverse = toFirst > toLast ? 0 : 1;
            RecentreIfOutside(last.east, last.north);
            m_nSurveyStep = kStepContinueLine;
        } else if (dynamic_cast<CDian *>(hit)) {
            // The step stays at taking a feature, so the next tap can pick another one.
            slot = FeatureSlot{0, index, hit->m_dCode};
        }
    }
    bar->LoadSlot();
}

// Adds the tapped point to the selected line, as a straight segment or as an arc depending on the
// bar's segment kind. Closed and empty lines are left alone.
void CQuarnoView::TapContinueLine(CPoint tap, const MapPoint3 &s) {
    CQuarnoDoc *doc = GetDocument();
    CFeatureSurveyBar *bar = g_pFeatureBar;
    CPline *line = SelectedPline();
    if (!line || line->m_nClosed == 1 || line->GetVertexCount() == 0)
        return;
    const int index = g_nSelIndex;
    DrawEntity(line, MapDrawHighlightErase);
    ++m_nToolPointCount;
    const bool twoPoint = line->m_nKind == kTwoPointLine;
    const bool fourPoint = line->m_nKind == kFourPointLine;
    if (twoPoint || fourPoint) {
        doc->LogEdit(UNDO_MODIFY, MapEntityPline, index);
        doc->AppendPlineVertex(index, VertexOf(s), nullptr);
        doc->OnEntityChanged(MapEntityPline);
        const bool threePoint = doc->m_graph.ThreePoint != 0;
        // A two-point line is complete with its second point. A four-point line ends at a count of
        // 2, three points in all, when ThreePoint is 0, and otherwise at 3, four points in all.
        const bool complete =
            twoPoint || (!threePoint && m_nToolPointCount == 2) || (threePoint && m_nToolPointCount == 3);
        if (complete) {
            m_bReverse = 0;
            ClearSelection();
            m_nToolPointCount = 0;
            m_nSurveyStep = kStepNewLine;
            DrawEntity(line, MapDrawNormal);
        } else {
            DrawEntity(line, MapDrawHighlight);
        }
        MarkEdited();
        return;
    }
    // Other lines have no set number of points, so the count is taken back; here it serves only to
    // tell the two taps of a three-point arc apart.
    --m_nToolPointCount;
    const int n = line->GetUpperBound();
    const PlineVertex b = line->GetVertex(m_bReverse ? 0 : n);
    // A tap exactly on the working end adds no vertex, which keeps segments of no length out of
    // the line.
    if (s.x != b.east || s.y != b.north) {
        const bool hasNeighbour = n >= 1;
        const PlineVertex p = hasNeighbour ? line->GetVertex(m_bReverse ? 1 : n - 1) : b;
        double bulge = 0.0;
        bool arc = false;
        if (hasNeighbour && bar->m_nSegmentKind == 1) {
            // The stored bulge belongs to the segment from the lower index: run backwards when reversed.
            const double previous = m_bReverse ? -line->GetVertex(0).bulge : line->GetVertex(n - 1).bulge;
            // The new arc leaves the old end in the direction the last segment arrives. After a
            // straight segment the neighbour gives that direction; after an arc a point on its
            // tangent is needed. Read backwards, a stored bulge of 0.4 counts as -0.4.
            const MapPoint3 t =
                previous == 0.0 ? PointOf(p) : TangentPointOfArc(PointOf(p), PointOf(b), previous);
            // When no arc can be computed, the bulge of 0 makes the segment straight.
            bulge = TangentArcBulge(t, PointOf(b), s).value_or(0.0);
            arc = true;
            m_nToolPointCount = 0;
        } else if (hasNeighbour && bar->m_nSegmentKind == 2) {
            // The count alternates between 1 for the arc's middle point and 0 for its end point.
            m_nToolPointCount = (m_nToolPointCount + 1) % 2;
            if (m_nToolPointCount == 1) {
                // The arc's middle point: marked, the line unchanged until its end is tapped.
                m_toolPoints[0] = MapPoint2{s.x, s.y};
                m_toolHeights[0] = s.height;
                CClientDC dc(this);
                dc.SetPixel(tap.x, tap.y, RGB(0, 0, 0));
                DrawEntity(line, MapDrawHighlight);
                // Returns without marking an edit, as only the middle point has been noted so far.
                return;
            }
            const MapPoint3 middle{m_toolPoints[0].east, m_toolPoints[0].north, m_toolHeights[0]};
            bulge = ThreePointArcBulge(PointOf(b), middle, s).value_or(0.0);
            arc = true;
        } else {
            // Going back to straight segments forgets a middle point that was still waiting for
            // its end.
            m_nToolPointCount = 0;
        }
        // The tap logs the vertex it adds, and the arc's bulge it gives the old end when the line grows
        // forwards: one step the size of the change, however long the line.
        std::vector<LineChange> changes;
        PlineVertex v = VertexOf(s);
        if (m_bReverse) {
            // The new vertex becomes index 0 and so holds the bulge of the segment. It was
            // computed from the old end to the tap but is stored the other way round, hence the
            // sign: 0.4 becomes -0.4.
            v.bulge = -bulge;
            line->m_vertices.insert(line->m_vertices.begin(), v);
        } else {
            if (arc) {
                // Recorded before the bulge is overwritten, so that undo can give the old end its
                // former value. Going forwards, the old end is the segment's lower index and holds
                // the bulge.
                changes.push_back(LineVertexChanged(*line, n));
                line->m_vertices[std::size_t(n)].bulge = bulge;
            }
            line->AddVertex(v);
        }
        changes.push_back(LineVertexAdded(*line, m_bReverse ? 0 : line->GetUpperBound()));
        // A lone vertex is logged as such; a vertex with a changed bulge goes in as one step, so a
        // single undo takes back both.
        if (changes.size() == 1)
            doc->LogVertexAdded(index, changes.front().at);
        else
            doc->LogLineChanges(index, changes);
        doc->OnEntityChanged(MapEntityPline);
    }
    DrawEntity(line, MapDrawHighlight);
    MarkEdited();
}
