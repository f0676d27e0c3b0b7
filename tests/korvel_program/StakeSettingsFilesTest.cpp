// The settings files of Korvel's stake-out and line-survey screens: a number edited by hand into one that
// no setting can hold is not taken when the screen opens (the screen keeps its start value and says so, the
// file left as it is), and the settings dialog that writes the file refuses what its reader would refuse.
#include "KorvelProgramTest.h"
#include "korvel/res/KorvelResource.h"
#include "korvel/res/KorvelStakeoutResource.h"
#include "korvel/res/KorvelSurveyResource.h"
#include "korvel/res/KorvelTowerResource.h"
#include "platform/Utf8.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "tests/HandInput.h"

#include <gtest/gtest.h>

#include <Qt>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {
namespace stake_settings_files_test {

using platform::testing::ModalDriver;

// A screen, the button that opens its settings dialog and the dialog's fields, and its file.
struct Screen {
    const char *what;
    UINT command, screen;
    int settingsButton;
    UINT settings;
    int minimum, maximum, interval, count, showRecorded; // interval 0: the screen has none
    const char *file;
    const char *minimumKey, *maximumKey;
};

constexpr Screen kScreens[] = {
    {"点放样", ID_POINT_STAKEOUT, PointStakeoutDlgIds::IDD, PointStakeoutDlgIds::IDC_SETTINGS,
     PointStakeoutSettingsDlgIds::IDD, PointStakeoutSettingsDlgIds::IDC_MIN,
     PointStakeoutSettingsDlgIds::IDC_MAX, 0, PointStakeoutSettingsDlgIds::IDC_COUNT,
     PointStakeoutSettingsDlgIds::IDC_SHOW_RECORDED, "ptlayauto", "MinLayoutPrompt", "MaxLayoutPrompt"},
    {"线放样", ID_LINE_STAKEOUT, LineStakeoutDlgIds::IDD, LineStakeoutDlgIds::IDC_SETTINGS,
     LineStakeoutSettingsDlgIds::IDD, LineStakeoutSettingsDlgIds::IDC_MIN,
     LineStakeoutSettingsDlgIds::IDC_MAX, LineStakeoutSettingsDlgIds::IDC_INTERVAL,
     LineStakeoutSettingsDlgIds::IDC_COUNT, LineStakeoutSettingsDlgIds::IDC_SHOW_RECORDED, "lnlayauto",
     "MinPrompt", "MaxPrompt"},
    {"塔基放样", ID_TOWER_STAKEOUT, TowerStakeoutDlgIds::IDD, TowerStakeoutDlgIds::IDC_SETTINGS,
     TowerSettingsDlgIds::IDD, TowerSettingsDlgIds::IDC_MIN, TowerSettingsDlgIds::IDC_MAX, 0,
     TowerSettingsDlgIds::IDC_COUNT, TowerSettingsDlgIds::IDC_SHOW_RECORDED, "kvconauto", "MinLayoutPrompt",
     "MaxLayoutPrompt"},
    {"线路测量", ID_LINE_SURVEY, LineSurveyDlgIds::IDD, LineSurveyDlgIds::IDC_SETTINGS,
     SurveySettingsDlgIds::IDD, SurveySettingsDlgIds::IDC_MIN, SurveySettingsDlgIds::IDC_MAX,
     SurveySettingsDlgIds::IDC_INTERVAL, SurveySettingsDlgIds::IDC_COUNT,
     SurveySettingsDlgIds::IDC_SHOW_RECORDED, "kvrecauto", "MinPrompt", "MaxPrompt"},
};

// What a settings dialog shows: its distances, interval, count and the check of 显示测量点.
struct Shown {
    CString minimum, maximum, interval, count;
    int showRecorded = -1;
    bool operator==(const Shown &) const = default;
};

class StakeSettingsFiles : public korvel_test::KorvelProgram {
protected:
    std::string Path(const Screen &s) const { return std::string("SystemCF/Jobs/vemla/") + s.file; }

