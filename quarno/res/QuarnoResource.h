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
// These numbers key the rows of ToolBars in QuarnoResources.cpp, so a new bar needs an id here and
// a row there. The check boxes IDC_BAR_OPERATION to IDC_BAR_GPS (1041 to 1044) follow the same
// order of bars, but are control ids and not these.
constexpr UINT IDR_TOOLBAR_DRAW = 116;
constexpr UINT IDR_TOOLBAR_EDIT = 119;
constexpr UINT IDR_TOOLBAR_GPS = 128;
// Bars and their ids.
constexpr UINT IDD_INFOBAR = 112;
// The template under this id has no controls, since the bar paints its table itself. A value added
// to the bar therefore needs drawing code, not a new label id.
constexpr UINT IDD_NAVIBAR = 15268;
constexpr UINT IDC_COMMANDBAND = 1074;
constexpr UINT IDC_COMMANDBAR = 1100;
// A control id, although its number comes right after string 50052. Controls and strings are
// looked up separately, so the two kinds may interleave.
constexpr UINT IDC_FEATURE_CLASS = 50053;
// Dialogs.
constexpr UINT IDD_ABOUTBOX = 30724;
constexpr UINT IDD_SYSTEM_INFO = 206;
constexpr UINT IDD_TIP_BASE_ID = 160;
// Icons.
constexpr UINT IDI_PICK_ON_MAP = 186; // the navigation target's "pick on the map" button
// Timers: the frame's, the view's ticks and its autosave.
constexpr UINT_PTR IDT_BASE_WARNING = 1;
// Equal to IDT_BASE_WARNING without a clash: a timer id counts per window, and one timer is the
// frame's, the other the view's. Two timers on the same window do need different numbers, which is
// why the view's others are not 1.
constexpr UINT_PTR IDT_VIEW_SECOND = 1;
constexpr UINT_PTR IDT_POSITION_AGE = 50226;
constexpr UINT IDT_AUTOSAVE = 5000;

// Commands of the menu, the command bar and the keys.
constexpr UINT ID_STORE_TARGET_POINT = 3;
// WM_COMMAND carries the id in 16 bits, so a command can't go above 65535, and by Windows
// framework convention a program's own commands lie from 0x8000 to 0xDFFF (32768 to 57343). This
// one is 0x8016. New commands should take a free number from that range.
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
// Zooming out is 33812 and zooming in 32790, so neither can be worked out from the other. The
// survey bar repeats both numbers for its own buttons (FeatureSurveyBarIds).
constexpr UINT ID_ZOOM_OUT = 33812;
constexpr UINT ID_SINGLE_POINT_NAVI = 33815;
constexpr UINT ID_SURVEY_TRACK = 39796;
constexpr UINT ID_POWER_OFF = 39802;
constexpr UINT ID_NAVI_ENABLE = 39807;
constexpr UINT ID_LINE_NAVI = 39811;
constexpr UINT ID_SELECT_POINT_BY_NAME = 39813;
constexpr UINT ID_BACKGROUND_SETTINGS = 39817;
// On and off are two commands with a menu item each, not one toggle, so the command itself says
// which state is wanted.
constexpr UINT ID_SBAS_ON = 39821;
constexpr UINT ID_SBAS_OFF = 39822;

