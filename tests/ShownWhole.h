// Whether the texts and windows of a program show whole on its screen, for the program tests: the texts of
// a window's controls that the control cuts off, the controls that reach past the window's edge, and the
// dialogs of the program's templates as they are made on its screen.
#pragma once

#include "platform/Utf8.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/FrameResources.h"
#include "platform/ui/QtWindow.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace shown {

namespace detail {

inline std::string Utf8(const QString &text) {
    return text.toStdString();
}

// A text without the line breaks at its end (they open no line that shows anything).
inline QString WithoutTrailingBreaks(QString text) {
    while (text.endsWith('\n') || text.endsWith('\r'))
        text.chop(1);
    return text;
}

// What of one control's text does not show: empty when it shows whole.
inline std::string CutText(QWidget *w) {
    // A control kept out of sight (hidden, or made a few pixels small) shows no text.
    constexpr int Collapsed = 4;
    if (!w->isVisibleTo(w->window()) || w->width() < Collapsed || w->height() < Collapsed)
        return {};
    if (auto *label = qobject_cast<QLabel *>(w)) {
        // A label wraps its text at its width (the handheld's static control does); a line that has no
        // room below the ones before is cut off.
        const QString text = WithoutTrailingBreaks(label->text());
        if (!label->wordWrap() || text.isEmpty())
            return {};
        QLabel probe;
        probe.setFont(label->font());
        probe.setTextFormat(Qt::PlainText);
        probe.setWordWrap(true);
        probe.setFrameStyle(label->frameStyle());
        probe.setContentsMargins(label->contentsMargins());
        probe.setMargin(label->margin());
        probe.setIndent(label->indent());
        probe.setText(text);
        // The lines the text takes at the label's width, and those the label shows: a line shows when its
        // glyphs' height fits below the lines before it (the last line's leading may be cut).
        const QFontMetrics metrics(label->font());
        const int spacing = std::max(1, metrics.lineSpacing());
        const int needs = (probe.heightForWidth(label->width()) + spacing / 2) / spacing;
        const int shows =
            label->height() >= metrics.height() ? 1 + (label->height() - metrics.height()) / spacing : 1;
        if (needs <= shows)
            return {};
        QString oneLine = text;
        oneLine.replace('\r', ' ').replace('\n', ' ');
        return "\"" + Utf8(oneLine) + "\" takes " + std::to_string(needs) + " lines at " +
               std::to_string(label->width()) + " px, shows " + std::to_string(shows);
    }
    if (auto *combo = qobject_cast<QComboBox *>(w)) {
        // Whichever item is chosen shows in the box's field, beside its arrow.
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        const int room =
            combo->style()
                ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo)
                .width();
        const QFontMetrics metrics(combo->font());
        for (int i = 0; i < combo->count(); ++i) {
            const QString item = combo->itemText(i);
            const int needs = metrics.horizontalAdvance(item);
            if (needs > room)
                return "list item \"" + Utf8(item) + "\" needs " + std::to_string(needs) + " px, has " +
                       std::to_string(room);
        }
        return {};
    }
    if (auto *group = qobject_cast<QGroupBox *>(w)) {
        const QString title = group->title();
        if (title.isEmpty())
            return {};
        // The title sits in the frame's top line, an indent in from either side.
        constexpr int Indent = 8;
        const int needs = QFontMetrics(group->font()).horizontalAdvance(title) + 2 * Indent;
        if (needs <= group->width())
            return {};
        return "group \"" + Utf8(title) + "\" needs " + std::to_string(needs) + " px, has " +
               std::to_string(group->width());
    }
    if (auto *button = qobject_cast<QAbstractButton *>(w)) {
        QString text = button->text();
        text.remove('&');
        if (text.isEmpty())
            return {};
        // The text's ink from where it starts to its right edge (its advance adds the last glyph's bearing).
        int needs = QFontMetrics(button->font()).boundingRect(text).right() + 1;
        QStyle *style = button->style();
        if (qobject_cast<QRadioButton *>(button))
            needs += style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, button) +
                     style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, button);
        else if (qobject_cast<QCheckBox *>(button))
            needs += style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, button) +
                     style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, button);
        else if (qobject_cast<QPushButton *>(button))
            needs += 2; // the frame's pixel on either side
        else
            return {};
        // What of the control its parent shows (a control may reach past its dialog's edge).
        int room = button->width();
        if (QWidget *parent = button->parentWidget())
            room = std::min(room, parent->width() - button->x());
        if (needs <= room)
            return {};
        return "button \"" + Utf8(text) + "\" needs " + std::to_string(needs) + " px, has " +
               std::to_string(room);
    }
    return {};
}

