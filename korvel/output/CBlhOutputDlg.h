// CBlhOutputDlg: "BLH成果文件输出" (IDD 15285). A job's record file ("*.blh") becomes a dBASE table of
// its points' geodetic results for the 海智 desktop software ("海智MapEditer格式(*.dbf)"). The same
// guards as the result file output: no target that is the source or a file of the job, an existing table
// replaced only after the surveyor agrees, and a table that cannot be written is reported, never called a
// success.
#pragma once

#include "korvel/job/BlhDbf.h"
#include "korvel/job/ResultOutput.h"
#include "platform/ui/CDialog.h"

#include <vector>

class CBlhOutputDlg : public CDialog {
public:
    // dataFolder: where the file dialogs start; storageRoot: the open dialog's root; jobFiles: the files no
    // table may replace; toPoint: the offset stores' points (their lines hold the antenna's position).
    CBlhOutputDlg(const CString &dataFolder, const CString &storageRoot, std::vector<CString> jobFiles,
                  korvel::AntennaToOffsetPoint toPoint = {}, CWnd *parent = nullptr);

    korvel::BlhDbfTable m_table;    // the points of the last source read
    std::vector<int> m_unreadLines; // its lines (from 1) that hold no number where its place is
    CString m_strResultPath;
    CString m_strSourcePath;
    int m_nOutputType = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    void OnSourceFile();
    void OnResultFile();
    void OnConvert();
    DECLARE_MESSAGE_MAP()

private:
    bool ReadRecordFile(const CString &path);
    // The table of the points read into the result path; false (the target as it was) when not written.
    bool WriteTable();

    CString m_strDataFolder;
    CString m_strStorageRoot;
    std::vector<CString> m_jobFiles;
    korvel::AntennaToOffsetPoint m_toPoint;
    CString m_strConfirmedPath;
};

void RegisterBlhOutputDialog();
