// Resource ids of the map model's dialogs in mapmodel/ui, with the handheld's own numbers. The ids of one
// dialog form a struct that the class takes as a base, so that the class names them as its own.
#pragma once

#include "platform/Types.h"

// mapmodel/ui/CBackgroundDlg.h.
enum : UINT {
    IDD_BACKGROUND = 150,
    IDC_BACKGROUND_OVERLAY = 1077,
    IDC_BACKGROUND_FILE = 1568,
    IDC_BACKGROUND_BROWSE = 1078,
    IDC_BACKGROUND_EAST = 1079,
    IDC_BACKGROUND_NORTH = 1572,
    IDC_BACKGROUND_BL_MODE = 1080,
};

// mapmodel/ui/CLineAttrDlg.h.
enum : UINT {
    IDD_LINE_ATTR = 15261,
    IDC_LINE_LAYER = 1361,
    IDC_LINE_START_X = 1567,
    IDC_LINE_START_Y = 1570,
    IDC_LINE_START_H = 1038,
    IDC_LINE_END_X = 1572,
    IDC_LINE_END_Y = 1575,
    IDC_LINE_END_H = 1372,
};

// mapmodel/ui/CBackgroundDlg.cpp.
constexpr UINT IDC_BACKGROUND_FILE_LABEL = 1569;

// mapmodel/ui/CBackgroundDlg.cpp.
constexpr UINT IDC_BACKGROUND_EAST_LABEL = 1570;

// mapmodel/ui/CBackgroundDlg.cpp.
constexpr UINT IDC_BACKGROUND_NORTH_LABEL = 1571;

// mapmodel/ui/CLineAttrDlg.cpp.
constexpr UINT IDC_LINE_LAYER_LABEL = 1360;

// mapmodel/ui/CLineAttrDlg.cpp.
constexpr UINT IDC_LINE_START_LABEL = 1566;

// mapmodel/ui/CLineAttrDlg.cpp.
constexpr UINT IDC_LINE_END_LABEL = 1571;
