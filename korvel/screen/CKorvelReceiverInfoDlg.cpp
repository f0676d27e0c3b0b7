#include "korvel/screen/CKorvelReceiverInfoDlg.h"

#include "korvel/frame/CMainFrame.h"
#include "korvel/frame/FrameLibraryHosts.h"
#include "korvel/job/KorvelSharedParam.h"
#include "korvel/res/KorvelResource.h"
#include "platform/StringTable.h"
#include "points/ui/PointLibraryPick.h"

#include <algorithm>

namespace korvel {

CGnssSolution SolutionOf(const CReceiverState &s) {
    CGnssSolution g;
    g.dPdop = s.dPdop;
    g.nSatUsed = s.nSatUsed;
    std::copy(std::begin(s.anGpsUsed), std::end(s.anGpsUsed), g.anGpsUsed);
    std::copy(std::begin(s.anGlonassUsed), std::end(s.anGlonassUsed), g.anGlonassUsed);
    g.nGpsInView = std::min(s.nGpsInView, CReceiverState::kSlots);
    g.nGlonassInView = std::min(s.nGlonassInView, CReceiverState::kSlots);
    g.nGlonassUsed = s.nGlonassUsed;
    for (int i = 0; i < CReceiverState::kSlots; ++i) {
        const CReceiverSat &gps = s.aGpsSats[i], &glonass = s.aGlonassSats[i];
        g.aGpsView[i] = {gps.nPrn, gps.nElevation, gps.nAzimuth, gps.nSnr, gps.nUsed};
        g.aGlonassView[i] = {glonass.nPrn, glonass.nElevation, glonass.nAzimuth, glonass.nSnr, glonass.nUsed};
    }
    g.dLat = s.dLat;
    g.dLon = s.dLon;
    g.dHgt = s.dHgt;
    g.dX = s.dX;
    g.dY = s.dY;
    g.dH = s.dH;
    g.dGaussX = s.dProjX;
    g.dGaussY = s.dProjY;
    g.dGaussH = s.dProjH;
    g.strStatus = s.strSolution;
    g.nState = s.nSolution;
    g.nHour = s.nHour;
    g.nMinute = s.nMinute;
    g.dSecond = s.nSecond;
    g.nYear = s.nYear;
    g.nMonth = s.nMonth;
    g.nDay = s.nDay;
    g.dHrms = s.dLatSigma;
    g.dVrms = s.dHgtSigma;
    g.nDiffAge = s.nDiffAge;
    g.dUndulation = s.dUndulation;
    g.dBaseEcefX = s.dBaseX;
    g.dBaseEcefY = s.dBaseY;
    g.dBaseEcefZ = s.dBaseZ;
    g.dBaseLat = s.dBaseLat;
    g.dBaseLon = s.dBaseLon;
    g.dBaseHgt = s.dBaseHgt;
    g.strBaseType = s.strBaseType;
    g.strBaseId = s.strBaseId;
    g.strReceiverType = s.strReceiverId[0];
    g.strModelName = s.strModelName;
    return g;
}

} // namespace korvel

FrameReceiverInfoHost::FrameReceiverInfoHost(CMainFrame &frame)
    : m_frame(frame), m_coordSystem(korvel::SharedCoordSysParam(frame.m_coordParam)) {
    const korvel::CSystemParam &p = frame.m_systemParam;
    m_systemParam.nBaseShowRef = p.nBaseShowRef;
    m_systemParam.dBaseShowRefx = p.dBaseShowRefx;
    m_systemParam.dBaseShowRefy = p.dBaseShowRefy;
    m_systemParam.dBaseShowRefh = p.dBaseShowRefh;
}

void FrameReceiverInfoHost::SetInfoWindow(CWnd *window) {
    m_frame.SetPositionWindow(window ? window->GetSafeHwnd() : nullptr);
}

void FrameReceiverInfoHost::SendReceiverCommand(const CString &text) {
    m_frame.GetCommPort().SendCommand(text.Right(2) == L"\r\n" ? text : text + L"\r\n");
}

int FrameReceiverInfoHost::ElevationMask() const {
    return m_frame.m_systemParam.nGAngle;
}

const CGnssSolution &FrameReceiverInfoHost::LatestSolution() const {
    m_latest = korvel::SolutionOf(m_frame.GetReceiverState());
    return m_latest;
}

CCoordTransform &FrameReceiverInfoHost::Transform() {
    return m_frame.m_transform;
}

void FrameReceiverInfoHost::KnownBaseGrid(double &north, double &east, double &height) const {
    north = m_frame.m_coordParam.szdKx0;
    east = m_frame.m_coordParam.szdKy0;
    height = m_frame.m_coordParam.szdKh0;
}

bool FrameReceiverInfoHost::SaveSystemParam() {
    korvel::CSystemParam &p = m_frame.m_systemParam;
    p.nBaseShowRef = m_systemParam.nBaseShowRef;
    p.dBaseShowRefx = m_systemParam.dBaseShowRefx;
    p.dBaseShowRefy = m_systemParam.dBaseShowRefy;
    p.dBaseShowRefh = m_systemParam.dBaseShowRefh;
    return m_frame.GetJobStore().SaveSystemPar(p) != FALSE;
}

bool FrameReceiverInfoHost::PickFromCoordLibrary(CWnd *parent, CoordLibraryRow &row) {
    FramePointLibraryHost host(m_frame);
    LibraryPointPick point;
    if (!PickLibraryPointFor(host, PointLibrary::Grid, parent, point))
        return false;
    row = {point.name, point.first, point.second, point.height};
    return true;
}

BEGIN_MESSAGE_MAP(CKorvelReceiverInfoDlg, CReceiverInfoDlg)
ON_MESSAGE(WM_POSITION_UPDATE, OnPositionUpdate)
END_MESSAGE_MAP()

namespace {

constexpr LPARAM NewPosition = 4;
constexpr int NumberBoxHeight = 13;

ReceiverInfoForm KorvelForm() {
    ReceiverInfoForm form;
    form.tabs = IDC_KINFO_TABS;
    form.satList = IDC_KINFO_SAT_LIST;
    return form;
}

} // namespace

CKorvelReceiverInfoDlg::CKorvelReceiverInfoDlg(IReceiverInfoHost &host, CWnd *parent)
    : CReceiverInfoDlg(host, parent, KorvelForm()) {
    SkyPlotForm plot;
    plot.side = kSkyPlotSide;
    plot.gpsOnly = true;
    plot.numberBoxHeight = NumberBoxHeight;
    m_skyPlotPage.SetForm(plot);
}

const wchar_t *CKorvelReceiverInfoDlg::TabTitle(int tab) const {
    const wchar_t *title = platform::StringTable::Find(IDS_KINFO_TAB_FIRST + UINT(tab));
    return title ? title : CReceiverInfoDlg::TabTitle(tab);
}

LRESULT CKorvelReceiverInfoDlg::OnPositionUpdate(WPARAM wParam, LPARAM lParam) {
    const auto *state = reinterpret_cast<const CReceiverState *>(wParam);
    if (!state || lParam != NewPosition)
        return 0;
    const CGnssSolution solution = korvel::SolutionOf(*state);
    return OnReceiverStatus(WPARAM(&solution), 0);
}
