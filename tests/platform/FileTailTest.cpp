// Following a file that grows at its end: a read after an append hands the appended bytes alone; a file
// saved anew, cut back, changed at the end of what was read, gone, or another path is handed whole again.
#include "platform/FileTail.h"
#include "platform/FileAppend.h"
#include "platform/FileSystem.h"
#include "platform/testing/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

namespace {

using Read = platform::FileTail::Read;

const wchar_t *const kPath = L"\\Job\\data\\job.dat";

TEST(FileTail, AnAppendIsReadAloneAndEveryOtherChangeReadsTheWholeFileAgain) {
    platform::testing::TempDeviceRoot root;
    const std::filesystem::path host = root.WriteFile("Job/data/job.dat", "P1,1\r\nP2,2\r\n");
    // Written in place as a program that does not replace the file would write it.
    const auto writeInPlace = [&](const std::string &bytes) {
        std::ofstream(host, std::ios::binary | std::ios::trunc) << bytes;
    };
    struct Step {
        const char *what;
        std::function<void()> change;
        Read read;
        std::string bytes; // what the read hands
    };
    const Step steps[] = {
        {"the first read", [] {}, Read::Whole, "P1,1\r\nP2,2\r\n"},
        {"nothing new", [] {}, Read::Added, ""},
        {"an append",
         [] {
             platform::AppendToFiles({{kPath, "P3,3\r\n"}});
         },
         Read::Added, "P3,3\r\n"},
        {"an append without a line end", [] { platform::AppendToFile(kPath, "P4"); }, Read::Added, "P4"},
        {"saved anew, longer",
         [] { platform::SaveFileAtomically(kPath, "Q1,1\r\nP2,2\r\nP3,3\r\nP4,4\r\n"); }, Read::Whole,
         "Q1,1\r\nP2,2\r\nP3,3\r\nP4,4\r\n"},
        {"cut back in place", [&] { writeInPlace("Q1,1\r\n"); }, Read::Whole, "Q1,1\r\n"},
        {"its last bytes changed in place, longer", [&] { writeInPlace("Q1,9\r\nQ2,2\r\n"); }, Read::Whole,
         "Q1,9\r\nQ2,2\r\n"},
        {"gone", [] { DeleteFile(kPath); }, Read::Whole, ""},
        {"back again", [] { platform::AppendToFile(kPath, "R1,1\r\n"); }, Read::Whole, "R1,1\r\n"},
    };
    platform::FileTail tail;
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        std::string bytes = "left over";
        EXPECT_EQ(tail.ReadNew(kPath, bytes), step.read);
        EXPECT_EQ(bytes, step.bytes);
    }
}

TEST(FileTail, AnotherPathIsReadWholeAndResetForgetsWhatWasTaken) {
    platform::testing::TempDeviceRoot root;
    root.WriteFile("Job/data/a.dat", "A1\r\n");
    root.WriteFile("Job/data/b.dat", "B1\r\n");
    platform::FileTail tail;
    std::string bytes;
    EXPECT_EQ(tail.ReadNew(L"\\Job\\data\\a.dat", bytes), Read::Whole);
    EXPECT_EQ(tail.ReadNew(L"\\Job\\data\\b.dat", bytes), Read::Whole);
    EXPECT_EQ(bytes, "B1\r\n");
    EXPECT_EQ(tail.ReadNew(L"\\Job\\data\\b.dat", bytes), Read::Added);
    EXPECT_EQ(bytes, "");
    tail.Reset();
    EXPECT_EQ(tail.ReadNew(L"\\Job\\data\\b.dat", bytes), Read::Whole);
    EXPECT_EQ(bytes, "B1\r\n");
}

} // namespace
