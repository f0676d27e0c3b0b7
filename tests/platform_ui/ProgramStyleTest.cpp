/*
 * Compares the toolbar-extension icon of the program's style, pixel by pixel, with the one a fresh
 * Fusion style gives. One test asks the styles for the icon directly; the other takes it from the
 * button of a real menu bar squeezed too narrow, so it also covers the way Qt itself fetches the
 * icon. Both start the offscreen application first, since pixmaps and widgets need a QApplication.
 */
#include "platform/ui/ProgramStyle.h"
#include "platform/testing/ui/OffscreenApp.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QMenuBar>
#include <QPixmap>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The menu bar's overflow button must look exactly as Qt's own style draws it: every size, mode and state
// the icon can be asked for gives the same pixels, left to right and right to left.
TEST(ProgramStyle, OverflowIconHasQtsOwnPixels) {
    platform::testing::EnsureOffscreenApp();
    // A separate Fusion instance, owned here, is the reference; create returns null when there is
    // no such style, hence the assert before its use.
    const std::unique_ptr<QStyle> qtStyle(QStyleFactory::create(QStringLiteral("fusion")));
    const std::unique_ptr<QStyle> ours(platform::NewProgramStyle());
    ASSERT_TRUE(qtStyle);
    for (Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        QStyleOption option;
        option.direction = direction;
        const QIcon expected =
            qtStyle->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &option, nullptr);
        // Both the newly made style and the one installed in the application are held to the
        // reference.
        for (const QIcon &icon :
             {ours->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &option, nullptr),
              QApplication::style()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &option,
                                                  nullptr)}) {
            ASSERT_FALSE(icon.isNull());
            EXPECT_EQ(icon.availableSizes(), expected.availableSizes());
            for (int size : {5, 8, 10, 12, 16, 20, 24, 32, 48})
                for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected})
                    for (QIcon::State state : {QIcon::Off, QIcon::On}) {
                        SCOPED_TRACE(testing::Message() << "size " << size << " mode " << mode << " state "
                                                        << state << " direction " << direction);
                        const QImage want = expected.pixmap(QSize(size, size), mode, state).toImage();
                        const QImage got = icon.pixmap(QSize(size, size), mode, state).toImage();
                        // Two null images compare equal, so without this a pair of empty
                        // renderings would pass.
                        ASSERT_FALSE(want.isNull());
                        // QImage equality also looks at the format, so both sides are first
                        // brought to the same one.
                        EXPECT_EQ(got.convertToFormat(QImage::Format_ARGB32),
                                  want.convertToFormat(QImage::Format_ARGB32));
                    }
        }
    }
}

// A menu bar too narrow for its menus shows the overflow button with that icon.
TEST(ProgramStyle, NarrowMenuBarShowsTheOverflowButtonAsQtDrawsIt) {
    platform::testing::EnsureOffscreenApp();
    const std::unique_ptr<QStyle> qtStyle(QStyleFactory::create(QStringLiteral("fusion")));
    QMenuBar bar;
    for (const char *title : {"文件", "编辑", "视图", "测量", "计算", "工具", "设置", "帮助"})
        bar.addMenu(QString::fromUtf8(title));
    bar.resize(120, bar.sizeHint().height());
    bar.show();
    QApplication::processEvents();
    // Qt makes this button along with the bar and shows it only when menus do not fit, so finding
    // it is not enough: its visibility is checked too.
    auto *overflow = bar.findChild<QToolButton *>(QStringLiteral("qt_menubar_ext_button"));
    ASSERT_TRUE(overflow);
    EXPECT_TRUE(overflow->isVisible());
    const QIcon expected = qtStyle->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, nullptr, &bar);
    const QSize size = overflow->iconSize();
    EXPECT_EQ(overflow->icon().pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32),
              expected.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32));
}

} // namespace
