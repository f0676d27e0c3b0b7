// CDib: a georeferenced background image: a Windows bitmap file (".bmp") placed in map coordinates by
// the world file beside it (same name, extension ".tfw", six text lines A, D, B, E, C, F). A map point
// (x = east, y = north) belongs to the pixel position (col, row), counted from the image's upper-left
// corner with rows downwards, where x = A col + B row + C and y = D col + E row + F.
#pragma once

#include "platform/CRect.h"
#include "platform/CString.h"
#include "platform/Types.h"
#include "platform/ui/Gdi.h"

#include <string>
#include <vector>

class CDC;

class CDib {
public:
    CDib() = default;

    // TRUE when no image is loaded.
    BOOL IsEmpty() const { return m_image.empty(); }

    // Loads the bitmap at path (a handheld path) and its world file: the path in lower case with every
    // ".bmp" replaced by ".tfw". TRUE only when both were read. A bitmap that cannot be read (no file, not
    // "BM", not a 40-byte info header, sizes that do not fit the file or the pixel rows) leaves the previous
    // image and transform as they were; a bitmap read without a world file of six lines leaves the object
    // empty.
    BOOL LoadWithWorldFile(const CString &path);
    // The bitmap alone; the same refusals. Replaces the image only when the file is sound.
    BOOL LoadBitmapFile(const std::string &fileBytes);
    // The world file: six numbers on its first six lines; FALSE, transform unchanged, otherwise.
    BOOL ReadWorldFile(const CString &path);

    // Draws the part of the image between the map corners (east1, north1) (upper left) and (east2, north2)
    // (lower right), stretched into dest. Nothing for a degenerate transform (|E A - B D| < 1e-10) or no
    // image; the part of the source beyond the image is clipped by the device.
    void DrawMapWindow(CDC *dc, const CRect &dest, double east1, double north1, double east2,
                       double north2) const;

    // The source pixel position (col, row) of a map point, each truncated toward zero; FALSE for a
    // degenerate transform.
    BOOL MapToPixel(double east, double north, int &col, int &row) const;

    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }
    // Entries of the image's palette (its colour table); 0 for images without one.
    int PaletteSize() const { return int(m_palette.size()); }

    double m_dUpperLeftEast = 0.0;  // the world file's C
    double m_dUpperLeftNorth = 0.0; // the world file's F
    // The world transform, named as in the world file.
    double m_A = 0.0, m_D = 0.0, m_B = 0.0, m_E = 0.0, m_C = 0.0, m_F = 0.0;

private:
    // Takes a copy of packed bytes (info header, colour table, pixels) of colours colour entries.
    void AttachPackedDib(std::vector<BYTE> packed, int colours);
    void Free();

    int m_nWidth = 0;
    int m_nHeight = 0;
    std::vector<BYTE> m_image;    // the packed device-independent bitmap: header, colour table, pixel rows
    std::vector<BYTE> m_drawInfo; // the info header with a colour table for every pixel index
    std::vector<RGBQUAD> m_palette;
    int m_nColourEntries = 0;
};
