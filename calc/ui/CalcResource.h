// The calculators' dialog, page and control ids, with the numbers both programs' calculators use. The ids
// of each dialog or page form a struct that its class takes as a base.
#pragma once

#include "platform/Types.h"

// CAngleCalcDlg (calc/ui/CAngleCalcDlg.h).
struct AngleCalcDlgIds {
    // Template ids must differ between all dialogs and pages, because they are registered in one
    // list. Control ids need to be unique only within their own dialog, and many numbers recur in
    // the structs below.
    static constexpr UINT IDD = 15251;
    // The enum is unscoped, so a class that takes the struct as a base uses the names without a
    // prefix.
    enum : int {
        IDC_NAME1 = 1188,
        IDC_X1 = 1191,
        IDC_Y1 = 1192,
        IDC_H1 = 1198,
        IDC_NAME2 = 1189,
        // The second point's ids are not a fixed step from the first point's, so code has to name
        // them or use a table, as the template does.
        IDC_X2 = 1010,
        IDC_Y2 = 1011,
        IDC_H2 = 1012,
        IDC_VERTEX_NAME = 1194,
        IDC_VERTEX_X = 1195,
        IDC_VERTEX_Y = 1196,
        IDC_VERTEX_H = 1199,
        IDC_ANGLE = 1197,
        IDC_MAX_OFFSET = 1200,
        IDC_PICK1 = 1190,
        IDC_PICK2 = 1193,
        IDC_PICK_VERTEX = 1122,
        IDC_HORIZONTAL = 1015,
        IDC_VERTICAL = 1016,
    };
};

// CLineMidpointDlg (calc/ui/CAngleCalcDlg.h).
struct LineMidpointDlgIds {
    static constexpr UINT IDD = 15260;
    enum : int {
        // The two end points reuse the numbers of the first two points in the angle dialog. Only
        // one of the structs should be a base of any one class, since their names overlap as well.
        IDC_START_NAME = 1188,
        IDC_START_X = 1191,
        IDC_START_Y = 1192,
        IDC_END_NAME = 1189,
        IDC_END_X = 1010,
        IDC_END_Y = 1011,
        IDC_MID_NAME = 1204,
        IDC_MID_X = 1202,
        IDC_MID_Y = 1203,
        IDC_PICK_START = 1190,
        IDC_PICK_END = 1193,
        IDC_COMPUTE = 1205,
        IDC_STORE = 1230,
    };
};

// CInverseCalcDlg (calc/ui/CCogoCalcDlgs.h).
struct InverseCalcDlgIds {
    static constexpr UINT IDD = 15185;
    // The same number is an edit field in the two dialogs above. That is no clash, because a
    // control is looked up within its own dialog.
    static constexpr UINT IDC_TAB = 1010; // the tab control of the input, graph and result pages
};

// CDistIntersectDlg (calc/ui/CCogoCalcDlgs.h).
struct DistIntersectDlgIds {
    static constexpr UINT IDD = 15235;
    // The tab id differs from calculator to calculator, so code shared by them has to receive it
    // as a value.
    static constexpr UINT IDC_TAB = 1119; // the tab control of the input, graph and result pages
};

// CIntersectCalcDlg (calc/ui/CCogoCalcDlgs.h).
struct IntersectCalcDlgIds {
    static constexpr UINT IDD = 15184;
    static constexpr UINT IDC_TAB = 1009; // the tab control of the input, graph and result pages
};

// COffsetPointDlg (calc/ui/CCogoCalcDlgs.h).
struct OffsetPointDlgIds {
    static constexpr UINT IDD = 15183;
    static constexpr UINT IDC_TAB = 1341; // the tab control of the input, graph and result pages
};

// CDeflectOffsetDlg (calc/ui/CCogoCalcDlgs.h).
struct DeflectOffsetDlgIds {
    static constexpr UINT IDD = 15182;
    static constexpr UINT IDC_TAB = 1344; // the tab control of the input, graph and result pages
};

// CForwardCalcDlg (calc/ui/CCogoCalcDlgs.h).
struct ForwardCalcDlgIds {
    static constexpr UINT IDD = 15181;
    static constexpr UINT IDC_TAB = 1405; // the tab control of the input, graph and result pages
};

