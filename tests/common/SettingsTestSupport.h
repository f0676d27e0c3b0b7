// Shared helpers of the common tests: fixture files from tests/data/common.
#pragma once

#include <fstream>
#include <iterator>
#include <string>

inline std::string ReadDataFile(const std::string &name) {
    std::ifstream in(std::string(SUITE_TEST_DATA) + "/common/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
