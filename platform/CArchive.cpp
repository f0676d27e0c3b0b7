/*
 * Moves values between the caller and a CFile through one of two buffers, chosen by the mode at
 * construction. When storing, bytes gather in m_store and go to the file when the next ones do not
 * fit, or on Flush. When loading, Read refills m_buffer a whole capacity at a time, so the file's
 * own position runs ahead of the reader's. Flush brings the two back together, and Close flushes
 * before it lets go of the file, which must still be open then.
 */
#include "platform/CArchive.h"

#include "platform/Utf16.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

constexpr std::size_t kMinBuffer = 16;
constexpr std::size_t kMaxCountedUnits = 0xFFFF;

} // namespace

// Any mode other than load stores. A bufferSize of 0 or less gives the 16-byte minimum.
CArchive::CArchive(CFile *file, UINT mode, int bufferSize)
    : m_file(file), m_mode(mode == load ? load : store),
      m_capacity(std::max<std::size_t>(kMinBuffer, bufferSize > 0 ? std::size_t(bufferSize) : 0)) {
    if (m_mode == store)
        m_store = std::make_unique<char[]>(m_capacity);
    else
        m_buffer.reserve(m_capacity);
}

CArchive::~CArchive() {
    try {
        Close();
    } catch (...) {
        // A destructor cannot report; callers that care call Close.
    }
}

void CArchive::RequireStoring() const {
    if (!m_file || m_mode != store)
        throw CArchiveException(CArchiveException::readOnly);
}

void CArchive::RequireLoading() const {
    if (!m_file || m_mode != load)
        throw CArchiveException(CArchiveException::writeOnly);
}

ULONGLONG CArchive::GetPosition() const {
    if (!m_file)
        throw CArchiveException(CArchiveException::genericException);
    const ULONGLONG at = m_file->GetPosition();
    // With the file at 4096: 10 bytes waiting to be stored give 4106, while a full 4096-byte
    // read-ahead with 10 bytes taken gives 4096 - 4086 = 10.
    return m_mode == store ? at + m_storeLen : at - (m_buffer.size() - m_readPos);
}

void CArchive::Write(const void *buffer, UINT count) {
    RequireStoring();
    const auto *p = static_cast<const char *>(buffer);
    // With a capacity of 4096 and 4000 bytes waiting, 200 more flush first and then start the
    // empty buffer; 5000 more flush and go straight to the file. Flushing first keeps the bytes in
    // order.
    if (m_storeLen + count > m_capacity) {
        Flush();
        if (count >= m_capacity) {
            m_file->Write(p, count);
            return;
        }
    }
    std::memcpy(m_store.get() + m_storeLen, p, count);
    m_storeLen += count;
}

UINT CArchive::Read(void *buffer, UINT count) {
    RequireLoading();
    auto *p = static_cast<char *>(buffer);
    UINT done = 0;
    while (done < count) {
        if (m_readPos >= m_buffer.size()) {
            m_buffer.resize(m_capacity);
            const UINT got = m_file->Read(m_buffer.data(), UINT(m_capacity));
            m_buffer.resize(got);
            m_readPos = 0;
            // An empty refill is the end of the data. The short count goes back to the caller, and
            // ReadExactFromFile turns it into endOfFile.
            if (got == 0)
                break;
        }
        const std::size_t n = std::min<std::size_t>(count - done, m_buffer.size() - m_readPos);
        std::memcpy(p + done, m_buffer.data() + m_readPos, n);
        m_readPos += n;
        done += UINT(n);
    }
    return done;
}

void CArchive::ReadExactFromFile(void *buffer, UINT count) {
    if (Read(buffer, count) != count)
        throw CArchiveException(CArchiveException::endOfFile, m_file ? m_file->GetFilePath() : CString());
}

void CArchive::Flush() {
    if (!m_file)
        return;
    if (m_mode == store) {
        if (m_storeLen != 0) {
            // Emptied before the write, so that a write that throws does not send the bytes twice.
            const std::size_t pending = m_storeLen;
            m_storeLen = 0;
            m_file->Write(m_store.get(), UINT(pending));
        }
    } else if (m_readPos < m_buffer.size()) {
        // Give back what was read ahead, so the file stands after the last byte taken.
        m_file->Seek(-LONGLONG(m_buffer.size() - m_readPos), CFile::current);
        // Dropped only after the seek succeeded; if it throws, the bytes read ahead are still
        // there to take.
        m_buffer.clear();
        m_readPos = 0;
    }
}

void CArchive::Close() {
    Flush();
    // Not reached when Flush throws: the archive then stays attached, and the destructor tries
    // Close again.
    m_file = nullptr;
    m_store.reset(); // later stores throw instead of filling the buffer
}

void CArchive::Abort() {
    m_storeLen = 0;
    m_store.reset();
    m_buffer.clear();
    m_readPos = 0;
    m_file = nullptr;
}

CArchive &CArchive::operator<<(const CString &v) {
    const std::wstring &text = v.str();
    // Any text that cannot reach the count's limit (a character takes at most two units) is converted
    // straight into the buffer.
    if (text.size() <= platform::kMaxCountedUtf16Text) {
        // Two bytes for the count and at most four for each character. Two characters of one unit
        // each reserve 10 bytes and use 6.
        WriteFilled(2 + 4 * text.size(),
                    [&text](char *out) { return std::size_t(platform::PutCountedUtf16Le(text, out) - out); });
        return *this;
    }
    const std::u16string units = platform::ToUtf16(text, kMaxCountedUnits);
    *this << WORD(units.size());
    Write(units.data(), UINT(units.size() * 2)); // the host's order is the file's
    return *this;
}

CArchive &CArchive::operator<<(const wchar_t *v) {
    return *this << CString(v);
}

CArchive &CArchive::operator>>(CString &v) {
    WORD count;
    *this >> count;
    std::u16string units(count, u'\0');
    ReadExact(units.data(), UINT(units.size() * 2));
    // Assigned only after all units have arrived, so data that ends early leaves v as it was.
    v = CString(platform::FromUtf16(units));
    return *this;
}
