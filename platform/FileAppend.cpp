#include "platform/FileAppend.h"

#include "platform/CFile.h"
#include "platform/DevicePath.h"
#include "platform/ErrorCodes.h"
#include "platform/FileSystem.h"
#include "platform/Utf8.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <mutex>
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

// The files appends go to, kept open from one append to the next: a store appends to the same few files
// every time, and opening, measuring and closing each again cost more than its append. A kept file serves
// only while its path still names it (the same device and inode: a file saved anew under its name, removed
// or renamed is opened afresh), and the last byte it had after the append through it is taken as still
// there only while the file has the length that append left.
struct KeptFile {
    fs::path host;
    CFile file;
    std::uint64_t device = 0, inode = 0;
    std::uint64_t size = 0; // the length the last append through it left
    std::string end;        // its last two bytes then (fewer in a shorter file; none when not known)
};

class KeptFiles {
public:
    // The kept file of host when it is still the file st describes; a kept file of host that is not is
    // closed.
    KeptFile *Find(const fs::path &host, const struct stat &st) {
        for (auto it = m_files.begin(); it != m_files.end(); ++it) {
            if ((*it)->host != host)
                continue;
            if ((*it)->device == std::uint64_t(st.st_dev) && (*it)->inode == std::uint64_t(st.st_ino)) {
                std::rotate(it, it + 1, m_files.end());
                return m_files.back().get();
            }
            m_files.erase(it);
            return nullptr;
        }
        return nullptr;
    }
    // Opens host (created when create) and keeps it; nullptr, the error in error, when it cannot be.
    KeptFile *Open(const fs::path &host, bool create, CFileException &error) {
        Drop(host);
        auto kept = std::make_unique<KeptFile>();
        const UINT flags = CFile::modeReadWrite | (create ? CFile::modeCreate | CFile::modeNoTruncate : 0);
        struct stat st {};
        if (!kept->file.OpenHost(host, flags, &error))
            return nullptr;
        if (::fstat(kept->file.Descriptor(), &st) != 0) {
            error.m_lOsError = errno;
            return nullptr;
        }
        kept->host = host;
        kept->device = std::uint64_t(st.st_dev);
        kept->inode = std::uint64_t(st.st_ino);
        kept->size = std::uint64_t(st.st_size);
        kept->end.clear();
        if (m_files.size() >= kKept)
            m_files.erase(m_files.begin());
        m_files.push_back(std::move(kept));
        return m_files.back().get();
    }
    void Drop(const fs::path &host) {
        m_files.erase(std::remove_if(m_files.begin(), m_files.end(),
                                     [&](const std::unique_ptr<KeptFile> &k) { return k->host == host; }),
                      m_files.end());
    }

    std::mutex lock;

private:
    static constexpr std::size_t kKept = 16;
    std::vector<std::unique_ptr<KeptFile>> m_files; // the one used last at the end
};

KeptFiles &Kept() {
    static KeptFiles *kept = new KeptFiles; // outlives every static that might append at exit
    return *kept;
}

struct Target {
    CString path; // as the caller named it
    fs::path host;
    std::string bytes;
    bool existed = false;
    std::uint64_t before = 0;
    KeptFile *kept = nullptr; // once opened
};

// Where a handheld path is on the host, and its status: the path as spelt when a regular file is there
// (one look), else as MapHandheldPath finds it. False when the path maps nowhere or cannot be looked at.
bool Locate(const CString &path, fs::path &host, bool &exists, struct stat &st) {
    if (const auto spelt = SpeltHostPath(path.str());
        spelt && ::lstat(spelt->c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        host = *spelt;
        exists = true;
        return true;
    }
    const auto mapped = MapHandheldPath(path.str());
    if (!mapped) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return false;
    }
    host = *mapped;
    if (::stat(host.c_str(), &st) == 0) {
        exists = true;
        return true;
    }
    if (errno != ENOENT) {
        SetLastError(ErrnoToDeviceError(errno));
        return false;
    }
    exists = false;
    return true;
}

// Cuts every file written back to its length before, removes the files that were created.
bool TakeBack(std::vector<Target> &targets) {
    bool ok = true;
    for (Target &t : targets) {
        if (!t.kept)
            continue;
        try {
            if (t.existed)
                t.kept->file.SetLength(t.before);
        } catch (const CFileException &) {
            ok = false;
        }
        if (!t.existed) {
            std::error_code error;
            if (!fs::remove(t.host, error))
                ok = false;
        }
        Kept().Drop(t.host);
    }
    return ok;
}

// The journal beside the first file, kept open and empty between appends (an empty journal tells of no
// append under way); nullptr when it cannot be written.
KeptFile *OpenJournal(const fs::path &journal) {
    struct stat st {};
    if (::lstat(journal.c_str(), &st) == 0) {
        if (KeptFile *kept = Kept().Find(journal, st); kept && st.st_size == 0)
            return kept;
    }
    CFileException error;
    KeptFile *kept = Kept().Open(journal, true, error);
    if (kept && kept->size != 0) {
        try {
            kept->file.SetLength(0);
        } catch (const CFileException &) {
            Kept().Drop(journal);
            return nullptr;
        }
    }
    return kept;
}

} // namespace

