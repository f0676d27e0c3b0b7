/*
 * Keeps a text annotation by its anchor, height, angle and string, and covers its map record,
 * moving, picking and measuring. GetBounds works the box out from the stored values at each call,
 * so a change by Transform or ApplyProperties shows in the next one.
 */
#include "mapmodel/CText.h"

#include "mapmodel/CDian.h"
#include "mapmodel/MapGeometry.h"
#include "mapmodel/MapPlace.h"
#include "mapmodel/MapRecordIO.h"
#include "mapmodel/PlaneTransform.h"

#include <algorithm>
#include <cmath>

const MapEntityClass *CText::GetRuntimeClass() const {
    return MapEntityClassOf(MapEntityText);
}

void CText::SerializeRecord(CArchive &ar, WORD) {
    SerializeHeader(ar);
    if (ar.IsStoring()) {
        // The reading branch takes the values back in this same order, so a change to one branch
        // must be made in both.
        ar << m_dEast << m_dNorth;
        WriteMapFloat(ar, m_dHeight);
        WriteMapFloat(ar, m_dAngle);
        WriteMapString(ar, m_strText, MapEntityText);
    } else {
        ar >> m_dEast >> m_dNorth;
        m_dHeight = ReadMapFloat(ar);
        m_dAngle = ReadMapFloat(ar);
        m_strText = ReadMapString(ar);
    }
}

void CText::Transform(int mode, double dx, double dy, double angle, double scale) {
    TransformMapPoint(mode, dx, dy, angle, scale, m_dEast, m_dNorth);
}

BOOL CText::HitTest(int x, int y) {
    return PointNearPixel(m_dEast, m_dNorth, x, y);
}

bool CText::LiesOffAnyMap() const {
    return OffAnyMap(m_dEast) || OffAnyMap(m_dNorth) || OffAnyMap(m_dHeight) || !std::isfinite(m_dAngle);
}

void CText::GetBounds(double &minE, double &minN, double &maxE, double &maxN) {
    int wide = 0;
    for (int i = 0; i < m_strText.GetLength(); ++i)
        if (unsigned(m_strText.GetAt(i)) > 128)
            ++wide;
    const double a = m_dAngle * kDegToRad;
    const double w = (m_strText.GetLength() + wide) * m_dHeight * 0.5;
    // Up is the baseline direction turned by 90 degrees. "AB" with height 2 and angle 90 at anchor
    // (10, 20) has w = 2, up (-2, 0) and along (0, 2), giving a box of 8..10 east and 20..22
    // north.
    const double upE = -m_dHeight * std::sin(a);
    const double upN = m_dHeight * std::cos(a);
    const double alongE = w * std::cos(a);
    const double alongN = w * std::sin(a);
    const double es[4] = {m_dEast, m_dEast + upE, m_dEast + alongE, m_dEast + upE + alongE};
    const double ns[4] = {m_dNorth, m_dNorth + upN, m_dNorth + alongN, m_dNorth + upN + alongN};
    // Which corner is outermost changes with the angle, so all four are compared.
    minE = *std::min_element(es, es + 4);
    maxE = *std::max_element(es, es + 4);
    minN = *std::min_element(ns, ns + 4);
    maxN = *std::max_element(ns, ns + 4);
}

TextProperties CText::GetProperties() const {
    return TextProperties{m_nLayer, m_strText, m_dHeight, m_dAngle};
}

void CText::ApplyProperties(const TextProperties &values) {
    m_nLayer = values.layer;
    m_strText = values.text;
    m_dHeight = values.height;
    m_dAngle = values.angle;
}
