// The receiver model that an identification line ("GPXXX") names, with the antenna constants that the
// antenna-height reductions of both programs use for it.
#pragma once

#include "platform/CString.h"
#include "receiver/IReceiverDecodeContext.h"

struct ReceiverModel {
    CString strName; // empty when the line names no model
    int nClass = 0;  // the receiver model class of common/ReceiverKinds.h
    ReceiverAntennaConstants constants;
};

// The model and antenna constants of an identification line. What the line does not name (an antenna
// type without known constants, a model family without a row) stays as in previous.
ReceiverModel IdentifyReceiverModel(const CString &line, const ReceiverModel &previous);
