/*
 * Keeps a job's map entities together with its settings, and creates, finds, moves and logs them.
 * The Add methods fill an entity and pass it to AddEntity, which asks for room before the store
 * takes ownership. Entities are addressed by type, counted from 1, and by index in that type's
 * list; a deleted one stays in its list, marked by m_nDeleted, so loops must test the mark. What
 * the drawing code uses lies in globals that ApplyGraphSettings fills from m_graph. The Log
 * methods, Undo and Redo hand the work to m_undo and then report its trouble.
 */
#include "quarno/shell/CQuarnoDoc.h"

#include "mapmodel/ui/MapSymbolRenderer.h"

#include "geodesy/SimilarityTransform.h"
#include "mapmodel/CArc.h"
#include "mapmodel/CCircle.h"
#include "mapmodel/CDian.h"
#include "mapmodel/CKzd.h"
#include "mapmodel/CLine.h"
#include "mapmodel/CPline.h"
#include "mapmodel/CSurveyPointArray.h"
#include "mapmodel/CText.h"
#include "mapmodel/FeatureCodes.h"
#include "mapmodel/FitCurve.h"
#include "mapmodel/MapDisplayState.h"
#include "mapmodel/MapGeometry.h"
#include "mapmodel/PlaneTransform.h"
#include "platform/CodePage.h"
#include "platform/MessageBox.h"
#include "platform/Numbers.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/SingleInstance.h"
#include "quarno/res/QuarnoResource.h"
#include "quarno/shell/DocumentTexts.h"
#include "quarno/shell/MapDocumentNames.h"
#include "quarno/shell/ShellGlobals.h"
#include "receiver/AntennaHeight.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

CQuarnoDoc *g_pDoc = nullptr;

// The document's commands; the view handles its own first, the frame and the application theirs after.
BEGIN_MESSAGE_MAP(CQuarnoDoc, CDocument)
ON_COMMAND(ID_MAPPING_SETTINGS, OnMappingSettings)
ON_COMMAND(ID_NEW_GRAPH_FILE, OnNewGraphFile)
ON_COMMAND(ID_OPEN_GRAPH_FILE, OnOpenGraphFile)
ON_COMMAND(ID_INSERT_GRAPH_FILE, OnInsertGraphFile)
ON_COMMAND(ID_SAVE_MAP, OnSaveGraphFile)
ON_COMMAND(ID_FILE_SAVE, OnFileSave)
ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
ON_COMMAND(ID_LOAD_PROCESS_FILE, OnLoadProcessFile)
ON_COMMAND(ID_STORAGE_SETTINGS, OnStoreSettings)
ON_COMMAND(ID_AUTO_RECORD_START, OnAutoRecordStart)
ON_COMMAND(ID_AUTO_RECORD_STOP, OnAutoRecordStop)
ON_COMMAND(ID_RECEIVER_SETTINGS, OnInstrumentSettings)
ON_COMMAND(ID_ROVER_SETTINGS, OnRoverSettings)
ON_COMMAND(ID_ELEVATION_MASK, OnElevationMask)
ON_COMMAND(ID_TIME_ZONE, OnTimeZone)
ON_COMMAND(ID_ROVER_ANTENNA_HEIGHT, OnRoverAntennaHeight)
ON_COMMAND(ID_RADIO_SETTINGS, OnRadioSettings)
ON_UPDATE_COMMAND_UI(ID_RADIO_SETTINGS, OnUpdateRadioSettings)
ON_COMMAND(ID_RECEIVER_POWER_OFF, OnReceiverPowerOff)
ON_COMMAND(ID_NEW_PROJECT, OnNewProject)
ON_COMMAND(ID_OPEN_PROJECT, OnOpenProject)
ON_COMMAND(ID_DELETE_PROJECT, OnDeleteProject)
ON_COMMAND(ID_NEW_DATA_FILE, OnNewDataFile)
ON_COMMAND(ID_OPEN_DATA_FILE, OnOpenDataFile)
ON_COMMAND(ID_COORD_LIBRARY, OnCoordLibrary)
ON_COMMAND(ID_GEODETIC_LIBRARY, OnGeodeticLibrary)
ON_COMMAND(ID_PROJECTION_PARAMS, OnProjectionParams)
ON_COMMAND(ID_FOUR_PARAMS, OnFourParams)
ON_COMMAND(ID_SEVEN_PARAMS, OnSevenParams)
ON_COMMAND(ID_HEIGHT_FIT_PARAMS, OnHeightFitParams)
ON_COMMAND(ID_CALIB_PARAMS, OnCalibParams)
ON_COMMAND(ID_CALC_FOUR_PARAMS, OnCalcFourParams)
ON_COMMAND(ID_CALC_SEVEN_PARAMS, OnCalcSevenParams)
ON_COMMAND(ID_CALIBRATION_WIZARD, OnCalibrationWizard)
ON_COMMAND(ID_SOLVE_PARAMS, OnSolveParams)
ON_COMMAND(ID_EXPORT_EXCHANGE_70, OnExportExchange7)
ON_COMMAND(ID_EXPORT_EXCHANGE_2008, OnExportExchange2008)
ON_COMMAND(ID_EXPORT_EXCHANGE_START, OnExportExchange)
ON_COMMAND(ID_IMPORT_EXCHANGE_START, OnImportExchange)
ON_COMMAND(ID_POST_PROCESSING, OnDataPostProcess)
ON_COMMAND(ID_DATA_REFRESH, OnDataRefresh)
ON_COMMAND(ID_GENERATE_PLAN_LINES, OnGeneratePlanLines)
ON_UPDATE_COMMAND_UI(ID_GENERATE_PLAN_LINES, OnUpdateGeneratePlanLines)
ON_COMMAND(ID_AUTO_LINE_CHANGE, OnAutoLineChange)
ON_UPDATE_COMMAND_UI(ID_AUTO_LINE_CHANGE, OnUpdateAutoLineChange)
ON_COMMAND(ID_NEXT_LINE, OnNextLine)
ON_UPDATE_COMMAND_UI(ID_NEXT_LINE, OnUpdateNextLine)
ON_COMMAND(ID_PREV_LINE, OnPrevLine)
ON_UPDATE_COMMAND_UI(ID_PREV_LINE, OnUpdatePrevLine)
ON_COMMAND(ID_EDIT_REGION, OnRegionNoOp)
ON_UPDATE_COMMAND_UI(ID_EDIT_REGION, OnUpdateRegionNoOp)
ON_COMMAND(ID_EDIT_PLAN_LINES, OnRegionNoOp)
ON_UPDATE_COMMAND_UI(ID_EDIT_PLAN_LINES, OnUpdateRegionNoOp)
END_MESSAGE_MAP()

