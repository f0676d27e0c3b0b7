// The space distance tool driven through its own controls: chords against an independent computation,
// the project ellipsoid left as it was, the report file, refused input and the point library pick.
#include "geodesy/ui/CSpaceDistDlg.h"
#include "geodesy/ui/PickButtonStyle.h"
#include "platform/Numbers.h"
#include "platform/Utf8.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/CClientDC.h"
#include "platform/ui/CFont.h"
#include "tests/geodesy_ui/ToolDialogFixture.h"

#include <gtest/gtest.h>

namespace {
namespace space_dist_dlg_test {

using Dlg = CSpaceDistDlg;
using platform::testing::Click;
using platform::testing::TypeText;

struct Endpoint {
    const wchar_t *first, *second, *height;
};

struct DistanceCase {
    const char *name;
    int kindButton;
    Endpoint start, end;
    double distance; // metres
};

// Geodetic rows: both points to earth-centred coordinates with PROJ, then the straight line between them:
//   printf "114 30 0\n114 31 0\n" | cct -d 5 +proj=cart +ellps=WGS84
//   printf "113.93568083333334 22.537719166666666 45.678\n114.08677083333333 22.675034722222222 120.25\n" |
//       cct -d 5 +proj=cart +ellps=WGS84
const DistanceCase kCases[] = {
    {"one degree of latitude",
     Dlg::IDC_GEODETIC,
     {L"30.0000", L"114.0000", L"0"},
     {L"31.0000", L"114.0000", L"0"},
     110859.5185},
    {"points with heights",
     Dlg::IDC_GEODETIC,
     {L"22.3215789", L"113.5608451", L"45.678"},
     {L"22.4030125", L"114.0512375", L"120.25"},
     21738.6693},
    {"grid points", Dlg::IDC_GRID, {L"1000", L"2000", L"10"}, {L"1003", L"2004", L"22"}, 13.0},
    {"grid points with zero heights",
     Dlg::IDC_GRID,
     {L"1000", L"2000", L"0"},
     {L"1003", L"2004", L" 0 "},
     5.0},
    {"the same point twice",
     Dlg::IDC_GEODETIC,
     {L"22.3215789", L"113.5608451", L"45.678"},
     {L"22.3215789", L"113.5608451", L"45.678"},
     0.0},
};

void TypePoints(CDialog &dlg, const Endpoint &start, const Endpoint &end) {
    TypeText(dlg, Dlg::IDC_START_FIRST, start.first);
    TypeText(dlg, Dlg::IDC_START_SECOND, start.second);
    TypeText(dlg, Dlg::IDC_START_HEIGHT, start.height);
    TypeText(dlg, Dlg::IDC_END_FIRST, end.first);
    TypeText(dlg, Dlg::IDC_END_SECOND, end.second);
    TypeText(dlg, Dlg::IDC_END_HEIGHT, end.height);
}

using SpaceDistDlgTest = ToolDialogFixture<Dlg>;

TEST_F(SpaceDistDlgTest, ChordMatchesTheIndependentComputationToTheTenthOfAMillimetre) {
    for (const DistanceCase &c : kCases) {
        SCOPED_TRACE(c.name);
        Run([&](CDialog &dlg) {
            Click(dlg, c.kindButton);
            TypePoints(dlg, c.start, c.end);
            Click(dlg, Dlg::IDC_COMPUTE);
            const CString shown = ShownText(dlg, Dlg::IDC_DISTANCE);
            double distance = -1.0;
            ASSERT_TRUE(platform::ParseDouble(shown.str(), distance));
            EXPECT_NEAR(distance, c.distance, 0.00015);
            EXPECT_EQ(shown.Find(L'.'), shown.GetLength() - 5); // four decimals
        });
    }
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(SpaceDistDlgTest, OneDegreeOfLatitudeReadsAsTheHandheldShowsIt) {
    Run([](CDialog &dlg) {
        TypePoints(dlg, kCases[0].start, kCases[0].end);
        Click(dlg, Dlg::IDC_COMPUTE);
        EXPECT_EQ(ShownText(dlg, Dlg::IDC_DISTANCE), L"110859.5185");
    });
}

TEST_F(SpaceDistDlgTest, GeodeticComputationLeavesTheProjectEllipsoidInTheTransform) {
    host.record.szdDa = 6378140.0;
    host.record.szdDf = 298.257;
    host.transform.SetEllipsoid(6378140.0, 298.257);
    Run([](CDialog &dlg) {
        TypePoints(dlg, kCases[1].start, kCases[1].end);
        Click(dlg, Dlg::IDC_COMPUTE);
    });
    double a = 0.0, invf = 0.0;
    host.transform.GetEllipsoid(a, invf);
    EXPECT_EQ(a, 6378140.0);
    EXPECT_EQ(invf, 298.257);
}

TEST_F(SpaceDistDlgTest, LabelsNameTheCoordinatesOfTheKind) {
    Run([](CDialog &dlg) {
        const int labels[] = {Dlg::IDC_START_FIRST_LABEL,  Dlg::IDC_START_SECOND_LABEL,
                              Dlg::IDC_START_HEIGHT_LABEL, Dlg::IDC_END_FIRST_LABEL,
                              Dlg::IDC_END_SECOND_LABEL,   Dlg::IDC_END_HEIGHT_LABEL};
        const auto shown = [&] {
            CString all;
            for (int id : labels)
                all += ShownText(dlg, id);
            return all;
        };
        EXPECT_EQ(shown(), L"纬度:经度:高程:纬度:经度:高程:");
        Click(dlg, Dlg::IDC_GRID);
        EXPECT_EQ(shown(), L"x:y:H:x:y:h:");
        platform::testing::SaveSnapshot(dlg, L"space-distance-dialog-grid.png");
        Click(dlg, Dlg::IDC_GEODETIC);
        EXPECT_EQ(shown(), L"纬度:经度:高程:纬度:经度:高程:");
        platform::testing::SaveSnapshot(dlg, L"space-distance-dialog.png");
    });
}

TEST_F(SpaceDistDlgTest, ATextThatIsNotANumberIsRefusedAndLeavesNoDistanceOfEarlierPoints) {
    Run([](CDialog &dlg) {
        TypePoints(dlg, kCases[0].start, kCases[0].end);
        Click(dlg, Dlg::IDC_COMPUTE);
        TypeText(dlg, Dlg::IDC_END_HEIGHT, L"12m");
        Click(dlg, Dlg::IDC_COMPUTE);
        EXPECT_EQ(ShownText(dlg, Dlg::IDC_DISTANCE), L"");
    });
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, L"请输入一个数字。");
}

TEST_F(SpaceDistDlgTest, SaveAppendsTheReportAsTypedToSkydis) {
    Run([](CDialog &dlg) {
        TypeText(dlg, Dlg::IDC_START_NAME, L"基站");
        TypeText(dlg, Dlg::IDC_END_NAME, L"P2");
        TypePoints(dlg, kCases[0].start, {L"31.0000", L"114.0000", L" 0"});
        Click(dlg, Dlg::IDC_COMPUTE);
        Click(dlg, Dlg::IDC_SAVE);
        TypeText(dlg, Dlg::IDC_END_NAME, L"P3"); // a name is no input of the distance
        Click(dlg, Dlg::IDC_SAVE);
    });
    const std::string start = "start: \xbb\xf9\xd5\xbe,30.0000,114.0000,0\r\n"; // "基站" in code page 936
    const std::string end = ",31.0000,114.0000, 0\r\nDistance: 110859.5185\r\n\r\n\r\n";
    EXPECT_EQ(root.ReadFile("Project/job1/result/skydis.txt"),
              start + "End: P2" + end + start + "End: P3" + end);
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[1].text, L"数据保存完毕！");
}

// The report states a distance with the points it was computed from. Saved with nothing computed, after a
// coordinate or height was changed, after the kind was changed or with the distance typed over, it writes
// nothing and says to compute first; computed again, it saves the new distance. (1 401.4602 m between the
// points, 1 471.9815 m with the end at height 500: the chords between PROJ's earth-centred coordinates,
//   printf "116.3 39.9 50\n116.31 39.91 50\n116.31 39.91 500\n" | cct -d 7 +proj=cart +ellps=WGS84.)
TEST_F(SpaceDistDlgTest, NothingIsSavedForPointsTheDistanceWasNotComputedFrom) {
    const Endpoint start{L"39.54", L"116.18", L"50"}, end{L"39.5436", L"116.1836", L"50"};
    const struct {
        const char *what;
        int field; // typed into after 计算, or the radio tapped (text null)
        const wchar_t *text;
    } changes[] = {
        {"the end height", Dlg::IDC_END_HEIGHT, L"500"},
        {"the start latitude", Dlg::IDC_START_FIRST, L"39.5401"},
        {"the distance typed over", Dlg::IDC_DISTANCE, L"1.0000"},
        {"the kind", Dlg::IDC_GRID, nullptr},
    };
    for (const auto &c : changes) {
        SCOPED_TRACE(c.what);
        root.WriteFile("Project/job1/result/skydis.txt", "");
        boxes.Clear();
        CString computed;
        Run([&](CDialog &dlg) {
            TypePoints(dlg, start, end);
            Click(dlg, Dlg::IDC_SAVE); // nothing computed yet
            Click(dlg, Dlg::IDC_COMPUTE);
            computed = ShownText(dlg, Dlg::IDC_DISTANCE);
            if (c.text)
                TypeText(dlg, c.field, c.text);
            else
                Click(dlg, c.field);
            Click(dlg, Dlg::IDC_SAVE);
        });
        EXPECT_EQ(computed, L"1401.4602");
        EXPECT_EQ(root.ReadFile("Project/job1/result/skydis.txt"), "");
        ASSERT_EQ(boxes.Shown().size(), 2u);
        EXPECT_EQ(boxes.Shown()[0].text, L"请计算后再存储");
        EXPECT_EQ(boxes.Shown()[1].text, L"请计算后再存储");
    }
    root.WriteFile("Project/job1/result/skydis.txt", "");
    Run([&](CDialog &dlg) {
        TypePoints(dlg, start, end);
        Click(dlg, Dlg::IDC_COMPUTE);
        TypeText(dlg, Dlg::IDC_END_HEIGHT, L"500");
        Click(dlg, Dlg::IDC_COMPUTE);
        Click(dlg, Dlg::IDC_SAVE);
    });
    const std::string report = root.ReadFile("Project/job1/result/skydis.txt");
    EXPECT_NE(report.find("End: ,39.5436,116.1836,500\r\nDistance: 1471.9815\r\n"), std::string::npos)
        << report;
}

// A field is a number the distance can be computed from, or it is refused with the class library's
// message and the focus: nothing typed (it is not 0), a latitude beyond 90 or a longitude beyond 180
// degrees, minutes or seconds beyond 60 (39.75 is no latitude: 75 minutes), a coordinate or height
// beyond any map (1e300 would give "inf").
TEST_F(SpaceDistDlgTest, AFieldThatNoPointCanHaveIsRefusedAndNothingIsComputed) {
    const struct {
        int kind, field;
        const wchar_t *text, *refusal;
    } cases[] = {
        {Dlg::IDC_GEODETIC, Dlg::IDC_START_FIRST, L"", L"请输入一个数字。"},
        {Dlg::IDC_GEODETIC, Dlg::IDC_END_HEIGHT, L" ", L"请输入一个数字。"},
        {Dlg::IDC_GEODETIC, Dlg::IDC_START_FIRST, L"95", L"请输入一个介于 -90 和 90 之间的数。"},
        {Dlg::IDC_GEODETIC, Dlg::IDC_END_SECOND, L"-180.01", L"请输入一个介于 -180 和 180 之间的数。"},
        {Dlg::IDC_GEODETIC, Dlg::IDC_START_FIRST, L"39.75", L"输入格式:dd.mmssssss"},
        {Dlg::IDC_GEODETIC, Dlg::IDC_END_SECOND, L"116.1861", L"输入格式:dd.mmssssss"},
        {Dlg::IDC_GEODETIC, Dlg::IDC_START_HEIGHT, L"1e300",
         L"请输入一个介于 -1000000000 和 1000000000 之间的数。"},
        {Dlg::IDC_GRID, Dlg::IDC_END_FIRST, L"1e12", L"请输入一个介于 -1000000000 和 1000000000 之间的数。"},
        {Dlg::IDC_GRID, Dlg::IDC_START_HEIGHT, L"", L"请输入一个数字。"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(platform::ToUtf8(c.text));
        boxes.Clear();
        Run([&](CDialog &dlg) {
            Click(dlg, c.kind);
            TypePoints(dlg, {L"39.54", L"116.18", L"50"}, {L"39.5436", L"116.1836", L"50"});
            TypeText(dlg, c.field, c.text);
            Click(dlg, Dlg::IDC_COMPUTE);
            EXPECT_EQ(ShownText(dlg, Dlg::IDC_DISTANCE), L"");
            EXPECT_EQ(dlg.GetFocus(), dlg.GetDlgItem(c.field));
        });
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].text, c.refusal);
    }
}

