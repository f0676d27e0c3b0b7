// The input pages of the six tabbed calculators. Each takes its points (typed, or picked from the
// coordinate library or from a drawing), computes on "计算", keeps the result in its members and tells
// the calculator that holds it with WM_COGO_RESULT (wParam 0, lParam 1: bring the result page forward;
// lParam 0: the input page stays in front). A field the data exchange refuses ends the computation: the
// page then has no result, and the calculator hears of that too, so that its result page neither shows
// nor stores the result of earlier input. A result belongs to the input it was computed from: once a
// value the computation reads is changed, the page has no result until "计算" again. A result point that
// no map or point library can hold ("计算点超出图形范围！") is no result either; the pages that make no
// point refuse a typed point beyond any map where it is typed.
#pragma once

#include "calc/CalcFlavour.h"
#include "calc/ui/CalcResource.h"
#include "common/ui/CFlatButton.h"
#include "geodesy/ui/ICoordToolHost.h"
#include "platform/ui/CDialog.h"

#include <vector>

// Sent by an input page to its calculator after every computation.
constexpr UINT WM_COGO_RESULT = WM_USER + 3000;
// Its lParam: the page to bring forward.
constexpr LPARAM kCogoStayOnInput = 0;
constexpr LPARAM kCogoShowResult = 1;

// What the calculators use of the program around them.
struct CalcContext {
    ICoordToolHost &host;
    const CalcFlavour &flavour;
    bool labelsByCode = false; // the graphic picker labels points with their codes
};

class CCogoInputPage : public CDialog {
public:
    CCogoInputPage(UINT idd, CalcContext &context);

    int m_bResult = 0;
    // The calculator that receives the page's results.
    CWnd *m_pCalculator = nullptr;

    // Takes the fields into the members. False when the data exchange refused one (it has said so and
    // given it the focus): the page then has no result. A value the last computation read that differs
    // now also leaves the page without a result.
    bool TakeInput();

protected:
    // "计算": the fields are taken and computed on; the calculator hears of the outcome either way.
    void OnCompute();
    // The computation on the members just taken: sets m_bResult. False when the page has already told
    // the surveyor why there is no result, so that the result page does not come forward.
    virtual bool Compute() = 0;
    // The values the computation reads, in a fixed order (names are not among them: a result point may
    // be renamed before it is stored).
    virtual std::vector<double> ComputedFrom() const = 0;
    // The coordinates of the point a result makes, for the pages whose result is a point to store (none
    // for the others).
    virtual std::vector<double> ResultPoint() const { return {}; }
    // A point's fields on the page (height null where the page has none).
    struct PointFields {
        CString *name;
        double *x, *y, *h;
    };
    struct PickButtons {
        CFlatButton *library;
        CFlatButton *graphic;
    };
    BOOL OnInitDialog() override;
    void PickFromLibrary(const PointFields &point);
    void PickFromDrawing(const PointFields &point);
    void NotifyCalculator(LPARAM page);
    // A coordinate of a typed point whose figures the page reports as they are (no result point that
    // could be refused): a number, and a place on a map.
    static void DDX_Place(CDataExchange *dx, int id, double &value);
    void AddPickButtons(int libraryId, int graphicId, PickButtons buttons);
    void BindPickButtons(CDataExchange *dx);

    CalcContext &m_context;

private:
    struct BoundButtons {
        int libraryId, graphicId;
        PickButtons buttons;
    };
    std::vector<BoundButtons> m_pickButtons;
    // What the present result was computed from.
    std::vector<double> m_resultInput;
};

class CInversePage : public CCogoInputPage, public InversePageIds {
public:
    explicit CInversePage(CalcContext &context);

    CString m_strStartName, m_strEndName;
    double m_dStartX = 0, m_dStartY = 0, m_dStartH = 0, m_dEndX = 0, m_dEndY = 0, m_dEndH = 0;
    double m_dAzimuth = 0, m_dDistance = 0, m_dHeightDiff = 0;

protected:
    void DoDataExchange(CDataExchange *dx) override;
    bool Compute() override;
    std::vector<double> ComputedFrom() const override;
    void OnStartLib() { PickFromLibrary(Start()); }
    void OnStartGraph() { PickFromDrawing(Start()); }
    void OnEndLib() { PickFromLibrary(End()); }
    void OnEndGraph() { PickFromDrawing(End()); }
    DECLARE_MESSAGE_MAP()

private:
    PointFields Start() { return {&m_strStartName, &m_dStartX, &m_dStartY, &m_dStartH}; }
    PointFields End() { return {&m_strEndName, &m_dEndX, &m_dEndY, &m_dEndH}; }
    CFlatButton m_btn[4];
};

class CForwardPage : public CCogoInputPage, public ForwardPageIds {
public:
    explicit CForwardPage(CalcContext &context);

    CString m_strStartName, m_strResultName;
    double m_dStartX = 0, m_dStartY = 0, m_dAzimuth = 0, m_dDistance = 0;
    double m_dResultX = 0, m_dResultY = 0;

protected:
    void DoDataExchange(CDataExchange *dx) override;
    bool Compute() override;
    std::vector<double> ComputedFrom() const override;
    std::vector<double> ResultPoint() const override;
    void OnStartLib() { PickFromLibrary(Start()); }
    void OnStartGraph() { PickFromDrawing(Start()); }
    DECLARE_MESSAGE_MAP()

private:
    PointFields Start() { return {&m_strStartName, &m_dStartX, &m_dStartY, nullptr}; }
    CFlatButton m_btn[2];
};

