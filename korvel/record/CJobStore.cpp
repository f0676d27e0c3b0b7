/*
 * Keeps the job's file paths as strings and starts, loads, continues or resets the point naming
 * that the recorders draw on. The naming lives in m_record: the last point name, the next name and
 * three series names, each moved on through IncrementPointName. A recorder offers the next name
 * and advances it once the point is stored, so the naming has to be in place before recording
 * begins.
 */
#include "korvel/record/CJobStore.h"

#include "platform/CString.h"
#include "points/PointStoreCheck.h"

#include <algorithm>
#include <cwctype>
#include <string>

// ClearPointFields returns to these values after a recording and then puts back the names, antenna
// height and code, so a change here reaches later points too.
CSurveyRecord CSurveyRecord::JobStoreStart() {
    CSurveyRecord r;
    r.szPointName = L"Pt";
    r.szNextName = L"Pt";
    r.nSmoothWanted = 1;
    r.nSmoothTaken = 1;
    r.nPoleType = 1;
    r.nCrossCode = 30;
    r.nFeatureCode = 184;
    r.nStakeNumber = -1;
    r.lastNames = {L"J1", L"Z1", L"1"};
    return r;
}

CJobStore::CJobStore() : m_record(CSurveyRecord::JobStoreStart()) {}

CJobStore::~CJobStore() = default;

void CJobStore::SetProgramInfo(CString version, CString programFolder) {
    m_strVersion = version;
    m_strProgramFolder = programFolder;
}

void CJobStore::SetSystemFilePath(CString path) {
    m_strSystemFile = path;
}

void CJobStore::SetProjectFiles(CString paramFile, CString projectFile) {
    m_strParamFile = paramFile;
    m_strProjectFile = projectFile;
}

void CJobStore::SetDataFile(CString dataFolder, CString pointFileName) {
    m_strPointFile = dataFolder + pointFileName;
    // Dropping three characters keeps the dot: "vemla.xyh" leaves "vemla.", which becomes
    // "vemla.blh". The max stops a path shorter than three characters from giving a negative
    // count.
    const CString stem = m_strPointFile.Left(std::max(0, m_strPointFile.GetLength() - 3));
    m_strRecordFile = stem + L"blh";
    m_strLodFile = stem + L"lod";
    m_strRefFile = stem + L"ref";
    m_strTowFile = stem + L"tow";
    m_strVlmFile = stem + L"vlm";
}

// ---- Point naming ----

BOOL CJobStore::IncrementPointName(CString &name, int step) {
    name = AdvancePointName(name, step);
    return TRUE;
}

void CJobStore::LoadPointNaming(CLastPointNames names, CString lastName, double antennaHeight, int advance) {
    m_record.lastNames = names;
    m_record.szPointName = lastName;
    m_record.szNextName = lastName;
    m_record.dAntennaHeight = antennaHeight;
    if (advance == 1)
        IncrementPointName(m_record.szNextName, 1);
}

CString CJobStore::GetPointNaming(CLastPointNames *names) const {
    if (names)
        *names = m_record.lastNames;
    return m_record.szPointName;
}

void CJobStore::ResetPointNaming() {
    m_record.szPointName = L"0";
    m_record.szNextName = L"1";
    m_record.lastNames = {L"J1", L"Z1", L"1"};
    m_lastStored.strName = L"1";
    m_lastStored.strCode = L"1";
}

void CJobStore::ContinuePointNaming(CString lastName, CString lastJ, CString lastZ, CString lastF) {
    m_record.szPointName = lastName;
    m_record.szNextName = lastName;
    IncrementPointName(m_record.szNextName, 1);
    // The series names are by-value copies, so the caller's strings stay as they were: with lastJ
    // "J4" the record gets "J5".
    IncrementPointName(lastJ, 1);
    IncrementPointName(lastZ, 1);
    IncrementPointName(lastF, 1);
    m_record.lastNames = {lastJ, lastZ, lastF};
    m_lastStored.strName = m_record.szNextName;
}

void CJobStore::SetSessionStrings(CString first, CString second) {
    m_record.szAfterName = first;
    m_record.szBeferName = second;
}

void CJobStore::GetSessionStrings(CString &first, CString &second) const {
    first = m_record.szAfterName;
    second = m_record.szBeferName;
}
