/*
 * Lays parallel lines across an outlined region and moves the navigation line from one to the
 * next. The angle, spacing and offset are reduced to a standard range when set, and GenerateLines
 * turns them and the boundary into m_lines. The select methods and AutoChangeLine keep m_nCurrent
 * and the states of the lines in step, then hand the line to FollowLine. SetPosition stores the
 * position first, because AutoChangeLine and FollowLine both read it from m_position.
 */
#include "mapmodel/CRegionNaviCtrl.h"

#include "geodesy/GeodesyConstants.h"
#include "mapmodel/ScanLineClip.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

using geodesy::kPi;

} // namespace

// The dot product of the step from base to a with the normal (-sin, cos). For angle 0, a line
// running north, a point 3 m east of base gives +3 and one 3 m west gives -3.
double SignedOffsetFromLine(const CPointXY &a, const CPointXY &base, double angle) {
    const double dN = a.x - base.x, dE = a.y - base.y;
    return dE * std::cos(angle) - dN * std::sin(angle);
}

double SignedOffsetFromSegmentLine(const CPointXY &p, const CPointXY &start, const CPointXY &end) {
    // x is north, so atan2(east, north) is the azimuth; coinciding ends give 0, a line running
    // north through start.
    return SignedOffsetFromLine(p, start, std::atan2(end.y - start.y, end.x - start.x));
}

void CRegionNaviCtrl::SetAngle(double a) {
    if (!std::isfinite(a))
        return;
    // Two single subtractions are enough for azimuths up to a full turn: 300 degrees becomes 120
    // here and -60 below, while 200 becomes 20 here and stays.
    if (a >= kPi)
        a -= kPi;
    if (a >= kPi / 2)
        a -= kPi;
    m_dAngle = a;
}

bool CRegionNaviCtrl::SetOffsetAndSpacing(double offset, double spacing) {
    spacing = std::fabs(spacing);
    if (!(spacing > 0.0) || !std::isfinite(spacing) || !std::isfinite(offset))
        return false;
    // With spacing 10, an offset of 25 loses two spacings and becomes 5; -3 has floor -1, gains
    // one spacing and becomes 7.
    if (offset >= 0.0)
        offset -= std::trunc(offset / spacing) * spacing;
    else
        offset -= std::floor(offset / spacing) * spacing;
    if (offset >= spacing) // rounding of a value just below a whole number of spacings
        offset = 0.0;
    m_dSpacing = spacing;
    m_dOffset = offset;
    return true;
}

int CRegionNaviCtrl::FindStartVertex() const {
    int start = 0;
    double least = 0.0;
    for (size_t i = 1; i < m_boundary.size(); ++i) {
        // Point 0 is the base, so its own offset is 0 and only negative offsets can replace it;
        // the strict comparison keeps the first of equal points.
        const double s = SignedOffsetFromLine(m_boundary[i], m_boundary[0], m_dAngle);
        if (s < 0.0 && s < least) {
            least = s;
            start = int(i);
        }
    }
    return start;
}

bool CRegionNaviCtrl::GenerateLines() {
    if (m_boundary.size() < 3)
        return false;
    ScanLineFamily family;
    // The origin is the vertex farthest against the normal, so the region's offsets start at 0 and
    // passes are needed on one side only.
    family.origin = m_boundary[size_t(FindStartVertex())];
    family.angle = m_dAngle;
    family.first = m_dOffset;
    family.spacing = m_dSpacing;
    double least = 0.0, greatest = 0.0;
    NormalExtent(m_boundary, family.origin, m_dAngle, least, greatest);
    // Passes at offset + i * spacing up to the far side of the region; a region that needs more than
    // kMaxPasses is not cut short: it gets no lines and keeps those it had.
    const double passes = std::floor((greatest - m_dOffset) / m_dSpacing) + 1.0;
    // Written as a negated comparison so that a pass count that is not a number is refused too.
    // The test stands before the clear, which keeps the old lines on refusal.
    if (!(passes <= double(kMaxPasses)))
        return false;
    m_lines.clear();
    m_nCurrent = -1;
    // With the far side at 35, offset 5 and spacing 10 the count is 3 + 1 = 4: passes at 5, 15, 25
    // and 35. With the far side at 3 it is 0, and the list ends up empty.
    family.count = passes > 0.0 ? int(passes) : 0;
    // Along u = (cos, sin) the pieces come in ascending north for |angle| < pi/4; otherwise they go by
    // east, which descends along u for a negative angle.
    const bool byEastDescending = std::fabs(m_dAngle) >= kPi / 4 && m_dAngle < 0.0;
    const std::vector<ScanPiece> pieces = ClipScanLines(m_boundary, family);
    size_t a = 0;
    while (a < pieces.size()) {
        size_t b = a;
        // Finds the run [a, b) of pieces on one pass; a concave region can cut a pass into
        // several.
        while (b < pieces.size() && pieces[b].line == pieces[a].line)
            ++b;
        // Both the order of the pieces and the ends of each are swapped, so that east ascends
        // within the pass and along each line.
        if (byEastDescending) {
            for (size_t k = b; k > a; --k)
                m_lines.emplace_back(pieces[k - 1].end, pieces[k - 1].start);
        } else {
            for (size_t k = a; k < b; ++k)
                m_lines.emplace_back(pieces[k].start, pieces[k].end);
        }
        a = b;
    }
    return true;
}

