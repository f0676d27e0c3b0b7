// The sample's constants header: the one place the values may stand.
#pragma once

namespace geodesy {

constexpr double kPi = 3.141592653589793;
constexpr double kDegToRad = 0.017453292519943295;

} // namespace geodesy
