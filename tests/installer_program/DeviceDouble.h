// A handheld for the installer's tests: the device folder, with every block written recorded, writes that
// can be made to fail, and a gate that holds the copy half-way until the test opens it or the install
// is stopped.
#pragma once

#include "installer/app/InstallThread.h"
#include "platform/ErrorCodes.h"
#include "platform/RemoteDevice.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

class DeviceDouble : public platform::DeviceFolderService {
public:
    DeviceDouble() { m_old = platform::SetRemoteDeviceService(this); }
    ~DeviceDouble() override {
        Open();
        platform::SetRemoteDeviceService(m_old);
    }

    BOOL WriteFile(HANDLE file, const void *buffer, DWORD count, DWORD *written) override {
        {
            std::unique_lock lock(m_mutex);
            m_blocks.push_back(count);
            m_bytes += count;
            if (m_holdAt > 0 && m_bytes >= m_holdAt) {
                m_held = true;
                // The install being stopped opens the gate too, as a real handheld's write would end.
                while (!m_cv.wait_for(lock, std::chrono::milliseconds(10), [this] { return m_holdAt == 0; }))
                    if (g_bStopCopy)
                        break;
            }
        }
        if (failWrites) {
            if (written)
                *written = 0;
            SetLastError(writeError);
            return FALSE;
        }
        return DeviceFolderService::WriteFile(file, buffer, count, written);
    }

    // Holds the writer once this many bytes have been written, until Open.
    void HoldAt(std::uint64_t bytes) {
        std::lock_guard lock(m_mutex);
        m_holdAt = bytes;
    }
    bool Held() {
        std::lock_guard lock(m_mutex);
        return m_held;
    }
    void Open() {
        std::lock_guard lock(m_mutex);
        m_holdAt = 0;
        m_cv.notify_all();
    }
    std::vector<DWORD> Blocks() {
        std::lock_guard lock(m_mutex);
        return m_blocks;
    }

    std::atomic<bool> failWrites{false};
    std::atomic<DWORD> writeError{ERROR_WRITE_FAULT}; // what a failed write leaves as the last error

private:
    platform::RemoteDeviceService *m_old;
    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::vector<DWORD> m_blocks;
    std::uint64_t m_bytes = 0;
    std::uint64_t m_holdAt = 0;
    bool m_held = false;
};