// The document's commands: projects and data files, map files, the process journal, settings.
constexpr UINT ID_NEW_DATA_FILE = 32771;
constexpr UINT ID_OPEN_DATA_FILE = 32772;
// Six of the document's commands have a button, all on the GPS bar: new project, open project,
// calibration wizard, parameter solving, storage settings and post-processing. ToolBars writes
// them as plain numbers (32773, 32997, 32837, 32998, 32828, 32999), so renumbering one here
// without the table leaves its button sending the old number.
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
// This number falls inside the span of the drawing and editing tools, 32804 to 32825. A test for
// "is it a tool" by that range would take this command for one, so tools have to be told by their
// names.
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
// The two exports, 39798 and 39815, stand with the document's commands, while the matching
// imports, 39801 and 39816, stand with the view's. Look in both groups when changing a format.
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
// Numbered among the drawing tools, but placed as the last button of the editing bar.
// ID_TOOL_RESET is the last button of the drawing bar.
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
// Circle and arc lie outside the run of the other tools, yet their buttons stand between the curve
// and the closed polyline. The order on the bar comes from ToolBars and not from the numbers.
constexpr UINT ID_TOOL_CIRCLE = 32898;
constexpr UINT ID_TOOL_ARC = 32899;
// The construction tools of "勘丈量算".
constexpr UINT ID_COGO_OFFSET = 1106;
// The construction tools are no unbroken run: 1107 is skipped and the perpendicular side is 32800.
// A range from the first to the last would also cover a great many control ids and other commands,
// so handle them one by one.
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
// The text begins with a line break, so that when it is joined to a heading its first key starts
// on a new line.
constexpr UINT IDS_KEY_HELP = 50107;
// The navigation bar's direction words shown in place of "DX" and "DY".
constexpr UINT IDS_TOWARDS_EAST = 50229;
// The four words run clockwise from east, 50229 to 50232. The string table holds them under plain
// numbers, so a change here has to be made there as well.
constexpr UINT IDS_TOWARDS_SOUTH = 50230;
constexpr UINT IDS_TOWARDS_WEST = 50231;
constexpr UINT IDS_TOWARDS_NORTH = 50232;

// The information bar's value labels (the main frame's), in the order of its data exchange.
constexpr UINT IDC_INFO_NAME = 1120;
// x is 1122 and y is 1121, the reverse of their order on the bar. Counting up from IDC_INFO_NAME
// would swap the two coordinates; go through kInfoValueIds instead.
constexpr UINT IDC_INFO_X = 1122;
constexpr UINT IDC_INFO_Y = 1121;
constexpr UINT IDC_INFO_H = 1123;
constexpr UINT IDC_INFO_STATUS = 1558;
constexpr UINT IDC_INFO_PDOP = 1312;
constexpr UINT IDC_INFO_HRMS = 1325;
constexpr UINT IDC_INFO_VRMS = 1322;
// The left column comes first, then the right, so entries i and i + 4 share a row of the bar.
// Example: index 1 is x (1122) and index 5 is PDOP (1312), both at y = 10 in the template. Code
// that pairs values with this array by position depends on the order.
inline constexpr UINT kInfoValueIds[] = {IDC_INFO_NAME,   IDC_INFO_X,    IDC_INFO_Y,    IDC_INFO_H,
                                         IDC_INFO_STATUS, IDC_INFO_PDOP, IDC_INFO_HRMS, IDC_INFO_VRMS};
// Its captions of the left column ("x:", "y:", "h:" or "B:", "L:", "H:").
constexpr UINT IDC_INFO_LABEL_X = 1030;
// The template starts with "x:", "y:" and "h:" in these three labels. They need ids of their own
// because their text changes when the bar shows latitude and longitude.
constexpr UINT IDC_INFO_LABEL_Y = 1031;
constexpr UINT IDC_INFO_LABEL_H = 1032;

// The job dialogs "新建作业" and "删除作业".
enum : UINT {
    // The enumerators are unscoped, so these names are visible to every file that includes this
    // header and must stay unique there; hence the job prefix. The UINT base type lets them pass
    // as ids without a cast.
    IDD_NEW_JOB = 15138,
    IDC_NEW_JOB_NAME = 1300,
    IDC_NEW_JOB_PATH = 1718,
    IDC_NEW_JOB_WIZARD = 1098,
    IDC_NEW_JOB_COPY = 1573,
    IDD_DELETE_JOB = 15208,
    IDC_DELETE_JOB_LIST = 1486,
    IDC_DELETE_JOB_DELETE = 1309,
};

// The dialogs' and bars' own ids: each class takes its set as a base (class CGraphParamDlg : public
// CDialog, public GraphParamDlgIds), so that CGraphParamDlg::IDC_ZOOM names them as before.

