// The cases of an averaged point whose third second brings a change (the base station changes, or the fix
// is lost), with the receiver sending one epoch or ten in each second of the storage dialog; both programs'
// tests walk them.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace averaged_point_cases {

constexpr int kEpochs = 4;                    // epochs of the point
constexpr double kNorth11m = 11.0 / 111200.0; // degrees of latitude: where the epochs after the change lie

enum class Change { Base, Fix };

struct Case {
    Change change;
    int rate; // epochs a second
};

inline const Case kCases[] = {{Change::Base, 1}, {Change::Base, 10}, {Change::Fix, 1}, {Change::Fix, 10}};

inline std::string CaseName(const testing::TestParamInfo<Case> &info) {
    return std::string(info.param.change == Change::Base ? "BaseChange" : "FixLost") + "At" +
           std::to_string(info.param.rate) + "Hz";
}

// The first epoch of second s (from 1) after the change: none before the third second, the middle one in
// it, the first after it.
inline int ChangeFrom(int second, int rate) {
    return second < 3 ? rate : second == 3 ? rate / 2 : 0;
}

// The latitude of epoch e of second s, from the rover's: a centimetre apart each, so that the one a tick
// took is known; 11 m north after the change.
inline double EpochLatitude(double roverLat, int second, int epoch, bool afterChange) {
    return roverLat + (afterChange ? kNorth11m : 0.0) + (second * 10 + epoch) * 1e-7;
}

} // namespace averaged_point_cases
