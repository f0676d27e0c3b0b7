/*
 * Shows the points of a job's point file in a maximized dialog and lets the surveyor edit or
 * delete one. The file's bytes stay in memory beside the offsets of their lines; when the virtual
 * list asks for a cell, its row is mapped to a line, parsed into a one-record cache and turned
 * into text by column, point class and design format. Editing and deleting meet in one routine
 * that reads the file again, finds the line, saves the new file and then brings the record file
 * beside it in step.
 */
#include "korvel/output/CPointViewDlg.h"

#include "korvel/job/PointFile.h"
#include "korvel/output/CRecordEditDlg.h"
#include "korvel/record/DesignCodes.h"
#include "korvel/res/KorvelPictures.h"
#include "korvel/res/KorvelResource.h"
#include "platform/CodePage.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/ui/CBitmap.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CStatic.h"
#include "platform/ui/CWaitCursor.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/ListDispInfo.h"

#include <algorithm>

namespace {

// Positions in the image list that LoadListPictures fills; a change of the order there has to be
// matched here, or rows show the wrong solution.
constexpr int FixedPicture = 2, FloatPicture = 3, SinglePicture = 4;

struct Column {
    const wchar_t *title;
    int width;
};
// Listed in the order of the enum below: the index here is the one InsertColumn gets and RowText
// later switches on. An entry moved in one place alone would put a title over another column's
// texts, and the static_assert compares only the counts.
constexpr Column Columns[] = {
    {L"点名", 80},      {L"点类型", 80},    {L"北坐标", 100}, {L"东坐标", 100}, {L"高程", 80},
    {L"编码", 100},     {L"zu点", 100},     {L"里程", 80},    {L"偏距", 80},    {L"地物", 80},
    {L"杆型|物宽", 80}, {L"角度|物长", 80}, {L"量高", 80},    {L"地质", 80},    {L"备注", 80},
    {L"高差", 80},      {L"天线高", 80},    {L"RMSH", 80},    {L"RMSV", 80},
};
enum {
    ColName,
    ColClass,
    ColX,
    ColY,
    ColH,
    ColCode,
    ColZuType,
    ColMileage,
    ColOffset,
    ColFeature,
    ColPoleOrWidth,
    ColAngle,
    ColMeasured,
    ColGeology,
    ColRemark,
    ColHeightDiff,
    ColAntenna,
    ColRmsh,
    ColRmsv,
    ColumnCount
};
static_assert(std::size(Columns) == ColumnCount);

CString Fixed3(double value) {
    CString text;
    text.Format(L"%.3f", value);
    return text;
}

const wchar_t *ClassText(int pointClass) {
    static const wchar_t *const texts[] = {L"有效点", L"参考点", L"边桩点", L"地形点"};
    return pointClass >= 0 && pointClass < 4 ? texts[pointClass] : L"";
}

CString ZuTypeText(int type) {
    const auto kinds = design::DaohengKinds();
    return type >= 0 && type < int(kinds.size()) ? CString(kinds[std::size_t(type)]) : CString();
}

// The first crossed-object entry whose code is the crossing code ("" when none is).
CString CrossingText(int code) {
    const auto entries = design::DaohengCrossings();
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (design::DaohengCrossCode(int(i)) == code)
            return entries[i];
    return CString();
}

// The pole-type entry of the pole type, counted from 1.
CString PoleTypeText(int poleType) {
    const auto entries = design::DaohengPoleTypes();
    return poleType >= 1 && poleType <= int(entries.size()) ? CString(entries[std::size_t(poleType - 1)])
                                                            : CString();
}

// The first road, river or building entry whose code is the feature code, as "公路--184".
CString FeatureText(int code) {
    const auto entries = design::DaohengRoads();
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (design::DaohengRoadCode(int(i)) == code) {
            CString name = entries[i];
            const int bracket = name.Find(L'(');
            CString text;
            text.Format(L"%s--%d", (bracket < 0 ? name : name.Left(bracket)).GetString(), code);
            return text;
        }
    return CString();
}

// Goes by the exact text of the first read-back field: 10 is fixed, 9 and 8 are float, and any
// other text, an empty one included, is shown as single.
int PictureOf(const CSurveyRecord &r) {
    const CString &solution = r.szReadBack[0];
    if (solution == L"10")
        return FixedPicture;
    if (solution == L"9" || solution == L"8")
        return FloatPicture;
    return SinglePicture;
}

// The texts of one row, by the point's class and design format.
CString RowText(const CSurveyRecord &r, int column) {
    switch (column) {
    case ColName:
        return r.szPointName;
    case ColClass:
        return ClassText(r.nPointClass);
    case ColX:
        return Fixed3(r.dX);
    case ColY:
        return Fixed3(r.dY);
    case ColH:
        return Fixed3(r.dH);
    case ColCode:
        return r.szCode;
    case ColMileage:
        return Fixed3(r.dMileage);
    case ColOffset:
        return Fixed3(r.dOffsetDistance);
    case ColAntenna:
        return Fixed3(r.dAntennaHeight);
    case ColRmsh:
        return r.szReadBack[1];
    case ColRmsv:
        return r.szReadBack[2];
    default:
        break;
    }
    // Points of a class other than 0 show no design fields; class 2 alone adds its height
    // difference. Class 0 goes on to the formats below, none of which fills that column.
    if (r.nPointClass != 0)
        return r.nPointClass == 2 && column == ColHeightDiff ? Fixed3(r.dHeightDiff) : CString();
    const int type = r.nPointType;
    switch (r.nFormatIndex) {
    case 0: // zu
        // The type decides what the shared columns mean. Type 5 with a width of 3.5 gives 3.500
        // under 杆型|物宽, while type 3 with pole type 2 gives the second pole entry there. Types 0 to
        // 2 leave these columns empty.
        switch (column) {
        case ColZuType:
            return ZuTypeText(type);
        case ColFeature:
            return type == 3                ? CrossingText(r.nCrossCode)
                   : type >= 4 && type <= 6 ? FeatureText(r.nFeatureCode)
                                            : CString();
        case ColPoleOrWidth:
            return type == 3                ? PoleTypeText(r.nPoleType)
                   : type >= 4 && type <= 6 ? Fixed3(r.dWidth)
                                            : CString();
        case ColAngle:
            return type > 2 ? Fixed3(r.dAngle) : CString();
        case ColMeasured:
            return type > 2 ? Fixed3(r.dMeasuredHeight) : CString();
        case ColRemark:
            return r.szText1;
        default:
            return CString();
        }
    case 1: // 思维, and 百荷 without the geology
    case 6:
        switch (column) {
        case ColPoleOrWidth:
            return Fixed3(r.dWidth);
        case ColAngle:
            return Fixed3(r.dAngle);
        case ColMeasured:
            return Fixed3(r.dMeasuredHeight);
        case ColGeology:
            return r.nFormatIndex == 1 ? r.szText3 : CString();
        case ColRemark:
            return r.szText1;
        default:
            return CString();
        }
    case 2: // 海智: text 1 holds the pole kind
        return column == ColPoleOrWidth ? r.szText1 : CString();
    default:
        return CString();
    }
}

} // namespace

