// Resource ids of the point storage and point library dialogs in points/ui, with the handheld's own numbers.
// The ids of one dialog form a struct that the class takes as a base, so that the class names them as its
// own.
#pragma once

#include "platform/Types.h"

// points/ui/CAutoStoreDlg.h.
enum : UINT {
    // These enums are unscoped, so each name has to be unique wherever the header is included,
    // while a control's number has to be unique only within its own dialog. That is why numbers
    // return below under other names.
    IDD_AUTO_STORE = 153,
    IDC_AUTO_START_NAME = 1089,
    IDC_AUTO_CODE = 1090,
    IDC_AUTO_ANT_HEIGHT = 1091,
    // The three antenna buttons are 1534, 1538 and 1540, here and in the other dialogs that have
    // them. The gaps mean that adding 0, 1 or 2 to the first does not reach the others.
    IDC_AUTO_ANT_VERTICAL = 1534,
    IDC_AUTO_ANT_SLANT = 1538,
    IDC_AUTO_ANT_POLE = 1540,
    IDC_AUTO_START = 1092,
    IDC_AUTO_STOP = 1093,
    IDC_AUTO_COUNT = 1088,
};

// points/ui/CControlPointDlgs.h.
enum : UINT {
    IDD_ADD_KNOWN_POINT = 104,
    IDD_ADD_SOURCE_POINT = 15122,
    IDD_SOURCE_COORD = 15191,
    IDD_EDIT_CONTROL_POINT = 15253,
    IDD_GEODETIC_INPUT = 15192,
    IDD_CARTESIAN_INPUT = 15252,

    IDC_CP_PICK_GRAPHIC = 1444,
    IDC_CP_PICK_LIBRARY = 1375,
    IDC_CP_PICK_KNOWN = 1439,
    IDC_CP_NAME = 1413,
    IDC_CP_KNOWN_X = 1059,
    IDC_CP_KNOWN_Y = 1065,
    IDC_CP_KNOWN_H = 1072,
    // The numbers fall from X to H (1370, 1360, 1350), so a loop counting up from X would miss Y
    // and H.
    IDC_CP_SOURCE_X = 1370,
    IDC_CP_SOURCE_Y = 1360,
    IDC_CP_SOURCE_H = 1350,

    IDC_SOURCE_CURRENT = 1121,
    IDC_SOURCE_BASE = 1122,
    IDC_SOURCE_GEODETIC = 1123,
    IDC_SOURCE_CARTESIAN = 1124,

    IDC_SC_ANTENNA = 1423,
    IDC_SC_X = 240,
    IDC_SC_Y = 1428,
    IDC_SC_H = 1433,
    IDC_SC_VERTICAL = 1534,
    IDC_SC_SLANT = 1538,
    IDC_SC_POLE = 1540,

    IDC_GEO_INPUT_PICK = 1153,
    // Same three numbers as the source coordinates above, in another dialog.
    IDC_GEO_INPUT_B = 1370,
    IDC_GEO_INPUT_L = 1360,
    IDC_GEO_INPUT_H = 1350,

    IDC_XYZ_X = 1366,
    IDC_XYZ_Y = 1355,
    IDC_XYZ_Z = 1201,

    // Icons are numbered apart from dialogs and controls, so these need to differ from other icons
    // only.
    IDI_PICK_LIBRARY = 182,
    IDI_PICK_GRAPHIC = 186,
};

// points/ui/CCoordLibraryDlg.h.
enum : UINT {
    IDD_COORD_LIBRARY = 15131,
    // IDB_SURVEY_STATES below is 109 too, so within one program both names load the same bitmap.
    // Images 0 and 1 are used under this name and 2 to 4 under the other; an image put in or taken
    // out in front shifts all that follow. With 16-pixel images, number 2 starts at pixel 32.
    IDB_POINT_KINDS = 109, // 16-pixel images: 0 known point, 1 source point
};

