// What Korvel's stake-out screens share: the settings file of a screen ("[key]value" lines in the job
// folder), the double press of 'B' that asks for the recorded-point view, the points stored on the
// screen with their labels and the result file they are appended to, and the store itself.
#pragma once

#include "common/CDoublePressWatch.h"
#include "common/CKeyValueFile.h"
#include "common/CProfileFile.h"
#include "korvel/geometry/StakeGuidance.h"
#include "korvel/job/CStoredPoint.h"
#include "korvel/screen/CGraphCanvas.h"
#include "korvel/stakeout/StakeSettingRanges.h"
#include "points/CCoordPoint.h"
#include "points/CReceiverState.h"
#include "points/PointLibraryFiles.h"

#include <string>
#include <vector>

class CDC;

// A screen's settings file, read key by key: a missing or empty number reads 0 when the file exists, a
// missing text leaves the value; nothing is read from a file that is not there. A number that is not wholly
// one number within its range (stakesetting) leaves the value as it was, and is listed for ReportRefused.
class CStakeSettingsReader {
public:
    explicit CStakeSettingsReader(const CString &path);
    bool Exists() const { return m_bLoaded; }
    void Read(const wchar_t *key, int &value, const ValueRange &range);
    void Read(const wchar_t *key, double &value, const ValueRange &range);
    void Read(const wchar_t *key, CString &value);
    // Tells the surveyor which numbers were not taken, with the value kept, and which keys were not found
    // beside a line one byte away from theirs ("[nShowPoinT]7"), with the value each took (nothing when
    // all were read).
    void ReportRefused() const;

private:
    // Notes a key read: its value as taken, when the file holds no line of it.
    void Noted(const wchar_t *key, const CString &taken);

    CKeyValueFile m_file;
    CString m_strPath;
    bool m_bLoaded = false;
    std::string m_bytes; // the file as read, for the lines of damaged keys
    std::vector<RefusedValue> m_refused;
    std::vector<RefusedValue> m_missing; // keys the file holds no line of, with the value taken
    std::vector<std::string> m_keys;     // every key read
};

// Writes a screen's settings file whole: ints "%d", doubles "%.8f", texts as they are.
class CStakeSettingsWriter {
public:
    explicit CStakeSettingsWriter(const CString &path);
    void Write(const wchar_t *key, int value);
    void Write(const wchar_t *key, double value);
    void Write(const wchar_t *key, const CString &value);
    // TRUE when the file was written; a failure is reported to the surveyor.
    BOOL Close();

private:
    CKeyValueFile m_file;
    CString m_strPath;
    BOOL m_bOpen = FALSE;
};

// The job folder's settings file of a screen ("ptlayauto", "lnlayauto").
CString StakeSettingsPath(const wchar_t *name);

// A screen's settings read from and written to its file in the job folder; forEach hands the screen's
// visitor of its settings (key, value and, for a number, its range) to the screen's own list of them.
template <typename ForEach> void ReadStakeSettings(const wchar_t *name, ForEach forEach) {
    CStakeSettingsReader file(StakeSettingsPath(name));
    forEach([&](const wchar_t *key, auto &value, const auto &...range) { file.Read(key, value, range...); });
    file.ReportRefused();
}
template <typename ForEach> void WriteStakeSettings(const wchar_t *name, ForEach forEach) {
    CStakeSettingsWriter file(StakeSettingsPath(name));
    forEach([&](const wchar_t *key, auto &value, const auto &...) { file.Write(key, value); });
    file.Close();
}

// The recorded-point view (the frame's command).
void ShowRecordedPointView();

// The labels of the stored points drawn on a screen: from index count - shown on (all for -1 or a number
// above the count, none for 0) whose screen point lies in the canvas.
std::vector<CPointLabel> StoredPointLabels(const std::vector<CCoordPoint> &points, int shown,
                                           const CGraphCanvas &canvas);
// The dashed red prompt rings around the target on the canvas's drawing area (PromptRingRadii: only those
// that cross the area); the radii drawn.
std::vector<int> DrawPromptRings(CDC &dc, const CGraphCanvas &canvas, const CCoordPoint &target,
                                 double spacing, double promptDistance);

// A stored point: a 4 x 4 square and its text (its name unless given) to the right in 8-point 宋体.
void DrawStoredPointLabel(CDC *dc, const CPointLabel &label, const CString *text = nullptr);

// Tells the surveyor which lines of a file could not be read (nothing when all were).
void ReportUnreadLines(const pointlib::UnreadLines &unread);
// A line file's lines (a missing file is none; unread lines are reported).
std::vector<CStakeLine> LoadStakeLines(const CString &path);
// The result file's points (a missing file is none; unread lines are reported).
std::vector<CCoordPoint> LoadStakeResults(const CString &path);
// Appends a stored point's line to the result file; a failure is reported.
void AppendStakeResult(const CString &path, const CCoordPoint &point);

// Records the state as a plain point of the job with the suggested name: nothing in storage mode 3
// (automatic storage). TRUE when the job store stored it.
BOOL StoreStakePoint(const CReceiverState &state, const CString &suggestedName, CStoredPoint *stored);

// True when the epoch carries a position to guide from. A receiver without a solution still reports its
// epochs, with no position type and latitude and longitude 0 (the grid position is then 0, 0, 0): such an
// epoch shows its status, and no figure or view is worked from it.
bool EpochHasPosition(const CReceiverState &state);

// The status text of a screen is drawn red for a fixed solution beyond one of the limits, with the limits on.
BOOL StakeStatusAlarm(const CReceiverState &state);
