/*
 * Draws animated outlines onto a device context by inverting pixels, so that drawing the same
 * figure a second time removes it. Play asks Frame for the figures of each step, and Frame hands
 * the window's centre, half sizes and progress to the routine kEffects holds for the type. The
 * routines work on fixed-point points and matrices and return closed pixel polylines. Erasing
 * recomputes a frame instead of storing it, so equal inputs must give equal figures. DrawZoomRect
 * works apart from this and moves a single rectangle outline between two places.
 */
#include "installer/controls/CWindowEffect.h"

#include "platform/Clock.h"
#include "platform/ui/CDC.h"

#include <cmath>
#include <cstdlib>

namespace effect {

// Multiplies in 64 bits, so the product of two ints cannot overflow, and rounds halves away from
// zero: MulDiv(7, 1, 2) is 4 and MulDiv(-7, 1, 2) is -4. A zero divisor gives -1, which looks like
// a real result.
int MulDiv(int a, int b, int c) {
    if (c == 0)
        return -1;
    long long p = static_cast<long long>(a) * b;
    long long q = c;
    const bool negative = (p < 0) != (q < 0);
    p = p < 0 ? -p : p;
    q = q < 0 ? -q : q;
    const long long r = (p + q / 2) / q;
    return int(negative ? -r : r);
}

Matrix Matrix::Translate(FixPoint by) {
    Matrix m;
    m.m31 = by.x;
    m.m32 = by.y;
    return m;
}

Matrix Matrix::Scale(FIXED s) {
    Matrix m;
    m.m11 = s;
    m.m22 = s;
    return m;
}

// The angle is in degrees with 16 fraction bits. With y running down the screen a positive angle
// turns clockwise: at 90 degrees (1, 0) goes to (0, 1).
Matrix Matrix::Rotate(FIXED degrees) {
    const double radians = degrees / 65536.0 * 0.017453292522222223;
    const FIXED c = FIXED(std::lround(std::cos(radians) * kOne));
    const FIXED s = FIXED(std::lround(std::sin(radians) * kOne));
    Matrix m;
    m.m11 = c;
    m.m12 = s;
    m.m21 = -s;
    m.m22 = c;
    return m;
}

// Moves the centre to the origin, turns, and moves it back; a chain of Then calls applies its
// matrices from left to right.
Matrix Matrix::RotateAbout(FixPoint centre, FIXED degrees) {
    return Translate({-centre.x, -centre.y}).Then(Rotate(degrees)).Then(Translate(centre));
}

Matrix Matrix::ScaleAbout(FixPoint centre, FIXED s) {
    return Translate({-centre.x, -centre.y}).Then(Scale(s)).Then(Translate(centre));
}

// Row vectors: (this · next), third column (0, 0, 1).
Matrix Matrix::Then(const Matrix &n) const {
    Matrix r;
    r.m11 = FixMul(m11, n.m11) + FixMul(m12, n.m21);
    r.m12 = FixMul(m11, n.m12) + FixMul(m12, n.m22);
    r.m21 = FixMul(m21, n.m11) + FixMul(m22, n.m21);
    r.m22 = FixMul(m21, n.m12) + FixMul(m22, n.m22);
    // The shift so far goes through the next matrix's turn and scale before that matrix's own
    // shift is added, so the order of a chain matters.
    r.m31 = FixMul(m31, n.m11) + FixMul(m32, n.m21) + n.m31;
    r.m32 = FixMul(m31, n.m12) + FixMul(m32, n.m22) + n.m32;
    return r;
}

FixPoint Matrix::Apply(FixPoint p) const {
    return {FixMul(p.x, m11) + FixMul(p.y, m21) + m31, FixMul(p.x, m12) + FixMul(p.y, m22) + m32};
}

namespace {
// The weight a belongs to the first value: kOne gives first, 0 gives second.
FIXED Mix(FIXED a, FIXED first, FIXED second) {
    return FixMul(a, first) + FixMul(kOne - a, second);
}
} // namespace

FixPoint Interpolate(FIXED a, FixPoint first, FixPoint second) {
    return {Mix(a, first.x, second.x), Mix(a, first.y, second.y)};
}

Matrix Interpolate(FIXED a, const Matrix &f, const Matrix &s) {
    Matrix m;
    m.m11 = Mix(a, f.m11, s.m11);
    m.m12 = Mix(a, f.m12, s.m12);
    m.m21 = Mix(a, f.m21, s.m21);
    m.m22 = Mix(a, f.m22, s.m22);
    m.m31 = Mix(a, f.m31, s.m31);
    m.m32 = Mix(a, f.m32, s.m32);
    return m;
}

} // namespace effect

