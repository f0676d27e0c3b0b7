// The line guidance of Korvel's line screens (the line stake-out and the power-line survey screen): the
// current line of the screen's line list, its values at each epoch with the band and interval tones, the
// dashed prompt band drawn around the line, keeping the position and the line (or its foot) in view,
// a line drawn with its end names, and the value texts of the line.
#pragma once

#include "korvel/geometry/StakeGuidance.h"
#include "korvel/screen/CGraphCanvas.h"
#include "points/CReceiverState.h"

#include <span>
#include <vector>

class CDC;

// The prompt settings of a line screen.
struct LinePromptSettings {
    double minPrompt = 0.3; // spacing of the band's parallels
    double maxPrompt = 1.5; // the prompt distance, half-width of the band
    int soundPrompt = 1;    // the band tones
    int intervalPrompt = 0; // the interval-mileage tone
    double interval = 50.0; // mileage interval
};

class CLineGuidance {
public:
    // The value texts the line screens share, in this order (a screen may add its own after them).
    enum Text {
        kLineName,
        kDx,
        kDy,
        kOffset,
        kStartDistance,
        kEndDistance,
        kStatus,
        kSatellites,
        kHr,
        kVr,
        kMileage,
        kTexts
    };

    // The line at index of lines becomes the current line; an index outside the list leaves none. The
    // band tone is re-armed either way.
    void SetLine(const std::vector<CStakeLine> &lines, int index);
    BOOL HasLine() const { return m_bLineSet; }
    int Index() const { return m_nIndex; }
    const CStakeLine &Line() const { return m_line; }
    const stakeguide::LineValues &Values() const { return m_values; }
    // After the line list changed: the current line is taken again from its index (none when the index
    // lies outside the list now).
    void Refresh(const std::vector<CStakeLine> &lines);
    // The next approach beeps again.
    void RearmBand() { m_band.insideBand = 0; }

    // The values of the position against the current line, sounding the band and interval tones; true
    // when the prompt band is to be drawn. Without a line only the valid flag is cleared. Dx and Dy keep
    // their last values while the foot lies off the line.
    bool Compute(double px, double py, const LinePromptSettings &settings);
    // The dashed red parallels around the current line on the canvas; the number of segments drawn.
    int DrawPromptBand(CDC &dc, const CGraphCanvas &canvas, double step, double width) const;
    // Keeps the position, and the line or its foot, in view; true when the view moved.
    bool FollowPosition(CGraphCanvas &canvas, double px, double py, double ph) const;

    // The texts of the line (name, Dx, Dy, offset, distances, mileage), the status and the precision, into
    // the first kTexts of texts. With signedDistances the straight distances to the start and the end are
    // negative before the start and beyond the end.
    void FormatTexts(std::span<CString> texts, const CReceiverState &state, int showPlumb,
                     bool signedDistances = false) const;

private:
    stakeguide::LineValues m_values;
    BOOL m_bLineSet = FALSE;
    CStakeLine m_line;
    int m_nIndex = -1;
    stakeguide::BandPrompt m_band;
    stakeguide::IntervalPrompt m_interval;
};

// Zooms the canvas to the box (at least 0.01 m per pixel), centred on it and filling it edge to edge;
// false for an empty canvas.
bool ZoomCanvasToBox(CGraphCanvas &canvas, double minX, double maxX, double minY, double maxY);

// The part of the segment a-b (canvas pixels) that lies on the canvas's area, its right and bottom edges
// left out as every rectangle's are; false when none does.
bool ClipSegmentToCanvas(const CRect &area, POINT a, POINT b, CPoint &start, CPoint &end);

// A line on the canvas: its ends on the screen (a, b) and clipped to the canvas (start, end); false when
// no part of it is visible.
bool ClipLineToCanvas(const CGraphCanvas &canvas, const CStakeLine &line, POINT *a, POINT *b, CPoint *start,
                      CPoint *end);
// Draws the segment from start to end, and at the marks a circle of radius 2 with the end's name in
// 8-point 宋体 to its right.
void DrawNamedLine(CDC &dc, CPoint start, CPoint end, POINT startMark, POINT endMark,
                   const CString &startName, const CString &endName);
