// CGeoLibraryDlg: "经纬度坐标库" (IDD 15202), the job's library of points given by latitude and longitude
// (packed degrees d.mmssssss) and height. The rows are kept as the texts read or typed from opening to
// closing; nothing is converted. The list holds no texts of its own (owner data): it asks for the rows it
// shows. The surveyor adds, edits, deletes, clears and finds rows, and takes over the measured
// points of a raw data file ("打开"). It is also a point picker:
//
//   CGeoLibraryDlg dlg(host, this);
//   if (dlg.DoModal() == IDOK && dlg.m_bPicked) take(dlg.m_strB, dlg.m_strL, dlg.m_strH);
//
// The management caller sets m_bNoPickNeeded, so that OK closes without a chosen row. OK writes the file
// when rows were changed; Cancel asks first. A write that fails is reported and the dialog stays open.
//
// A program whose build of the library has other control ids, columns or files gives its
// GeoLibraryFlavour and maps its own buttons to the handlers (a class derived with its own message map).
#pragma once

#include "platform/ui/CDialog.h"
#include "platform/ui/CListCtrl.h"
#include "points/IPointLibraryHost.h"
#include "points/PointLibraryFiles.h"
#include "points/ui/PointLibraryControls.h"
#include "points/ui/PointsResource.h"

#include <array>
#include <vector>

// What a program's build of the geodetic library sets apart: the list's id, the columns, the edits of
// the add and edit dialogs, the patterns "打开" offers, the question Cancel asks, and whether the
// maximised library is centred over the window that opened it. The dialog keeps a reference: a
// flavour is a static object.
struct GeoLibraryFlavour {
    struct Column {
        const wchar_t *title;
        int width; // pixels
    };
    UINT listId;
    std::array<Column, pointlib::kGeoCellCount> columns;
    std::array<UINT, pointlib::kGeoCellCount> cellIds; // name, latitude, longitude, height, code
    std::vector<const wchar_t *> openPatterns;
    const wchar_t *saveQuestion;
    bool centred;
};
// The library as Quarno has it.
const GeoLibraryFlavour &SharedGeoLibraryFlavour();

class CGeoLibraryDlg : public CDialog {
public:
    explicit CGeoLibraryDlg(IPointLibraryHost &host, CWnd *parent = nullptr,
                            const GeoLibraryFlavour &flavour = SharedGeoLibraryFlavour());

    BOOL m_bNoPickNeeded = FALSE;
    CString m_strLibPath;
    CString m_strName, m_strCode, m_strB, m_strL, m_strH; // the picked row's cells
    BOOL m_bPicked = FALSE;
    BOOL m_bModified = FALSE;
    CListCtrl m_list;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    void OnOK() override;
    void OnCancel() override;
    void OnAdd();
    void OnEdit();
    void OnDelete();
    void OnClear();
    void OnOpen();
    void OnFind();
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT *result) override;
    // How a raw data file is taken in: a CFileOpenModeDlg answer.
    virtual int AskOpenMode();
    DECLARE_MESSAGE_MAP()

private:
    IPointLibraryHost &m_host;
    const GeoLibraryFlavour &m_flavour;
    pointlib::UnreadLines m_unread;
    std::vector<pointlib::RowTexts> m_rows; // the list's rows

    int FirstSelected() const;
    void AppendRow(const pointlib::GeoRow &row);
    void AppendRows(std::vector<pointlib::RowTexts> rows);
    void ClearRows();
    pointlib::GeoRow Row(int item) const;
    // Writes the rows; false, with the message shown, when the file could not be written.
    bool Save();
};

// The add and edit dialogs: "增加大地坐标" (IDD 15205) and "编辑大地坐标" (IDD 15203).
// The five edits' ids come from the library's flavour.
class CGeoPointDlg : public CDialog {
public:
    CGeoPointDlg(UINT templateId, CWnd *parent, const std::array<UINT, pointlib::kGeoCellCount> &cellIds);
    pointlib::GeoRow m_cells;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;

private:
    std::array<UINT, pointlib::kGeoCellCount> m_cellIds;
};

class CGeoAddPointDlg : public CGeoPointDlg {
public:
    explicit CGeoAddPointDlg(
        CWnd *parent = nullptr,
        const std::array<UINT, pointlib::kGeoCellCount> &cellIds = SharedGeoLibraryFlavour().cellIds)
        : CGeoPointDlg(IDD_GEO_ADD_POINT, parent, cellIds) {}
};

class CGeoEditPointDlg : public CGeoPointDlg {
public:
    explicit CGeoEditPointDlg(
        CWnd *parent = nullptr,
        const std::array<UINT, pointlib::kGeoCellCount> &cellIds = SharedGeoLibraryFlavour().cellIds)
        : CGeoPointDlg(IDD_GEO_EDIT_POINT, parent, cellIds) {}
};

// "文件打开方式" (IDD 15188): how a raw data file is taken into the library. A program whose template
// numbers the two buttons otherwise maps them to OnOverwrite and OnAppend in a class of its own.
class CFileOpenModeDlg : public CDialog {
public:
    enum Answer : int { kOverwrite = 0, kAppend = 1, kNone = 2 };
    explicit CFileOpenModeDlg(CWnd *parent = nullptr);
    int m_nAnswer = kOverwrite;

protected:
    BOOL OnInitDialog() override;
    void OnCancel() override;
    void OnOverwrite();
    void OnAppend();
    DECLARE_MESSAGE_MAP()
};
