// Reading the receiver captures of tests/data/receiver.
#pragma once

#include "platform/CString.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

inline std::filesystem::path CaptureFolder() {
    return SUITE_TEST_DATA "/receiver";
}

// The names (without extension) of every *.log capture, sorted.
inline std::vector<std::string> CaptureNames() {
    std::vector<std::string> names;
    for (const std::filesystem::directory_entry &entry : std::filesystem::directory_iterator(CaptureFolder()))
        if (entry.path().extension() == ".log")
            names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A capture's lines (LF or CR LF ends a line) as wide text, one character per byte.
inline std::vector<CString> ReadCapture(const std::string &name) {
    std::ifstream in(CaptureFolder() / (name + ".log"), std::ios::binary);
    std::vector<CString> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::wstring wide;
        for (char c : line)
            wide += wchar_t(static_cast<unsigned char>(c));
        lines.emplace_back(wide);
    }
    return lines;
}

// A capture's name as a test's name: every character but a letter or a digit made '_'.
inline std::string CaptureTestName(const testing::TestParamInfo<std::string> &info) {
    std::string name = info.param;
    for (char &c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}
