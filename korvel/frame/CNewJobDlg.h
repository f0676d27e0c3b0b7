// CNewJobDlg: "新建作业" (IDD 15138): the job's name, the folder its job folder goes into, and how the new
// job gets its settings (向导: the new-job values; 套用: those of an existing project). On OK it builds the
// project file's path: folder + name + "\" + name + ".kvs". A name that is empty, holds a path separator or
// a character no file name takes, or is "." or "..", is refused with a message and the dialog stays open.
#pragma once

#include "korvel/res/KorvelResource.h"
#include "platform/ui/CDialog.h"

class CNewJobDlg : public CDialog {
public:
    explicit CNewJobDlg(CWnd *parent = nullptr);

    CString m_strName;
    CString m_strPath; // ends in a backslash
    int m_nMode = 0;   // 0 向导, 1 套用
    CString m_strProjectFile;

    // A name a job folder and its files can take.
    static bool IsValidJobName(const CString &name);

protected:
    void DoDataExchange(CDataExchange *dx) override;
    void OnOK() override;
};

void RegisterNewJobDialog();
