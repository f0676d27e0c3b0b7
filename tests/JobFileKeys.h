// The keys of a job's settings file as its bytes hold them ("key=value" lines with CR LF), and the values
// one past the ends of a declared range, for the tests that type values and read the file after.
#pragma once

#include "common/SettingsRanges.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace job_file_keys {

// A key's value in the file's bytes, as a number; NaN when the file has no such key.
inline double KeyValue(const std::string &file, const std::string &key) {
    const std::size_t at = file.find("\n" + key + "=");
    if (at == std::string::npos)
        return std::nan("");
    return std::strtod(file.c_str() + at + key.size() + 2, nullptr);
}

// The file's bytes with the key's value replaced.
inline std::string WithValue(std::string file, const std::string &key, const std::string &value) {
    const std::size_t at = file.find("\n" + key + "=");
    EXPECT_NE(at, std::string::npos) << key;
    if (at == std::string::npos)
        return file;
    const std::size_t start = at + key.size() + 2;
    return file.replace(start, file.find('\r', start) - start, value);
}

// A number as it is typed or written: ten significant figures.
inline std::string Text(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

// A value one past an end of the range, outward: a ten-millionth of the range's width.
inline double OnePast(const ValueRange &r, bool high) {
    const double step = (r.high - r.low) * 1e-7;
    return high ? r.high + step : r.low - step;
}

} // namespace job_file_keys
