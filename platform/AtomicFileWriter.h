// AtomicFileWriter: a whole-file save written piece by piece. Open creates a temporary file beside the
// target (same folder, so the final rename stays on one file system); Write and a CArchive over it fill
// the temporary; Commit flushes it to the disk and renames it over the target. Without Commit (an
// error, an exception, a crash) the target keeps its old content and the temporary is removed (or, after
// a crash, left as "<name>.~XXXXXX" beside it, which no program reads).
//
//   platform::AtomicFileWriter f;
//   if (!f.Open(path)) return FALSE;
//   f.Write(bytes, n);            // may throw CFileException
//   return f.Commit();
#pragma once

#include "platform/CFile.h"

#include <functional>

namespace platform {

// For the tests of what waits on the disk: called on the committing thread before every Commit's flush to
// the disk. Empty: nothing called (the program's own state).
void SetDiskSyncWatchForTesting(std::function<void()> watch);

class AtomicFileWriter : public CFile {
public:
    AtomicFileWriter() = default;
    ~AtomicFileWriter() override;

    // Opens a temporary file for the handheld path; FALSE when the folder is missing or not writable.
    BOOL Open(LPCTSTR fileName, UINT openFlags = modeCreate | modeWrite,
              CFileException *error = nullptr) override;
    // The same for a host path.
    BOOL OpenHostTarget(const std::filesystem::path &hostPath, CFileException *error = nullptr);

    // Flushes, closes and renames the temporary over the target; false (target untouched) on failure.
    bool Commit();
    // Closing without Commit discards the temporary.
    void Close() override;
    void Abort() override;

    // Removes, in the handheld folder and, with subfolders, the folders below it, the temporaries that
    // saves cut short by a crash or a power loss left behind ("<name>.~XXXXXX", regular files only);
    // returns how many. Call it only while no save of this program can run (at start, after the
    // single-instance claim), and only on the program's own folders: another program's save in progress
    // has its temporary there too.
    enum class Depth { FolderOnly, WithSubfolders };
    static int RemoveStaleTemporaries(LPCTSTR handheldFolder, Depth depth = Depth::WithSubfolders);

    const std::filesystem::path &TargetPath() const { return m_target; }
    const std::filesystem::path &TemporaryPath() const { return m_hostPath; }

private:
    std::filesystem::path m_target;
    void Discard();
};

} // namespace platform
