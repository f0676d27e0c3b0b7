// CCoordInputDlg: "手工输入坐标点" (dialog 133), survey points typed by hand. Each added point joins the
// survey point list with a point entity of the chosen category (a control point for control-point codes);
// a row of the list can be corrected (double tap) or deleted.
#pragma once

#include "mapmodel/FeatureCodes.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CListCtrl.h"
#include "quarno/res/QuarnoResource.h"

class CQuarnoDoc;
class CSurveyPoint;

// Registers the dialog's template (once, at program start).
void RegisterCoordInputDialog();

// The name prefix of the survey point of a control-point code ("C3-" for 131300); nullptr for a code
// that has none.
const wchar_t *ControlPointNamePrefix(double code);

class CCoordInputDlg : public CDialog, public CoordInputDlgIds {
public:
    // The points go to the document's map; parent is repainted after every change.
    explicit CCoordInputDlg(CQuarnoDoc &doc, CWnd *parent = nullptr);

    double m_dNorth = 0.0;
    double m_dEast = 0.0;
    double m_dHeight = 0.0;
    CString m_strText;        // the control point's name, or the code text of other points
    int m_nPointNumber = 0;   // the largest point number when the dialog opened
    FeatureCodeRecord m_code; // the chosen category's record

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    void OnOK() override;
    void OnCategoryChange();
    void OnGetDispInfo(NMHDR *hdr, LRESULT *result);
    void OnListClick(NMHDR *hdr, LRESULT *result);
    void OnListDoubleClick(NMHDR *hdr, LRESULT *result);
    void OnAdd();
    void OnDelete();
    DECLARE_MESSAGE_MAP()

private:
    void TakeCategory(int index);
    void FillList();
    void Changed();

    CQuarnoDoc &m_doc;
    CListCtrl m_list;
    CComboBox m_category;
};