// points/ui/CCoordLibraryDlg.h.
enum : UINT {
    IDD_LIBRARY_ADD_POINT = 15128,
    IDD_LIBRARY_EDIT_POINT = 105,
    IDC_LIBRARY_POINT_NAME = 1413,
    IDC_LIBRARY_POINT_X = 1059,
    IDC_LIBRARY_POINT_Y = 1065,
    IDC_LIBRARY_POINT_H = 1072,
    IDC_LIBRARY_POINT_CODE = 1418,
    // 1439 is IDC_CP_PICK_KNOWN in the control point dialogs, while IDC_CP_PICK_LIBRARY is 1375:
    // the constants of the two sets cannot stand in for each other.
    IDC_LIBRARY_POINT_PICK_LIBRARY = 1439,
    IDC_LIBRARY_POINT_PICK_MAP = 1444,
    IDC_LIBRARY_POINT_BASE = 1206,
};

// points/ui/CGeoLibraryDlg.h.
enum : UINT {
    IDD_GEO_LIBRARY = 15202,
    IDD_GEO_ADD_POINT = 15205,
    IDD_GEO_EDIT_POINT = 15203,
    IDC_GEO_POINT_NAME = 1413,
    IDC_GEO_POINT_LATITUDE = 1370,
    IDC_GEO_POINT_LONGITUDE = 1360,
    IDC_GEO_POINT_HEIGHT = 1350,
    IDC_GEO_POINT_CODE = 1418,
    IDD_FILE_OPEN_MODE = 15188,
    IDC_OPEN_MODE_OVERWRITE = 1399,
    IDC_OPEN_MODE_APPEND = 1378,
};

// points/ui/COffsetStoreDlg.h.
enum : UINT {
    IDD_OFFSET_STORE = 235,
    IDC_OFFSET_STATE = 1177,
    IDC_OFFSET_NAME = 1168,
    IDC_OFFSET_CODE = 1169,
    IDC_OFFSET_ANT_HEIGHT = 1170,
    IDC_OFFSET_DISTANCE = 1178,
    IDC_OFFSET_ANGLE = 1179,
    IDC_OFFSET_VERTICAL = 1180,
    IDC_OFFSET_HRMS = 1181,
    IDC_OFFSET_VRMS = 1182,
    IDC_OFFSET_DIR_NORTH = 1546,
    IDC_OFFSET_DIR_REFERENCE = 1573,
    IDC_OFFSET_PICK = 1183,
    IDC_OFFSET_REF_NAME = 1058,
    IDI_OFFSET_DIALOG = 103, // the program's icon
};

// points/ui/CPointFindDlg.h.
enum : UINT {
    IDD_LIBRARY_FIND = 207,
    IDD_GEO_FIND = 15204,
    IDC_FIND_TEXT = 1413,
    IDC_FIND_LIST = 1486,
    IDC_FIND_X = 1366,
    IDC_FIND_Y = 1355,
    IDC_FIND_H = 1345,
    IDC_FIND_CODE = 1418,
    IDC_FIND_SEARCH = 1445,
};

// CPointStoreDlg (points/ui/CPointStoreDlg.h). Its controls are a struct: Korvel's storage dialogs name
// theirs alike.
constexpr UINT IDD_POINT_STORE = 238;
// Holds nothing but the enum, so as a base it adds no data to a class. Code outside such a class
// has to write PointStoreDlgIds:: before the names.
struct PointStoreDlgIds {
    enum : UINT {
        IDC_STORE_NAME = 1168,
        IDC_STORE_CODE = 1169,
        IDC_STORE_ANT_HEIGHT = 1170,
        IDC_STORE_ANT_VERTICAL = 1534,
        IDC_STORE_ANT_SLANT = 1538,
        IDC_STORE_ANT_POLE = 1540,
        IDC_STORE_X = 1210,
        IDC_STORE_Y = 1211,
        IDC_STORE_H = 1212,
        IDC_STORE_RANGE_X = 1213,
        IDC_STORE_RANGE_Y = 1214,
        // Breaks the run of 1213 and 1214: the height's range cannot be reached by counting on
        // from IDC_STORE_RANGE_X.
        IDC_STORE_RANGE_H = 1349,
        IDC_STORE_HRMS = 1151,
        IDC_STORE_VRMS = 1152,
        IDC_STORE_NO_HEIGHT = 1319,
        IDC_STORE_NO_MODEL = 1131,
        IDC_STORE_STATE = 1558,
        IDC_STORE_STATUS = 1209,
        IDC_STORE_NUMBER = 1042,
    };
};

