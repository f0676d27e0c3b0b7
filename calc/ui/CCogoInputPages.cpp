/*
 * Runs the input side of six coordinate calculations on one common sequence. The compute button
 * leads to OnCompute, which reads the fields through TakeInput, calls the page's own Compute,
 * checks the resulting point and notifies the calculator. Each page supplies its field exchange,
 * its computation and the list of values that computation depends on; pages that produce a point
 * also supply its coordinates. Results stay in the page's members, and m_bResult tells whether
 * they count. Pick buttons are registered in the constructors, because the field exchange binds
 * them and the dialog start styles them from the same list.
 */
#include "calc/ui/CCogoInputPages.h"

#include "calc/CogoMath.h"
#include "calc/ui/CGraphicPickDlg.h"
#include "calc/ui/CalcButtons.h"
#include "geodesy/CCoordTransform.h"
#include "geodesy/ui/AngleEntry.h"
#include "mapmodel/MapPlace.h"
#include "platform/MessageBox.h"
#include "platform/Numbers.h"
#include "platform/ui/CDataExchange.h"
#include "points/PointStoreTexts.h"
#include "points/ui/PointNameEntry.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int kPagePickIconWidth = 28;
constexpr int kPagePickIconHeight = 22;
} // namespace

// ---- the common page ----

CCogoInputPage::CCogoInputPage(UINT idd, CalcContext &context) : CDialog(idd, nullptr), m_context(context) {}

// Only the buttons' addresses are kept, so they must live as long as the page; the derived pages
// pass members of their own.
void CCogoInputPage::AddPickButtons(int libraryId, int graphicId, PickButtons buttons) {
    m_pickButtons.push_back({libraryId, graphicId, buttons});
}

void CCogoInputPage::BindPickButtons(CDataExchange *dx) {
    for (const BoundButtons &b : m_pickButtons) {
        DDX_Control(dx, b.libraryId, *b.buttons.library);
        DDX_Control(dx, b.graphicId, *b.buttons.graphic);
    }
}

// The base call comes first because it runs the first data exchange, which attaches the button
// controls that are styled below. Without point libraries the library button stays visible but
// disabled, while a drawing button the flavour does not offer is hidden too. Clearing m_bResult
// makes a reopened page start without a result.
BOOL CCogoInputPage::OnInitDialog() {
    CDialog::OnInitDialog();
    const bool library = m_context.host.HasPointLibraries();
    for (const BoundButtons &b : m_pickButtons) {
        StyleCalcButton(*b.buttons.library, *this, kLibraryPickIcon, kPagePickIconWidth, kPagePickIconHeight);
        StyleCalcButton(*b.buttons.graphic, *this, kGraphicPickIcon, kPagePickIconWidth, kPagePickIconHeight);
        b.buttons.library->EnableWindow(library);
        b.buttons.graphic->EnableWindow(m_context.flavour.graphicPick);
        if (!m_context.flavour.graphicPick)
            b.buttons.graphic->ShowWindow(SW_HIDE);
    }
    m_bResult = 0;
    return TRUE;
}

void CCogoInputPage::PickFromLibrary(const PointFields &point) {
    // The typed fields are taken into the members first, because the UpdateData(FALSE) at the end
    // writes every field back. Without this, text typed since the last exchange would be replaced
    // by older values.
    UpdateData(TRUE);
    LibraryPointPick pick;
    if (!m_context.host.PickLibraryPoint(PointLibrary::Grid, this, pick))
        return;
    *point.name = pick.name;
    *point.x = platform::LeadingDouble(pick.first.str());
    *point.y = platform::LeadingDouble(pick.second.str());
    // Pages without a height field pass null here, and the picked height is then dropped.
    if (point.h)
        *point.h = platform::LeadingDouble(pick.height.str());
    UpdateData(FALSE);
}

void CCogoInputPage::PickFromDrawing(const PointFields &point) {
    // As with the library pick, the other typed fields are saved before all are written back. A
    // cancelled pick leaves both the fields and the point's members as they were typed.
    UpdateData(TRUE);
    CCoordPoint picked;
    if (!PickPointFromDrawing(m_context.host, m_context.labelsByCode, picked))
        return;
    *point.name = picked.name;
    *point.x = picked.x;
    *point.y = picked.y;
    if (point.h)
        *point.h = picked.h;
    UpdateData(FALSE);
}

