/*
 * Exercises file and folder calls in the handheld's style (CFile, CreateDirectory, CopyFile and
 * their kin) against real files in a temporary device root. Tests change files through handheld
 * paths and then look at the outcome by a second route, such as ReadAll, the fixture's ReadFile or
 * a host call, so a call that merely reports success does not pass. Failures are checked for what
 * they leave behind as well as for their result, and in places for the cause in CFileException or
 * GetLastError. Several tests build on the files left by their own earlier steps, so the order of
 * those steps matters.
 */
#include "platform/CFile.h"
#include "platform/ErrorCodes.h"
#include "platform/FileSystem.h"
#include "platform/testing/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using platform::testing::TempDeviceRoot;

namespace {

// Drops the result of ReadWholeFile; callers compare with non-empty text, so a read that hands
// over nothing still fails the test.
std::string ReadAll(const wchar_t *path) {
    std::string bytes;
    platform::ReadWholeFile(path, bytes);
    return bytes;
}

// Opens through the throwing constructor, so a file that cannot be opened ends the test with an
// exception. The file is closed before returning, which lets the caller read the bytes back.
// Without seekToEnd the write starts at the beginning, over whatever the flags left there.
void WriteThrough(const wchar_t *path, UINT flags, std::string_view bytes, bool seekToEnd = false) {
    CFile f(path, flags);
    if (seekToEnd)
        f.SeekToEnd();
    f.Write(bytes.data(), UINT(bytes.size()));
    f.Close();
}

} // namespace

TEST(AppendToFile, CreatesTheFileThenWritesAtItsEndAndFailsWithoutItsFolder) {
    TempDeviceRoot root;
    root.MakeFolder("Jobs");
    EXPECT_TRUE(platform::AppendToFile(L"\\Jobs\\a.txt", "one\r\n"));
    EXPECT_TRUE(platform::AppendToFile(L"\\Jobs\\a.txt", "two\r\n"));
    EXPECT_EQ(ReadAll(L"\\Jobs\\a.txt"), "one\r\ntwo\r\n");
    // The append creates a missing file but not a missing folder.
    EXPECT_FALSE(platform::AppendToFile(L"\\Missing\\a.txt", "one\r\n"));
    EXPECT_FALSE(platform::FileExists(L"\\Missing\\a.txt"));
}

TEST(CFile, OpenModesCreateTruncateAppendAndReadWriteAsOnTheHandheld) {
    TempDeviceRoot root;
    root.MakeFolder("Jobs");
    const wchar_t *path = L"\\Jobs\\a.txt";

    // Reading a missing file fails; read-write does not create it either.
    CFile probe;
    CFileException error;
    EXPECT_FALSE(probe.Open(path, CFile::modeRead, &error));
    EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
    EXPECT_FALSE(probe.Open(path, CFile::modeReadWrite));
    EXPECT_FALSE(platform::FileExists(path));

    WriteThrough(path, CFile::modeCreate | CFile::modeWrite, "first line\r\n");
    EXPECT_EQ(ReadAll(path), "first line\r\n");

    // Create without no-truncate empties the file.
    WriteThrough(path, CFile::modeCreate | CFile::modeWrite, "new\r\n");
    // The new text is shorter than the old, which makes truncation visible: written over "first
    // line\r\n" in place, its 5 bytes would leave " line\r\n" behind them.
    EXPECT_EQ(ReadAll(path), "new\r\n");

    // Append: keep, go to the end, write.
    WriteThrough(path, CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite, "more\r\n", true);
    EXPECT_EQ(ReadAll(path), "new\r\nmore\r\n");

    // Read-write: overwrite in place without truncating.
    {
        CFile f(path, CFile::modeReadWrite);
        char head[3];
        EXPECT_EQ(f.Read(head, 3), 3u);
        EXPECT_EQ(std::string(head, 3), "new");
        // The read moved the position to 3. Without going back, the write would give
        // "newNEWore\r\n" instead of replacing the first three bytes.
        f.SeekToBegin();
        f.Write("NEW", 3);
        // Still 5 + 6 = 11 bytes, as the write replaced bytes and added none.
        EXPECT_EQ(f.GetLength(), 11u);
    }
    EXPECT_EQ(ReadAll(path), "NEW\r\nmore\r\n");

    // A read at the end returns what is left.
    CFile f(L"\\jobs\\A.TXT", CFile::modeRead | CFile::shareDenyNone);
    char buffer[64];
    EXPECT_EQ(f.Read(buffer, sizeof buffer), 11u);
    EXPECT_EQ(f.Read(buffer, sizeof buffer), 0u);
    // The name comes back as it was spelled in the open, not as a.txt, the spelling on disk.
    EXPECT_EQ(f.GetFileName(), L"A.TXT");
}