// CGraphParamDlg (quarno/shell/CGraphParamDlg.h).
struct GraphParamDlgIds {
    // Control ids need to be unique only within one dialog, so numbers recur freely between these
    // structs: 1041 is a check box here and a north field in CtrlPointPropDlgIds. Always name an
    // id through its class. A class that took two of these sets as bases would find IDD ambiguous.
    static constexpr UINT IDD = 30725;
    static constexpr int IDC_ZOOM = 1178;
    static constexpr int IDC_PICK_RADIUS = 1179;
    static constexpr int IDC_END_SNAP = 1342;
    static constexpr int IDC_NEAREST_SNAP = 1150;
    static constexpr int IDC_MID_SNAP = 1251;
    static constexpr int IDC_FOOT_SNAP = 1347;
    static constexpr int IDC_THREE_POINT = 1234;
    static constexpr int IDC_FOUR_POINT = 1235;
    static constexpr int IDC_BAR_OPERATION = 1041;
    static constexpr int IDC_BAR_DRAW = 1042;
    static constexpr int IDC_BAR_EDIT = 1043;
    static constexpr int IDC_BAR_GPS = 1044;
    static constexpr int IDC_GRID = 1228;
    static constexpr int IDC_GRID_STEP = 1182;
    static constexpr int IDC_GRID_SPACING = 1184;
    static constexpr int IDC_SCALE_BAR = 1052;
    static constexpr int IDC_INFO_BAR = 1053;
    static constexpr int IDC_CORNER = 1054;
    static constexpr int IDC_TRACK = 1055;
    static constexpr int IDC_CHECK_POWER = 1074;
    static constexpr int IDC_AUTOSAVE = 1075;
    static constexpr int IDC_FOUR_POINT_FEATURE = 1142;
};

// CInfoBarSetDlg (quarno/shell/CInfoBarSetDlg.h).
struct InfoBarSetDlgIds {
    // This number and the two below are written out again in the Dialogs table: 1003 is a push
    // button without text, 1004 an automatic check box. Change both places together.
    static constexpr UINT IDD = 138;
    static constexpr int IDC_COLOUR = 1003;
    static constexpr int IDC_BOLD = 1004;
};

// CNaviTargetDlg (quarno/shell/CNaviTargetDlg.h).
struct NaviTargetDlgIds {
    static constexpr UINT IDD = 30722;
    static constexpr int IDC_NAME = 1077;
    static constexpr int IDC_NORTH = 1056;
    static constexpr int IDC_EAST = 1057;
    static constexpr int IDC_PICK_LIBRARY = 1153; // pick from the coordinate management library
    static constexpr int IDC_PICK_MAP = 1055;     // pick on the map
};

// CParamWarningDlg (quarno/shell/CParamWarningDlg.h).
struct ParamWarningDlgIds {
    // One class serves two templates, so there is no plain IDD and the caller has to choose. 197
    // warns of the central meridian, 15190 of a four-parameter scale outside 0.95 to 1.05.
    static constexpr UINT IDD_MERIDIAN = 197;
    static constexpr UINT IDD_SCALE = 15190;
};

// CSlopeDlg (quarno/view/CSlopeDlg.h).
struct SlopeDlgIds {
    static constexpr UINT IDD = 174;
    static constexpr int IDC_INFO = 1133;
    // The other three radios have no names here and are reached by counting from this one: the
    // third is 1185 + 2 = 1187. Keep 1186 to 1188 free for them in this dialog.
    static constexpr int IDC_KIND = 1185; // the first of the four kind radios, 1185 .. 1188
};

// CSymbolSetDlg (quarno/view/CSymbolSetDlg.h).
struct SymbolSetDlgIds {
    static constexpr UINT IDD = 189;
    // Both lists allow multiple selection in the template, so the single-arrow buttons may have
    // several codes to move at once, or none.
    static constexpr int IDC_LIBRARY_LIST = 1261;
    static constexpr int IDC_WORK_LIST = 1262;
    static constexpr int IDC_ADD_ALL = 1263;     // ">>"
    static constexpr int IDC_LINE_SYMBOL = 1264; // "线型符号"
    static constexpr int IDC_REMOVE_ALL = 1265;  // "<<"
    static constexpr int IDC_ADD = 1266;         // ">"
    static constexpr int IDC_REMOVE = 1267;      // "<"
    // Several dialogs use 1361 for their layer box, but not all: the point dialog has 1324 and the
    // text dialog 1304. Don't carry the number over by habit.
    static constexpr int IDC_LAYER = 1361;
};

