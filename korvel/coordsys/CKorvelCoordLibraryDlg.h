// CKorvelCoordLibraryDlg: Korvel's "坐标管理库" (IDD 15131), the job's numbered library of plane points.
// Every row shows its serial number and its kind of point; the list can be filtered by kind
// (CPointFilterDlg); a deleted row is only marked and drops out of the file at the next save. Files are
// parsed on the library's worker thread while the buttons are hidden and the progress text shows; OK and
// the close box wait until it is done. It is also every picker of Korvel:
//
//   CKorvelCoordLibraryDlg dlg(host, this);
//   if (dlg.DoModal() == IDOK && dlg.m_bPicked) take(dlg.m_strName, dlg.m_strX, dlg.m_strY, dlg.m_strH);
//
// OK needs a chosen row and writes the library when it was changed; the close box asks whether to save.
// The list holds no texts (an owner-data list): it keeps the number of rows and asks the dialog for the
// rows it draws, so a library of 100 000 points lists as fast as it is read.
#pragma once

#include "korvel/library/NumberedLibrary.h"
#include "korvel/res/KorvelResource.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CImageList.h"
#include "platform/ui/CListCtrl.h"
#include "points/IPointLibraryHost.h"

#include <array>
#include <vector>

class CKorvelCoordLibraryDlg : public CDialog {
public:
    explicit CKorvelCoordLibraryDlg(IPointLibraryHost &host, CWnd *parent = nullptr);

    BOOL m_bPicked = FALSE;
    CString m_strName, m_strX, m_strY, m_strH, m_strCode; // the picked row's cells
    // Which kinds are listed; kind 5 (raw points) is not offered by the filter and stays off.
    std::array<bool, kLinePointKindCount> m_abShowKind{true, true, true, true, true, false};
    numlib::FileKind m_nImportKind = numlib::FileKind::Library;
    int m_nLinesRead = 0;
    CString m_strLibPath;
    BOOL m_bModified = FALSE;
    std::vector<CNumberedLibraryPoint> m_rows; // index = number
    CListCtrl m_list;

    enum Column : int { kColNumber, kColName, kColX, kColY, kColH, kColCode, kColKind, kColumnCount };
    bool IsBusy() const { return m_worker.IsBusy(); }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    void OnOK() override;
    void OnCancel() override;
    void OnAdd();
    void OnEdit();
    void OnDelete();
    void OnClear();
    void OnImport();
    void OnFind();
    void OnFilter();
    void OnGetDispInfo(NMHDR *hdr, LRESULT *result);
    DECLARE_MESSAGE_MAP()

private:
    IPointLibraryHost &m_host;
    CNumberedLibraryWorker m_worker;
    CImageList m_images;
    pointlib::UnreadLines m_unread; // lines of the library file that were not read, written back
    int m_nTextsTurned = 0;         // names and codes of the file being read that were turned
    bool m_bReadingLibrary = false; // the running parse reads the library file itself
    std::vector<int> m_listed;      // the number of the row behind each list item, in list order

    // Reads a file of the kind into the rows on the worker; false (reported) when it cannot be read.
    bool ReadFile(const CString &path, numlib::FileKind kind, bool isLibrary);
    void TakeBatch(CNumberedLibraryWorker::Batch &batch);
    void SetBusy(bool busy);
    void ShowProgress(int figure);
    CNumberedLibraryPoint *RowOfItem(int item);
    CString CellText(int item, int column) const;
    int FirstSelected() const;
    bool Save();
};

// Registers Korvel's library template over the shared one (call after RegisterPointLibraryDialogs).
void RegisterKorvelCoordLibraryDialog();
