/*
 * Holds rows of text in parallel lists, where one index means the same row in each list, and moves
 * them to and from a comma-separated GBK file. Load decodes the bytes, cuts them into lines and
 * fields and appends through AddRow; Save formats the rows in order, encodes them and replaces the
 * file. The path has to be set before either runs. Coordinates stay text throughout and are not
 * parsed as numbers.
 */
#include "geodesy/CKnownPointFile.h"

#include "platform/CodePage.h"
#include "platform/FileSystem.h"

#include <string>

namespace {

constexpr int kRowFields = 5;
constexpr int kKindField = kRowFields;     // the antenna height kind after the five, in Korvel's form
constexpr int kNoKind = -1, kLastKind = 2; // kinds 0 vertical, 1 slant, 2 pole

// The kind a field names: one digit 0 to 2, else none.
int KindOf(const CString &field) {
    return field.GetLength() == 1 && field[0] >= L'0' && field[0] <= L'0' + kLastKind ? field[0] - L'0'
                                                                                      : kNoKind;
}

} // namespace

CKnownPointFile::CKnownPointFile(KnownRowStyle style) : m_style(style) {}

CKnownPointFile::~CKnownPointFile() = default;

void CKnownPointFile::SetFileName(const CString &path) {
    m_strPath = path;
}

BOOL CKnownPointFile::Exists() const {
    return platform::FileExists(m_strPath) ? TRUE : FALSE;
}

BOOL CKnownPointFile::Load() {
    if (!Exists())
        return platform::SaveFileAtomically(m_strPath, std::string_view()) ? TRUE : FALSE;
    std::string bytes;
    if (!platform::ReadWholeFile(m_strPath, bytes))
        return FALSE;
    const std::wstring text = platform::FromGbk(bytes).str();
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of(L"\r\n", start);
        if (end == std::wstring::npos)
            end = text.size();
        // CR and LF each end a line, so a CR LF pair leaves an empty piece between them, dropped
        // here along with blank lines.
        if (end > start) {
            CString fields[kKindField + 1];
            std::size_t pos = start;
            // pos <= end admits an empty last field after a trailing comma; the field that reaches
            // end sets pos to end + 1 and stops the loop. "A,5," gives "A", "5" and "", and the
            // remaining fields stay empty.
            for (int f = 0; f <= kKindField && pos <= end; ++f) {
                std::size_t comma = text.find(L',', pos);
                // A comma past end belongs to a later line.
                if (comma == std::wstring::npos || comma > end)
                    comma = end;
                fields[f] = CString(std::wstring(text, pos, comma - pos));
                pos = comma + 1;
            }
            AddRow(fields[0], fields[1], fields[2], fields[3], fields[4]);
            // AddRow has just appended this row with no kind, so back() is its entry; this must
            // come second.
            m_kinds.back() = KindOf(fields[kKindField]);
        }
        start = end + 1;
    }
    return TRUE;
}

BOOL CKnownPointFile::Save() const {
    const wchar_t *format =
        m_style == KnownRowStyle::TrailingComma ? L"%s,%s,%s,%s,%s,\r\n" : L"%s,%s,%s,%s,%s\r\n";
    CString text;
    for (int i = 0; i < GetCount(); ++i) {
        const std::size_t k = std::size_t(i);
        if (m_style == KnownRowStyle::TrailingComma && m_kinds[k] != kNoKind)
            text.AppendFormat(L"%s,%s,%s,%s,%s,%d,\r\n", m_names[k], m_xs[k], m_ys[k], m_heights[k],
                              m_fifths[k], m_kinds[k]);
        else
            text.AppendFormat(format, m_names[k], m_xs[k], m_ys[k], m_heights[k], m_fifths[k]);
    }
    return platform::SaveFileAtomically(m_strPath, platform::ToGbk(text)) ? TRUE : FALSE;
}

void CKnownPointFile::GetRow(int i, CString &name, CString &x, CString &y, CString &h, CString &fifth) const {
    if (!IsRow(i))
        return;
    const std::size_t k = std::size_t(i);
    name = m_names[k];
    x = m_xs[k];
    y = m_ys[k];
    h = m_heights[k];
    fifth = m_fifths[k];
}

// The row's antenna height kind stays as it was; SetKind changes it.
void CKnownPointFile::SetRow(int i, const CString &name, const CString &x, const CString &y, const CString &h,
                             const CString &fifth) {
    if (!IsRow(i))
        return;
    const std::size_t k = std::size_t(i);
    m_names[k] = name;
    m_xs[k] = x;
    m_ys[k] = y;
    m_heights[k] = h;
    m_fifths[k] = fifth;
}

// The six lists must grow together: GetCount measures m_names alone, and IsRow lets that count
// index the others.
void CKnownPointFile::AddRow(const CString &name, const CString &x, const CString &y, const CString &h,
                             const CString &fifth) {
    m_names.push_back(name);
    m_xs.push_back(x);
    m_ys.push_back(y);
    m_heights.push_back(h);
    m_fifths.push_back(fifth);
    m_kinds.push_back(kNoKind);
}

void CKnownPointFile::SetKind(int i, int kind) {
    if (IsRow(i))
        m_kinds[std::size_t(i)] = kind >= 0 && kind <= kLastKind ? kind : kNoKind;
}
