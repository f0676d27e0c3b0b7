// Korvel's resource ids of the power-line survey screen and its dialogs, with the program's own numbers.
#pragma once

#include "korvel/res/KorvelStakeoutResource.h"

// CLineSurveyDlg (korvel/survey/CLineSurveyDlg.h): the power-line survey screen.
struct LineSurveyDlgIds : StakeScreenIds {
    // A number has meaning within one dialog only: 1054 is IDC_DX here but IDC_MIDDLE1 on the
    // tower screen. A constant taken from another dialog's struct still compiles and then
    // addresses a different control, so qualify an id with the struct of the dialog in use.
    static constexpr UINT IDD = 144;
    static constexpr int IDC_OFFSET_DIRECTION = 1138;
    static constexpr int IDC_LIBRARY = 1071;
    static constexpr int IDC_SETTINGS = 1072;
    static constexpr int IDC_OFFSET_LINE = 1128;
    // The tool ids do not form one run: 1051 stands apart from 1056 to 1059, and 1052 to 1055
    // belong to IDC_HR, IDC_VR, IDC_DX and IDC_DY. A message range from 1051 to 1059 would catch
    // those four as well.
    static constexpr int IDC_TOOL_OFFSET = 1051;
    static constexpr int IDC_TOOL_DISTANCE = 1056;
    static constexpr int IDC_TOOL_DEFLECTION = 1057;
    static constexpr int IDC_TOOL_BISECTOR = 1058;
    static constexpr int IDC_TOOL_CHAIN = 1059;
    static constexpr int IDC_LINE_NAME = 1076;
    static constexpr int IDC_DX = 1054;
    static constexpr int IDC_DY = 1055;
    static constexpr int IDC_OFFSET = 1077;
    static constexpr int IDC_START_DISTANCE = 1078;
    static constexpr int IDC_END_DISTANCE = 1079;
    static constexpr int IDC_STATUS = 1004;
    static constexpr int IDC_HR = 1052;
    static constexpr int IDC_VR = 1053;
    static constexpr int IDC_MILEAGE = 1081;
    static constexpr int IDC_INTERVAL = 1046;
    static constexpr int IDC_HEIGHT_DIFF = 1045;
};

// The survey line library "电力线勘测库" (korvel/stakeout/CStakeLineLibDlg.h, survey kind): the same buttons
// as the stake-out line library.
struct SurveyLineLibDlgIds : StakeLineLibDlgIds {
    // Hides whatever IDD the base has, while the button ids still come from StakeLineLibDlgIds.
    // Template 150 therefore has to give its buttons the same numbers.
    static constexpr UINT IDD = 150;
};

// CSurveyLineEditDlg (korvel/stakeout/CStakeLineLibDlg.h): "增加", "编辑", "插入" of the survey line library.
struct SurveyLineEditDlgIds {
    static constexpr UINT IDD = 152;
    // An end id cannot be had by adding one step to its start id: name, x, y and height lie 7
    // apart (1018 and 1025), but the codes only 5 (1024 and 1029), because 1022 and 1023 are
    // skipped.
    static constexpr int IDC_START_NAME = 1018;
    static constexpr int IDC_START_X = 1019;
    static constexpr int IDC_START_Y = 1020;
    static constexpr int IDC_START_H = 1021;
    static constexpr int IDC_START_CODE = 1024;
    static constexpr int IDC_END_NAME = 1025;
    static constexpr int IDC_END_X = 1026;
    static constexpr int IDC_END_Y = 1027;
    static constexpr int IDC_END_H = 1028;
    static constexpr int IDC_END_CODE = 1029;
    static constexpr int IDC_MILEAGE = 1047;
    static constexpr int IDC_PICK_START = 1048;
    static constexpr int IDC_PICK_END = 1049;
    static constexpr int IDC_DEFLECT = 1205;
};

// CDirOffsetDlg (korvel/survey/SurveyOffsetDlgs.h): "偏移存储(当前放线方向)".
struct DirOffsetDlgIds {
    static constexpr UINT IDD = 15281;
    static constexpr int IDC_DISTANCE = 1131;
    static constexpr int IDC_HEIGHT_DIFF = 1135;
    static constexpr int IDC_AZIMUTH = 1095;
    static constexpr int IDC_FORWARD = 1137;
    static constexpr int IDC_BACKWARD = 1138;
};

// COffsetAlongLineDlg (korvel/survey/SurveyOffsetDlgs.h): "偏移存储(线方向)".
struct OffsetAlongLineDlgIds : SurveyLineEditDlgIds {
    // Read through this struct, IDD is 167 and not the inherited 152. The start, end, mileage and
    // pick ids come from the base, so changing one there changes the control that is looked up in
    // both dialogs.
    static constexpr UINT IDD = 167;
    static constexpr int IDC_DISTANCE = 1131;
    static constexpr int IDC_HEIGHT_DIFF = 1135;
    // The four placement ids cannot be handled as the range 1130 to 1134, since 1131 inside it is
    // IDC_DISTANCE.
    static constexpr int IDC_BEFORE_END = 1130;
    static constexpr int IDC_BEHIND_END = 1132;
    static constexpr int IDC_BEFORE_START = 1133;
    static constexpr int IDC_BEHIND_START = 1134;
    static constexpr int IDC_LIBRARY = 1129;
};

