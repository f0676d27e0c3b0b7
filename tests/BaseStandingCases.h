// A base station's earth-centred position at Calgary as receivers print it (metres, to the tenth of a
// millimetre), and the positions of its later logs: within a centimetre on every axis the base stands, a
// tenth of a millimetre more on one axis it moved. On axes of millions of metres two printed figures a
// centimetre apart are not always kept 0.01 apart.
#pragma once

namespace base_standing {

inline constexpr double kX = -1634531.5683, kY = -3664618.0326, kZ = 4942496.3270;

struct Case {
    double dx, dy, dz; // metres from the first base
    bool moved;
};

// The moved row comes last: the base it moves to is then the job's.
inline constexpr Case kCases[] = {
    {0.01, 0.0, 0.0, false},   {0.0, 0.01, 0.0, false},      {0.0, 0.0, 0.01, false},
    {0.01, 0.01, 0.01, false}, {-0.01, -0.01, -0.01, false}, {0.0101, 0.0, 0.0, true},
};

} // namespace base_standing
