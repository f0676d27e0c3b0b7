/*
 * Feeds the shared receiver information dialog from Korvel's live receiver state. An update
 * message carries the address of a CReceiverState in wParam; SolutionOf copies that state field by
 * field into the CGnssSolution the base class takes, and OnReceiverStatus of the base goes on from
 * there. An update that is not a new position passes on its status text alone. The constructor
 * sets the control ids and the sky plot's form before an update can arrive.
 */
#include "korvel/screen/CKorvelReceiverInfoDlg.h"

#include "korvel/res/KorvelResource.h"
#include "platform/StringTable.h"

#include <algorithm>

namespace korvel {

CGnssSolution SolutionOf(const CReceiverState &s) {
    CGnssSolution g;
    g.dPdop = s.dPdop;
    g.nSatUsed = s.nSatUsed;
    std::copy(std::begin(s.anGpsUsed), std::end(s.anGpsUsed), g.anGpsUsed);
    std::copy(std::begin(s.anGlonassUsed), std::end(s.anGlonassUsed), g.anGlonassUsed);
    // The counts are capped because the loop below fills exactly kSlots entries of each view. If
    // kSlots were 12, a reported 14 would become 12, so a reader that runs up to the count stays
    // within the filled entries.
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

BEGIN_MESSAGE_MAP(CKorvelReceiverInfoDlg, CReceiverInfoDlg)
ON_MESSAGE(WM_POSITION_UPDATE, OnPositionUpdate)
END_MESSAGE_MAP()

namespace {

constexpr LPARAM NewPosition = 4;
constexpr int NumberBoxHeight = 13;

// A free function because its result is an argument of the base constructor, which runs before the
// derived part of the dialog exists.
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
    // Tab n takes the string IDS_KINFO_TAB_FIRST + n, so these ids must follow the tab order
    // without gaps.
    const wchar_t *title = platform::StringTable::Find(IDS_KINFO_TAB_FIRST + UINT(tab));
    return title ? title : CReceiverInfoDlg::TabTitle(tab);
}

LRESULT CKorvelReceiverInfoDlg::OnPositionUpdate(WPARAM wParam, LPARAM lParam) {
    const auto *state = reinterpret_cast<const CReceiverState *>(wParam);
    if (!state)
        return 0;
    if (lParam != NewPosition) {
        // A status text in place of a position ("无数据" once the receiver is silent or gone): the pages say
        // what the screens say, with nothing left of the last position.
        ShowStatusOnly(state->strSolution);
        return 0;
    }
    // A local record whose address travels as WPARAM: it is valid only until OnReceiverStatus
    // returns.
    const CGnssSolution solution = korvel::SolutionOf(*state);
    return OnReceiverStatus(WPARAM(&solution), 0);
}
