/*
 * Paints the map window and answers its commands, timers and receiver messages. A paint builds the
 * whole picture in an off-screen bitmap and copies it over at once, while a new position is drawn
 * straight onto the window in inverting ink, erasing the previous marker and navigation line by
 * drawing them again. For that the view remembers both shapes as last drawn, and a paint renews
 * them. Panning and zooming change a mapping held in globals, with earlier values kept for a paint
 * that finds the new view beyond its limits. The parent frame has to be found in OnInitialUpdate
 * before a paint shows anything, and it is let go again when the window is destroyed.
 */
#include "quarno/view/CQuarnoView.h"

#include "common/ui/CColourLabel.h"
#include "common/ui/CFileOpenDlg.h"
#include "common/ui/CFileSaveDlg.h"
#include "geodesy/GeodesyConstants.h"
#include "mapmodel/CSurveyPoint.h"
#include "mapmodel/CSurveyPointArray.h"
#include "platform/MessageBox.h"
#include "platform/ui/CBitmap.h"
#include "platform/ui/CBrush.h"
#include "platform/ui/CClientDC.h"
#include "platform/ui/CDC.h"
#include "platform/ui/CFont.h"
#include "platform/ui/CPen.h"
#include "platform/ui/TextInRoom.h"
#include "quarno/res/QuarnoResource.h"
#include "quarno/shell/CMainFrame.h"
#include "quarno/shell/CQuarnoDoc.h"
#include "quarno/shell/CReceiverLineDispatcher.h"
#include "quarno/shell/ClearMap.h"
#include "quarno/shell/ShellGlobals.h"
#include "quarno/view/CFeatureSurveyBar.h"
#include "quarno/view/CSlopeDlg.h"
#include "quarno/view/CSymbolSetDlg.h"
#include "quarno/view/MapExtent.h"
#include "quarno/view/NavigationTexts.h"
#include "receiver/CReceiverLink.h"

#include <algorithm>
#include <cmath>

// The last position received, set by OnReceiverStatus before it draws. DrawNavigationLine takes
// its starting end from here, in paints as well, so the values stay in place when the position is
// lost.
double g_dCurNorth = 0.0;
double g_dCurEast = 0.0;

