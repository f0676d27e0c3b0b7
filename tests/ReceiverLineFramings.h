// The ways a receiver's lines come down a real serial line, for the program tests that feed both programs'
// receiver ports: every line end the receivers use, noise lines and noise glued in front of a record, a
// record cut short with the next glued on, NUL bytes and bytes beyond ASCII, a receiver whose checks go wrong
// from some line on, and records with a stray digit in front of their checks. Each framing sends a run of
// epochs, one record an epoch, and names the epochs that came whole: the ones a program may take, each once.
// The records' checks are computed here, apart from the programs' own.
#pragma once

#include "platform/testing/ScriptedMessageBox.h"
#include "platform/testing/ui/FrameTesting.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "receiver/ReceiverLineKind.h"

#include <gtest/gtest.h>

#include <Qt>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace receiver_framings {

// "$" + body + "*HH": the exclusive or of the body's bytes.
inline std::string Sentence(const std::string &body) {
    unsigned sum = 0;
    for (const char c : body)
        sum ^= static_cast<unsigned char>(c);
    char tail[8];
    std::snprintf(tail, sizeof tail, "*%02X", sum);
    return "$" + body + tail;
}

// "#" + body + "*crc": the reflected CRC-32 (polynomial 0xEDB88320, start 0, no final inversion) of the
// body's bytes, eight lower-case hexadecimal digits, worked bit by bit.
inline std::string Log(const std::string &body) {
    std::uint32_t crc = 0;
    for (const char c : body) {
        crc ^= static_cast<unsigned char>(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1u) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    char tail[16];
    std::snprintf(tail, sizeof tail, "*%08x", unsigned(crc));
    return "#" + body + tail;
}

// The record with its check wrong: the check's last digit changed.
inline std::string WithWrongCheck(std::string record) {
    char &last = record.back();
    last = last == '0' ? '1' : '0';
    return record;
}

// The record with one more hexadecimal digit written in front of its check (not a zero, and not the digit
// the check starts with): a damaged line, though the check's own digits are all there after it.
inline std::string WithDigitBeforeCheck(std::string record) {
    const std::size_t star = record.rfind('*');
    const char first = star + 1 < record.size() ? record[star + 1] : '0';
    record.insert(star + 1, 1, first == '1' ? '2' : '1');
    return record;
}

// The ways a record fails its check, each named: its check wrong, none, '*' alone, one digit of it, the
// record cut short, a digit in front of the check, a field changed after the check was made, a NUL byte in
// it, noise glued in front of a wrong check.
inline std::vector<std::pair<const char *, std::string>> FailingRecords(const std::string &record) {
    const std::size_t star = record.rfind('*');
    std::string changed = record;
    const std::size_t digit = changed.find_first_of("0123456789", 1);
    changed[digit] = char('0' + (changed[digit] - '0' + 1) % 10);
    std::string nul = record;
    nul[star / 2] = '\0';
    return {
        {"its check wrong", WithWrongCheck(record)},
        {"no check", record.substr(0, star)},
        {"'*' and no digits", record.substr(0, star + 1)},
        {"one digit of its check", record.substr(0, star + 2)},
        {"cut short", record.substr(0, star / 2)},
        {"a digit in front of its check", WithDigitBeforeCheck(record)},
        {"a field changed after its check was made", changed},
        {"a NUL byte in it", nul},
        {"noise glued in front, its check wrong", "zz#q$w" + WithWrongCheck(record)},
    };
}

// Runs test(tag, its lines) for every tag of the line classifier's tables whose records carry a check and
// whose kind has a decoder of the solution (solution true) or none (false), its lines found in `lines` by
// the tag; a tag without lines there fails. Returns how many tags were run, to be compared with the lines
// given.
template <typename Lines, typename Test>
int ForEachCheckedTag(const std::map<std::wstring, Lines> &lines, bool solution, const Test &test) {
    int kinds = 0;
    for (const ReceiverLineTag &tag : ReceiverLineTags()) {
        if (!tag.checked || (MinimumReceiverFields(tag.kind) > 0) != solution)
            continue;
        const auto row = lines.find(std::wstring(tag.tag));
        if (row == lines.end()) {
            ADD_FAILURE() << "no lines of the checked kind " << std::wstring(tag.tag);
            continue;
        }
        ++kinds;
        SCOPED_TRACE(std::wstring(tag.tag));
        test(tag, row->second);
    }
    return kinds;
}

struct Framing {
    const char *what;
    std::string end = "\r\n";         // what ends each line
    std::vector<std::string> before;  // glued in front of the records, in turn
    std::vector<std::string> between; // a noise line after each record, in turn
    bool cut = false;                 // every third record cut short, the next record glued to it
    int badFrom = -1;                 // from this record of the run on, every check is wrong
    bool digitBeforeCheck = false;    // every other record with a digit written in front of its check
};

inline std::vector<Framing> Framings() {
    const std::string nul(1, '\0');
    const std::vector<std::string> none;
    return {
        {"CR LF", "\r\n", none, none, false, -1},
        {"LF", "\n", none, none, false, -1},
        {"CR", "\r", none, none, false, -1},
        {"LF CR", "\n\r", none, none, false, -1},
        {"noise lines holding '$' and '#'",
         "\r\n",
         none,
         {"zz#q$w", "#$", "$GPGGA,1000", "#BESTPOSA,COM1,0"},
         false,
         -1},
        {"noise glued in front of each record",
         "\r\n",
         {"$GPGGA,1000", "zz#q$w", "#$", "#BESTPOSA,COM1"},
         none,
         false,
         -1},
        {"a record cut short and glued to the next", "\r\n", none, none, true, -1},
        {"NUL bytes between and in front of the records",
         "\r\n",
         {nul + nul, nul},
         {nul + nul + nul},
         false,
         -1},
        {"bytes beyond ASCII between and in front of the records",
         "\r\n",
         {"\xD6\xD0", "\x80\xFF", "\xB0\xA1\xFF"},
         {"\xD6\xD0\xFF", "\x80"},
         false,
         -1},
        {"checks wrong from the third record on", "\r\n", none, none, false, 2},
        {"a digit written in front of every other check", "\r\n", none, none, false, -1, true},
    };
}

// One epoch's record, whole and with its check right.
using RecordOf = std::function<std::string(int epoch)>;

// The bytes of the framing for the epochs first .. first + count - 1, one piece an epoch (what the receiver
// writes for it); whole gets the epochs whose records came whole and checking.
inline std::vector<std::string> Pieces(const Framing &f, const RecordOf &record, int first, int count,
                                       std::vector<int> &whole) {
    std::vector<std::string> pieces;
    for (int k = 0; k < count; ++k) {
        const int epoch = first + k;
        std::string text = record(epoch);
        std::string piece;
        if (!f.before.empty())
            piece += f.before[std::size_t(k) % f.before.size()];
        if (f.badFrom >= 0 && k >= f.badFrom) {
            piece += WithWrongCheck(text) + f.end;
        } else if (f.digitBeforeCheck && k % 2 == 1) {
            piece += WithDigitBeforeCheck(text) + f.end;
        } else if (f.cut && k % 3 == 1) {
            piece += text.substr(0, text.size() / 2); // no line end: the next record is glued on
        } else {
            piece += text + f.end;
            whole.push_back(epoch);
        }
        if (!f.between.empty())
            piece += f.between[std::size_t(k) % f.between.size()] + f.end;
        pieces.push_back(piece);
    }
    return pieces;
}

// Every framing of the table in turn, each for six epochs: the pieces the receiver writes, the epochs that
// came whole, each piece's framing, and the epochs sent.
struct Run {
    std::vector<std::string> pieces;
    std::vector<std::string> framingOf;
    std::vector<int> whole;
    int epochs = 0;
};

inline Run EveryFraming(const RecordOf &record) {
    constexpr int kEpochsAFraming = 6;
    Run run;
    for (const Framing &f : Framings()) {
        for (std::string &piece : Pieces(f, record, run.epochs, kEpochsAFraming, run.whole)) {
            run.pieces.push_back(std::move(piece));
            run.framingOf.push_back(f.what);
        }
        run.epochs += kEpochsAFraming;
    }
    return run;
}

// The stored rows (north, east) against the epochs 0 .. epochs - 1 of a run: each row is the epoch whose grid
// position lies within 3 cm of it, the grid of the epochs between the first and the last (both given, by
// PROJ) on the straight line between them. Every epoch in whole has one row, every other none, and no
// row stands for no epoch; framingOf names each epoch's framing for the message.
inline void ExpectEachWholeEpochOnce(const std::vector<std::pair<double, double>> &rows,
                                     std::pair<double, double> first, std::pair<double, double> last,
                                     int epochs, const std::vector<int> &whole,
                                     const std::vector<std::string> &framingOf) {
    const auto gridOf = [&](int e) {
        const double f = double(e) / double(epochs - 1);
        return std::pair(first.first + f * (last.first - first.first),
                         first.second + f * (last.second - first.second));
    };
    std::vector<int> rowsOf(std::size_t(epochs), 0);
    for (const auto &[north, east] : rows) {
        int found = -1;
        for (int e = 0; e < epochs; ++e)
            if (std::fabs(gridOf(e).first - north) < 0.03 && std::fabs(gridOf(e).second - east) < 0.03)
                found = e;
        ASSERT_GE(found, 0) << "a row of no epoch sent: " << north << " " << east;
        ++rowsOf[std::size_t(found)];
    }
    for (int e = 0; e < epochs; ++e) {
        const bool came = std::find(whole.begin(), whole.end(), e) != whole.end();
        const std::string framing = e < int(framingOf.size()) ? framingOf[std::size_t(e)] : "failing";
        EXPECT_EQ(rowsOf[std::size_t(e)], came ? 1 : 0) << "epoch " << e << ", " << framing;
    }
}

// The store key 'A' pressed on the main window refuses with the message and opens no dialog.
inline void ExpectStoreKeyRefused(CWnd &view, platform::testing::ScriptedMessageBox &boxes,
                                  const CString &message) {
    boxes.Clear();
    platform::testing::ModalDriver driver;
    EXPECT_TRUE(platform::testing::PressHostKey(view, Qt::Key_A));
    platform::testing::ProcessEvents();
    EXPECT_TRUE(driver.Opened().empty());
    ASSERT_FALSE(boxes.Shown().empty());
    EXPECT_EQ(boxes.Shown().front().text, message);
}

} // namespace receiver_framings
