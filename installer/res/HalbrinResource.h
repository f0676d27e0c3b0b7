// Halbrin's resource ids.
#pragma once

#include "platform/Types.h"

constexpr UINT IDM_ABOUTBOX = 0x0010; // the system menu's about item
constexpr UINT IDD_ABOUTBOX = 100;
constexpr UINT IDS_ABOUTBOX = 101;
constexpr UINT IDD_HALBRIN_DIALOG = 102;
constexpr UINT IDR_MAINFRAME = 128; // the program icon
constexpr UINT IDB_PICTURE = 150;   // the picture over the dialog

constexpr UINT IDC_PROGRESS = 1000;
constexpr UINT IDC_INSTALL = 1001;
constexpr UINT IDC_EXIT = 1002;
constexpr UINT IDC_PICTURE = 1003;
constexpr UINT IDC_STATUS = 1005;
constexpr UINT IDC_STATUS_CAPTION = 1011;
constexpr UINT IDC_ABOUT_ICON = 1020;
constexpr UINT IDC_ABOUT_NAME = 1021;