BEGIN_MESSAGE_MAP(CPointViewDlg, CDialog)
ON_BN_CLICKED(IDC_VIEW_EDIT, OnEdit)
ON_BN_CLICKED(IDC_VIEW_DELETE, OnDelete)
ON_NOTIFY(NM_CLICK, IDC_VIEW_LIST, OnClickList)
ON_NOTIFY(LVN_GETDISPINFO, IDC_VIEW_LIST, OnGetDispInfo)
END_MESSAGE_MAP()

CPointViewDlg::CPointViewDlg(const CString &pointFile, CWnd *parent)
    : CDialog(IDD_POINT_VIEW, parent), m_strPath(pointFile) {}

// DDX_Control ties m_list to its control during the first exchange, which the base OnInitDialog
// runs. That is why OnInitDialog calls the base before it touches the list.
void CPointViewDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Control(dx, IDC_VIEW_LIST, m_list);
    DDX_Text(dx, IDC_VIEW_NAME, m_strName);
    DDX_Text(dx, IDC_VIEW_Y, m_strY);
    DDX_Text(dx, IDC_VIEW_X, m_strX);
    DDX_Text(dx, IDC_VIEW_H, m_strH);
}

BOOL CPointViewDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    ShowWindow(SW_MAXIMIZE);
    for (int i = 0; i < ColumnCount; ++i)
        m_list.InsertColumn(i, Columns[i].title, LVCFMT_CENTER, Columns[i].width);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_TRACKSELECT |
                            LVS_EX_HEADERDRAGDROP);
    korvel::LoadListPictures(m_images);
    m_list.SetImageList(&m_images, LVSIL_SMALL);
    const UINT legends[][2] = {{IDC_VIEW_FIXED_PICTURE, IDB_FIXED_SOLUTION},
                               {IDC_VIEW_FLOAT_PICTURE, IDB_FLOAT_SOLUTION},
                               {IDC_VIEW_SINGLE_PICTURE, IDB_SINGLE_SOLUTION}};
    for (const auto &legend : legends)
        if (auto *picture = dynamic_cast<CStatic *>(GetDlgItem(int(legend[0])))) {
            CBitmap bitmap;
            if (bitmap.LoadBitmap(legend[1]))
                picture->SetBitmap(bitmap);
        }
    UpdateData(FALSE);
    // A job that has no point file yet opens with an empty list and no error message; a file that
    // exists but cannot be read gets the message from ReadRecords.
    if (platform::FileExists(m_strPath)) {
        CWaitCursor wait;
        if (ReadRecords())
            FillList(0);
    }
    return TRUE;
}