using namespace effect;

namespace {

POINT ToPixel(FixPoint p) {
    return POINT{MulDiv(p.x, 1, kOne), MulDiv(p.y, 1, kOne)};
}

// A closed figure: the points transformed, then the first again.
std::vector<POINT> Closed(const std::vector<FixPoint> &points, const Matrix &m) {
    std::vector<POINT> figure;
    for (const FixPoint &p : points)
        figure.push_back(ToPixel(m.Apply(p)));
    // Polyline does not close a figure itself. The list must not be empty, since front() would
    // then be undefined.
    figure.push_back(figure.front());
    return figure;
}

std::vector<FixPoint> Box(FixPoint centre, FIXED halfWidth, FIXED halfHeight) {
    return {{centre.x - halfWidth, centre.y - halfHeight},
            {centre.x + halfWidth, centre.y - halfHeight},
            {centre.x + halfWidth, centre.y + halfHeight},
            {centre.x - halfWidth, centre.y + halfHeight}};
}

FixPoint Plus(FixPoint a, FixPoint b) {
    return {a.x + b.x, a.y + b.y};
}
FixPoint Minus(FixPoint a, FixPoint b) {
    return {a.x - b.x, a.y - b.y};
}
FixPoint Times(FIXED f, FixPoint p) {
    return {FixMul(f, p.x), FixMul(f, p.y)};
}

// What every effect knows of its frame.
struct Frame {
    FixPoint c;  // the window's centre
    int hw, hh;  // half width and half height, pixels
    int s, n, p; // step, number of steps, effect parameter
    FIXED t;     // s / n
    std::vector<FixPoint> Outline() const { return Box(c, ToFixed(hw), ToFixed(hh)); }
};

// 0: the window's outline grows from the centre while turning once.
Figures Spin(const Frame &f) {
    // Runs from -p degrees up to 0, so the outline ends upright; with p 360, a quarter of the way
    // gives -270.
    const FIXED angle = MulDiv((f.s - f.n) * f.p, kOne, f.n);
    return {Closed(f.Outline(), Matrix::ScaleAbout(f.c, f.t).Then(Matrix::RotateAbout(f.c, angle)))};
}

// 1: five growing rectangles on a pentagon that turns and closes in.
Figures Pentagon(const Frame &f) {
    const Matrix step = Matrix::RotateAbout(f.c, ToFixed(72));
    // The distance shrinks from 4/3 of the half sizes to 0. The first centre starts out past the
    // window's upper right corner and is turned by p * t degrees, 90 when p is 180 and half the
    // steps are done.
    const FIXED reach = FixMul(FixDiv(ToFixed(4), ToFixed(3)), kOne - f.t);
    FixPoint centre = Plus(f.c, {FixMul(reach, ToFixed(f.hw)), FixMul(reach, ToFixed(-f.hh))});
    centre = Matrix::RotateAbout(f.c, MulDiv(f.p * f.s, kOne, f.n)).Apply(centre);
    const FIXED halfWidth = MulDiv(f.s * f.hw, kOne, f.n), halfHeight = MulDiv(f.s * f.hh, kOne, f.n);
    Figures figures;
    for (int k = 0; k < 5; ++k) {
        figures.push_back(Closed(Box(centre, halfWidth, halfHeight), Matrix()));
        centre = step.Apply(centre);
    }
    return figures;
}

// 2: a grid of p × p growing rectangles that gather from three times their distance.
Figures Grid(const Frame &f) {
    const int p = f.p;
    const FIXED halfWidth = MulDiv(f.s * f.hw, kOne, p * f.n), halfHeight = MulDiv(f.s * f.hh, kOne, p * f.n);
    // Falls from 3 towards 1, the value at which full-grown cells lie edge to edge and cover the
    // window.
    const FIXED spread = ToFixed(3) - 2 * f.t;
    Figures figures;
    for (int i = 0; i < p; ++i)
        for (int j = 0; j < p; ++j) {
            // For p 4 the centres lie at -3/4, -1/4, 1/4 and 3/4 of the half width, even about the
            // middle.
            const FixPoint offset{MulDiv((2 * i - (p - 1)) * f.hw, kOne, p),
                                  MulDiv((2 * j - (p - 1)) * f.hh, kOne, p)};
            figures.push_back(Closed(Box(Plus(f.c, Times(spread, offset)), halfWidth, halfHeight), Matrix()));
        }
    return figures;
}

// 3: sixteen triangles of the window (the centre and a quarter of an edge) fly in from a circle,
// turning while they grow in the first half of the steps.
Figures Triangles(const Frame &f) {
    const FIXED left = f.c.x - ToFixed(f.hw), right = f.c.x + ToFixed(f.hw);
    const FIXED top = f.c.y - ToFixed(f.hh), bottom = f.c.y + ToFixed(f.hh);
    auto along = [](FIXED from, FIXED to, int q) { return from + MulDiv(to - from, q, 4); };
    std::vector<FixPoint> edge; // the 17 points around the window, bottom-left first, closing there
    for (int q = 0; q < 4; ++q)
        edge.push_back({along(left, right, q), bottom});
    for (int q = 0; q < 4; ++q)
        edge.push_back({right, along(bottom, top, q)});
    for (int q = 0; q < 4; ++q)
        edge.push_back({along(right, left, q), top});
    for (int q = 0; q < 4; ++q)
        edge.push_back({left, along(top, bottom, q)});
    // Triangle 15 reads edge[16], so the first point is needed again at the end.
    edge.push_back(edge.front());
    // The starting circle's radius is 4/5 of the difference of the half sizes: 80 pixels for 200
    // and 100. For a square window it is 0 and the triangles start at the centre.
    const FixPoint below{f.c.x, f.c.y + MulDiv(4 * (f.hw - f.hh), kOne, 5)};
    Figures figures;
    for (int k = 0; k < 16; ++k) {
        const std::vector<FixPoint> triangle{f.c, edge[std::size_t(k)], edge[std::size_t(k) + 1]};
        const FixPoint sum = Plus(Plus(triangle[0], triangle[1]), triangle[2]);
        const FixPoint gravity{MulDiv(sum.x, 1, 3), MulDiv(sum.y, 1, 3)};
        const FixPoint start = Matrix::RotateAbout(f.c, ToFixed(33 - 22 * k)).Apply(below);
        Matrix m = Matrix::ScaleAbout(gravity, f.t);
        // In the first half the triangle stays at its starting point and turns from p degrees to
        // 0; in the second it slides home without turning. The factor 2 * (1 - t) is 1 at the
        // halfway step, so the two parts join without a jump.
        if (2 * f.s < f.n)
            m = m.Then(Matrix::RotateAbout(gravity, FixMul(kOne - 2 * f.t, ToFixed(f.p))))
                    .Then(Matrix::Translate(Minus(start, gravity)));
        else
            m = m.Then(Matrix::Translate(Times(2 * (kOne - f.t), Minus(start, gravity))));
        figures.push_back(Closed(triangle, m));
    }
    return figures;
}

// 4: ten copies of the window's outline spiral in from a circle, growing and turning.
Figures Swarm(const Frame &f) {
    const FixPoint below{f.c.x, f.c.y + MulDiv(5 * (f.hw - f.hh), kOne, 3)};
    const FIXED angle = FixMul(kOne - f.t, ToFixed(f.p));
    Figures figures;
    for (int k = 0; k < 10; ++k) {
        const FixPoint start = Matrix::RotateAbout(f.c, ToFixed(36 * k)).Apply(below);
        // The weight of start falls from 1 towards 0, which draws the ten copies together onto the
        // window's own outline.
        const FixPoint centre = Interpolate(kOne - f.t, start, f.c);
        figures.push_back(Closed(f.Outline(), Matrix::ScaleAbout(f.c, f.t)
                                                  .Then(Matrix::RotateAbout(f.c, angle))
                                                  .Then(Matrix::Translate(Minus(centre, f.c)))));
    }
    return figures;
}

using EffectRoutine = Figures (*)(const Frame &);

// The effects by type, with the parameter each takes.
struct EffectKind {
    EffectRoutine draw;
    int param;
};
// The index is the effect type, so the order matters. The parameter is an angle in degrees, except
// for Grid, where it counts the cells along a side. A missing entry would be a null routine that
// Frame calls.
constexpr EffectKind kEffects[CWindowEffect::kEffectCount] = {
    {Spin, 360}, {Pentagon, 180}, {Grid, 4}, {Triangles, 180}, {Swarm, 360},
};

void DrawFigures(CDC *dc, const Figures &figures) {
    for (const std::vector<POINT> &figure : figures)
        dc->Polyline(figure.data(), int(figure.size()));
}

} // namespace

