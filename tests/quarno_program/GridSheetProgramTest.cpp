// The coordinate grid the job's graph settings file asks for, as the map shows it after the next start:
// below 100 no grid, else the spacing of the tens digit (0: 50 m, 1: 100 m, 3: 500 m, 4: 1000 m, any
// other: 250 m). A sheet number the settings dialog offers no entry for (160, tens digit 6) is drawn as its
// digit says, not replaced by the new job's sheet.
#include "platform/testing/ScriptedMessageBox.h"
#include "platform/testing/ui/WindowTesting.h"
#include "quarno/shell/CQuarnoDoc.h"
#include "quarno/view/CQuarnoView.h"

#include "QuarnoProgramTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
namespace grid_sheet_program_test {

const std::string kSysFile = "Program Files/Quarno/Project/ngraph/ngraph.sys";

std::string WithValue(std::string text, const std::string &key, const std::string &value) {
    const std::size_t at = text.find("\n" + key + "=");
    EXPECT_NE(at, std::string::npos) << key;
    if (at == std::string::npos)
        return text;
    const std::size_t start = at + key.size() + 2;
    text.replace(start, text.find('\r', start) - start, value);
    return text;
}

class GridSheet : public quarno_test::QuarnoProgram {
protected:
    // Whether the map shows a grid line (dashed black) along the vertical of an east value: a quarter of
    // its pixels or more black in the middle third of the view's height, away from the overlays at its
    // top and bottom (a line across it blackens one pixel).
    bool GridLineAt(double east) {
        int x = 0, y = 0;
        MapToScreen(east, 0.0, x, y);
        int width = 0, height = 0;
        const std::vector<COLORREF> pixels = platform::testing::ShownPixels(*m_view, &width, &height);
        EXPECT_TRUE(x > 0 && x < width) << east;
        int black = 0;
        for (int row = height / 3; row < 2 * height / 3; ++row)
            black += pixels[std::size_t(row) * std::size_t(width) + std::size_t(x)] == RGB(0, 0, 0) ? 1 : 0;
        return black * 4 >= height / 3;
    }
};

TEST_F(GridSheet, TheSheetOfTheGraphSettingsFileSetsTheGridSpacing) {
    const struct {
        const char *sheet;
        std::vector<double> lines, noLines;
    } cases[] = {
        {"100", {50.0, 150.0, 250.0}, {}},
        {"160", {250.0}, {50.0, 150.0}},
        {"99", {}, {50.0, 250.0}},
    };
    Quit();
    const std::string sys = m_root.ReadFile(kSysFile);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sheet);
        // 2.5 metres a pixel with east 0 at the view's left edge: a 50 m grid has a line every 20 pixels.
        std::string edited = WithValue(sys, "FenFu", c.sheet);
        edited = WithValue(edited, "dstartx", "0.0000000000");
        edited = WithValue(edited, "dstarty", "1000.0000000000");
        edited = WithValue(edited, "fscale", "2.5000000000");
        m_root.WriteFile(kSysFile, edited);
        platform::testing::ScriptedMessageBox boxes;
        ASSERT_NO_FATAL_FAILURE(Start());
        platform::testing::ProcessEvents();
        EXPECT_TRUE(boxes.Shown().empty()) << platform::ToUtf8(boxes.Shown()[0].text.GetString());
        for (double east : c.lines)
            EXPECT_TRUE(GridLineAt(east)) << "no grid line at east " << east;
        for (double east : c.noLines)
            EXPECT_FALSE(GridLineAt(east)) << "a grid line at east " << east;
        Quit();
    }
}

} // namespace grid_sheet_program_test
} // namespace
