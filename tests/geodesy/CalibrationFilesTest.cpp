// The calibration's known-point file and record files, against bytes written by hand from their layout.
#include "geodesy/CalibrationFiles.h"
#include "geodesy/CKnownPointFile.h"

#include "platform/testing/TempDeviceRoot.h"

#include <gtest/gtest.h>

using platform::testing::TempDeviceRoot;

namespace {

// The same file under two spellings: the device path handed to the code under test, and the path
// relative to the temporary root through which the tests write and read its raw bytes. They must
// change together, or the byte checks would look at a different file.
const CString kKnownPath = L"\\Program Files\\Quarno\\job1\\knowdata.dat";
constexpr const char *kKnownRelative = "Program Files/Quarno/job1/knowdata.dat";

struct RowText {
    CString name, x, y, h, fifth;
};

// Each text starts as "?" so that a GetRow which writes nothing can be told from one which writes
// an empty field: a row out of range leaves all five marks, a field absent from its line comes
// back as "".
RowText Row(const CKnownPointFile &f, int i) {
    RowText r{L"?", L"?", L"?", L"?", L"?"};
    f.GetRow(i, r.name, r.x, r.y, r.h, r.fifth);
    return r;
}

} // namespace

// A missing file counts as an empty list, not as a failure: Load returns true and leaves a file of
// zero bytes behind. The folder has to exist first, since Load returns false without it.
TEST(KnownPointFile, MissingFileLoadsEmptyAndIsCreated) {
    TempDeviceRoot root;
    root.MakeFolder("Program Files/Quarno/job1");
    CKnownPointFile f;
    f.SetFileName(kKnownPath);
    EXPECT_FALSE(f.Exists());
    EXPECT_TRUE(f.Load());
    EXPECT_EQ(f.GetCount(), 0);
    EXPECT_TRUE(f.Exists());
    EXPECT_EQ(root.ReadFile(kKnownRelative), "");
    // GetRow on an empty file leaves the caller's texts as they were.
    const RowText r = Row(f, 0);
    EXPECT_EQ(r.name, L"?");
    EXPECT_EQ(r.fifth, L"?");
}

TEST(KnownPointFile, ReadsBothRowFormsShortAndLongLines) {
    TempDeviceRoot root;
    // Five lines give four rows, because the blank one is skipped and makes no empty row. The rows
    // also end in three ways, CR LF, LF alone and CR alone, and each must close its row.
    root.WriteFile(kKnownRelative, "0,2558000.1234,435000.5678,35.2000,1.2000\r\n"
                                   "\r\n"
                                   "1,2558100.5,435100.25,36.1,1.8,\r\n" // Korvel's trailing comma
                                   "2,10,20\n"                           // fewer fields
                                   "3,1,2,3,4,5,6\r");                   // extra fields, CR alone
    CKnownPointFile f;
    f.SetFileName(kKnownPath);
    ASSERT_TRUE(f.Load());
    ASSERT_EQ(f.GetCount(), 4);
    const RowText rows[] = {
        {L"0", L"2558000.1234", L"435000.5678", L"35.2000", L"1.2000"},
        {L"1", L"2558100.5", L"435100.25", L"36.1", L"1.8"},
        {L"2", L"10", L"20", L"", L""},
        {L"3", L"1", L"2", L"3", L"4"},
    };
    for (int i = 0; i < 4; ++i) {
        const RowText r = Row(f, i);
        EXPECT_EQ(r.name, rows[i].name) << i;
        EXPECT_EQ(r.x, rows[i].x) << i;
        EXPECT_EQ(r.y, rows[i].y) << i;
        EXPECT_EQ(r.h, rows[i].h) << i;
        EXPECT_EQ(r.fifth, rows[i].fifth) << i;
    }
    // Loading again appends the rows a second time.
    ASSERT_TRUE(f.Load());
    // Load adds to the rows already held, 4 + 4 = 8, so reading a file afresh takes a new object,
    // as the later tests do.
    EXPECT_EQ(f.GetCount(), 8);
}

