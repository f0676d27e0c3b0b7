// CCogoGraphPage: the "图形" page of the tabbed calculators (dialog 15175): the points of the
// computation as circles with their names, a line from the first to the second point and, with four or
// more, from the third to the fourth; zoom, pan, and a tap that shows a point's data.
#pragma once

#include "calc/ui/CPointPlan.h"
#include "calc/ui/CalcResource.h"
#include "common/ui/CFlatButton.h"
#include "platform/ui/CDialog.h"

class CCogoGraphPage : public CDialog, public CogoGraphPageIds {
public:
    static constexpr UINT_PTR kRedrawTimer = 1;

    // attributeLabel: the label of the tap text ("属性").
    explicit CCogoGraphPage(const wchar_t *attributeLabel = L"属性", CWnd *parent = nullptr);

    void ZoomToExtents();
    void StartRedrawTimer();
    void WorldToClient(int &px, int &py, double x, double y) const { m_plan.WorldToClient(px, py, x, y); }

    CPointPlan m_plan;
    CString m_strInfo;
    CString m_strScale;
    int m_nPicked = -1;
    CRect m_rcMark{-1, -1, -1, -1};
    CPoint m_ptLast{-1, -1};
    bool m_bZoomWindow = false;
    CPoint m_ptAnchor{-1, -1};
    CPoint m_ptCorner{-1, -1};
    UINT_PTR m_nTimerId = 0;
    int m_nPaintCount = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    void OnZoomOut();
    void OnZoomIn();
    void OnZoomWindow();
    void OnZoomAll();
    void OnLButtonDown(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnPaint();
    void OnTimer(UINT_PTR id);
    DECLARE_MESSAGE_MAP()

private:
    void DrawScaleBar();
    void SetInfoText();

    const wchar_t *m_attributeLabel;
    CFlatButton m_btnZoomOut, m_btnZoomIn, m_btnZoomWindow, m_btnZoomAll;
};
