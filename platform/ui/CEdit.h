// An edit control: single-line (QLineEdit) or, with ES_MULTILINE, multi-line with "\r\n" line ends.
// ES_READONLY, ES_PASSWORD, ES_UPPERCASE and ES_NUMBER behave as on the handheld. The parent receives
// EN_CHANGE for every change of the text, typed or set by code, and EN_SETFOCUS / EN_KILLFOCUS.
#pragma once

#include "platform/ui/CWnd.h"

class CEdit : public CWnd {
public:
    BOOL Create(DWORD style, const RECT &rect, CWnd *parent, UINT id);
    void SetSel(int start, int end, BOOL noScroll = FALSE);
    void GetSel(int &start, int &end) const;
    void ReplaceSel(LPCTSTR text, BOOL canUndo = FALSE);
    void SetLimitText(UINT max);
    void LimitText(int max = 0) { SetLimitText(UINT(max)); }
    BOOL SetReadOnly(BOOL readOnly = TRUE);
    int GetLineCount() const;
};
