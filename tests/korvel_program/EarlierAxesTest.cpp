// A double stereographic job whose point file, record file and library were written while the grid gave
// the easting as x (x = easting + X constant, y = northing + Y constant): the start turns the stored x and
// y of those points once, keeps each file it changes as ".bak", tells the surveyor, and the receiver on a
// stored point's own spot then shows the point's own figures. Lines written in today's order, and jobs
// wholly in it, are left as they are. The grid of each point is PROJ's.
#include "KorvelSimTest.h"
#include "ProjReference.h"
#include "WalkCapture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr const char *Data = "SystemCF/Jobs/vemla/data/";

// The Calgary job's projection in PROJ: the X constant on the easting, the Y constant on the northing.
bool EastNorth(double lat, double lon, double &east, double &north) {
    char command[400];
    std::snprintf(command, sizeof command,
                  "echo '%.10f %.10f' | cs2cs -f %%.6f +proj=longlat +ellps=WGS84 +to +proj=sterea +lat_0=51 "
                  "+lon_0=-114 +k_0=0.9999 +x_0=500000 +y_0=1000000 +ellps=WGS84",
                  lon, lat);
    return korvel_test::RunProj(command, &east, &north);
}

struct StoredPoint {
    const char *name;
    const char *packedLat, *packedLon; // as the record file writes them
    double lat, lon;                   // the same in degrees
    bool earlier;                      // written in the earlier order
};

// The record line of a plain store (mode 0) of the point at 1100 m with a 1.8 m antenna.
std::string RecordLine(const StoredPoint &p) {
    return std::string(p.name) + "," + p.packedLat + "," + p.packedLon +
           ",1100.000,DG,1.800,10,0.010,0.020,12,1.50,10:00:00,2026-12-15,3,4,0,0.00,0,0,0.000,0,0.000,,,"
           "0.000,,,0.000,0.000,,,,0,\r\n";
}

class EarlierAxes : public korvel_test::KorvelProgram {
protected:
    void SetUp() override {}

    // The job's files for the points, each point's x and y in the order its case says; then the start.
    void StartWith(const std::vector<StoredPoint> &points) {
        ASSERT_TRUE(korvel_test::WriteCalgaryJob(m_root));
        m_root.MakeFolder("SystemCF/Jobs/vemla/data");
        std::string record = "Rem Version      Lumvex2.0 Ver: 2009.01.06\r\n", xyh, lib;
        for (const StoredPoint &p : points) {
            double east = 0, north = 0;
            ASSERT_TRUE(EastNorth(p.lat, p.lon, east, north));
            m_north.push_back(north);
            m_east.push_back(east);
            char grid[64];
            std::snprintf(grid, sizeof grid, "%.3f,%.3f", p.earlier ? east : north, p.earlier ? north : east);
            record += RecordLine(p);
            xyh += std::string(p.name) + "," + grid +
                   ",1098.200,DG,1.800,10,0.010,0.020,12,1.50,10:00:00,2026-12-15,1,3,4,0,0.00,0,0,0.000,0,"
                   "0.000,,,0.000,,,0.000,0.000,,,,\r\n";
            lib += std::string("4,") + p.name + "," + grid + ",1098.200,DG\r\n";
        }
        m_root.WriteFile(std::string(Data) + "vemla.blh", record);
        m_root.WriteFile(std::string(Data) + "vemla.xyh", xyh);
        m_root.WriteFile("SystemCF/Jobs/vemla/vemla.lib", lib);
        m_xyh = xyh;
        m_lib = lib;
        m_kva = m_root.ReadFile("SystemCF/Jobs/vemla/vemla.kva");
        KorvelProgram::SetUp();
    }

    // Field i (0 the first) of each line of a file.
    std::vector<double> Column(const std::string &file, int field) const {
        std::vector<double> values;
        std::size_t at = 0;
        while (at < file.size()) {
            const std::size_t end = file.find('\n', at);
            std::size_t from = at;
            for (int i = 0; i < field; ++i)
                from = file.find(',', from) + 1;
            values.push_back(std::atof(file.c_str() + from));
            at = end == std::string::npos ? file.size() : end + 1;
        }
        return values;
    }

