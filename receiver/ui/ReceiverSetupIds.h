// Resource ids of Quarno's receiver set-up dialogs: the instrument settings chain, the base-station
// coordinate dialogs, the rover, elevation-mask and time-zone dialogs and the data-link module dialogs.
// Another program's build of these dialogs registers its own templates under its own ids.
#pragma once

#include "platform/Types.h"

enum : UINT {
    // Dialogs.
    IDD_INSTRUMENT_SETUP = 15196,
    IDD_WORK_MODE = 151,
    IDD_DATA_LINK = 152,
    IDD_STATIC_MODE = 15197,
    IDD_BASE_START_CHOICE = 15198,
    IDD_BASE_AUTO_START = 15199,
    IDD_BASE_COORD = 15200,
    IDD_BASE_SETUP = 15256,
    IDD_ROVER_SETUP = 15254,
    IDD_ELEVATION_MASK = 15257,
    IDD_TIME_ZONE = 15249,
    IDD_NET_CONNECT = 15239,
    IDD_NET_SETTINGS = 15243,
    IDD_GSM_SETUP = 15201,
    IDD_RADIO_CHANNEL = 214,
    // The wait while a base packet goes out byte by byte.
    IDD_BASE_SENDING = 15300,

    // Instrument set-up choices.
    IDC_SETUP_WORK_MODE = 1516, // also "动态" of the work-mode dialog
    IDC_SETUP_STATIC = 1512,    // also "静态"
    IDC_SETUP_DATA_LINK = 1083, // also "电台" of the data-link dialog
    IDC_MODE_BASE = 1084,
    IDC_MODE_ROVER = 1085,
    IDC_LINK_MODULE = 1086,
    IDC_LINK_EXTERNAL = 1087,
    IDC_STATIC_INTERVAL = 1527,
    IDC_STATIC_MASK = 1518,
    IDC_STATIC_PDOP = 1514,
    IDC_STATIC_ANTENNA = 1122,
    IDC_BASE_AUTO = 1528,
    IDC_BASE_TYPED = 1532,

    // Base-station coordinate dialogs.
    IDC_BASE_X = 1563,
    IDC_BASE_Y = 1565,
    IDC_BASE_H = 1569,
    IDC_BASE_LABEL_X = 1570,
    IDC_BASE_LABEL_Y = 1571,
    IDC_BASE_LABEL_H = 1572,
    IDC_BASE_GEODETIC = 1551,
    IDC_BASE_GRID = 1548,
    IDC_BASE_SINGLE = 1088,
    IDC_BASE_INTERVAL = 1555,
    IDC_BASE_ANTENNA = 1122,
    IDC_BASE_MODE = 1218,
    IDC_BASE_REPEAT = 1521,
    IDC_BASE_FORMAT = 1577,
    IDC_BASE_MASK = 1518,
    IDC_BASE_PDOP = 1514,
    IDC_BASE_ENTERED_ANTENNA = 1524,
    IDC_BASE_VERTICAL = 1534,
    IDC_BASE_SLANT = 1538,
    IDC_BASE_POLE = 1540,
    IDC_BASE_SENDING_TEXT = 1030,

    // Rover, elevation mask, time zone.
    IDC_ROVER_FIX_LEVEL = 1307,
    IDC_ROVER_RTK_MODE = 1022,
    IDC_ROVER_FORMAT = 1310,
    IDC_ROVER_RMSH = 1151,
    IDC_ROVER_RMSV = 1152,
    IDC_ROVER_USE_PDOP = 1271,
    IDC_ROVER_PDOP = 1272,
    IDC_MASK_ANGLE = 1029,
    IDC_TIME_ZONE = 1187,

    // Network module.
    IDC_NET_CONNECTION = 1137,
    IDC_NET_SERVER_MODE_TEXT = 1138,
    IDC_NET_STATUS = 1030,
    IDC_NET_CONNECT = 1535,
    IDC_NET_DISCONNECT = 1094,
    IDC_NET_SETTINGS = 1051, // "设置..." here, "设置" in the settings dialog
    IDC_NET_KIND = 1126,
    IDC_NET_SERVER_MODE = 1123,
    IDC_NET_BASE_ID = 1147,
    IDC_NET_ADDRESS = 1135,
    IDC_NET_DOMAIN = 1141,
    IDC_NET_PORT = 1136,
    IDC_NET_USER = 1132,
    IDC_NET_PASSWORD = 1134,
    IDC_NET_NUMBER = 1148,
    IDC_NET_TIME_INTERVAL = 1561,
    IDC_NET_DISTANCE_INTERVAL = 1562,
    IDC_NET_SERIAL = 1564,
    IDC_NET_VERSION = 1142,
    IDC_NET_READ = 1125,

    // GSM modem and radio.
    IDC_GSM_NUMBER = 1545,
    IDC_MODULE_STATUS = 1508,
    IDC_GSM_STATE = 1552,
    IDC_GSM_TIME_INTERVAL = 1561,
    IDC_GSM_DISTANCE_INTERVAL = 1562,
    IDC_GSM_GGA = 1556,
    IDC_MODULE_READ = 1467,
    IDC_MODULE_SET = 1473, // "设置" (GSM), "切换" (radio)
    IDC_GSM_DIAL = 1542,
    IDC_GSM_HANG_UP = 1549,
    IDC_RADIO_CURRENT = 1568,
    IDC_RADIO_CHANNEL = 1477,
    IDC_RADIO_SEARCH = 1480,
    IDC_RADIO_STOP_SEARCH = 1488,
};
