// Resource ids of the coordinate-system and parameter dialogs in geodesy/ui, with the handheld's own numbers.
// The ids of one dialog form a struct that the class takes as a base, so that the class names them as its
// own.
#pragma once

#include "platform/Types.h"

// CCalcPairsDlg (geodesy/ui/CCalcParamDlgs.h).
struct CalcPairsDlgIds {
    // No IDD here: the two dialogs below name their own templates, and IDC_OPEN with them, since
    // its number differs (3 and 1047). Control numbers need to be unique within one dialog only,
    // so many come back in other structs; the IDDs in this header all differ and have to stay so,
    // as they pick the template.
    static constexpr int IDC_LIST = 1006;
    static constexpr int IDC_PATH = 1389;
    static constexpr int IDC_ADD = 1022;
    static constexpr int IDC_DELETE = 1026;
    static constexpr int IDC_EDIT = 1034;
    static constexpr int IDC_CLEAR = 1054;
};

// CCalcFourParamDlg (geodesy/ui/CCalcParamDlgs.h).
struct CalcFourParamDlgIds {
    static constexpr UINT IDD = 15170;
    // 3 is also the value of the standard IDABORT; in this dialog the number means the open
    // button.
    static constexpr int IDC_OPEN = 3;
};

// CCalcSevenParamDlg (geodesy/ui/CCalcParamDlgs.h).
struct CalcSevenParamDlgIds {
    static constexpr UINT IDD = 15172;
    static constexpr int IDC_OPEN = 1047;
};

// CFourParamPointDlg (geodesy/ui/CCalcParamDlgs.h).
struct FourParamPointDlgIds {
    static constexpr UINT IDD = 15171;
    static constexpr int IDC_NAME = 1077;
    static constexpr int IDC_BEFORE_NORTH = 1059;
    static constexpr int IDC_BEFORE_EAST = 1065;
    static constexpr int IDC_AFTER_NORTH = 1083;
    static constexpr int IDC_AFTER_EAST = 1090;
    // Each of the two positions has a library and a map button of its own, so a handler must fill
    // the pair of edits that belongs to its button.
    static constexpr int IDC_BEFORE_LIBRARY = 1439;
    static constexpr int IDC_BEFORE_MAP = 1444;
    static constexpr int IDC_AFTER_LIBRARY = 1469;
    static constexpr int IDC_AFTER_MAP = 1475;
};

// CSevenParamPointDlg (geodesy/ui/CCalcParamDlgs.h).
struct SevenParamPointDlgIds {
    static constexpr UINT IDD = 15173;
    static constexpr int IDC_NAME = 1377;
    static constexpr int IDC_B = 1370;
    static constexpr int IDC_L = 1360;
    static constexpr int IDC_H = 1350;
    static constexpr int IDC_X = 1059;
    static constexpr int IDC_Y = 1065;
    static constexpr int IDC_LOCAL_H = 1072;
    // 1439, 1469 and 1475 are pick buttons of 15171 too, but 1444 is not used here: this dialog
    // has a single map button.
    static constexpr int IDC_GEODETIC_LIBRARY = 1439;
    static constexpr int IDC_GRID_LIBRARY = 1469;
    static constexpr int IDC_MAP = 1475;
};

// CCalibModeDlg (geodesy/ui/CCalibWizardDlgs.h).
struct CalibModeDlgIds {
    static constexpr UINT IDD = 191;
    static constexpr int IDC_KNOWN = 1496;
    static constexpr int IDC_UNKNOWN = 1499;
};

