// The recorders of the design packages: each opens its package's storage dialog with the name it offers
// and the mileage of the stake context, copies what the surveyor confirmed into the current record, writes
// the point's lines and advances the names of its series.
#include "korvel/record/CDaohengStoreDlg.h"
#include "korvel/record/CJobStore.h"
#include "korvel/record/CPackageStoreDlgs.h"
#include "korvel/record/DesignCodes.h"
#include "korvel/record/RecordEntry.h"

namespace {

using design::FieldText;
using design::NameText;

// A number of the record as its dialog took it (the dialog refuses any other text).
double Number(const CString &text) {
    double value = 0.0;
    recordnumber::Read(text, value);
    return value;
}

// The recorders that show this text read it back with Number, so the stored mileage is the rounded
// one: 1234.56789 is shown and recorded as 1234.568.
CString Mileage(double mileage) {
    CString text;
    text.Format(L"%.3f", mileage);
    return text;
}

// The point class of the 有效点 / 参考点 pair.
void TakeClass(CSurveyRecord &r, int radio) {
    // Any other radio value leaves the class the record already has.
    if (radio == 0 || radio == 1)
        r.nPointClass = radio;
}

} // namespace

// The caller's dialog must outlive this call, because take reads its members by reference. take
// runs while the dialog is open, on a trial copy of the record to measure the lines, and again
// after OK on the record itself.
CStoredPoint CJobStore::RecordNextName(CStoreFrameDlg &dlg, CString *mileage, const CReceiverState &state,
                                       int mode, const TakeFromDialog &take) {
    PrepareDialog(dlg, state, mode, take);
    dlg.m_strName = FreeNextName();
    if (mileage)
        *mileage = Mileage(m_record.dMileage);
    if (dlg.DoModal() != IDOK)
        return NotStored();
    // Copied before the first change, because FinishStore puts it back when the point is refused
    // or cannot be written.
    const CSurveyRecord before = m_record;
    CSurveyRecord &r = m_record;
    r.szPointName = NameText(dlg.m_strName);
    r.szCode = FieldText(dlg.m_strCode);
    r.dAntennaHeight = dlg.m_dAntennaHeight;
    TakeClass(r, dlg.m_nPointClass);
    // Comes after the shared fields, as in TypedLineExcess, so the lines measured and the lines
    // stored agree where a package overrides one of them.
    take(r);
    if (FinishStore(dlg, state, mode, before)) {
        // The series follows the name the surveyor confirmed, not the one offered: offered "A09"
        // but stored as "B4", the next is "B5". After a failed store the restored next name must
        // stay, so that it is offered again.
        r.szNextName = r.szPointName;
        IncrementPointName(r.szNextName, 1);
    }
    return m_lastStored;
}

// Works with three name series, so it cannot go through RecordNextName: the dialog receives all
// the series names and hands back the name to store.
CStoredPoint CJobStore::RecordDaoheng(CReceiverState state, int mode) {
    CDaohengStoreDlg dlg;
    PrepareDialog(dlg, state, mode);
    dlg.m_lastNames = m_record.lastNames;
    dlg.m_strMileage = Mileage(m_record.dMileage);
    // Without a current line from SetCurrentLine the dialog is left as constructed; once set, the
    // line is passed to every later dialog.
    if (m_nLineSet)
        dlg.SetCurrentLine(m_nLineSet, m_dLineX, m_dLineY, m_dLineH);
    if (dlg.DoModal() != IDOK)
        return NotStored();
    const CSurveyRecord before = m_record;
    CSurveyRecord &r = m_record;
    r.szPointName = NameText(dlg.m_strStoredName);
    r.szCode = FieldText(dlg.m_strCode);
    r.szText1 = FieldText(dlg.m_strRemark);
    r.dAntennaHeight = dlg.m_dAntennaHeight;
    r.dMileage = Number(dlg.m_strMileage);
    // The dialog counts poles from 0 and the record from 1, so index 0 gives pole type 1, the
    // start value.
    r.nPoleType = dlg.m_nPoleIndex + 1;
    r.nPointType = dlg.m_nKind;
    r.nCrossCode = dlg.m_nCrossCode;
    r.nFeatureCode = dlg.m_nRoadCode;
    r.dAngle = Number(dlg.m_strAngle);
    r.dWidth = Number(dlg.m_strWidth);
    r.dMeasuredHeight = dlg.m_dMeasured;
    r.lastNames = dlg.m_lastNames;
    TakeClass(r, dlg.m_nPointClass);
    // Must follow the lastNames copy, which would overwrite series names changed here. It runs
    // before the store, yet a failed store undoes it, since FinishStore restores the whole record;
    // that is why the result below needs no test.
    design::ApplyDaohengNaming(r, dlg.m_nKind, dlg.m_nPointIndex);
    FinishStore(dlg, state, mode, before);
    return m_lastStored;
}

