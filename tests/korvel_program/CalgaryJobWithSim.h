// Korvel on the job about Calgary (WriteCalgaryJob) against the simulated receiver, and a point stored from
// the main screen as the surveyor stores one: key 'A', a name typed into the storage dialog, OK.
#pragma once

#include "KorvelSimTest.h"
#include "WalkCapture.h"
#include "platform/testing/ui/ModalDriver.h"

#include <Qt>

namespace korvel_test {

// The job written before the program starts; Options says what the receiver reports.
class KorvelOnCalgaryJob : public KorvelWithSim {
protected:
    void SetUp() override {
        ASSERT_TRUE(WriteCalgaryJob(m_root));
        KorvelWithSim::SetUp();
    }
    // Key 'A' on the main screen, the storage dialog answered through driver with the name and OK.
    void StoreWithA(platform::testing::ModalDriver &driver, const CString &name) {
        driver.When(IDD_PLAIN_POINT_STORE, [name](CDialog &dlg) {
            platform::testing::TypeText(dlg, IDC_STORE_NAME, name);
            platform::testing::Click(dlg, IDOK);
        });
        ASSERT_TRUE(platform::testing::PressHostKey(*m_view, Qt::Key_A));
    }
};

// The receiver standing at the walk's first step, 51.15° N 114.03066788586° W: the same log over and
// over, week 2163, 329760 s.
class KorvelStandingAtCalgary : public KorvelOnCalgaryJob {
protected:
    receiversim::SimOptions Options() const override {
        receiversim::SimOptions options = WalkingReceiver(115200, true);
        options.captureLines = {WalkLine(0, 51.15)};
        return options;
    }
};

} // namespace korvel_test
