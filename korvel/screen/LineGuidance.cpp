/*
 * Measures positions against one line copied from a screen's list, sounds the prompt tones, and
 * draws, frames and words the result. SetLine or Refresh supplies the line; Compute then fills
 * m_values, which FollowPosition and FormatTexts read, so it has to run first for a new position
 * or line. DrawPromptBand needs only the line itself. In the zoom arithmetic world x runs along
 * the canvas's height and y along its width.
 */
#include "korvel/screen/LineGuidance.h"

#include "korvel/job/GraphText.h"
#include "korvel/screen/CHandheldDevice.h"
#include "platform/ui/CDC.h"
#include "platform/ui/CFont.h"
#include "platform/ui/CPen.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double Threshold = 0.000001;
// The least spacing, in pixels, of the prompt band's parallels that are drawn.
constexpr double MinBandSpacing = 4.0;

} // namespace

void CLineGuidance::SetLine(const std::vector<CStakeLine> &lines, int index) {
    m_bLineSet = index >= 0 && index < int(lines.size());
    // The index is -1 exactly when no line is set, which lets Refresh test only the upper bound.
    m_nIndex = m_bLineSet ? index : -1;
    if (m_bLineSet)
        m_line = lines[std::size_t(index)];
    m_band.insideBand = 0;
}

// The line is held as a copy, so a changed list takes effect only through here. A line that stays
// keeps its band tone state; one that dropped off the list goes through SetLine, which clears that
// state.
void CLineGuidance::Refresh(const std::vector<CStakeLine> &lines) {
    if (!m_bLineSet)
        return;
    if (m_nIndex >= int(lines.size()))
        SetLine(lines, -1);
    else
        m_line = lines[std::size_t(m_nIndex)];
}

bool CLineGuidance::Compute(double px, double py, const LinePromptSettings &settings) {
    if (!m_bLineSet) {
        m_values.valid = false;
        return false;
    }
    const stakeguide::LineValues v = stakeguide::ComputeLineValues(m_line, px, py);
    const double lastDx = m_values.dx, lastDy = m_values.dy;
    m_values = v;
    // Returning here leaves both tone states unstepped while the foot is off the line, and Dx and
    // Dy are put back because the assignment above overwrote them.
    if (!v.footInside) {
        m_values.dx = lastDx;
        m_values.dy = lastDy;
        return false;
    }
    double fx = 0, fy = 0;
    int tones = 0;
    bool band = false;
    if (stakeguide::FootOnSegment(m_line.start.x, m_line.start.y, m_line.end.x, m_line.end.y, px, py, &fx,
                                  &fy)) {
        const double d = std::hypot(px - fx, py - fy);
        tones = m_band.Step(d, settings.maxPrompt, settings.soundPrompt);
        band = d < settings.maxPrompt;
    }
    // The short circuit keeps the interval state from advancing while its prompt is switched off.
    const bool intervalTone = settings.intervalPrompt && m_interval.Step(v.mileage, settings.interval);
    if (tones)
        PlayPromptTone(tones == 2);
    if (intervalTone)
        PlayPromptTone();
    return band;
}

int CLineGuidance::DrawPromptBand(CDC &dc, const CGraphCanvas &canvas, double step, double width) const {
    if (!m_bLineSet)
        return 0;
    // Parallels closer than a few pixels run together into a red smear over the line: at such a scale
    // only every so many are drawn, and none when the whole band is that narrow.
    const double scale = canvas.m_dScale;
    // The scale is ground units per pixel, so width / scale is the band's half-width in pixels.
    // The negated test also turns away a NaN scale.
    if (!(scale > 0.0) || width / scale < MinBandSpacing)
        return 0;
    const double spacing = step / scale;
    // A whole multiple of step keeps the drawn parallels at true band distances: step 0.3 at scale
    // 0.1 is 3 pixels, ceil(4 / 3) is 2, so the parallels are drawn 0.6 apart, or 6 pixels.
    const double shown = spacing >= MinBandSpacing ? step : step * std::ceil(MinBandSpacing / spacing);
    const std::vector<stakeguide::BandSegment> band = stakeguide::PromptBandSegments(m_line, shown, width);
    if (band.empty())
        return 0;
    CPen pen(PS_DASH, 0, RGB(255, 0, 0));
    CPen *old = dc.SelectObject(&pen);
    const CRect area(canvas.m_rcClient);
    for (const stakeguide::BandSegment &s : band) {
        POINT a{}, b{};
        canvas.WorldToScreen(s.x1, s.y1, 0.0, &a);
        canvas.WorldToScreen(s.x2, s.y2, 0.0, &b);
        CPoint p1, p2;
        if (ClipSegmentToCanvas(area, a, b, p1, p2)) {
            dc.MoveTo(p1.x, p1.y);
            dc.LineTo(p2.x, p2.y);
        }
    }
    dc.SelectObject(old);
    // Counts the segments generated, including those that clipping left undrawn.
    return int(band.size());
}

