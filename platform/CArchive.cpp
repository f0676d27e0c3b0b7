#include "platform/CArchive.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

constexpr std::size_t kMinBuffer = 16;
constexpr std::size_t kMaxCountedUnits = 0xFFFF;

template <typename T> void PutLe(unsigned char *out, T value) {
    for (std::size_t i = 0; i < sizeof(T); ++i)
        out[i] = static_cast<unsigned char>((value >> (8 * i)) & 0xFF);
}

template <typename T> T GetLe(const unsigned char *in) {
    T value = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i)
        value = T(value | (T(in[i]) << (8 * i)));
    return value;
}

// wchar_t text to UTF-16 code units, cut at a whole character within kMaxCountedUnits.
std::u16string ToUtf16(const std::wstring &text) {
    std::u16string out;
    out.reserve(text.size());
    for (wchar_t w : text) {
        const char32_t c = char32_t(w);
        const std::size_t need = c > 0xFFFF ? 2 : 1;
        if (out.size() + need > kMaxCountedUnits)
            break;
        if (c > 0xFFFF && c <= 0x10FFFF) {
            const char32_t v = c - 0x10000;
            out += char16_t(0xD800 + (v >> 10));
            out += char16_t(0xDC00 + (v & 0x3FF));
        } else {
            out += char16_t(c > 0xFFFF ? 0xFFFD : c);
        }
    }
    return out;
}

// Pairs of surrogates become one character; a lone surrogate is kept as its unit.
std::wstring FromUtf16(const std::u16string &units) {
    std::wstring out;
    out.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t u = units[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            out += wchar_t(0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(units[i + 1]) - 0xDC00));
            ++i;
        } else {
            out += wchar_t(u);
        }
    }
    return out;
}

} // namespace

CArchive::CArchive(CFile *file, UINT mode, int bufferSize)
    : m_file(file), m_mode(mode == load ? load : store),
      m_capacity(std::max<std::size_t>(kMinBuffer, bufferSize > 0 ? std::size_t(bufferSize) : 0)) {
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

void CArchive::Write(const void *buffer, UINT count) {
    RequireStoring();
    const auto *p = static_cast<const char *>(buffer);
    if (m_buffer.size() + count > m_capacity) {
        Flush();
        if (count >= m_capacity) {
            m_file->Write(p, count);
            return;
        }
    }
    m_buffer.append(p, count);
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

void CArchive::ReadExact(void *buffer, UINT count) {
    if (Read(buffer, count) != count)
        throw CArchiveException(CArchiveException::endOfFile, m_file ? m_file->GetFilePath() : CString());
}

void CArchive::Flush() {
    if (!m_file)
        return;
    if (m_mode == store) {
        if (!m_buffer.empty()) {
            std::string pending;
            pending.swap(m_buffer);
            m_buffer.reserve(m_capacity);
            m_file->Write(pending.data(), UINT(pending.size()));
        }
    } else if (m_readPos < m_buffer.size()) {
        // Give back what was read ahead, so the file stands after the last byte taken.
        m_file->Seek(-LONGLONG(m_buffer.size() - m_readPos), CFile::current);
        m_buffer.clear();
        m_readPos = 0;
    }
}

void CArchive::Close() {
    Flush();
    m_file = nullptr;
}

void CArchive::Abort() {
    m_buffer.clear();
    m_readPos = 0;
    m_file = nullptr;
}

CArchive &CArchive::operator<<(BYTE v) {
    Write(&v, 1);
    return *this;
}

CArchive &CArchive::operator<<(WORD v) {
    unsigned char b[2];
    PutLe(b, v);
    Write(b, 2);
    return *this;
}

CArchive &CArchive::operator<<(SHORT v) {
    return *this << WORD(v);
}

CArchive &CArchive::operator<<(DWORD v) {
    unsigned char b[4];
    PutLe(b, v);
    Write(b, 4);
    return *this;
}

CArchive &CArchive::operator<<(int v) {
    return *this << DWORD(v);
}

CArchive &CArchive::operator<<(float v) {
    return *this << std::bit_cast<DWORD>(v);
}

CArchive &CArchive::operator<<(double v) {
    unsigned char b[8];
    PutLe(b, std::bit_cast<std::uint64_t>(v));
    Write(b, 8);
    return *this;
}

CArchive &CArchive::operator<<(const CString &v) {
    const std::u16string units = ToUtf16(v.str());
    *this << WORD(units.size());
    std::string bytes(units.size() * 2, '\0');
    for (std::size_t i = 0; i < units.size(); ++i)
        PutLe(reinterpret_cast<unsigned char *>(bytes.data()) + 2 * i, std::uint16_t(units[i]));
    Write(bytes.data(), UINT(bytes.size()));
    return *this;
}

CArchive &CArchive::operator<<(const wchar_t *v) {
    return *this << CString(v);
}

CArchive &CArchive::operator>>(BYTE &v) {
    ReadExact(&v, 1);
    return *this;
}

CArchive &CArchive::operator>>(WORD &v) {
    unsigned char b[2];
    ReadExact(b, 2);
    v = GetLe<WORD>(b);
    return *this;
}

CArchive &CArchive::operator>>(SHORT &v) {
    WORD w;
    *this >> w;
    v = SHORT(w);
    return *this;
}

CArchive &CArchive::operator>>(DWORD &v) {
    unsigned char b[4];
    ReadExact(b, 4);
    v = GetLe<DWORD>(b);
    return *this;
}

CArchive &CArchive::operator>>(int &v) {
    DWORD d;
    *this >> d;
    v = int(d);
    return *this;
}

CArchive &CArchive::operator>>(float &v) {
    DWORD d;
    *this >> d;
    v = std::bit_cast<float>(d);
    return *this;
}

CArchive &CArchive::operator>>(double &v) {
    unsigned char b[8];
    ReadExact(b, 8);
    v = std::bit_cast<double>(GetLe<std::uint64_t>(b));
    return *this;
}

CArchive &CArchive::operator>>(CString &v) {
    WORD count;
    *this >> count;
    std::string bytes(std::size_t(count) * 2, '\0');
    ReadExact(bytes.data(), UINT(bytes.size()));
    std::u16string units(count, u'\0');
    for (std::size_t i = 0; i < count; ++i)
        units[i] =
            char16_t(GetLe<std::uint16_t>(reinterpret_cast<const unsigned char *>(bytes.data()) + 2 * i));
    v = CString(FromUtf16(units));
    return *this;
}