// CSurveySettingsDlg (korvel/stakeout/SurveyDialogs.h): "设置".
struct SurveySettingsDlgIds {
    static constexpr UINT IDD = 15276;
    static constexpr int IDC_MIN = 1020;
    static constexpr int IDC_MAX = 1021;
    static constexpr int IDC_SOUND = 1022;
    static constexpr int IDC_INTERVAL_PROMPT = 1147;
    static constexpr int IDC_INTERVAL = 1148;
    static constexpr int IDC_PLUMB = 1034;
    static constexpr int IDC_SHOW_ANGLE = 1149;
    static constexpr int IDC_SHOW_ALL_LINES = 1028;
    static constexpr int IDC_SHOW_RECORDED = 1029;
    static constexpr int IDC_COUNT = 1045;
    // The radios take 1140 to 1146 and IDC_INTERVAL_PROMPT follows at 1147, so an eighth format
    // could not simply take the next number.
    static constexpr int IDC_FORMAT = 1140; // first of the seven format radios
    static constexpr int IDC_VIEW_MODE = 1092;
    static constexpr int IDC_SPECIFIED_SHOW = 1122;
    static constexpr int IDC_SPECIFIED = 1124;
};

// CSpecifiedPointDlg (korvel/stakeout/SurveyDialogs.h): "指定点坐标".
struct SpecifiedPointDlgIds {
    static constexpr UINT IDD = 15286;
    static constexpr int IDC_NAME = 1045;
    static constexpr int IDC_NORTH = 1010;
    static constexpr int IDC_EAST = 1011;
    static constexpr int IDC_HEIGHT = 1012;
    static constexpr int IDC_PICK = 1038;
};

// CBisectorDlg (korvel/stakeout/SurveyDialogs.h): "计算角平分线".
struct BisectorDlgIds {
    static constexpr UINT IDD = 161;
    // Names and coordinates run in step: point n has its name at 1095 + n and its coordinates at
    // 1098 + n, so point 2 uses 1097 and 1100. 1095 itself is IDC_OUTER.
    static constexpr int IDC_NAME1 = 1096;
    static constexpr int IDC_NAME2 = 1097;
    static constexpr int IDC_NAME3 = 1098;
    static constexpr int IDC_COORD1 = 1099;
    static constexpr int IDC_COORD2 = 1100;
    static constexpr int IDC_COORD3 = 1101;
    static constexpr int IDC_INNER = 1103;
    static constexpr int IDC_INNER_ANGLE = 1102;
    static constexpr int IDC_INNER_NAME = 1018;
    static constexpr int IDC_INNER_LENGTH = 1019;
    static constexpr int IDC_OUTER = 1095;
    static constexpr int IDC_OUTER_ANGLE = 1104;
    static constexpr int IDC_OUTER_NAME = 1020;
    static constexpr int IDC_OUTER_LENGTH = 1021;
};

// CCalcResultDlg (korvel/stakeout/SurveyDialogs.h): "计算提示".
struct CalcResultDlgIds {
    static constexpr UINT IDD = 15274;
    static constexpr int IDC_LINE_FIRST = 1083; // ten lines, 1083 to 1092
    // A count, not a control id. The last line is 1083 + 10 - 1 = 1092, and a larger count would
    // run on to ids outside the ten lines.
    static constexpr int kLines = 10;
};

// CStakeNextLineDlg (korvel/stakeout/SurveyDialogs.h): "放样".
struct StakeNextLineDlgIds {
    static constexpr UINT IDD = 15275;
    static constexpr int IDC_MESSAGE = 1040;
    static constexpr int IDC_START_NAME = 1049;
    // Both code ids lie 60 above their name ids (1049 and 1109, 1054 and 1114). The coordinates
    // run from 1087 to 1090 as start x, start y, end x, end y.
    static constexpr int IDC_START_CODE = 1109;
    static constexpr int IDC_START_X = 1087;
    static constexpr int IDC_START_Y = 1088;
    static constexpr int IDC_END_NAME = 1054;
    static constexpr int IDC_END_CODE = 1114;
    static constexpr int IDC_END_X = 1089;
    static constexpr int IDC_END_Y = 1090;
    static constexpr int IDC_MILEAGE = 1028;
    static constexpr int IDC_LENGTH = 1082;
    static constexpr int IDC_AZIMUTH = 1095;
};

// CDeflectPointDlg (korvel/stakeout/SurveyDialogs.h): "计算偏转点(微导功能)".
struct DeflectPointDlgIds {
    static constexpr UINT IDD = 213;
    static constexpr int IDC_START_NAME = 1030;
    static constexpr int IDC_START_X = 1031;
    static constexpr int IDC_START_Y = 1032;
    // No single step leads from the start ids to the end ids: the name moves by 4 (1030 to 1034),
    // x and y by 6.
    static constexpr int IDC_END_NAME = 1034;
    static constexpr int IDC_END_X = 1037;
    static constexpr int IDC_END_Y = 1038;
    static constexpr int IDC_ANGLE = 1095;
    static constexpr int IDC_DISTANCE = 1028;
    static constexpr int IDC_LEFT = 1078;
    static constexpr int IDC_RIGHT = 1090;
    static constexpr int IDC_PICK_START = 1046;
    static constexpr int IDC_PICK_END = 1048;
};
