// The four settings files of Quarno, each as its table of keys in the order the file keeps them.
#include "common/CProfileFile.h"
#include "common/ProfileLayout.h"
#include "common/SettingsLayouts.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"

namespace {

using K = KeyFormat;
// The limits of szdTk in the ".par" file. They are named constants rather than numbers typed here,
// so this check moves with them when they change.
constexpr ValueRange kScaleRange{kMinProjectionScale, kMaxProjectionScale};
// The limits of fscale in the ".sys" file; the separate key Scale in the same section is a 0 or 1
// choice under kFlagRange.
constexpr ValueRange kViewScaleRange{kMinViewScale, kMaxViewScale};
// The projection kinds (all Gauss-Krüger): another number projects nothing, every position at 0 / 0.
constexpr ValueRange kProjectionKindRange{0.0, 4.0};
// A zoom step must change the scale (the dialog offers 1.5 to 3.0); a pick radius is some pixels of the
// screen (the dialog offers 0 to 10); the autosave comes at least once a day (the dialog offers 1 to 30
// minutes).
constexpr ValueRange kZoomRange{1.1, 10.0};
// Applied to MisPoint. It reaches ten times beyond the dialog's own maximum of 10, so a larger
// radius typed into the file is still taken.
constexpr ValueRange kPickRadiusRange{0.0, 100.0};
// Applied to nAutoSave, in minutes: 1440 is 24 × 60, one day. The lower end of 1 leaves 0 out, so
// 0 cannot be used in the file to mean no autosave.
constexpr ValueRange kAutoSaveMinutesRange{1.0, 1440.0};
// The storage types of the storage type dialog: ordinary, offset, smoothed, automatic by time and by
// distance. Another number would leave the store key storing nothing.
constexpr ValueRange kStorageTypeRange{0.0, 4.0};
// The receiver types of the system file (ReceiverType), 0 before any identification.
constexpr ValueRange kReceiverTypeRange{0.0, 5.0};
// The choices of the receiver dialogs: the fix level (high, common), the differential formats (RTCA, RTCM,
// CMR, RTCM3), the cut-off angle as the mask dialog takes it (degrees), the automatic storage conditions
// (SINGLE to FIXED), the data-link kinds (radio, GSM, network, external), the network module's links
// (GSM, GPRS, CDMA) and server modes.
constexpr ValueRange kFixLevelRange{0.0, 1.0};
// Both ends belong to the range: four formats are numbered 0 to 3, so the upper end is the count
// less one. A new choice in a dialog needs its range raised here too, or its number is refused on
// the next load.
constexpr ValueRange kRadioFormatRange{0.0, 3.0};
constexpr ValueRange kCutoffRange{0.0, 60.0};
// The same bounds as kDataLinkRange but a separate constant, because nAsCondition and GSMMODE are
// unrelated choices and either list can grow without the other.
constexpr ValueRange kConditionRange{0.0, 3.0};
constexpr ValueRange kDataLinkRange{0.0, 3.0};
constexpr ValueRange kLinkModeRange{0.0, 2.0};
constexpr ValueRange kServerModeRange{0.0, 2.0};
// The ellipsoids of the parameter pages; the calibration's rows of known points.
constexpr ValueRange kEllipsoidRange{0.0, 4.0};
constexpr ValueRange kCalibRowRange{0.0, 3.0};
// The map sheet: every whole number has its grid (none below 100, else the spacing of the tens digit, a
// digit without a spacing of its own drawing 250 m), beyond the entries of the graph parameter dialog
// (100 with the grid on, the scale's index 0 to 4 in the tens, the spacing's 0 or 1 in the units). Then
// the survey point labels (none, number, ..., name) and the two ways of a four-point symbol.
constexpr ValueRange kMapSheetRange{};
// Applied to bDrawPtNum, which takes five values despite the b in its name; kFlagRange would
// refuse the labels 2 to 4.
constexpr ValueRange kPointLabelRange{0.0, 4.0};

// "esystem.sys": an empty line, then "[System]". On disk szDataFile comes before szLastSaveName.
const ProfileLayout<CSystemRecord> &SystemLayout() {
    using R = CSystemRecord;
    // FindValue compares section names exactly, case included, so changing this text would make
    // the keys of existing files unfindable.
    const wchar_t *s = L"System";
    // Built on the first call and shared by all later ones. The initializers are the header text's
    // member (nullptr for none), the blank-line rule and the rows. A row gives section, key,
    // format and record member, then optionally a default and a range. KeyDefault() means no
    // default and stands there only so that a range can follow it. Row order is file order, so
    // moving a row changes the bytes written and SaveSystemIfChanged then rewrites the file once.
    static const ProfileLayout<R> layout{
        nullptr,
        BlankLines::BeforeEachHeader,
        {
            {s, L"szIniFile", K::Text, &R::szIniFile},
            {s, L"szDataFile", K::Text, &R::szDataFile},
            {s, L"szLastSaveName", K::Text, &R::szLastSaveName},
            {s, L"szGraphFile", K::Text, &R::szGraphFile},
            {s, L"nGPSOEMType", K::Int, &R::nGPSOEMType, KeyDefault(), kReceiverTypeRange},
            {s, L"Port", K::Int, &R::Port, KeyDefault(), kComPortRange},
            // Any number but 0 opens the port nInputCom, whatever the connection kind says.
            {s, L"nComMode", K::Int, &R::nComMode},
            {s, L"nInputCom", K::Int, &R::nInputCom, KeyDefault(), kComPortRange},
            {s, L"BaudNum", K::Text, &R::BaudNum},
        }};
    // The reference stays valid after the call because the table is static, so callers need not
    // copy it.
    return layout;
}

// The job's ".ini": the header text, an empty line, then "[System Par]".
const ProfileLayout<CSystemParam> &SystemParLayout() {
    using R = CSystemParam;
    const wchar_t *s = L"System Par";
    // Rows with a default store it when the key is missing; the others leave the field as the
    // caller had it. A file without GSMSendDisInterval gives 1000.0, while one without nFixLevel,
    // strMapPath or strDataPath keeps the values already in the record. FindValue takes the first
    // place where the key text is followed by '=', even inside a longer key: a new key named
    // "Mode" placed after nLinkMode would read nLinkMode's value. A new key must therefore not be
    // the ending of another key in its section.
    static const ProfileLayout<R> layout{
        &R::szHeader,
        BlankLines::BeforeEachHeader,
        {
            {s, L"nFixLevel", K::Int, &R::nFixLevel, KeyDefault(), kFixLevelRange},
            {s, L"nRadioFormat", K::Int, &R::nRadioFormat, KeyDefault(), kRadioFormatRange},
            {s, L"nGAngle", K::Int, &R::nGAngle, KeyDefault(), kCutoffRange},
            {s, L"nUseAntHgt", K::Int, &R::nUseAntHgt, KeyDefault(), kFlagRange},
            {s, L"szdRoverAntH", K::Double, &R::szdRoverAntH, KeyDefault(), kAntennaHeightRange},
            {s, L"nSaveType", K::Int, &R::nSaveType, KeyDefault(), kStorageTypeRange},
            {s, L"nAutoSaveTime", K::Int, &R::nAutoSaveTime, KeyDefault(), kSecondsRange},
            {s, L"nSmoothSecond", K::Int, &R::nSmoothSecond, KeyDefault(), kSecondsRange},
            {s, L"szdAutoSaveDis", K::Double, &R::szdAutoSaveDis, KeyDefault(), kSpacingRange},
            {s, L"nShowSurveyPoint", K::Int, &R::nShowSurveyPoint, KeyDefault(), kShownPointsRange},
            {s, L"nAsCondition", K::Int, &R::nAsCondition, KeyDefault(), kConditionRange},
            {s, L"nAntHgtType", K::Int, &R::nAntHgtType, KeyDefault(), kAntennaKindRange},
            {s, L"szdSourceAntHgt", K::Double, &R::szdSourceAntHgt, KeyDefault(), kAntennaHeightRange},
            {s, L"GSMMODE", K::Int, &R::GSMMODE, 0, kDataLinkRange},
            {s, L"GSMSendTimeInterval", K::Int, &R::GSMSendTimeInterval, 5, kSecondsRange},
            {s, L"GSMSendDisInterval", K::Double, &R::GSMSendDisInterval, 1000.0, kSpacingRange},
            {s, L"nLinkMode", K::Int, &R::nLinkMode, 1, kLinkModeRange},
            {s, L"nWorkMode", K::Int, &R::nWorkMode, 0, kServerModeRange},
            {s, L"nAdjustAntType", K::Int, &R::nAdjustAntType, 0, kAntennaKindRange},
            {s, L"nPlaneNihe", K::Int, &R::nPlaneNihe, 1, kFitPointsRange},
            {s, L"nCurveNihe", K::Int, &R::nCurveNihe, 1, kFitPointsRange},
            {s, L"nDisplayType", K::Int, &R::nDisplayType, 1, kFlagRange},
            {s, L"CodeSaveType", K::Int, &R::CodeSaveType, 0, kFlagRange},
            {s, L"dTimeZone", K::Double, &R::dTimeZone, 8.0, kTimeZoneRange},
            {s, L"nBaseShowRef", K::Int, &R::nBaseShowRef, 0, kFlagRange},
            {s, L"dBaseShowRefx", K::Double, &R::dBaseShowRefx, 0.0, kGridRange},
            {s, L"dBaseShowRefy", K::Double, &R::dBaseShowRefy, 0.0, kGridRange},
            {s, L"dBaseShowRefh", K::Double, &R::dBaseShowRefh, 0.0, kHeightRange},
            {s, L"dRmshLimit", K::Double, &R::dRmshLimit, 0.0, kRmsLimitRange},
            {s, L"dRmsvLimit", K::Double, &R::dRmsvLimit, 0.0, kRmsLimitRange},
            {s, L"nPDOPLimit", K::Int, &R::nPDOPLimit, 0, kFlagRange},
            {s, L"dPDOPLimit", K::Double, &R::dPDOPLimit, 5.0, kPdopLimitRange},
            {s, L"nUseBack", K::Int, &R::nUseBack, 0, kFlagRange},
            {s, L"szBackBmpfile", K::Text, &R::szBackBmpfile, L""},
            {s, L"dMapEast", K::Double, &R::dMapEast, 0.0, kGridRange},
            {s, L"dMapNorth", K::Double, &R::dMapNorth, 0.0, kGridRange},
            {s, L"nBlMode", K::Int, &R::nBlMode, 0},
            {s, L"strMapPath", K::Text, &R::strMapPath},
            {s, L"strDataPath", K::Text, &R::strDataPath},
        }};
    return layout;
}

// The job's ".par": the header text, then five sections, each after an empty line. The only default is
// ProjectLat's.
const ProfileLayout<CCoordSysParam> &CoordParLayout() {
    using R = CCoordSysParam;
    // The five section names in file order. The rows below keep each section's keys together, and
    // a new key belongs among the rows of its own section.
    const wchar_t *ty = L"TouYin Par";
    const wchar_t *sp = L"Seven Par";
    const wchar_t *fp = L"Four Par";
    // This section holds both szdBaseHgt and szdBaseH. They stay apart because the lookup includes
    // the '=': "szdBaseH=" does not occur in "szdBaseHgt=", although that line comes first.
    const wchar_t *bc = L"Base Coordinate";
    // A section name, though it looks like a key. Section names and keys are compared separately,
    // so it cannot clash with one.
    const wchar_t *sc = L"szdSourceC";
    // K::Coefficient is for factors too small for ten decimals: 0.00000000123456 written as a
    // K::Double would become 0.0000000012 and lose most of its digits at each save and load.
    // Lengths and coordinates use K::Double, where ten decimals are ample. Rows that end at the
    // member, such as szddx, have neither default nor range. ProjectLat's 0.0 stands in the
    // default's place and is not a limit.
    static const ProfileLayout<R> layout{
        &R::szHeader,
        BlankLines::BeforeEachHeader,
        {
            {ty, L"nCoord", K::Int, &R::nCoord, KeyDefault(), kEllipsoidRange},
            {ty, L"nTouYin", K::Int, &R::nTouYin, KeyDefault(), kProjectionKindRange},
            {ty, L"nDifang", K::Int, &R::nDifang, KeyDefault(), kFlagRange},
            {ty, L"nSevenPar", K::Int, &R::nSevenPar, KeyDefault(), kFlagRange},
            {ty, L"szdCenter", K::Double, &R::szdCenter, KeyDefault(), kLongitudeRange},
            {ty, L"szlTx", K::Long, &R::szlTx, KeyDefault(), kGridRange},
            {ty, L"szlTy", K::Long, &R::szlTy, KeyDefault(), kGridRange},
            {ty, L"szdTk", K::Double, &R::szdTk, KeyDefault(), kScaleRange},
            {ty, L"szdTlon", K::Double, &R::szdTlon, KeyDefault(), kLatitudeRange},
            {ty, L"szdTHigh", K::Double, &R::szdTHigh, KeyDefault(), kHeightRange},
            {ty, L"szdDa", K::Double, &R::szdDa, KeyDefault(), kSemiMajorAxisRange},
            {ty, L"szdDf", K::Double, &R::szdDf, KeyDefault(), kInverseFlatteningRange},
            {ty, L"ProjectLat", K::Double, &R::ProjectLat, 0.0},
            {sp, L"szddx", K::Double, &R::szddx},
            {sp, L"szddy", K::Double, &R::szddy},
            {sp, L"szddz", K::Double, &R::szddz},
            {sp, L"szdWx", K::Coefficient, &R::szdWx},
            {sp, L"szdWy", K::Coefficient, &R::szdWy},
            {sp, L"szdWz", K::Coefficient, &R::szdWz},
            {sp, L"szddK", K::Coefficient, &R::szddK},
            {fp, L"szdCx1", K::Double, &R::szdCx1},
            {fp, L"szdCy1", K::Double, &R::szdCy1},
            {fp, L"szdCa1", K::Coefficient, &R::szdCa1},
            {fp, L"szdCk1", K::Coefficient, &R::szdCk1},
            {fp, L"nNiheMode", K::Int, &R::nNiheMode, KeyDefault(), kFlagRange},
            {fp, L"szdNiheA0", K::Coefficient, &R::szdNiheA0},
            {fp, L"szdNiheA1", K::Coefficient, &R::szdNiheA1},
            {fp, L"szdNiheA2", K::Coefficient, &R::szdNiheA2},
            {fp, L"szdNiheA3", K::Coefficient, &R::szdNiheA3},
            {fp, L"szdNiheA4", K::Coefficient, &R::szdNiheA4},
            {fp, L"szdNiheA5", K::Coefficient, &R::szdNiheA5},
            {fp, L"szdNiheX0", K::Double, &R::szdNiheX0},
            {fp, L"szdNiheY0", K::Double, &R::szdNiheY0},
            {fp, L"szConF", K::Text, &R::szConF},
            {bc, L"szdBasePX", K::Double, &R::szdBasePX},
            {bc, L"szdBasePY", K::Double, &R::szdBasePY},
            {bc, L"szdBasePH", K::Double, &R::szdBasePH},
            {bc, L"szdBaseLat", K::Double, &R::szdBaseLat, KeyDefault(), kLatitudeRange},
            {bc, L"szdBaseLon", K::Double, &R::szdBaseLon, KeyDefault(), kLongitudeRange},
            {bc, L"szdBaseHgt", K::Double, &R::szdBaseHgt},
            {bc, L"szdBaseX", K::Double, &R::szdBaseX},
            {bc, L"szdBaseY", K::Double, &R::szdBaseY},
            {bc, L"szdBaseH", K::Double, &R::szdBaseH},
            {bc, L"UseNum", K::Int, &R::UseNum, KeyDefault(), kCalibRowRange},
            {bc, L"szdCorrectionX", K::Double, &R::szdCorrectionX},
            {bc, L"szdCorrectionY", K::Double, &R::szdCorrectionY},
            {bc, L"szdCorrectionH", K::Double, &R::szdCorrectionH},
            {bc, L"szBaseStationID", K::Text, &R::szBaseStationID},
            {sc, L"szdSx0", K::Double, &R::szdSx0},
            {sc, L"szdSy0", K::Double, &R::szdSy0},
            {sc, L"szdSh0", K::Double, &R::szdSh0},
            {sc, L"szdSx1", K::Double, &R::szdSx1},
            {sc, L"szdSy1", K::Double, &R::szdSy1},
            {sc, L"szdSh1", K::Double, &R::szdSh1},
            {sc, L"szdSx2", K::Double, &R::szdSx2},
            {sc, L"szdSy2", K::Double, &R::szdSy2},
            {sc, L"szdSh2", K::Double, &R::szdSh2},
            {sc, L"szdSx3", K::Double, &R::szdSx3},
            {sc, L"szdSy3", K::Double, &R::szdSy3},
            {sc, L"szdSh3", K::Double, &R::szdSh3},
            {sc, L"szdSx4", K::Double, &R::szdSx4},
            {sc, L"szdSy4", K::Double, &R::szdSy4},
            {sc, L"szdSh4", K::Double, &R::szdSh4},
        }};
    return layout;
}

// Codes of the map layers 0 to 11, the suffixes of the layer keys.
constexpr const wchar_t *kLayerCodes[kMapLayerCount] = {L"ZBST", L"WZZJ", L"DZX",  L"KZD", L"JMD",  L"DLDW",
                                                        L"JTSS", L"GXSS", L"SXSS", L"JJ",  L"DMTZ", L"ZBTZ"};

// The job's ".sys": four sections and no empty lines.
const ProfileLayout<CGraphSettings> &GraphParLayout() {
    using R = CGraphSettings;
    // A lambda called on the spot builds the table, because the layer keys come from loops that a
    // braced list cannot hold. It runs once, on the first call.
    static const ProfileLayout<R> layout = [] {
        const wchar_t *gp = L"Graph Par";
        const wchar_t *tb = L"ToolBar Par";
        const wchar_t *sn = L"Snap Par";
        const wchar_t *ot = L"Other Par";
        // No header text, no blank lines and no rows yet; the rows are appended below in the order
        // the file keeps them.
        ProfileLayout<R> graph{nullptr, BlankLines::None, {}};
        // One row for each layer, bound to one array element. A member pointer cannot name an
        // element, so ArrayElement carries the array and the index: layer 2 has the code DZX,
        // giving the key "LayerDZX" for nLayerVisible[2]. The codes must stay in layer order, or a
        // file's settings would land on other layers.
        for (int layer = 0; layer < kMapLayerCount; ++layer)
            graph.keys.push_back({gp, CString(L"Layer") + kLayerCodes[layer], K::Int,
                                  ArrayElement<R>{&R::nLayerVisible, layer}, KeyDefault(), kFlagRange});
        // A second loop, so that all visibility keys come before all colour keys instead of
        // alternating. The names do not disturb each other's lookup: "LayerDZX=" does not occur in
        // "LayerColorDZX=".
        for (int layer = 0; layer < kMapLayerCount; ++layer)
            graph.keys.push_back({gp, CString(L"LayerColor") + kLayerCodes[layer], K::Long,
                                  ArrayElement<R>{&R::nLayerColor, layer}, KeyDefault(), kColourRange});
        // The keys with fixed names. As with the layers, none has a default, so a key missing from
        // the file keeps what the record held before the load. Scale and fscale share a section
        // and are told apart only by case: "Scale=" does not occur in "fscale=", but a key named
        // "scale" would find fscale's value if fscale came first.
        const ProfileKey<R> rest[] = {
            {gp, L"GpsBarColor", K::Long, &R::GpsBarColor, KeyDefault(), kColourRange},
            {gp, L"GpsBarFont", K::Int, &R::GpsBarFont, KeyDefault(), kFlagRange},
            {tb, L"ToolBarOperation", K::Int, &R::ToolBarOperation, KeyDefault(), kFlagRange},
            {tb, L"ToolBarDraw", K::Int, &R::ToolBarDraw, KeyDefault(), kFlagRange},
            {tb, L"ToolBarEdit", K::Int, &R::ToolBarEdit, KeyDefault(), kFlagRange},
            {tb, L"ToolBarGps", K::Int, &R::ToolBarGps, KeyDefault(), kFlagRange},
            {sn, L"EndOsnap", K::Long, &R::EndOsnap, KeyDefault(), kFlagRange},
            {sn, L"MinOsnap", K::Long, &R::MinOsnap, KeyDefault(), kFlagRange},
            {sn, L"LineOsnapMid", K::Long, &R::LineOsnapMid, KeyDefault(), kFlagRange},
            {sn, L"LineOsnapVer", K::Long, &R::LineOsnapVer, KeyDefault(), kFlagRange},
            {ot, L"FenFu", K::Long, &R::FenFu, KeyDefault(), kMapSheetRange},
            {ot, L"ZoomTimes", K::Double, &R::ZoomTimes, KeyDefault(), kZoomRange},
            {ot, L"MisPoint", K::Long, &R::MisPoint, KeyDefault(), kPickRadiusRange},
            {ot, L"ThreePoint", K::Long, &R::ThreePoint, KeyDefault(), kFlagRange},
            {ot, L"Scale", K::Long, &R::Scale, KeyDefault(), kFlagRange},
            {ot, L"bCorner", K::Long, &R::bCorner, KeyDefault(), kFlagRange},
            {ot, L"bInformation", K::Long, &R::bInformation, KeyDefault(), kFlagRange},
            {ot, L"bSurveyTrack", K::Long, &R::bSurveyTrack, KeyDefault(), kFlagRange},
            {ot, L"dstartx", K::Double, &R::dstartx, KeyDefault(), kGridRange},
            {ot, L"dstarty", K::Double, &R::dstarty, KeyDefault(), kGridRange},
            {ot, L"fscale", K::Double, &R::fscale, KeyDefault(), kViewScaleRange},
            {ot, L"bDrawPtNum", K::Long, &R::bDrawPtNum, KeyDefault(), kPointLabelRange},
            {ot, L"bCheckPower", K::Long, &R::bCheckPower, KeyDefault(), kFlagRange},
            {ot, L"nAutoSave", K::Long, &R::nAutoSave, KeyDefault(), kAutoSaveMinutesRange},
        };
        // The rows are copied into the table, so the local array may end with the lambda. The
        // section names are string literals and outlive both.
        graph.keys.insert(graph.keys.end(), std::begin(rest), std::end(rest));
        return graph;
    }();
    return layout;
}

// The one path by which all four files are saved. The record and the table are captured by
// reference, which holds because SaveFile calls the lambda before it returns and does not keep it.
template <class R>
BOOL SaveLayout(CProfileFile &file, const CString &path, const ProfileLayout<R> &layout, const R &record,
                bool onlyWhenChanged = false) {
    // The lambda's argument is the same object as file, and its lock is recursive, so the line
    // writers can lock again inside the save. TRUE does not prove that the record is on disk: for
    // a held file under a SparingHeldFiles, SaveFile returns TRUE without calling the lambda.
    return file.SaveFile(
        path, [&](CProfileFile &out) { WriteLayout(out, layout, record); }, onlyWhenChanged);
}

// The one path by which all four files are loaded: read the keys into the record, note what could
// not be taken, set or lift the hold on the file, then tell the surveyor. The order matters in
// several places below.
template <class R>
BOOL LoadLayout(CProfileFile &file, const CString &path, const ProfileLayout<R> &layout, R &record,
                const wchar_t *failureMessage) {
    std::vector<RefusedValue> refused, damaged;
    // Worked out from the path and the layout's key names before the load, not from the section
    // list, so it needs no loaded file.
    const std::set<SettingsKeyName> damagedKeys = DamagedKeysOf(path, KeyNamesOf(layout));
    bool everyKey = false;
    // All three calls must stay inside the callback: LoadFile empties the section list as soon as
    // it returns, and a later HoldsEveryKey would find no keys. ReadLayout comes first, so the
    // record passed to ListDamagedKeys already holds the values in use.
    if (file.LoadFile(path, [&](CProfileFile &in) {
            ReadLayout(in, layout, record, &refused);
            ListDamagedKeys(in, layout, record, damagedKeys, damaged);
            everyKey = HoldsEveryKey(in, layout);
        })) {
        // One missing, refused or damaged key is enough to hold the file. A load with none of them
        // passes false and so lifts a hold left by an earlier load of the same path.
        file.Hold(path, !everyKey || !refused.empty() || !damaged.empty());
        // Shown after LoadFile has given up its lock, so the box, which waits for the surveyor,
        // does not itself keep the reader thread out. Each call shows nothing for an empty list;
        // with both filled, two boxes follow one another.
        CProfileFile::ReportRefusedValues(path, refused);
        ReportDamagedKeys(path, damaged);
        // TRUE means that the file was read, not that every value was taken; callers learn of
        // refused values only through IsHeld.
        return TRUE;
    }
    // Reached only when the callback did not run, so the record is unchanged, and so is any hold
    // already on the path.
    AfxMessageBox(failureMessage, MB_OK);
    return FALSE;
}

} // namespace

