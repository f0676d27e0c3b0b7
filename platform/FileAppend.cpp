#include "platform/FileAppend.h"

#include "platform/CFile.h"
#include "platform/DevicePath.h"
#include "platform/ErrorCodes.h"
#include "platform/FileSystem.h"
#include "platform/Utf8.h"

#include <cerrno>
#include <memory>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace platform {

namespace {

constexpr const char *kJournalSuffix = ".~journal";
constexpr const char *kJournalFirstLine = "append journal 1";
constexpr const char *kJournalLastLine = "end";

// One file of a journal: where it is, its length before and after the record, and which file it was
// (a file replaced since, by a whole-file save, is another file and is left alone).
struct JournalEntry {
    std::uint64_t before = 0;
    std::uint64_t after = 0;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool created = false;
    fs::path path; // relative to the journal's folder
};

std::string JournalText(const std::vector<JournalEntry> &entries) {
    std::ostringstream out;
    out << kJournalFirstLine << '\n';
    for (const JournalEntry &e : entries)
        out << e.before << ' ' << e.after << ' ' << e.device << ' ' << e.inode << ' ' << (e.created ? 1 : 0)
            << ' ' << e.path.string() << '\n';
    out << kJournalLastLine << '\n';
    return out.str();
}

// The entries of a whole journal; false for a journal cut short (written only in part: no append had
// started) or one that is not a journal.
bool ParseJournal(const std::string &text, std::vector<JournalEntry> &entries) {
    const std::string last = std::string("\n") + kJournalLastLine + "\n";
    if (text.size() < last.size() || text.compare(text.size() - last.size(), last.size(), last) != 0)
        return false;
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != kJournalFirstLine)
        return false;
    while (std::getline(in, line)) {
        if (line == kJournalLastLine)
            return true;
        std::istringstream fields(line);
        JournalEntry e;
        int created = 0;
        if (!(fields >> e.before >> e.after >> e.device >> e.inode >> created) || fields.get() != ' ')
            return false;
        std::string rest;
        std::getline(fields, rest);
        if (rest.empty())
            return false;
        e.created = created != 0;
        e.path = rest;
        entries.push_back(std::move(e));
    }
    return false;
}

bool ReadHostFile(const fs::path &path, std::string &bytes) {
    CFile file;
    if (!file.OpenHost(path, CFile::modeRead))
        return false;
    try {
        bytes.resize(std::size_t(file.GetLength()));
        bytes.resize(file.Read(bytes.data(), UINT(bytes.size())));
    } catch (const CFileException &) {
        return false;
    }
    return true;
}

// Takes back the record a journal describes, unless it reached every file whole; removes the journal.
// True when files were cut back. A journal that cannot be acted on (a file that cannot be cut) stays for
// the next start.
bool FinishJournal(const fs::path &journal) {
    std::string text;
    std::vector<JournalEntry> entries;
    std::error_code error;
    if (!ReadHostFile(journal, text) || !ParseJournal(text, entries)) {
        fs::remove(journal, error);
        return false;
    }
    const fs::path folder = journal.parent_path();
    bool whole = true;
    for (const JournalEntry &e : entries) {
        struct stat st {};
        whole = whole && ::stat((folder / e.path).c_str(), &st) == 0 && std::uint64_t(st.st_size) == e.after;
    }
    if (whole) {
        fs::remove(journal, error);
        return false;
    }
    bool cut = false;
    bool failed = false;
    for (const JournalEntry &e : entries) {
        const fs::path path = folder / e.path;
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        const std::uint64_t size = std::uint64_t(st.st_size);
        // A file the record made goes, empty or not: made anew, it would lack the lines that head it.
        if (e.created) {
            if (size > e.after)
                continue;
            failed = !fs::remove(path, error) || failed;
        } else {
            const bool same = std::uint64_t(st.st_dev) == e.device && std::uint64_t(st.st_ino) == e.inode;
            if (!same || size <= e.before || size > e.after)
                continue;
            failed = ::truncate(path.c_str(), off_t(e.before)) != 0 || failed;
        }
        cut = true;
    }
    if (!failed)
        fs::remove(journal, error);
    return cut;
}

struct Target {
    CString path; // as the caller named it
    fs::path host;
    std::string bytes;
    bool existed = false;
    std::uint64_t before = 0;
    CFile file;
};

// Cuts every opened file back to its length before, removes the files that were created.
bool TakeBack(std::vector<std::unique_ptr<Target>> &targets) {
    bool ok = true;
    for (auto &t : targets) {
        if (!t->file.IsOpen())
            continue;
        try {
            if (t->existed)
                t->file.SetLength(t->before);
        } catch (const CFileException &) {
            ok = false;
        }
        t->file.Abort();
        std::error_code error;
        if (!t->existed && !fs::remove(t->host, error))
            ok = false;
    }
    return ok;
}

