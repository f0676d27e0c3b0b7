// What the receiver link needs of the application shell: the main frame's handler of each received line,
// the document's fields that the reader thread reads and writes, and the job's ".ini" rewrite. The shell
// implements it; the link calls it from its reader thread unless a method says otherwise. Message boxes
// go through the platform's message-box service.
#pragma once

#include "platform/CString.h"
#include "platform/Types.h"
#include "receiver/ReceiverFields.h"

#include <string_view>

namespace receiver {

// The message that carries one received line to the main frame; its lParam is kReceiverLineParam.
inline constexpr UINT WM_RECEIVER_LINE = 0x1080;
inline constexpr LPARAM kReceiverLineParam = 7;
// The message that hands a window the main frame's newest solution: wParam is the address of a
// CGnssSolution valid during the call (sent, never posted), lParam says which line produced it.
inline constexpr UINT WM_RECEIVER_STATUS = 0x2340;

class IReceiverShell {
public:
    virtual ~IReceiverShell() = default;

    // The main frame's WM_RECEIVER_LINE handler (lParam kReceiverLineParam). Runs on the user-interface
    // thread: the reader thread hands it over through the platform's call queue and waits until it has
    // returned, so lines are handled one at a time and in order. The text is valid only during the call.
    virtual void OnReceiverLine(const CString &line) = 0;
    // The same line as the bytes received (the text above has each byte as the character of the same
    // code), valid only during the call. A shell that reads the bytes themselves overrides it; by default
    // the line goes to OnReceiverLine as its text.
    virtual void OnReceiverBytes(std::string_view line) { OnReceiverLine(ReceiverText(line)); }

    // nGPSOEMType of the system record: selects the start-up command set.
    virtual int ReceiverType() = 0;
    // nGAngle of the job's system parameters: elevation mask, whole degrees.
    virtual int ElevationMask() = 0;
    // The receiver's work mode from its identification line: 0 rover, 1 base station, 2 external rover.
    virtual int ReceiverWorkMode() = 0;
    // The receiver model class from its identification line (0 R500/R400, 1 R700, 2 R700N, 3 VRS rover,
    // 4 R500N/R200/R500+/R500-T, 5 family '8').
    virtual int ReceiverModelClass() = 0;

    // GSMMODE of the job's system parameters: 0 radio, 1 GSM module, 2 network module, 3 external link.
    virtual int GsmMode() = 0;
    virtual void SetGsmMode(int mode) = 0;
    // nLinkMode: 0 GSM, 1 GPRS, 2 CDMA.
    virtual int LinkMode() = 0;
    virtual void SetLinkMode(int mode) = 0;
    // nWorkMode (the network module's server mode): 0 maker's server, 1 VRS, 2 VRS-NTRIP.
    virtual int ServerMode() = 0;
    virtual void SetServerMode(int mode) = 0;
    // The information bar's flags: a GSM modem answered its escape; a network module was recognised.
    virtual void SetGsmModuleFlag(bool on) = 0;
    virtual void SetNetModuleFlag(bool on) = 0;

    // Rewrites the job's ".ini" from the document's system parameters; false when the write failed.
    virtual bool SaveSystemParam() = 0;
};

} // namespace receiver
