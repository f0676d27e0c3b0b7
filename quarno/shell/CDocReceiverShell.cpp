#include "quarno/shell/CDocReceiverShell.h"

#include "quarno/shell/CQuarnoDoc.h"

void CDocReceiverShell::OnReceiverLine(const CString &line)
{
    if (m_onLine)
        m_onLine(line);
}

int CDocReceiverShell::ReceiverType() { return m_doc.m_systemRecord.nGPSOEMType; }
int CDocReceiverShell::ElevationMask() { return m_doc.m_systemParam.nGAngle; }
int CDocReceiverShell::ReceiverWorkMode() { return m_doc.m_nWorkMode; }
int CDocReceiverShell::ReceiverModelClass() { return m_doc.m_nModelClass; }
int CDocReceiverShell::GsmMode() { return m_doc.m_systemParam.GSMMODE; }
void CDocReceiverShell::SetGsmMode(int mode) { m_doc.m_systemParam.GSMMODE = mode; }
int CDocReceiverShell::LinkMode() { return m_doc.m_systemParam.nLinkMode; }
void CDocReceiverShell::SetLinkMode(int mode) { m_doc.m_systemParam.nLinkMode = mode; }
int CDocReceiverShell::ServerMode() { return m_doc.m_systemParam.nWorkMode; }
void CDocReceiverShell::SetServerMode(int mode) { m_doc.m_systemParam.nWorkMode = mode; }
void CDocReceiverShell::SetGsmModuleFlag(bool on) { m_doc.m_bGsmModule = on ? 1 : 0; }
void CDocReceiverShell::SetNetModuleFlag(bool on) { m_doc.m_bNetModule = on ? 1 : 0; }
bool CDocReceiverShell::SaveSystemParam() { return m_doc.SaveSystemParam(); }