bool AppendToFiles(const std::vector<FileAppend> &appends, CString *failed) {
    const auto fail = [failed](const CString &path) {
        if (failed)
            *failed = path;
        return false;
    };
    std::lock_guard guard(Kept().lock);
    std::vector<Target> targets;
    std::vector<struct stat> status;
    for (const FileAppend &a : appends) {
        fs::path host;
        bool exists = false;
        struct stat st {};
        if (!Locate(a.path, host, exists, st))
            return fail(a.path);
        // The same file twice takes both pieces in order.
        const auto same =
            std::find_if(targets.begin(), targets.end(), [&](const Target &t) { return t.host == host; });
        if (same != targets.end()) {
            same->bytes += a.bytes;
            continue;
        }
        Target t;
        t.path = a.path;
        t.host = host;
        t.bytes = a.bytes;
        t.existed = exists;
        targets.push_back(std::move(t));
        status.push_back(st);
    }
    if (targets.empty())
        return true;

    const fs::path journal = fs::path(targets.front().host.string() + kJournalSuffix);
    const fs::path folder = journal.parent_path();
    // A journal that is not empty tells of an append cut short: it is finished before this one, and the
    // files it names looked at again.
    struct stat journalStatus {};
    if (::lstat(journal.c_str(), &journalStatus) == 0 && journalStatus.st_size > 0) {
        Kept().Drop(journal);
        if (FinishJournal(journal)) {
            for (std::size_t i = 0; i < targets.size(); ++i) {
                if (::stat(targets[i].host.c_str(), &status[i]) != 0) {
                    targets[i].existed = false;
                    Kept().Drop(targets[i].host);
                }
            }
        }
    }

    // The files that are there are opened now (the journal needs their lengths, and the last byte says
    // whether the record needs a line break before it); the missing ones are made once the journal is
    // written.
    std::vector<JournalEntry> entries;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        Target &t = targets[i];
        const struct stat &st = status[i];
        JournalEntry e;
        if (t.existed) {
            t.kept = Kept().Find(t.host, st);
            CFileException error;
            if (!t.kept && !(t.kept = Kept().Open(t.host, false, error))) {
                if (error.m_lOsError != ENOENT) {
                    SetLastError(ErrnoToDeviceError(error.m_lOsError));
                    return fail(t.path);
                }
                t.existed = false;
            }
        }
        e.created = !t.existed;
        e.before = t.existed ? std::uint64_t(st.st_size) : 0;
        char last = 0;
        bool ended = e.before == 0;
        if (!ended && t.kept->size == e.before && !t.kept->end.empty()) {
            // The file ends as the append before left it: a last line ended by CR LF needs nothing, any
            // other end is looked at as below.
            last = t.kept->end.back();
        }
        if (!ended && !(last == '\n' && t.kept->end == "\r\n")) {
            try {
                // Done before the journal: the file keeps every line it had, with its last line end whole.
                e.before = EndLastLineLikeRecord(t.kept->file, e.before, t.bytes);
                t.kept->end.clear();
                ended = t.kept->file.ReadAtOffset(e.before - 1, &last, 1) != 1;
            } catch (const CFileException &error) {
                SetLastError(ErrnoToDeviceError(error.m_lOsError));
                return fail(t.path);
            }
        }
        t.bytes.insert(0, LineBreakBefore(std::string_view(&last, ended ? 0 : 1), t.bytes));
        e.after = e.before + t.bytes.size();
        e.device = t.existed ? t.kept->device : 0;
        e.inode = t.existed ? t.kept->inode : 0;
        e.path = t.host.lexically_relative(folder);
        t.before = e.before;
        entries.push_back(std::move(e));
    }
    KeptFile *journalFile = OpenJournal(journal);
    if (!journalFile)
        return fail(targets.front().path);
    const std::string journalText = JournalText(entries);
    try {
        journalFile->file.WriteAtOffset(0, journalText.data(), UINT(journalText.size()));
    } catch (const CFileException &) {
        const DWORD cause = GetLastError();
        Kept().Drop(journal);
        std::error_code error;
        fs::remove(journal, error);
        SetLastError(cause);
        return fail(targets.front().path);
    }

    bool written = true;
    CString failedPath;
    for (Target &t : targets) {
        failedPath = t.path;
        CFileException error;
        if (!t.existed && !(t.kept = Kept().Open(t.host, true, error))) {
            SetLastError(ErrnoToDeviceError(error.m_lOsError));
            written = false;
            break;
        }
        // A file made meanwhile under the name of one that was missing is not written into.
        if (!t.existed && t.kept->size != 0) {
            Kept().Drop(t.host);
            t.kept = nullptr;
            written = false;
            break;
        }
        try {
            t.kept->file.WriteAtOffset(t.before, t.bytes.data(), UINT(t.bytes.size()));
        } catch (const CFileException &) {
            written = false;
            break;
        }
        t.kept->size = t.before + t.bytes.size();
        if (t.bytes.size() >= 2)
            t.kept->end = t.bytes.substr(t.bytes.size() - 2);
        else if (!t.bytes.empty())
            t.kept->end.clear();
    }
    if (written) {
        try {
            journalFile->file.SetLength(0);
        } catch (const CFileException &) {
            // Left whole: the next start or append finds every file whole and removes it.
            Kept().Drop(journal);
        }
        return true;
    }
    const DWORD cause = GetLastError();
    if (TakeBack(targets)) {
        Kept().Drop(journal);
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
