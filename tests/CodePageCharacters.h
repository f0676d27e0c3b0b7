// Characters a surveyor may type into a text field, drawn at random from blocks of letters and signs
// (Latin, Greek, Cyrillic, Thai, kana and CJK signs, full-width forms, Chinese, Hangul, pictographs) and
// sorted by an independent reader of code page 936, Python's gbk codec, into the ones the code page keeps
// and the ones it lacks; and a file's text as that reader decodes it. The seed is printed with every
// failure (SCOPED_TRACE by the caller) and SUITE_CODEPAGE_SEED gives the same draw again.
#pragma once

#include "platform/CString.h"
#include "platform/Utf8.h"
#include "platform/testing/ExternalTools.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace code_page_test {

struct Draw {
    unsigned seed = 0;
    std::vector<wchar_t> kept;    // the code page keeps each
    std::vector<wchar_t> lacking; // the code page lacks each
};

// Whole letters and signs only: no blanks, no control or format characters, no comma or quote of any
// width (a name field refuses those for reasons of its own), no € (Python's gbk lacks it where the
// handheld's code page 936 has it).
inline bool Drawable(wchar_t ch) {
    const std::wstring refusedElsewhere = L",\"'[]，＂＇［］“”‘’、";
    return ch != 0x20AC && ch != 0x3000 && ch != 0xFEFF && refusedElsewhere.find(ch) == std::wstring::npos;
}

// At least `each` characters of either kind, from a fresh seed (or SUITE_CODEPAGE_SEED).
inline Draw DrawCharacters(std::size_t each) {
    static const struct {
        wchar_t low, high;
    } kBlocks[] = {{0x00A1, 0x017F}, {0x0391, 0x045F}, {0x0E01, 0x0E3A}, {0x2010, 0x2027},  {0x3041, 0x30F6},
                   {0xFF10, 0xFF5A}, {0x4E00, 0x9FA5}, {0xAC00, 0xD7A3}, {0x1F300, 0x1F5FF}};
    Draw draw;
    const char *fixed = std::getenv("SUITE_CODEPAGE_SEED");
    draw.seed = fixed ? unsigned(std::strtoul(fixed, nullptr, 10))
                      : unsigned(std::chrono::steady_clock::now().time_since_epoch().count());
    std::mt19937 random(draw.seed);
    std::wstring candidates;
    while (candidates.size() < 12 * each) {
        const auto &block = kBlocks[random() % std::size(kBlocks)];
        const wchar_t ch = wchar_t(block.low + wchar_t(random() % unsigned(block.high - block.low + 1)));
        if (Drawable(ch) && candidates.find(ch) == std::wstring::npos)
            candidates += ch;
    }
    // The reader answers 1 or 0 for each character, in order.
    const std::filesystem::path list =
        std::filesystem::temp_directory_path() / ("codepage-draw-" + std::to_string(draw.seed));
    std::ofstream(list, std::ios::binary) << platform::ToUtf8(candidates);
    const std::string answers = platform::testing::RunCommandStdout(
        "/usr/bin/python3 -c \"import sys\n"
        "def keeps(c):\n"
        "    try:\n"
        "        c.encode('gbk')\n"
        "        return '1'\n"
        "    except UnicodeEncodeError:\n"
        "        return '0'\n"
        "print(''.join(keeps(c) for c in open(sys.argv[1], encoding='utf-8').read()))\" " +
        platform::testing::ShellWord(list.string()));
    std::filesystem::remove(list);
    EXPECT_GE(answers.size(), candidates.size()) << "Python's gbk codec did not answer";
    for (std::size_t i = 0; i < candidates.size() && i < answers.size(); ++i)
        (answers[i] == '1' ? draw.kept : draw.lacking).push_back(candidates[i]);
    if (draw.kept.size() > each)
        draw.kept.resize(each);
    if (draw.lacking.size() > each)
        draw.lacking.resize(each);
    return draw;
}

// A file's bytes as Python's gbk codec decodes them, strictly (a byte the code page has no character for
// is a failure); the text comes back as UTF-8.
inline std::string DecodedByReader(const std::filesystem::path &file) {
    return platform::testing::RunCommandStdout(
        "/usr/bin/python3 -c \"import sys; sys.stdout.buffer.write(open(sys.argv[1], 'rb').read()"
        ".decode('gbk').encode('utf-8'))\" " +
        platform::testing::ShellWord(file.string()));
}

inline std::string Utf8(const CString &text) {
    return platform::ToUtf8(text.GetString());
}

// The draw as the failure names it.
inline std::string Described(const Draw &draw) {
    std::ostringstream out;
    out << "seed " << draw.seed << " (SUITE_CODEPAGE_SEED), kept \""
        << Utf8(CString(std::wstring(draw.kept.begin(), draw.kept.end()))) << "\", lacking \""
        << Utf8(CString(std::wstring(draw.lacking.begin(), draw.lacking.end()))) << "\"";
    return out.str();
}

} // namespace code_page_test