// The record is passed by value, so the lines are built from a copy and nothing done to the
// caller's record meanwhile can mix into the file.
BOOL CProfileFile::SaveSystem(CString folder, CString fileName, CSystemRecord record) {
    return SaveLayout(*this, folder + fileName, SystemLayout(), record);
}

// The last argument makes SaveFile compare bytes first. An identical file counts as saved: the
// result is TRUE and a hold on it is lifted, just as after a real write.
BOOL CProfileFile::SaveSystemIfChanged(CString folder, CString fileName, CSystemRecord record) {
    return SaveLayout(*this, folder + fileName, SystemLayout(), record, true);
}

// Fills the caller's record in place through the same table SaveSystem writes from, so a key added
// there is both saved and loaded.
BOOL CProfileFile::LoadSystem(CString folder, CString fileName, CSystemRecord &record) {
    return LoadLayout(*this, folder + fileName, SystemLayout(), record, L"Read Sys file failed!");
}

BOOL CProfileFile::SaveSystemPar(CString folder, CString fileName, CSystemParam record) {
    return SaveLayout(*this, folder + fileName, SystemParLayout(), record);
}

// Since the first rows have no default, a record reused from another job keeps that job's values
// for any of those keys missing here.
BOOL CProfileFile::LoadSystemPar(CString folder, CString fileName, CSystemParam &record) {
    return LoadLayout(*this, folder + fileName, SystemParLayout(), record, L"Read Status Par file failed!");
}

