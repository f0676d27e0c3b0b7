#include "mapmodel/DefaultLibrary.h"

#include "mapmodel/FeatureCodes.h"
#include "mapmodel/LineKinds.h"
#include "mapmodel/MapLibraryFiles.h"
#include "mapmodel/SymbolLibrary.h"
#include "platform/CodePage.h"
#include "platform/FileSystem.h"

#include <initializer_list>
#include <span>

namespace {

// Code record kinds: a control point; a line drawn with the symbol index (1 solid, 2 dashed, 3 on the
// first symbol of "symbol.lin"); an area, whose closed outline is filled.
constexpr SHORT kPointKind = 0;
constexpr SHORT kControlKind = 3;
constexpr SHORT kSymbolLineKind = 4;
constexpr SHORT kAreaKind = -kLineKindArea;
constexpr SHORT kSolid = 1, kDashed = 2, kBankSymbol = kFirstLineSymbolIndex;

// Map layers (MapLayer): control points, settlements, transport, pipelines, water, relief, vegetation.
constexpr SHORT kControlLayer = 3, kSettlementLayer = 4, kTransportLayer = 6, kPipelineLayer = 7,
                kWaterLayer = 8, kReliefLayer = 10, kVegetationLayer = 11;

struct DefaultCode {
    double code;
    SHORT layer;
    SHORT kind;
    SHORT symbolIndex;
    const wchar_t *name;
    const wchar_t *mnemonic;
};

const DefaultCode kPointCodes[] = {
    {131700, kControlLayer, kControlKind, 0, L"导线点", L"DX"},
    {183100, kReliefLayer, kPointKind, 0, L"高程点", L"GC"},
    {165300, kWaterLayer, kPointKind, 0, L"水井", L"SJ"},
    {175100, kPipelineLayer, kPointKind, 0, L"电杆", L"DG"},
    {163101, kTransportLayer, kPointKind, 0, L"路灯", L"LD"},
    {211100, kVegetationLayer, kPointKind, 0, L"独立树", L"DS"},
};

const DefaultCode kLineCodes[] = {
    {141100, kSettlementLayer, kSymbolLineKind, kSolid, L"围墙", L"WQ"},
    {164100, kTransportLayer, kSymbolLineKind, kSolid, L"道路边线", L"DL"},
    {171100, kPipelineLayer, kSymbolLineKind, kDashed, L"电力线", L"DLX"},
    {186100, kWaterLayer, kSymbolLineKind, kSolid, L"水涯线", L"SYX"},
    {204201, kReliefLayer, kSymbolLineKind, kBankSymbol, L"陡坎", L"DK"},
    {141101, kSettlementLayer, kAreaKind, 0, L"房屋", L"FW"},
    {211201, kVegetationLayer, kAreaKind, 0, L"菜地", L"CD"},
};

std::string CodeFile(std::span<const DefaultCode> codes) {
    FeatureCodeTable table;
    for (const DefaultCode &c : codes) {
        FeatureCodeRecord r;
        r.code = c.code;
        r.layer = c.layer;
        r.kind = c.kind;
        r.symbolIndex = c.symbolIndex;
        r.SetName(c.name);
        table.push_back(r);
    }
    return EncodeCodeTable(table);
}

void AppendWords(std::string &out, std::initializer_list<int> words) {
    for (int w : words) {
        const auto u = static_cast<unsigned short>(static_cast<SHORT>(w));
        out += char(u & 0xFF);
        out += char(u >> 8);
    }
}

// The symbols are designed in pixels of a new job's first view, 1 m a pixel, where the map view's symbol
// scale is 1 x 500 x 5 = 2500 symbol units a pixel (the default map display setting, 100). A symbol thus
// keeps its size on the ground as the view zooms between 0.1 and 1 m a pixel (250 to 2500 units a
// pixel, the range the scale is held to): twice as large at 0.5 m a pixel, ten times at 0.1 m a pixel.
// Every value stays within a 16-bit word.
constexpr int kU = 2500;

// A point symbol's header: the code as code / 10000 and code % 10000.
void Header(std::string &out, int code) {
    AppendWords(out, {0, code / 10000, code % 10000, 0, 0, 0, 0});
}

} // namespace

std::string DefaultWorkPointFile() {
    return CodeFile(kPointCodes);
}

std::string DefaultWorkLineFile() {
    return CodeFile(kLineCodes);
}

std::string DefaultCodeMnemonicFile() {
    CString text;
    for (std::span<const DefaultCode> table :
         {std::span<const DefaultCode>(kPointCodes), std::span<const DefaultCode>(kLineCodes)})
        for (const DefaultCode &c : table)
            text += FormatString(L"%s,%.0f\r\n", c.mnemonic, c.code);
    text += L"END\r\n";
    return platform::ToGbk(text);
}

std::string DefaultPointSymbolFile() {
    // Items: 1 dot, 2 line, 4 rectangle, 5 circle, 9 filled circle; y upwards.
    std::string out;
    Header(out, 131700); // control point: a square with its centre dot
    AppendWords(out, {4, -4 * kU, -4 * kU, 4 * kU, 4 * kU, 0, 0});
    AppendWords(out, {1, 0, 0, 0, 0, 0, 0});
    Header(out, 183100); // spot height: a filled dot
    AppendWords(out, {9, 0, 0, 2 * kU, 0, 0, 0});
    Header(out, 165300); // well: a circle with its centre dot
    AppendWords(out, {5, 0, 0, 5 * kU, 0, 0, 0});
    AppendWords(out, {1, 0, 0, 0, 0, 0, 0});
    Header(out, 175100); // pole: a circle with a filled centre
    AppendWords(out, {5, 0, 0, 4 * kU, 0, 0, 0});
    AppendWords(out, {9, 0, 0, 2 * kU, 0, 0, 0});
    Header(out, 163101); // street lamp: a post with a lamp on top
    AppendWords(out, {2, 0, 0, 0, 6 * kU, 0, 0});
    AppendWords(out, {5, 0, 8 * kU, 2 * kU, 0, 0, 0});
    Header(out, 211100); // tree: a crown on a trunk
    AppendWords(out, {2, 0, 0, 0, 3 * kU, 0, 0});
    AppendWords(out, {5, 0, 6 * kU, 3 * kU, 0, 0, 0});
    AppendWords(out, {-1, 0, 0, 0, 0, 0, 0});
    return out;
}

std::string DefaultLineSymbolFile() {
    // Index 3, the bank: a solid base line with a 4-pixel tick down every 10 pixels.
    std::string out;
    AppendWords(out, {kLineSymbolStartMark + 1, 10 * kU, -10000, 0, 0, 0, 0, 0});
    AppendWords(out, {2, 5 * kU, 0, 0, 0, -4 * kU, 0, 0});
    return out;
}

bool PutDefaultLibraryFiles(const CString &programFolder) {
    const struct {
        const wchar_t *name;
        std::string (*bytes)();
    } files[] = {
        {kWorkPointFile, DefaultWorkPointFile},       {kWorkLineFile, DefaultWorkLineFile},
        {kCodeMnemonicFile, DefaultCodeMnemonicFile}, {kPointSymbolFile, DefaultPointSymbolFile},
        {kLineSymbolFile, DefaultLineSymbolFile},
    };
    bool written = true;
    for (const auto &f : files) {
        const CString path = programFolder + f.name;
        if (platform::FileExists(path))
            continue;
        platform::CreateFolders(programFolder);
        written = platform::SaveFileAtomically(path, f.bytes()) && written;
    }
    return written;
}