TEST(KnownPointFile, SavesRowsInEachProgramsForm) {
    TempDeviceRoot root;
    root.MakeFolder("Program Files/Quarno/job1");
    // Both passes save to the same path, so the second also shows that Save replaces the old
    // content instead of adding to it.
    for (KnownRowStyle style : {KnownRowStyle::Plain, KnownRowStyle::TrailingComma}) {
        CKnownPointFile f(style);
        f.SetFileName(kKnownPath);
        f.AddRow(L"0", L"0.0", L"0.0", L"0.0", L"0.0");
        f.AddRow(L"1", L"2558100.5", L"435100.25", L"36.1", L"1.8");
        f.SetRow(0, L"0", L"2558000.1234", L"435000.5678", L"35.2000", L"1.2000");
        f.SetRow(2, L"x", L"x", L"x", L"x", L"x"); // no such row: ignored
        ASSERT_TRUE(f.Save());
        const std::string want =
            style == KnownRowStyle::Plain
                ? "0,2558000.1234,435000.5678,35.2000,1.2000\r\n1,2558100.5,435100.25,36.1,1.8\r\n"
                : "0,2558000.1234,435000.5678,35.2000,1.2000,\r\n1,2558100.5,435100.25,36.1,1.8,\r\n";
        EXPECT_EQ(root.ReadFile(kKnownRelative), want);
        // The reader is built without a style, yet must read both forms: in the second pass the
        // last field has to come back as "1.8", without the comma that ended the line.
        CKnownPointFile back;
        back.SetFileName(kKnownPath);
        ASSERT_TRUE(back.Load());
        ASSERT_EQ(back.GetCount(), 2);
        EXPECT_EQ(Row(back, 1).fifth, L"1.8");
    }
}

// Each row's antenna height kind (0 vertical, 1 slant, 2 pole) stands after the five fields in Korvel's
// form; a row without one, or with anything else there, has none (-1). Quarno's form never writes it.
TEST(KnownPointFile, KeepsEachRowsAntennaHeightKindInKorvelsForm) {
    TempDeviceRoot root;
    root.WriteFile(kKnownRelative, "1,10,20,30,1.500,0,\r\n"
                                   "2,11,21,31,1.600,1,\r\n"
                                   "3,12,22,32,1.700,2\r\n"     // no comma after the kind
                                   "4,13,23,33,1.800,\r\n"      // written before rows kept their kind
                                   "5,14,24,34,1.900,7,\r\n"    // no kind
                                   "6,15,25,35,2.000,x,\r\n"    // no kind
                                   "7,16,26,36,2.100,12,\r\n"); // no kind
    CKnownPointFile f(KnownRowStyle::TrailingComma);
    f.SetFileName(kKnownPath);
    ASSERT_TRUE(f.Load());
    // Only a lone 0, 1 or 2 counts as a kind. The last row holds "12", which must give -1 and not
    // be taken as 1 from its first digit.
    const int kinds[] = {0, 1, 2, -1, -1, -1, -1};
    ASSERT_EQ(f.GetCount(), 7);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(f.GetKind(i), kinds[i]) << i;
    EXPECT_EQ(Row(f, 2).fifth, L"1.700");
    // An index past the end gives the same -1 as a row without a kind, so a caller cannot tell the
    // two apart by this value.
    EXPECT_EQ(f.GetKind(7), -1);
    f.SetKind(3, 1);
    // An unknown kind clears the one held: row 0 was read with 0, and its saved line ends right
    // after "1.500,".
    f.SetKind(0, 3); // no kind
    f.SetKind(9, 1); // no such row: ignored
    ASSERT_TRUE(f.Save());
    // Text that was not recognised as a kind is not carried over: the 7, x and 12 of the last
    // three rows are gone after one load and save.
    EXPECT_EQ(root.ReadFile(kKnownRelative), "1,10,20,30,1.500,\r\n"
                                             "2,11,21,31,1.600,1,\r\n"
                                             "3,12,22,32,1.700,2,\r\n"
                                             "4,13,23,33,1.800,1,\r\n"
                                             "5,14,24,34,1.900,\r\n"
                                             "6,15,25,35,2.000,\r\n"
                                             "7,16,26,36,2.100,\r\n");
    CKnownPointFile quarno;
    quarno.SetFileName(kKnownPath);
    ASSERT_TRUE(quarno.Load());
    ASSERT_TRUE(quarno.Save());
    // Two rows of 16 characters plus CR LF make the 36 compared. The second row had kind 1 in the
    // file just loaded, so its absence here shows that saving in this form drops the kinds.
    EXPECT_EQ(root.ReadFile(kKnownRelative).substr(0, 36), "1,10,20,30,1.500\r\n2,11,21,31,1.600\r\n");
}