// CCogoGraphPage (calc/ui/CCogoGraphPage.h).
struct CogoGraphPageIds {
    static constexpr UINT IDD = 15175;
    static constexpr int IDC_MAP = 1012;
    static constexpr int IDC_INFO = 1314;
    // The scale controls and two of the zoom buttons have other numbers in the graphic picker,
    // although both draw the same kind of plan. Shared code must go through the names of the right
    // struct.
    static constexpr int IDC_SCALE_BAR = 1464;
    static constexpr int IDC_SCALE_TEXT = 1470;
    static constexpr int IDC_ZOOM_OUT = 47623;
    static constexpr int IDC_ZOOM_IN = 47624;
    static constexpr int IDC_ZOOM_WINDOW = 47621;
    static constexpr int IDC_ZOOM_ALL = 47617;
};

// CInversePage (calc/ui/CCogoInputPages.h).
struct InversePageIds {
    static constexpr UINT IDD = 15180;
    enum : int {
        // The start point has these five numbers for its name, picks and coordinates on every
        // input page except the line intersection. The end point's numbers are likewise shared by
        // the pages that have one.
        IDC_START_NAME = 1437,
        IDC_START_X = 1567,
        IDC_START_Y = 1570,
        // This is the only input page whose template shows heights; the others pass 0 for them.
        IDC_START_H = 1108,
        IDC_START_LIB = 1439,
        IDC_START_GRAPH = 1444,
        IDC_END_NAME = 1465,
        IDC_END_X = 1572,
        IDC_END_Y = 1575,
        IDC_END_H = 1113,
        IDC_END_LIB = 1469,
        IDC_END_GRAPH = 1475,
        IDC_COMPUTE = 1505,
    };
};

// CForwardPage (calc/ui/CCogoInputPages.h).
struct ForwardPageIds {
    static constexpr UINT IDD = 15176;
    enum : int {
        IDC_START_NAME = 1437,
        IDC_START_LIB = 1439,
        IDC_START_GRAPH = 1444,
        IDC_START_X = 1567,
        IDC_START_Y = 1570,
        IDC_AZIMUTH = 1095,
        IDC_DISTANCE = 1334,
        // On the pages with two known points this number is the end point's name. Here it is the
        // name of the computed point, so code that treats 1465 as an input would be wrong for this
        // page.
        IDC_RESULT_NAME = 1465,
        IDC_COMPUTE = 1505,
    };
};

// CDistIntersectPage (calc/ui/CCogoInputPages.h).
struct DistIntersectPageIds {
    static constexpr UINT IDD = 15236;
    enum : int {
        IDC_START_NAME = 1437,
        IDC_START_LIB = 1439,
        IDC_START_GRAPH = 1444,
        IDC_START_X = 1567,
        IDC_START_Y = 1570,
        IDC_END_NAME = 1465,
        IDC_END_LIB = 1469,
        IDC_END_GRAPH = 1475,
        IDC_END_X = 1572,
        IDC_END_Y = 1575,
        IDC_START_DIST = 1502,
        IDC_END_DIST = 1410,
        // The side buttons have the same numbers on the offset page.
        IDC_LEFT = 1247,
        IDC_RIGHT = 1248,
        IDC_RESULT_NAME = 1485,
        IDC_COMPUTE = 1505,
    };
};

// CIntersectPage (calc/ui/CCogoInputPages.h).
struct IntersectPageIds {
    static constexpr UINT IDD = 15179;
    // The four arrays here and the two pick arrays run in parallel: 0 and 1 are the start and end
    // of the first line, 2 and 3 those of the second. Index 2, for example, is name 1431, x 1052,
    // y 1057 and library pick 1398. A reordering has to be made in all of them and in the
    // template's group titles.
    static constexpr int kNameIds[4] = {1426, 1359, 1431, 1364};
    static constexpr int kXIds[4] = {1020, 1031, 1052, 1070};
    static constexpr int kYIds[4] = {1024, 1039, 1057, 1078};
    static constexpr int kLibIds[4] = {1375, 1388, 1398, 1411};
    static constexpr int kGraphIds[4] = {1382, 1394, 1404, 1417};
    // The points' heights, where the program computes the intersection's height (Korvel).
    static constexpr int kHIds[4] = {1018, 1019, 1021, 1023};
    static constexpr int IDC_RESULT_NAME = 1317;
    // The other input pages use 1505 for their compute button, so a handler for that number does
    // not serve this page.
    static constexpr int IDC_COMPUTE = 1313;
};

