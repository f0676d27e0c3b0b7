/*
 * Converts a survey point file, or the record file beside it, into a result file of the chosen
 * format. The handlers gather source, target and format in members tied to the controls; OnConvert
 * hands them to ConvertResultFile, which chooses the input and ends in Convert. A target must pass
 * AcceptResultTarget before anything is written and AgreeToReplace once the output is whole. The
 * output streams into a temporary through StreamedResult, so the target itself changes only at
 * Keep. m_strConfirmedPath carries the save dialog's agreement to that last question and is spent
 * there.
 */
#include "korvel/output/CResultOutputDlg.h"

#include "common/ui/CFileOpenDlg.h"
#include "common/ui/CFileSaveDlg.h"
#include "common/ui/FileDialogFlavour.h"
#include "korvel/job/PointFile.h"
#include "korvel/res/KorvelResource.h"
#include "platform/AtomicFileWriter.h"
#include "platform/CodePage.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CWaitCursor.h"
#include "platform/ui/DialogTemplate.h"
#include "points/ui/PointNameEntry.h"

namespace {

constexpr const wchar_t *SdCardFolder = L"\\SD-MMC Card";

void Tell(const CString &text) {
    AfxMessageBox(text, MB_OK);
}

// Record-file lines without a latitude and longitude, which no output can place.
constexpr const wchar_t *kLinesLeftOut = L"\n\n源文件中有%d行无经纬度,未输出!";

CString Succeeded(const CString &result) {
    return L"转换成功!\n\n成果文件名为:\n" + result;
}

} // namespace

BEGIN_MESSAGE_MAP(CResultOutputDlg, CDialog)
ON_BN_CLICKED(IDC_RESULT_SOURCE, OnSourceFile)
ON_BN_CLICKED(IDC_RESULT_TARGET, OnResultFile)
ON_BN_CLICKED(IDC_RESULT_FLASH_DISK, OnFlashDisk)
ON_BN_CLICKED(IDC_RESULT_SD_CARD, OnSdCard)
ON_CBN_SELCHANGE(IDC_RESULT_FORMAT, OnFormatChange)
ON_BN_CLICKED(IDC_RESULT_CONVERT, OnConvert)
END_MESSAGE_MAP()

CResultOutputDlg::CResultOutputDlg(const CString &dataFolder, const CString &storageRoot,
                                   std::vector<CString> jobFiles, korvel::GridToGeodetic toGeodetic,
                                   korvel::AntennaToOffsetPoint toPoint, CWnd *parent)
    : CDialog(IDD_RESULT_OUTPUT, parent), m_strTargetFolder(dataFolder), m_strDataFolder(dataFolder),
      m_strStorageRoot(storageRoot), m_jobFiles(std::move(jobFiles)), m_toGeodetic(std::move(toGeodetic)),
      m_toPoint(std::move(toPoint)) {}

// The list index is used directly as the format number, and the radio index counts from
// IDC_RESULT_FLASH_DISK: 0 for the flash disk, 1 for the card.
void CResultOutputDlg::DoDataExchange(CDataExchange *dx) {
    DDX_CBIndex(dx, IDC_RESULT_FORMAT, m_nFormat);
    DDX_Text(dx, IDC_RESULT_TARGET_PATH, m_strResultPath);
    DDX_Text(dx, IDC_RESULT_SOURCE_PATH, m_strSourcePath);
    DDX_Radio(dx, IDC_RESULT_FLASH_DISK, m_nTargetDrive);
}

BOOL CResultOutputDlg::OnInitDialog() {
    // The list is filled before the base class runs, because its UpdateData(FALSE) selects row
    // m_nFormat and a selection in an empty list would not take. Rows are added in format order,
    // and the list must stay unsorted for row and format number to agree.
    if (auto *formats = dynamic_cast<CComboBox *>(GetDlgItem(IDC_RESULT_FORMAT))) {
        formats->ResetContent();
        for (int i = 0; i < korvel::ResultFormatCount; ++i)
            formats->AddString(korvel::ResultFormatName(i));
    }
    CDialog::OnInitDialog();
    ShowWindow(SW_MAXIMIZE);
    // Without a card folder there is nothing to choose, so both radios are hidden and the target
    // folder stays the data folder given to the constructor.
    if (!platform::FolderExists(SdCardFolder))
        for (UINT id : {IDC_RESULT_FLASH_DISK, IDC_RESULT_SD_CARD})
            if (CWnd *radio = GetDlgItem(int(id)))
                radio->ShowWindow(SW_HIDE);
    return TRUE;
}

void CResultOutputDlg::OnSourceFile() {
    // Typed paths are read into the members first; otherwise the UpdateData(FALSE) below would put
    // old values back over them.
    UpdateData(TRUE);
    CFileOpenDlg open(this);
    open.AddFilter(L"*.xyh");
    open.SetRootFolder(m_strStorageRoot);
    open.SetInitialPath(m_strDataFolder);
    if (open.DoModal() != IDOK)
        return;
    m_strSourcePath = open.GetPathName();
    UpdateData(FALSE);
}

