// CStoreTypeDlg: "点存储类型设置" (IDD 118): the storage type (normal, offset, averaged, automatic by time or
// by distance) with its parameters, the poorest solution of automatic storage, and how survey points are
// shown and coded. The storage-type radio buttons and the by-time/by-distance buttons set the storage kind
// at once, also when the dialog is then cancelled; OK writes the settings and the job's ".ini".
#pragma once

#include "common/CSystemParam.h"
#include "platform/ui/CDialog.h"
#include "points/StoreKind.h"
#include "points/ui/PointsResource.h"

#include <functional>

// The document's storage state that the dialog reads and sets.
struct StorageSettingsState {
    int storageType = 0;      // 0 normal, 1 offset, 2 averaged, 3 automatic by time, 4 by distance
    int smoothing = 0;        // 1 while the storage type is averaged
    int smoothCount = 0;      // epochs of an averaged point
    int autoRecord = 0;       // 1 while automatic recording runs
    int timeInterval = 0;     // seconds
    int distanceInterval = 0; // whole metres
    StoreKindRecord storeKind;
};

class CStoreTypeDlg : public CDialog {
public:
    // saveSettings rewrites the job's ".ini" from param; false when it failed.
    CStoreTypeDlg(CSystemParam &param, StorageSettingsState &state, std::function<bool()> saveSettings,
                  CWnd *parent = nullptr);

    double m_dAutoDist = 0.0;
    int m_nStoreType = 0; // 0 normal, 1 offset, 2 averaged, 3 automatic
    int m_nAutoTime = 0;
    int m_nAutoBy = 0; // 0 by time, 1 by distance
    int m_nSmoothCount = 0;
    CString m_strShowCount;
    int m_nCondition = 0;
    int m_nDisplay = 0;
    int m_nCodeSave = 0;

    // Enables the controls for a type 1 (normal) to 4 (automatic).
    void EnableModeControls(int type);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    void OnOK() override;
    void OnNormal();
    void OnOffset();
    void OnAveraged();
    void OnAutomatic();
    void OnByTime();
    void OnByDistance();
    void OnShowCountEdited();

    DECLARE_MESSAGE_MAP()

private:
    CSystemParam &m_param;
    StorageSettingsState &m_state;
    std::function<bool()> m_saveSettings;
};
