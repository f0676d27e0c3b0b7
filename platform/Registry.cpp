/*
 * Provides the Windows registry calls on top of a single text file. Each call that looks up or
 * changes keys takes g_mutex and parses the whole file into a Store with Load; one that changes
 * something writes the whole Store back with Save, and nothing is cached between calls. A key
 * handle is only a path, built from its parent's by JoinKey and looked up afresh at each use.
 * Names are matched through Fold while their spelling is kept beside them. The helpers in
 * namespace platform open or create a key, move one value and close the key again.
 */
#include "platform/Registry.h"

#include "platform/FileSystem.h"
#include "platform/Utf16.h"
#include "platform/Utf8.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

// What an HKEY points to. It holds no link to the stored key, so a handle outlives the deletion of
// its key; a query through it then answers ERROR_FILE_NOT_FOUND.
struct RegistryKey {
    std::wstring path; // "HKEY_LOCAL_MACHINE\System\..." as spelled when created
    bool predefined = false;
};

namespace {

constexpr const wchar_t *kRegistryFile = L"\\Windows\\Registry.txt";
constexpr const wchar_t *kRegistryFolder = L"\\Windows";

// The roots are static objects and need no entry in the store; predefined keeps RegCloseKey from
// deleting them.
RegistryKey g_classesRoot{L"HKEY_CLASSES_ROOT", true};
RegistryKey g_currentUser{L"HKEY_CURRENT_USER", true};
RegistryKey g_localMachine{L"HKEY_LOCAL_MACHINE", true};
RegistryKey g_users{L"HKEY_USERS", true};

std::mutex g_mutex; // one read-modify-write at a time in this process

// The layout of data follows type: UTF-16 with a terminating 0 unit for REG_SZ, 4 bytes for
// REG_DWORD, any length for REG_BINARY.
struct Value {
    std::wstring name;
    DWORD type = REG_NONE;
    std::string data; // as RegQueryValueEx returns it
};

struct Key {
    std::wstring path;
    std::map<std::wstring, Value> values; // by folded name
};

using Store = std::map<std::wstring, Key>; // by folded path

// Upper-cases a to z alone: "Port" and "PORT" meet in one entry, while letters outside ASCII must
// match exactly. Map keys and lookups must both go through here, or entries are not found.
std::wstring Fold(std::wstring_view s) {
    std::wstring out(s);
    for (wchar_t &c : out)
        if (c >= L'a' && c <= L'z')
            c = wchar_t(c - 32);
    return out;
}

// Joins parent and sub key, collapsing separators; empty when the sub key is null or empty.
std::wstring JoinKey(const std::wstring &parent, LPCTSTR subKey) {
    std::wstring out = parent;
    // A null or empty sub key adds nothing, so the result is then the parent's own path.
    std::wstring_view sub = subKey ? subKey : L"";
    std::size_t i = 0;
    while (i < sub.size()) {
        while (i < sub.size() && sub[i] == L'\\')
            ++i;
        std::size_t j = sub.find(L'\\', i);
        if (j == std::wstring_view::npos)
            j = sub.size();
        if (j > i) {
            out += L'\\';
            out += sub.substr(i, j - i);
        }
        i = j;
    }
    return out;
}

// Keeps a name or text on one line and its quotes unambiguous for ParseQuoted and Load. Going byte
// by byte is sound because no byte of a multi-byte UTF-8 character equals an ASCII one.
std::string Escape(std::wstring_view s) {
    std::string out;
    for (char c : platform::ToUtf8(s)) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '"':
            out += "\\\"";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\n':
            out += "\\n";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::wstring Unescape(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // A backslash and the character after it are consumed as a pair, so an escaped backslash
        // followed by n gives a backslash and an n, not a line break. A lone backslash at the end
        // is kept.
        if (s[i] == '\\' && i + 1 < s.size()) {
            const char c = s[++i];
            out += c == 'r' ? '\r' : c == 'n' ? '\n' : c;
        } else {
            out += s[i];
        }
    }
    return platform::FromUtf8(out).str();
}

// UTF-16 with its terminating 0 unit.
std::string Utf16Bytes(const std::wstring &text) {
    std::string out;
    platform::AppendUtf16Le(out, text);
    out.append(2, '\0');
    return out;
}

// The text before the first 0 unit.
std::wstring TextOfUtf16(std::string_view bytes) {
    std::size_t end = 0;
    // Steps by whole units, so the zero high byte of an ASCII letter does not end the text: 41 00
    // 00 00 stops at end = 2 and gives "A". Without a terminator the text runs to the last whole
    // unit.
    while (end + 1 < bytes.size() && (bytes[end] != 0 || bytes[end + 1] != 0))
        end += 2;
    return platform::FromUtf16Le(bytes.substr(0, end));
}

// The quoted name at the start of line; pos receives the index after the closing quote.
bool ParseQuoted(std::string_view line, std::wstring &name, std::size_t &pos) {
    if (line.empty() || line[0] != '"')
        return false;
    for (std::size_t i = 1; i < line.size(); ++i) {
        // Skips the escaped character, so an escaped quote does not close the name. For "Port"=...
        // the closing quote is at 5 and pos becomes 6, where Load expects the equals sign.
        if (line[i] == '\\') {
            ++i;
        } else if (line[i] == '"') {
            name = Unescape(line.substr(1, i - 1));
            pos = i + 1;
            return true;
        }
    }
    return false;
}

Store Load() {
    Store store;
    std::string text;
    // When the read fails the store is empty, and lookups report that nothing was found.
    if (!platform::ReadWholeFile(CString(kRegistryFile), text))
        return store;
    Key *current = nullptr;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string_view line(text.data() + start, end - start);
        // For a last line without a newline, end is text.size() and start lands one past it, which
        // ends the loop.
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            const std::wstring path = platform::FromUtf8(line.substr(1, line.size() - 2)).str();
            // A section that appears twice is merged into one key, later values replacing earlier
            // ones. The pointer stays valid as more keys are added because map nodes do not move.
            current = &store[Fold(path)];
            current->path = path;
            continue;
        }
        std::wstring name;
        std::size_t pos = 0;
        if (!current || !ParseQuoted(line, name, pos) || pos >= line.size() || line[pos] != '=')
            continue; // comments and broken lines are skipped
        const std::string_view rest = line.substr(pos + 1);
        Value v;
        v.name = name;
        if (rest.rfind("sz:", 0) == 0) {
            v.type = REG_SZ;
            v.data = Utf16Bytes(Unescape(rest.substr(3)));
        } else if (rest.rfind("dword:", 0) == 0) {
            v.type = REG_DWORD;
            // Read as base 16, as Save prints it: dword:0000000a gives 10, kept as the 4 bytes of
            // a DWORD in memory.
            const DWORD d = DWORD(std::strtoul(std::string(rest.substr(6)).c_str(), nullptr, 16));
            v.data.assign(reinterpret_cast<const char *>(&d), 4);
        } else if (rest.rfind("hex:", 0) == 0) {
            v.type = REG_BINARY;
            const std::string hex(rest.substr(4));
            // Two digits and a comma make a step of 3: "0a,ff" has length 5, so i takes 0 and 3
            // and gives two bytes. An empty list gives empty data.
            for (std::size_t i = 0; i + 2 <= hex.size(); i += 3)
                v.data += char(std::strtoul(hex.substr(i, 2).c_str(), nullptr, 16));
        } else {
            continue;
        }
        current->values[Fold(name)] = std::move(v);
    }
    return store;
}

