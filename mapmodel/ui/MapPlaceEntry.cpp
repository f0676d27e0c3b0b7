#include "mapmodel/ui/MapPlaceEntry.h"

#include "mapmodel/MapPlace.h"

void DDV_MapPlace(CDataExchange *dx, double value) {
    DDV_MinMaxDouble(dx, value, -kMaxViewCoordinate, kMaxViewCoordinate);
}

void DDV_MapAngle(CDataExchange *dx, double degrees) {
    DDV_MinMaxDouble(dx, degrees, -kMaxMapAngle, kMaxMapAngle);
}

void DDV_TextHeight(CDataExchange *dx, double height) {
    DDV_MinMaxDouble(dx, height, kMinTextHeight, kMaxTextHeight);
}
