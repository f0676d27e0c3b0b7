// The rows of a text file written for other programs, as an independent reader splits them: Python's csv
// module for comma-separated rows, str.split for blank-separated columns (tests/korvel_program/csv_rows.py).
#pragma once

#include "platform/testing/ExternalTools.h"
#include "platform/testing/ReferenceTool.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace quarno_test {

// The fields of each row, UTF-8; a row whose field count the reader gives differs from its fields' is
// reported as a failure.
inline std::vector<std::vector<std::string>> ReaderRows(const std::filesystem::path &file, bool blanks) {
    std::vector<std::vector<std::string>> rows;
    const std::string out = platform::testing::RunCommandStdout(
        "/usr/bin/python3 '" SUITE_SOURCE_DIR "/tests/korvel_program/csv_rows.py' " +
        platform::testing::ShellWord(file.string()) + (blanks ? " blanks" : ""));
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t blank = line.find(' ');
        std::vector<std::string> fields;
        std::istringstream joined(blank == std::string::npos ? std::string() : line.substr(blank + 1));
        for (std::string field; std::getline(joined, field, '|');)
            fields.push_back(field);
        // getline drops an empty last field: after a trailing '|', or the only field of a row.
        if (line.back() == '|' || (fields.empty() && line.substr(0, blank) == "1"))
            fields.emplace_back();
        EXPECT_EQ(line.substr(0, blank), std::to_string(fields.size())) << out;
        rows.push_back(std::move(fields));
    }
    return rows;
}

} // namespace quarno_test
