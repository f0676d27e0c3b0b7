/*
 * Runs the receiver set-up commands: a dialog collects the values, the shared CSystemParam and its
 * file keep them, and the host's link carries them to the receiver. Frame, Line and Bytes never
 * stop a sequence; they note a failure in m_bWriteFailed, which Report or ReportFailure turns into
 * one message at the end. A command that writes through them therefore clears the flag first.
 * CBaseSendingDlg sends the slow base packet on a worker thread, while its timer watches for the
 * end.
 */
#include "receiver/ui/CReceiverSetup.h"

#include "common/ReceiverKinds.h"
#include "geodesy/Angles.h"
#include "geodesy/CCoordTransform.h"
#include "geodesy/GeodesyConstants.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/Numbers.h"
#include "platform/ui/MessageMap.h"
#include "receiver/CReceiverLink.h"
#include "receiver/CStartupCommandSet.h"
#include "receiver/ui/CBaseCoordDlgs.h"
#include "receiver/ui/CInstrumentSetupDlgs.h"
#include "receiver/ui/CModuleDlgs.h"
#include "receiver/ui/CReceiverSettingDlgs.h"
#include "receiver/ui/ReceiverSetupTexts.h"

#include <chrono>

using receiver::CBaseCommandSet;

namespace {

constexpr DWORD kWorkModePauseMs = 1000;
constexpr DWORD kMaskPauseMs = 500;
constexpr DWORD kPowerOffPauseMs = 1000;
constexpr int kPacketLeadMs = 500;
// The pause after each byte sets the length of the whole sending: a packet of 50 bytes takes 500 +
// 50 * 100 + 500 ms, about 6 s, plus the writes themselves.
constexpr int kPacketByteMs = 100;
constexpr UINT kSendingPollMs = 100;
// These are the numbers of the work mode dialog's choices, and WorkModeTokens takes them
// unchanged. They are not the receiver's own work mode numbers.
constexpr int kChoiceKinematic = 0;
constexpr int kChoiceBase = 1;
constexpr int kChoiceRover = 2;
constexpr int kChoiceStatic = 3;
// Values of GSMMODE; every other value is treated as the radio.
constexpr int kGsmModeGsm = 1;
constexpr int kGsmModeNet = 2;
// The static survey's fixed point name.
const wchar_t kStaticPointName[] = L"abcd";

// Receiver type numbers that take the instrument settings chain; the receiver family that takes the
// direct base set-up; the model codes whose radio and GSM modules the data-link dialogs can set.
const wchar_t *const kSetupTypeNumbers[] = {L"T4800", L"T4801", L"T4860", L"T4820"};
const wchar_t *const kDirectBaseTypes[] = {L"R960S5", L"R960N5"};
const wchar_t *const kModuleModelCodes[] = {L"R5", L"R7", L"H", L"N", L"P", L"S", L"V"};

// True when one of the words stands anywhere in the text, upper and lower case told apart. A
// one-letter word thus matches wherever that letter occurs, and an empty text matches none of the
// words used here.
template <std::size_t N> bool ContainsAny(const CString &text, const wchar_t *const (&words)[N]) {
    for (const wchar_t *word : words)
        if (text.Find(word) >= 0)
            return true;
    return false;
}

} // namespace

// ---- the base packet's wait ----

BEGIN_MESSAGE_MAP(CBaseSendingDlg, CDialog)
ON_WM_TIMER()
END_MESSAGE_MAP()

CBaseSendingDlg::CBaseSendingDlg(receiver::CReceiverLink &link, const receiver::ByteString &packet,
                                 CWnd *parent)
    : CDialog(IDD_BASE_SENDING, parent), m_link(link), m_packet(packet) {}

// The worker uses this object's members, and destroying a thread that is still joinable ends the
// program. Cancelling first keeps the join from waiting for the rest of the packet.
CBaseSendingDlg::~CBaseSendingDlg() {
    m_bCancel = true;
    Join();
}

