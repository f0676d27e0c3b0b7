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

// The frame's watch timer.
constexpr UINT_PTR TIMER_RECEIVER_WATCH = 999;
constexpr UINT ReceiverWatchMs = 2000;
// The frame's check, 5 s after the last position epoch, that the position still stands for the antenna.
constexpr UINT_PTR TIMER_POSITION_CURRENT = 998;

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
constexpr UINT IDS_OBEX_SHORTCUT = 61311;
constexpr UINT IDS_JOB_EXISTS = 61312;
constexpr UINT IDS_TITLE_PREFIX = 61313;

// The receiver information dialog (korvel/screen/CKorvelReceiverInfoDlg.h) in Korvel's form: its tab
// control, the satellite page's list and the five tab titles (点位, 星图, 星表, 基站, 其他).
constexpr int IDC_KINFO_TABS = 1000;
constexpr int IDC_KINFO_SAT_LIST = 1044;
constexpr UINT IDS_KINFO_TAB_FIRST = 61435;

// CKorvelConnectDlg (korvel/link/CKorvelConnectDlg.h): 连接仪器, the shared connection dialog's controls in
// Korvel's template.
constexpr UINT IDD_KORVEL_CONNECT = 134;

// CKorvelBaseKnownStepDlg (korvel/coordsys/CKorvelBaseKnownStepDlg.h): the base step of the calibration
// wizard, its template with the receiver-type box.
struct KorvelBaseKnownStepDlgIds {
    static constexpr UINT IDD = 190;
    static constexpr int IDC_RECEIVER_MODEL = 1091;
    static constexpr int IDC_MODEL_CONSTANTS = 1092; // the chosen model's two antenna constants
};

// CKorvelOffsetStoreDlg (korvel/record/CKorvelOffsetStoreDlg.h): Korvel's "偏移存储".
struct KorvelOffsetStoreDlgIds {
    static constexpr UINT IDD = 235;
    static constexpr UINT IDI_PICK = 176;
    static constexpr int IDC_DISTANCE = 1178;
    static constexpr int IDC_ANGLE = 1179;
    static constexpr int IDC_HEIGHT_DIFF = 1180;
    static constexpr int IDC_NORTH = 1078;
    static constexpr int IDC_REFERENCE = 1051;
    static constexpr int IDC_PICK = 1183;
    static constexpr int IDC_REF_NAME = 1010;
    static constexpr int IDC_X = 1018;
    static constexpr int IDC_Y = 1019;
    static constexpr int IDC_H = 1020;
    static constexpr int IDC_RMSH = 1151;
    static constexpr int IDC_RMSV = 1152;
};

// Korvel's form of the shared "自动存储" (points/ui/CAutoStoreDlg.h).
enum : UINT {
    IDD_KORVEL_AUTO_STORE = 249,
    IDC_KAS_START_NAME = 1018,
    IDC_KAS_CODE = 1243,
    IDC_KAS_ANT_HEIGHT = 1244,
    IDC_KAS_ANT_VERTICAL = 1073,
    IDC_KAS_ANT_SLANT = 1074,
    IDC_KAS_ANT_POLE = 1075,
    IDC_KAS_START = 1048,
    IDC_KAS_STOP = 1049,
    IDC_KAS_COUNT = 1245,
};

