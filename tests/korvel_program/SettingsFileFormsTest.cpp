// Korvel's three settings files, as their layouts name them, each in every form a surveyor's file may arrive
// in (SettingsFileForms.h): the program started on them, what it took checked key by key against the
// engine's rules, what it said, and what the close left on disk. All three files take the same form at one
// start.
#include "KorvelProgramTest.h"
#include "korvel/record/KorvelSettingsLayouts.h"
#include "platform/Utf8.h"
#include "tests/SettingsFileChecks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using korvel_test::KorvelProgram;

class KorvelSettingsFileForms : public KorvelProgram {
protected:
    // The receiver's set-up the start sent is read and dropped, so that the port never fills.
    void Start() override {
        KorvelProgram::Start();
        m_receiverPort.Receive(1 << 16, 0);
    }
};

template <class R> std::vector<std::string> SectionsOf(const ProfileLayout<R> &layout) {
    std::vector<std::string> names;
    for (const auto &key : layout.keys)
        if (names.empty() || names.back() != platform::ToGbk(key.section))
            names.push_back(platform::ToGbk(key.section));
    return names;
}

TEST_F(KorvelSettingsFileForms, EveryFormOfEverySettingsFileIsReadAsTheEngineReadsIt) {
    using namespace settings_forms;
    // Values of the surveyor's own, so that a value read is told from a default.
    m_frame->m_systemParam.nTimeZone = 9;
    m_frame->GetJobStore().SaveSystemPar(m_frame->m_systemParam);
    m_frame->m_coordParam.szdCenter = 117.0;
    m_frame->GetJobStore().SaveCoordPar(m_frame->m_coordParam);
    Close();
    struct File {
        std::string path;
        CString devicePath;
        std::vector<std::string> sections;
        std::string written;
    } files[] = {
        {"SystemCF/kvsys.sys", L"\\SystemCF\\kvsys.sys", SectionsOf(KorvelSystemFileLayout()), {}},
        {"SystemCF/Jobs/vemla/vemla.kvs",
         L"\\SystemCF\\Jobs\\vemla\\vemla.kvs",
         SectionsOf(KorvelProjectFileLayout()),
         {}},
        {"SystemCF/Jobs/vemla/vemla.kva",
         L"\\SystemCF\\Jobs\\vemla\\vemla.kva",
         SectionsOf(KorvelParamFileLayout()),
         {}},
    };
    for (File &f : files)
        f.written = m_root.ReadFile(f.path);
    // The series names follow the layout's texts in the section of "kvsys.sys": text keys with defaults.
    const std::pair<const char *, const wchar_t *> series[] = {
        {"szLastJName", L"J1"}, {"szLastZName", L"Z1"}, {"szLastFName", L"1"}};

    for (const Form &form : Forms()) {
        SCOPED_TRACE(form.name);
        std::string put[3];
        for (int i = 0; i < 3; ++i) {
            put[i] = form.make(files[i].written, files[i].sections);
            m_root.WriteFile(files[i].path, put[i]);
        }
        m_boxes->Clear();
        Start();
        std::vector<CString> shown;
        for (const auto &box : m_boxes->Shown())
            shown.push_back(box.text);
        EXPECT_EQ(m_frame->GetJobFolder(), CString(L"\\SystemCF\\Jobs\\vemla\\"));

        // "kvsys.sys" that names no job: the program's own message, the default job, the file naming it.
        const bool namesNoJob = EngineValue(put[0], "System", "szIniFile").value_or("").empty();
        settings_forms::Expected expected[3];
        const CSystemFiles system = m_frame->m_systemFiles;
        const korvel::CSystemParam project = m_frame->m_systemParam;
        const korvel::CCoordSysParam param = m_frame->m_coordParam;
        if (namesNoJob) {
            int said = 0;
            for (const CString &text : shown)
                said += text.Find(L"kvsys.sys") >= 0 && text.Find(L"默认工程") > 0;
            EXPECT_EQ(said, 1);
        }
        // A point file name that can be no point file's: the program's own message, the job's own file,
        // the file naming it.
        const std::optional<std::string> dataFile = EngineValue(put[0], "System", "szDataFile");
        const bool dataFileUnusable =
            !namesNoJob && dataFile &&
            (dataFile->size() < 5 || dataFile->substr(dataFile->size() - 4) != ".xyh");
        if (dataFileUnusable) {
            int said = 0;
            for (const CString &text : shown)
                said += text.Find(L"kvsys.sys中的点文件名") == 0;
            EXPECT_EQ(said, 1);
        } else if (!namesNoJob) {
            expected[0] = CheckRecord(put[0], KorvelSystemFileLayout(), system);
            for (const auto &[key, missing] : series) {
                const std::optional<std::string> value = EngineValue(put[0], "System", key);
                const CString held =
                    system.names.*(key == std::string("szLastJName")   ? &CLastPointNames::szLastJName
                                   : key == std::string("szLastZName") ? &CLastPointNames::szLastZName
                                                                       : &CLastPointNames::szLastFName);
                EXPECT_EQ(platform::ToGbk(held), value ? *value : platform::ToGbk(missing)) << key;
                expected[0].everyKey = expected[0].everyKey && value.has_value();
                std::set<std::string> keys = {"szIniFile", "szDataFile", "szLastSaveName"};
                for (const auto &[other, unused] : series)
                    keys.insert(other);
                expected[0].damaged =
                    expected[0].damaged || (!value && DamagedLineOf(put[0], "System", key, keys));
            }
            ExpectBoxesFor(shown, files[0].devicePath, expected[0]);
        }
        expected[1] = CheckRecord(put[1], KorvelProjectFileLayout(), project);
        expected[2] = CheckRecord(put[2], KorvelParamFileLayout(), param);
        for (int i = 1; i < 3; ++i) {
            SCOPED_TRACE(files[i].path);
            ExpectBoxesFor(shown, files[i].devicePath, expected[i]);
        }
        Close();
        for (const File &f : files)
            EXPECT_FALSE(std::filesystem::exists(m_root.HostPath(f.path + ".bad"))) << f.path;
        if (!namesNoJob && !dataFileUnusable)
            ExpectLeftOrKept(put[0], m_root.ReadFile(files[0].path), expected[0], KorvelSystemFileLayout(),
                             system);
        ExpectLeftOrKept(put[1], m_root.ReadFile(files[1].path), expected[1], KorvelProjectFileLayout(),
                         project);
        ExpectLeftOrKept(put[2], m_root.ReadFile(files[2].path), expected[2], KorvelParamFileLayout(), param);
        for (const File &f : files)
            m_root.WriteFile(f.path, f.written);
    }
    Start();
}

} // namespace
