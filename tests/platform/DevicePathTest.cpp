/*
 * Checks how handheld paths, written with backslashes and matched without regard to case, turn
 * into host paths under one device root and back again. That root is shared by the whole process:
 * constructing a TempDeviceRoot points it at the fixture's folder, and SetDeviceRoot changes it by
 * hand. The mapping tests build a small tree on the host, map handheld spellings onto it and
 * compare the results with the fixture's HostPath. The last test has no fixture; it works through
 * the sources the root can come from, with ScopedEnv putting the environment back as each block
 * ends.
 */
#include "platform/DevicePath.h"
#include "platform/FileSystem.h"
#include "platform/testing/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace fs = std::filesystem;
using platform::testing::TempDeviceRoot;

namespace {

// Sets an environment variable for one test and restores it afterwards.
class ScopedEnv {
public:
    // Keeps the pointer to the name, not a copy, so the name must outlive the object; the tests
    // pass string literals. A null value means the variable is unset for the test.
    ScopedEnv(const char *name, const char *value) : m_name(name) {
        // The old value is copied before the variable changes, since setenv or unsetenv may
        // invalidate the text getenv points to.
        if (const char *old = std::getenv(name))
            m_old = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (m_old)
            ::setenv(m_name, m_old->c_str(), 1);
        else
            ::unsetenv(m_name);
    }

private:
    const char *m_name;
    // Without a value when the variable did not exist, and the destructor then unsets it; a
    // variable that was set but empty is put back as empty.
    std::optional<std::string> m_old;
};

} // namespace

TEST(DevicePath, ResolvesEachComponentToTheExistingSpellingIgnoringCase) {
    TempDeviceRoot root;
    root.WriteFile("Program Files/Quarno/esystem.sys", "x");
    root.WriteFile("Program Files/Quarno/Café.txt", "x");
    root.MakeFolder("系统存储器/jobs/Road1");
    const fs::path esystem = root.HostPath("Program Files/Quarno/esystem.sys");

    struct Case {
        const wchar_t *handheld;
        fs::path expected;
    } cases[] = {
        {L"\\Program Files\\QUARNO\\esystem.sys", esystem},
        {L"\\program files\\quarno\\ESYSTEM.SYS", esystem},
        {L"\\\\Program Files\\\\Quarno\\\\esystem.sys", esystem},
        {L"/Program Files/Quarno/esystem.sys", esystem},
        {L"Program Files\\Quarno\\esystem.sys", esystem},
        {L"\\Program Files\\.\\Quarno\\esystem.sys", esystem},
        {L"\\Program Files\\Other\\..\\Quarno\\esystem.sys", esystem},
        {L"\\Program Files\\Quarno\\ESYSTEM.SYS", esystem},
        {L"\\Program Files\\Quarno\\CAF\u00c9.TXT", root.HostPath("Program Files/Quarno/Café.txt")},
        {L"\\系统存储器\\Jobs\\ROAD1", root.HostPath("系统存储器/jobs/Road1")},
        // Missing components keep the spelling given; existing folders before them still resolve.
        {L"\\PROGRAM FILES\\Quarno\\New.TXT", root.HostPath("Program Files/Quarno/New.TXT")},
        {L"\\NoSuch\\Dir\\f.txt", root.HostPath("NoSuch/Dir/f.txt")},
        {L"\\", root.Path()},
    };
    for (const Case &c : cases) {
        const auto mapped = platform::MapHandheldPath(c.handheld);
        // Ends the test on a refusal, because the next line dereferences the optional.
        ASSERT_TRUE(mapped.has_value()) << c.handheld;
        EXPECT_EQ(*mapped, c.expected) << c.handheld;
    }
    EXPECT_TRUE(fs::exists(*platform::MapHandheldPath(L"\\Program Files\\QUARNO\\esystem.sys")));
    EXPECT_TRUE(platform::FileExists(L"\\Program Files\\QUARNO\\esystem.sys"));
}

TEST(DevicePath, RefusesPathsThatLeaveTheRoot) {
    TempDeviceRoot root;
    root.MakeFolder("Program Files");
    // Depth decides: \a\b\..\..\..\c goes down two and up three, ending one above the root, even
    // though a and b do not exist. The empty path does not climb but is refused as well.
    for (const wchar_t *path : {L"\\..\\..\\etc\\passwd", L"..", L"\\Program Files\\..\\..\\x", L"/../etc",
                                L"\\a\\b\\..\\..\\..\\c", L""}) {
        EXPECT_FALSE(platform::MapHandheldPath(path).has_value()) << path;
    }
    EXPECT_FALSE(platform::FileExists(L"\\..\\..\\etc\\passwd"));
    CString bytes;
    std::string content;
    EXPECT_FALSE(platform::ReadWholeFile(L"\\..\\..\\etc\\passwd", content));
    EXPECT_TRUE(content.empty());
}

