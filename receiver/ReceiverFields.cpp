#include "receiver/ReceiverFields.h"

#include "platform/Numbers.h"

#include <algorithm>
#include <cmath>

CReceiverFields::CReceiverFields(std::wstring_view line, int count) : m_count(std::clamp(count, 1, kMaxFields)) {
    std::size_t start = 0;
    while (m_present < m_count) {
        std::size_t comma = line.find(L',', start);
        if (comma == std::wstring_view::npos) {
            m_fields[m_present++] = line.substr(start);
            break;
        }
        m_fields[m_present++] = line.substr(start, comma - start);
        start = comma + 1;
    }
}

std::wstring_view CReceiverFields::operator[](int i) const {
    return i >= 0 && i < m_present ? m_fields[i] : std::wstring_view();
}

int CReceiverFields::Int(int i) const { return LeadingIntOf((*this)[i], 0); }

double CReceiverFields::Double(int i) const { return LeadingDoubleOf((*this)[i], 0); }

int CountReceiverFields(std::wstring_view line) { return int(std::count(line.begin(), line.end(), L',')) + 1; }

static std::wstring_view Part(std::wstring_view text, std::size_t first, std::size_t count) {
    return first < text.size() ? text.substr(first, count) : std::wstring_view();
}

int LeadingIntOf(std::wstring_view text, std::size_t first, std::size_t count) {
    return platform::LeadingInt(Part(text, first, count));
}

// A decimal that does not fit a double ("1e999") reads as 0, so no infinity reaches the solution.
double LeadingDoubleOf(std::wstring_view text, std::size_t first, std::size_t count) {
    double v = platform::LeadingDouble(Part(text, first, count));
    return std::isfinite(v) ? v : 0.0;
}