// SendMessage returns only after the calculator has handled the message, so m_bResult and the
// result members must be final before this call. The message itself carries just the page to bring
// forward.
void CCogoInputPage::NotifyCalculator(LPARAM page) {
    // Only the calculator that holds the page hears of its result.
    if (m_pCalculator && m_pCalculator->GetSafeHwnd())
        m_pCalculator->SendMessage(WM_COGO_RESULT, 0, page);
}

void CCogoInputPage::DDX_Place(CDataExchange *dx, int id, double &value) {
    DDX_Text(dx, id, value);
    // The range check must directly follow the exchange of its own field, since a refusal returns
    // the focus to the field exchanged last.
    DDV_MinMaxDouble(dx, value, -kMaxViewCoordinate, kMaxViewCoordinate);
}

bool CCogoInputPage::TakeInput() {
    if (UpdateData(TRUE)) {
        // The comparison is exact, which works because unchanged text reads back as the same
        // number. Changing a distance from 100 to 100.5 drops the result, while renaming a point
        // keeps it. It has to come after UpdateData, which brings the new values into the members.
        if (m_bResult && ComputedFrom() != m_resultInput)
            m_bResult = 0;
        return true;
    }
    // The members hold the fields read before the refused one and the earlier input after it: nothing
    // is computed from them, and the earlier result is gone with it.
    m_bResult = 0;
    return false;
}

void CCogoInputPage::OnCompute() {
    if (!TakeInput()) {
        // The calculator is told of a refusal as well, so that it can stop presenting the result
        // of earlier input.
        NotifyCalculator(kCogoStayOnInput);
        return;
    }
    // The return value and m_bResult say different things. True with m_bResult at 0 means that
    // there is no result but no message was shown either, and the result page still comes forward;
    // false keeps the input page in front.
    bool computed = Compute();
    // The input is recorded after the computation, so Compute must leave the members it reads
    // unchanged; otherwise the next TakeInput would see a difference and drop the result.
    m_resultInput = ComputedFrom();
    // A point no map or point library can hold is no result: the library would not read its row back.
    if (m_bResult && computed) {
        const std::vector<double> point = ResultPoint();
        // A page that makes no point returns an empty list, for which any_of is false, so its
        // result passes. One coordinate out of range is enough to refuse the point.
        if (std::any_of(point.begin(), point.end(), [](double v) { return OffAnyMap(v); })) {
            m_bResult = 0;
            computed = false;
            AfxMessageBox(storetext::kPointOffAnyMap, MB_OK | MB_ICONEXCLAMATION);
        }
    }
    NotifyCalculator(computed ? kCogoShowResult : kCogoStayOnInput);
}

// ---- inverse ----

BEGIN_MESSAGE_MAP(CInversePage, CCogoInputPage)
ON_BN_CLICKED(CInversePage::IDC_COMPUTE, OnCompute)
ON_BN_CLICKED(CInversePage::IDC_START_LIB, OnStartLib)
ON_BN_CLICKED(CInversePage::IDC_START_GRAPH, OnStartGraph)
ON_BN_CLICKED(CInversePage::IDC_END_LIB, OnEndLib)
ON_BN_CLICKED(CInversePage::IDC_END_GRAPH, OnEndGraph)
END_MESSAGE_MAP()

CInversePage::CInversePage(CalcContext &context) : CCogoInputPage(IDD, context) {
    // In m_btn the even places hold library buttons and the odd ones drawing buttons.
    AddPickButtons(IDC_START_LIB, IDC_START_GRAPH, {&m_btn[0], &m_btn[1]});
    AddPickButtons(IDC_END_LIB, IDC_END_GRAPH, {&m_btn[2], &m_btn[3]});
}

