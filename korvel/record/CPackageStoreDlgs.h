// The storage dialogs of the design packages other than zu, each the storage frame with its own fields:
// - CSiweiStoreDlg, "电力勘测存储(思维)" (IDD 136): the ground feature, whose prefix and dimensions make
//   the code at OK, the geology, a remark and the mileage;
// - CHaizhiStoreDlg, "电力线勘测存储(海智)" (IDD 15282): the mileage and the pole type;
// - CGenericStoreDlg, "电力线勘测存储(通用)" (IDD 15289): the mileage;
// - CSibeidaStoreDlg, "电力线勘测存储(斯贝达)" (IDD 15290): the point type and, for a ground feature, the
//   above-ground or ground situation with its measured value, making the feature code; the code is the name;
// - CXlcadStoreDlg, "电力勘测存储(XLCAD)" (IDD 15287): the survey point type with its name series, landform,
//   geology, a remark and a measured height or width, making the code;
// - CBaiheStoreDlg, "电力勘测存储(百荷)" (IDD 168): the survey point type with its dimensions and point
//   number, making the code; a house type asks for the house in CHouseDlg, "房" (IDD 15293).
#pragma once

#include "korvel/job/CSystemFiles.h"
#include "korvel/record/CStoreFrameDlg.h"
#include "korvel/record/DesignCodes.h"

#include <functional>

class CSiweiStoreDlg : public CStoreFrameDlg {
public:
    explicit CSiweiStoreDlg(CWnd *parent = nullptr);

    CString m_strChosenPrefix;
    CString m_strGeology = L"粉土";
    CString m_strMileage, m_strRemark;
    CString m_strHeightCaption = L"高";
    double m_dAngle = 90.0;
    double m_dHeight = 0.0; // 高, or 深 for waters and ditches
    double m_dWidth = 0.0;
    int m_nFeature = 6; // 转角
    CString m_strOffset;

    const CString *Remark() const override { return &m_strRemark; }
    // The remark and the geology, which the surveyor may type in place of an entry of its list.
    std::vector<TypedText> OwnTexts() const override;

protected:
    void DoDataExchange(CDataExchange *dx) override;
    void OnOpening() override;
    bool PackageChecks() override;
    void OnFeatureChange();

    DECLARE_MESSAGE_MAP()
};

class CHaizhiStoreDlg : public CStoreFrameDlg {
public:
    explicit CHaizhiStoreDlg(CWnd *parent = nullptr);

    CString m_strMileage;
    CString m_strPoleType = L"普通杆";

protected:
    void DoDataExchange(CDataExchange *dx) override;
    void OnOpening() override;
};

class CGenericStoreDlg : public CStoreFrameDlg {
public:
    explicit CGenericStoreDlg(CWnd *parent = nullptr);

    CString m_strMileage;

protected:
    void DoDataExchange(CDataExchange *dx) override;
};

class CSibeidaStoreDlg : public CStoreFrameDlg {
public:
    explicit CSibeidaStoreDlg(CWnd *parent = nullptr);

    CString m_strFeatureCode;
    CString m_strMileage;
    int m_nGround = 0;
    int m_nAbove = 0;
    CString m_strAngle = L"90";
    double m_dValue = 0.0;
    int m_nGroup = 0; // 0 地上情况, 1 地面情况
    int m_nType = 2;  // 0 J桩, 1 Z桩, 2 地物

protected:
    void DoDataExchange(CDataExchange *dx) override;
    void OnOpening() override;
    void OnOpened() override;
    bool PackageChecks() override;
    void OnChoice();

    DECLARE_MESSAGE_MAP()

private:
    void ApplyStates();
};

class CXlcadStoreDlg : public CStoreFrameDlg {
public:
    explicit CXlcadStoreDlg(CWnd *parent = nullptr);

    CLastPointNames m_lastNames{L"J0", L"Z0", L"0"};
    CString m_strStoredName = L"0";
    CString m_strMileage, m_strRemark;
    int m_nGeology = 2;
    int m_nLandform = 3;
    int m_nType = 0;
    double m_dMeasured = 0.0; // 量高 or 宽度

    const CString *Remark() const override { return &m_strRemark; }

protected:
    void DoDataExchange(CDataExchange *dx) override;
    void OnOpening() override;
    void OnOpened() override;
    bool PackageChecks() override;
    void OnTypeChange();
    void OnGeologyChange();

    DECLARE_MESSAGE_MAP()

private:
    CString &SeriesOfType();
    void UpdateNameAndCode();
};

class CHouseDlg : public CDialog {
public:
    explicit CHouseDlg(CWnd *parent = nullptr);
    design::HouseValues m_values;
    // By how many bytes the point's longest line with the code of these values exceeds what its file keeps
    // (0: fits); none: not checked.
    std::function<std::size_t(const design::HouseValues &)> m_lineExcess;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    void OnOK() override;
};

class CBaiheStoreDlg : public CStoreFrameDlg {
public:
    explicit CBaiheStoreDlg(CWnd *parent = nullptr);

    CString m_strSpare; // always empty
    CString m_strRemark;
    CString m_strHeightCaption = L"高";
    double m_dAngle = 0.0;
    double m_dHeight = 0.0;
    double m_dWidth = 0.0;
    int m_nType = 0;
    CString m_strPointNumber;
    int m_nTypeCode = 1;
    int m_nGroup = 0;
    CString m_strTypeText;
    int m_bHouseDialog = 1;
    design::HouseValues m_house;

    const CString *Remark() const override { return &m_strRemark; }
    // The remark and the point number, which goes into the code.
    std::vector<TypedText> OwnTexts() const override;
    // The excess of the point's lines (StoreFrameContext::lineExcess) with the house code of values.
    std::size_t HouseLineExcess(const design::HouseValues &values);

protected:
    void DoDataExchange(CDataExchange *dx) override;
    void OnOpening() override;
    void OnOpened() override;
    bool PackageChecks() override;
    void OnTypeChange();

    DECLARE_MESSAGE_MAP()

private:
    CString Code() const;
};
