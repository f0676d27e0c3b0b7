// The document's exchange-file commands: "导出7.0交换文件", "导出2008交换文件" (both the 7.0 form and the
// coordinate file beside it), the START form's export and import (commands without a menu item), and the
// creation of the entities that the readers return.
#include "common/ui/CFileOpenDlg.h"
#include "common/ui/CFileSaveDlg.h"
#include "mapmodel/CArc.h"
#include "mapmodel/CCircle.h"
#include "mapmodel/CKzd.h"
#include "mapmodel/CPline.h"
#include "mapmodel/CSurveyPointArray.h"
#include "mapmodel/FeatureCodes.h"
#include "mapmodel/LineKinds.h"
#include "mapmodel/MapDisplayState.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/ui/CWaitCursor.h"
#include "platform/ui/CWinApp.h"
#include "points/PointLibraryFiles.h"
#include "points/ui/PointNameEntry.h"
#include "quarno/exchange/CoordFile.h"
#include "quarno/exchange/ExchangeFile.h"
#include "quarno/exchange/KeptFiles.h"
#include "quarno/shell/CQuarnoDoc.h"
#include "quarno/shell/DocumentTexts.h"

#include <map>

namespace {

constexpr const wchar_t *kExchangeExported = L"成功导出VLM图形交换文件!";
constexpr const wchar_t *kCoordsExported = L"坐标输出成功!";
constexpr const wchar_t *kExchangeImported = L"成功导入VLM交换文件!";
constexpr const wchar_t *kImportAsBackground = L"是否将该VELM交换文件作为背景图导入？";
// Takes one int, the count that the exchange writer hands back through notCarried, so the %d has
// to stay in the text.
constexpr const wchar_t *kNotCarried =
    L"有%d个图形不能原样写入交换文件(高程、弧线段、直线段、拟合、非正坐标等),再导入时将与原图不同!";

// The survey points of the map in list order.
std::vector<CSurveyPoint> SurveyPoints() {
    std::vector<CSurveyPoint> points;
    points.reserve(std::size_t(g_surveyPoints.GetSize()));
    for (int i = 0; i < g_surveyPoints.GetSize(); ++i)
        points.push_back(g_surveyPoints[i]);
    return points;
}

} // namespace

// On failure the surveyor is told here, with the path, so callers only have to stop and need no
// message of their own. Success is silent, and each caller decides what to say about it.
bool CQuarnoDoc::SaveExportFile(const CString &path, const std::string &bytes) {
    if (platform::SaveFileAtomically(path, bytes))
        return true;
    platform::ShowMessageBox(doctext::kFileWriteFailed + path, doctext::kPrompt, MB_OK | MB_ICONWARNING);
    return false;
}

// The result says only whether the file was written. The two warnings come after the success
// message and still return true, since by then the coordinates are on the disk.
bool CQuarnoDoc::SaveCoordFile(const CString &path, const std::vector<CSurveyPoint> &points, bool countLine) {
    if (!SaveExportFile(path, exchange::WriteCoordFile(points, countLine)))
        return false;
    platform::ShowMessageBox(kCoordsExported, doctext::kInfoPrompt, MB_OK | MB_ICONINFORMATION);
    // The count is declared inside the condition, so zero shows no box. The same holds for the
    // next check.
    if (const int unreadable = exchange::CodesNotReadBack(points))
        platform::ShowMessageBox(FormatString(exchange::kCodesReadAsMarks, unreadable), doctext::kPrompt,
                                 MB_OK | MB_ICONWARNING);
    if (const int outside = exchange::CodesOutsideCodePage(points))
        platform::ShowMessageBox(FormatString(exchange::kCodesOutsideCodePage, outside), doctext::kPrompt,
                                 MB_OK | MB_ICONWARNING);
    return true;
}

// The path is set only when true is returned. A cancelled dialog or an empty name leaves it
// untouched, and callers must not use it then.
bool CQuarnoDoc::ChooseExchangeFileToSave(CString &path) {
    CFileSaveDlg dlg(AfxGetMainWnd());
    dlg.SetFilter(L"*.vlm");
    dlg.SetInitialPath(m_strGraphFolder);
    if (dlg.DoModal() != IDOK || dlg.GetPathName().IsEmpty())
        return false;
    path = dlg.GetPathName();
    return true;
}

// The extent is taken from the map afresh on every call. A caller that leaves out notCarried, as
// the START export does, gets no count of the shapes that changed.
std::string CQuarnoDoc::ExchangeFileBytes(exchange::ExchangeForm form, int *notCarried) const {
    exchange::MapExtent extent;
    GetEntityExtent(&extent.minEast, &extent.minNorth, &extent.maxEast, &extent.maxNorth);
    return exchange::WriteExchangeFile(m_entities, extent, g_nNextPairNumber, form, notCarried);
}