// Storage dialogs. Every one of them is the same frame (status line, name, code, antenna height with its
// kind, position, precision, smoothing count and 停止) plus its own fields.
constexpr UINT IDD_PLAIN_POINT_STORE = 15254;
// 电力施工存储: the handheld numbers it 15253, which the shared control-point dialog holds in this build.
constexpr UINT IDD_CONSTRUCTION_STORE = 15263;
constexpr UINT IDD_DAOHENG_STORE = 15280;
constexpr UINT IDD_SIWEI_STORE = 136;
constexpr UINT IDD_HAIZHI_STORE = 15282;
constexpr UINT IDD_XLCAD_STORE = 15287;
constexpr UINT IDD_GENERIC_STORE = 15289;
constexpr UINT IDD_SIBEIDA_STORE = 15290;
constexpr UINT IDD_BAIHE_STORE = 168;
constexpr UINT IDD_HOUSE = 15293;
constexpr UINT IDD_DEFLECTION_CALC = 163;
constexpr UINT_PTR TIMER_SMOOTHING = 7738;
constexpr UINT SmoothingTickMs = 1000;
// The frame's controls.
constexpr UINT IDC_STORE_STATUS = 1300;
constexpr UINT IDC_STORE_NAME = 1301;
constexpr UINT IDC_STORE_CODE = 1302;
constexpr UINT IDC_STORE_ANT_HEIGHT = 1303;
constexpr UINT IDC_STORE_ANT_VERTICAL = 1304;
constexpr UINT IDC_STORE_ANT_SLANT = 1305;
constexpr UINT IDC_STORE_ANT_POLE = 1306;
constexpr UINT IDC_STORE_X = 1307;
constexpr UINT IDC_STORE_Y = 1308;
constexpr UINT IDC_STORE_H = 1309;
constexpr UINT IDC_STORE_RMSH = 1310;
constexpr UINT IDC_STORE_RMSV = 1311;
constexpr UINT IDC_STORE_COUNT = 1312;
constexpr UINT IDC_STORE_STOP = 1313;
// The point-class radio pair: 地形点 / 参考点 in the plain point dialog, 有效点 / 参考点 in the packages'.
constexpr UINT IDC_STORE_TERRAIN = 1314;
constexpr UINT IDC_STORE_VALID = 1314;
constexpr UINT IDC_STORE_REFERENCE = 1315;
constexpr UINT IDC_STORE_MILEAGE = 1316;
constexpr UINT IDC_STORE_REMARK = 1317;
// 电力施工存储.
constexpr UINT IDC_STORE_DISTANCE = 1318;
constexpr UINT IDC_STORE_HEIGHT_DIFF = 1319;
constexpr UINT IDC_STORE_STAKE_NAME = 1320;
// The packages' fields.
constexpr UINT IDC_STORE_LIST_A = 1022; // zu point kind, 思维 feature, 斯贝达 地上情况, XLCAD 地貌, 百荷 type
constexpr UINT IDC_STORE_LIST_B = 1023; // 思维 and XLCAD 地质, 斯贝达 地面情况
constexpr UINT IDC_STORE_POLE_TYPE = 1102;
constexpr UINT IDC_STORE_CROSSING = 1103;
constexpr UINT IDC_STORE_ROAD = 1104;
constexpr UINT IDC_STORE_SIBEIDA_TYPE = 1151;
constexpr UINT IDC_STORE_XLCAD_TYPE = 1125;
constexpr UINT IDC_STORE_MEASURED = 1032; // 量高 / 宽度
constexpr UINT IDC_STORE_ANGLE = 1321;
constexpr UINT IDC_STORE_ANGLE_LABEL = 1322;
constexpr UINT IDC_STORE_WIDTH = 1323;
constexpr UINT IDC_STORE_WIDTH_LABEL = 1324;
constexpr UINT IDC_STORE_HEIGHT = 1325;
constexpr UINT IDC_STORE_HEIGHT_LABEL = 1326;
constexpr UINT IDC_STORE_DEFLECTION = 1327; // 「...」
constexpr UINT IDC_STORE_POINT_1 = 1328;    // radios 1, 2, 3
constexpr UINT IDC_STORE_POINT_2 = 1329;
constexpr UINT IDC_STORE_POINT_3 = 1330;
constexpr UINT IDC_STORE_OFFSET = 1331;
constexpr UINT IDC_STORE_ABOVE_GROUND = 1332; // 斯贝达 radios 地上情况 / 地面情况
constexpr UINT IDC_STORE_GROUND = 1333;
constexpr UINT IDC_STORE_VALUE = 1334;
constexpr UINT IDC_STORE_MEASURED_LABEL = 1335;
constexpr UINT IDC_STORE_POINT_NUMBER = 1336;
// 房.
constexpr UINT IDC_HOUSE_ANGLE = 1340;
constexpr UINT IDC_HOUSE_HEIGHT = 1341;
constexpr UINT IDC_HOUSE_LEFT = 1342;
constexpr UINT IDC_HOUSE_DIRECTION = 1343;
constexpr UINT IDC_HOUSE_KNOWN_1 = 1344;
constexpr UINT IDC_HOUSE_KNOWN_2 = 1345;
constexpr UINT IDC_HOUSE_RIGHT = 1346;
constexpr UINT IDC_HOUSE_WIDTH = 1347;
// 偏角计算.
constexpr UINT IDC_DEFL_STATUS = 1018;
constexpr UINT IDC_DEFL_HR = 1019;
constexpr UINT IDC_DEFL_VR = 1020;
constexpr UINT IDC_DEFL_MILEAGE = 1021;
constexpr UINT IDC_DEFL_TIME = 1028;
constexpr UINT IDC_DEFL_RESULT = 1065;
constexpr UINT IDC_DEFL_OFFSET = 1200;
constexpr UINT IDC_DEFL_OFFSET_POINT = 1350;
constexpr UINT IDC_DEFL_INTERSECTION = 1351;
constexpr UINT IDC_DEFL_COMPUTE = 1352;
// The survey screen's measurement to the open deflection-angle dialog.
constexpr UINT WM_DEFLECTION_DATA = 0xB60;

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