// CCalibStepDlg (geodesy/ui/CCalibWizardDlgs.h).
struct CalibStepDlgIds {
    // Again no IDD: the six steps below bring their own. The button numbers further down all
    // differ, so a handler can tell from the id alone which step was pressed.
    static constexpr int IDC_ANTENNA = 1423;
    static constexpr int IDC_HEIGHT = 1345;
    static constexpr int IDC_X = 1366;
    static constexpr int IDC_Y = 1355;
    static constexpr int IDC_PICK_MAP = 1444;
    static constexpr int IDC_PICK_LIBRARY = 1375;
    static constexpr int IDC_SLANT = 1573;
    static constexpr int IDC_POLE = 1540;
    // The antenna radio groups start here.
    static constexpr int IDC_VERTICAL = 1534;
    // A second start of an antenna group: code that reads or sets the choice must use the id that
    // the open step's template has, as looking up an id that a dialog lacks gives no window.
    static constexpr int IDC_VERTICAL_UNKNOWN_1 = 1539;
    // Step buttons.
    static constexpr int IDC_KNOWN_1_CALIBRATE = 1507;
    // Step 1's "下一步" has a number of its own, not the cancel button's: Esc and closing the window then
    // cancel the wizard as on every other step, instead of storing the base point and going on.
    static constexpr int IDC_KNOWN_1_NEXT = 1508;
    // Steps 1 and 2 of both branches have a calibrate and a next id; neither step 3 has a next.
    static constexpr int IDC_KNOWN_2_CALIBRATE = 1513;
    static constexpr int IDC_KNOWN_2_NEXT = 1517;
    static constexpr int IDC_KNOWN_3_CALIBRATE = 1520;
    static constexpr int IDC_UNKNOWN_1_CALIBRATE = 1523;
    static constexpr int IDC_UNKNOWN_1_NEXT = 1536;
    static constexpr int IDC_UNKNOWN_2_CALIBRATE = 1526;
    static constexpr int IDC_UNKNOWN_2_NEXT = 1529;
    static constexpr int IDC_UNKNOWN_3_CALIBRATE = 1533;
};

// CBaseKnownStep1Dlg (geodesy/ui/CCalibWizardDlgs.h).
struct BaseKnownStep1DlgIds {
    // The step templates are not one run: this one is 15255, the others are 192 to 196. Counting
    // back from step 2 gives 191, which is the mode dialog, so a template cannot be computed from
    // the step number.
    static constexpr UINT IDD = 15255;
};

// CBaseKnownStep2Dlg (geodesy/ui/CCalibWizardDlgs.h).
struct BaseKnownStep2DlgIds {
    static constexpr UINT IDD = 192;
};

// CBaseKnownStep3Dlg (geodesy/ui/CCalibWizardDlgs.h).
struct BaseKnownStep3DlgIds {
    static constexpr UINT IDD = 193;
};

// CBaseUnknownStep1Dlg (geodesy/ui/CCalibWizardDlgs.h).
struct BaseUnknownStep1DlgIds {
    static constexpr UINT IDD = 194;
};

// CBaseUnknownStep2Dlg (geodesy/ui/CCalibWizardDlgs.h).
struct BaseUnknownStep2DlgIds {
    static constexpr UINT IDD = 195;
};

// CBaseUnknownStep3Dlg (geodesy/ui/CCalibWizardDlgs.h).
struct BaseUnknownStep3DlgIds {
    static constexpr UINT IDD = 196;
};

// CCalibPromptDlg (geodesy/ui/CCalibWizardDlgs.h).
struct CalibPromptDlgIds {
    static constexpr UINT IDD = 15206;
    static constexpr int IDC_FIRST_LINE = 1537;
};

// CCoordConvertDlg (geodesy/ui/CCoordConvertDlg.h).
struct CoordConvertDlgIds {
    static constexpr UINT IDD = 15108;
    // The radio numbers leave a gap. A call that takes a first and a last id, such as
    // CheckRadioButton, covers 1548 to 1551, so 1549 and 1550 should stay free in this dialog.
    static constexpr int IDC_PLANE_INPUT = 1548;
    static constexpr int IDC_GEODETIC_INPUT = 1551;
    static constexpr int IDC_RESULT_FIRST = 1572;
    static constexpr int IDC_RESULT_SECOND = 1575;
    static constexpr int IDC_INPUT_FIRST = 1567;
    static constexpr int IDC_INPUT_SECOND = 1570;
    static constexpr int IDC_CODE = 1418;
    static constexpr int IDC_NAME = 1413;
    static constexpr int IDC_RESULT_HEIGHT = 1185;
    static constexpr int IDC_INPUT_HEIGHT = 1186;
    static constexpr int IDC_PICK = 1439;
    // The first and second labels have ids, so their texts can switch between X, Y and B, L; the
    // height label reads H(米) on both sides and has none.
    static constexpr int IDC_INPUT_FIRST_LABEL = 1094;
    static constexpr int IDC_INPUT_SECOND_LABEL = 1095;
    static constexpr int IDC_RESULT_FIRST_LABEL = 1096;
    static constexpr int IDC_RESULT_SECOND_LABEL = 1097;
    static constexpr int IDC_CONVERT = 1098;
    static constexpr int IDC_SAVE_RESULT = 1062;
};

