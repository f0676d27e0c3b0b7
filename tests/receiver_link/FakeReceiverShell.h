// A shell for the receiver link's tests: records the lines handed to it and holds the document fields
// the reader thread reads and writes.
#pragma once

#include "receiver/IReceiverShell.h"

#include <atomic>
#include <mutex>
#include <vector>

// The reader thread may call the overrides while a test looks at the results, so the line list is
// guarded by a mutex and the plain values are atomics that tests set and read directly.
class FakeReceiverShell : public receiver::IReceiverShell {
public:
    void OnReceiverLine(const CString &line) override {
        std::lock_guard lock(m_mutex);
        m_lines.push_back(line);
    }
    // Returns a copy made under the lock, so a caller can walk it while further lines arrive.
    std::vector<CString> Lines() const {
        std::lock_guard lock(m_mutex);
        return m_lines;
    }
    void Clear() {
        std::lock_guard lock(m_mutex);
        m_lines.clear();
    }
    // Counts whole-text matches only: "FINDRADIO" does not count as "FIND". It takes no lock
    // itself, because Lines() locks the same non-recursive mutex.
    int CountLines(const wchar_t *text) const {
        int n = 0;
        for (const CString &line : Lines())
            n += line == text ? 1 : 0;
        return n;
    }

    int ReceiverType() override { return receiverType; }
    int ElevationMask() override { return elevationMask; }
    int ReceiverWorkMode() override { return workMode; }
    int ReceiverModelClass() override { return modelClass; }
    int GsmMode() override { return gsmMode; }
    void SetGsmMode(int mode) override { gsmMode = mode; }
    int LinkMode() override { return linkMode; }
    void SetLinkMode(int mode) override { linkMode = mode; }
    int ServerMode() override { return serverMode; }
    void SetServerMode(int mode) override { serverMode = mode; }
    void SetGsmModuleFlag(bool on) override { gsmModule = on; }
    void SetNetModuleFlag(bool on) override { netModule = on; }
    // Counts every attempt, including those that saveSucceeds makes fail.
    bool SaveSystemParam() override {
        ++saves;
        return saveSucceeds;
    }

    std::atomic<int> receiverType{4};
    std::atomic<int> elevationMask{10};
    std::atomic<int> workMode{0};
    std::atomic<int> modelClass{0};
    std::atomic<int> gsmMode{0};
    std::atomic<int> linkMode{1};
    std::atomic<int> serverMode{0};
    std::atomic<bool> gsmModule{false};
    std::atomic<bool> netModule{false};
    std::atomic<int> saves{0};
    std::atomic<bool> saveSucceeds{true};

private:
    // Mutable so that the const readers can lock it.
    mutable std::mutex m_mutex;
    std::vector<CString> m_lines;
};
