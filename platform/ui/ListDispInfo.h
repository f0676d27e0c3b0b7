// The answer of an owner-data list's parent (CListCtrl, LVS_OWNERDATA) to LVN_GETDISPINFO, hdr as the
// notification brings it: cellText(item, column) copied into the list's buffer when it asks for a text,
// image(item) when it asks for the row's picture (no function: no picture).
//
//   void CMyDlg::OnGetDispInfo(NMHDR *hdr, LRESULT *result) {
//       AnswerDispInfo(hdr, [this](int item, int column) { return CellText(item, column); });
//       *result = 0;
//   }
#pragma once

#include "platform/CString.h"
#include "platform/ui/WinMessages.h"

#include <functional>

void AnswerDispInfo(NMHDR *hdr, const std::function<CString(int item, int column)> &cellText,
                    const std::function<int(int item)> &image = {});
