// CGraphicPickDlg: "图形选点" (dialog 15162). Draws the points of a coordinate file (the job's library
// when it exists, or a ".lib" or ".dat" file chosen with "打开") as a small plan with zoom and pan; a tap
// picks a point and shows its data, OK hands it back through GetPickedPoint.
#pragma once

#include "calc/ui/CPointPlan.h"
#include "calc/ui/CalcResource.h"
#include "common/ui/CFlatButton.h"
#include "geodesy/ui/ICoordToolHost.h"
#include "platform/ui/CDialog.h"
#include "points/CCoordPoint.h"

class CGraphicPickDlg : public CDialog, public GraphicPickDlgIds {
public:
    // labelsByCode: the plan labels points with their codes instead of their names.
    CGraphicPickDlg(ICoordToolHost &host, bool labelsByCode, CWnd *parent = nullptr);

    // False when no point is picked; otherwise the picked row.
    bool GetPickedPoint(CCoordPoint &point) const;
    void ZoomToExtents();
    // Loads a file in the row form of m_nFileKind (0 "name,x,y,h,code", 1 "kind,name,x,y,h,code"); rows
    // of kind "1" are left out of the six-field form.
    void LoadPointFile(const CString &path);
    void WorldToClient(int &px, int &py, double x, double y) const { m_plan.WorldToClient(px, py, x, y); }

    CPointPlan m_plan;
    CString m_strInfo;
    CString m_strFileName;
    CString m_strScale;
    CString m_strLibPath;
    int m_nFileKind = 0;
    int m_nPicked = -1;
    CRect m_rcMark{-1, -1, -1, -1};
    CPoint m_ptLast{-1, -1};
    bool m_bZoomWindow = false;
    CPoint m_ptAnchor{-1, -1};
    CPoint m_ptCorner{-1, -1};

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    void OnOK() override;
    void OnZoomOut();
    void OnZoomIn();
    void OnZoomWindow();
    void OnZoomAll();
    void OnOpenFile();
    void OnLButtonDown(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    void DrawScaleBar();
    void SetInfoText();

    ICoordToolHost &m_host;
    bool m_bLabelsByCode;
    CFlatButton m_btnZoomOut, m_btnZoomIn, m_btnZoomWindow, m_btnZoomAll;
};

// Runs the picker without a parent, as every point-entry button does; true with point filled when a point
// was picked and the picker closed with OK.
bool PickPointFromDrawing(ICoordToolHost &host, bool labelsByCode, CCoordPoint &point);

// CPointNameSelectDlg: "点名/点号选择" (dialog 149): a point name or number, and which of the two it is.
class CPointNameSelectDlg : public CDialog, public PointNameSelectDlgIds {
public:
    explicit CPointNameSelectDlg(CWnd *parent = nullptr) : CDialog(IDD, parent) {}

    CString m_strNameOrNumber;
    int m_nSelectType = 0; // 0 by name, 1 by number

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
};
