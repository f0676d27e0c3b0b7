// Korvel's resource ids of the stake-out screens and their dialogs, with the program's own numbers.
#pragma once

#include "platform/Types.h"

// The buttons both stake-out screens have at the same place (korvel/screen/CStakeScreenDlg.h).
struct StakeScreenIds {
    // These numbers are inherited by PointStakeoutDlgIds and LineStakeoutDlgIds, so neither may
    // give one of them to a control of its own. Reusing a name there would hide the one here
    // without a compile error, and code written against this base would still use the old number.
    static constexpr int IDC_DRAWING = 1001;
    static constexpr int IDC_ZOOM_IN = 1018;
    static constexpr int IDC_ZOOM_OUT = 1019;
    static constexpr int IDC_ZOOM_WINDOW = 1020;
    static constexpr int IDC_FIT = 1021;
    static constexpr int IDC_STORE = 1022;
    static constexpr int IDC_RECEIVER_INFO = 1024;
    static constexpr int IDC_POINT_VIEW = 1025;
    static constexpr int IDC_CLOSE = 1027;
};

// CPointStakeoutDlg (korvel/stakeout/CPointStakeoutDlg.h): the point stake-out screen.
struct PointStakeoutDlgIds : StakeScreenIds {
    // Dialog numbers share one space across all the structs here, so a new IDD must differ from
    // each of the others. Control numbers need to be unique just within their own dialog.
    static constexpr UINT IDD = 15256;
    static constexpr int IDC_NAME = 1002;
    static constexpr int IDC_STATUS = 1004;
    static constexpr int IDC_AZIMUTH = 1058;
    static constexpr int IDC_DISTANCE = 1057;
    static constexpr int IDC_DX = 1054;
    static constexpr int IDC_DY = 1055;
    static constexpr int IDC_DH = 1056;
    static constexpr int IDC_HR = 1052;
    static constexpr int IDC_VR = 1053;
    // The library and settings buttons are 1046 and 1047 here but 1064 and 1065 on the line
    // screen. That is why they are not in StakeScreenIds, and shared code can't reach them through
    // that base.
    static constexpr int IDC_LIBRARY = 1046;
    static constexpr int IDC_SETTINGS = 1047;
};

// CPointStakeoutSettingsDlg (korvel/stakeout/PointStakeoutDialogs.h): "设置".
struct PointStakeoutSettingsDlgIds {
    static constexpr UINT IDD = 151;
    // 1018 to 1022 are also the zoom, fit and store buttons of the screen. The same number means
    // another control here, so an id must be taken from the struct of the dialog that owns the
    // window.
    static constexpr int IDC_SHOW_ALL = 1018;
    static constexpr int IDC_SHOW_RECORDED = 1019;
    static constexpr int IDC_MIN = 1020;
    static constexpr int IDC_MAX = 1021;
    static constexpr int IDC_SOUND = 1022;
    static constexpr int IDC_COUNT = 1045;
    static constexpr int IDC_VIEW_MODE = 1093;
};

// CPointStakeoutPromptDlg (korvel/stakeout/PointStakeoutDialogs.h): "点放样提示".
struct PointStakeoutPromptDlgIds {
    static constexpr UINT IDD = 15266;
    static constexpr int IDC_NAME = 1018;
    // The code field has 1019, between the name and the coordinates, and X, Y and H run from 1025
    // to 1027. In StakeEditDlgIds 1019 is X and 1025 the mileage, so the two sets can't be
    // swapped.
    static constexpr int IDC_CODE = 1019;
    static constexpr int IDC_X = 1025;
    static constexpr int IDC_Y = 1026;
    static constexpr int IDC_H = 1027;
    static constexpr int IDC_MESSAGE = 1077;
};

