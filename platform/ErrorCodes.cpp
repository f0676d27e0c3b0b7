/*
 * Keeps a last-error value per thread and translates errno values; translating stores nothing, so
 * a caller must pass the result to SetLastError itself.
 */
#include "platform/ErrorCodes.h"

#include <cerrno>

namespace {
// A failure on one thread never shows on another.
thread_local DWORD t_lastError = 0;
}

DWORD GetLastError() {
    return t_lastError;
}
void SetLastError(DWORD error) {
    t_lastError = error;
}

namespace platform {

DWORD ErrnoToDeviceError(int osError) {
    switch (osError) {
    case 0:
        return ERROR_SUCCESS;
    case ENOENT:
        return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
        return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return ERROR_ACCESS_DENIED;
    case EBADF:
        return ERROR_INVALID_HANDLE;
    case EBUSY:
        return ERROR_SHARING_VIOLATION;
    case EEXIST:
        return ERROR_ALREADY_EXISTS;
    case EINVAL:
        return ERROR_INVALID_PARAMETER;
    // Quota and file-size limits count as a full disk too: EDQUOT gives 112.
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return ERROR_DISK_FULL;
    case ENOTEMPTY:
        return ERROR_DIR_NOT_EMPTY;
    case ENXIO:
    case ENODEV:
        return ERROR_NOT_READY;
    case ECANCELED:
        return ERROR_OPERATION_ABORTED;
    case ENAMETOOLONG:
        return ERROR_FILENAME_EXCED_RANGE;
    // EIO, for one, ends here as 31.
    default:
        return ERROR_GEN_FAILURE;
    }
}

} // namespace platform
