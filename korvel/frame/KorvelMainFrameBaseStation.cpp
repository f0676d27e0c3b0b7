// The main frame's routines that put the receiver into a working mode and feed it: the base station by
// automatic start or on coordinates, static logging, the network-RTK position upload, and the job's
// stored-point record file.
#include "common/ReceiverKinds.h"
#include "geodesy/Angles.h"
#include "geodesy/GeodesyConstants.h"
#include "korvel/frame/KorvelMainFrame.h"
#include "korvel/job/GgaUpload.h"
#include "korvel/job/PointFile.h"
#include "korvel/link/KorvelReceiverSettingDlgs.h"
#include "korvel/res/KorvelResource.h"
#include "platform/CodePage.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "platform/ui/CWinApp.h"
#include "points/PointLibraryFiles.h"
#include "points/SolutionState.h"
#include "receiver/CBaseCommandSet.h"

#include <cmath>
#include <cstdio>
#include <iterator>

namespace {

constexpr BYTE BaseSetupCommand = 57;  // format, interval, PDOP × 10, cut-off angle
constexpr BYTE BaseRepeatCommand = 58; // the position command the receiver repeats at its next start
constexpr BYTE StaticSetupCommand = 41;
constexpr BYTE WorkModeCommand = 30;
constexpr UINT IdsAutoBaseDone = 61605;
constexpr UINT IdsBaseDone = 61606;
constexpr int PositionHeightDecimals = 10;

struct BaseFormat {
    const wchar_t *port;
    const wchar_t *stationId; // empty: the receiver's identification text (RTCA)
    std::initializer_list<const wchar_t *> logs;
};
const BaseFormat BaseFormats[] = {
    {L"interfacemode,com2,none,rtca\r\n",
     L"",
     {L"log,com2,rtcaobs,ontime,%d\r\n", L"log,com2,rtcaref,ontime,10\r\n"}},
    {L"interfacemode,com2,none,rtcm\r\n",
     L"dgpstxid,rtcm,100",
     {L"log,com2,rtcm3,ontime,10\r\n", L"log,com2,rtcm59,ontime,%d\r\n"}},
    {L"interfacemode,com2,none,cmr\r\n",
     L"dgpstxid,cmr,30",
     {L"log,com2,cmrobs,ontime,%d\r\n", L"log,com2,cmrref,ontime,10\r\n"}},
    {L"interfacemode,com2,none,rtcmv3\r\n",
     L"dgpstxid,rtcmv3,100",
     {L"log,com2,rtcm1002,ontime,10\r\n", L"log,com2,rtcm1006,ontime,10\r\n",
      L"log,com2,rtcm1003,ontime,%d\r\n"}},
};

CString StringOrText(UINT id, const wchar_t *text) {
    const wchar_t *found = platform::StringTable::Find(id);
    return found ? CString(found) : CString(text);
}

CString BaseSetupPayload(int format, int interval, double pdop, int cutoff) {
    return receiver::CBaseCommandSet::BaseStartTokens(format, interval, pdop, cutoff);
}

} // namespace

int CMainFrame::SetupBaseAutoStart() {
    korvel::CBaseAutoStartDlg dlg(m_systemParam.nRadioFormat, this);
    if (dlg.DoModal() != IDOK)
        return 0;
    m_systemParam.nRadioFormat = dlg.m_nFormat;
    SaveProjectFile();
    m_commPort.SendBinaryCommand(
        BaseSetupCommand, BaseSetupPayload(dlg.m_nFormat, dlg.m_nInterval, dlg.m_dPdop, dlg.m_nCutoff));
    platform::ShowMessageBox(StringOrText(IdsAutoBaseDone, L"自动启动基站参数设置完成!"),
                             platform::GetAppMessageCaption(), MB_OK | MB_ICONINFORMATION);
    return 1;
}

