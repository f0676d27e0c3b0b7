/*
 * Shows the ellipsoid and projection part of a coordinate-system record as text. The base page's
 * OnInitDialog calls FillTexts first, then UpdateData(FALSE), which runs DoDataExchange to copy
 * the strings into the controls. An exchange the other way would change the strings only, since
 * nothing here writes the record.
 */
#include "geodesy/ui/CViewEllipsoidPage.h"

#include "geodesy/Angles.h"
#include "geodesy/CCoordTransform.h"
#include "geodesy/GeodesyConstants.h"
#include "geodesy/ui/ParamToolTexts.h"
#include "platform/Numbers.h"
#include "platform/ui/CDataExchange.h"

#include <iterator>

namespace {

// Decimal degrees as packed degrees dd.mmss, "%.6f".
CString PackedDegreesText(double degrees) {
    // Six decimals are four for minutes and seconds and two for hundredths of a second: 114.5
    // degrees, being 114°30'00", gives 114.300000.
    return platform::FixedText(geodesy::DegreesToPacked(degrees, geodesy::PiValue::Full, false), 6);
}

} // namespace

void CViewEllipsoidPage::DoDataExchange(CDataExchange *dx) {
    DDX_Text(dx, IDC_VIEW_ELLIPSOID_NAME, m_strEllipsoidName);
    DDX_Text(dx, IDC_VIEW_SEMI_MAJOR, m_strSemiMajor);
    DDX_Text(dx, IDC_VIEW_FLATTENING, m_strFlattening);
    DDX_Text(dx, IDC_VIEW_CENTRAL_MERIDIAN, m_strCentralMeridian);
    DDX_Text(dx, IDC_VIEW_X_CONSTANT, m_strXConstant);
    DDX_Text(dx, IDC_VIEW_Y_CONSTANT, m_strYConstant);
    DDX_Text(dx, IDC_VIEW_SCALE, m_strScale);
    DDX_Text(dx, IDC_VIEW_PROJECTION_HEIGHT, m_strProjectionHeight);
    DDX_Text(dx, IDC_VIEW_BASE_LATITUDE, m_strBaseLatitude);
}

void CViewEllipsoidPage::FillTexts(const CCoordSysParam &record) {
    // The record's number indexes a fixed table, so it is checked at both ends; outside it the
    // name keeps its former text, empty on a new page.
    if (record.nCoord >= 0 && record.nCoord < int(std::size(paramtext::kEllipsoidNames)))
        m_strEllipsoidName = paramtext::kEllipsoidNames[record.nCoord];
    m_strSemiMajor = FormatString(L"%.6f", record.szdDa);
    m_strFlattening = FormatString(L"%.10f", record.szdDf);
    m_strCentralMeridian = PackedDegreesText(record.szdCenter);
    m_strXConstant = FormatString(L"%ld", record.szlTx);
    m_strYConstant = FormatString(L"%ld", record.szlTy);
    m_strScale = FormatString(L"%.8f", record.szdTk);
    m_strProjectionHeight = FormatString(L"%.4f", record.szdTHigh);
    m_strBaseLatitude = PackedDegreesText(record.szdTlon);
}
