#include "platform/ui/SingleInstance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QSocketNotifier>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr std::string_view ActivateRequest = "activate\n";
constexpr std::string_view ActivateReply = "ok\n";
constexpr int StepMs = 100;

// The socket's address in the temporary folder; false when the path does not fit.
bool SocketAddress(const std::filesystem::path &path, sockaddr_un &address) {
    address = {};
    address.sun_family = AF_UNIX;
    const std::string &text = path.native();
    if (text.empty() || text.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
    return true;
}

void CloseFd(int &fd) {
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

// Waits until fd is ready for events or the deadline passes; false on timeout or error.
bool WaitFor(int fd, short events, const QDeadlineTimer &deadline) {
    for (;;) {
        pollfd p{fd, events, 0};
        const int ms = int(std::clamp<qint64>(deadline.remainingTime(), 0, 60000));
        const int ready = ::poll(&p, 1, ms);
        if (ready > 0)
            return (p.revents & events) != 0 || (p.revents & POLLHUP) != 0;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

// Asks the running instance to come forward; true when it answered.
bool AskToActivate(const std::filesystem::path &socketPath, int waitMs) {
    sockaddr_un address;
    if (!SocketAddress(socketPath, address))
        return false;
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    const QDeadlineTimer deadline(waitMs);
    bool answered = false;
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0 ||
        ((errno == EAGAIN || errno == EINPROGRESS) && WaitFor(fd, POLLOUT, deadline))) {
        std::string_view rest = ActivateRequest;
        while (!rest.empty() && WaitFor(fd, POLLOUT, deadline)) {
            const ssize_t n = ::send(fd, rest.data(), rest.size(), MSG_NOSIGNAL);
            if (n < 0 && errno != EAGAIN && errno != EINTR)
                break;
            if (n > 0)
                rest.remove_prefix(std::size_t(n));
        }
        std::string reply;
        while (rest.empty() && reply.find('\n') == std::string::npos && reply.size() < 16 &&
               WaitFor(fd, POLLIN, deadline)) {
            char bytes[16];
            const ssize_t n = ::read(fd, bytes, sizeof bytes);
            if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR))
                break;
            if (n > 0)
                reply.append(bytes, std::size_t(n));
        }
        answered = reply == ActivateReply;
    }
    CloseFd(fd);
    return answered;
}

} // namespace

struct SingleInstance::Impl {
    std::filesystem::path lockPath;
    std::filesystem::path socketPath;
    int lockFd = -1;
    int listenFd = -1;
    int openError = 0;           // why the lock file could not be opened (0: it was, and is held)
    bool leftByEndedRun = false; // the lock file held the pid of an instance that never let it go
    std::unique_ptr<QSocketNotifier> listening;
    std::function<void()> activate;

