// The Qt widgets behind the window classes, and the notifications they send to their parents.
#include "platform/ui/CButton.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/CListCtrl.h"
#include "platform/ui/CProgressCtrl.h"
#include "platform/ui/CSpinButtonCtrl.h"
#include "platform/ui/CStatic.h"
#include "platform/ui/CTabCtrl.h"
#include "platform/ui/CTreeCtrl.h"
#include "platform/ui/QtListModel.h"
#include "platform/ui/QtWindow.h"
#include "platform/ui/QtWindowPlacement.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QStyleOption>
#include <QTabBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace platform::detail {
namespace {

// The height of a combo box's edit part; the template's height is that of the dropped-down list.
constexpr int ComboHeight = 20;

void Notify(QWidget *w, UINT code) {
    if (WindowImpl *impl = ImplOf(w))
        impl->NotifyParent(code);
}

// The radio buttons of the group a button belongs to: from the nearest control at or before it with
// WS_GROUP up to the next control with WS_GROUP.
std::vector<CWnd *> RadioGroup(CWnd *button) {
    std::vector<CWnd *> group;
    CWnd *parent = button->GetParent();
    if (!parent)
        return group;
    const auto &order = parent->Impl()->children;
    std::size_t at = 0;
    while (at < order.size() && order[at] != button->m_hWnd)
        ++at;
    if (at == order.size())
        return group;
    std::size_t first = at;
    while (first > 0) {
        CWnd *w = CWnd::FromHandle(order[first]);
        if (w && (w->GetStyle() & WS_GROUP))
            break;
        --first;
    }
    for (std::size_t i = first; i < order.size(); ++i) {
        CWnd *w = CWnd::FromHandle(order[i]);
        if (!w)
            continue;
        if (i > first && (w->GetStyle() & WS_GROUP))
            break;
        const DWORD type = w->GetStyle() & BS_TYPEMASK;
        if (w->Impl()->kind == WC_BUTTON && (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON))
            group.push_back(w);
    }
    return group;
}

// A check box or radio button of the handheld takes a tap anywhere in its window, not only on its box
// and the width of its text.
template <typename Base> class WholeButton : public Host<Base> {
public:
    using Host<Base>::Host;

protected:
    bool hitButton(const QPoint &pos) const override { return this->rect().contains(pos); }
};

QWidget *MakeButton(DWORD style, const QString &text, QWidget *parent) {
    const DWORD type = style & BS_TYPEMASK;
    switch (type) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE: {
        auto *b = new WholeButton<QCheckBox>(text, parent);
        b->setTristate(type == BS_3STATE || type == BS_AUTO3STATE);
        QObject::connect(b, &QCheckBox::clicked, [b] { Notify(b, BN_CLICKED); });
        return b;
    }
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: {
        auto *b = new WholeButton<QRadioButton>(text, parent);
        b->setAutoExclusive(false);
        QObject::connect(b, &QRadioButton::clicked, [b, type] {
            CWnd *self = WndOf(b);
            if (type == BS_AUTORADIOBUTTON && self) {
                for (CWnd *other : RadioGroup(self))
                    if (other != self)
                        other->SendMessage(BM_SETCHECK, BST_UNCHECKED, 0);
                self->SendMessage(BM_SETCHECK, BST_CHECKED, 0);
            }
            Notify(b, BN_CLICKED);
        });
        return b;
    }
    case BS_GROUPBOX:
        return new Host<QGroupBox>(text, parent);
    default: {
        auto *b = new Host<QPushButton>(text, parent);
        // Owner-drawn buttons may follow a pointer that hovers (a mouse on the desktop).
        b->setMouseTracking(true);
        b->setAutoDefault(false);
        b->setDefault(type == BS_DEFPUSHBUTTON);
        QObject::connect(b, &QPushButton::clicked, [b] { Notify(b, BN_CLICKED); });
        return b;
    }
    }
}

