/*
 * Lists the survey points of one file, newest first, and rewrites the file after each edited or
 * deleted row. Load keeps the file's lines as text in m_lines in reverse order, so list item i is
 * m_lines[i], and the list asks for its cells through OnGetDispInfo. OnEdit and OnDelete change
 * m_lines first and then call Rewrite, which takes in rows appended to the file meanwhile, saves
 * everything and returns how far the items moved down. If saving fails they put the old line back.
 * m_nFileRows counts the rows of the file already taken into m_lines and must stay in step with
 * it.
 */
#include "points/ui/CSurveyPointLibDlg.h"

#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/Numbers.h"
#include "platform/Utf8.h"
#include "platform/ui/CBitmap.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CStatic.h"
#include "platform/ui/CWaitCursor.h"
#include "platform/ui/ListDispInfo.h"
#include "points/CRawDataFile.h"
#include "points/SurveyPointFile.h"
#include "points/ui/CSurveyPointEditDlg.h"
#include "points/ui/SurveyPointLibTexts.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr int kLibImageSize = 16;
// White pixels of the state bitmap are drawn transparent.
constexpr COLORREF kLibImageMask = RGB(255, 255, 255);
// Positions in the image strip loaded from IDB_SURVEY_STATES; they must follow the order of the
// pictures there.
constexpr int kImageFixed = 2;
constexpr int kImageFloat = 3;
constexpr int kImageOther = 4;

struct LibColumnSpec {
    const wchar_t *title;
    int width; // pixels
    int field; // the row field it shows
};

// ShowItem and OnEdit read cells by the kLibCol numbers, so a column moved here needs those
// numbers changed too.
const LibColumnSpec kLibColumns[] = {
    {L"点名", 80, kSurveyName}, {L"北坐标", 110, kSurveyX},
    {L"东坐标", 110, kSurveyY}, {L"高程", 70, kSurveyH},
    {L"属性", 70, kSurveyCode}, {L"HRMS", 70, kSurveyHrms},
    {L"VRMS", 70, kSurveyVrms}, {L"天线高", 70, kSurveyAntennaHeight},
};

// The line of a row as the library writes it, without its line end.
std::string LineOf(const SurveyPointRow &row) {
    // Relies on the formatted row ending in a line end of exactly two characters.
    std::string line = FormatSurveyPointRows({row});
    line.resize(line.size() - 2);
    return line;
}

void ShowInformation(const wchar_t *text) {
    platform::ShowMessageBox(text, surveylibtext::kPrompt, MB_OK | MB_ICONINFORMATION);
}

} // namespace

BEGIN_MESSAGE_MAP(CSurveyPointLibDlg, CDialog)
ON_NOTIFY(LVN_GETDISPINFO, IDC_LIB_LIST, OnGetDispInfo)
ON_NOTIFY(NM_CLICK, IDC_LIB_LIST, OnListClick)
ON_BN_CLICKED(IDC_LIB_EDIT, OnEdit)
ON_BN_CLICKED(IDC_LIB_DELETE, OnDelete)
END_MESSAGE_MAP()

CSurveyPointLibDlg::CSurveyPointLibDlg(const CString &dataFolder, const CString &dataFileName, CWnd *parent)
    : CDialog(IDD_SURVEY_POINT_LIB, parent), m_strFolder(dataFolder), m_strFileName(dataFileName) {}

// The dialog owns the icons loaded in OnInitDialog and has to destroy them itself.
CSurveyPointLibDlg::~CSurveyPointLibDlg() {
    for (HICON icon : m_legendIcons)
        if (icon)
            DestroyIcon(icon);
}

// The texts are compared exactly, so an empty or unknown state gets the image for other solutions.
int CSurveyPointLibDlg::StateImage(const CString &state) {
    if (state == L"10")
        return kImageFixed;
    if (state == L"9" || state == L"8")
        return kImageFloat;
    return kImageOther;
}

void CSurveyPointLibDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Control(dx, IDC_LIB_LIST, m_list);
    DDX_Text(dx, IDC_LIB_CODE, m_strCode);
    DDX_Text(dx, IDC_LIB_NAME, m_strName);
    DDX_Text(dx, IDC_LIB_X, m_dX);
    DDX_Text(dx, IDC_LIB_Y, m_dY);
    DDX_Text(dx, IDC_LIB_H, m_dH);
}

