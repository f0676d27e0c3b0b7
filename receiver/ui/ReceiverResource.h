// Resource ids of the receiver information and connection dialogs in receiver/ui, with the handheld's own
// numbers. The ids of one dialog form a struct that the class takes as a base, so that the class names them
// as its own.
#pragma once

#include "platform/Types.h"

// receiver/ui/CAntennaHeightDlg.h.
enum : UINT {
    IDD_ANTENNA_HEIGHT = 242,
    IDC_ANT_INPUT = 1226,
    IDC_ANT_SLANT = 1538,
    IDC_ANT_POLE = 1540,
    IDC_ANT_VERTICAL = 1094,
    IDC_ANT_RECEIVER_TYPE = 1284,
    IDC_ANT_ANTENNA_TYPE = 1285,
    IDC_ANT_CALCULATE = 3,
};

// receiver/ui/CConnectSetupDlg.h.
enum : UINT {
    IDD_CONNECT_SETUP = 15207,
    IDC_CONNECT_PROGRESS = 1091,
    IDC_CONNECT_HOSTS = 1222,
    IDC_CONNECT_KIND = 1126,
    IDC_CONNECT_STATUS = 1558,
    IDC_CONNECT_BY_KIND = 1058,
    IDC_CONNECT_TYPED_PORT = 1059,
    IDC_CONNECT_PORT = 1136,
    IDC_CONNECT_BAUD = 1097,
    IDC_CONNECT_SCAN = 1221,
    IDC_CONNECT_STOP = 1016,
    IDC_CONNECT_CABLE_HINT = 1098,
};

// receiver/ui/CInfoPositionPage.h.
enum : UINT {
    IDD_INFO_POSITION = 15139,
    IDC_POS_LON = 1301,
    IDC_POS_LAT = 1303,
    IDC_POS_HGT = 1064,
    IDC_POS_GRID_X = 1305,
    IDC_POS_GRID_Y = 1308,
    IDC_POS_GRID_H = 1311,
    IDC_POS_PDOP = 1312,
    IDC_POS_STATUS = 1316,
    IDC_POS_SATELLITES = 1320,
    IDC_POS_VRMS = 1322,
    IDC_POS_HRMS = 1325,
    IDC_POS_TIME = 1008,
};

// receiver/ui/CInfoReceiverPage.h; its fifteen line controls, top to bottom.
enum : UINT { IDD_INFO_RECEIVER = 15169 };
inline constexpr UINT kInfoReceiverLineIds[] = {1386, 1393, 1397, 1403, 1409, 1416, 1421, 1425,
                                                1430, 1436, 1443, 1449, 1454, 1459, 1463};

// receiver/ui/CInfoRefPointPage.h.
enum : UINT {
    IDD_INFO_REFPOINT = 15143,
    IDC_REF_BASE_LAT = 1333,
    IDC_REF_BASE_LON = 1329,
    IDC_REF_BASE_HGT = 1336,
    IDC_REF_BASE_X = 1339,
    IDC_REF_BASE_Y = 1343,
    IDC_REF_BASE_H = 1348,
    IDC_REF_KNOWN_X = 1353,
    IDC_REF_KNOWN_Y = 1358,
    IDC_REF_KNOWN_H = 1363,
    IDC_REF_SPACE_DISTANCE = 1368,
    IDC_REF_PLANE_DISTANCE = 1372,
    IDC_REF_BASE_AZIMUTH = 1124,
    IDC_REF_DISTANCE = 1392,
    IDC_REF_AZIMUTH = 1385,
    IDC_REF_BASE_TYPE = 1566,
    IDC_REF_CHECK = 1381,
};

// receiver/ui/CInfoSatListPage.h.
enum : UINT {
    IDD_INFO_SATLIST = 15140,
    IDC_INFO_SAT_LIST = 1408,
    IDB_SAT_LIST_IMAGES = 230, // two 16 x 16 pictures: GPS, GLONASS (white is transparent)
};

// receiver/ui/CInfoSkyPlotPage.h.
enum : UINT {
    IDD_INFO_SKYPLOT = 15142,
    IDB_SAT_GPS_USED = 137,     // 20 x 20
    IDB_SAT_GPS = 176,          // 16 x 16
    IDB_SAT_GLONASS_USED = 228, // 16 x 16
    IDB_SAT_GLONASS = 229,      // 16 x 16
};

// receiver/ui/CReceiverInfoDlg.h.
enum : UINT {
    IDD_RECEIVER_INFO = 15141,
    IDC_INFO_TABS = 1007,
};

// receiver/ui/CRefPointDlg.h.
enum : UINT {
    IDD_REF_POINT = 15186,
    IDC_REF_POINT_NAME = 1413,
    IDC_REF_POINT_NORTH = 1059,
    IDC_REF_POINT_EAST = 1065,
    IDC_REF_POINT_HEIGHT = 1072,
    IDC_REF_PICK_MAP = 1444,
    IDC_REF_PICK_LIBRARY = 1375,
    IDI_REF_PICK_LIBRARY = 182,
    IDI_REF_PICK_MAP = 186,
};
