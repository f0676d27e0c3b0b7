/*
 * Replaces the characters of read texts that would break a comma-separated row, and counts the
 * altered texts for the message. TurnText and TurnField test first, so a text with nothing to turn
 * is neither rewritten nor counted; Name always converts and compares afterwards.
 */
#include "points/ImportedText.h"

#include "points/CRawDataFile.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr const wchar_t *kTextsChanged =
    L"有%d个点名、编码或文字含有逗号、引号或空格，已改为全角逗号、全角引号或下划线!";

} // namespace

CString ImportedTexts::Text(const CString &text) {
    CString turned = text;
    TurnText(turned);
    return turned;
}

namespace {

// Whether a text holds a character Text turns.
template <typename Ch> bool Turns(std::basic_string_view<Ch> text) {
    return std::any_of(text.begin(), text.end(), [](Ch ch) {
        return ch == Ch(',') || ch == Ch('"') || ch == Ch('\r') || ch == Ch('\n');
    });
}

} // namespace

void ImportedTexts::TurnText(CString &text) {
    if (!Turns(std::wstring_view(text.str())))
        return;
    ++m_changed;
    text = SurveyFieldText(text);
}

void ImportedTexts::KeepBlanks(CCoordPoint &point) {
    TurnText(point.name);
    TurnText(point.code);
}

void ImportedTexts::TurnField(pointlib::RowTexts &row, std::size_t field) {
    // The characters turned are ASCII, and no byte of another character's UTF-8 is one.
    if (Turns(row.Utf8(field)))
        row.Set(field, Text(row[field]));
}

CString ImportedTexts::Name(const CString &text) {
    CString trimmed = text;
    trimmed.Trim();
    // Trimming comes first, so blanks at the ends vanish instead of becoming underscores. Line
    // breaks inside turn into blanks here and into underscores below: " P 1 " becomes "P_1" and
    // counts once.
    CString name = SurveyFieldText(trimmed);
    name.Replace(L' ', L'_');
    name.Replace(L'\t', L'_');
    if (name != trimmed)
        ++m_changed;
    return name;
}

CString ImportedTextsChangedText(int changed) {
    if (changed <= 0)
        return CString();
    CString text;
    text.Format(kTextsChanged, changed);
    return text;
}