CWindowEffect::CWindowEffect()
    : m_pen(PS_SOLID, 1, RGB(0, 0, 0)),
      m_rcArea(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)) {}

int CWindowEffect::ParamOf(int type) {
    return type >= 0 && type < kEffectCount ? kEffects[type].param : -1;
}

// An unknown type is stored too, but the parameter keeps its old value. Play reads -1 as a request
// for a random effect.
void CWindowEffect::SetType(int type) {
    m_nType = type;
    if (type >= 0 && type < kEffectCount)
        m_nParam = kEffects[type].param;
}

// Depends on its arguments alone, which lets Play rebuild an old frame to erase it. The struct is
// written ::Frame because inside the class the plain name means this method.
Figures CWindowEffect::Frame(int type, int param, const RECT &window, int s, int steps) {
    if (type < 0 || type >= kEffectCount || steps <= 0)
        return {};
    const int cx = (window.left + window.right) / 2, cy = (window.top + window.bottom) / 2;
    ::Frame f{{ToFixed(cx), ToFixed(cy)},        window.right - cx, cy - window.top, s, steps, param,
              FixDiv(ToFixed(s), ToFixed(steps))};
    return kEffects[type].draw(f);
}

// window and m_nParam are read again when a frame is erased, so neither may change before the
// return, not even through flush, or lines stay on the screen.
void CWindowEffect::Play(const RECT &window, CDC *screen, const std::function<void()> &flush) {
    if (!screen)
        return;
    CPen *oldPen = screen->SelectObject(&m_pen);
    const int oldMode = screen->SetROP2(R2_NOT);
    int type = m_nType;
    if (type == -1) {
        // The program never seeds the generator, so each start opens with the same effect.
        SetType(std::rand() % kEffectCount);
        type = m_nType;
        // Back to -1, so that the next call picks afresh; type keeps the choice for this run.
        m_nType = -1;
    }
    auto show = [&] {
        if (flush)
            flush();
    };
    // Frame i is drawn at pass i and erased at pass i + kTrail. The last kTrail passes only erase,
    // so each frame is inverted exactly twice.
    for (int i = 0; i < kSteps + kTrail; ++i) {
        if (i < kSteps) {
            DrawFigures(screen, Frame(type, m_nParam, window, i, kSteps));
            show();
        }
        Sleep(kPauseMs);
        if (i >= kTrail) {
            DrawFigures(screen, Frame(type, m_nParam, window, i - kTrail, kSteps));
            show();
        }
    }
    screen->SetROP2(oldMode);
    screen->SelectObject(oldPen);
}

