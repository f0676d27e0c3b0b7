#include "korvel/job/EllipsoidTable.h"

namespace korvel {
namespace {

// A row of the shared record's choices: Korvel's name, that table's figures.
CEllipsoidDef SharedRow(const wchar_t *name, int nCoord) {
    const geodesy::EllipsoidRow *row = geodesy::FindEllipsoid(nCoord);
    return {name, row->semiMajor, row->inverseFlattening};
}

} // namespace

const std::vector<CEllipsoidDef> &BuildEllipsoidTable() {
    // Where catalogues differ, the published figures stand (Clarke 1880, Delambre 1810, Maupertuis 1738,
    // Plessis 1817), the figures PROJ's ellipsoid list gives (clrk80, delmbr, mprts, plessis). The list of
    // the projection dialog once carried other figures for these four: Clarke 1880 with 1/f 298.300040234375
    // (another ellipsoid's flattening), Delambre with a = 376428 m (a digit lost), Maupertuis with
    // a = 6378136 m (another ellipsoid's axis) and Plessis with 1/f equal to its axis (its b, 6355863 m,
    // gives 1/f = a / (a - b) = 308.6409971). Taken as they stood they would put a job's grid hundreds of
    // metres to thousands of kilometres off. One table serves the projection dialog and the parameter wizard.
    static const std::vector<CEllipsoidDef> table = {
        SharedRow(L"北京-54", 0),
        SharedRow(L"国家-80", 1),
        SharedRow(L"WGS-84", 2),
        SharedRow(L"WGS-72", 3),
        {L"WGS-66", 6378145.0, 298.25},
        {L"WGS-60", 6378165.0, 298.3},
        {L"krassovsky", 6378245.0, 298.3},
        {L"clarke-1880", 6378249.145, 293.4663},
        {L"International", 6378388.0, 297.0},
        {L"bessel-1841", 6377397.155, 299.1528128},
        {L"MERIT-83", 6378137.0, 298.257},
        {L"SGS85", 6378136.0, 298.257},
        {L"GRS80", 6378137.0, 298.257222101},
        {L"IAU76", 6378140.0, 298.257},
        {L"Airy-1830", 6377563.396, 299.324975315},
        {L"APL4.9", 6378137.0, 298.25},
        {L"NWL9D", 6378145.0, 298.25},
        {L"mod_airy", 6377340.189, 299.32493736548},
        {L"andrae", 6377104.43, 300.0},
        {L"aust_SA", 6378160.0, 298.25},
        {L"GRS67", 6378160.0, 298.247167427},
        {L"bessel_nam", 6377483.865, 299.1528128},
        {L"clarke66", 6378206.4, 294.9786982139},
        {L"CPM", 6375738.7, 334.29},
        {L"delamber", 6376428.0, 311.5},
        {L"engelis", 6378136.05, 298.2566},
        {L"everest30", 6377276.345, 300.8017},
        {L"everest48", 6377304.063, 300.8017},
        {L"everest56", 6377301.243, 300.8017},
        {L"everest69", 6377295.664, 300.8017},
        {L"everestSS", 6377298.556, 300.8017},
        {L"fischer60", 6378166.0, 298.3},
        {L"fischer60m", 6378155.0, 298.3},
        {L"fischer68", 6378150.0, 298.3},
        {L"helmert", 6378200.0, 298.3},
        {L"hough", 6378270.0, 297.0},
        {L"kaula", 6378163.0, 298.24},
        {L"lerch", 6378139.0, 298.257},
        {L"maupertius", 6397300.0, 191.0},
        {L"new_intl", 6378157.5, 298.24961539},
        {L"plessis", 6376523.0, 308.6409971},
        {L"Southeast_asia", 6378155.0, 298.3000002409},
        {L"walbeck", 6376896.0, 302.7800001817},
        {L"sphere", 6370997.0, 298.257},
        {UserEllipsoid, 6378245.0, 298.3},
    };
    return table;
}

int FindEllipsoid(const CString &name) {
    const std::vector<CEllipsoidDef> &table = BuildEllipsoidTable();
    for (std::size_t i = 0; i < table.size(); ++i)
        if (name == table[i].name)
            return int(i);
    return -1;
}

namespace {
constexpr const wchar_t *KindTexts[ProjectionKindCount] = {L"高斯投影", L"UTM投影", L"横轴墨卡托投影",
                                                           L"倾斜赤平投影", L"双赤平投影"};
constexpr double KindScales[ProjectionKindCount] = {1.0, 0.9996, 1.0, 0.99975, 0.99975};
constexpr int ObliqueStereographicKind = 3, DoubleStereographicKind = 4;
} // namespace

const wchar_t *ProjectionKindText(int kind) {
    return kind >= 0 && kind < ProjectionKindCount ? KindTexts[kind] : KindTexts[0];
}

double ProjectionKindScale(int kind) {
    return kind >= 0 && kind < ProjectionKindCount ? KindScales[kind] : 1.0;
}

bool ProjectionKindHasOriginLatitude(int kind) {
    return kind >= 2 && kind < ProjectionKindCount;
}

bool ProjectionKindHasHeight(int kind) {
    return kind != ObliqueStereographicKind && kind != DoubleStereographicKind;
}

} // namespace korvel
