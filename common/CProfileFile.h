// CProfileFile: the engine behind the settings files: text files of bracketed section headers followed by
// "key=value" lines, code page 936 on disk, CR LF line ends, no spaces beside the '='.
//
// A save builds the whole file in memory, one line at a time, and writes it through the platform's
// temporary-file-and-rename helper, so a failed or interrupted save leaves the old file whole. A load
// reads the whole file into a list of (section name, section body) pairs, in file order, names possibly
// repeated; a section begins with a '[' that starts its line, so a '[' inside a value is read as part of
// it and no value is escaped. The getters then look keys up in that list.
//
// Lookup rules (FindValue): the first section of the exact name (case counts) whose body holds the key text
// directly followed by '=' gives the value, the rest of that line up to the LF (its CR still attached). The
// key needs no line start, so "ProjectLat" also finds "szdProjectLat=..."; it never matches the beginning of
// a longer key. A getter that finds nothing returns FALSE and leaves its output exactly as it was.
//
// One object is shared by the user-interface thread and the receiver's reader thread: every save, every
// load and every lookup holds the object's lock, and the typed savers and loaders hold it for their whole
// run, so two threads never share the pending output or the section list.
#pragma once

#include "common/CCoordSysParam.h"
#include "common/CGraphSettings.h"
#include "common/CStringPair.h"
#include "common/CSystemParam.h"
#include "common/CSystemRecord.h"
#include "platform/CString.h"
#include "platform/Types.h"

#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <vector>

// A number of a settings file that was not taken: its key, the text the file holds, the value used.
struct RefusedValue {
    CString key;
    CString text;
    CString used;
};

class CProfileFile {
public:
    CProfileFile() = default;
    virtual ~CProfileFile() = default;
    CProfileFile(const CProfileFile &) = delete;
    CProfileFile &operator=(const CProfileFile &) = delete;

    // Line writers; they add to the file that the running save (SaveFile) builds. Each line is written
    // whole, however long it is.
    void WriteString(CString key, CString value); // "key=value\r\n"
    void WriteLong(CString key, LONG value);      // "key=%ld\r\n"
    void WriteInt(CString key, int value);        // "key=%d\r\n"
    void WriteDouble(CString key, double value);  // "key=%.10f\r\n"
    // "key=%.10f\r\n", with as many more decimals as the value needs to be read back as it is (the height
    // surface's quadratic terms are 1e-9 and smaller: ten decimals keep one or two digits of them).
    void WriteCoefficient(CString key, double value);
    void WriteLine(CString text); // the text itself ("[System]\r\n", "\r\n")

    // Writes the file at path whole: writeLines calls the line writers, then the lines replace the file.
    // FALSE when the file cannot be written; the old file is then untouched. No message is shown.
    // onlyWhenChanged leaves a file that already holds the bytes as it is (no rewrite, no disk sync).
    BOOL SaveFile(const CString &path, const std::function<void(CProfileFile &)> &writeLines,
                  bool onlyWhenChanged = false);

    // A settings file its reader could not read whole (a key of its layout missing, refused or damaged) is
    // held: a save made while a SparingHeldFiles is in force (the start, the opening of a job, the close:
    // saves that carry no setting the surveyor changed) leaves it as it is, so that what the program could
    // not read stays for the surveyor to look at; any other save writes it and lets it go.
    void Hold(const CString &path, bool held);
    bool IsHeld(const CString &path) const;
    class SparingHeldFiles {
    public:
        explicit SparingHeldFiles(CProfileFile &file) : m_file(file), m_guard(file.m_lock) {
            ++file.m_sparing;
        }
        ~SparingHeldFiles() { --m_file.m_sparing; }
        SparingHeldFiles(const SparingHeldFiles &) = delete;
        SparingHeldFiles &operator=(const SparingHeldFiles &) = delete;

    private:
        CProfileFile &m_file;
        std::lock_guard<std::recursive_mutex> m_guard;
    };

    // Fills the section list from the file. FALSE when the path is empty, names nothing, or cannot be read;
    // the list is then left as it was. Only the first 4096 bytes of a line are read.
    BOOL Load(const CString &path);
    // Loads the file, lets readKeys call the getters, then empties the section list; all under the lock.
    // FALSE (readKeys not called) when Load fails. No message is shown.
    BOOL LoadFile(const CString &path, const std::function<void(CProfileFile &)> &readKeys);
    // Empties the section list.
    void Clear();

    BOOL FindValue(const CString &section, const CString &key, CString &value) const;
    // The value cut before its first CR and LF.
    BOOL GetString(const CString &section, const CString &key, CString &value) const;
    // The value read by the leading-number rules: 0 when it holds no number.
    BOOL GetInt(const CString &section, const CString &key, int &value) const;
    BOOL GetDouble(const CString &section, const CString &key, double &value) const;

    const std::vector<CStringPair> &GetSections() const { return m_sections; }

    // Tells the surveyor which numbers of the file at path were not taken and what was used instead, in
    // one message box; nothing when none was refused.
    static void ReportRefusedValues(const CString &path, const std::vector<RefusedValue> &refused);

    // The settings files of Quarno. Folder and file name are joined with nothing between them (the folder
    // ends in a backslash). Savers return FALSE without a message when the file cannot be written; loaders
    // show their message ("Read Sys file failed!", "Read Status Par file failed!", "Read Par file failed!")
    // and return FALSE when the file cannot be read, leaving the record as it was. A key missing from the
    // file leaves its field as it was or stores the default that the file's layout names.
    BOOL SaveSystem(CString folder, CString fileName, CSystemRecord record); // "esystem.sys"
    // SaveSystem that leaves the file alone when it already holds what would be written (start-up writes
    // back the record it read).
    BOOL SaveSystemIfChanged(CString folder, CString fileName, CSystemRecord record);
    BOOL LoadSystem(CString folder, CString fileName, CSystemRecord &record);
    BOOL SaveSystemPar(CString folder, CString fileName, CSystemParam record); // the job's ".ini"
    BOOL LoadSystemPar(CString folder, CString fileName, CSystemParam &record);
    BOOL SaveCoordPar(CString folder, CString fileName, CCoordSysParam record); // the job's ".par"
    BOOL LoadCoordPar(CString folder, CString fileName, CCoordSysParam &record);
    BOOL SaveGraphPar(CString folder, CString fileName, CGraphSettings record); // the job's ".sys"
    BOOL LoadGraphPar(CString folder, CString fileName, CGraphSettings &record);

private:
    void AppendLine(const CString &line);

    mutable std::recursive_mutex m_lock;
    std::vector<CStringPair> m_sections;
    std::set<std::wstring> m_held; // the paths held, upper case
    int m_sparing = 0;             // SparingHeldFiles in force
    std::string m_output;          // code page 936 bytes of the save in progress
};
