// CLine (type 7): a straight segment between two surveyed points.
#pragma once

#include "mapmodel/CMapEntity.h"
#include "mapmodel/MapGeometry.h"

class CLine : public CMapEntity {
public:
    const MapEntityClass *GetRuntimeClass() const override;
    void SerializeRecord(CArchive &ar, WORD fileVersion) override;
    void Transform(int mode, double dx, double dy, double angle, double scale) override;
    void Draw(CDC *dc, int mode);
    void EditProperties(CDC *dc);
    // The dialog's values: layer, code and both end points.
    LineProperties GetProperties() const;
    void ApplyProperties(const LineProperties &values);
    // The segment pick rule (PixelNearSegment) on the two ends' pixels.
    BOOL HitTest(int x, int y) override;
    void GetBounds(double &minE, double &minN, double &maxE, double &maxN) override;
    bool LiesOffAnyMap() const override;

    MapPoint3 m_start; // x east, y north, height; metres
    MapPoint3 m_end;
};
