// SurveyPointRow: one point of the job's survey data file as the survey point library shows and edits it.
#pragma once

#include "platform/CString.h"

// The first 14 comma-separated fields of a survey data file line, in file order, trimmed of blanks.
enum SurveyPointField : int {
    kSurveyName = 0,
    kSurveyX = 1, // north, m
    kSurveyY = 2, // east, m
    kSurveyH = 3, // ground height, m
    kSurveyCode = 4,
    kSurveyState = 5, // solution state code: 10 fixed, 9 or 8 float
    kSurveyHrms = 6,
    kSurveyVrms = 7,
    kSurveySatellites = 8,
    kSurveyPdop = 9,
    kSurveyTime = 10,
    kSurveyReserved1 = 11,
    kSurveyReserved2 = 12,
    kSurveyAntennaHeight = 13, // vertical antenna height, m
    kSurveyFieldCount = 14,
};

struct SurveyPointRow {
    CString fields[kSurveyFieldCount]; // missing fields of a short line are empty
    // What the line held after its 14th field (the averaged epoch count and the baseline of lines the
    // program wrote), as it was; written back unchanged after the 14 fields.
    CString rest;
};
