// Quarno's map view: the document's map drawn in the frame's client area through an off-screen buffer,
// the view window's zoom, pan and centring, the receiver position shown over the map and in the
// information bar, the position-age and autosave timers, and the windows the document asks for
// (IDocumentHost).
#pragma once

#include "calc/ui/CCogoToolDlg.h"
#include "platform/ui/CBitmap.h"
#include "platform/ui/CDC.h"
#include "platform/ui/CView.h"
#include "points/CGnssSolution.h"
#include "quarno/res/QuarnoResource.h"
#include "quarno/shell/CMainFrame.h"
#include "quarno/shell/IDocumentHost.h"
#include "quarno/view/CCodeComboBox.h"
#include "quarno/view/MapPick.h"
#include "quarno/view/PositionDisplay.h"
#include "quarno/view/ViewEditHost.h"

#include <memory>
#include <optional>

class CCmdUI;
struct CLayoutPoint;
class CMapEntity;
class CPline;
struct PlineVertex;
class CQuarnoDoc;
struct DocPoint;

// The last valid grid position the view received (metres): the start of the navigation line.
extern double g_dCurNorth;
extern double g_dCurEast;

class CQuarnoView : public CView,
                    public IDocumentHost,
                    public IReceiverStatusWindow,
                    public IArrowKeyPan,
                    public ICogoBarHost {
public:
    CQuarnoView() = default;
    ~CQuarnoView() override;

    CQuarnoDoc *GetDocument() const;
    void OnInitialUpdate() override;
    void OnDraw(CDC *dc) override;
    // An arrow key pans by a quarter of the drawn window (the frame hands keys on before dispatch).
    void OnArrowKey(int virtualKey) override;

    // IDocumentHost.
    void SetAutoSaveTimer(UINT periodMs) override;
    void InvalidateView() override;
    void ClearParamWarning(ParamWarning warning) override;
    void JobChanged() override;
    // What a tap on the map does while it is not kMeasureNone (m_nMeasureMode), before the tool state: pan
    // and zoom by a drag, the coordinate query, azimuth and distance, the area, the COGO bar's picks, a
    // survey point's display attributes and the feature survey's offset points. No command sets 7, 8, 9,
    // 10 or 12: a press in 7, 8, 9 or 12 only marks the map edited, one in 10 does nothing.
    enum MeasureMode : int {
        kMeasureNone = 0,
        kMeasurePan = 1,
        kMeasureZoomWindow = 2,
        kMeasureQuery = 3,
        kMeasureAzimuth = 4,
        kMeasureArea = 5,
        kMeasureCogo = 6,
        kMeasureMarkOnly7 = 7,
        kMeasureMarkOnly8 = 8,
        kMeasureMarkOnly9 = 9,
        kMeasureIdle10 = 10,
        kMeasurePointAttributes = 11,
        kMeasureMarkOnly12 = 12,
        kMeasureFeatureOffset = 13,
    };
    // What a tap on the map does (m_nToolState): the drawing tools 1 to 9 in the order of their buttons (a
    // line's fit is its state less kToolPoint, a closed one's less kToolArc), the editing tools 10 to 18,
    // the draw and take-code buttons, the two taps of the natural slope, and the region navigation's taps.
    enum ToolState : int {
        kToolNone = 0,
        kToolPoint = 1,
        kToolPline = 2,
        kToolCurve = 3,
        kToolCircle = 4,
        kToolArc = 5,
        kToolClosedPline = 6,
        kToolClosedCurve = 7,
        kToolParallelogram = 8,
        kToolText = 9,
        kToolDelete = 10,
        kToolMove = 11,
        kToolCopy = 12,
        kToolOffset = 13,
        kToolRotate = 14,
        kToolBreak = 15,
        kToolVertexDrag = 16,
        kToolVertexInsert = 17,
        kToolVertexDelete = 18,
        kToolDrawButton = 20,
        kToolTakeCode = 21,
        kToolSlopeTop = 22,
        kToolSlopeBottom = 23,
        kToolRegionBoundary = 31, // a tap adds a boundary point of the region
        kToolPickPlanLine = 32,   // a tap picks the planned line to follow
    };
    void SetToolState(int state) { m_nToolState = state; }
    void EndTool() override;
    int GetPointSelectKind() override { return m_nPointSelectKind; }
    void SetPointSelectKind(int kind) override { m_nPointSelectKind = kind; }
    bool ChooseMapFileToSave(const CString &folder, CString &path) override;
    bool ChooseMapFileToOpen(const CString &folder, CString &path) override;
    bool ChooseProcessFile(CString &path) override;
    bool ChoosePointName(int &kind, CString &text) override;
    bool GetViewSize(int &width, int &height) const override;
    // The feature slots forget the lines they were building: those lay on the map that is gone.
    void MapEntitiesReplaced() override;

    // A receiver position (the view's own copy).
    void OnReceiverStatus(const CGnssSolution &copy, LPARAM kind) override;
    void OnPointRecorded() override;
    // No current position (the receiver gone, "NODATA", or 5 s without a position): the information bar
    // says "无数据" without the last figures, and storing refuses until the next position.
    void ShowNoCurrentPosition();

    int GetToolState() const { return m_nToolState; }
    bool ActiveDrawingCode(double &code) const override;
    void GraphSettingsChanged(bool gridChanged) override;
    // The polyline the polyline tools extend, or the entity whose properties are edited; -1 none.
    int GetEditIndex() const { return m_nEditIndex; }

    // ---- Tools (CQuarnoViewTools.cpp) ---------------------------------------------------------------
    // A map point from outside (a stored measured point, a survey point chosen by name) goes to the
    // current drawing tool as it is, without snapping; other tools ignore it.
    void ApplyToolPoint(double east, double north, double height) override;
    // True when drawing may go on in the layer: it is shown, or the surveyor agreed to open it.
    BOOL CheckLayerOpen(int layer);
    // The snapped map point of a client pixel (the graph settings' snap switches), the snapped point
    // marked with a small cross.
    PickResult PickPoint(int x, int y);
    // Ends the selection, the entity drawn normally again.
    void ClearSelection();
    // Drops the selection and the feature slots' lines whose entities an undo or redo took off the map.
    void ForgetEntitiesGone();
    // The measurement mode; 6 while taps on the map go to the COGO bar.
    int GetMeasureMode() const { return m_nMeasureMode; }
    // ICogoBarHost: a constructed point joins the survey points and is shown.
    void StoreCogoPoint(const CSurveyPoint &point) override;
    // A stylus press on the map while the COGO bar takes taps.
    void CogoStep(CPoint tap);
    bool HasValidFix() const { return m_bFixValid != 0; }
    // Positions shown since the view was created.
    int PositionsShown() const { return m_nPositionsShown; }
    const CGnssSolution &GetSolution() const { return m_solution; }
    // The texts handed to the information bar: point name, x, y, h and the status.
    const InfoTexts &GetInfoTexts() const { return m_info; }
    // The feature-code combo (the frame's combo box 50053 once the initial update took it over).
    CCodeComboBox &GetCodeCombo() { return m_codeCombo; }
    void SetMeasureMode(int mode) { m_nMeasureMode = mode; }

    // ---- Feature survey (CQuarnoViewFeature.cpp) ----------------------------------------------------
    // Command 32801 "地物测量": opens the feature survey bar (or refreshes the open one).
    void OnFeatureSurvey();
    // An operation of the bar (FeatureSurveyOp).
    void FeatureSurveyStep(int op);
    // The offset point from the end p2 of the direction p1 -> p2 (angle 90 left, 180 ahead, 270 right)
    // joins the selected line, or starts the slot's line at p2.
    void AddOffsetPoint(const MapPoint3 &p1, const MapPoint3 &p2, double angle, double distance);
    // A key the bar passes on to the map.
    void FeatureBarKey(MSG *msg);
    // The bar reordered a code table: the code combo follows.
    void CodeTablesReordered();
    // What the next measured or tapped point of the feature survey does (m_nSurveyStep).
    enum SurveyStep : int {
        kStepContinueLine = 0, // continue the selected line
        kStepTakeFeature = 1,  // take a feature into the slot
        kStepBeyondCorner = 2, // the point beyond a skipped corner
        kStepSinglePoint = 3,  // a single point feature
        kStepNewLine = 4,      // the first point of a new line
        kStepNode = 5,         // a node of the line
    };
    int GetSurveyStep() const { return m_nSurveyStep; }
    // 1 while new points go before the line's first vertex.
    int GetReverse() const { return m_bReverse; }

protected:
    void OnSize(UINT type, int cx, int cy);
    // The window goes (with the frame's): the windows over the map close and the view lets go of the
    // frame, whose object may be gone before the view's.
    void OnDestroy();
    void OnTimer(UINT_PTR id);
    void OnZoomIn();
    void OnZoomOut();
    void OnCenterOnPosition();
    void OnToggleTrack();
    // Command 32797: the whole map (every entity, and the survey points while they are shown) fills the
    // view with a margin of about 5 pixels.
    void OnZoomAll();
    // Commands 32850 and 32851: the document's undo and redo; a change repaints the map at once.
    void OnUndo();
    void OnRedo();
    // CBN_SELCHANGE of the feature-code combo.
    void OnCodeSelChange();
    // Command 32857: the symbol settings; changed tables refill the combo and mark the map edited.
    void OnSymbolSettings();
    // The COGO constructions of the tools menu: each opens the COGO bar for its kind.
    void OnCogoCommand(UINT id);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    // The drawing and editing tools' commands: a second press of the same tool returns to state 0.
    void OnToolCommand(UINT id);
    // Command 32804: no tool, no measurement, no selection.
    void OnToolReset();
    // Command 39813: a survey point chosen by name or number goes to the drawing tool.
    void OnSelectPointByName();
    // Region navigation (CQuarnoViewRegion.cpp): 39803 "绘制区域" starts or ends tapping boundary points
    // (asking first whether the points there are stay); 39812 "手动选线" starts or ends picking a planned
    // line; 39818 "移到背景图层" moves the view's top-left corner onto the background image's.
    void OnDrawRegion();
    void OnUpdateDrawRegion(CCmdUI *cmdUi);
    void OnManualLineSelect();
    void OnUpdateManualLineSelect(CCmdUI *cmdUi);
    void OnMoveToBackground();
    // Layouts (CQuarnoViewLayout.cpp): 33813 "区域布线" lays scan lines across an area, 33814 "带状布线"
    // the edge, centre, vertex and cross-section lines of a strip along a route, as map lines.
    void OnAreaLayout();
    void OnStripLayout();
    // Display settings (CQuarnoViewSettings.cpp): commands 32776 layers, 32783 point display, 32778 graph
    // information.
    void OnLayerSettings();
    void OnPointDisplay();
    void OnGraphInfo();
    // Command 32782 "自然斜坡": the slope window, then taps on the top and the bottom line.
    void OnNaturalSlope();
    // Command 32779 "输入坐标": survey points typed by hand.
    void OnCoordInput();
    // Measurement modes (CQuarnoViewMeasure.cpp): 32793 pan by drag, 32795 zoom window and 32995 the
    // coordinate query toggle; 32799 the azimuth window, 32845 the area window, 32897 point attributes.
    void OnPanMode();
    void OnZoomWindowMode();
    void OnQueryMode();
    void OnAzimuthMode();
    void OnAreaMode();
    void OnPointAttributeMode();
    // Exchange and coordinate files (CQuarnoViewExchange.cpp): 39801 "导入7.0交换文件", 39816
    // "导入2008交换文件" (entities with flags word 0, the view fitted to the file's extent); 39799
    // "导出VELM7.0坐标" and 32840 (no menu item; with the count line); 32827 "导入VELM7.0坐标" (survey
    // points, control points for the coded ones); 33807 "展GPS测量点" (the points of a survey data file).
    void OnImportExchange7();
    void OnImportExchange2008();
    void OnExportVelmCoords();
    void OnExportCoords();
    void OnImportVelmCoords();
    void OnPlotSurveyPoints();

public:
    // Appends the points of a survey data file to the survey points; false when it cannot be read.
    bool PlotSurveyPointFile(const CString &path);
    // Reads a coordinate file into survey points and control points; false when it cannot be read.
    bool ImportVelmCoordFile(const CString &path);

protected:
    DECLARE_MESSAGE_MAP()

protected:
    // Command 3 (key 'A'): the document stores the receiver's position as a survey point.
    void OnStoreTargetPoint();

private:
    // ---- Measurement modes (CQuarnoViewMeasure.cpp) --------------------------------------------------
    // A press on the map while a measurement mode is on.
    void MeasureStep(CPoint tap);
    void ToggleMeasureMode(int mode);
    void QueryStep(CPoint tap);
    void AreaStep(CPoint tap);
    void PointAttributeStep(CPoint tap);
    // The rubber line (pan) or rectangle (zoom window) from the press to a point, in inverting ink.
    void DrawMeasureRubber(CDC *dc, CPoint to);
    // The pan and zoom-window drags; false when no such drag is under way.
    bool MeasureDragTo(CPoint point);
    bool MeasureDragEnd(CPoint point);
    // The azimuth and area windows go with the view.
    void CloseMeasureWindows();
    // Every window the view keeps open over the map closes; the view lets go of the frame.
    void CloseOverMapWindows();

    // ---- Region navigation (CQuarnoViewRegion.cpp) ---------------------------------------------------
    // Tool states of the region's boundary taps and of the manual line pick.
    // A tap in state 31: the snapped point joins the boundary.
    void StepRegionBoundary(CPoint tap);
    void AddRegionBoundaryPoint(double north, double east);
    // A tap in state 32: the planned line nearest to the snapped point becomes current and the tool
    // ends; with no lines nothing changes.
    void StepPickPlanLine(CPoint tap);
    void PickPlanLineAt(double north, double east);
    // One layout line from a to b (height 0): a map line of the current code on layer 0, drawn at once
    // and recorded for undo.
    void AddLayoutLine(const CLayoutPoint &a, const CLayoutPoint &b);

    // ---- Tools (CQuarnoViewTools.cpp) ---------------------------------------------------------------
    // What a tap on the map does in the current tool state.
    void ToolStep(CPoint tap);
    // Shows state's button pressed, after the measurement buttons were released.
    // The place of a tool state's button in the frame's drawing button group (0: none).
    static int ButtonOfState(int state);
    void PressToolButtons(int state);
    void ReleaseToolButtons();
    void MarkEdited();
    void DrawPickCross(CDC *dc, double east, double north);
    // Draws one entity of the document on a client device context in a draw mode.
    void DrawEntity(int type, int index, int mode);
    void DrawEntity(CMapEntity *entity, int mode);
    // A new entity of type t just added: drawn, hooked and logged as one undo step.
    void RecordNewEntity(int type);
    // Selects the entity: the previous selection drawn normally, the new one highlighted.
    void Select(int type, int index);
    CMapEntity *SelectedEntity() const;
    // The drag image: the screen as it is now, restored before each redraw of a dragged entity.
    void SaveDragImage();
    void RestoreDragImage();
    // Drawing tools (CQuarnoViewDrawTools.cpp).
    void AddPointAt(const DocPoint &s);
    void AddOpenPolylinePoint(const DocPoint &s);
    // The first and second points of the three-point tools: true when s was taken as one (or refused as
    // the first point again), false when it is the third.
    bool TakeFirstToolPoints(const DocPoint &s);
    void AddCircleArcPoint(const DocPoint &s);
    void AddClosedPolylinePoint(const DocPoint &s);
    void AddParallelogramPoint(const DocPoint &s);
    void AddTextAt(const DocPoint &s);
    void RunDrawingTool(const DocPoint &s);
    void OnToolText();
    // A tap with no tool (CQuarnoViewSurvey.cpp): selects the entity under it; with the feature survey
    // bar open, a survey step on the map.
    void SelectStep(CPoint tap);
    // Feature survey (CQuarnoViewFeature.cpp).
    void CloseFeatureSurvey();
    CPline *SelectedPline() const;
    // Moves the view to the point when it lies outside the drawn window; true when it moved.
    bool RecentreIfOutside(double east, double north);
    // Adds the vertex at the line's working end (before vertex 0 while reversed).
    void AddAtWorkingEnd(CPline &line, const PlineVertex &v);
    // Logs the selected entity before its own fields change (style, fitting, code, layer): a polyline's
    // fields alone, any other entity whole (its record is small).
    void LogFieldsChange(const CMapEntity &selected);
    // Starts a line of the current slot's code at the point, selected; returns its index (-1, nothing
    // started, when the map has no room for it).
    int StartFeatureLine(const MapPoint3 &first);
    // The point beyond a skipped corner of the selected line: the point and the corner join the line
    // (two undo steps); false when nothing was built (no line, or the point square to the last segment).
    bool AddSkippedCorner(const MapPoint3 &m, int undrawMode);
    // The bar's operations, one each (FeatureSurveyStep dispatches to them).
    void FeaturePointStep(int op);
    void FeatureCloseLine(bool skippedCorner);
    void FeatureBackOnePoint();
    void FeatureOtherEnd();
    void FeatureStartNew(bool newLine);
    void FeatureReverseStyle();
    void FeatureNewAttributes();
    void FeatureSelectSlot();
    void FeatureFitCurve();
    void ContinueFeatureLine(CPline &line, const MapPoint3 &m);
    void OpenOffsetPointWindow();
    void OffsetPointTap(CPoint tap);
    void FeatureSurveyTap(CPoint tap);
    void TapTakeFeature(CPoint tap, const MapPoint3 &s);
    void TapContinueLine(CPoint tap, const MapPoint3 &s);
    // Editing tools (CQuarnoViewEditTools.cpp).
    void EditStep(CPoint tap);
    void DeleteStep(CPoint tap);
    void MoveCopyStep(CPoint tap);
    void OffsetStep(CPoint tap);
    void RotateStep(CPoint tap);
    void BreakStep(CPoint tap);
    void VertexDragStep(CPoint tap);
    void InsertRemoveVertexStep(CPoint tap);
    void PropertiesStep(CPoint tap);
    void TakeCodeStep(CPoint tap);
    void SlopeStep(CPoint tap);
    void OnOffsetTool();
    void DragTo(CPoint point);
    // The survey point's coordinates and code in the coordinate editor; true on OK.
    bool EditSurveyPoint(CSurveyPoint &point);

    CMainFrame *Frame() const { return m_pFrame; }
    ClientSize Client() const { return {m_nClientWidth, m_nClientHeight}; }
    void Zoom(bool zoomIn);
    // Draws the whole view on its surface now, without waiting for a paint.
    void RedrawNow();
    // Takes over the frame's feature-code combo once, fills it and widens its dropped list.
    void AttachCodeCombo();
    void OnClearMap();
    void UpdateInfoBar();
    // Writes the navigation bar's value texts for the position just received (point and segment
    // navigation; segment navigation first moves the document's navigation line to the position) and
    // invalidates the bar.
    void FeedNavigationBar(CQuarnoDoc &doc);
    void DrawPositionMarker(CDC *dc, double north, double east);
    // The position's time in the lower left corner, raised above the corner coordinates when shown.
    // The scale bar (when switched on) and the north arrow, over whatever the map shows there.
    void DrawScaleBarAndNorthArrow(CDC *dc);
    void DrawTime(CDC *dc);
    // The point automatic recording just stored: a small circle and its name, drawn at once.
    void DrawRecordedPoint(CDC *dc, const CQuarnoDoc &doc);
    void DrawCornerCoordinates(CDC *dc, const CRect &panel);
    // The data-link antenna at the top left with its letter; with showBars the signal bars of the
    // differential age too, and the link text while the information bar is hidden.
    void DrawLinkIndicator(CDC *dc, bool showBars);
    // The top of the overlays at the map's top edge (north arrow, data-link indicator): the panel's, or
    // the bottom of the feature survey bar when that bar is open and reaches lower.
    int OverlayTop(const CRect &panel) const;
    // The line from the current position (g_dCurNorth, g_dCurEast) to the document's navigation target
    // in inverting ink; with removePrevious the line drawn before is drawn again first, which removes it.
    void DrawNavigationLine(CDC *dc, BOOL removePrevious);

    CMainFrame *m_pFrame = nullptr;
    CGnssSolution m_solution;
    CCodeComboBox m_codeCombo;
    InfoTexts m_info;
    int m_nClientWidth = 0;
    int m_nClientHeight = 0;
    int m_nToolState = 0;
    int m_nMeasureMode = 0;
    int m_bMeasureDrag = 0; // a pan or zoom-window drag started on the map
    int m_nEditIndex = -1;
    CPoint m_ptDragStart;
    CPoint m_ptDragLast;
    int m_nDragVertex = -1;
    double m_dLastAngle = 0.0;
    int m_bDragging = 0;
    int m_bCopyPending = 0; // the copy tool's duplicate is logged when it is put down
    // The three-point tools' count of points taken (1, 2, 0) and the first two points.
    int m_nToolPointCount = 0;
    MapPoint2 m_toolPoints[2];
    double m_toolHeights[2] = {};
    // The screen as it was when a drag started.
    std::unique_ptr<CDC> m_pDragDC;
    std::unique_ptr<CBitmap> m_pDragBitmap;
    CBitmap *m_pDragOldBitmap = nullptr;
    // The entities' property dialogs open over the view.
    ViewEditHost m_editHost{*this};
    int m_nPointSelectKind = 0;
    // The feature survey: step mode, reverse flag, node flag, and a point being stored for the bar's
    // step (it does not go to the drawing tool besides).
    SHORT m_nSurveyStep = kStepTakeFeature;
    SHORT m_bReverse = 0;
    int m_bNodeMeasure = 0;
    int m_bFeatureStore = 0;
    int m_bBlinkPhase = 1;
    int m_bFixValid = 0;
    double m_dLastNorth = 0.0;
    double m_dLastEast = 0.0;
    PositionMarker m_marker;         // the marker now on the screen
    double m_dMarkerStepNorth = 0.0; // the move that gave the marker its direction
    double m_dMarkerStepEast = 0.0;
    int m_nPositionsShown = 0;
    // The navigation line now on the screen (client pixels), so that exactly that line is removed.
    struct NavigationLine {
        ClientPoint from;
        ClientPoint to;
    };
    std::optional<NavigationLine> m_navigationLine;
};