// points/ui/CPointStoreDlg.h.
// The averaging timer.
constexpr UINT_PTR IDT_POINT_STORE = 9900;
// Differs from IDT_POINT_STORE so that a window running both timers can tell them apart; setting a
// timer under an id already in use on a window replaces the first one.
constexpr UINT_PTR IDT_AUTO_STORE_COUNT = 9901;

// points/ui/CStoreTypeDlg.h.
enum : UINT {
    IDD_STORE_TYPE = 118,
    IDC_TYPE_NORMAL = 1546,
    IDC_TYPE_OFFSET = 1573,
    IDC_TYPE_AVERAGED = 1499,
    IDC_TYPE_AUTOMATIC = 1033,
    IDC_TYPE_SMOOTH_COUNT = 1079,
    IDC_TYPE_BY_TIME = 1046,
    // Lower than IDC_TYPE_BY_TIME although the template lists it second; a button's place in its
    // radio group follows the template's order, not the numbers.
    IDC_TYPE_BY_DISTANCE = 1040,
    IDC_TYPE_TIME = 1331,
    IDC_TYPE_DISTANCE = 1107,
    IDC_TYPE_CONDITION = 1530,
    IDC_TYPE_SHOW_COUNT = 1412,
    IDC_TYPE_SHOW_NAME = 1149,
    IDC_TYPE_SHOW_ATTRIBUTE = 1150,
    IDC_TYPE_CODE_KEEP = 1157,
    IDC_TYPE_CODE_NAME = 1158,
};

// points/ui/CSurveyPointEditDlg.h.
enum : UINT {
    IDD_SURVEY_POINT_EDIT = 15244,
    IDC_EDIT_POINT_NAME = 1413,
    IDC_EDIT_POINT_CODE = 1418,
    IDC_EDIT_POINT_ANT_HEIGHT = 1524,
};

// points/ui/CSurveyPointLibDlg.h.
enum : UINT {
    IDD_SURVEY_POINT_LIB = 15163,
    IDC_LIB_LIST = 1002,
    IDC_LIB_CODE = 1093,
    IDC_LIB_NAME = 1373,
    IDC_LIB_X = 1366,
    IDC_LIB_Y = 1355,
    IDC_LIB_H = 1345,
    IDC_LIB_EDIT = 1147,
    IDC_LIB_DELETE = 1387,
    IDC_LIB_LEGEND_FIXED = 1701, // the legend's pictures
    IDC_LIB_LEGEND_FLOAT = 1702,
    IDC_LIB_LEGEND_SINGLE = 1703,
    // Image numbers start at 2 because 0 and 1 of the same bitmap are the point kinds.
    IDB_SURVEY_STATES = 109, // 16-pixel images: 2 fixed, 3 float, 4 other solutions
    IDI_SURVEY_FIXED = 177,
    IDI_SURVEY_FLOAT = 178,
    IDI_SURVEY_SINGLE = 179,
};

// points/ui/PointLibraryControls.h.
enum : UINT {
    IDC_POINT_LIB_LIST = 1002,
    IDC_POINT_LIB_ADD = 1022,
    IDC_POINT_LIB_EDIT = 1034,
    IDC_POINT_LIB_DELETE = 1026,
    IDC_POINT_LIB_CLEAR = 1054,
    IDC_POINT_LIB_IMPORT = 1047, // "导入" in the coordinate library, "打开" in the geodetic library
    IDC_POINT_LIB_FIND = 1438,
};

// points/ui/PointStoreDialogs.cpp.
constexpr UINT IDC_STORE_NAME_LABEL = 1120;

// points/ui/PointStoreDialogs.cpp.
constexpr UINT IDC_STORE_CODE_LABEL = 1071;
