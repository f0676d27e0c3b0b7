// The network-RTK position upload's sentence: the NMEA GGA sentence that the rover sends to the caster
// through the receiver's second port, taken from the receiver's own GGA line or built from the live
// state. Pure functions, for the main frame and its tests.
#pragma once

#include "platform/CString.h"
#include "points/CReceiverState.h"

namespace korvel {

// UTC hour, minute and second of a local time of day in a time zone of zoneHours (east positive,
// fractions for half-hour zones), brought into the day.
void UtcTimeOfDay(int hour, int minute, int second, double zoneHours, int *utcHour, int *utcMinute,
                  int *utcSecond);

// "*" and the XOR of every character between "$" and "*", two upper-case hexadecimal digits.
CString GgaChecksum(const CString &sentenceUpToStar);

// The sentence from the receiver's GGA line: "$" and the line from "GPGGA" on, cut at its first CR and
// LF; empty when the line holds no "GPGGA", its latitude or longitude is empty, or it holds a character
// that could not stand inside the receiver's quoted send command (a double quote, anything outside
// printable ASCII).
CString GgaFromReceiverLine(const CString &line);

// The sentence built from the state: empty unless the fix is valid with at least 4 satellites used.
// Time in UTC from the state's local time and the time zone it was shown in. "N" and "E" for a latitude
// and longitude above 0 however small (a position on the equator or the prime meridian), else "S" and "W".
CString GgaFromState(const CReceiverState &state, double zoneHours);

} // namespace korvel
