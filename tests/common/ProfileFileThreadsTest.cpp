// One CProfileFile shared by two threads, as the document's object is shared by the user-interface thread
// and the receiver's reader thread.
#include "common/CProfileFile.h"

#include "platform/testing/ScriptedMessageBox.h"
#include "platform/testing/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

const wchar_t *kFolder = L"\\Project\\job\\";

TEST(ProfileFileThreads, SavesAndLoadsFromTwoThreadsNeverMix) {
    platform::testing::TempDeviceRoot root;
    platform::testing::ScriptedMessageBox boxes;
    root.MakeFolder("Project/job");
    CProfileFile file;
    constexpr int kRounds = 150;
    std::atomic<int> mismatches{0};

    // The reader thread's part: it rewrites the ".ini" with changing link fields and reads it back.
    std::thread reader([&] {
        for (int i = 0; i < kRounds; ++i) {
            CSystemParam par;
            par.GSMMODE = i % 4;
            par.nShowSurveyPoint = i;
            par.strMapPath = L"\\Project\\job\\Graph\\job.map";
            CSystemParam back;
            if (!file.SaveSystemPar(kFolder, L"job.ini", par) ||
                !file.LoadSystemPar(kFolder, L"job.ini", back))
                ++mismatches;
            par.szHeader.Empty();
            if (!(back == par))
                ++mismatches;
        }
    });
    // The user-interface thread's part: the ".par" and the ".sys".
    for (int i = 0; i < kRounds; ++i) {
        CCoordSysParam coord;
        coord.szdCenter = 100.0 + i * 0.5; // a meridian of its own each round, all of them east longitudes
        coord.szBaseStationID = FormatString(L"B%d", i);
        CCoordSysParam coordBack;
        CGraphSettings graph;
        graph.nAutoSave = i + 1;
        CGraphSettings graphBack;
        if (!file.SaveCoordPar(kFolder, L"job.par", coord) ||
            !file.LoadCoordPar(kFolder, L"job.par", coordBack))
            ++mismatches;
        if (!file.SaveGraphPar(kFolder, L"job.sys", graph) ||
            !file.LoadGraphPar(kFolder, L"job.sys", graphBack))
            ++mismatches;
        if (!(coordBack == coord) || !(graphBack == graph))
            ++mismatches;
    }
    reader.join();

    EXPECT_EQ(mismatches.load(), 0);
    EXPECT_TRUE(boxes.Shown().empty());
}

} // namespace
