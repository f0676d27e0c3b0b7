// Whole-file saves made durable on a thread of their own, so that the thread that hands them over (the
// window's) never waits on the disk. The saves are written in the order they were handed over, each
// through SaveFileAtomically (temporary file, fsync, rename, the folder's fsync); a save of a file that a
// later save of the same file follows in the queue before it has started is skipped, the later one holding
// what the file is to hold.
//
//   platform::DurableSaves().Save(path, bytes, [path] { ... tell the surveyor that path was not written });
//   ...
//   platform::DurableSaves().Settle(); // before the file is read or written otherwise
//
// A save that fails has its failure called on the user-interface thread (posted to the program's
// UiCallQueue; without one, run by the next Save or Settle on the caller's thread). Anything else that reads
// or writes a file handed over here settles the queue first.
#pragma once

#include "platform/CString.h"

#include <functional>
#include <string>

namespace platform {

class DurableSaveQueue {
public:
    using Failed = std::function<void()>;

    DurableSaveQueue();
    ~DurableSaveQueue(); // settles, then ends the thread
    DurableSaveQueue(const DurableSaveQueue &) = delete;
    DurableSaveQueue &operator=(const DurableSaveQueue &) = delete;

    // Hands the save over and returns at once.
    void Save(const CString &path, std::string bytes, Failed failed);
    // Waits until every save handed over has been written or has failed.
    void Settle();

private:
    struct Impl;
    Impl *m_impl;
};

// The program's queue.
DurableSaveQueue &DurableSaves();

} // namespace platform
