// Templates of the survey point library and its edit dialog, in dialog units of the handheld's 240 x 320
// screen, and the solution-state pictures drawn for a program that brings none.
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/ResourceImages.h"
#include "points/ui/CSurveyPointEditDlg.h"
#include "points/ui/CSurveyPointLibDlg.h"
#include "points/ui/PointImages.h"

#include <iterator>

namespace {

// The list has LVS_OWNERDATA: it keeps no rows of its own, only a count that has to be set, and
// asks its parent for each text as it draws. After points are added or deleted the count has to be
// set anew. The three SS_ICON controls have no picture in the template; their own ids let code
// give them one, while the captions beside them share IDC_LABEL.
const platform::DialogTemplate kSurveyPointLibDialogs[] = {
    {IDD_SURVEY_POINT_LIB,
     L"测量点管理库",
     0,
     0,
     137,
     176,
     WS_POPUP | WS_CAPTION,
     L"System",
     8,
     {
         {WC_LISTVIEW, L"", IDC_LIB_LIST, 2, 2, 133, 92,
          LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS | WS_BORDER},
         {WC_STATIC, L"点名", IDC_LABEL, 2, 100, 18, 10, SS_LEFT},
         {WC_EDIT, L"", IDC_LIB_NAME, 20, 98, 48, 12, platform::kReadOnlyEditStyle},
         {WC_STATIC, L"编码", IDC_LABEL, 70, 100, 18, 10, SS_LEFT},
         {WC_EDIT, L"", IDC_LIB_CODE, 88, 98, 47, 12, platform::kReadOnlyEditStyle},
         {WC_STATIC, L"X", IDC_LABEL, 2, 114, 18, 10, SS_LEFT},
         {WC_EDIT, L"", IDC_LIB_X, 20, 112, 48, 12, platform::kReadOnlyEditStyle},
         {WC_STATIC, L"Y", IDC_LABEL, 70, 114, 18, 10, SS_LEFT},
         {WC_EDIT, L"", IDC_LIB_Y, 88, 112, 47, 12, platform::kReadOnlyEditStyle},
         {WC_STATIC, L"H(高)", IDC_LABEL, 2, 128, 18, 10, SS_LEFT},
         {WC_EDIT, L"", IDC_LIB_H, 20, 126, 48, 12, platform::kReadOnlyEditStyle},
         {WC_STATIC, L"", IDC_LIB_LEGEND_FIXED, 2, 142, 10, 10, SS_ICON},
         {WC_STATIC, L"固定解", IDC_LABEL, 13, 143, 28, 10, SS_LEFT},
         {WC_STATIC, L"", IDC_LIB_LEGEND_FLOAT, 46, 142, 10, 10, SS_ICON},
         {WC_STATIC, L"浮点解", IDC_LABEL, 57, 143, 28, 10, SS_LEFT},
         {WC_STATIC, L"", IDC_LIB_LEGEND_SINGLE, 90, 142, 10, 10, SS_ICON},
         {WC_STATIC, L"单点解", IDC_LABEL, 101, 143, 28, 10, SS_LEFT},
         {WC_BUTTON, L"编辑", IDC_LIB_EDIT, 20, 156, 44, 16, BS_PUSHBUTTON},
         {WC_BUTTON, L"删除", IDC_LIB_DELETE, 72, 156, 44, 16, BS_PUSHBUTTON},
     }},
    {IDD_SURVEY_POINT_EDIT,
     L"编辑测量点",
     0,
     0,
     120,
     76,
     WS_POPUP | WS_CAPTION | DS_CENTER,
     L"System",
     8,
     {
         {WC_STATIC, L"点  名:", IDC_LABEL, 4, 6, 30, 10, SS_LEFT},
         {WC_EDIT, L"", IDC_EDIT_POINT_NAME, 36, 4, 80, 12, platform::kEditStyle},
         {WC_STATIC, L"属  性:", IDC_LABEL, 4, 22, 30, 10, SS_LEFT},
         {WC_EDIT, L"", IDC_EDIT_POINT_CODE, 36, 20, 80, 12, platform::kEditStyle},
         {WC_STATIC, L"天线高:", IDC_LABEL, 4, 38, 30, 10, SS_LEFT},
         {WC_EDIT, L"", IDC_EDIT_POINT_ANT_HEIGHT, 36, 36, 80, 12, platform::kEditStyle},
         {WC_BUTTON, L"确定", IDOK, 12, 56, 44, 16, BS_DEFPUSHBUTTON},
         {WC_BUTTON, L"取消", IDCANCEL, 64, 56, 44, 16, BS_PUSHBUTTON},
     }},
};

} // namespace

// Has to run before the library is opened, and after a program has registered state pictures of
// its own, since only pictures already there are noticed.
void RegisterSurveyPointLibDialogs() {
    platform::DialogResources::Register(kSurveyPointLibDialogs);
    pointimages::RegisterPointImages();
    // The order has to match pointimages::kStateColours, because one index serves both: 0 fixed, 1
    // float, 2 single. Swapping two ids here would give the legend's captions the wrong colours.
    const UINT icons[] = {IDI_SURVEY_FIXED, IDI_SURVEY_FLOAT, IDI_SURVEY_SINGLE};
    // Each icon is tested by itself, so a program that brings only some of the three keeps those
    // and gets drawn dots for the rest. If IDI_SURVEY_FLOAT alone is present, dots are drawn for
    // index 0 and 2.
    for (int state = 0; state < int(std::size(icons)); ++state)
        if (!platform::ResourceImages::HasIcon(icons[state]))
            platform::ResourceImages::RegisterIconPixels(
                icons[state], pointimages::kImageSize, pointimages::kImageSize,
                pointimages::Dot(pointimages::kStateColours[state]), pointimages::kWhite);
}
