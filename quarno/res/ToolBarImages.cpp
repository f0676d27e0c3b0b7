/*
 * Turns pictures written as rows of characters into pixel arrays and registers them with the
 * platform as bitmap strips and icons. RegisterToolBarImages starts the work: it passes a table of
 * images to RegisterStrip or a single image to RegisterIcon, and both get their pixels from
 * StripPixels, which asks ColourOf for the colour of each character. Tables and palette are
 * constant and the functions keep no state between calls. What does matter is the place of a
 * picture in its table, which fixes its place in the strip, and the first palette entry, which
 * serves as background and as fallback.
 */
#include "quarno/res/ToolBarImages.h"

#include "platform/ui/ResourceImages.h"
#include "quarno/res/QuarnoResource.h"

#include <iterator>
#include <span>
#include <vector>

namespace quarno {
namespace {

// The tool-bar pictures, 16 × 16 each, one character a pixel from the top row down. The characters
// name colours of Palette; '.' is the button face, which the tool bars leave transparent.
struct Image {
    // The rows point to string literals, so an image owns no memory. Each initialiser has to give
    // 16 rows: a row left out would be a null pointer, and StripPixels reads the rows without
    // testing for that. A row may hold fewer than 16 characters, in which case the rest of its
    // pixels keep the button-face colour; characters after the sixteenth are not read.
    const char *rows[ToolBarImageSize];
};

// Pairs one character of the pictures with the colour it is painted in. ColourOf searches these
// pairs, so a new colour needs only a new entry in the table and no change to the code that builds
// the pixels.
struct PaletteEntry {
    // Compared exactly, so upper and lower case are different keys: 'g' is grey and 'G' is green.
    // Each key must be unique, because the search stops at the first match and a later entry with
    // the same key would have no effect.
    char key;
    // Written to the pixel array unchanged. An entry with the same colour as the button face could
    // not be told from the background there, which is why white (255, 255, 255) and grey (128,
    // 128, 128) have to stay different from (192, 192, 192).
    COLORREF colour;
};

constexpr PaletteEntry Palette[] = {
    {'.', RGB(192, 192, 192)}, // button face
    {'k', RGB(0, 0, 0)},       // outline
    {'w', RGB(255, 255, 255)}, // white
    {'g', RGB(128, 128, 128)}, // grey
    {'r', RGB(200, 0, 0)},     // red
    {'b', RGB(0, 0, 200)},     // blue
    {'n', RGB(0, 0, 128)},     // navy
    {'G', RGB(0, 144, 0)},     // green
    {'y', RGB(240, 200, 0)},   // yellow
    {'c', RGB(0, 160, 200)},   // cyan
    {'o', RGB(176, 112, 32)},  // brown
};

// The operation bar: zoom in, zoom out, pan, zoom window, whole map, centre on the position,
// coordinate query, azimuth and distance, undo, redo.
const Image OperationImages[] = {
    {{
        // zoom in
        "......kkkk......",
        "....kkwwwwkk....",
        "...kwwwwwwwwk...",
        "..kwwwwbbwwwwk..",
        "..kwwwwbbwwwwk..",
        ".kwwwbbbbbbwwwk.",
        ".kwwwbbbbbbwwwk.",
        "..kwwwwbbwwwwk..",
        "..kwwwwbbwwwwk..",
        "...kwwwwwwwwkk..",
        "....kkwwwwkkkkk.",
        "......kkkk..kkkk",
        ".............kkk",
        "..............kk",
        "................",
        "................",
    }},
    {{
        // zoom out
        "......kkkk......",
        "....kkwwwwkk....",
        "...kwwwwwwwwk...",
        "..kwwwwwwwwwwk..",
        "..kwwwwwwwwwwk..",
        ".kwwwrrrrrrwwwk.",
        ".kwwwrrrrrrwwwk.",
        "..kwwwwwwwwwwk..",
        "..kwwwwwwwwwwk..",
        "...kwwwwwwwwkk..",
        "....kkwwwwkkkkk.",
        "......kkkk..kkkk",
        ".............kkk",
        "..............kk",
        "................",
        "................",
    }},
    {{
        // pan (hand)
        ".......kk.......",
        "...kk.kwwk......",
        "..kwwkkwwkkk....",
        "..kwwkkwwkwwk...",
        "..kwwkkwwkwwk.k.",
        "...kwwkwwkwwkkwk",
        "...kwwkwwkwwkwwk",
        ".kk.kwwwwwwwkwwk",
        "kwwkkwwwwwwwwwwk",
        "kwwwkwwwwwwwwwk.",
        ".kwwwwwwwwwwwwk.",
        "..kwwwwwwwwwwwk.",
        "...kwwwwwwwwwk..",
        "....kwwwwwwwwk..",
        ".....kwwwwwwk...",
        ".....kkkkkkkk...",
    }},
    {{
        // zoom window
        "k.k.k.k.k.k.k...",
        "................",
        "k...........k...",
        "................",
        "k.....kkkk..k...",
        ".....kwwwwk.....",
        "k...kwwbbwwk....",
        "....kwbbbbwk....",
        "k.k.kwwbbwwkk...",
        ".....kwwwwkkkk..",
        "......kkkk..kkk.",
        ".............kkk",
        "..............kk",
        "................",
        "................",
        "................",
    }},
    {{
        // whole map
        "kkkk........kkkk",
        "kbb..........bbk",
        "kb............bk",
        "k..............k",
        "....GGG.........",
        "...GGGGGG.......",
        "...GGGGGGGG.....",
        "....GGGGGGGGG...",
        ".....GGGGGGGGG..",
        "......GGGGGGG...",
        ".......GGGGG....",
        "k........GG....k",
        "kb............bk",
        "kbb..........bbk",
        "kkkk........kkkk",
        "................",
    }},
    {{
        // centre
        ".......kk.......",
        ".......kk.......",
        ".......kk.......",
        ".....kkkkkk.....",
        "....k..kk..k....",
        "...k...kk...k...",
        "kkkkkkrrrrkkkkkk",
        "kkkkkkrrrrkkkkkk",
        "...k...kk...k...",
        "....k..kk..k....",
        ".....kkkkkk.....",
        ".......kk.......",
        ".......kk.......",
        ".......kk.......",
        "................",
        "................",
    }},
    {{
        // coordinate query
        "..k.............",
        "..k....bbbbb....",
        "kkkkk.bb...bb...",
        "..k.........bb..",
        "..k.........bb..",
        "...........bb...",
        "..........bb....",
        ".........bb.....",
        ".........bb.....",
        ".........bb.....",
        "................",
        ".........bb.....",
        ".........bb.....",
        "................",
        "................",
        "................",
    }},
    {{
        // azimuth distance
        "..r.............",
        ".rrr............",
        "r.r.r...........",
        "..r.............",
        "..r.............",
        "..r......kk.....",
        "..r....kk.......",
        "..r..kk.........",
        "..rkk...........",
        ".kkk............",
        "kkkkk...........",
        ".kkkbbbbbbbbbb..",
        "..k.b........b..",
        "....b........b..",
        "....bbbbbbbbbb..",
        "................",
    }},
    {{
        // undo
        "................",
        "................",
        "....b...........",
        "...bb...........",
        "..bbbbbbbbb.....",
        ".bbbbbbbbbbbb...",
        "..bbb......bbb..",
        "...bb.......bb..",
        "....b........bb.",
        ".............bb.",
        ".............bb.",
        "............bb..",
        "...........bb...",
        ".....bbbbbbb....",
        ".....bbbbbb.....",
        "................",
    }},
    {{
        // redo
        "................",
        "................",
        "...........b....",
        "...........bb...",
        ".....bbbbbbbbb..",
        "...bbbbbbbbbbbb.",
        "..bbb......bbb..",
        "..bb.......bb...",
        ".bb........b....",
        ".bb.............",
        ".bb.............",
        "..bb............",
        "...bb...........",
        "....bbbbbbb.....",
        ".....bbbbbb.....",
        "................",
    }},
};

// The drawing bar: point, polyline, fitted polyline, circle and arc through three points, closed
// polyline, closed fitted polyline, parallelogram, text, select (tools off).
const Image DrawImages[] = {
    {{
        // point
        "................",
        "................",
        "................",
        "................",
        ".......kk.......",
        ".....kkrrkk.....",
        ".....krrrrk.....",
        "....krrrrrrk....",
        "....krrrrrrk....",
        ".....krrrrk.....",
        ".....kkrrkk.....",
        ".......kk.......",
        "................",
        "................",
        "................",
        "................",
    }},
    {{
        // polyline
        "................",
        ".............kkk",
        ".............kbk",
        "............bkkk",
        "...........bb...",
        "..........b.....",
        ".........b......",
        ".kkk....b.......",
        ".kbkb..b........",
        ".kkk.bkkk.......",
        "......kbk.......",
        "......kkk.......",
        "................",
        "................",
        "................",
        "................",
    }},
    {{
        // fitted line
        "................",
        ".............bb.",
        "............b...",
        "...........b....",
        "..........b.....",
        "..........b.....",
        ".........b......",
        ".........b......",
        "........b.......",
        ".......b........",
        "......b.........",
        ".....b..........",
        "..bbb...........",
        ".b..............",
        "................",
        "................",
    }},
    {{
        // circle 3 points
        "................",
        ".....bbbbbb.....",
        "...bb......bb...",
        "..b..........b..",
        ".kkk.........b..",
        ".kbk..........b.",
        ".kkk..........b.",
        "b.............b.",
        "b.............b.",
        "b.............b.",
        ".b...........b..",
        ".b.........kkkb.",
        "..b........kbk..",
        "...bb......kkk..",
        ".....bbkkkb.....",
        ".......kbk......",
    }},
    {{
        // arc 3 points
        "................",
        "................",
        "................",
        "......kkk.......",
        "....bbkbkbb.....",
        "...b..kkk..b....",
        "..b.........b...",
        ".b...........b..",
        ".b...........b..",
        "kkk.........kkk.",
        "kbk.........kbk.",
        "kkk.........kkk.",
        "................",
        "................",
        "................",
        "................",
    }},
    {{
        // closed polyline
        "................",
        "......kkk.......",
        "......kbkbbbb...",
        ".....bkkk...kkk.",
        "....b.......kbk.",
        "...b........kkk.",
        "..b..........b..",
        ".kkk.........b..",
        ".kbk........b...",
        ".kkkb.......b...",
        ".....bb....b....",
        ".......bb.kkk...",
        ".........bkbk...",
        "..........kkk...",
        "................",
        "................",
    }},
    {{
        // closed curve
        "................",
        ".....bbbbbb.....",
        "...bb......bb...",
        "..b..........b..",
        ".b...........b..",
        ".b............b.",
        "..b...........b.",
        "...b..........b.",
        "...b.........b..",
        "..b..........b..",
        ".b..........b...",
        ".b.........b....",
        "..b......bb.....",
        "...bbbbbb.......",
        "................",
        "................",
    }},
    {{
        // parallelogram
        "................",
        "................",
        "................",
        ".....kkkbbbbbkkk",
        ".....kbk....bkbk",
        ".....kkk...b.kkk",
        "....b.....b.....",
        "....b.....b.....",
        "...b.....b......",
        "...b.....b......",
        "..b.....b.......",
        "kkk....b........",
        "kbkbbbb.........",
        "kkk.............",
        "................",
        "................",
    }},
    {{
        // text A
        "................",
        "................",
        ".......kk.......",
        "......kkkk......",
        "......kk.kk.....",
        ".....kk..kk.....",
        ".....kk...kk....",
        "....kk....kk....",
        "....kkkkkkkkk...",
        "...kk......kk...",
        "...kk.......kk..",
        "..kk........kk..",
        ".kkkk......kkkk.",
        "................",
        "................",
        "................",
    }},
    {{
        // select arrow
        "................",
        "...k............",
        "...kk...........",
        "...kwk..........",
        "...kwwk.........",
        "...kwwwk........",
        "...kwwwwk.......",
        "...kwwwwwk......",
        "...kwwwwwwk.....",
        "...kwwwwkkkk....",
        "...kwkwwk.......",
        "...kk.kwwk......",
        "...k..kwwk......",
        ".......kwwk.....",
        ".......kwwk.....",
        "........kk......",
    }},
};

// The editing bar: delete, move, copy, offset, rotate, break, drag a vertex, insert a vertex,
// remove a vertex, take the code of an entity.
const Image EditImages[] = {
    {{
        // delete
        "................",
        ".rr.........rr..",
        ".rrr.......rrr..",
        "..rrr.....rrr...",
        "...rrr...rrr....",
        "....rrr.rrr.....",
        ".....rrrrr......",
        "......rrr.......",
        ".....rrrrr......",
        "....rrr.rrr.....",
        "...rrr...rrr....",
        "..rrr.....rrr...",
        ".rrr.......rrr..",
        ".rr.........rr..",
        "................",
        "................",
    }},
    {{
        // move
        ".......k........",
        "......kkk.......",
        ".....kkkkk......",
        ".......k........",
        ".......k........",
        "..k....k....k...",
        ".kk....k....kk..",
        "kkkkkkkkkkkkkkk.",
        ".kk....k....kk..",
        "..k....k....k...",
        ".......k........",
        ".......k........",
        ".....kkkkk......",
        "......kkk.......",
        ".......k........",
        "................",
    }},
    {{
        // copy
        "................",
        "kkkkkkkkk.......",
        "kwwwwwwwk.......",
        "kwwwwwwwk.......",
        "kwwwwwwwk.......",
        "kwwwwbbbbbbbbb..",
        "kwwwwbwwwwwwwb..",
        "kwwwwbwwwwwwwb..",
        "kwwwwbwwwwwwwb..",
        "kkkkkbwwwwwwwb..",
        ".....bwwwwwwwb..",
        ".....bwwwwwwwb..",
        ".....bwwwwwwwb..",
        ".....bbbbbbbbb..",
        "................",
        "................",
    }},
    {{
        // offset
        "................",
        "..............k.",
        ".............k..",
        "............k...",
        "...........k....",
        "..........k.....",
        ".........k...b..",
        "........k...b...",
        ".......k...b....",
        "......k...b.....",
        ".....k...b......",
        "..r.k...b.......",
        "..rr...b........",
        "rrrrr.b.........",
        "..rr.b..........",
        "..r.b...........",
    }},
    {{
        // rotate
        "................",
        ".....bbbbbb.....",
        "...bb......bb...",
        "..b..........b..",
        ".b............b.",
        ".b.........bbbbb",
        "b...........bbb.",
        "b............b..",
        "b...............",
        "b...............",
        ".b..............",
        ".b...........k..",
        "..b.........k...",
        "...bb......k....",
        ".....bbbbbk.....",
        "................",
    }},
    {{
        // break
        "................",
        "................",
        "................",
        "..............bb",
        "............bb..",
        "..........bb....",
        ".........b......",
        "................",
        "......r...r.....",
        ".......r.r......",
        "........r.......",
        ".......r.r......",
        "......r...r.....",
        "....bb..........",
        "..bb............",
        "bb..............",
    }},
    {{
        // vertex drag
        "................",
        "......rrr.......",
        "......rwr.......",
        ".....brrrb......",
        "....b.....b.....",
        "...b.......b....",
        "..b.........b...",
        "kkk.........kkk.",
        "kbk.........kbk.",
        "kkk.........kkk.",
        "................",
        ".......k........",
        "......kkk.......",
        ".......k........",
        ".......k........",
        ".......k........",
    }},
    {{
        // insert vertex
        "................",
        "................",
        "..........GG....",
        "..........GG....",
        "........GGGGGG..",
        "........GGGGGG..",
        "..........GG....",
        "..........GG....",
        "................",
        "................",
        "kkk...kkk...kkk.",
        "kbkbbbkbkbbbkbk.",
        "kkk...kkk...kkk.",
        "................",
        "................",
        "................",
    }},
    {{
        // delete vertex
        "................",
        "................",
        "................",
        "................",
        "........rrrrrr..",
        "........rrrrrr..",
        "................",
        "................",
        "................",
        "................",
        "kkk...rrr...kkk.",
        "kbkbbbr.rbbbkbk.",
        "kkk...rrr...kkk.",
        "................",
        "................",
        "................",
    }},
    {{
        // take code
        "................",
        "............kk..",
        "...........kkkk.",
        "..........kkkkk.",
        ".........kkkkk..",
        "........kkkk....",
        ".......kwkk.....",
        "......kwwk......",
        ".....kwwk.......",
        "....kwwk........",
        "...kwwk.........",
        "..kbbk..........",
        ".kbbk...........",
        ".kbk............",
        "..k.............",
        "................",
    }},
};

// The receiver bar: new project, open project, calibration wizard, solve the transformation
// parameters, satellites, target point, storage settings, parameters, post-processing.
const Image ReceiverImages[] = {
    {{
        // new project
        "................",
        "..kkkkkkkk......",
        "..kwwwwwwkk.....",
        "..kwwwwwwkwk....",
        "..kwwwwwwkkkk...",
        "..kwwwwwwwwwk...",
        "..kwwwwwwwwwk.y.",
        "..kwwwwwwwwwky.y",
        "..kwwwwwwwwwk.y.",
        "..kwwwwwwwwwk...",
        "..kwwwwwwwwwk...",
        "..kwwwwwwwwwk...",
        "..kwwwwwwwwwk...",
        "..kwwwwwwwwwk...",
        "..kkkkkkkkkkk...",
        "................",
    }},
    {{
        // open project
        "................",
        "................",
        "................",
        ".kkkk...........",
        "kyyyyk..........",
        "kyyyyykkkkkkk...",
        "kyyyyyyyyyyyk...",
        "kyyyykkkkkkkkkk.",
        "kyyyk.oooooooook",
        "kyyyk.ooooooook.",
        "kyyk.oooooooook.",
        "kyyk.ooooooook..",
        "kyk.oooooooook..",
        "kkkkkkkkkkkkk...",
        "................",
        "................",
    }},
    {{
        // calibration wizard
        "................",
        "..........y.....",
        "..........y.....",
        "........yyyyy...",
        "..........y.....",
        ".........k.y....",
        "........kkk.....",
        ".......kkk......",
        "......kkk.......",
        ".....kkk........",
        "....kkk.........",
        "...kkk..........",
        "..kkk...........",
        ".kkk............",
        "..k.............",
        "................",
    }},
    {{
        // solve parameters
        "................",
        ".k..........k...",
        "kkk........kkk..",
        ".k..........k...",
        ".k..........k...",
        ".k..........k...",
        ".k...rr.....k...",
        ".k...rrr....k...",
        ".krrrrrrr...k...",
        ".k...rrr....k...",
        ".k...rr.....k...",
        ".k..........k...",
        ".kkkkkkk....kkkk",
        "................",
        "................",
        "................",
    }},
    {{
        // satellites
        "................",
        "..kkk...........",
        ".kcck...........",
        "kcccck..........",
        "kcccck...k......",
        ".kcck.kkkkk.....",
        "..kkk.kgggk.....",
        ".....kkgggkk....",
        "......kgggk.kkk.",
        "......kkkkkkccck",
        "..........kcccck",
        "..........kcccck",
        "...........kcck.",
        "............kkk.",
        "................",
        "................",
    }},
    {{
        // target point
        "......rrrr......",
        ".....rrrrrr.....",
        ".....rrrrrr.....",
        ".....kkkkkk.....",
        ".......kk.......",
        ".......kk.......",
        ".......kk.......",
        ".......kk.......",
        ".......kk.......",
        ".......kk.......",
        ".......kk.......",
        ".......kk.......",
        ".......kk.......",
        ".....k.kk.k.....",
        "....k..kk..k....",
        "...k...kk...k...",
    }},
    {{
        // storage
        "................",
        ".kkkkkkkkkkkkk..",
        ".knwwwwwwwwwnk..",
        ".knwwwwwwwwwnk..",
        ".knwwwwwwwwwnk..",
        ".knwwwwwwwwwnk..",
        ".knnnnnnnnnnnk..",
        ".knnnnnnnnnnnk..",
        ".knnnkkkkkknnk..",
        ".knnnkwwkkknnk..",
        ".knnnkwwkkknnk..",
        ".knnnkwwkkknnk..",
        "..kkkkkkkkkkkk..",
        "................",
        "................",
        "................",
    }},
    {{
        // view parameters
        "................",
        "..kkkkkkkkkk....",
        "..kwwwwwwwwk....",
        "..kwbbbbbbwk....",
        "..kwwwwwwwwk....",
        "..kwbbbbbbwk....",
        "..kwwwwwwwwk....",
        "..kwbbbbkkkk....",
        "..kwwwwkwwwwk...",
        "..kwbbkwwwwwwk..",
        "..kwwwkwwwwwwk..",
        "..kkkkkwwwwwwk..",
        ".......kwwwwkkk.",
        "........kkkk..kk",
        "...............k",
        "................",
    }},
    {{
        // post processing
        "................",
        ".kkkkkk.........",
        ".kwwwwk.........",
        ".kwbbwk.........",
        ".kwwwwk.........",
        ".kwbbwk.........",
        ".kkkkkk.........",
        "......GG........",
        ".......GG.......",
        "..GGGGGGGG......",
        ".......GG.kkkkkk",
        "......GG..kwwwwk",
        "..........kwrrwk",
        "..........kwwwwk",
        "..........kwrrwk",
        "..........kkkkkk",
    }},
};

// The program's icon: a yellow Q on navy.
const Image ProgramIcon = {{
    "nnnnnnnnnnnnnnnn",
    "nnnnnyyyyyynnnnn",
    "nnnyynnnnnnyynnn",
    "nnynnnnnnnnnnynn",
    "nnynnnnnnnnnnynn",
    "nynnnnnnnnnnnnyn",
    "nynnnnnnnnnnnnyn",
    "nynnnnnnnnnnnnyn",
    "nynnnnnnnnnnnnyn",
    "nynnnnnnnnnnnnyn",
    "nnynnnnnnyynnynn",
    "nnynnnnnnnyyyynn",
    "nnnyynnnnnnyynnn",
    "nnnnnyyyyyynyynn",
    "nnnnnnnnnnnnnyyn",
    "nnnnnnnnnnnnnnnn",
}};

// The command bar's two buttons: the drawing tool (entity properties) and the information bar.
const Image CommandBarImages[] = {
    {{
        // entity properties
        "................",
        ".k..............",
        ".kk.............",
        ".kwk............",
        ".kwwk...........",
        ".kwwwk..........",
        ".kwwwwk.........",
        ".kwwkkk.........",
        ".kkkwwk.bbbbbbb.",
        ".k..kwwkbwwwwwb.",
        ".....kkbwkkkkkb.",
        ".......bwwwwwb..",
        ".......bwkkkwb..",
        ".......bwwwwwb..",
        ".......bbbbbbb..",
        "................",
    }},
    {{
        // information bar
        "................",
        "kkkkkkkkkkkkkkkk",
        "kbbbbbbbbbbbbbbk",
        "kwwwwwwwwwwwwwwk",
        "kwwwwwwwwwwwwwwk",
        "kwwwwwwwwwwwwwwk",
        "kwwwwwwwwwwwwwwk",
        "kwwwwwwwwwwwwwwk",
        "kkkkkkkkkkkkkkkk",
        "kyyyyyyyyyyyyyyk",
        "kykkkyykkkyykkyk",
        "kyyyyyyyyyyyyyyk",
        "kykkyykkkyykkkyk",
        "kyyyyyyyyyyyyyyk",
        "kkkkkkkkkkkkkkkk",
        "................",
    }},
};

// The feature survey bar's own pictures: the line style reversed (two arrows against each other) and the
// fitted curve.
const Image FeatureBarImages[] = {
    {{
        // reverse the line style
        "................",
        "................",
        "....k...........",
        "...kk...........",
        "..kkkkkkkkkkk...",
        "...kk...........",
        "....k...........",
        "................",
        "................",
        "...........r....",
        "...........rr...",
        "...rrrrrrrrrrr..",
        "...........rr...",
        "...........r....",
        "................",
        "................",
    }},
    {{
        // fitted curve
        "................",
        "................",
        "..........bbb...",
        "........bb...b..",
        ".......b......b.",
        "......b.........",
        ".....b..........",
        ".....b..........",
        "....b...........",
        "....b...........",
        "...b............",
        "..b.............",
        ".b..............",
        "................",
        "................",
        "................",
    }},
};

// Finds the colour of one picture character by walking the palette from the front. A full image
// asks for 16 · 16 = 256 characters, so with eleven entries the plain loop makes at most 2816
// comparisons an image.
COLORREF ColourOf(char key) {
    for (const PaletteEntry &p : Palette)
        if (p.key == key)
            return p.colour;
    // A character that is not in the palette counts as button face and raises no error. A 'K'
    // typed for 'k' would therefore leave a gap of colour (192, 192, 192) in an outline, which
    // shows only when the picture is looked at.
    return Palette[0].colour;
}

// The images side by side in one strip, image i at x = 16·i.
std::vector<COLORREF> StripPixels(std::span<const Image> images) {
    // The width of the whole strip, which is also the distance in the array from a pixel to the
    // one below it. Ten images give 10 · 16 = 160, a single icon gives 16, and an empty span gives
    // 0 and with it an empty array.
    const std::size_t width = images.size() * ToolBarImageSize;
    // All pixels start in the button-face colour, so the loops may leave out whatever a short row
    // does not cover. The size is the width times the height of 16: 2560 pixels for ten images,
    // 256 for one.
    std::vector<COLORREF> pixels(width * ToolBarImageSize, Palette[0].colour);
    // Each pass fills a band 16 pixels wide through all 16 lines of the strip. The bands do not
    // overlap, so the order of the passes does not affect the result. The casts of the int
    // constant in the inner loops keep both sides of the comparisons unsigned.
    for (std::size_t i = 0; i < images.size(); ++i)
        for (std::size_t y = 0; y < std::size_t(ToolBarImageSize); ++y) {
            // Row 0 is the top line and goes to the start of the array, so the strip is stored
            // from the top down. In the index below, y * width skips the lines above and i * 16
            // the images to the left: for image 3 of OperationImages, row 4, column 6, it is 4 ·
            // 160 + 3 · 16 + 6 = 694, and the 'k' there makes that pixel black.
            const char *row = images[i].rows[y];
            // The limit on x keeps a row that is too long from running into the band of the next
            // image or, in the last image, into the next line. The test for the terminating zero
            // ends a short row before the reading passes the end of its literal: with 14
            // characters the loop stops at x = 14, and pixels 14 and 15 keep the background.
            for (std::size_t x = 0; x < std::size_t(ToolBarImageSize) && row[x] != '\0'; ++x)
                pixels[y * width + i * ToolBarImageSize + x] = ColourOf(row[x]);
        }
    // The caller receives the array as its own object, and no pixels are copied on the way out.
    // The vector does not carry the width of the strip, so the caller has to work it out again
    // from the number of images.
    return pixels;
}

// Registers a table of images as one bitmap under the given resource id. The span takes its length
// from the array passed in, so adding a picture widens the strip by 16 pixels with no count to
// maintain. A picture inserted before the end moves all later ones one place to the right, and so
// to the next button.
void RegisterStrip(UINT id, std::span<const Image> images) {
    // The size given here has to agree with the array from StripPixels, because both describe the
    // same pixels: nine images give 9 · 16 = 144 by 16, which is 2304 pixels. A change to the
    // layout in one of the two places needs the same change in the other.
    platform::ResourceImages::RegisterBitmapPixels(id, int(images.size()) * ToolBarImageSize,
                                                   ToolBarImageSize, StripPixels(images));
}

// Registers one image as an icon under the given id. It goes through the same conversion as the
// strips, so an icon can share its picture with a tool bar. Only the finished pixels are passed
// on, not a reference to the Image.
void RegisterIcon(UINT id, const Image &image) {
    // A span of length one makes StripPixels build a strip of a single picture, 16 by 16, without
    // first copying the image into an array. The last argument is the same value that '.' is
    // turned into, so it matches the background pixels exactly; taking both from Palette[0] keeps
    // them equal when the colour is changed.
    platform::ResourceImages::RegisterIconPixels(id, ToolBarImageSize, ToolBarImageSize,
                                                 StripPixels(std::span<const Image>(&image, 1)),
                                                 Palette[0].colour);
}

} // namespace

// Registers five strips, then the program's icon, then sixteen icons for the feature survey bar.
// It keeps no note of having run, so a second call builds all the pixels again and registers them
// under the same ids.
void RegisterToolBarImages() {
    // The first six of these ten pictures are used again as icons further down, where they are
    // chosen by index. A picture inserted among them or before them therefore needs new indices in
    // that list as well.
    RegisterStrip(IDR_TOOLBAR_OPERATION, OperationImages);
    RegisterStrip(IDR_TOOLBAR_DRAW, DrawImages);
    // In these pictures 'w' is paint and '.' is a gap: the two sheets of the copy picture are
    // filled with 'w' and stay white, while the '.' around them becomes button face.
    RegisterStrip(IDR_TOOLBAR_EDIT, EditImages);
    // Nine pictures against ten in each of the three tables above, so this strip is 144 pixels
    // wide and not 160. Nothing here compares a table with the number of buttons; a picture left
    // out just makes the strip shorter.
    RegisterStrip(IDR_TOOLBAR_GPS, ReceiverImages);
    // Two pictures make 32 by 16 pixels, with the drawing tool at x = 0 and the information bar at
    // x = 16. Exchanging them in the table would exchange the pictures on the buttons.
    RegisterStrip(IDB_COMMANDBAR, CommandBarImages);
    // This picture is made of 'n' and 'y' alone, without a single '.', so none of its pixels has
    // the button-face colour that RegisterIcon passes along, and the navy square is filled to its
    // corners.
    RegisterIcon(IDR_MAINFRAME, ProgramIcon);
    // The feature survey bar's picture buttons, two icons each; the view's commands show the operation
    // bar's pictures.
    using B = FeatureSurveyBarIds;
    // Lists each picture with the ids it is registered under, so a further button takes one more
    // row and the loop below stays as it is. The length of the array comes from its rows, now
    // eight.
    const struct {
        // Both ids receive the same pixels, so the button's picture is the same under either of
        // them. Giving the second id a look of its own would take a second image in each row.
        UINT first, second;
        // A reference, so a row refers to the constant image and does not copy its 16 pointers. It
        // stays valid because the image tables exist for the whole run of the program. The index
        // counts from 0: OperationImages[4] is the whole map, the fifth picture of its strip.
        const Image &image;
    } icons[] = {
        {B::IDI_REVERSE_STYLE, B::IDI_REVERSE_STYLE_2, FeatureBarImages[0]},
        {B::IDI_FIT_CURVE, B::IDI_FIT_CURVE_2, FeatureBarImages[1]},
        {B::IDI_ZOOM_IN, B::IDI_ZOOM_IN_2, OperationImages[0]},
        {B::IDI_ZOOM_OUT, B::IDI_ZOOM_OUT_2, OperationImages[1]},
        {B::IDI_PAN, B::IDI_PAN_2, OperationImages[2]},
        {B::IDI_ZOOM_WINDOW, B::IDI_ZOOM_WINDOW_2, OperationImages[3]},
        {B::IDI_WHOLE_MAP, B::IDI_WHOLE_MAP_2, OperationImages[4]},
        {B::IDI_CENTRE, B::IDI_CENTRE_2, OperationImages[5]},
    };
    // Eight rows with two ids each make sixteen icons. The pixels are built anew for each id,
    // because RegisterIcon does the conversion itself; at 256 pixels an icon this is little work.
    for (const auto &icon : icons) {
        RegisterIcon(icon.first, icon.image);
        RegisterIcon(icon.second, icon.image);
    }
}

} // namespace quarno
