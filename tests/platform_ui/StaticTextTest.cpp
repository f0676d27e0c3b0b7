#include "platform/testing/ui/OffscreenApp.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/CStatic.h"
#include "platform/ui/QtWindow.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

class StaticText : public ::testing::Test {
protected:
    void SetUp() override {
        platform::testing::EnsureOffscreenApp();
        parent.Create(nullptr, L"", WS_VISIBLE, CRect(0, 0, 240, 320), nullptr, 0);
    }
    QWidget *ParentWidget() { return parent.Impl()->widget.data(); }
    CWnd parent;
};

// The label Qt draws for a static's text as a label that takes the focus on a tap, beside the static.
std::unique_ptr<QLabel> ReferenceLabel(QWidget *parent, const QString &text, Qt::Alignment align,
                                       const QRect &geometry) {
    auto label = std::make_unique<QLabel>(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignTop | align);
    label->setFocusPolicy(Qt::ClickFocus);
    label->setGeometry(geometry);
    label->show();
    return label;
}

QImage Shot(QWidget *w) {
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A static's text shows exactly as Qt's label of the same text, alignment and font draws it: short and
// wrapped texts, Chinese and Latin, every alignment, a text set later, a bigger font, and after a tap
// has given the static the focus.
TEST_F(StaticText, ShowsItsTextAsQtsLabelDrawsIt) {
    const struct {
        const wchar_t *text;
        DWORD style;
        Qt::Alignment align;
        int width, height;
    } cases[] = {
        {L"点名:", SS_LEFT, Qt::AlignLeft, 60, 16},
        {L"PDOP:", SS_LEFT, Qt::AlignLeft, 60, 16},
        {L"状态: 搜索完毕", SS_CENTER, Qt::AlignHCenter, 120, 16},
        {L"HRMS: 0.012", SS_RIGHT, Qt::AlignRight, 120, 16},
        {L"请先打开或新建一个工程文件, 然后再进行测量 (press OK to go on)", SS_LEFT, Qt::AlignLeft, 110, 80},
        {L"Line one\r\nLine two, which is a long one and wraps", SS_CENTER, Qt::AlignHCenter, 100, 80},
        {L"", SS_LEFT, Qt::AlignLeft, 40, 16},
    };
    for (const auto &c : cases) {
        for (int pointSize : {0, 14}) {
            SCOPED_TRACE(testing::Message()
                         << QString::fromWCharArray(c.text).toStdString() << " size " << pointSize);
            CStatic stat;
            ASSERT_TRUE(stat.Create(c.text, WS_CHILD | WS_VISIBLE | c.style, CRect(0, 0, c.width, c.height),
                                    &parent, 100));
            QWidget *w = stat.Impl()->widget.data();
            if (pointSize) {
                QFont f = w->font();
                f.setPointSize(pointSize);
                w->setFont(f);
            }
            const QRect geometry(0, c.height + 10, c.width, c.height);
            auto ref = ReferenceLabel(ParentWidget(), QString::fromWCharArray(c.text), c.align, geometry);
            ref->setFont(w->font());
            platform::testing::ProcessEvents();
            EXPECT_EQ(Shot(w), Shot(ref.get()));

            stat.SetWindowText(L"HRMS: 0.034 米");
            ref->setText(QStringLiteral("HRMS: 0.034 米"));
            platform::testing::ProcessEvents();
            EXPECT_EQ(Shot(w), Shot(ref.get()));

            QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(2, 2));
            QTest::mouseClick(ref.get(), Qt::LeftButton, {}, QPoint(2, 2));
            platform::testing::ProcessEvents();
            EXPECT_EQ(Shot(w), Shot(ref.get()));
            stat.SetWindowText(c.text);
            ref->setText(QString::fromWCharArray(c.text));
            platform::testing::ProcessEvents();
            EXPECT_EQ(Shot(w), Shot(ref.get()));
        }
    }
}

// A tap on a static without a tab stop takes the focus from the edit; a static
// with a tab stop, or a disabled one, leaves it where it is. Code moving the focus still reaches any.
TEST_F(StaticText, TapTakesTheFocusAsBefore) {
    CEdit edit;
    ASSERT_TRUE(
        edit.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER, CRect(0, 0, 100, 20), &parent, 200));
    CStatic plain, tabStop, disabled;
    ASSERT_TRUE(plain.Create(L"点名:", WS_CHILD | WS_VISIBLE | SS_LEFT, CRect(0, 30, 60, 46), &parent, 201));
    ASSERT_TRUE(tabStop.Create(L"x:", WS_CHILD | WS_VISIBLE | WS_TABSTOP | SS_LEFT, CRect(0, 50, 60, 66),
                               &parent, 202));
    ASSERT_TRUE(disabled.Create(L"y:", WS_CHILD | WS_VISIBLE | WS_DISABLED | SS_LEFT, CRect(0, 70, 60, 86),
                                &parent, 203));
    QApplication::setActiveWindow(ParentWidget());
    platform::testing::ProcessEvents();
    const struct {
        CStatic *stat;
        bool takesFocus;
    } cases[] = {{&plain, true}, {&tabStop, false}, {&disabled, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stat->GetDlgCtrlID());
        edit.SetFocus();
        platform::testing::ProcessEvents();
        ASSERT_EQ(CWnd::GetFocus(), &edit);
        QTest::mouseClick(c.stat->Impl()->widget.data(), Qt::LeftButton, {}, QPoint(3, 3));
        platform::testing::ProcessEvents();
        EXPECT_EQ(CWnd::GetFocus(), c.takesFocus ? static_cast<CWnd *>(c.stat) : &edit);
        // A second tap keeps it there.
        QTest::mouseClick(c.stat->Impl()->widget.data(), Qt::LeftButton, {}, QPoint(3, 3));
        platform::testing::ProcessEvents();
        EXPECT_EQ(CWnd::GetFocus(), c.takesFocus ? static_cast<CWnd *>(c.stat) : &edit);
    }
    plain.SetFocus();
    platform::testing::ProcessEvents();
    EXPECT_EQ(CWnd::GetFocus(), &plain);
}

} // namespace
