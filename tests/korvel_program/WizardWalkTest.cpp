// Every field of every page of the new-job wizard (新建工程, the wizard chosen) typed with each of the
// values a surveyor mistypes or overtypes, the wizard finished and every question answered Yes: the field
// refuses the value on its page with the program's message, or the new job's files hold it as typed after
// the program started again on the job, everything else as a job made with nothing typed. One test per page
// of the wizard; the table goes to the file KORVEL_WIZARD_WALK_TABLE<page> names.
#include "tests/WizardWalk.h"
#include "KorvelProgramTest.h"
#include "korvel/coordsys/CKorvelParamWizardDlg.h"
#include "korvel/res/KorvelResource.h"
#include "platform/testing/FakeClock.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class KorvelWizardWalk : public korvel_test::KorvelProgram, public ::testing::WithParamInterface<int> {
protected:
    // The program's pauses between its commands to the receiver pass at once: the walk's receiver needs
    // none, and the walk starts the program again for every value it keeps.
    platform::testing::PassingSleeps m_sleeps;

    wizard_walk::Program Program() {
        wizard_walk::Program program;
        program.newJob = [this](const CString &name, const std::function<void(CWizardPagesDlg &)> &serve) {
            return wizard_walk::NewJobByWizard([&] { return Choose(ID_NEW_PROJECT); },
                                               {IDD_NEW_JOB, IDC_NEW_JOB_NAME, IDC_NEW_JOB_WIZARD}, name,
                                               serve);
        };
        program.restart = [this] {
            Close();
            Start();
        };
        program.jobFolder = [this](const CString &name) {
            return m_root.HostPath("SystemCF/Jobs/" + platform::ToUtf8(name.GetString()));
        };
        program.nextId = IDC_KW_NEXT;
        return program;
    }
};

TEST_P(KorvelWizardWalk, EveryFieldOfThePageRefusesOnItsPageOrTheNewJobKeepsWhatWasTyped) {
    field_walk::Table table;
    wizard_walk::Walk walk(Program(), GetParam());
    walk.Run(table);
    ASSERT_TRUE(walk.FoundAny()) << table.Text();
    table.WriteTo(("KORVEL_WIZARD_WALK_TABLE" + std::to_string(GetParam())).c_str());
    EXPECT_FALSE(table.HasFaults()) << table.Text();
}

// The wizard's pages: ellipsoid, projection, four parameters, seven parameters, height fitting.
INSTANTIATE_TEST_SUITE_P(Pages, KorvelWizardWalk, ::testing::Range(0, 5));

} // namespace
