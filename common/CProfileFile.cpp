#include "common/CProfileFile.h"
#include "common/ProfileLayout.h"

#include "platform/CodePage.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/Numbers.h"

#include <charconv>
#include <string>
#include <string_view>

namespace {

// The numbers of a settings file that were not taken; the file's path and the list follow.
constexpr const wchar_t *kRefusedValuesText = L"设置文件%s中的数值无效,已改用默认值:\n%s请检查!";
// The keys of a settings file not found because a key name there was damaged; the path and the list follow.
constexpr const wchar_t *kDamagedKeysText = L"设置文件%s中以下设置的键名已损坏,已改用默认值:\n%s请检查!";
// Listed lines at most, and characters of a value shown.
constexpr std::size_t kRefusedShown = 8;
constexpr int kValueShown = 24;

// Bytes of a line that are read; the rest of a longer line is left out. The longest value a settings
// file holds is a path; a file of one line of 60 MB was held ten times over while it was split.
constexpr std::size_t kMaxLineBytes = 4096;

void CutLongLines(std::string &bytes) {
    std::size_t kept = 0, run = 0;
    for (const char c : bytes) {
        run = c == '\n' ? 0 : run + 1;
        if (run <= kMaxLineBytes)
            bytes[kept++] = c;
    }
    bytes.resize(kept);
    bytes.shrink_to_fit();
}

} // namespace

namespace {

// One box listing the values: each as "key=text → used" (or "key → used" without a text read).
void ShowValueList(const wchar_t *text, const CString &path, const std::vector<RefusedValue> &values,
                   bool withText) {
    if (values.empty())
        return;
    CString lines;
    for (std::size_t i = 0; i < values.size() && i < kRefusedShown; ++i) {
        const RefusedValue &r = values[i];
        const CString shown = r.text.GetLength() > kValueShown ? r.text.Left(kValueShown) + L"…" : r.text;
        lines += withText ? FormatString(L"%s=%s → %s\n", r.key, shown, r.used)
                          : FormatString(L"%s → %s\n", r.key, r.used.IsEmpty() ? CString(L"(空)") : r.used);
    }
    if (values.size() > kRefusedShown)
        lines += FormatString(L"…(共%d项)\n", int(values.size()));
    platform::ShowMessageBox(FormatString(text, path, lines), L"提示", MB_OK | MB_ICONWARNING);
}

} // namespace

void CProfileFile::ReportRefusedValues(const CString &path, const std::vector<RefusedValue> &refused) {
    ShowValueList(kRefusedValuesText, path, refused, true);
}

void ReportDamagedKeys(const CString &path, const std::vector<RefusedValue> &damaged) {
    ShowValueList(kDamagedKeysText, path, damaged, false);
}

void CProfileFile::AppendLine(const CString &line) {
    std::lock_guard guard(m_lock);
    m_output += platform::ToGbk(line);
}

void CProfileFile::WriteString(CString key, CString value) {
    // Written as it stands: a '[' after the key is no section header on reading (Load), so a point name
    // or a job path with one reads back whole.
    AppendLine(FormatString(L"%s=%s\r\n", key, value));
}

void CProfileFile::WriteLong(CString key, LONG value) {
    AppendLine(FormatString(L"%s=%ld\r\n", key, value));
}

void CProfileFile::WriteInt(CString key, int value) {
    AppendLine(FormatString(L"%s=%d\r\n", key, value));
}

void CProfileFile::WriteDouble(CString key, double value) {
    // A value that rounds to zero is written without a sign, as every number of the settings is shown.
    AppendLine(key + L"=" + platform::FixedText(value, 10) + L"\r\n");
}

void CProfileFile::WriteCoefficient(CString key, double value) {
    // The shortest decimal text that reads back as the value, written without an exponent.
    char buffer[400];
    const auto exact = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    const std::string_view text(buffer, std::size_t(exact.ptr - buffer));
    const std::size_t point = text.find('.');
    const std::size_t decimals = point == std::string_view::npos ? 0 : text.size() - point - 1;
    if (exact.ec != std::errc() || decimals <= 10) {
        WriteDouble(key, value);
        return;
    }
    AppendLine(key + L"=" + CString(std::string(text).c_str()) + L"\r\n");
}

void CProfileFile::WriteLine(CString text) {
    AppendLine(text);
}

namespace {

std::wstring HeldKey(const CString &path) {
    CString key = path;
    key.MakeUpper();
    return key.str();
}

} // namespace

void CProfileFile::Hold(const CString &path, bool held) {
    std::lock_guard guard(m_lock);
    if (held)
        m_held.insert(HeldKey(path));
    else
        m_held.erase(HeldKey(path));
}