namespace {

// Layer colours of a new job, by layer (0x00BBGGRR).
constexpr COLORREF kDefaultLayerColors[kMapLayerCount] = {0x000000, 0x000000, 0x00FFFF, 0x0000FF,
                                                          0xFF00FF, 0x7F7FFF, 0xFFFF00, 0x00FFFF,
                                                          0xFF0000, 0x00FFFF, 0x00FF00, 0x00FF00};

// Tolerances under which a four-parameter set counts as unchanged.
constexpr double kShiftTolerance = 0.001;
// Far tighter than the shift tolerance because a scale difference is multiplied by the coordinate:
// at 5,000,000 m, 1e-11 moves a point by 0.05 mm.
constexpr double kRotationScaleTolerance = 1e-11;

// The target is filled by position, east before north; swapping the two would mirror the drawing.
void SetPoint(MapPoint3 &to, const DocPoint &from) {
    to = {from.east, from.north, from.height};
}

// The kind a polyline, circle or arc keeps for a code's line kind and library index. A drawing tool
// without a code record (an empty code table leaves it the empty record) gives kind 0, which strokes
// nothing; the code then takes the kind its map file gives it when read back, so that what is drawn shows
// at once and looks the same after a restart.
SHORT StoredKind(double code, SHORT lineKind, SHORT libraryIndex) {
    // Library kinds are stored as the positive index, the others as the negated line kind: line
    // kind 5 with index 12 gives 12, line kind 2 gives -2. Zero comes from line kind 0 or from
    // library index 0, and a code that has a record keeps it.
    const SHORT kind = lineKind == 4 || lineKind == 5 ? libraryIndex : SHORT(-lineKind);
    if (kind == 0 && std::none_of(g_lineCodes.begin(), g_lineCodes.end(),
                                  [code](const FeatureCodeRecord &r) { return r.code == code; }))
        return LineSymbolKind(code);
    return kind;
}

} // namespace

