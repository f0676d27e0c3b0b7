// The modeless base-station warning (dialog 160 "提示"): the document's base-change text in static 1100
// and, below it, the notice (another station, or the same one moved); "确定" or the cancel key closes it,
// and the object deletes itself once its window is gone, so the creator makes it with new and forgets it.
#pragma once

#include "common/ui/CommonResource.h"
#include "platform/ui/CDialog.h"

class CDialogTipBaseID : public CDialog, public DialogTipBaseIDIds {
public:
    // The dialog's own static beside the change text.
    static constexpr const wchar_t *kNotice = L"基准站ID号有改变！\n请检查是否收到了其它基准站的数据！\n"
                                              L"\n基准站坐标有改变！\n请检查是否需要重新校正！";
    // The notice for a base of the same station (or of no known name) set up elsewhere: its second part.
    static constexpr const wchar_t *kMovedNotice = L"基准站坐标有改变！\n请检查是否需要重新校正！";

    explicit CDialogTipBaseID(CWnd *parent = nullptr);
    // Creates and shows the modeless window.
    BOOL Create();
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    // The document's base-change text, and whether the station is another one (false: the same station
    // moved, kMovedNotice); set before Create.
    CString m_strText;
    bool m_bIdChanged = true;
    // The number of these warnings whose objects exist now.
    static int LiveCount();

    ~CDialogTipBaseID() override;

private:
    void Close();
    bool m_closing = false;
};
