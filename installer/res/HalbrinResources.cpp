/*
 * Holds the installer's strings and dialog templates, draws its picture and icon in code, and
 * registers them with the platform. StartMakingPicture may draw the picture ahead on another
 * thread; RegisterResources collects that result or draws it itself. The two pass it through one
 * static future without a lock, so they belong on the same thread.
 */
#include "installer/res/HalbrinResources.h"

#include "installer/res/HalbrinResource.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/ResourceImages.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <future>
#include <iterator>
#include <system_error>
#include <vector>

namespace halbrin {
namespace {

const platform::StringTableEntry Strings[] = {
    {IDS_ABOUTBOX, L"关于 Halbrin(&A)..."},
};

const platform::DialogTemplate Dialogs[] = {
    {IDD_ABOUTBOX,
     L"关于 Korvel",
     0,
     0,
     150,
     55,
     WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_CENTER,
     L"宋体",
     9,
     {
         {WC_STATIC, L"", IDC_ABOUT_ICON, 11, 14, 20, 20, SS_ICON},
         {WC_STATIC, L"Korvel", IDC_ABOUT_NAME, 40, 10, 100, 8, SS_LEFT},
         {WC_BUTTON, L"确定", IDOK, 93, 34, 50, 14, BS_DEFPUSHBUTTON | WS_GROUP},
     }},
    {IDD_HALBRIN_DIALOG,
     L"Korvel--Korvel安装",
     0,
     0,
     278,
     231,
     WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_CENTER,
     L"宋体",
     9,
     {
         {WC_STATIC, L"", IDC_PICTURE, 0, 0, 277, 177, SS_BITMAP},
         {WC_STATIC, L"当前状态:", IDC_STATUS_CAPTION, 5, 181, 40, 10, SS_LEFT},
         {WC_STATIC, L"", IDC_STATUS, 46, 181, 230, 25, SS_LEFT},
         {PROGRESS_CLASS, L"", IDC_PROGRESS, 2, 212, 186, 16, WS_BORDER},
         {WC_BUTTON, L"安装", IDC_INSTALL, 193, 211, 38, 17, BS_PUSHBUTTON},
         {WC_BUTTON, L"退出", IDC_EXIT, 235, 211, 38, 17, BS_PUSHBUTTON},
     }},
};

// Goes from a (num = 0) towards b (num = den), channel by channel: red from 40 to 190 at 50 of 100
// gives 115. den must not be 0; Picture's row loop ensures this, as either branch runs only when
// its band has a row.
constexpr COLORREF Mix(COLORREF a, COLORREF b, int num, int den) {
    auto part = [&](int x, int y) { return BYTE(x + (y - x) * num / den); };
    return RGB(part(GetRValue(a), GetRValue(b)), part(GetGValue(a), GetGValue(b)),
               part(GetBValue(a), GetBValue(b)));
}

// The picture over the dialog: a power line crossing open country under the sky. Each row is one colour,
// filled straight into the image's pixels.
QImage Picture(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    const int horizon = height * 3 / 4;
    const COLORREF skyTop = RGB(40, 90, 170), skyLow = RGB(190, 215, 240);
    const COLORREF fieldNear = RGB(60, 120, 40), fieldFar = RGB(130, 170, 80), steel = RGB(50, 50, 60);
    // COLORREF keeps red in its lowest byte and QRgb keeps blue there, so the channels are
    // repacked rather than copied.
    const auto rgb = [](COLORREF c) { return qRgb(GetRValue(c), GetGValue(c), GetBValue(c)); };
    for (int y = 0; y < height; ++y) {
        const COLORREF c = y < horizon ? Mix(skyTop, skyLow, y, horizon)
                                       : Mix(fieldFar, fieldNear, y - horizon, height - horizon);
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        std::fill(row, row + width, rgb(c));
    }
    // Clips to the image, since the towers' sizes are partly fixed in pixels: below a width of
    // 224, width / 8 is less than 28 and the left arm starts at a negative x.
    auto plot = [&](int x, int y) {
        if (x >= 0 && x < width && y >= 0 && y < height)
            reinterpret_cast<QRgb *>(image.scanLine(y))[x] = rgb(steel);
    };
    // Three towers, each a narrow A-frame with a cross-arm, and the sagging conductors between them.
    const int towers[] = {width / 8, width / 2, width * 7 / 8};
    const int towerTop = height / 4, armY = towerTop + height / 20;
    for (int tx : towers) {
        for (int y = towerTop; y < horizon + 6; ++y) {
            // The legs part from 0 at the top to 18 pixels each side at the horizon; with a height
            // of 200 (top 50, horizon 150), row 100 gives 50 * 18 / 100 = 9.
            const int spread = (y - towerTop) * 18 / (horizon - towerTop);
            plot(tx - spread, y);
            plot(tx + spread, y);
        }
        for (int x = tx - 28; x <= tx + 28; ++x)
            plot(x, armY);
    }
    for (int span = 0; span + 1 < int(std::size(towers)); ++span)
        for (int end : {-26, 26})
            for (int x = towers[span] + end; x <= towers[span + 1] + end; ++x) {
                // u runs from 0 to 1 between matching arm ends, so 40u(1 - u) is 0 at both towers
                // and sags 10 pixels midway.
                const double u = double(x - towers[span] - end) / (towers[span + 1] - towers[span]);
                plot(x, armY + 1 + int(std::lround(40 * u * (1 - u))));
            }
    return image;
}

// The program icon: a tower on blue.
std::vector<COLORREF> IconPixels(int side) {
    std::vector<COLORREF> pixels(std::size_t(side * side), RGB(30, 80, 160));
    // Nothing is clipped here, so side must leave room for the fixed sizes: at 32 the legs stay
    // within x 7 to 25 and the arm within 6 to 26.
    auto plot = [&](int x, int y) { pixels[std::size_t(y * side + x)] = RGB(255, 220, 60); };
    for (int y = 4; y < side - 3; ++y) {
        const int spread = (y - 4) * 9 / (side - 8);
        plot(side / 2 - spread, y);
        plot(side / 2 + spread, y);
    }
    for (int x = side / 2 - 10; x <= side / 2 + 10; ++x)
        plot(x, 9);
    return pixels;
}

// The picture started by StartMakingPicture, not yet taken.
std::future<QImage> &PictureBeingMade() {
    // Made on first use and returned by reference, so that both callers reach the same future; it
    // is not valid until a picture has been started.
    static std::future<QImage> picture;
    return picture;
}

QImage DialogPicture() {
    // The same 277 by 177 dialog units as the IDC_PICTURE control in Dialogs; change them
    // together, or the picture no longer fits its control.
    const CRect picture = platform::DialogResources::ToPixels(0, 0, 277, 177);
    return Picture(picture.Width(), picture.Height());
}

} // namespace

void StartMakingPicture() {
    try {
        // Replacing a future from std::async waits for its task, so a second call before the
        // picture is taken blocks until the first drawing ends.
        PictureBeingMade() = std::async(std::launch::async, DialogPicture);
    } catch (const std::system_error &) {
        // no thread to be had: RegisterResources makes it
    }
}

void RegisterResources() {
    platform::StringTable::Register(Strings, std::size(Strings));
    platform::DialogResources::Register(Dialogs);
    // Moving the future out leaves the static one empty, so a later call does not take the same
    // result twice. If the bitmap is already registered, the started picture goes unused, but the
    // local future still waits for its thread on return.
    std::future<QImage> started = std::move(PictureBeingMade());
    if (!platform::ResourceImages::HasBitmap(IDB_PICTURE))
        platform::ResourceImages::RegisterBitmapImage(IDB_PICTURE,
                                                      started.valid() ? started.get() : DialogPicture());
    if (!platform::ResourceImages::HasIcon(IDR_MAINFRAME))
        platform::ResourceImages::RegisterIconPixels(IDR_MAINFRAME, 32, 32, IconPixels(32));
}

} // namespace halbrin