void CInversePage::DoDataExchange(CDataExchange *dx) {
    BindPickButtons(dx);
    DDX_Text(dx, IDC_START_NAME, m_strStartName);
    // This page has no ResultPoint for OnCompute to check, so coordinates and heights are limited
    // as they are read.
    DDX_Place(dx, IDC_START_X, m_dStartX);
    DDX_Place(dx, IDC_START_Y, m_dStartY);
    DDX_Place(dx, IDC_START_H, m_dStartH);
    DDX_Text(dx, IDC_END_NAME, m_strEndName);
    DDX_Place(dx, IDC_END_X, m_dEndX);
    DDX_Place(dx, IDC_END_Y, m_dEndY);
    DDX_Place(dx, IDC_END_H, m_dEndH);
}

std::vector<double> CInversePage::ComputedFrom() const {
    return {m_dStartX, m_dStartY, m_dStartH, m_dEndX, m_dEndY, m_dEndH};
}

// There is no failing case here: whatever input the exchange accepts counts as a result, two
// coinciding points included.
bool CInversePage::Compute() {
    const InverseResult r = InverseCalc(m_dStartX, m_dStartY, m_dStartH, m_dEndX, m_dEndY, m_dEndH);
    m_dAzimuth = r.azimuth;
    m_dDistance = r.distance;
    m_dHeightDiff = r.heightDiff;
    m_bResult = 1;
    return true;
}

// ---- forward ----

BEGIN_MESSAGE_MAP(CForwardPage, CCogoInputPage)
ON_BN_CLICKED(CForwardPage::IDC_COMPUTE, OnCompute)
ON_BN_CLICKED(CForwardPage::IDC_START_LIB, OnStartLib)
ON_BN_CLICKED(CForwardPage::IDC_START_GRAPH, OnStartGraph)
END_MESSAGE_MAP()

CForwardPage::CForwardPage(CalcContext &context) : CCogoInputPage(IDD, context) {
    AddPickButtons(IDC_START_LIB, IDC_START_GRAPH, {&m_btn[0], &m_btn[1]});
}

void CForwardPage::DoDataExchange(CDataExchange *dx) {
    BindPickButtons(dx);
    DDX_Text(dx, IDC_START_NAME, m_strStartName);
    // The start coordinates are read without a range check; a result too far off is caught in
    // OnCompute through ResultPoint.
    DDX_Text(dx, IDC_START_X, m_dStartX);
    DDX_Text(dx, IDC_START_Y, m_dStartY);
    DDX_Text(dx, IDC_AZIMUTH, m_dAzimuth);
    // Minutes or seconds of 60 and more are refused: 39.75 (75 minutes) would turn by 40 degrees, not 40°15′.
    DDV_PackedDegrees(dx, m_dAzimuth, kMaxTurnDegrees);
    DDX_Text(dx, IDC_DISTANCE, m_dDistance);
    DDX_Text(dx, IDC_RESULT_NAME, m_strResultName);
    DDV_LibraryPointName(dx, m_strResultName);
}

std::vector<double> CForwardPage::ComputedFrom() const {
    return {m_dStartX, m_dStartY, m_dAzimuth, m_dDistance};
}

std::vector<double> CForwardPage::ResultPoint() const {
    return {m_dResultX, m_dResultY};
}

bool CForwardPage::Compute() {
    // The member keeps the azimuth in packed form, as typed (40.15 for 40°15′), and only the value
    // passed on is converted. Storing the converted angle back would show a different number in
    // the field at the next write.
    ForwardCalc(m_dStartX, m_dStartY, CCoordTransform::ConvertAngle(m_dAzimuth, 1), m_dDistance, m_dResultX,
                m_dResultY);
    m_bResult = 1;
    return true;
}

// ---- distance intersection ----

BEGIN_MESSAGE_MAP(CDistIntersectPage, CCogoInputPage)
ON_BN_CLICKED(CDistIntersectPage::IDC_COMPUTE, OnCompute)
ON_BN_CLICKED(CDistIntersectPage::IDC_START_LIB, OnStartLib)
ON_BN_CLICKED(CDistIntersectPage::IDC_START_GRAPH, OnStartGraph)
ON_BN_CLICKED(CDistIntersectPage::IDC_END_LIB, OnEndLib)
ON_BN_CLICKED(CDistIntersectPage::IDC_END_GRAPH, OnEndGraph)
END_MESSAGE_MAP()

