// CDian (type 1): a coded point feature, drawn as the point symbol of its feature code.
#pragma once

#include "mapmodel/CMapEntity.h"

class CDian : public CMapEntity {
public:
    const MapEntityClass *GetRuntimeClass() const override;
    void SerializeRecord(CArchive &ar, WORD fileVersion) override;
    void Transform(int mode, double dx, double dy, double angle, double scale) override;
    void Draw(CDC *dc, int mode);
    void EditProperties(CDC *dc);
    // The dialog's values: layer, code, rotation, position and height.
    DianProperties GetProperties() const;
    void ApplyProperties(const DianProperties &values);
    BOOL HitTest(int x, int y) override;
    void GetBounds(double &minE, double &minN, double &maxE, double &maxN) override;
    bool LiesOffAnyMap() const override;

    double m_dEast = 0.0;     // metres
    double m_dNorth = 0.0;    // metres
    double m_dHeight = 0.0;   // metres
    double m_dRotation = 0.0; // symbol rotation, degrees counter-clockwise
};

// The point-entity pick rule: the pixel of (east, north) lies within g_nPickRadius of (x, y).
BOOL PointNearPixel(double east, double north, int x, int y);