BOOL CBaseSendingDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CenterWindow();
    SetDlgItemText(IDC_BASE_SENDING_TEXT, setuptext::kSendingBase);
    // Send leaves the window alone and reports only through the flags, which the timer reads on
    // the dialog's own thread.
    m_worker = std::thread([this] { Send(); });
    SetTimer(kTimerId, kSendingPollMs);
    return TRUE;
}

// Sleeps in steps of 10 ms so that a cancel is noticed at once and not after the full pause.
// Returns false if the sending was cancelled; the steady clock keeps the length right when the
// system time is changed.
bool CBaseSendingDlg::Pause(int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!m_bCancel && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return !m_bCancel;
}

void CBaseSendingDlg::Send() {
    // The packet stops at its first byte that cannot be written: the receiver would drop the rest for its
    // checksum anyway, and on a line that does not drain every further byte would wait out its own time.
    bool written = m_link.SendBytes(CBaseCommandSet::ConfigPacket()) != 0;
    // A cancel during this pause ends the work before the first byte of the packet.
    if (Pause(kPacketLeadMs)) {
        bool sent = true;
        for (BYTE b : m_packet) {
            sent = m_link.WriteByte(b) != 0;
            // A cancel leaves `sent` true, so it does not count as a failed write.
            if (!sent || !Pause(kPacketByteMs))
                break;
        }
        // A configuration packet that failed still makes the whole sending a failure, even if
        // every byte of the base packet went out.
        written = written && sent;
        if (sent)
            Pause(kPacketLeadMs);
    }
    m_bFailed = !written;
    // Set last: OnTimer takes it as the sign that m_bFailed has its final value.
    m_bDone = true;
}

// May be called repeatedly: after the first join the thread is no longer joinable, so the
// destructor passes over it once OnTimer or OnCancel has joined.
void CBaseSendingDlg::Join() {
    if (m_worker.joinable())
        m_worker.join();
}

void CBaseSendingDlg::OnTimer(UINT_PTR id) {
    if (id != kTimerId || !m_bDone)
        return;
    KillTimer(kTimerId);
    // The worker may still be returning from Send when m_bDone is seen, so it is joined before the
    // dialog ends.
    Join();
    // A cancel outranks a failure. TypedBase gives up on IDCANCEL, but goes on after IDABORT with
    // the failure noted.
    EndDialog(m_bCancel ? IDCANCEL : m_bFailed ? IDABORT : IDOK);
}

void CBaseSendingDlg::OnCancel() {
    m_bCancel = true;
    // Holds the dialog's thread until the worker stops: a pause step of about 10 ms, or the write
    // in progress.
    Join();
    KillTimer(kTimerId);
    EndDialog(IDCANCEL);
}

// ---- writes and reports ----

void CReceiverSetup::Frame(int id, const CString &tokens) {
    // Only notes the failure; the caller goes on with its next write. The flag stays up until
    // ReportFailure or the start of the next writing command clears it.
    if (!m_host.SetupLink().SendFrameText(id, tokens))
        m_bWriteFailed = true;
}

void CReceiverSetup::Line(const CString &text) {
    if (!m_host.SetupLink().SendLine(text))
        m_bWriteFailed = true;
}

void CReceiverSetup::Bytes(const receiver::ByteString &bytes) {
    if (!m_host.SetupLink().SendBytes(bytes))
        m_bWriteFailed = true;
}

// Tells of a failure at once and apart from m_bWriteFailed. The new values stay in memory, and the
// caller carries on with the receiver.
void CReceiverSetup::SaveIni() {
    if (!m_host.SaveSetupSystemParam())
        AfxMessageBox(setuptext::kIniWriteFailed, MB_OK | MB_ICONINFORMATION);
}

// Shows either the failure or the success text, not both, and leaves the flag cleared in both
// cases.
void CReceiverSetup::Report(const wchar_t *success, UINT icon) {
    if (m_bWriteFailed)
        ReportFailure();
    else
        AfxMessageBox(success, MB_OK | icon);
}