QWidget *MakeEdit(DWORD style, const QString &text, QWidget *parent) {
    if (style & ES_MULTILINE) {
        auto *e = new Host<QPlainTextEdit>(parent);
        e->setPlainText(text);
        e->setReadOnly(style & ES_READONLY);
        QObject::connect(e, &QPlainTextEdit::textChanged, [e] { Notify(e, EN_CHANGE); });
        return e;
    }
    auto *e = new Host<QLineEdit>(text, parent);
    e->setReadOnly(style & ES_READONLY);
    if (style & ES_PASSWORD)
        e->setEchoMode(QLineEdit::Password);
    if (style & ES_NUMBER)
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
    e->setAlignment((style & ES_CENTER)  ? Qt::AlignHCenter
                    : (style & ES_RIGHT) ? Qt::AlignRight
                                         : Qt::AlignLeft);
    if (style & ES_UPPERCASE)
        QObject::connect(e, &QLineEdit::textEdited, [e](const QString &t) {
            if (t != t.toUpper()) {
                const int at = e->cursorPosition();
                e->setText(t.toUpper());
                e->setCursorPosition(at);
            }
        });
    QObject::connect(e, &QLineEdit::textChanged, [e] { Notify(e, EN_CHANGE); });
    return e;
}

// A static's label. Qt's label lays its text out through a text document of its own whenever the label
// can take the focus, and a static without a tab stop takes it on a tap. The text shows the same either
// way, so the label is polished and given its texts as one that takes no focus, and Qt draws them
// directly, until the label first has the focus: from then on it keeps the document Qt makes then.
//
// A word-wrapped static breaks its lines between words, and a path has none: a path too long for one line
// would run past the right edge and be cut. The label is given its text with a zero-width break after
// each path separator, so such a path wraps there as a handheld's static wraps a long word; the window
// text stays the text as set.
class StaticLabel : public Host<QLabel> {
public:
    using Host<QLabel>::Host;

    void SetText(const QString &text) {
        m_text = text;
        QString shown = text;
        if (wordWrap()) {
            shown.replace(QLatin1Char('\\'), QStringLiteral("\\\u200B"));
            shown.replace(QLatin1Char('/'), QStringLiteral("/\u200B"));
        }
        AsUnfocusable([&] { setText(shown); });
    }
    const QString &Text() const { return m_text; }

protected:
    bool event(QEvent *e) override {
        if (e->type() == QEvent::FocusIn)
            m_hadFocus = true;
        if (e->type() != QEvent::Polish)
            return Host<QLabel>::event(e);
        bool handled = false;
        AsUnfocusable([&] { handled = Host<QLabel>::event(e); });
        return handled;
    }

private:
    template <typename F> void AsUnfocusable(F &&run) {
        const Qt::FocusPolicy policy = focusPolicy();
        if (m_hadFocus || policy == Qt::NoFocus) {
            run();
            return;
        }
        setFocusPolicy(Qt::NoFocus);
        run();
        setFocusPolicy(policy);
    }

    bool m_hadFocus = false;
    QString m_text;
};

QWidget *MakeStatic(DWORD style, const QString &text, QWidget *parent) {
    auto *l = new StaticLabel(parent);
    l->setTextFormat(Qt::PlainText);
    const DWORD type = style & SS_TYPEMASK;
    switch (type) {
    case SS_BLACKFRAME:
        l->setFrameStyle(QFrame::Box | QFrame::Plain);
        break;
    case SS_ETCHEDFRAME:
        l->setFrameStyle(QFrame::Box | QFrame::Sunken);
        break;
    case SS_BLACKRECT:
        l->setAutoFillBackground(true);
        l->setStyleSheet(QStringLiteral("background: black"));
        break;
    case SS_ICON:
    case SS_BITMAP:
        l->setAlignment((style & SS_CENTERIMAGE) ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop);
        break;
    default:
        l->setWordWrap(true);
        l->SetText(text);
        l->setAlignment(Qt::AlignTop | (type == SS_CENTER  ? Qt::AlignHCenter
                                        : type == SS_RIGHT ? Qt::AlignRight
                                                           : Qt::AlignLeft));
        break;
    }
    if (style & SS_SUNKEN)
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return l;
}

