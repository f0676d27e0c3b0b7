// Comma-separated fields, the one splitting rule of the receiver's lines and of the point library files.
#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

namespace detail {

template <typename Ch>
std::size_t SplitAtCommasOf(std::basic_string_view<Ch> line, std::basic_string_view<Ch> *fields,
                            std::size_t count) {
    if (count == 0)
        return 0;
    // The views are made from the positions directly: each lies within the line.
    const Ch *const text = line.data();
    const std::size_t size = line.size();
    std::size_t present = 0, start = 0;
    for (std::size_t i = 0; i < size; ++i) {
        if (text[i] != Ch(','))
            continue;
        fields[present++] = std::basic_string_view<Ch>(text + start, i - start);
        start = i + 1;
        if (present == count)
            return present;
    }
    fields[present++] = std::basic_string_view<Ch>(text + start, size - start);
    return present;
}

} // namespace detail

// Splits a line at its commas into at most count fields, each a view into the line: the count-th field
// ends at the next comma and the text after it is not looked at. Returns how many fields were found (up
// to count; a line without commas is one field, also when empty).
inline std::size_t SplitAtCommas(std::wstring_view line, std::wstring_view *fields, std::size_t count) {
    return detail::SplitAtCommasOf(line, fields, count);
}
// The same over the bytes of a line (ASCII, or code page 936, whose two-byte characters hold no comma).
inline std::size_t SplitAtCommas(std::string_view line, std::string_view *fields, std::size_t count) {
    return detail::SplitAtCommasOf(line, fields, count);
}

// How many line feeds the bytes hold, found with memchr: a count byte by byte costs about as much as
// reading the lines. One more than it is the most lines the bytes can hold.
inline std::size_t LineFeedsIn(std::string_view bytes) {
    std::size_t count = 0;
    for (std::size_t at = bytes.find('\n'); at != std::string_view::npos; at = bytes.find('\n', at + 1))
        ++count;
    return count;
}

} // namespace platform
