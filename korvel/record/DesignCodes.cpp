/*
 * Holds the choice lists of the design packages and turns a chosen entry and its measured values
 * into the feature code written for a point. Lists and codes are parallel arrays joined by index,
 * so the position of an entry is its meaning, and the static_asserts check that their lengths
 * agree. Functions such as SiweiFields and BaiheTypeOf tell which values a type uses, and the
 * matching code builders branch on the same numbers. ApplyDaohengNaming is the one function here
 * that changes a record: it moves the name series on and marks the points of multi-point features.
 * Values outside a list mostly give an empty string or a fixed fallback.
 */
#include "korvel/record/DesignCodes.h"

#include "geodesy/Angles.h"
#include "geodesy/GeodesyConstants.h"
#include "korvel/job/GraphText.h"
#include "korvel/record/CJobStore.h"
#include "points/CRawDataFile.h"

#include <cmath>
#include <iterator>

namespace design {

namespace {

// The length comes from the array itself, so a list that grows needs no count changed. The span
// only points at the array, which exists for the whole program.
template <std::size_t N> std::span<const wchar_t *const> List(const wchar_t *const (&items)[N]) {
    return {items, N};
}

// An index outside the array, such as the -1 of a list without a selection, gives an empty string.
template <std::size_t N> CString Entry(const wchar_t *const (&items)[N], int index) {
    return index >= 0 && index < int(N) ? CString(items[index]) : CString();
}

// Two decimals always, so 8 is written as 8.00.
CString Number(double value) {
    CString text;
    text.Format(L"%.2f", value);
    return text;
}

// A number behind the previous item: "+" before it unless its own minus sign separates it.
CString Signed(double value) {
    // 5 becomes +5.00 and -5 becomes -5.00, so one separator stands before the number either way.
    return (value >= 0.0 ? CString(L"+") : CString()) + Number(value);
}

constexpr const wchar_t *Kinds[] = {
    L"J桩", L"Z桩", L"辅助点", L"1点测标注跨越物", L"1点测路河塘房等", L"2点测路河塘房等", L"3点测房"};

constexpr const wchar_t *PoleTypes[] = {
    L"1--[I]",      L"2--[IJ]",    L"3--[IJJ]",   L"4--[LIJ]",    L"5--[LIJJ]",   L"6--[LLIJJ]",
    L"7--[T]",      L"8--[T2]",    L"9--[T3]",    L"10--[T4]",    L"11--[T6]",    L"12--[T8]",
    L"13--[T111]",  L"14--[T000]", L"15--[F]",    L"16--[F22]",   L"17--[F32]",   L"18--[F42]",
    L"19--[F44]",   L"20--[F84]",  L"21--[F88]",  L"22--[F1113]", L"23--[F1114]", L"24--[F0003]",
    L"25--[F0004]", L"26--[E]",    L"27--[E442]", L"28--[E882]",  L"29--[E888]",  L"30--[Y]",
    L"31--[S]",     L"32--[H]",    L"33--[HH]",   L"34--[ZL]",    L"35--[B]",     L"36--[SHL]",
    L"37--[YT4]",   L"38--[YT2]"};

constexpr const wchar_t *Crossings[] = {
    L"220V-------30",    L"380V-------31",    L"10kV-------32",    L"35kV-------33",    L"110kV------34",
    L"220kV------35",    L"330kV------36",    L"500kV------37",    L"66kV-------38",    L"154kV------39",
    L"通信线-----40",    L"一级通信线-41",    L"二级通信线-42",    L"三级通信线-43",    L"四级通信线-44",
    L"架空光缆---49",    L"跨围墙-----88",    L"跨行树-----89",    L"铁路-------71",    L"I级公路----81",
    L"II级公路---82",    L"地下通讯电缆--50", L"地下电缆380V--51", L"地下电缆10kV--52", L"地下电缆35kV--53",
    L"地下电缆110kV-54", L"地下油管------65", L"地下天然气管--66", L"地下光缆------67", L"地下水管------68"};
// Parallel to Crossings: the position chosen in the list picks the number here. An entry added to
// one array must go to the same place in the other; the length check further down does not notice
// a swapped order.
constexpr int CrossCodes[] = {30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44,
                              49, 88, 89, 71, 81, 82, 50, 51, 52, 53, 54, 65, 66, 67, 68};

constexpr const wchar_t *Roads[] = {
    L"公路(184)",      L"铁路(408)",   L"乡道(186)",       L"大坎路(183)",     L"小坎路(185)",
    L"宁波路(710)",    L"双线沟(191)", L"大坎沟(173)",     L"小坎沟(175)",     L"双线河(191)",
    L"小坎河(175)",    L"单垄(906)",   L"宽垄(905)",       L"窄垄(904)",       L"房屋(201)",
    L"棚房(203)",      L"温室(211)",   L"菜窖(212)",       L"花房(213)",       L"建筑中房屋(206)",
    L"散坟(317)",      L"塘(1000)",    L"右未加固坎(915)", L"右加固的坎(914)", L"左未加固坎(938)",
    L"左加固的坎(937)"};
// Parallel to Roads. The codes 191 and 175 each occur twice, so a stored code does not lead back
// to a single list entry.
constexpr int RoadCodes[] = {184, 408, 186, 183, 185, 710, 191, 173, 175,  191, 175, 906, 905,
                             904, 201, 203, 211, 212, 213, 206, 317, 1000, 915, 914, 938, 937};

// How far a one-point road, river or building advances the other series.
int OnePointStep(int feature) {
    // The named codes and the buildings are tested before the switch, so a river named here gets 5
    // and does not reach the shared step of 4. A code that no test names advances the series by 2.
    if (feature == kDaohengPondCode)
        return 4;
    if (DaohengHouseCode(feature))
        return 7;
    if (feature == kDaohengSmallBankRiverCode || feature == kDaohengDoubleRiverCode)
        return 5;
    switch (feature) {
    case 173:
    case 175:
    case 183:
    case 184:
    case 185:
    case 186:
    case 191:
    case 408:
    case 710:
    case 904:
    case 905:
    case 906:
        return 4;
    default:
        return 2;
    }
}

// How far the second point of a two-point feature advances it.
int SecondPointStep(int feature) {
    // Together with the step of 1 after the first point, a building moves the series on by 8 in
    // all, 1 + 7, and an ordinary two-point feature by 5, 1 + 4.
    if (DaohengHouseCode(feature))
        return 7;
    if (feature == kDaohengSmallBankRiverCode || feature == kDaohengDoubleRiverCode)
        return 5;
    return 4;
}

constexpr const wchar_t *SiweiFeatureTexts[] = {
    L"龙门架", L"直线桩", L"加桩",  L"方向桩", L"风偏点", L"地形点", L"转角",   L"10KV",
    L"35KV",   L"110KV",  L"220KV", L"500KV",  L"通讯线", L"光缆",   L"低压线", L"树林",
    L"公路",   L"大车路", L"小路",  L"小河",   L"渠",     L"干沟",   L"田埂",   L"独立坟",
    L"铁路",   L"经济林", L"池塘",  L"河流",   L"大河",   L"群坟",   L"房屋",   L"高速公路"};
// Parallel to SiweiFeatureTexts for the first 32 entries. The last two, 400- at 32 and 380- at 33,
// have no text in the list, so they can be reached by number but not by choosing an entry.
constexpr const wchar_t *SiweiPrefixes[] = {
    L"JGJ",    L"Z",      L"Z",      L"F",    L"FP",   L"D",     L"J",   L"10KV-", L"35KV-",
    L"110KV-", L"220KV-", L"500KV-", L"TXX-", L"GLX-", L"220V-", L"SL-", L"GL-",   L"DCL-",
    L"XL-",    L"XH-",    L"Q-",     L"GG-",  L"TG-",  L"DLF-",  L"TL-", L"JJL-",  L"CT-",
    L"HL-",    L"DH-",    L"QF-",    L"FW-",  L"GSL-", L"400-",  L"380-"};
constexpr const wchar_t *SiweiGeologyTexts[] = {L"粉土", L"粘土", L"沙土", L"松土", L"岩石", L"土加石"};

constexpr const wchar_t *HaizhiPoles[] = {L"普通杆", L"转角杆", L"分支杆", L"终端杆"};

constexpr const wchar_t *SibeidaTypeTexts[] = {L"J桩", L"Z桩", L"地物"};
constexpr const wchar_t *AboveTexts[] = {
    L"三通讯线(TXX)",    L"二通讯线(TXXA)",    L"一通讯线(TXXB)",    L"通讯光缆(TXGL)",
    L"高压线(GYX)",      L"低压线(DYX)",       L"电力线(DLX)",       L"35伏电力线(DLXA)",
    L"66伏电力线(DLXB)", L"110伏电力线(DLXC)", L"220伏电力线(DLXD)", L"500伏电力线(DLXE)",
    L"铁路(TL)",         L"果树(GS)",          L"树木(SM)",          L"围墙(WQ)",
    L"坟丘(FQ)",         L"房屋左(FWZ)",       L"房屋右(FWY)"};
// The codes in the brackets of AboveTexts, in the same order; SibeidaFeatureCode reads them by
// index instead of cutting them out of the text.
constexpr const wchar_t *AboveCodes[] = {L"TXX",  L"TXXA", L"TXXB", L"TXGL", L"GYX",  L"DYX", L"DLX",
                                         L"DLXA", L"DLXB", L"DLXC", L"DLXD", L"DLXE", L"TL",  L"GS",
                                         L"SM",   L"WQ",   L"FQ",   L"FWZ",  L"FWY"};
constexpr const wchar_t *GroundTexts[] = {
    L"沟沿(GY)",     L"沟沿左(GY/Z)",       L"沟沿右(GY/Y)",       L"农道(ND)",    L"公路(GL)",
    L"公路左(GL/Z)", L"公路右(GL/Y)",       L"桥梁(QL)",           L"管道(GD)",    L"土坎左(TKZ)",
    L"土坎右(TKY)",  L"土坎左-高度(TKZ-X)", L"土坎右-高度(TKY-X)", L"梯田左(TTZ)", L"梯田右(TTY)",
    L"丘陵左(QLZ)",  L"丘陵右(QLY)"};
// Parallel to GroundTexts. Entries that already contain a slash, such as GY/Z, are complete codes
// and get no value in SibeidaFeatureCode.
constexpr const wchar_t *GroundCodes[] = {L"GY",    L"GY/Z", L"GY/Y", L"ND",  L"GL",  L"GL/Z",
                                          L"GL/Y",  L"QL",   L"GD",   L"TKZ", L"TKY", L"TKZ-X",
                                          L"TKY-X", L"TTZ",  L"TTY",  L"QLZ", L"QLY"};

constexpr const wchar_t *XlcadTypeTexts[] = {
    L"转角桩--J",      L"直线桩--Z",         L"临时桩/辅助桩--A",  L"线路外临时桩--W",  L"地形断面点--D",
    L"风偏/平面点--B", L"房屋建筑--FW",      L"树木--SM",          L"其它面状地物--MZ", L"通讯线--Ttx",
    L"低压线--Tdy",    L"10KV--T10",         L"35KV--T35",         L"110KV--T110",      L"220KV--T220",
    L"330KV--T330",    L"500KV--T500",       L"其它架空管线--Tqt", L"地下电缆--Xdl",    L"地下光缆--Xtx",
    L"地下水道--Xsg",  L"其它地下管线--Xqt", L"铁路--Ltl",         L"高速公路--Lgs",    L"等级公路--Ldj",
    L"乡村道路--Lcd",  L"小路--Lxl",         L"河流--Shl",         L"水库--Ssk",        L"水塘--Syt",
    L"水沟--Ssg"};
// Parallel to XlcadTypeTexts. The order also matters by range: 0 to 5 take the geology, 6 to 21 a
// height and 22 to 30 a width, so an entry inserted in the middle shifts the limits in XlcadCode
// and XlcadMeasuredCaption.
constexpr const wchar_t *XlcadTypeCodes[] = {
    L"J",   L"Z",   L"A",    L"W",    L"D",    L"B",    L"FW",  L"SM",  L"MZ",  L"Ttx", L"Tdy",
    L"T10", L"T35", L"T110", L"T220", L"T330", L"T500", L"Tqt", L"Xdl", L"Xtx", L"Xsg", L"Xqt",
    L"Ltl", L"Lgs", L"Ldj",  L"Lcd",  L"Lxl",  L"Shl",  L"Ssk", L"Syt", L"Ssg"};
constexpr const wchar_t *XlcadLandformTexts[] = {L"居民地", L"平地", L"泥沼", L"丘陵", L"山地", L"高山"};
constexpr const wchar_t *XlcadGeologyTexts[] = {
    L"硬质岩石",   L"软质岩石", L"漂石或块石", L"卵石或碎石", L"圆砾或角砾", L"砾砂",       L"粗砂",
    L"中砂",       L"细砂",     L"粉砂",       L"坚硬粘性土", L"硬塑粘性土", L"可塑粘性土", L"软塑粘性土",
    L"流塑粘性土", L"红粘土",   L"粉土",       L"素填土",     L"杂填土",     L"冲积土"};

// BaiheTypeOf maps these positions to code numbers by ranges, so inserting or moving an entry
// changes the codes of those behind it.
constexpr const wchar_t *BaiheTypeTexts[] = {L"直线桩",
                                             L"转角桩",
                                             L"P桩",
                                             L"临时桩",
                                             L"塔位桩",
                                             L"树",
                                             L"围墙",
                                             L"一般管道",
                                             L"索道",
                                             L"渡槽",
                                             L"特殊管道",
                                             L"果树",
                                             L"坟",
                                             L"经济林",
                                             L"毛竹林",
                                             L"线路220V",
                                             L"线路380V",
                                             L"线路10kV",
                                             L"线路35kV",
                                             L"线路110kV",
                                             L"线路220kV",
                                             L"通讯线",
                                             L"一级通讯线",
                                             L"二级通讯线",
                                             L"三级通讯线",
                                             L"四级通讯线",
                                             L"线路500kV(AC)",
                                             L"线路500kV(DC)",
                                             L"线路66kV",
                                             L"线路154kV",
                                             L"线路330kV",
                                             L"架空光缆",
                                             L"架空电缆",
                                             L"电车承力索",
                                             L"铁路承力索",
                                             L"塘",
                                             L"坡",
                                             L"垄",
                                             L"田埂",
                                             L"坎",
                                             L"河流",
                                             L"沟(双线)",
                                             L"沟",
                                             L"深沟",
                                             L"河流(不通航)",
                                             L"渠",
                                             L"干沟",
                                             L"沟、渠",
                                             L"路",
                                             L"铁路",
                                             L"大车路",
                                             L"大车路(非标准)",
                                             L"一级公路",
                                             L"二级公路",
                                             L"三级公路",
                                             L"四级公路",
                                             L"高速公路",
                                             L"地面管道",
                                             L"堤坝",
                                             L"窄轨铁路",
                                             L"电气化铁路",
                                             L"电车道",
                                             L"普通点",
                                             L"危险点",
                                             L"风偏点",
                                             L"边线点",
                                             L"方向点",
                                             L"房",
                                             L"大棚",
                                             L"民房",
                                             L"砖房",
                                             L"仓库",
                                             L"房基",
                                             L"地下电缆",
                                             L"地下通讯线",
                                             L"地下管道",
                                             L"地下光缆",
                                             L"图根点",
                                             L"三角点",
                                             L"水准点",
                                             L"GPS点",
                                             L"地上窑洞",
                                             L"蒙古包",
                                             L"院门",
                                             L"城墙",
                                             L"栅栏",
                                             L"篱笆",
                                             L"铁丝网",
                                             L"钻孔",
                                             L"探井",
                                             L"探槽",
                                             L"竖井井口",
                                             L"旗杆",
                                             L"彩门、牌坊、牌楼",
                                             L"厕所",
                                             L"国界已定",
                                             L"界碑",
                                             L"省、自治区界已定",
                                             L"省界标",
                                             L"地区、自治州界已定",
                                             L"等高线首曲线",
                                             L"等高线计曲线",
                                             L"土质陡崖",
                                             L"石质陡崖",
                                             L"稻田",
                                             L"菜地",
                                             L"果园",
                                             L"有林地"};
// BaiheTypeOf ends at index 107, which is why the list must hold exactly 108 entries.
static_assert(std::size(BaiheTypeTexts) == 108);
static_assert(std::size(PoleTypes) == 38);
static_assert(std::size(Crossings) == std::size(CrossCodes));
static_assert(std::size(Roads) == std::size(RoadCodes));
static_assert(std::size(XlcadTypeTexts) == std::size(XlcadTypeCodes));
static_assert(std::size(AboveTexts) == std::size(AboveCodes));
static_assert(std::size(GroundTexts) == std::size(GroundCodes));
// The surplus of two is the pair of prefixes without a list text; SiweiFields handles them as
// features 32 and 33.
static_assert(std::size(SiweiPrefixes) == std::size(SiweiFeatureTexts) + 2);

} // namespace

CString FieldText(const CString &text) {
    return SurveyFieldText(text);
}

CString NameText(const CString &text) {
    return SurveyNameText(text);
}

std::span<const wchar_t *const> DaohengKinds() {
    return List(Kinds);
}
std::span<const wchar_t *const> DaohengPoleTypes() {
    return List(PoleTypes);
}
std::span<const wchar_t *const> DaohengCrossings() {
    return List(Crossings);
}
std::span<const wchar_t *const> DaohengRoads() {
    return List(Roads);
}

bool DaohengHouseCode(int code) {
    // The building entries of Roads. The steps of the name series depend on this test, 7 for a
    // building in OnePointStep and SecondPointStep alike.
    return code == 201 || code == 203 || code == 206 || code == 211 || code == 212 || code == 213;
}

int DaohengCrossCode(int index) {
    // Index 15, 架空光缆, gives 49. An index outside the list falls back to 30, the code of the first
    // entry.
    return index >= 0 && index < int(std::size(CrossCodes)) ? CrossCodes[index] : 30;
}

int DaohengRoadCode(int index) {
    // Index 5 gives 710. Unlike the crossings, a number outside the list comes back unchanged, so
    // -1 stays -1.
    return index >= 0 && index < int(std::size(RoadCodes)) ? RoadCodes[index] : index;
}

// The points ApplyDaohengNaming gives a code of their own: an auxiliary point none, the first point of a
// two-point feature 2-1, the first two of a house 3-1 and 3-2.
bool DaohengKeepsTypedCode(int pointType, int pointIndex) {
    // Each false here matches a place where ApplyDaohengNaming clears or replaces szCode, so a
    // change to one function needs the same change in the other.
    switch (pointType) {
    case kDaohengAuxiliary:
        return false;
    case kDaohengTwoPoint:
        return pointIndex != 0;
    case kDaohengThreePointHouse:
        return pointIndex > 1;
    default:
        return true;
    }
}

void ApplyDaohengNaming(CSurveyRecord &r, int pointType, int pointIndex) {
    // References into the record: whatever is assigned or incremented through them is already
    // stored in r.lastNames.
    CString &j = r.lastNames.szLastJName;
    CString &z = r.lastNames.szLastZName;
    CString &other = r.lastNames.szLastFName;
    // The name just used first replaces the last name of its series, so the step counts on from
    // what the surveyor typed and not from an earlier proposal. J and Z piles have their own
    // series; the other types share the third.
    const CString name = r.szPointName;
    (pointType == kDaohengJPile ? j : pointType == kDaohengZPile ? z : other) = name;
    switch (pointType) {
    case kDaohengJPile:
        CJobStore::IncrementPointName(j, 1);
        break;
    case kDaohengZPile:
        CJobStore::IncrementPointName(z, 1);
        break;
    case kDaohengAuxiliary:
        // An auxiliary point carries no code, so anything typed is dropped.
        r.szCode.Empty();
        CJobStore::IncrementPointName(other, 1);
        break;
    case kDaohengCrossing:
        CJobStore::IncrementPointName(other, 2);
        break;
    case kDaohengOnePoint:
        CJobStore::IncrementPointName(other, OnePointStep(r.nFeatureCode));
        break;
    case kDaohengTwoPoint:
        // The first point gets code 2-1 and leaves its name in szAfterName; the second leaves its
        // name in szBeferName and keeps its typed code. The series moves by 1 between the two and
        // by the feature's own step after the second. At another index the series stays at the
        // name just used.
        if (pointIndex == 0) {
            r.nPointType = 2;
            r.szCode = L"2-1";
            r.szAfterName = name;
            CJobStore::IncrementPointName(other, 1);
        } else if (pointIndex == 1) {
            r.szBeferName = name;
            CJobStore::IncrementPointName(other, SecondPointStep(r.nFeatureCode));
        }
        break;
    case kDaohengThreePointHouse:
        // Both leading points are marked with point type 2 and the codes 3-1 and 3-2, while the
        // third keeps its type and typed code. The three points move the series on by 1 + 1 + 7 =
        // 9.
        if (pointIndex == 0) {
            r.nPointType = 2;
            r.szCode = L"3-1";
            r.szAfterName = name;
            CJobStore::IncrementPointName(other, 1);
        } else if (pointIndex == 1) {
            r.nPointType = 2;
            r.szCode = L"3-2";
            r.szBeferName = name;
            CJobStore::IncrementPointName(other, 1);
        } else {
            // Reached for each index other than 0 and 1, not just for 2.
            CJobStore::IncrementPointName(other, 7);
        }
        break;
    default:
        break;
    }
}

// Takes three points as coordinate pairs s, i and o, and folds their deflection into a signed text
// in degrees, minutes and seconds. The folding works on decimal degrees; the text is made only at
// the end.
CString DeflectionAngleText(double sx, double sy, double ix, double iy, double ox, double oy) {
    // With s and i in the same place there is no incoming direction and so no angle, and the text
    // stays empty. Both coordinate differences must be below the tolerance for that.
    if (std::fabs(sx - ix) < 0.000001 && std::fabs(sy - iy) < 0.000001)
        return CString();
    const double r = geodesy::DeflectionDegrees(sx, sy, ix, iy, ox, oy, geodesy::kRadToDeg,
                                                geodesy::FullTurn::ReducedUnlessTurned);
    double v;
    // Negative results and those within rounding of zero come here: -30 becomes 30 and -120
    // becomes 120 - 180 = -60, while exactly -90 stays as it is.
    if (r < 0.000001) {
        const double m = std::fabs(r);
        v = m < 90.0 ? m : m > 90.0 ? m - 180.0 : r;
    } else {
        // The positive side mirrors this: 30 becomes -30 and 120 becomes 180 - 120 = 60, while
        // exactly 90 stays 90.
        v = r < 90.0 ? -r : r > 90.0 ? 180.0 - r : r;
    }
    // A minus only before an angle that is one: no deflection reads 0.0000.
    const CString text = FormatDegreesDms(std::fabs(v), 0);
    return v <= -0.000001 ? L"-" + text : text;
}

std::span<const wchar_t *const> SiweiFeatures() {
    return List(SiweiFeatureTexts);
}
std::span<const wchar_t *const> SiweiGeology() {
    return List(SiweiGeologyTexts);
}

// Returns the set of values the feature's code is made of, as flags; SiweiCode picks its format by
// this same set. Features 0 to 6 and the graves 23 and 29 give 0: the former have no code, and the
// latter use the offset text.
unsigned SiweiFields(int f) {
    if ((f >= 7 && f <= 14) || f == 32 || f == 33)
        return FieldHeight | FieldAngle;
    switch (f) {
    case 15:
    case 19:
    case 20:
    case 21:
    case 25:
    case 26:
    case 27:
    case 28:
    case 30:
        return FieldWidth | FieldHeight | FieldAngle;
    case 16:
    case 17:
    case 24:
    case 31:
        return FieldWidth | FieldAngle;
    case 18:
    case 22:
        return FieldAngle;
    default:
        return 0;
    }
}

bool SiweiDepth(int f) {
    // The small river, canal, dry ditch, pond and the two larger rivers, whose vertical measure is
    // a depth; a subset of the features for which SiweiFields reports width, height and angle.
    return f == 19 || f == 20 || f == 21 || f == 26 || f == 27 || f == 28;
}

CString SiweiPrefix(int feature) {
    return Entry(SiweiPrefixes, feature);
}

CString SiweiCode(int f, double width, double height, double angle, const CString &offsetText) {
    // Features below 7 are piles and terrain points and get no code from here. The upper limit
    // comes from the prefixes and not from the list texts, so 32 and 33 are accepted.
    if (f < 7 || f >= int(std::size(SiweiPrefixes)))
        return CString();
    const CString prefix = SiweiPrefixes[f];
    // Graves take the offset exactly as typed behind the prefix; the measured numbers are not
    // used.
    if (f == 23 || f == 29)
        return prefix + offsetText;
    CString suffix;
    // Feature 7 with height 12.5 and angle 90 gives 10KV-12.50-90.00; feature 15 with width 3,
    // height 5 and angle 90 gives SL-3.00-5.00-90.00. A new combination of flags in SiweiFields
    // needs its own case, or the default writes the angle alone.
    switch (SiweiFields(f)) {
    case FieldHeight | FieldAngle:
        suffix.Format(L"%.2f-%.2f", height, angle);
        break;
    case FieldWidth | FieldHeight | FieldAngle:
        suffix.Format(L"%.2f-%.2f-%.2f", width, height, angle);
        break;
    case FieldWidth | FieldAngle:
        suffix.Format(L"%.2f-%.2f", width, angle);
        break;
    default:
        suffix.Format(L"%.2f", angle);
        break;
    }
    return prefix + suffix;
}

std::span<const wchar_t *const> HaizhiPoleTypes() {
    return List(HaizhiPoles);
}

std::span<const wchar_t *const> SibeidaTypes() {
    return List(SibeidaTypeTexts);
}
std::span<const wchar_t *const> SibeidaAboveGround() {
    return List(AboveTexts);
}
std::span<const wchar_t *const> SibeidaGround() {
    return List(GroundTexts);
}

CString SibeidaFeatureCode(int pointType, int group, int aboveIndex, int groundIndex, double value) {
    // Only type 2, a ground feature, has a code; J and Z piles give an empty string.
    if (pointType != 2)
        return CString();
    CString code;
    // The group decides which of the two indices counts, and the other is ignored. An index
    // outside its list falls back to the list's first code, TXX or GY.
    if (group == 0)
        code = aboveIndex >= 0 && aboveIndex < int(std::size(AboveCodes)) ? AboveCodes[aboveIndex] : L"TXX";
    else
        code =
            groundIndex >= 0 && groundIndex < int(std::size(GroundCodes)) ? GroundCodes[groundIndex] : L"GY";
    // Above-ground entry 2 with value 6 gives TXXB/6.00, whereas ground entry 1 stays GY/Z and its
    // value is not written. The text is formatted into a second string because the code is itself
    // an argument of the format.
    if (code.Find(L'/') < 0) {
        CString withValue;
        withValue.Format(L"%s/%.2f", code.GetString(), value);
        code = withValue;
    }
    return code;
}

std::span<const wchar_t *const> XlcadTypes() {
    return List(XlcadTypeTexts);
}
std::span<const wchar_t *const> XlcadLandforms() {
    return List(XlcadLandformTexts);
}
std::span<const wchar_t *const> XlcadGeology() {
    return List(XlcadGeologyTexts);
}

CString XlcadCode(int type, int geology, double measured) {
    const CString letters = Entry(XlcadTypeCodes, type);
    // A type outside the list has no letters, and the empty code tells the caller so.
    if (letters.IsEmpty())
        return CString();
    CString code;
    // Type 0 with geology 2 gives J+R2; type 6 measured as 3.2 gives FW+H3.200; type 22 measured
    // as 4 gives Ltl+W4.000. The geology number is written as passed, without adding 1.
    if (type <= 5)
        code.Format(L"%s+R%d", letters.GetString(), geology);
    else
        code.Format(L"%s+%s%.3f", letters.GetString(), type <= 21 ? L"H" : L"W", measured);
    return code;
}

const wchar_t *XlcadMeasuredCaption(int type) {
    // The ranges match the H and W of XlcadCode. For piles and terrain points, and for numbers
    // outside the list, the result is null: there is nothing to measure, so a caller must test
    // before using the caption.
    if (type >= 6 && type <= 21)
        return L"量高";
    if (type >= 22 && type <= 30)
        return L"宽度";
    return nullptr;
}

std::span<const wchar_t *const> BaiheTypes() {
    return List(BaiheTypeTexts);
}

// Maps a list position to its code number, its group and the values it uses. The ranges run in
// ascending order and each test relies on the earlier ones having returned, so their order must
// stay. The code numbers have gaps, which is why each range adds its own offset: 4 gives 5, 5
// gives 9, 15 gives 20 and 67 gives 107.
BaiheType BaiheTypeOf(int i) {
    constexpr unsigned HAN = FieldHeight | FieldAngle | FieldPointNumber;
    constexpr unsigned WHAN = FieldWidth | HAN;
    constexpr unsigned WHA = FieldWidth | FieldHeight | FieldAngle;
    if (i < 0)
        return {};
    if (i <= 4)
        return {i + 1, 0, 0, false};
    if (i <= 14)
        return {i + 4, 0, 0, false};
    if (i <= 34)
        return {i + 5, 1, HAN, false};
    if (i == 35)
        return {45, 2, WHAN, true};
    if (i <= 39)
        return {i + 16, 2, WHAN, true};
    if (i <= 47)
        return {i + 21, 2, WHAN, true};
    if (i <= 61)
        return {i + 23, 3, WHA, false};
    if (i == 62)
        return {91, 5, 0, false};
    if (i <= 66)
        return {i + 29, 0, 0, false};
    if (i <= 72)
        return {i + 40, 4, 0, false};
    if (i <= 76)
        return {i + 52, 1, HAN, false};
    // The remaining entries get numbers above 1000, 77 giving 1077 and 107 giving 1107. BaiheCode
    // recognises them by that and writes the type's text in place of a number.
    if (i <= 107)
        return {i + 1000, 5, 0, false};
    return {};
}

CString BaiheHouseCode(int code, const HouseValues &h) {
    CString text;
    text.Format(L"%d", code);
    // Width 8 and height 5 give +8.00+5.00, ready to be put behind the number or a point name.
    const CString wh = Signed(h.width) + Signed(h.height);
    // A direction outranks the known points: code 107 with that width and height, left 3, right 4
    // and direction N gives 107+8.00+5.00+3.00+4.00+N, and the names of known points and the angle
    // are left out.
    if (!h.direction.IsEmpty())
        return text + wh + L"+" + Number(h.left) + L"+" + Number(h.right) + L"+" + h.direction;
    // Without a direction and without known points, the angle takes the last place instead.
    if (h.known1.IsEmpty() && h.known2.IsEmpty())
        return text + wh + L"+" + Number(h.left) + L"+" + Number(h.right) + Signed(h.angle);
    // With one or two known points their names stand before the dimensions, as in
    // 107+A1+8.00+5.00; left, right and angle are not written.
    if (h.known2.IsEmpty())
        return text + L"+" + h.known1 + wh;
    if (h.known1.IsEmpty())
        return text + L"+" + h.known2 + wh;
    return text + L"+" + h.known1 + L"+" + h.known2 + wh;
}

CString BaiheCode(int c, const CString &pointName, const CString &pointNumber, double width, double height,
                  double angle, const CString &typeText, const HouseValues &house) {
    // Stays empty for a number that no branch takes, such as the 91 to 95 that BaiheTypeOf gives
    // for entries 62 to 66.
    CString text;
    // Piles carry the point's own name: code 2 for point J5 gives 2+J5.
    if (c >= 1 && c <= 5) {
        text.Format(L"%d+%s", c, pointName.GetString());
    } else if (c >= 9 && c <= 18) {
        text.Format(L"%d", c);
    } else if ((c >= 20 && c <= 39) || (c >= 125 && c <= 128)) {
        // The point number takes the place of the angle: code 22 with height 8.5 gives 22+8.50-12
        // for point number 12, and 22+8.50+90.00 for angle 90 without a number.
        if (!pointNumber.IsEmpty())
            text.Format(L"%d+%.2f-%s", c, height, pointNumber.GetString());
        else
            text.Format(L"%d+%s%s", c, Number(height).GetString(), Signed(angle).GetString());
    } else if (c == 45 || (c >= 52 && c <= 55) || (c >= 61 && c <= 68)) {
        // Here a point number replaces the width and adds a T to the code: height 2 and angle 90
        // give 45T+12-2.00+90.00 with number 12, or 45+6.00-2.00+90.00 with width 6 and no number.
        if (!pointNumber.IsEmpty())
            text.Format(L"%dT+%s-%.2f%s", c, pointNumber.GetString(), height, Signed(angle).GetString());
        else
            text.Format(L"%d+%s-%s%s", c, Number(width).GetString(), Number(height).GetString(),
                        Signed(angle).GetString());
    } else if (c >= 71 && c <= 84) {
        // Width and height are joined by a plus, unlike the minus of the branch above:
        // 71+6.00+1.00+90.00.
        text.Format(L"%d+%s+%s%s", c, Number(width).GetString(), Number(height).GetString(),
                    Signed(angle).GetString());
    } else if (c >= 107 && c <= 112) {
        // Houses ignore the width, height and angle passed to this function and take those of the
        // house values.
        text = BaiheHouseCode(c, house);
    } else if (c > 1000) {
        text = typeText;
    }
    return text;
}

} // namespace design