// CLayerDlg (quarno/view/DisplaySettingsDialogs.h).
struct LayerDlgIds {
    static constexpr UINT IDD = 30726;
    static constexpr int IDC_DEFAULTS = 1091;
    // The check and the colour picker of each layer, by layer 0..11.
    static constexpr int kCheckIds[] = {1018, 1019, 1020, 1022, 1021, 1023,
                                        1024, 1025, 1026, 1027, 1028, 1160};
    // Both arrays are indexed by layer and must keep the same length and order; the compiler
    // doesn't compare them. The ids are not in sequence: layer 3 has check 1022 and picker 1009,
    // layer 4 has 1021 and 1008. Nor is the distance fixed: it is 13 for layers 0 to 10, but 143
    // for layer 11 (1160 and 1017). So look ids up here and don't compute them.
    static constexpr int kPickerIds[] = {1005, 1006, 1007, 1009, 1008, 1010,
                                         1011, 1012, 1013, 1014, 1015, 1017};
};

// CPointDisplayDlg (quarno/view/DisplaySettingsDialogs.h).
struct PointDisplayDlgIds {
    static constexpr UINT IDD = 155;
    // A radio's choice is its position in this array, for example 1414 is choice 2. The last id is
    // the lowest, so a first-to-last id range can't describe the group.
    static constexpr int kRadioIds[5] = {1400, 1406, 1414, 1419, 1063};
};

// CGraphInfoDlg (quarno/view/DisplaySettingsDialogs.h).
struct GraphInfoDlgIds {
    static constexpr UINT IDD = 168;
    // The fourth field, 1217, breaks the sequence, so fields are found by index and not by adding
    // to the first id.
    static constexpr int kFieldIds[5] = {1133, 1135, 1137, 1217, 1138};
};

// CPointPropDlg (quarno/view/EntityPropDialogs.h).
struct PointPropDlgIds {
    static constexpr UINT IDD = 121;
    static constexpr int IDC_ROTATION = 1315;
    static constexpr int IDC_NORTH = 1092;
    static constexpr int IDC_EAST = 1100;
    static constexpr int IDC_HEIGHT = 1031;
    static constexpr int IDC_TYPE = 1328;
    static constexpr int IDC_LAYER = 1324;
};

// CCtrlPointPropDlg (quarno/view/EntityPropDialogs.h).
struct CtrlPointPropDlgIds {
    static constexpr UINT IDD = 127;
    static constexpr int IDC_NAME = 1413;
    static constexpr int IDC_NORTH = 1041;
    static constexpr int IDC_EAST = 1055;
    static constexpr int IDC_HEIGHT = 1371;
    static constexpr int IDC_TYPE = 1367;
    static constexpr int IDC_LAYER = 1361;
};

// CPlinePropDlg (quarno/view/EntityPropDialogs.h).
struct PlinePropDlgIds {
    static constexpr UINT IDD = 129;
    static constexpr int IDC_REVERSE = 1356;
    static constexpr int IDC_CLOSED = 1374;
    static constexpr int IDC_POINTS = 1379;
    static constexpr int IDC_TYPE = 1367;
    static constexpr int IDC_LAYER = 1361;
    static constexpr int IDC_FIT = 1351;
};

// CArcPropDlg (quarno/view/EntityPropDialogs.h).
struct ArcPropDlgIds {
    static constexpr UINT IDD = 123;
    // Points, type and layer have the same numbers as in the polyline dialog, but this button is
    // 1342 there 1356. Code shared by the two has to take the id from the class.
    static constexpr int IDC_REVERSE = 1342;
    static constexpr int IDC_POINTS = 1379;
    static constexpr int IDC_TYPE = 1367;
    static constexpr int IDC_LAYER = 1361;
};

