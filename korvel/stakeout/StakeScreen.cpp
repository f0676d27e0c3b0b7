/*
 * Holds the services the stake-out screens share: reading and writing their settings files,
 * drawing prompt rings and stored points, loading and appending line and result files, and storing
 * a point in the job. A settings reader loads the file once, takes key after key, and collects
 * refused and missing keys as it goes, so ReportRefused belongs after the last Read. A writer goes
 * the other way: open, Write for each key, then Close, which reports a failure. Job folder, system
 * parameters and job store come from ScreenHost(), and the functions that use it have a result for
 * when there is none.
 */
#include "korvel/stakeout/StakeScreen.h"

#include "common/DamagedSettingsFile.h"
#include "common/ProfileLayout.h"
#include "korvel/job/KorvelSystemParam.h"
#include "korvel/job/StakeFiles.h"
#include "korvel/record/CJobStore.h"
#include "korvel/res/KorvelResource.h"
#include "korvel/screen/ScreenHost.h"
#include "platform/CFile.h"
#include "platform/CodePage.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/Numbers.h"
#include "platform/ui/CDC.h"
#include "platform/ui/CFont.h"
#include "platform/ui/CPen.h"
#include "points/SolutionState.h"

#include <algorithm>
#include <cmath>

namespace {} // namespace

void ReportUnreadLines(const pointlib::UnreadLines &unread) {
    if (!unread.empty())
        platform::ShowMessageBox(pointlib::UnreadLinesText(unread), L"提示", MB_OK | MB_ICONWARNING);
}

CStakeSettingsReader::CStakeSettingsReader(const CString &path) : m_strPath(path) {
    // The file is held twice: parsed in m_file for the lookups, and as raw bytes for finding
    // damaged key lines. If either load fails the reader counts as not loaded, and each Read
    // leaves its value alone.
    m_bLoaded = platform::FileExists(path) && m_file.Load(path) && platform::ReadWholeFile(path, m_bytes);
}

// Called after the value has been settled, so taken is what the screen really goes on with. The
// key is compared in GBK, the encoding of the file's bytes, and is searched with both brackets so
// that a longer key containing it does not count.
void CStakeSettingsReader::Noted(const wchar_t *key, const CString &taken) {
    m_keys.push_back(platform::ToGbk(key));
    if (m_bytes.find("[" + m_keys.back() + "]") == std::string::npos)
        m_missing.push_back({key, CString(), taken});
}

namespace {

// The text of a number key, and whether it reads as the 0 of a missing or empty key.
CString NumberText(const CKeyValueFile &file, const wchar_t *key, bool &none) {
    CString text = file.Lookup(key);
    // Trims a copy, so that the text returned, and later shown if refused, is as it stands in the
    // file.
    none = CString(text).Trim().IsEmpty();
    return text;
}

} // namespace

void CStakeSettingsReader::Read(const wchar_t *key, int &value, const ValueRange &range) {
    if (!m_bLoaded)
        return;
    bool none = false;
    const CString text = NumberText(m_file, key, none);
    int read = 0;
    double wide = 0.0;
    // The text is parsed both as an integer and as a real, and the two must agree: were "3.7" to
    // parse as 3, it would still be refused because 3.7 differs from 3. A blank text skips the
    // range test and gives 0. On refusal value is untouched, so the list shows the value kept.
    if (none || (platform::ParseInt(text.str(), read) && platform::ParseDouble(text.str(), wide) &&
                 wide == double(read) && wide >= range.low && wide <= range.high))
        value = read;
    else
        m_refused.push_back({key, text, FormatString(L"%d", value)});
    Noted(key, FormatString(L"%d", value));
}

void CStakeSettingsReader::Read(const wchar_t *key, double &value, const ValueRange &range) {
    if (!m_bLoaded)
        return;
    bool none = false;
    const CString text = NumberText(m_file, key, none);
    double read = 0.0;
    // Both bounds are inclusive. A NaN fails both comparisons and so lands in the refused list,
    // not in the screen's value.
    if (none || (platform::ParseDouble(text.str(), read) && read >= range.low && read <= range.high))
        value = read;
    else
        m_refused.push_back({key, text, FormatString(L"%.10g", value)});
    Noted(key, FormatString(L"%.10g", value));
}

void CStakeSettingsReader::Read(const wchar_t *key, CString &value) {
    if (!m_bLoaded)
        return;
    // A text has no range, so it can't be refused; it is only noted, to have a damaged key line
    // found.
    m_file.GetString(key, value);
    Noted(key, value);
}