void CResultOutputDlg::OnResultFile() {
    UpdateData(TRUE);
    CFileSaveDlg save(this);
    save.SetFilter(korvel::ResultFormatPattern(m_nFormat));
    save.SetInitialPath(m_strTargetFolder);
    save.SetRootFolder(m_strTargetFolder);
    if (save.DoModal() != IDOK)
        return;
    // The chosen path is also remembered as confirmed, so that AgreeToReplace does not ask a
    // second time about the same file. A path typed into the edit field never sets this.
    m_strResultPath = m_strConfirmedPath = save.GetPathName();
    UpdateData(FALSE);
}

// Changes only where the next save dialog starts and is rooted; a result path already chosen stays
// as it is.
void CResultOutputDlg::OnFlashDisk() {
    UpdateData(TRUE);
    m_strTargetFolder = m_strDataFolder;
}

void CResultOutputDlg::OnSdCard() {
    UpdateData(TRUE);
    m_strTargetFolder = CString(SdCardFolder) + L"\\";
}

// Gives the result path the new format's extension by swapping its last three characters: with a
// pattern ending in kml, "line.txt" has keep = 5 and becomes "line." + "kml". The confirmed path
// is left alone, so a name changed here no longer matches it and an existing file of that name is
// asked about.
void CResultOutputDlg::OnFormatChange() {
    UpdateData(TRUE);
    if (!m_strResultPath.IsEmpty()) {
        // A path shorter than three characters gives a negative keep; it is then replaced wholly
        // by the extension.
        const int keep = m_strResultPath.GetLength() - 3;
        m_strResultPath =
            m_strResultPath.Left(keep < 0 ? 0 : keep) + korvel::ResultFormatPattern(m_nFormat).Right(3);
    }
    UpdateData(FALSE);
}

void CResultOutputDlg::OnConvert() {
    if (!UpdateData(TRUE))
        return;
    if (m_strSourcePath.IsEmpty()) {
        Tell(L"请打开源文件!");
        return;
    }
    if (m_strResultPath.IsEmpty()) {
        Tell(L"请打开成果文件!");
        return;
    }
    // The wait cursor lasts until the handler returns, so it covers the whole conversion.
    CWaitCursor wait;
    ConvertResultFile(m_strSourcePath, m_strResultPath, m_nFormat);
}

// The path comparison is left to SameFile, not to the text. Empty entries in jobFiles are skipped,
// and one message is shown however many files match.
bool AcceptResultTarget(const CString &result, const CString &source, const std::vector<CString> &jobFiles) {
    bool refused = platform::SameFile(result, source);
    for (const CString &file : jobFiles)
        refused = refused || (!file.IsEmpty() && platform::SameFile(result, file));
    if (refused)
        Tell(L"成果文件不能是源文件或当前工程的文件,请重新选择成果文件!");
    return !refused;
}

// The question is asked only when the file exists and is not the confirmed one; the tests run in
// that order, so a new file name never brings up the box.
bool AgreeToReplace(const CString &result, const CString &confirmed) {
    const common::FileDialogFlavour &f = common::GetFileDialogFlavour();
    return !platform::FileExists(result) || platform::SameFile(result, confirmed) ||
           platform::ShowMessageBox(f.overwriteText, f.saveCaption, MB_OKCANCEL) == IDOK;
}

namespace {

// A result file written as it is made, into a temporary beside it that replaces it only when kept.
class StreamedResult {
public:
    bool Open(const CString &path) { return m_file.Open(path) != FALSE; }
    korvel::ResultSink Sink() {
        // A failed write becomes a false return, so the exception does not pass through the
        // converter and Convert can tell the surveyor. The sink holds a pointer to this object and
        // must not outlive it.
        return [this](std::string_view block) {
            try {
                m_file.Write(block.data(), UINT(block.size()));
                return true;
            } catch (const CFileException &) {
                return false;
            }
        };
    }
    bool Keep() { return m_file.Commit(); }

private:
    platform::AtomicFileWriter m_file;
};

} // namespace