CDistIntersectPage::CDistIntersectPage(CalcContext &context) : CCogoInputPage(IDD, context) {
    AddPickButtons(IDC_START_LIB, IDC_START_GRAPH, {&m_btn[0], &m_btn[1]});
    AddPickButtons(IDC_END_LIB, IDC_END_GRAPH, {&m_btn[2], &m_btn[3]});
}

void CDistIntersectPage::DoDataExchange(CDataExchange *dx) {
    BindPickButtons(dx);
    DDX_Text(dx, IDC_START_NAME, m_strStartName);
    DDX_Text(dx, IDC_START_X, m_dStartX);
    DDX_Text(dx, IDC_START_Y, m_dStartY);
    DDX_Text(dx, IDC_END_NAME, m_strEndName);
    DDX_Text(dx, IDC_END_X, m_dEndX);
    DDX_Text(dx, IDC_END_Y, m_dEndY);
    DDX_Text(dx, IDC_START_DIST, m_dStartDist);
    DDX_Text(dx, IDC_END_DIST, m_dEndDist);
    // The radio group yields the index of the chosen button, 0 for IDC_LEFT.
    DDX_Radio(dx, IDC_LEFT, m_nSide);
    DDX_Text(dx, IDC_RESULT_NAME, m_strResultName);
    DDV_LibraryPointName(dx, m_strResultName);
}

std::vector<double> CDistIntersectPage::ComputedFrom() const {
    // The side is listed with the numbers, so choosing the other intersection (0 to 1) also drops
    // the earlier result.
    return {m_dStartX, m_dStartY, m_dEndX, m_dEndY, m_dStartDist, m_dEndDist, double(m_nSide)};
}

std::vector<double> CDistIntersectPage::ResultPoint() const {
    return {m_dResultX, m_dResultY};
}

// The flavour decides between two methods that also fail differently. The circle method names its
// reason, which is shown here, and the input page stays in front. The other gives no reason, so
// the page returns true and the result page comes forward without a result.
bool CDistIntersectPage::Compute() {
    const CalcFlavour &f = m_context.flavour;
    if (f.circleDistanceIntersection) {
        DistIntersectError error = DistIntersectError::None;
        m_bResult = CircleDistanceIntersection(m_dStartX, m_dStartY, m_dEndX, m_dEndY, m_dStartDist,
                                               m_dEndDist, m_dResultX, m_dResultY, m_nSide, error);
        if (!m_bResult) {
            // The error value is used directly as an index, so the flavour's texts must follow the
            // order of DistIntersectError.
            AfxMessageBox(f.distIntersectErrors[int(error)]);
            return false;
        }
    } else {
        m_bResult = DistanceIntersection(m_dStartX, m_dStartY, m_dEndX, m_dEndY, m_dStartDist, m_dEndDist,
                                         m_dResultX, m_dResultY, m_nSide);
    }
    return true;
}

// ---- line intersection ----

BEGIN_MESSAGE_MAP(CIntersectPage, CCogoInputPage)
ON_BN_CLICKED(CIntersectPage::IDC_COMPUTE, OnCompute)
ON_BN_CLICKED(1375, OnLib1)
ON_BN_CLICKED(1388, OnLib2)
ON_BN_CLICKED(1398, OnLib3)
ON_BN_CLICKED(1411, OnLib4)
ON_BN_CLICKED(1382, OnGraph1)
ON_BN_CLICKED(1394, OnGraph2)
ON_BN_CLICKED(1404, OnGraph3)
ON_BN_CLICKED(1417, OnGraph4)
END_MESSAGE_MAP()

CIntersectPage::CIntersectPage(CalcContext &context) : CCogoInputPage(IDD, context) {
    // Point i owns buttons 2i and 2i + 1: for i = 2 these are m_btn[4] for the library and
    // m_btn[5] for the drawing.
    for (int i = 0; i < 4; ++i)
        AddPickButtons(kLibIds[i], kGraphIds[i], {&m_btn[2 * i], &m_btn[2 * i + 1]});
}