TEST(DevicePath, FileLinksLeadingOutOfTheRootAreRefusedForReadsAndWrites) {
    TempDeviceRoot root;
    TempDeviceRoot outside;
    root.MakeFolder("Project");
    outside.WriteFile("secret.dat", "outside");
    root.WriteFile("Project/inside.dat", "inside");
    fs::create_symlink(outside.HostPath("secret.dat"), root.HostPath("Project/out.dat"));
    fs::create_symlink(root.HostPath("Project/inside.dat"), root.HostPath("Project/in.dat"));
    // The second fixture changed the process's root; this test works on the first one.
    platform::SetDeviceRoot(root.Path());

    std::string content;
    EXPECT_FALSE(platform::MapHandheldPath(L"\\Project\\out.dat").has_value());
    EXPECT_FALSE(platform::ReadWholeFile(L"\\Project\\out.dat", content));
    EXPECT_FALSE(platform::AppendToFile(L"\\Project\\out.dat", "more"));
    EXPECT_FALSE(platform::SaveFileAtomically(L"\\Project\\out.dat", "new"));
    EXPECT_EQ(outside.ReadFile("secret.dat"), "outside");
    // A save that renamed a new file over the link would leave the outside file unchanged and pass
    // the check above, so the link itself must survive too.
    EXPECT_TRUE(fs::is_symlink(root.HostPath("Project/out.dat")));

    // A link that stays inside is followed.
    EXPECT_TRUE(platform::ReadWholeFile(L"\\Project\\in.dat", content));
    EXPECT_EQ(content, "inside");
}

TEST(DevicePath, ConvertsHostPathsUnderTheRootBackToHandheldPaths) {
    TempDeviceRoot root;
    root.MakeFolder("Program Files/Quarno");
    // The "?" fallback equals no expected path, so a missing value fails the comparison instead of
    // being dereferenced.
    EXPECT_EQ(platform::ToHandheldPath(root.HostPath("Program Files/Quarno")).value_or(L"?"),
              L"\\Program Files\\Quarno");
    EXPECT_EQ(platform::ToHandheldPath(root.Path()).value_or(L"?"), L"\\");
    EXPECT_FALSE(platform::ToHandheldPath("/etc/passwd").has_value());
    EXPECT_FALSE(platform::ToHandheldPath(root.Path().parent_path()).has_value());
}

TEST(DevicePath, JoinsFolderAndNameWithOneSeparator) {
    EXPECT_EQ(platform::JoinHandheldPath(L"\\Jobs\\", L"a.ini"), L"\\Jobs\\a.ini");
    EXPECT_EQ(platform::JoinHandheldPath(L"\\Jobs", L"\\a.ini"), L"\\Jobs\\a.ini");
    EXPECT_EQ(platform::JoinHandheldPath(L"\\Jobs", L"a.ini"), L"\\Jobs\\a.ini");
}

TEST(DeviceRoot, ComesFromTheOverrideThenHandheldRootThenTheUsersDataFolder) {
    // An override outranks the environment, so one left set by an earlier test would decide the
    // answers below.
    platform::SetDeviceRoot({});
    {
        ScopedEnv root("HANDHELD_ROOT", "/srv/handheld");
        EXPECT_EQ(platform::DeviceRoot(), fs::path("/srv/handheld"));
        platform::SetDeviceRoot("/tmp/other-root");
        EXPECT_EQ(platform::DeviceRoot(), fs::path("/tmp/other-root"));
        platform::SetDeviceRoot({});
        EXPECT_EQ(platform::DeviceRoot(), fs::path("/srv/handheld"));
    }
    {
        ScopedEnv root("HANDHELD_ROOT", nullptr);
        ScopedEnv xdg("XDG_DATA_HOME", "/home/u/data");
        EXPECT_EQ(platform::DeviceRoot(), fs::path("/home/u/data/fieldsuite/device"));
    }
    {
        // HOME counts once both variables ahead of it are unset; .local/share under it then takes
        // the place of the XDG_DATA_HOME folder.
        ScopedEnv root("HANDHELD_ROOT", nullptr);
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        ScopedEnv home("HOME", "/home/u");
        EXPECT_EQ(platform::DeviceRoot(), fs::path("/home/u/.local/share/fieldsuite/device"));
    }
}
