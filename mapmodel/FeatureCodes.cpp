#include "mapmodel/FeatureCodes.h"

#include "mapmodel/LittleEndian.h"

FeatureCodeTable g_pointCodes;
FeatureCodeTable g_lineCodes;
FeatureCodeTable g_workPointCodes;
FeatureCodeTable g_workLineCodes;

namespace {

// Offsets of the fields within the 32-byte record.
constexpr std::size_t kLayerOffset = 8;
constexpr std::size_t kKindOffset = 10;
constexpr std::size_t kSymbolOffset = 12;
constexpr std::size_t kNameOffset = 14;

// Line-code kinds drawn with a library line symbol.
bool IsLibraryKind(SHORT kind) {
    return kind == 4 || kind == 5;
}

} // namespace

CString FeatureCodeRecord::GetName() const {
    std::wstring text;
    for (char16_t unit : name) {
        if (unit == 0)
            break;
        text += wchar_t(unit);
    }
    return CString(text);
}

void FeatureCodeRecord::SetName(const CString &text) {
    for (int i = 0; i < kFeatureCodeNameUnits; ++i)
        name[i] = i < kFeatureCodeNameUnits - 1 && i < text.GetLength() ? char16_t(text.GetAt(i)) : u'\0';
}

FeatureCodeTable ParseCodeTable(std::string_view bytes) {
    FeatureCodeTable table;
    const std::size_t count = bytes.size() / kFeatureCodeRecordSize;
    table.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::string_view r = bytes.substr(i * kFeatureCodeRecordSize, kFeatureCodeRecordSize);
        FeatureCodeRecord rec;
        rec.code = le::GetDouble(r, 0);
        if (!(rec.code > 0.0))
            continue;
        rec.layer = le::GetShort(r, kLayerOffset);
        rec.kind = le::GetShort(r, kKindOffset);
        rec.symbolIndex = le::GetShort(r, kSymbolOffset);
        for (int u = 0; u < kFeatureCodeNameUnits; ++u)
            rec.name[u] = char16_t(le::GetWord(r, kNameOffset + 2 * std::size_t(u)));
        table.push_back(rec);
    }
    return table;
}

std::string EncodeCodeTable(const FeatureCodeTable &table) {
    std::string bytes;
    bytes.reserve(table.size() * kFeatureCodeRecordSize);
    for (const FeatureCodeRecord &rec : table) {
        le::PutDouble(bytes, rec.code);
        le::PutWord(bytes, WORD(rec.layer));
        le::PutWord(bytes, WORD(rec.kind));
        le::PutWord(bytes, WORD(rec.symbolIndex));
        for (char16_t unit : rec.name)
            le::PutWord(bytes, WORD(unit));
    }
    return bytes;
}

void CopyCodeTable(FeatureCodeTable &destination, const FeatureCodeTable &source) {
    if (&destination == &source)
        return;
    destination = source;
}

SHORT LineKindOfRecord(const FeatureCodeRecord &record) {
    if (IsLibraryKind(record.kind))
        return record.symbolIndex;
    if (record.kind <= 0)
        return record.kind;
    return SHORT(-record.kind);
}

SHORT LineSymbolKind(double code) {
    for (const FeatureCodeRecord &rec : g_lineCodes)
        if (rec.code == code)
            return LineKindOfRecord(rec);
    return 1;
}

const wchar_t *FindLastChar(const wchar_t *text, wchar_t ch) {
    if (!text)
        return nullptr;
    const wchar_t *found = nullptr;
    for (; *text; ++text)
        if (*text == ch)
            found = text;
    return found;
}
