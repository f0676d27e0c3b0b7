/*
 * Checks when a look-up of the D-Bus session bus is judged hopeless, by handing the predicate an
 * address, a runtime folder, a PATH and a list of fixed folders as arguments. The folders belong
 * to a small tree that the fixture builds on disk before the test and deletes after it, so the
 * cases need no environment variables set.
 */
#include "platform/ui/SessionBus.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using platform::SessionBusLookUpIsHopeless;

class SessionBus : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test runs going on at the same time apart; a tree left by an
        // earlier run with the same id is cleared first.
        m_dir = fs::temp_directory_path() / ("session-bus-" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        for (const char *sub : {"bin", "empty", "runtime", "busless", "plain"})
            fs::create_directories(m_dir / sub);
        std::ofstream(m_dir / "bin/dbus-launch") << "#!/bin/sh\n";
        // A file written through ofstream gets no execute bit, so it is set here to make this one
        // runnable, unlike the one in plain.
        fs::permissions(m_dir / "bin/dbus-launch", fs::perms::owner_all);
        std::ofstream(m_dir / "plain/dbus-launch") << "not a program\n"; // not executable
        std::ofstream(m_dir / "runtime/bus");
    }
    void TearDown() override { fs::remove_all(m_dir); }
    std::string Dir(const char *sub) const { return (m_dir / sub).string(); }
    fs::path m_dir;
};

// Only a look-up that cannot find a bus is skipped: a given address, the user bus of a session, or a
// dbus-launch that could start one each leave D-Bus to look as it always does.
TEST_F(SessionBus, OnlyALookUpThatCannotFindABusIsSkipped) {
    const std::string empty = Dir("empty"), plain = Dir("plain"), bin = Dir("bin");
    const std::string nowhere = empty + ":" + plain;
    // An empty runtime is passed on as null, while address keeps null and the empty string apart
    // as two cases.
    struct Case {
        const char *what;
        const char *address;
        std::string runtime;
        std::string path;
        std::vector<std::string> fixed;
        bool hopeless;
    };
    const Case cases[] = {
        {"nothing anywhere", nullptr, "", nowhere, {empty}, true},
        {"an empty address is none", "", Dir("busless"), nowhere, {}, true},
        {"a dbus-launch that cannot run", nullptr, "", plain, {plain}, true},
        {"an address given", "unix:path=/run/user/0/bus", "", nowhere, {}, false},
        {"a session's user bus", nullptr, Dir("runtime"), nowhere, {}, false},
        {"dbus-launch in D-Bus's own folder", nullptr, "", nowhere, {bin}, false},
        {"dbus-launch in the PATH", nullptr, "", empty + ":" + bin, {}, false},
        {"dbus-launch in the PATH's last folder", nullptr, "", nowhere + ":" + bin, {}, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SessionBusLookUpIsHopeless(c.address, c.runtime.empty() ? nullptr : c.runtime.c_str(),
                                             c.path.c_str(), c.fixed),
                  c.hopeless)
            << c.what;
}

} // namespace
