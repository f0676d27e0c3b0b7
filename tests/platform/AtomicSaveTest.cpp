/*
 * Checks that saving replaces a file in one step: AtomicFileWriter fills a temporary beside the
 * target, and only the commit puts it in the target's place. Crashes are played by a forked child
 * that kills itself halfway, and concurrent readers by a thread. The remaining tests cover writers
 * that are never committed, permissions, paths that must be refused, and the removal of
 * temporaries that a killed save leaves behind. Device paths with backslashes are resolved below a
 * temporary root, which the tests also inspect through host paths.
 */
#include "platform/AtomicFileWriter.h"
#include "platform/FileSystem.h"
#include "platform/Utf8.h"
#include "platform/testing/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using platform::testing::TempDeviceRoot;

TEST(AtomicSave, AProcessKilledBeforeTheRenameLeavesTheOldFileWhole) {
    TempDeviceRoot root;
    const std::string old = "[System]\r\nPort=0\r\n";
    root.WriteFile("Program Files/Quarno/esystem.sys", old);

    // The child is a copy of the whole test process. It must never return into the test runner, so
    // it leaves by a signal or by _exit, which skips destructors and exit handlers.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child writes a large new version and dies before committing it.
        platform::AtomicFileWriter f;
        // Code 2 tells a failed open apart from the kill: the parent then sees a normal exit and
        // prints the code.
        if (!f.Open(L"\\Program Files\\Quarno\\esystem.sys"))
            ::_exit(2);
        const std::string big(1 << 20, 'x');
        // SIGKILL cannot be caught, so no destructor gets to remove the temporary after this
        // write, just as in a power cut or a forced stop of the program.
        f.Write(big.data(), UINT(big.size()));
        ::raise(SIGKILL);
        ::_exit(3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child ended with " << WEXITSTATUS(status);

    EXPECT_EQ(root.ReadFile("Program Files/Quarno/esystem.sys"), old);
    // The crash leaves only a temporary beside the target, under a name no program reads.
    int leftovers = 0;
    // rfind with position 0 looks only at the start of the name, so this counts the names that
    // begin with the target's name and ".~".
    for (const auto &e : fs::directory_iterator(root.HostPath("Program Files/Quarno")))
        if (e.path().filename().string().rfind("esystem.sys.~", 0) == 0)
            ++leftovers;
    EXPECT_EQ(leftovers, 1);

    // The next save works as usual.
    EXPECT_TRUE(platform::SaveFileAtomically(L"\\Program Files\\Quarno\\esystem.sys", "new"));
    EXPECT_EQ(root.ReadFile("Program Files/Quarno/esystem.sys"), "new");
}

// The two versions differ in both letter and length, so a mixture, a cut file or an empty one
// equals neither of them.
TEST(AtomicSave, ReadersSeeOnlyWholeVersionsWhileSavesRun) {
    TempDeviceRoot root;
    const std::string a(200000, 'a');
    const std::string b(300000, 'b');
    // Saved before the reader starts, so there is a whole version to find from the first read on.
    ASSERT_TRUE(platform::SaveFileAtomically(L"\\data.bin", a));

    std::atomic<bool> stop{false};
    std::atomic<int> torn{0};
    std::atomic<int> reads{0};
    std::thread reader([&] {
        while (!stop) {
            std::string got;
            // A read that fails as a whole is not counted as torn; only content that matches
            // neither version is.
            if (platform::ReadWholeFile(L"\\data.bin", got) && got != a && got != b)
                ++torn;
            ++reads;
        }
    });
    // The first save writes b over the a from above, and the versions then alternate, so each save
    // really changes the content.
    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE(platform::SaveFileAtomically(L"\\data.bin", i % 2 ? a : b));
    stop = true;
    reader.join();
    EXPECT_EQ(torn.load(), 0);
    // Without at least one read, a torn count of 0 would prove nothing.
    EXPECT_GT(reads.load(), 0);
}

TEST(AtomicSave, WriterWithoutCommitLeavesTargetAndNoTemporary) {
    TempDeviceRoot root;
    root.WriteFile("a.ini", "old");
    {
        platform::AtomicFileWriter f;
        // The name differs in case from the file on disk, and the target must still resolve to the
        // existing a.ini instead of a second file.
        ASSERT_TRUE(f.Open(L"\\A.INI"));
        f.Write("partial", 7);
        EXPECT_TRUE(fs::exists(f.TemporaryPath()));
        EXPECT_EQ(f.TargetPath(), root.HostPath("a.ini"));
    }
    EXPECT_EQ(root.ReadFile("a.ini"), "old");
    // Counts the entries in the root: a.ini alone, so the writer's destruction removed its
    // temporary.
    EXPECT_EQ(std::distance(fs::directory_iterator(root.Path()), fs::directory_iterator()), 1);
}

TEST(AtomicSave, KeepsTheTargetsPermissionsAndFailsForAMissingFolder) {
    TempDeviceRoot root;
    const fs::path target = root.WriteFile("job.par", "old");
    // The commit puts a new file in the target's place, so the old mode, here 0640, survives only
    // if it is carried over to the new file.
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(platform::SaveFileAtomically(L"\\job.par", "new"));
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    // A missing folder is an error and is not created along the way; a path that climbs above the
    // device root is refused too.
    EXPECT_FALSE(platform::SaveFileAtomically(L"\\NoFolder\\job.par", "x"));
    EXPECT_FALSE(fs::exists(root.HostPath("NoFolder")));
    EXPECT_FALSE(platform::SaveFileAtomically(L"\\..\\escape.par", "x"));
}

TEST(AtomicSave, APathEndingInASeparatorNamesAFolderAndIsRefused) {
    // Such a path once wrote a file named after the folder ("windows") in the device root.
    TempDeviceRoot root;
    fs::create_directories(root.HostPath("Windows"));
    // Both kinds of separator, an existing folder, one that does not exist, and the bare root.
    const wchar_t *const paths[] = {L"\\windows\\", L"\\Windows/", L"\\NewFolder\\", L"\\"};
    for (const wchar_t *path : paths) {
        SCOPED_TRACE(platform::ToUtf8(path));
        platform::AtomicFileWriter f;
        CFileException error;
        EXPECT_FALSE(f.Open(path, CFile::modeCreate | CFile::modeWrite, &error));
        EXPECT_NE(error.m_cause, CFileException::none);
        // A commit after a failed open must report failure as well, so that a caller who checks
        // only the commit still notices.
        EXPECT_FALSE(f.Commit());
        EXPECT_FALSE(platform::SaveFileAtomically(path, "x"));
    }
    EXPECT_FALSE(fs::exists(root.HostPath("windows")));
    EXPECT_FALSE(fs::exists(root.HostPath("NewFolder")));
    EXPECT_TRUE(fs::is_directory(root.HostPath("Windows")));
    EXPECT_EQ(std::distance(fs::directory_iterator(root.Path()), fs::directory_iterator()), 1);
}

TEST(AtomicSave, StaleTemporariesOfInterruptedSavesAreRemovedAndNothingElse) {
    TempDeviceRoot root;
    // The folder is nested, so the clean-up has to go down into subfolders to find the temporary
    // made there.
    root.MakeFolder("Program Files/Quarno/Project/job/Graph");
    // One left by a save that was killed, as the first test makes it.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        platform::AtomicFileWriter f;
        if (!f.Open(L"\\Program Files\\Quarno\\Project\\job\\Graph\\job.map"))
            ::_exit(2);
        f.Write("half", 4);
        ::raise(SIGKILL);
        ::_exit(3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child ended with " << WEXITSTATUS(status);

    const std::string folder = "Program Files/Quarno/";
    // A stale name is a file name, then ".~" and six letters or digits.
    root.WriteFile(folder + "esystem.sys.~a1B2c3", "stale");
    // Near misses that must stay: seven or five characters after ".~", a hyphen among the six,
    // nothing before ".~", and a three-letter ending.
    const char *kept[] = {"esystem.sys", "notes.~txt", "a.~ABCDEFG", "a.~ABC-EF", ".~ABCDEF", "a.~ABCDE"};
    for (const char *name : kept)
        root.WriteFile(folder + name, "keep");
    // This folder and the link below match the pattern by name, but neither is a regular file, so
    // both stay.
    root.MakeFolder(folder + "folder.~ABCDEF");
    fs::create_symlink(root.HostPath(folder + "esystem.sys"), root.HostPath(folder + "link.~ABCDEF"));
    // Outside the program's folder nothing is touched.
    root.WriteFile("My Documents/other.dat.~Zz9Yy8", "other");

    // The two are the killed child's temporary in Graph and the stale file written above.
    EXPECT_EQ(platform::AtomicFileWriter::RemoveStaleTemporaries(L"\\Program Files\\Quarno"), 2);
    std::vector<std::string> left;
    for (const auto &e : fs::recursive_directory_iterator(root.HostPath("Program Files/Quarno")))
        left.push_back(e.path().filename().string());
    // Directory iteration has no fixed order, so the names are sorted before comparing; capitals
    // come before small letters.
    std::sort(left.begin(), left.end());
    const std::vector<std::string> expected = {".~ABCDEF", "Graph",        "Project",     "a.~ABC-EF",
                                               "a.~ABCDE", "a.~ABCDEFG",   "esystem.sys", "folder.~ABCDEF",
                                               "job",      "link.~ABCDEF", "notes.~txt"};
    EXPECT_EQ(left, expected);
    EXPECT_FALSE(root.ReadFile("My Documents/other.dat.~Zz9Yy8").empty());
    EXPECT_EQ(platform::AtomicFileWriter::RemoveStaleTemporaries(L"\\No Such Folder"), 0);
}
