// Writing the exchange file's "VELM7" and "START" forms.
#include "geodesy/GeodesyConstants.h"
#include "mapmodel/CArc.h"
#include "mapmodel/CCircle.h"
#include "mapmodel/CDian.h"
#include "mapmodel/CKzd.h"
#include "mapmodel/CMapEntityStore.h"
#include "mapmodel/CPline.h"
#include "mapmodel/CText.h"
#include "mapmodel/LineKinds.h"
#include "mapmodel/MapGeometry.h"
#include "mapmodel/MapPlace.h"
#include "platform/CodePage.h"
#include "platform/Numbers.h"
#include "quarno/exchange/ExchangeFile.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace exchange {

const wchar_t *const kLayerTags[12] = {L"[0]",    L"[ZJ]",   L"[DZX]",  L"[KZD]", L"[JMD]",  L"[DLDW]",
                                       L"[DLSS]", L"[GXYZ]", L"[SXSS]", L"[JJ]",  L"[DMTZ]", L"[ZBTZ]"};

namespace {

// A coordinate at most this far from zero counts as unset and is not written.
constexpr double kUnset = 0.000001;

// Two-point and four-point symbol codes that are written as ordinary polylines, not as symbols.
constexpr int kPlainTwoPointCodes[] = {165811, 166402, 166502};
constexpr int kPlainFourPointCodes[] = {153803, 155222, 158201, 158301, 162111, 171501, 173103};
// The code of the polylines written as symbols with a closure line.
constexpr double kSpecialClosedCode = 300000.0;

template <std::size_t N> bool Contains(const int (&codes)[N], double code) {
    return std::find(std::begin(codes), std::end(codes), int(code)) != std::end(codes);
}

class Writer {
public:
    Writer(const CMapEntityStore &store, ExchangeForm form) : m_store(store), m_form(form) {}

    std::string Write(const MapExtent &extent, int nextPairNumber, int *notCarried) {
        Line(m_form == ExchangeForm::Velm7 ? "VELM7" : "START");
        Pair(extent.minEast, extent.minNorth);
        Pair(extent.maxEast, extent.maxNorth);
        // Pair table: for each pair number the list index of its odd-coded and of its even-coded line.
        const int pairs = std::max(nextPairNumber, 2);
        m_pairs.assign(std::size_t(pairs), {-1, -1});
        m_nextPair = nextPairNumber;
        for (int type = MapEntityDian; type <= MapEntityLine; ++type) {
            const CMapEntityStore::List &list = m_store.GetList(type);
            for (std::size_t i = 0; i < list.size(); ++i)
                Entity(*list[i], int(i));
        }
        PairedLines();
        Line("END");
        if (notCarried)
            *notCarried = m_notCarried;
        return std::move(m_out);
    }

private:
    // ---- Lines ----
    void Line(const char *text) {
        m_out += text;
        m_out += "\r\n";
    }
    void Text(const CString &text) {
        m_out += platform::ToGbk(text);
        m_out += "\r\n";
    }
    void Number(double v, int decimals) { platform::AppendFixed(m_out, v, decimals); }
    void Code(double code) { Number(code, 0); }
    void Pair(double a, double b) {
        Number(a, 3);
        m_out += ',';
        Number(b, 3);
        m_out += "\r\n";
    }
    void Triple(double a, double b, double c) {
        Number(a, 3);
        m_out += ',';
        Number(b, 3);
        m_out += ',';
        Number(c, 3);
        m_out += "\r\n";
    }
    // "e" then "nil" in the 7.0 form; the START form closes every entity with "nil" in Entity.
    void EndRecord() {
        if (m_form == ExchangeForm::Velm7) {
            Line("e");
            Line("nil");
        }
    }

    void Tag(SHORT layer) { Text(layer >= 0 && layer < 12 ? kLayerTags[layer] : kLayerTags[0]); }

