// CKnownPointFile: the calibration's known-point file ("knowdata.dat" in the job folder), the known
// points that the calibration wizard offers again on its next run.
//
// Text in code page 936, one row per line ended by CR LF: name, x, y, h and a fifth text (the antenna
// height as entered) joined by commas. Korvel's build writes a comma after the fifth text as well, and
// where a row's antenna height kind is known, the kind (0 vertical, 1 slant, 2 pole) and a comma after it;
// the reader takes every form. The texts are kept as written (x north, y east, h in metres, as the
// wizard's edit fields held them).
#pragma once

#include "platform/CString.h"
#include "platform/Types.h"

#include <vector>

// File names of the calibration files (in the job folder, or in its result folder where noted).
constexpr const wchar_t *kKnownPointFileName = L"knowdata.dat";       // Quarno, job folder
constexpr const wchar_t *kKnownPointFileNameKorvel = L"knowdata.xyh"; // Korvel, job folder

// Row form on disk: Quarno's five fields, or Korvel's with a trailing comma.
enum class KnownRowStyle { Plain, TrailingComma };

class CKnownPointFile {
public:
    explicit CKnownPointFile(KnownRowStyle style = KnownRowStyle::Plain);
    virtual ~CKnownPointFile();

    // Handheld path of the file.
    void SetFileName(const CString &path);
    // 1 when a file of that path exists, else 0.
    BOOL Exists() const;

    // Appends one row per non-empty line of the file (lines end at CR or LF), the first five
    // comma-separated fields of each and the antenna height kind of a sixth that is one; missing fields are
    // empty, extra ones ignored. Rows already held are kept. A missing file is created empty. Returns FALSE
    // when the file can be neither read nor created.
    BOOL Load();
    // Writes every row, replacing the file whole (a failed write leaves the old file). FALSE on failure.
    BOOL Save() const;

    int GetCount() const { return int(m_names.size()); }
    // Copies row i; for i outside 0 .. count - 1 the outputs are left unchanged.
    void GetRow(int i, CString &name, CString &x, CString &y, CString &h, CString &fifth) const;
    // Replaces row i; ignored for i outside 0 .. count - 1.
    void SetRow(int i, const CString &name, const CString &x, const CString &y, const CString &h,
                const CString &fifth);
    void AddRow(const CString &name, const CString &x, const CString &y, const CString &h,
                const CString &fifth);
    // The antenna height kind row i was stored with (0 vertical, 1 slant, 2 pole), -1 when the row does not
    // say; the kind is written in Korvel's row form only. SetKind ignores a row outside the file.
    int GetKind(int i) const { return IsRow(i) ? m_kinds[std::size_t(i)] : -1; }
    void SetKind(int i, int kind);

private:
    bool IsRow(int i) const { return i >= 0 && i < GetCount(); }

    KnownRowStyle m_style;
    CString m_strPath;
    // Parallel lists, one entry per row.
    std::vector<CString> m_fifths;
    std::vector<CString> m_heights;
    std::vector<CString> m_ys;
    std::vector<CString> m_xs;
    std::vector<CString> m_names;
    std::vector<int> m_kinds;
};
