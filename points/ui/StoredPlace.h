// Where a stored point may lie: within what the map and the survey files keep of a place (kGridRange, the
// range the map's reader takes), whatever parameters put it there. A point beyond would be written, then
// left out of the map at its next opening; every store path refuses it with the same message.
#pragma once

// True when the point's grid north, east and ground height (metres) are kept; otherwise the message
// "计算点超出图形范围！" is shown and false returned.
bool AcceptStoredPlace(double north, double east, double height);
// The same for a position the job's parameters gave: the message names the parameters' entry that put it
// off the map (geodesy::ParameterPuttingOffMap; none named when none did).
bool AcceptStoredPlace(double north, double east, double height, const wchar_t *parameter);
