/*
 * Pushes and pops Qt's override cursor stack, counting depth even without a QApplication.
 */
#include "platform/ui/CWaitCursor.h"

#include <QApplication>
#include <QCursor>

namespace {
int g_depth = 0;
}

CWaitCursor::CWaitCursor() {
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    m_showing = true;
    ++g_depth;
}

CWaitCursor::~CWaitCursor() {
    Restore();
}

void CWaitCursor::Restore() {
    // After an early Restore the destructor calls again; the flag keeps one object from popping
    // twice.
    if (!m_showing)
        return;
    m_showing = false;
    --g_depth;
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        QApplication::restoreOverrideCursor();
}

int CWaitCursor::Depth() {
    return g_depth;
}
