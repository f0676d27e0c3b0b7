// A log of the drawing calls made on a CDC, one line per call in the form "LineTo(10,20)": tests assert
// what was drawn without comparing pixels. Colours are written as #rrggbb, texts in double quotes.
#pragma once

#include "platform/CString.h"

#include <vector>

namespace platform {

class DrawRecorder {
public:
    void Add(const CString &call) { m_calls.push_back(call); }
    const std::vector<CString> &Calls() const { return m_calls; }
    void Clear() { m_calls.clear(); }
    // How many recorded calls start with the prefix ("LineTo(" counts every LineTo).
    int Count(const wchar_t *prefix) const;
    bool Contains(const wchar_t *call) const;

private:
    std::vector<CString> m_calls;
};

} // namespace platform
