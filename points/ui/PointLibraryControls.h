// The controls both point libraries share: the report list and the row of buttons under it.
#pragma once

#include "platform/Types.h"

enum : UINT {
    IDC_POINT_LIB_LIST = 1002,
    IDC_POINT_LIB_ADD = 1022,
    IDC_POINT_LIB_EDIT = 1034,
    IDC_POINT_LIB_DELETE = 1026,
    IDC_POINT_LIB_CLEAR = 1054,
    IDC_POINT_LIB_IMPORT = 1047, // "导入" in the coordinate library, "打开" in the geodetic library
    IDC_POINT_LIB_FIND = 1438,
};