CStoredPoint CJobStore::RecordSiwei(CReceiverState state, int mode) {
    CSiweiStoreDlg dlg;
    // The lambda may run several times before OK, so it should only read the dialog and write to
    // r, with no other effect.
    return RecordNextName(dlg, &dlg.m_strMileage, state, mode, [&](CSurveyRecord &r) {
        r.szText1 = FieldText(dlg.m_strRemark);
        r.szText2 = FieldText(dlg.m_strChosenPrefix);
        r.szText3 = FieldText(dlg.m_strGeology);
        r.dMileage = Number(dlg.m_strMileage);
        r.nPointType = dlg.m_nFeature;
        r.dAngle = dlg.m_dAngle;
        r.dMeasuredHeight = dlg.m_dHeight;
        r.dWidth = dlg.m_dWidth;
    });
}

CStoredPoint CJobStore::RecordHaizhi(CReceiverState state, int mode) {
    CHaizhiStoreDlg dlg;
    return RecordNextName(dlg, &dlg.m_strMileage, state, mode, [&](CSurveyRecord &r) {
        // The pole type is kept as text in the last of the tail fields; nPoleType keeps its start
        // value.
        r.szText1 = FieldText(dlg.m_strPoleType);
        r.dMileage = Number(dlg.m_strMileage);
    });
}

CStoredPoint CJobStore::RecordXlcad(CReceiverState state, int mode) {
    CXlcadStoreDlg dlg;
    PrepareDialog(dlg, state, mode);
    dlg.m_lastNames = m_record.lastNames;
    dlg.m_strMileage = Mileage(m_record.dMileage);
    if (dlg.DoModal() != IDOK)
        return NotStored();
    const CSurveyRecord before = m_record;
    CSurveyRecord &r = m_record;
    r.szPointName = NameText(dlg.m_strStoredName);
    r.szCode = FieldText(dlg.m_strCode);
    r.szText1 = FieldText(dlg.m_strRemark);
    // Landform and geology go into the text fields as decimal numbers, so choice 2 is written as
    // "2".
    r.szText2.Format(L"%d", dlg.m_nLandform);
    r.szText3.Format(L"%d", dlg.m_nGeology);
    r.dAntennaHeight = dlg.m_dAntennaHeight;
    r.dMileage = Number(dlg.m_strMileage);
    r.nPointType = dlg.m_nType;
    r.dMeasuredHeight = dlg.m_dMeasured;
    r.lastNames = dlg.m_lastNames;
    TakeClass(r, dlg.m_nPointClass);
    if (FinishStore(dlg, state, mode, before)) {
        // Only the series of the stored point's type moves on: type 1 stored as "Z7" makes the Z
        // name "Z8", while the J and F names stay as the dialog returned them. Types other than 0
        // and 1 share the F series. This waits for a successful store, so a failed one uses up no
        // name.
        CString &series = r.nPointType == 0   ? r.lastNames.szLastJName
                          : r.nPointType == 1 ? r.lastNames.szLastZName
                                              : r.lastNames.szLastFName;
        series = r.szPointName;
        IncrementPointName(series, 1);
    }
    return m_lastStored;
}

CStoredPoint CJobStore::RecordGeneric(CReceiverState state, int mode) {
    CGenericStoreDlg dlg;
    return RecordNextName(dlg, &dlg.m_strMileage, state, mode,
                          [&](CSurveyRecord &r) { r.dMileage = Number(dlg.m_strMileage); });
}

CStoredPoint CJobStore::RecordSibeida(CReceiverState state, int mode) {
    CSibeidaStoreDlg dlg;
    return RecordNextName(dlg, &dlg.m_strMileage, state, mode, [&](CSurveyRecord &r) {
        r.szText1 = FieldText(dlg.m_strFeatureCode);
        r.dAngle = Number(dlg.m_strAngle);
        r.dMileage = Number(dlg.m_strMileage);
        r.nPointType = dlg.m_nType;
    });
}

CStoredPoint CJobStore::RecordBaihe(CReceiverState state, int mode) {
    CBaiheStoreDlg dlg;
    // The null pointer means no mileage is offered, so the record keeps the stake context's value
    // unrounded.
    return RecordNextName(dlg, nullptr, state, mode, [&](CSurveyRecord &r) {
        r.szText1 = FieldText(dlg.m_strRemark);
        r.szText2 = dlg.m_strSpare;
        r.dMeasuredHeight = dlg.m_dHeight;
        r.nPointType = dlg.m_nGroup;
        r.dAngle = dlg.m_dAngle;
        r.dWidth = dlg.m_dWidth;
        // This recorder's place in RecordOnePoint's package table, counted from 0; the two have to
        // change together.
        r.nFormatIndex = 6;
    });
}
