// One running instance of a program per device root. The first instance holds a lock file in the
// device root (".<program>.lock") and listens on a local socket named after the program and the root;
// a later start finds the lock held, asks the running instance through the socket to bring its main
// window forward, and ends. The socket lives in the temporary folder (only its user may connect) and
// accepts only the one request; a lock left by a crashed instance is taken over. Plain POSIX calls, so
// that a start loads no network library and waits for no disk sync.
#pragma once

#include <QString>

#include <filesystem>
#include <functional>
#include <memory>

namespace platform {

class SingleInstance {
public:
    // program: a short name ("quarno"); root: the device root.
    SingleInstance(const QString &program, const std::filesystem::path &root);
    ~SingleInstance();
    SingleInstance(const SingleInstance &) = delete;
    SingleInstance &operator=(const SingleInstance &) = delete;

    enum class Outcome {
        First,           // this is the running instance now
        HandedOver,      // another instance runs and has been asked to come forward
        Unreachable,     // another instance holds the lock but did not answer within the wait
        RootNotWritable, // the lock file cannot be made: the device root cannot be written
    };
    // Takes the lock or hands over; waits up to waitMs for a starting instance to answer.
    Outcome Claim(int waitMs = 10000);
    // Gives up the claim (the socket and the lock go) before a process ends without destructors.
    void Release();
    // Called (on the user-interface thread) when a later start asks this instance to come forward.
    void OnActivate(std::function<void()> activate);
    // True when the last claim of this process took over a lock that an instance before it never let go:
    // that run ended at once (killed, the power gone) without closing.
    static bool ClaimedAfterAnEndedRun();
    // The socket name for a program and root (the same for every spelling of the root).
    static QString ServerName(const QString &program, const std::filesystem::path &root);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace platform
