// CStakePointLibDlg: "放样点库" (dialog 149), the list of target points of the point stake-out screen,
// kept in a library file ".ptb". It adds, edits, inserts, deletes and clears rows, imports ".xyh" point
// files and other libraries (overwriting or appending), saves the list as a chosen library and exports it
// as a point file. The cells show the texts as read or typed; the list holds no texts of its own (owner
// data): it asks for the rows it shows. On OK it hands back the named rows as
// points, whether a row was selected and the selected row's index among them, and the library path; it
// writes the library when the list was changed.
#pragma once

#include "korvel/job/StakeFiles.h"
#include "korvel/res/KorvelStakeoutResource.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CImageList.h"
#include "platform/ui/CListCtrl.h"

#include <vector>

class CStakePointLibDlg : public CDialog, public StakePointLibDlgIds {
public:
    explicit CStakePointLibDlg(CWnd *parent = nullptr);

    void SetFilePath(const CString &path) { m_strFilePath = path; }
    const CString &GetFilePath() const { return m_strFilePath; }
    // The rows as the list holds them.
    const std::vector<stakefiles::StakePointRow> &Rows() const { return m_rows; }

    // In: the row to select when the dialog opens (-1: none). Out: the selected row's point among the
    // returned points (-1 when it has no name).
    int m_nSelectedIndex = -1;
    int m_bSelected = 0;
    std::vector<CCoordPoint> m_points;
    int m_nRowCount = 0;
    int m_nImportFormat = 0; // the format of the last opened file: 0 ".xyh", 1 ".ptb"
    int m_bModified = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    void OnOK() override;
    void OnCancel() override;
    void OnAdd();
    void OnEdit();
    void OnInsert();
    void OnDelete();
    void OnClear();
    void OnOpen();
    void OnSave();
    void OnExport();
    void OnGetDispInfo(NMHDR *hdr, LRESULT *result);
    DECLARE_MESSAGE_MAP()

private:
    int FirstSelected() const;
    void InsertRow(int at, stakefiles::StakePointRow row);
    CString CellText(int at, int column) const;
    void Import(const CString &path, stakefiles::PointFileFormat format);
    // Writes the list to the library file; a failure is reported.
    bool WriteLibrary();
    void ShowPath();

    CListCtrl m_list;
    CImageList m_images;
    std::vector<stakefiles::StakePointRow> m_rows;
    CString m_strFilePath;
    CString m_strOpenPath;
};

void RegisterStakePointLibDialog();
