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
#include "tests/ReceiverRecords.h"

#include <gtest/gtest.h>

#include <Qt>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace receiver_framings {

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

// Epochs made from the records' grammar and mutated, one seeded choice an epoch: the record whole with each
// line end (CR LF, LF, CR, CR LF and a NUL), whole with the next epoch's record glued on without a line end,
// whole with a companion record glued on, cut short at a position (every position in turn over a run)
// with or without its line end and the next record after it, a second opener ('$', '!' or '#') written
// inside its body, noise before it and after it, a NUL byte inside it. whole gets the epochs whose record
// went out whole: those a program may take, each once, and no other.
struct MutatedRun {
    std::vector<std::string> pieces;    // what the receiver writes at each epoch
    std::vector<std::string> framingOf; // each epoch's mutation, for the message
    std::vector<int> whole;
    int epochs = 0;
};

inline MutatedRun MutatedEpochs(const RecordOf &record, int count, std::uint32_t seed,
                                const std::function<std::string()> &companion = {}) {
    std::mt19937 random(seed);
    const auto below = [&random](std::size_t n) {
        return std::size_t(random() % std::max<std::size_t>(n, 1));
    };
    // Noise that is no record and no check's digit: no opener first or last, nothing hexadecimal after a
    // record's check.
    const std::vector<std::string> noiseBefore = {"zz#q$w",         "#$",      "!", "$GPGGA,1000",
                                                  "#BESTPOSA,COM1", "\xD6\xD0"};
    const std::vector<std::string> noiseAfter = {"zz", " ~ ", "xy#q", "\x80\xFF", "@$"};
    const std::string openers = "$!#";
    MutatedRun run;
    std::size_t cutTurn = 0;
    for (int epoch = 0; epoch < count; ++epoch) {
        const std::string text = record(epoch);
        const std::size_t star = text.rfind('*');
        std::string piece;
        std::string what;
        bool whole = true;
        switch (below(companion ? 12 : 11)) {
        case 0:
            piece = text + "\r\n";
            what = "whole, CR LF";
            break;
        case 1:
            piece = text + "\n";
            what = "whole, LF";
            break;
        case 2:
            piece = text + "\r";
            what = "whole, CR";
            break;
        case 3:
            piece = text + "\r\n" + std::string(1, '\0');
            what = "whole, CR LF and a NUL";
            break;
        case 4:
            piece = text;
            what = "whole, the next record glued on";
            break;
        case 5:
        case 6: {
            const std::size_t at = 1 + (cutTurn++ * 7) % (text.size() - 1);
            piece = text.substr(0, at);
            if (below(2) == 1)
                piece += "\r\n";
            what = "cut at " + std::to_string(at);
            whole = false;
            break;
        }
        case 7: {
            const std::size_t at = 2 + below(star - 1);
            piece = text.substr(0, at) + openers[below(openers.size())] + text.substr(at) + "\r\n";
            what = "a second opener at " + std::to_string(at);
            whole = false;
            break;
        }
        case 8:
            piece = noiseBefore[below(noiseBefore.size())] + text + "\r\n";
            what = "noise before";
            break;
        case 9:
            piece = text + noiseAfter[below(noiseAfter.size())] + "\r\n";
            what = "noise after";
            break;
        case 10: {
            const std::size_t at = 1 + below(star - 1);
            piece = text.substr(0, at) + std::string(1, '\0') + text.substr(at) + "\r\n";
            what = "a NUL at " + std::to_string(at);
            whole = false;
            break;
        }
        default:
            piece = text + companion() + "\r\n";
            what = "whole, a companion glued on";
            break;
        }
        if (whole)
            run.whole.push_back(epoch);
        run.pieces.push_back(std::move(piece));
        run.framingOf.push_back(what + " (seed " + std::to_string(seed) + ")");
    }
    run.epochs = count;
    return run;
}

// The mutations' seed: SUITE_FUZZ_SEED's when it is set (a whole number), else the one given.
inline std::uint32_t FeedSeed(std::uint32_t otherwise) {
    const char *text = std::getenv("SUITE_FUZZ_SEED");
    return text && *text ? std::uint32_t(std::strtoul(text, nullptr, 10)) : otherwise;
}

// The pieces written from a thread of their own, rate a second (then a line end), while this thread, the
// window's, runs the program's events and is held for half a second every two seconds, as a window busy
// drawing a large job is. drain reads what the program writes to the receiver, so that it never waits.
inline void FeedHoldingTheWindow(const std::vector<std::string> &pieces, double rate,
                                 const std::function<void(const std::string &)> &write,
                                 const std::function<void()> &drain) {
    using Clock = std::chrono::steady_clock;
    constexpr auto kPeriod = std::chrono::milliseconds(2000);
    constexpr auto kHeld = std::chrono::milliseconds(500);
    const Clock::time_point start = Clock::now();
    std::atomic<bool> done{false};
    std::thread receiver([&] {
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            std::this_thread::sleep_until(start +
                                          std::chrono::microseconds(std::int64_t(1e6 * double(i) / rate)));
            write(pieces[i]);
            drain();
        }
        write("\r\n");
        done = true;
    });
    while (!done) {
        const auto inPeriod = (Clock::now() - start) % kPeriod;
        if (inPeriod >= kPeriod - kHeld) {
            std::this_thread::sleep_for(kPeriod - inPeriod); // the window held: no event runs
            continue;
        }
        platform::testing::ProcessEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    receiver.join();
    drain();
}

// A grammar-fed run: three seconds at each of 1, 10 and 50 epochs a second, one after the other.
struct FeedStretch {
    double rate; // epochs a second
    int epochs;
};
inline std::vector<FeedStretch> FeedStretches() {
    return {{1.0, 3}, {10.0, 30}, {50.0, 150}};
}

// The receiver's clock at each epoch of the stretches: seconds from the first epoch.
inline std::vector<double> EpochSeconds(const std::vector<FeedStretch> &stretches) {
    std::vector<double> seconds;
    double at = 0.0;
    for (const FeedStretch &s : stretches)
        for (int k = 0; k < s.epochs; ++k, at += 1.0 / s.rate)
            seconds.push_back(at);
    return seconds;
}

// The pieces of the stretches in turn, each at its rate, the window held as FeedHoldingTheWindow holds it.
inline void FeedStretchesHoldingTheWindow(const std::vector<std::string> &pieces,
                                          const std::vector<FeedStretch> &stretches,
                                          const std::function<void(const std::string &)> &write,
                                          const std::function<void()> &drain) {
    std::size_t first = 0;
    for (const FeedStretch &s : stretches) {
        const std::size_t end = std::min(pieces.size(), first + std::size_t(s.epochs));
        FeedHoldingTheWindow(std::vector<std::string>(pieces.begin() + std::ptrdiff_t(first),
                                                      pieces.begin() + std::ptrdiff_t(end)),
                             s.rate, write, drain);
        first = end;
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
