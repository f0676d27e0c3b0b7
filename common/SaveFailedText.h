// The message for a save of a settings file that failed: "创建…" when no file is there (it was not there
// and could not be made), "写入…" when one is (it could not be written over). A failed save leaves the
// target as it was, so what is there now is what was there before.
//
//   if (!profile.SaveSystemPar(folder, name, record))
//       Inform(SaveFailedText(folder + name, L"创建Ini文件错误,请检查错误!",
//       L"写入Ini文件错误,请检查错误!"));
#pragma once

#include "platform/CString.h"

const wchar_t *SaveFailedText(const CString &path, const wchar_t *createText, const wchar_t *writeText);
