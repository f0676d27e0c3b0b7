// Templates of the receiver information dialogs, in dialog units of the handheld's 240 x 320 screen.
#include "receiver/ui/ReceiverInfoDialogs.h"

#include "platform/ui/DialogTemplate.h"
#include "platform/ui/ResourceImages.h"
#include "receiver/ui/CInfoPositionPage.h"
#include "receiver/ui/CInfoReceiverPage.h"
#include "receiver/ui/CInfoRefPointPage.h"
#include "receiver/ui/CInfoSatListPage.h"
#include "receiver/ui/CInfoSkyPlotPage.h"
#include "receiver/ui/CReceiverInfoDlg.h"
#include "receiver/ui/CRefPointDlg.h"

#include <vector>

namespace {

// Label and value rows of the information pages.
constexpr int kLabelX = 2;
// Values end at 34 + 96 = 130, inside the 133-unit page width; labels get the 32 units between
// kLabelX and here.
constexpr int kValueX = 34;
constexpr int kValueWidth = 96;
constexpr int kRowHeight = 10;

// Fixed captions all share IDC_LABEL, so one of them cannot be looked up by its id; text that
// changes at run time needs Value instead.
platform::ControlTemplate Label(const wchar_t *text, int x, int y, int cx) {
    return {WC_STATIC, text, IDC_LABEL, x, y, cx, kRowHeight, SS_LEFT};
}
// Starts empty under its own id, by which the page can reach it to set the text.
platform::ControlTemplate Value(UINT id, int x, int y, int cx) {
    return {WC_STATIC, L"", id, x, y, cx, kRowHeight, SS_LEFT};
}

// Eight full-width rows start at y = 2 and step by 13, which puts the paired rows at 106 and 119.
// The last one ends at 129, within the page height of 140, so one more row would not fit.
std::vector<platform::ControlTemplate> PositionControls() {
    struct Row {
        const wchar_t *label;
        UINT id;
    };
    const Row rows[] = {
        {L"时间:", IDC_POS_TIME},    {L"经度:", IDC_POS_LON},     {L"纬度:", IDC_POS_LAT},
        {L"椭球高:", IDC_POS_HGT},   {L"北(X):", IDC_POS_GRID_X}, {L"东(Y):", IDC_POS_GRID_Y},
        {L"高(H):", IDC_POS_GRID_H}, {L"状态:", IDC_POS_STATUS},
    };
    constexpr int kStep = 13;
    std::vector<platform::ControlTemplate> controls;
    int y = 2;
    for (const Row &row : rows) {
        controls.push_back(Label(row.label, kLabelX, y, kValueX - kLabelX));
        controls.push_back(Value(row.id, kValueX, y, kValueWidth));
        y += kStep;
    }
    // Two short values a row.
    const Row pairs[] = {{L"卫星:", IDC_POS_SATELLITES},
                         {L"PDOP:", IDC_POS_PDOP},
                         {L"HRMS:", IDC_POS_HRMS},
                         {L"VRMS:", IDC_POS_VRMS}};
    // Takes two entries a pass and reads i + 1, so the table must keep an even number of entries
    // and the bound must match it. The left pair spans 2 to 64, the right pair 66 to 130.
    for (int i = 0; i < 4; i += 2) {
        controls.push_back(Label(pairs[i].label, kLabelX, y, 24));
        controls.push_back(Value(pairs[i].id, 26, y, 38));
        controls.push_back(Label(pairs[i + 1].label, 66, y, 24));
        controls.push_back(Value(pairs[i + 1].id, 90, y, 40));
        y += kStep;
    }
    return controls;
}

// One line control for each id, in array order. Fifteen lines at a step of 9 put the last at 2 +
// 14 * 9 = 128, ending at 136 of the page's 140 units; a sixteenth would overrun it.
std::vector<platform::ControlTemplate> ReceiverPageControls() {
    constexpr int kStep = 9;
    std::vector<platform::ControlTemplate> controls;
    int y = 2;
    for (UINT id : kInfoReceiverLineIds) {
        controls.push_back({WC_STATIC, L"", id, kLabelX, y, 128, 8, SS_LEFT});
        y += kStep;
    }
    return controls;
}

// Fifteen rows again end at 136 of 140 units, so a new row needs a smaller step or a taller page.
std::vector<platform::ControlTemplate> RefPointPageControls() {
    struct Row {
        const wchar_t *label;
        UINT id;
    };
    const Row rows[] = {
        {L"纬度:", IDC_REF_BASE_LAT},
        {L"经度:", IDC_REF_BASE_LON},
        {L"椭球高:", IDC_REF_BASE_HGT},
        {L"北(X):", IDC_REF_BASE_X},
        {L"东(Y):", IDC_REF_BASE_Y},
        {L"高(H):", IDC_REF_BASE_H},
        {L"已知北坐标(X):", IDC_REF_KNOWN_X},
        {L"已知东坐标(Y):", IDC_REF_KNOWN_Y},
        {L"已知高程(H):", IDC_REF_KNOWN_H},
        {L"空间距离:", IDC_REF_SPACE_DISTANCE},
        {L"平面距离:", IDC_REF_PLANE_DISTANCE},
        {L"方位角:", IDC_REF_BASE_AZIMUTH},
        {nullptr, IDC_REF_DISTANCE},
        {L"参考点方位角:", IDC_REF_AZIMUTH},
        {L"差分格式(ID):", IDC_REF_BASE_TYPE},
    };
    // Values start at 2 + 56 = 58 and are 130 - 58 = 72 wide.
    constexpr int kStep = 9, kLabelWidth = 56, kX = kLabelX + kLabelWidth;
    std::vector<platform::ControlTemplate> controls;
    int y = 2;
    for (const Row &row : rows) {
        // A null label marks the one row whose caption is a check box, so the user can switch it;
        // its value control is still added below like the others.
        if (row.label)
            controls.push_back({WC_STATIC, row.label, IDC_LABEL, kLabelX, y, kLabelWidth, 8, SS_LEFT});
        else
            controls.push_back(
                {WC_BUTTON, L"参考点距离:", IDC_REF_CHECK, kLabelX, y, kLabelWidth, 8, BS_AUTOCHECKBOX});
        controls.push_back({WC_STATIC, L"", row.id, kX, y, 130 - kX, 8, SS_LEFT});
        y += kStep;
    }
    return controls;
}

// The tab control is 155 high and the pages are 140, which leaves 15 units for the tab strip.
// Built once on the first call; Dialogs copies it into its list.
const platform::DialogTemplate &InfoDialog() {
    static const platform::DialogTemplate dialog{
        IDD_RECEIVER_INFO,
        L"信息提示",
        0,
        0,
        137,
        172,
        WS_POPUP | WS_CAPTION,
        L"System",
        8,
        {
            {WC_TABCONTROL, L"", IDC_INFO_TABS, 0, 0, 137, 155, 0},
            {WC_BUTTON, L"确定", IDOK, 46, 157, 44, 14, BS_DEFPUSHBUTTON},
        }};
    return dialog;
}

// The five pages are captionless WS_CHILD windows of one common size, so they can take each
// other's place inside the tab control. The reference-point dialog is a popup with its own caption
// and buttons.
std::vector<platform::DialogTemplate> Dialogs() {
    constexpr int kPageWidth = 133, kPageHeight = 140;
    return {
        InfoDialog(),
        {IDD_INFO_POSITION, L"", 0, 0, kPageWidth, kPageHeight, WS_CHILD, L"System", 8, PositionControls()},
        {IDD_INFO_SKYPLOT, L"", 0, 0, kPageWidth, kPageHeight, WS_CHILD, L"System", 8, {}},
        {IDD_INFO_SATLIST,
         L"",
         0,
         0,
         kPageWidth,
         kPageHeight,
         WS_CHILD,
         L"System",
         8,
         {{WC_LISTVIEW, L"", IDC_INFO_SAT_LIST, 0, 0, 131, 138, LVS_REPORT | LVS_SINGLESEL | WS_BORDER}}},
        {IDD_INFO_REFPOINT, L"", 0, 0, kPageWidth, kPageHeight, WS_CHILD, L"System", 8,
         RefPointPageControls()},
        {IDD_INFO_RECEIVER, L"", 0, 0, kPageWidth, kPageHeight, WS_CHILD, L"System", 8,
         ReceiverPageControls()},
        {IDD_REF_POINT,
         L"参考点坐标",
         0,
         0,
         130,
         118,
         WS_POPUP | WS_CAPTION,
         L"System",
         8,
         {
             {WC_STATIC, L"点  名:", IDC_LABEL, 4, 5, 30, 10, SS_LEFT},
             {WC_EDIT, L"", IDC_REF_POINT_NAME, 36, 3, 54, 12, platform::kEditStyle},
             {WC_BUTTON, L"", IDC_REF_PICK_MAP, 94, 2, 16, 14, BS_PUSHBUTTON},
             {WC_BUTTON, L"", IDC_REF_PICK_LIBRARY, 111, 2, 16, 14, BS_PUSHBUTTON},
             {WC_STATIC, L"北坐标:", IDC_LABEL, 4, 21, 30, 10, SS_LEFT},
             {WC_EDIT, L"", IDC_REF_POINT_NORTH, 36, 19, 90, 12, platform::kEditStyle},
             {WC_STATIC, L"东坐标:", IDC_LABEL, 4, 37, 30, 10, SS_LEFT},
             {WC_EDIT, L"", IDC_REF_POINT_EAST, 36, 35, 90, 12, platform::kEditStyle},
             {WC_STATIC, L"高  程:", IDC_LABEL, 4, 53, 30, 10, SS_LEFT},
             {WC_EDIT, L"", IDC_REF_POINT_HEIGHT, 36, 51, 90, 12, platform::kEditStyle},
             {WC_STATIC, L"选择参考点后,系统实时显示当前点\r\n到参考点的距离和方位角。", IDC_LABEL, 4, 68,
              122, 24, SS_LEFT},
             {WC_BUTTON, L"确定", IDOK, 16, 98, 44, 14, BS_DEFPUSHBUTTON},
             {WC_BUTTON, L"取消", IDCANCEL, 70, 98, 44, 14, BS_PUSHBUTTON},
         }},
    };
}

// ---- Pictures: drawn here so the dialogs look right without the program's own resource files ----------

constexpr COLORREF kWhite = RGB(255, 255, 255);
// Satellites in use get a strong colour, the others a grey or pale one, so the two states differ
// at a glance for both systems.
constexpr COLORREF kGpsUsedColour = RGB(0, 160, 0);
constexpr COLORREF kGpsColour = RGB(128, 128, 128);
constexpr COLORREF kGlonassUsedColour = RGB(0, 0, 208);
constexpr COLORREF kGlonassColour = RGB(144, 144, 208);

// A satellite seen from the side: a square body between two solar panels, on white.
std::vector<COLORREF> SatellitePixels(int side, COLORREF colour) {
    std::vector<COLORREF> pixels(std::size_t(side * side), kWhite);
    // For side 16 the body is 6 wide and starts at 5, covering 5 to 10 both ways, and the panels
    // cover rows 6 to 9. Integer division rounds down, so at side 20 the picture is not quite
    // symmetrical.
    const int body = side * 3 / 8, bodyLeft = (side - body) / 2, panelTop = side * 3 / 8,
              panelBottom = side * 5 / 8;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const bool inBody = x >= bodyLeft && x < bodyLeft + body && y >= bodyLeft && y < bodyLeft + body;
            // The two x limits leave one blank column on each side of the body: at side 16,
            // columns 4 and 11 stay white and the panels fill 0 to 3 and 12 to 15.
            const bool inPanel =
                y >= panelTop && y < panelBottom && (x < bodyLeft - 1 || x > bodyLeft + body);
            if (inBody || inPanel)
                pixels[std::size_t(y * side + x)] = colour;
        }
    return pixels;
}

