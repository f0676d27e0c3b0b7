// CResultOutputDlg: "成果文件输出" (IDD 15284). The surveyor picks the job's point file as the source, a
// result file and one of the fifteen result formats, and converts: the point file's records (or, for the
// KML file and the 国科 waypoint text, the record file beside it) become the result file. A target that
// is the source or one of the job's point, record and library files is refused; an existing file is
// replaced only after the surveyor agrees; a conversion that cannot finish says so and leaves any old file
// as it was.
#pragma once

#include "korvel/job/ResultOutput.h"
#include "platform/ui/CDialog.h"

#include <vector>

class CResultOutputDlg : public CDialog {
public:
    // dataFolder: the job's data folder (the target folder at first and the file dialogs' start);
    // storageRoot: the file dialogs' root; jobFiles: the files no result may replace; toGeodetic: the
    // job's grid-to-geodetic conversion for the 海智 rows; toPoint: the offset stores' points for the KML
    // and waypoint files.
    CResultOutputDlg(const CString &dataFolder, const CString &storageRoot, std::vector<CString> jobFiles,
                     korvel::GridToGeodetic toGeodetic, korvel::AntennaToOffsetPoint toPoint = {},
                     CWnd *parent = nullptr);

    // One conversion of the source to the result in the format, with its messages.
    void ConvertResultFile(const CString &source, const CString &result, int format);

    int m_nFormat = 0;
    CString m_strResultPath;
    CString m_strSourcePath;
    int m_nTargetDrive = 0;
    CString m_strTargetFolder;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    void OnSourceFile();
    void OnResultFile();
    void OnFlashDisk();
    void OnSdCard();
    void OnFormatChange();
    void OnConvert();
    DECLARE_MESSAGE_MAP()

private:
    // The result of the point file (or, recordFile, the record file) source in the format, written as it is
    // made and kept when whole and agreed; the surveyor told either way. False when nothing was kept.
    bool Convert(const CString &source, const CString &result, bool recordFile, int format);
    void WriteRecordFileResult(const CString &source, const CString &result, int format);

    CString m_strDataFolder;
    CString m_strStorageRoot;
    std::vector<CString> m_jobFiles;
    korvel::GridToGeodetic m_toGeodetic;
    korvel::AntennaToOffsetPoint m_toPoint;
    CString m_strConfirmedPath; // the file the save dialog already agreed to replace
};

void RegisterResultOutputDialog();

// The guards of every result file: false, with the message, when result is the source or one of the job's
// files; and false when result exists, is not the file the save dialog already agreed to replace
// (confirmed), and the surveyor does not agree to replace it.
bool AcceptResultTarget(const CString &result, const CString &source, const std::vector<CString> &jobFiles);
bool AgreeToReplace(const CString &result, const CString &confirmed);
