#include "mapmodel/ui/CDib.h"

#include "platform/CArchive.h"
#include "platform/CMemFile.h"
#include "platform/FileSystem.h"
#include "platform/Numbers.h"
#include "platform/Utf8.h"
#include "platform/ui/CDC.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr DWORD kInfoHeaderSize = 40;
constexpr WORD kBitmapSignature = 0x4D42; // "BM"
constexpr int kWorldFileLines = 6;
constexpr double kMinDeterminant = 1e-10;

// The fields of the bitmap's file and information headers that loading needs.
struct BitmapHeaders {
    WORD signature = 0;
    DWORD infoSize = 0;
    LONG width = 0;
    LONG height = 0;
    WORD bitCount = 0;
    DWORD compression = 0;
    DWORD sizeImage = 0;
    DWORD clrUsed = 0;
};

// Reads both headers from the start of bytes, which hold at least their 54 bytes.
BitmapHeaders ReadHeaders(std::string_view bytes) {
    CMemFileView file(bytes);
    CArchive ar(&file, CArchive::load, int(kFileHeaderSize + kInfoHeaderSize));
    BitmapHeaders h;
    DWORD fileSize = 0, offBits = 0;
    WORD reserved = 0, planes = 0;
    LONG xPelsPerMeter = 0, yPelsPerMeter = 0;
    ar >> h.signature >> fileSize >> reserved >> reserved >> offBits;
    ar >> h.infoSize >> h.width >> h.height >> planes >> h.bitCount >> h.compression >> h.sizeImage >>
        xPelsPerMeter >> yPelsPerMeter >> h.clrUsed;
    return h;
}

// The bits per pixel of a packed image (its information header first).
WORD PackedBitCount(const std::vector<BYTE> &packed) {
    CMemFileView file(std::string_view(reinterpret_cast<const char *>(packed.data()), packed.size()));
    file.Seek(14, CFile::begin);
    CArchive ar(&file, CArchive::load, 16);
    WORD bitCount = 0;
    ar >> bitCount;
    return bitCount;
}

// Colour entries of the colour table: biClrUsed modulo 65536, or for biClrUsed 0 the full table of 1, 4
// and 8 bits per pixel.
int ColourEntries(DWORD clrUsed, int bitCount) {
    if (clrUsed != 0)
        return int(clrUsed % 65536);
    switch (bitCount) {
    case 1:
        return 2;
    case 4:
        return 16;
    case 8:
        return 256;
    default:
        return 0;
    }
}

} // namespace

void CDib::Free() {
    m_image.clear();
    m_drawInfo.clear();
    m_palette.clear();
    m_nColourEntries = 0;
}

BOOL CDib::LoadBitmapFile(const std::string &fileBytes) {
    if (fileBytes.size() < kFileHeaderSize + kInfoHeaderSize)
        return FALSE;
    const BitmapHeaders h = ReadHeaders(fileBytes);
    if (h.signature != kBitmapSignature || h.infoSize != kInfoHeaderSize)
        return FALSE;
    const std::string_view rest = std::string_view(fileBytes).substr(kFileHeaderSize);
    const LONG width = h.width;
    const LONG height = h.height;
    const int bitCount = h.bitCount;
    const DWORD compression = h.compression;
    DWORD clrUsed = h.clrUsed;
    DWORD sizeImage = h.sizeImage;
    if (clrUsed == 0)
        clrUsed = bitCount == 24 || bitCount >= 32 ? 0 : DWORD(1) << (bitCount & 31);
    if (width <= 0 || height == 0 || bitCount == 0)
        return FALSE;
    // The rows the image's pixels need, computed wide; a size beyond even that is no image.
    const long long absHeight = height < 0 ? -(long long)height : height;
    const long long rowBytes = ((long long)bitCount * width + 31) / 32 * 4;
    if (absHeight > std::numeric_limits<long long>::max() / rowBytes)
        return FALSE;
    const long long needed = rowBytes * absHeight;
    if (sizeImage == 0)
        sizeImage = DWORD(needed);
    const int colours = ColourEntries(clrUsed, bitCount);
    const long long packed = (long long)kInfoHeaderSize + 4LL * colours + sizeImage;
    // Sizes that do not match the file: the header promises more than was read, or fewer pixel bytes than
    // its own width and height need. Either would make the drawing read past the image.
    if (width <= 0 || height == 0 || bitCount == 0 || needed <= 0 || packed > (long long)rest.size() ||
        (compression == BI_RGB && (long long)sizeImage < needed))
        return FALSE;
    m_nWidth = int(width);
    m_nHeight = int(height);
    AttachPackedDib(std::vector<BYTE>(rest.begin(), rest.begin() + std::ptrdiff_t(packed)), colours);
    return TRUE;
}

