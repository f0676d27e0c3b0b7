// The view's taps with no tool: the selection of the entity under the stylus, or with the feature survey
// bar open a survey step (CQuarnoViewFeature.cpp).
#include "quarno/shell/CQuarnoDoc.h"
#include "quarno/view/CFeatureSurveyBar.h"
#include "quarno/view/CQuarnoView.h"

void CQuarnoView::SelectStep(CPoint tap) {
    CQuarnoDoc *doc = GetDocument();
    if (!doc)
        return;
    if (g_pFeatureBar) {
        FeatureSurveyTap(tap);
        return;
    }
    int type = 0, index = -1;
    // A tap on empty map keeps the selection.
    if (doc->HitTestEntities(tap.x, tap.y, &type, &index))
        Select(type, index);
}
