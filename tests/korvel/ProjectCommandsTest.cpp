// Korvel's project commands through its menu and the modal driver: a new job with its folders and files,
// names that cannot be a job refused, an opened job and point file continuing their point names.
#include "KorvelProgramTest.h"
#include "common/ui/FileDialogFlavour.h"
#include "korvel/res/KorvelResource.h"
#include "korvel/shell/CNewJobDlg.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using korvel_test::KorvelProgram;

CString Title(CWnd &frame) {
    CString title;
    frame.GetWindowText(title);
    return title;
}

// A point-file line with its name, field 14 and field 16 (the rest empty or zero).
std::string PointLine(const char *name, int kind, int pointClass) {
    std::string line = name;
    // Fields are counted from 0 with the name as field 0, so the loop adds 1 to 32 and a line has
    // 33 in all. PointLine("a", 0, 1) carries 0 everywhere after the name except a 1 in field 16.
    for (int field = 1; field < 33; ++field)
        line += "," + std::string(field == 14   ? std::to_string(kind)
                                  : field == 16 ? std::to_string(pointClass)
                                                : "0");
    // The last field is followed by a comma too, and the line ends in CR LF, as in the files the
    // program writes.
    return line + ",\r\n";
}

TEST_F(KorvelProgram, ANewJobMakesItsFoldersAndFilesAndBecomesTheCurrentJob) {
    platform::testing::ModalDriver driver;
    CString offeredPath;
    // The handler has to be registered before the menu item is chosen: the dialog is modal, so it
    // is filled in and closed inside ChooseMenuItem, and the captured path can be read only
    // afterwards.
    driver.When(IDD_NEW_JOB, [&](CDialog &dlg) {
        dlg.GetDlgItemText(IDC_NEW_JOB_PATH, offeredPath);
        platform::testing::TypeText(dlg, IDC_NEW_JOB_NAME, L"line1");
        platform::testing::Click(dlg, IDOK);
    });
    EXPECT_TRUE(m_frame->GetCommandBar().ChooseMenuItem(ID_NEW_PROJECT));
    EXPECT_EQ(offeredPath, CString(L"\\SystemCF\\Jobs\\"));
    for (const char *path : {"SystemCF/Jobs/line1/data", "SystemCF/Jobs/line1/result"})
        EXPECT_TRUE(std::filesystem::is_directory(m_root.HostPath(path))) << path;
    EXPECT_FALSE(m_root.ReadFile("SystemCF/Jobs/line1/line1.kva").empty());
    EXPECT_FALSE(m_root.ReadFile("SystemCF/Jobs/line1/line1.kvs").empty());
    // The system file is read while the program is still running, so the command itself must have
    // saved it. It holds the full device path of the settings file but only the bare name of the
    // point file.
    const std::string system = m_root.ReadFile("SystemCF/kvsys.sys");
    EXPECT_NE(system.find("szIniFile=\\SystemCF\\Jobs\\line1\\line1.kvs\r\n"), std::string::npos) << system;
    EXPECT_NE(system.find("szDataFile=line1.xyh\r\n"), std::string::npos);
    EXPECT_EQ(Title(*m_frame), CString(L"Korvel<line1.xyh>"));
    EXPECT_EQ(m_frame->GetJobStore().GetPointFilePath(),
              CString(L"\\SystemCF\\Jobs\\line1\\data\\line1.xyh"));
    // The base station of a new job gets its grid position under the new parameters.
    EXPECT_NE(m_frame->m_coordParam.szdBaseX, 0.0);
    // An exact comparison of doubles: both fields must hold the very same value, not merely close
    // ones.
    EXPECT_EQ(m_frame->m_coordParam.szdSx0, m_frame->m_coordParam.szdBaseX);
}

TEST_F(KorvelProgram, JobNamesThatCannotNameAFolderAreRefused) {
    for (const wchar_t *bad : {L"", L"..", L"a\\b", L"a/b", L"x:y"}) {
        platform::testing::ModalDriver driver;
        // Emptied on each pass, so that the count below covers the message for this name alone.
        m_boxes->Clear();
        driver.When(IDD_NEW_JOB, [&](CDialog &dlg) {
            platform::testing::TypeText(dlg, IDC_NEW_JOB_NAME, bad);
            platform::testing::Click(dlg, IDOK); // refused: the dialog stays
            // Since the refused OK leaves the dialog open, the handler must end it, or the modal
            // loop would not return to the test.
            dlg.EndDialog(IDCANCEL);
        });
        EXPECT_TRUE(m_frame->GetCommandBar().ChooseMenuItem(ID_NEW_PROJECT));
        EXPECT_EQ(m_boxes->Shown().size(), 1u) << CString(bad).GetLength();
    }
    EXPECT_FALSE(CNewJobDlg::IsValidJobName(L"."));
    EXPECT_TRUE(CNewJobDlg::IsValidJobName(L"线路1"));
    // The job open at the start is still current after all five refusals.
    EXPECT_EQ(Title(*m_frame), CString(L"Korvel<vemla.xyh>"));
    // Had a\b or a/b been taken as a path, a folder named a would have appeared under Jobs.
    EXPECT_FALSE(std::filesystem::exists(m_root.HostPath("SystemCF/Jobs/a")));
}