// The templates and controls of CCoordSysDlgs.
constexpr UINT IDD_PROJECTION_SETUP = 138;
constexpr UINT IDC_PS_AXIS = 1000;
constexpr UINT IDC_PS_FLATTENING = 1001;
constexpr UINT IDC_PS_ELLIPSOID = 1002;
constexpr UINT IDC_PS_MERIDIAN = 1006;
constexpr UINT IDC_PS_TX = 1007;
constexpr UINT IDC_PS_TY = 1008;
constexpr UINT IDC_PS_SCALE = 1010;
constexpr UINT IDC_PS_HEIGHT = 1011;
constexpr UINT IDC_PS_LATITUDE = 1012;
constexpr UINT IDC_PS_KIND = 1022;
constexpr UINT IDD_SEVEN_PARAM = 148;
constexpr UINT IDC_SP_ENABLE = 1035;
constexpr UINT IDC_SP_DX = 1006;
constexpr UINT IDC_SP_DY = 1007;
constexpr UINT IDC_SP_DZ = 1008;
constexpr UINT IDC_SP_WX = 1010;
constexpr UINT IDC_SP_WY = 1011;
constexpr UINT IDC_SP_WZ = 1012;
constexpr UINT IDC_SP_DK = 1013;

// Korvel's "设置四参数" with its calibration correction (KorvelParamEntry.h).
constexpr UINT IDD_SET_FOUR_PARAM = 147;
constexpr UINT IDC_SF_ENABLE = 1105;
constexpr UINT IDC_SF_DX = 1006;
constexpr UINT IDC_SF_DY = 1007;
constexpr UINT IDC_SF_ROTATION = 1012;
constexpr UINT IDC_SF_SCALE = 1013;
constexpr UINT IDC_SF_CORRECTION_X = 1008;
constexpr UINT IDC_SF_CORRECTION_Y = 1009;
constexpr UINT IDC_SF_CORRECTION_H = 1010;

// The controls of Korvel's space distance (KorvelCoordTools).
constexpr UINT IDC_SD_PICK_START = 1050;
constexpr UINT IDC_SD_PICK_END = 1055;
constexpr UINT IDC_SD_SAVE = 1010;

// The templates and controls of CKorvelParamViewDlg.
constexpr UINT IDD_KORVEL_PARAM_VIEW = 15165;
constexpr UINT IDC_KPV_TABS = 1026;
constexpr UINT IDC_KPV_SET = 1009;
constexpr UINT IDD_KPV_PROJECTION = 15164;
constexpr UINT IDD_KPV_FOUR = 15166;
constexpr UINT IDD_KPV_HEIGHT = 15167;
constexpr UINT IDD_KPV_SEVEN = 15168;

// The templates and controls of CRadioDlg.
constexpr UINT IDD_RADIO = 137;
constexpr UINT IDC_RADIO_CHANNEL_LIST = 1034;
constexpr UINT IDC_RADIO_READ = 1036;
constexpr UINT IDC_RADIO_TURN = 1037;
constexpr UINT IDC_RADIO_AUTO_SEARCH = 1038;
constexpr UINT IDC_RADIO_STOP_SCAN = 1039;
constexpr UINT IDC_RADIO_STATUS = 1040;

// The templates and controls of CGprsModuleDlg.
constexpr UINT IDD_GPRS_MODULE = 15277;
constexpr UINT IDC_GPRS_STATUS = 1004;
constexpr UINT IDC_GPRS_LINK = 1008;
constexpr UINT IDC_GPRS_MODE = 1009;
constexpr UINT IDC_GPRS_IP = 1027;
constexpr UINT IDC_GPRS_PORT = 1015;
constexpr UINT IDC_GPRS_DOMAIN = 1021;
constexpr UINT IDC_GPRS_USER = 1012;
constexpr UINT IDC_GPRS_PASSWORD = 1016;
constexpr UINT IDC_GPRS_BASE_NUMBER = 1013;
constexpr UINT IDC_GPRS_BASE_PHONE = 1017;
constexpr UINT IDC_GPRS_SET_AS_BASE = 1018;
constexpr UINT IDC_GPRS_READ = 1036;
constexpr UINT IDC_GPRS_SET = 1023;
constexpr UINT IDC_GPRS_LIST = 1031;
constexpr UINT IDC_GPRS_CONNECT = 1094;
constexpr UINT IDC_GPRS_DISCONNECT = 1095;

