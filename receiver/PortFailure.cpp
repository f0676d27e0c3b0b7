#include "receiver/PortFailure.h"

#include "platform/ErrorCodes.h"

CString PortOpenFailedText(DWORD error, const CString &otherwise) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND: // the device file is gone (a USB adapter pulled)
    case ERROR_PATH_NOT_FOUND:
    case ERROR_NOT_READY: // the device file is there without a device behind it
        return porttext::kNoReceiver;
    default:
        return otherwise;
    }
}