// geodesy/ui/CMapConvertDlg.h.
enum : UINT {
    // These enumerators are global names, not members of a struct, so each carries the tool's name
    // to stay clear of the others.
    IDD_MAP_CONVERT = 15245,
    IDC_MAP_LAT_SCALE_MM = 1151,
    IDC_MAP_LAT_SCALE_SECONDS = 1152,
    IDC_MAP_LON_SCALE_MM = 1153,
    IDC_MAP_LON_SCALE_SECONDS = 1154,
    // By the template's labels, degrees and minutes are typed here and the seconds as millimetres
    // on the map, to be read with the scale above: at 10 mm = 20 seconds, an offset of 3 mm stands
    // for 6 seconds.
    IDC_MAP_LAT_DM = 1155,
    IDC_MAP_LAT_OFFSET_MM = 1156,
    IDC_MAP_LON_DM = 1157,
    IDC_MAP_LON_OFFSET_MM = 1158,
    IDC_MAP_X = 1159,
    IDC_MAP_Y = 1160,
    IDC_MAP_CONVERT = 1161,
    // 1062, 1413 and 1418 are also the conversion dialog's numbers for save, name and code; the
    // other controls run from 1151 to 1161.
    IDC_MAP_STORE = 1062,
    IDC_MAP_NAME = 1413,
    IDC_MAP_ATTRIBUTE = 1418,
};

// CMapConvertDlg (geodesy/ui/CMapConvertDlg.h).
struct MapConvertDlgIds {
    // Takes the enum's value, so the number stands in one place and the class and its template
    // cannot drift apart.
    static constexpr UINT IDD = IDD_MAP_CONVERT;
};

// CSetFourParamDlg (geodesy/ui/CParamEntryDlgs.h).
struct SetFourParamDlgIds {
    static constexpr UINT IDD = 15209;
    static constexpr int IDC_DX = 1038;
    static constexpr int IDC_DY = 1044;
    // 1105 is the check box here and in the height fit dialog 15121, but the seven-parameter
    // dialog 15210 has 1342.
    static constexpr int IDC_ENABLE = 1105;
    // Typed as dd.mmssssss, by the template's note: 1.30055 means 1 degree 30 minutes 5.5 seconds,
    // about 1.50153 degrees, not 1.30055 degrees.
    static constexpr int IDC_ROTATION = 1076;
    static constexpr int IDC_SCALE = 1081;
};

// CSetSevenParamDlg (geodesy/ui/CParamEntryDlgs.h).
struct SetSevenParamDlgIds {
    static constexpr UINT IDD = 15210;
    // The template labels the three rotations in arc seconds and IDC_DK in ppm, whereas the
    // rotation of 15209 is in packed degrees, so a value cannot be carried over between the two
    // dialogs as it stands.
    static constexpr int IDC_WX = 1060;
    static constexpr int IDC_WY = 1067;
    static constexpr int IDC_WZ = 1074;
    static constexpr int IDC_DK = 1080;
    static constexpr int IDC_DX = 1036;
    static constexpr int IDC_DY = 1042;
    static constexpr int IDC_DZ = 1049;
    static constexpr int IDC_ENABLE = 1342;
    // The check box of the new job wizard's page.
    static constexpr int IDC_PAGE_ENABLE = 1105;
};

// CHeightFitParamDlg (geodesy/ui/CParamEntryDlgs.h).
struct HeightFitParamDlgIds {
    static constexpr UINT IDD = 15121;
    static constexpr int IDC_ENABLE = 1105;
    static constexpr int IDC_A0 = 1114;
    static constexpr int IDC_A1 = 1115;
    static constexpr int IDC_A2 = 1116;
    static constexpr int IDC_A3 = 1117;
    static constexpr int IDC_A4 = 1118;
    // The run of numbers ends at A4: IDC_A0 + 5 is 1119, which is IDC_X0. A loop over the
    // coefficients needs a table of ids.
    static constexpr int IDC_A5 = 1086;
    static constexpr int IDC_X0 = 1119;
    static constexpr int IDC_Y0 = 1093;
};

// CProjectionParamDlg (geodesy/ui/CParamEntryDlgs.h).
struct ProjectionParamDlgIds {
    static constexpr UINT IDD = 117;
    static constexpr int IDC_TX = 1043;
    static constexpr int IDC_TY = 1050;
    static constexpr int IDC_HEIGHT = 1068;
    static constexpr int IDC_SCALE = 1061;
    static constexpr int IDC_ELLIPSOID = 1018;
    static constexpr int IDC_SEMI_MAJOR = 1004;
    static constexpr int IDC_FLATTENING = 1014;
    static constexpr int IDC_MERIDIAN = 1037;
    static constexpr int IDC_ORIGIN_LATITUDE = 1075;
};

