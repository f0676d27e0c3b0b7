// CStringPair: two texts side by side. The section list of CProfileFile keeps (section name, section body)
// pairs in it; other key/value lists of the programs use it too.
#pragma once

#include "platform/CString.h"

class CStringPair {
public:
    CStringPair() = default;
    CStringPair(CString firstText, CString secondText)
        : first(std::move(firstText)), second(std::move(secondText)) {}

    CString first;
    CString second;
};
