// Appends that a full card or a killed program cuts short: every file as it was, or every file with its
// record whole.
#include "platform/FileAppend.h"
#include "platform/CFile.h"
#include "platform/FileSystem.h"
#include "platform/testing/FullCard.h"
#include "platform/testing/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <random>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using platform::testing::FullCard;
using platform::testing::TempDeviceRoot;

namespace {

const char *const kFiles[] = {"Job/data/job.dat", "Job/data/job.RTK", "Job/data/job.BLH"};
const wchar_t *const kPaths[] = {L"\\Job\\data\\job.dat", L"\\Job\\data\\job.RTK", L"\\Job\\data\\job.BLH"};

std::vector<platform::FileAppend> Record(const std::string &line) {
    std::vector<platform::FileAppend> appends;
    for (const wchar_t *path : kPaths)
        appends.push_back({path, line});
    return appends;
}

std::vector<std::string> Lines(const std::string &bytes) {
    std::vector<std::string> lines;
    std::istringstream in(bytes);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

} // namespace

// A full card with 0, 1 000 and 5 000 bytes free: a record of 3 x 2 000 bytes fails at the journal, in
// the first file and in the third; every file is then as it was (the third, missing before, is not made),
// and once space is freed the same record goes in whole, not joined to a part line.
TEST(AppendToFiles, AFullCardLeavesEveryFileAsItWas) {
    for (const std::int64_t room : {0, 1000, 5000}) {
        TempDeviceRoot root;
        root.WriteFile(kFiles[0], "1,old\r\n");
        root.WriteFile(kFiles[1], "Rem Version\r\n1,old\r\n");
        const std::string line = "2," + std::string(1995, 'x') + "\r\n";
        FullCard card(room);
        EXPECT_FALSE(platform::AppendToFiles(Record(line))) << room;
        EXPECT_EQ(root.ReadFile(kFiles[0]), "1,old\r\n") << room;
        EXPECT_EQ(root.ReadFile(kFiles[1]), "Rem Version\r\n1,old\r\n") << room;
        EXPECT_FALSE(std::filesystem::exists(root.HostPath(kFiles[2]))) << room;
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root.HostPath("Job/data")), {}), 2)
            << room;
        card.Free();
        ASSERT_TRUE(platform::AppendToFiles(Record(line))) << room;
        EXPECT_EQ(root.ReadFile(kFiles[0]), "1,old\r\n" + line) << room;
        EXPECT_EQ(root.ReadFile(kFiles[2]), line) << room;
    }
}

// One file alone: a line that does not fit is not left in part, and a file the append made goes again.
TEST(AppendToFile, ALineThatDoesNotFitLeavesTheFileAsItWas) {
    for (const std::int64_t room : {0, 1000}) {
        TempDeviceRoot root;
        root.WriteFile("Jobs/a.txt", "one\r\n");
        FullCard card(room);
        EXPECT_FALSE(platform::AppendToFile(L"\\Jobs\\a.txt", std::string(3000, 'x')));
        EXPECT_FALSE(platform::AppendToFile(L"\\Jobs\\new.txt", std::string(3000, 'x')));
        card.Free();
        EXPECT_EQ(root.ReadFile("Jobs/a.txt"), "one\r\n") << room;
        EXPECT_FALSE(std::filesystem::exists(root.HostPath("Jobs/new.txt"))) << room;
        // A write at the end through CFile takes its part back as well.
        FullCard again(room);
        CFile file(L"\\Jobs\\a.txt", CFile::modeWrite);
        file.SeekToEnd();
        const std::string more(3000, 'y');
        EXPECT_THROW(file.Write(more.data(), UINT(more.size())), CFileException);
        file.Abort();
        EXPECT_EQ(root.ReadFile("Jobs/a.txt"), "one\r\n") << room;
    }
}

static std::uintmax_t FileSize(TempDeviceRoot &root, const char *file) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(root.HostPath(file), error);
    return error ? 0 : size;
}

