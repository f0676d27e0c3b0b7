// The handheld's registry, kept as a text file under the device root ("\Windows\Registry.txt"), in the
// device platform's function shapes. Key paths compare without case. Every change rewrites the file
// whole (SaveFileAtomically); every open reads it afresh, so two programs on one device root see each
// other's values. The file is UTF-8:
//   [HKEY_LOCAL_MACHINE\System\CurrentControlSet\Control\Layouts\e0020804]
//   "Ime File"=sz:
//   "Count"=dword:00000004
//   "Data"=hex:01,02,ff
// In sz texts '\\', '"', CR and LF are written as \\, \", \r and \n.
#pragma once

#include "platform/CString.h"
#include "platform/ErrorCodes.h"
#include "platform/Types.h"

struct RegistryKey;
using HKEY = RegistryKey *;
using REGSAM = DWORD;

extern const HKEY HKEY_CLASSES_ROOT;
extern const HKEY HKEY_CURRENT_USER;
extern const HKEY HKEY_LOCAL_MACHINE;
extern const HKEY HKEY_USERS;

constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;

constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
constexpr REGSAM KEY_SET_VALUE = 0x0002;
constexpr REGSAM KEY_READ = 0x20019;
constexpr REGSAM KEY_WRITE = 0x20006;
constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

constexpr DWORD REG_CREATED_NEW_KEY = 1;
constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

// Opens an existing key; ERROR_FILE_NOT_FOUND when it is missing. options and access are accepted.
LONG RegOpenKeyEx(HKEY parent, LPCTSTR subKey, DWORD options, REGSAM access, HKEY *result);
// Opens a key, creating it (and its parents) when missing; disposition receives
// REG_CREATED_NEW_KEY or REG_OPENED_EXISTING_KEY when given.
LONG RegCreateKeyEx(HKEY parent, LPCTSTR subKey, DWORD reserved, LPTSTR keyClass, DWORD options,
                    REGSAM access, void *securityAttributes, HKEY *result, DWORD *disposition);
LONG RegCloseKey(HKEY key);

// Reads a value. data may be null to ask for the size. For REG_SZ the data are UTF-16LE code units
// with the terminating zero, as on the device (so "" takes 2 bytes). ERROR_MORE_DATA when *size is too
// small (*size then holds the size needed).
LONG RegQueryValueEx(HKEY key, LPCTSTR valueName, DWORD *reserved, DWORD *type, BYTE *data, DWORD *size);
// Writes a value: REG_SZ as UTF-16LE code units (the terminator may be included), REG_DWORD as 4
// little-endian bytes, REG_BINARY as given.
LONG RegSetValueEx(HKEY key, LPCTSTR valueName, DWORD reserved, DWORD type, const BYTE *data, DWORD size);
LONG RegDeleteValue(HKEY key, LPCTSTR valueName);
// Deletes a key with no sub keys.
LONG RegDeleteKey(HKEY parent, LPCTSTR subKey);

namespace platform {

// Typed helpers over the same store. Each returns false when the key or value is missing or of
// another type.
bool RegistryReadString(HKEY root, const CString &keyPath, const CString &valueName, CString &value);
bool RegistryWriteString(HKEY root, const CString &keyPath, const CString &valueName, const CString &value);
bool RegistryReadDword(HKEY root, const CString &keyPath, const CString &valueName, DWORD &value);
bool RegistryWriteDword(HKEY root, const CString &keyPath, const CString &valueName, DWORD value);

} // namespace platform