    // The screen opened from the menu and its settings dialog from its button; settings is given the
    // dialog, and the screen is closed after it.
    void InSettings(const Screen &s, const std::function<void(CDialog &)> &settings) {
        ModalDriver driver;
        driver.When(s.screen, [&](CDialog &screen) {
            driver.When(s.settings, settings);
            EXPECT_TRUE(hand::TapControl(screen, s.settingsButton));
            EXPECT_TRUE(hand::TapControl(screen, StakeScreenIds::IDC_CLOSE));
        });
        ASSERT_TRUE(Choose(s.command));
        EXPECT_EQ(driver.Opened(), (std::vector<UINT>{s.screen, s.settings}));
        EXPECT_TRUE(driver.LeftOpen().empty());
    }

    Shown ShownIn(const Screen &s) {
        Shown shown;
        InSettings(s, [&](CDialog &d) {
            d.GetDlgItemText(s.minimum, shown.minimum);
            d.GetDlgItemText(s.maximum, shown.maximum);
            if (s.interval)
                d.GetDlgItemText(s.interval, shown.interval);
            d.GetDlgItemText(s.count, shown.count);
            shown.showRecorded = int(d.IsDlgButtonChecked(s.showRecorded));
            EXPECT_TRUE(hand::TapControl(d, IDCANCEL));
        });
        return shown;
    }

