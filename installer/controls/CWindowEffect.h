// The installer window's animations, drawn with an inverting pen on the screen, so that drawing a figure
// a second time removes it: the opening effect (CWindowEffect, five kinds of wire figures that close in
// on the window) and the closing one (DrawZoomRect, a rectangle shrinking to the window's centre).
//
// The effects' geometry is 16.16 fixed point (65536 = 1.0): products and quotients are MulDiv's, rounded
// to the nearest; transformations are 3 × 3 matrices applied to row vectors (x' = x·m11 + y·m21 + m31,
// y' = x·m12 + y·m22 + m32), composed left to right (the left one is applied first).
#pragma once

#include "platform/CRect.h"
#include "platform/ui/CPen.h"

#include <functional>
#include <vector>

class CDC;

namespace effect {

using FIXED = int;
constexpr FIXED kOne = 65536;

// a × b / c rounded to the nearest, halves away from zero; -1 when c is 0.
int MulDiv(int a, int b, int c);
inline FIXED FixMul(FIXED a, FIXED b) {
    return MulDiv(a, b, kOne);
}
// 0 when a or b is 0.
inline FIXED FixDiv(FIXED a, FIXED b) {
    return a == 0 || b == 0 ? 0 : MulDiv(kOne, a, b);
}
inline FIXED ToFixed(int n) {
    return n * kOne;
}

struct FixPoint {
    FIXED x = 0;
    FIXED y = 0;
};

struct Matrix {
    FIXED m11 = kOne, m12 = 0, m21 = 0, m22 = kOne, m31 = 0, m32 = 0;

    static Matrix Translate(FixPoint by);
    static Matrix Scale(FIXED s);
    // By an angle in 16.16 degrees, clockwise on the screen (y grows downwards).
    static Matrix Rotate(FIXED degrees);
    static Matrix RotateAbout(FixPoint centre, FIXED degrees);
    static Matrix ScaleAbout(FixPoint centre, FIXED s);
    // This one first, then next.
    Matrix Then(const Matrix &next) const;
    FixPoint Apply(FixPoint p) const;
};

// a·first + (1 - a)·second, element by element.
FixPoint Interpolate(FIXED a, FixPoint first, FixPoint second);
Matrix Interpolate(FIXED a, const Matrix &first, const Matrix &second);

// The closed wire figures (each a point list whose last point is its first) of one frame of an effect.
using Figures = std::vector<std::vector<POINT>>;

} // namespace effect

class CWindowEffect {
public:
    enum { kEffectCount = 5 };

    CWindowEffect();

    // The effect to play: 0 ... 4, or -1 to choose one at random each time; sets the effect parameter.
    void SetType(int type);
    int GetType() const { return m_nType; }
    int GetParam() const { return m_nParam; }

    // Plays the opening animation over the window rectangle (screen coordinates) on the screen's DC;
    // flush shows each drawing at once.
    void Play(const RECT &window, CDC *screen, const std::function<void()> &flush = {});

    // The figures of step s (0 ... steps - 1) of effect type with parameter param, over the window.
    static effect::Figures Frame(int type, int param, const RECT &window, int s, int steps);
    // The effect parameter that goes with a type (-1 when none).
    static int ParamOf(int type);

    static constexpr int kSteps = 20;
    static constexpr int kTrail = 1;
    static constexpr int kPauseMs = 1;

private:
    CPen m_pen;
    CRect m_rcArea;
    int m_nParam = 0;
    int m_nType = -1;
};

// Draws a 2-pixel inverting rectangle ten times on the way from one rectangle to the other (at 0, 0.1,
// ... 0.9 of it), each shown for pauseMs and then removed, on the screen's DC; flush shows each drawing.
void DrawZoomRect(const RECT &from, const RECT &to, DWORD pauseMs, CDC *screen,
                  const std::function<void()> &flush = {});
// The rectangle of step i (0 ... 9) of DrawZoomRect.
CRect ZoomRectStep(const RECT &from, const RECT &to, int i);