// CMessageDlg (quarno/view/MapEditDialogs.h).
struct MessageDlgIds {
    static constexpr UINT IDD = 162;
    // The three lines are two apart, 1133, 1135 and 1137, so stepping by one from the first misses
    // the second.
    static constexpr int IDC_LINE1 = 1133;
    static constexpr int IDC_LINE2 = 1135;
    static constexpr int IDC_LINE3 = 1137;
};

// COffsetDistanceDlg (quarno/view/MapEditDialogs.h).
struct OffsetDistanceDlgIds {
    static constexpr UINT IDD = 131;
    static constexpr int IDC_DISTANCE = 1383;
    static constexpr int IDC_LEFT = 1390;
    static constexpr int IDC_RIGHT = 1395;
};

// CTextPropDlg (quarno/view/MapEditDialogs.h).
struct TextPropDlgIds {
    static constexpr UINT IDD = 120;
    static constexpr int IDC_HEIGHT = 1003;
    static constexpr int IDC_ANGLE = 1023;
    static constexpr int IDC_TEXT = 1035;
    static constexpr int IDC_LAYER = 1304;
};

// CCoordEditDlg (quarno/view/MapEditDialogs.h).
struct CoordEditDlgIds {
    static constexpr UINT IDD = 125;
    static constexpr int IDC_EAST = 1355;
    static constexpr int IDC_NORTH = 1041;
    static constexpr int IDC_HEIGHT = 1073;
    static constexpr int IDC_CODE = 1418;
    static constexpr int IDC_CODE_LABEL = 1133;
};

// CAreaMeasureDlg (quarno/view/CAreaMeasureDlg.h).
struct AreaMeasureDlgIds {
    static constexpr UINT IDD = 157;
    enum : int {
        // An unnamed enum inside the struct gives the same AreaMeasureDlgIds::IDC_LIST spelling as
        // the static constants of the other sets, and its int base type keeps the ids the same
        // type as theirs.
        IDC_LIST = 1511,
        IDC_AREA = 1506,
        IDC_NUMBER = 1491,
        IDC_BATCH_TEXT = 1964,
        IDC_CLOSED_LINE = 1519,
        IDC_LINE = 1066,
        IDC_ASCENDING = 1073,
        IDC_DESCENDING = 1547,
        IDC_ADD_NUMBER = 1500,
        IDC_COMPUTE = 1503,
        IDC_PASTE = 1522,
        IDC_ADD_LIBRARY = 1504,
        IDC_BATCH = 1505,
        IDC_SAVE = 1230,
    };
};

// CCoordQueryDlg (quarno/view/MeasureDialogs.h).
struct CoordQueryDlgIds {
    static constexpr UINT IDD = 135;
    static constexpr int IDC_NORTH = 1017;
    static constexpr int IDC_EAST = 1027;
    static constexpr int IDC_HEIGHT = 1048;
};

// CAzimuthDistanceDlg (quarno/view/MeasureDialogs.h).
struct AzimuthDistanceDlgIds {
    static constexpr UINT IDD = 156;
    enum : int {
        IDC_NUMBER1 = 1422,
        IDC_NUMBER2 = 1427,
        IDC_X1 = 1432,
        IDC_Y1 = 1440,
        IDC_X2 = 1446,
        IDC_Y2 = 1450,
        IDC_DISTANCE = 1456,
        // The angle is split over three controls, whose numbers fall from degrees to seconds
        // (1482, 1476, 1466). It has to be put together from all three, unlike the packed dd.mmss
        // of the survey files.
        IDC_DEGREES = 1482,
        IDC_MINUTES = 1476,
        IDC_SECONDS = 1466,
        IDC_SLOPE = 1494,
        IDC_COMPUTE = 1487,
    };
};