// A program killed (SIGKILL) while it stores records into three files, at 40 moments or more, until a
// kill has fallen inside a store (a slow child under a sanitizer can be caught between stores every time):
// the next start's FinishInterruptedAppends leaves the three files with the same whole records.
TEST(AppendToFiles, AKillDuringAStoreLeavesTheRecordInEveryFileOrInNone) {
    TempDeviceRoot root;
    root.MakeFolder("Job/data");
    std::mt19937 random(57);
    int takenBack = 0;
    for (int round = 0; round < 40 || (takenBack == 0 && round < 400); ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int i = 0;; ++i) {
                std::ostringstream line;
                line << round << '-' << i << ',' << std::string(std::size_t(100 + i % 7 * 300), 'p')
                     << "\r\n";
                platform::AppendToFiles(Record(line.str()));
            }
        }
        // The kill comes at a random moment once the child is storing (a child under a sanitizer takes a
        // while to start).
        const auto grown = [&, before = FileSize(root, kFiles[0])] {
            return FileSize(root, kFiles[0]) > before;
        };
        for (int wait = 0; wait < 5000 && !grown(); ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        takenBack += platform::FinishInterruptedAppends(L"\\Job");
        const std::vector<std::string> dat = Lines(root.ReadFile(kFiles[0]));
        for (const char *file : kFiles)
            ASSERT_EQ(Lines(root.ReadFile(file)), dat) << "round " << round << ": " << file;
        for (const std::string &line : dat)
            ASSERT_EQ(line.back(), '\r') << "a part line in round " << round;
        ASSERT_FALSE(std::filesystem::exists(root.HostPath("Job/data/job.dat.~journal")));
    }
    // The kills fell inside stores, not only between them.
    EXPECT_GT(takenBack, 0);
}

// A record appended onto a file whose last line has no line end (a file cut short, a file written by
// another program) starts a line of its own, by each of the two ways a record is appended: the last line
// keeps its bytes and gains the line end the record's lines use; a file already ended, empty or missing
// takes the record as it is.
TEST(AppendToFiles, TheRecordStartsALineOfItsOwnAndTheLastLineStaysAsItWas) {
    struct Case {
        const char *name;
        const char *before; // nullptr: no file
        std::string record;
        std::string after;
    };
    const Case kCases[] = {
        {"no line end", "1,old", "2,new\r\n", "1,old\r\n2,new\r\n"},
        {"a carriage return alone", "1,old\r", "2,new\r\n", "1,old\r\n2,new\r\n"},
        {"ended", "1,old\r\n", "2,new\r\n", "1,old\r\n2,new\r\n"},
        {"ended by a line feed", "1,old\n", "2,new\r\n", "1,old\r\n2,new\r\n"},
        {"a line feed alone", "\n", "2,new\r\n", "\r\n2,new\r\n"},
        {"ended by a line feed, a record without a line end", "1,old\n", "2,new", "1,old\r\n2,new"},
        {"all ended by a line feed", "1,old\n", "2,new\n", "1,old\n2,new\n"},
        {"lines ended by a line feed", "1,old", "2,new\n3,new\n", "1,old\n2,new\n3,new\n"},
        {"a record without a line end", "1,old", "2,new", "1,old\r\n2,new"},
        {"two lines of a record", "Rem x\r\n1,old", "2,new\r\n3,new\r\n",
         "Rem x\r\n1,old\r\n2,new\r\n3,new\r\n"},
        {"nothing appended", "1,old", "", "1,old"},
        {"empty", "", "2,new\r\n", "2,new\r\n"},
        {"missing", nullptr, "2,new\r\n", "2,new\r\n"},
    };
    using Append = bool (*)(const std::string &);
    const std::pair<const char *, Append> kWays[] = {
        {"one file", [](const std::string &r) { return platform::AppendToFile(kPaths[0], r); }},
        {"several files", [](const std::string &r) { return platform::AppendToFiles(Record(r)); }},
    };
    for (const auto &[way, append] : kWays) {
        for (const Case &c : kCases) {
            TempDeviceRoot root;
            root.MakeFolder("Job/data");
            if (c.before)
                for (const char *file : kFiles)
                    root.WriteFile(file, c.before);
            ASSERT_TRUE(append(c.record)) << way << ", " << c.name;
            const std::size_t files = std::string(way) == "one file" ? 1 : std::size(kFiles);
            for (std::size_t i = 0; i < files; ++i)
                EXPECT_EQ(root.ReadFile(kFiles[i]), c.after) << way << ", " << c.name << ", " << kFiles[i];
        }
    }
}
