/*
 * Checks how the background image loads a bitmap with its world file and draws a map window from
 * it. MakeBmp turns a BmpSpec into file bytes, which a test writes to the temporary device root
 * beside a world file and loads through LoadWithWorldFile. The two kinds of failure differ: a
 * broken or absent bitmap keeps the previous image, while a world file that is absent or short
 * leaves the object empty. The last test reads the recorded drawing calls instead of pixels.
 */
#include "SymbologyTestSupport.h"

#include "mapmodel/ui/CDib.h"
#include "platform/testing/TempDeviceRoot.h"

namespace {

// Writes the low byte first: 1000 in two bytes becomes E8 03. The string must already be long
// enough, as bytes are replaced and not appended.
void PutLe(std::string &b, std::size_t at, unsigned long long v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        b[at + std::size_t(i)] = char((v >> (8 * i)) & 0xFF);
}

// The defaults describe a sound image, so a broken case changes only the fields it is about. What
// the header states and what is written are separate fields, which lets the two disagree.
struct BmpSpec {
    int width = 4;
    int height = 2;
    int bitCount = 24;
    unsigned clrUsed = 0;
    unsigned colours = 0;   // colour-table entries written
    unsigned sizeImage = 0; // as stated in the header
    long pixelBytes = -1;   // pixel bytes written; -1 for what the rows need
    unsigned headerSize = 40;
    char signature[2] = {'B', 'M'};
};

// A bitmap file laid out by hand: 14-byte file header, 40-byte info header, colour table, pixel rows.
std::string MakeBmp(const BmpSpec &s) {
    // Rows are rounded up to whole groups of 32 bits: 4 pixels of 24 bits are 96 bits, hence 12
    // bytes, and the default 2 rows take 24.
    const long rowBytes = ((long(s.bitCount) * s.width + 31) / 32) * 4;
    const long pixels = s.pixelBytes >= 0 ? s.pixelBytes : rowBytes * s.height;
    std::string b(14 + 40 + 4 * s.colours + std::size_t(pixels), '\0');
    b[0] = s.signature[0];
    b[1] = s.signature[1];
    PutLe(b, 2, b.size(), 4);
    PutLe(b, 10, 14 + 40 + 4 * s.colours, 4);
    // Only the stated size changes; the layout written is that of a 40-byte header whatever the
    // value.
    PutLe(b, 14, s.headerSize, 4);
    PutLe(b, 18, unsigned(s.width), 4);
    PutLe(b, 22, unsigned(s.height), 4);
    PutLe(b, 26, 1, 2);
    PutLe(b, 28, unsigned(s.bitCount), 2);
    PutLe(b, 34, s.sizeImage, 4);
    PutLe(b, 46, s.clrUsed, 4);
    for (std::size_t i = 54 + 4 * s.colours; i < b.size(); ++i)
        b[i] = char(0x40);
    return b;
}

const char kWorld[] = "0.5\r\n0\r\n0\r\n-0.5\r\n1000\r\n2000\r\n";

class BackgroundImage : public SymbologyTest {
protected:
    platform::testing::TempDeviceRoot root;
};

TEST_F(BackgroundImage, LoadsTheBitmapAndItsLowerCaseWorldFile) {
    root.WriteFile("Maps/Site.BMP", MakeBmp({}));
    // The name differs from the bitmap's in its stem as well as its extension, so swapping the
    // extension alone would not give this name.
    root.WriteFile("Maps/site.tfw", kWorld);
    CDib dib;
    EXPECT_TRUE(dib.IsEmpty());
    ASSERT_TRUE(dib.LoadWithWorldFile(L"\\Maps\\Site.BMP"));
    EXPECT_FALSE(dib.IsEmpty());
    EXPECT_EQ(dib.Width(), 4);
    EXPECT_EQ(dib.Height(), 2);
    EXPECT_EQ(dib.PaletteSize(), 0); // 24 bits: no colour table
    EXPECT_DOUBLE_EQ(dib.m_dUpperLeftEast, 1000.0);
    EXPECT_DOUBLE_EQ(dib.m_dUpperLeftNorth, 2000.0);
    EXPECT_DOUBLE_EQ(dib.m_A, 0.5);
    EXPECT_DOUBLE_EQ(dib.m_E, -0.5);
}

// The header's colour count stays 0, which for 8 bits stands for the full 2^8 = 256 entries.
TEST_F(BackgroundImage, EightBitImageWithoutAColourCountHasAFullPalette) {
    BmpSpec s;
    s.bitCount = 8;
    s.colours = 256;
    root.WriteFile("a.bmp", MakeBmp(s));
    root.WriteFile("a.tfw", kWorld);
    CDib dib;
    ASSERT_TRUE(dib.LoadWithWorldFile(L"\\a.bmp"));
    EXPECT_EQ(dib.PaletteSize(), 256);
}

TEST_F(BackgroundImage, WithoutASixLineWorldFileTheObjectIsEmpty) {
    root.WriteFile("good.bmp", MakeBmp({}));
    root.WriteFile("good.tfw", kWorld);
    root.WriteFile("five.bmp", MakeBmp({}));
    root.WriteFile("five.tfw", "0.5\n0\n0\n-0.5\n1000\n");
    root.WriteFile("alone.bmp", MakeBmp({}));
    for (const wchar_t *path : {L"\\five.bmp", L"\\alone.bmp"}) {
        CDib dib;
        // Starting from a loaded image shows that the failed load empties the object, rather than
        // that it was empty all along.
        ASSERT_TRUE(dib.LoadWithWorldFile(L"\\good.bmp"));
        EXPECT_FALSE(dib.LoadWithWorldFile(path));
        EXPECT_TRUE(dib.IsEmpty());
    }
}

TEST_F(BackgroundImage, RefusesBrokenBitmapsAndKeepsThePreviousImage) {
    struct Case {
        const char *what;
        BmpSpec spec;
    };
    std::vector<Case> cases(7);
    cases[0] = {"no BM signature", {}};
    cases[0].spec.signature[0] = 'X';
    cases[1] = {"core header", {}};
    cases[1].spec.headerSize = 12;
    cases[2] = {"pixel rows cut short", {}};
    // The default image needs 24 bytes of pixels, so 10 are too few.
    cases[2].spec.pixelBytes = 10;
    cases[3] = {"stated image size beyond the file", {}};
    cases[3].spec.sizeImage = 4096;
    // The header states fewer pixel bytes than its width and height need: drawing would read past them.
    cases[4] = {"stated image size below the rows", {}};
    // Stated size and file agree on 4 bytes, so only the size worked out from the dimensions, 3000
    // bytes a row and 3000000 in all, reveals the mismatch.
    cases[4].spec.sizeImage = 4;
    cases[4].spec.pixelBytes = 4;
    cases[4].spec.width = 1000;
    cases[4].spec.height = 1000;
    cases[5] = {"width beyond any file", {}};
    // At 24 bits a pixel this width overflows 32-bit arithmetic, so a wrapped row size could look
    // small enough to pass.
    cases[5].spec.width = 0x7FFFFFFF;
    cases[5].spec.pixelBytes = 64;
    cases[6] = {"colour table beyond the file", {}};
    cases[6].spec.bitCount = 8;
    // A colour count of 0 implies 256 entries, or 1024 bytes, while the file holds 2 entries and 8
    // bytes of pixels.
    cases[6].spec.colours = 2;
    root.WriteFile("good.bmp", MakeBmp({}));
    root.WriteFile("good.tfw", kWorld);
    // A good world file stands beside the bad bitmap and the missing one, so a refusal can only
    // come from the bitmap.
    root.WriteFile("bad.tfw", kWorld);
    root.WriteFile("missing.tfw", kWorld);
    for (const Case &c : cases) {
        root.WriteFile("bad.bmp", MakeBmp(c.spec));
        CDib dib;
        ASSERT_TRUE(dib.LoadWithWorldFile(L"\\good.bmp"));
        EXPECT_FALSE(dib.LoadWithWorldFile(L"\\bad.bmp")) << c.what;
        EXPECT_FALSE(dib.IsEmpty()) << c.what;
        EXPECT_EQ(dib.Width(), 4) << c.what;
    }
    CDib dib;
    ASSERT_TRUE(dib.LoadWithWorldFile(L"\\good.bmp"));
    EXPECT_FALSE(dib.LoadWithWorldFile(L"\\missing.bmp"));
    EXPECT_FALSE(dib.IsEmpty());
}

TEST_F(BackgroundImage, PathWithoutBmpExtensionHasNoWorldFile) {
    root.WriteFile("plan.dib", MakeBmp({}));
    root.WriteFile("plan.tfw", kWorld);
    CDib dib;
    EXPECT_FALSE(dib.LoadWithWorldFile(L"\\plan.dib"));
    EXPECT_TRUE(dib.IsEmpty());
}

TEST_F(BackgroundImage, DrawsTheMapWindowsSourcePixelsStretchedIntoTheView) {
    BmpSpec s;
    s.width = 200;
    s.height = 200;
    root.WriteFile("big.bmp", MakeBmp(s));
    root.WriteFile("big.tfw", kWorld);
    CDib dib;
    ASSERT_TRUE(dib.LoadWithWorldFile(L"\\big.bmp"));
    int col = -1, row = -1;
    // Half a metre a pixel: 50 metres east gives column 100, and 50 metres south divided by -0.5
    // gives row 100.
    ASSERT_TRUE(dib.MapToPixel(1050.0, 1950.0, col, row));
    EXPECT_EQ(col, 100);
    EXPECT_EQ(row, 100);
    dib.DrawMapWindow(&r.dc, CRect(0, 0, 240, 320), 1000.0, 2000.0, 1050.0, 1950.0);
    // The window of 50 by 50 metres covers 100 by 100 source pixels, stretched over the whole 240
    // by 320 view; 00cc0020 is SRCCOPY, a plain copy.
    EXPECT_TRUE(r.rec.Contains(L"StretchBlt(0,0,240,320,0,0,100,100,00cc0020)"));
    // A degenerate transform draws nothing.
    dib.m_A = dib.m_E = 0.0;
    // Drops the StretchBlt recorded above, which would otherwise fail the check for no calls.
    r.Clear();
    dib.DrawMapWindow(&r.dc, CRect(0, 0, 240, 320), 1000.0, 2000.0, 1050.0, 1950.0);
    EXPECT_TRUE(r.All().empty());
}

} // namespace