// A combo box whose dropped-down list stays on the program's screen: below the box where it fits, else
// above it, else on the side with more room and only as tall as that room (the list then scrolls).
class ScreenComboBox : public Host<QComboBox> {
public:
    using Host<QComboBox>::Host;

    void showPopup() override {
        QComboBox::showPopup();
        QWidget *list = view() ? view()->window() : nullptr;
        const QRect screen = PopupScreenOf(this);
        if (!list || list == window() || screen.isEmpty())
            return;
        const QRect shown = list->geometry();
        const QRect box(mapToGlobal(QPoint(0, 0)), size());
        const int below = screen.bottom() - box.bottom(), above = box.top() - screen.top();
        const int height = std::min(shown.height(), std::max(below, above));
        const int y = height <= below ? box.bottom() + 1 : box.top() - height;
        const int x = std::max(screen.left(), std::min(shown.x(), screen.right() + 1 - shown.width()));
        list->setGeometry(x, y, shown.width(), height);
        // A list cut to the room there scrolls; the chosen entry stays in view.
        if (height < shown.height())
            view()->scrollTo(view()->currentIndex());
    }
};

QWidget *MakeCombo(DWORD style, QWidget *parent) {
    auto *c = new ScreenComboBox(parent);
    const DWORD type = style & 0x3;
    c->setEditable(type == CBS_DROPDOWN || type == CBS_SIMPLE);
    c->setInsertPolicy(QComboBox::NoInsert);
    if (style & CBS_DISABLENOSCROLL)
        c->view()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QObject::connect(c, &QComboBox::activated, [c] { Notify(c, CBN_SELCHANGE); });
    if (c->lineEdit())
        QObject::connect(c->lineEdit(), &QLineEdit::textEdited, [c] { Notify(c, CBN_EDITCHANGE); });
    return c;
}

QWidget *MakeListBox(DWORD style, QWidget *parent) {
    auto *l = new Host<QListWidget>(parent);
    l->setSelectionMode((style & LBS_MULTIPLESEL)   ? QAbstractItemView::MultiSelection
                        : (style & LBS_EXTENDEDSEL) ? QAbstractItemView::ExtendedSelection
                                                    : QAbstractItemView::SingleSelection);
    if (style & LBS_SORT)
        l->setSortingEnabled(true);
    QObject::connect(l, &QListWidget::itemSelectionChanged, [l] { Notify(l, LBN_SELCHANGE); });
    QObject::connect(l, &QListWidget::itemDoubleClicked, [l] { Notify(l, LBN_DBLCLK); });
    return l;
}

void NotifyListRow(QTreeView *t, UINT code, int row, int column, UINT newState) {
    WindowImpl *impl = ImplOf(t);
    if (!impl)
        return;
    NMLISTVIEW nm{};
    nm.hdr.code = code;
    nm.iItem = row;
    nm.iSubItem = column;
    nm.uNewState = newState;
    nm.uChanged = LVIF_STATE;
    impl->NotifyParent(nm.hdr);
}

void NotifyList(QTreeWidget *t, UINT code, QTreeWidgetItem *item, int column, UINT newState) {
    NotifyListRow(t, code, item ? t->indexOfTopLevelItem(item) : -1, column, newState);
}

