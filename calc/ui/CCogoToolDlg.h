// CCogoToolDlg: the COGO bar (dialog 159), a small modeless bar at the top left of the screen for one
// construction kind on the map's survey points: point fields take survey point numbers (typed, or by a
// tap on the map), value fields distances; "确定" runs the construction and a new point joins the
// survey point list. Every message shows on the bar's bottom line.
#pragma once

#include "calc/CogoConstructions.h"
#include "calc/ui/CalcResource.h"
#include "mapmodel/CSurveyPoint.h"
#include "platform/ui/CDialog.h"

// What the bar needs of the map around it: a new point stored in the survey point list (the map marked
// edited, the edit logged) and shown.
class ICogoBarHost {
public:
    virtual ~ICogoBarHost() = default;
    virtual void StoreCogoPoint(const CSurveyPoint &point) = 0;
};

// Construction kinds of the bar.
enum CogoKind : SHORT {
    CogoKindOffset = 4,
    CogoKindFoot = 6,
    CogoKindDistanceOnLine = 7,
    CogoKindLineIntersection = 8,
    CogoKindDivision = 9,
    CogoKindMirror = 10,
    CogoKindPerpendicularSide = 12,
};

class CCogoToolDlg;
extern SHORT g_nCogoKind;
extern CCogoToolDlg *g_pCogoToolDlg;

class CCogoToolDlg : public CDialog, public CogoToolDlgIds {
public:
    explicit CCogoToolDlg(ICogoBarHost &host);

    // Opens the bar of a kind over parent (closing a bar that is open), as the view's commands do.
    static CCogoToolDlg *OpenBar(SHORT kind, ICogoBarHost &host, CWnd *parent);
    // A tap on the map: the survey point number hit (negative for none) and the tap's east and north.
    // Returns the tool point counter the tap sets, or -1 when it leaves it.
    int ApplyTap(int number, double east, double north);

    CString m_strPoint1, m_strPoint2, m_strValue1, m_strValue2, m_strPoint3, m_strPoint4;
    CString m_strCaptionBottom, m_strCaptionTop;
    CString m_strLabel[6];
    CString m_strMessage;
    SHORT m_nActiveField = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    void OnCancel() override;
    void OnCompute();
    void OnPaint();
    void OnSetFocusPoint1() { m_nActiveField = 1; }
    void OnSetFocusPoint2() { m_nActiveField = 2; }
    void OnSetFocusPoint3() { m_nActiveField = 5; }
    void OnSetFocusPoint4() { m_nActiveField = 6; }
    void OnSetFocusValue1() { m_nActiveField = 0; }
    DECLARE_MESSAGE_MAP()

private:
    void Focus(int id);
    // Whether the construction's fields read wholly as point numbers and distances; when one does not,
    // the bottom line says so and the field has the focus.
    bool FieldsRead();
    void PerpendicularSide(double east, double north);
    void DrawFigure(CDC &dc);
    ICogoBarHost &m_host;
};
