#include "quarno/shell/UndoRecord.h"

#include "mapmodel/CArc.h"
#include "mapmodel/CCircle.h"
#include "mapmodel/CDian.h"
#include "mapmodel/CKzd.h"
#include "mapmodel/CLine.h"
#include "mapmodel/CPline.h"
#include "mapmodel/CText.h"
#include "platform/Utf16.h"

#include <cstdint>
#include <cstring>

namespace {

// Sizes of the fixed parts of an item.
constexpr std::size_t kCommonSize = kUndoItemHeaderSize + 2 + 8; // header, layer, code
constexpr std::size_t kVertexSize = 40;

template <typename T> void Put(std::string &out, T value) {
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T)); // the host is little-endian, as the file is
    out.append(bytes, sizeof(T));
}

void PutPoint(std::string &out, const MapPoint3 &p) {
    Put<double>(out, p.x);
    Put<double>(out, p.y);
    Put<double>(out, p.height);
}

// UTF-16 units of a text, with one terminating 0 unit, preceded by the int32 count without it.
void PutCountedText(std::string &out, const CString &text) {
    const std::u16string units = platform::ToUtf16(text.str());
    Put<std::int32_t>(out, std::int32_t(units.size()));
    out.append(reinterpret_cast<const char *>(units.data()), units.size() * 2); // little-endian host
    Put<std::uint16_t>(out, 0);
}

// Reads little-endian values from a byte range; every read checks that the bytes are there.
class Reader {
public:
    Reader(std::string_view bytes, std::size_t offset) : m_bytes(bytes), m_pos(offset) {}

    template <typename T> bool Get(T &value) {
        if (m_pos > m_bytes.size() || m_bytes.size() - m_pos < sizeof(T))
            return false;
        std::memcpy(&value, m_bytes.data() + m_pos, sizeof(T));
        m_pos += sizeof(T);
        return true;
    }
    bool GetWidened(double &value) {
        float f = 0.0f;
        if (!Get(f))
            return false;
        value = f;
        return true;
    }
    bool GetPoint(MapPoint3 &p) { return Get(p.x) && Get(p.y) && Get(p.height); }
    bool GetCountedText(CString &text) {
        std::int32_t n = 0;
        if (!Get(n) || n < 0 || Remaining() / 2 < std::size_t(n) + 1)
            return false;
        std::u16string units(std::size_t(n), u'\0');
        std::memcpy(units.data(), m_bytes.data() + m_pos, units.size() * 2);
        m_pos += units.size() * 2;
        std::uint16_t terminator = 0;
        Get(terminator);
        const std::wstring wide = platform::FromUtf16(units);
        text = CString(wide.c_str());
        return true;
    }
    std::size_t Remaining() const { return m_pos <= m_bytes.size() ? m_bytes.size() - m_pos : 0; }
    std::size_t Position() const { return m_pos; }

private:
    std::string_view m_bytes;
    std::size_t m_pos;
};

void PutFields(std::string &out, const CMapEntity &entity) {
    switch (entity.GetEntityType()) {
    case MapEntityDian: {
        const auto &e = static_cast<const CDian &>(entity);
        Put(out, e.m_dEast);
        Put(out, e.m_dNorth);
        Put(out, e.m_dHeight);
        Put(out, float(e.m_dRotation));
        break;
    }
    case MapEntityKzd: {
        const auto &e = static_cast<const CKzd &>(entity);
        Put(out, e.m_dEast);
        Put(out, e.m_dNorth);
        Put(out, e.m_dHeight);
        PutCountedText(out, e.m_strName);
        break;
    }
    case MapEntityPline: {
        const auto &e = static_cast<const CPline &>(entity);
        Put<std::int16_t>(out, e.m_nKind);
        Put<std::int16_t>(out, std::int16_t(e.m_nClosed));
        Put<std::int16_t>(out, e.m_nReverse);
        Put<std::int16_t>(out, std::int16_t(e.m_nFit));
        Put<std::int32_t>(out, std::int32_t(e.m_vertices.size()) - 1);
        for (const PlineVertex &v : e.m_vertices) {
            Put(out, v.bulge);
            Put(out, v.second);
            Put(out, v.east);
            Put(out, v.north);
            Put(out, v.height);
        }
        break;
    }
    case MapEntityCircle: {
        const auto &e = static_cast<const CCircle &>(entity);
        Put<std::int16_t>(out, e.m_nKind);
        Put<std::int16_t>(out, std::int16_t(e.m_nReverse));
        PutPoint(out, e.m_p1);
        PutPoint(out, e.m_p2);
        PutPoint(out, e.m_p3);
        break;
    }
    case MapEntityArc: {
        const auto &e = static_cast<const CArc &>(entity);
        Put<std::int16_t>(out, e.m_nKind);
        Put<std::int16_t>(out, std::int16_t(e.m_nReverse));
        PutPoint(out, e.m_p1);
        PutPoint(out, e.m_p2);
        PutPoint(out, e.m_p3);
        break;
    }
    case MapEntityText: {
        const auto &e = static_cast<const CText &>(entity);
        PutCountedText(out, e.m_strText);
        Put(out, float(e.m_dAngle));
        Put(out, float(e.m_dHeight));
        Put(out, e.m_dEast);
        Put(out, e.m_dNorth);
        break;
    }
    case MapEntityLine: {
        const auto &e = static_cast<const CLine &>(entity);
        PutPoint(out, e.m_start);
        PutPoint(out, e.m_end);
        break;
    }
    }
}

