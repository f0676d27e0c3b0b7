// An averaged point (平滑存储, four epochs) while, in its third second, the base station changes (0301 to
// 0302, 2.8 km apart) or the fix is lost, with the receiver sending one epoch or ten in each second of the
// dialog: the point is the mean of the four epochs from the change on, of one base and one kind of
// solution; the dialog's title says why it began again and its state is that of the epochs it averages; the
// raw file names the new base before the point's epochs. The rover's epochs under the new base, or without
// the fix, lie 11 m north of the others, so a point made of both lies where neither was.
// References: the epochs' grids and the base's by PROJ's cct, the raw angles packed by hand.
#include "points/ui/CPointStoreDlg.h"
#include "points/ui/CStoreTypeDlg.h"
#include "tests/AveragedPointCases.h"
#include "tests/quarno_program/FieldSurvey.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace quarno_test;

namespace averaged_point_one_base {

using namespace averaged_point_cases;

constexpr Place kBaseBefore = {39.9, 116.9, 50.0};
constexpr Place kBaseAfter = {39.92, 116.92, 55.0};
constexpr Place kRover = {39.905, 116.91, 52.0};
constexpr int kGgaFixed = 4, kGgaFloat = 5;

class AveragedPointOneBase : public FieldSurvey, public testing::WithParamInterface<Case> {
protected:
    // The rover's epoch e of second s on the sentence's millionths of a minute, so that it reads back as
    // it was.
    static Place Epoch(int second, int epoch, bool moved) {
        const double lat = EpochLatitude(kRover.lat, second, epoch, moved);
        return {std::round(lat * 60e6) / 60e6, kRover.lon, kRover.height + epoch * 0.001};
    }

    // One second of the receiver: rate epochs, those from changeFrom on after the change (the base log
    // before the first of them, or without the fix); then waits until the program holds the last as new.
    Place Second(int second, int rate, int changeFrom, Change change) {
        std::string lines;
        Place last{};
        for (int e = 0; e < rate; ++e) {
            const bool after = e >= changeFrom;
            if (e == changeFrom && change == Change::Base && second == 3)
                lines += RefStationAt(kBaseAfter, "0302");
            last = Epoch(second, e, after);
            char utc[32];
            std::snprintf(utc, sizeof utc, "1200%02d.%02d", second, e * 10);
            lines += GgaAt(last, utc, after && change == Change::Fix ? kGgaFloat : kGgaFixed);
        }
        EXPECT_TRUE(m_receiverPort.Send(lines));
        EXPECT_TRUE(platform::testing::WaitUntil(
            [&] {
                platform::testing::ProcessEvents();
                return std::fabs(m_doc->m_solution.dLat - last.lat) < 1e-11 && m_doc->m_bNewEpoch;
            },
            10000))
            << "second " << second;
        return last;
    }