// CCalibParamDlg (geodesy/ui/CParamEntryDlgs.h).
struct CalibParamDlgIds {
    static constexpr UINT IDD = 15211;
    // IDC_DX and IDC_DY also exist in the four and seven parameter structs with other numbers (DX
    // is 1038 and 1036 there); the struct a class derives from decides which is meant.
    static constexpr int IDC_DX = 1019;
    static constexpr int IDC_DY = 1457;
    static constexpr int IDC_DH = 1461;
};

// geodesy/ui/CParamViewDlg.h.
enum : UINT {
    IDD_PARAM_VIEW = 15165,
    // The pages under these tabs are templates of their own, numbered on both sides of this
    // dialog: 15164 and 15166 to 15168.
    IDC_PARAM_VIEW_TABS = 1327,
};

// CWizEllipsoidPage (geodesy/ui/CParamWizardDlg.h).
struct WizEllipsoidPageIds {
    static constexpr UINT IDD = 15132;
};

// CWizProjectionPage (geodesy/ui/CParamWizardDlg.h).
struct WizProjectionPageIds {
    static constexpr UINT IDD = 15135;
};

// CParamWizardDlg (geodesy/ui/CParamWizardDlg.h).
struct ParamWizardDlgIds {
    static constexpr UINT IDD = 15137;
    // Neither button is IDOK or IDCANCEL, so the default handlers that close a dialog do not run
    // for them.
    static constexpr int IDC_PREVIOUS = 1005;
    static constexpr int IDC_NEXT = 1015;
    // With 15132 and 15135 above, the pages take all of 15132 to 15136, directly below the
    // wizard's 15137. They are templates apart from the entry dialogs 15209, 15210 and 15121.
    static constexpr UINT IDD_FOUR_PAGE = 15133;
    static constexpr UINT IDD_SEVEN_PAGE = 15136;
    static constexpr UINT IDD_HEIGHT_PAGE = 15134;
};

// CPostProcModeDlg (geodesy/ui/CPostProcDlgs.h).
struct PostProcModeDlgIds {
    static constexpr UINT IDD = 15240;
    static constexpr int IDC_CONVERT = 1140;  // "成果文件格式转换输出"
    static constexpr int IDC_TO_PLANE = 1141; // "生成成果文件(RTK->dat)"
    static constexpr int IDC_TO_RAW = 1142;   // "生成原始文件(dat->RTK)"
};

// CParamSourceDlg (geodesy/ui/CPostProcDlgs.h).
struct ParamSourceDlgIds {
    // Two templates share one set of control ids, so both have to number their controls 1096 and
    // 1499.
    static constexpr UINT IDD = 15233;
    static constexpr UINT IDD_KORVEL = 15265;     // Korvel's build: "数据后处理--参数选择"
    static constexpr int IDC_CONTROL_FILE = 1096; // "使用控制点文件(*.cot)"
    static constexpr int IDC_PROJECT = 1499;      // "使用当前工程中的参数"
};

// CSolveParamDlg (geodesy/ui/CSolveParamDlg.h).
struct SolveParamDlgIds {
    static constexpr UINT IDD = 102;
    // List, add, delete, edit and clear have the same numbers as in CalcPairsDlgIds, but the
    // constants are separate: a change there does not reach this dialog.
    static constexpr int IDC_LIST = 1006;
    static constexpr int IDC_ADD = 1022;
    static constexpr int IDC_DELETE = 1026;
    static constexpr int IDC_EDIT = 1034;
    static constexpr int IDC_TOGGLE_USE = 1045;
    static constexpr int IDC_OPEN = 1047;
    static constexpr int IDC_SAVE = 1062;
    static constexpr int IDC_CLEAR = 1054;
    static constexpr int IDC_SETTINGS = 1069;
};

// CSolveSettingsDlg (geodesy/ui/CSolveParamDlg.h).
struct SolveSettingsDlgIds {
    static constexpr UINT IDD = 15241;
    static constexpr int IDC_PLANE = 1141;
    static constexpr int IDC_CURVE = 1142;
};

// CPointUseDlg (geodesy/ui/CSolveParamDlg.h).
struct PointUseDlgIds {
    static constexpr UINT IDD = 15120;
    static constexpr int IDC_NAME = 1413;
    static constexpr int IDC_PLANE = 1082;
    static constexpr int IDC_HEIGHT = 1087;
};

// COverLimitDlg (geodesy/ui/CSolveParamDlg.h).
struct OverLimitDlgIds {
    static constexpr UINT IDD = 15242;
    static constexpr int IDC_TEXT = 1146;
};

