#include "platform/FileTail.h"

#include "platform/DevicePath.h"

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Reads count bytes at offset into out (appended); false when fewer could be read.
bool ReadAt(int fd, std::uint64_t offset, std::size_t count, std::string &out) {
    const std::size_t start = out.size();
    out.resize(start + count);
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::pread(fd, out.data() + start + done, count - done, off_t(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += std::size_t(n);
    }
    out.resize(start + done);
    return done == count;
}

} // namespace

FileTail::~FileTail() {
    if (m_fd >= 0)
        ::close(m_fd);
}

void FileTail::Reset() {
    m_known = false;
    m_taken = 0;
    m_check.clear();
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_host.clear();
}

FileTail::Read FileTail::ReadNew(const CString &path, std::string &bytes) {
    bytes.clear();
    const bool samePath = m_known && path == m_path;
    m_known = false;
    m_path = path;
    constexpr unsigned kWanted = STATX_TYPE | STATX_INO | STATX_SIZE | STATX_BTIME;
    struct statx st {};
    // The file kept open from the read before, while its path still names it (looked at, not through a
    // link).
    int fd = -1;
    if (samePath && m_fd >= 0 && ::statx(AT_FDCWD, m_host.c_str(), AT_SYMLINK_NOFOLLOW, kWanted, &st) == 0 &&
        S_ISREG(st.stx_mode) && ((std::uint64_t(st.stx_dev_major) << 32) | st.stx_dev_minor) == m_device &&
        st.stx_ino == m_inode)
        fd = m_fd;
    if (fd < 0) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
        // Opened without waiting: a pipe in a file's place would block the open until a writer came. The
        // path as spelt is tried first (not through a link: MapHandheldPath judges those), the
        // case-insensitive look-up only when nothing is there under that spelling.
        std::optional<std::filesystem::path> host = SpeltHostPath(path.str());
        fd = host ? ::open(host->c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW) : -1;
        if (fd < 0) {
            host = MapHandheldPath(path.str());
            fd = host ? ::open(host->c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK) : -1;
        }
        if (fd < 0) {
            Reset();
            return Read::Whole;
        }
        if (::statx(fd, "", AT_EMPTY_PATH, kWanted, &st) != 0 || !S_ISREG(st.stx_mode)) {
            ::close(fd);
            Reset();
            return Read::Whole;
        }
        m_fd = fd;
        m_host = *host;
    }
    const std::uint64_t device = (std::uint64_t(st.stx_dev_major) << 32) | st.stx_dev_minor;
    const std::int64_t birth = (st.stx_mask & STATX_BTIME)
                                   ? std::int64_t(st.stx_btime.tv_sec) * 1000000000 + st.stx_btime.tv_nsec
                                   : 0;
    const std::uint64_t size = st.stx_size;
    Read result = Read::Whole;
    std::uint64_t from = 0;
    bool read = false;
    if (samePath && device == m_device && st.stx_ino == m_inode && birth == m_birth && size >= m_taken) {
        // The bytes taken last and what follows them, in one read.
        const std::uint64_t checkFrom = m_taken - m_check.size();
        std::string check;
        if (ReadAt(fd, checkFrom, std::size_t(size - checkFrom), check) &&
            std::string_view(check).substr(0, m_check.size()) == m_check) {
            result = Read::Added;
            from = m_taken;
            bytes.assign(check, m_check.size());
            read = true;
        }
    }
    if (result == Read::Whole)
        read = ReadAt(fd, from, std::size_t(size - from), bytes);
    if (!read) {
        // The file was cut while it was read: the next read starts afresh.
        bytes.clear();
        Reset();
        return Read::Whole;
    }
    if (result == Read::Whole)
        m_check.clear();
    m_check += bytes.size() > kCheckBytes ? std::string_view(bytes).substr(bytes.size() - kCheckBytes)
                                          : std::string_view(bytes);
    if (m_check.size() > kCheckBytes)
        m_check.erase(0, m_check.size() - kCheckBytes);
    m_known = true;
    m_device = device;
    m_inode = st.stx_ino;
    m_birth = birth;
    m_taken = size;
    return result;
}

} // namespace platform