BOOL CSurveyPointLibDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    ShowWindow(SW_MAXIMIZE);
    for (int i = 0; i < int(std::size(kLibColumns)); ++i)
        m_list.InsertColumn(i, kLibColumns[i].title, LVCFMT_CENTER, kLibColumns[i].width);
    m_images.Create(kLibImageSize, kLibImageSize, ILC_COLOR | ILC_MASK, 0, 1);
    CBitmap states;
    if (states.LoadBitmap(IDB_SURVEY_STATES))
        m_images.Add(&states, kLibImageMask);
    m_list.SetImageList(&m_images, LVSIL_SMALL);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP |
                            LVS_EX_TRACKSELECT);
    const UINT legend[][2] = {{IDC_LIB_LEGEND_FIXED, IDI_SURVEY_FIXED},
                              {IDC_LIB_LEGEND_FLOAT, IDI_SURVEY_FLOAT},
                              {IDC_LIB_LEGEND_SINGLE, IDI_SURVEY_SINGLE}};
    for (int i = 0; i < int(std::size(legend)); ++i) {
        auto *picture = dynamic_cast<CStatic *>(GetDlgItem(int(legend[i][0])));
        if (picture && !m_legendIcons[i]) {
            m_legendIcons[i] = LoadIcon(legend[i][1], kLibImageSize, kLibImageSize);
            picture->SetIcon(m_legendIcons[i]);
        }
    }

    // Joined without a separator, so the folder has to end with its own.
    m_strFile = m_strFolder + m_strFileName;
    Load();
    return TRUE;
}

// Does not check the item, which must be a valid index; ShownRow is the checked way for requests
// from the list.
SurveyPointRow CSurveyPointLibDlg::Row(int item) const {
    return ParseSurveyPointLine(m_lines[std::size_t(item)], m_bMarkedFile);
}

