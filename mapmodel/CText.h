// CText (type 6): a text annotation of a given height and direction.
#pragma once

#include "mapmodel/CMapEntity.h"
#include "platform/CString.h"

class CText : public CMapEntity {
public:
    const MapEntityClass *GetRuntimeClass() const override;
    void SerializeRecord(CArchive &ar, WORD fileVersion) override;
    void Transform(int mode, double dx, double dy, double angle, double scale) override;
    void Draw(CDC *dc, int mode);
    void EditProperties(CDC *dc);
    // The dialog's values: layer, text, height and angle.
    TextProperties GetProperties() const;
    void ApplyProperties(const TextProperties &values);
    // Only the anchor is picked, not the letters.
    BOOL HitTest(int x, int y) override;
    // The box of the text's four corners: height m_dHeight across, (n + w) x height / 2 along the
    // baseline, n the characters and w those above code 128 (counted twice as wide).
    void GetBounds(double &minE, double &minN, double &maxE, double &maxN) override;
    bool LiesOffAnyMap() const override;

    double m_dEast = 0.0;   // anchor east, lower-left corner of the text, metres
    double m_dNorth = 0.0;  // anchor north, metres
    double m_dHeight = 0.0; // character height, metres
    double m_dAngle = 0.0;  // baseline direction, degrees counter-clockwise from east
    CString m_strText;
};
