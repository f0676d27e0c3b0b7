// CCoordLibraryDlg: "坐标管理库" (IDD 15131), the job's library of plane points: known points (the
// project's grid coordinates) and source points (grid coordinates of the plain projection). The surveyor
// adds, edits, deletes, clears, finds and imports rows; the same dialog is the point picker of the whole
// program:
//
//   CCoordLibraryDlg dlg(host, this);
//   dlg.SetSelectMode(1);               // source points only; no call: known points
//   if (dlg.DoModal() == IDOK && dlg.m_bPicked) take(dlg.m_strX, dlg.m_strY, dlg.m_strH);
//
// The library is read from its file each time the dialog opens and written whole by OK when rows were
// changed; a write that fails is reported and the dialog stays open with every row. Cancel writes nothing.
// Register the templates with RegisterPointLibraryDialogs at start.
#pragma once

#include "platform/ui/CDialog.h"
#include "platform/ui/CImageList.h"
#include "platform/ui/CListCtrl.h"
#include "points/IPointLibraryHost.h"
#include "points/PointLibraryFiles.h"
#include "points/ui/PointLibraryControls.h"
#include "points/ui/PointsResource.h"

#include <functional>
#include <memory>
#include <vector>

// The dialog-context codes the library gives the program.
enum : int { kContextCoordLibraryOpen = 29, kContextCoordLibraryClosed = 11 };

class CCoordLibraryDlg : public CDialog {
public:
    explicit CCoordLibraryDlg(IPointLibraryHost &host, CWnd *parent = nullptr);

    // 1: source points only, no adding; 2: both kinds, OK closes without a row. Other values change nothing.
    void SetSelectMode(int mode);

    std::vector<CLibraryPoint> m_sourcePoints;
    std::vector<CLibraryPoint> m_knownPoints;
    BOOL m_bShowSource = FALSE;
    BOOL m_bShowKnown = TRUE;
    BOOL m_bPicked = FALSE;
    CString m_strName, m_strX, m_strY, m_strH, m_strCode; // the picked row's cells
    CString m_strLibPath;
    CImageList m_images;
    int m_nImportKind = 0;
    CString m_strImportPath;
    BOOL m_bModified = FALSE;
    CListCtrl m_list;

    // List columns.
    enum Column : int { kColName, kColX, kColY, kColH, kColCode, kColumnCount };

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    void OnOK() override;
    void OnAdd();
    void OnEdit();
    void OnDelete();
    void OnClear();
    void OnImport();
    void OnFind();
    void OnGetDispInfo(NMHDR *hdr, LRESULT *result);
    DECLARE_MESSAGE_MAP()

private:
    IPointLibraryHost &m_host;
    pointlib::UnreadLines m_unread; // lines of the file that were not read, written back as they were
    // The list holds no texts: it asks for the rows it shows. Rows added, edited or imported show their
    // coordinates as typed or read (one entry per point, parallel to the arrays); rows read from the
    // library (no entry) show the numbers with three decimals.
    struct TypedTexts {
        CString x, y, h;
    };
    std::vector<std::unique_ptr<TypedTexts>> m_sourceTexts, m_knownTexts;

    int ListedSourceCount() const;
    int FirstSelected() const;
    // The array element behind a list row, and whether it is a source point.
    CLibraryPoint &PointOfRow(int row, bool &source);
    std::unique_ptr<TypedTexts> &TextsOfRow(int row);
    CString CellText(int row, int column);
};

// The add and edit dialogs of the library: "增加点" (IDD 15128) and "编辑点" (IDD 105).
class CLibraryPointDlg : public CDialog {
public:
    CLibraryPointDlg(UINT templateId, CWnd *parent);
    CString m_strName, m_strX, m_strY, m_strH, m_strCode;
    // The typed row as a point of the kind (the data exchange has refused a coordinate that is no number).
    CLibraryPoint TypedPoint(int kind) const;
    // The library's own check of the typed row after the fields' checks, for what only its file knows
    // (whether the row's line fits): false keeps the dialog open, the library having said why.
    std::function<bool(CLibraryPointDlg &)> m_acceptRow;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    void OnOK() override;
};

class CLibraryAddPointDlg : public CLibraryPointDlg {
public:
    explicit CLibraryAddPointDlg(CWnd *parent = nullptr);
};

class CLibraryEditPointDlg : public CLibraryPointDlg {
public:
    explicit CLibraryEditPointDlg(CWnd *parent = nullptr);
};

// Registers the templates of both point libraries with their add, edit, find and choice dialogs, and
// the point-kind pictures when the program has none of its own.
void RegisterPointLibraryDialogs();
