// The result files of the job's recorded points: the design packages' delimited formats, the DXF drawing,
// the Google Earth KML file and the 国科 waypoint text. No windows: the result output dialog reads the
// files, calls these and writes and reports what they return.
#pragma once

#include "korvel/job/CSurveyRecord.h"
#include "platform/CString.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace korvel {

// The result formats in the order of the dialog's list.
enum ResultFormat {
    ZuSurvey = 0,
    ZuTower = 1,
    SiweiSurvey = 2,
    HaizhiSurvey = 3,
    TerrainDat = 4,
    XlcadSurvey = 5,
    SiweiText = 6,
    GoogleEarthKml = 7,
    GuokeWaypoints = 8,
    AllPointsDat = 9,
    SibeidaText = 10,
    AutoCadDxf = 11,
    WeiyuanText = 12,
    NameXyMileage = 13,
    BaiheText = 14,
    ResultFormatCount = 15,
};

// The list text of a format ("zu电力勘测格式(*.dhd)", ...) and its file pattern ("*.dhd", ...).
CString ResultFormatName(int format);
CString ResultFormatPattern(int format);

// The records of the point file's lines, in file order.
std::vector<CSurveyRecord> ReadPointRecords(const std::vector<CString> &lines);
// The data lines of the record file's lines: every line but its headers (IsRecordFileHeader).
std::vector<CString> RecordDataLines(std::vector<CString> lines);

// The checksum that ends the rows of the two zu formats: "*" and eight upper-case hexadecimal characters,
// blank-padded on the left.
CString RowChecksum(const CString &row);
// The position text of a waypoint from the record file's packed latitude, longitude and height texts.
CString FormatWaypointPosition(const CString &latitude, const CString &longitude, const CString &height);

// The job's grid x, y, h to latitude and longitude (radians) and height; false when it cannot be done.
using GridToGeodetic = std::function<bool(double x, double y, double h, double &B, double &L, double &H)>;

// An offset store's antenna to its point: latitude, longitude (decimal degrees) and ellipsoidal height
// (metres) of the antenna in, of the point out, for the point distance metres away in the direction
// anglePacked (d.mmss from grid north) and vertical metres higher in the job's grid; false when the grid
// cannot take the position.
using AntennaToOffsetPoint = std::function<bool(double &latDeg, double &lonDeg, double &height,
                                                double distance, double vertical, double anglePacked)>;

// A latitude or longitude (decimal degrees) as the record file writes it: packed d.mmss, "%.10f".
CString RecordFileAngle(double degrees);

// A record-file data line as the position of its point. The line of an offset store (storage block
// "1,distance,vertical,direction,") holds the antenna's latitude, longitude and height as the receiver gave
// them, with the offset beside them, and after the offset the point's own latitude, longitude and height
// as the job placed it at the store; its point's position, written as the record file writes positions,
// replaces fields 2 to 4 of line. A line without the point's position (written before stores kept it) is
// placed through toPoint, and stays as it is when toPoint is empty; every other line stays as it is.
// False, line unchanged, when the point's position cannot be found. placed, when given, tells whether the
// line now holds its point's position.
bool PlaceAtStoredPoint(CString &line, const AntennaToOffsetPoint &toPoint, bool *placed = nullptr);

// A result that a position could not be converted for: no file is written.
inline constexpr const wchar_t *kConversionFailed = L"坐标转换失败,成果文件未输出!";

struct ResultFile {
    std::string bytes;       // the whole file
    int rows = 0;            // rows (points) written
    bool complete = true;    // false when a row's position could not be converted: the file is not to be kept
    int lines = 0;           // data lines read from the source file (by the writers that read it themselves)
    int changedTexts = 0;    // texts of the source whose ',' or '"' were turned (ImportedTexts)
    int leftOut = 0;         // data lines of the record file with no latitude and longitude to place them by
    bool sinkFailed = false; // the sink refused a block: the file is not whole
};

// A point-file format (every format but the KML and the waypoint text): the rows of the records that the
// format takes, each after its header the first time.
ResultFile WritePointResult(const std::vector<CSurveyRecord> &records, int format,
                            const GridToGeodetic &toGeodetic);
// The same straight from the point file's bytes, one line at a time.
// Given a sink, the file goes to it block by block as it grows (as WriteRecordFileResult's below).
ResultFile WritePointFileResult(std::string_view pointFileBytes, int format, const GridToGeodetic &toGeodetic,
                                const std::function<bool(std::string_view block)> &sink = {});
// The KML file of the record file's data lines (UTF-8) and the waypoint text of its 国科 valid points,
// each line placed at its point (PlaceAtStoredPoint with toPoint); not complete when a point's position
// could not be found.
ResultFile WriteKmlResult(const std::vector<CString> &dataLines, const AntennaToOffsetPoint &toPoint = {});
ResultFile WriteWaypointResult(const std::vector<CString> &dataLines,
                               const AntennaToOffsetPoint &toPoint = {});
// The bytes of a result as they are made, a block of about a megabyte at a time; false when they could not
// be taken (the writing then stops).
using ResultSink = std::function<bool(std::string_view block)>;

// Either of them straight from the record file's bytes, one line at a time. Given a sink, the file goes to
// it block by block as it grows, and bytes stays empty: however many points, the memory held stays a block
// (one buffer the size of the whole file is new memory on every output, whose first touch of each page
// costs more than writing it). sinkFailed tells a sink that refused a block.
ResultFile WriteRecordFileResult(std::string_view recordFileBytes, int format,
                                 const AntennaToOffsetPoint &toPoint = {}, const ResultSink &sink = {});

} // namespace korvel
