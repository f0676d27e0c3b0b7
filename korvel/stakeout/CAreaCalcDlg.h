// CAreaCalcDlg: "面积计算" (IDD 143). The surveyor loads a point file of the job ("*.xyh" or "*.lod"), sees
// its points by name, builds a polygon by tapping points (appending, inserting before a vertex, or all
// points in file order) and computes its perimeter and area (square metres, hectares, 亩). The result
// shows in the result line and is appended as a report to the text file beside the point file.
#pragma once

#include "common/ui/CFlatButton.h"
#include "korvel/job/AreaComputation.h"
#include "korvel/res/KorvelResource.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/CStatic.h"

#include <vector>

class CAreaCalcDlg;

// The drawing area (control 1013): paints the points and the polygon and hands the stylus to the dialog.
class CAreaCanvas : public CStatic {
public:
    CAreaCalcDlg *m_pOwner = nullptr;

protected:
    void OnPaint();
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()
};

class CAreaCalcDlg : public CDialog {
public:
    // The job's data folder (selected in the file dialog) and the storage root (the tree's root).
    CAreaCalcDlg(const CString &dataFolder, const CString &storageRoot, CWnd *parent = nullptr);

    // Loads a point file (the polygon and the list are emptied) and fits the view.
    void LoadFile(const CString &path);
    void SetResultText(const CString &text);

    // What the tests and the canvas read.
    const std::vector<korvel::AreaPoint> &Points() const { return m_points; }
    const std::vector<CString> &VertexNames() const { return m_vertexNames; }
    const korvel::AreaView &View() const { return m_view; }
    CString ResultText() const { return m_strResult; }

    void Draw(CDC &dc);
    void OnStylusDown(CPoint point);
    void OnStylusUp(CPoint point);
    void OnStylusMove(CPoint point);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    void OnOpenFile();
    void OnZoomIn();
    void OnZoomOut();
    void OnZoomWindow();
    void FitAll();
    void OnAppendMode();
    void OnInsertMode();
    void OnDeleteVertex();
    void OnAllPoints();
    void OnCompute();
    void OnSelChange();
    DECLARE_MESSAGE_MAP()

private:
    void AppendVertex(const korvel::AreaPoint &p);
    void InsertVertex(int before, const korvel::AreaPoint &p);
    void ClearPolygon();
    void ShowCoordinates(double x, double y);
    void DrawSelectionSquare(CDC &dc);
    void Refresh();

    CString m_strDataFolder;
    CString m_strStorageRoot;
    int m_nInsertAt = -1;
    BOOL m_bInsertMode = FALSE;
    BOOL m_bAllPoints = FALSE;
    int m_nSelectedVertex = -1;
    BOOL m_bAppendMode = FALSE;
    std::vector<double> m_polyX, m_polyY;
    std::vector<CString> m_vertexNames;
    int m_nTappedPoint = -1;
    RECT m_selection{-1, -1, -1, -1};
    CPoint m_panLast{-1, -1};
    CPoint m_bandCorner{-1, -1};
    CPoint m_bandStart{-1, -1};
    BOOL m_bZoomWindow = FALSE;
    korvel::AreaView m_view;
    std::vector<POINT> m_screenPoints;
    std::vector<korvel::AreaPoint> m_points;
    CString m_strFile;
    CString m_strResult;
    CListBox m_vertexList;
    CAreaCanvas m_canvas;
    CFlatButton m_buttons[10];
};

void RegisterAreaCalcDialog();