bool CProfileFile::IsHeld(const CString &path) const {
    std::lock_guard guard(m_lock);
    return m_held.count(HeldKey(path)) > 0;
}

BOOL CProfileFile::SaveFile(const CString &path, const std::function<void(CProfileFile &)> &writeLines,
                            bool onlyWhenChanged) {
    std::lock_guard guard(m_lock);
    if (m_sparing > 0 && IsHeld(path))
        return TRUE;
    m_output.clear();
    writeLines(*this);
    const bool saved = !path.IsEmpty() && ((onlyWhenChanged && platform::FileAlreadyHolds(path, m_output)) ||
                                           platform::SaveFileAtomically(path, m_output));
    m_output.clear();
    if (saved)
        Hold(path, false);
    return saved ? TRUE : FALSE;
}

BOOL CProfileFile::Load(const CString &path) {
    std::lock_guard guard(m_lock);
    if (GetFileAttributes(path) == INVALID_FILE_ATTRIBUTES)
        return FALSE;
    if (path.IsEmpty())
        return FALSE;
    std::string bytes;
    if (!platform::ReadWholeFile(path, bytes))
        return FALSE;
    CutLongLines(bytes);
    const std::wstring text = platform::FromGbk(bytes).str();

    // A '[' at the start of a line (blanks before it allowed) begins a section: its name runs to the next
    // ']', its body from there to the next line that begins a section. A chunk without ']' is all name and
    // has an empty body; text before the first section is ignored. A '[' inside a line (a point name, a
    // path) is part of its value: every value follows its key and '=', so no written value starts a line.
    m_sections.clear();
    const auto startsSection = [&text](std::size_t at) {
        std::size_t lineStart = at;
        while (lineStart > 0 && (text[lineStart - 1] == L' ' || text[lineStart - 1] == L'\t'))
            --lineStart;
        return lineStart == 0 || text[lineStart - 1] == L'\n' || text[lineStart - 1] == L'\r';
    };
    const auto nextSection = [&](std::size_t from) {
        std::size_t at = text.find(L'[', from);
        while (at != std::wstring::npos && !startsSection(at))
            at = text.find(L'[', at + 1);
        return at;
    };
    std::size_t open = nextSection(0);
    while (open != std::wstring::npos) {
        const std::size_t next = nextSection(open + 1);
        const std::wstring_view chunk = std::wstring_view(text).substr(
            open + 1, next == std::wstring::npos ? std::wstring::npos : next - open - 1);
        const std::size_t close = chunk.find(L']');
        if (close == std::wstring_view::npos)
            m_sections.emplace_back(CString(chunk), CString());
        else
            m_sections.emplace_back(CString(chunk.substr(0, close)), CString(chunk.substr(close + 1)));
        open = next;
    }
    return TRUE;
}

BOOL CProfileFile::LoadFile(const CString &path, const std::function<void(CProfileFile &)> &readKeys) {
    std::lock_guard guard(m_lock);
    if (!Load(path))
        return FALSE;
    readKeys(*this);
    m_sections.clear();
    return TRUE;
}

void CProfileFile::Clear() {
    std::lock_guard guard(m_lock);
    m_sections.clear();
}

BOOL CProfileFile::FindValue(const CString &section, const CString &key, CString &value) const {
    std::lock_guard guard(m_lock);
    const std::wstring pattern = key.str() + L'=';
    for (const CStringPair &pair : m_sections) {
        if (pair.first.str() != section.str())
            continue;
        const std::wstring &body = pair.second.str();
        const std::size_t at = body.find(pattern);
        if (at == std::wstring::npos)
            continue;
        const std::size_t start = at + pattern.size();
        const std::size_t end = body.find(L'\n', start);
        value = CString(body.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start));
        return TRUE;
    }
    return FALSE;
}

BOOL CProfileFile::GetString(const CString &section, const CString &key, CString &value) const {
    CString raw;
    if (!FindValue(section, key, raw))
        return FALSE;
    const std::wstring &text = raw.str();
    value = CString(text.substr(0, text.find_first_of(L"\r\n")));
    return TRUE;
}

BOOL CProfileFile::GetInt(const CString &section, const CString &key, int &value) const {
    CString raw;
    if (!FindValue(section, key, raw))
        return FALSE;
    value = platform::LeadingInt(std::wstring_view(raw.str()));
    return TRUE;
}

BOOL CProfileFile::GetDouble(const CString &section, const CString &key, double &value) const {
    CString raw;
    if (!FindValue(section, key, raw))
        return FALSE;
    value = platform::LeadingDouble(std::wstring_view(raw.str()));
    return TRUE;
}
