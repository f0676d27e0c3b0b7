// The names a job's survey data file holds, as the store's default name checks them, followed while the
// file grows and changes: after every change they are the names a whole read of the file gives
// (LoadSurveyPointFile, the library's own reader).
#include "platform/CodePage.h"
#include "platform/FileAppend.h"
#include "platform/FileSystem.h"
#include "platform/testing/TempDeviceRoot.h"
#include "points/CHeldPointNames.h"
#include "points/SurveyPointFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>
#include <string>

namespace {

const wchar_t *const kPath = L"\\Job\\data\\job.dat";

std::string Line(const std::string &name) {
    return name +
           ",2600157.611,423391.430,20.000,TREE,10,0.012,0.020,12,0.90,02:15:05.25,0.0000,0.0000,1.800\r\n";
}

TEST(HeldPointNames, AfterEveryChangeOfTheFileTheNamesAreThoseAWholeReadGives) {
    platform::testing::TempDeviceRoot root;
    const std::filesystem::path host = root.HostPath("Job/data/job.dat");
    std::filesystem::create_directories(host.parent_path());
    const std::string chinese = platform::ToGbk(L"界桩一");
    struct Step {
        const char *what;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"no file yet", [] {}},
        {"the first stores",
         [] {
             platform::AppendToFiles({{kPath, Line("P1") + Line("P2")}});
         }},
        {"a store",
         [] {
             platform::AppendToFiles({{kPath, Line("P3")}});
         }},
        {"a Chinese name, blanks around it",
         [&] { platform::AppendToFile(kPath, " " + chinese + " ,1,2,3\r\n"); }},
        // Appended by another program, a line in pieces.
        {"a line not ended yet", [&] { std::ofstream(host, std::ios::binary | std::ios::app) << "P4,1,2"; }},
        {"the line ended by the next store",
         [&] { std::ofstream(host, std::ios::binary | std::ios::app) << ",3\r\n" + Line("P5"); }},
        {"a line ended by CR alone, then its LF",
         [&] { std::ofstream(host, std::ios::binary | std::ios::app) << "P6,1\r"; }},
        {"the LF", [&] { std::ofstream(host, std::ios::binary | std::ios::app) << "\n"; }},
        {"the library renames P2 and deletes P3 (the file saved anew)",
         [] { platform::SaveFileAtomically(kPath, Line("P1") + Line("Q2") + Line("P5") + Line("P6")); }},
        // Written in place by another program: shorter, then its last bytes changed and longer (a change
        // before the last 64 bytes read, in a file that keeps its length or grows, goes unseen).
        {"written in place, shorter",
         [&] { std::ofstream(host, std::ios::binary | std::ios::trunc) << "R1,1\r\n"; }},
        {"written in place, its last bytes changed and longer",
         [&] { std::ofstream(host, std::ios::binary | std::ios::trunc) << "R9,1\r\nR2,2\r\n"; }},
        {"deleted", [] { DeleteFile(kPath); }},
    };
    const std::set<std::wstring> asked = {L"P1", L"P2", L"P3", L"界桩一", L"P4", L"P5",
                                          L"P6", L"Q2", L"R1", L"R2",     L"R9", L"P7"};
    CHeldPointNames names;
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        names.Follow(kPath);
        std::set<std::wstring> whole;
        for (const SurveyPointRow &row : LoadSurveyPointFile(kPath))
            whole.insert(row.fields[kSurveyName].str());
        for (const std::wstring &name : asked)
            EXPECT_EQ(names.Holds(CString(name.c_str())), whole.count(name) != 0)
                << platform::ToGbk(name.c_str());
    }
}

TEST(HeldPointNames, AnotherJobsFileIsReadAfresh) {
    platform::testing::TempDeviceRoot root;
    root.WriteFile("Job/data/job.dat", Line("A1"));
    root.WriteFile("Other/data/other.dat", Line("B1"));
    CHeldPointNames names;
    names.Follow(kPath);
    EXPECT_TRUE(names.Holds(L"A1"));
    names.Follow(L"\\Other\\data\\other.dat");
    EXPECT_FALSE(names.Holds(L"A1"));
    EXPECT_TRUE(names.Holds(L"B1"));
}

} // namespace
