// The entry side of the one bound of a map place (MapPlace.h): a dialog's coordinate that the map file's
// reader would leave out is refused where it is typed, with the platform's range message, instead of
// being stored and lost at the next open.
#pragma once

#include "platform/ui/CDataExchange.h"

// Put right after the DDX_Text of the field: its value must lie within the bound of any map.
void DDV_MapPlace(CDataExchange *dx, double value);
// The same for a rotation or a text angle in degrees (within a whole turn either way) and for a text's
// character height (a length above zero, no larger than a map).
void DDV_MapAngle(CDataExchange *dx, double degrees);
void DDV_TextHeight(CDataExchange *dx, double height);
// The spacing of laid lines (planned survey lines, the area and strip layouts): they lie |spacing| apart, so
// a negative spacing lays the lines of its size; 0 would lay them without end and is refused with its
// message (false).
bool AcceptLineSpacing(double spacing);
