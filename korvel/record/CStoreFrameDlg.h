// CStoreFrameDlg: what every storage dialog of the job store shares: the solution line, the point name and
// code, the antenna height with how it was measured, the position with its precision, and, in smoothing
// mode, the averaging of the epochs the main frame sends while the dialog is open (StoreSmoothing, one
// second per epoch, 停止 to end early; the caption says when the point began again, and the solution line
// follows the epochs averaged). On OK the precision is checked against the limits, the package's own
// checks run, the antenna height becomes the vertical height and the settings are kept.
//
// The recorder sets the members and the context, runs the dialog modally and reads the members after OK.
#pragma once

#include "korvel/job/KorvelSystemParam.h"
#include "korvel/job/StoreSmoothing.h"
#include "korvel/record/RecordEntry.h"
#include "platform/ui/CDialog.h"

#include <functional>
#include <span>
#include <vector>

// Asked (caption "信息提示", Yes and No) when the precision is over the job's limits; No keeps the dialog.
constexpr const wchar_t *kStorePrecisionQuestion = L"精度因子(RMSH和RMSV)超限,确定要存储吗?否则请选择退出.";

// The solution line of the storage dialogs for a solution code: "解算状态:固定解状态" for a fixed solution,
// "解算状态:非固定解状态" otherwise.
CString SolutionStatusText(int solutionCode);

// What the dialogs use of the program around them.
class CStoreFrameDlg;

struct StoreFrameContext {
    korvel::CSystemParam *param = nullptr; // the live settings (limits, antenna, smoothing count)
    double antennaRadius = 0.0;            // the receiver's antenna figures, metres
    double slantOffset = 0.0;
    double poleOffset = 0.0;
    bool smoothing = false; // storage mode 2: the dialog averages
    // Registers the dialog as the receiver of each epoch (nullptr: none).
    std::function<void(HWND)> setStoreWindow;
    // Rewrites the job's settings file.
    std::function<void()> saveSettings;
    // By how many bytes the longest line the dialog's point would make exceeds what its file keeps (0:
    // fits); none: not checked.
    std::function<std::size_t(const CStoreFrameDlg &)> lineExcess;
};

class CStoreFrameDlg : public CDialog {
public:
    CStoreFrameDlg(UINT templateId, CWnd *parent);
    ~CStoreFrameDlg() override;

    StoreFrameContext m_context;

    CString m_strStatus;
    CString m_strName;
    CString m_strCode;
    double m_dAntennaHeight = 0.0; // as entered; after OK the vertical height
    int m_nAntennaKind = 0;        // 0 直高, 1 斜高, 2 杆高
    CString m_strX, m_strY, m_strH, m_strRmsh, m_strRmsv;
    CString m_strCount;
    int m_nPointClass = 0; // the dialog's class radios: 0 有效点 (地形点), 1 参考点

    const StoreSmoothing &Smoothing() const { return m_smoothing; }
    // The remark the package's dialog has its surveyor type (its record's first text), or none.
    virtual const CString *Remark() const { return nullptr; }
    // The package's own fields whose typed texts go into the point's lines (the remark, and a list the
    // surveyor may type into), each with its field.
    virtual std::vector<TypedText> OwnTexts() const;

    // The vertical height of an entered height of a kind, rounded to millimetres: a slant height over
    // the antenna radius plus the slant offset, a pole height plus the pole offset.
    static double VerticalHeight(double entered, int kind, double radius, double slantOffset,
                                 double poleOffset);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    void OnOK() override;
    void OnCancel() override;

    // The package's part of opening, before the frame takes the antenna height and starts smoothing.
    virtual void OnOpening() {}
    // Its part after the frame's opening (field states).
    virtual void OnOpened() {}
    // Its checks and code building at OK; false keeps the dialog open.
    virtual bool PackageChecks() { return true; }
    // Whether OK rewrites the job's settings file.
    virtual bool SavesSettings() const { return true; }
    // Whether the dialog has the point-class radios.
    virtual bool HasPointClass() const { return true; }

    korvel::CSystemParam &Param();
    // Control helpers of the packages' dialogs.
    void FillList(UINT id, std::span<const wchar_t *const> items);
    void EnableItem(UINT id, bool enable);
    void ShowItem(UINT id, bool show);

    LRESULT OnStorePosition(WPARAM state, LPARAM);
    void OnTimer(UINT_PTR id);
    void OnStop();
    void OnClose();
    void OnDestroy();

    DECLARE_MESSAGE_MAP()

private:
    void ShowSmoothed();
    void Unregister();

    StoreSmoothing m_smoothing;
    bool m_bRegistered = false;
    korvel::CSystemParam m_ownParam; // when the context gives none
};