// Where a label's text shows inside the label (in the label's parent's coordinates): the lines it wraps
// into at the label's width, placed as its alignment puts them; empty without a text.
inline QRect LabelTextArea(const QLabel &label) {
    const QString text = WithoutTrailingBreaks(label.text());
    if (text.isEmpty() || !label.isVisibleTo(label.window()))
        return {};
    const QFontMetrics metrics(label.font());
    const QRect inside = label.contentsRect();
    const QRect needs = metrics.boundingRect(inside, int(label.alignment()) | Qt::TextWordWrap, text);
    return needs.intersected(inside).translated(label.pos());
}

// The labels of the window whose text another shown control lies over (a group box, which frames the
// controls in it, excepted).
inline void CollectCoveredTexts(CWnd &window, std::vector<std::string> &cut) {
    std::vector<std::pair<CWnd *, QWidget *>> shown;
    for (HWND handle : window.Impl()->children) {
        CWnd *child = CWnd::FromHandle(handle);
        if (child && child->Impl() && child->Impl()->widget &&
            child->Impl()->widget->isVisibleTo(child->Impl()->widget->window()))
            shown.emplace_back(child, child->Impl()->widget.data());
    }
    for (const auto &[labelWnd, widget] : shown) {
        const auto *label = qobject_cast<const QLabel *>(widget);
        const QRect text = label ? LabelTextArea(*label) : QRect();
        if (text.isEmpty())
            continue;
        // Another label covers only with its own text (a label draws no background of its own).
        const auto covers = [&](const QWidget *other) {
            if (const auto *otherLabel = qobject_cast<const QLabel *>(other))
                return LabelTextArea(*otherLabel).intersects(text);
            return !qobject_cast<const QGroupBox *>(other) && other->geometry().intersects(text);
        };
        for (const auto &[otherWnd, other] : shown)
            if (other != widget && covers(other))
                cut.push_back(
                    "control " + std::to_string(labelWnd->GetDlgCtrlID()) + ": \"" +
                    Utf8(WithoutTrailingBreaks(label->text()).replace('\r', ' ').replace('\n', ' ')) +
                    "\" lies under control " + std::to_string(otherWnd->GetDlgCtrlID()));
    }
}

inline void CollectCutTexts(CWnd &window, std::vector<std::string> &cut) {
    if (!window.Impl())
        return;
    CollectCoveredTexts(window, cut);
    for (HWND handle : window.Impl()->children) {
        CWnd *child = CWnd::FromHandle(handle);
        if (!child || !child->Impl() || !child->Impl()->widget)
            continue;
        std::string what = CutText(child->Impl()->widget.data());
        if (!what.empty())
            cut.push_back("control " + std::to_string(child->GetDlgCtrlID()) + ": " + what);
        CollectCutTexts(*child, cut); // the controls of a page
    }
}

// The shown controls of the window, and of its pages, that reach past the client area of the window they
// lie in, each with where it lies and what it has.
inline void CollectOutside(CWnd &window, std::vector<std::string> &outside) {
    if (!window.Impl() || !window.Impl()->widget)
        return;
    QWidget *top = window.Impl()->widget->window();
    CRect area;
    window.GetClientRect(&area);
    for (HWND handle : window.Impl()->children) {
        CWnd *child = CWnd::FromHandle(handle);
        if (!child || !child->Impl() || !child->Impl()->widget || !child->Impl()->widget->isVisibleTo(top))
            continue;
        CRect r;
        child->GetWindowRect(&r);
        window.ScreenToClient(&r);
        if (r.left < area.left || r.top < area.top || r.right > area.right || r.bottom > area.bottom)
            outside.push_back("control " + std::to_string(child->GetDlgCtrlID()) + " at " +
                              std::to_string(r.left) + "," + std::to_string(r.top) + ".." +
                              std::to_string(r.right) + "," + std::to_string(r.bottom) + " in " +
                              std::to_string(area.Width()) + " x " + std::to_string(area.Height()));
        CollectOutside(*child, outside); // the controls of a page
    }
}

