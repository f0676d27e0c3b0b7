/*
 * Builds a fontconfig configuration, makes it current and drops its own reference, either on a
 * thread or at once on the caller's. Finish() joins that thread, so text may be laid out only
 * after it has returned.
 */
#include "platform/ui/FontConfiguration.h"

#include <cstdlib>
#include <system_error>

namespace platform {

FcConfig *LoadFontConfiguration() {
    // An FC_DEBUG that is set but empty counts as not set.
    if (const char *debug = std::getenv("FC_DEBUG"); debug && *debug)
        return nullptr;
    FcConfig *config = FcConfigCreate();
    if (!config)
        return nullptr;
    // A null name is the default configuration file, as for fontconfig's own set-up; complaining on.
    bool same = FcConfigParseAndLoad(config, nullptr, FcTrue);
    if (same) {
        // The first entry is enough to show that a cache folder is named; the list is closed
        // whether or not it has one.
        FcStrList *cacheDirs = FcConfigGetCacheDirs(config);
        same = cacheDirs && FcStrListNext(cacheDirs);
        if (cacheDirs)
            FcStrListDone(cacheDirs);
    }
    if (!same || !FcConfigBuildFonts(config)) {
        FcConfigDestroy(config);
        return nullptr;
    }
    return config;
}

bool SetUpFontConfiguration() {
    FcConfig *config = LoadFontConfiguration();
    if (!config)
        return false;
    const bool set = FcConfigSetCurrent(config);
    FcConfigDestroy(config); // the current configuration holds its own reference
    return set;
}

FontConfigurationSetUp::FontConfigurationSetUp() {
    for (const char *token : {"DESKTOP_STARTUP_ID", "XDG_ACTIVATION_TOKEN"})
        if (std::getenv(token)) {
            SetUpFontConfiguration();
            return;
        }
    try {
        m_thread = std::thread([] { SetUpFontConfiguration(); });
    } catch (const std::system_error &) {
        SetUpFontConfiguration(); // no thread to be had
    }
}

FontConfigurationSetUp::~FontConfigurationSetUp() {
    Finish();
}

void FontConfigurationSetUp::Finish() {
    // Not joinable when the set-up ran on the caller's thread or was finished before, so the
    // destructor may call this again.
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace platform
