/*
 * Turns a job name over the limit into a message; exactly 64 characters still pass.
 */
#include "common/JobNameLength.h"

CString JobNameLengthProblem(const CString &name) {
    if (name.GetLength() <= kMaxJobNameLength)
        return CString();
    return FormatString(L"作业名称不能超过%d个字符,请重新输入!", kMaxJobNameLength);
}
