// A receiver walking north along the meridian 114.03066788586° W near Calgary: BESTPOSA logs made for the
// tests with their CRC, a single solution (18 satellites) every second, one per step.
#pragma once

#include "korvel/frame/CFrmGraphView.h"
#include "platform/testing/ui/FrameTesting.h"
#include "platform/testing/ui/WindowTesting.h"
#include "receiver/CReceiverParser.h"

#include "CReceiverSim.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace korvel_test {

// The walk's log of a single solution (or of the position type given) at the GPS week and seconds of week,
// latitude and longitude (degrees).
inline std::string WalkLog(int week, double seconds, double latitude, double longitude,
                           const char *positionType = "SINGLE") {
    char body[400];
    std::snprintf(body, sizeof body,
                  "BESTPOSA,COM1,0,83.5,FINESTEERING,%d,%.3f,02400000,b1f6,65535;SOL_COMPUTED,%s,%.11f,"
                  "%.11f,1097.6822,-17.0000,WGS84,1.3648,1.1806,3.1112,\"\",0.000,0.000,18,18,18,0,00,"
                  "02,11,01",
                  week, seconds, positionType, latitude, longitude);
    const std::string text(body);
    const std::uint32_t crc =
        CReceiverParser::Crc32(text.size(), reinterpret_cast<const unsigned char *>(text.data()));
    char tail[16];
    std::snprintf(tail, sizeof tail, "*%08x", unsigned(crc));
    return "#" + text + tail;
}

// The log of one step at the latitude and longitude, the time of week going on with the step.
inline std::string WalkLineAt(int step, double latitude, double longitude) {
    return WalkLog(2163, 329760.0 + step, latitude, longitude);
}

// The log of one step of the walk at the latitude.
inline std::string WalkLine(int step, double latitude) {
    return WalkLineAt(step, latitude, -114.03066788586);
}

// 300 steps 0.00002° (about 2.2 m) apart, northwards from 51.15°.
inline std::vector<std::string> NorthwardWalk() {
    std::vector<std::string> lines;
    for (int i = 0; i < 300; ++i)
        lines.push_back(WalkLine(i, 51.15 + 0.00002 * i));
    return lines;
}

// The receiver reporting the walk, without an identification line or a data-link module, its logs paced
// by the baud rate (about 200 bytes a log).
inline receiversim::SimOptions WalkingReceiver(int baud, bool loop) {
    receiversim::SimOptions options;
    options.captureLines = NorthwardWalk();
    options.identLine.clear();
    options.module = receiversim::ModuleKind::None;
    options.loop = loop;
    options.baud = baud;
    return options;
}

// A survey line laid beside the walk from two positions Korvel showed: from 2 km behind the first to 2 km
// ahead, one metre to the left (west) of the walk, mileage 100 at its start A.
struct LineBesideWalk {
    double ux = 0, uy = 0; // the walk's direction
    double ax = 0, ay = 0, bx = 0, by = 0;

    LineBesideWalk(const CReceiverState &first, const CReceiverState &second) {
        const double length = std::hypot(second.dX - first.dX, second.dY - first.dY);
        ux = (second.dX - first.dX) / length;
        uy = (second.dY - first.dY) / length;
        ax = first.dX - 2000 * ux + uy;
        ay = first.dY - 2000 * uy - ux;
        bx = first.dX + 2000 * ux + uy;
        by = first.dY + 2000 * uy - ux;
    }
    // Its row of the survey line library's file.
    std::string FileText() const {
        char text[300];
        std::snprintf(text, sizeof text, "A,%.4f,%.4f,0,c,B,%.4f,%.4f,0,c,100\r\n", ax, ay, bx, by);
        return text;
    }
    // The vector forms of a point's place: along the line from A (the mileage less 100) and to its left.
    double Along(double x, double y) const {
        return ((x - ax) * (bx - ax) + (y - ay) * (by - ay)) / std::hypot(bx - ax, by - ay);
    }
    double Left(double x, double y) const {
        return -((bx - ax) * (y - ay) - (by - ay) * (x - ax)) / std::hypot(bx - ax, by - ay);
    }
};

// Waits for two positions of the walk on the main screen more than 5 m apart and lays the line beside
// them.
inline bool WalkPositions(CFrmGraphView &view, CReceiverState *first, CReceiverState *second) {
    using platform::testing::WaitUntil;
    if (!WaitUntil([&] { return view.EpochsShown() >= 2 && view.GetState().nValid; }, 30000))
        return false;
    *first = view.GetState();
    if (!WaitUntil(
            [&] {
                const CReceiverState &s = view.GetState();
                return s.nValid && std::hypot(s.dX - first->dX, s.dY - first->dY) > 5.0;
            },
            30000))
        return false;
    *second = view.GetState();
    return true;
}

} // namespace korvel_test