void CQuarnoDoc::OnExportExchange7() {
    CString path;
    if (!ChooseExchangeFileToSave(path))
        return;
    // The coordinate file goes beside it under the same name, without a question of its own.
    const CString coordPath = path.Left(path.GetLength() - 4) + L".dat";
    // Both targets are checked before either is written, so a refused coordinate file does not
    // leave an exchange file without its companion.
    const std::vector<CString> kept = exchange::JobSurveyFiles(m_strDataFolder + m_strDataFile);
    if (exchange::RefusedAsTarget(path, kept) || exchange::RefusedAsTarget(coordPath, kept))
        return;
    int notCarried = 0;
    // The bytes are built as an argument, before the save begins, so notCarried is already filled
    // in when it is tested below.
    if (!SaveExportFile(path, ExchangeFileBytes(exchange::ExchangeForm::Velm7, &notCarried)))
        return;
    platform::ShowMessageBox(kExchangeExported + path, doctext::kPrompt, MB_OK | MB_ICONINFORMATION);
    if (notCarried > 0)
        platform::ShowMessageBox(FormatString(kNotCarried, notCarried), doctext::kPrompt,
                                 MB_OK | MB_ICONWARNING);
    // The result is not needed: the exchange file is already in place, and SaveCoordFile reports
    // its own write failure.
    SaveCoordFile(coordPath, SurveyPoints(), false);
}

void CQuarnoDoc::OnExportExchange2008() {
    OnExportExchange7();
}

// Nothing is shown on success; a failed write is reported by SaveExportFile.
void CQuarnoDoc::OnExportExchange() {
    CString path;
    if (ChooseExchangeFileToSave(path))
        SaveExportFile(path, ExchangeFileBytes(exchange::ExchangeForm::Start));
}

void CQuarnoDoc::OnImportExchange() {
    CFileOpenDlg dlg(AfxGetMainWnd());
    dlg.AddFilter(L"*.vlm");
    dlg.SetInitialPath(L"\\");
    if (dlg.DoModal() != IDOK || dlg.GetPathName().IsEmpty())
        return;
    // Either answer goes on with the import and only chooses the flags that the new entities get.
    const bool background =
        platform::ShowMessageBox(kImportAsBackground, doctext::kPrompt, MB_YESNO) == IDYES;
    CWaitCursor wait;
    ImportExchangeFile(dlg.GetPathName(), background ? 1 : 0);
}

// Returns 1 when the content went into the map, and 0 when the file could not be read or its
// content was not taken. The file is parsed completely before the map is touched.
int CQuarnoDoc::ImportExchangeFile(const CString &path, int background) {
    std::string bytes;
    if (!platform::ReadWholeFile(path, bytes)) {
        platform::ShowMessageBox(doctext::kFileReadFailed + path, doctext::kPrompt, MB_OK | MB_ICONWARNING);
        return 0;
    }
    const exchange::ExchangeContent content =
        exchange::ReadExchangeFile(bytes, exchange::ExchangeReader::Start);
    // Background entities get flags 0, the same value NewGraphFile gives the entities it keeps as
    // background; ordinary ones get 1.
    if (!AddExchangeContent(content, background ? WORD(0) : WORD(1)))
        return 0;
    platform::ShowMessageBox(kExchangeImported, L"提示:", MB_OK | MB_ICONINFORMATION);
    // Skipped lines do not stop the import, so they are listed after the success message.
    ShowExchangeLinesNotRead(content);
    ShowImportedTextsChanged(content.changedTexts);
    if (m_pHost)
        m_pHost->InvalidateView();
    return 1;
}

void CQuarnoDoc::ShowExchangeLinesNotRead(const exchange::ExchangeContent &content) {
    if (!content.skippedLines.empty())
        platform::ShowMessageBox(pointlib::UnreadLinesText({content.skippedLines, {}}), doctext::kPrompt,
                                 MB_OK | MB_ICONWARNING);
}

