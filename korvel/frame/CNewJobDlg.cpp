#include "korvel/frame/CNewJobDlg.h"

#include "common/NewJobName.h"
#include "platform/MessageBox.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/DialogTemplate.h"

#include <cwchar>

CNewJobDlg::CNewJobDlg(CWnd *parent) : CDialog(IDD_NEW_JOB, parent) {}

bool CNewJobDlg::IsValidJobName(const CString &name) {
    if (name.IsEmpty() || name == L"." || name == L"..")
        return false;
    for (int i = 0; i < name.GetLength(); ++i)
        if (std::wcschr(L"\\/:*?\"<>|", name[i]) || name[i] < L' ')
            return false;
    return true;
}

void CNewJobDlg::DoDataExchange(CDataExchange *dx) {
    DDX_TextWithOwnCodePageCheck(dx, IDC_NEW_JOB_NAME, m_strName);
    DDX_TextWithOwnCodePageCheck(dx, IDC_NEW_JOB_PATH, m_strPath);
    DDX_Radio(dx, IDC_NEW_JOB_WIZARD, m_nMode);
}

void CNewJobDlg::OnOK() {
    if (!UpdateData(TRUE))
        return;
    m_strName.Trim();
    if (!IsValidJobName(m_strName)) {
        AfxMessageBox(L"作业名不能为空,也不能含有\\ / : * ? \" < > |等字符!", MB_OK | MB_ICONINFORMATION);
        return;
    }
    // Every file of the job is named after it: a name longer than the storage holds would make a job whose
    // files cannot be written, and one the system file cannot keep a job the next start cannot find.
    CString problem = JobNameLengthProblem(m_strName);
    if (problem.IsEmpty())
        problem = JobNameCodePageProblem(m_strName);
    if (!problem.IsEmpty()) {
        AfxMessageBox(problem, MB_OK | MB_ICONINFORMATION);
        GotoDlgCtrl(GetDlgItem(IDC_NEW_JOB_NAME));
        return;
    }
    // The job's folder is made in the folder the path names, which must be there; the system file keeps
    // the path in code page 936. An empty path is the storage's root.
    if (!m_strPath.IsEmpty()) {
        if (const CString pathProblem = JobFolderPathProblem(m_strPath); !pathProblem.IsEmpty()) {
            AfxMessageBox(pathProblem, MB_OK | MB_ICONINFORMATION);
            GotoDlgCtrl(GetDlgItem(IDC_NEW_JOB_PATH));
            return;
        }
    }
    if (m_strPath.IsEmpty() || m_strPath[m_strPath.GetLength() - 1] != L'\\')
        m_strPath += L"\\";
    m_strProjectFile = m_strPath + m_strName + L"\\" + m_strName + L".kvs";
    EndDialog(IDOK);
}

void RegisterNewJobDialog() {
    const platform::DialogTemplate dialogs[] = {
        {IDD_NEW_JOB,
         L"新建作业",
         0,
         0,
         150,
         84,
         WS_POPUP | WS_CAPTION | WS_SYSMENU,
         L"System",
         9,
         {
             {WC_STATIC, L"作业名称:", IDC_LABEL, 4, 6, 40, 9, SS_LEFT},
             {WC_EDIT, L"", IDC_NEW_JOB_NAME, 46, 4, 100, 12, platform::kEditStyle},
             {WC_STATIC, L"作业路径:", IDC_LABEL, 4, 22, 40, 9, SS_LEFT},
             {WC_EDIT, L"", IDC_NEW_JOB_PATH, 46, 20, 100, 12, platform::kEditStyle},
             {WC_BUTTON, L"新建作业的方式", IDC_LABEL, 4, 35, 142, 26, BS_GROUPBOX},
             {WC_BUTTON, L"向导", IDC_NEW_JOB_WIZARD, 12, 46, 50, 10, BS_AUTORADIOBUTTON | WS_GROUP},
             {WC_BUTTON, L"套用", IDC_NEW_JOB_ADOPT, 80, 46, 50, 10, BS_AUTORADIOBUTTON},
             {WC_BUTTON, L"确定", IDOK, 30, 66, 40, 14, BS_DEFPUSHBUTTON},
             {WC_BUTTON, L"取消", IDCANCEL, 80, 66, 40, 14, BS_PUSHBUTTON},
         }},
    };
    platform::DialogResources::Register(dialogs);
}
