// A surveyor's day in the program under test: a receiver on the job's port that writes the lines of its
// family (GGA and ZDA sentences, BESTPOSA and REFSTATIONA logs, the JRTK reply) for positions the test
// chooses, points stored with the store key, and the job's survey files read back with Python's csv reader
// and its grids worked out by PROJ's cs2cs.
#pragma once

#include "common/ui/CFileOpenDlg.h"
#include "common/ui/CommonResource.h"
#include "geodesy/ui/CParamWizardDlg.h"
#include "platform/testing/ui/FrameTesting.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/CCommandBar.h"
#include "points/ui/CPointStoreDlg.h"
#include "points/ui/PointsResource.h"
#include "quarno/res/QuarnoResource.h"
#include "quarno/shell/CJobDlgs.h"
#include "quarno/shell/CParamWarningDlg.h"
#include "receiver/CReceiverParser.h"
#include "tests/FileDialogInput.h"
#include "tests/quarno_e2e_program/ProjGrid.h"
#include "tests/quarno_program/QuarnoProgramTest.h"
#include "tests/quarno_program/TextRows.h"

#include <gtest/gtest.h>

#include <Qt>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace quarno_test {

// A position on WGS84: degrees (south and west negative), metres above the ellipsoid.
struct Place {
    double lat, lon, height;
};

// "$" + body + "*hh" and the line end.
inline std::string Sentence(const std::string &body) {
    unsigned sum = 0;
    for (char c : body)
        sum ^= unsigned(static_cast<unsigned char>(c));
    char tail[8];
    std::snprintf(tail, sizeof tail, "*%02X\r\n", sum);
    return "$" + body + tail;
}

// "#" + body + "*crc" with the log's CRC-32, and the line end.
inline std::string LogRecord(const std::string &body) {
    const unsigned crc =
        CReceiverParser::Crc32(body.size(), reinterpret_cast<const unsigned char *>(body.data()));
    char tail[16];
    std::snprintf(tail, sizeof tail, "*%08x\r\n", crc);
    return "#" + body + tail;
}

// ddmm.mmmmmm or dddmm.mmmmmm of an angle's size, and its hemisphere letter.
inline std::string DegreeMinutes(double degrees, int degreeDigits, char positive, char negative) {
    const double size = std::fabs(degrees);
    const int whole = int(size);
    char text[48];
    std::snprintf(text, sizeof text, "%0*d%09.6f,%c", degreeDigits, whole, (size - whole) * 60.0,
                  degrees < 0 ? negative : positive);
    return text;
}

// A GGA sentence of the place at the UTC time of day (hhmmss.ss), quality 4 (fixed RTK) by default, the
// geoid separation 0 so that the altitude is the ellipsoidal height.
inline std::string GgaAt(const Place &p, const char *utc = "120000.00", int quality = 4) {
    char body[256];
    std::snprintf(body, sizeof body, "GPGGA,%s,%s,%s,%d,12,0.9,%.3f,M,0.000,M,1.0,0001", utc,
                  DegreeMinutes(p.lat, 2, 'N', 'S').c_str(), DegreeMinutes(p.lon, 3, 'E', 'W').c_str(),
                  quality, p.height);
    return Sentence(body);
}

// A ZDA sentence of a UTC date ("2026-03-15") and time of day ("205953").
inline std::string ZdaAt(const std::string &date, const std::string &time) {
    return Sentence("GPZDA," + time + ".00," + date.substr(8, 2) + "," + date.substr(5, 2) + "," +
                    date.substr(0, 4) + ",00,00");
}

// A fixed RTK BESTPOSA log of the place (undulation 0), its angles signed.
inline std::string BestposAt(const Place &p) {
    char body[320];
    std::snprintf(body, sizeof body,
                  "BESTPOSA,COM1,0,83.5,FINESTEERING,2163,329760.000,02400000,b1f6,65535;SOL_COMPUTED,"
                  "NARROW_INT,%.11f,%.11f,%.4f,0.0000,WGS84,0.0100,0.0100,0.0200,\"0001\",1.000,0.000,18,"
                  "18,18,18,00,02,11,01",
                  p.lat, p.lon, p.height);
    return LogRecord(body);
}

