// A list of equally sized small pictures for list views, trees and buttons.
#pragma once

#include "platform/ui/Gdi.h"
#include "platform/ui/WinMessages.h"

#include <memory>

namespace platform::gdi {
struct ImageList;
}
using HIMAGELIST = platform::gdi::ImageList *;

class CBitmap;
class CDC;

constexpr UINT ILC_COLOR = 0x0000;
constexpr UINT ILC_MASK = 0x0001;
constexpr UINT ILC_COLOR16 = 0x0010;
constexpr UINT ILC_COLOR24 = 0x0018;
constexpr UINT ILD_NORMAL = 0x0000;
constexpr UINT ILD_TRANSPARENT = 0x0001;

class CImageList {
public:
    CImageList() = default;
    ~CImageList();
    CImageList(const CImageList &) = delete;
    CImageList &operator=(const CImageList &) = delete;

    BOOL Create(int cx, int cy, UINT flags, int initial, int grow);
    BOOL DeleteImageList();
    // Adds an icon, or a strip of images cut from a bitmap (pixels of the mask colour transparent);
    // returns the index of the first image added, -1 on failure.
    int Add(HICON icon);
    int Add(CBitmap *bitmap, COLORREF mask);
    BOOL Remove(int index);
    int GetImageCount() const;
    SIZE GetImageSize() const;
    BOOL Draw(CDC *dc, int index, POINT at, UINT style);
    // Uses a list that this object does not own (the system's small icons); Detach gives it back.
    BOOL Attach(HIMAGELIST list);
    HIMAGELIST Detach();
    HIMAGELIST GetSafeHandle() const { return m_list; }
    operator HIMAGELIST() const { return m_list; }

private:
    HIMAGELIST m_list = nullptr;
    bool m_owned = false;
};

namespace platform {
// The system's small icons (16 × 16): index 0 a file, index 1 a folder. Lives for the whole run.
HIMAGELIST SystemSmallImageList();
} // namespace platform
