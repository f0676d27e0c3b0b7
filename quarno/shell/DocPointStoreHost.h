// The document as the point storage dialogs see it.
#pragma once

#include "points/IPointStoreHost.h"

class CQuarnoDoc;

// Holds only a reference to the document, so two hosts over one document see the same state and a
// change made through either is at once the document's. The document must outlive the host.
class DocPointStoreHost : public IPointStoreHost {
public:
    explicit DocPointStoreHost(CQuarnoDoc &doc) : m_doc(doc) {}

    // The solution being stored may be changed by the caller; the latest one, from LastSolution,
    // is read-only.
    CGnssSolution &StoreSolution() override;
    const CGnssSolution &LastSolution() const override;
    bool IsAveragedStorage() const override;
    int SmoothCount() const override;
    bool HasNewPosition() const override;
    void ClearNewPosition() override;
    CRawDataFile &RawData() override;
    StoreKindRecord &StoreKind() override;
    CString NextPointName() const override;
    CString CurrentCode() const override;
    CString DrawingCodeMnemonic() const override;
    const wchar_t *ParameterPuttingOffMap(double north, double east, double height) const override;
    int AntennaHeightType() const override;
    double EnteredAntennaHeight() const override;
    void SetAntennaHeightInput(int type, double value) override;
    void SetAntennaVerticalHeight(double value) override;
    double AntennaVerticalHeight() const override;
    void GetAntennaConstants(double &phaseOffset, double &poleOffset, double &radius) const override;
    int LastSurveyPointNumber() const override;
    bool SaveJobSettings() override;
    void SetCurrentPoint(const CString &name, const CString &code) override;
    // Tests a name and code that need not be the current ones, which only SetCurrentPoint
    // replaces.
    bool SurveyPointLinesFit(const CString &name, const CString &code) const override;
    int OffsetReferenceDirection() const override;
    void SetOffsetReferenceDirection(int direction) override;
    bool WriteSurveyData() override;
    void RecordStoredName(const CString &name) override;
    // True when a point was picked; on false the three outputs keep their values.
    bool PickReferencePoint(CWnd *parent, CString &name, double &north, double &east) override;

private:
    CQuarnoDoc &m_doc;
};