TEST(CFile, ReadAtOffsetReadsThereAndLeavesThePositionWhereItStood) {
    TempDeviceRoot root;
    WriteThrough(L"\\log.tmp", CFile::modeCreate | CFile::modeWrite, "0123456789");
    CFile f(L"\\log.tmp", CFile::modeReadWrite);
    // Position 2 is the mark the whole test relies on: the reads at offsets 6, 8 and 12 must not
    // move it, so "ab" later replaces "23".
    f.Seek(2, CFile::begin);
    char bytes[8] = {};
    EXPECT_EQ(f.ReadAtOffset(6, bytes, 3), 3u);
    EXPECT_EQ(std::string(bytes, 3), "678");
    EXPECT_EQ(f.GetPosition(), 2u);
    EXPECT_EQ(f.ReadAtOffset(8, bytes, 5), 2u); // short only at the end
    EXPECT_EQ(std::string(bytes, 2), "89");
    EXPECT_EQ(f.ReadAtOffset(12, bytes, 1), 0u);
    f.Write("ab", 2); // the next write goes where the position stood
    f.Close();
    EXPECT_EQ(ReadAll(L"\\log.tmp"), "01ab456789");
}

TEST(CFile, ConstructorThrowsFileExceptionWithTheCause) {
    TempDeviceRoot root;
    try {
        CFile f(L"\\missing\\x.dat", CFile::modeRead);
        // Reached when the constructor did not throw; without it a successful open would pass
        // unnoticed.
        FAIL() << "no exception";
    } catch (const CFileException &e) {
        EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
    }
    try {
        CFile f(L"\\..\\outside.dat", CFile::modeCreate | CFile::modeWrite);
        FAIL() << "no exception";
    } catch (const CFileException &e) {
        EXPECT_EQ(e.m_cause, CFileException::badPath);
    }
    // Looks on the host beside the root, where the ".." would have put the file, since modeCreate
    // could have made it before the failure was reported.
    EXPECT_FALSE(std::filesystem::exists(root.Path().parent_path() / "outside.dat"));
}

TEST(FileSystem, FoldersAreCreatedListedAndRemoved) {
    TempDeviceRoot root;
    EXPECT_TRUE(CreateDirectory(L"\\Jobs"));
    EXPECT_FALSE(CreateDirectory(L"\\JOBS"));       // exists (same folder, other case)
    EXPECT_FALSE(CreateDirectory(L"\\Jobs\\a\\b")); // parent missing
    EXPECT_TRUE(platform::CreateFolders(L"\\Jobs\\a\\b"));
    EXPECT_TRUE(platform::FolderExists(L"\\jobs\\A\\B"));
    root.WriteFile("Jobs/z.map", "12345");
    root.WriteFile("Jobs/b.MAP", "");
    root.WriteFile("Jobs/notes.txt", "");

    const auto entries = platform::ListFolder(L"\\Jobs");
    // Ends the test on a wrong count, because the entries are indexed below. They come in name
    // order: a, b.MAP, notes.txt, z.map.
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].name, L"a");
    EXPECT_TRUE(entries[0].isFolder);
    EXPECT_EQ(entries[0].attributes & FILE_ATTRIBUTE_DIRECTORY, FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(entries[1].name, L"b.MAP");
    EXPECT_EQ(entries[3].name, L"z.map");
    EXPECT_EQ(entries[3].size, 5u);

    EXPECT_FALSE(RemoveDirectory(L"\\Jobs\\a")); // not empty
    // The error code belongs to the latest failing call, so it is read before any other file call
    // can replace it.
    EXPECT_EQ(GetLastError(), DWORD(ERROR_DIR_NOT_EMPTY));
    // The inner folder goes first, as a folder is removed only when empty.
    EXPECT_TRUE(RemoveDirectory(L"\\Jobs\\a\\b"));
    EXPECT_TRUE(RemoveDirectory(L"\\Jobs\\a"));
    EXPECT_FALSE(platform::FolderExists(L"\\Jobs\\a"));
    EXPECT_FALSE(DeleteFile(L"\\Jobs")); // a folder is not a file
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
    // Deletes notes.txt through another spelling; the next call, with the spelling on disk, then
    // finds nothing.
    EXPECT_TRUE(DeleteFile(L"\\Jobs\\NOTES.TXT"));
    EXPECT_FALSE(DeleteFile(L"\\Jobs\\notes.txt"));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
}