    // ---- Entities ----
    void Entity(const CMapEntity &e, int index) {
        if (e.m_nDeleted == 1)
            return;
        if (!m_hasLayer || e.m_nLayer != m_layer) {
            Tag(e.m_nLayer);
            m_layer = e.m_nLayer;
            m_hasLayer = true;
        }
        const bool written = e.m_nFlags == 1;
        bool pairedLine = false;
        if (written) {
            switch (e.GetEntityType()) {
            case MapEntityDian:
                Point(static_cast<const CDian &>(e));
                break;
            case MapEntityKzd:
                ControlPoint(static_cast<const CKzd &>(e));
                break;
            case MapEntityPline:
                pairedLine = Polyline(static_cast<const CPline &>(e), index);
                break;
            case MapEntityCircle:
                Circle(static_cast<const CCircle &>(e));
                break;
            case MapEntityArc:
                Arc(static_cast<const CArc &>(e));
                break;
            case MapEntityText:
                TextRecord(static_cast<const CText &>(e));
                break;
            default: // line segments: the form has no record for them
                ++m_notCarried;
                break;
            }
        }
        if (m_form == ExchangeForm::Start && !pairedLine)
            Line("nil");
    }

    void Point(const CDian &p) {
        if (m_form == ExchangeForm::Velm7 && !(p.m_dEast > kUnset && p.m_dNorth > kUnset)) {
            ++m_notCarried;
            return;
        }
        NotCarriedIf(p.m_dHeight != 0.0 || IsControlPointCode(p.m_dCode));
        Line("POINT");
        Code(p.m_dCode);
        m_out += ',';
        Number(p.m_dRotation * geodesy::kDegToRad, 3);
        m_out += ",1.000\r\n";
        Pair(p.m_dEast, p.m_dNorth);
        EndRecord();
    }

    void ControlPoint(const CKzd &k) {
        NotCarriedIf(!IsControlPointCode(k.m_dCode) || !FitsCodePage(k.m_strName));
        Line(m_form == ExchangeForm::Velm7 ? "POINT" : "SPECIAL");
        Code(k.m_dCode);
        m_out += ',';
        Text(k.m_strName);
        Triple(k.m_dEast, k.m_dNorth, k.m_dHeight);
        EndRecord();
    }

    // True for a paired line (kept for the paired-line section, nothing written now).
    bool Polyline(const CPline &p, int index) {
        if (p.m_nKind == kPairedLineKind) {
            ++m_pairedDrawn;
            const int g = p.m_nReverse;
            if (g > 1 && g < m_nextPair) {
                const bool odd = std::fmod(std::trunc(p.m_dCode), 2.0) != 0.0;
                (odd ? m_pairs[std::size_t(g)].first : m_pairs[std::size_t(g)].second) = index;
            }
            return true;
        }
        const bool symbol = (p.m_nKind == kLineKindTwoPoint && !Contains(kPlainTwoPointCodes, p.m_dCode)) ||
                            (p.m_nKind == kLineKindFourPoint && !Contains(kPlainFourPointCodes, p.m_dCode));
        const bool specialClosed = !symbol && p.m_dCode == kSpecialClosedCode;
        // A SPECIAL record has no closure or fit field: a closed or fitted line comes back open or plain.
        NotCarriedIf(((symbol || specialClosed) && (p.m_nClosed == 1 || p.m_nFit == kPlineFitCurve)) ||
                     !VerticesCarried(p));
        if (symbol || specialClosed) {
            Line("SPECIAL");
            Code(p.m_dCode);
            m_out += "\r\n";
        } else {
            Line("PLINE");
            Code(p.m_dCode);
            m_out += m_form == ExchangeForm::Velm7 ? ",0.00," : ",N,0.00,";
            m_out += p.m_nFit == kPlineFitCurve ? "F," : "N,";
            m_out += "0.000\r\n";
        }
        Vertices(p);
        if (specialClosed)
            Line("E");
        else if (!symbol)
            Line(p.m_nClosed == 1 ? "C" : "E");
        EndRecord();
        return false;
    }

