// CHandheldDevice: the handheld's two status LEDs and its prompt tone, reached through the device
// libraries "jettce.dll" (LedUpdate) and "beep.dll" (PlayTone), which are loaded on first use through a
// loader, so that Korvel runs silently and without LEDs where they are missing.
//
// The main frame keeps one instance for the LEDs (off at the start, at a receiver start, when no position
// came for too long and at exit; after every position epoch by the age of the corrections). Screens and
// the job store sound the prompt tone on an instance made for the one call (PlayPromptTone).
//
// The loader is a seam: the host's loader answers both libraries, playing the tone through the
// platform's sound output and recording the LED states in the platform; tests install one that records
// the calls. A library once loaded stays loaded for the rest of the run.
#pragma once

#include "platform/Types.h"

// Entry points of the device libraries.
using LedUpdateProc = int (*)(int led, int on);
using PlayToneProc = int (*)(int frequency, int milliseconds, int volume);

class IHandheldDeviceLoader {
public:
    virtual ~IHandheldDeviceLoader() = default;
    // A handle of the named library, or null when it is not there.
    virtual void *LoadLibrary(const wchar_t *name) = 0;
    // The named function of a loaded library, or null.
    virtual void *GetProcAddress(void *module, const char *name) = 0;
    virtual void FreeLibrary(void *module) = 0;
};

// The loader in use (never null); SetHandheldDeviceLoader(nullptr) puts the host's back. Returns the one
// it replaces.
IHandheldDeviceLoader &GetHandheldDeviceLoader();
IHandheldDeviceLoader *SetHandheldDeviceLoader(IHandheldDeviceLoader *loader);

class CHandheldDevice {
public:
    // The system's one prompt tone.
    static constexpr int kToneFrequency = 2913, kToneLength = 100, kToneVolume = 100;
    static constexpr int kLedBlink = 0, kLedStatus = 4;

    CHandheldDevice() = default;
    virtual ~CHandheldDevice();
    CHandheldDevice(const CHandheldDevice &) = delete;
    CHandheldDevice &operator=(const CHandheldDevice &) = delete;

    // 1 when both libraries and both functions are there, else 0. Once "jettce.dll" has loaded the
    // instance does not try again, whatever failed after it.
    int LoadLibraries();
    int SetLed(int led, int on);
    int PlayTone(int frequency, int milliseconds, int volume);
    // LED 0 off, then LED 4 off; the second result.
    int LedsOff();
    // Age 1..3: LED 0 blinks (off, on, off ... from one call to the next), LED 4 off; 4..8: LED 4 on, LED 0
    // as it was; any other age: LED 0 off, LED 4 on.
    void ShowLedState(int correctionAge);

private:
    void *m_hJettce = nullptr;
    void *m_hBeep = nullptr;
    int m_nToggle = 0;
    LedUpdateProc m_pLedUpdate = nullptr;
    PlayToneProc m_pPlayTone = nullptr;
};

// One prompt tone on an instance made for the call; with twice, a second one 500 ms later.
void PlayPromptTone(BOOL twice = FALSE);
