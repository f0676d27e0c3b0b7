// One identification line per receiver family of the model table, with the vertical antenna heights that a
// slant height of 1.500 m and a pole height of 2.000 m give with it, worked out by hand, for the tests that
// show both programs reduce antenna heights with the same constants for the same receiver.
//
// The line: $GPXXX,type code,1.0,2026,antenna code,OEM-V,1,1,1,EXT_ROVER,RADIO,1,radius mm,slant mark
// 0.1 mm,phase centre 0.1 mm. In the type code position 4 is the sub-letter and position 8 the family
// digit. An antenna code without a known phase centre takes it from the line: (880 - 250) 0.1 mm = 0.063 m
// above the rim. The phase centre above the pole top is then set by the family.
//   vertical of a slant s:  sqrt(s² - radius²) + phase centre above the rim
//   vertical of a pole p:   p + phase centre above the pole top
// both rounded to the millimetre. Before any identification: 0.014 above the rim, 0.106 above the pole
// top, radius 0.
#pragma once

#include <string>

struct AntennaModelCase {
    const char *model;
    const char *typeCode; // empty: no identification
    const char *antenna;
    double slant; // vertical height of the slant 1.500
    double pole;  // vertical height of the pole 2.000
};

inline const AntennaModelCase kAntennaModelCases[] = {
    // sqrt(2.25) + 0.014; 2 + 0.106
    {"before identification", "", "", 1.514, 2.106},
    // R400: R400-1 antenna 0.0131, pole top 0.0131 + 0.092, radius 0.0975:
    // sqrt(2.25 - 0.0975²) + 0.0131 = 1.509928; 2 + 0.1051 = 2.1051
    {"R400", "T480A00800", "R400-1", 1.510, 2.105},
    // R500: 0.063 from the line, pole top 0.063 + 0.066, radius 0.0975: 1.496828 + 0.063 = 1.559828; 2.129
    {"R500", "T480A00820", "R500-2", 1.560, 2.129},
    // R500N (sub-letter H): R400-2 antenna 0.0103, pole top 0.0103 + 0.059, radius 0.093:
    // sqrt(2.25 - 0.093²) + 0.0103 = 1.507414; 2.0693
    {"R500N", "T480H00820", "R400-2", 1.507, 2.069},
    // R700: 0.063 from the line, pole top 0.0727 for its R700-3 antenna, radius 0.12:
    // sqrt(2.25 - 0.12²) + 0.063 = 1.558192; 2.0727
    {"R700", "T480A00860", "R700-3", 1.558, 2.073},
    // R700N (a 15-character type code): pole top 0.0902 for R700-3, the phase centre the same, radius 0.12:
    // 1.495192 + 0.0902 = 1.585392; 2.0902
    {"R700N", "T480A0086012345", "R700-3", 1.585, 2.090},
    // Family 8 names no model: the R400-3 antenna's 0.004 above the rim, the rest as before:
    // sqrt(2.25) + 0.004; 2 + 0.106
    {"family 8", "T480A00880", "R400-3", 1.504, 2.106},
};

// The identification line of a case.
inline std::string AntennaModelIdentLine(const AntennaModelCase &c) {
    return std::string("$GPXXX,") + c.typeCode + ",1.0,2026," + c.antenna +
           ",OEM-V,1,1,1,EXT_ROVER,RADIO,1,120,250,880*00\r\n";
}
