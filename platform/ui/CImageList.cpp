#include "platform/ui/CImageList.h"

#include "platform/ui/CBitmap.h"
#include "platform/ui/CDC.h"
#include "platform/ui/QtGdi.h"

#include <QPainter>

using namespace platform::gdi;

namespace {

constexpr int SmallIcon = 16;

QImage FileIcon() {
    QImage img(SmallIcon, SmallIcon, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setPen(QColor(64, 64, 64));
    p.setBrush(Qt::white);
    p.drawRect(3, 1, 10, 13);
    p.drawLine(5, 5, 11, 5);
    p.drawLine(5, 8, 11, 8);
    p.drawLine(5, 11, 9, 11);
    return img;
}

QImage FolderIcon() {
    QImage img(SmallIcon, SmallIcon, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setPen(QColor(128, 96, 0));
    p.setBrush(QColor(255, 215, 64));
    p.drawRect(1, 3, 6, 3);
    p.drawRect(1, 5, 13, 9);
    return img;
}

} // namespace

namespace platform {
HIMAGELIST SystemSmallImageList() {
    static ImageList list{QSize(SmallIcon, SmallIcon), {FileIcon(), FolderIcon()}};
    return &list;
}
} // namespace platform

CImageList::~CImageList() {
    DeleteImageList();
}

BOOL CImageList::Create(int cx, int cy, UINT, int, int) {
    DeleteImageList();
    if (cx <= 0 || cy <= 0)
        return FALSE;
    m_list = new ImageList{QSize(cx, cy), {}};
    m_owned = true;
    return TRUE;
}

BOOL CImageList::DeleteImageList() {
    if (!m_list)
        return FALSE;
    if (m_owned)
        delete m_list;
    m_list = nullptr;
    m_owned = false;
    return TRUE;
}

int CImageList::Add(HICON icon) {
    if (!m_list || !icon)
        return -1;
    m_list->images.push_back(icon->image.scaled(m_list->size, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    return int(m_list->images.size()) - 1;
}

int CImageList::Add(CBitmap *bitmap, COLORREF mask) {
    if (!m_list || !bitmap || !bitmap->GetSafeHandle())
        return -1;
    const QImage &strip = *static_cast<Bitmap *>(bitmap->GetSafeHandle())->image;
    const int first = int(m_list->images.size());
    for (int x = 0; x + m_list->size.width() <= strip.width(); x += m_list->size.width()) {
        QImage one = strip.copy(x, 0, m_list->size.width(), m_list->size.height())
                         .convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < one.height(); ++y)
            for (int i = 0; i < one.width(); ++i)
                if (FromQRgb(one.pixel(i, y)) == mask)
                    one.setPixel(i, y, 0u);
        m_list->images.push_back(one);
    }
    return int(m_list->images.size()) > first ? first : -1;
}

BOOL CImageList::Remove(int index) {
    if (!m_list || !m_owned)
        return FALSE;
    if (index == -1) {
        m_list->images.clear();
        return TRUE;
    }
    if (index < 0 || index >= int(m_list->images.size()))
        return FALSE;
    m_list->images.erase(m_list->images.begin() + index);
    return TRUE;
}

int CImageList::GetImageCount() const {
    return m_list ? int(m_list->images.size()) : 0;
}

SIZE CImageList::GetImageSize() const {
    return m_list ? SIZE{m_list->size.width(), m_list->size.height()} : SIZE{0, 0};
}

BOOL CImageList::Draw(CDC *dc, int index, POINT at, UINT) {
    if (!m_list || !dc || index < 0 || index >= int(m_list->images.size()))
        return FALSE;
    Icon icon(m_list->images[std::size_t(index)]);
    return dc->DrawIcon(at.x, at.y, &icon);
}

BOOL CImageList::Attach(HIMAGELIST list) {
    DeleteImageList();
    m_list = list;
    m_owned = false;
    return list ? TRUE : FALSE;
}

HIMAGELIST CImageList::Detach() {
    HIMAGELIST list = m_list;
    m_list = nullptr;
    m_owned = false;
    return list;
}
