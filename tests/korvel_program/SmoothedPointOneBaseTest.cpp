// A smoothed point (平滑, four epochs) stored with the store key while, in its third second, the base station
// changes (0301 to 0302, 3 km apart) or the fix is lost, the receiver sending one epoch or ten in each
// second of the dialog: the point is the mean of the four epochs from the change on, of one base and one kind
// of solution; the caption says why the point began again and the solution line follows the epochs; the
// record file names the new base before the point's epochs. The rover's epochs after the change lie 11 m
// north of the others. References: the epochs' grids by PROJ's cct, the record's angles packed by hand.
#include "KorvelSimTest.h"
#include "korvel/res/KorvelResource.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "tests/AveragedPointCases.h"
#include "tests/DialogInput.h"
#include "tests/ReceiverLineFramings.h"
#include "tests/quarno_e2e_program/ProjGrid.h"

#include <gtest/gtest.h>

#include <Qt>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace smoothed_point_one_base {

using namespace averaged_point_cases;

struct Place {
    double lat, lon, height;
};

constexpr Place kBaseBefore = {51.14, -114.05, 1050.0};
constexpr Place kBaseAfter = {51.16, -114.02, 1060.0};
constexpr Place kRover = {51.1504, -114.0306, 1097.68};
constexpr int kFixed = 10, kFloat = 8; // NARROW_INT and NARROW_FLOAT

// The reference-station log of a base at the place (earth-centred by the closed formula).
std::string BaseLog(const Place &p, const char *id) {
    const double a = 6378137.0, f = 1 / 298.257223563, e2 = f * (2 - f);
    const double B = p.lat * M_PI / 180, L = p.lon * M_PI / 180;
    const double N = a / std::sqrt(1 - e2 * std::sin(B) * std::sin(B));
    char body[320];
    std::snprintf(
        body, sizeof body,
        "REFSTATIONA,COM1,0,83.5,FINESTEERING,2163,329900.000,02400000,b1f6,65535;0,%.4f,%.4f,%.4f,0,"
        "RTCA,\"%s\"",
        (N + p.height) * std::cos(B) * std::cos(L), (N + p.height) * std::cos(B) * std::sin(L),
        (N * (1 - e2) + p.height) * std::sin(B), id);
    return receiver_framings::Log(body) + "\r\n";
}

// A position log of the place at the GPS second, fixed or float.
std::string PositionLog(const Place &p, double gpsSecond, bool fixed) {
    char body[400];
    std::snprintf(
        body, sizeof body,
        "BESTPOSA,COM1,0,83.5,FINESTEERING,2163,%.3f,02400000,b1f6,65535;SOL_COMPUTED,%s,%.11f,%.11f,"
        "%.4f,0.0000,WGS84,0.0136,0.0118,0.0311,\"0301\",1.000,0.000,18,18,18,18,00,02,11,01",
        gpsSecond, fixed ? "NARROW_INT" : "NARROW_FLOAT", p.lat, p.lon, p.height);
    return receiver_framings::Log(body) + "\r\n";
}

// Packed degrees d.mmss of decimal degrees, worked out by hand.
double PackedDegrees(double degrees) {
    const double size = std::fabs(degrees);
    const double minutes = (size - std::floor(size)) * 60.0;
    const double seconds = (minutes - std::floor(minutes)) * 60.0;
    const double packed = std::floor(size) + std::floor(minutes) / 100.0 + seconds / 10000.0;
    return degrees < 0 ? -packed : packed;
}

std::vector<std::string> Fields(const std::string &line) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, ',');)
        fields.push_back(field);
    return fields;
}

std::vector<std::string> FileLines(const std::string &bytes) {
    std::vector<std::string> lines;
    std::istringstream in(bytes);
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            lines.push_back(line);
    return lines;
}

class SmoothedPointOneBase : public korvel_test::KorvelTicked, public testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        ASSERT_TRUE(korvel_test::WriteJobAtMeridian(m_root, -114.0));
        KorvelTicked::SetUp();
    }

    static Place Epoch(int second, int epoch, bool moved) {
        return {EpochLatitude(kRover.lat, second, epoch, moved), kRover.lon, kRover.height + epoch * 0.001};
    }

    // One second of the receiver: rate epochs, those from changeFrom on after the change; then waits until
    // the program holds the last.
    Place Second(int second, int rate, int changeFrom, Change change) {
        std::string lines;
        Place last{};
        for (int e = 0; e < rate; ++e) {
            const bool after = e >= changeFrom;
            if (e == changeFrom && change == Change::Base && second == 3)
                lines += BaseLog(kBaseAfter, "0302");
            last = Epoch(second, e, after);
            lines += PositionLog(last, 329760.0 + second + e * 0.1, !(after && change == Change::Fix));
        }
        EXPECT_TRUE(m_receiverPort.Send(lines));
        EXPECT_TRUE(platform::testing::WaitUntil(
            [&] { return std::fabs(m_frame->GetReceiverState().dLat - last.lat) < 1e-11; }, 10000))
            << "second " << second;
        return last;
    }

    void Grid(const Place &p, double &north, double &east) {
        ASSERT_TRUE(CctGrid(m_frame->m_coordParam, p.lat, p.lon, north, east)) << "cct did not run";
    }
};