// Writes keys and values in the order of their folded names, in the form Load reads. Lines that
// Load skipped, comments among them, are not in the store and so do not survive a save.
bool Save(const Store &store) {
    std::string text;
    for (const auto &[folded, key] : store) {
        text += '[';
        text += platform::ToUtf8(key.path);
        text += "]\n";
        for (const auto &[vf, v] : key.values) {
            text += '"';
            text += Escape(v.name);
            text += "\"=";
            if (v.type == REG_SZ) {
                text += "sz:";
                // The terminating 0 unit is left out of the file; Load puts it back through
                // Utf16Bytes.
                text += Escape(TextOfUtf16(v.data));
            } else if (v.type == REG_DWORD) {
                DWORD d = 0;
                std::memcpy(&d, v.data.data(), std::min<std::size_t>(4, v.data.size()));
                char buf[16];
                std::snprintf(buf, sizeof buf, "dword:%08x", d);
                text += buf;
            } else {
                text += "hex:";
                for (std::size_t i = 0; i < v.data.size(); ++i) {
                    char buf[4];
                    // The comma goes before each byte but the first, which gives the fixed spacing
                    // that Load's step of 3 relies on.
                    std::snprintf(buf, sizeof buf, i ? ",%02x" : "%02x",
                                  unsigned(static_cast<unsigned char>(v.data[i])));
                    text += buf;
                }
            }
            text += "\n";
        }
        text += "\n";
    }
    return platform::CreateFolders(CString(kRegistryFolder)) &&
           platform::SaveFileAtomically(CString(kRegistryFile), text);
}

