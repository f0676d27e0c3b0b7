/*
 * Drives two dialogs, one for the angle at a vertex and one for the midpoint of a line. A button
 * handler first loads the fields into the members with UpdateData(TRUE), then hands those members
 * to the window-free functions of CogoMath and puts the answer on the screen. Library picks fill
 * the same members through references. When input or a computation is refused, the earlier answer
 * is cleared, so that it cannot pass for the answer to the new input. The midpoint dialog also
 * remembers which line its answer belongs to, because storing is a separate, later step.
 */
#include "calc/ui/CAngleCalcDlg.h"

#include "calc/CalcReports.h"
#include "calc/CogoMath.h"
#include "calc/ui/CalcButtons.h"
#include "geodesy/CCoordTransform.h"
#include "geodesy/ui/CoordToolFiles.h"
#include "mapmodel/MapPlace.h"
#include "platform/MessageBox.h"
#include "platform/Numbers.h"
#include "platform/ui/CDataExchange.h"
#include "points/PointStoreTexts.h"
#include "points/ui/PointNameEntry.h"

namespace {

constexpr int kPickIconWidth = 28;
constexpr int kPickIconHeight = 22;

// Takes a point from the coordinate library; false when none was chosen.
bool PickLibraryPoint(CalcContext &context, CWnd *parent, CString &name, double &x, double &y, double *h) {
    // The outputs are written after the choice is confirmed, so a cancelled pick leaves the
    // caller's name and coordinates as they were. A null h skips the height for callers that work
    // in plan.
    LibraryPointPick pick;
    if (!context.host.PickLibraryPoint(PointLibrary::Grid, parent, pick))
        return false;
    name = pick.name;
    x = platform::LeadingDouble(pick.first.str());
    y = platform::LeadingDouble(pick.second.str());
    if (h)
        *h = platform::LeadingDouble(pick.height.str());
    return true;
}

// The buttons must already be attached to their windows, so this runs after CDialog::OnInitDialog.
// Without any point library on the host they stay visible but disabled.
void StyleLibraryButtons(CalcContext &context, CWnd &dlg, std::initializer_list<CFlatButton *> buttons) {
    for (CFlatButton *b : buttons) {
        StyleCalcButton(*b, dlg, kLibraryPickIcon, kPickIconWidth, kPickIconHeight);
        b->EnableWindow(context.host.HasPointLibraries());
    }
}

} // namespace

// ---- angle ----

BEGIN_MESSAGE_MAP(CAngleCalcDlg, CDialog)
ON_BN_CLICKED(CAngleCalcDlg::IDC_PICK1, OnPickPoint1)
ON_BN_CLICKED(CAngleCalcDlg::IDC_PICK2, OnPickPoint2)
ON_BN_CLICKED(CAngleCalcDlg::IDC_PICK_VERTEX, OnPickVertex)
ON_BN_CLICKED(CAngleCalcDlg::IDC_HORIZONTAL, OnCalcHorizontalAngle)
ON_BN_CLICKED(CAngleCalcDlg::IDC_VERTICAL, OnCalcVerticalAngle)
END_MESSAGE_MAP()

CAngleCalcDlg::CAngleCalcDlg(CalcContext &context, CWnd *parent) : CDialog(IDD, parent), m_context(context) {}

// Serves both directions of UpdateData. The tolerance is exchanged like the coordinates, so the
// user can replace its default of 1.0 before asking for a vertical angle.
void CAngleCalcDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Control(dx, IDC_PICK1, m_btnPick1);
    DDX_Control(dx, IDC_PICK2, m_btnPick2);
    DDX_Control(dx, IDC_PICK_VERTEX, m_btnPickVertex);
    DDX_Text(dx, IDC_NAME1, m_strName1);
    DDX_Text(dx, IDC_X1, m_dX1);
    DDX_Text(dx, IDC_Y1, m_dY1);
    DDX_Text(dx, IDC_H1, m_dH1);
    DDX_Text(dx, IDC_NAME2, m_strName2);
    DDX_Text(dx, IDC_X2, m_dX2);
    DDX_Text(dx, IDC_Y2, m_dY2);
    DDX_Text(dx, IDC_H2, m_dH2);
    DDX_Text(dx, IDC_VERTEX_NAME, m_strVertexName);
    DDX_Text(dx, IDC_VERTEX_X, m_dVertexX);
    DDX_Text(dx, IDC_VERTEX_Y, m_dVertexY);
    DDX_Text(dx, IDC_VERTEX_H, m_dVertexH);
    // The angle is the calculator's answer: shown by ShowAngle, never read back.
    DDX_Text(dx, IDC_MAX_OFFSET, m_dMaxOffset);
}

BOOL CAngleCalcDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    ShowWindow(SW_MAXIMIZE);
    StyleLibraryButtons(m_context, *this, {&m_btnPick1, &m_btnPick2, &m_btnPickVertex});
    return TRUE;
}