// The list's scroll request as the window gets it: WM_VSCROLL or WM_HSCROLL with the SB_ code and the
// position, sent to the list itself before its view moves (the list scrolls as usual afterwards). A drag
// of the bar's thumb or the wheel is SB_THUMBTRACK.
void SendScrollRequest(QAbstractItemView *t, UINT message, QScrollBar *bar, int action) {
    constexpr std::pair<int, UINT> kCodes[] = {{QAbstractSlider::SliderSingleStepSub, SB_LINEUP},
                                               {QAbstractSlider::SliderSingleStepAdd, SB_LINEDOWN},
                                               {QAbstractSlider::SliderPageStepSub, SB_PAGEUP},
                                               {QAbstractSlider::SliderPageStepAdd, SB_PAGEDOWN},
                                               {QAbstractSlider::SliderToMinimum, SB_TOP},
                                               {QAbstractSlider::SliderToMaximum, SB_BOTTOM}};
    UINT code = SB_THUMBTRACK;
    for (const auto &[slider, sb] : kCodes)
        if (slider == action)
            code = sb;
    if (CWnd *self = WndOf(t))
        self->SendMessage(message, MAKEWPARAM(code, std::max(0, bar->sliderPosition())), 0);
}

void SetUpListView(QTreeView *t, DWORD style) {
    // A scroll by the surveyor (the bars, the wheel), not one the program asks for, tells the list.
    for (auto [bar, message] :
         {std::pair{t->verticalScrollBar(), WM_VSCROLL}, std::pair{t->horizontalScrollBar(), WM_HSCROLL}})
        QObject::connect(
            bar, &QAbstractSlider::actionTriggered, t,
            [t, bar = bar, message = message](int action) { SendScrollRequest(t, message, bar, action); });
    t->setRootIsDecorated(false);
    t->setUniformRowHeights(true);
    t->setHeaderHidden(style & LVS_NOCOLUMNHEADER);
    t->header()->setStretchLastSection(false);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode((style & LVS_SINGLESEL) ? QAbstractItemView::SingleSelection
                                                : QAbstractItemView::ExtendedSelection);
}

