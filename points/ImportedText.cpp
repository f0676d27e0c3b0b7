#include "points/ImportedText.h"

#include "points/CRawDataFile.h"

namespace {

constexpr const wchar_t *kTextsChanged =
    L"有%d个点名、编码或文字含有逗号、引号或空格，已改为“，”、“＂”或“_”!";

} // namespace

CString ImportedTexts::Count(const CString &before, const CString &after) {
    if (after != before)
        ++m_changed;
    return after;
}

CString ImportedTexts::Text(const CString &text) {
    if (text.FindOneOf(L",\"\r\n") < 0)
        return text;
    ++m_changed;
    return SurveyFieldText(text);
}

void ImportedTexts::KeepBlanks(CCoordPoint &point) {
    point.name = Text(point.name);
    point.code = Text(point.code);
}

CString ImportedTexts::Name(const CString &text) {
    CString trimmed = text;
    trimmed.Trim();
    CString name = SurveyFieldText(trimmed);
    name.Replace(L' ', L'_');
    name.Replace(L'\t', L'_');
    return Count(trimmed, name);
}

CString ImportedTextsChangedText(int changed) {
    if (changed <= 0)
        return CString();
    CString text;
    text.Format(kTextsChanged, changed);
    return text;
}