// The earth-centred position of a place on WGS84 by the closed formula.
inline void EarthCentred(const Place &p, double &X, double &Y, double &Z) {
    const double a = 6378137.0, f = 1 / 298.257223563, e2 = f * (2 - f);
    const double B = p.lat * M_PI / 180, L = p.lon * M_PI / 180;
    const double N = a / std::sqrt(1 - e2 * std::sin(B) * std::sin(B));
    X = (N + p.height) * std::cos(B) * std::cos(L);
    Y = (N + p.height) * std::cos(B) * std::sin(L);
    Z = (N * (1 - e2) + p.height) * std::sin(B);
}

// The reference-station log of a base at the place with the station identifier.
inline std::string RefStationAt(const Place &p, const char *id) {
    double X = 0, Y = 0, Z = 0;
    EarthCentred(p, X, Y, Z);
    char body[320];
    std::snprintf(body, sizeof body,
                  "REFSTATIONA,COM1,0,43.5,FINESTEERING,1364,490401.124,80000000,4e46,2859;00000000,%.4f,"
                  "%.4f,%.4f,0,RTCA,\"%s\"",
                  X, Y, Z, id);
    return LogRecord(body);
}

// The "$JRTK,17" reply of a base at the place (decimal degrees, metres).
inline std::string JrtkAt(const Place &p) {
    char line[128];
    std::snprintf(line, sizeof line, "$JRTK,17,%.10f,%.10f,%.4f\r\n", p.lat, p.lon, p.height);
    return line;
}

// The identification line of a rover with an external data link on the board ("OEM-V" reports by logs,
// "ECLIPSE" by GGA).
inline std::string Identity(const char *board) {
    return std::string("$GPXXX,R500H0820T4800,1.0,2026,R500-2,") + board +
           ",1,1,1,EXT_ROVER,RADIO,3,120,250,880*00\r\n";
}

// Packed degrees d.mmss of decimal degrees (south and west negative), worked out by hand.
inline double PackedDegrees(double degrees) {
    const double size = std::fabs(degrees);
    const double minutes = (size - std::floor(size)) * 60.0;
    const double seconds = (minutes - std::floor(minutes)) * 60.0;
    const double packed = std::floor(size) + std::floor(minutes) / 100.0 + seconds / 10000.0;
    return degrees < 0 ? -packed : packed;
}

// A tap on a control of a dialog, where the window system puts it.
inline void TapControl(CDialog &dialog, int id) {
    CWnd *control = dialog.GetDlgItem(id);
    ASSERT_NE(control, nullptr) << id;
    CRect at;
    control->GetWindowRect(&at);
    dialog.ScreenToClient(&at);
    platform::testing::TapAt(dialog, at.CenterPoint());
}

class FieldSurvey : public QuarnoProgram {
protected:
    static constexpr const char *kJob = "Program Files/Quarno/Project/ngraph/";

    // The job on a UTM zone of WGS84 (central meridian in degrees; south: the false northing 10 000 km).
    void UseUtm(double meridian, bool south) {
        CCoordSysParam &p = m_doc->m_coordParam;
        p.szdDa = 6378137.0;
        p.szdDf = 298.257223563;
        p.szdCenter = meridian;
        p.szdTk = 0.9996;
        p.szlTy = 500000;
        p.szlTx = south ? 10000000 : 0;
        p.szdTlon = 0.0;
        ASSERT_TRUE(m_doc->SaveCoordPar());
    }

    // PROJ's grid north and east of a place on the job's grid.
    void Grid(const Place &p, double &north, double &east) {
        ASSERT_TRUE(ProjGrid(m_doc->m_coordParam, p.lon, p.lat, &east, &north)) << "cs2cs did not run";
    }

    // The receiver sends lines until the program holds its position of the place, fixed.
    void ReportUntilAt(const std::string &lines, const Place &p) {
        ASSERT_TRUE(platform::testing::WaitUntil(
            [&] {
                m_receiverPort.Send(lines);
                platform::testing::ProcessEvents();
                const CGnssSolution &s = m_doc->m_solution;
                return s.nState == 10 && std::fabs(SignedLatitude(s) - p.lat) < 1e-9 &&
                       std::fabs(SignedLongitude(s) - p.lon) < 1e-9 && !m_doc->m_bPositionLost;
            },
            20000))
            << "no fix at " << p.lat << ", " << p.lon;
    }

    // The receiver identifies itself until the program has taken its family.
    void Identify(const char *board, int type) {
        ASSERT_TRUE(m_receiverPort.Send(Identity(board)));
        ASSERT_TRUE(platform::testing::WaitUntil(
            [&] {
                platform::testing::ProcessEvents();
                return m_doc->m_systemRecord.nGPSOEMType == type;
            },
            20000))
            << board;
    }

