// How a point list of Korvel's libraries looks to the surveyor: the row under the stylus shown, columns
// that move when their header is dragged, whole rows chosen, and the small pictures of strip 131.
#pragma once

#include "platform/ui/CImageList.h"
#include "platform/ui/CListCtrl.h"

#include <gtest/gtest.h>

namespace korvel_test {

struct PointListLooks {
    DWORD styles = 0;
    int pictureSize = 0;
    int order[2] = {}; // the columns shown first and second

    static PointListLooks Of(CListCtrl &list) {
        PointListLooks looks;
        looks.styles = list.GetExtendedStyle();
        if (CImageList *pictures = list.GetImageList(LVSIL_SMALL))
            looks.pictureSize = pictures->GetImageSize().cx;
        list.GetColumnOrderArray(looks.order, 2);
        return looks;
    }

    // As the libraries show their lists, with the first column dragged past the second.
    void ExpectWithTheFirstColumnDraggedPastTheSecond() const {
        EXPECT_TRUE(styles & LVS_EX_HEADERDRAGDROP);
        EXPECT_TRUE(styles & LVS_EX_TRACKSELECT);
        EXPECT_TRUE(styles & LVS_EX_FULLROWSELECT);
        EXPECT_EQ(pictureSize, 16);
        EXPECT_EQ(order[0], 1);
        EXPECT_EQ(order[1], 0);
    }
};

} // namespace korvel_test