// Works in two passes: the first counts what would be added and gives up with the map unchanged if
// there is no room, the second adds. The additions are then logged for undo, and the view is
// fitted to the file's extent.
bool CQuarnoDoc::AddExchangeContent(const exchange::ExchangeContent &content, WORD flags) {
    auto at = [](const exchange::ExchangePoint &p) { return DocPoint{p.east, p.north, p.height}; };
    // Circles and arcs take the line kind of their code, as the map file gives them when it is opened.
    constexpr SHORT kCurveKind = 5, kCurveLibrary = 1;
    // The file is taken whole or not at all: an area outlined by a circle's points becomes a circle.
    MapEntityCounts adds;
    // This must sort entities exactly as the adding loop below does, or the room check would be
    // made for the wrong types. Three polylines of which one is a filled circle outline count as
    // two polylines and one circle.
    for (const exchange::ExchangeEntity &e : content.entities) {
        exchange::ExchangePoint onCircle[3];
        const bool circle = e.type == MapEntityPline && LineSymbolKind(e.code) == kLineKindArea &&
                            exchange::IsFilledCircleOutline(e, onCircle);
        adds.Add(circle ? int(MapEntityCircle) : e.type);
    }
    if (!HasRoomFor(adds))
        return false;
    // The pair numbers of the file's paired lines, each pair a new one of this map.
    std::map<int, SHORT> pairNumbers;
    // Slot 0 stays unused because types start at 1. The undo step relies on new entities going to
    // the end of their lists: with last index 4 before and 7 after, 5, 6 and 7 are the new ones.
    int lastBefore[kMapEntityTypeCount + 1] = {};
    for (int type = 1; type <= kMapEntityTypeCount; ++type)
        lastBefore[type] = GetLastIndex(type);
    for (const exchange::ExchangeEntity &e : content.entities) {
        // Every entity needs at least one point here; circles and arcs need three and lines two.
        const exchange::ExchangePoint &p = e.points.front();
        switch (e.type) {
        case MapEntityDian:
            AddDian(e.code, e.layer, flags, p.east, p.north, p.height, e.rotation);
            break;
        case MapEntityKzd:
            AddKzd(e.code, e.layer, flags, p.east, p.north, p.height, e.text);
            break;
        case MapEntityPline: {
            const SHORT kind = LineSymbolKind(e.code);
            exchange::ExchangePoint onCircle[3];
            if (kind == kLineKindArea && exchange::IsFilledCircleOutline(e, onCircle)) {
                // The kind passed in is replaced at once by the one that belongs to the code, so
                // the circle keeps its area kind.
                AddCircle(e.code, e.layer, flags, at(onCircle[0]), at(onCircle[1]), at(onCircle[2]),
                          kCurveKind, kCurveLibrary, 0)
                    ->m_nKind = kind;
                // Leaves the switch, so that the outline is not added a second time as a polyline.
                break;
            }
            SHORT reverse = 0;
            if (e.pair > 0 && kind == kPairedLineKind) {
                // emplace inserts only a pair not met before, so both lines of a pair share one
                // number and the counter moves once per pair. With the next number at 6, lines of
                // pairs 3, 3 and 8 get 6, 6 and 7, and the counter ends at 8.
                const auto [number, added] = pairNumbers.emplace(e.pair, g_nNextPairNumber);
                if (added)
                    ++g_nNextPairNumber;
                reverse = number->second;
            }
            PlineVertex first;
            first.east = p.east;
            first.north = p.north;
            CPline *line = AddPlineWithStyle(e.code, e.layer, flags, first, reverse, e.fit, kind, e.closed);
            // Starts at 1 because the first point went in when the polyline was created.
            for (std::size_t k = 1; k < e.points.size(); ++k) {
                PlineVertex v;
                v.east = e.points[k].east;
                v.north = e.points[k].north;
                line->AddVertex(v);
            }
            break;
        }
        case MapEntityCircle:
            AddCircle(e.code, e.layer, flags, at(e.points[0]), at(e.points[1]), at(e.points[2]), kCurveKind,
                      kCurveLibrary, 0)
                ->m_nKind = LineSymbolKind(e.code);
            break;
        case MapEntityArc:
            AddArc(e.code, e.layer, flags, at(e.points[0]), at(e.points[1]), at(e.points[2]), kCurveKind,
                   kCurveLibrary, 0)
                ->m_nKind = LineSymbolKind(e.code);
            break;
        case MapEntityText:
            AddText(e.code, e.layer, flags, p.east, p.north, e.textHeight, e.angle, e.text);
            break;
        case MapEntityLine:
            AddLine(e.code, 0, flags, at(e.points[0]), at(e.points[1]));
            break;
        }
    }
    // Everything the file brought is one step of the undo history, as an inserted map is.
    std::vector<EntityRef> added;
    for (int type = 1; type <= kMapEntityTypeCount; ++type)
        for (int index = lastBefore[type] + 1; index <= GetLastIndex(type); ++index)
            added.push_back({type, index});
    // If the step cannot be logged, the whole history is dropped, since older records would know
    // nothing of the entities just added.
    if (!added.empty() && !LogEdit(UNDO_ADD, added))
        ResetUndoLog();
    // Without a host or a view size the view stays where it is. This runs before
    // ImportExchangeFile asks for the redraw, which then shows the new placement.
    if (content.hasExtent && m_pHost) {
        int width = 0, height = 0;
        if (m_pHost->GetViewSize(width, height))
            exchange::FitExtent(content.extent, width, height, g_dMapLeft, g_dMapTop, g_dMapScale);
    }
    // A file without entities still returns true and may move the view, but it does not mark the
    // map as edited.
    if (!content.entities.empty())
        SetModifiedFlag(TRUE);
    return true;
}
