/*
 * Holds a control point whose bounds include its label, not just its position. The label is sized
 * in pixels and turned into metres with the current map scale, so the box from GetBounds changes
 * with the zoom and must be asked for again after it.
 */
#include "mapmodel/CKzd.h"

#include "mapmodel/CDian.h"
#include "mapmodel/MapDisplayState.h"
#include "mapmodel/MapPlace.h"
#include "mapmodel/MapRecordIO.h"
#include "mapmodel/PlaneTransform.h"

#include <algorithm>

const MapEntityClass *CKzd::GetRuntimeClass() const {
    return MapEntityClassOf(MapEntityKzd);
}

void CKzd::SerializeRecord(CArchive &ar, WORD) {
    SerializeHeader(ar);
    if (ar.IsStoring()) {
        ar << m_dEast << m_dNorth;
        WriteMapFloat(ar, m_dHeight);
        WriteMapString(ar, m_strName, MapEntityKzd);
    } else {
        ar >> m_dEast >> m_dNorth;
        m_dHeight = ReadMapFloat(ar);
        m_strName = ReadMapString(ar);
    }
}

void CKzd::Transform(int mode, double dx, double dy, double angle, double scale) {
    TransformMapPoint(mode, dx, dy, angle, scale, m_dEast, m_dNorth);
}

BOOL CKzd::HitTest(int x, int y) {
    return PointNearPixel(m_dEast, m_dNorth, x, y);
}

CString CKzd::HeightText() const {
    return FormatString(L"%.2f", m_dHeight);
}

int CKzd::LabelLength() const {
    return std::max(m_strName.GetLength(), HeightText().GetLength());
}

bool CKzd::LiesOffAnyMap() const {
    return OffAnyMap(m_dEast, m_dNorth, m_dHeight);
}

void CKzd::GetBounds(double &minE, double &minN, double &maxE, double &maxN) {
    if (m_strName.IsEmpty()) {
        minE = maxE = m_dEast;
        minN = maxN = m_dNorth;
        return;
    }
    const double s = g_dMapScale;
    minE = m_dEast;
    minN = m_dNorth - 8 * s;
    // The pixel width times the metres per pixel. With a symbol scale of 500, name K1 and height
    // 12.30, L is 5 and the width 3 + 25 + 1 = 29 pixels, or 14.5 m at 0.5 m per pixel.
    maxE = m_dEast + (1500.0 / g_nSymbolScale + 5 * LabelLength() + 1) * s;
    maxN = m_dNorth + 12 * s;
}

KzdProperties CKzd::GetProperties() const {
    // Filled by position, with north before east; swapping the two doubles would still compile.
    return KzdProperties{m_dCode, m_dNorth, m_dEast, m_dHeight, m_strName};
}

void CKzd::ApplyProperties(const KzdProperties &values) {
    m_dCode = values.code;
    m_dNorth = values.north;
    m_dEast = values.east;
    m_dHeight = values.height;
    m_strName = values.name;
}
