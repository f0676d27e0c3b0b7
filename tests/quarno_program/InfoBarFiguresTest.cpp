// The information bar's grid figures at and past the room of their labels, as the receiver's positions
// bring them: a label shows either the whole figure to the millimetre, within its width, or the overflow
// mark, never a part of a figure, which reads as another number.
#include "QuarnoProgramTest.h"
#include "common/ui/CColourLabel.h"
#include "platform/Numbers.h"
#include "platform/ui/CClientDC.h"
#include "platform/ui/CFont.h"
#include "quarno/res/QuarnoResource.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

using InfoBarFigures = quarno_test::QuarnoProgram;

// The width a label's text covers in the label's font.
int LabelExtent(CWnd &label, const CString &text) {
    CClientDC dc(&label);
    CFont font;
    CFont *old = nullptr;
    if (auto *coloured = dynamic_cast<CColourLabel *>(&label)) {
        font.CreateFontIndirect(&coloured->GetLogFont());
        old = dc.SelectObject(&font);
    }
    const int extent = dc.GetTextExtent(text).cx;
    if (old)
        dc.SelectObject(old);
    return extent;
}

bool AllStars(const CString &text) {
    return !text.IsEmpty() && text.GetLength() <= 5 && text.SpanIncluding(L"*") == text;
}

TEST_F(InfoBarFigures, AFigureTooWideForItsLabelShowsTheOverflowMarkNeverAPartOfIt) {
    const unsigned seed = unsigned(std::chrono::steady_clock::now().time_since_epoch().count());
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::vector<double> values = {438200.25, 99999999.999, -99999999.999, 1e39, -1e39, 1e45};
    for (int e = 1; e <= 45; e += 2)
        values.push_back((random() % 2 ? -1.0 : 1.0) * (1.0 + double(random() % 9000) / 1000.0) *
                         std::pow(10.0, e));
    CDialogBar &bar = m_frame->GetInfoBar();
    int marks = 0;
    for (const double v : values) {
        CGnssSolution position;
        position.strStatus = L"FIXED";
        position.dX = v;
        position.dY = v;
        position.dH = v;
        m_frame->PostStatus(position, 1);
        platform::testing::ProcessEvents();
        for (UINT id : {IDC_INFO_X, IDC_INFO_Y, IDC_INFO_H}) {
            // The height less the rover's antenna where the job says so.
            const CSystemParam &param = m_doc->m_systemParam;
            const double value = id == IDC_INFO_H && param.nUseAntHgt ? v - param.szdRoverAntH : v;
            char figure[400];
            std::snprintf(figure, sizeof figure, "%.3f", value);
            CWnd *label = bar.GetDlgItem(int(id));
            ASSERT_NE(label, nullptr);
            CString shown;
            label->GetWindowText(shown);
            CRect client;
            label->GetClientRect(&client);
            CString trimmed = shown;
            trimmed.Trim();
            EXPECT_LE(LabelExtent(*label, shown), client.Width())
                << figure << ": the label cuts what it shows";
            if (AllStars(trimmed)) {
                ++marks;
                EXPECT_GT(LabelExtent(*label, platform::FromUtf8(figure)), client.Width())
                    << figure << ": the mark for a figure that fits";
            } else {
                EXPECT_EQ(std::string(figure), platform::ToUtf8(trimmed.GetString())) << "in label " << id;
            }
        }
    }
    EXPECT_GT(marks, 0);
}

} // namespace
