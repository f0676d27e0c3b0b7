#include "points/ImportedText.h"

#include "points/CRawDataFile.h"

namespace {

constexpr const wchar_t *kTextsChanged =
    L"有%d个点名、编码或文字含有逗号、引号或空格，已改为全角逗号、全角引号或下划线!";

} // namespace

CString ImportedTexts::Text(const CString &text) {
    CString turned = text;
    TurnText(turned);
    return turned;
}

void ImportedTexts::TurnText(CString &text) {
    if (text.FindOneOf(L",\"\r\n") < 0)
        return;
    ++m_changed;
    text = SurveyFieldText(text);
}

void ImportedTexts::KeepBlanks(CCoordPoint &point) {
    TurnText(point.name);
    TurnText(point.code);
}

CString ImportedTexts::Name(const CString &text) {
    CString trimmed = text;
    trimmed.Trim();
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
