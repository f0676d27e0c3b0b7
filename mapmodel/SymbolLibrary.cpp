#include "mapmodel/SymbolLibrary.h"

#include "mapmodel/LittleEndian.h"

std::vector<PointSymbolRecord> g_pointSymbols;
LineSymbolLibrary g_lineSymbols;
SHORT g_nLastLineSymbol = 0;

int LineSymbolBaseKind(int index) {
    const int slot = index - kFirstLineSymbolIndex;
    if (slot < 0 || slot >= kMaxLineSymbols || g_lineSymbols[std::size_t(slot)].empty())
        return 0;
    return g_lineSymbols[std::size_t(slot)].front().word[0];
}

std::vector<PointSymbolRecord> ParsePointSymbols(std::string_view bytes) {
    std::vector<PointSymbolRecord> records(bytes.size() / kPointSymbolRecordSize);
    for (std::size_t i = 0; i < records.size(); ++i)
        for (std::size_t w = 0; w < 7; ++w)
            records[i].word[w] = le::GetShort(bytes, i * kPointSymbolRecordSize + 2 * w);
    return records;
}

bool ParseLineSymbols(std::string_view bytes, LineSymbolLibrary &symbols, SHORT &lastSymbol) {
    LineSymbolLibrary read;
    const std::size_t count = bytes.size() / kLineSymbolRecordSize;
    int s = 0;
    for (std::size_t i = 0; i < count; ++i) {
        LineSymbolRecord rec;
        for (std::size_t w = 0; w < 8; ++w)
            rec.word[w] = le::GetShort(bytes, i * kLineSymbolRecordSize + 2 * w);
        if (rec.word[0] < 0)
            continue;
        if (rec.word[0] >= kLineSymbolStartMark) {
            if (i != 0) {
                ++s;
                if (s >= kMaxLineSymbols)
                    break;
            }
            rec.word[0] = SHORT(rec.word[0] - kLineSymbolStartMark);
        }
        read[std::size_t(s)].push_back(rec);
    }
    for (const auto &symbol : read)
        if (!symbol.empty() && symbol.front().word[1] < 0)
            return false;
    symbols = read;
    lastSymbol = SHORT((s < kMaxLineSymbols - 1 ? s : kMaxLineSymbols - 1) + kFirstLineSymbolIndex);
    return true;
}