bool CAngleCalcDlg::GetOffsetFromLine(double x1, double y1, double x2, double y2, double xV, double yV,
                                      double &offset) {
    return OffsetFromLine(x1, y1, x2, y2, xV, yV, offset);
}

// The fields are read before the library opens because UpdateData(FALSE) afterwards rewrites them
// all from the members; without the first read, figures typed but not yet taken would be lost. A
// refused field ends the pick before the library is shown.
void CAngleCalcDlg::Pick(CString &name, double &x, double &y, double &h) {
    if (!UpdateData(TRUE))
        return;
    if (PickLibraryPoint(m_context, this, name, x, y, &h))
        UpdateData(FALSE);
}

void CAngleCalcDlg::OnPickPoint1() {
    Pick(m_strName1, m_dX1, m_dY1, m_dH1);
}
void CAngleCalcDlg::OnPickPoint2() {
    Pick(m_strName2, m_dX2, m_dY2, m_dH2);
}
void CAngleCalcDlg::OnPickVertex() {
    Pick(m_strVertexName, m_dVertexX, m_dVertexY, m_dVertexH);
}

// Clears the field directly, since DoDataExchange leaves the angle out and UpdateData(FALSE) would
// not remove the old text.
void CAngleCalcDlg::ForgetAngle() {
    m_dAngle = 0.0;
    SetDlgItemText(IDC_ANGLE, L"");
}

// Works from the members, so callers run TakeInput first. A point 1 or 2 lying on the vertex
// leaves no angle, which ends in the point error.
void CAngleCalcDlg::ShowAngle(bool withHeights) {
    const CalcFlavour &f = m_context.flavour;
    double radians = 0.0;
    if (!VertexAngle(m_dX1, m_dY1, m_dH1, m_dX2, m_dY2, m_dH2, m_dVertexX, m_dVertexY, m_dVertexH,
                     withHeights, radians)) {
        ForgetAngle();
        platform::ShowMessageBox(f.pointError, f.caption, MB_OK);
        return;
    }
    // Packed degrees to the ten-thousandth of a second, as the other calculators show an angle: a figure
    // of fixed places, also for an angle of a few thousandths of a second.
    m_dAngle = CCoordTransform::ConvertAngle(radians, 0);
    // Eight decimals hold two digits of minutes, two of seconds and four of the second's fraction:
    // 12 degrees 20 minutes 44.4440 seconds reads 12.20444440.
    SetDlgItemText(IDC_ANGLE, platform::FixedText(m_dAngle, 8));
}

bool CAngleCalcDlg::TakeInput() {
    if (UpdateData(TRUE))
        return true;
    // Refused input gives no angle: the angle of the earlier input leaves the screen.
    ForgetAngle();
    return false;
}

void CAngleCalcDlg::OnCalcHorizontalAngle() {
    if (!TakeInput())
        return;
    ShowAngle(false);
}

// Tests the vertex against the line in plan before any angle is computed, then takes the angle
// with heights. The horizontal angle needs no such test.
void CAngleCalcDlg::OnCalcVerticalAngle() {
    if (!TakeInput())
        return;
    const CalcFlavour &f = m_context.flavour;
    double offset = 0.0;
    // Coincident points 1 and 2 give no line to hold the vertex against: the point error. Either refusal
    // leaves no angle of earlier points on the screen.
    if (!GetOffsetFromLine(m_dX1, m_dY1, m_dX2, m_dY2, m_dVertexX, m_dVertexY, offset)) {
        ForgetAngle();
        platform::ShowMessageBox(f.pointError, f.caption, MB_OK);
        return;
    }
    // An offset equal to the tolerance passes. With points (0, 0) and (100, 0) and the default
    // 1.0, a vertex at (50, 0.8) has offset 0.8 and is accepted, while one at (50, 1.5) is refused
    // as not in line.
    if (offset > m_dMaxOffset) {
        ForgetAngle();
        platform::ShowMessageBox(f.notInLine, f.caption, MB_OK);
        return;
    }
    ShowAngle(true);
}

// ---- midpoint ----

BEGIN_MESSAGE_MAP(CLineMidpointDlg, CDialog)
ON_BN_CLICKED(CLineMidpointDlg::IDC_PICK_START, OnPickStart)
ON_BN_CLICKED(CLineMidpointDlg::IDC_PICK_END, OnPickEnd)
ON_BN_CLICKED(CLineMidpointDlg::IDC_COMPUTE, OnCalculate)
ON_BN_CLICKED(CLineMidpointDlg::IDC_STORE, OnStoreMidpoint)
END_MESSAGE_MAP()

CLineMidpointDlg::CLineMidpointDlg(CalcContext &context, CWnd *parent)
    : CDialog(IDD, parent), m_context(context) {}