    std::vector<double> m_north, m_east;
    std::string m_xyh, m_lib, m_kva;
};

const StoredPoint P1{"P1", "51.0900000000", "-114.0130000000", 51.15, -114.025, true};
const StoredPoint P2{"P2", "51.0909000000", "-114.0139000000", 51.1525, -114.0275, true};
const StoredPoint P3{"P3", "51.0918000000", "-114.0148000000", 51.155, -114.03, false};

TEST_F(EarlierAxes, AJobWrittenInTheEarlierOrderIsTurnedOnceKeptAndTold) {
    const struct {
        std::vector<StoredPoint> points;
        int turned; // points told about; 0: no box, no backup
    } cases[] = {
        {{P1, P2}, 2},
        {{P1, P2, P3}, 2}, // the last point stored after the change
        {{{P1.name, P1.packedLat, P1.packedLon, P1.lat, P1.lon, false}, P3}, 0},
    };
    for (const auto &c : cases) {
        m_north.clear();
        m_east.clear();
        std::filesystem::remove_all(m_root.HostPath("SystemCF"));
        StartWith(c.points);
        const std::string xyh = m_root.ReadFile(std::string(Data) + "vemla.xyh");
        const std::string lib = m_root.ReadFile("SystemCF/Jobs/vemla/vemla.lib");
        // Every point at its north as x and its east as y, to the millimetre.
        const std::vector<double> x = Column(xyh, 1), y = Column(xyh, 2), libX = Column(lib, 2),
                                  libY = Column(lib, 3);
        ASSERT_EQ(x.size(), c.points.size());
        ASSERT_EQ(libX.size(), c.points.size());
        for (std::size_t i = 0; i < c.points.size(); ++i) {
            EXPECT_NEAR(x[i], m_north[i], 0.0006) << c.points[i].name;
            EXPECT_NEAR(y[i], m_east[i], 0.0006) << c.points[i].name;
            EXPECT_NEAR(libX[i], m_north[i], 0.0006) << c.points[i].name;
            EXPECT_NEAR(libY[i], m_east[i], 0.0006) << c.points[i].name;
        }
        const auto boxes = m_boxes->Shown();
        if (c.turned == 0) {
            EXPECT_TRUE(boxes.empty());
            EXPECT_EQ(xyh, m_xyh);
            EXPECT_FALSE(std::filesystem::exists(m_root.HostPath(std::string(Data) + "vemla.xyh.bak")));
            EXPECT_FALSE(std::filesystem::exists(m_root.HostPath("SystemCF/Jobs/vemla/vemla.lib.bak")));
        } else {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_NE(boxes[0].text.Find(FormatString(L"本工程有%d个点是按旧的坐标轴存储的", c.turned)), -1)
                << boxes[0].text.GetString();
            EXPECT_EQ(m_root.ReadFile(std::string(Data) + "vemla.xyh.bak"), m_xyh);
            EXPECT_EQ(m_root.ReadFile("SystemCF/Jobs/vemla/vemla.lib.bak"), m_lib);
            EXPECT_EQ(m_root.ReadFile("SystemCF/Jobs/vemla/vemla.kva.bak"), m_kva);
        }
        // The receiver on the first point's spot shows that point's stored figures.
        const int shown = m_view->EpochsShown();
        ASSERT_TRUE(
            m_receiverPort.Send(korvel_test::WalkLineAt(0, c.points[0].lat, c.points[0].lon) + "\r\n"));
        ASSERT_TRUE(platform::testing::WaitUntil([&] { return m_view->EpochsShown() > shown; }, 5000));
        EXPECT_NEAR(std::wcstod(m_view->PanelText(CFrmGraphView::kX), nullptr), x[0], 0.0011);
        EXPECT_NEAR(std::wcstod(m_view->PanelText(CFrmGraphView::kY), nullptr), y[0], 0.0011);
        // Once: the next start finds nothing to turn.
        Close();
        m_boxes->Clear();
        Start();
        EXPECT_TRUE(m_boxes->Shown().empty());
        EXPECT_EQ(m_root.ReadFile(std::string(Data) + "vemla.xyh"), xyh);
        Close();
        m_boxes.reset();
        m_runtime.reset();
    }
}

} // namespace
