// CAreaMeasureDlg (dialog 157): the area window beside the map. The surveyor collects the corners of a
// parcel in a list in boundary order (taps on the map, survey point numbers typed singly or in batches,
// points of the coordinate library, the vertices of a picked polyline), computes the enclosed area in
// square metres and mu, and saves the points and the area as an HTML report in the program's folder. A
// picked closed polyline or circle shows its area at once. Rows are reordered by cutting one with a
// double tap and putting it back before another with "移入".
#pragma once

#include "platform/CString.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CListBox.h"
#include "quarno/res/QuarnoResource.h"
#include "quarno/view/MapPick.h"

class CMapEntity;
class CQuarnoDoc;

class CAreaMeasureDlg : public CDialog, public AreaMeasureDlgIds {
public:
    explicit CAreaMeasureDlg(CQuarnoDoc &doc);

    // Creates the window over parent and shows it; false when it could not be created.
    bool Open(CWnd *parent);

    // A tap on the map. With "闭合线" or "选线" checked the entity under the tap counts (hit, null for
    // none); otherwise the snapped point.
    bool PicksEntities();
    void TakeEntity(CMapEntity *hit);
    void TakePoint(const PickResult &pick);

    CString m_strArea;
    CString m_strNumber;
    CString m_strBatch;
    int m_bClosedLine = 0;
    int m_bLine = 0;
    int m_nDirection = 0; // "选线": 0 first to last vertex, 1 last to first
    double m_dArea = 0.0; // square metres, from "计算" or a picked closed polyline or circle
    CString m_strCut;
    int m_bCut = 0;
    int m_bClosing = 0;
    int m_nLastVertex = 0;
    // The report file written by the last "保存"; empty before.
    CString m_strReportPath;

    // The list's rows, first to last.
    std::vector<CString> Rows() const;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    void OnCancel() override;
    void OnAddNumber();
    void OnAddFromLibrary();
    void OnBatch();
    void OnClosedLine();
    void OnCutRow();
    void OnPaste();
    void OnCompute();
    void OnSave();
    DECLARE_MESSAGE_MAP()

private:
    void AddRow(const CString &row);
    // The report's file name for the time now; an earlier report of the same second is never replaced.
    CString ReportPath() const;

    CQuarnoDoc &m_doc;
    CListBox m_list;
};

// The open area window, or null.
extern CAreaMeasureDlg *g_pAreaDlg;

void RegisterAreaMeasureDialog();
