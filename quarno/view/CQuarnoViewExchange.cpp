// The view's exchange-file and coordinate-file commands.
#include "common/ui/CFileOpenDlg.h"
#include "common/ui/CFileSaveDlg.h"
#include "mapmodel/CSurveyPointArray.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/ui/CWaitCursor.h"
#include "points/CRawDataFile.h"
#include "points/ImportedText.h"
#include "points/PointLibraryFiles.h"
#include "points/ui/PointNameEntry.h"
#include "quarno/exchange/CoordFile.h"
#include "quarno/exchange/ExchangeFile.h"
#include "quarno/exchange/KeptFiles.h"
#include "quarno/shell/CQuarnoDoc.h"
#include "quarno/shell/DocumentTexts.h"
#include "quarno/view/CQuarnoView.h"

namespace {

// Brings exchange files and coordinate files into the document and writes the survey points out as
// a coordinate file. An import reads the whole chosen file into memory, parses it, changes the
// document, repaints, and then reports unread lines and changed texts. ReadFileReported does the
// reading for the imports and shows the warning itself, so its callers simply return on failure.
// Imported points go into the global g_surveyPoints while g_nLastPointNumber counts up, once
// SurveyPointNumberLeft has said that a number remains.
constexpr const wchar_t *kImported7 = L"成功导入VLM交换文件!";
constexpr const wchar_t *kImported2008 = L"成功导入VELM 2008交换文件!";
constexpr const wchar_t *kImportCaption = L"提示:";
constexpr const wchar_t *kExportCoordsCaption = L"坐标输出";
// Layer of the control points a coordinate file makes.
constexpr SHORT kControlLayer = 3;

bool ReadFileReported(const CString &path, std::string &bytes) {
    if (platform::ReadWholeFile(path, bytes))
        return true;
    platform::ShowMessageBox(doctext::kFileReadFailed + path, doctext::kPrompt, MB_OK | MB_ICONWARNING);
    return false;
}

} // namespace

// Both sizes are written even when the result is false, which means a client area without width or
// height, as in a minimized window.
bool CQuarnoView::GetViewSize(int &width, int &height) const {
    CRect client;
    GetClientRect(client);
    width = client.Width();
    height = client.Height();
    return width > 0 && height > 0;
}

// ---- Exchange files ------------------------------------------------------------------------------------

namespace {

// Writes path only on success. A cancelled dialog, an empty name and a file that does not exist
// all give false without a message.
bool ChooseExchangeFile(CWnd *parent, const CString &folder, CString &path) {
    CFileOpenDlg dlg(parent);
    dlg.AddFilter(L"*.vlm");
    dlg.SetInitialPath(folder);
    if (dlg.DoModal() != IDOK || dlg.GetPathName().IsEmpty() || !platform::FileExists(dlg.GetPathName()))
        return false;
    path = dlg.GetPathName();
    return true;
}

// Both import commands run through here: reader picks the format and done is the message shown
// once the document has taken the content.
void ImportExchange(CQuarnoView *view, exchange::ExchangeReader reader, const wchar_t *done) {
    CQuarnoDoc *doc = view->GetDocument();
    CString path;
    if (!doc || !ChooseExchangeFile(view, doc->m_strGraphFolder, path))
        return;
    std::string bytes;
    if (!ReadFileReported(path, bytes))
        return;
    exchange::ExchangeContent content;
    {
        // The block ends the wait cursor before the message boxes below appear, and also when the
        // return inside it is taken.
        CWaitCursor wait;
        content = exchange::ReadExchangeFile(bytes, reader);
        // A refusal ends the import here, so the success message appears only for content the
        // document accepted.
        if (!doc->AddExchangeContent(content, 0))
            return;
    }
    view->Invalidate();
    platform::ShowMessageBox(done, kImportCaption, MB_OK | MB_ICONINFORMATION);
    CQuarnoDoc::ShowExchangeLinesNotRead(content);
    ShowImportedTextsChanged(content.changedTexts);
}

} // namespace

void CQuarnoView::OnImportExchange7() {
    ImportExchange(this, exchange::ExchangeReader::Velm7, kImported7);
}

void CQuarnoView::OnImportExchange2008() {
    ImportExchange(this, exchange::ExchangeReader::Velm2008, kImported2008);
}

// ---- Coordinate files ----------------------------------------------------------------------------------

namespace {

// Writes the whole point array, in array order. countLine is handed on to SaveCoordFile and also
// decides whether the dialog gets its own caption.
void ExportCoords(CQuarnoView *view, bool countLine) {
    CQuarnoDoc *doc = view->GetDocument();
    if (!doc)
        return;
    CFileSaveDlg dlg(view);
    dlg.SetFilter(L"*.dat");
    dlg.SetInitialPath(doc->m_strGraphFolder);
    if (countLine)
        dlg.SetCaption(kExportCoordsCaption);
    // The conditions are tested left to right, so the target is compared with the job's own survey
    // files only after a name was confirmed. A refused target ends the export before anything is
    // written.
    if (dlg.DoModal() != IDOK || dlg.GetPathName().IsEmpty() ||
        exchange::RefusedAsTarget(dlg.GetPathName(),
                                  exchange::JobSurveyFiles(doc->m_strDataFolder + doc->m_strDataFile)))
        return;
    std::vector<CSurveyPoint> points;
    for (int i = 0; i < g_surveyPoints.GetSize(); ++i)
        points.push_back(g_surveyPoints[i]);
    CQuarnoDoc::SaveCoordFile(dlg.GetPathName(), points, countLine);
}

} // namespace