TEST(FileSystem, WildcardsMatchNamesIgnoringCase) {
    // A pattern must cover the whole name, so *.map does not match road.map.bak. *.* also takes a
    // name without a dot, as on Windows. A ? uses up exactly one character: in ?a* against "a" it
    // takes the only letter and leaves none for the a. In k*v*.kvs against Kiev.kvs the stars
    // stand for "ie" and for nothing.
    struct Case {
        const wchar_t *pattern;
        const wchar_t *name;
        bool match;
    } cases[] = {
        {L"*.map", L"road.MAP", true},
        {L"*.map", L"road.map.bak", false},
        {L"*.*", L"README", true},
        {L"?a*", L"Kay.txt", true},
        {L"?a*", L"a", false},
        {L"*", L"", true},
        {L"k*v*.kvs", L"Kiev.kvs", true},
        {L"k*v*.kvs", L"Kiev.kva", false},
        {L"数据*.dat", L"数据1.dat", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(platform::MatchFileName(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

TEST(FileSystem, AttributesCopyAndMove) {
    TempDeviceRoot root;
    root.WriteFile("a.txt", "alpha");
    root.WriteFile("b.txt", "beta");
    EXPECT_EQ(GetFileAttributes(L"\\missing"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetFileAttributes(L"\\A.TXT") & FILE_ATTRIBUTE_DIRECTORY, 0u);
    EXPECT_NE(GetFileAttributes(L"\\") & FILE_ATTRIBUTE_DIRECTORY, 0u);

    // The last argument is whether to fail when the target exists: TRUE keeps "beta", FALSE
    // replaces it, and TRUE still copies to a name not yet taken.
    EXPECT_FALSE(CopyFile(L"\\a.txt", L"\\b.txt", TRUE));
    EXPECT_EQ(root.ReadFile("b.txt"), "beta");
    EXPECT_TRUE(CopyFile(L"\\a.txt", L"\\b.txt", FALSE));
    EXPECT_EQ(root.ReadFile("b.txt"), "alpha");
    EXPECT_TRUE(CopyFile(L"\\a.txt", L"\\c.txt", TRUE));
    EXPECT_FALSE(CopyFile(L"\\none.txt", L"\\d.txt", FALSE));
    EXPECT_FALSE(platform::FileExists(L"\\d.txt"));

    // A case-sensitive host would see C.txt and c.txt as two names, so the target has to be looked
    // up ignoring case before the move.
    EXPECT_FALSE(MoveFile(L"\\a.txt", L"\\C.txt")); // target exists (other case)
    EXPECT_TRUE(MoveFile(L"\\a.txt", L"\\e.txt"));
    EXPECT_FALSE(platform::FileExists(L"\\a.txt"));
    EXPECT_EQ(root.ReadFile("e.txt"), "alpha");

    if (::geteuid() != 0) { // root may write anything, read-only or not
        EXPECT_TRUE(SetFileAttributes(L"\\e.txt", FILE_ATTRIBUTE_READONLY));
        EXPECT_NE(GetFileAttributes(L"\\e.txt") & FILE_ATTRIBUTE_READONLY, 0u);
        CFile f;
        EXPECT_FALSE(f.Open(L"\\e.txt", CFile::modeWrite));
        // On POSIX a rename over a file needs write permission on the folder, not on the file, so
        // a save by replacement has to check the read-only state itself.
        EXPECT_FALSE(platform::SaveFileAtomically(L"\\e.txt", "changed"));
        EXPECT_EQ(root.ReadFile("e.txt"), "alpha");
        EXPECT_TRUE(SetFileAttributes(L"\\e.txt", FILE_ATTRIBUTE_NORMAL));
        EXPECT_EQ(GetFileAttributes(L"\\e.txt") & FILE_ATTRIBUTE_READONLY, 0u);
    }

    CFileStatus status;
    ASSERT_TRUE(CFile::GetStatus(L"\\E.TXT", status));
    EXPECT_EQ(status.m_size, 5);
}

// A pipe in a file's place (nobody writing to it) is no file: nothing waits on it, nothing reads or
// replaces it, as for a folder.
TEST(FileSystem, APipeInAFilesPlaceIsRefusedWithoutWaiting) {
    TempDeviceRoot root;
    // Mode 0644 lets the owner read and write, so the refusals below come from the kind of file
    // and not from its permissions. A plain blocking open for reading would wait here until a
    // writer came, and the test would hang.
    ASSERT_EQ(::mkfifo(root.HostPath("pipe.sys").c_str(), 0644), 0);
    const wchar_t *path = L"\\pipe.sys";
    EXPECT_FALSE(platform::FileExists(path));
    std::string bytes;
    EXPECT_FALSE(platform::ReadWholeFile(path, bytes));
    CFile file;
    EXPECT_FALSE(file.Open(path, CFile::modeRead));
    EXPECT_FALSE(file.Open(path, CFile::modeReadWrite));
    EXPECT_FALSE(platform::SaveFileAtomically(path, "[System]\r\n"));
    struct stat st {};
    // Asks the host for the file type, since a save that replaced the pipe would have left a
    // regular file under the same name.
    ASSERT_EQ(::stat(root.HostPath("pipe.sys").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}