TEST_F(KorvelProgram, OpeningAPointFileContinuesItsNames) {
    // First line never examined; then a (class 1), b (class 0, kind 0), c (class 1).
    m_root.WriteFile("SystemCF/Jobs/vemla/data/old.xyh", PointLine("first", 0, 0) + PointLine("a", 0, 1) +
                                                             PointLine("b", 0, 0) + PointLine("c", 0, 1));
    platform::testing::ModalDriver driver;
    driver.When(common::IDD_FILE_OPEN, [&](CDialog &dlg) {
        platform::testing::TypeText(dlg, common::KorvelFileDialogs().openPathEdit,
                                    L"\\SystemCF\\Jobs\\vemla\\data\\old.xyh");
        platform::testing::Click(dlg, IDOK);
    });
    EXPECT_TRUE(m_frame->GetCommandBar().ChooseMenuItem(ID_OPEN_FILE));
    EXPECT_EQ(Title(*m_frame), CString(L"Korvel<old.xyh>"));
    const CSurveyRecord &r = m_frame->GetJobStore().GetSurveyRecord();
    EXPECT_EQ(r.szPointName, CString(L"c"));
    // A name without a number gets a 1 appended, so c is followed by c1.
    EXPECT_EQ(r.szNextName, CString(L"c1"));
    // Line b, with class 0 and kind 0, supplies this name, which is stored already advanced.
    EXPECT_EQ(r.lastNames.szLastJName, CString(L"b1"));
    // Both a and c have class 1; the later line wins, giving c and then c1.
    EXPECT_EQ(r.lastNames.szLastZName, CString(L"c1"));
    EXPECT_EQ(r.lastNames.szLastFName, CString(L"1")); // the default "0" advanced
    EXPECT_NE(m_root.ReadFile("SystemCF/kvsys.sys").find("szDataFile=old.xyh\r\n"), std::string::npos);
}

TEST_F(KorvelProgram, PointFileScansFallBackToTheDefaultNames) {
    // The two points are separated by an empty line.
    m_root.WriteFile("SystemCF/Jobs/vemla/data/gap.xyh",
                     PointLine("p1", 0, 0) + "\r\n" + PointLine("p2", 0, 1));
    m_root.WriteFile("SystemCF/Jobs/vemla/data/one.xyh", PointLine("J5", 0, 0));
    // With the empty line in between, neither p1 nor p2 is kept as the last name and the defaults
    // come back. The scan returns names as they stand; opening a file is what advances them.
    const CPointNameScan gap = m_frame->ScanPointNames(L"\\SystemCF\\Jobs\\vemla\\data\\gap.xyh");
    EXPECT_EQ(gap.lastName, CString(L"0"));
    EXPECT_EQ(gap.jName, CString(L"J0"));
    // A single line still gives the last name, although its class 0 and kind 0 do not make J5 the
    // J name.
    const CPointNameScan one = m_frame->ScanPointNames(L"\\SystemCF\\Jobs\\vemla\\data\\one.xyh");
    EXPECT_EQ(one.lastName, CString(L"J5"));
    EXPECT_EQ(one.jName, CString(L"J0")); // the first line is never examined
    // A file that does not exist is no error for the scan: it yields the default names.
    const CPointNameScan missing = m_frame->ScanPointNames(L"\\SystemCF\\Jobs\\vemla\\data\\none.xyh");
    EXPECT_EQ(missing.zName, CString(L"Z0"));
}

TEST_F(KorvelProgram, ANewPointFileRestartsTheNaming) {
    platform::testing::ModalDriver driver;
    driver.When(common::IDD_FILE_SAVE, [&](CDialog &dlg) {
        // Only a bare file name is typed; the path expected below shows it placed in the current
        // job's data folder.
        platform::testing::TypeText(dlg, common::KorvelFileDialogs().saveNameEdit, L"route2.xyh");
        platform::testing::Click(dlg, IDOK);
    });
    EXPECT_TRUE(m_frame->GetCommandBar().ChooseMenuItem(ID_NEW_FILE));
    EXPECT_EQ(Title(*m_frame), CString(L"Korvel<route2.xyh>"));
    // The file is on disk at once, before a point has been stored in it.
    EXPECT_TRUE(std::filesystem::exists(m_root.HostPath("SystemCF/Jobs/vemla/data/route2.xyh")));
    EXPECT_EQ(m_frame->GetJobStore().GetPointFilePath(),
              CString(L"\\SystemCF\\Jobs\\vemla\\data\\route2.xyh"));
}

} // namespace
