// What the receiver subsystem reads and writes through the document.
#include "DocTestSupport.h"

#include "platform/UiCallQueue.h"
#include "quarno/shell/CDocReceiverShell.h"
#include "receiver/AntennaHeight.h"

#include <atomic>
#include <thread>

namespace {

using DocumentReceiver = DocTest;

} // namespace

// The remark path is the data folder plus the data file name with its extension swapped, so
// job.dat leads to job.RTK. The remark is only ever appended: the text already in the raw file
// must come through unchanged in front of it.
TEST_F(DocumentReceiver, BaseChangeAddsOneRemarkLineToAnExistingRawFile) {
    CQuarnoDoc &d = NewDoc();
    d.m_strDataFolder = L"\\Program Files\\Quarno\\Project\\job\\data\\";
    d.m_strDataFile = L"job.dat";
    d.m_coordParam.szdBaseX = 2558000.5;
    d.m_coordParam.szdBaseY = 435000.25;
    d.m_coordParam.szdBaseH = 35.0;
    d.m_coordParam.szdBaseLat = 23.07115488;
    d.m_coordParam.szdBaseLon = 113.21556238;
    d.m_coordParam.szdBaseHgt = 35.0;
    d.m_coordParam.szBaseStationID = L"0007";

    d.AppendRawBaseRemark(); // no raw file yet: nothing is created
    EXPECT_FALSE(std::filesystem::exists(root.HostPath("Program Files/Quarno/Project/job/data/job.RTK")));

    // The expected line prints grid coordinates and heights with three decimals but latitude and
    // longitude with eight, so 2558000.5 becomes 2558000.500 while 23.07115488 keeps every digit.
    root.WriteFile("Program Files/Quarno/Project/job/data/job.RTK", "Rem Version\r\n");
    d.AppendRawBaseRemark();
    EXPECT_EQ(
        root.ReadFile("Program Files/Quarno/Project/job/data/job.RTK"),
        "Rem Version\r\nRem BaseStation  2558000.500  435000.250  35.000  23.07115488  113.21556238  35.000  "
        "0007\r\n");
}

TEST_F(DocumentReceiver, DecodersAndLinkReachTheDocumentFields) {
    CQuarnoDoc &d = NewDoc();
    IReceiverDecodeContext &context = d;
    context.SetReceiverType(5, false);
    context.SetAntennaConstants({0.02, 0.1, 0.08});
    context.RaiseBaseChanged(BaseChange::Replaced, L"基准站改变");
    context.SetCalibMeasuredBase(1, 2, 3);
    EXPECT_EQ(d.m_systemRecord.nGPSOEMType, 5);
    EXPECT_EQ(d.m_dAntennaRadius, 0.08);
    EXPECT_EQ(d.m_bBaseChanged, 1);
    // The measured base fills row 0 of the table, with its third value, 3, in column 2.
    EXPECT_EQ(d.m_calibMeasured[0][2], 3);

    // The antenna routines work on the document's fields: a pole height adds the pole offset.
    SetAntennaHeightInput(kAntennaPole, 1.8);
    // The second antenna constant is the pole offset: 1.8 + 0.1 = 1.9.
    EXPECT_DOUBLE_EQ(d.m_systemParam.szdRoverAntH, 1.9);

    CDocReceiverShell shell(d);
    CString seen;
    // The handler writes to seen by reference, so seen has to live as long as lines can still
    // arrive.
    shell.SetLineHandler([&](const CString &line) { seen = line; });
    shell.OnReceiverLine(L"$GPGGA");
    EXPECT_EQ(seen, L"$GPGGA");
    shell.SetGsmMode(2);
    shell.SetNetModuleFlag(true);
    EXPECT_EQ(d.m_systemParam.GSMMODE, 2);
    EXPECT_EQ(d.m_bNetModule, 1);
    EXPECT_EQ(shell.ReceiverType(), 5);
    EXPECT_TRUE(shell.SaveSystemParam());
    EXPECT_FALSE(root.ReadFile("Program Files/Quarno/Project/job/job.ini").empty());
}

TEST_F(DocumentReceiver, ReaderThreadReachesTheDocumentOnTheUserInterfaceThread) {
    CQuarnoDoc &d = NewDoc();
    d.m_systemParam.nGAngle = 15;
    platform::PumpedCallQueue queue;
    platform::UiCallQueue *previous = platform::SetUiCallQueue(&queue);
    CDocReceiverShell shell(d);
    int mask = 0;
    std::atomic<bool> done{false};
    std::thread reader([&] {
        mask = shell.ElevationMask();
        shell.SetLinkMode(2);
        done = true;
    });
    // This thread plays the user interface thread and has to keep pumping until the reader is
    // done, because the reader's shell calls are carried out through the queue. Joining first
    // would leave nobody to run them.
    while (!done)
        queue.Pump(10);
    reader.join();
    // The queue is a local object, so the previous one is put back before it goes out of scope.
    platform::SetUiCallQueue(previous);
    // A plain int is enough for mask: it is read only after join.
    EXPECT_EQ(mask, 15);
    EXPECT_EQ(d.m_systemParam.nLinkMode, 2);
}