// The templates and controls of CWarnTipDlgs.
constexpr UINT IDD_MERIDIAN_WARN = 197;
constexpr UINT IDD_SCALE_WARN = 15190;
constexpr UINT IDD_ROTATION_WARN = 15189;
constexpr UINT IDD_BASE_MOVED_TIP = 15250;
constexpr UINT IDD_BASE_ID_TIP = 15273;
constexpr UINT IDC_BASE_MOVED_TEXT = 1225;
constexpr UINT IDC_BASE_ID_TEXT = 1224;

// The templates and controls of CReceiverSettingDlgs.
constexpr UINT IDD_ROVER_SETTINGS = 158;
constexpr UINT IDC_ROVER_SOLUTION = 1020;
constexpr UINT IDC_ROVER_DIFF_FORMAT = 1021;
constexpr UINT IDC_ROVER_RMSH_LIMIT = 1151;
constexpr UINT IDC_ROVER_RMSV_LIMIT = 1152;
constexpr UINT IDC_ROVER_PDOP_CHECK = 1130;
constexpr UINT IDC_ROVER_PDOP_LIMIT = 1018;
constexpr UINT IDD_CUTOFF_ANGLE = 162;
constexpr UINT IDC_CUTOFF_ANGLE = 1004;
constexpr UINT IDD_KORVEL_TIME_ZONE = 15249;
constexpr UINT IDC_KORVEL_TIME_ZONE = 1187;
constexpr UINT IDD_VRS_MODE = 259;
constexpr UINT IDC_VRS_MODE_TEXT = 1280;
constexpr UINT IDC_VRS_STATUS = 1004;
constexpr UINT IDC_VRS_TO_CDMA = 1279;
constexpr UINT IDC_VRS_TO_GPRS = 1015;
// The instrument settings chain (choices use the shared dialogs' control ids).
constexpr UINT IDD_KORVEL_INSTRUMENT = 15292;
constexpr UINT IDD_KORVEL_WORK_MODE = 15196;
constexpr UINT IDD_KORVEL_BASE_CHOICE = 15198;
constexpr UINT IDD_KORVEL_DATA_LINK = 15291;
constexpr UINT IDD_KORVEL_BASE_AUTO = 15199;
constexpr UINT IDD_KORVEL_BASE_SETUP = 166;
constexpr UINT IDD_KORVEL_STATIC_MODE = 15197;
constexpr UINT IDC_KB_INTERVAL = 1081;
constexpr UINT IDC_KB_PDOP = 1066;
constexpr UINT IDC_KB_FORMAT = 1091;
constexpr UINT IDC_KB_CUTOFF = 1067;
constexpr UINT IDC_KB_B = 1086;
constexpr UINT IDC_KB_L = 1087;
constexpr UINT IDC_KB_H = 1088;
// The labels of the three coordinates: "B:", "L:", "H:" for geodetic ones, "X:", "Y:", "h:" for plane ones.
constexpr UINT IDC_KB_LABEL_B = 1089;
constexpr UINT IDC_KB_LABEL_L = 1090;
constexpr UINT IDC_KB_LABEL_H = 1093;
constexpr UINT IDC_KB_GEODETIC = 1079;
constexpr UINT IDC_KB_PLANE = 1078;
constexpr UINT IDC_KB_REPEAT = 1068;
constexpr UINT IDC_KB_ANTENNA = 1069;
constexpr UINT IDC_KB_SINGLE = 1014; // 单点: the receiver's current position into B, L and H
constexpr UINT IDC_KS_INTERVAL = 1070;
constexpr UINT IDC_KS_NAME = 1025;
constexpr UINT IDC_KS_ANTENNA = 1122;

