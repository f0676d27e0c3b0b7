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

// The document's commands: projects and data files, map files, the process journal, settings.
constexpr UINT ID_NEW_DATA_FILE = 32771;
constexpr UINT ID_OPEN_DATA_FILE = 32772;
constexpr UINT ID_NEW_PROJECT = 32773;
constexpr UINT ID_INSERT_GRAPH_FILE = 32774;
constexpr UINT ID_MAPPING_SETTINGS = 32775;
constexpr UINT ID_ROVER_SETTINGS = 32777;
constexpr UINT ID_CALIB_PARAMS = 32784;
constexpr UINT ID_SEVEN_PARAMS = 32785;
constexpr UINT ID_PROJECTION_PARAMS = 32786;
constexpr UINT ID_FOUR_PARAMS = 32787;
constexpr UINT ID_HEIGHT_FIT_PARAMS = 32791;
constexpr UINT ID_CALC_FOUR_PARAMS = 32798;
constexpr UINT ID_COORD_LIBRARY = 32803;
constexpr UINT ID_ROVER_ANTENNA_HEIGHT = 32824;
constexpr UINT ID_STORAGE_SETTINGS = 32828;
constexpr UINT ID_DELETE_PROJECT = 32836;
constexpr UINT ID_CALIBRATION_WIZARD = 32837;
constexpr UINT ID_AUTO_RECORD_START = 32842;
constexpr UINT ID_AUTO_RECORD_STOP = 32843;
constexpr UINT ID_RECEIVER_SETTINGS = 32852;
constexpr UINT ID_GEODETIC_LIBRARY = 32856;
constexpr UINT ID_TIME_ZONE = 32875;
constexpr UINT ID_RECEIVER_POWER_OFF = 32876;
constexpr UINT ID_ELEVATION_MASK = 32988;
constexpr UINT ID_OPEN_PROJECT = 32997;
constexpr UINT ID_SOLVE_PARAMS = 32998;
constexpr UINT ID_POST_PROCESSING = 32999;
constexpr UINT ID_NEW_GRAPH_FILE = 33804;
constexpr UINT ID_OPEN_GRAPH_FILE = 33805;
constexpr UINT ID_DATA_REFRESH = 33899;
constexpr UINT ID_CALC_SEVEN_PARAMS = 39794;
constexpr UINT ID_EXPORT_EXCHANGE_70 = 39798;
constexpr UINT ID_GENERATE_PLAN_LINES = 39805;
constexpr UINT ID_AUTO_LINE_CHANGE = 39808;
constexpr UINT ID_NEXT_LINE = 39809;
constexpr UINT ID_PREV_LINE = 39810;
constexpr UINT ID_EDIT_REGION = 39804;
constexpr UINT ID_EDIT_PLAN_LINES = 39806;
constexpr UINT ID_LOAD_PROCESS_FILE = 39814;
constexpr UINT ID_EXPORT_EXCHANGE_2008 = 39815;
constexpr UINT ID_EXPORT_EXCHANGE_START = 32841; // no menu item
constexpr UINT ID_IMPORT_EXCHANGE_START = 33802; // no menu item
constexpr UINT ID_RADIO_SETTINGS = 39820;

// The view's commands.
constexpr UINT ID_INPUT_COORDINATES = 32779;
constexpr UINT ID_LAYER_SETTINGS = 32776;
constexpr UINT ID_MAP_INFO = 32778;
constexpr UINT ID_CENTER_ON_POSITION = 32781; // the view centred on the receiver's position
constexpr UINT ID_NATURAL_SLOPE = 32782;
constexpr UINT ID_POINT_LABELS = 32783;
constexpr UINT ID_IMPORT_VELM_COORDS = 32827;
constexpr UINT ID_AREA_CALC = 32845;
// The measurement modes of tool bar 108 (and the point attributes, which has no button).
constexpr UINT ID_PAN_MODE = 32793;
constexpr UINT ID_ZOOM_WINDOW_MODE = 32795;
constexpr UINT ID_QUERY_COORDINATES = 32995;
constexpr UINT ID_AZIMUTH_DISTANCE = 32799;
constexpr UINT ID_POINT_ATTRIBUTES = 32897;
constexpr UINT ID_UNDO = 32850;
constexpr UINT ID_REDO = 32851;
constexpr UINT ID_PLOT_SURVEY_POINTS = 33807;
constexpr UINT ID_AREA_LAYOUT = 33813;
constexpr UINT ID_STRIP_LAYOUT = 33814;
constexpr UINT ID_EXPORT_VELM_COORDS = 39799;
constexpr UINT ID_EXPORT_COORDS = 32840; // no menu item
constexpr UINT ID_IMPORT_EXCHANGE_70 = 39801;
constexpr UINT ID_DRAW_REGION = 39803;
constexpr UINT ID_MANUAL_LINE = 39812;
constexpr UINT ID_IMPORT_EXCHANGE_2008 = 39816;
constexpr UINT ID_MOVE_TO_BACKGROUND = 39818;
// The drawing and editing tools (tool bars 116 and 119; the properties tool is ID_DRAW_TOOL_BUTTON).
constexpr UINT ID_TOOL_RESET = 32804;
constexpr UINT ID_TOOL_TAKE_CODE = 32805;
constexpr UINT ID_TOOL_POINT = 32806;
constexpr UINT ID_TOOL_PLINE = 32808;
constexpr UINT ID_TOOL_CURVE = 32809;
constexpr UINT ID_TOOL_CLOSED_PLINE = 32810;
constexpr UINT ID_TOOL_CLOSED_CURVE = 32811;
constexpr UINT ID_TOOL_PARALLELOGRAM = 32812;
constexpr UINT ID_TOOL_TEXT = 32813;
constexpr UINT ID_TOOL_DELETE = 32814;
constexpr UINT ID_TOOL_MOVE = 32815;
constexpr UINT ID_TOOL_COPY = 32816;
constexpr UINT ID_TOOL_OFFSET = 32817;
constexpr UINT ID_TOOL_ROTATE = 32819;
constexpr UINT ID_TOOL_BREAK = 32820;
constexpr UINT ID_TOOL_VERTEX_DRAG = 32821;
constexpr UINT ID_TOOL_VERTEX_INSERT = 32823;
constexpr UINT ID_TOOL_VERTEX_DELETE = 32825;
constexpr UINT ID_TOOL_CIRCLE = 32898;
constexpr UINT ID_TOOL_ARC = 32899;
// The construction tools of "勘丈量算".
constexpr UINT ID_COGO_OFFSET = 1106;
constexpr UINT ID_COGO_FOOT = 1108;
constexpr UINT ID_COGO_DISTANCE_ON_LINE = 1109;
constexpr UINT ID_COGO_LINE_INTERSECTION = 1110;
constexpr UINT ID_COGO_DIVISION = 1111;
constexpr UINT ID_COGO_MIRROR = 1112;
constexpr UINT ID_COGO_PERPENDICULAR_SIDE = 32800;

// Strings.
constexpr UINT IDS_SYSTEM_WRITE_FAILED = 50050;
constexpr UINT IDS_BLUETOOTH_SEARCH_DONE = 50200;
constexpr UINT IDS_KEY_HELP_TITLE = 50106;
constexpr UINT IDS_KEY_HELP = 50107;