CQuarnoDoc::CQuarnoDoc(const CString &programFolder) : m_strProgramFolder(programFolder) {
    // The renderer is a member of this document, so the global pointer must not outlive it; the
    // destructor takes it back.
    SetMapSymbolRenderer(&m_symbols);
    m_regionNavi.m_pNaviLine = &m_naviLine;
    InitAntennaHeight(m_systemParam.nAntHgtType, m_systemParam.szdSourceAntHgt, m_systemParam.szdRoverAntH,
                      m_dPhaseOffset, m_dPoleOffset, m_dAntennaRadius);
    // The globals need usable values before any job's settings are applied; m_graph is not touched
    // here.
    for (int i = 0; i < kMapLayerCount; ++i) {
        g_layerVisible[i] = 1;
        g_layerColors[i] = kDefaultLayerColors[i];
    }
    LoadWorkCodes();

    // A temporary journal that is still there is the sign of an interrupted run. A run on a saved map keeps
    // no temporary journal: killed, it is known by the claim on the device root it never gave up.
    m_bJoinAfterEndedRun = platform::SingleInstance::ClaimedAfterAnEndedRun();
    m_nRecover = 0;
    m_strJournalPath = TemporaryJournalPath();
    // Opened without the create flag, so success proves that the journal was already there.
    if (m_journal.Open(m_strJournalPath, CFile::modeReadWrite | CFile::typeBinary) ||
        m_journal.Open(m_strJournalPath, CFile::modeReadWrite | CFile::typeBinary)) {
        m_bJoinAfterEndedRun = false; // the question decides
        if (platform::ShowMessageBox(doctext::kRecoverQuestion, doctext::kPrompt,
                                     MB_YESNO | MB_ICONQUESTION) == IDYES) {
            m_nRecover = 1;
            m_bRecoverKeptMap = true;
        } else if (platform::SessionEnding()) {
            // Cancelled by the end of the session, not answered No: nothing is dropped.
            m_bRecoveryUnanswered = true;
        }
    }
}

CQuarnoDoc::~CQuarnoDoc() {
    // Taken back only while it is still this document's renderer, so that one installed since by
    // another document stays. The same holds for g_pDoc below.
    if (&MapSymbols() == &m_symbols)
        SetMapSymbolRenderer(nullptr);
    if (g_pDoc == this)
        g_pDoc = nullptr;
    m_undo.Close();
    // Abort closes the file without throwing, which a destructor must not do.
    if (m_journal.IsOpen())
        m_journal.Abort();
}

// Fills only the job's record; the map shows the change after ApplyGraphSettings has copied it to
// the globals.
void CQuarnoDoc::ResetDisplayDefaults() {
    const CGraphSettings defaults;
    for (int i = 0; i < kMapLayerCount; ++i) {
        m_graph.nLayerVisible[i] = 1;
        m_graph.nLayerColor[i] = int(kDefaultLayerColors[i]);
    }
    m_graph.GpsBarColor = 0x6A240A;
    m_graph.GpsBarFont = 1;
    m_graph.ToolBarOperation = 1;
    m_graph.ToolBarDraw = 1;
    m_graph.ToolBarEdit = 1;
    m_graph.ToolBarGps = 0;
    m_graph.EndOsnap = 0;
    m_graph.MinOsnap = 0;
    m_graph.LineOsnapMid = 0;
    m_graph.LineOsnapVer = 0;
    m_graph.FenFu = 100;
    m_graph.ZoomTimes = 1.5;
    m_graph.MisPoint = 1;
    m_graph.ThreePoint = 1;
    m_graph.Scale = 0;
    m_graph.bCorner = 0;
    m_graph.bInformation = 1;
    m_graph.bSurveyTrack = 1;
}

// The folder is joined without a separator, so m_strProgramFolder must end in a backslash.
// UndoLogPath and the default map paths rely on the same.
CString CQuarnoDoc::DefaultIniFile() const {
    return m_strProgramFolder + L"Project\\ngraph\\ngraph.ini";
}

// The data file is a bare name while the map is a full path. SetDefaultSystemParams repeats both
// in strDataPath and strMapPath, so change the two methods together.
void CQuarnoDoc::SetDefaultSystemRecord() {
    m_systemRecord.szIniFile = DefaultIniFile();
    m_systemRecord.szDataFile = L"ngraph.dat";
    m_systemRecord.szGraphFile = m_strProgramFolder + L"Project\\ngraph\\Graph\\ngraph.map";
    m_systemRecord.Port = 7;
    m_systemRecord.nInputCom = 7;
    m_systemRecord.nComMode = 0;
    m_systemRecord.BaudNum = L"57600";
}

// Writes into the caller's record and leaves the document's own alone, unless that is the record
// passed.
void CQuarnoDoc::SetDefaultSystemParams(CSystemParam &param) const {
    param.szHeader = m_strHeader;
    param.GSMSendTimeInterval = 5;
    param.GSMSendDisInterval = 1000.0;
    param.dTimeZone = 8.0;
    param.nBaseShowRef = 0;
    param.nFixLevel = 0;
    param.nRadioFormat = 0;
    param.nGAngle = 0;
    param.nUseAntHgt = 0;
    param.szdRoverAntH = 0.0;
    param.nSaveType = 0;
    param.nAutoSaveTime = 2;
    param.szdAutoSaveDis = 2.0;
    param.nSmoothSecond = 1;
    param.nShowSurveyPoint = 0;
    param.nAsCondition = 1;
    param.GSMMODE = 0;
    param.nAntHgtType = 0;
    param.szdSourceAntHgt = 0.0;
    param.nAdjustAntType = 0;
    param.nPlaneNihe = 1;
    param.nCurveNihe = 1;
    param.dBaseShowRefx = 0.0;
    param.dBaseShowRefy = 0.0;
    param.dBaseShowRefh = 0.0;
    param.dRmshLimit = 0.1;
    param.dRmsvLimit = 0.1;
    param.strMapPath = m_strProgramFolder + L"Project\\ngraph\\Graph\\ngraph.map";
    param.strDataPath = L"ngraph.dat";
}

