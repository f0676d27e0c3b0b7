// A small map of every entity kind, and text helpers, for the exchange file tests.
#pragma once

#include "mapmodel/CArc.h"
#include "mapmodel/CCircle.h"
#include "mapmodel/CDian.h"
#include "mapmodel/CKzd.h"
#include "mapmodel/CMapEntityStore.h"
#include "mapmodel/CPline.h"
#include "mapmodel/CText.h"
#include "platform/CodePage.h"
#include "platform/Utf8.h"

#include <memory>
#include <string>

namespace exchange_test {

// UTF-8 text with '\n' line ends as the file holds it: code page 936 with CR LF.
inline std::string FileText(const std::string &utf8) {
    const std::string gbk = platform::ToGbk(platform::FromUtf8(utf8));
    std::string out;
    for (char c : gbk) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

template <typename T> T &Add(CMapEntityStore &store, double code, SHORT layer, WORD flags = 1) {
    auto e = std::make_unique<T>();
    e->m_dCode = code;
    e->m_nLayer = layer;
    e->m_nFlags = flags;
    T &ref = *e;
    store.Add(std::move(e));
    return ref;
}

inline CDian &Point(CMapEntityStore &s, double code, SHORT layer, double e, double n, double rotation,
                    WORD flags = 1) {
    CDian &p = Add<CDian>(s, code, layer, flags);
    p.m_dEast = e;
    p.m_dNorth = n;
    p.m_dRotation = rotation;
    return p;
}

inline CPline &Line(CMapEntityStore &s, double code, SHORT layer,
                    std::initializer_list<std::pair<double, double>> v, SHORT kind = 1) {
    CPline &p = Add<CPline>(s, code, layer);
    p.m_nKind = kind;
    for (auto [e, n] : v) {
        PlineVertex x;
        x.east = e;
        x.north = n;
        p.m_vertices.push_back(x);
    }
    return p;
}

// The map the byte-for-byte tests write: a point (and one at east 0, and one not drawn on the handheld),
// a control point, a fitted closed reversed polyline, a pair of paired lines, a circle, an arc and a text.
inline void FillSampleMap(CMapEntityStore &s) {
    Point(s, 160100, 5, 500010.5, 2600020.25, 90.0);
    Point(s, 160100, 5, 0.0, 2600030.0, 0.0);
    Point(s, 160200, 6, 500011.0, 2600021.0, 0.0, 0);
    CKzd &k = Add<CKzd>(s, 131700, 3);
    k.m_dEast = 500001.0;
    k.m_dNorth = 2600002.0;
    k.m_dHeight = 12.345;
    k.m_strName = L"K7";
    CPline &p = Line(s, 200000, 2, {{500000, 2600000}, {500010, 2600000}, {0, 2600005}, {500010, 2600010}});
    p.m_nFit = 2;
    p.m_nClosed = 1;
    p.m_nReverse = 1;
    CPline &top = Line(s, 141101, 2, {{500020, 2600000}, {500030, 2600000}}, -12);
    top.m_nReverse = 2;
    CPline &foot = Line(s, 141102, 2, {{500020, 2599990}, {500030, 2599990}}, -12);
    foot.m_nReverse = 2;
    foot.m_nFit = 2;
    CCircle &c = Add<CCircle>(s, 0, 2);
    c.m_nKind = 1;
    c.m_p1 = {500100, 2600000, 0};
    c.m_p2 = {500000, 2600100, 0};
    c.m_p3 = {499900, 2600000, 0};
    CArc &a = Add<CArc>(s, 7, 2);
    a.m_nKind = 1;
    a.m_p1 = {500010, 2600000, 0};
    a.m_p2 = {500000, 2600010, 0};
    a.m_p3 = {499990, 2600000, 0};
    CText &t = Add<CText>(s, 140009, 1);
    t.m_dEast = 500005;
    t.m_dNorth = 2600005;
    t.m_dHeight = 2.5;
    t.m_dAngle = 30.0;
    t.m_strText = L"测量";
}

} // namespace exchange_test
