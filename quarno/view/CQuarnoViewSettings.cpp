// The view's display settings commands: layer control, point display and graph information, the view's
// side of the graphic parameters the document's command changed, and the manual coordinate input.
#include "mapmodel/MapDisplayState.h"
#include "mapmodel/MapGeometry.h"
#include "platform/Numbers.h"
#include "platform/ui/CClientDC.h"
#include "quarno/shell/CQuarnoDoc.h"
#include "quarno/shell/QuarnoStartup.h"
#include "quarno/shell/ShellGlobals.h"
#include "quarno/view/CCoordInputDlg.h"
#include "quarno/view/CQuarnoView.h"
#include "quarno/view/DisplaySettingsDialogs.h"
#include "quarno/view/MapExtent.h"

#include <algorithm>

// Opens the settings dialogs and carries accepted values into the running display. The layer and
// point display commands fill a dialog from the globals and, on OK alone, write each value both to
// the globals and to the document's m_graph, so the two must be changed together. The graph
// information is gathered afresh at each opening and changes nothing. GraphSettingsChanged goes
// the other way: it reads m_graph and fits the frame's bars to it.
void CQuarnoView::OnCoordInput() {
    if (CQuarnoDoc *doc = GetDocument()) {
        CCoordInputDlg dlg(*doc, this);
        dlg.DoModal();
    }
}

void CQuarnoView::OnLayerSettings() {
    CQuarnoDoc *doc = GetDocument();
    if (!doc)
        return;
    CLayerDlg dlg(this);
    for (int i = 0; i < kMapLayerCount; ++i) {
        dlg.m_visible[i] = g_layerVisible[i] ? 1 : 0;
        dlg.m_colours[i] = g_layerColors[i];
    }
    if (dlg.DoModal() != IDOK)
        return;
    for (int i = 0; i < kMapLayerCount; ++i) {
        g_layerVisible[i] = SHORT(dlg.m_visible[i]);
        doc->m_graph.nLayerVisible[i] = dlg.m_visible[i];
        g_layerColors[i] = dlg.m_colours[i];
        doc->m_graph.nLayerColor[i] = int(dlg.m_colours[i]);
    }
    SaveGraphSettings(*doc);
    Invalidate(TRUE);
}

void CQuarnoView::OnPointDisplay() {
    CQuarnoDoc *doc = GetDocument();
    if (!doc)
        return;
    CPointDisplayDlg dlg(this);
    dlg.m_nMode = g_nPointLabelMode;
    if (dlg.DoModal() != IDOK)
        return;
    g_nPointLabelMode = doc->m_graph.bDrawPtNum = dlg.m_nMode;
    RedrawNow();
}

void CQuarnoView::OnGraphInfo() {
    CQuarnoDoc *doc = GetDocument();
    if (!doc)
        return;
    int counts[kMapEntityTypeCount] = {};
    // Entity types count from 1 and the array from 0, so type 7 lands in counts[6]. The text below
    // prints them in its own order, with counts[2] ahead of counts[1].
    for (int t = 1; t <= kMapEntityTypeCount; ++t)
        counts[t - 1] = doc->GetEntities().CountLive(t);
    // When no extent is found a default MapExtent stands in, so the corner texts can still be
    // printed.
    const MapExtent extent =
        ShownMapExtent(doc->GetEntities(), g_surveyPoints, g_nPointLabelMode > 0).value_or(MapExtent{});
    const auto [minE, minN, maxE, maxN] = extent;
    CGraphInfoDlg dlg(this);
    dlg.m_texts[0].Format(L"工程文件夹:%s\n", doc->m_strJobFolder.GetString());
    dlg.m_texts[1].Format(L"坐标数据:%d\t", g_surveyPoints.GetSize());
    dlg.m_texts[2].Format(L"点:%d\t线:%d\t控制点:%d\n圆:%d\t弧:%d\t文字注记:%d\t线段:%d", counts[0],
                          counts[2], counts[1], counts[3], counts[4], counts[5], counts[6]);
    dlg.m_texts[3].Format(L"图形文件:%s\n", doc->m_systemParam.strMapPath.GetString());
    // Here x is the north value and y the east value, so north is printed first.
    dlg.m_texts[4].Format(L"当前图形西南角坐标:\nx=%s,y=%s\n当前图形东北角坐标:\nx=%s,y=%s\n",
                          platform::FixedText(minN, 3).GetString(), platform::FixedText(minE, 3).GetString(),
                          platform::FixedText(maxN, 3).GetString(), platform::FixedText(maxE, 3).GetString());
    dlg.DoModal();
}

void CQuarnoView::GraphSettingsChanged(bool gridChanged) {
    CQuarnoDoc *doc = GetDocument();
    if (!doc || !m_pFrame)
        return;
    const CGraphSettings &g = doc->m_graph;
    m_pFrame->LayoutBars(g.ToolBarOperation, g.ToolBarDraw, g.ToolBarEdit, g.ToolBarGps);
    m_pFrame->GetInfoBar().ShowWindow(g.bInformation != 0 ? SW_SHOW : SW_HIDE);
    // Comes after the bars are set and the information bar is shown or hidden, so that the layout
    // takes in their new state.
    m_pFrame->RecalcLayout();
    if (gridChanged)
        Invalidate(TRUE);
}
