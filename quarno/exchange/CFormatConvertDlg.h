// CFormatConvertDlg ("文件格式转换输出"): converts a plane point file of the job's data folder into one
// of the ten output formats (FormatConvert.h). The paths are chosen only with the two browse buttons;
// "转换" converts and the dialog stays open for another file or format; "退出" closes it.
#pragma once

#include "platform/CString.h"
#include "platform/ui/CDialog.h"
#include "quarno/res/QuarnoResource.h"

#include <vector>

class CFormatConvertDlg : public CDialog, public FormatConvertDlgIds {
public:
    // The document's dialog-context word while the post-processing command runs the dialog: only then
    // can a source be chosen. The dialog sets the word to kContextIdle when it closes.
    static constexpr int kContextPostProcess = 15;
    static constexpr int kContextIdle = 11;

    // dataFolder: the job's "data\" folder, where both files are chosen; dialogContext: the document's
    // dialog-context word (not owned, may be null).
    CFormatConvertDlg(const CString &dataFolder, int *dialogContext, CWnd *parent = nullptr);

    int m_nFormat = 0;
    CString m_strTarget;
    CString m_strSource;
    // The job's own survey files (KeptFiles.h), which no conversion may write over.
    std::vector<CString> m_keptFiles;

    // Converts the source file into the target with the conversion code 1..10 and shows the result:
    // "转换成功" and the target path when a line was taken, else "转换失败！"; a source that cannot be read
    // or a target that cannot be written is reported. Returns 1.
    static int ConvertPointFile(const CString &source, const CString &target, int code);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    void OnCancel() override;
    void OnFormatChange();
    void OnBrowseSource();
    void OnBrowseTarget();
    void OnConvert();
    DECLARE_MESSAGE_MAP()

private:
    CString m_strDataFolder;
    int *m_pDialogContext;
};

// The dialog templates of the exchange commands. The program registers them once at start.
void RegisterExchangeDialogs();
