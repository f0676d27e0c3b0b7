/*
 * Adapts two shared coordinate tools, the space distance and the map conversion, to Korvel. The
 * derived dialogs change little code: their constructors set members that the base classes
 * provide, one message map ties Korvel's own buttons to handlers, and one override names the
 * library file. The two template functions lay out the matching windows, and
 * RegisterKorvelCoordToolDialogs hands them to the platform before either dialog is opened.
 */
#include "korvel/coordsys/KorvelCoordTools.h"

#include "korvel/res/KorvelResource.h"
#include "korvel/screen/LandscapeControls.h"
#include "platform/ui/DialogTemplate.h"

#include <vector>

namespace {

namespace korvel_coord_tools {

// The same file name as the first entry of KorvelCalcFlavour; change both together, or converted
// points and calculated points end up in different files.
constexpr const wchar_t *kPlaneLibrary = L"calcoord.xyh";
constexpr const wchar_t *kStoredText = L"保存成功";
constexpr const wchar_t *kStoreFailedText = L"File Open Error!";

} // namespace korvel_coord_tools

} // namespace

// Routes the three buttons that carry Korvel's numbers; commands not listed here, such as the
// compute button, go on to the map of CSpaceDistDlg.
BEGIN_MESSAGE_MAP(CKorvelSpaceDistDlg, CSpaceDistDlg)
ON_BN_CLICKED(IDC_SD_PICK_START, OnPickStart)
ON_BN_CLICKED(IDC_SD_PICK_END, OnPickEnd)
ON_BN_CLICKED(IDC_SD_SAVE, OnSave)
END_MESSAGE_MAP()

CKorvelSpaceDistDlg::CKorvelSpaceDistDlg(ICoordToolHost &host, CWnd *parent) : CSpaceDistDlg(host, parent) {
    // The template below has fixed rows for latitude, longitude and height and no control for
    // another kind of coordinates.
    m_bKindChoice = false;
    // The pick numbers have to be the same here, in the message map and in the template, or a
    // button would no longer lead to its point.
    m_nPickStartId = IDC_SD_PICK_START;
    m_nPickEndId = IDC_SD_PICK_END;
}

CKorvelMapConvertDlg::CKorvelMapConvertDlg(ICoordToolHost &host, CWnd *parent)
    : CMapConvertDlg(host, parent) {
    // Plain pointers to string literals, which live as long as the program, so the dialog has
    // nothing to copy or free.
    m_pszStoredText = korvel_coord_tools::kStoredText;
    m_pszStoreFailedText = korvel_coord_tools::kStoreFailedText;
}

// Joins folder and name without a separator, so the host's folder has to end in a backslash:
// "Results" would give "Resultscalcoord.xyh".
CString CKorvelMapConvertDlg::PlaneLibraryPath() const {
    return m_host.GetResultFolder() + korvel_coord_tools::kPlaneLibrary;
}

