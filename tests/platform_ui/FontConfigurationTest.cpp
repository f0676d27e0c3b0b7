// The font configuration the program makes current before Qt starts is fontconfig's own: every font the
// text of the program asks for resolves to the same file, size and rendering (hinting, antialiasing,
// sub-pixel order, LCD filter...) as under the configuration FcInit() builds, and whenever that cannot be
// guaranteed the set-up is left to fontconfig.
#include "platform/ui/FontConfiguration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct ConfigDeleter {
    void operator()(FcConfig *c) const { FcConfigDestroy(c); }
};
using Config = std::unique_ptr<FcConfig, ConfigDeleter>;
struct PatternDeleter {
    void operator()(FcPattern *p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

// Sets an environment variable for the scope; restores the previous value (or its absence) after.
class ScopedEnv {
public:
    ScopedEnv(const char *name, std::optional<std::string> value) : m_name(name) {
        if (const char *old = std::getenv(name))
            m_old = old;
        Set(value);
    }
    ~ScopedEnv() { Set(m_old); }
    ScopedEnv(const ScopedEnv &) = delete;
    ScopedEnv &operator=(const ScopedEnv &) = delete;

private:
    void Set(const std::optional<std::string> &value) {
        if (value)
            setenv(m_name, value->c_str(), 1);
        else
            unsetenv(m_name);
    }
    const char *m_name;
    std::optional<std::string> m_old;
};

class TempFolder {
public:
    TempFolder() {
        std::string name = (std::filesystem::temp_directory_path() / "fontconfig-test-XXXXXX").string();
        m_path = mkdtemp(name.data()) ? name : std::string();
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    std::string Write(const std::string &file, const std::string &text) const {
        const std::string path = (std::filesystem::path(m_path) / file).string();
        std::ofstream(path) << text;
        return path;
    }

private:
    std::string m_path;
};

std::vector<std::string> Strings(FcStrList *list) {
    std::vector<std::string> out;
    if (!list)
        return out;
    while (FcChar8 *s = FcStrListNext(list))
        out.emplace_back(reinterpret_cast<const char *>(s));
    FcStrListDone(list);
    return out;
}

std::string Unparse(FcPattern *p) {
    if (!p)
        return "(none)";
    FcChar8 *text = FcNameUnparse(p);
    std::string out = text ? reinterpret_cast<const char *>(text) : "(unprintable)";
    FcStrFree(text);
    return out;
}

std::vector<std::string> FontList(FcConfig *config) {
    std::vector<std::string> out;
    if (FcFontSet *set = FcConfigGetFonts(config, FcSetSystem))
        for (int i = 0; i < set->nfont; ++i)
            out.push_back(Unparse(set->fonts[i]));
    return out;
}

// The configuration files applied, with whether each is enabled; fontconfig's own set-up adds those of its
// folder of available configurations as not enabled.
std::vector<std::string> EnabledFiles(FcConfig *config) {
    std::vector<std::string> out;
    FcConfigFileInfoIter it;
    FcConfigFileInfoIterInit(config, &it);
    do {
        FcChar8 *name = nullptr, *description = nullptr;
        FcBool enabled = FcFalse;
        if (!FcConfigFileInfoIterGet(config, &it, &name, &description, &enabled))
            break;
        if (enabled)
            out.emplace_back(reinterpret_cast<const char *>(name));
        FcStrFree(name);
        FcStrFree(description);
    } while (FcConfigFileInfoIterNext(config, &it));
    return out;
}

// A request as the program's text makes it (family, pixel size, language, weight, no antialiasing as the
// handheld draws), prepared as Qt prepares it.
Pattern Request(FcConfig *config, const char *family, double pixelSize, const char *lang, int weight,
                bool antialias) {
    Pattern p(FcPatternCreate());
    if (family)
        FcPatternAddString(p.get(), FC_FAMILY, reinterpret_cast<const FcChar8 *>(family));
    FcPatternAddDouble(p.get(), FC_PIXEL_SIZE, pixelSize);
    if (lang)
        FcPatternAddString(p.get(), FC_LANG, reinterpret_cast<const FcChar8 *>(lang));
    FcPatternAddInteger(p.get(), FC_WEIGHT, weight);
    if (!antialias)
        FcPatternAddBool(p.get(), FC_ANTIALIAS, FcFalse);
    FcConfigSubstitute(config, p.get(), FcMatchPattern);
    FcDefaultSubstitute(p.get());
    return p;
}

std::string FileOf(FcPattern *p) {
    FcChar8 *file = nullptr;
    int index = 0;
    FcPatternGetString(p, FC_FILE, 0, &file);
    FcPatternGetInteger(p, FC_INDEX, 0, &index);
    return (file ? reinterpret_cast<const char *>(file) : "(no file)") + std::string(":") +
           std::to_string(index);
}

// What a request resolves to: the best match with its rendering, and the fallback order (as the font
// database asks for it, untrimmed, and trimmed) with the rendering of its first fonts.
std::vector<std::string> Resolve(FcConfig *config, const char *family, double pixelSize, const char *lang,
                                 int weight, bool antialias) {
    constexpr int RenderedFallbacks = 4;
    std::vector<std::string> out;
    Pattern request = Request(config, family, pixelSize, lang, weight, antialias);
    FcResult result = FcResultNoMatch;
    Pattern match(FcFontMatch(config, request.get(), &result));
    out.push_back("match " + Unparse(match.get()));
    for (const FcBool trim : {FcFalse, FcTrue}) {
        FcFontSet *sorted = FcFontSort(config, request.get(), trim, nullptr, &result);
        if (!sorted)
            continue;
        for (int i = 0; i < sorted->nfont; ++i) {
            std::string line = (trim ? "trimmed " : "sorted ") + FileOf(sorted->fonts[i]);
            if (i < RenderedFallbacks) {
                Pattern rendered(FcFontRenderPrepare(config, request.get(), sorted->fonts[i]));
                line += ' ' + Unparse(rendered.get());
            }
            out.push_back(line);
        }
        FcFontSetDestroy(sorted);
    }
    return out;
}

// What the program asks for: the families its face names map to, Qt's default and the generic ones, at
// the pixel sizes of its texts, in Chinese and English.
constexpr const char *Families[] = {"WenQuanYi Micro Hei", "DejaVu Sans", "DejaVu Sans Mono", "Sans Serif",
                                    "sans-serif",          "serif",       "monospace",        nullptr};
constexpr double PixelSizes[] = {9, 11, 12, 14, 16, 30};
constexpr const char *Langs[] = {"zh-cn", "en", nullptr};

void ExpectSameAsFontconfigsOwn(FcConfig *ours) {
    ASSERT_NE(ours, nullptr);
    const Config own(FcInitLoadConfigAndFonts());
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(Strings(FcConfigGetConfigFiles(ours)), Strings(FcConfigGetConfigFiles(own.get())));
    EXPECT_EQ(Strings(FcConfigGetConfigDirs(ours)), Strings(FcConfigGetConfigDirs(own.get())));
    EXPECT_EQ(Strings(FcConfigGetFontDirs(ours)), Strings(FcConfigGetFontDirs(own.get())));
    EXPECT_EQ(Strings(FcConfigGetCacheDirs(ours)), Strings(FcConfigGetCacheDirs(own.get())));
    EXPECT_EQ(FcConfigGetRescanInterval(ours), FcConfigGetRescanInterval(own.get()));
    const FcChar8 *ourRoot = FcConfigGetSysRoot(ours), *ownRoot = FcConfigGetSysRoot(own.get());
    EXPECT_EQ(ourRoot ? std::string(reinterpret_cast<const char *>(ourRoot)) : "",
              ownRoot ? std::string(reinterpret_cast<const char *>(ownRoot)) : "");
    EXPECT_EQ(EnabledFiles(ours), EnabledFiles(own.get()));
    const std::vector<std::string> fonts = FontList(ours);
    EXPECT_FALSE(fonts.empty());
    EXPECT_EQ(fonts, FontList(own.get()));
    // The first request that resolves differently, with its first differing line, says enough.
    for (const char *family : Families)
        for (const double size : PixelSizes)
            for (const char *lang : Langs)
                for (const int weight : {FC_WEIGHT_REGULAR, FC_WEIGHT_BOLD})
                    for (const bool antialias : {false, true}) {
                        const auto a = Resolve(ours, family, size, lang, weight, antialias);
                        const auto b = Resolve(own.get(), family, size, lang, weight, antialias);
                        if (a == b)
                            continue;
                        const auto at = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
                        ADD_FAILURE()
                            << (family ? family : "(no family)") << ' ' << size << "px "
                            << (lang ? lang : "-") << " weight " << weight
                            << (antialias ? " antialiased" : "") << " resolves differently:\n  ours: "
                            << (at.first != a.end() ? *at.first : "(end)")
                            << "\n  fontconfig's: " << (at.second != b.end() ? *at.second : "(end)");
                        return;
                    }
}

// A configuration of the device's own: the system's rules, one font folder, the system's cache, and
// rendering rules of its own that every match carries (sub-pixel order rgba).
std::string DeviceConfiguration(const std::string &rgba) {
    return R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts</dir>
  <cachedir>/var/cache/fontconfig</cachedir>
  <cachedir prefix="xdg">fontconfig</cachedir>
  <include ignore_missing="yes">/etc/fonts/conf.d</include>
  <match target="font">
    <edit name="rgba" mode="assign"><const>)" +
           rgba + R"(</const></edit>
    <edit name="hintstyle" mode="assign"><const>hintfull</const></edit>
    <edit name="lcdfilter" mode="assign"><const>lcdlight</const></edit>
  </match>
</fontconfig>
)";
}

// The sub-pixel order a text of the current configuration is drawn with.
int CurrentRgba() {
    FcConfig *current = FcConfigGetCurrent();
    Pattern request = Request(current, "DejaVu Sans", 12, "en", FC_WEIGHT_REGULAR, false);
    FcResult result = FcResultNoMatch;
    Pattern match(FcFontMatch(current, request.get(), &result));
    int rgba = -1;
    if (!match || FcPatternGetInteger(match.get(), FC_RGBA, 0, &rgba) != FcResultMatch)
        return -1;
    return rgba;
}

TEST(FontConfiguration, IsFontconfigsOwnForEveryFontTheProgramAsksFor) {
    const ScopedEnv noDebug("FC_DEBUG", std::nullopt);
    const Config ours(platform::LoadFontConfiguration());
    ExpectSameAsFontconfigsOwn(ours.get());
}

TEST(FontConfiguration, FollowsAConfigurationFileNamedInTheEnvironment) {
    const TempFolder folder;
    const std::string file = folder.Write("fonts.conf", DeviceConfiguration("bgr"));
    const ScopedEnv noDebug("FC_DEBUG", std::nullopt);
    const ScopedEnv configFile("FONTCONFIG_FILE", file);
    const Config ours(platform::LoadFontConfiguration());
    ExpectSameAsFontconfigsOwn(ours.get());
    ASSERT_NE(ours, nullptr);
    EXPECT_EQ(Strings(FcConfigGetConfigFiles(ours.get())).front(), file);
    // The device's own rendering rules apply.
    Pattern request = Request(ours.get(), "DejaVu Sans", 12, "en", FC_WEIGHT_REGULAR, false);
    FcResult result = FcResultNoMatch;
    Pattern match(FcFontMatch(ours.get(), request.get(), &result));
    int rgba = -1;
    ASSERT_EQ(FcPatternGetInteger(match.get(), FC_RGBA, 0, &rgba), FcResultMatch);
    EXPECT_EQ(rgba, FC_RGBA_BGR);
}

// Where fontconfig's own set-up would do something else than load the named configuration (take its
// built-in fallback, add default cache folders with a warning, print its debug output), the program leaves
// the set-up to it.
TEST(FontConfiguration, LeavesTheSetUpToFontconfigWhereItsOwnWouldDiffer) {
    const TempFolder folder;
    const std::string noCache = folder.Write("no-cache.conf", R"(<?xml version="1.0"?>
<fontconfig><dir>/usr/share/fonts</dir></fontconfig>
)");
    const std::string broken = folder.Write("broken.conf", "<fontconfig><dir>/usr/share/fonts</fontconfig>");
    struct Case {
        const char *what;
        std::optional<std::string> configFile;
        std::optional<std::string> debug;
    };
    const Case cases[] = {
        {"a configuration file that does not exist", folder.Write("exists.conf", "") + ".missing",
         std::nullopt},
        {"a configuration file that is not well formed", broken, std::nullopt},
        {"a configuration naming no cache folder", noCache, std::nullopt},
        {"fontconfig's debug output asked for", std::nullopt, std::string("0")},
    };
    for (const Case &c : cases) {
        const ScopedEnv configFile("FONTCONFIG_FILE", c.configFile);
        const ScopedEnv debug("FC_DEBUG", c.debug);
        const Config ours(platform::LoadFontConfiguration());
        EXPECT_EQ(ours, nullptr) << c.what;
    }
}

// The set-up made beside the window system's start is the current configuration once finished, the one the
// environment named when the start began. A start by a desktop's launcher takes the launcher's token out of
// the environment while the window system starts, so there the set-up is done before the start goes on.
// Each case in a process of its own: a configuration made current stays for the rest of the process.
TEST(FontConfiguration, TheSetUpBesideTheWindowSystemsStartIsTheOneTheStartFound) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const TempFolder folder;
    const std::string named = folder.Write("bgr.conf", DeviceConfiguration("bgr"));
    const std::string later = folder.Write("vbgr.conf", DeviceConfiguration("vbgr"));
    const struct {
        const char *what;
        const char *token;
    } cases[] = {
        {"started from a shell", nullptr},
        {"started by an X11 desktop's launcher", "DESKTOP_STARTUP_ID"},
        {"started by a Wayland desktop's launcher", "XDG_ACTIVATION_TOKEN"},
    };
    for (const auto &c : cases)
        EXPECT_EXIT(
            {
                for (const char *name : {"FC_DEBUG", "DESKTOP_STARTUP_ID", "XDG_ACTIVATION_TOKEN"})
                    unsetenv(name);
                setenv("FONTCONFIG_FILE", named.c_str(), 1);
                if (c.token)
                    setenv(c.token, "launcher-1_TIME0", 1);
                platform::FontConfigurationSetUp setUp;
                // What the window system's start does to the environment meanwhile.
                if (c.token) {
                    unsetenv(c.token);
                    setenv("FONTCONFIG_FILE", later.c_str(), 1);
                }
                setUp.Finish();
                // A configuration not current by now would be fontconfig's own, made from the environment
                // as it is from here on.
                setenv("FONTCONFIG_FILE", later.c_str(), 1);
                std::_Exit(CurrentRgba() == FC_RGBA_BGR ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "")
            << c.what;
}

} // namespace
