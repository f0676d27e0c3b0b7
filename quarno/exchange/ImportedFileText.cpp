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

} // namespace exchange