BOOL CProfileFile::SaveCoordPar(CString folder, CString fileName, CCoordSysParam record) {
    return SaveLayout(*this, folder + fileName, CoordParLayout(), record);
}

// The message is the same as LoadGraphPar's, so its text alone does not tell which of the job's
// two files failed.
BOOL CProfileFile::LoadCoordPar(CString folder, CString fileName, CCoordSysParam &record) {
    return LoadLayout(*this, folder + fileName, CoordParLayout(), record, L"Read Par file failed!");
}

BOOL CProfileFile::SaveGraphPar(CString folder, CString fileName, CGraphSettings record) {
    return SaveLayout(*this, folder + fileName, GraphParLayout(), record);
}

// With no defaults in this layout, the record must hold usable values before the call; a short
// file changes only the keys it contains.
BOOL CProfileFile::LoadGraphPar(CString folder, CString fileName, CGraphSettings &record) {
    return LoadLayout(*this, folder + fileName, GraphParLayout(), record, L"Read Par file failed!");
}

// Opens the table to other source files, which cannot reach SystemLayout in its unnamed namespace.
// It is the same object the loader and saver use, so key names and ranges cannot drift apart. The
// next three do the same for the job's files.
const ProfileLayout<CSystemRecord> &SystemFileLayout() {
    return SystemLayout();
}

const ProfileLayout<CSystemParam> &SystemParFileLayout() {
    return SystemParLayout();
}

const ProfileLayout<CCoordSysParam> &CoordParFileLayout() {
    return CoordParLayout();
}

const ProfileLayout<CGraphSettings> &GraphParFileLayout() {
    return GraphParLayout();
}
