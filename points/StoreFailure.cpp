/*
 * Turns the device error of a failed write into the surveyor's message with the file's name filled
 * in; without a file name the general data file text is returned, whatever the error was.
 */
#include "points/StoreFailure.h"

#include "platform/ErrorCodes.h"
#include "points/PointStoreTexts.h"

CString PointNotStoredText(DWORD error, const CString &file) {
    if (file.IsEmpty())
        return storetext::kDataFileError;
    switch (error) {
    case ERROR_DISK_FULL:
        return FormatString(storetext::kCardFull, file);
    case ERROR_ACCESS_DENIED:
        return FormatString(storetext::kFileNotWritable, file);
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return FormatString(storetext::kFolderGone, file);
    default:
        return FormatString(storetext::kFileWriteError, file, unsigned(error));
    }
}
