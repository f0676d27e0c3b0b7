// The job dialogs: "新建作业" (IDD 15138), a job's name, the folder it is made in and the way its settings
// start (the wizard, or a copy of another job's); and "删除作业" (IDD 15208), the list of the other jobs
// under the program's "Project" folder with a button that deletes the chosen one.
#pragma once

#include "platform/ui/CDialog.h"
#include "platform/ui/CListBox.h"
#include "quarno/res/QuarnoResource.h"

#include <functional>

class CNewJobDlg : public CDialog {
public:
    enum Mode : int { kWizard = 0, kCopy = 1 };
    // programFolder: the program folder, ending in a backslash; the job path starts at its "Project\".
    CNewJobDlg(const CString &programFolder, CWnd *parent = nullptr);

    CString m_strJobFile; // job path + job name + "\" + job name + ".ini"
    int m_nMode = kWizard;
    CString m_strJobName;
    CString m_strJobPath;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    void OnOK() override;
    void OnNameChange();
    DECLARE_MESSAGE_MAP()
};

class CDeleteJobDlg : public CDialog {
public:
    // The jobs are the folders under programFolder + "Project\" holding a ".ini" named after the folder;
    // neither a folder whose ".ini" is named as the open job's (currentIniName) nor the open job's own
    // folder (currentJobFolder) is listed. deleteJob deletes one job folder.
    CDeleteJobDlg(const CString &programFolder, const CString &currentIniName,
                  const CString &currentJobFolder, std::function<void(const CString &jobFolder)> deleteJob,
                  CWnd *parent = nullptr);

    CListBox m_list;
    int m_nSelected = -1;

    static constexpr int kMaxJobs = 50;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    void OnDelete();
    DECLARE_MESSAGE_MAP()

private:
    CString m_strProgramFolder;
    CString m_strCurrentJobFolder;
    CString m_strCurrentIni;
    std::function<void(const CString &)> m_deleteJob;
};

void RegisterJobDialogs();
