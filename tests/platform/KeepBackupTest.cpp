// The previous version of a file kept as its backup: a second name of the same bytes where the file system
// has hard links, a whole copy where it has none (a FAT card); the older backup goes only when the new one
// is whole, and the file itself is never touched.
#include "platform/AtomicFileWriter.h"
#include "platform/FileSystem.h"
#include "platform/testing/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace fs = std::filesystem;
using platform::testing::TempDeviceRoot;

namespace {

// While set, the file system refuses hard links as a FAT card does (EPERM).
bool g_noHardLinks = false;

struct FatCard {
    FatCard() { g_noHardLinks = true; }
    ~FatCard() { g_noHardLinks = false; }
    FatCard(const FatCard &) = delete;
    FatCard &operator=(const FatCard &) = delete;
};

ino_t Inode(const fs::path &path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

bool LeftoverIn(const fs::path &folder) {
    for (const auto &entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().find(".~") != std::string::npos)
            return true;
    return false;
}

} // namespace

// The program's calls to linkat come here, so that a test can take hard links away.
int linkat(int fromFolder, const char *from, int toFolder, const char *to, int flags) noexcept {
    if (g_noHardLinks) {
        errno = EPERM;
        return -1;
    }
    return int(::syscall(SYS_linkat, fromFolder, from, toFolder, to, flags));
}

// With and without an older backup, with and without hard links: the backup holds the file's bytes, the
// file is untouched, nothing is left beside them, and the next whole save of the file leaves the backup
// with the version before it. With hard links the backup is the very file the map was, not a copy.
TEST(KeepBackup, TheBackupTakesTheFileAsItIsWithoutACopyWhereLinksExist) {
    struct Case {
        bool olderBackup;
        bool links;
    };
    for (const Case c : {Case{false, true}, Case{true, true}, Case{false, false}, Case{true, false}}) {
        SCOPED_TRACE(testing::Message() << "older backup " << c.olderBackup << ", links " << c.links);
        TempDeviceRoot root;
        const fs::path map = root.WriteFile("Graph/job.map", "version 1");
        if (c.olderBackup)
            root.WriteFile("Graph/job.bak", "version 0, a longer one");
        const ino_t mapInode = Inode(map);
        {
            std::optional<FatCard> card;
            if (!c.links)
                card.emplace();
            ASSERT_TRUE(platform::KeepBackup(L"\\Graph\\job.map", L"\\Graph\\job.bak"));
        }
        EXPECT_EQ(root.ReadFile("Graph/job.bak"), "version 1");
        EXPECT_EQ(root.ReadFile("Graph/job.map"), "version 1");
        EXPECT_EQ(Inode(map), mapInode);
        EXPECT_EQ(Inode(root.HostPath("Graph/job.bak")) == mapInode, c.links);
        EXPECT_FALSE(LeftoverIn(root.HostPath("Graph")));
        ASSERT_TRUE(platform::SaveFileAtomically(L"\\Graph\\job.map", "version 2"));
        EXPECT_EQ(root.ReadFile("Graph/job.bak"), "version 1");
        EXPECT_EQ(root.ReadFile("Graph/job.map"), "version 2");
    }
}

// A backup that already is the file (a save that failed after keeping it) stays, with nothing left over;
// the link that a killed save left is replaced, or cleared by the next start; a missing file is refused
// and the older backup stays as it was.
TEST(KeepBackup, LeftoversOfEarlierSavesAndAMissingFile) {
    TempDeviceRoot root;
    root.WriteFile("Graph/job.map", "version 1");
    ASSERT_TRUE(platform::KeepBackup(L"\\Graph\\job.map", L"\\Graph\\job.bak"));
    ASSERT_TRUE(platform::KeepBackup(L"\\Graph\\job.map", L"\\Graph\\job.bak"));
    EXPECT_EQ(root.ReadFile("Graph/job.bak"), "version 1");
    EXPECT_FALSE(LeftoverIn(root.HostPath("Graph")));

    root.WriteFile("Graph/job.bak.~linked", "left by a killed save");
    ASSERT_TRUE(platform::SaveFileAtomically(L"\\Graph\\job.map", "version 2"));
    ASSERT_TRUE(platform::KeepBackup(L"\\Graph\\job.map", L"\\Graph\\job.bak"));
    EXPECT_EQ(root.ReadFile("Graph/job.bak"), "version 2");
    EXPECT_FALSE(LeftoverIn(root.HostPath("Graph")));
    root.WriteFile("Graph/job.bak.~linked", "left by a killed save");
    EXPECT_EQ(platform::AtomicFileWriter::RemoveStaleTemporaries(L"\\Graph"), 1);

    EXPECT_FALSE(platform::KeepBackup(L"\\Graph\\gone.map", L"\\Graph\\job.bak"));
    {
        FatCard card;
        EXPECT_FALSE(platform::KeepBackup(L"\\Graph\\gone.map", L"\\Graph\\job.bak"));
    }
    EXPECT_EQ(root.ReadFile("Graph/job.bak"), "version 2");
    EXPECT_FALSE(LeftoverIn(root.HostPath("Graph")));
}