void CStakeSettingsReader::ReportRefused() const {
    CProfileFile::ReportRefusedValues(m_strPath, m_refused);
    // A line one byte away from "[key]" (its name, or a bracket, changed by a byte) that is no line of
    // another key of the file.
    std::vector<RefusedValue> damaged;
    // For each missing key the raw file is scanned line by line until one resembles it. The value
    // in the entry is the one the screen took, so the message can name it.
    for (const RefusedValue &missing : m_missing) {
        std::string key(1, '[');
        key.append(platform::ToGbk(missing.key)).push_back(']');
        bool near = false;
        for (std::size_t start = 0; start < m_bytes.size() && !near;) {
            // Splits at either CR or LF; a CR LF pair just gives an empty line between two real
            // ones. A last line without an ending runs to the end of the bytes.
            std::size_t end = m_bytes.find_first_of("\r\n", start);
            if (end == std::string::npos)
                end = m_bytes.size();
            const std::string_view line = std::string_view(m_bytes).substr(start, end - start);
            start = end + 1;
            const std::size_t close = line.find(']');
            const std::string_view bracketed =
                line.substr(0, close == std::string_view::npos ? 0 : close + 1);
            bool another = false;
            // Keys may differ by a single byte, such as two ending in X and Y. A line that is
            // exactly another key read is therefore not a damaged form of this one. This works
            // only once all keys have been read, as m_keys must be complete.
            for (const std::string &other : m_keys)
                another = another || bracketed == "[" + other + "]";
            // The second test covers a damaged closing bracket: "[nShowPoint}7" has no ']' and
            // leaves bracketed empty, but its first 12 bytes differ from "[nShowPoint]" in just
            // one.
            near = !another && (OneByteApart(bracketed, key) ||
                                (line.size() >= key.size() && OneByteApart(line.substr(0, key.size()), key)));
        }
        if (near)
            damaged.push_back(missing);
    }
    ReportDamagedKeys(m_strPath, damaged);
}

CStakeSettingsWriter::CStakeSettingsWriter(const CString &path) : m_strPath(path) {
    // modeCreate empties a file that already exists, so a writer must be given the screen's whole
    // list of keys, not just the changed ones. A failed open is kept in m_bOpen and reported by
    // Close.
    m_bOpen = m_file.Open(path, CFile::modeCreate | CFile::modeWrite);
}

void CStakeSettingsWriter::Write(const wchar_t *key, int value) {
    m_file.WriteEntry(key, FormatString(L"%d", value));
}

void CStakeSettingsWriter::Write(const wchar_t *key, double value) {
    m_file.WriteEntry(key, FormatString(L"%.8f", value));
}

void CStakeSettingsWriter::Write(const wchar_t *key, const CString &value) {
    m_file.WriteEntry(key, value);
}

BOOL CStakeSettingsWriter::Close() {
    // Success needs both the open and the close; after a failed open Close is not called on the
    // file, and the surveyor gets the same message.
    const BOOL written = m_bOpen && m_file.Close();
    if (!written)
        platform::ShowMessageBox(stakefiles::WriteFailedText(m_strPath), L"提示", MB_OK | MB_ICONWARNING);
    return written;
}

CString StakeSettingsPath(const wchar_t *name) {
    // Folder and name are joined as they are, so the folder text must bring its own separator.
    // Without a host the bare name is returned.
    return ScreenHost() ? ScreenHost()->GetJobFolder() + name : CString(name);
}

void ShowRecordedPointView() {
    if (ScreenHost())
        ScreenHost()->ShowRecordedPoints();
}

std::vector<int> DrawPromptRings(CDC &dc, const CGraphCanvas &canvas, const CCoordPoint &target,
                                 double spacing, double promptDistance) {
    POINT centre{};
    canvas.WorldToScreen(target.x, target.y, target.h, &centre);
    // The drawing area's nearest and farthest pixels from the target's screen point.
    const RECT &area = canvas.m_rcClient;
    const double cx = centre.x, cy = centre.y;
    // Clamping the centre to the area gives its nearest point, which is the centre itself when the
    // target is on screen, so the distance is then 0. With an area of 240 by 320 from 0, 0 and a
    // target at 300, 100, the nearest point is 240, 100 (distance 60) and the farthest corner is
    // hypot(300, 220), rounded up to 373.
    const double nx = std::clamp(cx, double(area.left), double(area.right));
    const double ny = std::clamp(cy, double(area.top), double(area.bottom));
    const double fx = std::max(std::fabs(cx - area.left), std::fabs(cx - area.right));
    const double fy = std::max(std::fabs(cy - area.top), std::fabs(cy - area.bottom));
    const std::vector<int> radii =
        stakeguide::PromptRingRadii(spacing, promptDistance, canvas.m_dScale,
                                    std::floor(std::hypot(cx - nx, cy - ny)), std::ceil(std::hypot(fx, fy)));
    if (radii.empty())
        return radii;
    CPen pen(PS_DASH, 1, RGB(255, 0, 0));
    CPen *old = dc.SelectObject(&pen);
    for (int r : radii)
        CGraphCanvas::DrawCircle(&dc, centre.x, centre.y, r);
    // The old pen goes back before the local one is destroyed at the end of the function; a pen
    // still selected in the DC must not be deleted.
    dc.SelectObject(old);
    return radii;
}

