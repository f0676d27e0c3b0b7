// What the receiver decoders and the receiver link ask of the document: settings, identity, the latest
// solution, the base station and the job's files.
#include "quarno/shell/CQuarnoDoc.h"

#include "platform/CodePage.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/ui/CCmdUI.h"
#include "quarno/shell/CRoverAntHeightDlg.h"
#include "quarno/shell/DocReceiverSetupHost.h"
#include "quarno/shell/DocumentTexts.h"
#include "quarno/shell/MapDocumentNames.h"
#include "receiver/AntennaHeight.h"

void CQuarnoDoc::SetReceiverType(int type, bool save) {
    m_systemRecord.nGPSOEMType = type;
    if (save)
        m_profile.SaveSystem(m_strProgramFolder, L"esystem.sys", m_systemRecord);
}

ReceiverAntennaConstants CQuarnoDoc::GetAntennaConstants() const {
    return {m_dPhaseOffset, m_dPoleOffset, m_dAntennaRadius};
}

void CQuarnoDoc::SetAntennaConstants(const ReceiverAntennaConstants &constants) {
    m_dPhaseOffset = constants.dPhaseOffset;
    m_dPoleOffset = constants.dPoleOffset;
    m_dAntennaRadius = constants.dRadius;
    // What the surveyor measured (a slant or a pole height) stays; its vertical height is that of the
    // antenna now on the pole, so the ground height shown is the one a point stored there gets.
    SetAntennaHeightInput(m_systemParam.nAntHgtType, m_systemParam.szdSourceAntHgt);
}

void CQuarnoDoc::SetReceiverIdentity(const CString &receiverType, const CString &antennaType,
                                     const CString &modelName) {
    m_strReceiverType = receiverType;
    m_strAntennaType = antennaType;
    m_strModelName = modelName;
}

void CQuarnoDoc::SetBaseGrid(double x, double y, double h) {
    m_dBaseGrid[0] = x;
    m_dBaseGrid[1] = y;
    m_dBaseGrid[2] = h;
}

void CQuarnoDoc::SetCalibMeasuredBase(double x, double y, double h) {
    m_calibMeasured[0][0] = x;
    m_calibMeasured[0][1] = y;
    m_calibMeasured[0][2] = h;
}

void CQuarnoDoc::RaiseBaseChanged(const CString &text) {
    m_bBaseChanged = 1;
    m_strBaseChangeText = text;
}

bool CQuarnoDoc::SaveCoordPar() {
    // A ".par" not read whole is kept for the surveyor to look at: a base-station update alone does not
    // write the values the job runs on over it.
    const CProfileFile::SparingHeldFiles sparing(m_profile);
    return m_profile.SaveCoordPar(m_strJobFolder, m_strParFile, m_coordParam) != FALSE;
}

bool CQuarnoDoc::SaveSystemParam() {
    return m_profile.SaveSystemPar(m_strJobFolder, m_strIniFile, m_systemParam) != FALSE;
}

CString CQuarnoDoc::RawDataFilePath() const {
    if (m_strDataFile.IsEmpty())
        return CString();
    return m_strDataFolder + ReplaceExtension(m_strDataFile, L".dat", L".RTK");
}

void CQuarnoDoc::AppendRawBaseRemark() {
    const CString path = RawDataFilePath();
    if (path.IsEmpty() || !platform::FileExists(path))
        return;
    const CCoordSysParam &p = m_coordParam;
    CString line;
    line.Format(L"Rem BaseStation  %.3f  %.3f  %.3f  %.8f  %.8f  %.3f  %s\r\n", p.szdBaseX, p.szdBaseY,
                p.szdBaseH, p.szdBaseLat, p.szdBaseLon, p.szdBaseHgt, p.szBaseStationID);
    platform::AppendToFile(path, platform::ToGbk(line));
}

void CQuarnoDoc::WriteResultLine(const CString &fileName, const std::string &line, bool append) {
    const CString path = m_strResultFolder + fileName;
    if (append)
        platform::AppendToFile(path, line);
    else
        platform::SaveFileAtomically(path, line);
}

void CQuarnoDoc::ShowMessage(const CString &text) {
    platform::ShowMessageBox(text, doctext::kPrompt, MB_OK | MB_ICONINFORMATION);
}

// ---- receiver set-up commands ----

void CQuarnoDoc::OnInstrumentSettings() {
    DocReceiverSetupHost host(*this);
    CReceiverSetup(host).OnInstrumentSettings();
}

void CQuarnoDoc::OnRoverSettings() {
    DocReceiverSetupHost host(*this);
    CReceiverSetup(host).OnRoverSettings();
}

void CQuarnoDoc::OnElevationMask() {
    DocReceiverSetupHost host(*this);
    CReceiverSetup(host).OnElevationMask();
}

void CQuarnoDoc::OnTimeZone() {
    DocReceiverSetupHost host(*this);
    CReceiverSetup(host).OnTimeZone();
}

void CQuarnoDoc::OnRoverAntennaHeight() {
    CRoverAntHeightDlg dlg;
    GetAntennaHeightInput(dlg.m_nType, dlg.m_dHeight);
    dlg.m_bShowGround = m_systemParam.nUseAntHgt;
    dlg.m_dPhaseOffset = m_dPhaseOffset;
    dlg.m_dPoleOffset = m_dPoleOffset;
    dlg.m_dRadius = m_dAntennaRadius;
    if (dlg.DoModal() != IDOK)
        return;
    m_systemParam.nUseAntHgt = dlg.m_bShowGround;
    SetAntennaHeightInput(dlg.m_nType, dlg.m_dHeight);
    if (!SaveSystemParam())
        AfxMessageBox(doctext::kIniFileWriteError, MB_OK | MB_ICONINFORMATION);
}

void CQuarnoDoc::OnRadioSettings() {
    DocReceiverSetupHost host(*this);
    CReceiverSetup(host).OnRadioSettings();
}

void CQuarnoDoc::OnUpdateRadioSettings(CCmdUI *cmdUI) {
    cmdUI->SetText(CReceiverSetup::RadioMenuText(m_systemParam.GSMMODE));
}

void CQuarnoDoc::OnReceiverPowerOff() {
    DocReceiverSetupHost host(*this);
    CReceiverSetup(host).OnReceiverPowerOff();
}
