// Korvel started in this process (KorvelProgramBase) with its main screen at hand.
#pragma once

#include "KorvelLibraryTesting.h"
#include "KorvelProgramBase.h"
#include "korvel/frame/CFrmGraphView.h"
#include "platform/testing/PtyPair.h"
#include "platform/testing/ReferenceTool.h"
#include "platform/testing/TempDeviceRoot.h"
#include "platform/testing/ui/VirtualDisplay.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <functional>

namespace korvel_test {

// Korvel started as a program of its own on the display, on the device root, at the screen scale given,
// its receiver port (COM3, a new job's preset) the pseudo-terminal's device end, with its splash only when
// asked; false when it did not start.
inline bool StartKorvelOnDisplay(const platform::testing::VirtualDisplay &display,
                                 const std::filesystem::path &root,
                                 const platform::testing::PtyPair &receiver, int scale, QProcess &korvel,
                                 bool splash = false) {
    QProcessEnvironment env = display.Environment();
    env.insert("HANDHELD_COM3", QString::fromStdString(receiver.DevicePath().string()));
    korvel.setProcessEnvironment(env);
    QStringList args = {"--root", QString::fromStdString(root.string()), "--scale", QString::number(scale)};
    if (!splash)
        args << "--nosplash";
    korvel.start(KORVEL_EXE, args);
    return korvel.waitForStarted(10000);
}

// A virtual display of the test's own with a fresh device root and a receiver port, for Korvel started on
// them (Start) as a program of its own; the test is skipped where no virtual display can start. A Korvel
// still running at the end of the test is ended.
class KorvelOnDisplay : public ::testing::Test {
protected:
    void SetUp() override {
        if (!m_display.Start())
            SUITE_REFERENCE_MISSING(platform::testing::VirtualDisplay::kMissing);
    }
    void TearDown() override { End(); }
    bool Start(int scale, bool splash = false) {
        return StartKorvelOnDisplay(m_display, m_root.Path(), m_receiver, scale, m_korvel, splash);
    }
    void End() {
        if (m_korvel.state() == QProcess::NotRunning)
            return;
        m_korvel.terminate();
        m_korvel.waitForFinished(10000);
    }

    platform::testing::VirtualDisplay m_display;
    platform::testing::TempDeviceRoot m_root;
    platform::testing::PtyPair m_receiver;
    QProcess m_korvel;
};

// Writes the job "vemla" as a new job has it, with set(coord) applied to its coordinate system. Written
// before the program starts.
template <typename Set> bool WriteVemlaJob(platform::testing::TempDeviceRoot &root, Set set) {
    korvel::CCoordSysParam coord;
    CJobStore writer;
    writer.SetProgramInfo(L"2009.01.06", L"\\SystemCF");
    writer.DefaultCoordPar(coord);
    set(coord);
    root.MakeFolder("SystemCF/Jobs/vemla");
    writer.SetProjectFiles(L"\\SystemCF\\Jobs\\vemla\\vemla.kva", L"\\SystemCF\\Jobs\\vemla\\vemla.kvs");
    return writer.SaveCoordPar(coord);
}

// The job "vemla" with its grid about Calgary, where the receiver captures were made: double
// stereographic on WGS84, so that the captured epochs' grid positions lie near the origin and go back to
// their latitude and longitude; a calibration shift added to every grid position when one is given, and
// whatever else the caller sets on top.
inline bool WriteCalgaryJob(
    platform::testing::TempDeviceRoot &root, double shiftX = 0.0, double shiftY = 0.0, double shiftH = 0.0,
    const std::function<void(korvel::CCoordSysParam &)> &more = [](korvel::CCoordSysParam &) {}) {
    return WriteVemlaJob(root, [&](korvel::CCoordSysParam &coord) {
        coord.nTouYin = 4;
        coord.szdCenter = -114.0;
        coord.szdProjectLat = 51.0;
        coord.szdTk = 0.9999;
        coord.szlTx = 500000;
        coord.szlTy = 1000000;
        coord.szdDa = 6378137.0;
        coord.szdDf = 298.257223563;
        coord.szdAdjustX = shiftX;
        coord.szdAdjustY = shiftY;
        coord.szdAdjustH = shiftH;
        more(coord);
    });
}

// A new job with its central meridian at the longitude (degrees, west negative) of the place where the
// test's positions are: a store beyond the meridian's zone is refused.
inline bool WriteJobAtMeridian(platform::testing::TempDeviceRoot &root, double meridian) {
    return WriteVemlaJob(root, [&](korvel::CCoordSysParam &coord) { coord.szdCenter = meridian; });
}

class KorvelProgram : public KorvelProgramBase {
protected:
    void Start() override {
        KorvelProgramBase::Start();
        ASSERT_NE(m_frame, nullptr);
        m_view = dynamic_cast<CFrmGraphView *>(m_frame->GetActiveView());
        ASSERT_NE(m_view, nullptr);
    }

    void Close() override {
        KorvelProgramBase::Close();
        m_view = nullptr;
    }

    // The command chosen from the command bar's menus with the stylus and the menu keys; false when no
    // menu holds it or it cannot be taken (shown greyed).
    bool Choose(UINT id) { return ChooseFromKorvelMenu(*m_frame, id); }

    CFrmGraphView *m_view = nullptr;
};

} // namespace korvel_test