namespace {

constexpr UINT SecondMs = 1000;
constexpr UINT PositionAgeMs = 500;
// Ten half-second ticks (5 s) without a position: there is no current position.
constexpr int kNoCurrentPositionTicks = 10;
constexpr const wchar_t *kNoDataText = L"无数据";
constexpr int MarkerOuterRadius = 8;
constexpr int MarkerInnerRadius = 2;
constexpr int MarkerDotHalf = 2;
constexpr int PanelInset = 6;
constexpr int CornerFontHeight = 12;
constexpr int LinkFontHeight = 14;
constexpr int NorthFontHeight = 14;
constexpr double LinkBarStep = 1.6; // pixels each signal bar rises over the one before
constexpr int CornerFontWidth = 6;
constexpr int CornerFontWeight = 100;
constexpr UINT CodeComboDroppedWidth = 120;

// A circle as a closed chain of 2 pi r segments, so that it is outlined only (no fill).
void DrawCircle(CDC *dc, int x, int y, int r) {
    // The number of segments follows the circumference, about one per pixel: radius 8 gives
    // int(50.27) = 50 segments, radius 2 gives 12.
    const int k = int(2.0 * r * geodesy::kPi);
    if (k < 1) {
        // A radius of 0 gives no segments. The line to where the pen already stands has no length,
        // and leaving here keeps k = 0 away from the division below.
        const CPoint here = dc->GetCurrentPosition();
        dc->LineTo(here.x, here.y);
        return;
    }
    for (int i = 0; i <= k; ++i) {
        // The remainder brings the last step (i == k) back to angle 0, so the closing point is
        // computed exactly like the first and rounding cannot leave a gap. The sine is subtracted
        // below because client y grows downwards.
        const double a = geodesy::kTwoPi * (i % k) / k;
        const int px = x + int(r * std::cos(a));
        const int py = y - int(r * std::sin(a));
        if (i == 0)
            dc->MoveTo(px, py);
        else
            dc->LineTo(px, py);
    }
}

// The marker in inverting ink: drawing it twice removes it.
void DrawMarkerShape(CDC *dc, const PositionMarker &marker) {
    // The count selects the shape: 1 is a pair of circles round points[0], 4 is a dot at points[0]
    // with a triangle through the other three. An empty marker draws nothing, which lets
    // DrawPositionMarker "erase" before there has been a first one.
    const ClientPoint &p = marker.points[0];
    if (marker.count == 1) {
        DrawCircle(dc, p.x, p.y, MarkerOuterRadius);
        DrawCircle(dc, p.x, p.y, MarkerInnerRadius);
    } else if (marker.count == 4) {
        dc->Ellipse(p.x - MarkerDotHalf, p.y - MarkerDotHalf, p.x + MarkerDotHalf, p.y + MarkerDotHalf);
        const POINT triangle[] = {{marker.points[1].x, marker.points[1].y},
                                  {marker.points[2].x, marker.points[2].y},
                                  {marker.points[3].x, marker.points[3].y}};
        dc->Polygon(triangle, 3);
    }
}

constexpr COLORREF NorthArrowColour = RGB(0, 128, 128);
constexpr double PixelsPerInch = 96.0; // the device screen's logical pixels per inch
constexpr double CentimetresPerInch = 2.54;
constexpr double ScaleBarCentimetres = 1.25;

// The text mode an overlay draws its words in, whatever the painters before it left in the context: on the
// map without a box (the map's entities set the background mode to opaque after their labels, and the
// scale bar's black half sets the background colour), in the given colour; both put back afterwards.
class OverlayText {
public:
    // Both setters return the value they replace, and the members keep these for the destructor.
    // The object must therefore end before the device context does, and nested ones must end in
    // reverse order, as scopes give.
    OverlayText(CDC *dc, COLORREF colour)
        : m_dc(dc), m_mode(dc->SetBkMode(TRANSPARENT)), m_colour(dc->SetTextColor(colour)) {}
    ~OverlayText() {
        m_dc->SetTextColor(m_colour);
        m_dc->SetBkMode(m_mode);
    }
    // A copy would put the old mode and colour back a second time, possibly in the middle of
    // another painter's work.
    OverlayText(const OverlayText &) = delete;
    OverlayText &operator=(const OverlayText &) = delete;

private:
    CDC *m_dc;
    int m_mode;
    COLORREF m_colour;
};

// The north arrow at the top right of the panel (r its right, t its top): its right half filled, "北"
// below it in a bold 14-pixel font.
void DrawNorthArrow(CDC *dc, int r, int t) {
    const OverlayText text(dc, RGB(0, 0, 0));
    CFont font;
    font.CreateFont(NorthFontHeight, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, L"System");
    CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    CBrush brush(NorthArrowColour);
    // The previous font, pen and brush are kept and selected again below, because GDI does not
    // delete an object that is still selected into a context, and these three are destroyed at the
    // end of the function.
    CFont *oldFont = dc->SelectObject(&font);
    CPen *oldPen = dc->SelectObject(&pen);
    CBrush *oldBrush = dc->SelectObject(&brush);
    const POINT right[] = {{r - 10, t + 2}, {r - 4, t + 20}, {r - 10, t + 14}};
    dc->Polygon(right, 3);
    dc->ExtTextOut(r - 16, t + 20, ETO_OPAQUE, nullptr, L"北");
    // The former brush returns before the left half is drawn, so only the right half gets the
    // arrow colour. The pen stays selected, as it outlines both halves.
    dc->SelectObject(oldBrush);
    const POINT left[] = {{r - 10, t + 2}, {r - 16, t + 20}, {r - 10, t + 14}};
    dc->Polygon(left, 3);
    dc->SelectObject(oldPen);
    dc->SelectObject(oldFont);
}

// The scale bar at the bottom right: 1.25 cm of screen, half of it black, with its length in metres.
void DrawScaleBar(CDC *dc, const CRect &client) {
    // 96 / 2.54 * 1.25 is about 47.24 pixels. The map scale is metres per pixel, so at 0.5 the
    // label reads 23.62. The bar itself is int(47.24) = 47 pixels wide, starts 70 pixels from the
    // right edge, and its black half is 23 wide.
    const double c = PixelsPerInch / CentimetresPerInch * ScaleBarCentimetres;
    const double metres = c * g_dMapScale;
    const int left = client.right - int(1.5 * c);
    const int right = left + int(c);
    dc->Rectangle(left, client.bottom - 10, right, client.bottom - 4);
    dc->FillSolidRect(left, client.bottom - 10, (right - left) / 2, 6, RGB(0, 0, 0));
    CString text;
    text.Format(L"%.2lf米", metres);
    CRect box(client.right - int(2 * c), client.bottom - 22, client.right, client.bottom - 12);
    const OverlayText mode(dc, RGB(0, 0, 0));
    dc->DrawText(text, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

} // namespace

// A range whose two ends are the same id serves to pass the id on: OnToolCommand and OnCogoCommand
// are shared by many commands and receive the id as their argument, which a plain ON_COMMAND
// handler does not. A new tool needs its own entry here to reach the shared handler.
BEGIN_MESSAGE_MAP(CQuarnoView, CView)
ON_COMMAND(ID_STORE_TARGET_POINT, OnStoreTargetPoint)
ON_COMMAND(ID_FEATURE_SURVEY, OnFeatureSurvey)
ON_WM_SIZE()
ON_WM_DESTROY()
ON_WM_TIMER()
ON_COMMAND(ID_ZOOM_OUT, OnZoomOut)
ON_COMMAND(ID_ZOOM_IN, OnZoomIn)
ON_COMMAND(ID_CENTER_ON_POSITION, OnCenterOnPosition)
ON_COMMAND(ID_WHOLE_MAP, OnZoomAll)
ON_COMMAND(ID_UNDO, OnUndo)
ON_COMMAND(ID_REDO, OnRedo)
ON_COMMAND(ID_SURVEY_TRACK, OnToggleTrack)
ON_COMMAND(ID_CLEAR_MAP, OnClearMap)
ON_CBN_SELCHANGE(IDC_FEATURE_CLASS, OnCodeSelChange)
ON_COMMAND(ID_SYMBOL_SETTINGS, OnSymbolSettings)
ON_COMMAND_RANGE(ID_COGO_OFFSET, ID_COGO_OFFSET, OnCogoCommand)
ON_COMMAND_RANGE(ID_COGO_FOOT, ID_COGO_MIRROR, OnCogoCommand)
ON_COMMAND_RANGE(ID_COGO_PERPENDICULAR_SIDE, ID_COGO_PERPENDICULAR_SIDE, OnCogoCommand)
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_COMMAND_RANGE(ID_TOOL_POINT, ID_TOOL_POINT, OnToolCommand)
ON_COMMAND_RANGE(ID_TOOL_PLINE, ID_TOOL_PLINE, OnToolCommand)
ON_COMMAND_RANGE(ID_TOOL_CURVE, ID_TOOL_CURVE, OnToolCommand)
ON_COMMAND_RANGE(ID_TOOL_CIRCLE, ID_TOOL_CIRCLE, OnToolCommand)
ON_COMMAND_RANGE(ID_TOOL_ARC, ID_TOOL_ARC, OnToolCommand)
ON_COMMAND_RANGE(ID_TOOL_CLOSED_PLINE, ID_TOOL_CLOSED_PLINE, OnToolCommand)
ON_COMMAND_RANGE(ID_TOOL_CLOSED_CURVE, ID_TOOL_CLOSED_CURVE, OnToolCommand)
ON_COMMAND_RANGE(ID_TOOL_PARALLELOGRAM, ID_TOOL_PARALLELOGRAM, OnToolCommand)
ON_COMMAND_RANGE(ID_TOOL_TEXT, ID_TOOL_TEXT, OnToolCommand)
ON_COMMAND_RANGE(ID_TOOL_DELETE, ID_TOOL_DELETE, OnToolCommand)
ON_COMMAND_RANGE(ID_TOOL_MOVE, ID_TOOL_MOVE, OnToolCommand)
ON_COMMAND_RANGE(ID_TOOL_COPY, ID_TOOL_COPY, OnToolCommand)
ON_COMMAND_RANGE(ID_TOOL_OFFSET, ID_TOOL_OFFSET, OnToolCommand)
ON_COMMAND_RANGE(ID_TOOL_ROTATE, ID_TOOL_ROTATE, OnToolCommand)
ON_COMMAND_RANGE(ID_TOOL_BREAK, ID_TOOL_BREAK, OnToolCommand)
ON_COMMAND_RANGE(ID_TOOL_VERTEX_DRAG, ID_TOOL_VERTEX_DRAG, OnToolCommand)
ON_COMMAND_RANGE(ID_TOOL_VERTEX_INSERT, ID_TOOL_VERTEX_INSERT, OnToolCommand)
ON_COMMAND_RANGE(ID_TOOL_VERTEX_DELETE, ID_TOOL_VERTEX_DELETE, OnToolCommand)
ON_COMMAND_RANGE(ID_DRAW_TOOL_BUTTON, ID_DRAW_TOOL_BUTTON, OnToolCommand)
ON_COMMAND_RANGE(ID_TOOL_TAKE_CODE, ID_TOOL_TAKE_CODE, OnToolCommand)
ON_COMMAND(ID_TOOL_RESET, OnToolReset)
ON_COMMAND(ID_SELECT_POINT_BY_NAME, OnSelectPointByName)
ON_COMMAND(ID_LAYER_SETTINGS, OnLayerSettings)
ON_COMMAND(ID_POINT_LABELS, OnPointDisplay)
ON_COMMAND(ID_MAP_INFO, OnGraphInfo)
ON_COMMAND(ID_NATURAL_SLOPE, OnNaturalSlope)
ON_COMMAND(ID_INPUT_COORDINATES, OnCoordInput)
ON_COMMAND(ID_PAN_MODE, OnPanMode)
ON_COMMAND(ID_ZOOM_WINDOW_MODE, OnZoomWindowMode)
ON_COMMAND(ID_QUERY_COORDINATES, OnQueryMode)
ON_COMMAND(ID_AZIMUTH_DISTANCE, OnAzimuthMode)
ON_COMMAND(ID_AREA_CALC, OnAreaMode)
ON_COMMAND(ID_POINT_ATTRIBUTES, OnPointAttributeMode)
ON_COMMAND(ID_IMPORT_EXCHANGE_70, OnImportExchange7)
ON_COMMAND(ID_IMPORT_EXCHANGE_2008, OnImportExchange2008)
ON_COMMAND(ID_EXPORT_VELM_COORDS, OnExportVelmCoords)
ON_COMMAND(ID_EXPORT_COORDS, OnExportCoords)
ON_COMMAND(ID_IMPORT_VELM_COORDS, OnImportVelmCoords)
ON_COMMAND(ID_PLOT_SURVEY_POINTS, OnPlotSurveyPoints)
ON_COMMAND(ID_DRAW_REGION, OnDrawRegion)
ON_UPDATE_COMMAND_UI(ID_DRAW_REGION, OnUpdateDrawRegion)
ON_COMMAND(ID_MANUAL_LINE, OnManualLineSelect)
ON_UPDATE_COMMAND_UI(ID_MANUAL_LINE, OnUpdateManualLineSelect)
ON_COMMAND(ID_MOVE_TO_BACKGROUND, OnMoveToBackground)
ON_COMMAND(ID_AREA_LAYOUT, OnAreaLayout)
ON_COMMAND(ID_STRIP_LAYOUT, OnStripLayout)
END_MESSAGE_MAP()

CQuarnoView::~CQuarnoView() {
    // OnDestroy has normally done this already. The slope window and the COGO bar are then found
    // to be null and are not deleted twice.
    CloseOverMapWindows();
    // The host is withdrawn only while it is still this view's own; one that another view has
    // registered since stays in place.
    if (MapEditHost() == &m_editHost)
        SetMapEditHost(nullptr);
    // The document holds the pointer to this view that OnInitialUpdate gave it, and may outlive
    // the view, so the pointer is taken back here.
    if (CQuarnoDoc *doc = GetDocument())
        doc->SetHost(nullptr);
}

void CQuarnoView::OnDestroy() {
    // Runs before the base class handles the message, while the view's own window still exists for
    // the windows that work through it.
    CloseOverMapWindows();
    CView::OnDestroy();
}

void CQuarnoView::CloseOverMapWindows() {
    CloseMeasureWindows();
    CloseFeatureSurvey();
    // The slope window names entities of this view's document: it goes with the view.
    if (g_pSlopeDlg) {
        // The global is emptied before the window is destroyed, so code that runs during the
        // destruction and tests g_pSlopeDlg finds no window. DestroyWindow removes the window,
        // delete the object; the view does both. The COGO bar below follows the same order.
        CSlopeDlg *slope = g_pSlopeDlg;
        g_pSlopeDlg = nullptr;
        slope->DestroyWindow();
        delete slope;
    }
    // The COGO bar stores its points through the view: it goes with it.
    if (g_pCogoToolDlg) {
        CCogoToolDlg *bar = g_pCogoToolDlg;
        g_pCogoToolDlg = nullptr;
        bar->DestroyWindow();
        delete bar;
    }
    // The frame forgets this view as its status window before the view forgets the frame. With
    // m_pFrame null, OnDraw, UpdateInfoBar and FeedNavigationBar return at once, so a late message
    // does no drawing there.
    if (m_pFrame)
        m_pFrame->SetStatusWindow(nullptr);
    m_pFrame = nullptr;
}

CQuarnoDoc *CQuarnoView::GetDocument() const {
    // Gives null when there is no document or it is of another class, so callers test the result
    // before using it.
    return dynamic_cast<CQuarnoDoc *>(CView::GetDocument());
}

void CQuarnoView::OnInitialUpdate() {
    if (CQuarnoDoc *doc = GetDocument())
        doc->SetHost(this);
    SetMapEditHost(&m_editHost);
    CView::OnInitialUpdate();
    // The frame must be the direct parent. With any other parent this stays null, the feature
    // class list is not attached and OnDraw paints nothing. It has to be set before
    // AttachCodeCombo, which takes the list from it.
    m_pFrame = dynamic_cast<CMainFrame *>(GetParent());
    AttachCodeCombo();
    if (m_pFrame)
        m_pFrame->SetStatusWindow(this);
    // OnReceiverStatus flips the phase before it draws, so the first position passes false to the
    // link indicator, the second true, and so on in turn.
    m_bBlinkPhase = 1;
    m_bFixValid = 0;
    m_solution.dPdop = 0.0;
    m_solution.nSatUsed = 0;
    m_solution.dLat = m_solution.dLon = m_solution.dHgt = 0.0;
    m_solution.nHour = m_solution.nMinute = 0;
    m_solution.dSecond = 0.0;
    m_solution.strStatus.Empty();
    m_dLastNorth = m_dLastEast = 0.0;
    m_marker = {};
    SetTimer(IDT_VIEW_SECOND, SecondMs);
    SetTimer(IDT_POSITION_AGE, PositionAgeMs);
    if (m_pFrame)
        m_pFrame->RecolourInfoBar();
    Invalidate();
}

void CQuarnoView::AttachCodeCombo() {
    // The list belongs to the frame and is subclassed once: a second call finds the window handle
    // already attached and leaves. If subclassing fails the list is not filled either.
    if (m_codeCombo.GetSafeHwnd() || !m_pFrame)
        return;
    CComboBox *combo = m_pFrame->GetFeatureClassCombo();
    if (!combo || !m_codeCombo.SubclassWindow(combo->GetSafeHwnd()))
        return;
    m_codeCombo.Fill();
    m_codeCombo.SetDroppedWidth(CodeComboDroppedWidth);
}

void CQuarnoView::OnCodeSelChange() {
    m_codeCombo.OnSelChange();
}

void CQuarnoView::OnSymbolSettings() {
    CSymbolSetDlg dlg(this);
    // Cancelling the dialog, or closing it with nothing changed, leaves the list and the
    // document's modified flag as they are.
    if (dlg.DoModal() != IDOK || !dlg.m_bChanged)
        return;
    m_codeCombo.Fill();
    // The tables reach "UseWork.pnt" and "UseWork.lin" with the next save.
    if (CQuarnoDoc *doc = GetDocument())
        doc->SetModifiedFlag(TRUE);
}

void CQuarnoView::OnSize(UINT, int cx, int cy) {
    m_nClientWidth = cx;
    m_nClientHeight = cy;
}

void CQuarnoView::OnDraw(CDC *dc) {
    if (!m_pFrame)
        return;
    // A mapping beyond the limits is replaced by the saved previous one before anything is drawn.
    // This is why the zoom, centring and whole-map commands save all three values before they
    // change the mapping, and an arrow key saves the edge it moves.
    if (!ViewWithinLimits(CurrentViewMapping(), Client()))
        SetCurrentViewMapping({g_dPrevMapScale, g_dPrevMapLeft, g_dPrevMapTop});
    // Worked out only after the mapping is settled, since the background image below is cut to
    // this window and OnArrowKey uses it for the next pan.
    g_viewWindow = ViewWindowOf(CurrentViewMapping(), Client());
    CQuarnoDoc *doc = GetDocument();
    g_nSymbolScale = SymbolScaleFor(g_dMapScale, doc ? doc->m_graph.FenFu : 0);

    CRect client;
    GetClientRect(&client);
    CDC buffer;
    buffer.CreateCompatibleDC(dc);
    CBitmap bitmap;
    // The bitmap is made compatible with the window's context and not with the buffer: a new
    // memory context holds a one-pixel monochrome bitmap, and one compatible with that would lose
    // the colours.
    bitmap.CreateCompatibleBitmap(dc, client.Width(), client.Height());
    CBitmap *previous = buffer.SelectObject(&bitmap);
    buffer.SetBkMode(TRANSPARENT);
    // A new bitmap has no defined contents, so the whole area is made white first. From here on
    // the order of the calls is the order of the layers: background image, survey points,
    // entities, grid, then the overlays.
    buffer.FillSolidRect(0, 0, client.Width() + 2, client.Height() + 2, RGB(255, 255, 255));
    if (doc && doc->m_systemParam.nUseBack) {
        const CRect area(0, 0, client.Width() + 2, client.Height() + 2);
        m_pFrame->BackgroundImage().DrawMapWindow(&buffer, area, g_viewWindow.minEast, g_viewWindow.maxNorth,
                                                  g_viewWindow.maxEast, g_viewWindow.minNorth);
    }
    if (doc) {
        for (int i = 0; i < g_surveyPoints.GetSize(); ++i) {
            // Points whose attribute is 0 are left out of the picture.
            if (g_surveyPoints.GetAttribute(i) != 0)
                doc->DrawSurveyPoint(&buffer, g_surveyPoints[i]);
        }
        doc->DrawEntities(&buffer);
        if (doc->m_graph.FenFu != 0)
            doc->DrawGrid(&buffer);
    }
    DrawLinkIndicator(&buffer, false);
    // The buffer is a fresh picture with no line on it. Forgetting the old line keeps the next
    // position from "erasing" one that is not there, which in inverting ink would draw it. In
    // point navigation the call below records the new line instead.
    m_navigationLine.reset();
    if (doc && doc->m_nNaviMode == CQuarnoDoc::kNaviModePoint)
        DrawNavigationLine(&buffer, FALSE);
    // The position stays on the map through repaints: the marker is drawn again at the last position,
    // as the shape the next position will erase.
    if (m_bFixValid && m_marker.count != 0) {
        // The shape is computed anew because the mapping may have changed since it was drawn. The
        // last position less its step gives back the position before, so the direction stays the
        // same: with north 103 and a step of 3 the marker is again built from 100 to 103.
        m_marker =
            MarkerFor(CurrentViewMapping(), m_dLastNorth - m_dMarkerStepNorth,
                      m_dLastEast - m_dMarkerStepEast, m_dLastNorth, m_dLastEast, m_solution.strStatus);
        const int oldRop = buffer.SetROP2(R2_NOT);
        DrawMarkerShape(&buffer, m_marker);
        buffer.SetROP2(oldRop);
    }
    // Over the marker, as each position draws them: a paint shows the map as the positions left it.
    DrawScaleBarAndNorthArrow(&buffer);
    dc->BitBlt(0, 0, client.Width(), client.Height(), &buffer, 0, 0, SRCCOPY);
    // The bitmap is declared after the buffer and so destroyed before it; it must be out of the
    // context by then.
    buffer.SelectObject(previous);
}

void CQuarnoView::OnArrowKey(int virtualKey) {
    ViewMapping view = CurrentViewMapping();
    double previous = 0.0;
    if (!PanByArrowKey(view, g_viewWindow, virtualKey, &previous))
        return;
    // PanByArrowKey hands back a single old value. Which edge it belongs to is found by comparing
    // the new left edge with the global one, so this must come before the new mapping is set. An
    // unchanged left edge means that the top has moved.
    if (view.left != g_dMapLeft)
        g_dPrevMapLeft = previous;
    else
        g_dPrevMapTop = previous;
    SetCurrentViewMapping(view);
    Invalidate();
}

void CQuarnoView::Zoom(bool zoomIn) {
    CQuarnoDoc *doc = GetDocument();
    // The old mapping is saved before it changes, both for a paint that has to fall back on it and
    // for the document's view log below.
    g_dPrevMapScale = g_dMapScale;
    g_dPrevMapLeft = g_dMapLeft;
    g_dPrevMapTop = g_dMapTop;
    const double factor = doc ? doc->m_graph.ZoomTimes : 1.5;
    SetCurrentViewMapping(ZoomAboutCentre(CurrentViewMapping(), factor, zoomIn, Client()));
    Invalidate();
    if (doc)
        doc->LogViewChange(g_dPrevMapLeft, g_dPrevMapTop, g_dPrevMapScale);
}

void CQuarnoView::OnZoomIn() {
    Zoom(true);
}

void CQuarnoView::OnZoomOut() {
    Zoom(false);
}

void CQuarnoView::OnCenterOnPosition() {
    g_dPrevMapScale = g_dMapScale;
    g_dPrevMapLeft = g_dMapLeft;
    g_dPrevMapTop = g_dMapTop;
    // In the solution dX is north and dY east, the same order in which OnReceiverStatus reads
    // them.
    SetCurrentViewMapping(CentreOn(CurrentViewMapping(), m_solution.dX, m_solution.dY, Client()));
    Invalidate();
}

void CQuarnoView::OnZoomAll() {
    CQuarnoDoc *doc = GetDocument();
    if (!doc)
        return;
    const std::optional<MapExtent> extent =
        ShownMapExtent(doc->GetEntities(), g_surveyPoints, g_nPointLabelMode > 0);
    // With nothing to show there is no extent, and the present view stays.
    if (!extent)
        return;
    const auto [minEast, minNorth, maxEast, maxNorth] = *extent;
    g_dPrevMapScale = g_dMapScale;
    g_dPrevMapLeft = g_dMapLeft;
    g_dPrevMapTop = g_dMapTop;
    const ClientSize client = Client();
    // The scale is worked out in single precision, as the handheld does.
    const float sx = float((maxEast - minEast) / (client.width - 10));
    const float sy = float((maxNorth - minNorth) / (client.height - 10));
    ViewMapping view = CurrentViewMapping();
    // The larger scale makes both directions fit, and the 10 pixels taken off leave a margin of 5
    // on each side. For an extent of 460 m by 200 m in a client of 240 by 320 pixels, 460 / 230 =
    // 2 beats 200 / 310 = 0.65, so the scale is 2 m per pixel.
    const double scale = double(std::max(sx, sy));
    // A single point has no width or height and gives 0. The present scale is then kept and the
    // point is only centred.
    if (scale > 0.0)
        view.scale = scale;
    // The edges are set half a client away from the centre of the extent, using the scale chosen
    // above. The top is added where the left is subtracted, because north grows upwards on the
    // map.
    view.left = (minEast + maxEast) / 2 - client.width * view.scale / 2;
    view.top = (minNorth + maxNorth) / 2 + client.height * view.scale / 2;
    SetCurrentViewMapping(view);
    Invalidate();
    doc->LogViewChange(g_dPrevMapLeft, g_dPrevMapTop, g_dPrevMapScale);
}

void CQuarnoView::OnUndo() {
    // A result of 0 leaves selection and picture untouched. Otherwise the indices that have lost
    // their entity are dropped before the map is drawn again.
    if (CQuarnoDoc *doc = GetDocument(); doc && doc->Undo() != 0) {
        ForgetEntitiesGone();
        RedrawNow();
    }
}

void CQuarnoView::OnRedo() {
    if (CQuarnoDoc *doc = GetDocument(); doc && doc->Redo() != 0) {
        ForgetEntitiesGone();
        RedrawNow();
    }
}

// An undone addition takes the entity out of its list: neither the selection nor a feature slot may keep
// its index, which the next entity added to that list takes.
void CQuarnoView::ForgetEntitiesGone() {
    CQuarnoDoc *doc = GetDocument();
    if (!doc)
        return;
    // Each holder marks "none" in its own way: the selection sets type and index to -1, a feature
    // slot sets its line index to -1, and the slope window sets only the type to 0, since its
    // index counts only while the type is above 0.
    if (g_nSelType > 0 && g_nSelIndex >= 0 && !doc->GetEntity(g_nSelType, g_nSelIndex)) {
        g_nSelType = -1;
        g_nSelIndex = -1;
    }
    for (FeatureSlot &slot : g_featureSlots)
        if (slot.lineIndex >= 0 && !doc->GetEntity(MapEntityPline, slot.lineIndex))
            slot.lineIndex = -1;
    // Nor the slope window a top or foot line.
    if (CSlopeDlg *slope = g_pSlopeDlg) {
        if (slope->m_nTopType > 0 && !doc->GetEntity(slope->m_nTopType, slope->m_nTopIndex))
            slope->m_nTopType = 0;
        if (slope->m_nBottomType > 0 && !doc->GetEntity(slope->m_nBottomType, slope->m_nBottomIndex))
            slope->m_nBottomType = 0;
    }
}

// Paints at once through a context of its own, without waiting for a paint message. OnDraw can be
// called this way because it builds the full picture itself and only copies it to the context it
// is given.
void CQuarnoView::RedrawNow() {
    CClientDC dc(this);
    OnDraw(&dc);
}

// Cancelling, or confirming without a name, returns false and leaves path as it was, so the caller
// may use path only after true. The two choosers below keep the same rule.
bool CQuarnoView::ChooseMapFileToSave(const CString &folder, CString &path) {
    CFileSaveDlg dlg(this);
    dlg.SetFilter(L"*.map");
    dlg.SetInitialPath(folder);
    if (dlg.DoModal() != IDOK || dlg.GetPathName().IsEmpty())
        return false;
    path = dlg.GetPathName();
    return true;
}

bool CQuarnoView::ChooseMapFileToOpen(const CString &folder, CString &path) {
    CFileOpenDlg dlg(this);
    dlg.AddFilter(L"*.map");
    dlg.SetInitialPath(folder);
    if (dlg.DoModal() != IDOK || dlg.GetPathName().IsEmpty())
        return false;
    path = dlg.GetPathName();
    return true;
}

bool CQuarnoView::ChooseProcessFile(CString &path) {
    CFileOpenDlg dlg(this);
    dlg.AddFilter(L"*.mop");
    dlg.AddFilter(L"*.*");
    if (CQuarnoDoc *doc = GetDocument())
        dlg.SetInitialPath(doc->m_strGraphFolder);
    if (dlg.DoModal() != IDOK || dlg.GetPathName().IsEmpty())
        return false;
    path = dlg.GetPathName();
    return true;
}

void CQuarnoView::OnToggleTrack() {
    if (CQuarnoDoc *doc = GetDocument())
        doc->m_graph.bSurveyTrack = doc->m_graph.bSurveyTrack ? 0 : 1;
}

// Every receiver message sets the age back to 0 in OnReceiverStatus, so it counts the ticks since
// the last message. Ageing runs only while a position is valid. Timers without a branch here just
// go on to the base class.
void CQuarnoView::OnTimer(UINT_PTR id) {
    CQuarnoDoc *doc = GetDocument();
    if (id == IDT_AUTOSAVE && doc && doc->IsModified())
        doc->AutoSave();
    else if (id == IDT_POSITION_AGE && doc && m_bFixValid) {
        ++doc->m_nPositionAge;
        // The receiver is gone, or has sent no position for a while: the last one is no longer where the
        // surveyor stands.
        if (QuarnoReceiverLink().PortLost() || doc->m_nPositionAge >= kNoCurrentPositionTicks)
            ShowNoCurrentPosition();
    }
    CView::OnTimer(id);
}

void CQuarnoView::SetAutoSaveTimer(UINT periodMs) {
    // A repeated call starts the period again from the beginning, with the new length.
    KillTimer(IDT_AUTOSAVE);
    SetTimer(IDT_AUTOSAVE, periodMs);
}

void CQuarnoView::InvalidateView() {
    Invalidate();
}

// Any warning other than Meridian is treated as the scale warning, so a further kind would need a
// branch of its own. Before the frame or its dispatcher exists the call does nothing.
void CQuarnoView::ClearParamWarning(ParamWarning warning) {
    CReceiverLineDispatcher *dispatcher = m_pFrame ? m_pFrame->GetDispatcher() : nullptr;
    if (!dispatcher)
        return;
    if (warning == ParamWarning::Meridian)
        dispatcher->ClearMeridianAcknowledged();
    else
        dispatcher->ClearScaleAcknowledged();
}

void CQuarnoView::JobChanged() {
    // ShowNoCurrentPosition empties the figures but not the name. The name of the new job is
    // therefore set after it and the bar filled a second time.
    if (m_pFrame)
        m_pFrame->CloseJobWarnings();
    ShowNoCurrentPosition();
    if (CQuarnoDoc *doc = GetDocument())
        m_info.name = doc->m_strPointName.IsEmpty() ? doc->m_strNextPointName : doc->m_strPointName;
    UpdateInfoBar();
    Invalidate();
}

namespace {

// What a label of the information bar shows of a text, in the label's font and width: a figure wider than
// the label shows the overflow mark, where the label would cut it into another number.
CString ShownInLabel(CWnd &label, const CString &text) {
    // The width is measured in the label's own font where the label is a CColourLabel; for other
    // labels the context's default font is used. The created font is taken out of the context
    // again before it is destroyed.
    CClientDC dc(&label);
    CFont font;
    CFont *old = nullptr;
    if (auto *coloured = dynamic_cast<CColourLabel *>(&label)) {
        font.CreateFontIndirect(&coloured->GetLogFont());
        old = dc.SelectObject(&font);
    }
    CRect client;
    label.GetClientRect(&client);
    const CString shown = platform::TextInRoom(dc, text, client.Width());
    if (old)
        dc.SelectObject(old);
    return shown;
}

} // namespace

void CQuarnoView::UpdateInfoBar() {
    if (!m_pFrame)
        return;
    CDialogBar &bar = m_pFrame->GetInfoBar();
    // The rows refer to the texts in m_info without copying them, so the table is only good within
    // this call. A label that the bar does not have is passed over.
    const struct {
        UINT id;
        const CString &text;
    } values[] = {{IDC_INFO_NAME, m_info.name},
                  {IDC_INFO_X, m_info.x},
                  {IDC_INFO_Y, m_info.y},
                  {IDC_INFO_H, m_info.h},
                  {IDC_INFO_STATUS, m_info.status},
                  {IDC_INFO_PDOP, m_info.pdop},
                  {IDC_INFO_HRMS, m_info.hrms},
                  {IDC_INFO_VRMS, m_info.vrms},
                  {IDC_INFO_LABEL_X, m_info.labelX},
                  {IDC_INFO_LABEL_Y, m_info.labelY},
                  {IDC_INFO_LABEL_H, m_info.labelH}};
    for (const auto &v : values) {
        if (CWnd *label = bar.GetDlgItem(int(v.id)))
            bar.SetDlgItemText(int(v.id), ShownInLabel(*label, v.text));
    }
}

void CQuarnoView::OnReceiverStatus(const CGnssSolution &copy, LPARAM) {
    // Stored before anything else, because the navigation bar, the marker, the link indicator and
    // the time all read m_solution and not the argument.
    m_solution = copy;
    CQuarnoDoc *doc = GetDocument();
    if (doc)
        doc->m_nPositionAge = 0;
    // The navigation bar hears of every message, the receiver's status words too.
    if (doc)
        FeedNavigationBar(*doc);
    const CString &status = m_solution.strStatus;
    if (status == L"NODATA") {
        ShowNoCurrentPosition();
        return;
    }
    // These two words report the radio search and carry no position: only the status label
    // changes, and the marker, the last position and the validity flag stay as they were.
    if (status == L"FINDRADIO" || status == L"FIND") {
        m_info.status = status == L"FINDRADIO" ? L"搜索电台..." : L"搜索完毕";
        UpdateInfoBar();
        return;
    }
    // Every status that has not returned above counts as a position. This flag starts the ageing
    // in OnTimer and lets paints show the marker.
    m_bFixValid = 1;
    if (!doc)
        return;
    doc->m_bPositionLost = 0;
    doc->m_bNewEpoch = 1;
    const double north = m_solution.dX;
    const double east = m_solution.dY;
    // Set before the tracking step below, whose immediate paint already draws the navigation line
    // from these values.
    g_dCurNorth = north;
    g_dCurEast = east;
    // Before a point is stored the bar names the one the next store offers, the job's default point name.
    CString pointName = doc->m_strPointName.IsEmpty() ? doc->m_strNextPointName : doc->m_strPointName;
    m_info = FormatInfoTexts(m_solution, doc->m_bShowGeodetic != 0, doc->m_systemParam, pointName);

    ViewMapping view = CurrentViewMapping();
    // When tracking has moved the view, UpdateWindow forces the paint now. It redraws the old
    // marker and line under the new mapping and records them that way, so the drawing below erases
    // exactly what is on the window. A paint left until later would come after that drawing, with
    // the old shapes still placed by the former mapping.
    if (doc->m_graph.bSurveyTrack && KeepPositionInView(view, north, east, Client())) {
        SetCurrentViewMapping(view);
        Invalidate(FALSE);
        UpdateWindow();
    }
    CClientDC dc(this);
    // Texts over the map as a repaint draws them: on the map, without a background box.
    dc.SetBkMode(TRANSPARENT);
    if (doc->m_nNaviMode == CQuarnoDoc::kNaviModePoint)
        DrawNavigationLine(&dc, TRUE);
    // Must come before the last position is replaced: the marker takes its direction and its step
    // from the difference between the old and the new one. With the assignments first, both would
    // be 0.
    DrawPositionMarker(&dc, north, east);
    m_dLastNorth = north;
    m_dLastEast = east;
    m_bBlinkPhase = !m_bBlinkPhase;
    DrawLinkIndicator(&dc, m_bBlinkPhase);
    DrawScaleBarAndNorthArrow(&dc);
    DrawTime(&dc);
    UpdateInfoBar();
    ++m_nPositionsShown;
}

void CQuarnoView::OnPointRecorded() {
    CQuarnoDoc *doc = GetDocument();
    // The recorded point is drawn directly onto the window, so there has to be one.
    if (!doc || !GetSafeHwnd())
        return;
    CClientDC dc(this);
    DrawRecordedPoint(&dc, *doc);
}

void CQuarnoView::ShowNoCurrentPosition() {
    // With the flag cleared OnTimer stops ageing, so the timer reports a loss once and not again
    // at each later tick. Paints leave the marker out from now on.
    m_bFixValid = 0;
    // The bar keeps no figure of the position that is gone: "无数据" until the next position.
    m_info.status = kNoDataText;
    m_info.x.Empty();
    m_info.y.Empty();
    m_info.h.Empty();
    m_info.pdop.Empty();
    m_info.hrms.Empty();
    m_info.vrms.Empty();
    UpdateInfoBar();
    // Nor does the navigation bar guide by it, nor the receiver information measure from it.
    if (m_pFrame) {
        m_pFrame->GetNaviBar().ClearValues();
        if (IReceiverStatusWindow *info = m_pFrame->GetInfoWindow())
            info->OnPositionLost(kNoDataText);
    }
    if (CQuarnoDoc *doc = GetDocument())
        doc->m_bPositionLost = 1;
    CClientDC dc(this);
    DrawLinkIndicator(&dc, false);
}

void CQuarnoView::DrawRecordedPoint(CDC *dc, const CQuarnoDoc &doc) {
    CCoordPoint point;
    doc.GetCurrentPoint(point);
    int x = 0, y = 0;
    // MapToScreen is given the point's y first and its x second, whereas MapToClient takes north
    // before east; swapping them would mirror the point across the diagonal.
    MapToScreen(point.y, point.x, x, y);
    dc->Ellipse(x - 2, y - 2, x + 2, y + 2);
    CFont font;
    font.CreatePointFont(80, L"宋体");
    CFont *oldFont = dc->SelectObject(&font);
    // The name gets a box of 40 by 10 pixels to the right of the dot: for a point at (100, 100) it
    // runs from 105 to 145 and from 95 to 105. DrawText cuts off what goes beyond it.
    CRect box(x + 5, y - 5, x + 45, y + 5);
    dc->DrawText(point.name, &box, DT_SINGLELINE | DT_VCENTER);
    dc->SelectObject(oldFont);
}

void CQuarnoView::FeedNavigationBar(CQuarnoDoc &doc) {
    if (!m_pFrame)
        return;
    NaviBarTexts texts;
    if (doc.m_nNaviMode == CQuarnoDoc::kNaviModePoint) {
        texts = PointNavigationTexts(m_solution, doc.m_dNaviTargetNorth, doc.m_dNaviTargetEast);
    } else if (doc.m_nNaviMode == CQuarnoDoc::kNaviModeLine) {
        // The line must have the new position before the texts are made, as they are read from it.
        doc.m_naviLine.SetPosition(m_solution.dX, m_solution.dY);
        texts = LineNavigationTexts(m_solution, doc.m_naviLine);
    } else if (doc.m_nNaviMode == CQuarnoDoc::kNaviModeRegion) {
        // The region control moves the navigation line on when the position passes the end of the
        // current line; the map then shows the new current line.
        const int current = doc.m_regionNavi.m_nCurrent;
        doc.m_regionNavi.SetPosition(m_solution.dX, m_solution.dY);
        // The four labels compared below must be spelled exactly as LineNavigationTexts gives
        // them, or the coordinates, height and PDOP would be emptied too while no line is chosen.
        texts = LineNavigationTexts(m_solution, doc.m_naviLine);
        if (doc.m_regionNavi.m_nCurrent != current)
            Invalidate(FALSE);
        // Before a line is chosen there is nothing to guide along: the navigation figures stay empty.
        if (doc.m_regionNavi.m_nCurrent < 0)
            for (auto &[label, value] : texts)
                if (label != L"坐标x" && label != L"坐标y" && label != L"高程h" && label != L"PDOP")
                    value.Empty();
    } else {
        // In any other mode the bar keeps what it shows.
        return;
    }
    CNaviBar &bar = m_pFrame->GetNaviBar();
    for (const auto &[label, value] : texts)
        bar.SetValue(label, value);
    bar.Invalidate(FALSE);
}

void CQuarnoView::DrawPositionMarker(CDC *dc, double north, double east) {
    const PositionMarker next =
        MarkerFor(CurrentViewMapping(), m_dLastNorth, m_dLastEast, north, east, m_solution.strStatus);
    // When there is no new shape, the old marker stays on the window and remains the one to erase
    // later.
    if (next.count == 0)
        return;
    // In inverting mode the first drawing restores the pixels under the old marker and the second
    // puts the new one on. Where the two overlap the result is still right, as each is drawn
    // whole.
    const int oldRop = dc->SetROP2(R2_NOT);
    DrawMarkerShape(dc, m_marker);
    DrawMarkerShape(dc, next);
    dc->SetROP2(oldRop);
    m_marker = next;
    // The step is kept so that OnDraw can work back to the position before and build the same
    // shape again.
    m_dMarkerStepNorth = north - m_dLastNorth;
    m_dMarkerStepEast = east - m_dLastEast;
}

void CQuarnoView::DrawNavigationLine(CDC *dc, BOOL removePrevious) {
    const CQuarnoDoc *doc = GetDocument();
    if (!doc)
        return;
    const ViewMapping view = CurrentViewMapping();
    const NavigationLine line{MapToClient(view, g_dCurNorth, g_dCurEast),
                              MapToClient(view, doc->m_dNaviTargetNorth, doc->m_dNaviTargetEast)};
    const int oldRop = dc->SetROP2(R2_NOT);
    // The old line is drawn again from the same start to the same end. LineTo leaves out its last
    // pixel, so drawing it in the other direction would leave a dot at each end.
    if (removePrevious && m_navigationLine) {
        dc->MoveTo(m_navigationLine->from.x, m_navigationLine->from.y);
        dc->LineTo(m_navigationLine->to.x, m_navigationLine->to.y);
    }
    dc->MoveTo(line.from.x, line.from.y);
    dc->LineTo(line.to.x, line.to.y);
    dc->SetROP2(oldRop);
    m_navigationLine = line;
}

void CQuarnoView::DrawScaleBarAndNorthArrow(CDC *dc) {
    // Drawn over the position marker: where the marker crossed them they show whole again, and erasing
    // the marker there next time leaves nothing behind.
    CRect client;
    GetClientRect(&client);
    const CQuarnoDoc *doc = GetDocument();
    if (doc && doc->m_graph.Scale)
        DrawScaleBar(dc, client);
    CRect panel = client;
    panel.DeflateRect(PanelInset, PanelInset);
    DrawNorthArrow(dc, panel.right, OverlayTop(panel));
}

void CQuarnoView::DrawTime(CDC *dc) {
    CRect panel;
    GetClientRect(&panel);
    panel.DeflateRect(PanelInset, PanelInset);
    const CString time = TimeOfDayText(m_solution.nHour, m_solution.nMinute, m_solution.dSecond);
    CQuarnoDoc *doc = GetDocument();
    const bool corner = doc && doc->m_graph.bCorner;
    // With the corner coordinates on, the time moves up to between 40 and 25 pixels above the
    // panel's bottom, clear of the two lines of text that start 23 and 12 above it.
    CRect box = corner ? CRect(panel.left + 8, panel.bottom - 40, panel.left + 58, panel.bottom - 25)
                       : CRect(panel.left, panel.bottom - 25, panel.left + 50, panel.bottom);
    // Positions draw the time without a repaint, so the box is whitened first; otherwise the new
    // digits would lie over the old ones.
    dc->FillSolidRect(&box, RGB(255, 255, 255));
    dc->DrawText(time, &box, DT_VCENTER | DT_SINGLELINE);
    if (corner)
        DrawCornerCoordinates(dc, panel);
}

void CQuarnoView::DrawCornerCoordinates(CDC *dc, const CRect &panel) {
    // The corner named is the view's own: the whole client height below its top edge, not the panel's.
    CRect client;
    GetClientRect(&client);
    const CornerTexts texts = FormatCornerTexts(CurrentViewMapping(), client.Height());
    CFont font;
    font.CreateFont(CornerFontHeight, CornerFontWidth, 0, 0, CornerFontWeight, 0, 0, 0, GB2312_CHARSET, 0, 0,
                    0, 0, L"宋体");
    CFont *oldFont = dc->SelectObject(&font);
    {
        // The document is used here without a test: DrawTime calls this method only when it has
        // found one with the corner setting on. Another caller would have to make sure of that
        // first.
        const OverlayText mode(dc, COLORREF(GetDocument()->m_graph.GpsBarColor));
        dc->TextOut(panel.left + 8, panel.bottom - 12, texts.east);
        dc->TextOut(panel.left + 8, panel.bottom - 23, texts.north);
    }
    dc->SelectObject(oldFont);
}

void CQuarnoView::DrawLinkIndicator(CDC *dc, bool showBars) {
    CQuarnoDoc *doc = GetDocument();
    if (!doc)
        return;
    CRect panel;
    GetClientRect(&panel);
    panel.DeflateRect(PanelInset, PanelInset);
    const int top = OverlayTop(panel);
    const int x0 = panel.left + 8;
    const int a = top + 8;
    const int c = top + 24;
    const COLORREF colour = COLORREF(doc->m_graph.GpsBarColor);
    CPen pen(PS_SOLID, 1, colour);
    CPen *oldPen = dc->SelectObject(&pen);

    // The strip made white grows with the bars: 3 bars give 20 pixels, which ends at the right
    // edge of the third bar (10 + 4 * 2 + 2).
    const int bars = LinkSignalBars(showBars, m_solution.nDiffAge);
    dc->FillSolidRect(x0, a, 4 * bars + 8, c - a, RGB(255, 255, 255));
    // The aerial is 8 pixels wide and 16 high: a mast, a line across its top, and two slanting
    // lines from the ends of that line to the middle of the mast.
    dc->MoveTo(x0 + 4, c);
    dc->LineTo(x0 + 4, a);
    dc->MoveTo(x0, a);
    dc->LineTo(x0 + 8, a);
    dc->MoveTo(x0, a);
    dc->LineTo(x0 + 4, (a + c) / 2);
    dc->MoveTo(x0 + 8, a);
    dc->LineTo(x0 + 4, (a + c) / 2);
    for (int i = 0; i < bars; ++i) {
        // The bars share the foot c and rise by 1.6 pixels, rounded down: with c = 124 the tops
        // are 122, 120 and 119. This top hides the outer one, which the link text below still
        // uses.
        const int top = int(c - LinkBarStep * (i + 1));
        dc->Rectangle(x0 + 10 + 4 * i, top, x0 + 12 + 4 * i, c);
    }

    const OverlayText mode(dc, colour);
    CFont font;
    font.CreateFont(LinkFontHeight, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, L"Arial");
    CFont *oldFont = dc->SelectObject(&font);
    // The setting works in reverse: the link text is shown while bInformation is 0.
    if (doc->m_graph.bInformation == 0)
        dc->ExtTextOut(x0 + 48, top + 10, 0, nullptr, LinkText(m_solution));
    dc->SelectObject(oldFont);
    // The letter is drawn after the bold font has been put back, so it appears in the context's
    // own font, but still in the indicator's colour.
    CRect letterBox(panel.left, a, panel.left + 12, c);
    dc->DrawText(
        LinkLetter(doc->m_systemParam.GSMMODE, doc->m_nRadioChannel, doc->m_bGsmModule, doc->m_bNetModule),
        &letterBox, DT_VCENTER | DT_SINGLELINE);
    dc->SelectObject(oldPen);
}

int CQuarnoView::OverlayTop(const CRect &panel) const {
    // With no feature survey bar on the map the overlays start at the panel's own top.
    if (!g_pFeatureBar || !g_pFeatureBar->GetSafeHwnd())
        return panel.top;
    CRect bar;
    // The rectangle comes in screen coordinates and must be converted before it is compared with
    // the panel. A bar ending at 40 over a panel starting at 6 gives 40; one ending above the
    // panel's top gives 6, so the overlays never leave the panel upwards.
    g_pFeatureBar->GetWindowRect(&bar);
    ScreenToClient(&bar);
    return std::max(panel.top, int(bar.bottom));
}

void CQuarnoView::OnClearMap() {
    CQuarnoDoc *doc = GetDocument();
    // The map is repainted only when the request reports that it was carried out.
    if (doc && ClearMapOnRequest(*doc))
        Invalidate(TRUE);
}

void CQuarnoView::OnStoreTargetPoint() {
    CQuarnoDoc *doc = GetDocument();
    if (!doc)
        return;
    // With the feature survey bar open the point is measured for the bar: its "测量" is pressed.
    if (g_pFeatureBar) {
        g_pFeatureBar->PressButton(CFeatureSurveyBar::IDC_MEASURE);
        return;
    }
    CSurveyPoint point;
    doc->StoreMeasuredPoint(point);
    Invalidate();
}