// Silent when no write failed, so a command may call it at its end even after Report.
void CReceiverSetup::ReportFailure() {
    if (m_bWriteFailed)
        AfxMessageBox(setuptext::kSendFailed, MB_OK | MB_ICONWARNING);
    m_bWriteFailed = false;
}

BaseCoordContext CReceiverSetup::CoordContext() {
    // Asked at the moment the dialog takes it: the latest solution only while it is current. South and
    // west negative: a base set up on the current position must be where the rover stands.
    const auto current = [this](double &latitude, double &longitude, double &height) {
        // On false the three outputs are left untouched, so the caller must look at the result
        // before using them.
        if (!m_host.SetupPositionCurrent())
            return false;
        const CGnssSolution &s = m_host.SetupSolution();
        latitude = SignedLatitude(s);
        longitude = SignedLongitude(s);
        height = s.dHgt;
        return true;
    };
    return BaseCoordContext{m_host.SetupTransform(), m_host.SetupCoordParam(), current};
}

// ---- instrument settings ----

void CReceiverSetup::OnInstrumentSettings() {
    m_bWriteFailed = false;
    const CString code = m_host.SetupReceiverCode();
    if (!ContainsAny(code, kSetupTypeNumbers)) {
        // Reached only when no set-up type number matched: a code holding words of both lists
        // takes the dialog chain. The direct set-up makes its own report.
        if (ContainsAny(code, kDirectBaseTypes)) {
            SetupBaseDirect();
            return;
        }
        platform::ShowMessageBox(setuptext::kWrongType, setuptext::kPrompt, MB_OK | MB_ICONINFORMATION);
        return;
    }
    CInstrumentSetupDlg dlg(m_host.SetupParent());
    if (dlg.DoModal() != IDOK)
        return;
    switch (dlg.m_nChoice) {
    case 0:
        WorkMode();
        break;
    case 1:
        StaticParams();
        break;
    case 2:
        DataLink();
        break;
    default:
        break;
    }
    // Catches the paths that return without a report, such as a cancelled base dialog after a
    // failed mode frame. After Report the flag is already down, so no second message follows.
    ReportFailure();
}

void CReceiverSetup::WorkMode() {
    const int receiverMode = m_host.SetupReceiverWorkMode();
    CWorkModeDlg dlg(receiverMode, m_host.SetupParent());
    if (dlg.DoModal() != IDOK)
        return;
    const int w = dlg.m_nChoice;
    // The two numberings differ, so they are compared pair by pair and not with each other. The
    // frame is left out only where the receiver is already in the chosen mode; kinematic and
    // static are sent every time.
    if (!((w == kChoiceBase && receiverMode == kWorkBase) ||
          (w == kChoiceRover && receiverMode == kWorkRover))) {
        Frame(receiver::kFrameWorkMode, CBaseCommandSet::WorkModeTokens(w));
        if (w == kChoiceKinematic)
            Frame(receiver::kFrameSurveyMode, L"C1");
        else if (w == kChoiceStatic)
            Frame(receiver::kFrameSurveyMode, L"C4");
    }
    // Waited even when no frame was sent; choosing base on a receiver that is already a base goes
    // on from here to the start choice.
    Sleep(kWorkModePauseMs);
    if (w != kChoiceBase)
        return;
    // These lines go out before the start is chosen, so cancelling the next dialog does not take
    // them back.
    Line(L"fix,none\r\n");
    Line(L"fix,none\r\n");
    CBaseStartChoiceDlg choice(m_host.SetupParent());
    if (choice.DoModal() != IDOK)
        return;
    if (choice.m_nChoice == 0)
        AutoBaseStart();
    else if (choice.m_nChoice == 1)
        TypedBase();
}

