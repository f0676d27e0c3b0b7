// The templates of the storage dialogs, laid out for the 320 × 240 screen: the frame's rows first (status
// with the smoothing count and 停止; name and code; antenna height and its kind; position; precision; point
// class with the mileage), then each package's own rows, then 确定 and 取消.
#include "korvel/record/CPlainPointStoreDlg.h"
#include "korvel/res/KorvelResource.h"
#include "platform/ui/DialogTemplate.h"

#include <vector>

namespace {

using platform::ControlTemplate;
using platform::DialogTemplate;

// Edit is for values the user types, ReadOnly for values the dialog shows, such as the position
// and the two RMS values.
constexpr DWORD Edit = platform::kEditStyle;
constexpr DWORD ReadOnly = platform::kReadOnlyEditStyle;
// Only entries of the list can be chosen, nothing typed. The 60 or 80 given as a combo box's
// height in the templates below includes the opened list, so it may reach over the rows beneath
// although the closed box takes up one row.
constexpr DWORD DropList = CBS_DROPDOWNLIST | WS_VSCROLL;
// The user may also type a text that is not in the list. The 地质 box of IDD_SIWEI_STORE uses this
// style; the other combo boxes here use DropList.
constexpr DWORD DropDown = CBS_DROPDOWN | WS_VSCROLL;
// SS_LEFT wraps text that is too wide onto a second line, and a box 9 units high has no room for
// one, so a longer caption needs a wider box.
constexpr DWORD Label = SS_LEFT;
// WS_GROUP opens a radio group that runs, in control order, up to the next control with WS_GROUP.
// Checking an automatic radio clears the others of its group, so the first radio of a set needs
// this style.
constexpr DWORD FirstRadio = BS_AUTORADIOBUTTON | WS_GROUP;
// Joins the group opened by the FirstRadio before it. Controls without WS_GROUP may stand between
// the two, as the drop list between 地上情况 and 地面情况 does.
constexpr DWORD Radio = BS_AUTORADIOBUTTON;
// In template units. No control reaches beyond x = 178, two short of Width, and the lowest buttons
// end at Row(10) + 11 = 122, two short of Height.
constexpr int Width = 180, Height = 124;

// Top edge of row i, counted from 0: Row(0) = 1, Row(5) = 56, Row(10) = 111. The pitch of 11
// leaves one unit between fields that are 10 high. A label starts one unit lower and is 9 high, so
// it ends level with its field: in row 3 both end at 44.
constexpr int Row(int i) {
    return 1 + 11 * i;
}

// The parts in which the frames differ. Callers fill it by position, so the order of the fields
// matters, and whatever they leave out keeps its default: Frame({L"编 码"}) changes the code label
// but still gets the class radios and the mileage.
struct FrameShape {
    // The box for this caption is 22 units wide. The plain point and construction dialogs put 属性
    // here.
    const wchar_t *codeLabel = L"编码";
    // Caption of the first class radio. The control's id is IDC_STORE_VALID whatever the caption
    // says; IDC_STORE_TERRAIN, the name for 地形点, is the same number, 1314.
    const wchar_t *class0 = L"有效点"; // nullptr: no class radios
    // The mileage takes the right half of row 5, x = 92 to 178. It has to be off where a dialog
    // puts a field of its own there, as the construction dialog does with 高差.
    bool mileage = true;
};

// Builds rows 0 to 4 in full and row 5 as the shape asks. Rows 6 to 9 are left to the package, and
// With puts the buttons in row 10. The ids are the same in every dialog built on the frame, so the
// same code can address these controls in all of them.
std::vector<ControlTemplate> Frame(const FrameShape &shape) {
    // The captions share IDC_LABEL, so a lookup by id cannot single one out. A text that has to be
    // reached at run time needs its own id, as the status and the count have; both start empty.
    std::vector<ControlTemplate> c = {
        {WC_STATIC, L"", IDC_STORE_STATUS, 2, Row(0) + 1, 112, 9, Label},
        {WC_STATIC, L"", IDC_STORE_COUNT, 116, Row(0) + 1, 32, 9, Label},
        {WC_BUTTON, L"停止", IDC_STORE_STOP, 150, Row(0), 28, 10, BS_PUSHBUTTON},
        {WC_STATIC, L"点  名", IDC_LABEL, 2, Row(1) + 1, 22, 9, Label},
        {WC_EDIT, L"", IDC_STORE_NAME, 26, Row(1), 56, 10, Edit},
        {WC_STATIC, shape.codeLabel, IDC_LABEL, 86, Row(1) + 1, 22, 9, Label},
        {WC_EDIT, L"", IDC_STORE_CODE, 110, Row(1), 68, 10, Edit},
        {WC_STATIC, L"天线高", IDC_LABEL, 2, Row(2) + 1, 22, 9, Label},
        {WC_EDIT, L"", IDC_STORE_ANT_HEIGHT, 26, Row(2), 36, 10, Edit},
        {WC_BUTTON, L"直高", IDC_STORE_ANT_VERTICAL, 68, Row(2), 34, 10, FirstRadio},
        {WC_BUTTON, L"斜高", IDC_STORE_ANT_SLANT, 104, Row(2), 34, 10, Radio},
        {WC_BUTTON, L"杆高", IDC_STORE_ANT_POLE, 140, Row(2), 34, 10, Radio},
        {WC_STATIC, L"坐标x", IDC_LABEL, 2, Row(3) + 1, 22, 9, Label},
        {WC_EDIT, L"", IDC_STORE_X, 26, Row(3), 62, 10, ReadOnly},
        {WC_STATIC, L"坐标y", IDC_LABEL, 92, Row(3) + 1, 22, 9, Label},
        {WC_EDIT, L"", IDC_STORE_Y, 116, Row(3), 62, 10, ReadOnly},
        {WC_STATIC, L"坐标h", IDC_LABEL, 2, Row(4) + 1, 22, 9, Label},
        {WC_EDIT, L"", IDC_STORE_H, 26, Row(4), 50, 10, ReadOnly},
        {WC_STATIC, L"RMSH", IDC_LABEL, 80, Row(4) + 1, 20, 9, Label},
        {WC_EDIT, L"", IDC_STORE_RMSH, 100, Row(4), 28, 10, ReadOnly},
        {WC_STATIC, L"RMSV", IDC_LABEL, 130, Row(4) + 1, 20, 9, Label},
        {WC_EDIT, L"", IDC_STORE_RMSV, 150, Row(4), 28, 10, ReadOnly},
    };
    // Both radios or neither. 参考点 alone would have no group start of its own and would fall into
    // the group opened by 直高.
    if (shape.class0) {
        // The new group keeps the point class apart from the antenna kind. In one common group,
        // checking this button would clear 直高, 斜高 or 杆高.
        c.push_back({WC_BUTTON, shape.class0, IDC_STORE_VALID, 2, Row(5), 40, 10, FirstRadio});
        c.push_back({WC_BUTTON, L"参考点", IDC_STORE_REFERENCE, 44, Row(5), 40, 10, Radio});
    }
    // Independent of the radios: IDD_BAIHE_STORE keeps the radios without the mileage, while the
    // construction dialog has neither.
    if (shape.mileage) {
        c.push_back({WC_STATIC, L"里程", IDC_LABEL, 92, Row(5) + 1, 22, 9, Label});
        // Same left edge and width as the y field in row 3, so the two line up.
        c.push_back({WC_EDIT, L"", IDC_STORE_MILEAGE, 116, Row(5), 62, 10, ReadOnly});
    }
    return c;
}

// The row of a feature's width, height (or depth) and angle.
std::vector<ControlTemplate> DimensionRow(int row) {
    // The caller must pass a row that its own controls leave free; both users pass 7 and fill rows
    // 6 and 8 themselves. The 高 label has an id of its own, so its text can be changed at run
    // time. IDD_DAOHENG_STORE places IDC_STORE_WIDTH and IDC_STORE_ANGLE itself, so this row
    // cannot be added there without repeating ids.
    return {
        {WC_STATIC, L"宽", IDC_LABEL, 2, Row(row) + 1, 12, 9, Label},
        {WC_EDIT, L"", IDC_STORE_WIDTH, 16, Row(row), 34, 10, Edit},
        {WC_STATIC, L"高", IDC_STORE_HEIGHT_LABEL, 56, Row(row) + 1, 12, 9, Label},
        {WC_EDIT, L"", IDC_STORE_HEIGHT, 70, Row(row), 34, 10, Edit},
        {WC_STATIC, L"夹角", IDC_LABEL, 110, Row(row) + 1, 18, 9, Label},
        {WC_EDIT, L"", IDC_STORE_ANGLE, 130, Row(row), 48, 10, Edit},
    };
}

// Completes a frame: first the package's own controls, then an optional ready-made row, then the
// two buttons. The frame comes in by value, so the temporary returned by Frame is extended and
// passed on. An empty list for own is valid and gives the frame with its buttons alone.
std::vector<ControlTemplate> With(std::vector<ControlTemplate> c, std::initializer_list<ControlTemplate> own,
                                  const std::vector<ControlTemplate> &more = {}) {
    // List order is not always screen order: with DimensionRow(7) as more, the row 7 controls
    // follow those of row 8. Windows dialogs take tab order and radio groups from the order of the
    // controls, so a radio set must not be split between own and more.
    c.insert(c.end(), own);
    c.insert(c.end(), more.begin(), more.end());
    // The pair spans x = 50 to 130 and is thus centred in the width of 180. IDOK and IDCANCEL are
    // the ids Windows dialogs also use for the Enter and Escape keys.
    c.push_back({WC_BUTTON, L"确定", IDOK, 50, Row(10), 36, 11, BS_DEFPUSHBUTTON});
    c.push_back({WC_BUTTON, L"取消", IDCANCEL, 94, Row(10), 36, 11, BS_PUSHBUTTON});
    return c;
}

// Gives the storage dialogs one size, font and window style, so that a template differs only in
// id, caption and controls. WS_SYSMENU adds the close box to the caption bar.
DialogTemplate Dialog(UINT id, const wchar_t *caption, std::vector<ControlTemplate> controls) {
    return {id,
            caption,
            0,
            0,
            Width,
            Height,
            WS_POPUP | WS_CAPTION | WS_SYSMENU,
            L"System",
            9,
            std::move(controls)};
}

// 自动存储: the shared dialog's controls under this program's numbers.
DialogTemplate AutoStoreDialog() {
    // Written out in full because it shares neither the frame nor the style of Dialog: it is
    // centred, has no WS_SYSMENU, and carries start and stop buttons in place of 确定 and 取消. The
    // rows are 16 units apart, with fields at 6, 22 and 38 and the labels two units lower. The
    // antenna radios form the only group, and the count starts empty.
    return {IDD_KORVEL_AUTO_STORE,
            L"自动存储",
            0,
            0,
            Width,
            Height,
            WS_POPUP | WS_CAPTION | DS_CENTER,
            L"System",
            9,
            {
                {WC_STATIC, L"起始点名:", IDC_LABEL, 8, 8, 40, 10, Label},
                {WC_EDIT, L"", IDC_KAS_START_NAME, 50, 6, 80, 12, Edit},
                {WC_STATIC, L"编    码:", IDC_LABEL, 8, 24, 40, 10, Label},
                {WC_EDIT, L"", IDC_KAS_CODE, 50, 22, 80, 12, Edit},
                {WC_STATIC, L"天 线 高:", IDC_LABEL, 8, 40, 40, 10, Label},
                {WC_EDIT, L"", IDC_KAS_ANT_HEIGHT, 50, 38, 80, 12, Edit},
                {WC_BUTTON, L"直高", IDC_KAS_ANT_VERTICAL, 50, 54, 36, 10, FirstRadio},
                {WC_BUTTON, L"斜高", IDC_KAS_ANT_SLANT, 90, 54, 36, 10, Radio},
                {WC_BUTTON, L"杆高", IDC_KAS_ANT_POLE, 130, 54, 36, 10, Radio},
                {WC_STATIC, L"当前存储个数:", IDC_LABEL, 8, 70, 54, 10, Label},
                {WC_STATIC, L"", IDC_KAS_COUNT, 64, 70, 60, 10, Label},
                {WC_BUTTON, L"开始存储", IDC_KAS_START, 30, 96, 50, 16, BS_PUSHBUTTON},
                {WC_BUTTON, L"停止存储", IDC_KAS_STOP, 100, 96, 50, 16, BS_PUSHBUTTON},
            }};
}

} // namespace

