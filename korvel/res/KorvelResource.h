// Korvel's resource ids: menu, bitmaps, dialogs, strings, timers, messages and command ids, with the
// program's own numbers.
#pragma once

#include "platform/Types.h"
#include "platform/ui/WinMessages.h"

// Main frame, document template, menu and command bar.
constexpr UINT IDR_MAINFRAME = 128;
constexpr UINT IDB_SPLASH = 130;
constexpr UINT IDB_COMMANDBAR = 132;
constexpr UINT IDC_COMMANDBAND = 1074;
constexpr UINT IDC_COMMANDBAR = 1100;

// Dialogs.
constexpr UINT IDD_ABOUTBOX = 100;
constexpr UINT IDC_ABOUT_VERSION = 1042;

// "参数设置向导" (a new job's coordinate system) and its five pages.
constexpr UINT IDD_KORVEL_WIZARD = 15137;
constexpr UINT IDC_KW_PREVIOUS = 1000;
constexpr UINT IDC_KW_NEXT = 1001;
constexpr UINT IDD_KW_ELLIPSOID = 15132;
constexpr UINT IDC_KW_AXIS = 1000;
constexpr UINT IDC_KW_FLATTENING = 1001;
constexpr UINT IDC_KW_ELLIPSOID = 1002;
constexpr UINT IDD_KW_PROJECTION = 15135;
constexpr UINT IDC_KW_KIND = 1022;
constexpr UINT IDC_KW_MERIDIAN = 1006;
constexpr UINT IDC_KW_TX = 1007;
constexpr UINT IDC_KW_TY = 1008;
constexpr UINT IDC_KW_SCALE = 1010;
constexpr UINT IDC_KW_HEIGHT = 1011;
constexpr UINT IDC_KW_LATITUDE = 1012;
constexpr UINT IDD_KW_FOUR = 15133;
constexpr UINT IDC_KW_SWITCH = 1105; // the switch of the four, seven and height pages
constexpr UINT IDC_KW_DX = 1006;
constexpr UINT IDC_KW_DY = 1007;
constexpr UINT IDC_KW_ROTATION = 1012;
constexpr UINT IDC_KW_FOUR_SCALE = 1013;
constexpr UINT IDD_KW_SEVEN = 15136;
constexpr UINT IDC_KW_DZ = 1008;
constexpr UINT IDC_KW_WX = 1010;
constexpr UINT IDC_KW_WY = 1011;
constexpr UINT IDC_KW_WZ = 1012;
constexpr UINT IDC_KW_DK = 1013;
constexpr UINT IDD_KW_HEIGHT = 15134;
constexpr UINT IDC_KW_A0 = 1114; // A0 .. A4: 1114 .. 1118
constexpr UINT IDC_KW_A5 = 1014;

// The calibration wizard's base step on a known point (the other steps, the mode choice and the prompt keep
// the shared dialogs' ids).
constexpr UINT IDD_KORVEL_BASE_KNOWN_STEP = 190;

// The frame's watch timer.
constexpr UINT_PTR TIMER_RECEIVER_WATCH = 999;
constexpr UINT ReceiverWatchMs = 2000;

// Messages between the receiver link, the frame and the screens.
// (The serial reader's WM_SERIAL_DATA is the receiver library's.) wParam: the live CReceiverState.
constexpr UINT WM_POSITION_UPDATE = 0x778; // lParam 4 after a position epoch, 0 for a status text
constexpr UINT WM_STORE_POSITION = 0x6D5;
constexpr UINT WM_VERIFY_POSITION = 0x6D6;
// wParam: a korvel::RadioReply, the outcome of a radio dialog command; to the radio window.
constexpr UINT WM_RADIO_REPLY = 0x776;