bool ZoomCanvasToBox(CGraphCanvas &canvas, double minX, double maxX, double minY, double maxY) {
    const CRect area(canvas.m_rcClient);
    const double H = area.Height(), W = area.Width();
    if (H <= 0 || W <= 0)
        return false;
    // The box fills the canvas edge to edge: the larger of its two spans sets the scale.
    double scale = std::max((maxX - minX) / H, (maxY - minY) / W);
    if (scale <= 0.01)
        scale = 0.01;
    canvas.m_dScale = scale;
    // Each origin lies half the canvas's ground extent below the box's middle. A box 60 in x and
    // 40 in y, on a canvas 200 high and 400 wide, gets scale max(0.3, 0.1) = 0.3, so the x origin
    // is the middle minus 30.
    canvas.m_dOriginX = (minX + maxX) / 2 - H * scale / 2;
    canvas.m_dOriginY = (minY + maxY) / 2 - W * scale / 2;
    return true;
}

bool CLineGuidance::FollowPosition(CGraphCanvas &canvas, double px, double py, double ph) const {
    if (!m_bLineSet) {
        int moved = 0;
        canvas.KeepInView(px, py, ph, &moved);
        return moved != 0;
    }
    const CRect area(canvas.m_rcClient);
    const auto inside = [&](double x, double y) {
        POINT p{};
        canvas.WorldToScreen(x, y, 0.0, &p);
        return area.PtInRect(p) != FALSE;
    };
    if (!m_values.valid || !m_values.footInside) {
        // With no foot on the line, both ends are framed with the position, but only once one of
        // the three points has left the canvas, so the view does not jump at each epoch.
        if (inside(px, py) && inside(m_line.start.x, m_line.start.y) && inside(m_line.end.x, m_line.end.y))
            return false;
        return ZoomCanvasToBox(canvas, std::min({px, m_line.start.x, m_line.end.x}),
                               std::max({px, m_line.start.x, m_line.end.x}),
                               std::min({py, m_line.start.y, m_line.end.y}),
                               std::max({py, m_line.start.y, m_line.end.y}));
    }
    const double fx = m_values.footX, fy = m_values.footY;
    POINT p{}, f{};
    canvas.WorldToScreen(px, py, 0.0, &p);
    canvas.WorldToScreen(fx, fy, 0.0, &f);
    // True when the position and its foot are over 0.2 apart on the ground yet under 20 pixels on
    // the screen, so the view needs zooming in: 1 m at scale 0.1 is only 10 pixels.
    const bool far =
        std::hypot(fx - px, fy - py) > 0.2 && CGraphCanvas::PixelDistance(p.x, p.y, f.x, f.y) < 20;
    if (area.PtInRect(p) && area.PtInRect(f) && canvas.m_dScale <= 50000 && !far)
        return false;
    const double H = area.Height(), W = area.Width();
    // Three times the separation has to fit the canvas less 12 pixels. With the position centred,
    // the foot is then at most about a third of the canvas away, inside the visible half. A 10 m x
    // separation at height 212 gives 3 * 10 / 200 = 0.15, or about 67 pixels.
    canvas.m_dScale =
        std::max(3 * std::max(std::fabs(fx - px) / (H - 12), std::fabs(fy - py) / (W - 12)), 0.01);
    canvas.m_dOriginX = px - H * canvas.m_dScale / 2;
    canvas.m_dOriginY = py - W * canvas.m_dScale / 2;
    return true;
}