// Builds the twelve templates and registers them together. Seven packages, the plain point dialog
// and the construction dialog go through Frame, With and Dialog; the automatic storage, house and
// deflection dialogs have layouts of their own.
void RegisterStoreDialogs() {
    // Own controls start at row 6, except in the construction dialog, whose shape clears both
    // halves of row 5 for them. The fullest layout is IDD_DAOHENG_STORE: its row 9 ends at 100 +
    // 10 = 110, one unit above the buttons. Control ids such as IDC_STORE_LIST_A return with
    // another meaning in several packages, which works because an id has to be unique only within
    // its dialog. The house and deflection templates skip With, so they place their own 确定 and 取消,
    // in rows 5 and 8.
    const DialogTemplate dialogs[] = {
        AutoStoreDialog(),
        Dialog(IDD_PLAIN_POINT_STORE, L"点存储", With(Frame({L"属性", L"地形点", false}), {})),
        Dialog(IDD_CONSTRUCTION_STORE, L"电力施工存储",
               With(Frame({L"属性", nullptr, false}),
                    {
                        {WC_STATIC, L"平  距", IDC_LABEL, 2, Row(5) + 1, 22, 9, Label},
                        {WC_EDIT, L"", IDC_STORE_DISTANCE, 26, Row(5), 50, 10, Edit},
                        {WC_STATIC, L"高差", IDC_LABEL, 92, Row(5) + 1, 22, 9, Label},
                        {WC_EDIT, L"", IDC_STORE_HEIGHT_DIFF, 116, Row(5), 62, 10, Edit},
                        {WC_STATIC, L"中桩点名:", IDC_LABEL, 2, Row(6) + 1, 36, 9, Label},
                        {WC_EDIT, L"", IDC_STORE_STAKE_NAME, 40, Row(6), 60, 10, ReadOnly},
                    })),
        Dialog(IDD_DAOHENG_STORE, L"电力线勘测存储(zu)",
               With(Frame({}),
                    {
                        {WC_STATIC, L"类型", IDC_LABEL, 2, Row(6) + 1, 18, 9, Label},
                        {WC_COMBOBOX, L"", IDC_STORE_LIST_A, 22, Row(6), 78, 80, DropList},
                        {WC_STATIC, L"杆型", IDC_LABEL, 104, Row(6) + 1, 18, 9, Label},
                        {WC_COMBOBOX, L"", IDC_STORE_POLE_TYPE, 124, Row(6), 54, 80, DropList},
                        {WC_STATIC, L"跨越", IDC_LABEL, 2, Row(7) + 1, 18, 9, Label},
                        {WC_COMBOBOX, L"", IDC_STORE_CROSSING, 22, Row(7), 78, 80, DropList},
                        {WC_STATIC, L"沟路", IDC_LABEL, 104, Row(7) + 1, 18, 9, Label},
                        {WC_COMBOBOX, L"", IDC_STORE_ROAD, 124, Row(7), 54, 80, DropList},
                        {WC_STATIC, L"角度", IDC_STORE_ANGLE_LABEL, 2, Row(8) + 1, 18, 9, Label},
                        {WC_EDIT, L"", IDC_STORE_ANGLE, 22, Row(8), 32, 10, Edit},
                        {WC_BUTTON, L"...", IDC_STORE_DEFLECTION, 56, Row(8), 14, 10, BS_PUSHBUTTON},
                        {WC_STATIC, L"宽度", IDC_STORE_WIDTH_LABEL, 74, Row(8) + 1, 18, 9, Label},
                        {WC_EDIT, L"", IDC_STORE_WIDTH, 94, Row(8), 28, 10, Edit},
                        {WC_STATIC, L"量高", IDC_LABEL, 126, Row(8) + 1, 18, 9, Label},
                        {WC_EDIT, L"", IDC_STORE_MEASURED, 146, Row(8), 32, 10, Edit},
                        {WC_BUTTON, L"1", IDC_STORE_POINT_1, 2, Row(9), 18, 10, FirstRadio},
                        {WC_BUTTON, L"2", IDC_STORE_POINT_2, 22, Row(9), 18, 10, Radio},
                        {WC_BUTTON, L"3", IDC_STORE_POINT_3, 42, Row(9), 18, 10, Radio},
                        {WC_STATIC, L"备注", IDC_LABEL, 66, Row(9) + 1, 18, 9, Label},
                        {WC_EDIT, L"", IDC_STORE_REMARK, 86, Row(9), 92, 10, Edit},
                    })),
        Dialog(IDD_SIWEI_STORE, L"电力勘测存储(思维)",
               With(Frame({}),
                    {
                        {WC_STATIC, L"地物", IDC_LABEL, 2, Row(6) + 1, 18, 9, Label},
                        {WC_COMBOBOX, L"", IDC_STORE_LIST_A, 22, Row(6), 68, 80, DropList},
                        {WC_STATIC, L"地质", IDC_LABEL, 94, Row(6) + 1, 18, 9, Label},
                        {WC_COMBOBOX, L"", IDC_STORE_LIST_B, 114, Row(6), 64, 80, DropDown},
                        {WC_STATIC, L"偏距", IDC_LABEL, 2, Row(8) + 1, 18, 9, Label},
                        {WC_EDIT, L"", IDC_STORE_OFFSET, 22, Row(8), 50, 10, ReadOnly},
                        {WC_STATIC, L"备注", IDC_LABEL, 76, Row(8) + 1, 18, 9, Label},
                        {WC_EDIT, L"", IDC_STORE_REMARK, 96, Row(8), 82, 10, Edit},
                    },
                    DimensionRow(7))),
        Dialog(IDD_HAIZHI_STORE, L"电力线勘测存储(海智)",
               With(Frame({L"编 码"}),
                    {
                        {WC_STATIC, L"杆型", IDC_LABEL, 2, Row(6) + 1, 18, 9, Label},
                        {WC_COMBOBOX, L"", IDC_STORE_POLE_TYPE, 22, Row(6), 68, 60, DropList},
                    })),
        Dialog(IDD_GENERIC_STORE, L"电力线勘测存储(通用)", With(Frame({L"编  码"}), {})),
        Dialog(IDD_SIBEIDA_STORE, L"电力线勘测存储(斯贝达)",
               With(Frame({}),
                    {
                        {WC_STATIC, L"类型", IDC_LABEL, 2, Row(6) + 1, 18, 9, Label},
                        {WC_COMBOBOX, L"", IDC_STORE_SIBEIDA_TYPE, 22, Row(6), 50, 60, DropList},
                        {WC_STATIC, L"量值", IDC_LABEL, 80, Row(6) + 1, 18, 9, Label},
                        {WC_EDIT, L"", IDC_STORE_VALUE, 100, Row(6), 40, 10, Edit},
                        {WC_BUTTON, L"地上情况", IDC_STORE_ABOVE_GROUND, 2, Row(7), 44, 10, FirstRadio},
                        {WC_COMBOBOX, L"", IDC_STORE_LIST_A, 48, Row(7), 90, 80, DropList},
                        {WC_BUTTON, L"地面情况", IDC_STORE_GROUND, 2, Row(8), 44, 10, Radio},
                        {WC_COMBOBOX, L"", IDC_STORE_LIST_B, 48, Row(8), 90, 80, DropList},
                        {WC_STATIC, L"交跨角", IDC_LABEL, 2, Row(9) + 1, 26, 9, Label},
                        {WC_EDIT, L"", IDC_STORE_ANGLE, 30, Row(9), 40, 10, Edit},
                    })),
        Dialog(IDD_XLCAD_STORE, L"电力勘测存储(XLCAD)",
               With(Frame({L"编  码"}),
                    {
                        {WC_STATIC, L"测点类型", IDC_LABEL, 2, Row(6) + 1, 34, 9, Label},
                        {WC_COMBOBOX, L"", IDC_STORE_XLCAD_TYPE, 38, Row(6), 100, 80, DropList},
                        {WC_STATIC, L"地貌", IDC_LABEL, 2, Row(7) + 1, 18, 9, Label},
                        {WC_COMBOBOX, L"", IDC_STORE_LIST_A, 22, Row(7), 54, 80, DropList},
                        {WC_STATIC, L"地质", IDC_LABEL, 80, Row(7) + 1, 18, 9, Label},
                        {WC_COMBOBOX, L"", IDC_STORE_LIST_B, 100, Row(7), 78, 80, DropList},
                        {WC_STATIC, L"量高", IDC_STORE_MEASURED_LABEL, 2, Row(8) + 1, 18, 9, Label},
                        {WC_EDIT, L"", IDC_STORE_MEASURED, 22, Row(8), 40, 10, Edit},
                        {WC_STATIC, L"备注", IDC_LABEL, 66, Row(8) + 1, 18, 9, Label},
                        {WC_EDIT, L"", IDC_STORE_REMARK, 86, Row(8), 92, 10, Edit},
                    })),
        Dialog(IDD_BAIHE_STORE, L"电力勘测存储(百荷)",
               With(Frame({L"编码", L"有效点", false}),
                    {
                        {WC_STATIC, L"测点类型", IDC_LABEL, 2, Row(6) + 1, 34, 9, Label},
                        {WC_COMBOBOX, L"", IDC_STORE_LIST_A, 38, Row(6), 76, 80, DropList},
                        {WC_STATIC, L"点号", IDC_LABEL, 118, Row(6) + 1, 18, 9, Label},
                        {WC_EDIT, L"", IDC_STORE_POINT_NUMBER, 138, Row(6), 40, 10, Edit},
                        {WC_STATIC, L"备注", IDC_LABEL, 2, Row(8) + 1, 18, 9, Label},
                        {WC_EDIT, L"", IDC_STORE_REMARK, 22, Row(8), 156, 10, Edit},
                    },
                    DimensionRow(7))),
        {IDD_HOUSE,
         L"房",
         0,
         0,
         Width,
         Height,
         WS_POPUP | WS_CAPTION | WS_SYSMENU,
         L"System",
         9,
         {
             {WC_STATIC, L"房宽", IDC_LABEL, 2, Row(0) + 1, 40, 9, Label},
             {WC_EDIT, L"", IDC_HOUSE_WIDTH, 44, Row(0), 44, 10, Edit},
             {WC_STATIC, L"房高/房顶点", IDC_LABEL, 92, Row(0) + 1, 44, 9, Label},
             {WC_EDIT, L"", IDC_HOUSE_HEIGHT, 136, Row(0), 42, 10, Edit},
             {WC_STATIC, L"左房长", IDC_LABEL, 2, Row(1) + 1, 40, 9, Label},
             {WC_EDIT, L"", IDC_HOUSE_LEFT, 44, Row(1), 44, 10, Edit},
             {WC_STATIC, L"右房长", IDC_LABEL, 92, Row(1) + 1, 44, 9, Label},
             {WC_EDIT, L"", IDC_HOUSE_RIGHT, 136, Row(1), 42, 10, Edit},
             {WC_STATIC, L"夹角", IDC_LABEL, 2, Row(2) + 1, 40, 9, Label},
             {WC_EDIT, L"", IDC_HOUSE_ANGLE, 44, Row(2), 44, 10, Edit},
             {WC_STATIC, L"方向点点号", IDC_LABEL, 92, Row(2) + 1, 44, 9, Label},
             {WC_EDIT, L"", IDC_HOUSE_DIRECTION, 136, Row(2), 42, 10, Edit},
             {WC_STATIC, L"已知点1", IDC_LABEL, 2, Row(3) + 1, 40, 9, Label},
             {WC_EDIT, L"", IDC_HOUSE_KNOWN_1, 44, Row(3), 44, 10, Edit},
             {WC_STATIC, L"已知点2", IDC_LABEL, 92, Row(3) + 1, 44, 9, Label},
             {WC_EDIT, L"", IDC_HOUSE_KNOWN_2, 136, Row(3), 42, 10, Edit},
             {WC_BUTTON, L"确定", IDOK, 50, Row(5), 36, 11, BS_DEFPUSHBUTTON},
             {WC_BUTTON, L"取消", IDCANCEL, 94, Row(5), 36, 11, BS_PUSHBUTTON},
         }},
        {IDD_DEFLECTION_CALC,
         L"偏角计算",
         0,
         0,
         Width,
         Height,
         WS_POPUP | WS_CAPTION | WS_SYSMENU,
         L"System",
         9,
         {
             {WC_STATIC, L"状态", IDC_LABEL, 2, Row(0) + 1, 18, 9, Label},
             {WC_EDIT, L"", IDC_DEFL_STATUS, 22, Row(0), 60, 10, ReadOnly},
             {WC_STATIC, L"HR", IDC_LABEL, 86, Row(0) + 1, 12, 9, Label},
             {WC_EDIT, L"", IDC_DEFL_HR, 100, Row(0), 30, 10, ReadOnly},
             {WC_STATIC, L"VR", IDC_LABEL, 134, Row(0) + 1, 12, 9, Label},
             {WC_EDIT, L"", IDC_DEFL_VR, 148, Row(0), 30, 10, ReadOnly},
             {WC_STATIC, L"里程", IDC_LABEL, 2, Row(1) + 1, 18, 9, Label},
             {WC_EDIT, L"", IDC_DEFL_MILEAGE, 22, Row(1), 40, 10, ReadOnly},
             {WC_STATIC, L"偏距", IDC_LABEL, 64, Row(1) + 1, 18, 9, Label},
             {WC_EDIT, L"", IDC_DEFL_OFFSET, 84, Row(1), 36, 10, ReadOnly},
             {WC_STATIC, L"时间", IDC_LABEL, 122, Row(1) + 1, 18, 9, Label},
             {WC_EDIT, L"", IDC_DEFL_TIME, 142, Row(1), 36, 10, ReadOnly},
             {WC_BUTTON, L"偏点<未测>", IDC_DEFL_OFFSET_POINT, 2, Row(3), 56, 12, BS_PUSHBUTTON},
             {WC_BUTTON, L"交点<未测>", IDC_DEFL_INTERSECTION, 62, Row(3), 56, 12, BS_PUSHBUTTON},
             {WC_BUTTON, L"计算", IDC_DEFL_COMPUTE, 2, Row(5), 36, 12, BS_PUSHBUTTON},
             {WC_EDIT, L"", IDC_DEFL_RESULT, 42, Row(5), 60, 12, ReadOnly},
             {WC_BUTTON, L"确定", IDOK, 50, Row(8), 36, 11, BS_DEFPUSHBUTTON},
             {WC_BUTTON, L"取消", IDCANCEL, 94, Row(8), 36, 11, BS_PUSHBUTTON},
         }},
    };
    // The array is local and ends with this function. A new dialog needs an entry in it and an IDD
    // number that no other template uses.
    platform::DialogResources::Register(dialogs);
}
