// A stereographic job written while its grid gave the easting as x, opened today: its stored grid files
// turned to the northing as x once, each kept beside it, the surveyor told.
#include "korvel/frame/KorvelMainFrame.h"
#include "korvel/job/EarlierAxes.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"

namespace {

// Walks the data folder's .xyh files, reads each with its .blh companion and turns the points
// whose order comes out as Earlier. The keys gathered on the way then steer the turning of the
// library's rows, and the coordinate parameters follow last. The count of turned points and the
// first path that failed are carried through to the closing messages.
constexpr const wchar_t *AxesTurned =
    L"本工程有%d个点是按旧的坐标轴存储的(x为东坐标,y为北坐标),已转换为x为北坐标,y为东坐标。"
    L"转换前的文件已另存为同名的.bak文件。";
constexpr const wchar_t *AxesNotTurned =
    L"本工程有按旧的坐标轴存储的点(x为东坐标,y为北坐标),但文件%s无法备份,未转换。";

// The file's new bytes, its present ones kept as file + ".bak" first.
bool ReplaceKeepingBackup(const CString &path, const std::string &bytes) {
    // The && fixes the order: if the backup fails, the file is not written and keeps its present
    // bytes.
    return platform::KeepBackup(path, path + L".bak") && platform::SaveFileAtomically(path, bytes);
}

} // namespace

void CMainFrame::TurnEarlierAxes() {
    if (!m_transform.IsStereographicKind(m_coordParam.nTouYin))
        return;
    std::vector<std::string> earlier, current;
    int turned = 0;
    CString failed;
    for (const platform::FolderEntry &entry : platform::ListFolder(m_strDataFolder)) {
        if (entry.isFolder || !platform::MatchFileName(L"*.xyh", entry.name.str()))
            continue;
        const CString path = m_strDataFolder + entry.name;
        std::string points, records;
        // Cutting three characters leaves the dot, so a.xyh is paired with a.blh; if either cannot
        // be read, the point file is passed over.
        if (!platform::ReadWholeFile(path, points) ||
            !platform::ReadWholeFile(path.Left(path.GetLength() - 3) + L"blh", records))
            continue;
        const std::vector<korvel::AxesOrder> orders = korvel::PointFileAxes(points, records, m_coordParam);
        const std::vector<std::string> keys = korvel::PointFileKeys(points);
        int here = 0;
        for (std::size_t i = 0; i < orders.size() && i < keys.size(); ++i) {
            (orders[i] == korvel::AxesOrder::Earlier ? earlier : current).push_back(keys[i]);
            here += orders[i] == korvel::AxesOrder::Earlier ? 1 : 0;
        }
        // A file with nothing to turn is not rewritten, but its keys are already in current for
        // the library step.
        if (here == 0)
            continue;
        if (ReplaceKeepingBackup(path, korvel::TurnPointFile(points, orders)))
            turned += here;
        else if (failed.IsEmpty())
            failed = path;
    }
    if (turned == 0 && failed.IsEmpty())
        return;
    const CString library = m_jobStore.GetLibraryPath();
    std::string rows;
    if (turned > 0 && platform::ReadWholeFile(library, rows)) {
        int count = 0;
        const std::string turnedRows = korvel::TurnLibrary(rows, earlier, current, count);
        // A library with no row turned gets neither a rewrite nor a backup.
        if (count > 0 && !ReplaceKeepingBackup(library, turnedRows) && failed.IsEmpty())
            failed = library;
    }
    if (turned > 0) {
        const CString param = m_jobStore.GetParamFilePath();
        // The parameters change in memory only once their backup exists, and are then saved and
        // applied.
        if (platform::KeepBackup(param, param + L".bak")) {
            m_coordParam = korvel::TurnedParameters(m_coordParam);
            m_jobStore.SaveCoordPar(m_coordParam);
            ApplyCoordSysParams();
        } else if (failed.IsEmpty()) {
            failed = param;
        }
        platform::ShowMessageBox(FormatString(AxesTurned, turned), L"提示", MB_OK | MB_ICONINFORMATION);
    }
    // Both messages can appear in one run, when some files were turned and another failed.
    if (!failed.IsEmpty())
        platform::ShowMessageBox(FormatString(AxesNotTurned, failed.GetString()), L"提示",
                                 MB_OK | MB_ICONINFORMATION);
}
