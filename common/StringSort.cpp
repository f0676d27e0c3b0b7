/*
 * Sorts the vector in place; only a strictly greater neighbour is swapped, so equal names cannot
 * keep the loop running.
 */
#include "common/StringSort.h"

#include <utility>

void SortStringArrayNoCase(std::vector<CString> &names) {
    if (names.size() < 2)
        return;
    bool swapped = true;
    while (swapped) {
        swapped = false;
        for (std::size_t i = 0; i + 1 < names.size(); ++i)
            if (names[i].CompareNoCase(names[i + 1]) > 0) {
                std::swap(names[i], names[i + 1]);
                swapped = true;
            }
    }
}
