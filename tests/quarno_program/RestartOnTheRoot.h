// What the tests of a run ended under the program need for the start after it: map bytes of survey points
// written as the program writes them, and the program started again in this process on the device root
// the test made, its start-up questions answered by script.
#pragma once

#include "mapmodel/CMapFile.h"
#include "mapmodel/CSurveyPointArray.h"
#include "platform/CMemFile.h"
#include "platform/ui/WinMessages.h"
#include "quarno/CQuarnoApp.h"
#include "quarno/shell/CMainFrame.h"
#include "quarno/shell/CQuarnoDoc.h"

namespace quarno_test {

// A map file holding survey points P1 ... Pcount and nothing else.
inline std::string MapOfPoints(int count) {
    CMapEntityStore store;
    CSurveyPointArray points;
    for (int i = 1; i <= count; ++i) {
        CSurveyPoint p;
        p.number = SHORT(i);
        p.name = FormatString(L"P%d", i);
        p.attribute = 1;
        p.east = 500.0 + i;
        p.north = 300.0 + i;
        points.Add(p);
    }
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    CMapFile::Write(ar, store, points);
    ar.Close();
    return file.Data();
}

// The next start, in this process (a ScriptedMessageBox made before answers its questions); ended as a
// termination signal ends it, the survey point list emptied for the next test.
class RestartedQuarno {
public:
    bool Start() {
        platform::AppOptions options;
        options.showSplash = false;
        m_app.SetOptions(options);
        if (!m_app.InitInstance())
            return false;
        m_frame = dynamic_cast<CMainFrame *>(m_app.m_pMainWnd);
        return m_frame && Doc();
    }
    CQuarnoDoc *Doc() const {
        return m_frame ? dynamic_cast<CQuarnoDoc *>(m_frame->GetActiveDocument()) : nullptr;
    }
    ~RestartedQuarno() {
        if (m_frame)
            m_frame->SendMessage(WM_ENDSESSION, TRUE, 0);
        m_app.ExitInstance();
        g_surveyPoints.SetSize(0);
    }

private:
    CQuarnoApp m_app;
    CMainFrame *m_frame = nullptr;
};

} // namespace quarno_test
