/*
 * Builds a row of QToolButtons and turns clicks into WM_COMMAND messages to the top-level window.
 * CreateEx makes the layout that AddButton needs, and the strip must be chosen before the buttons,
 * since each one cuts its image when it is added. At idle time UpdateButtons asks the command
 * route for the enabled and checked states. The pressed state is kept apart in Row, and is drawn
 * again wherever Qt may have released the button.
 */
#include "platform/ui/CToolBar.h"

#include "platform/StringTable.h"
#include "platform/ui/CFrameWnd.h"
#include "platform/ui/FrameResources.h"
#include "platform/ui/QtGdi.h"
#include "platform/ui/QtWindow.h"

#include <QBoxLayout>
#include <QIcon>
#include <QPixmap>
#include <QPointer>
#include <QToolButton>

#include <vector>

// The widgets belong to Qt as children of the bar's widget, so they are held by QPointer, which
// turns null when Qt deletes them.
struct CToolBar::Row {
    struct Button {
        UINT id;
        QPointer<QToolButton> widget;
        bool pressed = false;
        bool hasImage = false;
    };
    std::vector<Button> buttons;
    QPointer<QHBoxLayout> layout;
    // The bitmap strip that buttons take their images from; null when there is none.
    QImage strip;

    // Skips entries whose widget is gone, so callers can use the result's widget without testing
    // it. With duplicate ids the first one wins.
    Button *Find(UINT id) {
        for (Button &b : buttons)
            if (b.id == id && b.widget)
                return &b;
        return nullptr;
    }
};

namespace {

// The tip of a command: the text after "\n" in its string, else its prompt; empty without a string.
QString CommandTip(UINT id) {
    const wchar_t *text = platform::StringTable::Find(id);
    if (!text)
        return {};
    const QString s = QString::fromWCharArray(text);
    const int nl = s.indexOf('\n');
    return nl < 0 ? s : s.mid(nl + 1);
}

// The short label of a command: its tip, else the last two digits of its id (a button of 23 pixels
// holds no more).
QString ButtonLabel(UINT id) {
    // Without a tip, id 32805 gives "05".
    const QString tip = CommandTip(id);
    return tip.isEmpty() ? QString::number(id % 100).rightJustified(2, '0') : tip;
}

// Three images need a strip at least 48 pixels wide and 16 high.
bool StripHolds(const QImage &strip, int imageCount) {
    return !strip.isNull() && imageCount > 0 && strip.height() >= CToolBar::ImageSize &&
           strip.width() >= imageCount * CToolBar::ImageSize;
}

// Image `index` of the strip with the face colour made transparent.
QImage ButtonImage(const QImage &strip, int index) {
    // Image 2 covers x = 32 to 47. The conversion gives an alpha channel and 32-bit pixels, which
    // the QRgb access below depends on.
    QImage img = strip.copy(index * CToolBar::ImageSize, 0, CToolBar::ImageSize, CToolBar::ImageSize)
                     .convertToFormat(QImage::Format_ARGB32);
    // COLORREF and QRgb order their channels differently, so the colour is rebuilt channel by
    // channel.
    const QRgb face = qRgb(GetRValue(CToolBar::ImageFaceColour), GetGValue(CToolBar::ImageFaceColour),
                           GetBValue(CToolBar::ImageFaceColour));
    for (int y = 0; y < img.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(img.scanLine(y));
        // The alpha of the source pixel is forced to opaque for the comparison, so only its colour
        // counts; a match becomes fully transparent.
        for (int x = 0; x < img.width(); ++x)
            if ((row[x] | 0xff000000u) == face)
                row[x] = 0u;
    }
    return img;
}

// The disabled look: every drawn pixel in a grey between mid and light grey by its brightness (of a
// button image, ARGB32).
QImage GreyedImage(const QImage &img) {
    // The copy shares its pixels until scanLine detaches it, so the caller's image stays
    // unchanged.
    QImage grey = img;
    for (int y = 0; y < grey.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(grey.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            const QRgb p = row[x];
            if (qAlpha(p) == 0)
                continue;
            // Black becomes 128 and white 224, so the greys keep the order of brightness in a
            // narrow band.
            const int v = 128 + qGray(p) * 96 / 255;
            row[x] = qRgb(v, v, v);
        }
    }
    return grey;
}

QIcon ButtonIcon(const QImage &img) {
    const QPixmap normal = QPixmap::fromImage(img);
    const QPixmap disabled = QPixmap::fromImage(GreyedImage(img));
    QIcon icon;
    // Both states get the same pictures, so a checked button differs by its frame and not by its
    // image. Adding a disabled pixmap keeps Qt from generating its own.
    for (QIcon::State state : {QIcon::Off, QIcon::On}) {
        icon.addPixmap(normal, QIcon::Normal, state);
        icon.addPixmap(normal, QIcon::Active, state);
        icon.addPixmap(normal, QIcon::Selected, state);
        icon.addPixmap(disabled, QIcon::Disabled, state);
    }
    return icon;
}

} // namespace

CToolBar::CToolBar() : m_row(std::make_unique<Row>()) {}