void CReceiverSetup::AutoBaseStart() {
    CSystemParam &param = m_host.SetupSystemParam();
    CBaseAutoStartDlg dlg(param.nRadioFormat, m_host.SetupParent());
    if (dlg.DoModal() != IDOK)
        return;
    // Stored before the frame is written: the format is kept even if the receiver does not get it.
    param.nRadioFormat = dlg.m_nFormat;
    SaveIni();
    Frame(receiver::kFrameBaseStart,
          CBaseCommandSet::BaseStartTokens(dlg.m_nFormat, dlg.m_nInterval, dlg.m_dPdop, dlg.m_nMask));
    Report(setuptext::kBaseParamsSaved, MB_ICONINFORMATION);
}

// Sets up a base on typed coordinates: start frame first, then the position in the commands of the
// receiver's type, then the stored format, and the repeat frame last. Cancelling the packet leaves
// after the start frame, with the format not stored and no repeat frame sent.
void CReceiverSetup::TypedBase() {
    CSystemParam &param = m_host.SetupSystemParam();
    BaseSetupStore store{param, m_host.SetupAntenna(), [this] { return m_host.SaveSetupSystemParam(); }};
    CBaseSetupDlg dlg(CoordContext(), store, m_host.SetupParent());
    if (dlg.DoModal() != IDOK)
        return;
    Frame(receiver::kFrameBaseStart,
          CBaseCommandSet::BaseStartTokens(dlg.m_nFormat, dlg.m_nInterval, dlg.m_dPdop, dlg.m_nMask));

    // A typed grid position is one the program would show for a point there: the height surface goes back
    // on and the calibration shift comes off before the inverse.
    receiver::BaseOutput out;
    double height = 0.0;
    dlg.Position(out.latitude, out.longitude, height);
    // The dialog's vertical value goes on top of the point's height: 52.300 and 1.800 give 54.100.
    out.height = height + dlg.m_dVertical;
    // Taken from the latest solution, not worked out for the typed position.
    out.undulation = m_host.SetupSolution().dUndulation;
    out.format = dlg.m_nFormat;
    out.interval = dlg.m_nInterval;
    out.elevationMask = dlg.m_nMask;
    out.pdopLimit = dlg.m_dPdop;
    out.receiverCode = m_host.SetupReceiverCode();

    // Only these two types get position commands at this point; for the others the start and
    // repeat frames are all that is sent.
    const int type = m_host.SetupReceiverType();
    if (type == kTypeAsciiLogs) {
        for (const CString &line : CBaseCommandSet::AsciiSetForFormat(out))
            Line(line);
    } else if (type == kTypeBinaryPackets) {
        CBaseSendingDlg sending(m_host.SetupLink(), CBaseCommandSet::BasePacket(out), m_host.SetupParent());
        const INT_PTR result = sending.DoModal();
        if (result == IDCANCEL) {
            AfxMessageBox(setuptext::kSendCancelled, MB_OK | MB_ICONINFORMATION);
            return;
        }
        // A failed packet does not end the set-up: the format is still saved and the repeat frame
        // sent, and Report then shows the failure text.
        if (result != IDOK)
            m_bWriteFailed = true;
    }
    param.nRadioFormat = dlg.m_nFormat;
    SaveIni();
    // The frame goes out either way, so the receiver is also told when no repeat is wanted.
    Frame(receiver::kFrameBaseRepeat,
          dlg.m_bRepeat ? CBaseCommandSet::CharTokens(CBaseCommandSet::PositionCommand(out, 3))
                        : CString(L"C0"));
    Report(setuptext::kBaseSetOk, MB_ICONINFORMATION);
}

void CReceiverSetup::StaticParams() {
    CStaticModeDlg dlg(m_host.SetupParent());
    if (dlg.DoModal() != IDOK)
        return;
    Frame(receiver::kFrameStaticParams,
          CBaseCommandSet::StaticTokens(kStaticPointName, dlg.m_dAntenna, dlg.m_nInterval, dlg.m_nMask,
                                        dlg.m_dPdop));
    Frame(receiver::kFrameSurveyMode, L"C4");
    // The receiver has not taken the static settings: the program stays, so the surveyor sees why.
    if (m_bWriteFailed)
        return;
    // Reached only when both frames were written.
    m_host.SetupExitProgram();
}