std::vector<CPointLabel> StoredPointLabels(const std::vector<CCoordPoint> &points, int shown,
                                           const CGraphCanvas &canvas) {
    std::vector<CPointLabel> labels;
    const int count = int(points.size());
    if (shown == 0)
        return labels;
    // The latest points are at the end of the list: of 10 points, 3 shown start at index 7, while
    // -1 or 12 start at 0.
    const int first = shown < 0 || shown > count ? 0 : count - shown;
    const CRect area(canvas.m_rcClient);
    for (int i = first; i < count; ++i) {
        POINT at{};
        canvas.WorldToScreen(points[std::size_t(i)].x, points[std::size_t(i)].y, points[std::size_t(i)].h,
                             &at);
        // PtInRect counts the left and top edges as inside but not the right and bottom ones. The
        // label carries the index i in the full list, so a label can be traced back to its point
        // although others were skipped.
        if (area.PtInRect(at))
            labels.push_back(
                {points[std::size_t(i)].name, points[std::size_t(i)].code, int(at.x), int(at.y), i});
    }
    return labels;
}

void DrawStoredPointLabel(CDC *dc, const CPointLabel &label, const CString *text) {
    dc->MoveTo(label.x - 2, label.y - 2);
    dc->LineTo(label.x + 2, label.y - 2);
    dc->LineTo(label.x + 2, label.y + 2);
    dc->LineTo(label.x - 2, label.y + 2);
    dc->LineTo(label.x - 2, label.y - 2);
    CFont font;
    // CreatePointFont takes tenths of a point, hence 80 for 8 points.
    font.CreatePointFont(80, L"宋体");
    CFont *old = dc->SelectObject(&font);
    // The box is 35 pixels wide and DrawText clips to it, so a longer text is cut off at the
    // right.
    CRect box(label.x + 5, label.y - 5, label.x + 40, label.y + 5);
    dc->DrawText(text ? *text : label.name, &box, DT_SINGLELINE | DT_VCENTER);
    dc->SelectObject(old);
}

std::vector<CStakeLine> LoadStakeLines(const CString &path) {
    std::string bytes;
    if (!stakefiles::LoadFile(path, bytes))
        return {};
    stakefiles::StakeLines read = stakefiles::ReadStakeLines(bytes);
    ReportUnreadLines(read.unread);
    // The lines that could be read are returned even when others were reported. The move is
    // written out because a member of a local object is not moved on return by itself.
    return std::move(read.lines);
}

std::vector<CCoordPoint> LoadStakeResults(const CString &path) {
    std::string bytes;
    if (!stakefiles::LoadFile(path, bytes))
        return {};
    stakefiles::ResultPoints read = stakefiles::ReadResultPoints(bytes);
    ReportUnreadLines(read.unread);
    return std::move(read.points);
}

void AppendStakeResult(const CString &path, const CCoordPoint &point) {
    if (!stakefiles::AppendLine(path, stakefiles::ResultLine(point)))
        platform::ShowMessageBox(stakefiles::WriteFailedText(path), L"提示", MB_OK | MB_ICONWARNING);
}

BOOL StoreStakePoint(const CReceiverState &state, const CString &suggestedName, CStoredPoint *stored) {
    if (!ScreenHost())
        return FALSE;
    const int mode = ScreenHost()->SystemParam().nSaveType;
    if (mode == korvel::kSaveAutomatic)
        return FALSE;
    CJobStore &store = ScreenHost()->GetJobStore();
    // The options have to be set before RecordPoint, which records under them. stored is read
    // right after the call, so it must point to an object; a successful call alone is not enough,
    // bStored must be set too.
    store.SetRecordOptions(mode, 2, 0, suggestedName, 0, 0.0, CString());
    return store.RecordPoint(state, stored) && stored->bStored;
}

bool EpochHasPosition(const CReceiverState &state) {
    return HasPositionFix(state.nSolution, state.dLat, state.dLon);
}

BOOL StakeStatusAlarm(const CReceiverState &state) {
    if (!ScreenHost())
        return FALSE;
    const korvel::CSystemParam &p = ScreenHost()->SystemParam();
    // One value over its limit is enough, and a value equal to its limit raises no alarm: with a
    // PDOP limit of 3.0, 3.0 passes and 3.1 does not. Solutions other than fixed give FALSE
    // whatever their figures.
    return p.nPDOPLimit != 0 && state.nSolution == kStateFixed &&
           (state.dPdop > p.dPDOPLimit || state.dLatSigma > p.dRmshLimit || state.dHgtSigma > p.dRmsvLimit);
}
