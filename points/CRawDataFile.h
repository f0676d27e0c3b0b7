// CRawDataFile: the writers of the job's survey data files.
//
// Every stored point is appended as one line to three files named after the job: the survey data file
// (".dat", grid coordinates), the raw data file (".RTK", the receiver's WGS84 geodetic coordinates) and the
// local-datum file (".BLH", geodetic coordinates of the project's datum). Lines are code page 936 text
// ending in CR LF, at most 500 bytes (data file) or 200 bytes (the others) before the CR LF, cut only
// between characters. Latitudes and longitudes are written as packed degrees (d.mmssssss), south and west
// negative: the raw data file signs the receiver's angles by the solution's hemisphere letters (strNS,
// strEW), so its lines read back as the position that was measured, as lines of a receiver that reports
// signed angles (BESTPOSA) and the local-datum file beside it always have.
//
// Each writer opens, appends to and closes its files; a missing file is created first (the raw data file
// with its "Rem " header). A name or code holding the field separator ',' or a line break would shift the
// fields of its record: those characters are written as a full-width comma and a blank. Every writer
// writes its files as one (platform::AppendToFiles): it returns false, with every file as it was, when a
// file could not be created or written.
#pragma once

#include "common/CCoordSysParam.h"
#include "platform/CString.h"
#include "platform/FileAppend.h"
#include "points/CGnssSolution.h"
#include "points/StoreKind.h"

#include <string>
#include <vector>

// What the writers read; the document fills it from its own state before each call.
struct RawDataInputs {
    CGnssSolution storeSolution; // the solution at store time, after averaging or offset
    CGnssSolution lastSolution;  // the last decoded solution (base position of the averaged header)
    CString pointName;
    CString pointCode;
    double antennaHeight = 0.0; // vertical antenna height, metres
    CCoordSysParam coordParam;  // the job's coordinate system
    StoreKindRecord storeKind;
    int smoothCount = 0;      // the averaged-storage epoch count
    double knownBase[3] = {}; // the known base station's grid x (north), y (east), h, metres
    CString dataFilePath;     // the job's data folder + its ".dat" name
    CString resultFolder;     // the job's result folder, ending in a backslash
    CString buildDate;        // the program's build date "yyyy.mm.dd" for the raw file header
};

class CRawDataFile {
public:
    CRawDataFile() = default;
    virtual ~CRawDataFile() = default;

    static constexpr std::size_t kDataLineBytes = 500;
    static constexpr std::size_t kOtherLineBytes = 200;

    // One survey data file line.
    bool AppendPlanePoint(const RawDataInputs &in);
    // flag 0: one raw point line and one local-datum line; otherwise the base-station line only.
    bool AppendRawPoint(const RawDataInputs &in, int flag);
    // The averaged format: every epoch of m_epochs, then the averaged line.
    bool AppendRawPointV1(const RawDataInputs &in);
    // One line each to "RightBase.dat" and "RightBase.RTK" in the result folder.
    bool SaveRightBase(const RawDataInputs &in);
    // A stored point in its three files at once: the survey data line, and the raw and local-datum lines
    // (averaged: every epoch of m_epochs and the averaged line).
    bool AppendSurveyPoint(const RawDataInputs &in, bool averaged);
    // Whether every line AppendSurveyPoint would write for in fits its file's line (a line cut at its
    // limit loses the fields after the cut): a name or code too long for it is refused where it is typed.
    bool SurveyPointLinesFit(const RawDataInputs &in, bool averaged) const;

    // The raw data and local-datum file paths that belong to a data file path.
    static CString RawPath(const CString &dataFilePath);
    static CString LocalDatumPath(const CString &dataFilePath);

    // Epoch copies of the point being averaged; the storage dialog fills them.
    std::vector<CGnssSolution> m_epochs;
    // The file the last append that failed could not write (GetLastError() says why).
    CString m_strFailedFile;

private:
    // The lines of a stored point, appended to appends; fit, when given, is cleared when a line does not
    // fit its file's line.
    void PlanePointAppends(const RawDataInputs &in, std::vector<platform::FileAppend> &appends,
                           bool *fit = nullptr) const;
    void RawPointAppends(const RawDataInputs &in, std::vector<platform::FileAppend> &appends,
                         bool *fit = nullptr) const;
    void RawPointV1Appends(const RawDataInputs &in, std::vector<platform::FileAppend> &appends,
                           bool *fit = nullptr) const;
};

// The build date of the raw file header, "%d.%02d.%02d", from the compiler's date form "Apr  8 2011"
// (three-letter English month, day, four-digit year); an unknown month counts as 1.
CString FormatBuildDate(const char *compilerDate);

// A text field of a comma-separated survey line: ',' becomes the full-width comma, '"' the full-width
// quotation mark (a reader of comma-separated rows takes a field that starts with '"' as quoted, running on
// to the next '"'), CR and LF blanks, so the field cannot split its record.
CString SurveyFieldText(const CString &text);
// A point name as it goes into a survey line: SurveyFieldText without the blanks around it, so that every
// output, whether it trims its fields or not, carries the same name.
CString SurveyNameText(const CString &text);