void CSurveyPointLibDlg::Load() {
    std::string bytes;
    // A missing file leaves the text empty and gives an empty list, not an error.
    if (platform::FileExists(m_strFile))
        platform::ReadWholeFile(m_strFile, bytes);
    std::string_view text = bytes;
    // Remembered because the lines are parsed later, one at a time, when the mark is no longer
    // there to see.
    m_bMarkedFile = platform::TakeUtf8Mark(text);
    const std::vector<std::string_view> lines = SurveyPointLines(text);
    m_lines.clear();
    m_list.DeleteAllItems();
    m_lines.reserve(lines.size());
    m_nFileRows = lines.size();
    // File rows A, B, C become items C, B, A. The lines are copied because the views point into
    // bytes, which ends with this method.
    for (auto line = lines.rbegin(); line != lines.rend(); ++line)
        m_lines.emplace_back(*line);
    m_list.SetItemCount(RowCount());
    if (m_lines.empty())
        return;
    m_list.SetItemState(0, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
    ShowItem(0);
}

// The pointer leads to the one cached row, so its content holds until a call for another row.
const SurveyPointRow *CSurveyPointLibDlg::ShownRow(int item) const {
    if (item < 0 || item >= RowCount())
        return nullptr;
    // The list asks for a row's cells one after the other: the row last read is kept with its line.
    const std::string &line = m_lines[std::size_t(item)];
    // The item number alone is not enough: after an insertion, a deletion or an edit the same
    // number can stand for another line.
    if (item != m_shownItem || line != m_shownLine) {
        m_shownRow = ParseSurveyPointLine(line, m_bMarkedFile);
        m_shownItem = item;
        m_shownLine = line;
    }
    return &m_shownRow;
}

void CSurveyPointLibDlg::OnGetDispInfo(NMHDR *hdr, LRESULT *result) {
    AnswerDispInfo(
        hdr,
        [this](int item, int column) {
            const SurveyPointRow *row = ShownRow(item);
            return row && column >= 0 && column < int(std::size(kLibColumns))
                       ? row->fields[kLibColumns[column].field]
                       : CString();
        },
        [this](int item) {
            const SurveyPointRow *row = ShownRow(item);
            return row ? StateImage(row->fields[kSurveyState]) : kImageOther;
        });
    *result = 0;
}

void CSurveyPointLibDlg::ShowItem(int item) {
    m_strName = m_list.GetItemText(item, kLibColName);
    // _wtof gives 0 for a text that is no number, so such a field shows as 0.
    m_dX = _wtof(m_list.GetItemText(item, kLibColX));
    m_dY = _wtof(m_list.GetItemText(item, kLibColY));
    m_dH = _wtof(m_list.GetItemText(item, kLibColH));
    m_strCode = m_list.GetItemText(item, kLibColCode);
    UpdateData(FALSE);
}

// The items come in ascending order, and the index corrections in OnEdit and OnDelete depend on
// that.
std::vector<int> CSurveyPointLibDlg::SelectedItems() const {
    std::vector<int> items;
    for (int item = m_list.GetNextItem(-1, LVNI_SELECTED); item >= 0;
         item = m_list.GetNextItem(item, LVNI_SELECTED))
        items.push_back(item);
    return items;
}

void CSurveyPointLibDlg::OnListClick(NMHDR *, LRESULT *result) {
    // With several rows selected, the lowest one in the list stays shown; with none, the fields
    // keep their values.
    for (int item : SelectedItems())
        ShowItem(item);
    *result = 0;
}

void CSurveyPointLibDlg::OnEdit() {
    const std::vector<int> items = SelectedItems();
    if (items.empty()) {
        ShowInformation(surveylibtext::kNothingSelected);
        return;
    }
    int moved = 0; // rows appended to the file meanwhile moved the list down
    for (int selected : items) {
        int item = selected + moved;
        // The height of the antenna's own point, which the edit keeps: the ground height follows the new
        // antenna height. A row whose height or antenna height is no number keeps its height.
        double h = 0.0;
        double antenna = 0.0;
        const bool heightKnown =
            platform::ParseDouble(m_list.GetItemText(item, kLibColH).GetString(), h) &&
            platform::ParseDouble(m_list.GetItemText(item, kLibColAntenna).GetString(), antenna);
        // Ground height 100.000 with antenna 2.000 gives 102.000; changing the antenna to 1.500
        // then gives a ground height of 100.500.
        const double antennaPoint = h + antenna;

        const SurveyPointRow before = Row(item);
        // Builds the row both for the length check inside the dialog and for the final write, so
        // the row that was checked is the row that is stored.
        const auto edited = [&](const CString &name, const CString &code, double antennaHeight) {
            SurveyPointRow row = before;
            row.fields[kSurveyName] = SurveyFieldText(name).Trim();
            row.fields[kSurveyCode] = SurveyFieldText(code).Trim();
            row.fields[kSurveyAntennaHeight] = FormatString(L"%.3f", antennaHeight);
            if (heightKnown)
                row.fields[kSurveyH] = FormatString(L"%.3f", antennaPoint - antennaHeight);
            return row;
        };
        CSurveyPointEditDlg dlg(this);
        dlg.m_strName = m_list.GetItemText(item, kLibColName);
        dlg.m_strCode = m_list.GetItemText(item, kLibColCode);
        dlg.m_dAntHeight = _wtof(m_list.GetItemText(item, kLibColAntenna));
        dlg.m_recordFits = [&](const CString &name, const CString &code, double antennaHeight) {
            return SurveyPointRowFits(edited(name, code, antennaHeight));
        };
        // Cancel skips this row and goes on to the next selected one.
        if (dlg.DoModal() != IDOK)
            continue;

        const std::string beforeLine = m_lines[std::size_t(item)];
        const SurveyPointRow row = edited(dlg.m_strName, dlg.m_strCode, dlg.m_dAntHeight);
        m_lines[std::size_t(item)] = LineOf(row);
        int added = 0;
        const bool written = Rewrite(added);
        // Needed before the result is looked at: Rewrite inserts appended rows at the front even
        // when saving fails. With two added, the row at item 4 is now at 6, and the old line must
        // go back there.
        item += added;
        if (!written) {
            m_lines[std::size_t(item)] = beforeLine;
            return;
        }
        m_list.RedrawItems(item, item);
        SurveyPointEdit edit;
        edit.name = before.fields[kSurveyName];
        edit.newName = row.fields[kSurveyName];
        const bool heightChanged = heightKnown && row.fields[kSurveyH] != before.fields[kSurveyH];
        // Noted after the file is written, and only if the name or height changed and the old
        // position can be read as numbers. A change of code alone leaves no entry.
        if ((heightChanged || edit.newName != edit.name) &&
            platform::ParseDouble(before.fields[kSurveyX].GetString(), edit.north) &&
            platform::ParseDouble(before.fields[kSurveyY].GetString(), edit.east) &&
            platform::ParseDouble(before.fields[kSurveyH].GetString(), edit.before)) {
            // The full value, while the row in the file is rounded to three decimals.
            edit.after = heightChanged ? antennaPoint - dlg.m_dAntHeight : edit.before;
            m_edits.push_back(edit);
        }
        moved += added;
    }
}

void CSurveyPointLibDlg::OnDelete() {
    const std::vector<int> items = SelectedItems();
    if (items.empty()) {
        ShowInformation(surveylibtext::kNothingSelected);
        return;
    }
    // Items deleted earlier in the pass move the later ones up by one each, rows appended to the file
    // meanwhile move them down.
    int deleted = 0;
    int moved = 0;
    for (int selected : items) {
        // With items 2 and 5 selected, deleting 2 turns 5 into 4; one row appended during that
        // rewrite makes it 5 again.
        const int item = selected - deleted + moved;
        // Asked for each selected row; an answer other than yes keeps that row and goes on.
        if (platform::ShowMessageBox(surveylibtext::kDeleteQuestion, surveylibtext::kPrompt,
                                     MB_YESNO | MB_ICONQUESTION) != IDYES)
            continue;
        // Kept so that the line can be put back if the file cannot be written.
        std::string removed = std::move(m_lines[std::size_t(item)]);
        m_lines.erase(m_lines.begin() + item);
        int added = 0;
        const bool written = Rewrite(added);
        moved += added;
        if (!written) {
            // The list still has the row, as its item is removed only after a successful save, so
            // restoring the line brings both into step again.
            m_lines.insert(m_lines.begin() + item + added, std::move(removed));
            return;
        }
        m_list.DeleteItem(item + added);
        ++deleted;
    }
}

// Saves m_lines as the whole file. On return, added is the number of rows put in at the front,
// valid on failure too, and callers must shift their item numbers by it.
bool CSurveyPointLibDlg::Rewrite(int &added) {
    CWaitCursor wait;
    added = 0;
    std::string bytes;
    if (platform::FileExists(m_strFile))
        platform::ReadWholeFile(m_strFile, bytes);
    std::string_view text = bytes;
    platform::TakeUtf8Mark(text);
    const std::vector<std::string_view> onDisk = SurveyPointLines(text);
    // With 10 rows known and 12 on disk, rows 10 and 11 are new: added becomes 2 and row 11 ends
    // as item 0. The list gets an item for each, so that it keeps matching m_lines. The first
    // m_nFileRows rows are not compared; memory decides what is written for them.
    for (std::size_t i = m_nFileRows; i < onDisk.size(); ++i, ++added) {
        m_lines.insert(m_lines.begin(), std::string(onDisk[i]));
        m_list.InsertItem(0, nullptr);
    }
    // Every row written as the library writes it (SaveSurveyPointFile), one at a time: in the program's code
    // page, as it appends its points, also when the file was read as UTF-8.
    std::string file;
    // Backwards through m_lines, which restores the file's order with the oldest row first.
    for (auto line = m_lines.rbegin(); line != m_lines.rend(); ++line)
        file += FormatSurveyPointRows({ParseSurveyPointLine(*line, m_bMarkedFile)});
    if (platform::SaveFileAtomically(m_strFile, file)) {
        m_nFileRows = m_lines.size();
        return true;
    }
    // The appended rows are in m_lines already although nothing was saved. Counting them here
    // keeps the next call from inserting them a second time.
    m_nFileRows = std::max(m_nFileRows, onDisk.size());
    wait.Restore();
    ShowInformation(surveylibtext::kRewriteError);
    return false;
}
