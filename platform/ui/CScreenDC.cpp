/*
 * Draws on a picture of a window instead of on the screen itself. The constructor grabs the
 * window, makes the picture the DC's surface and shows it in a child widget on top; both share one
 * image, so drawing appears at the next repaint.
 */
#include "platform/ui/CScreenDC.h"

#include "platform/ui/QtGdi.h"
#include "platform/ui/QtWindow.h"

#include <QPainter>
#include <QPixmap>

namespace {

// The picture of the window with the drawing on it, laid over the window.
class OverlayWidget : public QWidget {
public:
    OverlayWidget(QWidget *parent, std::shared_ptr<QImage> image)
        : QWidget(parent), m_image(std::move(image)) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.drawImage(0, 0, *m_image);
    }

private:
    std::shared_ptr<QImage> m_image;
};

} // namespace

struct CScreenDC::Overlay {
    QPointer<OverlayWidget> widget;
};

CScreenDC::CScreenDC(CWnd *over) : m_overlay(std::make_unique<Overlay>()) {
    QWidget *w = over && over->Impl() ? over->Impl()->widget.data() : nullptr;
    if (!w)
        return;
    auto image = std::make_shared<QImage>(
        w->grab().toImage().scaled(w->size()).convertToFormat(platform::gdi::SurfaceFormat));
    AttachSurface(image);
    CRect window;
    over->GetWindowRect(window);
    // Maps screen to picture coordinates: with the window's left edge at 100, x = 130 lands on
    // pixel 30.
    SetViewportOrg(-window.left, -window.top);
    m_overlay->widget = new OverlayWidget(w, image);
    m_overlay->widget->setGeometry(w->rect());
    m_overlay->widget->show();
    m_overlay->widget->raise();
}

CScreenDC::~CScreenDC() {
    delete m_overlay->widget.data();
}

void CScreenDC::Flush() {
    // repaint paints at once, whereas update would wait for the event loop.
    if (m_overlay->widget)
        m_overlay->widget->repaint();
}
