/*
 * Exercises device services through what they leave behind: sounds through a replaced player,
 * system calls through a recorder, the battery through the filled structure, and the wait cursor
 * through its nesting depth. No sound is played and no setting of the host is changed.
 */
#include "platform/testing/TempDeviceRoot.h"
#include "platform/testing/ui/OffscreenApp.h"
#include "platform/ui/CWaitCursor.h"
#include "platform/ui/DeviceServices.h"
#include "platform/ui/Sound.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Sound, PlaysAnExistingWaveAndIgnoresMissingFilesQuietly) {
    platform::testing::TempDeviceRoot root;
    root.WriteFile("Program Files/Quarno/alarm.wav", "RIFF");
    std::vector<std::filesystem::path> played;
    // The replacement only records paths; the old player is put back before the checks.
    const platform::SoundPlayer old =
        platform::SetSoundPlayer([&](const std::filesystem::path &p) { played.push_back(p); });
    // The file is found although the case differs, and the player gets its real spelling. The
    // other calls also return TRUE but reach no player.
    EXPECT_TRUE(PlaySound(L"\\program files\\quarno\\ALARM.WAV", nullptr, SND_ASYNC | SND_FILENAME));
    EXPECT_TRUE(PlaySound(L"\\Program Files\\Quarno\\missing.wav"));
    EXPECT_TRUE(PlaySound(L"\\..\\..\\etc\\passwd"));
    EXPECT_TRUE(PlaySound(nullptr));
    platform::SetSoundPlayer(old);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0], root.Path() / "Program Files/Quarno/alarm.wav");
}

TEST(DeviceServices, LocaleAndKeyboardCallsAreRecordedAndChangeNothing) {
    const platform::KeptDeviceCalls calls;
    EXPECT_TRUE(SetThreadLocale(2052));
    EXPECT_TRUE(SetUserDefaultLCID(2052));
    EXPECT_TRUE(SetSystemDefaultLCID(2052));
    EXPECT_TRUE(PostMessageBroadcast(HWND_BROADCAST, WM_WININICHANGE, 0, 1));
    keybd_event(223, 0, KEYEVENTF_SILENT, 0);
    const std::vector<CString> expected{L"SetThreadLocale(2052)", L"SetUserDefaultLCID(2052)",
                                        L"SetSystemDefaultLCID(2052)", L"PostMessage(HWND_BROADCAST,26,0,1)",
                                        L"keybd_event(223,4)"};
    EXPECT_EQ(calls.Calls(), expected);
}

TEST(DeviceServices, BatteryReadsZero) {
    SYSTEM_POWER_STATUS_EX status;
    // Preset to a value other than zero, so the zero read later must have been written by the
    // call.
    status.BatteryLifePercent = 55;
    EXPECT_TRUE(GetSystemPowerStatusEx(&status, TRUE));
    EXPECT_EQ(status.BatteryLifePercent, 0);
    EXPECT_FALSE(GetSystemPowerStatusEx(nullptr, TRUE));
}

TEST(WaitCursor, NestsAndRestores) {
    platform::testing::EnsureOffscreenApp();
    {
        CWaitCursor outer;
        {
            CWaitCursor inner;
            EXPECT_EQ(CWaitCursor::Depth(), 2);
        }
        EXPECT_EQ(CWaitCursor::Depth(), 1);
        // Ends the wait early. The destructor that follows must not count down again, so the depth
        // stays 0.
        outer.Restore();
        EXPECT_EQ(CWaitCursor::Depth(), 0);
    }
    EXPECT_EQ(CWaitCursor::Depth(), 0);
}

} // namespace