// CPointAttributeDlg (quarno/view/MeasureDialogs.h).
struct PointAttributeDlgIds {
    static constexpr UINT IDD = 183;
    enum : int {
        IDC_NAME = 1413,
        IDC_NORTH = 1366,
        IDC_EAST = 1355,
        IDC_HEIGHT = 1031,
        IDC_NO_HEIGHT = 1319,
        IDC_NO_MODEL = 1131,
    };
};

// CFormatConvertDlg (quarno/exchange/CFormatConvertDlg.h).
struct FormatConvertDlgIds {
    static constexpr UINT IDD = 175;
    static constexpr int IDC_SOURCE = 1447;
    static constexpr int IDC_TARGET = 1451;
    static constexpr int IDC_BROWSE_SOURCE = 1434;
    static constexpr int IDC_BROWSE_TARGET = 1096;
    static constexpr int IDC_FORMAT = 1441;
    static constexpr int IDC_CONVERT = 1089;
};

// CRoverAntHeightDlg (quarno/shell/CRoverAntHeightDlg.h).
struct RoverAntHeightDlgIds {
    static constexpr UINT IDD = 15113;
    static constexpr int IDC_HEIGHT = 1568;
    // The group's ids have gaps (1534, 1538, 1540), so the choice is a position in the group, 0 to
    // 2, and not the id less 1534.
    static constexpr int IDC_VERTICAL = 1534; // first of the radio group: 直高, 斜高, 杆高
    static constexpr int IDC_SLANT = 1538;
    static constexpr int IDC_POLE = 1540;
    static constexpr int IDC_SHOW_GROUND = 1105;
};

// CCoordInputDlg (quarno/view/CCoordInputDlg.h).
struct CoordInputDlgIds {
    static constexpr UINT IDD = 133;
    static constexpr int IDC_LIST = 1246;
    static constexpr int IDC_CATEGORY = 1306;
    static constexpr int IDC_NORTH = 1092;
    static constexpr int IDC_EAST = 1100;
    static constexpr int IDC_HEIGHT = 1066;
    static constexpr int IDC_TEXT = 1013;
    static constexpr int IDC_TEXT_LABEL = 1084;
    static constexpr int IDC_CAPTION = 1335;
    static constexpr int IDC_ADD = 1378;
    static constexpr int IDC_DELETE = 1387;
};

// CFeatureSurveyBar (quarno/view/CFeatureSurveyBar.h).
struct FeatureSurveyBarIds {
    static constexpr UINT IDD = 158;
    enum : int {
        IDC_LAYER = 1361,
        IDC_CODE = 1525,
        IDC_CODE_KEY = 1418,
        IDC_MEASURE = 1535,
        IDC_OFFSET = 1541,
        IDC_CLOSE_LINE = 1543,
        IDC_SKIP_CORNER = 1544,
        IDC_CLOSE_SKIPPED = 1547,
        IDC_BACK = 1550,
        IDC_OTHER_END = 1553,
        IDC_TAKE_FEATURE = 1554,
        IDC_SINGLE_POINT = 1557,
        IDC_NEW_LINE = 1559,
        IDC_REVERSE_STYLE = 32844,
        IDC_FIT_CURVE = 32847,
        IDC_SLOT1 = 1326,
        IDC_SLOT2 = 1332,
        IDC_SLOT3 = 1338,
        IDC_SLOT4 = 1346,
        IDC_TAKE_POINT = 1071,
        // 32848 is also ID_VIEW_SATELLITES, a different action from this control's. The number
        // alone doesn't tell them apart; the receiving window has to be known.
        IDC_NODE = 32848,
        IDC_SEGMENT = 1302,
        IDC_UNLOCK = 1560,
        // From here to IDC_CENTRE the ids equal the program's own commands: ID_PAN_MODE,
        // ID_ZOOM_WINDOW_MODE, ID_ZOOM_IN, ID_ZOOM_OUT, ID_WHOLE_MAP and ID_CENTER_ON_POSITION. A
        // button click sends WM_COMMAND with its id, so it can be treated like the menu or
        // tool-bar command. Renumber both sides together.
        IDC_PAN = 32793,
        IDC_ZOOM_WINDOW = 32795,
        IDC_ZOOM_IN = 32790,
        IDC_ZOOM_OUT = 33812,
        IDC_WHOLE_MAP = 32797,
        IDC_CENTRE = 32781,
        IDC_PROMPT = 1558,
    };
    // The icon pairs of the picture buttons.
    enum : UINT {
        // The second icon of a pair isn't at a fixed distance: here it is one lower (222 and 221),
        // for the window zoom, zoom out and whole map one higher (927 and 928). Use the names.
        IDI_REVERSE_STYLE = 222,
        IDI_REVERSE_STYLE_2 = 221,
        IDI_FIT_CURVE = 211,
        IDI_FIT_CURVE_2 = 210,
        IDI_PAN = 220,
        IDI_PAN_2 = 219,
        IDI_ZOOM_WINDOW = 927,
        IDI_ZOOM_WINDOW_2 = 928,
        IDI_ZOOM_IN = 209,
        IDI_ZOOM_IN_2 = 208,
        IDI_ZOOM_OUT = 923,
        IDI_ZOOM_OUT_2 = 924,
        IDI_WHOLE_MAP = 925,
        IDI_WHOLE_MAP_2 = 926,
        IDI_CENTRE = 218,
        IDI_CENTRE_2 = 217,
    };
};