    void Vertices(const CPline &p) {
        const int n = p.GetVertexCount();
        const bool reversed = m_form == ExchangeForm::Velm7 && p.m_nReverse == 1;
        for (int k = 0; k < n; ++k) {
            const PlineVertex &v = p.m_vertices[std::size_t(reversed ? n - 1 - k : k)];
            if (m_form == ExchangeForm::Velm7 && !(std::fabs(v.east) > kUnset && std::fabs(v.north) > kUnset))
                continue;
            Pair(v.east, v.north);
        }
    }

    void Circle(const CCircle &c) {
        double cx = 0.0, cy = 0.0, r = 0.0;
        NotCarriedIf(!ArcFromThreePoints(c.m_p1, c.m_p2, c.m_p3, cx, cy, r) ||
                     HasHeight(c.m_p1, c.m_p2, c.m_p3));
        if (c.m_nKind == kLineKindArea) {
            // A filled circle is the closed fitted outline through its four quarter points. Its parameter
            // line has the START form's layout in both forms ("code,N,0.00,F,0.000"), which every reader
            // takes as a fitted polyline.
            Line("PLINE");
            Code(c.m_dCode);
            m_out += ",N,0.00,F,0.000\r\n";
            Pair(cx - r, cy);
            Pair(cx, cy + r);
            Pair(cx + r, cy);
            Pair(cx, cy - r);
            Line("C");
            EndRecord();
            return;
        }
        Line("CIRCLE");
        Code(c.m_dCode);
        m_out += m_form == ExchangeForm::Velm7 ? "," : ",N,";
        Number(r, 3);
        m_out += "\r\n";
        Pair(cx, cy);
        EndRecord();
    }

    void Arc(const CArc &a) {
        double cx = 0.0, cy = 0.0, r = 0.0, start = 0.0, end = 0.0;
        NotCarriedIf(!ArcFromThreePoints(a.m_p1, a.m_p2, a.m_p3, cx, cy, r, &start, &end) ||
                     HasHeight(a.m_p1, a.m_p2, a.m_p3) || a.m_nKind == kPairedLineKind);
        if (start >= 0.0 && end >= 0.0) {
            if (start > 360.0 || end > 360.0 || start > end)
                std::swap(start, end);
        }
        Line("ARC");
        Code(a.m_dCode);
        m_out += m_form == ExchangeForm::Velm7 ? "," : ",N,";
        Number(r, 3);
        m_out += ',';
        Number(start * geodesy::kDegToRad, 3);
        m_out += ',';
        Number(end * geodesy::kDegToRad, 3);
        m_out += "\r\n";
        Pair(cx, cy);
        EndRecord();
    }

    void TextRecord(const CText &t) {
        NotCarriedIf(t.m_strText.IsEmpty() || !FitsCodePage(t.m_strText) || t.m_strText.Find(L'\r') >= 0 ||
                     t.m_strText.Find(L'\n') >= 0);
        // The record holds the text on one line: the lines of a text of several go out joined by a blank,
        // so that the record, and every record after it, still reads.
        const CString words = OneLine(t.m_strText);
        Line("TEXT");
        if (m_form == ExchangeForm::Velm7) {
            m_out += "140009,";
            Number(t.m_dHeight, 3);
            m_out += ',';
            Number(t.m_dAngle * geodesy::kDegToRad, 6);
            m_out += "\r\n";
            Text(words);
        } else {
            m_out += platform::ToGbk(words);
            m_out += ',';
            Number(t.m_dHeight, 3);
            m_out += ',';
            Number(t.m_dAngle * geodesy::kDegToRad, 6);
            m_out += "\r\n";
        }
        Pair(t.m_dEast, t.m_dNorth);
        EndRecord();
    }