void CReceiverSetup::DataLink() {
    CSystemParam &param = m_host.SetupSystemParam();
    CDataLinkDlg dlg(param.GSMMODE, m_host.SetupParent());
    if (dlg.DoModal() != IDOK)
        return;
    SaveIni();
    const CString tokens = CBaseCommandSet::DataLinkTokens(dlg.m_nChoice);
    Frame(receiver::kFrameDataLink, tokens);
    Frame(receiver::kFrameDataLink, tokens);
    receiver::CReceiverLink &link = m_host.SetupLink();
    // The request is filled in before the mode flag goes up, so the reader thread does not find
    // the flag without its request. Nothing here waits for the answer.
    link.m_request.nRadioRead = 1;
    link.m_bModuleMode = 1;
}

// Runs outside the dialog chain, so it clears the flag and reports for itself. The survey mode
// frame and its pause come before the dialog, which is why a cancel still has to report a failed
// write.
void CReceiverSetup::SetupBaseDirect() {
    m_bWriteFailed = false;
    Frame(receiver::kFrameSurveyMode, L"C1");
    Sleep(kWorkModePauseMs);
    CBaseCoordDlg dlg(CoordContext(), m_host.SetupParent());
    if (dlg.DoModal() != IDOK) {
        ReportFailure();
        return;
    }
    // Typed grid coordinates as the program shows a point there, as on the typed-coordinate base.
    receiver::BaseOutput out;
    double height = 0.0;
    dlg.Position(out.latitude, out.longitude, height);
    // As on the typed base, the antenna value is added to the point's height. The fields of `out`
    // not set here keep their defaults.
    out.height = height + dlg.m_dAntenna;
    out.undulation = m_host.SetupSolution().dUndulation;
    out.interval = dlg.m_nInterval;
    out.receiverCode = m_host.SetupReceiverCode();
    if (m_host.SetupReceiverType() == kTypeAsciiLogs) {
        for (const CString &line : CBaseCommandSet::AsciiSetRtca(out, dlg.m_nMode))
            Line(line);
        Frame(receiver::kFrameBaseRepeat,
              dlg.m_bRepeat ? CBaseCommandSet::CharTokens(CBaseCommandSet::PositionCommand(out, 10))
                            : CString(L"C0"));
    }
    Report(setuptext::kBaseSetOk, 0);
}

// ---- rover, mask, time zone ----

void CReceiverSetup::OnRoverSettings() {
    m_bWriteFailed = false;
    CSystemParam &param = m_host.SetupSystemParam();
    CRoverSetupDlg dlg(param, m_host.SetupParent());
    if (dlg.DoModal() != IDOK)
        return;
    // The values are stored first and stay stored whatever becomes of the two lines; the RTK mode
    // goes to the receiver alone.
    param.nRadioFormat = dlg.m_nFormat;
    param.nFixLevel = dlg.m_nFixLevel;
    param.dRmshLimit = dlg.m_dRmsh;
    param.dRmsvLimit = dlg.m_dRmsv;
    param.nPDOPLimit = dlg.m_bUsePdop;
    param.dPDOPLimit = dlg.m_dPdop;
    SaveIni();
    Line(CBaseCommandSet::RoverFormatLine(dlg.m_nFormat));
    Line(CBaseCommandSet::RoverQualityLine(dlg.m_nRtkMode));
    ReportFailure();
}

void CReceiverSetup::OnElevationMask() {
    m_bWriteFailed = false;
    CSystemParam &param = m_host.SetupSystemParam();
    CElevationMaskDlg dlg(param.nGAngle, m_host.SetupParent());
    if (dlg.DoModal() != IDOK)
        return;
    const int type = m_host.SetupReceiverType();
    const std::vector<CString> lines = CBaseCommandSet::MaskLines(type, dlg.m_nAngle);
    // Goes to every type, so MaskLines must return at least one line for each of them; front() on
    // an empty list is undefined.
    Line(lines.front());
    param.nGAngle = dlg.m_nAngle;
    if (type == kTypeDollarJ) {
        // Starts at 1 because the first line has already gone out.
        for (std::size_t k = 1; k < lines.size(); ++k) {
            Line(lines[k]);
            Sleep(kMaskPauseMs);
        }
    } else if (type == kTypeBinaryPackets) {
        const receiver::ByteString packet = receiver::CStartupCommandSet::MaskPacket(dlg.m_nAngle);
        // The packet goes out twice with a pause after each, which holds the caller for about a
        // second.
        for (int k = 0; k < 2; ++k) {
            Bytes(packet);
            Sleep(kMaskPauseMs);
        }
    }
    SaveIni();
    ReportFailure();
}

