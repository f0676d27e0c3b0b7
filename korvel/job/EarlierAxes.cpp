#include "korvel/job/EarlierAxes.h"

#include "geodesy/Angles.h"
#include "korvel/job/KorvelGeodesy.h"
#include "korvel/job/KorvelPostProcess.h"
#include "korvel/job/PointFile.h"

#include <cmath>
#include <deque>
#include <map>
#include <set>
#include <utility>

namespace korvel {
namespace {

constexpr int EarlierRecordFields = 36;
constexpr double Tolerance = 1.0; // metres: a smoothed point lies within centimetres of its closing epoch

struct Geodetic {
    double lat, lon, height;
};

// The record file's points by name, read only as far as a name asked for needs.
class RecordPositions {
public:
    explicit RecordPositions(const std::string &bytes) : m_bytes(bytes) {}

    // The next record of the name not taken yet; false when the file holds no more of it. An offset record
    // holds its antenna, and the epochs of a smoothing group before its closing one are no points of their
    // own: they come back with a not-a-number latitude.
    bool Take(const std::wstring &name, Geodetic &g) {
        for (;;) {
            auto &queue = m_byName[name];
            if (!queue.empty()) {
                g = queue.front();
                queue.pop_front();
                return true;
            }
            if (!ReadNext())
                return false;
        }
    }

private:
    bool ReadNext() {
        const std::size_t feed = m_bytes.find('\n', m_start);
        if (feed == std::string::npos)
            return false;
        ReadJobFileLine(m_bytes, m_start, feed, m_line);
        m_start = feed + 1;
        if (m_line.IsEmpty()) {
            m_start = m_bytes.size();
            return false;
        }
        if (IsRecordFileHeader(m_line))
            return true;
        SplitFieldViews(m_line.str(), m_f, EarlierRecordFields);
        double lat = 0, lon = 0, height = 0;
        if (!ReadFieldNumber(m_f[1], lat) || !ReadFieldNumber(m_f[2], lon) ||
            !ReadFieldNumber(m_f[3], height))
            return true;
        if (m_f[32] == L"1" || (m_f[32] == L"2" && m_f[34] != m_f[35]))
            lat = lon = std::nan("");
        m_byName[std::wstring(m_f[0])].push_back({geodesy::PackedToDegrees(lat, geodesy::PiValue::Korvel),
                                                  geodesy::PackedToDegrees(lon, geodesy::PiValue::Korvel),
                                                  height});
        return true;
    }

