#include "platform/ui/CEdit.h"

#include "platform/ui/QtWindow.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>

using namespace platform::detail;

BOOL CEdit::Create(DWORD style, const RECT &rect, CWnd *parent, UINT id) {
    return CWnd::Create(WC_EDIT, L"", style, rect, parent, id);
}

void CEdit::SetSel(int start, int end, BOOL) {
    if (auto *e = WidgetAs<QLineEdit>(this)) {
        const int length = int(e->text().size());
        if (start < 0) {
            e->deselect();
            return;
        }
        const int last = (end < 0 || end > length) ? length : end;
        e->setSelection(start, last - start);
    } else if (auto *m = WidgetAs<QPlainTextEdit>(this)) {
        QTextCursor c = m->textCursor();
        c.setPosition(std::max(0, start));
        c.movePosition(end < 0 ? QTextCursor::End : QTextCursor::NextCharacter, QTextCursor::KeepAnchor,
                       end < 0 ? 1 : std::max(0, end - start));
        m->setTextCursor(c);
    }
}

void CEdit::GetSel(int &start, int &end) const {
    start = end = 0;
    if (auto *e = WidgetAs<QLineEdit>(this)) {
        if (e->hasSelectedText()) {
            start = e->selectionStart();
            end = e->selectionEnd();
        } else {
            start = end = e->cursorPosition();
        }
    } else if (auto *m = WidgetAs<QPlainTextEdit>(this)) {
        start = m->textCursor().selectionStart();
        end = m->textCursor().selectionEnd();
    }
}

void CEdit::ReplaceSel(LPCTSTR text, BOOL) {
    const QString t = QString::fromWCharArray(text ? text : L"");
    if (auto *e = WidgetAs<QLineEdit>(this))
        e->insert(t);
    else if (auto *m = WidgetAs<QPlainTextEdit>(this))
        m->insertPlainText(QString(t).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void CEdit::SetLimitText(UINT max) {
    if (auto *e = WidgetAs<QLineEdit>(this))
        e->setMaxLength(max == 0 ? 32767 : int(max));
}

BOOL CEdit::SetReadOnly(BOOL readOnly) {
    if (auto *e = WidgetAs<QLineEdit>(this))
        e->setReadOnly(readOnly != 0);
    else if (auto *m = WidgetAs<QPlainTextEdit>(this))
        m->setReadOnly(readOnly != 0);
    else
        return FALSE;
    ModifyStyle(readOnly ? 0 : ES_READONLY, readOnly ? ES_READONLY : 0);
    return TRUE;
}

int CEdit::GetLineCount() const {
    if (auto *m = WidgetAs<QPlainTextEdit>(this))
        return m->document()->blockCount();
    return 1;
}