int CMainFrame::SetupBaseByCoordinates() {
    // The job's grid as positions are shown, both ways, for a position of the job's zone only.
    korvel::BaseGridConversion grid;
    grid.toGrid = [this](double latitude, double longitude, double height, double &x, double &y, double &h) {
        if (OutsideMeridianZone(longitude, m_coordParam.szdCenter))
            return false;
        GridOfWgs84(latitude, longitude, height, x, y, h);
        return std::isfinite(x) && std::isfinite(y) && std::isfinite(h);
    };
    grid.toWgs84 = [this](double x, double y, double h, double &latitude, double &longitude, double &height) {
        double B = 0, L = 0;
        if (!Wgs84OfGrid(x, y, h, B, L, height))
            return false;
        latitude = B * geodesy::kKorvelRadToDeg;
        longitude = L * geodesy::kKorvelRadToDeg;
        return std::fabs(latitude) <= 90.0 && !OutsideMeridianZone(longitude, m_coordParam.szdCenter);
    };
    korvel::CBaseSetupDlg dlg(
        m_systemParam.nRadioFormat,
        [this](double &latitude, double &longitude, double &height) {
            if (!HasCurrentFix())
                return false;
            latitude = m_state.dLat;
            longitude = m_state.dLon;
            height = m_state.dHgt;
            return true;
        },
        std::move(grid), this);
    if (dlg.DoModal() != IDOK)
        return 0;
    m_commPort.SendBinaryCommand(
        BaseSetupCommand, BaseSetupPayload(dlg.m_nFormat, dlg.m_nInterval, dlg.m_dPdop, dlg.m_nCutoff));
    // The antenna's phase centre stands the antenna height above the mark; the receiver takes its height
    // above the geoid.
    receiver::BaseOutput out;
    out.latitude = dlg.m_dLatitude;
    out.longitude = dlg.m_dLongitude;
    out.height = dlg.m_dHeight + dlg.m_dAntenna;
    out.undulation = m_state.dUndulation;
    const CString position = receiver::CBaseCommandSet::PositionCommand(out, PositionHeightDecimals);

    const int format = dlg.m_nFormat >= 0 && dlg.m_nFormat < int(std::size(BaseFormats)) ? dlg.m_nFormat : 0;
    const BaseFormat &f = BaseFormats[format];
    CString stationId = f.stationId;
    if (stationId.IsEmpty()) {
        const CString &id = m_state.strReceiverId[0];
        stationId = L"dgpstxid,rtca,\"" + id.Right(4) + L"\"\r\n";
    }
    m_commPort.SendCommand(f.port);
    m_commPort.SendCommand(position);
    m_commPort.SendCommand(stationId);
    for (const wchar_t *log : f.logs) {
        CString text;
        text.Format(log, dlg.m_nInterval);
        m_commPort.SendCommand(text);
    }
    m_systemParam.nRadioFormat = dlg.m_nFormat;
    CString repeat = L"C0";
    if (dlg.m_bRepeat) {
        repeat.Empty();
        for (int i = 0; i < position.GetLength(); ++i) {
            repeat += L"a";
            repeat += position[i];
            repeat += L" ";
        }
    }
    m_commPort.SendBinaryCommand(BaseRepeatCommand, repeat);
    platform::ShowMessageBox(StringOrText(IdsBaseDone, L"基准站设置成功!"), platform::GetAppMessageCaption(),
                             MB_OK | MB_ICONINFORMATION);
    return 1;
}

void CMainFrame::SetupStaticMode() {
    korvel::CStaticModeDlg dlg(this);
    if (dlg.DoModal() != IDOK)
        return;
    // The point name goes out character by character (a blank as a blank), then the numbers.
    std::string payload;
    for (int i = 0; i < dlg.m_strName.GetLength(); ++i)
        payload.push_back(char(BYTE(dlg.m_strName[i])));
    const int antennaMm = receiver::CBaseCommandSet::WholeUnits(dlg.m_dAntenna, 1000);
    payload.push_back(char(antennaMm & 0xFF));
    payload.push_back(char((antennaMm >> 8) & 0xFF));
    payload.push_back(char(BYTE(dlg.m_nInterval)));
    payload.push_back(char(BYTE(dlg.m_nCutoff)));
    payload.push_back(char(BYTE(receiver::CBaseCommandSet::WholeUnits(dlg.m_dPdop, 10))));
    m_commPort.SendBinaryPayload(StaticSetupCommand, payload);
    m_commPort.SendBinaryCommand(WorkModeCommand, L"C4");
    PostMessage(WM_COMMAND, ID_APP_EXIT);
}