void CQuarnoDoc::SetDefaultCoordParams(CCoordSysParam &param) const {
    // A constructed record holds the new-job values; the header is the document's.
    param = CCoordSysParam();
    // Must follow the assignment above, which replaces the whole record, header included.
    param.szHeader = m_strHeader;
}

void CQuarnoDoc::ApplyGraphSettings() {
    for (int i = 0; i < kMapLayerCount; ++i) {
        g_layerVisible[i] = SHORT(m_graph.nLayerVisible[i]);
        g_layerColors[i] = COLORREF(m_graph.nLayerColor[i]);
    }
    // A scale of zero or less cannot place a map, so the current scale stays in force; the origin
    // is taken from the job in either case.
    SetMapPlacement(m_graph.fscale > 0.0 ? m_graph.fscale : g_dMapScale, m_graph.dstartx, m_graph.dstarty);
    g_nPointLabelMode = m_graph.bDrawPtNum;
    g_nGridSheet = m_graph.FenFu;
    // The pick radius of the job: an entry of the graphic parameters' list, 0 to 10 pixels.
    if (m_graph.MisPoint >= 0 && m_graph.MisPoint <= 10)
        g_nPickRadius = m_graph.MisPoint;
}

// Empties the map and returns drawing state to its starting values: the numbering, the text tool's
// settings, the offset distance and the selection. Layers become visible again but keep their
// colours.
void CQuarnoDoc::DeleteContents() {
    m_entities.RemoveAll();
    g_nLastPointNumber = 0;
    g_surveyPoints.RemoveAll();
    g_nNextPairNumber = 2;
    m_dTextHeight = 10.0;
    m_dTextAngle = 0.0;
    m_nTextLayer = 1;
    m_strText.Empty();
    m_dOffsetDistance = 5.0;
    // The selection is an index into the lists just emptied, so it must not survive them.
    g_nSelIndex = -1;
    g_nSelType = 0;
    for (int i = 0; i < kMapLayerCount; ++i)
        g_layerVisible[i] = 1;
    SetModifiedFlag(FALSE);
    // The host hears of it last, when the store and the globals already agree.
    if (m_pHost)
        m_pHost->MapEntitiesReplaced();
}

// ---- Factories ------------------------------------------------------------------------------------

bool CQuarnoDoc::HasRoomFor(const MapEntityCounts &adds, const wchar_t *refusal) const {
    // Asks about all the additions at once, so a caller that adds several entities can be refused
    // before the first one goes in. The message is shown here; on false the caller just stops. A
    // null refusal selects the general text.
    if (m_entities.HasRoomFor(adds))
        return true;
    platform::ShowMessageBox(refusal ? CString(refusal) : MapRoomUsedUpText(), doctext::kPrompt,
                             MB_OK | MB_ICONWARNING);
    return false;
}

// Returns a pointer for further editing that the caller does not own, or null when there is no
// room. In that case the message has been shown and the entity is destroyed with its unique_ptr,
// so callers must test the result before using it.
template <typename T>
T *CQuarnoDoc::AddEntity(std::unique_ptr<T> entity, double code, SHORT layer, WORD flags) {
    if (!HasRoomFor(MapEntityCounts::Of(entity->GetEntityType())))
        return nullptr;
    entity->m_dCode = code;
    entity->m_nLayer = layer;
    entity->m_nFlags = flags;
    entity->m_nDeleted = 0;
    // Taken before the move, which leaves the unique_ptr empty. The object itself stays where it
    // is on the heap, so the pointer remains good after the store has taken over.
    T *added = entity.get();
    m_entities.Add(std::move(entity));
    return added;
}

CDian *CQuarnoDoc::AddDian(double code, SHORT layer, WORD flags, double east, double north, double height,
                           double rotation) {
    auto e = std::make_unique<CDian>();
    e->m_dEast = east;
    e->m_dNorth = north;
    e->m_dHeight = height;
    e->m_dRotation = rotation;
    return AddEntity(std::move(e), code, layer, flags);
}

CKzd *CQuarnoDoc::AddKzd(double code, SHORT layer, WORD flags, double east, double north, double height,
                         const CString &name) {
    auto e = std::make_unique<CKzd>();
    e->m_dEast = east;
    e->m_dNorth = north;
    e->m_dHeight = height;
    e->m_strName = name;
    return AddEntity(std::move(e), code, layer, flags);
}