// The templates and controls of CFrmGraphView.
constexpr UINT IDD_MAIN_FORM = 133;
constexpr UINT IDC_MAIN_DRAWING = 1001;
constexpr UINT IDC_MAIN_NAME = 1002;
constexpr UINT IDC_MAIN_SATELLITES = 1003;
constexpr UINT IDC_MAIN_STATUS = 1004;
constexpr UINT IDC_MAIN_X = 1031;
constexpr UINT IDC_MAIN_Y = 1032;
constexpr UINT IDC_MAIN_H = 1033;
constexpr UINT IDC_MAIN_PDOP = 1028;
constexpr UINT IDC_MAIN_HRMS = 1029;
constexpr UINT IDC_MAIN_VRMS = 1030;
constexpr UINT IDC_MAIN_ZOOM_IN = 1018;
constexpr UINT IDC_MAIN_ZOOM_OUT = 1019;
constexpr UINT IDC_MAIN_ZOOM_WINDOW = 1020;
constexpr UINT IDC_MAIN_FIT = 1021;
constexpr UINT IDC_MAIN_STORE = 1022;
constexpr UINT IDC_MAIN_STORAGE_SETTINGS = 1023;
constexpr UINT IDC_MAIN_RECEIVER_INFO = 1024;
constexpr UINT IDC_MAIN_PARAM_VIEW = 1096;
constexpr UINT IDC_MAIN_CONNECT = 1094;
constexpr UINT IDC_MAIN_EXIT = 1027;

// The templates and controls of CMiniGraphDlg.
constexpr UINT IDD_MINI_GRAPH = 146;
constexpr UINT IDC_MINI_DRAWING = 1001;
constexpr UINT IDC_MINI_ZOOM_IN = 1018;
constexpr UINT IDC_MINI_ZOOM_OUT = 1019;
constexpr UINT IDC_MINI_ZOOM_WINDOW = 1020;
constexpr UINT IDC_MINI_FIT = 1021;
constexpr UINT IDC_MINI_STORE = 1022;
constexpr UINT IDC_MINI_RIGHT_1 = 1069;
constexpr UINT IDC_MINI_RIGHT_2 = 1073;
constexpr UINT IDC_MINI_RIGHT_3 = 1024;
constexpr UINT IDC_MINI_RIGHT_4 = 1025;
constexpr UINT IDC_MINI_CLOSE = 1027;

// The templates and controls of CParamSourceDlg.
constexpr UINT IDD_PARAM_SOURCE = 15265;
constexpr UINT IDC_PARAM_SOURCE_COT = 1055;
constexpr UINT IDC_PARAM_SOURCE_PROJECT = 1056;

// The templates and controls of CAreaCalcDlg.
constexpr UINT IDD_AREA_CALC = 143;
constexpr UINT IDC_AREA_OPEN = 1003;
constexpr UINT IDC_AREA_COMPUTE = 1008;
constexpr UINT IDC_AREA_APPEND = 1010;
constexpr UINT IDC_AREA_DRAWING = 1013;
constexpr UINT IDC_AREA_ZOOM_IN = 1018;
constexpr UINT IDC_AREA_ZOOM_OUT = 1019;
constexpr UINT IDC_AREA_ZOOM_WINDOW = 1020;
constexpr UINT IDC_AREA_FIT = 1021;
constexpr UINT IDC_AREA_VERTICES = 1022;
constexpr UINT IDC_AREA_ALL_POINTS = 1023;
constexpr UINT IDC_AREA_RESULT = 1024;
constexpr UINT IDC_AREA_DELETE = 1040;
constexpr UINT IDC_AREA_INSERT = 1042;

// The templates and controls of CCoordConvertToolDlg.
constexpr UINT IDD_COORD_CONVERT_TOOL = 140;
constexpr UINT IDC_CONV_IN_1 = 1018;
constexpr UINT IDC_CONV_IN_2 = 1019;
constexpr UINT IDC_CONV_IN_3 = 1020;
constexpr UINT IDC_CONV_OUT_1 = 1021;
constexpr UINT IDC_CONV_SAVE = 1022;
constexpr UINT IDC_CONV_OUT_2 = 1023;
constexpr UINT IDC_CONV_OUT_3 = 1024;
constexpr UINT IDC_CONV_NAME = 1025;
constexpr UINT IDC_CONV_IN_LABEL_1 = 1056;
constexpr UINT IDC_CONV_IN_LABEL_2 = 1057;
constexpr UINT IDC_CONV_IN_LABEL_3 = 1058;
constexpr UINT IDC_CONV_OUT_LABEL_1 = 1059;
constexpr UINT IDC_CONV_OUT_LABEL_2 = 1060;
constexpr UINT IDC_CONV_OUT_LABEL_3 = 1061;
constexpr UINT IDC_CONV_IN_GEODETIC = 1062;
constexpr UINT IDC_CONV_IN_PLANE = 1064;
constexpr UINT IDC_CONV_IN_SPACE = 1065;
constexpr UINT IDC_CONV_OUT_GEODETIC = 1066;
constexpr UINT IDC_CONV_OUT_SPACE = 1067;
constexpr UINT IDC_CONV_OUT_PLANE = 1068;
constexpr UINT IDC_CONV_CONVERT = 1069;

