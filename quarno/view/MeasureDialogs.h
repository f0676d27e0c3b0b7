// The windows of the map view's measuring modes: the coordinate query (dialog 135), the azimuth and
// distance window beside the map (dialog 156, modeless) and the display attributes of one survey point
// (dialog 183). Each opens at the top-left corner of the screen.
#pragma once

#include "mapmodel/CSurveyPoint.h"
#include "platform/CString.h"
#include "platform/ui/CDialog.h"
#include "quarno/res/QuarnoResource.h"
#include "quarno/view/MapPick.h"

class CQuarnoDoc;

// Registers the dialog templates of this file (once, at program start).
void RegisterMeasureDialogs();

// Reads the point number typed into field id of a measuring window: one whole number ("2.9", "1,5", "1e3"
// are none) into number; otherwise the class library's message, the focus back on the field, and false.
bool ReadTypedPointNumber(CDialog &dlg, int id, const CString &text, int &number);

// Dialog 135 "坐标查询": north, east and height of a tapped point; the title names a survey point.
class CCoordQueryDlg : public CDialog, public CoordQueryDlgIds {
public:
    explicit CCoordQueryDlg(CWnd *parent = nullptr) : CDialog(IDD, parent) {}

    CString m_strNorth, m_strEast, m_strHeight;
    CString m_strTitle;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
};

// Dialog 156: the azimuth, horizontal and slope distance between two points, typed as survey point
// numbers or tapped on the map into the point whose number field had the focus last.
class CAzimuthDistanceDlg : public CDialog, public AzimuthDistanceDlgIds {
public:
    explicit CAzimuthDistanceDlg(CWnd *parent = nullptr) : CDialog(IDD, parent) {}

    // Creates the window over parent and shows it; false when it could not be created.
    bool Open(CWnd *parent);
    // A tap on the map (the snapped point and the survey point it took, if any) fills the point whose
    // field had the focus and moves the focus to the other one. False when no field had the focus.
    bool TakeMapPoint(const PickResult &pick);

    CSurveyPoint m_point1, m_point2;
    CString m_strNumber1, m_strNumber2;
    CString m_strX1, m_strY1, m_strX2, m_strY2;
    CString m_strDistance, m_strSlope;
    CString m_strDegrees, m_strMinutes, m_strSeconds;
    int m_bClosing = 0;
    int m_nFocusField = 0; // 0 none, 1 the first number, 2 the second

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    void OnCancel() override;
    void OnCompute();
    void OnSetFocusNumber1() { m_nFocusField = 1; }
    void OnSetFocusNumber2() { m_nFocusField = 2; }
    DECLARE_MESSAGE_MAP()

private:
    // Distances and azimuth from the two points; slope only when withSlope.
    void ShowResults(bool withSlope);
    void ClearResults();
};

// The open azimuth window, or null.
extern CAzimuthDistanceDlg *g_pAzimuthDlg;

// Dialog 183: a survey point's name, north and east (shown), its height (edited) and its two display
// flags "不展高" and "不建模", which make up its attribute (1, 2, 11 or 12).
class CPointAttributeDlg : public CDialog, public PointAttributeDlgIds {
public:
    CPointAttributeDlg(CQuarnoDoc &doc, int number, CWnd *parent = nullptr);

    int m_nNumber = 0; // the point number; its index in the list after initialisation
    CSurveyPoint m_point;
    CString m_strName, m_strNorth, m_strEast, m_strHeight;
    BOOL m_bNoHeight = FALSE;
    BOOL m_bNoModel = FALSE;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    void OnOK() override;

private:
    CQuarnoDoc &m_doc;
};
