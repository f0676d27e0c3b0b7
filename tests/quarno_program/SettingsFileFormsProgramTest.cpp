// Quarno's four settings files, as their layouts name them, each in every form a surveyor's file may arrive
// in (SettingsFileForms.h): the program started on them, what it took checked key by key against the
// engine's rules, what it said, and what the close left on disk. All four files take the same form at one
// start.
#include "common/SettingsLayouts.h"
#include "platform/Utf8.h"
#include "tests/SettingsFileChecks.h"
#include "tests/quarno_program/QuarnoProgramTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace settings_forms;

class SettingsFileForms : public quarno_test::QuarnoProgram {};

TEST_F(SettingsFileForms, EveryFormOfEverySettingsFileIsReadAsTheEngineReadsIt) {
    // Values of the surveyor's own, so that a value read is told from a default.
    m_doc->m_systemParam.dTimeZone = 9.0;
    m_doc->m_graph.MisPoint = 7;
    m_doc->m_systemRecord.Port = 3;
    m_doc->m_coordParam.szdCenter = 117.0;
    ASSERT_TRUE(m_doc->SaveCoordParReported());
    Quit();
    const std::string program = "Program Files/Quarno/", job = program + "Project/ngraph/";
    const CString devProgram = L"\\Program Files\\Quarno\\", devJob = devProgram + L"Project\\ngraph\\";
    struct File {
        std::string path;
        CString devicePath;
        std::vector<std::string> sections;
        std::string written;
    };
    const auto sectionsOf = [](const auto &layout) {
        std::vector<std::string> names;
        for (const auto &key : layout.keys)
            if (names.empty() || names.back() != platform::ToGbk(key.section))
                names.push_back(platform::ToGbk(key.section));
        return names;
    };
    File files[] = {
        {program + "esystem.sys", devProgram + L"esystem.sys", sectionsOf(SystemFileLayout()), {}},
        {job + "ngraph.ini", devJob + L"ngraph.ini", sectionsOf(SystemParFileLayout()), {}},
        {job + "ngraph.par", devJob + L"ngraph.par", sectionsOf(CoordParFileLayout()), {}},
        {job + "ngraph.sys", devJob + L"ngraph.sys", sectionsOf(GraphParFileLayout()), {}},
    };
    for (File &f : files)
        f.written = m_root.ReadFile(f.path);
    // Set by the start from the job's names, whatever the file says.
    const std::set<std::string> derivedSystem = {"szDataFile", "szGraphFile"};
    const std::set<std::string> derivedIni = {"strMapPath", "strDataPath"};

    for (const Form &form : Forms()) {
        SCOPED_TRACE(form.name);
        std::string put[4];
        for (int i = 0; i < 4; ++i) {
            put[i] = form.make(files[i].written, files[i].sections);
            m_root.WriteFile(files[i].path, put[i]);
        }
        platform::testing::ScriptedMessageBox boxes;
        Start();
        std::vector<CString> shown;
        for (const auto &box : boxes.Shown())
            shown.push_back(box.text);
        EXPECT_EQ(m_doc->m_strJobFolder, devJob);

        // "esystem.sys" that names no job: the program's own message, the default job, the file naming it.
        const bool namesNoJob = EngineValue(put[0], "System", "szIniFile").value_or("").empty();
        settings_forms::Expected expected[4];
        const CSystemRecord system = m_doc->m_systemRecord;
        const CSystemParam ini = m_doc->m_systemParam;
        const CCoordSysParam par = m_doc->m_coordParam;
        const CGraphSettings graph = m_doc->m_graph;
        if (namesNoJob) {
            int said = 0;
            for (const CString &text : shown)
                said += text.Find(L"esystem.sys") >= 0 && text.Find(L"默认工程") > 0;
            EXPECT_EQ(said, 1);
        } else {
            expected[0] = CheckRecord(put[0], SystemFileLayout(), system, derivedSystem);
            ExpectBoxesFor(shown, files[0].devicePath, expected[0]);
        }
        expected[1] = CheckRecord(put[1], SystemParFileLayout(), ini, derivedIni);
        expected[2] = CheckRecord(put[2], CoordParFileLayout(), par);
        expected[3] = CheckRecord(put[3], GraphParFileLayout(), graph);
        for (int i = 1; i < 4; ++i) {
            SCOPED_TRACE(files[i].path);
            ExpectBoxesFor(shown, files[i].devicePath, expected[i]);
        }
        Quit();
        for (const File &f : files)
            EXPECT_FALSE(std::filesystem::exists(m_root.HostPath(f.path + ".bad"))) << f.path;
        if (!namesNoJob)
            ExpectLeftOrKept(put[0], m_root.ReadFile(files[0].path), expected[0], SystemFileLayout(), system,
                             derivedSystem);
        ExpectLeftOrKept(put[1], m_root.ReadFile(files[1].path), expected[1], SystemParFileLayout(), ini,
                         derivedIni);
        ExpectLeftOrKept(put[2], m_root.ReadFile(files[2].path), expected[2], CoordParFileLayout(), par);
        ExpectLeftOrKept(put[3], m_root.ReadFile(files[3].path), expected[3], GraphParFileLayout(), graph);
        for (const File &f : files)
            m_root.WriteFile(f.path, f.written);
    }
    Start();
}

} // namespace