// Starts an open polyline of one vertex. Line kind 4 is never fitted: with index 12 it is stored
// as kind 12 and fit 0, whereas line kind 5 keeps the fit passed in.
CPline *CQuarnoDoc::AddPline(double code, SHORT layer, WORD flags, const PlineVertex &first, SHORT lineKind,
                             SHORT libraryIndex, WORD fit) {
    return AddPlineWithStyle(code, layer, flags, first, 0, lineKind == 4 ? WORD(0) : fit,
                             StoredKind(code, lineKind, libraryIndex), 0);
}

// Takes the kind as it will be stored, without StoredKind, so a raw line kind must not be passed
// here.
CPline *CQuarnoDoc::AddPlineWithStyle(double code, SHORT layer, WORD flags, const PlineVertex &first,
                                      SHORT reverse, WORD fit, SHORT kind, WORD closed) {
    auto e = std::make_unique<CPline>();
    e->m_vertices.push_back(first);
    e->m_nReverse = reverse;
    e->m_nFit = fit;
    e->m_nKind = kind;
    e->m_nClosed = closed;
    return AddEntity(std::move(e), code, layer, flags);
}

CCircle *CQuarnoDoc::AddCircle(double code, SHORT layer, WORD flags, const DocPoint &p1, const DocPoint &p2,
                               const DocPoint &p3, SHORT lineKind, SHORT libraryIndex, WORD reverse) {
    auto e = std::make_unique<CCircle>();
    SetPoint(e->m_p1, p1);
    SetPoint(e->m_p2, p2);
    SetPoint(e->m_p3, p3);
    // The same conversion as for a polyline, so that one code strokes lines, circles and arcs
    // alike.
    e->m_nKind = StoredKind(code, lineKind, libraryIndex);
    e->m_nReverse = reverse;
    return AddEntity(std::move(e), code, layer, flags);
}

CArc *CQuarnoDoc::AddArc(double code, SHORT layer, WORD flags, const DocPoint &p1, const DocPoint &p2,
                         const DocPoint &p3, SHORT lineKind, SHORT libraryIndex, WORD reverse) {
    auto e = std::make_unique<CArc>();
    SetPoint(e->m_p1, p1);
    SetPoint(e->m_p2, p2);
    SetPoint(e->m_p3, p3);
    e->m_nKind = StoredKind(code, lineKind, libraryIndex);
    e->m_nReverse = reverse;
    return AddEntity(std::move(e), code, layer, flags);
}

CText *CQuarnoDoc::AddText(double code, SHORT layer, WORD flags, double east, double north, double height,
                           double angle, const CString &text) {
    auto e = std::make_unique<CText>();
    e->m_dEast = east;
    e->m_dNorth = north;
    e->m_dHeight = height;
    e->m_dAngle = angle;
    e->m_strText = text;
    return AddEntity(std::move(e), code, layer, flags);
}

CLine *CQuarnoDoc::AddLine(double code, SHORT layer, WORD flags, const DocPoint &start, const DocPoint &end) {
    auto e = std::make_unique<CLine>();
    SetPoint(e->m_start, start);
    SetPoint(e->m_end, end);
    return AddEntity(std::move(e), code, layer, flags);
}

// ---- Access ---------------------------------------------------------------------------------------

CMapEntity *CQuarnoDoc::HitTestEntities(int x, int y, int *type, int *index) const {
    // The type decides first and age second: among hits of one type the latest added wins, but a
    // hit of a lower type number beats any of a higher one. Deleted entities and those on hidden
    // layers cannot be picked. Either output may be null, and on a miss neither is written.
    for (int t = 1; t <= kMapEntityTypeCount; ++t) {
        const CMapEntityStore::List &list = m_entities.GetList(t);
        for (int i = int(list.size()) - 1; i >= 0; --i) {
            CMapEntity *e = list[std::size_t(i)].get();
            if (e->m_nDeleted == 1 || !IsLayerVisible(e->m_nLayer))
                continue;
            if (e->HitTest(x, y)) {
                if (type)
                    *type = t;
                if (index)
                    *index = i;
                return e;
            }
        }
    }
    return nullptr;
}

