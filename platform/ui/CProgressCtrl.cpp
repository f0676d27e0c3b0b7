/*
 * Drives a QProgressBar, which holds range and position; only the step is kept here. OffsetPos and
 * StepIt both move the bar through SetPos, so its limits and its return value, the former
 * position, apply to them too.
 */
#include "platform/ui/CProgressCtrl.h"

#include "platform/ui/QtWindow.h"

#include <QProgressBar>

using namespace platform::detail;

BOOL CProgressCtrl::Create(DWORD style, const RECT &rect, CWnd *parent, UINT id) {
    return CWnd::Create(PROGRESS_CLASS, L"", style, rect, parent, id);
}

void CProgressCtrl::SetRange32(int lower, int upper) {
    if (auto *p = WidgetAs<QProgressBar>(this))
        p->setRange(lower, upper);
}

void CProgressCtrl::GetRange(int &lower, int &upper) const {
    auto *p = WidgetAs<QProgressBar>(this);
    lower = p ? p->minimum() : 0;
    upper = p ? p->maximum() : 0;
}

int CProgressCtrl::SetPos(int pos) {
    auto *p = WidgetAs<QProgressBar>(this);
    if (!p)
        return 0;
    const int old = p->value();
    // QProgressBar ignores a value outside its range, so without the clamp an overshoot would
    // leave the bar where it was.
    p->setValue(std::clamp(pos, p->minimum(), p->maximum()));
    return old;
}

int CProgressCtrl::GetPos() const {
    auto *p = WidgetAs<QProgressBar>(this);
    return p ? p->value() : 0;
}

int CProgressCtrl::OffsetPos(int delta) {
    return SetPos(GetPos() + delta);
}

int CProgressCtrl::SetStep(int step) {
    const int old = m_step;
    m_step = step;
    return old;
}

// Stepping past the end starts again from the beginning, as the handheld's bar does.
int CProgressCtrl::StepIt() {
    auto *p = WidgetAs<QProgressBar>(this);
    if (!p)
        return 0;
    int next = p->value() + m_step;
    // With a range of 0 to 100, position 95 and step 10, 105 becomes 5.
    if (next > p->maximum())
        next = p->minimum() + (next - p->maximum());
    return SetPos(next);
}
