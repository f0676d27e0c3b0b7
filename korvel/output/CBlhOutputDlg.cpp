/*
 * Turns a chosen record file into a dBASE table, held in memory between reading and writing. The
 * two file buttons only fill in the paths; the convert button does the work in a fixed order:
 * check the paths, read the source into m_table, obtain consent to replace the target, write.
 * Reading and writing share m_table, so a table is written only after a read that returned true.
 * Lines that could not be read are collected by number and named in the closing message instead of
 * stopping the conversion.
 */
#include "korvel/output/CBlhOutputDlg.h"

#include "common/ui/CFileOpenDlg.h"
#include "common/ui/CFileSaveDlg.h"
#include "korvel/job/KorvelPostProcess.h"
#include "korvel/job/PointFile.h"
#include "korvel/output/CResultOutputDlg.h"
#include "korvel/res/KorvelResource.h"
#include "platform/AtomicFileWriter.h"
#include "platform/CodePage.h"
#include "platform/Fields.h"
#include "platform/FileSystem.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CWaitCursor.h"
#include "platform/ui/DialogTemplate.h"

#include <algorithm>
#include <string_view>

BEGIN_MESSAGE_MAP(CBlhOutputDlg, CDialog)
ON_BN_CLICKED(IDC_BLH_SOURCE, OnSourceFile)
ON_BN_CLICKED(IDC_BLH_TARGET, OnResultFile)
ON_BN_CLICKED(IDC_BLH_CONVERT, OnConvert)
END_MESSAGE_MAP()

CBlhOutputDlg::CBlhOutputDlg(const CString &dataFolder, const CString &storageRoot,
                             std::vector<CString> jobFiles, korvel::AntennaToOffsetPoint toPoint,
                             CWnd *parent)
    : CDialog(IDD_BLH_OUTPUT, parent), m_strDataFolder(dataFolder), m_strStorageRoot(storageRoot),
      m_jobFiles(std::move(jobFiles)), m_toPoint(std::move(toPoint)) {}

void CBlhOutputDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Text(dx, IDC_BLH_TARGET_PATH, m_strResultPath);
    DDX_Text(dx, IDC_BLH_SOURCE_PATH, m_strSourcePath);
    DDX_CBIndex(dx, IDC_BLH_TYPE, m_nOutputType);
}

BOOL CBlhOutputDlg::OnInitDialog() {
    // The list is filled before the base class runs, because its initial data exchange selects
    // entry m_nOutputType, and an index can only be selected once the entry exists.
    if (auto *types = dynamic_cast<CComboBox *>(GetDlgItem(IDC_BLH_TYPE))) {
        types->ResetContent();
        types->AddString(L"海智MapEditer格式(*.dbf)");
    }
    CDialog::OnInitDialog();
    ShowWindow(SW_MAXIMIZE);
    return TRUE;
}

void CBlhOutputDlg::OnSourceFile() {
    // Takes over the controls first: the UpdateData(FALSE) below rewrites every exchanged field
    // and would otherwise put an older list choice back. Cancelling leaves the members' paths as
    // they were.
    UpdateData(TRUE);
    CFileOpenDlg open(this);
    open.AddFilter(L"*.blh");
    open.SetRootFolder(m_strStorageRoot);
    open.SetInitialPath(m_strDataFolder);
    if (open.DoModal() != IDOK)
        return;
    m_strSourcePath = open.GetPathName();
    UpdateData(FALSE);
}

void CBlhOutputDlg::OnResultFile() {
    UpdateData(TRUE);
    CFileSaveDlg save(this);
    save.SetFilter(L"*.dbf");
    save.SetInitialPath(m_strDataFolder);
    save.SetRootFolder(m_strDataFolder);
    if (save.DoModal() != IDOK)
        return;
    // The same path is also kept as confirmed, for OnConvert to hand to AgreeToReplace.
    m_strResultPath = m_strConfirmedPath = save.GetPathName();
    UpdateData(FALSE);
}