    // The lock is an flock on the lock file, which the kernel lets go when the process ends however it
    // ends: a file left by a crashed instance is simply taken over.
    bool TryLock() {
        openError = 0;
        for (int attempt = 0; attempt < 8; ++attempt) {
            int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
            if (fd < 0) {
                openError = errno;
                return false;
            }
            if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
                CloseFd(fd);
                return false;
            }
            // The holder before may have removed the file between our open and the lock: then this lock is
            // on a file nobody else sees, and the next start would make another. Open it again.
            struct stat held {
            }, named{};
            if (::fstat(fd, &held) == 0 && ::stat(lockPath.c_str(), &named) == 0 &&
                held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
                // A clean end removes the file: one that still names an owner is a run that ended at once
                // (killed, the power gone).
                char before = 0;
                leftByEndedRun = ::pread(fd, &before, 1, 0) == 1;
                const std::string owner = std::to_string(::getpid()) + "\n";
                if (::ftruncate(fd, 0) == 0) {
                    const ssize_t written = ::pwrite(fd, owner.data(), owner.size(), 0);
                    (void)written;
                }
                lockFd = fd;
                return true;
            }
            CloseFd(fd);
        }
        return false;
    }

    void Listen() {
        sockaddr_un address;
        if (!SocketAddress(socketPath, address))
            return;
        listenFd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (listenFd < 0)
            return;
        // The lock is ours, so a socket left under this name is a crashed instance's.
        ::unlink(socketPath.c_str());
        // Only this user may connect.
        const mode_t previous = ::umask(0077);
        const bool bound =
            ::bind(listenFd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
        ::umask(previous);
        if (!bound || ::listen(listenFd, 8) != 0) {
            CloseFd(listenFd);
            return;
        }
        listening = std::make_unique<QSocketNotifier>(listenFd, QSocketNotifier::Read);
        QObject::connect(listening.get(), &QSocketNotifier::activated, listening.get(), [this] { Accept(); });
    }

    void Accept() {
        for (;;) {
            const int client = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (client < 0)
                return;
            auto *notifier = new QSocketNotifier(client, QSocketNotifier::Read, listening.get());
            auto request = std::make_shared<std::string>();
            QObject::connect(
                notifier, &QSocketNotifier::activated, notifier, [this, notifier, client, request] {
                    char bytes[16];
                    ssize_t n = 0;
                    while ((n = ::read(client, bytes, sizeof bytes)) > 0 &&
                           request->size() <= ActivateRequest.size())
                        request->append(bytes, std::size_t(n));
                    const bool lineDone = request->find('\n') != std::string::npos;
                    const bool ended = n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR);
                    if (!lineDone && !ended && request->size() <= ActivateRequest.size())
                        return;
                    if (*request == ActivateRequest) {
                        if (activate)
                            activate();
                        const ssize_t sent =
                            ::send(client, ActivateReply.data(), ActivateReply.size(), MSG_NOSIGNAL);
                        (void)sent;
                    }
                    notifier->setEnabled(false);
                    notifier->deleteLater();
                    ::close(client);
                });
        }
    }

    void Unlisten() {
        if (listenFd < 0)
            return;
        listening.reset();
        CloseFd(listenFd);
        ::unlink(socketPath.c_str());
    }

    void Unlock() {
        if (lockFd < 0)
            return;
        // Removed while still held, so that no later start takes a lock on a file that is going.
        ::unlink(lockPath.c_str());
        CloseFd(lockFd);
    }
};

namespace {
bool g_claimAfterEndedRun = false;
} // namespace

bool SingleInstance::ClaimedAfterAnEndedRun() {
    return g_claimAfterEndedRun;
}

SingleInstance::SingleInstance(const QString &program, const std::filesystem::path &root)
    : m_impl(std::make_unique<Impl>()) {
    std::error_code ec;
    m_impl->socketPath = std::filesystem::temp_directory_path(ec) / ServerName(program, root).toStdString();
    m_impl->lockPath = root / QStringLiteral(".%1.lock").arg(program).toStdString();
    std::filesystem::create_directories(root, ec);
}

SingleInstance::~SingleInstance() {
    Release();
}

void SingleInstance::Release() {
    m_impl->Unlisten();
    m_impl->Unlock();
}

QString SingleInstance::ServerName(const QString &program, const std::filesystem::path &root) {
    std::error_code ec;
    std::filesystem::path canonical = std::filesystem::weakly_canonical(root, ec);
    if (ec)
        canonical = root.lexically_normal();
    const QByteArray hash =
        QCryptographicHash::hash(QByteArray::fromStdString(canonical.string()), QCryptographicHash::Sha256)
            .toHex();
    return "fieldsuite-" + program + "-" + QString::fromLatin1(hash.left(16));
}

SingleInstance::Outcome SingleInstance::Claim(int waitMs) {
    QDeadlineTimer deadline(waitMs);
    for (;;) {
        if (m_impl->TryLock()) {
            m_impl->Listen();
            g_claimAfterEndedRun = m_impl->leftByEndedRun;
            return Outcome::First;
        }
        // A root where no file can be made (a write-protected card, a read-only folder) holds no lock of
        // another instance to wait for; one that runs there anyway still answers.
        const int cause = m_impl->openError;
        if (cause == EROFS || cause == EACCES || cause == EPERM || cause == ENOENT || cause == ENOTDIR)
            return AskToActivate(m_impl->socketPath, StepMs * 5) ? Outcome::HandedOver
                                                                 : Outcome::RootNotWritable;
        const int remaining = int(std::max<qint64>(StepMs, deadline.remainingTime()));
        if (AskToActivate(m_impl->socketPath, std::min(remaining, 1000)))
            return Outcome::HandedOver;
        if (deadline.hasExpired())
            return Outcome::Unreachable;
        QThread::msleep(StepMs);
    }
}

void SingleInstance::OnActivate(std::function<void()> activate) {
    m_impl->activate = std::move(activate);
}

} // namespace platform