namespace {

namespace korvel_coord_tools {

using korvel::Button;
using korvel::Edit;
using korvel::Label;
using platform::ControlTemplate;
using platform::DialogTemplate;
using platform::kEditStyle;
using platform::kReadOnlyEditStyle;

constexpr DWORD kDialog = korvel::kLandscapeDialog;

DialogTemplate SpaceDistance() {
    using D = CSpaceDistDlg;
    std::vector<ControlTemplate> c;
    // Describes the start and end columns, at 2 and 91, so one loop builds both. The row labels
    // carry numbers of their own instead of IDC_LABEL, which lets the dialog's code reach them;
    // their texts are starting values.
    const struct {
        const wchar_t *title;
        UINT name, pick, first, second, height, firstLabel, secondLabel, heightLabel;
        int left;
    } points[] = {{L"起点:", D::IDC_START_NAME, IDC_SD_PICK_START, D::IDC_START_FIRST, D::IDC_START_SECOND,
                   D::IDC_START_HEIGHT, D::IDC_START_FIRST_LABEL, D::IDC_START_SECOND_LABEL,
                   D::IDC_START_HEIGHT_LABEL, 2},
                  {L"终点:", D::IDC_END_NAME, IDC_SD_PICK_END, D::IDC_END_FIRST, D::IDC_END_SECOND,
                   D::IDC_END_HEIGHT, D::IDC_END_FIRST_LABEL, D::IDC_END_SECOND_LABEL,
                   D::IDC_END_HEIGHT_LABEL, 91}};
    for (const auto &p : points) {
        c.push_back(Label(p.title, p.left + 2, 6, 20));
        c.push_back(Edit(p.name, p.left + 22, 4, 34));
        c.push_back({WC_BUTTON, L"", p.pick, p.left + 58, 3, 28, 14, BS_PUSHBUTTON});
        const struct {
            UINT label, edit;
            const wchar_t *text;
            int top;
        } rows[] = {{p.firstLabel, p.first, L"纬度:", 20},
                    {p.secondLabel, p.second, L"经度:", 34},
                    {p.heightLabel, p.height, L"高程:", 48}};
        for (const auto &r : rows) {
            c.push_back(Label(r.text, p.left + 2, r.top + 2, 22, r.label));
            c.push_back(Edit(r.edit, p.left + 24, r.top, 62));
        }
    }
    c.push_back(Label(L"基线长:", 4, 68, 28));
    c.push_back(Edit(D::IDC_DISTANCE, 34, 66, 80));
    // The last argument of korvel::Button is the style, while the helper of that name in
    // KorvelCalculators.cpp takes a height there.
    c.push_back(Button(L"计算", D::IDC_COMPUTE, 20, 84, 40, BS_DEFPUSHBUTTON));
    c.push_back(Button(L"保存", IDC_SD_SAVE, 70, 84, 40));
    c.push_back(Button(L"退出", IDCANCEL, 120, 84, 40));
    return {D::IDD, L"空间距离计算", 0, 0, 180, 102, kDialog | DS_CENTER, L"System", 9, std::move(c)};
}

DialogTemplate MapConversion() {
    std::vector<ControlTemplate> c;
    c.push_back({WC_BUTTON, L"设置", IDC_LABEL, 2, 0, 176, 33, BS_GROUPBOX});
    const struct {
        const wchar_t *label;
        UINT mm, seconds;
        int top;
    } scales[] = {{L"纬度", IDC_MAP_LAT_SCALE_MM, IDC_MAP_LAT_SCALE_SECONDS, 9},
                  {L"经度", IDC_MAP_LON_SCALE_MM, IDC_MAP_LON_SCALE_SECONDS, 21}};
    // Each row states how many millimetres on the map equal how many seconds. It belongs to the
    // millimetre offset of the same axis further down: at 20 mm = 60 seconds, an offset of 5 mm
    // stands for 15 seconds.
    for (const auto &s : scales) {
        c.push_back(Label(s.label, 6, s.top + 1, 18));
        c.push_back({WC_EDIT, L"", s.mm, 26, s.top, 36, 11, kEditStyle});
        c.push_back(Label(L"毫米 =", 66, s.top + 1, 26));
        c.push_back({WC_EDIT, L"", s.seconds, 94, s.top, 36, 11, kEditStyle});
        c.push_back(Label(L"秒", 134, s.top + 1, 10));
    }
    c.push_back({WC_BUTTON, L"输入", IDC_LABEL, 2, 34, 176, 33, BS_GROUPBOX});
    const struct {
        const wchar_t *label;
        UINT dm, offset;
        int top;
    } inputs[] = {{L"纬度B  度分:", IDC_MAP_LAT_DM, IDC_MAP_LAT_OFFSET_MM, 43},
                  {L"经度L  度分:", IDC_MAP_LON_DM, IDC_MAP_LON_OFFSET_MM, 55}};
    // A position is given as degrees and minutes plus the measured millimetres beyond them, which
    // take the place of the seconds.
    for (const auto &i : inputs) {
        c.push_back(Label(i.label, 6, i.top + 1, 46));
        c.push_back({WC_EDIT, L"", i.dm, 52, i.top, 36, 11, kEditStyle});
        c.push_back(Label(L"秒(毫米):", 92, i.top + 1, 36));
        c.push_back({WC_EDIT, L"", i.offset, 130, i.top, 44, 11, kEditStyle});
    }
    // Three boxes of 33 at 0, 34 and 68 end at 101, and the buttons need 103 to 116 of the 118
    // units. The edits are therefore 11 high and written out in full.
    c.push_back({WC_BUTTON, L"结果", IDC_LABEL, 2, 68, 176, 33, BS_GROUPBOX});
    c.push_back(Label(L"点名:", 6, 78, 20));
    c.push_back({WC_EDIT, L"", IDC_MAP_NAME, 28, 77, 60, 11, kEditStyle});
    c.push_back(Label(L"属性:", 92, 78, 20));
    c.push_back({WC_EDIT, L"", IDC_MAP_ATTRIBUTE, 114, 77, 60, 11, kEditStyle});
    c.push_back(Label(L"坐标x:", 6, 90, 24));
    // Both coordinates use the normal edit style, so a converted value can still be changed by
    // hand before it is stored.
    c.push_back({WC_EDIT, L"", IDC_MAP_X, 30, 89, 58, 11, kEditStyle});
    c.push_back(Label(L"坐标y:", 92, 90, 24));
    c.push_back({WC_EDIT, L"", IDC_MAP_Y, 116, 89, 58, 11, kEditStyle});
    c.push_back({WC_BUTTON, L"转换", IDC_MAP_CONVERT, 20, 103, 40, 13, BS_DEFPUSHBUTTON});
    c.push_back({WC_BUTTON, L"存入坐标库", IDC_MAP_STORE, 66, 103, 56, 13, BS_PUSHBUTTON});
    c.push_back({WC_BUTTON, L"退出", IDCANCEL, 128, 103, 40, 13, BS_PUSHBUTTON});
    return {IDD_MAP_CONVERT, L"地图转换", 0, 0, 180, 118, kDialog, L"System", 9, std::move(c)};
}

} // namespace korvel_coord_tools

} // namespace

// Both templates are built on the first call and kept in the static vector; later calls register
// the same ones again.
void RegisterKorvelCoordToolDialogs() {
    static const std::vector<platform::DialogTemplate> dialogs = {korvel_coord_tools::SpaceDistance(),
                                                                  korvel_coord_tools::MapConversion()};
    platform::DialogResources::Register(dialogs);
}
