/*
 * Draws the point pictures pixel by pixel and registers them as one horizontal strip, so that a
 * program needs no bitmap resource for them. Each shape is made as its own square picture and then
 * copied into its slot of the strip. The slot order is what list image numbers refer to, so it
 * must stay as it is.
 */
#include "points/ui/PointImages.h"

#include "platform/ui/ResourceImages.h"

#include <iterator>

namespace pointimages {

namespace {

// Has to equal kFirstState plus the number of kStateColours (2 + 3), or Put writes outside its
// slot.
constexpr int kPictures = 5;
constexpr int kFirstState = 2;
constexpr COLORREF kKnownColour = RGB(0, 0, 200);
constexpr COLORREF kSourceColour = RGB(200, 0, 0);

// A triangle on its base (a known point's survey mark).
std::vector<COLORREF> Triangle(COLORREF colour) {
    std::vector<COLORREF> pixels(kImageSize * kImageSize, kWhite);
    for (int y = 2; y < 14; ++y) {
        // Widens every second row: 2 pixels at y = 2, 12 pixels (x 2 to 13) at y = 13.
        const int half = (y - 2) / 2 + 1;
        for (int x = 8 - half; x < 8 + half; ++x)
            pixels[y * kImageSize + x] = colour;
    }
    return pixels;
}

// A hollow square with a centre dot (a measured source point).
std::vector<COLORREF> Square(COLORREF colour) {
    std::vector<COLORREF> pixels(kImageSize * kImageSize, kWhite);
    for (int y = 2; y < 14; ++y)
        for (int x = 2; x < 14; ++x)
            if (y < 4 || y >= 12 || x < 4 || x >= 12 || (x >= 7 && x < 9 && y >= 7 && y < 9))
                pixels[y * kImageSize + x] = colour;
    return pixels;
}

void Put(std::vector<COLORREF> &strip, int picture, const std::vector<COLORREF> &pixels) {
    // The strip is stored by whole rows of 80 pixels: picture 2, row 1 starts at 80 + 32 = 112.
    for (int y = 0; y < kImageSize; ++y)
        for (int x = 0; x < kImageSize; ++x)
            strip[std::size_t(y * kPictures * kImageSize + picture * kImageSize + x)] =
                pixels[std::size_t(y * kImageSize + x)];
}

} // namespace

std::vector<COLORREF> Dot(COLORREF colour) {
    std::vector<COLORREF> pixels(kImageSize * kImageSize, kWhite);
    for (int y = 0; y < kImageSize; ++y)
        for (int x = 0; x < kImageSize; ++x) {
            // Doubled distances keep the centre, which lies between pixels 7 and 8, in whole
            // numbers; the limit of 12 is thus a radius of 6 pixels.
            const int dx = 2 * x + 1 - kImageSize;
            const int dy = 2 * y + 1 - kImageSize;
            if (dx * dx + dy * dy <= 12 * 12)
                pixels[std::size_t(y * kImageSize + x)] = colour;
        }
    return pixels;
}

void RegisterPointImages() {
    if (platform::ResourceImages::HasBitmap(kPointImagesBitmap))
        return;
    std::vector<COLORREF> strip(kPictures * kImageSize * kImageSize, kWhite);
    Put(strip, 0, Triangle(kKnownColour));
    Put(strip, 1, Square(kSourceColour));
    for (int state = 0; state < int(std::size(kStateColours)); ++state)
        Put(strip, kFirstState + state, Dot(kStateColours[state]));
    platform::ResourceImages::RegisterBitmapPixels(kPointImagesBitmap, kPictures * kImageSize, kImageSize,
                                                   strip);
}

} // namespace pointimages