void CIntersectPage::DoDataExchange(CDataExchange *dx) {
    BindPickButtons(dx);
    for (int i = 0; i < 4; ++i) {
        DDX_Text(dx, kNameIds[i], m_strName[i]);
        DDX_Text(dx, kXIds[i], m_dX[i]);
        DDX_Text(dx, kYIds[i], m_dY[i]);
        // Where the flavour has no intersection height, neither this exchange nor a pick writes
        // m_dH, so the heights keep their initial 0 and so does the mean formed from them.
        if (m_context.flavour.intersectHeight)
            DDX_Text(dx, kHIds[i], m_dH[i]);
    }
    DDX_Text(dx, IDC_RESULT_NAME, m_strResultName);
    DDV_LibraryPointName(dx, m_strResultName);
}

std::vector<double> CIntersectPage::ComputedFrom() const {
    std::vector<double> values;
    // Twelve values in the order x, y, height for each point. The heights belong here because the
    // result height depends on them.
    for (int i = 0; i < 4; ++i)
        values.insert(values.end(), {m_dX[i], m_dY[i], m_dH[i]});
    return values;
}

std::vector<double> CIntersectPage::ResultPoint() const {
    // The height is checked together with the position, so a mean height out of range refuses the
    // whole point.
    return {m_dResultX, m_dResultY, m_dResultH};
}

bool CIntersectPage::Compute() {
    // The points are passed in pairs, the first two for one line and the last two for the other;
    // heights play no part in finding the crossing.
    m_bResult = LineIntersection(m_dX[0], m_dY[0], m_dX[1], m_dY[1], m_dX[2], m_dY[2], m_dX[3], m_dY[3],
                                 m_dResultX, m_dResultY);
    // The height is the plain mean of the four points, wherever the crossing lies: 10, 12, 20 and
    // 22 give 64 * 0.25 = 16. Without a crossing m_dResultH keeps its earlier value, so it may be
    // read only while m_bResult is set.
    if (m_bResult)
        m_dResultH = (m_dH[0] + m_dH[1] + m_dH[2] + m_dH[3]) * 0.25;
    return true;
}

// ---- offset point ----

BEGIN_MESSAGE_MAP(COffsetPointPage, CCogoInputPage)
ON_BN_CLICKED(COffsetPointPage::IDC_COMPUTE, OnCompute)
ON_BN_CLICKED(COffsetPointPage::IDC_MODE_OFFSET, OnModeOffset)
ON_BN_CLICKED(COffsetPointPage::IDC_MODE_ANGLE, OnModeAngle)
ON_BN_CLICKED(COffsetPointPage::IDC_FROM_START, OnFromStart)
ON_BN_CLICKED(COffsetPointPage::IDC_FROM_END, OnFromEnd)
ON_BN_CLICKED(COffsetPointPage::IDC_START_LIB, OnStartLib)
ON_BN_CLICKED(COffsetPointPage::IDC_START_GRAPH, OnStartGraph)
ON_BN_CLICKED(COffsetPointPage::IDC_END_LIB, OnEndLib)
ON_BN_CLICKED(COffsetPointPage::IDC_END_GRAPH, OnEndGraph)
END_MESSAGE_MAP()

COffsetPointPage::COffsetPointPage(CalcContext &context) : CCogoInputPage(IDD, context) {
    AddPickButtons(IDC_START_LIB, IDC_START_GRAPH, {&m_btn[0], &m_btn[1]});
    AddPickButtons(IDC_END_LIB, IDC_END_GRAPH, {&m_btn[2], &m_btn[3]});
}