// A bitmap already registered under the id is kept, so a program's own picture wins if it was
// registered earlier.
void RegisterBitmapOnce(UINT id, int width, int height, const std::vector<COLORREF> &pixels) {
    if (!platform::ResourceImages::HasBitmap(id))
        platform::ResourceImages::RegisterBitmapPixels(id, width, height, pixels);
}

// A 28 x 22 button picture: a framed sheet (the library) or a cross-hair (the map).
std::vector<COLORREF> ButtonIconPixels(bool crossHair) {
    constexpr int kW = 28, kH = 22;
    std::vector<COLORREF> pixels(std::size_t(kW * kH), kWhite);
    for (int y = 3; y < kH - 3; ++y)
        for (int x = 6; x < kW - 6; ++x) {
            // The frame runs along rows 3 and 18 and columns 6 and 21, the outermost pixels the
            // loops visit.
            const bool edge = y == 3 || y == kH - 4 || x == 6 || x == kW - 7;
            // The cross-hair lies on column 14 and row 11. The sheet's text lines fall on rows 5,
            // 9, 13 and 17, from column 9 to 18, clear of the frame.
            const bool mark = crossHair ? (x == kW / 2 || y == kH / 2) : (y % 4 == 1 && x > 8 && x < kW - 9);
            if (edge || mark)
                pixels[std::size_t(y * kW + x)] = RGB(0, 96, 0);
        }
    return pixels;
}