bool CPointViewDlg::ReadRecords() {
    std::string bytes;
    if (!platform::ReadWholeFile(m_strPath, bytes)) {
        AfxMessageBox(L"打开文件错误!", MB_OK);
        return false;
    }
    TakeBytes(std::move(bytes));
    return true;
}

// Replaces the bytes, the offsets into them and the cached record together, because an offset or
// record kept from older bytes would belong to another line. FillList has to follow, so that the
// list's count matches the new offsets.
void CPointViewDlg::TakeBytes(std::string bytes) {
    m_bytes = std::move(bytes);
    m_starts.clear();
    // Only the offsets are kept here; a line's text is decoded again when its row is needed.
    // m_readEnd closes the last listed line.
    m_readEnd = korvel::ForEachJobFileLine(
        m_bytes, [this](const CString &, std::size_t start) { m_starts.push_back(start); });
    m_starts.shrink_to_fit();
    m_nRecordRow = -1;
}

// Rows run newest first and m_starts in file order, so the index is mirrored. With starts 0, 20
// and 45 and m_readEnd 70, row 0 is index 2 and covers bytes 45 to 69, and row 2 is index 0 and
// covers 0 to 19. The row is not checked here: callers must pass 0 to RowCount() - 1.
CString CPointViewDlg::RowLine(int row) const {
    CString line;
    const std::size_t at = m_starts.size() - 1 - std::size_t(row);
    const std::size_t next = at + 1 < m_starts.size() ? m_starts[at + 1] : m_readEnd;
    korvel::ReadJobFileLine(m_bytes, m_starts[at], next - 1, line);
    return line;
}

// The list asks for several cells of a row, so one cached record spares parsing the line for each
// of them. The reference points into that cache and the next call for another row overwrites it;
// OnEdit and RewriteLine therefore copy the record before they go on.
const CSurveyRecord &CPointViewDlg::RowRecord(int row) const {
    if (row != m_nRecordRow) {
        m_record = korvel::ParsePointFileLine(RowLine(row));
        m_nRecordRow = row;
    }
    return m_record;
}