    const std::string &m_bytes;
    std::size_t m_start = 0;
    CString m_line;
    std::wstring_view m_f[EarlierRecordFields];
    std::map<std::wstring, std::deque<Geodetic>> m_byName;
};

// Unknown entries take the order told before them, or the first told after them.
void FillUntold(std::vector<AxesOrder> &orders) {
    AxesOrder last = AxesOrder::Unknown;
    for (AxesOrder o : orders)
        if (o != AxesOrder::Unknown) {
            last = o;
            break;
        }
    for (AxesOrder &o : orders) {
        if (o == AxesOrder::Unknown)
            o = last;
        else
            last = o;
    }
}

// The byte offsets of the first `count` commas of the line from start to its line feed.
bool Commas(const std::string &bytes, std::size_t start, std::size_t count, std::vector<std::size_t> &at) {
    at.clear();
    for (std::size_t i = start; i < bytes.size() && bytes[i] != '\n' && at.size() < count; ++i)
        if (bytes[i] == ',')
            at.push_back(i);
    return at.size() == count;
}

// The bytes with the two fields after the comma at a[first] exchanged: a[first] < a[first + 1] <
// a[first + 2] are the commas around them.
void ExchangeFields(std::string &bytes, const std::vector<std::size_t> &a, std::size_t first) {
    const std::size_t from = a[first] + 1, middle = a[first + 1], to = a[first + 2];
    const std::string one = bytes.substr(from, middle - from),
                      two = bytes.substr(middle + 1, to - middle - 1);
    bytes.replace(from, to - from, two + "," + one);
}

std::vector<std::size_t> LineStarts(const std::string &bytes) {
    std::vector<std::size_t> starts;
    ForEachJobFileLine(bytes, [&](const CString &, std::size_t start) { starts.push_back(start); });
    return starts;
}

} // namespace

std::vector<AxesOrder> PointFileAxes(const std::string &pointFile, const std::string &recordFile,
                                     const CCoordSysParam &p) {
    RecordPositions records(recordFile);
    const CCoordSysParam turned = TurnedParameters(p);
    CCoordTransform now, before;
    LoadTransform(now, p);
    LoadTransform(before, turned);
    std::vector<AxesOrder> orders;
    bool current = false; // a line in today's order was found: every line after it is too
    std::wstring_view f[3];
    ForEachJobFileLine(pointFile, [&](const CString &line, std::size_t) {
        orders.push_back(current ? AxesOrder::Current : AxesOrder::Unknown);
        if (current)
            return;
        SplitFieldViews(line.str(), f, 3);
        double x = 0, y = 0;
        Geodetic g{};
        if (!ReadFieldNumber(f[1], x) || !ReadFieldNumber(f[2], y) || !records.Take(std::wstring(f[0]), g) ||
            std::isnan(g.lat))
            return;
        double nx = 0, ny = 0, bx = 0, by = 0, h = 0;
        GridFromWgs84(now, p, g.lat, g.lon, g.height, nx, ny, h);
        // The earlier grid is the turned parameters' grid with its axes exchanged.
        GridFromWgs84(before, turned, g.lat, g.lon, g.height, by, bx, h);
        const bool isCurrent = std::hypot(x - nx, y - ny) < Tolerance;
        const bool isEarlier = std::hypot(x - bx, y - by) < Tolerance;
        if (isCurrent != isEarlier) {
            orders.back() = isCurrent ? AxesOrder::Current : AxesOrder::Earlier;
            current = isCurrent;
        }
    });
    FillUntold(orders);
    return orders;
}

std::string TurnPointFile(const std::string &pointFile, const std::vector<AxesOrder> &orders) {
    std::string out = pointFile;
    const std::vector<std::size_t> starts = LineStarts(pointFile);
    std::vector<std::size_t> commas;
    // From the last line back, so that the earlier lines' offsets stand.
    for (std::size_t i = std::min(starts.size(), orders.size()); i-- > 0;)
        if (orders[i] == AxesOrder::Earlier && Commas(out, starts[i], 3, commas))
            ExchangeFields(out, commas, 0);
    return out;
}

std::vector<std::string> PointFileKeys(const std::string &pointFile) {
    std::vector<std::string> keys;
    std::vector<std::size_t> commas;
    for (std::size_t start : LineStarts(pointFile))
        keys.push_back(Commas(pointFile, start, 3, commas) ? pointFile.substr(start, commas[2] - start)
                                                           : std::string());
    return keys;
}

std::string TurnLibrary(const std::string &library, const std::vector<std::string> &earlier,
                        const std::vector<std::string> &current, int &count) {
    const std::set<std::string> before(earlier.begin(), earlier.end()), now(current.begin(), current.end());
    const std::vector<std::size_t> starts = LineStarts(library);
    std::vector<AxesOrder> orders;
    std::vector<std::size_t> commas;
    for (std::size_t start : starts) {
        orders.push_back(AxesOrder::Unknown);
        if (!Commas(library, start, 4, commas))
            continue;
        const std::string key = library.substr(commas[0] + 1, commas[3] - commas[0] - 1);
        const bool isEarlier = before.count(key) != 0, isCurrent = now.count(key) != 0;
        if (isEarlier != isCurrent)
            orders.back() = isEarlier ? AxesOrder::Earlier : AxesOrder::Current;
    }
    FillUntold(orders);
    std::string out = library;
    count = 0;
    for (std::size_t i = starts.size(); i-- > 0;)
        if (orders[i] == AxesOrder::Earlier && Commas(out, starts[i], 4, commas)) {
            ExchangeFields(out, commas, 1);
            ++count;
        }
    return out;
}

CCoordSysParam TurnedParameters(const CCoordSysParam &p) {
    CCoordSysParam t = p;
    // x' = k (x cos a - y sin a) + dx, y' = k (y cos a + x sin a) + dy with x and y exchanged on both sides
    // is the same similarity with the rotation reversed and the shifts exchanged.
    std::swap(t.szdCx1, t.szdCy1);
    t.szdCa1 = -p.szdCa1 + 0.0;
    std::swap(t.szdAdjustX, t.szdAdjustY);
    // a0 + a1 dx + a2 dy + a3 dx^2 + a4 dy^2 + a5 dx dy about (X0, Y0).
    std::swap(t.szdNiheA1, t.szdNiheA2);
    std::swap(t.szdNiheA3, t.szdNiheA4);
    std::swap(t.szdNiheX0, t.szdNiheY0);
    std::swap(t.szdBaseX, t.szdBaseY);
    std::swap(t.szdSx0, t.szdSy0);
    std::swap(t.szdSx1, t.szdSy1);
    std::swap(t.szdSx2, t.szdSy2);
    std::swap(t.szdKx0, t.szdKy0);
    std::swap(t.szdKx1, t.szdKy1);
    std::swap(t.szdKx2, t.szdKy2);
    return t;
}

} // namespace korvel