void CQuarnoView::OnExportVelmCoords() {
    ExportCoords(this, false);
}

void CQuarnoView::OnExportCoords() {
    ExportCoords(this, true);
}

// The dialog's result is not tested for existence here, as a file that cannot be read is reported
// by ReadFileReported.
void CQuarnoView::OnImportVelmCoords() {
    CFileOpenDlg dlg(this);
    dlg.AddFilter(L"*.dat");
    dlg.SetInitialPath(L"\\");
    if (dlg.DoModal() != IDOK || dlg.GetPathName().IsEmpty())
        return;
    ImportVelmCoordFile(dlg.GetPathName());
}

// Turns each line of the file into a survey point, and a control line into a map entity as well.
// False means that nothing was added; true is also returned when the numbers ran out part way or
// some lines could not be read.
bool CQuarnoView::ImportVelmCoordFile(const CString &path) {
    CQuarnoDoc *doc = GetDocument();
    std::string bytes;
    if (!doc || !ReadFileReported(path, bytes))
        return false;
    const exchange::CoordFileContent content = exchange::ReadCoordFile(bytes);
    // The file's control points come onto the map all or none.
    MapEntityCounts controls;
    for (const exchange::CoordFileLine &line : content.lines)
        if (line.control)
            controls.Add(MapEntityKzd);
    // The room is tested before the first change, so a refusal leaves map and points as they were.
    if (!doc->HasRoomFor(controls))
        return false;
    ImportedTexts texts;
    for (const exchange::CoordFileLine &line : content.lines) {
        if (!SurveyPointNumberLeft()) {
            platform::ShowMessageBox(kSurveyPointNumbersUsedUp, doctext::kPrompt, MB_OK | MB_ICONWARNING);
            break;
        }
        CSurveyPoint point;
        // The counter holds the last number given out, so it is raised first: after 41 the new
        // point gets 42.
        point.number = ++g_nLastPointNumber;
        // The file's first field is the point number of the program that wrote it, which the new number
        // takes the place of: the point has no name.
        point.code = texts.Text(line.code);
        point.east = line.east;
        point.north = line.north;
        point.height = line.height;
        point.attribute = line.attribute;
        if (line.control) {
            // The name is part of the code, so a change to it is counted with the code's.
            doc->AddKzd(line.controlCode, kControlLayer, 1, line.east, line.north, line.height,
                        SurveyFieldText(line.controlName));
            // AddKzd has just appended the entity, so the last index is the one to log; another
            // Kzd added in between would make this log the wrong one.
            doc->LogEdit(UNDO_ADD, MapEntityKzd, doc->GetLastIndex(MapEntityKzd));
            doc->OnEntityChanged(MapEntityKzd);
        }
        // Set inside the loop, so a file that yields no points leaves the document unmodified.
        doc->SetModifiedFlag(TRUE);
        g_surveyPoints.Add(point);
        // Logged after the Add, because the index is that of the last element: with 10 points in
        // the array it is 9.
        doc->LogSurveyPointEdit(7, 1, g_surveyPoints.GetSize() - 1, point);
    }
    Invalidate();
    if (!content.unreadLines.empty())
        platform::ShowMessageBox(pointlib::UnreadLinesText({content.unreadLines, {}}), doctext::kPrompt,
                                 MB_OK | MB_ICONWARNING);
    ShowImportedTextsChanged(texts.Changed());
    return true;
}

void CQuarnoView::OnPlotSurveyPoints() {
    CQuarnoDoc *doc = GetDocument();
    if (!doc)
        return;
    CFileOpenDlg dlg(this);
    dlg.AddFilter(L"*.dat");
    dlg.SetInitialPath(doc->m_strDataFolder);
    if (dlg.DoModal() != IDOK || dlg.GetPathName().IsEmpty() || !platform::FileExists(dlg.GetPathName()))
        return;
    CWaitCursor wait;
    PlotSurveyPointFile(dlg.GetPathName());
}

// Unlike the coordinate import, this one makes no control points and logs no undo steps. Unread
// lines and changed texts are reported after the points are in, and the result is still true.
bool CQuarnoView::PlotSurveyPointFile(const CString &path) {
    CQuarnoDoc *doc = GetDocument();
    std::string bytes;
    if (!doc || !ReadFileReported(path, bytes))
        return false;
    ImportedTexts texts;
    const exchange::SurveyDataContent content = exchange::ReadSurveyDataPoints(bytes);
    // Each point is a copy, since the parsed content is const and the name and code are rewritten
    // before the point is stored.
    for (CSurveyPoint point : content.points) {
        if (!SurveyPointNumberLeft()) {
            platform::ShowMessageBox(kSurveyPointNumbersUsedUp, doctext::kPrompt, MB_OK | MB_ICONWARNING);
            break;
        }
        point.name = texts.Name(point.name);
        point.code = texts.Text(point.code);
        ++g_nLastPointNumber;
        doc->SetModifiedFlag(TRUE);
        g_surveyPoints.Add(point);
    }
    Invalidate();
    if (!content.unreadLines.empty())
        platform::ShowMessageBox(pointlib::UnreadLinesText({content.unreadLines, {}}), doctext::kPrompt,
                                 MB_OK | MB_ICONWARNING);
    ShowImportedTextsChanged(texts.Changed());
    return true;
}