// CFeatureOffsetDlg (quarno/view/CFeatureSurveyBar.h).
struct FeatureOffsetDlgIds {
    static constexpr UINT IDD = 180;
    enum : int {
        IDC_DISTANCE = 1531,
        IDC_NAME1 = 1241,
        IDC_NAME2 = 1242,
        // The numbers run point by point: 1237 and 1238 are x and y of the first point, 1239 and
        // 1240 those of the second. Stepping by one from IDC_X1 gives IDC_Y1, not IDC_X2.
        IDC_X1 = 1237,
        IDC_X2 = 1239,
        IDC_Y1 = 1238,
        IDC_Y2 = 1240,
        IDC_LEFT = 1243,
        IDC_AHEAD = 1244,
        IDC_RIGHT = 1245,
    };
};

// CPlanLineParamDlg (quarno/shell/CPlanLineParamDlg.h).
struct PlanLineParamDlgIds {
    static constexpr UINT IDD = 148;
    enum : int {
        IDC_ANGLE = 1060,   // degrees, as text
        IDC_SPACING = 1061, // metres
        IDC_OFFSET = 1062,  // metres
    };
};

// CAreaLayoutDlg and CStripLayoutDlg (quarno/view/LayoutPointDialogs.h): one point-list editor with the
// parameters of each layout.
struct LayoutPointDlgIds {
    // Two templates share the point-list ids below, so a change to one of those controls has to be
    // made in both. Code common to the two dialogs must not touch the parameter controls, which
    // differ.
    static constexpr UINT IDD_AREA = 15266;
    static constexpr UINT IDD_STRIP = 15265;
    enum : int {
        IDC_POINT_LIST = 1486,
        IDC_NAME = 1413,
        IDC_X = 1366,
        IDC_Y = 1355,
        IDC_H = 1345,
        // 3, 4 and 5 follow IDOK (1) and IDCANCEL (2) and are Windows' IDABORT, IDRETRY and
        // IDIGNORE. 3 is also ID_STORE_TARGET_POINT, so these clicks must be handled in the
        // dialog.
        IDC_PICK = 3,
        IDC_ADD = 1022,
        IDC_UP = 4,
        IDC_DOWN = 5,
        IDC_DELETE = 1054,
        IDC_INSERT = 1017,
        // The area layout's parameters.
        IDC_DIRECTION = 1095,
        IDC_AREA_SPACING = 1334,
        IDC_BOUNDARY = 1342,
        // The strip layout's parameters.
        IDC_FEATURE_WIDTH = 1194,
        // The spacing has a different id in each layout, 1096 here and 1334 for the area.
        IDC_STRIP_SPACING = 1096,
        IDC_SURVEY_WIDTH = 1115,
    };
};