// Each edge covers i tenths of its way, cut toward zero: from 0 to 105, step 3 gives 31.
CRect ZoomRectStep(const RECT &from, const RECT &to, int i) {
    auto edge = [i](LONG a, LONG b) { return LONG(a + int(i * 0.1 * (b - a))); };
    return CRect(edge(from.left, to.left), edge(from.top, to.top), edge(from.right, to.right),
                 edge(from.bottom, to.bottom));
}

// Shows one outline at a time, inverting the same five points again after the pause to remove it.
// Steps run from 0 to 9, so the last outline stands nine tenths of the way to the target.
void DrawZoomRect(const RECT &from, const RECT &to, DWORD pauseMs, CDC *screen,
                  const std::function<void()> &flush) {
    if (!screen)
        return;
    if (flush)
        flush();
    Sleep(50);
    CPen pen(PS_SOLID, 2, RGB(0, 0, 0));
    CPen *oldPen = screen->SelectObject(&pen);
    const int oldMode = screen->SetROP2(R2_NOT);
    for (int i = 0; i < 10; ++i) {
        const CRect r = ZoomRectStep(from, to, i);
        const POINT outline[] = {
            {r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}, {r.left, r.top}};
        screen->Polyline(outline, 5);
        if (flush)
            flush();
        Sleep(pauseMs);
        screen->Polyline(outline, 5);
        if (flush)
            flush();
    }
    screen->SetROP2(oldMode);
    // The pen is local and has to leave the device context before it is destroyed on return.
    screen->SelectObject(oldPen);
}