    void Grid(const Place &p, double &north, double &east) {
        ASSERT_TRUE(CctGrid(m_doc->m_coordParam, p.lat, p.lon, north, east)) << "cct did not run";
    }
};

TEST_P(AveragedPointOneBase, IsTheMeanOfTheEpochsFromTheChangeOnUnderTheBaseTheRawFileNames) {
    const Case c = GetParam();
    m_doc->m_coordParam.szdCenter = 117.0;
    ASSERT_TRUE(m_doc->SaveCoordPar());
    m_doc->m_systemParam.dRmshLimit = m_doc->m_systemParam.dRmsvLimit = 10.0;
    ASSERT_NO_FATAL_FAILURE(Identify("ECLIPSE", 2));
    ASSERT_TRUE(platform::testing::WaitUntil(
        [&] {
            m_receiverPort.Send(GgaAt(kRover) + RefStationAt(kBaseBefore, "0301"));
            platform::testing::ProcessEvents();
            return m_doc->m_coordParam.szBaseStationID == L"0301";
        },
        20000));
    {
        platform::testing::ModalDriver driver;
        driver.When(IDD_STORE_TYPE, [](CDialog &d) {
            TapControl(d, int(IDC_TYPE_AVERAGED));
            platform::testing::TypeText(d, int(IDC_TYPE_SMOOTH_COUNT), L"4");
            TapControl(d, IDOK);
        });
        ASSERT_TRUE(ChooseFromMenu(ID_STORAGE_SETTINGS));
    }
    // The job has stored before: its raw file is there, and a base change is remarked in it at once.
    const std::string rawFile = std::string(kJob) + "data/ngraph.RTK";
    m_root.WriteFile(rawFile, "Rem Version      Ver1.00.050106\r\n");
    platform::testing::WaitUntil([] { return false; }, 300); // the lines on their way are taken first

    platform::testing::ModalDriver driver;
    platform::testing::ScriptedMessageBox boxes;
    for (int i = 0; i < 4; ++i)
        boxes.Answer(IDYES);
    std::vector<Place> taken;
    std::vector<CString> titles, states;
    driver.When(IDD_POINT_STORE, [&](CDialog &d) {
        for (int second = 1; second <= 2 + kEpochs; ++second) {
            taken.push_back(Second(second, c.rate, ChangeFrom(second, c.rate), c.change));
            platform::testing::FireTimer(d, IDT_POINT_STORE);
            CString title, state;
            d.GetWindowText(title);
            d.GetDlgItemText(CPointStoreDlg::IDC_STORE_STATE, state);
            titles.push_back(title);
            states.push_back(state);
        }
        TapControl(d, IDOK);
    });
    m_doc->m_nPositionAge = 0;
    ASSERT_TRUE(platform::testing::PressHostKey(*m_frame, Qt::Key_A));
    platform::testing::ProcessEvents();
    ASSERT_EQ(driver.Opened(), std::vector<UINT>{IDD_POINT_STORE});

    // The dialog: the third second begins the point again and says why; the state shown is the epochs'.
    ASSERT_EQ(titles.size(), std::size_t(2 + kEpochs));
    EXPECT_EQ(titles[1], CString(L"正在平滑处理(3)..."));
    EXPECT_EQ(titles[2], CString(c.change == Change::Base ? L"基准站有改变,重新平滑(4)..."
                                                          : L"解状态有改变,重新平滑(4)..."));
    EXPECT_EQ(titles.back(), CString(L"数据采集"));
    const CString stateAfter = c.change == Change::Fix ? L"非固定解" : L"固定解";
    EXPECT_EQ(states[1], CString(L"固定解"));
    for (std::size_t i = 2; i < states.size(); ++i)
        EXPECT_EQ(states[i], stateAfter) << "second " << i + 1;

    // The point: the mean of the cct grids of the epochs from the third second on.
    const std::vector<Place> averaged(taken.begin() + 2, taken.end());
    double north = 0, east = 0, lat = 0;
    for (const Place &p : averaged) {
        double n = 0, e = 0;
        ASSERT_NO_FATAL_FAILURE(Grid(p, n, e));
        north += n / kEpochs;
        east += e / kEpochs;
        lat += p.lat / kEpochs;
    }
    const Place base = c.change == Change::Base ? kBaseAfter : kBaseBefore;
    double baseNorth = 0, baseEast = 0;
    ASSERT_NO_FATAL_FAILURE(Grid(base, baseNorth, baseEast));
    const auto data = PointRows("data/ngraph.dat");
    ASSERT_EQ(data.size(), 1u);
    EXPECT_NEAR(std::stod(data[0][1]), north, 1.5e-3);
    EXPECT_NEAR(std::stod(data[0][2]), east, 1.5e-3);
    EXPECT_EQ(std::stoi(data[0][5]), c.change == Change::Fix ? 9 : 10) << "the state stored";
    EXPECT_NEAR(std::stod(data[0].back()), std::hypot(north - baseNorth, east - baseEast), 1.5e-3);

    // The raw file: the base remark, then the four epochs and the mean, each epoch in its own state.
    std::string lastBase; // the last base named before the point's first line
    for (const auto &row : ReaderRows(m_root.HostPath(rawFile), false)) {
        if (row.empty())
            continue;
        if (row[0].rfind("Rem ", 0) != 0)
            break;
        if (row[0].rfind("Rem BaseStation", 0) == 0)
            lastBase = row[0];
    }
    const auto all = PointRows("data/ngraph.RTK");
    ASSERT_EQ(all.size(), std::size_t(kEpochs + 1));
    for (int i = 0; i < kEpochs; ++i) {
        EXPECT_NEAR(std::stod(all[i][1]), PackedDegrees(averaged[i].lat), 1e-9) << i;
        EXPECT_EQ(std::stoi(all[i][6]), c.change == Change::Fix ? 9 : 10) << i;
    }
    EXPECT_NEAR(std::stod(all.back()[1]), PackedDegrees(lat), 1e-9);
    if (c.change == Change::Base) {
        ASSERT_FALSE(lastBase.empty()) << "no base named before the point";
        double x = 0, y = 0;
        char id[16] = {};
        ASSERT_EQ(std::sscanf(lastBase.c_str(), "Rem BaseStation %lf %lf %*f %*f %*f %*f %15s", &x, &y, id),
                  3);
        EXPECT_NEAR(x, baseNorth, 1.5e-3);
        EXPECT_NEAR(y, baseEast, 1.5e-3);
        EXPECT_STREQ(id, "0302");
    }
}

INSTANTIATE_TEST_SUITE_P(ChangeAndRate, AveragedPointOneBase, testing::ValuesIn(kCases), CaseName);

} // namespace averaged_point_one_base
