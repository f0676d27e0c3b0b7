/*
 * Checks values typed into dialogs, the bounded ones through DDV_MinMaxDouble and the line spacing
 * by a test for zero.
 */
#include "mapmodel/ui/MapPlaceEntry.h"

#include "mapmodel/MapPlace.h"
#include "platform/MessageBox.h"

void DDV_MapPlace(CDataExchange *dx, double value) {
    DDV_MinMaxDouble(dx, value, -kMaxViewCoordinate, kMaxViewCoordinate);
}

void DDV_MapAngle(CDataExchange *dx, double degrees) {
    DDV_MinMaxDouble(dx, degrees, -kMaxMapAngle, kMaxMapAngle);
}

void DDV_TextHeight(CDataExchange *dx, double height) {
    DDV_MinMaxDouble(dx, height, kMinTextHeight, kMaxTextHeight);
}

bool AcceptLineSpacing(double spacing) {
    // The size is not checked: -5.0 passes, and only zero shows the message.
    if (spacing != 0.0)
        return true;
    platform::ShowMessageBox(L"间距不能为0,请重新输入!", L"提示", MB_OK | MB_ICONWARNING);
    return false;
}