void CRegionNaviCtrl::FollowLine(const CWorkLine &line) {
    if (!m_pNaviLine)
        return;
    m_pNaviLine->SetLine(line.ptStart, line.ptEnd);
    // Without a given position, m_position is still (0, 0) and must not decide the direction of
    // travel.
    if (!m_bHasPosition)
        return;
    m_pNaviLine->SetPosition(m_position);
    // A negative remainder means the position lies past the end, so the line is walked from the
    // other side and its figures are computed again.
    if (m_pNaviLine->dRemain < 0.0) {
        m_pNaviLine->Reverse();
        m_pNaviLine->Update();
    }
}

bool CRegionNaviCtrl::SelectLine(int i) {
    if (i < 0 || i >= int(m_lines.size()))
        return false;
    // Visited is set before current, so selecting the current line again leaves it current. The
    // index is checked because m_nCurrent and m_lines are public and can be changed separately.
    if (m_nCurrent >= 0 && m_nCurrent < int(m_lines.size()))
        m_lines[size_t(m_nCurrent)].nState = WorkLineVisited;
    m_nCurrent = i;
    m_lines[size_t(i)].nState = WorkLineCurrent;
    FollowLine(m_lines[size_t(i)]);
    return true;
}

bool CRegionNaviCtrl::SelectNearestLine(double north, double east) {
    if (m_lines.empty())
        return false;
    const CPointXY p(north, east);
    int best = 0;
    double bestDistance = 0.0;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        // Measures to the endless straight line, not to the piece, so pieces of the same pass are
        // equally far but for rounding.
        const double d = std::fabs(SignedOffsetFromSegmentLine(p, m_lines[i].ptStart, m_lines[i].ptEnd));
        if (i == 0 || d < bestDistance) {
            best = int(i);
            bestDistance = d;
        }
    }
    return SelectLine(best);
}

void CRegionNaviCtrl::SetPosition(double north, double east) {
    m_position = CPointXY(north, east);
    m_bHasPosition = true;
    if (!m_pNaviLine)
        return;
    m_pNaviLine->SetPosition(m_position);
    if (m_bAutoChange && m_pNaviLine->dRemain < 0.0)
        AutoChangeLine();
}

bool CRegionNaviCtrl::AutoChangeLine() {
    const int n = int(m_lines.size());
    const int c = m_nCurrent;
    if (c < 0 || c >= n)
        return false;
    int choice = -1;
    // Searches outwards through the list, k places to either side of the current line, and stops
    // at the first k that has an unvisited line.
    for (int k = 1; k < n && choice < 0; ++k) {
        if (c - k < 0 && c + k >= n)
            break;
        const int forward = c + k < n && m_lines[size_t(c + k)].nState == WorkLineNotVisited ? c + k : -1;
        const int backward = c - k >= 0 && m_lines[size_t(c - k)].nState == WorkLineNotVisited ? c - k : -1;
        if (forward < 0 || backward < 0) {
            // A missing side is -1, so max picks the side that exists, or stays at -1 and lets the
            // search go on one place further.
            choice = std::max(forward, backward);
            continue;
        }
        auto distance = [&](int i) {
            const CWorkLine &line = m_lines[size_t(i)];
            return std::fabs(SignedOffsetFromSegmentLine(m_position, line.ptStart, line.ptEnd));
        };
        // At equal distances the line earlier in the list is taken.
        choice = distance(forward) < distance(backward) ? forward : backward;
    }
    // Nothing has changed up to here, so with no line left the current one stays current.
    if (choice < 0)
        return false;
    m_lines[size_t(c)].nState = WorkLineVisited;
    m_nCurrent = choice;
    m_lines[size_t(choice)].nState = WorkLineCurrent;
    FollowLine(m_lines[size_t(choice)]);
    return true;
}