bool CBlhOutputDlg::ReadRecordFile(const CString &path) {
    std::string bytes;
    if (!platform::ReadWholeFile(path, bytes)) {
        AfxMessageBox(L"打开文件错误!", MB_OK);
        return false;
    }
    // One line at a time: the file's lines are not held, each point goes into its record of the table as
    // its line is read.
    m_table.Clear();
    m_table.Reserve(platform::LineFeedsIn(bytes));
    m_unreadLines.clear();
    int lines = 0;
    bool placed = true;
    CString line;
    korvel::ForEachJobFileLine(bytes, [&](const CString &read, std::size_t) {
        ++lines;
        // A copy, since the line passed in is const and PlaceAtStoredPoint takes one it can
        // change.
        line = read;
        placed = placed && korvel::PlaceAtStoredPoint(line, m_toPoint);
        if (placed && m_table.AddLine(line.str()) == korvel::BlhLine::Unread)
            m_unreadLines.push_back(lines);
    });
    if (lines == 0) {
        AfxMessageBox(L"源文件中无数据!", MB_OK);
        return false;
    }
    if (!placed) {
        AfxMessageBox(korvel::kConversionFailed, MB_OK);
        return false;
    }
    return true;
}

bool CBlhOutputDlg::WriteTable() {
    // Header, records and closing bytes written one after the other: the table is not copied whole again.
    platform::AtomicFileWriter file;
    if (!file.Open(m_strResultPath))
        return false;
    // Built after all lines are in the table, and held in a named string because the view in the
    // loop below points into it.
    const std::string header = m_table.Header();
    try {
        for (const std::string_view piece :
             {std::string_view(header), std::string_view(m_table.Records()), korvel::BlhDbfTable::Trailer()})
            file.Write(piece.data(), UINT(piece.size()));
    } catch (const CFileException &) {
        return false;
    }
    return file.Commit();
}

void CBlhOutputDlg::OnConvert() {
    if (!UpdateData(TRUE))
        return;
    if (m_strSourcePath.IsEmpty()) {
        AfxMessageBox(L"请打开源文件!", MB_OK);
        return;
    }
    if (m_strResultPath.IsEmpty()) {
        AfxMessageBox(L"请打开成果文件!", MB_OK);
        return;
    }
    const CString refusal = korvel::CheckDbfResultName(m_strResultPath);
    if (!refusal.IsEmpty()) {
        AfxMessageBox(refusal, MB_OK);
        return;
    }
    if (!AcceptResultTarget(m_strResultPath, m_strSourcePath, m_jobFiles))
        return;
    CWaitCursor wait;
    // The source is read first, so the question about replacing a table is not reached when there
    // is nothing to write.
    if (!ReadRecordFile(m_strSourcePath) || !AgreeToReplace(m_strResultPath, m_strConfirmedPath))
        return;
    // A confirmation serves one conversion: converting again to the same path passes an empty
    // confirmed path unless the file is chosen anew.
    m_strConfirmedPath.Empty();
    if (!WriteTable()) {
        AfxMessageBox(L"新建成果文件失败!", MB_OK);
        return;
    }
    AfxMessageBox(L"文件转换成功！\n" + m_strResultPath + korvel::UnconvertedLinesText(m_unreadLines), MB_OK);
}

void RegisterBlhOutputDialog() {
    // Both path fields are read-only, so paths are entered through the file dialogs.
    constexpr DWORD ReadOnly = platform::kReadOnlyEditStyle;
    const platform::DialogTemplate dialogs[] = {
        {IDD_BLH_OUTPUT,
         L"BLH成果文件输出",
         0,
         0,
         181,
         118,
         WS_POPUP | WS_CAPTION | WS_SYSMENU,
         L"System",
         9,
         {
             {WC_STATIC, L"成果文件类型:", IDC_LABEL, 4, 6, 56, 10, 0},
             {WC_COMBOBOX, L"", IDC_BLH_TYPE, 60, 4, 117, 40, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
             {WC_BUTTON, L"源文件", IDC_BLH_SOURCE, 4, 22, 40, 14, BS_PUSHBUTTON | WS_TABSTOP},
             {WC_EDIT, L"", IDC_BLH_SOURCE_PATH, 4, 38, 173, 12, ReadOnly},
             {WC_BUTTON, L"成果文件", IDC_BLH_TARGET, 4, 54, 40, 14, BS_PUSHBUTTON | WS_TABSTOP},
             {WC_EDIT, L"", IDC_BLH_TARGET_PATH, 4, 70, 173, 12, ReadOnly},
             {WC_BUTTON, L"转换", IDC_BLH_CONVERT, 30, 92, 50, 16, BS_DEFPUSHBUTTON | WS_TABSTOP},
             {WC_BUTTON, L"退出", IDCANCEL, 100, 92, 50, 16, BS_PUSHBUTTON | WS_TABSTOP},
         }},
    };
    platform::DialogResources::Register(dialogs);
}