// A list whose rows live with its parent: the view asks for the rows it draws.
QWidget *MakeOwnerDataListView(DWORD style, QWidget *parent) {
    auto *t = new Host<QTreeView>(parent);
    t->setModel(new OwnerDataModel(t));
    SetUpListView(t, style);
    QObject::connect(t, &QTreeView::clicked,
                     [t](const QModelIndex &at) { NotifyListRow(t, NM_CLICK, at.row(), at.column(), 0); });
    QObject::connect(t, &QTreeView::doubleClicked,
                     [t](const QModelIndex &at) { NotifyListRow(t, NM_DBLCLK, at.row(), at.column(), 0); });
    QObject::connect(t->selectionModel(), &QItemSelectionModel::currentChanged, [t](const QModelIndex &at) {
        NotifyListRow(t, LVN_ITEMCHANGED, at.isValid() ? at.row() : -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    });
    return t;
}

QWidget *MakeListView(DWORD style, QWidget *parent) {
    if (style & LVS_OWNERDATA)
        return MakeOwnerDataListView(style, parent);
    auto *t = new Host<QTreeWidget>(parent);
    SetUpListView(t, style);
    t->setColumnCount(0);
    QObject::connect(t, &QTreeWidget::itemClicked,
                     [t](QTreeWidgetItem *item, int column) { NotifyList(t, NM_CLICK, item, column, 0); });
    QObject::connect(t, &QTreeWidget::itemDoubleClicked,
                     [t](QTreeWidgetItem *item, int column) { NotifyList(t, NM_DBLCLK, item, column, 0); });
    QObject::connect(t, &QTreeWidget::currentItemChanged, [t](QTreeWidgetItem *item) {
        NotifyList(t, LVN_ITEMCHANGED, item, 0, LVIS_SELECTED | LVIS_FOCUSED);
    });
    QObject::connect(t, &QTreeWidget::itemChanged, [t](QTreeWidgetItem *item) {
        NotifyList(t, LVN_ITEMCHANGED, item, 0, item->checkState(0) == Qt::Checked ? 0x2000u : 0x1000u);
    });
    return t;
}

QWidget *MakeTreeView(QWidget *parent) {
    auto *t = new Host<QTreeWidget>(parent);
    t->setHeaderHidden(true);
    t->setColumnCount(1);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    auto notify = [t](UINT code, QTreeWidgetItem *item, QTreeWidgetItem *old, UINT action) {
        WindowImpl *impl = ImplOf(t);
        if (!impl)
            return;
        NMTREEVIEW nm{};
        nm.hdr.code = code;
        nm.action = action;
        nm.itemNew.hItem = reinterpret_cast<HTREEITEM>(item);
        nm.itemNew.mask = TVIF_HANDLE | TVIF_STATE | TVIF_PARAM;
        nm.itemNew.state = item && item->isExpanded() ? TVIS_EXPANDED : 0;
        nm.itemNew.lParam = item ? LPARAM(item->data(0, Qt::UserRole).toLongLong()) : 0;
        nm.itemOld.hItem = reinterpret_cast<HTREEITEM>(old);
        impl->NotifyParent(nm.hdr);
    };
    QObject::connect(t, &QTreeWidget::currentItemChanged,
                     [notify](QTreeWidgetItem *item, QTreeWidgetItem *old) {
                         notify(TVN_SELCHANGED, item, old, TVC_UNKNOWN);
                     });
    QObject::connect(t, &QTreeWidget::itemExpanded, [t, notify](QTreeWidgetItem *item) {
        if (!t->property("expanding").toBool())
            notify(TVN_ITEMEXPANDING, item, nullptr, TVE_EXPAND);
        notify(TVN_ITEMEXPANDED, item, nullptr, TVE_EXPAND);
    });
    QObject::connect(t, &QTreeWidget::itemCollapsed, [t, notify](QTreeWidgetItem *item) {
        if (!t->property("expanding").toBool())
            notify(TVN_ITEMEXPANDING, item, nullptr, TVE_COLLAPSE);
        notify(TVN_ITEMEXPANDED, item, nullptr, TVE_COLLAPSE);
    });
    QObject::connect(t, &QTreeWidget::itemClicked,
                     [notify](QTreeWidgetItem *item) { notify(NM_CLICK, item, nullptr, TVC_BYMOUSE); });
    QObject::connect(t, &QTreeWidget::itemDoubleClicked,
                     [notify](QTreeWidgetItem *item) { notify(NM_DBLCLK, item, nullptr, TVC_BYMOUSE); });
    return t;
}

// A tab control holds its pages below the row of tabs, so it is often taller than wide; the style would then
// place the scroll buttons as for a vertical bar (at the bottom) and scroll tab 0 out of sight. The buttons
// go at the right end of the tab row instead, as on the handheld.
class TabRowStyle : public QProxyStyle {
public:
    QRect subElementRect(SubElement element, const QStyleOption *option,
                         const QWidget *widget) const override {
        const auto *bar = qobject_cast<const QTabBar *>(widget);
        if (bar && option && bar->count() > 0 &&
            (element == SE_TabBarScrollLeftButton || element == SE_TabBarScrollRightButton)) {
            QStyleOption row(*option);
            row.rect.setHeight(std::min(option->rect.height(), bar->tabRect(0).height()));
            return QProxyStyle::subElementRect(element, &row, widget);
        }
        return QProxyStyle::subElementRect(element, option, widget);
    }
};

QWidget *MakeTab(QWidget *parent) {
    auto *t = new Host<QTabBar>(parent);
    auto *style = new TabRowStyle;
    style->setParent(t);
    t->setStyle(style);
    t->setExpanding(false);
    t->setDrawBase(true);
    QObject::connect(t, &QTabBar::currentChanged, [t] {
        WindowImpl *impl = ImplOf(t);
        if (!impl)
            return;
        NMHDR hdr{nullptr, 0, TCN_SELCHANGE};
        impl->NotifyParent(hdr);
    });
    return t;
}

QWidget *MakeSpin(DWORD style, QWidget *parent) {
    auto *w = new Host<QWidget>(parent);
    auto *layout = new QBoxLayout((style & UDS_HORZ) ? QBoxLayout::RightToLeft : QBoxLayout::TopToBottom, w);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int delta : {1, -1}) {
        auto *arrow = new QToolButton(w);
        arrow->setArrowType((style & UDS_HORZ) ? (delta > 0 ? Qt::RightArrow : Qt::LeftArrow)
                                               : (delta > 0 ? Qt::UpArrow : Qt::DownArrow));
        arrow->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        arrow->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(arrow);
        QObject::connect(arrow, &QToolButton::clicked, [w, delta] {
            if (auto *spin = dynamic_cast<CSpinButtonCtrl *>(WndOf(w)))
                spin->Step(delta);
        });
    }
    return w;
}

} // namespace

