// An averaged point (存储设置 → 平滑存储, three epochs) while the rover's position wanders by a few
// centimetres: every figure stored for the point is that of the mean of its epochs, its distance from the
// base too. References: the epochs' grids by PROJ's cs2cs, their mean and the base distance worked out here,
// the raw file's mean angles packed by hand (PackedDegrees).
#include "platform/Utf8.h"
#include "points/ui/CPointStoreDlg.h"
#include "points/ui/CStoreTypeDlg.h"
#include "tests/quarno_program/FieldSurvey.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace quarno_test;

namespace {

constexpr Place kBase = {39.9, 116.9, 50.0};
// The rover's epochs about 1.1 km north-east of the base: at the mark, 1.5 cm south-west of it, 3 cm
// north-east of it (1 cm is 9.0e-8° of latitude and 1.17e-7° of longitude there). The last lies 2.5 cm
// north and east of the mean, along the line from the base.
const std::vector<Place> kEpochs = {
    {39.905, 116.91, 52.00},
    {39.905 - 1.35e-7, 116.91 - 1.755e-7, 52.01},
    {39.905 + 2.7e-7, 116.91 + 3.51e-7, 52.03},
};

class AveragedPoint : public FieldSurvey {};

TEST_F(AveragedPoint, EveryFigureOfTheStoredPointIsThatOfTheMeanOfItsEpochs) {
    m_doc->m_coordParam.szdCenter = 117.0;
    ASSERT_TRUE(m_doc->SaveCoordPar());
    ASSERT_NO_FATAL_FAILURE(Identify("OEM-V", 1));
    ASSERT_TRUE(platform::testing::WaitUntil(
        [&] {
            m_receiverPort.Send(BestposAt(kEpochs[0]) + RefStationAt(kBase, "0101"));
            platform::testing::ProcessEvents();
            return m_doc->m_coordParam.szBaseStationID == L"0101";
        },
        // After the identification the program may take some 20 s before it takes positions again.
        60000));

    {
        // 存储设置: averaged storage of three epochs.
        platform::testing::ModalDriver driver;
        driver.When(IDD_STORE_TYPE, [](CDialog &d) {
            TapControl(d, int(IDC_TYPE_AVERAGED));
            platform::testing::TypeText(d, int(IDC_TYPE_SMOOTH_COUNT), L"3");
            TapControl(d, IDOK);
        });
        ASSERT_TRUE(ChooseFromMenu(ID_STORAGE_SETTINGS));
        ASSERT_EQ(driver.Opened(), std::vector<UINT>{IDD_STORE_TYPE});
    }

    ASSERT_NO_FATAL_FAILURE(ReportUntilAt(BestposAt(kEpochs[0]), kEpochs[0]));
    platform::testing::WaitUntil([] { return false; }, 300); // the lines on their way are taken first
    platform::testing::ModalDriver driver;
    platform::testing::ScriptedMessageBox boxes;
    boxes.Answer(IDYES);
    boxes.Answer(IDYES);
    CString title;
    driver.When(IDD_POINT_STORE, [&](CDialog &d) {
        for (const Place &epoch : kEpochs) {
            // The epoch's position shown (one log each), then the dialog's next tick takes it.
            m_receiverPort.Send(BestposAt(epoch));
            EXPECT_TRUE(platform::testing::WaitUntil(
                [&] {
                    platform::testing::ProcessEvents();
                    return std::fabs(m_doc->m_solution.dLat - epoch.lat) < 1e-10 &&
                           std::fabs(m_doc->m_solution.dLon - epoch.lon) < 1e-10 && m_doc->m_bNewEpoch;
                },
                20000));
            platform::testing::FireTimer(d, IDT_POINT_STORE);
        }
        d.GetWindowText(title);
        TapControl(d, IDOK);
    });
    EXPECT_TRUE(platform::testing::PressHostKey(*m_frame, Qt::Key_A));
    platform::testing::ProcessEvents();
    ASSERT_EQ(driver.Opened(), std::vector<UINT>{IDD_POINT_STORE});
    EXPECT_EQ(title, CString(L"数据采集")) << "the three epochs were not all taken";

    // The epochs taken, as the raw file lists them before its averaged line (an epoch the dialog's own
    // tick took as well is counted as often as it was taken); the last must lie off the mean.
    const auto raw = PointRows("data/ngraph.RTK");
    ASSERT_EQ(raw.size(), kEpochs.size() + 1);
    std::vector<Place> taken;
    for (std::size_t i = 0; i + 1 < raw.size(); ++i)
        for (const Place &epoch : kEpochs)
            if (std::fabs(std::stod(raw[i][1]) - PackedDegrees(epoch.lat)) < 1e-9 &&
                std::fabs(std::stod(raw[i][2]) - PackedDegrees(epoch.lon)) < 1e-9)
                taken.push_back(epoch);
    ASSERT_EQ(taken.size(), kEpochs.size());
    ASSERT_EQ(taken.back().lat, kEpochs.back().lat);

    // The mean by hand: of the epochs' PROJ grids, of their angles and heights.
    double north = 0, east = 0, lat = 0, lon = 0, height = 0;
    for (const Place &epoch : taken) {
        double n = 0, e = 0;
        ASSERT_NO_FATAL_FAILURE(Grid(epoch, n, e));
        north += n / 3;
        east += e / 3;
        lat += epoch.lat / 3;
        lon += epoch.lon / 3;
        height += epoch.height / 3;
    }
    double baseNorth = 0, baseEast = 0;
    ASSERT_NO_FATAL_FAILURE(Grid(kBase, baseNorth, baseEast));

    const auto data = PointRows("data/ngraph.dat");
    ASSERT_EQ(data.size(), 1u);
    const std::vector<std::string> &point = data[0];
    EXPECT_NEAR(std::stod(point[1]), north, 1.5e-3);
    EXPECT_NEAR(std::stod(point[2]), east, 1.5e-3);
    EXPECT_NEAR(std::stod(point[3]), height - m_doc->m_systemParam.szdRoverAntH, 1.5e-3);
    // The last field: the distance from the base, of the mean.
    EXPECT_NEAR(std::stod(point.back()), std::hypot(north - baseNorth, east - baseEast), 1.5e-3);

    // The raw file's averaged line (the last, ending in the mark 1): the mean angles and height.
    EXPECT_NEAR(std::stod(raw.back()[1]), PackedDegrees(lat), 1e-9);
    EXPECT_NEAR(std::stod(raw.back()[2]), PackedDegrees(lon), 1e-9);
    EXPECT_NEAR(std::stod(raw.back()[3]), height, 1.5e-3);
}

} // namespace