bool GetFields(Reader &in, CMapEntity &entity) {
    switch (entity.GetEntityType()) {
    case MapEntityDian: {
        auto &e = static_cast<CDian &>(entity);
        return in.Get(e.m_dEast) && in.Get(e.m_dNorth) && in.Get(e.m_dHeight) && in.GetWidened(e.m_dRotation);
    }
    case MapEntityKzd: {
        auto &e = static_cast<CKzd &>(entity);
        return in.Get(e.m_dEast) && in.Get(e.m_dNorth) && in.Get(e.m_dHeight) &&
               in.GetCountedText(e.m_strName);
    }
    case MapEntityPline: {
        auto &e = static_cast<CPline &>(entity);
        std::int16_t kind = 0, closed = 0, reverse = 0, fit = 0;
        std::int32_t last = 0;
        if (!(in.Get(kind) && in.Get(closed) && in.Get(reverse) && in.Get(fit) && in.Get(last)))
            return false;
        if (last < -1 || in.Remaining() / kVertexSize < std::size_t(std::int64_t(last) + 1))
            return false;
        e.m_nKind = kind;
        e.m_nClosed = WORD(closed);
        e.m_nReverse = reverse;
        e.m_nFit = WORD(fit);
        e.m_vertices.resize(std::size_t(std::int64_t(last) + 1));
        for (PlineVertex &v : e.m_vertices)
            in.Get(v.bulge), in.Get(v.second), in.Get(v.east), in.Get(v.north), in.Get(v.height);
        return true;
    }
    case MapEntityCircle: {
        auto &e = static_cast<CCircle &>(entity);
        std::int16_t kind = 0, reverse = 0;
        bool ok = in.Get(kind) && in.Get(reverse) && in.GetPoint(e.m_p1) && in.GetPoint(e.m_p2) &&
                  in.GetPoint(e.m_p3);
        e.m_nKind = kind;
        e.m_nReverse = WORD(reverse);
        return ok;
    }
    case MapEntityArc: {
        auto &e = static_cast<CArc &>(entity);
        std::int16_t kind = 0, reverse = 0;
        bool ok = in.Get(kind) && in.Get(reverse) && in.GetPoint(e.m_p1) && in.GetPoint(e.m_p2) &&
                  in.GetPoint(e.m_p3);
        e.m_nKind = kind;
        e.m_nReverse = WORD(reverse);
        return ok;
    }
    case MapEntityText: {
        auto &e = static_cast<CText &>(entity);
        return in.GetCountedText(e.m_strText) && in.GetWidened(e.m_dAngle) && in.GetWidened(e.m_dHeight) &&
               in.Get(e.m_dEast) && in.Get(e.m_dNorth);
    }
    case MapEntityLine: {
        auto &e = static_cast<CLine &>(entity);
        return in.GetPoint(e.m_start) && in.GetPoint(e.m_end);
    }
    }
    return false;
}

} // namespace

void AppendUndoHeader(std::string &out, EntityRef ref) {
    Put<std::int32_t>(out, ref.type);
    Put<std::int32_t>(out, ref.index);
}

void AppendUndoItem(std::string &out, EntityRef ref, const CMapEntity &entity) {
    AppendUndoHeader(out, ref);
    Put<std::int16_t>(out, entity.m_nLayer);
    Put<double>(out, entity.m_dCode);
    PutFields(out, entity);
}

void AppendUndoView(std::string &out, double left, double top, double scale) {
    Put<double>(out, left);
    Put<double>(out, top);
    Put<float>(out, float(scale));
}

bool ReadUndoHeader(std::string_view bytes, std::size_t offset, EntityRef &ref) {
    Reader in(bytes, offset);
    std::int32_t type = 0, index = 0;
    if (!(in.Get(type) && in.Get(index)))
        return false;
    ref = {type, index};
    return true;
}

std::size_t ReadUndoItem(std::string_view bytes, std::size_t offset, EntityRef &ref,
                         std::unique_ptr<CMapEntity> &entity) {
    if (!ReadUndoHeader(bytes, offset, ref))
        return 0;
    std::unique_ptr<CMapEntity> logged = CreateMapEntity(ref.type);
    if (!logged)
        return 0;
    Reader in(bytes, offset + kUndoItemHeaderSize);
    std::int16_t layer = 0;
    if (!(in.Get(layer) && in.Get(logged->m_dCode) && GetFields(in, *logged)))
        return 0;
    logged->m_nLayer = layer;
    entity = std::move(logged);
    return in.Position() - offset;
}

bool ReadUndoView(std::string_view bytes, std::size_t offset, double &left, double &top, double &scale) {
    Reader in(bytes, offset);
    double l = 0.0, t = 0.0, s = 0.0;
    if (!(in.Get(l) && in.Get(t) && in.GetWidened(s)))
        return false;
    left = l;
    top = t;
    scale = s;
    return true;
}

bool ApplyLoggedData(CMapEntity &target, const CMapEntity &source) {
    if (target.GetEntityType() != source.GetEntityType())
        return false;
    // Through the item layout, so that exactly the logged fields move (floats narrowed as in the log).
    std::string item;
    AppendUndoItem(item, {source.GetEntityType(), 0}, source);
    Reader in(item, kUndoItemHeaderSize);
    std::int16_t layer = 0;
    double code = 0.0;
    in.Get(layer);
    in.Get(code);
    target.m_nLayer = layer;
    target.m_dCode = code;
    return GetFields(in, target);
}
