// Quarno's resource ids: menus, tool bars, bitmaps, dialogs, strings and command ids, with the
// program's own numbers.
#pragma once

#include "platform/Types.h"
#include "platform/ui/WinMessages.h"

// Main frame, document template, menu.
constexpr UINT IDR_MAINFRAME = 103;
constexpr UINT IDB_COMMANDBAR = 114;
constexpr UINT IDB_SPLASH = 141;
// Tool bars.
constexpr UINT IDR_TOOLBAR_OPERATION = 108;
constexpr UINT IDR_TOOLBAR_DRAW = 116;
constexpr UINT IDR_TOOLBAR_EDIT = 119;
constexpr UINT IDR_TOOLBAR_GPS = 128;
// Bars and their ids.
constexpr UINT IDD_INFOBAR = 112;
constexpr UINT IDD_NAVIBAR = 15268;
constexpr UINT IDC_COMMANDBAND = 1074;
constexpr UINT IDC_COMMANDBAR = 1100;
constexpr UINT IDC_FEATURE_CLASS = 50053;
// Dialogs.
constexpr UINT IDD_ABOUTBOX = 30724;
constexpr UINT IDD_SYSTEM_INFO = 206;
constexpr UINT IDD_TIP_BASE_ID = 160;
// Frame timer.
constexpr UINT_PTR IDT_BASE_WARNING = 1;

// Commands of the menu, the command bar and the keys.
constexpr UINT ID_STORE_TARGET_POINT = 3;
constexpr UINT ID_ZOOM_IN = 32790;
constexpr UINT ID_WHOLE_MAP = 32797;
constexpr UINT ID_FEATURE_SURVEY = 32801;
constexpr UINT ID_DRAW_TOOL_BUTTON = 32802;
constexpr UINT ID_CONNECT_RECEIVER = 32826;
constexpr UINT ID_VIEW_SURVEY_POINTS = 32829;
constexpr UINT ID_VIEW_PARAMS = 32830;
constexpr UINT ID_INTERSECTION = 32831;
constexpr UINT ID_FORWARD_CALC = 32832;
constexpr UINT ID_INVERSE_CALC = 32833;
constexpr UINT ID_OFFSET_POINT = 32834;
constexpr UINT ID_BEARING_OFFSET = 32835;
constexpr UINT ID_COORD_CONVERT = 32838;
constexpr UINT ID_SPACE_DISTANCE = 32839;
constexpr UINT ID_SYSTEM_INFO = 32846;
constexpr UINT ID_VIEW_SATELLITES = 32848;
constexpr UINT ID_DIST_INTERSECTION = 32872;
constexpr UINT ID_MAP_CONVERT = 32873;
constexpr UINT ID_ANGLE_CALC = 32877;
constexpr UINT ID_LINE_MIDPOINT = 32878;
constexpr UINT ID_ANTENNA_HEIGHT = 32883;
constexpr UINT ID_TOGGLE_INFOBAR = 33796;
constexpr UINT ID_INFOBAR_SETTINGS = 33799;
constexpr UINT ID_CLEAR_MAP = 33806;
constexpr UINT ID_SYMBOL_SETTINGS = 32857; // "符号设置": the code tables in use, layer by layer
constexpr UINT ID_SAVE_MAP = 33808;
constexpr UINT ID_ZOOM_OUT = 33812;
constexpr UINT ID_SINGLE_POINT_NAVI = 33815;
constexpr UINT ID_SURVEY_TRACK = 39796;
constexpr UINT ID_POWER_OFF = 39802;
constexpr UINT ID_NAVI_ENABLE = 39807;
constexpr UINT ID_LINE_NAVI = 39811;
constexpr UINT ID_SELECT_POINT_BY_NAME = 39813;
constexpr UINT ID_BACKGROUND_SETTINGS = 39817;
constexpr UINT ID_SBAS_ON = 39821;
constexpr UINT ID_SBAS_OFF = 39822;

// Strings.
constexpr UINT IDS_SYSTEM_WRITE_FAILED = 50050;
constexpr UINT IDS_BLUETOOTH_SEARCH_DONE = 50200;
constexpr UINT IDS_KEY_HELP_TITLE = 50106;
constexpr UINT IDS_KEY_HELP = 50107;
