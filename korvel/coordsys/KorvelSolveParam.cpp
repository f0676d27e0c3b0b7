/*
 * Fits the shared parameter solution dialog to Korvel: a form with its control numbers and
 * messages, the column titles as strings, and two templates. The form names only the first title's
 * string number, so the titles have to be in the string table before the list is set up.
 * Registration adds the strings, builds the list template, copies the settings template already
 * registered under its number, and then registers both together.
 */
#include "korvel/coordsys/KorvelSolveParam.h"

#include "geodesy/ui/CSolveParamDlg.h"
#include "korvel/res/KorvelResource.h"
#include "platform/StringTable.h"
#include "platform/ui/DialogTemplate.h"

#include <iterator>
#include <vector>

const SolveParamDlgForm &KorvelSolveParamForm() {
    // Positional, in the field order of SolveParamDlgForm. The 0 among the button numbers holds
    // the place of the button Korvel leaves out, so it must not be dropped, or the numbers after
    // it would move up one field.
    static const SolveParamDlgForm form{CSolveParamDlg::IDD,
                                        IDC_KSP_LIST,
                                        IDC_KSP_ADD,
                                        IDC_KSP_DELETE,
                                        IDC_KSP_EDIT,
                                        IDC_KSP_TOGGLE_USE,
                                        IDC_KSP_OPEN,
                                        IDC_KSP_SAVE,
                                        0,
                                        IDC_KSP_SETTINGS,
                                        IDC_KSP_APPLY,
                                        IDC_KSP_CANCEL,
                                        IDS_KSP_COLUMN_FIRST,
                                        L"保存成功",
                                        L"控制点个数为0,确定吗?",
                                        true};
    return form;
}

namespace {

using platform::ControlTemplate;
using platform::DialogTemplate;

// The numbers have to run on without a gap from IDS_KSP_COLUMN_FIRST, in the order of the list's
// columns, since the form passes on only the first.
const platform::StringTableEntry ColumnTitles[] = {
    {IDS_KSP_COLUMN_FIRST, L"点名"},           {IDS_KSP_COLUMN_FIRST + 1, L"已知北坐标"},
    {IDS_KSP_COLUMN_FIRST + 2, L"已知东坐标"}, {IDS_KSP_COLUMN_FIRST + 3, L"已知高程"},
    {IDS_KSP_COLUMN_FIRST + 4, L"原始北坐标"}, {IDS_KSP_COLUMN_FIRST + 5, L"原始东坐标"},
    {IDS_KSP_COLUMN_FIRST + 6, L"原始高程"},   {IDS_KSP_COLUMN_FIRST + 7, L"水平精度"},
    {IDS_KSP_COLUMN_FIRST + 8, L"高程精度"},   {IDS_KSP_COLUMN_FIRST + 9, L"使用水平"},
    {IDS_KSP_COLUMN_FIRST + 10, L"使用高程"},
};

// The list over two rows of buttons, all within the landscape screen.
DialogTemplate SolveTemplate() {
    std::vector<ControlTemplate> c;
    c.push_back({WC_LISTVIEW, L"", IDC_KSP_LIST, 1, 1, 178, 92, LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER});
    const struct {
        const wchar_t *text;
        UINT id;
    } buttons[] = {{L"增加", IDC_KSP_ADD},          {L"删除", IDC_KSP_DELETE}, {L"编辑", IDC_KSP_EDIT},
                   {L"On/Off", IDC_KSP_TOGGLE_USE}, {L"打开", IDC_KSP_OPEN},   {L"保存", IDC_KSP_SAVE},
                   {L"设置", IDC_KSP_SETTINGS},     {L"应用", IDC_KSP_APPLY},  {L"取消", IDC_KSP_CANCEL}};
    // Five buttons to a row, 36 units apart. The eighth, i = 7, falls in row 1, column 2, at x =
    // 73 and y = 110; the second row ends at 124, exactly the height of the dialog, so a third row
    // would not fit.
    for (int i = 0; i < int(std::size(buttons)); ++i) {
        const int row = i / 5, column = i % 5;
        // The casts are needed because a value chosen at run time may not be narrowed to DWORD
        // inside a braced list.
        c.push_back({WC_BUTTON, buttons[i].text, buttons[i].id, 1 + column * 36, 95 + row * 15, 34, 14,
                     buttons[i].id == IDC_KSP_APPLY ? DWORD(BS_DEFPUSHBUTTON) : DWORD(BS_PUSHBUTTON)});
    }
    return {CSolveParamDlg::IDD,   L"求转换参数", 0, 0,           180, 124,
            WS_POPUP | WS_CAPTION, L"System",     9, std::move(c)};
}

} // namespace

void RegisterKorvelSolveParamDialogs() {
    // Added to the program's table: registering would drop Korvel's other strings.
    platform::StringTable::Add(ColumnTitles, int(std::size(ColumnTitles)));
    std::vector<DialogTemplate> dialogs{SolveTemplate()};
    // The settings as the shared template lays them out, under Korvel's caption.
    if (const DialogTemplate *settings = platform::DialogResources::Find(CSolveSettingsDlg::IDD)) {
        // Copied, so that the caption is changed in Korvel's own template and not in the
        // registered one.
        DialogTemplate own = *settings;
        own.caption = L"求转换参数设置";
        dialogs.push_back(std::move(own));
    }
    platform::DialogResources::Register(dialogs);
}
