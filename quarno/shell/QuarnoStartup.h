// The settings part of Quarno's start-up and shut-down: the job's names and folders, "esystem.sys" and the
// job's ".ini", ".par" and ".sys" files (read, or created with defaults when missing), the current point
// name, the job's map, the receiver port, and the files written when the program closes.
//
// Every path is a handheld path under the device root; a path that a settings file names outside the
// root is refused by the platform's file layer, so nothing outside the root is read or written.
#pragma once

#include "common/CSystemRecord.h"
#include "platform/CString.h"

class CMainFrame;
class CQuarnoDoc;

// The names of a job, worked out from the full path of its ".ini". Folders end in a backslash.
struct JobNames {
    CString jobFolder;    // the ".ini" path up to and including its last backslash
    CString iniName;      // the ".ini" file name
    CString baseName;     // the file name without its last three characters ("ngraph." of "ngraph.ini")
    CString dataFolder;   // job folder + "data\"
    CString resultFolder; // job folder + "result\"
    CString graphFolder;  // job folder + "Graph\"
    CString dataFileName; // base name + "dat"
    CString mapPath;      // graph folder + base name + "map"
    CString parName;      // base name + "par"
    CString sysName;      // base name + "sys"
};

JobNames JobNamesFromIni(const CString &iniPath);

// How the receiver port is opened: the arguments of CReceiverLink::SetPortConfig (8N1 always).
struct ReceiverPortChoice {
    int useGiven = 0; // 1: port is a COM number; 0: port is a connection kind
    int port = 0;
    int baud = 57600;
};

// The port at start-up: the record's baud text takes no part.
ReceiverPortChoice StartupPortChoice(const CSystemRecord &record);
// The port after the connection dialog: as start-up, but with the record's baud text.
ReceiverPortChoice ConnectPortChoice(const CSystemRecord &record);

// Start-up from the system file to the job's map: reads or creates "esystem.sys" in the document's
// program folder, names the job's folders and files into the document, creates the folders, reads or
// creates the job's ".ini", ".par" and ".sys", applies the graph settings, takes the point names and
// opens the job's map when it exists. Failures show their messages and start-up goes on.
void LoadJobAtStartup(CQuarnoDoc &doc);
// The handheld's desktop as the program leaves it at every start: its shortcut "Quarno2.0.lnk" to
// programFolder's "quarno.exe" and the PC connection shortcut "Direct.lnk" (copied from the programs
// menu), each only when the desktop has none yet, and an empty "Ime File" for the Chinese input method
// when the device has that key. A step that fails is left silently.
void PrepareDeviceDesktop(const CString &programFolder);

// The job's graph settings on the main frame: the background image, the information bar's colour, font
// and visibility, and the tool bars.
void ApplyJobDisplay(CMainFrame &frame, const CQuarnoDoc &doc);

// The point name just stored becomes "szLastSaveName" in "esystem.sys"; the next default name is the
// current one with its trailing number advanced by one ("1" appended when it ends in no digit).
// onlyWhenChanged leaves "esystem.sys" alone when it already holds the record as it would be written.
void SaveLastPointName(CQuarnoDoc &doc, bool onlyWhenChanged = false);

// The files written when the program closes: the view window into the job's ".sys", then that file,
// "esystem.sys" and the job's ".ini", each failure with its message.
void SaveSettingsOnClose(CQuarnoDoc &doc);

// The information bar's colour and bold flag chosen by the surveyor: kept in the graph settings and
// written with them into the job's ".sys" (a failure shows its message; the values stay in memory).
void SaveInfoBarSettings(CQuarnoDoc &doc, COLORREF colour, int bold);
// Writes the job's ".sys" from the document's graph settings; "写入图形配置文件错误!" when that fails.
bool SaveGraphSettings(CQuarnoDoc &doc);