// CStakePointLibDlg (korvel/stakeout/CStakePointLibDlg.h): "放样点库".
struct StakePointLibDlgIds {
    static constexpr UINT IDD = 149;
    // A bitmap resource and not a control: it is numbered apart from the IDC_ values and, like
    // IDD, is a UINT.
    static constexpr UINT IDB_ROW_IMAGE = 131;
    static constexpr int IDC_LIST = 1000;
    static constexpr int IDC_PATH = 1018;
    static constexpr int IDC_ADD = 1039;
    static constexpr int IDC_EDIT = 1060;
    static constexpr int IDC_INSERT = 1042;
    static constexpr int IDC_DELETE = 1062;
    static constexpr int IDC_CLEAR = 1043;
    // 1003 opens here but adds in StakeLineLibDlgIds, and 1022 saves here where that dialog has
    // 1021. Handlers copied between the two libraries need their own struct's ids.
    static constexpr int IDC_OPEN = 1003;
    static constexpr int IDC_SAVE = 1022;
    static constexpr int IDC_EXPORT = 1066;
};

// CLineStakeoutDlg (korvel/stakeout/CLineStakeoutDlg.h): the line stake-out screen.
struct LineStakeoutDlgIds : StakeScreenIds {
    static constexpr UINT IDD = 15257;
    static constexpr int IDC_LINE_NAME = 1076;
    // DX, DY, HR, VR and the status have the same numbers as on the point screen, but each struct
    // declares them itself, so a change in one doesn't reach the other.
    static constexpr int IDC_DX = 1054;
    static constexpr int IDC_DY = 1055;
    static constexpr int IDC_OFFSET = 1077;
    static constexpr int IDC_START_DISTANCE = 1078;
    static constexpr int IDC_END_DISTANCE = 1079;
    static constexpr int IDC_STATUS = 1004;
    static constexpr int IDC_HR = 1052;
    static constexpr int IDC_VR = 1053;
    static constexpr int IDC_MILEAGE = 1081;
    static constexpr int IDC_LIBRARY = 1064;
    static constexpr int IDC_SETTINGS = 1065;
};

// CLineStakeoutSettingsDlg (korvel/stakeout/LineStakeoutDialogs.h): "设置".
struct LineStakeoutSettingsDlgIds {
    static constexpr UINT IDD = 15149;
    static constexpr int IDC_MIN = 1020;
    static constexpr int IDC_MAX = 1021;
    static constexpr int IDC_SOUND = 1022;
    // The minimum, maximum, sound, count and view mode match the numbers in
    // PointStakeoutSettingsDlgIds, while the two show choices differ: 1028 and 1029 here against
    // 1018 and 1019 there.
    static constexpr int IDC_SHOW_ALL_LINES = 1028;
    static constexpr int IDC_SHOW_RECORDED = 1029;
    static constexpr int IDC_PLUMB = 1034;
    static constexpr int IDC_COUNT = 1045;
    static constexpr int IDC_VIEW_MODE = 1093;
    static constexpr int IDC_INTERVAL_PROMPT = 1147;
    static constexpr int IDC_INTERVAL = 1148;
};

// CLineStakeoutPromptDlg (korvel/stakeout/LineStakeoutDialogs.h): "线放样提示".
struct LineStakeoutPromptDlgIds {
    static constexpr UINT IDD = 15193;
    static constexpr int IDC_MESSAGE = 1077;
    // The end fields are at no fixed distance from the start fields: the name goes from 1049 to
    // 1054, five on, but X goes from 1087 to 1089, two on. Address each by its name and don't
    // compute one from the other.
    static constexpr int IDC_START_NAME = 1049;
    static constexpr int IDC_START_X = 1087;
    static constexpr int IDC_START_Y = 1088;
    static constexpr int IDC_START_H = 1108;
    static constexpr int IDC_START_CODE = 1109;
    static constexpr int IDC_END_NAME = 1054;
    static constexpr int IDC_END_X = 1089;
    static constexpr int IDC_END_Y = 1090;
    static constexpr int IDC_END_H = 1113;
    static constexpr int IDC_END_CODE = 1114;
    static constexpr int IDC_MILEAGE = 1052;
};

// CStakeLineLibDlg (korvel/stakeout/CStakeLineLibDlg.h): "放样线坐标库", with its add and edit dialogs.
struct StakeLineLibDlgIds {
    static constexpr UINT IDD = 15145;
    static constexpr int IDC_LIST = 1000;
    static constexpr int IDC_PATH = 1020;
    // The button numbers have gaps and are not in the order of the list: 1003, 1004, 1006, 1008,
    // 1009, 1017 and 1021. A range over them would take in numbers that belong to no control named
    // here.
    static constexpr int IDC_ADD = 1003;
    static constexpr int IDC_DELETE = 1004;
    static constexpr int IDC_EDIT = 1006;
    static constexpr int IDC_OPEN = 1008;
    static constexpr int IDC_CLEAR = 1009;
    static constexpr int IDC_INSERT = 1017;
    static constexpr int IDC_SAVE = 1021;
};

