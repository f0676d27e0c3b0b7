/*
 * Checks two pure lookups that need no window: the parser that turns command line arguments into
 * options, and the map from host keys to handheld key codes. The parser returns an empty result
 * and fills an error string when it refuses its input. The key map returns 0 for keys the handheld
 * has no code for.
 */
#include "platform/ui/AppOptions.h"
#include "platform/ui/CMessageFilter.h"
#include "platform/ui/HardwareKeys.h"

#include <gtest/gtest.h>

#include <Qt>

namespace {

TEST(AppOptions, ReadsRootScaleSplashAndFile) {
    std::string error;
    // Mixes both spellings, a value as the next argument and one after "=". The argument without
    // dashes becomes the file to open.
    const auto options =
        platform::AppOptions::Parse({"--root", "/tmp/dev", "--scale=2.5", "--nosplash", "job.map"}, &error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->deviceRoot, "/tmp/dev");
    EXPECT_DOUBLE_EQ(options->scale, 2.5);
    EXPECT_FALSE(options->showSplash);
    EXPECT_EQ(options->fileToOpen, CString(L"job.map"));

    const auto defaults = platform::AppOptions::Parse({}, &error);
    ASSERT_TRUE(defaults);
    EXPECT_TRUE(defaults->deviceRoot.empty());
    EXPECT_DOUBLE_EQ(defaults->scale, 1.0);
    EXPECT_TRUE(defaults->showSplash);
}

TEST(AppOptions, RefusesBadValuesAndUnknownOptions) {
    // Scales below and above the range, a number with trailing text, options without their value,
    // an unknown option and two files to open.
    const std::vector<std::vector<std::string>> bad = {
        {"--root"},  {"--scale", "0.1"}, {"--scale", "9"}, {"--scale", "2x"},
        {"--scale"}, {"--colour"},       {"a", "b"},
    };
    for (const auto &args : bad) {
        std::string error;
        EXPECT_FALSE(platform::AppOptions::Parse(args, &error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

TEST(HardwareKeys, HostKeysMapToTheHandheldsKeyCodes) {
    const struct {
        int host;
        UINT handheld;
    } cases[] = {
        {Qt::Key_0, '0'},
        {Qt::Key_9, '9'},
        {Qt::Key_A, 'A'},
        {Qt::Key_Z, 'Z'},
        {Qt::Key_Escape, VK_ESCAPE},
        {Qt::Key_Return, VK_RETURN},
        {Qt::Key_Enter, VK_RETURN},
        {Qt::Key_Left, VK_LEFT},
        {Qt::Key_Down, VK_DOWN},
        {Qt::Key_Tab, VK_TAB},
        {Qt::Key_BracketRight, 221},
        {Qt::Key_F12, 223},
        {Qt::Key_F1, 0x70},
        {Qt::Key_F9, VK_APP1},
        {Qt::Key_Percent, 0},
        {Qt::Key_Shift, 0},
    };
    // Return and Enter share one code.
    for (const auto &c : cases)
        EXPECT_EQ(platform::HandheldKeyCode(c.host), c.handheld) << std::hex << c.host;
    EXPECT_EQ(platform::HandheldKeyMessage(false), WM_KEYDOWN);
    EXPECT_EQ(platform::HandheldKeyMessage(true), WM_SYSKEYDOWN);
}

} // namespace
