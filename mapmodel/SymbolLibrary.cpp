#include "mapmodel/SymbolLibrary.h"

#include "platform/CArchive.h"
#include "platform/CMemFile.h"

std::vector<PointSymbolRecord> g_pointSymbols;
LineSymbolLibrary g_lineSymbols;
SHORT g_nLastLineSymbol = 0;

namespace {

constexpr SHORT kLastItemKind = 9;      // the drawing items' kinds are 1 to 9
constexpr SHORT kLastCodeDigits = 9999; // a header's word 2: the code's last four digits

} // namespace

int LineSymbolBaseKind(int index) {
    const int slot = index - kFirstLineSymbolIndex;
    if (slot < 0 || slot >= kMaxLineSymbols || g_lineSymbols[std::size_t(slot)].empty())
        return 0;
    return g_lineSymbols[std::size_t(slot)].front().word[0];
}

std::vector<PointSymbolRecord> ParsePointSymbols(std::string_view bytes, int *foreign) {
    static_assert(kPointSymbolRecordSize == sizeof(PointSymbolRecord::word));
    std::vector<PointSymbolRecord> records(bytes.size() / kPointSymbolRecordSize);
    CMemFileView file(bytes);
    CArchive ar(&file, CArchive::load);
    for (PointSymbolRecord &rec : records)
        for (SHORT &word : rec.word)
            ar >> word;
    if (!foreign)
        return records;
    bool header = false;
    for (const PointSymbolRecord &rec : records) {
        const SHORT kind = rec.word[0];
        if (kind < 0)
            break; // the end of the library: what follows is never read
        if (kind == 0)
            header = true;
        const bool known = kind == 0 ? rec.word[1] >= 0 && rec.word[2] >= 0 && rec.word[2] <= kLastCodeDigits
                                     : kind <= kLastItemKind && header;
        if (!known)
            ++*foreign;
    }
    if (bytes.size() % kPointSymbolRecordSize != 0)
        ++*foreign;
    return records;
}

bool ParseLineSymbols(std::string_view bytes, LineSymbolLibrary &symbols, SHORT &lastSymbol, int *foreign) {
    LineSymbolLibrary read;
    static_assert(kLineSymbolRecordSize == sizeof(LineSymbolRecord::word));
    const std::size_t count = bytes.size() / kLineSymbolRecordSize;
    CMemFileView file(bytes);
    CArchive ar(&file, CArchive::load);
    int s = 0;
    for (std::size_t i = 0; i < count; ++i) {
        LineSymbolRecord rec;
        for (SHORT &word : rec.word)
            ar >> word;
        if (rec.word[0] < 0)
            continue;
        const bool start = rec.word[0] >= kLineSymbolStartMark;
        const bool known = start || i == 0 || (rec.word[0] >= 1 && rec.word[0] <= kLastItemKind);
        if (!known && foreign)
            ++*foreign;
        if (start) {
            if (i != 0) {
                ++s;
                if (s >= kMaxLineSymbols)
                    break;
            }
            rec.word[0] = SHORT(rec.word[0] - kLineSymbolStartMark);
        }
        read[std::size_t(s)].push_back(rec);
    }
    if (bytes.size() % kLineSymbolRecordSize != 0 && foreign)
        ++*foreign;
    for (const auto &symbol : read)
        if (!symbol.empty() && symbol.front().word[1] < 0)
            return false;
    symbols = read;
    lastSymbol = SHORT((s < kMaxLineSymbols - 1 ? s : kMaxLineSymbols - 1) + kFirstLineSymbolIndex);
    return true;
}

bool PointSymbolsCutShort(std::string_view bytes) {
    for (const PointSymbolRecord &rec : ParsePointSymbols(bytes))
        if (rec.word[0] < 0)
            return false;
    return true;
}

bool LineSymbolsCutShort(std::string_view bytes) {
    LineSymbolLibrary read;
    SHORT last = 0;
    if (bytes.size() < std::size_t(kLineSymbolRecordSize) || !ParseLineSymbols(bytes, read, last))
        return false;
    const std::vector<LineSymbolRecord> &symbol = read[std::size_t(last - kFirstLineSymbolIndex)];
    return symbol.size() == 1 && symbol.front().word[2] <= kDashListEnd;
}
