// Line kinds: the signed 16-bit value that a polyline, circle or arc keeps (LineSymbolKind) to choose its
// line style. 3 .. g_nLastLineSymbol name a library line symbol.
#pragma once

#include "platform/Types.h"

constexpr SHORT kLineKindSolid = 1;
constexpr SHORT kLineKindDashed = 2;
constexpr SHORT kLineKindTwoPoint = -6;  // fixed-shape symbol on the first two vertices
constexpr SHORT kLineKindFourPoint = -7; // fixed-shape symbol on the first four vertices
constexpr SHORT kLineKindSegment = -9;   // fixed-shape symbol on every segment
constexpr SHORT kLineKindArea = -10;     // a closed outline is filled
constexpr SHORT kLineKindCoded = -11;    // coded double line
constexpr SHORT kPairedLineKind = -12;   // paired line; its reverse word is the pair number

// The codes of the top and the bottom line of each kind of slope (自然斜坡, 加固自然斜坡, 自然陡崖,
// 不规则楼梯): the lines the slope command pairs. They are paired lines whatever code library is loaded.
constexpr double kSlopeLineCodes[4][2] = {
    {204401, 204402}, {204411, 204412}, {204421, 204422}, {143411, 143412}};

constexpr bool IsSlopeLineCode(double code) {
    for (const auto &pair : kSlopeLineCodes)
        if (pair[0] == code || pair[1] == code)
            return true;
    return false;
}
