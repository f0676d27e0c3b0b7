/*
 * Decodes a file's bytes into one wide string, then walks it line by line through a callback. The
 * lines are views into that string, so they hold only while it lives.
 */
#include "quarno/exchange/ImportedFileText.h"

#include "platform/CodePage.h"
#include "platform/Utf8.h"

namespace exchange {

CString ImportedFileText(std::string_view bytes) {
    constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
    if (bytes.substr(0, kUtf8Mark.size()) == kUtf8Mark)
        return platform::FromUtf8(bytes.substr(kUtf8Mark.size()));
    return platform::FromGbk(bytes);
}

void ForEachLineToFirstBlank(const CString &whole,
                             const std::function<void(int number, std::wstring_view line)> &visit) {
    const std::wstring_view text(whole.GetString(), std::size_t(whole.GetLength()));
    std::size_t start = 0;
    for (int number = 1; start < text.size(); ++number) {
        const std::size_t lf = text.find(L'\n', start);
        const std::size_t end = lf == std::wstring_view::npos ? text.size() : lf;
        std::wstring_view line = text.substr(start, end - start);
        // Without a last line feed this passes the text's size and ends the loop.
        start = end + 1;
        if (!line.empty() && line.back() == L'\r')
            line.remove_suffix(1);
        // Tested after the CR is cut: "a\r\n\r\nb" visits only "a".
        if (line.empty())
            return;
        visit(number, line);
    }
}

} // namespace exchange
