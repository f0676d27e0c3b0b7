// The naming and code rules of the design packages' storage dialogs, and the texts of their lists: pure
// functions of the surveyor's choices. Codes of a list index past its list are empty (or the list's first
// code where the package says so), never read past the list.
#pragma once

#include "korvel/job/CSurveyRecord.h"
#include "platform/CString.h"

#include <span>

namespace design {

// A text typed into a name, code, remark or feature field as it may go into a record line: a ',' would
// start a new field, a '"' a quoted field, and a line break a new line, so they become '，', '＂' and a
// blank (the survey lines' own rule, SurveyFieldText).
CString FieldText(const CString &text);
// A typed point name as it goes into a record line: FieldText without the blanks around it.
CString NameText(const CString &text);

// ---- zu ----
// The point kinds of the zu list, in its order; the project file keeps a two- or three-point feature's kind
// as nPtType.
enum DaohengKind : int {
    kDaohengJPile = 0,           // J桩
    kDaohengZPile = 1,           // Z桩
    kDaohengAuxiliary = 2,       // 辅助点
    kDaohengCrossing = 3,        // 1点测标注跨越物
    kDaohengOnePoint = 4,        // 1点测路河塘房等
    kDaohengTwoPoint = 5,        // 2点测路河塘房等
    kDaohengThreePointHouse = 6, // 3点测房
};
// Road, river and building codes of the 沟路 list that change how a point is named or entered: the pond, and
// the double-line river and small-bank river as a record's edit tells them from the ditches of the same
// list number.
constexpr int kDaohengPondCode = 1000;
constexpr int kDaohengDoubleRiverCode = 1191, kDaohengSmallBankRiverCode = 1175;
// Whether a road code is one of the buildings (房屋 201 to 建筑中房屋 206), whose angle and width are the
// house's length and width.
bool DaohengHouseCode(int code);
std::span<const wchar_t *const> DaohengKinds();
std::span<const wchar_t *const> DaohengPoleTypes();
std::span<const wchar_t *const> DaohengCrossings();
std::span<const wchar_t *const> DaohengRoads();
// The crossing code of an entry of the crossed-object list (30 past the list); the road/river code of an
// entry of the 沟路 list (the index itself past the list).
int DaohengCrossCode(int index);
int DaohengRoadCode(int index);
// The naming and codes after a zu point is stored: its name goes into the series of its point type, then
// the series advance (and a two- or three-point feature takes its code and first or second point name) by
// the point type and the point index (0, 1, 2 for the choices "1", "2", "3").
void ApplyDaohengNaming(CSurveyRecord &record, int pointType, int pointIndex);
// Whether a point of the kind (and, for the two- and three-point kinds, of its point) keeps the code typed
// for it; the others are stored with their kind's own code (none for an auxiliary point).
bool DaohengKeepsTypedCode(int pointType, int pointIndex);
// The deflection angle at intersection I between the line from its start S and the offset point O, as
// the packed d.mmss text; empty when S and I coincide.
CString DeflectionAngleText(double sx, double sy, double ix, double iy, double ox, double oy);

// ---- 思维 ----
std::span<const wchar_t *const> SiweiFeatures();
std::span<const wchar_t *const> SiweiGeology();
// The fields a feature uses.
enum FieldMask : unsigned { FieldWidth = 1, FieldHeight = 2, FieldAngle = 4, FieldPointNumber = 8 };
unsigned SiweiFields(int feature);
// Whether its height field is a depth (深).
bool SiweiDepth(int feature);
CString SiweiPrefix(int feature);
CString SiweiCode(int feature, double width, double height, double angle, const CString &offsetText);

// ---- 海智 ----
std::span<const wchar_t *const> HaizhiPoleTypes();

// ---- 斯贝达 ----
std::span<const wchar_t *const> SibeidaTypes();
std::span<const wchar_t *const> SibeidaAboveGround();
std::span<const wchar_t *const> SibeidaGround();
// group 0: the above-ground situation, 1: the ground situation; empty for point types other than 2 (地物).
CString SibeidaFeatureCode(int pointType, int group, int aboveIndex, int groundIndex, double value);

// ---- XLCAD ----
std::span<const wchar_t *const> XlcadTypes();
std::span<const wchar_t *const> XlcadLandforms();
std::span<const wchar_t *const> XlcadGeology();
CString XlcadCode(int type, int geology, double measured);
// The caption of the measured field of a type (量高 or 宽度); nullptr when the type keeps it.
const wchar_t *XlcadMeasuredCaption(int type);

// ---- 百荷 ----
std::span<const wchar_t *const> BaiheTypes();
struct BaiheType {
    int code = 0;  // the package's number of the type; 0 past the list
    int group = 0; // 0 to 5
    unsigned fields = 0;
    bool depth = false;
};
BaiheType BaiheTypeOf(int index);
struct HouseValues {
    double angle = 0.0, height = 0.0, left = 0.0;
    CString direction, known1, known2;
    double right = 0.0, width = 0.0;
};
CString BaiheHouseCode(int code, const HouseValues &house);
CString BaiheCode(int code, const CString &pointName, const CString &pointNumber, double width, double height,
                  double angle, const CString &typeText, const HouseValues &house);

} // namespace design
