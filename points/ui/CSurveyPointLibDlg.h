// CSurveyPointLibDlg: "测量点管理库" (IDD 15163): the points of the job's survey data file, newest first,
// with their name, code and coordinates; "编辑" corrects the name, code and antenna height of the selected
// points (the ground height follows the antenna height), "删除" deletes them after asking. Every change
// rewrites the survey data file whole, keeping points appended to it meanwhile; a rewrite that fails is
// reported and the change is taken back.
// Register the templates with RegisterSurveyPointLibDialogs at start.
#pragma once

#include "platform/ui/CDialog.h"
#include "platform/ui/CImageList.h"
#include "platform/ui/CListCtrl.h"
#include "points/SurveyPointRow.h"
#include "points/ui/PointsResource.h"

#include <string>
#include <vector>

// List columns and the row field each shows.
enum SurveyLibColumn : int {
    kLibColName,
    kLibColX,
    kLibColY,
    kLibColH,
    kLibColCode,
    kLibColHrms,
    kLibColVrms,
    kLibColAntenna,
};

// A point that an edit renamed or whose ground height an antenna-height correction changed: its name,
// position and height as the data file held them before, and its name and height after.
struct SurveyPointEdit {
    CString name;
    double north = 0.0;
    double east = 0.0;
    double before = 0.0;
    CString newName;
    double after = 0.0;
};

class CSurveyPointLibDlg : public CDialog {
public:
    // The survey data file is dataFolder (ending in a backslash) + dataFileName.
    CSurveyPointLibDlg(const CString &dataFolder, const CString &dataFileName, CWnd *parent = nullptr);
    ~CSurveyPointLibDlg() override;

    // The file's line of each list item, in list order (newest first), as its bytes: a row is read from
    // its line when it is needed (the list holds no texts of its own and asks for the rows it shows), so
    // the library holds little more than the file.
    std::vector<std::string> m_lines;
    int RowCount() const { return int(m_lines.size()); }
    SurveyPointRow Row(int item) const;
    CString m_strFile;
    CImageList m_images;
    CListCtrl m_list;
    CString m_strCode;
    CString m_strName;
    double m_dX = 0.0;
    double m_dY = 0.0;
    double m_dH = 0.0;
    std::vector<SurveyPointEdit> m_edits; // in the order they were made

    // The list image of a solution state field: 2 fixed ("10"), 3 float ("9", "8"), 4 any other.
    static int StateImage(const CString &state);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    void OnListClick(NMHDR *header, LRESULT *result);
    void OnEdit();
    void OnDelete();
    void OnGetDispInfo(NMHDR *hdr, LRESULT *result);
    DECLARE_MESSAGE_MAP()

private:
    CString m_strFolder;
    CString m_strFileName;
    HICON m_legendIcons[3] = {};

    void Load();
    // The row of a list item as the list shows it; null past the rows.
    const SurveyPointRow *ShownRow(int item) const;
    mutable int m_shownItem = -1;
    mutable std::string m_shownLine;
    mutable SurveyPointRow m_shownRow;
    void ShowItem(int item);
    std::vector<int> SelectedItems() const;
    // Rewrites the file from the rows; false, with the message shown, when it could not be written. Rows
    // appended to the file since it was read or written last (automatic recording goes on while the
    // library is open) are read first and join the top of the list; added receives their count, by which
    // every list item moved down.
    bool Rewrite(int &added);
    std::size_t m_nFileRows = 0; // rows of the file when it was read or written last
    bool m_bMarkedFile = false;  // the file was read with the mark of UTF-8 (SurveyPointLines)
};

// Registers the templates of the survey point library and its edit dialog, and the state pictures when the
// program has none of its own.
void RegisterSurveyPointLibDialogs();