inline void CollectCommands(const std::vector<platform::MenuItemTemplate> &items,
                            std::vector<UINT> &commands) {
    for (const platform::MenuItemTemplate &item : items) {
        if (!item.popup.empty())
            CollectCommands(item.popup, commands);
        else if (item.id != 0)
            commands.push_back(item.id);
    }
}

} // namespace detail

// The commands of the menu's items, those of its submenus among them, in the menu's order (none when the
// program has no such menu): what a walk over the menus chooses to open the program's dialogs.
inline std::vector<UINT> MenuCommands(UINT menuId) {
    std::vector<UINT> commands;
    if (const platform::MenuTemplate *menu = platform::FrameResources::FindMenu(menuId))
        detail::CollectCommands(menu->items, commands);
    return commands;
}

// The texts of the window's shown controls, and of the controls of its pages, that the control cannot show
// whole: a label's text wrapped at the label's width needing more lines than the label has room for, or
// lying under another control, a button's, check box's or radio button's caption wider than its room, a
// list box's item wider than its field, a group box's title wider than its frame. One description each;
// none when every text shows whole.
inline std::vector<std::string> CutTexts(CWnd &window) {
    std::vector<std::string> cut;
    detail::CollectCutTexts(window, cut);
    return cut;
}

// The window's shown controls, and the controls of its pages, that do not lie whole inside the client area
// they are shown in (a control that grows itself past its template's size may reach past its dialog's
// edge, cut off): one description each; none when every control shows whole.
inline std::vector<std::string> ControlsOutsideTheClientArea(CWnd &window) {
    std::vector<std::string> outside;
    detail::CollectOutside(window, outside);
    return outside;
}

// Every dialog of the program's templates made as the program makes it (a page inside a window of the
// screen's size), handed to look while it is up, then closed.
inline void
ForEachTemplateDialog(const std::function<void(const platform::DialogTemplate &, CDialog &)> &look) {
    for (UINT id : platform::DialogResources::Ids()) {
        const platform::DialogTemplate *t = platform::DialogResources::Find(id);
        if (!t)
            continue;
        CWnd host;
        CWnd *parent = nullptr;
        if (t->style & WS_CHILD) {
            host.CreateEx(0, L"", L"", WS_POPUP, CRect(0, 0, 320, 320), nullptr, 0);
            parent = &host;
        }
        CDialog dialog(id, parent);
        if (!dialog.Create(id, parent))
            continue;
        look(*t, dialog);
        dialog.DestroyWindow();
        if (parent)
            host.DestroyWindow();
    }
}

// The cut texts of every dialog of the program's templates, each with its dialog ("dialog 15200
// \"基准站设置\": control 65535: ..."); a picture of each dialog that has one goes to the test's output
// (cut-texts-ID.png).
inline std::vector<std::string> CutTemplateTexts(int *dialogs = nullptr) {
    std::vector<std::string> all;
    ForEachTemplateDialog([&](const platform::DialogTemplate &t, CDialog &dlg) {
        if (dialogs)
            ++*dialogs;
        const std::vector<std::string> cut = CutTexts(dlg);
        for (const std::string &text : cut)
            all.push_back("dialog " + std::to_string(t.id) + " \"" +
                          platform::ToUtf8(t.caption ? t.caption : L"") + "\": " + text);
        if (!cut.empty())
            platform::testing::SaveSnapshot(dlg, FormatString(L"cut-texts-%u.png", t.id));
    });
    return all;
}

} // namespace shown
