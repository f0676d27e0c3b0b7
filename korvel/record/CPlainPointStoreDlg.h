// The storage dialogs of a plain point and of a construction point, the storage frame with their few
// fields of their own:
// - CPlainPointStoreDlg, "点存储" (IDD 15254): the attribute code (starting as a copy of the name when the
//   job's code follows the name) and 地形点 / 参考点;
// - CConstructionStoreDlg, "电力施工存储" (IDD_CONSTRUCTION_STORE): the attribute code, 平距 and 高差 to the
//   centre stake and the centre-stake name (shown only).
// Neither rewrites the job's settings file on OK.
#pragma once

#include "korvel/record/CStoreFrameDlg.h"

class CPlainPointStoreDlg : public CStoreFrameDlg {
public:
    explicit CPlainPointStoreDlg(CWnd *parent = nullptr);

protected:
    void OnOpening() override;
    bool SavesSettings() const override { return false; }
};

class CConstructionStoreDlg : public CStoreFrameDlg {
public:
    explicit CConstructionStoreDlg(CWnd *parent = nullptr);

    CString m_strDistance;   // 平距
    CString m_strHeightDiff; // 高差
    CString m_strStakeName;  // 中桩点名

protected:
    void DoDataExchange(CDataExchange *dx) override;
    bool SavesSettings() const override { return false; }
    bool HasPointClass() const override { return false; }
};

// Registers the templates of every storage dialog.
void RegisterStoreDialogs();