void COffsetPointPage::DoDataExchange(CDataExchange *dx) {
    BindPickButtons(dx);
    DDX_Text(dx, IDC_START_NAME, m_strStartName);
    DDX_Text(dx, IDC_START_X, m_dStartX);
    DDX_Text(dx, IDC_START_Y, m_dStartY);
    DDX_Text(dx, IDC_END_NAME, m_strEndName);
    DDX_Text(dx, IDC_END_X, m_dEndX);
    DDX_Text(dx, IDC_END_Y, m_dEndY);
    DDX_Radio(dx, IDC_FROM_START, m_nDistFrom);
    DDX_Text(dx, IDC_START_DIST, m_dStartDist);
    DDX_Text(dx, IDC_END_DIST, m_dEndDist);
    DDX_Radio(dx, IDC_LEFT, m_nSide);
    // The mode must be exchanged before the angle is checked, so that the check follows the mode
    // now chosen. In offset mode an unusable angle such as 39.75 left in its field does not block
    // the computation.
    DDX_Radio(dx, IDC_MODE_OFFSET, m_nMode);
    DDX_Text(dx, IDC_OFFSET, m_dOffset);
    DDX_Text(dx, IDC_ANGLE, m_dAngle);
    if (m_nMode == 1) // the angle counts only where the point is set off by an angle
        DDV_PackedDegrees(dx, m_dAngle, kMaxTurnDegrees);
    DDX_Text(dx, IDC_RESULT_NAME, m_strResultName);
    DDV_LibraryPointName(dx, m_strResultName);
}

void COffsetPointPage::Enable(int id, bool enable) {
    if (CWnd *w = GetDlgItem(id))
        w->EnableWindow(enable);
}

BOOL COffsetPointPage::OnInitDialog() {
    CCogoInputPage::OnInitDialog();
    // Only one of the two distance fields is open at a time, according to the end the distance is
    // measured from. The angle mode below then overrides this choice.
    Enable(IDC_START_DIST, m_nDistFrom != 1);
    Enable(IDC_END_DIST, m_nDistFrom == 1);
    if (m_nMode == 1) {
        Enable(IDC_OFFSET, false);
        Enable(IDC_ANGLE, true);
        Enable(IDC_FROM_START, false);
        Enable(IDC_START_DIST, false);
        m_nDistFrom = 1;
    } else {
        Enable(IDC_OFFSET, true);
        Enable(IDC_ANGLE, false);
    }
    // Writes the members out again, because the angle mode may have changed m_nDistFrom after the
    // first exchange.
    UpdateData(FALSE);
    return TRUE;
}

void COffsetPointPage::OnModeOffset() {
    UpdateData(TRUE);
    // The mode is tested rather than assumed: if a field exchanged before it is refused, m_nMode
    // still holds the old choice. The controls then stay as they are, and the write below sets the
    // radio button back to match.
    if (m_nMode == 0) {
        Enable(IDC_OFFSET, true);
        Enable(IDC_ANGLE, false);
        // The distance reference is left as it was, so after the angle mode it is still the end
        // point until the user chooses the start again.
        Enable(IDC_FROM_START, true);
    }
    UpdateData(FALSE);
}

void COffsetPointPage::OnModeAngle() {
    UpdateData(TRUE);
    if (m_nMode == 1) {
        Enable(IDC_OFFSET, false);
        Enable(IDC_ANGLE, true);
        Enable(IDC_FROM_START, false);
        Enable(IDC_END_DIST, true);
        Enable(IDC_START_DIST, false);
        // With an angle the distance counts from the end point only, which is what Compute uses in
        // this mode. The write below moves the radio button to match.
        m_nDistFrom = 1;
    }
    UpdateData(FALSE);
}

// Only the fields are switched here; m_nDistFrom itself follows at the next data exchange.
void COffsetPointPage::OnFromStart() {
    Enable(IDC_START_DIST, true);
    Enable(IDC_END_DIST, false);
}

void COffsetPointPage::OnFromEnd() {
    Enable(IDC_START_DIST, false);
    Enable(IDC_END_DIST, true);
}

std::vector<double> COffsetPointPage::ComputedFrom() const {
    // Every value is listed whatever the mode, so a change to one that the present mode does not
    // use drops the result too.
    return {m_dStartX,           m_dStartY,       m_dEndX,         m_dEndY,   m_dStartDist, m_dEndDist,
            double(m_nDistFrom), double(m_nSide), double(m_nMode), m_dOffset, m_dAngle};
}

std::vector<double> COffsetPointPage::ResultPoint() const {
    return {m_dResultX, m_dResultY};
}

