// Shared set-up of the symbology tests: a device context that records its calls, the drawing calls as
// plain strings, small symbol libraries built in memory, and a review sheet written as a PNG into the
// folder that CTest names in SUITE_TEST_OUTPUT.
#pragma once

#include "tests/mapmodel/MapTestSupport.h"

#include "platform/Utf8.h"
#include "platform/ui/CDC.h"
#include "platform/ui/DrawRecorder.h"

#include <QImage>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// A device context with a recorder and no surface: it only records.
struct RecordingDC {
    RecordingDC() { dc.SetRecorder(&rec); }

    // The calls that put pixels down (strokes, shapes, dots), in order, leaving out the selections and
    // raster operations.
    std::vector<std::string> Drawn() const {
        std::vector<std::string> out;
        for (const CString &c : rec.Calls()) {
            const std::string s = platform::ToUtf8(c.GetString());
            if (s.rfind("Select", 0) != 0 && s.rfind("SetROP2", 0) != 0)
                out.push_back(s);
        }
        return out;
    }
    // Every call, selections included.
    std::vector<std::string> All() const {
        std::vector<std::string> out;
        for (const CString &c : rec.Calls())
            out.push_back(platform::ToUtf8(c.GetString()));
        return out;
    }
    void Clear() { rec.Clear(); }

    platform::DrawRecorder rec;
    CDC dc;
};

// A point-symbol record.
inline PointSymbolRecord PntRec(SHORT w0, SHORT w1 = 0, SHORT w2 = 0, SHORT w3 = 0, SHORT w4 = 0,
                                SHORT w5 = 0, SHORT w6 = 0) {
    return PointSymbolRecord{{w0, w1, w2, w3, w4, w5, w6}};
}

// The header record of a point symbol of a six-digit code.
inline PointSymbolRecord PntHeader(int code) {
    return PntRec(0, SHORT(code / 10000), SHORT(code % 10000));
}

// A line-symbol record.
inline LineSymbolRecord LinRec(SHORT w0, SHORT w1, SHORT w2 = 0, SHORT w3 = 0, SHORT w4 = 0, SHORT w5 = 0,
                               SHORT w6 = 0, SHORT w7 = 0) {
    return LineSymbolRecord{{w0, w1, w2, w3, w4, w5, w6, w7}};
}

// Draws onto a white surface of the given size and writes it as <name>.png into SUITE_TEST_OUTPUT (when
// set), so that a person can look at a family's symbols. Returns how many pixels are not white.
inline int WriteReviewSheet(const char *name, int width, int height, const std::function<void(CDC &)> &draw) {
    auto surface = std::make_shared<QImage>(width, height, QImage::Format_RGB32);
    surface->fill(Qt::white);
    CDC dc;
    dc.AttachSurface(surface);
    draw(dc);
    if (const char *dir = std::getenv("SUITE_TEST_OUTPUT")) {
        std::filesystem::create_directories(dir);
        surface->save(
            QString::fromStdString((std::filesystem::path(dir) / (std::string(name) + ".png")).string()));
    }
    int inked = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if ((surface->pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                ++inked;
    return inked;
}

// The map state of the symbology tests: one metre per pixel, pixel (0, 0) at (1000 E, 2000 N), a 240 x 320
// view, layer 0 drawn in red, and empty symbol libraries.
class SymbologyTest : public MapStateTest {
protected:
    void SetUp() override {
        MapStateTest::SetUp();
        g_pointSymbols.clear();
        for (auto &s : g_lineSymbols)
            s.clear();
        m_savedColour = g_layerColors[0];
        g_layerColors[0] = RGB(255, 0, 0);
    }
    void TearDown() override {
        g_pointSymbols.clear();
        for (auto &s : g_lineSymbols)
            s.clear();
        g_layerColors[0] = m_savedColour;
        MapStateTest::TearDown();
    }
    // Map coordinates of a pixel under the test mapping.
    static double E(int x) { return 1000.0 + x; }
    static double N(int y) { return 2000.0 - y; }

    RecordingDC r;

private:
    COLORREF m_savedColour = 0;
};

using Calls = std::vector<std::string>;
