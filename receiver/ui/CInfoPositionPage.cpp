/*
 * Turns the page's own copy of a GNSS solution into display strings and puts them in the dialog's
 * controls. Both public updates work in two steps: they fill the string members, then call
 * UpdateData(FALSE), which runs DoDataExchange to copy the members to the controls. One fills
 * every text, the other keeps only the status. m_solution must be set before either is called.
 */
#include "receiver/ui/CInfoPositionPage.h"
#include "geodesy/GeodesyConstants.h"

#include "geodesy/CCoordTransform.h"

namespace {

using geodesy::kDegToRad;
constexpr int kCenturyYears = 2000;
constexpr int kMaxGlonassUsed = 12;

CString DmsText(double degrees) {
    // FormatDms is given radians, so the degrees are converted first: 180 becomes about 3.14159.
    return CCoordTransform::FormatDms(degrees * kDegToRad);
}

} // namespace

CString CInfoPositionPage::SatellitesText(const CGnssSolution &s) {
    // A GLONASS count of 0 or 13 fails the range and is left out, while 4 beside 9 satellites used
    // gives "9+4".
    if (s.nGlonassUsed < 1 || s.nGlonassUsed > kMaxGlonassUsed)
        return FormatString(L"%d", s.nSatUsed);
    return FormatString(L"%d+%d", s.nSatUsed, s.nGlonassUsed);
}

CString CInfoPositionPage::TimeText(const CGnssSolution &s) {
    // The cast drops the fraction, so 59.97 shows as 59 and never rounds up to 60; the year 2024
    // gives 24.
    return FormatString(L"%02d-%02d-%02d  %02d:%02d:%02d", s.nYear % kCenturyYears, s.nMonth, s.nDay, s.nHour,
                        s.nMinute, int(s.dSecond));
}

void CInfoPositionPage::UpdateFromSolution() {
    const CGnssSolution &s = m_solution;
    m_strLon = DmsText(SignedLongitude(s)); // west and south with a minus sign, as the base's angles
    m_strLat = DmsText(SignedLatitude(s));
    m_strHgt = FormatString(L"%.4f", s.dHgt);
    m_strX = FormatString(L"%.4f", s.dX);
    m_strY = FormatString(L"%.4f", s.dY);
    m_strH = FormatString(L"%.4f", s.dH);
    m_strPdop = FormatString(L"%.2f", s.dPdop);
    m_strStatus = s.strStatus;
    m_strSatellites = SatellitesText(s);
    m_strVrms = FormatString(L"%.3f", s.dVrms);
    m_strHrms = FormatString(L"%.3f", s.dHrms);
    m_strTime = TimeText(s);
    UpdateData(FALSE);
}

void CInfoPositionPage::ShowStatusOnly() {
    for (CString *text : {&m_strLon, &m_strLat, &m_strHgt, &m_strX, &m_strY, &m_strH, &m_strPdop,
                          &m_strSatellites, &m_strVrms, &m_strHrms, &m_strTime})
        text->Empty();
    m_strStatus = m_solution.strStatus;
    UpdateData(FALSE);
}

void CInfoPositionPage::DoDataExchange(CDataExchange *dx) {
    DDX_Text(dx, IDC_POS_LON, m_strLon);
    DDX_Text(dx, IDC_POS_LAT, m_strLat);
    DDX_Text(dx, IDC_POS_HGT, m_strHgt);
    DDX_Text(dx, IDC_POS_GRID_X, m_strX);
    DDX_Text(dx, IDC_POS_GRID_Y, m_strY);
    DDX_Text(dx, IDC_POS_GRID_H, m_strH);
    DDX_Text(dx, IDC_POS_PDOP, m_strPdop);
    DDX_Text(dx, IDC_POS_STATUS, m_strStatus);
    DDX_Text(dx, IDC_POS_SATELLITES, m_strSatellites);
    DDX_Text(dx, IDC_POS_VRMS, m_strVrms);
    DDX_Text(dx, IDC_POS_HRMS, m_strHrms);
    DDX_Text(dx, IDC_POS_TIME, m_strTime);
}
