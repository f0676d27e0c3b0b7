// The main frame's calculators: the commands of 工具 → 坐标计算 and 其它计算 that open them.
#include "common/ui/CSystemInfoDlg.h"
#include "korvel/coordsys/KorvelCalculators.h"
#include "korvel/coordsys/KorvelCoordTools.h"
#include "korvel/frame/CMainFrame.h"
#include "korvel/frame/FrameLibraryHosts.h"
#include "korvel/res/KorvelResource.h"
#include "receiver/ui/CAntennaHeightDlg.h"

#include <iterator>

namespace {

const struct {
    KorvelCalculator calculator;
    UINT command;
} kCommands[] = {
    {KorvelCalculator::Forward, ID_FORWARD_CALC},
    {KorvelCalculator::Inverse, ID_INVERSE_CALC},
    {KorvelCalculator::DeflectionOffset, ID_BEARING_OFFSET},
    {KorvelCalculator::OffsetPoint, ID_OFFSET_POINT},
    {KorvelCalculator::DistanceIntersection, ID_DIST_INTERSECTION},
    {KorvelCalculator::Intersection, ID_INTERSECTION},
    {KorvelCalculator::LineMidpoint, ID_LINE_MIDPOINT},
    {KorvelCalculator::Angle, ID_ANGLE_CALC},
};

} // namespace

UINT KorvelCalculatorCommand(KorvelCalculator calculator) {
    for (const auto &c : kCommands)
        if (c.calculator == calculator)
            return c.command;
    return 0;
}

void CMainFrame::OnCalculator(UINT id) {
    for (const auto &c : kCommands)
        if (c.command == id) {
            FrameSolveHost host(*this);
            RunKorvelCalculator(c.calculator, host, this);
            return;
        }
}

// 天线高计算: the shared calculator with the receiver's antenna figures; the frame takes nothing back.
void CMainFrame::OnAntennaHeightTool() {
    AntennaToolValues values;
    values.constants.dPhaseOffset = m_figures.dAntenna1;
    values.constants.dPoleOffset = m_figures.dAntenna2;
    values.constants.dRadius = m_figures.dRadius;
    values.receiverType = m_state.strModelName;
    CAntennaHeightDlg dlg(values, this);
    dlg.DoModal();
}

void CMainFrame::OnSystemInfo() {
    CSystemInfoDlg dlg(this);
    dlg.DoModal();
}

// 空间距离 and 地图转换: the shared tools in Korvel's builds on the job's coordinate system, points from
// Korvel's libraries.
void CMainFrame::OnSpaceDistance() {
    FrameSolveHost host(*this);
    CKorvelSpaceDistDlg dlg(host, this);
    dlg.DoModal();
}

void CMainFrame::OnMapConvert() {
    FrameSolveHost host(*this);
    CKorvelMapConvertDlg dlg(host, this);
    dlg.DoModal();
}
