// Korvel's resource ids of the tower-foundation stake-out screen and its dialogs, with the program's own
// numbers.
#pragma once

#include "korvel/res/KorvelStakeoutResource.h"

// CTowerStakeoutDlg (korvel/stakeout/CTowerStakeoutDlg.h): the tower stake-out screen.
struct TowerStakeoutDlgIds : StakeScreenIds {
    static constexpr UINT IDD = 145;
    static constexpr int IDC_TOWER_VIEW = 1060;
    static constexpr int IDC_ADD_PEG = 1061;
    static constexpr int IDC_ADD_TOWER = 1062;
    static constexpr int IDC_DEFLECTION = 1063;
    static constexpr int IDC_DISTANCE_HEIGHT = 1064;
    static constexpr int IDC_STAKE_FILE = 1070;
    static constexpr int IDC_SETTINGS = 1074;
    // The value fields.
    static constexpr int IDC_NAME = 1002;
    // 1004, 1052 and 1053 keep the names they have in LineSurveyDlgIds, but 1054 to 1058 do not:
    // 1057 is the distance here and IDC_TOOL_DEFLECTION there.
    static constexpr int IDC_STATUS = 1004;
    static constexpr int IDC_AZIMUTH = 1058;
    static constexpr int IDC_DISTANCE = 1057;
    // The label of a middle field lies 61 above its value: 1054 and 1115, 1055 and 1116, 1056 and
    // 1117. The value and its label have to change together when the target kind changes, or the
    // title no longer fits the number below it.
    static constexpr int IDC_MIDDLE1 = 1054;
    static constexpr int IDC_MIDDLE2 = 1055;
    static constexpr int IDC_MIDDLE3 = 1056;
    static constexpr int IDC_HR = 1052;
    static constexpr int IDC_VR = 1053;
    static constexpr int IDC_CENTRE = 1065;
    static constexpr int IDC_HORIZONTAL = 1066;
    static constexpr int IDC_HEIGHT_DIFF = 1067;
    // The labels of the middle column, retitled by the target kind.
    static constexpr int IDC_MIDDLE1_LABEL = 1115;
    static constexpr int IDC_MIDDLE2_LABEL = 1116;
    static constexpr int IDC_MIDDLE3_LABEL = 1117;
};

// CTowerViewDlg (korvel/stakeout/TowerStakeoutDialogs.h): "塔基查看".
struct TowerViewDlgIds {
    static constexpr UINT IDD = 154;
    static constexpr int IDC_TOWERS = 1060;
    static constexpr int IDC_POINTS = 1079;
    static constexpr int IDC_DELETE = 1101;
    // 3 and 4 are also the Windows values of IDABORT and IDRETRY. They differ from IDOK (1) and
    // IDCANCEL (2), so the four stay distinct as button ids.
    static constexpr int IDC_POINT_STAKE = 3;
    static constexpr int IDC_LINE_STAKE = 4;
};

// CAddPegDlg (korvel/stakeout/TowerStakeoutDialogs.h): "加桩".
struct AddPegDlgIds {
    static constexpr UINT IDD = 157;
    static constexpr int IDC_PEG_NAME = 1018;
    static constexpr int IDC_INTERVAL = 1019;
    static constexpr int IDC_NAME = 1020;
    static constexpr int IDC_X = 1021;
    // 1022 and 1023 are skipped after IDC_X, so the three coordinates cannot be addressed as a
    // run.
    static constexpr int IDC_Y = 1024;
    static constexpr int IDC_H = 1025;
    static constexpr int IDC_CODE = 1026;
    static constexpr int IDC_MILEAGE = 1027;
};

// The tower screen's "计算提示" (CCalcResultDlg of korvel/stakeout/SurveyDialogs.h on this template): twelve
// lines of text.
struct TowerCalcResultDlgIds {
    static constexpr UINT IDD = 159;
    // The twelve lines end at 1094, two past the ten of CalcResultDlgIds, which start at the same
    // 1083. The count has to come from the struct that belongs to the template in use.
    static constexpr int IDC_LINE_FIRST = 1083;
    static constexpr int kLines = 12;
};

// CStakeTargetDlg (korvel/stakeout/TowerStakeoutDialogs.h): "放样".
struct StakeTargetDlgIds {
    static constexpr UINT IDD = 160;
    static constexpr int IDC_CENTRE = 1018;
    static constexpr int IDC_MILEAGE = 1019;
    static constexpr int IDC_NAME = 1020;
    // The coordinate ids rise in the order height, y, x and leave gaps: 1032, 1034, 1036.
    static constexpr int IDC_H = 1032;
    static constexpr int IDC_Y = 1034;
    static constexpr int IDC_X = 1036;
    static constexpr int IDC_QUESTION = 1040;
    static constexpr int IDC_CODE = 1046;
};

// CTowerSettingsDlg (korvel/stakeout/TowerStakeoutDialogs.h): "设置".
struct TowerSettingsDlgIds {
    static constexpr UINT IDD = 15272;
    // The limits, sound, plumb and count ids equal those of SurveySettingsDlgIds, but the
    // show-recorded id is 1019 here against 1029 there, and the view mode 1093 against 1092.
    static constexpr int IDC_SHOW_ALL = 1018;
    static constexpr int IDC_SHOW_RECORDED = 1019;
    static constexpr int IDC_MIN = 1020;
    static constexpr int IDC_MAX = 1021;
    static constexpr int IDC_SOUND = 1022;
    static constexpr int IDC_PLUMB = 1034;
    static constexpr int IDC_COUNT = 1045;
    static constexpr int IDC_SHOW_STAKES = 1080;
    static constexpr int IDC_SHOW_TOWERS = 1081;
    static constexpr int IDC_VIEW_MODE = 1093;
    static constexpr int IDC_EIGHT_MODE = 1129;
};
