// CAngleCalcDlg: "水平夹角和垂直夹角计算" (dialog 15251), the horizontal or vertical angle at a vertex
// between the directions to two points. CLineMidpointDlg: "线中点计算" (dialog 15260), the midpoint of
// a line, stored under a given name in the job's coordinate library and the calculators' result file.
#pragma once

#include "calc/ui/CCogoInputPages.h"
#include "calc/ui/CalcResource.h"
#include "common/ui/CFlatButton.h"
#include "platform/ui/CDialog.h"

#include <vector>

class CAngleCalcDlg : public CDialog, public AngleCalcDlgIds {
public:
    explicit CAngleCalcDlg(CalcContext &context, CWnd *parent = nullptr);

    // Plan offset of the vertex from the line through points 1 and 2; false when they coincide.
    static bool GetOffsetFromLine(double x1, double y1, double x2, double y2, double xV, double yV,
                                  double &offset);

    CString m_strName1, m_strName2, m_strVertexName;
    double m_dX1 = 0, m_dY1 = 0, m_dH1 = 0, m_dX2 = 0, m_dY2 = 0, m_dH2 = 0;
    double m_dVertexX = 0, m_dVertexY = 0, m_dVertexH = 0;
    double m_dAngle = 0;
    double m_dMaxOffset = 1.0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    void OnPickPoint1();
    void OnPickPoint2();
    void OnPickVertex();
    void OnCalcHorizontalAngle();
    void OnCalcVerticalAngle();
    DECLARE_MESSAGE_MAP()

private:
    void Pick(CString &name, double &x, double &y, double &h);
    // Takes the fields for a computation; false (and no angle shown) when one was refused.
    bool TakeInput();
    void ShowAngle(bool withHeights);
    // No angle shown.
    void ForgetAngle();
    CalcContext &m_context;
    CFlatButton m_btnPick1, m_btnPick2, m_btnPickVertex;
};

class CLineMidpointDlg : public CDialog, public LineMidpointDlgIds {
public:
    explicit CLineMidpointDlg(CalcContext &context, CWnd *parent = nullptr);

    CString m_strStartName, m_strEndName, m_strMidName;
    double m_dStartX = 0, m_dStartY = 0, m_dEndX = 0, m_dEndY = 0, m_dMidX = 0, m_dMidY = 0;
    bool m_bComputed = false;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    void OnPickStart();
    void OnPickEnd();
    void OnCalculate();
    void OnStoreMidpoint();
    DECLARE_MESSAGE_MAP()

private:
    void Pick(CString &name, double &x, double &y);
    // No midpoint shown nor kept for storing.
    void ForgetMidpoint();
    // The line's ends as the fields hold them.
    std::vector<double> Line() const { return {m_dStartX, m_dStartY, m_dEndX, m_dEndY}; }
    CalcContext &m_context;
    CFlatButton m_btnPickStart, m_btnPickEnd;
    // The ends the shown midpoint was computed from: another line has no midpoint until "计算".
    std::vector<double> m_computedLine;
};