TEST(KnownPointFile, KeepsChineseNamesInCodePage936) {
    TempDeviceRoot root;
    root.MakeFolder("Program Files/Quarno/job1");
    CKnownPointFile f;
    f.SetFileName(kKnownPath);
    f.AddRow(L"基站", L"1", L"2", L"3", L"4");
    ASSERT_TRUE(f.Save());
    // Names are wide text in memory and bytes on disk: each of the two characters becomes two
    // bytes, BB F9 and D5 BE, whatever the encoding of this source.
    EXPECT_EQ(root.ReadFile(kKnownRelative), "\xBB\xF9\xD5\xBE,1,2,3,4\r\n");
}

TEST(CalibrationFiles, BaseKnownIsReplacedByWhicheverWroteLast) {
    TempDeviceRoot root;
    root.MakeFolder("job1/result");
    const CString path = L"\\job1\\result\\BaseKnown.dat";
    ASSERT_TRUE(WriteBaseKnownFile(path, 2558000.12345, 435000.5, 36.75));
    EXPECT_EQ(root.ReadFile("job1/result/BaseKnown.dat"), "2558000.123,435000.500,36.750,\r\n");
    // The second write must leave one line, not two. Its form differs from the first: a leading
    // name, a closing field of zeros and no comma at the end.
    ASSERT_TRUE(WriteBaseKnownDecoded(path, 1.0, -2.0, 3.0004));
    EXPECT_EQ(root.ReadFile("job1/result/BaseKnown.dat"), "BaseKnown,1.000,-2.000,3.000,00000000\r\n");
}

TEST(CalibrationFiles, AdjustRecordsAppendPackedDegrees) {
    TempDeviceRoot root;
    root.MakeFolder("job1/result");
    const CString path = L"\\job1\\result\\adjustcoord.RTK";
    // 23.1198 degrees is 23°07'11.28"; 113.2655 is 113°15'55.8".
    ASSERT_TRUE(AppendAdjustRecord(path, 23.1198, 113.2655, 35.1234));
    // Below one degree the sign has no whole degrees to stand on and must still be written: -0.5
    // degrees is 30 minutes, packed as -0.30, and 0.25 is 15 minutes, packed as 0.15.
    ASSERT_TRUE(AppendAdjustRecord(path, -0.5, 0.25, -2.0));
    EXPECT_EQ(root.ReadFile("job1/result/adjustcoord.RTK"),
              "adjust,23.0711280000,113.1555800000,35.123,00000000\r\n"
              "adjust,-0.3000000000,0.1500000000,-2.000,00000000\r\n");
}

TEST(CalibrationFiles, UnwritableFolderIsReportedAsFailure) {
    TempDeviceRoot root;
    EXPECT_FALSE(WriteBaseKnownFile(L"\\missing\\BaseKnown.dat", 1, 2, 3));
    EXPECT_FALSE(AppendAdjustRecord(L"\\missing\\adjustcoord.RTK", 1, 2, 3));
    CKnownPointFile f;
    f.SetFileName(L"\\missing\\knowdata.dat");
    f.AddRow(L"0", L"1", L"2", L"3", L"4");
    EXPECT_FALSE(f.Save());
    // Here Load fails although a missing file alone is no error, because the folder is missing as
    // well.
    EXPECT_FALSE(f.Load());
}
