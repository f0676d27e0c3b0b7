// What each number of the stake-out and line-survey screens' settings files ("ptlayauto", "lnlayauto",
// "kvconauto", "kvrecauto") can hold: the one declaration that the files' reader and the settings dialogs
// that set the values take. A number the reader finds outside its range, or one that is no number (a file
// edited by hand or damaged), is not taken: the screen keeps its own start value and the surveyor is told.
#pragma once

#include "common/SettingsRanges.h"

namespace stakesetting {

inline constexpr ValueRange kFlag = kFlagRange;         // a check box: off 0, on 1
inline constexpr ValueRange kPromptDistance{0.0, 1e6};  // metres: the rings' spacing, the prompt distance
inline constexpr ValueRange kMileageInterval{0.0, 1e6}; // metres between the mileages prompted
inline constexpr ValueRange kShownPoints = kShownPointsRange; // stored points labelled, -1 for all
inline constexpr ValueRange kRecordFormat{0.0, 6.0};  // the line survey's record format, one per button
inline constexpr ValueRange kCoordinate = kGridRange; // metres: a point's north, east or height

} // namespace stakesetting
