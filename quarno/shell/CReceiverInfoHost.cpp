/*
 * Links the receiver information dialog to the main frame and the document through one window
 * pointer, which SetInfoWindow sets and the frame's callbacks read. The frame and the document are
 * held by reference, so both must outlive this object. Several getters return references into the
 * document, so callers work on its live data, not on a snapshot. The two pick methods write the
 * caller's row only when a point was chosen.
 */
#include "quarno/shell/CReceiverInfoHost.h"

#include "calc/ui/CGraphicPickDlg.h"
#include "points/ui/PointLibraryPick.h"
#include "quarno/shell/CQuarnoDoc.h"
#include "quarno/shell/DocCoordToolHost.h"
#include "quarno/shell/DocPointLibraryHost.h"
#include "receiver/IReceiverShell.h"
#include "receiver/ui/CReceiverInfoDlg.h"

CReceiverInfoHost::~CReceiverInfoHost() {
    // A null pointer means nothing is registered or it was already withdrawn, so the frame is left
    // alone.
    if (m_pWindow)
        m_frame.SetInfoWindow(nullptr);
}

void CReceiverInfoHost::SetInfoWindow(CWnd *window) {
    m_pWindow = window;
    // The frame receives this object, not the window, and a null window withdraws it.
    m_frame.SetInfoWindow(window ? this : nullptr);
}

void CReceiverInfoHost::OnReceiverStatus(const CGnssSolution &copy, LPARAM kind) {
    // SendMessage returns only after the dialog has handled the message, so the address of the
    // copy stays valid throughout the handling.
    if (m_pWindow && ::IsWindow(m_pWindow->GetSafeHwnd()))
        m_pWindow->SendMessage(receiver::WM_RECEIVER_STATUS, reinterpret_cast<WPARAM>(&copy), kind);
}

void CReceiverInfoHost::OnPositionLost(const CString &status) {
    // The cast gives null for a missing window or one of another class, and the status is then
    // dropped.
    if (auto *dlg = dynamic_cast<CReceiverInfoDlg *>(m_pWindow); dlg && ::IsWindow(dlg->GetSafeHwnd()))
        dlg->ShowStatusOnly(status);
}

void CReceiverInfoHost::SendReceiverCommand(const CString &text) {
    m_frame.SendReceiverCommand(text);
}

int CReceiverInfoHost::ReceiverType() const {
    return m_doc.m_systemRecord.nGPSOEMType;
}

int CReceiverInfoHost::ElevationMask() const {
    return m_doc.m_systemParam.nGAngle;
}

const CGnssSolution &CReceiverInfoHost::LatestSolution() const {
    return m_doc.m_solution;
}

const CCoordSysParam &CReceiverInfoHost::CoordSystem() const {
    return m_doc.m_coordParam;
}

CCoordTransform &CReceiverInfoHost::Transform() {
    return m_doc.m_transform;
}

void CReceiverInfoHost::KnownBaseGrid(double &north, double &east, double &height) const {
    north = m_doc.m_dBaseGrid[0];
    east = m_doc.m_dBaseGrid[1];
    height = m_doc.m_dBaseGrid[2];
}

CSystemParam &CReceiverInfoHost::SystemParam() {
    return m_doc.m_systemParam;
}

bool CReceiverInfoHost::SaveSystemParam() {
    return m_doc.SaveSystemParam();
}

bool CReceiverInfoHost::PickFromDrawing(CWnd *, CoordLibraryRow &row) {
    DocCoordToolHost host(m_doc);
    CCoordPoint point;
    if (!PickPointFromDrawing(host, m_doc.m_systemParam.nDisplayType != 0, point))
        return false;
    // The point's x is north and y is east; 12.34567 becomes the text 12.3457.
    row.name = point.name;
    row.north = FormatString(L"%.4f", point.x);
    row.east = FormatString(L"%.4f", point.y);
    row.height = FormatString(L"%.4f", point.h);
    return true;
}

bool CReceiverInfoHost::PickFromCoordLibrary(CWnd *parent, CoordLibraryRow &row) {
    DocPointLibraryHost host(m_doc);
    LibraryPickTexts pick;
    // Without the leading :: the name would resolve to this member function instead of the free
    // one.
    if (!::PickFromCoordLibrary(host, parent, 0, pick))
        return false;
    row = {pick.name, pick.first, pick.second, pick.height};
    return true;
}
