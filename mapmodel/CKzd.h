// CKzd (type 2): a control point, drawn as its symbol with its name and height beside it.
#pragma once

#include "mapmodel/CMapEntity.h"
#include "platform/CString.h"

class CKzd : public CMapEntity {
public:
    const MapEntityClass *GetRuntimeClass() const override;
    void SerializeRecord(CArchive &ar, WORD fileVersion) override;
    void Transform(int mode, double dx, double dy, double angle, double scale) override;
    void Draw(CDC *dc, int mode);
    void EditProperties(CDC *dc);
    // The dialog's values: code, position, height and name; the layer is never changed here.
    KzdProperties GetProperties() const;
    void ApplyProperties(const KzdProperties &values);
    BOOL HitTest(int x, int y) override;
    // The position alone without a name; with one, the box of the label: east to east + (1500 / S + 5L + 1)
    // pixels and north - 8 to north + 12 pixels, L the longer of the name and the "%.2f" height text.
    void GetBounds(double &minE, double &minN, double &maxE, double &maxN) override;
    bool LiesOffAnyMap() const override;

    // The height as the label shows it, "%.2f".
    CString HeightText() const;
    // L: the longer of the name's and the height text's lengths in characters.
    int LabelLength() const;

    double m_dEast = 0.0;   // metres
    double m_dNorth = 0.0;  // metres
    double m_dHeight = 0.0; // metres
    CString m_strName;      // may be empty
};
