// Korvel's coordinate management library: every row carries its serial number (its index in the
// library's array) and the kind of point of the power-line survey; deleted rows are only marked and are
// neither listed nor written. The file is the job folder plus the job name with "lib" for its last three
// letters, one row a line, "kind,name,x,y,h,code" (x north, y east, h in metres, "%.3f"), code page 936,
// CR LF, the same line form as the shared library.
//
// Reading cuts the text at line feeds (the carriage return before each dropped); empty lines are passed
// over and a last line without its line feed is read, so no row of a file is lost by a later save. A line
// whose numbers are not numbers gives no row: it is reported by its number and, for the library file
// itself, written back unchanged after the rows.
//
// The parsing of a file and the listing after a filter change run on a worker thread
// (CNumberedLibraryWorker) that hands its rows and progress to the user-interface thread in batches, so
// only that thread touches the dialog, its list and its arrays.
#pragma once

#include "platform/CString.h"
#include "platform/CThread.h"
#include "points/PointLibraryFiles.h"

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class UiCallQueue;
}

// The kinds of point of a row.
enum LinePointKind : int {
    kLineInputPoint = 0, // typed or imported
    kLineValidPoint = 1, // 有效点
    kLineReferencePoint = 2,
    kLineSideStakePoint = 3,
    kLineTerrainPoint = 4,
    kLineRawPoint = 5,
    kLinePointKindCount = 6,
};

struct CNumberedLibraryPoint {
    int number = 0; // index in the library's array
    int kind = kLineInputPoint;
    CString name;
    double x = 0.0; // grid north, metres
    double y = 0.0; // grid east, metres
    double h = 0.0;
    CString code;
    int deleted = 0; // 1: not listed, not written
    // The coordinates as typed or as read from the file. A read text that is just the value printed
    // "%.3f" (as the library writes it) is not kept: it is left empty and printed again when shown.
    CString textX, textY, textH;

    // The coordinate texts as the list shows them.
    CString ShownX() const;
    CString ShownY() const;
    CString ShownH() const;

    bool operator==(const CNumberedLibraryPoint &other) const = default;
};

namespace numlib {

// What a file read into the library holds, by its last three letters (case ignored).
enum class FileKind : int { PointFile = 0, Library = 1, RecordFile = 2, ControlPoints = 3 };
FileKind FileKindOfPath(const CString &path);

// The description of a kind ("输入点" ... "原始点"); empty for a kind outside the table.
CString KindDescription(int kind);

// The lines of a file's bytes (see above).
std::vector<std::string> CutLines(std::string_view bytes);

// One line of a file of the kind as the row numbered number; false when the line gives no row (a record
// or control-point file gives none; a line whose numbers are not numbers gives none). utf8: the file began
// with the mark of UTF-8 (platform::TakeUtf8Mark), else its lines are code page 936.
bool ParseLine(std::string_view line, FileKind kind, int number, CNumberedLibraryPoint &row,
               bool utf8 = false);

// The file's bytes: the rows not marked deleted in number order, then the unread lines as they were.
std::string LibraryBytes(const std::vector<CNumberedLibraryPoint> &rows, const pointlib::UnreadLines &unread);
bool SaveLibrary(const CString &path, const std::vector<CNumberedLibraryPoint> &rows,
                 const pointlib::UnreadLines &unread);

// The progress figure is shown at every multiple of this many lines read or rows listed.
inline constexpr int kProgressStep = 10;
// The most lines (or listed rows) a job hands over in one batch.
inline constexpr int kLargestBatch = 1000;

} // namespace numlib

// The library's worker thread. One job at a time: parsing a file's lines into rows, or choosing the rows a
// filter lists. What a job produces reaches the user-interface thread through the program's call queue,
// in order: batches with the progress figures to show (one for every tenth line read or row listed, so the
// figure steps through 10, 20, 30 ...), and a last one marked finished. The first batch goes at the first
// tenth item, so the first rows and the figure show at once; each later one spans twice the items of the
// one before, up to kLargestBatch, and ends at a tenth item. The worker queues
// each batch and goes on without waiting for it to be taken, so a file of many lines costs a few dozen
// hand-overs; the user-interface thread takes what has arrived each time its loop comes round. Without
// a call queue the job runs at once on the calling thread.
class CNumberedLibraryWorker {
public:
    struct Batch {
        std::vector<CNumberedLibraryPoint> rows; // parsed rows (parse job)
        std::vector<int> listed;                 // numbers of the rows to list (list job)
        pointlib::UnreadLines unread;            // lines that gave no row (parse job)
        int turned = 0;                          // names and codes turned in these rows (parse job)
        std::vector<int> progress;               // the figures to show, in order: every tenth item
        int lines = 0;                           // lines of the file (parse job, last batch)
        bool finished = false;
    };
    using Receiver = std::function<void(Batch &)>;

    explicit CNumberedLibraryWorker(platform::UiCallQueue *queue);
    ~CNumberedLibraryWorker();

    // Parses the lines of a file's bytes (CutLines) as rows of the kind numbered from firstNumber on;
    // read names and codes are turned as the storage dialogs turn typed ones (',' and '"' full-width);
    // line numbers in the unread report count from 1. False when a job is still running.
    bool StartParse(std::string bytes, numlib::FileKind kind, int firstNumber, Receiver receiver);
    // Lists, in number order, the rows not deleted whose kind is shown (kinds outside the table never).
    bool StartList(const std::vector<CNumberedLibraryPoint> &rows,
                   const std::array<bool, kLinePointKindCount> &shown, Receiver receiver);
    bool IsBusy() const { return m_busy; }
    // Stops a running job and waits for its thread; batches not yet handed over are dropped.
    void Stop();

private:
    platform::UiCallQueue *m_queue;
    CThread m_thread;
    std::atomic<bool> m_stop{false};
    bool m_busy = false; // user-interface thread only
    // Set when the running job is stopped: its batches still queued are dropped where they are taken.
    std::shared_ptr<std::atomic<bool>> m_dropped;

    bool Run(std::function<void(const std::function<bool(Batch &)> &)> job, Receiver receiver);
};