// The name check directly follows the exchange of the name because it applies to the value just
// transferred.
void CLineMidpointDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Control(dx, IDC_PICK_START, m_btnPickStart);
    DDX_Control(dx, IDC_PICK_END, m_btnPickEnd);
    DDX_Text(dx, IDC_START_NAME, m_strStartName);
    DDX_Text(dx, IDC_START_X, m_dStartX);
    DDX_Text(dx, IDC_START_Y, m_dStartY);
    DDX_Text(dx, IDC_END_NAME, m_strEndName);
    DDX_Text(dx, IDC_END_X, m_dEndX);
    DDX_Text(dx, IDC_END_Y, m_dEndY);
    DDX_Text(dx, IDC_MID_NAME, m_strMidName);
    DDV_PointName(dx, m_strMidName);
    // The midpoint is the calculator's answer: shown, never read back.
    if (!dx->m_bSaveAndValidate) {
        DDX_Text(dx, IDC_MID_X, m_dMidX);
        DDX_Text(dx, IDC_MID_Y, m_dMidY);
    }
}

BOOL CLineMidpointDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    ShowWindow(SW_MAXIMIZE);
    StyleLibraryButtons(m_context, *this, {&m_btnPickStart, &m_btnPickEnd});
    return TRUE;
}

void CLineMidpointDlg::Pick(CString &name, double &x, double &y) {
    if (!UpdateData(TRUE))
        return;
    if (PickLibraryPoint(m_context, this, name, x, y, nullptr))
        UpdateData(FALSE);
}

void CLineMidpointDlg::OnPickStart() {
    Pick(m_strStartName, m_dStartX, m_dStartY);
}
void CLineMidpointDlg::OnPickEnd() {
    Pick(m_strEndName, m_dEndX, m_dEndY);
}

// m_computedLine may keep its old ends here, since OnStoreMidpoint consults it only while
// m_bComputed is set.
void CLineMidpointDlg::ForgetMidpoint() {
    m_bComputed = false;
    m_dMidX = m_dMidY = 0.0;
    SetDlgItemText(IDC_MID_X, L"");
    SetDlgItemText(IDC_MID_Y, L"");
}

void CLineMidpointDlg::OnCalculate() {
    if (!UpdateData(TRUE)) {
        // Refused input ends the computation: the midpoint of the earlier input is neither shown nor stored.
        ForgetMidpoint();
        return;
    }
    // The result goes straight into the members, before it is known to be usable, which is why the
    // range test below has to reset them. Coordinates are rounded to the millimetre: x values 10
    // and 20.0007 average 15.00035 and are kept as 15.000.
    LineMidpoint(m_dStartX, m_dStartY, m_dEndX, m_dEndY, m_dMidX, m_dMidY);
    if (OffAnyMap(m_dMidX) || OffAnyMap(m_dMidY)) {
        // A midpoint no map or point library can hold is no result, as for every calculator that stores.
        ForgetMidpoint();
        platform::ShowMessageBox(storetext::kPointOffAnyMap, m_context.flavour.caption,
                                 MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // Records the ends together with the flag, so that storing can tell whether the fields still
    // describe this line. UpdateData(FALSE) then shows the midpoint, whose fields are filled in
    // this direction only.
    m_bComputed = true;
    m_computedLine = Line();
    UpdateData(FALSE);
}

// Reads the fields again to notice edits made since the computation, then stores the computed
// members, not the text of the midpoint fields.
void CLineMidpointDlg::OnStoreMidpoint() {
    if (!UpdateData(TRUE))
        return;
    const CalcFlavour &f = m_context.flavour;
    // The ends are compared exactly: changing an end x from 200 to 200.001 drops the midpoint,
    // while renaming an end does not, as names are no part of Line(). This comes before the
    // m_bComputed test so that a dropped midpoint leads to the same request to compute first.
    if (m_bComputed && Line() != m_computedLine)
        ForgetMidpoint();
    if (!m_bComputed) {
        platform::ShowMessageBox(f.midComputeFirst, f.caption, MB_OK);
        return;
    }
    if (m_strMidName.IsEmpty()) {
        platform::ShowMessageBox(f.midNameEmpty, f.caption, MB_OK);
        return;
    }
    // A refused name ends the store before AppendResultRows is reached.
    if (!coordtool::AcceptLineTexts(*this, IDC_MID_NAME, m_strMidName))
        return;
    const CString library = JobLibraryPath(m_context.host.GetJobFolder(), m_context.host.GetIniFileName());
    // Folder and file name are joined with no separator added, so one of the two has to bring it.
    const CString result = m_context.host.GetResultFolder() + f.resultFile;
    // One call takes the rows for both files, and its single answer decides the message. A flavour
    // whose storeFailed is null shows none after a failure.
    if (AppendResultRows(library, MidpointLibraryRow(m_strMidName, m_dMidX, m_dMidY), result,
                         MidpointResultRow(m_strMidName, m_dMidX, m_dMidY)))
        AfxMessageBox(f.midSaved);
    else if (f.storeFailed)
        platform::ShowMessageBox(f.storeFailed, f.caption, MB_OK | MB_ICONWARNING);
}