// Finds the first chord of the line within the pick radius of a screen point, not the nearest one,
// and gives a map position on it and the place in the vertex list it belongs to. On false the
// outputs are unchanged.
bool CQuarnoDoc::SnapToPline(const CPline *line, int x, int y, int *vertexIndex, DocPoint *result) const {
    if (!line)
        return false;
    PlineVertexArray chain;
    // The search runs along the fitted chain, since a fitted curve may pass well away from the
    // straight line between its vertices.
    FitCurve(line->m_vertices, line->GetVertexCount(), chain, line->m_nClosed);
    // Wide integers, because a strongly enlarged map gives large pixel values: the square of
    // 100,000 no longer fits 32 bits.
    const long long r = g_nPickRadius;
    for (std::size_t k = 0; k + 1 < chain.size(); ++k) {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        MapToScreen(chain[k].east, chain[k].north, x0, y0);
        MapToScreen(chain[k + 1].east, chain[k + 1].north, x1, y1);
        const double length = std::hypot(double(x1 - x0), double(y1 - y0));
        // Two chain points on the same pixel give no direction, and the divisions below would be
        // by zero.
        if (length == 0.0)
            continue;
        // The distance to the endless line through the chord. For a chord from (0,0) to (100,0)
        // and the point (30,4) this is 400 / 100 = 4 pixels.
        const double distance =
            std::fabs(double(y0 - y1) * x + double(x1 - x0) * y + double(x0) * y1 - double(x1) * y0) / length;
        if (distance > double(r))
            continue;
        const long long mx = (x0 + x1) / 2, my = (y0 + y1) / 2;
        const long long dx = x1 - x0, dy = y1 - y0;
        // Keeps the hit near the chord itself by a circle about its middle. With the chord above
        // and a radius of 5 the limit is 2500 + 25: the point (30,4) gives 416 and passes, (120,4)
        // gives 4916 and is refused.
        const long long toMid = (x - mx) * (x - mx) + (y - my) * (y - my);
        if (toMid > dx * dx / 4 + dy * dy / 4 + r * r)
            continue;
        // The distance from the first end to the pick is laid off along the chord in place of the
        // exact foot of the perpendicular: (30,4) gives 0.3027, so pixel 30 after truncation.
        const double along = std::hypot(double(x - x0), double(y - y0)) / length;
        const int px = int(x0 + dx * along);
        const int py = int(y0 + dy * along);
        if (result)
            ScreenToMap(px, py, result->east, result->north);
        // Every vertex-to-vertex segment has kFitChordsPerSegment chords, so the division finds
        // the segment. Adding 1 gives the index of its second vertex: chords of the first segment
        // give 1, those of the next give 2.
        if (vertexIndex)
            *vertexIndex = int(k) / kFitChordsPerSegment + 1;
        return true;
    }
    return false;
}

// Returns 1 once an entity has started the extent, else 0, and then the four values must not be
// used. Hidden layers count, deleted entities do not.
int CQuarnoDoc::GetEntityExtent(double *minEast, double *minNorth, double *maxEast, double *maxNorth) const {
    bool set = false;
    for (int t = 1; t <= kMapEntityTypeCount; ++t) {
        const CMapEntityStore::List &list = m_entities.GetList(t);
        for (int i = int(list.size()) - 1; i >= 0; --i) {
            CMapEntity *e = list[std::size_t(i)].get();
            if (e->m_nDeleted != 0)
                continue;
            double e0 = 0.0, n0 = 0.0, e1 = 0.0, n1 = 0.0;
            e->GetBounds(e0, n0, e1, n1);
            // Coordinates within 1 m of zero are taken for unset values, never for a minimum.
            if (!set && e0 > 1.0 && n0 > 1.0) {
                *minEast = e0;
                *minNorth = n0;
                *maxEast = e1;
                *maxNorth = n1;
                set = true;
                continue;
            }
            if (e0 < *minEast && std::fabs(e0) > 1.0)
                *minEast = e0;
            if (n0 < *minNorth && std::fabs(n0) > 1.0)
                *minNorth = n0;
            // The maxima need no test for unset values: a zero cannot raise a maximum that already
            // lies above 1.
            if (e1 > *maxEast)
                *maxEast = e1;
            if (n1 > *maxNorth)
                *maxNorth = n1;
        }
    }
    return set ? 1 : 0;
}

// Returns false without a message when there is no host or the choice is cancelled, and with one
// when no point matches. If several points share the name or number, the first in the list is
// taken.
bool CQuarnoDoc::ChooseSurveyPoint(CSurveyPoint *result) {
    if (!m_pHost)
        return false;
    int kind = m_pHost->GetPointSelectKind();
    CString text;
    if (!m_pHost->ChoosePointName(kind, text))
        return false;
    // Remembered only after the choice was confirmed, so a cancelled one does not change how the
    // next begins.
    m_pHost->SetPointSelectKind(kind);
    // Only a point of exactly the name, or of exactly the whole number, typed is found: nothing typed, or a
    // number with more after its digits ("1,5", "2.9", "1e3"), names no point.
    int number = 0;
    const bool byName = kind == 0 && !text.IsEmpty();
    const bool byNumber = kind == 1 && platform::ParseInt(text.GetString(), number);
    for (int i = 0; i < g_surveyPoints.GetSize(); ++i) {
        if ((byName && g_surveyPoints.GetName(i) == text) ||
            (byNumber && g_surveyPoints.GetNumber(i) == number)) {
            if (result)
                *result = g_surveyPoints[i];
            return true;
        }
    }
    platform::ShowMessageBox(doctext::kPointNotFound, doctext::kPrompt, MB_OK | MB_ICONINFORMATION);
    return false;
}

