/*
 * Stores a point that lies off the measured position by a typed distance, angle and vertical
 * offset. The host's current solution is both input and output: OnOK reads the measured position
 * from it, puts the computed point in its place and has the host write the survey data. The
 * reference point for the direction lives in the host's store-kind record, where OnPickReference
 * puts it and OnOK reads it. A refused check or a failed write keeps the dialog open.
 */
#include "points/ui/COffsetStoreDlg.h"

#include "common/SettingsRanges.h"
#include "geodesy/ui/AngleEntry.h"
#include "geodesy/ui/PickButtonStyle.h"
#include "platform/MessageBox.h"
#include "platform/ui/CDataExchange.h"
#include "points/OffsetPoint.h"
#include "points/PointStoreTexts.h"
#include "points/ui/PointNameEntry.h"
#include "points/ui/StoredPlace.h"

BEGIN_MESSAGE_MAP(COffsetStoreDlg, CDialog)
ON_BN_CLICKED(IDC_OFFSET_DIR_NORTH, OnNorth)
ON_BN_CLICKED(IDC_OFFSET_DIR_REFERENCE, OnReference)
ON_BN_CLICKED(IDC_OFFSET_PICK, OnPickReference)
END_MESSAGE_MAP()

COffsetStoreDlg::COffsetStoreDlg(IPointStoreHost &host, CWnd *parent)
    : CDialog(IDD_OFFSET_STORE, parent), m_host(host) {}

COffsetStoreDlg::~COffsetStoreDlg() {
    if (m_hIcon)
        DestroyIcon(m_hIcon);
}

BOOL COffsetStoreDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    ShowWindow(SW_MAXIMIZE);
    m_hIcon = ::LoadIcon(IDI_OFFSET_DIALOG);
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);
    m_btnPick.SubclassDlgItem(IDC_OFFSET_PICK, this);
    coordtool::StylePickButton(m_btnPick, *this);
    const StoreKindRecord &kind = m_host.StoreKind();
    m_dRefX = kind.offsetRefX;
    m_dRefY = kind.offsetRefY;
    m_strName = m_host.NextPointName();
    m_strCode = m_host.CurrentCode();
    m_dAntHeight = m_host.AntennaVerticalHeight();
    m_dHrms = m_host.StoreSolution().dHrms;
    m_dVrms = m_host.StoreSolution().dVrms;
    if (m_bCodeIsName)
        m_strCode = m_strName;
    // The base class has already run one exchange with the members' initial values; this second
    // one brings the values just taken from the host to the controls.
    UpdateData(FALSE);
    return TRUE;
}

// Each check stands directly after the exchange of its field, so that a refusal points the
// surveyor to that edit. The precision fields are for display: OnOK judges the host's solution,
// not these two members.
void COffsetStoreDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Text(dx, IDC_OFFSET_STATE, m_strStatus);
    DDX_Text(dx, IDC_OFFSET_REF_NAME, m_strRefName);
    DDX_Text(dx, IDC_OFFSET_ANT_HEIGHT, m_dAntHeight);
    DDV_MinMaxDouble(dx, m_dAntHeight, kAntennaHeightRange.low,
                     kAntennaHeightRange.high); // as the .ini holds it
    DDX_Text(dx, IDC_OFFSET_CODE, m_strCode);
    DDV_PointCode(dx, m_strCode);
    DDX_Text(dx, IDC_OFFSET_ANGLE, m_dOffsetAngle);
    DDV_PackedDegrees(dx, m_dOffsetAngle, kMaxTurnDegrees);
    DDX_Text(dx, IDC_OFFSET_DISTANCE, m_dOffsetDist);
    DDX_Text(dx, IDC_OFFSET_NAME, m_strName);
    DDV_PointName(dx, m_strName);
    DDX_Text(dx, IDC_OFFSET_VERTICAL, m_dVertOffset);
    DDX_Text(dx, IDC_OFFSET_HRMS, m_dHrms);
    DDX_Text(dx, IDC_OFFSET_VRMS, m_dVrms);
    DDX_Radio(dx, IDC_OFFSET_DIR_NORTH, m_nRefDir);
}

