// The sort of the file browser's names: without regard to case, names equal under the comparison keeping
// their order.
#pragma once

#include "platform/CString.h"

#include <vector>

// Bubble sort: passes over neighbouring pairs swap a pair whose first name compares greater without
// regard to case, until a pass makes no swap.
void SortStringArrayNoCase(std::vector<CString> &names);