void CDib::AttachPackedDib(std::vector<BYTE> packed, int colours) {
    m_image = std::move(packed);
    m_nColourEntries = colours;
    m_palette.assign(std::size_t(colours), RGBQUAD{});
    if (colours > 0)
        std::memcpy(m_palette.data(), m_image.data() + kInfoHeaderSize, 4 * std::size_t(colours));
    // The header handed to the device carries a colour table of every index the pixels can hold, so that
    // an index beyond a short table reads black instead of the bytes after it.
    const int bitCount = PackedBitCount(m_image);
    const std::size_t indices = bitCount >= 1 && bitCount <= 8 ? std::size_t(1) << bitCount : 0;
    m_drawInfo.assign(kInfoHeaderSize + 4 * std::max(indices, std::size_t(1)), 0);
    std::memcpy(m_drawInfo.data(), m_image.data(), kInfoHeaderSize);
    // A 24-bit image has no table at all (and no palette to copy from).
    if (const std::size_t copied = std::min(indices, m_palette.size()))
        std::memcpy(m_drawInfo.data() + kInfoHeaderSize, m_palette.data(), 4 * copied);
}

BOOL CDib::ReadWorldFile(const CString &path) {
    std::string bytes;
    if (!platform::ReadWholeFile(path, bytes))
        return FALSE;
    // A world file saved as UTF-8 with its mark holds the same six numbers.
    std::string_view text = bytes;
    platform::TakeUtf8Mark(text);
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t lf = text.find('\n', start);
        const std::size_t end = lf == std::string_view::npos ? text.size() : lf;
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    if (int(lines.size()) < kWorldFileLines)
        return FALSE;
    // Each of the six lines is one number, blanks (and the carriage return) around it aside. A line that is
    // not ("1000 m", "2000,5", an empty line) would place the image somewhere else than its file says: such
    // a file is not read, as one of fewer lines.
    double values[kWorldFileLines] = {};
    for (int i = 0; i < kWorldFileLines; ++i)
        if (!platform::ParseDouble(lines[std::size_t(i)], values[i]))
            return FALSE;
    double *const targets[kWorldFileLines] = {&m_A, &m_D, &m_B, &m_E, &m_C, &m_F};
    for (int i = 0; i < kWorldFileLines; ++i)
        *targets[i] = values[i];
    m_dUpperLeftEast = m_C;
    m_dUpperLeftNorth = m_F;
    return TRUE;
}

BOOL CDib::LoadWithWorldFile(const CString &path) {
    std::string bytes;
    if (!platform::ReadWholeFile(path, bytes))
        return FALSE;
    if (!LoadBitmapFile(bytes))
        return FALSE;
    CString world = path;
    world.MakeLower();
    if (world.Replace(L".bmp", L".tfw") == 0 || !ReadWorldFile(world)) {
        Free();
        return FALSE;
    }
    return TRUE;
}

BOOL CDib::MapToPixel(double east, double north, int &col, int &row) const {
    const double det = m_E * m_A - m_B * m_D;
    if (std::fabs(det) < kMinDeterminant)
        return FALSE;
    col = int(((east - m_C) * m_E - (north - m_F) * m_B) / det);
    row = int(((north - m_F) * m_A - (east - m_C) * m_D) / det);
    return TRUE;
}

void CDib::DrawMapWindow(CDC *dc, const CRect &dest, double east1, double north1, double east2,
                         double north2) const {
    int c1 = 0, r1 = 0, c2 = 0, r2 = 0;
    if (!MapToPixel(east1, north1, c1, r1) || !MapToPixel(east2, north2, c2, r2) || IsEmpty())
        return;
    const auto *info = reinterpret_cast<const BITMAPINFO *>(m_drawInfo.data());
    const BYTE *bits = m_image.data() + kInfoHeaderSize + 4 * std::size_t(m_nColourEntries);
    // The device's StretchDIBits counts the source's rows from the image's top row.
    dc->StretchDIBits(dest.left, dest.top, dest.Width(), dest.Height(), c1, r1, c2 - c1, r2 - r1, bits, info,
                      DIB_RGB_COLORS, SRCCOPY);
}