TEST_F(SpaceDistDlgTest, AReportThatCannotBeWrittenIsReportedNotConfirmed) {
    host.resultFolder = L"\\Project\\missing\\result\\";
    Run([](CDialog &dlg) {
        TypePoints(dlg, kCases[0].start, kCases[0].end);
        Click(dlg, Dlg::IDC_COMPUTE);
        Click(dlg, Dlg::IDC_SAVE);
    });
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, L"打开文件失败!");
}

TEST_F(SpaceDistDlgTest, PickFillsThePointFromTheLibraryOfTheKind) {
    host.libraries = true;
    host.picks.push_back({L"G1", L"22.3215789", L"113.5608451", L"45.678", L"c"});
    host.picks.push_back({L"K2", L"2493401.010", L"493250.191", L"112.217", L"c"});
    Run([](CDialog &dlg) {
        Click(dlg, Dlg::IDC_PICK_START);
        Click(dlg, Dlg::IDC_GRID);
        Click(dlg, Dlg::IDC_PICK_END);
        const int ids[] = {Dlg::IDC_START_NAME,   Dlg::IDC_START_FIRST, Dlg::IDC_START_SECOND,
                           Dlg::IDC_START_HEIGHT, Dlg::IDC_END_NAME,    Dlg::IDC_END_FIRST,
                           Dlg::IDC_END_SECOND,   Dlg::IDC_END_HEIGHT};
        CString all;
        for (int id : ids)
            all += ShownText(dlg, id) + L"|";
        EXPECT_EQ(all, L"G1|22.3215789|113.5608451|45.678|K2|2493401.010|493250.191|112.217|");
    });
    EXPECT_EQ(host.librariesOpened, (std::vector<PointLibrary>{PointLibrary::Geodetic, PointLibrary::Grid}));
}