// CSpaceDistDlg (geodesy/ui/CSpaceDistDlg.h).
struct SpaceDistDlgIds {
    static constexpr UINT IDD = 209;
    static constexpr int IDC_START_NAME = 1107;
    // First and second are numbered against their order: IDC_START_FIRST + 1 is 1110, the height,
    // not the second value. The end point is numbered alike, each edit 4 above its start twin.
    static constexpr int IDC_START_FIRST = 1109;
    static constexpr int IDC_START_SECOND = 1108;
    static constexpr int IDC_START_HEIGHT = 1110;
    static constexpr int IDC_END_NAME = 1111;
    static constexpr int IDC_END_FIRST = 1113;
    static constexpr int IDC_END_SECOND = 1112;
    static constexpr int IDC_END_HEIGHT = 1114;
    static constexpr int IDC_DISTANCE = 1115;
    static constexpr int IDC_GEODETIC = 1043;
    static constexpr int IDC_GRID = 1044;
    static constexpr int IDC_PICK_START = 1439;
    static constexpr int IDC_PICK_END = 1469;
    static constexpr int IDC_COMPUTE = 1124;
    static constexpr int IDC_SAVE = 1062;
    // The labels beside the coordinate and height edits.
    static constexpr int IDC_START_FIRST_LABEL = 1116;
    // Unlike the edits, the labels do run first, second, height, and the end labels lie 3 above
    // the start ones, not 4.
    static constexpr int IDC_START_SECOND_LABEL = 1117;
    static constexpr int IDC_START_HEIGHT_LABEL = 1118;
    static constexpr int IDC_END_FIRST_LABEL = 1119;
    static constexpr int IDC_END_SECOND_LABEL = 1120;
    static constexpr int IDC_END_HEIGHT_LABEL = 1121;
};

// geodesy/ui/CViewEllipsoidPage.h.
enum : UINT {
    IDD_VIEW_ELLIPSOID = 15164,
    IDC_VIEW_ELLIPSOID_NAME = 1352,
    IDC_VIEW_SEMI_MAJOR = 1357,
    IDC_VIEW_FLATTENING = 1362,
    IDC_VIEW_CENTRAL_MERIDIAN = 1376,
    IDC_VIEW_X_CONSTANT = 1380,
    IDC_VIEW_Y_CONSTANT = 1384,
    IDC_VIEW_SCALE = 1391,
    IDC_VIEW_PROJECTION_HEIGHT = 1396,
    IDC_VIEW_BASE_LATITUDE = 1401,
};

// geodesy/ui/CViewFourParamPage.h.
enum : UINT {
    IDD_VIEW_FOUR_PARAM = 15166,
    IDC_VIEW_CORRECTION_X = 1402,
    IDC_VIEW_CORRECTION_Y = 1407,
    IDC_VIEW_CORRECTION_H = 1415,
    IDC_VIEW_FOUR_USED = 1420,
    IDC_VIEW_FOUR_DX = 1424,
    IDC_VIEW_FOUR_DY = 1429,
    IDC_VIEW_FOUR_ROTATION = 1435,
    IDC_VIEW_FOUR_SCALE = 1442,
};

// geodesy/ui/CViewHeightFitPage.h.
enum : UINT {
    IDD_VIEW_HEIGHT_FIT = 15167,
    IDC_VIEW_FIT_USED = 1484,
    IDC_VIEW_FIT_A0 = 1489,
    IDC_VIEW_FIT_A1 = 1492,
    // The coefficients are unevenly spaced (1489, 1492, 1497, 1501), and X0 and Y0 lie far below
    // them, so no id on this page can be computed from another.
    IDC_VIEW_FIT_A2 = 1497,
    IDC_VIEW_FIT_A3 = 1501,
    IDC_VIEW_FIT_A4 = 1504,
    IDC_VIEW_FIT_A5 = 1509,
    IDC_VIEW_FIT_X0 = 1081,
    IDC_VIEW_FIT_Y0 = 1082,
};

// geodesy/ui/CViewSevenParamPage.h.
enum : UINT {
    IDD_VIEW_SEVEN_PARAM = 15168,
    IDC_VIEW_SEVEN_USED = 1448,
    IDC_VIEW_SEVEN_DX = 1452,
    IDC_VIEW_SEVEN_DY = 1458,
    IDC_VIEW_SEVEN_DZ = 1462,
    IDC_VIEW_SEVEN_RX = 1468,
    IDC_VIEW_SEVEN_RY = 1474,
    IDC_VIEW_SEVEN_RZ = 1478,
    IDC_VIEW_SEVEN_SCALE = 1481,
};
