// An edit field bound to a stored value has no range of its own: it takes the range its file declares
// (common/SettingsLayouts.h, common/SettingsRanges.h), so that what the field takes the file's reader
// takes back at the next start.
#pragma once

#include "common/SettingsRanges.h"

class CDataExchange;

// In DoDataExchange, right after the field's DDX_Text: a value outside range is refused with the class
// library's range message, and the field gets the focus back.
void DDV_StoredRange(CDataExchange *dx, double value, const ValueRange &range);
