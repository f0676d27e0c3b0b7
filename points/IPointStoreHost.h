// What the point storage dialogs read and change of the document around them: the solutions, the
// averaged-storage state, the antenna height, the storage kind of the raw lines and the job's settings.
#pragma once

#include "platform/CString.h"
#include "points/CGnssSolution.h"
#include "points/CRawDataFile.h"
#include "points/StoreKind.h"

class CWnd;

class IPointStoreHost {
public:
    virtual ~IPointStoreHost() = default;

    // The solution at store time, which the dialogs adjust (averaging, offset).
    virtual CGnssSolution &StoreSolution() = 0;
    // The last decoded solution.
    virtual const CGnssSolution &LastSolution() const = 0;
    // True while averaged storage is selected, and its epoch count.
    virtual bool IsAveragedStorage() const = 0;
    virtual int SmoothCount() const = 0;
    // The position decoder's new-position flag, and clearing it.
    virtual bool HasNewPosition() const = 0;
    virtual void ClearNewPosition() = 0;
    // The survey data writer (its epoch copies) and the storage kind of the raw lines.
    virtual CRawDataFile &RawData() = 0;
    virtual StoreKindRecord &StoreKind() = 0;

    virtual CString NextPointName() const = 0;
    virtual CString CurrentCode() const = 0;
    // The mnemonic of the code a drawing tool of the map is drawing with; empty when no drawing tool is
    // active or no mnemonic names that code.
    virtual CString DrawingCodeMnemonic() const { return {}; }
    // The entry of the job's parameters that put a grid position (north, east, ground height; metres)
    // beyond the map (geodesy::ParameterPuttingOffMap); null when none is known.
    virtual const wchar_t *ParameterPuttingOffMap(double, double, double) const { return nullptr; }
    // Antenna height: how it was measured (0 vertical, 1 slant, 2 pole) and the value as entered, metres.
    virtual int AntennaHeightType() const = 0;
    virtual double EnteredAntennaHeight() const = 0;
    // Stores the kind and entered value and works out the vertical height.
    virtual void SetAntennaHeightInput(int type, double value) = 0;
    // Makes a vertical height the entered one.
    virtual void SetAntennaVerticalHeight(double value) = 0;
    virtual double AntennaVerticalHeight() const = 0;
    // The antenna's constants the kinds are reduced with, metres: the phase centre above the rim and above
    // the pole top, and the radius.
    virtual void GetAntennaConstants(double &phaseOffset, double &poleOffset, double &radius) const = 0;
    // The highest survey point number in use.
    virtual int LastSurveyPointNumber() const = 0;
    // Rewrites the job's ".ini"; false when the write failed.
    virtual bool SaveJobSettings() = 0;

    // The document's current point name and code, which the writers put on the lines.
    virtual void SetCurrentPoint(const CString &name, const CString &code) = 0;
    // Whether the survey files' lines of the store-time solution stored as name and code fit their lines.
    virtual bool SurveyPointLinesFit(const CString &name, const CString &code) const = 0;
    // The reference direction of offset storage: 0 grid north, 1 toward the reference point.
    virtual int OffsetReferenceDirection() const = 0;
    virtual void SetOffsetReferenceDirection(int direction) = 0;
    // The survey data file and raw data file lines of the store-time solution; false, with the message
    // shown, when a file could not be written.
    virtual bool WriteSurveyData() = 0;
    // Makes name the last stored point name and advances the next default name.
    virtual void RecordStoredName(const CString &name) = 0;
    // The coordinate management library as the chooser of the offset's reference point, run modally over
    // parent: true, with the chosen point's name, north and east (metres), when it closed with OK and a
    // point was chosen. A program without the library chooses nothing.
    virtual bool PickReferencePoint(CWnd *parent, CString &name, double &north, double &east) {
        (void)parent, (void)name, (void)north, (void)east;
        return false;
    }
};
