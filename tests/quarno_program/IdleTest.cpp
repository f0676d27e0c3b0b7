// The program left alone with a silent receiver: nothing changes on the screen, so nothing is painted
// (on a handheld or a laptop every repaint costs battery).
#include "QuarnoProgramTest.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

#include <map>
#include <string>

namespace {

// Counts the paint events of every widget, by class name.
class PaintCounter : public QObject {
public:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Paint) {
            ++total;
            ++byClass[watched->metaObject()->className()];
        }
        return QObject::eventFilter(watched, event);
    }
    int total = 0;
    std::map<std::string, int> byClass;
};

// Runs the event loop as the program's own does, waiting whenever there is nothing to do.
void RunEventLoop(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

using QuarnoIdle = quarno_test::QuarnoProgram;

TEST_F(QuarnoIdle, FiveIdleSecondsPaintNothing) {
    m_frame->ShowWindow(SW_SHOW);
    // The first screen is drawn and every start-up job has run.
    RunEventLoop(1500);
    PaintCounter counter;
    qApp->installEventFilter(&counter);
    RunEventLoop(5000);
    qApp->removeEventFilter(&counter);
    std::string painted;
    for (const auto &[name, count] : counter.byClass)
        painted += name + " " + std::to_string(count) + "; ";
    EXPECT_EQ(counter.total, 0) << painted;
}

} // namespace
