// Files and folders by handheld path, in the device platform's function shapes. Every path here is a
// handheld path mapped under the device root (DevicePath.h); a path that would leave the root fails
// as a missing path does.
#pragma once

#include "platform/CString.h"
#include "platform/Types.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CFile;

constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x01;
constexpr DWORD FILE_ATTRIBUTE_HIDDEN = 0x02;
constexpr DWORD FILE_ATTRIBUTE_SYSTEM = 0x04;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
constexpr DWORD FILE_ATTRIBUTE_ARCHIVE = 0x20;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;

// Attributes of a file or folder, INVALID_FILE_ATTRIBUTES when nothing is there. Read-only means the
// host entry has no write permission; hidden means its name starts with '.'.
DWORD GetFileAttributes(LPCTSTR path);
// Only FILE_ATTRIBUTE_READONLY has an effect (it clears or restores write permission).
BOOL SetFileAttributes(LPCTSTR path, DWORD attributes);

// Creates one folder; fails when it exists or its parent does not. The second argument is unused.
BOOL CreateDirectory(LPCTSTR path, void *securityAttributes = nullptr);
// Removes an empty folder.
BOOL RemoveDirectory(LPCTSTR path);
// Deletes a file (not a folder).
BOOL DeleteFile(LPCTSTR path);
// Copies a file. With failIfExists the copy fails when the target exists; otherwise the target is
// replaced whole (through SaveFileAtomically's temporary file), never left half-written.
BOOL CopyFile(LPCTSTR source, LPCTSTR target, BOOL failIfExists);
// Renames or moves a file or folder; fails when the target exists.
BOOL MoveFile(LPCTSTR source, LPCTSTR target);

namespace platform {

bool FileExists(const CString &path);   // a regular file is there (not a folder, pipe or device)
bool FolderExists(const CString &path); // a folder is there
// Whether two handheld paths name the same file: the same file on the host when both exist, else the same
// host path (names compared as the handheld does, without regard to case). False for an empty path.
bool SameFile(const CString &a, const CString &b);

// Creates the folder and any missing parents; true when the folder exists afterwards.
bool CreateFolders(const CString &path);

// One entry of a folder listing.
struct FolderEntry {
    CString name; // as stored on the host
    bool isFolder = false;
    std::uint64_t size = 0; // bytes, 0 for folders
    DWORD attributes = 0;
};

// The entries of a folder, without "." and "..", sorted by name (ordinal); empty when it is no folder.
std::vector<FolderEntry> ListFolder(const CString &folder);

// True when name matches a pattern of '*' and '?' wildcards, ignoring case ("*.map", "*.*", "?a*").
// "*.*" matches every name, with or without a dot, as on the handheld.
bool MatchFileName(std::wstring_view pattern, std::wstring_view name);

// The whole file into bytes; false (bytes empty) when it cannot be read.
bool ReadWholeFile(const CString &path, std::string &bytes);

// Appends bytes at the end of the file, creating it when missing (the folder must exist), on a line of
// their own (LineBreakBefore). False when the file cannot be opened or written.
bool AppendToFile(const CString &path, std::string_view bytes);

// What an append puts before bytes so that they start a line of their own on a file that ends with
// fileEnd (its last byte; empty for an empty file): nothing after a line feed, on an empty file or when
// nothing is appended; the missing line feed after a last carriage return; otherwise the line end that
// bytes use (a line feed when their first line ends with one alone, else CR LF). The last line the file
// had stays as it was, and the appended record does not run on from it.
std::string_view LineBreakBefore(std::string_view fileEnd, std::string_view bytes);

// Before bytes are appended to the open file of the given length: a last line ended by a line feed alone
// takes the carriage return before it when bytes end their lines with CR LF (or have no line end), so that
// a reader of CR LF lines does not find the record on the last line. One write of the two bytes in the
// line feed's place; returns the file's length after it. Throws CFileException when the write fails, the
// line feed then back in its place.
std::uint64_t EndLastLineLikeRecord(CFile &file, std::uint64_t length, std::string_view bytes);

// Writes a whole file safely: the bytes go to a temporary file beside the target, which is flushed to
// the disk and then renamed over the target. A crash at any moment leaves either the old file whole or
// the new one whole. Every whole-file save of the programs goes through this function or through
// AtomicFileWriter. False when the file cannot be written; the old file is then untouched.
bool SaveFileAtomically(const CString &path, std::string_view bytes);

// Makes backup hold what file holds now, replacing the older backup; file itself is not touched. The
// backup becomes a second name of the same bytes (a hard link made beside it and renamed over it), so
// nothing is copied; on a file system without hard links (a FAT card) it is a copy written through
// SaveFileAtomically. At every moment the backup is either the older one whole or the new one whole.
// Only for files that are replaced whole (SaveFileAtomically, AtomicFileWriter), never written in place:
// a write in place would change the backup too. The new name reaches the disk with the next sync of the
// folder (the atomic save of the file that follows does that). False when file cannot be read or the
// backup cannot be made; the older backup is then as it was.
bool KeepBackup(const CString &file, const CString &backup);

// True when path names a file that SaveFileAtomically could replace and that already holds exactly these
// bytes: saving them would change nothing. A save that is repeated with the same content (start-up writes
// back what it read) can then leave the file and its disk syncs alone.
bool FileAlreadyHolds(const CString &path, std::string_view bytes);

} // namespace platform
