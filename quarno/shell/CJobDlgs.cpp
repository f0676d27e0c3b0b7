#include "quarno/shell/CJobDlgs.h"

#include "platform/CodePage.h"
#include "platform/DevicePath.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "quarno/shell/JobPaths.h"

namespace {

constexpr const wchar_t *kNothingChosen = L"没有选中，请重新选择要删除的项目!";
constexpr const wchar_t *kDeleteQuestion = L"是否确认删除?";

// clang-format off
const platform::DialogTemplate kJobDialogs[] = {
    {IDD_NEW_JOB, L"新建作业", 0, 0, 137, 120, WS_POPUP | WS_CAPTION, L"System", 8,
     {
         {WC_STATIC, L"作业名称:", IDC_LABEL, 4, 8, 40, 10, SS_LEFT},
         {WC_EDIT, L"", IDC_NEW_JOB_NAME, 46, 6, 86, 12, platform::kEditStyle},
         {WC_STATIC, L"作业路径:", IDC_LABEL, 4, 26, 40, 10, SS_LEFT},
         {WC_EDIT, L"", IDC_NEW_JOB_PATH, 46, 24, 86, 12, platform::kEditStyle},
         {WC_BUTTON, L"新建作业的方式", IDC_LABEL, 4, 42, 128, 30, BS_GROUPBOX},
         {WC_BUTTON, L"向导", IDC_NEW_JOB_WIZARD, 14, 54, 40, 11, BS_AUTORADIOBUTTON | WS_GROUP},
         {WC_BUTTON, L"套用", IDC_NEW_JOB_COPY, 72, 54, 40, 11, BS_AUTORADIOBUTTON},
         {WC_BUTTON, L"确定", IDOK, 18, 82, 44, 15, BS_DEFPUSHBUTTON | WS_GROUP},
         {WC_BUTTON, L"取消", IDCANCEL, 74, 82, 44, 15, BS_PUSHBUTTON},
     }},
    {IDD_DELETE_JOB, L"删除作业", 0, 0, 137, 150, WS_POPUP | WS_CAPTION | DS_CENTER, L"System", 8,
     {
         {WC_LISTBOX, L"", IDC_DELETE_JOB_LIST, 4, 4, 129, 118, WS_BORDER | WS_VSCROLL | LBS_NOTIFY},
         {WC_BUTTON, L"删除", IDC_DELETE_JOB_DELETE, 18, 128, 44, 15, BS_PUSHBUTTON},
         {WC_BUTTON, L"退出", IDCANCEL, 74, 128, 44, 15, BS_PUSHBUTTON},
     }},
};
// clang-format on

} // namespace

void RegisterJobDialogs() {
    platform::DialogResources::Register(kJobDialogs);
}

// ---- New job -------------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CNewJobDlg, CDialog)
ON_EN_CHANGE(IDC_NEW_JOB_NAME, OnNameChange)
END_MESSAGE_MAP()

CNewJobDlg::CNewJobDlg(const CString &programFolder, CWnd *parent)
    : CDialog(IDD_NEW_JOB, parent), m_strJobPath(programFolder + L"Project\\") {}

void CNewJobDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Radio(dx, IDC_NEW_JOB_WIZARD, m_nMode);
    DDX_TextWithOwnCodePageCheck(dx, IDC_NEW_JOB_NAME, m_strJobName);
    DDX_TextWithOwnCodePageCheck(dx, IDC_NEW_JOB_PATH, m_strJobPath);
}

BOOL CNewJobDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    ShowWindow(SW_MAXIMIZE);
    return TRUE;
}

void CNewJobDlg::OnNameChange() {
    UpdateData(TRUE);
    m_strJobFile = m_strJobPath + m_strJobName + L"\\" + m_strJobName + L".ini";
}

void CNewJobDlg::OnOK() {
    if (!UpdateData(TRUE))
        return;
    // The name becomes a folder and the start of every file name of the job: it is checked first, and
    // the folder it goes in must lie on the handheld's storage.
    CString problem = JobNameProblem(m_strJobName);
    if (problem.IsEmpty())
        problem = JobNameLengthProblem(m_strJobName);
    if (!problem.IsEmpty()) {
        AfxMessageBox(problem, MB_OK | MB_ICONINFORMATION);
        GotoDlgCtrl(GetDlgItem(IDC_NEW_JOB_NAME));
        return;
    }
    if (!m_strJobPath.IsEmpty() && m_strJobPath[m_strJobPath.GetLength() - 1] != L'\\')
        m_strJobPath += L"\\";
    // The path goes into the settings files in code page 936 as well.
    if (m_strJobPath.IsEmpty() || !JobFolderNamesHold(m_strJobPath) ||
        !platform::MapHandheldPath((m_strJobPath + m_strJobName).GetString()) ||
        platform::FirstOutsideCodePage(m_strJobPath) != 0) {
        AfxMessageBox(kBadJobPathText, MB_OK | MB_ICONINFORMATION);
        GotoDlgCtrl(GetDlgItem(IDC_NEW_JOB_PATH));
        return;
    }
    m_strJobFile = m_strJobPath + m_strJobName + L"\\" + m_strJobName + L".ini";
    EndDialog(IDOK);
}

// ---- Delete job ----------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDeleteJobDlg, CDialog)
ON_BN_CLICKED(IDC_DELETE_JOB_DELETE, OnDelete)
END_MESSAGE_MAP()

CDeleteJobDlg::CDeleteJobDlg(const CString &programFolder, const CString &currentIniName,
                             const CString &currentJobFolder, std::function<void(const CString &)> deleteJob,
                             CWnd *parent)
    : CDialog(IDD_DELETE_JOB, parent), m_strProgramFolder(programFolder),
      m_strCurrentJobFolder(currentJobFolder), m_strCurrentIni(currentIniName),
      m_deleteJob(std::move(deleteJob)) {}

void CDeleteJobDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Control(dx, IDC_DELETE_JOB_LIST, m_list);
    DDX_LBIndex(dx, IDC_DELETE_JOB_LIST, m_nSelected);
}

BOOL CDeleteJobDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    const CString projects = m_strProgramFolder + L"Project\\";
    for (const platform::FolderEntry &entry : platform::ListFolder(projects)) {
        if (m_list.GetCount() >= kMaxJobs)
            break;
        if (!entry.isFolder)
            continue;
        const CString folder = projects + entry.name;
        const CString ini = entry.name + L".ini";
        // The open job is never offered, whatever the case of its name: on the handheld's storage
        // "NGRAPH" and "ngraph" are one folder.
        if (!platform::FileExists(folder + L"\\" + ini) || ini.CompareNoCase(m_strCurrentIni) == 0)
            continue;
        // Nor is the open job's folder under another name: a job opened from a ".ini" not named after
        // its folder (a job folder copied and renamed on a desktop) lives in a folder that lists as a job.
        if (IsSameFolder(folder, m_strCurrentJobFolder))
            continue;
        m_list.AddString(folder);
    }
    return TRUE;
}

void CDeleteJobDlg::OnDelete() {
    UpdateData(TRUE);
    if (m_nSelected < 0) {
        AfxMessageBox(kNothingChosen, MB_OK);
        return;
    }
    if (AfxMessageBox(kDeleteQuestion, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    CString folder;
    m_list.GetText(m_nSelected, folder);
    if (m_deleteJob)
        m_deleteJob(folder);
    m_list.DeleteString(m_nSelected);
    // The entry that took the deleted one's place is the chosen one now (none after the last).
    UpdateData(FALSE);
}
