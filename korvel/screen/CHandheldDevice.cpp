#include "korvel/screen/CHandheldDevice.h"

#include "platform/Clock.h"
#include "platform/ui/DeviceServices.h"
#include "platform/ui/Sound.h"

#include <cstring>
#include <cwchar>

namespace {

// The host has no device libraries; its loader offers both, made of the platform's sound output and its
// record of device calls.
int HostLedUpdate(int led, int on) {
    platform::RecordLedState(led, on);
    return 1;
}

int HostPlayTone(int frequency, int milliseconds, int volume) {
    return platform::PlayTone(frequency, milliseconds, volume) ? 1 : 0;
}

class HostDeviceLoader : public IHandheldDeviceLoader {
public:
    // The addresses of two members serve as module handles; GetProcAddress compares them, so a
    // function is found only in its own library.
    void *LoadLibrary(const wchar_t *name) override {
        if (std::wcscmp(name, L"jettce.dll") == 0)
            return &m_jettce;
        if (std::wcscmp(name, L"beep.dll") == 0)
            return &m_beep;
        return nullptr;
    }
    void *GetProcAddress(void *module, const char *name) override {
        if (module == &m_jettce && std::strcmp(name, "LedUpdate") == 0)
            return reinterpret_cast<void *>(&HostLedUpdate);
        if (module == &m_beep && std::strcmp(name, "PlayTone") == 0)
            return reinterpret_cast<void *>(&HostPlayTone);
        return nullptr;
    }
    void FreeLibrary(void *) override {}

private:
    int m_jettce = 0, m_beep = 0;
};

HostDeviceLoader g_hostLoader;
IHandheldDeviceLoader *g_loader = &g_hostLoader;

} // namespace

IHandheldDeviceLoader &GetHandheldDeviceLoader() {
    return *g_loader;
}

// Null brings back the host loader. The old loader is returned so that a caller can restore it; a
// replacement has to outlive its use, since just the pointer is kept.
IHandheldDeviceLoader *SetHandheldDeviceLoader(IHandheldDeviceLoader *loader) {
    IHandheldDeviceLoader *old = g_loader;
    g_loader = loader ? loader : &g_hostLoader;
    return old;
}

CHandheldDevice::~CHandheldDevice() {
    // The libraries stay loaded for the rest of the run.
    m_hJettce = m_hBeep = nullptr;
    m_pLedUpdate = nullptr;
    m_pPlayTone = nullptr;
}

int CHandheldDevice::LoadLibraries() {
    IHandheldDeviceLoader &loader = GetHandheldDeviceLoader();
    m_hJettce = loader.LoadLibrary(L"jettce.dll");
    if (!m_hJettce)
        return 0;
    m_pLedUpdate = reinterpret_cast<LedUpdateProc>(loader.GetProcAddress(m_hJettce, "LedUpdate"));
    if (!m_pLedUpdate) {
        loader.FreeLibrary(m_hJettce);
        return 0;
    }
    // The LED function is already stored here, so LEDs work even when the tone library fails to
    // load.
    m_hBeep = loader.LoadLibrary(L"beep.dll");
    if (!m_hBeep)
        return 0;
    m_pPlayTone = reinterpret_cast<PlayToneProc>(loader.GetProcAddress(m_hBeep, "PlayTone"));
    if (!m_pPlayTone) {
        loader.FreeLibrary(m_hBeep);
        return 0;
    }
    return 1;
}

int CHandheldDevice::SetLed(int led, int on) {
    if (!m_hJettce)
        LoadLibraries();
    return m_pLedUpdate ? m_pLedUpdate(led, on) : 0;
}

int CHandheldDevice::PlayTone(int frequency, int milliseconds, int volume) {
    // Tests the LED library's handle, because LoadLibraries fetches both and starts with that one.
    // If it is not found, the tone library is not tried and the next call starts again.
    if (!m_hJettce)
        LoadLibraries();
    return m_pPlayTone ? m_pPlayTone(frequency, milliseconds, volume) : 0;
}

int CHandheldDevice::LedsOff() {
    SetLed(kLedBlink, 0);
    return SetLed(kLedStatus, 0);
}

// Ages 1 to 3 flip the blink LED on each call, so its rate follows the caller. Ages 4 to 8 light
// the status LED, and any other age also puts the blink LED out.
void CHandheldDevice::ShowLedState(int age) {
    if (age >= 1 && age <= 3) {
        SetLed(kLedBlink, m_nToggle);
        m_nToggle = m_nToggle ? 0 : 1;
        SetLed(kLedStatus, 0);
    } else if (age >= 4 && age <= 8) {
        SetLed(kLedStatus, 1);
    } else {
        SetLed(kLedBlink, 0);
        SetLed(kLedStatus, 1);
    }
}

// Blocks the caller while it waits half a second between two tones. Each tone has its own device
// object, so the functions are looked up afresh.
void PlayPromptTone(BOOL twice) {
    {
        CHandheldDevice device;
        device.PlayTone(CHandheldDevice::kToneFrequency, CHandheldDevice::kToneLength,
                        CHandheldDevice::kToneVolume);
    }
    if (!twice)
        return;
    ::Sleep(500);
    CHandheldDevice device;
    device.PlayTone(CHandheldDevice::kToneFrequency, CHandheldDevice::kToneLength,
                    CHandheldDevice::kToneVolume);
}
