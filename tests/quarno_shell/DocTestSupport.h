// Shared set-up of the document tests: a temporary device root with the program folder and a job's
// "Graph\" folder, scripted message boxes, a host that answers the document's dialogs, and a known map
// display state.
#pragma once

#include "mapmodel/CPline.h"
#include "mapmodel/CSurveyPointArray.h"
#include "mapmodel/MapDisplayState.h"
#include "platform/testing/ScriptedMessageBox.h"
#include "platform/testing/TempDeviceRoot.h"
#include "quarno/shell/CQuarnoDoc.h"
#include "quarno/shell/ShellGlobals.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

inline const CString kProgramFolder = L"\\Program Files\\Quarno\\";
inline const CString kGraphFolder = L"\\Program Files\\Quarno\\Project\\job\\Graph\\";

// Answers the document's dialogs from scripted values and records the view calls.
class FakeHost : public IDocumentHost {
public:
    void SetAutoSaveTimer(UINT periodMs) override { timerPeriod = periodMs; }
    void InvalidateView() override { ++invalidations; }
    int GetPointSelectKind() override { return selectKind; }
    void SetPointSelectKind(int kind) override { selectKind = kind; }
    bool ChooseMapFileToSave(const CString &, CString &path) override { return Choose(path); }
    bool ChooseMapFileToOpen(const CString &, CString &path) override { return Choose(path); }
    bool ChooseProcessFile(CString &path) override { return Choose(path); }
    bool ChoosePointName(int &kind, CString &text) override {
        if (!pointNameOk)
            return false;
        kind = pointKind;
        text = pointText;
        return true;
    }

    CString chosenPath; // empty: the dialog is cancelled
    bool pointNameOk = false;
    int pointKind = 0;
    CString pointText;

    UINT timerPeriod = 0;
    int invalidations = 0;
    int selectKind = 0;

private:
    bool Choose(CString &path) {
        path = chosenPath;
        return !path.IsEmpty();
    }
};

class DocTest : public ::testing::Test {
protected:
    void SetUp() override {
        root.MakeFolder("Program Files/Quarno/Project/job/Graph");
        ResetDisplay();
    }
    void TearDown() override {
        doc.reset();
        ResetDisplay();
    }

    // One metre per pixel, (1000 E, 2000 N) at the top-left pixel, a 240 x 320 view.
    static void SetMapping() {
        g_dMapScale = 1.0;
        g_dMapLeft = 1000.0;
        g_dMapTop = 2000.0;
        g_viewWindow = {1000.0, 1240.0, 1680.0, 2000.0};
    }

    static void ResetDisplay() {
        SetMapping();
        g_nPickRadius = 5;
        g_nSymbolScale = 250;
        for (SHORT &v : g_layerVisible)
            v = 1;
        g_nSelType = 0;
        g_nSelIndex = -1;
        g_nNextPairNumber = 2;
        g_nLastPointNumber = 0;
        g_surveyPoints.RemoveAll();
    }

    // A document as start-up makes it: constructed, then a new document.
    CQuarnoDoc &NewDoc() {
        doc.reset();
        doc = std::make_unique<CQuarnoDoc>(kProgramFolder);
        doc->SetHost(&host);
        doc->m_strGraphFolder = kGraphFolder;
        doc->m_strMapPath = MapPath(L"job");
        doc->m_strJobFolder = L"\\Program Files\\Quarno\\Project\\job\\";
        doc->m_strIniFile = L"job.ini";
        doc->OnNewDocument();
        SetMapping(); // a new document starts at 0.5 m per pixel from (0, 0)
        return *doc;
    }

    static CString MapPath(const wchar_t *name) { return kGraphFolder + CString(name) + L".map"; }
    static std::string Rel(const char *name) {
        return std::string("Program Files/Quarno/Project/job/Graph/") + name;
    }

    platform::testing::TempDeviceRoot root;
    platform::testing::ScriptedMessageBox boxes;
    FakeHost host;
    std::unique_ptr<CQuarnoDoc> doc;
};

inline PlineVertex Vertex(double east, double north, double height = 0.0) {
    PlineVertex v;
    v.east = east;
    v.north = north;
    v.height = height;
    return v;
}
