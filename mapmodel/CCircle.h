// CCircle (type 4): the circle through three surveyed points, drawn in the line style of its code.
#pragma once

#include "mapmodel/CMapEntity.h"
#include "mapmodel/MapGeometry.h"

class CCircle : public CMapEntity {
public:
    const MapEntityClass *GetRuntimeClass() const override;
    void SerializeRecord(CArchive &ar, WORD fileVersion) override;
    void Transform(int mode, double dx, double dy, double angle, double scale) override;
    void Draw(CDC *dc, int mode);
    void EditProperties(CDC *dc);
    // The dialog's values; the kind follows the new code, the reverse flag is always taken.
    ArcProperties GetProperties() const;
    void ApplyProperties(const ArcProperties &values);
    // A hit when the pixel's distance from the centre's pixel differs from the radius in pixels by at
    // most g_nPickRadius. Three points on one line have no circle and are never hit.
    BOOL HitTest(int x, int y) override;
    // The circle's box; the box of the three points when they have no circle.
    void GetBounds(double &minE, double &minN, double &maxE, double &maxN) override;
    bool LiesOffAnyMap() const override;

    // Centre and radius in metres; false (radius 0) for three points on one line or on one spot.
    bool GetCircle(double &cE, double &cN, double &radius) const;

    SHORT m_nKind = 0;   // line kind of the code, LineSymbolKind; not stored
    WORD m_nReverse = 0; // the reverse flag of the line style
    MapPoint3 m_p1, m_p2, m_p3;
};

// The box of three points.
void BoxOfPoints(const MapPoint3 &a, const MapPoint3 &b, const MapPoint3 &c, double &minE, double &minN,
                 double &maxE, double &maxN);
