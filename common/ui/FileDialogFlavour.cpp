/*
 * Keeps two constant sets of control ids and texts for the file dialogs, and a pointer to the one
 * in use. Registering takes its flavour as an argument and does not look at that pointer, so a
 * program has to pass the same flavour to both calls. Otherwise the templates carry other ids than
 * the ones the current flavour reports.
 */
#include "common/ui/FileDialogFlavour.h"

#include "platform/MessageBox.h"
#include "platform/ui/CTreeCtrl.h"
#include "platform/ui/DialogTemplate.h"

namespace common {
namespace {

// clang-format off
const FileDialogFlavour Quarno{1011, 1000, 1011, 1025, 1389,
                               L"请选择文件!", nullptr, MB_OK,
                               L"文件名为空", L"文件已存在,是否覆盖?", L"提示"};
// The values follow the struct's field order, with no names to catch a swap. Both trees may share
// id 1001 because they sit in different dialogs. The closing true selects the landscape layout.
const FileDialogFlavour Korvel{1001, 1000, 1001, 1004, 1041,
                               L"未选择任何文件，请先选择文件!", L"信息提示", MB_OK | MB_ICONINFORMATION,
                               L"文件名不能为空，请重新输入!", L"该文件已存在，要覆盖此文件吗?", L"信息提示",
                               true};

// clang-format on
const FileDialogFlavour *g_flavour = &Quarno;

// TVS_SHOWSELALWAYS keeps the chosen file marked while the focus is in an edit field or on a
// button.
constexpr DWORD TreeStyle = TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS | WS_BORDER;
// ES_AUTOHSCROLL lets a path longer than the field be typed.
constexpr DWORD EditStyle = ES_AUTOHSCROLL | WS_BORDER;

} // namespace

const FileDialogFlavour &QuarnoFileDialogs() {
    return Quarno;
}
const FileDialogFlavour &KorvelFileDialogs() {
    return Korvel;
}
// Only the address is kept, so the flavour must outlive its use; a temporary would leave the
// pointer dangling.
void SetFileDialogFlavour(const FileDialogFlavour &flavour) {
    g_flavour = &flavour;
}
const FileDialogFlavour &GetFileDialogFlavour() {
    return *g_flavour;
}

// The tables are built on each call, not static, because their control ids come from the argument.
void RegisterFileDialogTemplates(const FileDialogFlavour &f) {
    // clang-format off
    if (f.landscape) {
        // The tree ends at 132 and the buttons start at 136. The save tree is 16 units shorter and
        // ends at 100, which leaves room for the name row at 104.
        const platform::DialogTemplate dialogs[] = {
            {IDD_FILE_OPEN, L"打开", 0, 0, 180, 120, WS_POPUP | WS_CAPTION | WS_SYSMENU, L"System", 8,
             {
                 {WC_STATIC, L"打开", IDC_LABEL, 2, 3, 22, 10, SS_LEFT},
                 {WC_EDIT, L"", f.openPathEdit, 26, 2, 152, 12, EditStyle},
                 {WC_TREEVIEW, L"", f.openTree, 2, 16, 130, 100, TreeStyle},
                 {WC_BUTTON, L"确定", IDOK, 136, 18, 42, 14, BS_DEFPUSHBUTTON},
                 {WC_BUTTON, L"取消", IDCANCEL, 136, 36, 42, 14, BS_PUSHBUTTON},
             }},
            {IDD_FILE_SAVE, L"保存", 0, 0, 180, 120, WS_POPUP | WS_CAPTION | WS_SYSMENU, L"System", 8,
             {
                 {WC_STATIC, L"路径", IDC_LABEL, 2, 3, 22, 10, SS_LEFT},
                 {WC_EDIT, L"", f.savePathEdit, 26, 2, 152, 12, EditStyle},
                 {WC_TREEVIEW, L"", f.saveTree, 2, 16, 130, 84, TreeStyle},
                 {WC_STATIC, L"保存文件名", IDC_LABEL, 2, 105, 44, 10, SS_LEFT},
                 {WC_EDIT, L"", f.saveNameEdit, 48, 104, 84, 12, EditStyle},
                 {WC_BUTTON, L"确定", IDOK, 136, 18, 42, 14, BS_DEFPUSHBUTTON},
                 {WC_BUTTON, L"取消", IDCANCEL, 136, 36, 42, 14, BS_PUSHBUTTON},
             }},
        };
        platform::DialogResources::Register(dialogs);
        // Both layouts use the same two dialog ids, so only one of them may be registered.
        return;
    }
    // Here the buttons lie below, at 140. The open tree ends at 136; the save tree ends at 120,
    // above the name row at 124.
    const platform::DialogTemplate dialogs[] = {
        {IDD_FILE_OPEN, L"打开", 0, 0, 135, 156, WS_POPUP | WS_CAPTION | WS_SYSMENU, L"System", 8,
         {
             {WC_STATIC, L"打开", IDC_LABEL, 2, 3, 22, 10, SS_LEFT},
             {WC_EDIT, L"", f.openPathEdit, 26, 2, 107, 12, EditStyle},
             {WC_TREEVIEW, L"", f.openTree, 2, 16, 131, 120, TreeStyle},
             {WC_BUTTON, L"确定", IDOK, 18, 140, 44, 14, BS_DEFPUSHBUTTON},
             {WC_BUTTON, L"取消", IDCANCEL, 72, 140, 44, 14, BS_PUSHBUTTON},
         }},
        {IDD_FILE_SAVE, L"保存", 0, 0, 135, 156, WS_POPUP | WS_CAPTION | WS_SYSMENU, L"System", 8,
         {
             {WC_STATIC, L"路径", IDC_LABEL, 2, 3, 22, 10, SS_LEFT},
             {WC_EDIT, L"", f.savePathEdit, 26, 2, 107, 12, EditStyle},
             {WC_TREEVIEW, L"", f.saveTree, 2, 16, 131, 104, TreeStyle},
             {WC_STATIC, L"保存文件名", IDC_LABEL, 2, 125, 44, 10, SS_LEFT},
             {WC_EDIT, L"", f.saveNameEdit, 48, 124, 85, 12, EditStyle},
             {WC_BUTTON, L"确定", IDOK, 18, 140, 44, 14, BS_DEFPUSHBUTTON},
             {WC_BUTTON, L"取消", IDCANCEL, 72, 140, 44, 14, BS_PUSHBUTTON},
         }},
    };
    // clang-format on
    platform::DialogResources::Register(dialogs);
}

} // namespace common