void COffsetStoreDlg::OnNorth() {
    m_nRefDir = 0;
}
void COffsetStoreDlg::OnReference() {
    m_nRefDir = 1;
}

void COffsetStoreDlg::OnPickReference() {
    CString name;
    double north = 0.0, east = 0.0;
    if (!m_host.PickReferencePoint(this, name, north, east))
        return;
    m_strRefName = name;
    m_dRefX = north;
    m_dRefY = east;
    // The record is updated at once and not on OK, because OnOK takes the reference coordinates
    // from it. The new reference therefore stays in the host even when this dialog is cancelled.
    StoreKindRecord &kind = m_host.StoreKind();
    kind.offsetRefX = north;
    kind.offsetRefY = east;
    m_nRefDir = 1;
    // Only the picked values go to the controls; what the surveyor typed elsewhere stays.
    SetDlgItemText(IDC_OFFSET_REF_NAME, m_strRefName);
    CheckRadioButton(IDC_OFFSET_DIR_NORTH, IDC_OFFSET_DIR_REFERENCE, IDC_OFFSET_DIR_REFERENCE);
}

// Asks about poor precision, reads the fields, computes the point and checks it, and only then
// changes the host.
void COffsetStoreDlg::OnOK() {
    CGnssSolution &store = m_host.StoreSolution();
    // One component over the limit is enough: 0.12 and 0.05 ask, while exactly 0.1 in both does
    // not.
    if ((store.dHrms > kOffsetPrecisionLimit || store.dVrms > kOffsetPrecisionLimit) &&
        platform::ShowMessageBox(storetext::kPrecisionQuestion, storetext::kInfoPrompt,
                                 MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    if (!UpdateData(TRUE))
        return;
    OffsetInput in;
    in.x = store.dX;
    in.y = store.dY;
    in.h = store.dH;
    in.distance = m_dOffsetDist;
    in.anglePacked = m_dOffsetAngle;
    in.vertical = m_dVertOffset;
    in.towardReference = m_nRefDir == 1;
    in.refX = m_host.StoreKind().offsetRefX;
    in.refY = m_host.StoreKind().offsetRefY;
    const GridPoint p = ComputeOffsetPoint(in);
    // A point the map could not read back is not stored: it would be left out of the map at its next
    // opening.
    if (!AcceptStoredPlace(p.x, p.y, p.h))
        return;
    // The name may have been edited since the dialog opened, so the code is set again here, before
    // the check of the line length that depends on both.
    if (m_bCodeIsName)
        m_strCode = m_strName;
    if (!AcceptRecordText(*this, IDC_OFFSET_CODE, m_host.SurveyPointLinesFit(m_strName, m_strCode)))
        return;
    // WriteSurveyData takes no arguments, so what it needs must be in the host before the call. If
    // the write fails, only the solution is put back; these settings keep their new values.
    m_host.SetCurrentPoint(m_strName, m_strCode);
    m_host.SetAntennaVerticalHeight(m_dAntHeight);
    m_host.SetOffsetReferenceDirection(m_nRefDir);
    StoreKindRecord &kind = m_host.StoreKind();
    // The raw line says what this point is, also when the storage type was not chosen since the start:
    // without the offset its post-processing would put it back at the antenna.
    kind.kind = kStoreOffset;
    kind.offsetDirection = m_nRefDir;
    kind.offsetDistance = m_dOffsetDist;
    kind.offsetAngle = m_dOffsetAngle;
    kind.offsetVertical = m_dVertOffset;

    // The store variable refers to the host's own solution, so the measured values must be copied
    // before they are overwritten. Without putting them back after a failed write, a second OK
    // would start from the shifted point, and a 5 m offset would become 10 m.
    const CGnssSolution measured = store;
    store.dX = p.x;
    store.dY = p.y;
    store.dH = p.h;
    if (!m_host.WriteSurveyData()) {
        store = measured; // nothing stored: the dialog stays open on the measured position
        return;
    }
    m_host.RecordStoredName(m_strName);
    m_bConfirmed = 1;
    EndDialog(IDOK);
}