// Korvel's coordinate management library (CKorvelCoordLibraryDlg), under the shared library's id.
constexpr UINT IDD_KORVEL_COORD_LIBRARY = 15131;
constexpr UINT IDC_NUMLIB_LIST = 1000;
constexpr UINT IDC_NUMLIB_ADD = 1003;
constexpr UINT IDC_NUMLIB_DELETE = 1004;
constexpr UINT IDC_NUMLIB_FILTER = 1005;
constexpr UINT IDC_NUMLIB_EDIT = 1006;
constexpr UINT IDC_NUMLIB_IMPORT = 1008;
constexpr UINT IDC_NUMLIB_CLEAR = 1009;
constexpr UINT IDC_NUMLIB_FIND = 1050;
constexpr UINT IDC_NUMLIB_PROGRESS = 1225;

// Korvel's geodetic library (CKorvelGeoLibraryDlg), its add and edit dialogs and the file-open-mode
// dialog, under the shared dialogs' ids.
constexpr UINT IDD_KORVEL_GEO_LIBRARY = 15202;
constexpr UINT IDC_GEOLIB_LIST = 1000;
constexpr UINT IDC_GEOLIB_ADD = 1003;
constexpr UINT IDC_GEOLIB_DELETE = 1004;
constexpr UINT IDC_GEOLIB_EDIT = 1006;
constexpr UINT IDC_GEOLIB_OPEN = 1008;
constexpr UINT IDC_GEOLIB_CLEAR = 1009;
constexpr UINT IDC_GEOLIB_FIND = 1050;
constexpr UINT IDD_KORVEL_GEO_ADD_POINT = 15205;
constexpr UINT IDD_KORVEL_GEO_EDIT_POINT = 15203;
constexpr UINT IDC_GEOLIB_POINT_NAME = 1045;
constexpr UINT IDC_GEOLIB_POINT_LATITUDE = 1037;
constexpr UINT IDC_GEOLIB_POINT_LONGITUDE = 1035;
constexpr UINT IDC_GEOLIB_POINT_HEIGHT = 1033;
constexpr UINT IDC_GEOLIB_POINT_CODE = 1046;
constexpr UINT IDD_KORVEL_GEO_FIND = 15204;
constexpr UINT IDD_KORVEL_FILE_OPEN_MODE = 15188;
constexpr UINT IDC_KORVEL_OPEN_MODE_APPEND = 1039;
constexpr UINT IDC_KORVEL_OPEN_MODE_OVERWRITE = 1043;

// The templates and controls of CPointFilterDlg.
constexpr UINT IDD_POINT_FILTER = 15271;
constexpr UINT IDC_FILTER_INPUT = 1002;
constexpr UINT IDC_FILTER_VALID = 1006;
constexpr UINT IDC_FILTER_REFERENCE = 1007;
constexpr UINT IDC_FILTER_SIDE_STAKE = 1008;
constexpr UINT IDC_FILTER_TERRAIN = 1009;

// Dialog 15285 "BLH成果文件输出": a record file as a dBASE table.
constexpr UINT IDD_BLH_OUTPUT = 15285;
constexpr UINT IDC_BLH_SOURCE_PATH = 1018;
constexpr UINT IDC_BLH_TARGET_PATH = 1019;
constexpr UINT IDC_BLH_TYPE = 1022;
constexpr UINT IDC_BLH_SOURCE = 1049;
constexpr UINT IDC_BLH_TARGET = 1050;
constexpr UINT IDC_BLH_CONVERT = 1069;

