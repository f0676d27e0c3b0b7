/*
 * Connects the point storage dialogs with the document, the antenna height functions and the point
 * library. Solutions, raw data and store kind are handed out as references to the document's own
 * objects, so the dialogs and WriteSurveyData work on the same document. A name and code can be
 * tested with SurveyPointLinesFit, which changes neither, before SetCurrentPoint puts them in the
 * document.
 */
#include "quarno/shell/DocPointStoreHost.h"

#include "geodesy/OffMapParameter.h"
#include "mapmodel/CSurveyPointArray.h"
#include "platform/Numbers.h"
#include "points/ui/PointLibraryPick.h"
#include "quarno/shell/CQuarnoDoc.h"
#include "quarno/shell/DocPointLibraryHost.h"
#include "receiver/AntennaHeight.h"

CGnssSolution &DocPointStoreHost::StoreSolution() {
    return m_doc.m_storeSolution;
}
const CGnssSolution &DocPointStoreHost::LastSolution() const {
    return m_doc.m_solution;
}
bool DocPointStoreHost::IsAveragedStorage() const {
    return m_doc.m_bSmoothing != 0;
}
int DocPointStoreHost::SmoothCount() const {
    return m_doc.m_nSmoothSecond;
}
// Asking leaves the flag set; the caller marks the epoch as used with ClearNewPosition.
bool DocPointStoreHost::HasNewPosition() const {
    return m_doc.m_bNewEpoch != 0;
}
void DocPointStoreHost::ClearNewPosition() {
    m_doc.m_bNewEpoch = 0;
}
CRawDataFile &DocPointStoreHost::RawData() {
    return m_doc.m_rawData;
}
StoreKindRecord &DocPointStoreHost::StoreKind() {
    return m_doc.m_storeKind;
}
CString DocPointStoreHost::NextPointName() const {
    return m_doc.ProposedPointName();
}
CString DocPointStoreHost::CurrentCode() const {
    return m_doc.m_strPointCode;
}
// The namespace is spelled out because the bare name would find this member, which takes no
// coordinate record.
const wchar_t *DocPointStoreHost::ParameterPuttingOffMap(double north, double east, double height) const {
    return geodesy::ParameterPuttingOffMap(m_doc.m_coordParam, north, east, height);
}

CString DocPointStoreHost::DrawingCodeMnemonic() const {
    return m_doc.DrawingCodeMnemonic();
}
int DocPointStoreHost::AntennaHeightType() const {
    return m_doc.m_systemParam.nAntHgtType;
}
double DocPointStoreHost::EnteredAntennaHeight() const {
    return m_doc.m_systemParam.szdSourceAntHgt;
}
// The :: here and in SetAntennaVerticalHeight reaches the free function; the bare name would make
// the method call itself without end.
void DocPointStoreHost::SetAntennaHeightInput(int type, double value) {
    ::SetAntennaHeightInput(type, value);
}
void DocPointStoreHost::SetAntennaVerticalHeight(double value) {
    ::SetAntennaVerticalHeight(value);
}
double DocPointStoreHost::AntennaVerticalHeight() const {
    return GetAntennaVerticalHeight();
}
void DocPointStoreHost::GetAntennaConstants(double &phaseOffset, double &poleOffset, double &radius) const {
    phaseOffset = m_doc.m_dPhaseOffset;
    poleOffset = m_doc.m_dPoleOffset;
    radius = m_doc.m_dAntennaRadius;
}
// Comes from a global and not from m_doc, unlike the other numbers given here.
int DocPointStoreHost::LastSurveyPointNumber() const {
    return g_nLastPointNumber;
}
bool DocPointStoreHost::SaveJobSettings() {
    return m_doc.SaveSystemParam();
}
bool DocPointStoreHost::SurveyPointLinesFit(const CString &name, const CString &code) const {
    // The name and code under test replace those in a local set of inputs, so the document's
    // current point stays as it is whatever the result.
    RawDataInputs in = m_doc.MakeRawDataInputs();
    in.pointName = name;
    in.pointCode = code;
    // As WriteSurveyData writes it: averaged when epochs were collected.
    return m_doc.m_rawData.SurveyPointLinesFit(in, m_doc.m_bSmoothing && !m_doc.m_rawData.m_epochs.empty());
}

void DocPointStoreHost::SetCurrentPoint(const CString &name, const CString &code) {
    m_doc.m_strPointName = name;
    m_doc.m_strPointCode = code;
}
int DocPointStoreHost::OffsetReferenceDirection() const {
    return m_doc.m_nOffsetRefDir;
}
void DocPointStoreHost::SetOffsetReferenceDirection(int direction) {
    m_doc.m_nOffsetRefDir = direction;
}
bool DocPointStoreHost::WriteSurveyData() {
    return m_doc.WriteSurveyData();
}
void DocPointStoreHost::RecordStoredName(const CString &name) {
    // The name has to be in the document before SaveLastPointName, which is given none as an
    // argument.
    m_doc.m_strNextPointName = name;
    m_doc.SaveLastPointName();
}

bool DocPointStoreHost::PickReferencePoint(CWnd *parent, CString &name, double &north, double &east) {
    DocPointLibraryHost host(m_doc);
    LibraryPickTexts pick;
    // A pick that returns false leaves name, north and east as the caller had them.
    if (!PickFromCoordLibrary(host, parent, 0, pick))
        return false;
    name = pick.name;
    // The library gives texts: "1234.5" becomes 1234.5, and a text that starts with no number
    // becomes 0.
    north = _wtof(pick.first);
    east = _wtof(pick.second);
    return true;
}