// texts must hold at least kTexts entries. With a line set but no valid values, the line's value
// texts keep what they held; Dx and Dy also keep theirs while the foot is off the line.
void CLineGuidance::FormatTexts(std::span<CString> texts, const CReceiverState &state, int showPlumb,
                                bool signedDistances) const {
    texts[kLineName] = m_bLineSet ? m_line.start.name + L"-" + m_line.end.name : CString(L"请选择放样线");
    if (!m_bLineSet) {
        for (Text t : {kDx, kDy, kOffset, kStartDistance, kEndDistance, kMileage})
            texts[t].Empty();
    } else if (m_values.valid) {
        if (m_values.footInside) {
            texts[kDx] = stakeguide::NorthSouthText(m_values.dx, Threshold);
            texts[kDy] = stakeguide::WestEastText(m_values.dy, Threshold);
        }
        texts[kOffset] = stakeguide::OffsetText(m_values.offset);
        const double toStart =
            signedDistances && m_values.beforeStart ? -m_values.startDistance : m_values.startDistance;
        const double toEnd =
            signedDistances && m_values.beyondEnd ? -m_values.endDistance : m_values.endDistance;
        texts[kStartDistance].Format(L"%.3f", showPlumb ? m_values.alongFromStart : toStart);
        texts[kEndDistance].Format(L"%.3f", showPlumb ? m_values.alongFromEnd : toEnd);
        texts[kMileage].Format(L"%.3f", m_values.mileage);
    }
    texts[kSatellites].Format(L"%d", state.nSatUsed);
    // Reuses the satellite text written just above, so the order matters: 12 satellites and FIXED
    // give (12)FIXED.
    texts[kStatus].Format(L"(%s)%s", texts[kSatellites], state.strSolution);
    texts[kHr].Format(L"%.3f", state.dLatSigma);
    texts[kVr].Format(L"%.3f", state.dHgtSigma);
}

bool ClipSegmentToCanvas(const CRect &area, POINT a, POINT b, CPoint &start, CPoint &end) {
    // The canvas's pixels end one before its right and bottom edges: a segment clipped to the edges
    // themselves would draw on the row and column just outside it, which the canvas never clears.
    return ClipLineToRect(a.x, a.y, b.x, b.y, area.left, area.top, area.right - 1, area.bottom - 1, start,
                          end) != 0;
}

// a and b receive the unclipped ends even when the result is false, so a caller can still place
// the end marks.
bool ClipLineToCanvas(const CGraphCanvas &canvas, const CStakeLine &line, POINT *a, POINT *b, CPoint *start,
                      CPoint *end) {
    canvas.WorldToScreen(line.start.x, line.start.y, line.start.h, a);
    canvas.WorldToScreen(line.end.x, line.end.y, line.end.h, b);
    return ClipSegmentToCanvas(CRect(canvas.m_rcClient), *a, *b, *start, *end);
}

// The marks are passed apart from the segment because start and end may be clipped: the circle and
// name belong at the line's real end, not where it meets the canvas edge.
void DrawNamedLine(CDC &dc, CPoint start, CPoint end, POINT startMark, POINT endMark,
                   const CString &startName, const CString &endName) {
    dc.MoveTo(start.x, start.y);
    dc.LineTo(end.x, end.y);
    CFont font;
    font.CreatePointFont(80, L"宋体");
    CFont *old = dc.SelectObject(&font);
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    for (const auto &[at, name] : {std::pair{startMark, &startName}, std::pair{endMark, &endName}}) {
        CGraphCanvas::DrawCircle(&dc, at.x, at.y, 2);
        CRect box(at.x + 5, at.y - 5, at.x + 40, at.y + 5);
        dc.DrawText(*name, &box, DT_SINGLELINE | DT_VCENTER);
    }
    dc.SetBkMode(oldMode);
    dc.SelectObject(old);
}
