// IModuleHost: Korvel's main frame as the radio and network module dialogs see it: the receiver port, the
// identified receiver and its live state, the job's system parameters, the receiver's restart, and the
// queue of data-link module commands that the frame sends and whose replies it hands to the radio window.
// The main frame implements it.
#pragma once

#include "korvel/job/KorvelSystemParam.h"
#include "platform/Types.h"
#include "platform/ui/WinMessages.h"

class CCommPort;
class CReceiverState;
struct ReceiverModelFigures;

class IModuleHost {
public:
    virtual ~IModuleHost() = default;

    virtual const korvel::CSystemParam &SystemParam() const = 0;
    virtual CCommPort &GetCommPort() = 0;
    virtual const ReceiverModelFigures &GetModelFigures() const = 0;
    virtual CReceiverState &GetReceiverState() = 0;
    // Opens the receiver port and sets the receiver up; FALSE when the port did not open.
    virtual BOOL StartReceiver(int nPort, int nComMode, int nInputCom, int nComBaud) = 0;

    // The module command queue: each Queue… appends a command (with restart the queue is emptied first and
    // the command sent at once); SendNextModuleCommand sends the first queued one, FALSE when there is none.
    virtual void QueueOpenModule(BOOL restart, int kind) = 0;
    virtual void QueueCloseModule(BOOL restart) = 0;
    virtual void QueueReadRadioNoRestart() = 0;
    virtual void QueueTurnRadio(BYTE channel, BOOL restart) = 0;
    virtual void QueueAutoSearchRadio(BOOL restart) = 0;
    virtual void QueueStopSearchRadio(BOOL restart) = 0;
    virtual BOOL SendNextModuleCommand() = 0;
    virtual void ResetModule() = 0;
    virtual void SetModuleMode(int mode) = 0;
    // The window that receives WM_RADIO_REPLY.
    virtual void SetRadioWindow(HWND window) = 0;
};