void SetLabelText(QLabel *label, const QString &text) {
    if (auto *stat = dynamic_cast<StaticLabel *>(label))
        stat->SetText(text);
    else
        label->setText(text);
}

QString LabelText(const QLabel *label) {
    if (const auto *stat = dynamic_cast<const StaticLabel *>(label))
        return stat->Text();
    return label->text();
}

QWidget *MakeWidget(const std::wstring &kind, DWORD style, const CString &text, QWidget *parent) {
    const QString t = ToQString(text);
    QWidget *w = nullptr;
    if (kind == WC_BUTTON)
        w = MakeButton(style, t, parent);
    else if (kind == WC_EDIT)
        w = MakeEdit(style, t, parent);
    else if (kind == WC_STATIC)
        w = MakeStatic(style, t, parent);
    else if (kind == WC_COMBOBOX)
        w = MakeCombo(style, parent);
    else if (kind == WC_LISTBOX)
        w = MakeListBox(style, parent);
    else if (kind == WC_LISTVIEW)
        w = MakeListView(style, parent);
    else if (kind == WC_TREEVIEW)
        w = MakeTreeView(parent);
    else if (kind == WC_TABCONTROL)
        w = MakeTab(parent);
    else if (kind == PROGRESS_CLASS) {
        auto *p = new Host<QProgressBar>(parent);
        p->setTextVisible(false);
        p->setRange(0, 100);
        p->setValue(0);
        w = p;
    } else if (kind == UPDOWN_CLASS)
        w = MakeSpin(style, parent);
    else if (kind.empty())
        w = new Host<QWidget>(parent);
    if (w && !(style & WS_TABSTOP) && kind != WC_EDIT && kind != WC_COMBOBOX)
        w->setFocusPolicy(kind.empty() ? Qt::NoFocus : Qt::ClickFocus);
    return w;
}

std::unique_ptr<CWnd> MakeWrapper(const std::wstring &kind, DWORD) {
    if (kind == WC_BUTTON)
        return std::make_unique<CButton>();
    if (kind == WC_EDIT)
        return std::make_unique<CEdit>();
    if (kind == WC_STATIC)
        return std::make_unique<CStatic>();
    if (kind == WC_COMBOBOX)
        return std::make_unique<CComboBox>();
    if (kind == WC_LISTBOX)
        return std::make_unique<CListBox>();
    if (kind == WC_LISTVIEW)
        return std::make_unique<CListCtrl>();
    if (kind == WC_TREEVIEW)
        return std::make_unique<CTreeCtrl>();
    if (kind == WC_TABCONTROL)
        return std::make_unique<CTabCtrl>();
    if (kind == PROGRESS_CLASS)
        return std::make_unique<CProgressCtrl>();
    if (kind == UPDOWN_CLASS)
        return std::make_unique<CSpinButtonCtrl>();
    return std::make_unique<CWnd>();
}

int ComboEditHeight() {
    return ComboHeight;
}

} // namespace platform::detail
