// Fontconfig's configuration made ready before the first text is laid out.
//
// Qt's font database starts with FcInit(), which builds fontconfig's current configuration: it reads the
// default configuration file and everything it includes, then reads every file of fontconfig's folder of
// configurations that are available but not enabled, only to list them for configuration tools (matching
// never looks at them; that pass is about a third of the start's font set-up), and loads the font list from
// the caches. When a configuration is current already, FcInit() keeps it. So a program that makes the very
// same configuration current itself, minus the listing, starts with the same fonts sooner.
#pragma once

#include <fontconfig/fontconfig.h>

#include <thread>

namespace platform {

// Builds the configuration FcInit() would make current: a new configuration, the default configuration file
// (FONTCONFIG_FILE / FONTCONFIG_PATH and FONTCONFIG_SYSROOT apply as for fontconfig itself) with its
// includes, then the font list. Returns nullptr, and the caller leaves the set-up to fontconfig, whenever
// fontconfig's own result could differ: the configuration does not load (fontconfig would take its built-in
// fallback), it names no cache folder (fontconfig would add its default ones), or fontconfig's debug output
// is asked for (FC_DEBUG, read by fontconfig's own set-up only). The caller owns the result
// (FcConfigDestroy).
FcConfig *LoadFontConfiguration();

// Makes LoadFontConfiguration()'s result fontconfig's current configuration. Call it before anything in the
// process uses fontconfig (it replaces a current configuration and the fonts added to it). Returns whether it
// did; when not, fontconfig sets itself up as usual on first use.
bool SetUpFontConfiguration();

// SetUpFontConfiguration() on a thread of its own, beside the start of the window system (which uses no
// fonts): made at the top of the start, finished before the first use of fontconfig. Fontconfig reads the
// environment while it loads, so it is done at once on the caller's thread when the window system's start
// changes the environment: a start by a desktop's launcher (DESKTOP_STARTUP_ID, XDG_ACTIVATION_TOKEN), whose
// token the window system takes out of the environment.
class FontConfigurationSetUp {
public:
    FontConfigurationSetUp();
    ~FontConfigurationSetUp();
    FontConfigurationSetUp(const FontConfigurationSetUp &) = delete;
    FontConfigurationSetUp &operator=(const FontConfigurationSetUp &) = delete;
    // Waits until the configuration is current (or left to fontconfig).
    void Finish();

private:
    std::thread m_thread;
};

} // namespace platform