// Reduces the three ways of entry to one pair of values for OffsetPoint: p is a distance, and v is
// an angle when mode is 1 and an offset otherwise.
bool COffsetPointPage::Compute() {
    double p, v;
    int mode = 0;
    if (m_nMode == 1) {
        p = m_dEndDist;
        v = CCoordTransform::ConvertAngle(m_dAngle, 1);
        mode = 1;
    } else if (m_nDistFrom == 0) {
        p = m_dStartDist;
        v = m_dOffset;
    } else {
        // A distance given from the end is turned into one from the start by taking it from the
        // length of the line. From (0, 0) to (30, 40) the length is 50, so an end distance of 20
        // gives p = 30. An end distance longer than the line makes p negative, and it is passed on
        // like that.
        p = std::hypot(m_dEndX - m_dStartX, m_dEndY - m_dStartY) - m_dEndDist;
        v = m_dOffset;
    }
    // A failure shows no message here, so true is returned and the result page comes forward with
    // m_bResult at 0.
    m_bResult =
        OffsetPoint(m_dStartX, m_dStartY, m_dEndX, m_dEndY, p, v, m_dResultX, m_dResultY, m_nSide, mode);
    return true;
}

// ---- deflection and offset ----

BEGIN_MESSAGE_MAP(CDeflectOffsetPage, CCogoInputPage)
ON_BN_CLICKED(CDeflectOffsetPage::IDC_COMPUTE, OnCompute)
ON_BN_CLICKED(CDeflectOffsetPage::IDC_START_LIB, OnStartLib)
ON_BN_CLICKED(CDeflectOffsetPage::IDC_START_GRAPH, OnStartGraph)
ON_BN_CLICKED(CDeflectOffsetPage::IDC_END_LIB, OnEndLib)
ON_BN_CLICKED(CDeflectOffsetPage::IDC_END_GRAPH, OnEndGraph)
ON_BN_CLICKED(CDeflectOffsetPage::IDC_POINT_LIB, OnPointLib)
ON_BN_CLICKED(CDeflectOffsetPage::IDC_POINT_GRAPH, OnPointGraph)
END_MESSAGE_MAP()

CDeflectOffsetPage::CDeflectOffsetPage(CalcContext &context) : CCogoInputPage(IDD, context) {
    AddPickButtons(IDC_START_LIB, IDC_START_GRAPH, {&m_btn[0], &m_btn[1]});
    AddPickButtons(IDC_END_LIB, IDC_END_GRAPH, {&m_btn[2], &m_btn[3]});
    AddPickButtons(IDC_POINT_LIB, IDC_POINT_GRAPH, {&m_btn[4], &m_btn[5]});
}

void CDeflectOffsetPage::DoDataExchange(CDataExchange *dx) {
    BindPickButtons(dx);
    DDX_Text(dx, IDC_START_NAME, m_strStartName);
    // The page reports distances and angles instead of a new point, so the coordinates of all
    // three points are limited as they are read.
    DDX_Place(dx, IDC_START_X, m_dStartX);
    DDX_Place(dx, IDC_START_Y, m_dStartY);
    DDX_Text(dx, IDC_END_NAME, m_strEndName);
    DDX_Place(dx, IDC_END_X, m_dEndX);
    DDX_Place(dx, IDC_END_Y, m_dEndY);
    DDX_Text(dx, IDC_POINT_NAME, m_strPointName);
    DDX_Place(dx, IDC_POINT_X, m_dPointX);
    DDX_Place(dx, IDC_POINT_Y, m_dPointY);
}

std::vector<double> CDeflectOffsetPage::ComputedFrom() const {
    return {m_dStartX, m_dStartY, m_dEndX, m_dEndY, m_dPointX, m_dPointY};
}

bool CDeflectOffsetPage::Compute() {
    // One call fills the numbers and both deflection texts, so they belong to the same input; the
    // flavour supplies the wording. All of them may be used only while m_bResult is set.
    m_bResult = DeflectionOffset(m_dStartX, m_dStartY, m_dEndX, m_dEndY, m_dPointX, m_dPointY, m_dStartDist,
                                 m_dEndDist, m_dOffset, m_dDeflection, m_strDeflectionDms, m_strDeflection,
                                 m_context.flavour.deflectionWords);
    return true;
}
