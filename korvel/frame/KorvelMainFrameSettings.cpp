// The main frame's settings commands of the 设置 menu that talk to the receiver or its data-link module:
// radio or network module, instrument settings, rover settings, cut-off angle, time zone and the
// GPRS/CDMA switch. Each stores what the surveyor accepted in the job's project file and sends what the
// receiver must follow.
#include "common/ReceiverKinds.h"
#include "korvel/frame/KorvelMainFrame.h"
#include "korvel/link/CGprsModuleDlg.h"
#include "korvel/link/CKorvelConnectDlg.h"
#include "korvel/link/CRadioDlg.h"
#include "korvel/link/KorvelReceiverSettingDlgs.h"
#include "korvel/record/CStorageDlgs.h"
#include "korvel/res/KorvelResource.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/Numbers.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/CView.h"
#include "receiver/ui/CInstrumentSetupDlgs.h"

#include <cmath>

namespace {

// The receiver types that carry a data-link module.
constexpr const wchar_t *ModuleReceiverTypes[] = {L"T4800", L"T4820", L"T4860"};
constexpr int BaseByCoordinatesModel = 9;
constexpr BYTE WorkModeSetCommand = 0x3D;
constexpr BYTE RecordModeCommand = 0x1E;
constexpr BYTE DataLinkCommand = 0x3B;
constexpr DWORD WorkModePauseMs = 1000;
enum WorkModeChoice { Kinematic = 0, Base = 1, Rover = 2, Static = 3 };

} // namespace

BOOL CMainFrame::IsModuleReceiver() const {
    for (const wchar_t *type : ModuleReceiverTypes)
        if (m_state.strReceiverId[0].Find(type) >= 0)
            return TRUE;
    return FALSE;
}