class CDistIntersectPage : public CCogoInputPage, public DistIntersectPageIds {
public:
    explicit CDistIntersectPage(CalcContext &context);

    CString m_strStartName, m_strEndName, m_strResultName;
    double m_dStartX = 0, m_dStartY = 0, m_dEndX = 0, m_dEndY = 0, m_dStartDist = 0, m_dEndDist = 0;
    int m_nSide = 0;
    double m_dResultX = 0, m_dResultY = 0;

protected:
    void DoDataExchange(CDataExchange *dx) override;
    bool Compute() override;
    std::vector<double> ComputedFrom() const override;
    std::vector<double> ResultPoint() const override;
    void OnStartLib() { PickFromLibrary(Start()); }
    void OnStartGraph() { PickFromDrawing(Start()); }
    void OnEndLib() { PickFromLibrary(End()); }
    void OnEndGraph() { PickFromDrawing(End()); }
    DECLARE_MESSAGE_MAP()

private:
    PointFields Start() { return {&m_strStartName, &m_dStartX, &m_dStartY, nullptr}; }
    PointFields End() { return {&m_strEndName, &m_dEndX, &m_dEndY, nullptr}; }
    CFlatButton m_btn[4];
};

class CIntersectPage : public CCogoInputPage, public IntersectPageIds {
public:
    explicit CIntersectPage(CalcContext &context);

    CString m_strName[4];
    double m_dX[4] = {}, m_dY[4] = {}, m_dH[4] = {};
    CString m_strResultName = L"JD";
    double m_dResultX = 0, m_dResultY = 0, m_dResultH = 0;

protected:
    void DoDataExchange(CDataExchange *dx) override;
    bool Compute() override;
    std::vector<double> ComputedFrom() const override;
    std::vector<double> ResultPoint() const override;
    void OnLib1() { PickFromLibrary(Point(0)); }
    void OnLib2() { PickFromLibrary(Point(1)); }
    void OnLib3() { PickFromLibrary(Point(2)); }
    void OnLib4() { PickFromLibrary(Point(3)); }
    void OnGraph1() { PickFromDrawing(Point(0)); }
    void OnGraph2() { PickFromDrawing(Point(1)); }
    void OnGraph3() { PickFromDrawing(Point(2)); }
    void OnGraph4() { PickFromDrawing(Point(3)); }
    DECLARE_MESSAGE_MAP()

private:
    // Heights only where the program computes the intersection's height.
    PointFields Point(int i) {
        return {&m_strName[i], &m_dX[i], &m_dY[i], m_context.flavour.intersectHeight ? &m_dH[i] : nullptr};
    }
    CFlatButton m_btn[8];
};

class COffsetPointPage : public CCogoInputPage, public OffsetPointPageIds {
public:
    explicit COffsetPointPage(CalcContext &context);

    CString m_strStartName, m_strEndName, m_strResultName = L"P";
    double m_dStartX = 0, m_dStartY = 0, m_dEndX = 0, m_dEndY = 0, m_dStartDist = 0, m_dEndDist = 0;
    int m_nDistFrom = 0, m_nSide = 0, m_nMode = 0;
    double m_dOffset = 0, m_dAngle = 0;
    double m_dResultX = 0, m_dResultY = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    bool Compute() override;
    std::vector<double> ComputedFrom() const override;
    std::vector<double> ResultPoint() const override;
    void OnModeOffset();
    void OnModeAngle();
    void OnFromStart();
    void OnFromEnd();
    void OnStartLib() { PickFromLibrary(Start()); }
    void OnStartGraph() { PickFromDrawing(Start()); }
    void OnEndLib() { PickFromLibrary(End()); }
    void OnEndGraph() { PickFromDrawing(End()); }
    DECLARE_MESSAGE_MAP()

private:
    void Enable(int id, bool enable);
    PointFields Start() { return {&m_strStartName, &m_dStartX, &m_dStartY, nullptr}; }
    PointFields End() { return {&m_strEndName, &m_dEndX, &m_dEndY, nullptr}; }
    CFlatButton m_btn[4];
};

class CDeflectOffsetPage : public CCogoInputPage, public DeflectOffsetPageIds {
public:
    explicit CDeflectOffsetPage(CalcContext &context);

    CString m_strStartName, m_strEndName, m_strPointName;
    double m_dStartX = 0, m_dStartY = 0, m_dEndX = 0, m_dEndY = 0, m_dPointX = 0, m_dPointY = 0;
    double m_dStartDist = 0, m_dEndDist = 0, m_dOffset = 0, m_dDeflection = 0;
    CString m_strDeflection, m_strDeflectionDms;

protected:
    void DoDataExchange(CDataExchange *dx) override;
    bool Compute() override;
    std::vector<double> ComputedFrom() const override;
    void OnStartLib() { PickFromLibrary(Start()); }
    void OnStartGraph() { PickFromDrawing(Start()); }
    void OnEndLib() { PickFromLibrary(End()); }
    void OnEndGraph() { PickFromDrawing(End()); }
    void OnPointLib() { PickFromLibrary(Point()); }
    void OnPointGraph() { PickFromDrawing(Point()); }
    DECLARE_MESSAGE_MAP()

private:
    PointFields Start() { return {&m_strStartName, &m_dStartX, &m_dStartY, nullptr}; }
    PointFields End() { return {&m_strEndName, &m_dEndX, &m_dEndY, nullptr}; }
    PointFields Point() { return {&m_strPointName, &m_dPointX, &m_dPointY, nullptr}; }
    CFlatButton m_btn[6];
};