// COffsetPointPage (calc/ui/CCogoInputPages.h).
struct OffsetPointPageIds {
    static constexpr UINT IDD = 15178;
    enum : int {
        IDC_START_NAME = 1437,
        IDC_START_LIB = 1439,
        IDC_START_GRAPH = 1444,
        IDC_START_X = 1567,
        IDC_START_Y = 1570,
        IDC_END_NAME = 1465,
        IDC_END_LIB = 1469,
        IDC_END_GRAPH = 1475,
        IDC_END_X = 1572,
        IDC_END_Y = 1575,
        // The same number is the azimuth edit on the forward page; here it is a radio button.
        IDC_FROM_START = 1095,
        IDC_FROM_END = 1354,
        IDC_START_DIST = 1502,
        IDC_END_DIST = 1410,
        IDC_LEFT = 1247,
        IDC_RIGHT = 1248,
        IDC_MODE_OFFSET = 1184,
        IDC_MODE_ANGLE = 1185,
        IDC_OFFSET = 1498,
        IDC_ANGLE = 1510,
        IDC_RESULT_NAME = 1485,
        IDC_COMPUTE = 1505,
    };
};

// CDeflectOffsetPage (calc/ui/CCogoInputPages.h).
struct DeflectOffsetPageIds {
    static constexpr UINT IDD = 15259;
    enum : int {
        IDC_START_NAME = 1437,
        IDC_START_LIB = 1439,
        IDC_START_GRAPH = 1444,
        IDC_START_X = 1567,
        IDC_START_Y = 1570,
        IDC_END_NAME = 1465,
        IDC_END_LIB = 1469,
        IDC_END_GRAPH = 1475,
        IDC_END_X = 1572,
        IDC_END_Y = 1575,
        // On the distance and offset pages 1485 is the name of the computed point, while here it
        // names a third input point.
        IDC_POINT_NAME = 1485,
        IDC_POINT_LIB = 1490,
        IDC_POINT_GRAPH = 1493,
        IDC_POINT_X = 1337,
        IDC_POINT_Y = 1340,
        IDC_COMPUTE = 1505,
    };
};

// CCogoResultPage (calc/ui/CCogoResultPage.h).
struct CogoResultPageIds {
    static constexpr UINT IDD = 15174;
    // The midpoint dialog's store button has the same number.
    static constexpr int IDC_STORE = 1230;
    // The report's ten lines, top to bottom.
    static constexpr int kLineIds[] = {1386, 1393, 1397, 1403, 1409, 1416, 1421, 1425, 1430, 1436};
};

// CCogoToolDlg (calc/ui/CCogoToolDlg.h).
struct CogoToolDlgIds {
    static constexpr UINT IDD = 159;
    enum : int {
        // The numbers of the value fields lie between those of the points, so stepping from the
        // first point by a constant does not reach the fourth.
        IDC_POINT1 = 1568,
        IDC_POINT2 = 1571,
        IDC_VALUE1 = 1574,
        IDC_VALUE2 = 1576,
        IDC_POINT3 = 1578,
        IDC_POINT4 = 1579,
        IDC_CAPTION_TOP = 1100,
        IDC_CAPTION_BOTTOM = 1101,
        IDC_COMPUTE = 1102,
        IDC_MESSAGE = 1103,
    };
    // Entries 0 and 1 stand beside the first two point fields, 2 and 3 beside the value fields, 4
    // and 5 beside the third and fourth point. The template repeats these numbers as literals.
    static constexpr int kLabelIds[6] = {1094, 1095, 1096, 1097, 1098, 1099};
};

// CGraphicPickDlg (calc/ui/CGraphicPickDlg.h).
struct GraphicPickDlgIds {
    static constexpr UINT IDD = 15162;
    static constexpr int IDC_MAP = 1012;
    static constexpr int IDC_INFO = 1314;
    static constexpr int IDC_FILE = 1323;
    static constexpr int IDC_SCALE_BAR = 1365;
    static constexpr int IDC_SCALE_TEXT = 1369;
    static constexpr int IDC_OPEN = 1217;
    static constexpr int IDC_ZOOM_OUT = 47623;
    static constexpr int IDC_ZOOM_IN = 47624;
    // This button and the next are one higher than on the graph page, while zoom out and zoom in
    // are the same on both.
    static constexpr int IDC_ZOOM_WINDOW = 47622;
    static constexpr int IDC_ZOOM_ALL = 47618;
};

// CPointNameSelectDlg (calc/ui/CGraphicPickDlg.h).
struct PointNameSelectDlgIds {
    static constexpr UINT IDD = 149;
    static constexpr int IDC_NAME_OR_NUMBER = 1077;
    // The first button has the higher number, so a call that takes an ascending id range from
    // first to last cannot cover the pair in this order.
    static constexpr int IDC_BY_NAME = 1149;
    static constexpr int IDC_BY_NUMBER = 1070;
};
