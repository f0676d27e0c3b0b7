// The texts of a list row's fields (a library line's fields as they stand in the file, or as typed), kept in
// one string: a long list holds one block a row instead of one wide string a field. A field's own text is
// made when it is asked for: when the list draws the cell or the file is written.
#pragma once

#include "platform/CString.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace pointlib {

class RowTexts {
public:
    RowTexts() = default;
    // The texts in order: a vector or array of CString.
    template <typename Texts> explicit RowTexts(const Texts &texts) {
        for (const CString &text : texts)
            Append(text.str());
    }

    void Append(std::wstring_view text);
    // The same from the text's bytes in code page 936, as they stand in a file.
    void AppendGbk(std::string_view bytes);
    // A row of the fields' bytes in code page 936, its block made once.
    static RowTexts OfGbk(const std::string_view *fields, std::size_t count);
    // The field's text; empty past the last field.
    CString operator[](std::size_t field) const;
    // Whether the field's text is text (a field past the last is empty), without making the field's CString.
    bool Is(std::size_t field, std::wstring_view text) const;
    std::size_t size() const;
    // The field's text in UTF-8 (a NUL inside it as the bytes C0 80), without making its CString: what
    // reads its ASCII (a number) reads it as from the text.
    std::string_view Utf8(std::size_t field) const;
    // Replaces a field's text (a field past the last is added, the ones between left empty).
    void Set(std::size_t field, const CString &text);
    std::vector<CString> Fields() const;
    // The first N fields into an array (the geodetic library's rows).
    template <typename Array> Array As() const {
        Array cells{};
        for (std::size_t i = 0; i < cells.size(); ++i)
            cells[i] = (*this)[i];
        return cells;
    }

    bool operator==(const RowTexts &other) const = default;

private:
    // Each field's text in UTF-8, followed by a NUL.
    std::string m_bytes;
    // The start of the field's bytes and their length (npos past the last field).
    std::size_t Find(std::size_t field, std::size_t &length) const;
};

} // namespace pointlib