// The source is read whole before the target's temporary is opened. Every return before Keep
// leaves an existing result file untouched, and each failure has its own message, except a refused
// replacement, which the surveyor has just answered.
bool CResultOutputDlg::Convert(const CString &source, const CString &result, bool recordFile, int format) {
    std::string bytes;
    if (!platform::ReadWholeFile(source, bytes)) {
        Tell(L"打开文件错误!");
        return false;
    }
    StreamedResult file;
    if (!file.Open(result)) {
        Tell(L"新建成果文件失败!");
        return false;
    }
    // The korvel:: prefix is needed: inside this class the bare name WriteRecordFileResult means
    // the member function. The two inputs also need different helpers, offset points for the
    // record file and grid-to-geodetic conversion for the point file.
    const korvel::ResultFile out =
        recordFile ? korvel::WriteRecordFileResult(bytes, format, m_toPoint, file.Sink())
                   : korvel::WritePointFileResult(bytes, format, m_toGeodetic, file.Sink());
    if (out.lines == 0) {
        Tell(L"源文件中无数据!");
        return false;
    }
    // Tested before complete, so that a write failure is reported as a problem with the file and
    // not as a failed conversion.
    if (out.sinkFailed) {
        Tell(L"新建成果文件失败!");
        return false;
    }
    if (!out.complete) {
        Tell(korvel::kConversionFailed);
        return false;
    }
    // No row of the chosen format (the waypoint text takes the 国科 valid points only): no file, as
    // for every other format, rather than an empty one reported as converted.
    if (out.rows == 0) {
        Tell(L"源文件中无对应类型数据!");
        return false;
    }
    // Asked only now, when there is a whole result to put in place, so nobody is asked to give up
    // a file for a conversion that then fails.
    if (!AgreeToReplace(result, m_strConfirmedPath))
        return false;
    // The agreement serves one replacement. Converting again to the same path finds the file just
    // written and asks, unless the save dialog has been used again.
    m_strConfirmedPath.Empty();
    if (!file.Keep()) {
        Tell(L"新建成果文件失败!");
        return false;
    }
    Tell(out.leftOut == 0 ? Succeeded(result) : Succeeded(result) + FormatString(kLinesLeftOut, out.leftOut));
    ShowImportedTextsChanged(out.changedTexts);
    return true;
}

// The KML and waypoint formats are made from the record file, all others from the point file
// itself. The target is checked against the source first in either case.
void CResultOutputDlg::ConvertResultFile(const CString &source, const CString &result, int format) {
    if (!AcceptResultTarget(result, source, m_jobFiles))
        return;
    if (format == korvel::GoogleEarthKml || format == korvel::GuokeWaypoints) {
        WriteRecordFileResult(source, result, format);
        return;
    }
    Convert(source, result, false, format);
}

void CResultOutputDlg::WriteRecordFileResult(const CString &source, const CString &result, int format) {
    // The record file has the source's name with the last three characters changed: "line.xyh"
    // gives "line." + "blh". A source shorter than three characters gives just "blh".
    const CString recordFile = source.Left(source.GetLength() < 3 ? 0 : source.GetLength() - 3) + L"blh";
    if (!platform::FileExists(recordFile)) {
        Tell(L"对应源文件的blh文件不存在,请检查!");
        return;
    }
    // The first check compared the target with the point file; the file really read here is the
    // record file, which may belong to another job and so be absent from m_jobFiles.
    if (!AcceptResultTarget(result, recordFile, m_jobFiles))
        return;
    Convert(recordFile, result, true, format);
}

// Must run before the dialog is created, since the constructor names its template only by
// IDD_RESULT_OUTPUT. WS_GROUP on the first radio starts the group that DDX_Radio reads, so the
// card radio has to follow it directly.
void RegisterResultOutputDialog() {
    constexpr DWORD DropList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
    constexpr DWORD Edit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
    const platform::DialogTemplate dialogs[] = {
        {IDD_RESULT_OUTPUT,
         L"成果文件输出",
         0,
         0,
         181,
         118,
         WS_POPUP | WS_CAPTION | WS_SYSMENU,
         L"System",
         9,
         {
             // The formats' list on a row of its own, as wide as the dialog: the longest format's name
             // shows whole in it.
             {WC_STATIC, L"成果文件类型:", IDC_LABEL, 4, 3, 56, 10, 0},
             {WC_COMBOBOX, L"", IDC_RESULT_FORMAT, 4, 14, 173, 120, DropList},
             {WC_BUTTON, L"源文件", IDC_RESULT_SOURCE, 4, 31, 40, 14, BS_PUSHBUTTON | WS_TABSTOP},
             {WC_EDIT, L"", IDC_RESULT_SOURCE_PATH, 48, 32, 129, 12, Edit},
             {WC_BUTTON, L"成果文件", IDC_RESULT_TARGET, 4, 48, 40, 14, BS_PUSHBUTTON | WS_TABSTOP},
             {WC_EDIT, L"", IDC_RESULT_TARGET_PATH, 48, 49, 129, 12, Edit},
             {WC_BUTTON, L"Flash Disk", IDC_RESULT_FLASH_DISK, 8, 67, 60, 10, BS_AUTORADIOBUTTON | WS_GROUP},
             {WC_BUTTON, L"SD Card", IDC_RESULT_SD_CARD, 80, 67, 60, 10, BS_AUTORADIOBUTTON},
             {WC_BUTTON, L"转换", IDC_RESULT_CONVERT, 30, 84, 50, 16, BS_DEFPUSHBUTTON | WS_TABSTOP},
             {WC_BUTTON, L"退出", IDCANCEL, 100, 84, 50, 16, BS_PUSHBUTTON | WS_TABSTOP},
         }},
    };
    platform::DialogResources::Register(dialogs);
}