    // One SPECIAL record per complete pair: the odd-coded line, then the even-coded one.
    void PairedLines() {
        const CMapEntityStore::List &lines = m_store.GetList(MapEntityPline);
        for (int g = 2; g < m_nextPair; ++g) {
            const auto [odd, even] = m_pairs[std::size_t(g)];
            if (odd < 0 || even < 0)
                continue;
            const auto &a = static_cast<const CPline &>(*lines[std::size_t(odd)]);
            const auto &b = static_cast<const CPline &>(*lines[std::size_t(even)]);
            if (a.m_nFlags != 1 || b.m_nFlags != 1)
                continue;
            m_pairedWritten += 2;
            m_notCarried += (VerticesCarried(a, false) ? 0 : 1) + (VerticesCarried(b, false) ? 0 : 1);
            Tag(a.m_nLayer);
            Line("SPECIAL");
            Code(a.m_dCode - 1.0);
            m_out += ',';
            m_out += a.m_nFit == kPlineFitCurve ? "F," : "N,";
            m_out += b.m_nFit == kPlineFitCurve ? "F," : "N,";
            m_out += "0\r\n";
            for (const PlineVertex &v : a.m_vertices)
                Pair(v.east, v.north);
            Line("E");
            for (const PlineVertex &v : b.m_vertices)
                Pair(v.east, v.north);
            Line("E");
            Line("nil");
        }
        // Paired lines drawn here that found no companion to be written with.
        m_notCarried += m_pairedDrawn - m_pairedWritten;
    }

    // The text with each line break (CR LF, CR or LF) turned into one blank.
    static CString OneLine(const CString &text) {
        std::wstring out;
        const std::wstring &in = text.str();
        for (std::size_t k = 0; k < in.size(); ++k) {
            if (in[k] == L'\r' && k + 1 < in.size() && in[k + 1] == L'\n')
                continue;
            out += in[k] == L'\r' || in[k] == L'\n' ? L' ' : in[k];
        }
        return CString(std::move(out));
    }

    // ---- What the form cannot carry ----
    void NotCarriedIf(bool lost) { m_notCarried += lost ? 1 : 0; }
    static bool FitsCodePage(const CString &text) { return platform::FirstOutsideCodePage(text) == 0; }
    static bool HasHeight(const MapPoint3 &a, const MapPoint3 &b, const MapPoint3 &c) {
        return a.height != 0.0 || b.height != 0.0 || c.height != 0.0;
    }
    // Whether every vertex goes out as it is: its height and arc bulge are not written, and the 7.0 form
    // leaves out a vertex at 0 (when skipUnset).
    bool VerticesCarried(const CPline &p, bool skipUnset = true) const {
        for (const PlineVertex &v : p.m_vertices) {
            if (v.height != 0.0 || v.bulge != 0.0)
                return false;
            if (skipUnset && m_form == ExchangeForm::Velm7 &&
                !(std::fabs(v.east) > kUnset && std::fabs(v.north) > kUnset))
                return false;
        }
        return !p.m_vertices.empty();
    }

    const CMapEntityStore &m_store;
    ExchangeForm m_form;
    std::string m_out;
    std::vector<std::pair<int, int>> m_pairs;
    int m_nextPair = 2;
    int m_notCarried = 0;
    int m_pairedDrawn = 0, m_pairedWritten = 0;
    SHORT m_layer = 0;
    bool m_hasLayer = false;
};

} // namespace

std::string WriteExchangeFile(const CMapEntityStore &store, const MapExtent &extent, int nextPairNumber,
                              ExchangeForm form, int *notCarried) {
    return Writer(store, form).Write(extent, nextPairNumber, notCarried);
}

bool FitExtent(const MapExtent &extent, int width, int height, double &left, double &top, double &scale) {
    if (width <= 0 || height <= 0)
        return false;
    const double s =
        std::max((extent.maxEast - extent.minEast) / width, (extent.maxNorth - extent.minNorth) / height);
    if (!ViewPlacementKept(s, extent.minEast, extent.maxNorth))
        return false;
    left = extent.minEast;
    top = extent.maxNorth;
    scale = s;
    return true;
}

} // namespace exchange
