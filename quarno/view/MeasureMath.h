// The arithmetic of the map view's measuring tools: the azimuth and distance texts of two points, the
// point rows of the area list (their text and the numbers read back from it), the trapezoid area of the
// rows and the survey point numbers of a batch text. Coordinates are grid metres, X north and Y east.
#pragma once

#include "platform/CString.h"

#include <vector>

// The azimuth from point 1 to point 2 as the azimuth window shows it: packed d.mmss split into degrees,
// two-digit minutes and two-digit seconds (clockwise from north; due north reads 360).
struct AzimuthTexts {
    CString degrees;
    CString minutes;
    CString seconds;
};
AzimuthTexts FormatAzimuth(double north1, double east1, double north2, double east2);

// Horizontal and slope distance between two points, metres.
double HorizontalDistance(double north1, double east1, double north2, double east2);
double SlopeDistance(double north1, double east1, double height1, double north2, double east2,
                     double height2);

// Square metres in one mu: the area window's closed-line pick divides by 666.67, its "计算" by 666.667.
constexpr double kMuPerSquareMetrePick = 0.0014999925000374998;
constexpr double kMuPerSquareMetre = 0.001499999250000375;

// A row of the area list: "n: X Y H" with X, Y and H left-aligned in fixed widths; n is the survey point
// number, 0 for a point that is not one.
CString AreaRowText(int number, double north, double east, double height);

// X and Y read back from a row as the area computation reads them: after the first ':', each number is
// the text up to and including the third digit after its decimal point. False when the row has no ':'.
bool ReadAreaRowXY(const CString &row, double &north, double &east);

// One row of the report: the row's number and the first three space-separated numbers after its ':'.
struct AreaReportRow {
    CString name;
    double x = 0.0;
    double y = 0.0;
    double h = 0.0;
};
AreaReportRow ReadAreaReportRow(const CString &row);

// The absolute trapezoid (shoelace) area of the closed ring through the points, square metres; 0 for
// fewer than three points.
struct AreaVertex {
    double x = 0.0; // north
    double y = 0.0; // east
};
double RingArea(const std::vector<AreaVertex> &ring);

// The survey point numbers of a batch text: up to five comma-separated fields, each a whole number or a
// range a-b of two (a, a + 1, .., b; nothing when b < a); the first empty field ends the text, and the first
// number below 1 or above count (the number of survey points) ends the batch. False, with no numbers, when
// a field read is neither ("1e3", "1.5", "a", "1-"): such a text names no points, and reading it as far as
// it is a number would take points the surveyor did not name.
bool ExpandPointBatch(const CString &text, int count, std::vector<int> &numbers);