// Menu 128: 工程.
constexpr UINT ID_NEW_PROJECT = 32775;
constexpr UINT ID_OPEN_PROJECT = 32776;
constexpr UINT ID_NEW_FILE = 32777;
constexpr UINT ID_OPEN_FILE = 32778;
constexpr UINT ID_RESULT_OUTPUT = 32817;
constexpr UINT ID_BLH_OUTPUT = 32826;
constexpr UINT ID_RECEIVER_POWER_OFF = 32785;
constexpr UINT ID_CLOSE_MAIN = 57665;
// 设置.
constexpr UINT ID_COORD_SYSTEM = 32772;
constexpr UINT ID_SOLVE_PARAMS = 32872;
constexpr UINT ID_STORAGE_SETTINGS = 32782;
constexpr UINT ID_CUTOFF_ANGLE = 32788;
constexpr UINT ID_TIME_ZONE = 32789;
constexpr UINT ID_ROVER_ANTENNA = 32783;
constexpr UINT ID_VRS_MODE = 32828;
constexpr UINT ID_ROVER_SETTINGS = 32787;
constexpr UINT ID_INSTRUMENT_SETTINGS = 32786;
constexpr UINT ID_RADIO_SETTINGS = 32784;
constexpr UINT ID_CONNECT_RECEIVER = 32781;
// 测量.
constexpr UINT ID_TARGET_POINT = 32820;
constexpr UINT ID_POINT_STAKEOUT = 32795;
constexpr UINT ID_LINE_STAKEOUT = 32808;
constexpr UINT ID_LINE_SURVEY = 32809;
constexpr UINT ID_TOWER_STAKEOUT = 32810;
constexpr UINT ID_MINI_GRAPH = 32811;
// 工具.
constexpr UINT ID_FOUR_PARAMS = 32792;
constexpr UINT ID_SEVEN_PARAMS = 32793;
constexpr UINT ID_COORD_CONVERT = 32774;
constexpr UINT ID_FORWARD_CALC = 32801;
constexpr UINT ID_INVERSE_CALC = 32796;
constexpr UINT ID_BEARING_OFFSET = 32797;
constexpr UINT ID_OFFSET_POINT = 32798;
constexpr UINT ID_DIST_INTERSECTION = 32799;
constexpr UINT ID_INTERSECTION = 32800;
constexpr UINT ID_LINE_MIDPOINT = 32802;
constexpr UINT ID_ANGLE_CALC = 32803;
constexpr UINT ID_SPACE_DISTANCE = 32805;
constexpr UINT ID_AREA_CALC = 32804;
constexpr UINT ID_MAP_CONVERT = 32806;
constexpr UINT ID_ANTENNA_HEIGHT = 32807;
constexpr UINT ID_VIEW_POINTS = 32819;
constexpr UINT ID_DATA_VERIFY = 32827;
constexpr UINT ID_COORD_LIBRARY = 32779;
constexpr UINT ID_GEODETIC_LIBRARY = 32780;
constexpr UINT ID_CALIBRATION_WIZARD = 32823;
constexpr UINT ID_POST_PROCESS = 32794;
// 关于.
constexpr UINT ID_SYSTEM_INFO = 32790;

// Strings.
constexpr UINT IDS_APP_NAME = 61299;
constexpr UINT IDS_DESKTOP = 61300;
constexpr UINT IDS_SHORTCUT_NAME = 61301;
constexpr UINT IDS_CONNECT_SHORTCUT = 61302;
constexpr UINT IDS_PROGRAMS = 61303;
constexpr UINT IDS_COMMUNICATION = 61304;
constexpr UINT IDS_SYSTEM_WRITE_FAILED = 61305;
constexpr UINT IDS_SYSTEM_READ_FAILED = 61306;
constexpr UINT IDS_PROJECT_WRITE_FAILED = 61307;
constexpr UINT IDS_PROJECT_READ_FAILED = 61308;
constexpr UINT IDS_PARAM_WRITE_FAILED = 61309;
constexpr UINT IDS_PARAM_READ_FAILED = 61310;
constexpr UINT IDS_JOB_EXISTS = 61312;

// Dialog 15284 "成果文件输出": the job's recorded points as a result file.
constexpr UINT IDD_RESULT_OUTPUT = 15284;
constexpr UINT IDC_RESULT_SOURCE_PATH = 1018;
constexpr UINT IDC_RESULT_TARGET_PATH = 1019;
constexpr UINT IDC_RESULT_FORMAT = 1022;
constexpr UINT IDC_RESULT_SOURCE = 1049;
constexpr UINT IDC_RESULT_TARGET = 1050;
constexpr UINT IDC_RESULT_CONVERT = 1069;
constexpr UINT IDC_RESULT_FLASH_DISK = 1151;
constexpr UINT IDC_RESULT_SD_CARD = 1152;