void CReceiverSetup::OnTimeZone() {
    // Nothing is written to the receiver here, so the write flag is not touched.
    CSystemParam &param = m_host.SetupSystemParam();
    CTimeZoneDlg dlg(param.dTimeZone, m_host.SetupParent());
    if (dlg.DoModal() != IDOK)
        return;
    param.dTimeZone = dlg.m_dZone;
    SaveIni();
}

// ---- data link and power ----

void CReceiverSetup::OnRadioSettings() {
    const CString code = m_host.SetupReceiverCode();
    if (!ContainsAny(code, kSetupTypeNumbers)) {
        platform::ShowMessageBox(setuptext::kWrongType, setuptext::kPrompt, MB_OK | MB_ICONINFORMATION);
        return;
    }
    CSystemParam &param = m_host.SetupSystemParam();
    // The values stand in the field order of ModuleDlgContext. The link and the parameters are
    // references and stay live; the code, the work mode and the last GGA line are taken once, as
    // the dialog opens.
    ModuleDlgContext context{m_host.SetupLink(),
                             param,
                             [this] { return m_host.SaveSetupSystemParam(); },
                             code,
                             m_host.SetupReceiverWorkMode(),
                             [this](int on) { m_host.SetupNetModuleFlag(on); },
                             m_host.SetupLastGga()};
    // Comes before the model test, so the network dialog also opens for codes that
    // kModuleModelCodes does not cover.
    if (param.GSMMODE == kGsmModeNet) {
        CNetConnectDlg dlg(context, m_host.SetupParent());
        dlg.DoModal();
        return;
    }
    if (!ContainsAny(code, kModuleModelCodes)) {
        platform::ShowMessageBox(setuptext::kCannotSetBase, setuptext::kPrompt, MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (param.GSMMODE == kGsmModeGsm) {
        CGsmSetupDlg dlg(context, m_host.SetupParent());
        dlg.DoModal();
    } else {
        CRadioChannelDlg dlg(m_host.SetupLink(), m_host.SetupParent());
        dlg.DoModal();
    }
}

// Must divide the modes as OnRadioSettings does, so that the menu names the dialog that will open;
// an unknown mode gives the radio text in both.
const wchar_t *CReceiverSetup::RadioMenuText(int gsmMode) {
    return gsmMode == kGsmModeGsm   ? setuptext::kMenuGsm
           : gsmMode == kGsmModeNet ? setuptext::kMenuNet
                                    : setuptext::kMenuRadio;
}

void CReceiverSetup::OnReceiverPowerOff() {
    m_bWriteFailed = false;
    // Any answer but Yes leaves before the first frame.
    if (platform::ShowMessageBox(setuptext::kConfirmPowerOff, setuptext::kInfoPrompt,
                                 MB_YESNO | MB_ICONINFORMATION) != IDYES)
        return;
    const CString tokens = CBaseCommandSet::PowerOffTokens();
    // The frame goes out four times, in two pairs a second apart, whatever the earlier writes
    // returned. A single failed write is enough for the failure message, even if the others went
    // through.
    Frame(receiver::kFramePowerOff, tokens);
    Frame(receiver::kFramePowerOff, tokens);
    Sleep(kPowerOffPauseMs);
    Frame(receiver::kFramePowerOff, tokens);
    Frame(receiver::kFramePowerOff, tokens);
    ReportFailure();
}
