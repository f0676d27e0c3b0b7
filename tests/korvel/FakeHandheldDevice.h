// A loader of the handheld's device libraries for tests: it offers both libraries (or leaves one out, or
// one of their functions) and records every LED setting and tone asked of them.
#pragma once

#include "korvel/screen/CHandheldDevice.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

namespace korvel_test {

inline std::vector<std::string> g_calls;

inline int FakeLedUpdate(int led, int on) {
    g_calls.push_back("Led " + std::to_string(led) + " " + std::to_string(on));
    return 7;
}

inline int FakePlayTone(int a, int b, int c) {
    g_calls.push_back("Tone " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c));
    return 9;
}

inline int ToneCount() {
    return int(std::count_if(g_calls.begin(), g_calls.end(),
                             [](const std::string &c) { return c.rfind("Tone", 0) == 0; }));
}

class FakeLoader : public IHandheldDeviceLoader {
public:
    bool haveJettce = true, haveLed = true, haveBeep = true, haveTone = true;
    int loads = 0, frees = 0;
    void *LoadLibrary(const wchar_t *name) override {
        ++loads;
        if (std::wcscmp(name, L"jettce.dll") == 0 && haveJettce)
            return &m_jettce;
        if (std::wcscmp(name, L"beep.dll") == 0 && haveBeep)
            return &m_beep;
        return nullptr;
    }
    void *GetProcAddress(void *module, const char *name) override {
        if (module == &m_jettce && haveLed && std::strcmp(name, "LedUpdate") == 0)
            return reinterpret_cast<void *>(&FakeLedUpdate);
        if (module == &m_beep && haveTone && std::strcmp(name, "PlayTone") == 0)
            return reinterpret_cast<void *>(&FakePlayTone);
        return nullptr;
    }
    void FreeLibrary(void *) override { ++frees; }

private:
    int m_jettce = 0, m_beep = 0;
};

// Installs a fake loader while it lives.
class ScopedFakeDevice {
public:
    ScopedFakeDevice() {
        g_calls.clear();
        m_previous = SetHandheldDeviceLoader(&loader);
    }
    ~ScopedFakeDevice() { SetHandheldDeviceLoader(m_previous); }
    FakeLoader loader;

private:
    IHandheldDeviceLoader *m_previous = nullptr;
};

} // namespace korvel_test
