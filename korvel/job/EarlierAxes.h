// Stereographic jobs written while their grid gave the easting as x: x = easting + X constant, y =
// northing + Y constant. Since then the two stereographic kinds give the northing as x like every other
// kind, so such a job's stored grid positions lie a few hundred kilometres from where the job now puts
// them. The parameter file reads the same in both orders; what tells them apart is the job's own record
// file: each stored point's latitude and longitude, taken through the job's grid both ways, lands on the
// point's stored x and y in one order only.
#pragma once

#include "korvel/job/KorvelCoordSysParam.h"

#include <string>
#include <string_view>
#include <vector>

namespace korvel {

// How a point-file line was written.
enum class AxesOrder { Unknown, Current, Earlier };

// The order of each line of a point file (".xyh") by its record file (".blh") under the job's
// parameters p as they are stored. A line is paired with its record line by name, the n-th point of a
// name with the n-th record of it; a plain, automatic or smoothed record tells the order when its
// position lands within a metre of the line's x and y in one order and not in the other (offset records
// tell nothing). Points are appended in the order they were stored, so the lines written before the change
// come first: a line that its record does not tell takes the order of the line before it that was told,
// or of the first one told after it, and every line after one told Current is Current (a job in today's
// order is told by its first point). With no line told every line is Unknown.
std::vector<AxesOrder> PointFileAxes(const std::string &pointFile, const std::string &recordFile,
                                     const CCoordSysParam &p);

// The point file with the x and y of every Earlier line exchanged, each line's other bytes as they were.
std::string TurnPointFile(const std::string &pointFile, const std::vector<AxesOrder> &orders);

// The job's coordinate library (".lib": class, name, x, y, h, code) with the x and y of each row written
// in the earlier order exchanged. A row that repeats an Earlier point-file line (name, x and y as written)
// is one; one that repeats a Current line is not; any other row takes the order of the row before it
// that was told, or of the first one after it. earlier and current hold "name,x,y" of the point files'
// lines. count is set to the rows turned.
std::string TurnLibrary(const std::string &library, const std::vector<std::string> &earlier,
                        const std::vector<std::string> &current, int &count);

// "name,x,y" of a point-file line as written (its first three fields' bytes).
std::vector<std::string> PointFileKeys(const std::string &pointFile);

// The parameters of a job written in the earlier order, turned to the current one: the four parameters'
// shifts exchanged and their rotation reversed, the calibration shift, the base station's grid position,
// the calibration points and the height surface's terms and origin taken across the axes, so that the
// job's grid gives each position the x and y it gave before, exchanged.
CCoordSysParam TurnedParameters(const CCoordSysParam &p);

} // namespace korvel