TEST_P(SmoothedPointOneBase, IsTheMeanOfTheEpochsFromTheChangeOnUnderTheBaseTheRecordNames) {
    const Case c = GetParam();
    // The job's base: a fixed epoch, then the base's log.
    ASSERT_TRUE(platform::testing::WaitUntil(
        [&] {
            m_receiverPort.Send(PositionLog(kRover, 329700.0, true) + BaseLog(kBaseBefore, "0301") +
                                PositionLog(kRover, 329701.0, true));
            platform::testing::WaitUntil([] { return false; }, 100);
            return m_frame->m_coordParam.szBaseStationID == L"0301";
        },
        10000));
    korvel::CSystemParam &settings = m_frame->m_systemParam;
    settings.nSaveType = 2; // 平滑
    settings.nSmoothSecond = kEpochs;
    settings.dRmshLimit = settings.dRmsvLimit = 100.0;
    // The job has stored before: its record file is there, and a base change is written in it at once.
    const std::string records = "SystemCF/Jobs/vemla/data/vemla.blh";
    m_root.WriteFile(records, "Rem Version      Lumvex2.0 Ver: 2009.01.06\r\n");

    platform::testing::ModalDriver driver;
    std::vector<Place> taken;
    std::vector<CString> captions, states;
    driver.When(IDD_PLAIN_POINT_STORE, [&](CDialog &d) {
        for (int second = 1; second <= 2 + kEpochs; ++second) {
            taken.push_back(Second(second, c.rate, ChangeFrom(second, c.rate), c.change));
            platform::testing::FireTimer(d, TIMER_SMOOTHING);
            CString caption, state;
            d.GetWindowText(caption);
            d.GetDlgItemText(IDC_STORE_STATUS, state);
            captions.push_back(caption);
            states.push_back(state);
        }
        Second(3 + kEpochs, 1, 0, c.change); // the next epoch ends the smoothing
        platform::testing::FireTimer(d, TIMER_SMOOTHING);
        CString caption;
        d.GetWindowText(caption);
        captions.push_back(caption);
        EXPECT_TRUE(dialog_input::TapControl(d, IDOK));
    });
    ASSERT_TRUE(platform::testing::PressHostKey(*m_view, Qt::Key_A));
    ASSERT_EQ(driver.Opened(), std::vector<UINT>{IDD_PLAIN_POINT_STORE});

    ASSERT_EQ(captions.size(), std::size_t(3 + kEpochs));
    EXPECT_EQ(captions[1], CString(L"正在平滑处理(2)..."));
    EXPECT_EQ(captions[2], CString(c.change == Change::Base ? L"基准站有改变,重新平滑(1)..."
                                                            : L"解状态有改变,重新平滑(1)..."));
    EXPECT_EQ(captions.back(), CString(L"平滑处理完成"));
    EXPECT_EQ(states[1], CString(L"解算状态:固定解状态"));
    for (std::size_t i = 2; i < states.size(); ++i)
        EXPECT_EQ(states[i],
                  CString(c.change == Change::Fix ? L"解算状态:非固定解状态" : L"解算状态:固定解状态"))
            << "second " << i + 1;

    // The point: the mean of the cct grids of the epochs from the third second on.
    const std::vector<Place> averaged(taken.begin() + 2, taken.end());
    double north = 0, east = 0;
    for (const Place &p : averaged) {
        double n = 0, e = 0;
        ASSERT_NO_FATAL_FAILURE(Grid(p, n, e));
        north += n / kEpochs;
        east += e / kEpochs;
    }
    const std::vector<std::string> points = FileLines(m_root.ReadFile("SystemCF/Jobs/vemla/data/vemla.xyh"));
    ASSERT_EQ(points.size(), 1u);
    const std::vector<std::string> point = Fields(points[0]);
    EXPECT_NEAR(std::stod(point[1]), north, 1.5e-3);
    EXPECT_NEAR(std::stod(point[2]), east, 1.5e-3);
    EXPECT_EQ(std::stoi(point[6]), c.change == Change::Fix ? kFloat : kFixed) << "the state stored";

    // The record file: the new base named, then the four epochs numbered 1 to 4, each in its own state.
    const std::vector<std::string> lines = FileLines(m_root.ReadFile(records));
    std::vector<std::vector<std::string>> epochs;
    std::string lastBase;
    for (const std::string &line : lines) {
        if (line.rfind("Rem ", 0) != 0)
            epochs.push_back(Fields(line));
        else if (epochs.empty() && line.rfind("Rem BaseStation", 0) == 0)
            lastBase = line;
    }
    ASSERT_EQ(epochs.size(), std::size_t(kEpochs));
    for (int i = 0; i < kEpochs; ++i) {
        EXPECT_NEAR(std::stod(epochs[i][1]), PackedDegrees(averaged[i].lat), 1e-9) << i;
        EXPECT_EQ(std::stoi(epochs[i][6]), c.change == Change::Fix ? kFloat : kFixed) << i;
    }
    if (c.change == Change::Base) {
        ASSERT_FALSE(lastBase.empty()) << "no base named before the point";
        EXPECT_NE(lastBase.find(" 0302 "), std::string::npos) << lastBase;
        double lat = 0;
        ASSERT_EQ(std::sscanf(lastBase.c_str(), "Rem BaseStation %lf", &lat), 1);
        EXPECT_NEAR(lat, PackedDegrees(kBaseAfter.lat), 1e-7);
    }
}

INSTANTIATE_TEST_SUITE_P(ChangeAndRate, SmoothedPointOneBase, testing::ValuesIn(kCases), CaseName);

} // namespace smoothed_point_one_base