// One set of control ids serves two dialog templates, IDD_ADD and IDD_EDIT, so a control added to
// or renumbered in one template must be changed in the other too. The end coordinates are three
// above the start ones, 1010 to 1013 for X, but names and codes don't follow that step.
struct StakeLineEditDlgIds {
    static constexpr UINT IDD_ADD = 15146;
    static constexpr UINT IDD_EDIT = 15147;
    static constexpr int IDC_START_NAME = 1045;
    static constexpr int IDC_START_X = 1010;
    static constexpr int IDC_START_Y = 1011;
    static constexpr int IDC_START_H = 1012;
    static constexpr int IDC_START_CODE = 1046;
    static constexpr int IDC_END_NAME = 1054;
    static constexpr int IDC_END_X = 1013;
    static constexpr int IDC_END_Y = 1014;
    static constexpr int IDC_END_H = 1015;
    static constexpr int IDC_END_CODE = 1114;
    static constexpr int IDC_MILEAGE = 1052;
    static constexpr int IDC_PICK_START = 1050;
    static constexpr int IDC_PICK_END = 1055;
};

// CTowerCalcDlg (korvel/stakeout/CTowerCalcDlg.h): "桩基计算". The handheld numbers it 153, which the shared
// automatic-store dialog holds in this build.
struct TowerCalcDlgIds {
    static constexpr UINT IDD = 15153;
    static constexpr int IDC_CENTRE_NAME = 1045;
    static constexpr int IDC_LENGTH = 1082;
    // X, Y and H run downwards by two, 1036, 1034 and 1032, so counting up from X doesn't reach Y.
    static constexpr int IDC_CENTRE_X = 1036;
    static constexpr int IDC_CENTRE_Y = 1034;
    static constexpr int IDC_CENTRE_H = 1032;
    static constexpr int IDC_CENTRE_CODE = 1046;
    static constexpr int IDC_POINTS = 1060;
    static constexpr int IDC_COMPUTE = 1205;
};

// CStakeLibraryDlg (korvel/stakeout/CStakeLibraryDlg.h): "电力线库".
struct StakeLibraryDlgIds {
    static constexpr UINT IDD = 155;
    // 1060 is the list here, the edit button in StakePointLibDlgIds and the points control in
    // TowerCalcDlgIds.
    static constexpr int IDC_LIST = 1060;
    static constexpr int IDC_FILE_NAME = 1018;
    static constexpr int IDC_IMPORT = 1077;
    // The add button lies outside the run from 1070 to 1074 that holds edit, insert, delete, clear
    // and save, so a handler range over that run misses it.
    static constexpr int IDC_ADD = 1076;
    static constexpr int IDC_EDIT = 1070;
    static constexpr int IDC_INSERT = 1071;
    static constexpr int IDC_DELETE = 1072;
    static constexpr int IDC_CLEAR = 1073;
    static constexpr int IDC_SAVE = 1074;
};

// CStakeEditDlg (korvel/stakeout/CStakeLibraryDlg.h): "增加", "编辑" or "插入" of one stake.
struct StakeEditDlgIds {
    static constexpr UINT IDD = 156;
    // The icon resource, 176, is a different thing from the control IDC_PICK, 1078; passing one
    // where the other is wanted compiles, as both are plain integers.
    static constexpr UINT IDI_PICK = 176;
    static constexpr int IDC_PICK = 1078;
    static constexpr int IDC_NAME = 1018;
    static constexpr int IDC_X = 1019;
    static constexpr int IDC_Y = 1020;
    static constexpr int IDC_H = 1021;
    // Name, X, Y and H are consecutive from 1018 to 1021, but the code jumps to 1024, so a loop
    // over the fields can't run on past H.
    static constexpr int IDC_CODE = 1024;
    static constexpr int IDC_MILEAGE = 1025;
};