TEST_F(SpaceDistDlgTest, PickButtonsAreDisabledWithoutPointLibraries) {
    Run([](CDialog &dlg) {
        for (int id : {Dlg::IDC_PICK_START, Dlg::IDC_PICK_END}) {
            ASSERT_NE(dlg.GetDlgItem(id), nullptr);
            EXPECT_FALSE(dlg.GetDlgItem(id)->IsWindowEnabled());
        }
    });
}

// Each 取点 button holds its caption on one line beside its icon (alignment 2: the caption between 3
// pixels from the left and 3 pixels short of the icon), as 坐标转换's button does.
TEST_F(SpaceDistDlgTest, ThePickButtonsHoldTheirCaptionOnOneLineBesideTheIcon) {
    Run([&](CDialog &d) {
        for (int id : {Dlg::IDC_PICK_START, Dlg::IDC_PICK_END}) {
            CWnd *button = d.GetDlgItem(id);
            ASSERT_NE(button, nullptr);
            CRect client;
            button->GetClientRect(&client);
            CClientDC dc(button);
            CFont *old = dc.SelectObject(button->GetFont());
            const CSize caption = dc.GetTextExtent(L"取点");
            dc.SelectObject(old);
            EXPECT_GE(client.Width() - coordtool::kPickIconWidth - 6, caption.cx) << id;
        }
    });
}

} // namespace space_dist_dlg_test
} // namespace
