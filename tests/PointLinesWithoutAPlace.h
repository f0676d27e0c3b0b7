// What a point line ("name,x,y,h,code") holds after its name when it gives no point: a place that is not
// wholly a number a stored point can have, or a line cut before its height. Every reader that draws points
// or hands them on leaves such a line out and names it; the tests of those readers put a point named B
// with each of these into a file of whole lines.
#pragma once

namespace point_lines_without_a_place {

inline constexpr const char *kAfterTheName[] = {
    "1O15.000,520.000,10.0,", // a letter O for a zero
    ",520.000,10.0,",         // no north
    "nan,520.000,10.0,",      //
    "1015.000,1e39,10.0,",    // off any map
    "0x10,520.000,10.0,",     // a C literal
    "1015.000,520.000",       // cut before its height
    "1015.000,520.000,1.0.0,",
};

} // namespace point_lines_without_a_place