// Dialog 164 "数据验证": a fixed solution taken before and after an RTK reset.
constexpr UINT IDD_DATA_VERIFY = 164;
constexpr UINT IDC_VERIFY_BEFORE_X = 1019;
constexpr UINT IDC_VERIFY_BEFORE_Y = 1020;
constexpr UINT IDC_VERIFY_BEFORE_H = 1021;
constexpr UINT IDC_VERIFY_AFTER_X = 1022;
constexpr UINT IDC_VERIFY_AFTER_Y = 1023;
constexpr UINT IDC_VERIFY_AFTER_H = 1024;
constexpr UINT IDC_VERIFY_DX = 1025;
constexpr UINT IDC_VERIFY_DY = 1026;
constexpr UINT IDC_VERIFY_DH = 1027;
constexpr UINT IDC_VERIFY_LIVE_X = 1131;
constexpr UINT IDC_VERIFY_LIVE_Y = 1132;
constexpr UINT IDC_VERIFY_LIVE_H = 1133;
constexpr UINT IDC_VERIFY_STATUS = 1134;
constexpr UINT IDC_VERIFY_RMSH = 1135;
constexpr UINT IDC_VERIFY_TIME = 1136;
constexpr UINT IDC_VERIFY_PDOP = 1137;
constexpr UINT IDC_VERIFY_RMSV = 1138;
constexpr UINT IDC_VERIFY_RESET = 1139;
constexpr UINT IDC_VERIFY_BEFORE = 1140;
constexpr UINT IDC_VERIFY_AFTER = 1141;

// Dialog 15163 "坐标查看": the job's recorded points; the solution pictures of its list and legend.
constexpr UINT IDD_POINT_VIEW = 15163;
constexpr UINT IDC_VIEW_LIST = 1000;
constexpr UINT IDC_VIEW_X = 1019;
constexpr UINT IDC_VIEW_Y = 1020;
constexpr UINT IDC_VIEW_H = 1021;
constexpr UINT IDC_VIEW_DELETE = 1040;
constexpr UINT IDC_VIEW_NAME = 1045;
constexpr UINT IDC_VIEW_EDIT = 1060;
constexpr UINT IDC_VIEW_FIXED_PICTURE = 1177;
constexpr UINT IDC_VIEW_FLOAT_PICTURE = 1178;
constexpr UINT IDC_VIEW_SINGLE_PICTURE = 1179;
constexpr UINT IDB_SOLUTION_PICTURES = 131;
constexpr UINT IDB_FIXED_SOLUTION = 177;
constexpr UINT IDB_FLOAT_SOLUTION = 178;
constexpr UINT IDB_SINGLE_SOLUTION = 179;

// Dialog 15283 "数据编辑": one recorded point edited.
constexpr UINT IDD_RECORD_EDIT = 15283;
constexpr UINT IDC_RECEDIT_WIDTH = 1018;
constexpr UINT IDC_RECEDIT_HEIGHT = 1019;
constexpr UINT IDC_RECEDIT_REMARK = 1020;
constexpr UINT IDC_RECEDIT_FEATURE = 1022;
constexpr UINT IDC_RECEDIT_KIND = 1023;
constexpr UINT IDC_RECEDIT_NAME = 1045;
constexpr UINT IDC_RECEDIT_FEATURE_LABEL = 1085;
constexpr UINT IDC_RECEDIT_ANGLE = 1095;
constexpr UINT IDC_RECEDIT_DATA_TYPE = 1097;
constexpr UINT IDC_RECEDIT_MEASURED_LABEL = 1115;
constexpr UINT IDC_RECEDIT_MEASURED = 1116;
constexpr UINT IDC_RECEDIT_POLE_LABEL = 1117;
constexpr UINT IDC_RECEDIT_ANGLE_LABEL = 1118;
constexpr UINT IDC_RECEDIT_KIND_LABEL = 1119;
constexpr UINT IDC_RECEDIT_ANTENNA = 1122;
constexpr UINT IDC_RECEDIT_POLE = 1125;
constexpr UINT IDC_RECEDIT_CROSSING = 1126;
constexpr UINT IDC_RECEDIT_REMARK_LABEL = 1146;

// korvel/frame/CNewJobDlg.h.
enum : UINT {
    IDD_NEW_JOB = 15138,
    IDC_NEW_JOB_WIZARD = 1016,
    IDC_NEW_JOB_NAME = 1017,
    IDC_NEW_JOB_PATH = 1018,
    IDC_NEW_JOB_ADOPT = 1090,
};

