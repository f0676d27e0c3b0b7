// CAngleCalcDlg: "水平夹角和垂直夹角计算" (dialog 15251), the horizontal or vertical angle at a vertex
// between the directions to two points. CLineMidpointDlg: "线中点计算" (dialog 15260), the midpoint of
// a line, stored under a given name in the job's coordinate library and the calculators' result file.
#pragma once

#include "common/ui/CFlatButton.h"
#include "platform/ui/CDialog.h"
#include "quarno/calc/CCogoInputPages.h"

// The dialog works on three points held as public fields: points 1 and 2 give the two directions
// and the vertex is where they meet, so a caller can set or read them around the dialog's run.
class CAngleCalcDlg : public CDialog {
public:
    static constexpr UINT IDD = 15251;
    // Control ids need to be distinct only within one dialog, so CLineMidpointDlg can reuse these
    // numbers: 1188 is IDC_NAME1 here and IDC_START_NAME there.
    enum : int {
        IDC_NAME1 = 1188,
        IDC_X1 = 1191,
        IDC_Y1 = 1192,
        IDC_H1 = 1198,
        IDC_NAME2 = 1189,
        IDC_X2 = 1010,
        IDC_Y2 = 1011,
        IDC_H2 = 1012,
        IDC_VERTEX_NAME = 1194,
        IDC_VERTEX_X = 1195,
        IDC_VERTEX_Y = 1196,
        IDC_VERTEX_H = 1199,
        IDC_ANGLE = 1197,
        IDC_MAX_OFFSET = 1200,
        IDC_PICK1 = 1190,
        IDC_PICK2 = 1193,
        IDC_PICK_VERTEX = 1122,
        IDC_HORIZONTAL = 1015,
        IDC_VERTICAL = 1016,
    };
    // The context is held by reference, not copied, so it must outlive the dialog.
    explicit CAngleCalcDlg(CalcContext &context, CWnd *parent = nullptr);

    // Plan offset of the vertex from the line through points 1 and 2; false when they coincide.
    static bool GetOffsetFromLine(double x1, double y1, double x2, double y2, double xV, double yV,
                                  double &offset);

    CString m_strName1, m_strName2, m_strVertexName;
    double m_dX1 = 0, m_dY1 = 0, m_dH1 = 0, m_dX2 = 0, m_dY2 = 0, m_dH2 = 0;
    double m_dVertexX = 0, m_dVertexY = 0, m_dVertexH = 0;
    double m_dAngle = 0;
    // Starts at 1.0, unlike the other numbers, which start at 0.
    double m_dMaxOffset = 1.0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    // The click handlers are not virtual; a button reaches its handler through the message map, so
    // a new handler needs an entry there too.
    void OnPickPoint1();
    void OnPickPoint2();
    void OnPickVertex();
    void OnCalcHorizontalAngle();
    void OnCalcVerticalAngle();
    DECLARE_MESSAGE_MAP()

private:
    // Non-const references let one helper serve all three points, each handler passing its own
    // fields.
    void Pick(CString &name, double &x, double &y, double &h);
    void ShowAngle(bool withHeights);
    CalcContext &m_context;
    CFlatButton m_btnPick1, m_btnPick2, m_btnPickVertex;
};

// Works in plan only: neither the fields nor Pick carry a height.
class CLineMidpointDlg : public CDialog {
public:
    static constexpr UINT IDD = 15260;
    enum : int {
        IDC_START_NAME = 1188,
        IDC_START_X = 1191,
        IDC_START_Y = 1192,
        IDC_END_NAME = 1189,
        IDC_END_X = 1010,
        IDC_END_Y = 1011,
        IDC_MID_NAME = 1204,
        IDC_MID_X = 1202,
        IDC_MID_Y = 1203,
        IDC_PICK_START = 1190,
        IDC_PICK_END = 1193,
        IDC_COMPUTE = 1205,
        IDC_STORE = 1230,
    };
    explicit CLineMidpointDlg(CalcContext &context, CWnd *parent = nullptr);

    CString m_strStartName, m_strEndName, m_strMidName;
    double m_dStartX = 0, m_dStartY = 0, m_dEndX = 0, m_dEndY = 0, m_dMidX = 0, m_dMidY = 0;
    // The midpoint fields start at 0, which is also a possible result, so their values alone
    // cannot show whether a midpoint has been computed.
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
    CalcContext &m_context;
    CFlatButton m_btnPickStart, m_btnPickEnd;
};
