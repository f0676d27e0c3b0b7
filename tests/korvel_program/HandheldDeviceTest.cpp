// The handheld's LEDs and prompt tone through a loader that records what is asked of the device
// libraries: the loading rules (missing libraries or functions), the LED pattern by correction age, and
// the host's own loader, which plays a generated tone through the platform's sound output.
#include "FakeHandheldDevice.h"
#include "korvel/screen/CHandheldDevice.h"
#include "platform/testing/FakeClock.h"
#include "platform/ui/DeviceServices.h"
#include "platform/ui/Sound.h"

#include <gtest/gtest.h>

#include <cstring>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using korvel_test::FakeLoader;
using korvel_test::g_calls;

class HandheldDevice : public ::testing::Test {
protected:
    void SetUp() override {
        g_calls.clear();
        m_previous = SetHandheldDeviceLoader(&m_loader);
    }
    void TearDown() override { SetHandheldDeviceLoader(m_previous); }
    FakeLoader m_loader;
    IHandheldDeviceLoader *m_previous = nullptr;
};

TEST_F(HandheldDevice, LoadingRules) {
    // Both libraries: the calls go through with their arguments and results.
    {
        CHandheldDevice device;
        EXPECT_EQ(device.PlayTone(2913, 100, 100), 9);
        EXPECT_EQ(device.SetLed(4, 1), 7);
        EXPECT_EQ(m_loader.loads, 2); // loaded once
    }
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Tone 2913 100 100", "Led 4 1"}));

    // Without "jettce.dll": nothing, no tone either, and every call tries again.
    g_calls.clear();
    m_loader.loads = 0;
    m_loader.haveJettce = false;
    {
        CHandheldDevice device;
        EXPECT_EQ(device.PlayTone(2913, 100, 100), 0);
        EXPECT_EQ(device.SetLed(0, 1), 0);
        EXPECT_EQ(device.LoadLibraries(), 0);
    }
    EXPECT_EQ(m_loader.loads, 3);
    EXPECT_TRUE(g_calls.empty());

    // With "jettce.dll" but without "beep.dll": the LEDs work, the tone does not, and no second try.
    m_loader.haveJettce = true;
    m_loader.haveBeep = false;
    m_loader.loads = 0;
    {
        CHandheldDevice device;
        EXPECT_EQ(device.SetLed(0, 1), 7);
        EXPECT_EQ(device.PlayTone(2913, 100, 100), 0);
        EXPECT_EQ(device.SetLed(4, 0), 7);
    }
    EXPECT_EQ(m_loader.loads, 2);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Led 0 1", "Led 4 0"}));

    // A library without its function is released and its operation stays silent.
    g_calls.clear();
    m_loader.haveBeep = true;
    m_loader.haveTone = false;
    {
        CHandheldDevice device;
        EXPECT_EQ(device.PlayTone(2913, 100, 100), 0);
    }
    EXPECT_EQ(m_loader.frees, 1);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(HandheldDevice, LedPatternByCorrectionAge) {
    CHandheldDevice device;
    const struct {
        int age;
        std::vector<std::string> calls;
    } steps[] = {
        {2, {"Led 0 0", "Led 4 0"}},
        {2, {"Led 0 1", "Led 4 0"}},
        {3, {"Led 0 0", "Led 4 0"}},
        {1, {"Led 0 1", "Led 4 0"}},
        {5, {"Led 4 1"}},
        {8, {"Led 4 1"}},
        {0, {"Led 0 0", "Led 4 1"}},
        {9, {"Led 0 0", "Led 4 1"}},
        {-1, {"Led 0 0", "Led 4 1"}},
        {2, {"Led 0 0", "Led 4 0"}},
    };
    for (const auto &s : steps) {
        g_calls.clear();
        device.ShowLedState(s.age);
        EXPECT_EQ(g_calls, s.calls) << s.age;
    }
    g_calls.clear();
    EXPECT_EQ(device.LedsOff(), 7);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Led 0 0", "Led 4 0"}));
}

TEST_F(HandheldDevice, ThePromptToneAndTheDoubleToneHalfASecondApart) {
    platform::testing::FakeClock clock;
    PlayPromptTone();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Tone 2913 100 100"}));
    PlayPromptTone(TRUE);
    EXPECT_EQ(g_calls.size(), 3u);
    EXPECT_EQ(clock.SleptMilliseconds(), 500);
}

TEST(HostHandheldDevice, PlaysAGeneratedToneAndRecordsTheLeds) {
    std::vector<std::filesystem::path> played;
    const platform::SoundPlayer previous =
        platform::SetSoundPlayer([&](const std::filesystem::path &file) { played.push_back(file); });
    const platform::KeptDeviceCalls calls;
    {
        CHandheldDevice device;
        EXPECT_EQ(device.PlayTone(2913, 100, 100), 1);
        EXPECT_EQ(device.SetLed(4, 1), 1);
    }
    platform::SetSoundPlayer(previous);
    ASSERT_EQ(played.size(), 1u);
    // A WAV file of 100 ms at 22050 Hz: 2205 16-bit samples behind the 44-byte header.
    std::ifstream in(played[0], std::ios::binary);
    const std::string wave((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(wave.size(), 44u + 2 * 2205);
    EXPECT_EQ(wave.substr(0, 4), "RIFF");
    EXPECT_EQ(wave.substr(8, 8), "WAVEfmt ");
    // 2913 Hz: about 2 x 291 sign changes in 0.1 s.
    int changes = 0;
    auto sample = [&](std::size_t i) {
        return int16_t(uint8_t(wave[44 + 2 * i]) | (uint8_t(wave[45 + 2 * i]) << 8));
    };
    for (std::size_t i = 1; i < 2205; ++i)
        changes += (sample(i - 1) < 0) != (sample(i) < 0);
    EXPECT_NEAR(changes, 2 * 291, 4);
    EXPECT_EQ(calls.Calls(), std::vector<CString>{L"LedUpdate(4,1)"});
}

} // namespace
