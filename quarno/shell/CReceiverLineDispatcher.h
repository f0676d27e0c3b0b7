// CReceiverLineDispatcher: what the main frame does with every line of the receiver.
//
// Each line is sorted by its tags, decoded into the frame's current solution (a line that fails its check
// goes no further), answered with receiver
// commands where the kind asks for them, given its Chinese state text, checked against the job's
// central meridian and four-parameter scale, and passed on to the windows that show the position. The
// frame's windows and the receiver port are behind IReceiverLineOutlet, so that the whole sequence runs
// without a screen. Everything runs on the user-interface thread.
#pragma once

#include "platform/CString.h"
#include "platform/Types.h"
#include "points/CGnssSolution.h"
#include "quarno/shell/IReceiverLineOutlet.h"
#include "receiver/CReceiverParser.h"
#include "receiver/IReceiverShell.h"
#include "receiver/ReceiverLineKind.h"

#include <string>
#include <string_view>

class CQuarnoDoc;

// The lParam of WM_RECEIVER_STATUS: after a GGA sentence, after a BESTPOSA log or a search line.
inline constexpr UINT WM_RECEIVER_STATUS = receiver::WM_RECEIVER_STATUS;
inline constexpr LPARAM kStatusAfterGga = 1;
inline constexpr LPARAM kStatusAfterBestpos = 4;

class CReceiverLineDispatcher {
public:
    // Lines between two keep-awake events, counted from 0: the 62nd line raises the event.
    static constexpr int kKeepAwakeLines = 61;
    // Differential ages from 1 to this many seconds count as a differential solution.
    static constexpr int kMaxDifferentialAge = 8;
    // Logs without differential before a rover asks the receiver for its port settings again.
    static constexpr int kNoDifferentialLimit = 30;

    CReceiverLineDispatcher(CQuarnoDoc &doc, IReceiverLineOutlet &outlet);

    // Handles one line (without its line end).
    void OnReceiverLine(const CString &line);
    // The same line as the bytes received, each the character of the same code: handled as its text.
    void OnReceiverBytes(std::string_view line);

    CGnssSolution &Solution() { return m_solution; }
    // The last GGA sentence received whose checksum holds, from its '$' (noise before it left out).
    CString LastGga() const;
    const CGnssSolution &Solution() const { return m_solution; }

    // The warning dialogs' buttons: the warning is not checked again until its quantity is stored anew;
    // its window is closed, so a later check may show it again.
    void AcknowledgeMeridianWarning() {
        m_bMeridianAcknowledged = true;
        m_bMeridianShown = false;
    }
    void AcknowledgeScaleWarning() {
        m_bScaleAcknowledged = true;
        m_bScaleShown = false;
    }
    // The new-project command and the commands that store four parameters ask for the scale check again.
    void ClearScaleAcknowledged() { m_bScaleAcknowledged = false; }
    // The projection command asks for the central-meridian check again.
    void ClearMeridianAcknowledged() { m_bMeridianAcknowledged = false; }
    // Another job: the warnings of the job before were closed unanswered; both are checked anew against
    // the new job's parameters, and the position kept (on the grid of the job before) is forgotten.
    void StartJob();

    int LineCounter() const { return m_nLineCounter; }
    int NoDifferentialCounter() const { return m_nNoDiffCounter; }

private:
    // A line as its text (const CString &) or as its bytes (std::string_view).
    template <typename Line> void Dispatch(const Line &line);
    // One record of a line (or the whole line when it holds no opener).
    template <typename Line> void DispatchRecord(const Line &line);
    bool Decode(ReceiverLineKind kind, const CString &line);
    bool Decode(ReceiverLineKind kind, std::string_view line);
    void KeepLastGga(const CString &line);
    void KeepLastGga(std::string_view line);
    void ClearForSearchLine(const CString &line);
    // The position kept, its grids and its precision, here and as the document's latest solution: none,
    // as before the first position. A sentence without a fix then shows nothing of a receiver or a job
    // before, and nothing of them is stored.
    void ForgetPosition();
    void ApplyComConfig(const CString &line);
    void WatchDifferential();
    // The four-parameter scale on every line; the central meridian when the line carried a position.
    void CheckWarnings(bool position);
    void Notify(ReceiverLineKind kind);

    CQuarnoDoc &m_doc;
    IReceiverLineOutlet &m_outlet;
    CReceiverParser m_parser;
    CGnssSolution m_solution;
    // The last GGA sentence that checked, as it came: its bytes, or its text.
    std::string m_lastGgaBytes;
    CString m_strLastGga;
    bool m_lastGgaIsText = false;
    int m_nLineCounter = 0;
    int m_nNoDiffCounter = 0;
    bool m_bMeridianShown = false;
    bool m_bScaleShown = false;
    bool m_bMeridianAcknowledged = false;
    bool m_bScaleAcknowledged = false;
};

// The Chinese text for a state word; the word unchanged when no row matches. singleFrequency is 0.0 for
// a dual-frequency receiver, 1.0 for a single-frequency one.
CString SolutionStateText(const CString &word, double singleFrequency);

// The differential format word of a COMCONFIGA log's field 29 (any letter case): rtca 0, rtcm 1, cmr 2,
// rtcmv3 3, anything else 0.
int RadioFormatFromWord(const CString &word);