bool WriteJournal(const fs::path &journal, const std::string &text) {
    CFile file;
    if (!file.OpenHost(journal, CFile::modeCreate | CFile::modeWrite))
        return false;
    try {
        file.Write(text.data(), UINT(text.size()));
        file.Close();
    } catch (const CFileException &) {
        file.Abort();
        std::error_code error;
        fs::remove(journal, error);
        return false;
    }
    return true;
}

} // namespace

bool AppendToFiles(const std::vector<FileAppend> &appends, CString *failed) {
    const auto fail = [failed](const CString &path) {
        if (failed)
            *failed = path;
        return false;
    };
    std::vector<std::unique_ptr<Target>> targets;
    for (const FileAppend &a : appends) {
        const auto host = MapHandheldPath(a.path.str());
        if (!host) {
            SetLastError(ERROR_PATH_NOT_FOUND);
            return fail(a.path);
        }
        // The same file twice takes both pieces in order.
        bool merged = false;
        for (auto &t : targets)
            if (t->host == *host) {
                t->bytes += a.bytes;
                merged = true;
            }
        if (!merged) {
            auto t = std::make_unique<Target>();
            t->path = a.path;
            t->host = *host;
            t->bytes = a.bytes;
            targets.push_back(std::move(t));
        }
    }
    if (targets.empty())
        return true;

    const fs::path journal = fs::path(targets.front()->host.string() + kJournalSuffix);
    const fs::path folder = journal.parent_path();
    if (fs::exists(journal))
        FinishJournal(journal);

    // The files that are there are opened now (the journal needs their lengths, and the last byte says
    // whether the record needs a line break before it); the missing ones are made once the journal is
    // written.
    std::vector<JournalEntry> entries;
    for (auto &t : targets) {
        CFileException error;
        struct stat st {};
        t->existed = t->file.OpenHost(t->host, CFile::modeReadWrite, &error);
        if (!t->existed && error.m_lOsError != ENOENT)
            return fail(t->path);
        if (t->existed && ::fstat(t->file.Descriptor(), &st) != 0) {
            SetLastError(ERROR_ACCESS_DENIED);
            return fail(t->path);
        }
        JournalEntry e;
        e.created = !t->existed;
        e.before = t->existed ? std::uint64_t(st.st_size) : 0;
        char last = 0;
        try {
            // Done before the journal: the file keeps every line it had, with its last line end whole.
            e.before = EndLastLineLikeRecord(t->file, e.before, t->bytes);
            const bool ended = e.before == 0 || t->file.ReadAtOffset(e.before - 1, &last, 1) != 1;
            t->bytes.insert(0, LineBreakBefore(std::string_view(&last, ended ? 0 : 1), t->bytes));
        } catch (const CFileException &error) {
            SetLastError(ErrnoToDeviceError(error.m_lOsError));
            return fail(t->path);
        }
        e.after = e.before + t->bytes.size();
        e.device = t->existed ? std::uint64_t(st.st_dev) : 0;
        e.inode = t->existed ? std::uint64_t(st.st_ino) : 0;
        e.path = t->host.lexically_relative(folder);
        t->before = e.before;
        entries.push_back(std::move(e));
    }
    if (!WriteJournal(journal, JournalText(entries)))
        return fail(targets.front()->path);

    bool written = true;
    CString failedPath;
    for (auto &t : targets) {
        failedPath = t->path;
        if (!t->existed &&
            !t->file.OpenHost(t->host, CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite)) {
            written = false;
            break;
        }
        try {
            // The file as the journal has it: another file put in its place meanwhile is not cut.
            if (t->file.SeekToEnd() != t->before) {
                t->file.Abort();
                written = false;
                break;
            }
            t->file.Write(t->bytes.data(), UINT(t->bytes.size()));
        } catch (const CFileException &) {
            written = false;
            break;
        }
    }
    if (written) {
        for (auto &t : targets)
            t->file.Abort();
        std::error_code error;
        fs::remove(journal, error);
        return true;
    }
    const DWORD cause = GetLastError();
    if (TakeBack(targets)) {
        std::error_code error;
        fs::remove(journal, error);
    }
    SetLastError(cause);
    return fail(failedPath);
}

int FinishInterruptedAppends(const CString &handheldFolder) {
    const auto host = MapHandheldPath(handheldFolder.str());
    if (!host)
        return 0;
    std::error_code error;
    std::vector<fs::path> journals;
    const std::string suffix = kJournalSuffix;
    for (fs::recursive_directory_iterator it(*host, fs::directory_options::skip_permission_denied, error),
         end;
         !error && it != end; it.increment(error)) {
        std::error_code statError;
        const std::string name = it->path().filename().string();
        if (it->symlink_status(statError).type() == fs::file_type::regular && name.size() > suffix.size() &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            journals.push_back(it->path());
    }
    int undone = 0;
    for (const fs::path &journal : journals)
        undone += FinishJournal(journal) ? 1 : 0;
    return undone;
}

} // namespace platform