// The sizes must agree with those noted beside the ids in ReceiverResource.h; only the bitmap for
// a GPS satellite in use is 20 x 20.
void RegisterPictures() {
    RegisterBitmapOnce(IDB_SAT_GPS_USED, 20, 20, SatellitePixels(20, kGpsUsedColour));
    RegisterBitmapOnce(IDB_SAT_GPS, 16, 16, SatellitePixels(16, kGpsColour));
    RegisterBitmapOnce(IDB_SAT_GLONASS_USED, 16, 16, SatellitePixels(16, kGlonassUsedColour));
    RegisterBitmapOnce(IDB_SAT_GLONASS, 16, 16, SatellitePixels(16, kGlonassColour));
    // The list's strip: GPS, then GLONASS.
    const std::vector<COLORREF> gps = SatellitePixels(16, kGpsUsedColour),
                                glonass = SatellitePixels(16, kGlonassUsedColour);
    // Both 16 x 16 pictures share rows of 32 pixels, so the strip is indexed with a stride of 32
    // and the sources with 16. GLONASS pixel x = 3, y = 2 is read from 35 and lands at 2 * 32 + 16
    // + 3 = 83.
    std::vector<COLORREF> strip(32 * 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            strip[std::size_t(y * 32 + x)] = gps[std::size_t(y * 16 + x)];
            strip[std::size_t(y * 32 + 16 + x)] = glonass[std::size_t(y * 16 + x)];
        }
    RegisterBitmapOnce(IDB_SAT_LIST_IMAGES, 32, 16, strip);
    const UINT icons[] = {IDI_REF_PICK_LIBRARY, IDI_REF_PICK_MAP};
    // The order of the icons array matters: index 1, the map button, gets the cross-hair and index
    // 0 the sheet.
    for (int i = 0; i < 2; ++i)
        if (!platform::ResourceImages::HasIcon(icons[i]))
            platform::ResourceImages::RegisterIconPixels(icons[i], 28, 22, ButtonIconPixels(i == 1), kWhite);
}

} // namespace

// Call this before any of these dialogs is created, but after the program has registered its own
// pictures, since the drawn ones only fill ids that are still free. The static list is built on
// the first call and lives until the program ends.
void RegisterReceiverInfoDialogs() {
    static const std::vector<platform::DialogTemplate> dialogs = Dialogs();
    platform::DialogResources::Register(dialogs);
    RegisterPictures();
}