// Tests for null alone: a handle must not be used again once RegCloseKey has deleted it.
bool Valid(HKEY key) {
    return key != nullptr;
}

} // namespace

const HKEY HKEY_CLASSES_ROOT = &g_classesRoot;
const HKEY HKEY_CURRENT_USER = &g_currentUser;
const HKEY HKEY_LOCAL_MACHINE = &g_localMachine;
const HKEY HKEY_USERS = &g_users;

// Opens an existing key without creating one; the options and access rights are ignored. The
// handle is newly allocated, even for an empty sub key of a root, so the caller must pass it to
// RegCloseKey.
LONG RegOpenKeyEx(HKEY parent, LPCTSTR subKey, DWORD, REGSAM, HKEY *result) {
    if (!Valid(parent) || !result)
        return ERROR_INVALID_PARAMETER;
    const std::wstring path = JoinKey(parent->path, subKey);
    std::lock_guard lock(g_mutex);
    const Store store = Load();
    const auto it = store.find(Fold(path));
    // A path equal to the parent's is let through even when it is not stored, so a root opens with
    // an empty sub key while the file has no entry for it.
    if (it == store.end() && path != parent->path)
        return ERROR_FILE_NOT_FOUND;
    *result = new RegistryKey{it == store.end() ? path : it->second.path, false};
    return ERROR_SUCCESS;
}

LONG RegCreateKeyEx(HKEY parent, LPCTSTR subKey, DWORD, LPTSTR, DWORD, REGSAM, void *, HKEY *result,
                    DWORD *disposition) {
    if (!Valid(parent) || !result)
        return ERROR_INVALID_PARAMETER;
    const std::wstring path = JoinKey(parent->path, subKey);
    std::lock_guard lock(g_mutex);
    Store store = Load();
    const auto it = store.find(Fold(path));
    // An existing key is returned in its stored spelling and the file is not written.
    if (it != store.end()) {
        if (disposition)
            *disposition = REG_OPENED_EXISTING_KEY;
        *result = new RegistryKey{it->second.path, false};
        return ERROR_SUCCESS;
    }
    // The key and every missing parent below the root.
    for (std::size_t sep = path.find(L'\\', parent->path.size());; sep = path.find(L'\\', sep + 1)) {
        const std::wstring prefix = sep == std::wstring::npos ? path : path.substr(0, sep);
        // Leaves out the parent itself. For A\B under HKEY_LOCAL_MACHINE (18 characters) the first
        // separator is at 18 and its prefix is skipped; the one at 20 gives ...\A, and npos then
        // gives the full path and ends the loop.
        if (prefix.size() > parent->path.size()) {
            Key &key = store[Fold(prefix)];
            // An empty path marks an entry just made by the lookup above; a parent already stored
            // keeps its spelling.
            if (key.path.empty())
                key.path = prefix;
        }
        if (sep == std::wstring::npos)
            break;
    }
    // The handle is allocated only after the save succeeded, so on failure *result is untouched
    // and there is nothing to close.
    if (!Save(store))
        return ERROR_ACCESS_DENIED;
    if (disposition)
        *disposition = REG_CREATED_NEW_KEY;
    *result = new RegistryKey{path, false};
    return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY key) {
    if (!Valid(key))
        return ERROR_INVALID_HANDLE;
    if (!key->predefined)
        delete key;
    return ERROR_SUCCESS;
}