// Carries a changed name and height over to the map's survey points and returns how many were
// changed. A point must agree in name, north, east and old height; every one that does is changed,
// duplicates included.
int CQuarnoDoc::FollowSurveyPointEdit(const CString &name, double north, double east, double before,
                                      const CString &newName, double after) {
    constexpr double kDataFileRounding = 0.0005 + 1e-9; // the data file keeps millimetres
    // The caller's figures may have been rounded in the file: 100.1234 is kept there as 100.123,
    // and the difference of 0.0004 still counts as equal. The added 1e-9 lets an exact half
    // millimetre pass despite binary rounding.
    auto same = [&](double a, double b) { return std::fabs(a - b) <= kDataFileRounding; };
    int changed = 0;
    for (int i = 0; i < g_surveyPoints.GetSize(); ++i) {
        CSurveyPoint p = g_surveyPoints[i];
        if (p.name != name || !same(p.north, north) || !same(p.east, east) || !same(p.height, before))
            continue;
        // Called while p still holds the old name and height.
        LogSurveyPointEdit(7, 3, i, p);
        p.name = newName;
        p.height = after;
        g_surveyPoints.SetAt(i, p);
        ++changed;
    }
    if (changed > 0)
        SetModifiedFlag(TRUE);
    return changed;
}

// ---- Transformation -------------------------------------------------------------------------------

void CQuarnoDoc::TransformAllEntities(int mode, double dx, double dy, double angle, double scale) {
    for (int t = 1; t <= kMapEntityTypeCount; ++t)
        for (auto &e : m_entities.GetList(t))
            if (e->m_nDeleted != 1)
                e->Transform(mode, dx, dy, angle, scale);
    // Survey points lie outside the entity store and must move with it. Only east and north are
    // transformed; the height stays.
    for (int i = 0; i < g_surveyPoints.GetSize(); ++i) {
        CSurveyPoint p = g_surveyPoints[i];
        TransformMapPoint(mode, dx, dy, angle, scale, p.east, p.north);
        g_surveyPoints.SetAt(i, p);
    }
}

// Stores a new four-parameter set and offers to move the map to match. Returns 0 if nothing has to
// move, that is with the set off before and after or unchanged within the tolerances, and 1
// otherwise, whatever the answer to the question.
int CQuarnoDoc::UpdateEntitiesForParams(int fourParamOn, double dx, double dy, double angle, double scale) {
    CCoordSysParam &p = m_coordParam;
    const bool keptOn = p.nDifang != 0;
    const bool newOn = fourParamOn != 0;
    int mode = 0;
    double tdx = dx, tdy = dy, tangle = angle, tscale = scale;
    // With the set off before and after, the numbers are only kept for later, without a question.
    if (!keptOn && !newOn) {
        p.szdCx1 = dx;
        p.szdCy1 = dy;
        p.szdCa1 = angle;
        p.szdCk1 = scale;
        return 0;
    }
    if (keptOn && newOn) {
        if (std::fabs(p.szdCx1 - dx) < kShiftTolerance && std::fabs(p.szdCy1 - dy) < kShiftTolerance &&
            std::fabs(p.szdCa1 - angle) < kRotationScaleTolerance &&
            std::fabs(p.szdCk1 - scale) < kRotationScaleTolerance)
            return 0;
        // The entities already carry the kept set, so applying the new one on top would count
        // both; the composed set takes them from one to the other. This must run before the kept
        // values are overwritten below.
        ComposeFourParams(p.szdCx1, p.szdCy1, p.szdCa1, p.szdCk1, dx, dy, angle, scale, tdx, tdy, tangle,
                          tscale);
        mode = kTransformComposed;
    } else {
        // Switching on applies the set passed in, switching off applies the inverse of the set
        // passed in.
        mode = keptOn ? kTransformInverse : kTransformForward;
    }
    p.nDifang = fourParamOn;
    p.szdCx1 = dx;
    p.szdCy1 = dy;
    p.szdCa1 = angle;
    p.szdCk1 = scale;
    // The parameters are already stored here, so No leaves the entities where they are while the
    // new set is in force.
    if (platform::ShowMessageBox(doctext::kUpdateEntities, doctext::kPrompt, MB_YESNO) == IDYES) {
        TransformAllEntities(mode, tdx, tdy, tangle, tscale);
        if (m_pHost)
            m_pHost->InvalidateView();
    }
    return 1;
}

