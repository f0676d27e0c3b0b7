// The point-list dialogs of the line layouts: "区域布线" (CAreaLayoutDlg: the corners of an area, the
// direction and spacing of the lines, whether the boundary is drawn) and "带状布线" (CStripLayoutDlg: the
// points of a route and the feature width, spacing and survey width). Both are one point-list editor: a
// point is typed (name, X north, Y east, H) or picked from the coordinate library, and the list is
// ordered with add, insert, delete, move up and move down. Cells edited in the list are what counts: the
// points are read back from the rows before every reordering and at OK. The caller reads m_points and
// the parameters after OK.
#pragma once

#include "common/ui/CEditableListCtrl.h"
#include "geodesy/ui/ICoordToolHost.h"
#include "platform/ui/CDialog.h"
#include "points/RowTexts.h"
#include "quarno/res/QuarnoResource.h"
#include "quarno/view/CLineLayoutBuilder.h"

#include <vector>

class CLayoutPointListDlg : public CDialog, public LayoutPointDlgIds {
public:
    std::vector<CLayoutPoint> m_points;
    CString m_strName;
    double m_dX = 0.0; // north
    double m_dY = 0.0; // east
    double m_dH = 0.0;
    // The job whose coordinate library "选取" opens; null: the button is disabled.
    ICoordToolHost *m_pPickHost = nullptr;

    // Empties m_points and appends one point per row: the name and the cells read as numbers as far as
    // they read (0 when nothing does).
    void ReadList();
    // Whether every coordinate cell of the list is one number of a place on a map; the first that is not
    // is refused with the message the dialog's fields give.
    bool AcceptCells();
    // Replaces the rows by m_points.
    void FillList();
    int RowCount() const { return m_list.GetItemCount(); }

protected:
    // listStyles: the list's extended styles besides full-row select.
    CLayoutPointListDlg(UINT idd, DWORD listStyles, CWnd *parent)
        : CDialog(idd, parent), m_dwListStyles(listStyles) {}
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    void OnAddPoint();
    void OnPickPoint();
    void OnClickPointList(NMHDR *hdr, LRESULT *result);
    void OnGetDispInfo(NMHDR *hdr, LRESULT *result);
    void OnEndCellEdit(NMHDR *hdr, LRESULT *result);
    void OnDeletePoint();
    void OnMoveUp();
    void OnMoveDown();
    void OnInsertPoint();
    // The checks of OK after the controls were read: true lets the dialog end.
    virtual bool AcceptPoints() = 0;
    void OnOK() override;
    DECLARE_MESSAGE_MAP()

    CEditableListCtrl m_list;

private:
    DWORD m_dwListStyles;
    // The list's rows: the point put in, and once a cell of the row was edited, the row's cells (name,
    // X, Y, H) as they then stand; the cells of a row not edited are the point's, made when drawn.
    struct Row {
        CLayoutPoint point;
        pointlib::RowTexts edited;
    };
    std::vector<Row> m_rows;

    int FirstSelectedRow() const;
    CString Cell(int row, int column) const;
    void AppendRow(const CLayoutPoint &p);
    void MoveSelected(int step);
};

class CAreaLayoutDlg : public CLayoutPointListDlg {
public:
    // Its list's columns are dragged by their headers, and the row under the stylus is the selected one.
    explicit CAreaLayoutDlg(CWnd *parent = nullptr)
        : CLayoutPointListDlg(IDD_AREA, LVS_EX_HEADERDRAGDROP | LVS_EX_TRACKSELECT, parent) {}

    double m_dDirection = 90; // direction of the lines, packed degrees dd.mmss
    double m_dSpacing = 10;   // metres
    int m_bBoundary = 0;      // the boundary is drawn as a closed polyline too

protected:
    void DoDataExchange(CDataExchange *dx) override;
    // At least three corners and a spacing above 0, each refused with a message.
    bool AcceptPoints() override;
};

class CStripLayoutDlg : public CLayoutPointListDlg {
public:
    // Its list's columns are dragged by their headers; a row is selected by a tap only.
    explicit CStripLayoutDlg(CWnd *parent = nullptr)
        : CLayoutPointListDlg(IDD_STRIP, LVS_EX_HEADERDRAGDROP, parent) {}

    double m_dFeatureWidth = 10; // metres
    double m_dSpacing = 20;      // between cross sections, metres
    double m_dSurveyWidth = 5;   // metres

protected:
    void DoDataExchange(CDataExchange *dx) override;
    // At least two route points and a spacing above 0, each refused with a message.
    bool AcceptPoints() override;
};

// Registers the two dialogs' templates.
void RegisterLayoutPointDialogs();