// Defined here because unique_ptr needs the complete Row to delete it, and the header only
// declares Row.
CToolBar::~CToolBar() = default;

BOOL CToolBar::Create(CWnd *parent, DWORD style, UINT id) {
    return CreateEx(parent, TBSTYLE_FLAT, style, CRect(), id);
}

// The control style and the borders are ignored. The alignment bits are taken out of the window
// style and used only to choose the docking side, with the top as default.
BOOL CToolBar::CreateEx(CWnd *parent, DWORD, DWORD style, const CRect &, UINT id) {
    CRect client(0, 0, 0, 0);
    if (parent)
        parent->GetClientRect(&client);
    if (!CWnd::Create(nullptr, nullptr, (style & ~BarAlignMask) | WS_CHILD,
                      CRect(0, 0, client.Width(), BarHeight), parent, id))
        return FALSE;
    QWidget *w = Impl()->widget;
    auto *layout = new QHBoxLayout(w);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The stretch takes up the spare width and so keeps the buttons at the left. RowCount and
    // InsertRowWidget rely on it being the last item.
    layout->addStretch(1);
    m_row->layout = layout;
    if (auto *frame = dynamic_cast<CFrameWnd *>(parent))
        frame->DockBar(this, (style & BarAlignMask) ? style & BarAlignMask : CBRS_ALIGN_TOP);
    return TRUE;
}

BOOL CToolBar::LoadToolBar(UINT resourceId) {
    const platform::ToolBarTemplate *t = platform::FrameResources::FindToolBar(resourceId);
    if (!t)
        return FALSE;
    // Set before SetButtons, which cuts the images from it. A null strip is allowed: the buttons
    // then show labels.
    m_row->strip = platform::gdi::ResourceBitmap(resourceId);
    return SetButtons(t->buttons.data(), int(t->buttons.size()));
}

BOOL CToolBar::SetButtons(const UINT *ids, int count) {
    // Deleting a button also takes it out of the layout, while widgets that a derived bar inserted
    // stay in the row.
    for (Row::Button &b : m_row->buttons)
        delete b.widget.data();
    m_row->buttons.clear();
    int image = 0;
    // Separators create no button and use up no image: ids 10, ID_SEPARATOR, 11 take images 0 and
    // 1. Indices in GetItemID and GetItemRect therefore count buttons only.
    for (int i = 0; i < count; ++i)
        if (ids[i] != ID_SEPARATOR)
            AddButton(ids[i], nullptr, image++);
    return TRUE;
}

// Buttons already added keep their icons, as these were copied from the former strip.
BOOL CToolBar::AddBitmap(UINT bitmapId, int imageCount) {
    QImage strip = platform::gdi::ResourceBitmap(bitmapId);
    if (!StripHolds(strip, imageCount)) {
        m_row->strip = QImage();
        return FALSE;
    }
    m_row->strip = std::move(strip);
    return TRUE;
}

BOOL CToolBar::AddButton(UINT id, LPCTSTR text, int image) {
    if (!m_row->layout)
        return FALSE;
    auto *button = new QToolButton(Impl()->widget);
    // The strip must hold images 0 to image, hence the + 1: image 2 needs three images.
    const bool hasImage = image >= 0 && StripHolds(m_row->strip, image + 1);
    if (hasImage) {
        button->setIcon(ButtonIcon(ButtonImage(m_row->strip, image)));
        button->setIconSize(QSize(ImageSize, ImageSize));
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        button->setFixedWidth(ButtonWidth);
    } else {
        button->setText(text ? QString::fromWCharArray(text) : ButtonLabel(id));
        button->setMinimumWidth(ButtonWidth);
    }
    button->setToolTip(text ? QString::fromWCharArray(text) : CommandTip(id));
    button->setAutoRaise(true);
    // A tap must not take the keyboard focus from the window the user is working in.
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedHeight(BarHeight);
    // The button is the context object, so the connection ends when the button is deleted.
    QObject::connect(button, &QToolButton::clicked, button, [this, id] { ClickButton(id); });
    InsertRowWidget(RowCount(), button);
    m_row->buttons.push_back({id, button, false, hasImage});
    return TRUE;
}

BOOL CToolBar::HasButtonImage(UINT id) const {
    Row::Button *b = m_row->Find(id);
    return b && b->hasImage ? TRUE : FALSE;
}

QWidget *CToolBar::GetButtonWidget(UINT id) const {
    Row::Button *b = m_row->Find(id);
    return b ? b->widget.data() : nullptr;
}

void CToolBar::InsertRowWidget(int position, QWidget *widget) {
    if (!m_row->layout)
        return;
    // The stretch at the end stays last.
    const int last = m_row->layout->count() - 1;
    // With three widgets and the stretch, count is 4 and last is 3, so the largest allowed
    // position is just before the stretch.
    m_row->layout->insertWidget(std::clamp(position, 0, last), widget);
}

// Counts the widgets of derived bars too, unlike GetCount, which counts buttons.
int CToolBar::RowCount() const {
    return m_row->layout ? m_row->layout->count() - 1 : 0;
}

int CToolBar::GetCount() const {
    return int(m_row->buttons.size());
}