void CQuarnoDoc::CopyCoordParams(CCoordSysParam params) {
    // The table of pointers lets a loop reach fields that have separate names: row 2, column 1 is
    // szdSy2. The pointers lead into the by-value parameter and end with this call. Nothing but
    // these fifteen values is copied.
    const double *calibSlots[5][3] = {{&params.szdSx0, &params.szdSy0, &params.szdSh0},
                                      {&params.szdSx1, &params.szdSy1, &params.szdSh1},
                                      {&params.szdSx2, &params.szdSy2, &params.szdSh2},
                                      {&params.szdSx3, &params.szdSy3, &params.szdSh3},
                                      {&params.szdSx4, &params.szdSy4, &params.szdSh4}};
    for (int i = 0; i < 5; ++i)
        for (int k = 0; k < 3; ++k)
            m_calibMeasured[i][k] = *calibSlots[i][k];
}

void CQuarnoDoc::WriteTextLine(CFile *file, CString text) {
    // The length written counts bytes of the converted text, not characters: "点1" is two
    // characters but three bytes in GBK, five with the line end.
    const std::string bytes = platform::ToGbk(text) + "\r\n";
    file->Write(bytes.data(), UINT(bytes.size()));
}

int CQuarnoDoc::OnEntityChanged(int) {
    return 1;
}

int CQuarnoDoc::LogSurveyPointEdit(int, int, int, CSurveyPoint) {
    return 1;
}

// ---- Undo and redo --------------------------------------------------------------------------------

CString CQuarnoDoc::UndoLogPath() const {
    return m_strProgramFolder + kUndoLogName;
}

void CQuarnoDoc::ResetUndoLog() {
    m_undo.Reset(UndoLogPath());
}

int CQuarnoDoc::LogEdit(int op, const std::vector<EntityRef> &refs) {
    // Every recorded change may move the entities: the pick index looks at them wherever they go.
    for (const EntityRef &ref : refs)
        m_entities.EntityMoved(ref.type, ref.index);
    // The index has been told by now, so it stays right even when the log cannot record the step.
    const int done = m_undo.LogEdit(m_entities, op, refs);
    ReportUndoTrouble();
    return done;
}

// A new vertex can widen the line's bounds, so the pick index is told here as well.
int CQuarnoDoc::LogVertexAdded(int index, int at) {
    m_entities.EntityMoved(MapEntityPline, index);
    const int done = m_undo.LogVertexAdded(m_entities, {MapEntityPline, index}, at);
    ReportUndoTrouble();
    return done;
}

// For changes that all belong to one line: sets the line in each and passes them on. The list is
// taken by value, so the caller's own copy keeps its line numbers.
int CQuarnoDoc::LogLineChanges(int index, std::vector<LineChange> changes) {
    for (LineChange &c : changes)
        c.line = index;
    return LogLineChanges(changes);
}

int CQuarnoDoc::LogLineChanges(const std::vector<LineChange> &changes) {
    // The changes may name several lines, and each of them is announced.
    for (const LineChange &c : changes)
        m_entities.EntityMoved(MapEntityPline, c.line);
    const int done = m_undo.LogLineChanges(m_entities, changes);
    ReportUndoTrouble();
    return done;
}

// A view change moves the window over the map and no entity, so the pick index is not told.
int CQuarnoDoc::LogViewChange(double left, double top, double scale) {
    const int done = m_undo.LogViewChange(left, top, scale);
    ReportUndoTrouble();
    return done;
}

// Trouble is reported whether or not a step was undone, but only a step that took place marks the
// document as modified. Redo follows the same order.
int CQuarnoDoc::Undo() {
    const int done = m_undo.Undo(m_entities);
    ReportUndoTrouble();
    if (done)
        SetModifiedFlag(TRUE);
    return done;
}

int CQuarnoDoc::Redo() {
    const int done = m_undo.Redo(m_entities);
    ReportUndoTrouble();
    if (done)
        SetModifiedFlag(TRUE);
    return done;
}

// Called straight after each use of the log, so that the message concerns the step just tried.
// Without trouble it returns before the message box; for a failed read or write the log's path is
// added to the text.
void CQuarnoDoc::ReportUndoTrouble() {
    CString text;
    switch (m_undo.TakeTrouble()) {
    case CUndoLog::Trouble::None:
        return;
    case CUndoLog::Trouble::HistoryDropped:
        text = doctext::kUndoLogFull;
        break;
    case CUndoLog::Trouble::StepRefused:
        text = doctext::kUndoStepRefused;
        break;
    case CUndoLog::Trouble::WriteFailed:
        text = doctext::kFileWriteFailed + UndoLogPath();
        break;
    case CUndoLog::Trouble::ReadFailed:
        text = doctext::kFileReadFailed + UndoLogPath();
        break;
    }
    platform::ShowMessageBox(text, doctext::kPrompt, MB_OK | MB_ICONWARNING);
}
