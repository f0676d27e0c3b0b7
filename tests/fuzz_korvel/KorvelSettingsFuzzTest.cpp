// Korvel's three settings files ("kvsys.sys", the job's ".kvs" and ".kva") mutated and read by the job
// store as a start reads them: no input may crash or hang a start, and what is read saves and reads back.
#include "common/CCoordSysParam.h"
#include "korvel/record/CJobStore.h"
#include "platform/testing/ScriptedMessageBox.h"
#include "platform/testing/TempDeviceRoot.h"
#include "tests/fuzz/FuzzHarness.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A number as the settings files write it, ten decimals, read back by the C library.
double TenDecimals(double value) {
    char text[512];
    std::snprintf(text, sizeof text, "%.10f", value);
    return std::strtod(text, nullptr);
}

TEST(LoaderFuzz, KorvelSettingsFiles) {
    platform::testing::TempDeviceRoot root;
    root.MakeFolder("SystemCF/Jobs/vemla");
    std::vector<std::string> seeds;
    for (const char *name : {"kvsys.sys", "vemla.kvs", "vemla.kva"})
        seeds.push_back(fuzzing::ReadBytes(std::filesystem::path(SUITE_TEST_DATA) / "korvel" / name));
    // A file that cannot be read is reported in a message box, answered here.
    platform::testing::ScriptedMessageBox boxes;
    CJobStore store;
    store.SetProgramInfo(L"2009.01.06", L"\\SystemCF");
    store.SetSystemFilePath(L"\\SystemCF\\kvsys.sys");
    store.SetProjectFiles(L"\\SystemCF\\Jobs\\vemla\\vemla.kva", L"\\SystemCF\\Jobs\\vemla\\vemla.kvs");
    fuzzing::Fuzz("korvel-settings", seeds, [&](const std::string &bytes) {
        boxes.Clear();
        for (const char *name :
             {"SystemCF/kvsys.sys", "SystemCF/Jobs/vemla/vemla.kvs", "SystemCF/Jobs/vemla/vemla.kva"})
            root.WriteFile(name, bytes);
        CSystemFiles system;
        korvel::CSystemParam param;
        korvel::CCoordSysParam coords;
        store.LoadSystem(system);
        store.LoadSystemPar(param);
        store.OpenCoordPar(coords);
        // A projection scale is taken only where it can mean one.
        ASSERT_GE(coords.szdTk, kMinProjectionScale);
        ASSERT_LE(coords.szdTk, kMaxProjectionScale);
        // What was read saves and reads back the same.
        ASSERT_TRUE(store.SaveCoordPar(coords));
        korvel::CCoordSysParam again;
        ASSERT_TRUE(store.OpenCoordPar(again));
        // The file keeps ten decimals ("%.10f"): what comes back is the value as those ten decimals give it.
        EXPECT_EQ(again.szdCenter, TenDecimals(coords.szdCenter)) << coords.szdCenter;
        ASSERT_TRUE(store.SaveSystemPar(param));
        ASSERT_TRUE(store.SaveSystem(system));
    });
}

} // namespace