void CMainFrame::OnRadioSettings() {
    if (!IsModuleReceiver()) {
        platform::ShowMessageBox(L"GPS主机类型不匹配!", L"错误", MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (m_systemParam.nModuleType == kDataLinkRadio) {
        CRadioDlg dlg(*this, this);
        dlg.m_nChannel = m_systemParam.nRadioChannel;
        dlg.DoModal();
    } else if (m_systemParam.nModuleType == kDataLinkNetwork) {
        CGprsModuleDlg dlg(*this, this);
        dlg.m_settings = m_systemParam.moduleSettings;
        if (dlg.DoModal() == IDOK)
            m_systemParam.moduleSettings = dlg.m_settings;
    }
}

void CMainFrame::OnUpdateRadioSettings(CCmdUI *cmdUI) {
    if (m_systemParam.nModuleType == kDataLinkRadio)
        cmdUI->SetText(L"&6电台设置");
    else if (m_systemParam.nModuleType == kDataLinkNetwork)
        cmdUI->SetText(L"&6网络连接");
}

void CMainFrame::OnReceiverSettings() {
    if (!IsModuleReceiver()) {
        if (m_figures.nModelCode == BaseByCoordinatesModel)
            SetupBaseByCoordinates();
        else
            platform::ShowMessageBox(L"GPS主机类型不匹配!", L"信息提示", MB_OK | MB_ICONINFORMATION);
        return;
    }
    CInstrumentSetupDlg choice(this, IDD_KORVEL_INSTRUMENT);
    if (choice.DoModal() != IDOK)
        return;
    if (choice.m_nChoice == 1) {
        SetupStaticMode();
        return;
    }
    if (choice.m_nChoice == 2) {
        int unused = -1;
        CDataLinkDlg link(unused, this, IDD_KORVEL_DATA_LINK);
        if (link.DoModal() != IDOK)
            return;
        CString payload;
        payload.Format(L"C%d", link.m_nChoice + 3);
        m_commPort.SendBinaryCommand(DataLinkCommand, payload);
        return;
    }
    CWorkModeDlg mode(-1, this, IDD_KORVEL_WORK_MODE);
    if (mode.DoModal() != IDOK)
        return;
    const int m = mode.m_nChoice;
    const bool already =
        (m == Base && m_figures.nWorkMode == kWorkBase) || (m == Rover && m_figures.nWorkMode == kWorkRover);
    if (!already) {
        CString payload;
        payload.Format(L"C%d", m + 1);
        m_commPort.SendBinaryCommand(WorkModeSetCommand, payload);
        if (m == Kinematic)
            m_commPort.SendBinaryCommand(RecordModeCommand, L"C1");
        else if (m == Static)
            m_commPort.SendBinaryCommand(RecordModeCommand, L"C4");
    }
    ::Sleep(WorkModePauseMs);
    if (m != Base)
        return;
    m_commPort.SendCommand(L"fix,none\r\n");
    m_commPort.SendCommand(L"fix,none\r\n");
    CBaseStartChoiceDlg base(this, IDD_KORVEL_BASE_CHOICE);
    if (base.DoModal() != IDOK)
        return;
    if (base.m_nChoice == 0)
        SetupBaseAutoStart();
    else
        SetupBaseByCoordinates();
}

void CMainFrame::OnRoverSettings() {
    CRoverSettingsDlg dlg(this);
    dlg.m_nFormat = m_systemParam.nRadioFormat;
    dlg.m_nSolution = m_systemParam.nFixLevel;
    dlg.m_dRmsh = m_systemParam.dRmshLimit;
    dlg.m_dRmsv = m_systemParam.dRmsvLimit;
    dlg.m_bUsePdop = m_systemParam.nPDOPLimit;
    dlg.m_dPdop = m_systemParam.dPDOPLimit;
    if (dlg.DoModal() != IDOK)
        return;
    m_systemParam.nRadioFormat = dlg.m_nFormat;
    m_systemParam.nFixLevel = dlg.m_nSolution;
    m_systemParam.dRmshLimit = dlg.m_dRmsh;
    m_systemParam.dRmsvLimit = dlg.m_dRmsv;
    m_systemParam.nPDOPLimit = dlg.m_bUsePdop;
    m_systemParam.dPDOPLimit = dlg.m_dPdop;
    SaveProjectFile();
    m_parser.SetFixLevel(m_systemParam.nFixLevel);
    m_commPort.SendCommand(InputModeCommand(m_systemParam.nRadioFormat) + L"\r\n");
}

void CMainFrame::OnElevationMask() {
    korvel::CElevationMaskDlg dlg(m_systemParam.nGAngle, this);
    if (dlg.DoModal() != IDOK)
        return;
    m_systemParam.nGAngle = dlg.m_nAngle;
    SaveProjectFile();
    CString command;
    command.Format(L"ecutoff,%d\r\n", m_systemParam.nGAngle);
    m_commPort.SendCommand(command);
}

void CMainFrame::OnTimeZone() {
    korvel::CTimeZoneDlg dlg(m_systemParam.nTimeZone, this);
    if (dlg.DoModal() != IDOK)
        return;
    m_systemParam.nTimeZone = dlg.m_nZone;
    SaveProjectFile();
    m_parser.SetTimeZone(m_systemParam.nTimeZone);
}

void CMainFrame::OnVrsMode() {
    CVrsModeDlg dlg(m_commPort, m_figures.nModuleKind, this);
    dlg.DoModal();
}

void CMainFrame::OnUpdateVrsMode(CCmdUI *cmdUI) {
    cmdUI->Enable(m_figures.nModelCode == kClassVrsRover);
}

void CMainFrame::OnStorageSettings() {
    EditStorageSettings();
}

void CMainFrame::EditStorageSettings() {
    korvel::CSystemParam &p = m_systemParam;
    korvel::CStoreTypeDlg dlg(this);
    dlg.m_nStoreType = p.nSaveType;
    dlg.m_nSmoothCount = p.nSmoothSecond;
    dlg.m_nAutoTime = p.nAutoSaveTime;
    dlg.m_dAutoDist = p.szdAutoSaveDis;
    dlg.m_nCondition = p.nAsCondition;
    dlg.m_nAutoBy = p.nAsMode;
    dlg.m_nDisplay = p.nDisplayType;
    if (p.nShowSurveyPoint < 0)
        dlg.m_strShowCount = L"全部";
    else
        dlg.m_strShowCount.Format(L"%d", p.nShowSurveyPoint);
    dlg.m_nCodeSave = p.nCodeSaveType;
    if (dlg.DoModal() != IDOK)
        return;
    p.nSaveType = dlg.m_nStoreType;
    p.nSmoothSecond = dlg.m_nSmoothCount;
    p.nAutoSaveTime = dlg.m_nAutoTime;
    p.szdAutoSaveDis = dlg.m_dAutoDist;
    p.nAsCondition = dlg.m_nCondition;
    p.nAsMode = dlg.m_nAutoBy;
    p.nDisplayType = dlg.m_nDisplay;
    p.nShowSurveyPoint = dlg.ShowCount();
    p.nCodeSaveType = dlg.m_nCodeSave;
    SaveProjectFile();
    // The main screen labels the stored points by these settings (how many, name or attribute): it draws
    // them anew, as nothing else would until the map moves.
    if (CView *view = GetActiveView())
        view->Invalidate(TRUE);
}

double CMainFrame::RoverAntennaHeight(double entered, int kind, double radius, double slantConstant,
                                      double poleConstant) {
    double height = entered;
    if (kind == 1)
        height = std::sqrt(entered * entered - radius * radius) + slantConstant;
    else if (kind == 2)
        height = poleConstant + entered;
    else
        return height;
    CString text;
    text.Format(L"%.3f", height);
    return std::wcstod(text.GetString(), nullptr);
}

// 连接仪器: the receiver is started again on the chosen port; only a port that opens is kept in the
// project file, so a mistyped port leaves the last working one for the next start.
void CMainFrame::OnConnectReceiver() {
    korvel::CSystemParam &p = m_systemParam;
    CKorvelConnectDlg dlg(m_commPort, this);
    dlg.m_nPort = p.nPort;
    dlg.m_nComMode = p.nComMode;
    dlg.m_nInputCom = p.nInputCom;
    dlg.m_strBaud.Format(L"%d", p.nComBaud);
    if (dlg.DoModal() != IDOK) {
        // A scan borrowed the receiver's port for the Bluetooth module: the receiver gets it back.
        if (!m_commPort.IsOpen() || m_commPort.GetPortNumber() == CKorvelConnectDlg::kModulePort)
            StartReceiver(p.nPort, p.nComMode, p.nInputCom, p.nComBaud);
        return;
    }
    // The list offers the cable's rates; a rate of the project file it does not offer shows as none, and
    // stays what it was (none is no rate: the file would not read 0 back).
    const int chosen = _wtoi(dlg.m_strBaud.GetString());
    const int baud = chosen > 0 ? chosen : p.nComBaud;
    if (!StartReceiver(dlg.m_nPort, dlg.m_nComMode, dlg.m_nInputCom, baud))
        return;
    p.nPort = dlg.m_nPort;
    p.nComMode = dlg.m_nComMode;
    p.nInputCom = dlg.m_nInputCom;
    p.nComBaud = baud;
    SaveProjectFile();
}

void CMainFrame::OnRoverAntennaHeight() {
    korvel::CSystemParam &p = m_systemParam;
    CRoverAntHeightDlg dlg(m_figures.dRadius, m_figures.dAntenna1, m_figures.dAntenna2, this);
    dlg.m_dHeight = p.szdSourceAntHgt;
    dlg.m_nType = p.nAntHgtType;
    dlg.m_bShowActual = p.nUseAntHgt;
    if (dlg.DoModal() != IDOK)
        return;
    p.szdSourceAntHgt = dlg.m_dHeight;
    p.nAntHgtType = dlg.m_nType;
    p.nUseAntHgt = dlg.m_bShowActual;
    p.szdRoverAntH = RoverAntennaHeight(dlg.m_dHeight, dlg.m_nType, m_figures.dRadius, m_figures.dAntenna1,
                                        m_figures.dAntenna2);
    SaveProjectFile();
}
