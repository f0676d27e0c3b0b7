#include "mapmodel/ui/MapPlaceEntry.h"

#include "mapmodel/MapPlace.h"

void DDV_MapPlace(CDataExchange *dx, double value) {
    DDV_MinMaxDouble(dx, value, -kMaxViewCoordinate, kMaxViewCoordinate);
}