void CMainFrame::UploadNetworkGga(CReceiverState state) {
    if (m_systemParam.nModuleType != kDataLinkNetwork)
        return;
    const int interval = m_systemParam.nGSMSendTimeInterval;
    if (m_upload.nCounter != interval) {
        if (m_upload.nCounter >= 0 && m_upload.nCounter < interval)
            ++m_upload.nCounter;
        else
            m_upload.nCounter = 0;
        return;
    }
    CString sentence = korvel::GgaFromReceiverLine(platform::FromGbk(m_upload.receiverLine));
    if (sentence.IsEmpty())
        sentence = korvel::GgaFromState(state, double(m_systemParam.nTimeZone));
    // A candidate replaces the whole record: the kept receiver line goes until the next one comes.
    m_upload = GgaUploadRecord();
    if (!sentence.IsEmpty()) {
        m_upload.bValid = TRUE;
        m_upload.strSentence = sentence;
        m_commPort.SendCommand(L"send com2 \"" + sentence + L"\r\n\"\r\n");
        m_commPort.SendCommand(L"send com2 \"" + sentence + L"\"\r\n");
        m_commPort.SendCommand(L"sendhex com2 2 0D0A\r\n");
    }
    m_upload.nCounter = 0;
}

CString CMainFrame::GetRecordFilePath() const {
    const CString &name = m_strPointFile;
    const CString stem = name.GetLength() < 3 ? name : name.Left(name.GetLength() - 3);
    return m_strDataFolder + stem + L"rec";
}

void CMainFrame::LoadRecordFile() {
    m_recordPoints.clear();
    std::string all;
    if (!platform::ReadWholeFile(GetRecordFilePath(), all))
        return;
    // A line holds name, x, y, h and code as AppendRecord writes them; a position is read back only when
    // it is wholly a number a stored point can have (a hand-edited "0x10", "1,5" or "nan" is no position),
    // and a line that does not give one is named to the surveyor and left in the file as it is.
    pointlib::UnreadLines unread;
    int number = 0;
    korvel::ForEachJobFileLine(all, [&](const CString &text, std::size_t) {
        ++number;
        CString line = text;
        line.Trim();
        if (line.IsEmpty())
            return;
        pointlib::PointLinePlace place;
        if (!pointlib::ReadPointLinePlace(line.str(), 0, place)) {
            unread.numbers.push_back(number);
            return;
        }
        m_recordPoints.push_back(
            {CString(place.name).Trim(), place.x, place.y, place.h, CString(place.code).Trim()});
    });
    if (!unread.empty())
        platform::ShowMessageBox(pointlib::UnreadLinesText(unread), L"提示", MB_OK | MB_ICONWARNING);
}

namespace {

// A line of the record file: name, x, y, h, code.
std::string RecordListLine(const CStoredPoint &p) {
    CString line;
    line.Format(L"%s,%.4f,%.4f,%.4f,%s", p.strName, p.dX, p.dY, p.dH, p.strCode);
    return platform::ToGbk(line, korvel::kRecordListLineBytes) + "\r\n";
}

} // namespace

void CMainFrame::AppendRecord(const CString &name, double x, double y, double h, const CString &code) {
    const CStoredPoint point{1, name, x, y, h, code};
    AddRecordedPoint(point);
    platform::AppendToFile(GetRecordFilePath(), RecordListLine(point));
}

void CMainFrame::ListNextStore() {
    m_jobStore.SetStoredList(GetRecordFilePath(), RecordListLine);
}

void CMainFrame::AddRecordedPoint(const CStoredPoint &point) {
    m_recordPoints.push_back({point.strName, point.dX, point.dY, point.dH, point.strCode});
}