    // The store key 'A' and the storage dialog's OK (the point's name typed when one is given), every
    // question answered Yes; the messages shown.
    std::vector<platform::testing::ShownMessageBox> StorePoint(const wchar_t *name = nullptr) {
        platform::testing::ModalDriver driver;
        platform::testing::ScriptedMessageBox boxes;
        for (int i = 0; i < 4; ++i)
            boxes.Answer(IDYES);
        driver.When(IDD_POINT_STORE, [name](CDialog &d) {
            if (name)
                platform::testing::TypeText(d, CPointStoreDlg::IDC_STORE_NAME, name);
            TapControl(d, IDOK);
        });
        m_doc->m_nPositionAge = 0; // the position in hand is the one just reported
        EXPECT_TRUE(platform::testing::PressHostKey(*m_frame, Qt::Key_A)) << "the map has not the keyboard";
        platform::testing::ProcessEvents();
        return boxes.Shown();
    }

    // 工程 → 新建工程 by the wizard: the job's name, the central meridian typed on the projection page, the
    // other pages as they stand.
    void NewJob(const wchar_t *name, const wchar_t *meridian) {
        platform::testing::WaitUntil([] { return false; }, 300); // the lines on their way are taken first
        platform::testing::ModalDriver driver;
        platform::testing::ScriptedMessageBox boxes;
        driver.When(IDD_NEW_JOB, [=](CDialog &d) {
            platform::testing::TypeText(d, IDC_NEW_JOB_NAME, name);
            TapControl(d, IDC_NEW_JOB_WIZARD);
            TapControl(d, IDOK);
        });
        driver.When(CParamWizardDlg::IDD, [=](CDialog &d) {
            auto &w = dynamic_cast<CParamWizardDlg &>(d);
            TapControl(d, CParamWizardDlg::IDC_NEXT);
            platform::testing::TypeText(w.m_projectionPage, CProjectionParamDlg::IDC_MERIDIAN, meridian);
            TapControl(d, IDOK);
        });
        EXPECT_TRUE(ChooseFromMenu(ID_NEW_PROJECT));
        EXPECT_TRUE(driver.Unexpected().empty());
    }

    // 工程 → 打开工程 with the job's ".ini" chosen in the file dialog.
    void OpenJob(const CString &iniPath) {
        platform::testing::WaitUntil([] { return false; }, 300);
        platform::testing::ModalDriver driver;
        platform::testing::ScriptedMessageBox boxes;
        driver.When(common::IDD_FILE_OPEN, [=](CDialog &open) {
            EXPECT_TRUE(file_dialog_input::ChooseFileByTaps(open, iniPath));
            TapControl(open, IDOK);
        });
        EXPECT_TRUE(ChooseFromMenu(ID_OPEN_PROJECT));
        EXPECT_EQ(driver.Opened(), std::vector<UINT>{common::IDD_FILE_OPEN});
    }

    // The program's visible top-level windows of the class, of this run's main window.
    template <typename Window> std::vector<Window *> ShownWindowsOf() {
        std::vector<Window *> shown;
        for (CWnd *window : platform::testing::ShownTopLevelWindows())
            if (auto *w = dynamic_cast<Window *>(window); w && window->GetParent() == m_frame)
                shown.push_back(w);
        return shown;
    }

    // The warnings about the job's parameters on the screen (they come up in front of the map with the
    // keyboard), read and closed with their 退出 as the surveyor does; how many there were.
    int CloseParamWarnings() {
        int closed = 0;
        for (CParamWarningDlg *warning : ShownWindowsOf<CParamWarningDlg>()) {
            EXPECT_TRUE(platform::testing::Click(*warning, IDOK)) << "退出 out of reach";
            ++closed;
        }
        platform::testing::ProcessEvents();
        return closed;
    }

    // A field of the information bar as shown.
    CString InfoBarText(int id) {
        CString text;
        m_frame->GetInfoBar().GetDlgItemText(id, text);
        return text;
    }

    // The rows of a file of the job that are points (not the "Rem" lines of a raw file), by Python's csv.
    std::vector<std::vector<std::string>> PointRows(const std::string &relative,
                                                    const std::string &job = kJob) {
        std::vector<std::vector<std::string>> rows;
        for (auto &row : ReaderRows(m_root.HostPath(job + relative), false))
            if (!row.empty() && row[0].rfind("Rem ", 0) != 0)
                rows.push_back(std::move(row));
        return rows;
    }
};

} // namespace quarno_test
