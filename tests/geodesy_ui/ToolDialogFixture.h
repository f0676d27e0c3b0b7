// A coordinate tool run modally on the test double of its job, with the job's folders under a fresh
// device root and message boxes recorded.
#pragma once

#include "geodesy/ui/CoordToolDialogs.h"
#include "platform/testing/ScriptedMessageBox.h"
#include "platform/testing/TempDeviceRoot.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/OffscreenApp.h"
#include "platform/testing/ui/WindowTesting.h"
#include "tests/geodesy_ui/ToolHostDouble.h"

#include <gtest/gtest.h>

#include <functional>

template <class Dlg> class ToolDialogFixture : public ::testing::Test {
protected:
    void SetUp() override {
        platform::testing::EnsureOffscreenApp();
        RegisterCoordToolDialogs();
        root.MakeFolder("Project/job1/result");
    }
    // Runs the dialog with the script and closes it with its exit button.
    void Run(const std::function<void(CDialog &)> &script) {
        driver.When(Dlg::IDD, [&](CDialog &dlg) {
            script(dlg);
            platform::testing::Click(dlg, IDCANCEL);
        });
        Dlg dlg(host);
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        EXPECT_TRUE(driver.Unexpected().empty());
        EXPECT_TRUE(driver.LeftOpen().empty());
    }
    static CString ShownText(CDialog &dlg, int id) {
        CString text;
        dlg.GetDlgItemText(id, text);
        return text;
    }

    platform::testing::TempDeviceRoot root;
    platform::testing::ModalDriver driver;
    platform::testing::ScriptedMessageBox boxes;
    ToolHostDouble host;
};
