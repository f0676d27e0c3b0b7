// The records that list-view item and column calls and the label-edit notification carry.
#pragma once

#include "platform/ui/WinMessages.h"

constexpr UINT LVIF_TEXT = 0x0001;
constexpr UINT LVIF_IMAGE = 0x0002;
constexpr UINT LVCF_FMT = 0x0001;
constexpr UINT LVCF_WIDTH = 0x0002;
constexpr UINT LVCF_TEXT = 0x0004;
constexpr UINT LVCF_SUBITEM = 0x0008;
// Selects the alignment bits of LVCOLUMN::fmt.
constexpr int LVCFMT_JUSTIFYMASK = 0x0003;

struct LVITEM {
    // LVIF_ bits naming the fields that are requested or valid.
    UINT mask = 0;
    int iItem = 0;
    int iSubItem = 0;
    UINT state = 0;
    UINT stateMask = 0;
    LPWSTR pszText = nullptr;
    // Capacity of pszText in characters, not bytes, when text is being fetched.
    int cchTextMax = 0;
    int iImage = 0;
    LPARAM lParam = 0;
};

struct LVCOLUMN {
    UINT mask = 0;
    int fmt = 0;
    int cx = 0;
    LPWSTR pszText = nullptr;
    int cchTextMax = 0;
    int iSubItem = 0;
};

struct NMLVDISPINFO {
    // Must stay first: handlers receive an NMHDR pointer and cast it to this record.
    NMHDR hdr;
    LVITEM item;
};
