// A receiver on the OEM-V board reporting a fixed RTK position: its BESTPOSA log with the CRC the program
// checks, latitude and longitude in decimal degrees, the height above the ellipsoid (separation 0).
#pragma once

#include "receiver/CReceiverParser.h"

#include <cstdio>
#include <string>

namespace quarno_test {

inline std::string FixedPositionLog(double lat, double lon, double height) {
    char body[320];
    std::snprintf(body, sizeof body,
                  "BESTPOSA,COM1,0,83.5,FINESTEERING,2163,329760.000,02400000,b1f6,65535;SOL_COMPUTED,"
                  "NARROW_INT,%.11f,%.11f,%.4f,0.0000,WGS84,0.0100,0.0100,0.0200,\"0001\",1.000,0.000,18,"
                  "18,18,18,00,02,11,01",
                  lat, lon, height);
    const std::string text(body);
    const unsigned crc =
        CReceiverParser::Crc32(text.size(), reinterpret_cast<const unsigned char *>(text.data()));
    char tail[16];
    std::snprintf(tail, sizeof tail, "*%08x\r\n", crc);
    return "#" + text + tail;
}

} // namespace quarno_test