// korvel/record/CStorageDlgs.h.
enum : UINT {
    IDD_KORVEL_STORE_TYPE = 142,
    IDC_KST_NORMAL = 1078,
    IDC_KST_OFFSET = 1090,
    IDC_KST_SMOOTH = 1063,
    IDC_KST_AUTO = 1006,
    IDC_KST_BY_TIME = 1008,
    IDC_KST_BY_DISTANCE = 1007,
    IDC_KST_TIME = 1028,
    IDC_KST_DISTANCE = 1107,
    IDC_KST_SMOOTH_COUNT = 1013,
    IDC_KST_SHOW_COUNT = 1045,
    IDC_KST_CONDITION = 1072,
    IDC_KST_SHOW_NAME = 1149,
    IDC_KST_SHOW_ATTRIBUTE = 1150,
    IDC_KST_CODE_KEEP = 1157,
    IDC_KST_CODE_NAME = 1158,
    IDD_ROVER_ANTENNA = 139,
    IDC_RA_HEIGHT = 1018,
    IDC_RA_VERTICAL = 1073,
    IDC_RA_SLANT = 1074,
    IDC_RA_POLE = 1075,
    IDC_RA_SHOW_ACTUAL = 1036,
};

// korvel/coordsys/KorvelParamEntry.h: the height-fitting entry in Korvel's form (its four-parameter form is
// IDD_SET_FOUR_PARAM above).
enum : UINT {
    IDD_KORVEL_HEIGHT_FIT = 15121,
    IDC_KHF_ENABLE = 1105,
    IDC_KHF_A0 = 1114,
    IDC_KHF_A1 = 1115,
    IDC_KHF_A2 = 1116,
    IDC_KHF_A3 = 1117,
    IDC_KHF_A4 = 1118,
    IDC_KHF_A5 = 1014,
    IDC_KHF_X0 = 1119,
    IDC_KHF_Y0 = 1015,
};

// korvel/coordsys/KorvelSolveParam.h: the parameter solution "求转换参数" in Korvel's form. Its buttons in
// the order 增加, 删除, 编辑, On/Off, 打开, 保存, 设置, 应用 (OK), 取消.
enum : UINT {
    IDC_KSP_LIST = 1000,
    IDC_KSP_ADD = 1003,
    IDC_KSP_DELETE = 1004,
    IDC_KSP_EDIT = 1005,
    IDC_KSP_TOGGLE_USE = 1006,
    IDC_KSP_OPEN = 1007,
    IDC_KSP_SAVE = 1008,
    IDC_KSP_SETTINGS = 1009,
    IDC_KSP_APPLY = 1010,
    IDC_KSP_CANCEL = 1011,
    IDS_KSP_COLUMN_FIRST = 61340, // the eleven column titles of the list
};

// korvel/coordsys/KorvelControlPoints.h: the control-point entry dialogs in Korvel's form.
enum : UINT {
    IDD_KCP_ADD_KNOWN = 129,
    IDD_KCP_ADD_SOURCE = 15122,
    IDD_KCP_SOURCE_COORD = 15191,
    IDD_KCP_EDIT = 131,
    IDD_KCP_GEODETIC_INPUT = 15192,
    IDD_KCP_CARTESIAN_INPUT = 15252,
    IDC_KCP_NAME = 1045,
    IDC_KCP_KNOWN_X = 1010,
    IDC_KCP_KNOWN_Y = 1011,
    IDC_KCP_KNOWN_H = 1012,
    IDC_KCP_PICK =
        1038, // the first step's library pick; the geodetic library in the second step and the edit
    IDC_KCP_PICK_KNOWN = 1050,
    IDC_KCP_SOURCE_X = 1037,
    IDC_KCP_SOURCE_Y = 1035,
    IDC_KCP_SOURCE_H = 1033,
    IDC_KCP_CURRENT = 1121,
    IDC_KCP_BASE = 1122,
    IDC_KCP_GEODETIC = 1123,
    IDC_KCP_CARTESIAN = 1124,
    IDC_KCP_SC_X = 1046,
    IDC_KCP_SC_ANTENNA = 1047,
    IDC_KCP_SC_Y = 1048,
    IDC_KCP_SC_H = 1049,
    IDC_KCP_SC_VERTICAL = 1073,
    IDC_KCP_SC_SLANT = 1074,
    IDC_KCP_SC_POLE = 1075,
    IDC_KCP_INPUT_B = 1037,
    IDC_KCP_INPUT_L = 1035,
    IDC_KCP_INPUT_H = 1033,
    IDC_KCP_INPUT_PICK = 1153,
    IDC_KCP_XYZ_X = 1036,
    IDC_KCP_XYZ_Y = 1034,
    IDC_KCP_XYZ_Z = 1201,
};