// With null data only the type and size are reported, so a caller can ask for the size first. A
// buffer that is too small gets no bytes, but *size is set to what is needed. The size of a REG_SZ
// counts its terminator: "AB" needs 6 bytes.
LONG RegQueryValueEx(HKEY key, LPCTSTR valueName, DWORD *, DWORD *type, BYTE *data, DWORD *size) {
    if (!Valid(key))
        return ERROR_INVALID_HANDLE;
    std::lock_guard lock(g_mutex);
    const Store store = Load();
    const auto k = store.find(Fold(key->path));
    if (k == store.end())
        return ERROR_FILE_NOT_FOUND;
    const auto v = k->second.values.find(Fold(valueName ? valueName : L""));
    if (v == k->second.values.end())
        return ERROR_FILE_NOT_FOUND;
    if (type)
        *type = v->second.type;
    const DWORD need = DWORD(v->second.data.size());
    if (data) {
        if (!size)
            return ERROR_INVALID_PARAMETER;
        if (*size < need) {
            *size = need;
            return ERROR_MORE_DATA;
        }
        std::memcpy(data, v->second.data.data(), need);
    }
    if (size)
        *size = need;
    return ERROR_SUCCESS;
}

LONG RegSetValueEx(HKEY key, LPCTSTR valueName, DWORD, DWORD type, const BYTE *data, DWORD size) {
    if (!Valid(key) || (size && !data))
        return ERROR_INVALID_PARAMETER;
    Value v;
    v.name = valueName ? valueName : L"";
    v.type = type;
    const std::string_view raw(reinterpret_cast<const char *>(data), size);
    if (type == REG_SZ) {
        // Cuts the text at its first 0 unit and adds exactly one terminator, so "AB" is stored as
        // 6 bytes whether or not the caller passed one. This matches what Load rebuilds from the
        // file.
        v.data = Utf16Bytes(TextOfUtf16(raw));
    } else if (type == REG_DWORD) {
        if (size != 4)
            return ERROR_INVALID_PARAMETER;
        v.data = raw;
    } else if (type == REG_BINARY) {
        v.data = raw;
    } else {
        return ERROR_INVALID_PARAMETER;
    }
    std::lock_guard lock(g_mutex);
    Store store = Load();
    // Makes the entry when there is none, as for a value set directly on a root.
    Key &k = store[Fold(key->path)];
    k.path = key->path;
    // Fold still sees the name: std::move is only a cast, and v is emptied by the assignment,
    // after the index is worked out.
    k.values[Fold(v.name)] = std::move(v);
    return Save(store) ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

LONG RegDeleteValue(HKEY key, LPCTSTR valueName) {
    if (!Valid(key))
        return ERROR_INVALID_HANDLE;
    std::lock_guard lock(g_mutex);
    Store store = Load();
    const auto k = store.find(Fold(key->path));
    // erase returns the number of values removed; with 0 the file is not rewritten.
    if (k == store.end() || k->second.values.erase(Fold(valueName ? valueName : L"")) == 0)
        return ERROR_FILE_NOT_FOUND;
    return Save(store) ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

LONG RegDeleteKey(HKEY parent, LPCTSTR subKey) {
    if (!Valid(parent))
        return ERROR_INVALID_HANDLE;
    const std::wstring folded = Fold(JoinKey(parent->path, subKey));
    std::lock_guard lock(g_mutex);
    Store store = Load();
    const auto k = store.find(folded);
    if (k == store.end())
        return ERROR_FILE_NOT_FOUND;
    // The separator at the end keeps siblings apart: deleting ...\A is refused because of ...\A\B
    // but not because of ...\AB. A tree must therefore be deleted from its deepest keys up.
    const std::wstring prefix = folded + L'\\';
    for (const auto &[path, key] : store)
        if (path.rfind(prefix, 0) == 0)
            return ERROR_ACCESS_DENIED;
    store.erase(k);
    return Save(store) ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

namespace platform {

bool RegistryReadString(HKEY root, const CString &keyPath, const CString &valueName, CString &value) {
    HKEY key = nullptr;
    if (RegOpenKeyEx(root, keyPath, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    DWORD type = 0, size = 0;
    // Asks for type and size first, so a value of another type is refused before a buffer is made.
    bool ok =
        RegQueryValueEx(key, valueName, nullptr, &type, nullptr, &size) == ERROR_SUCCESS && type == REG_SZ;
    if (ok) {
        std::vector<BYTE> bytes(size);
        // The lock is not held between the two queries. If the value has grown meanwhile, this one
        // answers ERROR_MORE_DATA and the read returns false with value unchanged.
        ok = RegQueryValueEx(key, valueName, nullptr, &type, bytes.data(), &size) == ERROR_SUCCESS;
        if (ok)
            value =
                CString(TextOfUtf16(std::string_view(reinterpret_cast<const char *>(bytes.data()), size)));
    }
    RegCloseKey(key);
    return ok;
}

bool RegistryWriteString(HKEY root, const CString &keyPath, const CString &valueName, const CString &value) {
    HKEY key = nullptr;
    // A key that is new is saved here and the value by a second save below, so a failure there
    // leaves the key behind without the value.
    if (RegCreateKeyEx(root, keyPath, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return false;
    const std::string bytes = Utf16Bytes(value.str());
    const bool ok = RegSetValueEx(key, valueName, 0, REG_SZ, reinterpret_cast<const BYTE *>(bytes.data()),
                                  DWORD(bytes.size())) == ERROR_SUCCESS;
    RegCloseKey(key);
    return ok;
}

bool RegistryReadDword(HKEY root, const CString &keyPath, const CString &valueName, DWORD &value) {
    HKEY key = nullptr;
    if (RegOpenKeyEx(root, keyPath, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    // With room for 4 bytes a longer value fails with ERROR_MORE_DATA; the type and size checks
    // refuse shorter ones and 4 bytes of REG_BINARY. The result goes through v so that value
    // changes only on success.
    DWORD type = 0, size = 4, v = 0;
    const bool ok = RegQueryValueEx(key, valueName, nullptr, &type, reinterpret_cast<BYTE *>(&v), &size) ==
                        ERROR_SUCCESS &&
                    type == REG_DWORD && size == 4;
    if (ok)
        value = v;
    RegCloseKey(key);
    return ok;
}

bool RegistryWriteDword(HKEY root, const CString &keyPath, const CString &valueName, DWORD value) {
    HKEY key = nullptr;
    if (RegCreateKeyEx(root, keyPath, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return false;
    // The size must be exactly 4, or RegSetValueEx refuses a REG_DWORD.
    const bool ok = RegSetValueEx(key, valueName, 0, REG_DWORD, reinterpret_cast<const BYTE *>(&value), 4) ==
                    ERROR_SUCCESS;
    RegCloseKey(key);
    return ok;
}

} // namespace platform