// Only the count is set, since the list is virtual and asks OnGetDispInfo for what it draws.
// Without points the four fields are emptied, or they would still show the point just deleted.
void CPointViewDlg::FillList(int selected) {
    m_list.SetItemCount(0);
    m_list.SetItemCount(RowCount());
    if (m_starts.empty()) {
        m_strName.Empty();
        m_strX.Empty();
        m_strY.Empty();
        m_strH.Empty();
        UpdateData(FALSE);
        return;
    }
    // After a deletion the same row number falls on the next older point. If the oldest was
    // deleted, the clamp steps back: row 4 of 5 is removed and clamp(4, 0, 3) selects row 3. The
    // return above keeps the upper bound from being -1.
    const int row = std::clamp(selected, 0, RowCount() - 1);
    m_list.SetItemState(row, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
    m_list.EnsureVisible(row, FALSE);
    ShowRow(row);
}

void CPointViewDlg::ShowRow(int row) {
    m_strName = CellText(row, ColName);
    m_strX = CellText(row, ColX);
    m_strY = CellText(row, ColY);
    m_strH = CellText(row, ColH);
    UpdateData(FALSE);
}

CString CPointViewDlg::CellText(int row, int column) const {
    if (row < 0 || row >= RowCount() || column < 0 || column >= ColumnCount)
        return CString();
    return RowText(RowRecord(row), column);
}

void CPointViewDlg::OnGetDispInfo(NMHDR *hdr, LRESULT *result) {
    LVITEM &item = reinterpret_cast<NMLVDISPINFO *>(hdr)->item;
    const int asked = item.iImage; // a row out of range keeps the picture the list asked with
    AnswerDispInfo(
        hdr, [this](int row, int column) { return CellText(row, column); },
        [this, asked](int row) { return row >= 0 && row < RowCount() ? PictureOf(RowRecord(row)) : asked; });
    *result = 0;
}

// With nothing selected the loop does not run and the fields keep the texts they had.
void CPointViewDlg::OnClickList(NMHDR *, LRESULT *result) {
    for (int row = m_list.GetNextItem(-1, LVNI_SELECTED); row >= 0;
         row = m_list.GetNextItem(row, LVNI_SELECTED))
        ShowRow(row);
    *result = 0;
}

int CPointViewDlg::FirstSelected() const {
    return m_list.GetNextItem(-1, LVNI_SELECTED);
}

void CPointViewDlg::OnEdit() {
    const int row = FirstSelected();
    if (row < 0 || row >= RowCount())
        return;
    CRecordEditDlg dlg(nullptr);
    dlg.m_record = RowRecord(row);
    if (dlg.DoModal() != IDOK)
        return;
    RewriteLine(row, &dlg.m_record);
}

void CPointViewDlg::OnDelete() {
    const int row = FirstSelected();
    if (row < 0 || row >= RowCount())
        return;
    if (platform::ShowMessageBox(L"确实要删除该项吗?", L"", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    RewriteLine(row, nullptr);
}

// Carries out both changes: a replacement takes the place of the row's line, and nullptr leaves
// the line out. The file is read afresh instead of being rebuilt from m_bytes, so points recorded
// since the list was read are not lost. The row must be a listed one.
bool CPointViewDlg::RewriteLine(int row, const CSurveyRecord *replacement) {
    CWaitCursor wait;
    const CSurveyRecord before = RowRecord(row);
    std::string bytes;
    if (!platform::ReadWholeFile(m_strPath, bytes)) {
        AfxMessageBox(L"打开文件错误!", MB_OK);
        return false;
    }
    // The file as it is now: the point is looked for where it was read (counted from the end, as points are
    // only appended), else anywhere.
    const CString original = RowLine(row);
    std::vector<std::size_t> starts;
    const std::size_t readEnd = korvel::ForEachJobFileLine(
        bytes, [&starts](const CString &, std::size_t start) { starts.push_back(start); });
    const auto lineEnd = [&](std::size_t i) { return i + 1 < starts.size() ? starts[i + 1] : readEnd; };
    const auto holdsOriginal = [&](std::size_t i) {
        CString line;
        korvel::ReadJobFileLine(bytes, starts[i], lineEnd(i) - 1, line);
        return line == original;
    };
    std::size_t at = starts.size();
    if (std::size_t(row) < starts.size() && holdsOriginal(starts.size() - 1 - std::size_t(row)))
        at = starts.size() - 1 - std::size_t(row);
    for (std::size_t i = 0; at == starts.size() && i < starts.size(); ++i)
        if (holdsOriginal(i))
            at = i;
    // Stays false when the point is gone or the save fails. The file is then read again below, so
    // that the list does not keep outdated rows; after a successful save TakeBytes has already
    // done that work.
    bool written = false;
    if (at == starts.size()) {
        platform::ShowMessageBox(L"点文件已被修改,该点已不在文件中!", L"提示", MB_OK);
    } else {
        const std::size_t start = starts[at], end = lineEnd(at);
        std::string out;
        // The new line brings its own break, because start to end covers the old one too.
        // Replacing bytes 20 to 44 of a 70-byte file by a 30-byte line gives 75 bytes; deleting
        // them gives 45.
        const std::string line =
            replacement ? platform::ToGbk(korvel::FormatPointFileLine(*replacement)) + "\r\n" : std::string();
        out.reserve(bytes.size() - (end - start) + line.size());
        out.append(bytes, 0, start).append(line).append(bytes, end, std::string::npos);
        std::string().swap(bytes); // the file is held three times at most: as listed, as read and as written
        written = platform::SaveFileAtomically(m_strPath, out);
        // The list takes the new bytes only once they are saved, or it would show a change the
        // file does not have. The record file comes after that, so it is not touched for a change
        // that failed here.
        if (written) {
            TakeBytes(std::move(out)); // what the file now holds
            KeepRecordFileInStep(before, replacement);
        } else {
            platform::ShowMessageBox(L"打开文件失败", L"提示", MB_OK);
        }
    }
    // The list shows the file as it now is.
    if (written || ReadRecords())
        FillList(row);
    return written;
}

// The record file's path is the point file's with the last three characters replaced by blh, so
// the path must end in a three-character extension. A job without a record file needs nothing
// done. The update works on the bytes in memory, and they are saved only when it returns true.
void CPointViewDlg::KeepRecordFileInStep(const CSurveyRecord &original, const CSurveyRecord *replacement) {
    // The outputs that need latitude and longitude read the record file: a point deleted or renamed here
    // must not come back in them under its old name.
    const CString path = m_strPath.Left(m_strPath.GetLength() - 3) + L"blh";
    std::string bytes;
    if (!platform::FileExists(path) || !platform::ReadWholeFile(path, bytes))
        return;
    if (korvel::UpdateRecordFileLine(bytes, original, replacement) &&
        !platform::SaveFileAtomically(path, bytes))
        platform::ShowMessageBox(L"打开文件失败", L"提示", MB_OK);
}

// Registers the template under the id the constructor passes to CDialog. LVS_OWNERDATA makes the
// list ask for its texts through LVN_GETDISPINFO, and LVS_SHOWSELALWAYS keeps the selected row
// marked while a button has the focus. The 退出 button uses IDCANCEL, so the message map has no
// entry for it.
void RegisterPointViewDialog() {
    constexpr DWORD ReadOnly = platform::kReadOnlyEditStyle;
    const platform::DialogTemplate dialogs[] = {
        {IDD_POINT_VIEW,
         L"坐标查看",
         0,
         0,
         181,
         118,
         WS_POPUP | WS_CAPTION | WS_SYSMENU,
         L"System",
         9,
         {
             {WC_LISTVIEW, L"", IDC_VIEW_LIST, 0, 0, 181, 70,
              LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP},
             {WC_STATIC, L"点名:", IDC_LABEL, 2, 74, 18, 9, 0},
             {WC_EDIT, L"", IDC_VIEW_NAME, 20, 73, 68, 11, ReadOnly},
             {WC_STATIC, L"x:", IDC_LABEL, 92, 74, 8, 9, 0},
             {WC_EDIT, L"", IDC_VIEW_X, 100, 73, 79, 11, ReadOnly},
             {WC_STATIC, L"y:", IDC_LABEL, 2, 87, 8, 9, 0},
             {WC_EDIT, L"", IDC_VIEW_Y, 20, 86, 68, 11, ReadOnly},
             {WC_STATIC, L"h:", IDC_LABEL, 92, 87, 8, 9, 0},
             {WC_EDIT, L"", IDC_VIEW_H, 100, 86, 79, 11, ReadOnly},
             {WC_STATIC, L"", IDC_VIEW_FIXED_PICTURE, 2, 103, 10, 10, SS_BITMAP},
             {WC_STATIC, L"固定解", IDC_LABEL, 13, 104, 24, 9, 0},
             {WC_STATIC, L"", IDC_VIEW_FLOAT_PICTURE, 38, 103, 10, 10, SS_BITMAP},
             {WC_STATIC, L"浮点解", IDC_LABEL, 49, 104, 24, 9, 0},
             {WC_STATIC, L"", IDC_VIEW_SINGLE_PICTURE, 74, 103, 10, 10, SS_BITMAP},
             {WC_STATIC, L"单点解", IDC_LABEL, 85, 104, 24, 9, 0},
             {WC_BUTTON, L"编辑", IDC_VIEW_EDIT, 110, 101, 22, 14, BS_PUSHBUTTON | WS_TABSTOP},
             {WC_BUTTON, L"删除", IDC_VIEW_DELETE, 134, 101, 22, 14, BS_PUSHBUTTON | WS_TABSTOP},
             {WC_BUTTON, L"退出", IDCANCEL, 158, 101, 22, 14, BS_PUSHBUTTON | WS_TABSTOP},
         }},
    };
    platform::DialogResources::Register(dialogs);
}
