// CLineAttrDlg: the line segment's attribute dialog (IDD 15261): the layer and the two end points, north
// (X), east (Y) and height each. The program registers its template with RegisterLineAttrDialog at start.
#pragma once

#include "mapmodel/IMapEditHost.h"
#include "mapmodel/ui/MapModelResource.h"
#include "platform/ui/CDialog.h"

class CLineAttrDlg : public CDialog {
public:
    explicit CLineAttrDlg(CWnd *parent = nullptr);

    // Fills the dialog's fields from the segment's values, and the values from the fields after OK.
    void SetValues(const LineProperties &values);
    LineProperties GetValues() const;

    SHORT m_nLayer = 0;
    double m_dCode = 0.0;
    double m_dStartNorth = 0.0, m_dStartEast = 0.0, m_dStartHeight = 0.0; // metres
    double m_dEndNorth = 0.0, m_dEndEast = 0.0, m_dEndHeight = 0.0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    void OnLayerChange();

    DECLARE_MESSAGE_MAP()
};

// Registers the dialog's template (controls in dialog units).
void RegisterLineAttrDialog();

// Shows the dialog modally on values; true for OK, values then holding the entries.
bool RunLineAttrDialog(LineProperties &values, CWnd *parent = nullptr);