UINT CToolBar::GetItemID(int index) const {
    return index >= 0 && index < GetCount() ? m_row->buttons[size_t(index)].id : ID_SEPARATOR;
}

void CToolBar::GetItemRect(int index, LPRECT rect) const {
    if (!rect)
        return;
    *rect = RECT{0, 0, 0, 0};
    if (index < 0 || size_t(index) >= m_row->buttons.size())
        return;
    QWidget *button = m_row->buttons[size_t(index)].widget.data();
    QWidget *bar = Impl() ? Impl()->widget.data() : nullptr;
    if (!button || !bar)
        return;
    const QPoint at = button->mapTo(bar, QPoint(0, 0));
    *rect = RECT{at.x(), at.y(), at.x() + button->width(), at.y() + button->height()};
}

int CToolBar::CommandToIndex(UINT id) const {
    for (size_t i = 0; i < m_row->buttons.size(); ++i)
        if (m_row->buttons[i].id == id)
            return int(i);
    return -1;
}

BOOL CToolBar::PressButton(UINT id, BOOL press) {
    Row::Button *b = m_row->Find(id);
    if (!b)
        return FALSE;
    // Qt's own down state is lost on a mouse release, so the wish is stored as well as drawn.
    b->pressed = press != FALSE;
    b->widget->setDown(b->pressed);
    return TRUE;
}

BOOL CToolBar::IsButtonPressed(UINT id) const {
    Row::Button *b = m_row->Find(id);
    return b && b->pressed ? TRUE : FALSE;
}

BOOL CToolBar::EnableButton(UINT id, BOOL enable) {
    Row::Button *b = m_row->Find(id);
    if (!b)
        return FALSE;
    b->widget->setEnabled(enable != FALSE);
    return TRUE;
}

BOOL CToolBar::IsButtonEnabled(UINT id) const {
    Row::Button *b = m_row->Find(id);
    return b && b->widget->isEnabled() ? TRUE : FALSE;
}

BOOL CToolBar::CheckButton(UINT id, BOOL check) {
    Row::Button *b = m_row->Find(id);
    if (!b)
        return FALSE;
    // Qt ignores setChecked on a button that is not checkable, so this must come first.
    b->widget->setCheckable(true);
    b->widget->setChecked(check != FALSE);
    return TRUE;
}

BOOL CToolBar::IsButtonChecked(UINT id) const {
    Row::Button *b = m_row->Find(id);
    return b && b->widget->isChecked() ? TRUE : FALSE;
}

BOOL CToolBar::ClickButton(UINT id) {
    Row::Button *b = m_row->Find(id);
    if (!b || !b->widget->isEnabled())
        return FALSE;
    // Qt has already released the button when it signals a click. This is done before the message
    // is sent, because the command's handler may rebuild the buttons and leave b dangling.
    if (b->pressed)
        b->widget->setDown(true);
    if (CWnd *target = CommandTarget())
        target->SendMessage(WM_COMMAND, MAKEWPARAM(int(id), BN_CLICKED), 0);
    return TRUE;
}

// Climbs to the topmost parent, so a bar inside a rebar or a nested window still reaches the main
// window; null for a bar without a parent.
CWnd *CToolBar::CommandTarget() const {
    CWnd *top = GetParent();
    while (top && top->GetParent())
        top = top->GetParent();
    return top;
}

void CToolBar::UpdateButtons(CCmdTarget *route) {
    for (Row::Button &b : m_row->buttons) {
        if (!b.widget)
            continue;
        CCmdUI ui;
        ui.m_nID = b.id;
        // Starts from the present state, so a handler that leaves the check alone changes nothing.
        ui.check = b.widget->isChecked() ? 1 : 0;
        ui.DoUpdate(route);
        b.widget->setEnabled(ui.enabled);
        // A plain push button becomes checkable only once a handler checks it. After that it stays
        // checkable, so a later 0 can clear it.
        if (ui.check != 0 || b.widget->isCheckable()) {
            b.widget->setCheckable(true);
            b.widget->setChecked(ui.check != 0);
        }
        // Disabling a button makes Qt release it, so the pressed look is put back.
        if (b.pressed)
            b.widget->setDown(true);
    }
}

LRESULT CToolBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    const UINT id = UINT(wParam);
    // Only the low word of lParam carries the flag.
    const BOOL on = LOWORD(std::uintptr_t(lParam)) != 0;
    switch (message) {
    case TB_ENABLEBUTTON:
        return EnableButton(id, on);
    case TB_CHECKBUTTON:
        return CheckButton(id, on);
    case TB_PRESSBUTTON:
        return PressButton(id, on);
    case TB_ISBUTTONENABLED:
        return IsButtonEnabled(id);
    case TB_ISBUTTONCHECKED:
        return IsButtonChecked(id);
    case TB_ISBUTTONPRESSED:
        return IsButtonPressed(id);
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}

BOOL CToolBar::OnCommand(WPARAM wParam, LPARAM lParam) {
    CWnd *target = CommandTarget();
    if (!target)
        return FALSE;
    // The message counts as handled once there is a target, whatever the target returns.
    target->SendMessage(WM_COMMAND, wParam, lParam);
    return TRUE;
}
