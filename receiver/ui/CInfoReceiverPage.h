// CInfoReceiverPage: tab 4 of the receiver information dialog (IDD 15169): the text handed to the
// dialog (the program's key help), one line per static control.
#pragma once

#include "platform/ui/CDialog.h"
#include "receiver/ui/ReceiverResource.h"

#include <iterator>

class CInfoReceiverPage : public CDialog {
public:
    static constexpr int kLines = int(std::size(kInfoReceiverLineIds));

    CInfoReceiverPage() : CDialog(IDD_INFO_RECEIVER) {}
    ~CInfoReceiverPage() override = default;

    // The whole text, set before the page is created; its lines (cut at each line feed) fill the
    // controls in order, lines beyond the fifteenth are not shown.
    CString m_strText;
    CString m_lines[kLines];

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
};