    std::vector<CString> BoxTexts() const {
        std::vector<CString> texts;
        for (const auto &box : m_boxes->Shown())
            texts.push_back(box.text);
        return texts;
    }
};

// Numbers no setting can hold (letters, a number beyond its range, a hexadecimal or decimal-comma text, a
// switch of 5): the screen opens on its start values, names each key with the value kept, and leaves the
// file as it is.
TEST_F(StakeSettingsFiles, NumbersEditedByHandBeyondWhatASettingHoldsAreSaidAndTheStartValuesKept) {
    for (const Screen &s : kScreens) {
        SCOPED_TRACE(s.what);
        const Shown start = ShownIn(s);
        std::string bytes = std::string("[") + s.minimumKey + "]abc\r\n[" + s.maximumKey + "]1e39\r\n" +
                            "[ShowRecordLayoutPoint]5\r\n[ShowSurveyPoint]0x10\r\n";
        std::vector<std::string> keys = {s.minimumKey, s.maximumKey, "ShowRecordLayoutPoint",
                                         "ShowSurveyPoint"};
        if (s.interval) {
            bytes += "[dIntMileage]1,5\r\n";
            keys.push_back("dIntMileage");
        }
        m_root.WriteFile(Path(s), bytes);
        m_boxes->Clear();
        const Shown after = ShownIn(s);
        EXPECT_EQ(after, start);
        const std::vector<CString> texts = BoxTexts();
        ASSERT_EQ(texts.size(), 1u);
        const std::string text = platform::ToUtf8(texts[0].GetString());
        EXPECT_EQ(text.find(platform::ToUtf8(
                      FormatString(L"设置文件\\SystemCF\\Jobs\\vemla\\%s中的数值无效,已改用默认值:\n",
                                   CString(s.file))
                          .GetString())),
                  0u)
            << text;
        for (const std::string &key : keys)
            EXPECT_NE(text.find("\n" + key + "="), std::string::npos) << key << " not named in " << text;
        EXPECT_EQ(m_root.ReadFile(Path(s)), bytes);
        std::filesystem::remove(m_root.HostPath(Path(s)));
    }
}

// The file as the settings dialog wrote it, with its minimum distance's key name changed by one byte: the
// screen names that key with the value it took and reads the others; a line of a key of another name
// ("[Foo]1") beside them is read without a word. The file is left as it is.
TEST_F(StakeSettingsFiles, AKeyNameChangedByOneByteIsNamedAndAnotherKeyIsHarmless) {
    for (const Screen &s : kScreens) {
        SCOPED_TRACE(s.what);
        InSettings(s, [&](CDialog &d) {
            EXPECT_TRUE(hand::TypeIntoControl(d, s.maximum, L"7"));
            EXPECT_TRUE(hand::TapControl(d, IDOK));
        });
        const std::string written = m_root.ReadFile(Path(s));
        const std::size_t at = written.find(std::string("[") + s.minimumKey + "]");
        ASSERT_NE(at, std::string::npos) << written;
        std::string damaged = written;
        damaged[at + 2] = char(damaged[at + 2] ^ 0x01);
        const struct {
            std::string bytes;
            bool named;
        } cases[] = {{damaged, true}, {"[Foo]1\r\n" + written, false}};
        for (const auto &c : cases) {
            m_root.WriteFile(Path(s), c.bytes);
            m_boxes->Clear();
            const Shown after = ShownIn(s);
            EXPECT_EQ(after.maximum, CString(L"7"));
            const std::vector<CString> texts = BoxTexts();
            if (c.named) {
                ASSERT_EQ(texts.size(), 1u);
                EXPECT_EQ(
                    texts[0].Find(FormatString(L"设置文件\\SystemCF\\Jobs\\vemla\\%s中以下设置的键名已损坏,"
                                               L"已改用默认值:\n%s → ",
                                               CString(s.file), CString(s.minimumKey))),
                    0)
                    << platform::ToUtf8(texts[0].GetString());
            } else {
                EXPECT_TRUE(texts.empty());
            }
            EXPECT_EQ(m_root.ReadFile(Path(s)), c.bytes);
        }
        std::filesystem::remove(m_root.HostPath(Path(s)));
    }
}

// The settings dialogs take no distance the reader would refuse: beyond the range, the range's message with
// the dialog open and the file as it was; the range's end is taken, written, and read back without a word.
TEST_F(StakeSettingsFiles, TheSettingsDialogsRefuseWhatTheirFilesReaderRefuses) {
    const CString beyond = L"请输入一个介于 0 和 1000000 之间的数。";
    for (const Screen &s : kScreens) {
        SCOPED_TRACE(s.what);
        struct Typed {
            int field;
            const wchar_t *text;
        };
        std::vector<std::vector<Typed>> refused = {{{s.maximum, L"1e9"}},
                                                   {{s.minimum, L"1"}, {s.maximum, L"1e7"}},
                                                   {{s.minimum, L"2000000"}, {s.maximum, L"3000000"}}};
        if (s.interval)
            refused.push_back({{s.minimum, L"1"}, {s.maximum, L"2"}, {s.interval, L"1e39"}});
        for (const auto &fields : refused) {
            const std::string before = m_root.ReadFile(Path(s));
            m_boxes->Clear();
            bool open = false;
            InSettings(s, [&](CDialog &d) {
                for (const Typed &t : fields)
                    EXPECT_TRUE(hand::TypeIntoControl(d, t.field, t.text));
                EXPECT_TRUE(hand::TapControl(d, IDOK));
                open = d.IsWindowVisible() != FALSE;
                EXPECT_TRUE(hand::TapControl(d, IDCANCEL));
            });
            EXPECT_TRUE(open);
            EXPECT_EQ(BoxTexts(), std::vector<CString>{beyond});
            EXPECT_EQ(m_root.ReadFile(Path(s)), before);
        }
        m_boxes->Clear();
        InSettings(s, [&](CDialog &d) {
            EXPECT_TRUE(hand::TypeIntoControl(d, s.minimum, L"1000000"));
            EXPECT_TRUE(hand::TypeIntoControl(d, s.maximum, L"1000000"));
            if (s.interval)
                EXPECT_TRUE(hand::TypeIntoControl(d, s.interval, L"1000000"));
            EXPECT_TRUE(hand::TapControl(d, IDOK));
        });
        EXPECT_TRUE(BoxTexts().empty());
        EXPECT_NE(m_root.ReadFile(Path(s)).find(std::string("[") + s.maximumKey + "]1000000.00000000\r\n"),
                  std::string::npos);
        const Shown read = ShownIn(s);
        EXPECT_TRUE(BoxTexts().empty());
        EXPECT_EQ(_wtof(read.maximum), 1e6);
    }
}

} // namespace stake_settings_files_test
} // namespace
