// The entity store: factories, picking, the map extent, emptying, the conversion-parameter follow-up and
// survey point choice.
#include "DocTestSupport.h"

#include "mapmodel/CCircle.h"
#include "mapmodel/CDian.h"
#include "mapmodel/CKzd.h"
#include "mapmodel/CLine.h"
#include "quarno/shell/DocumentTexts.h"

namespace {

using DocumentStore = DocTest;

} // namespace

// The line kind decides what is stored: kinds 1 and 11 are stored negated, while 4 and 5 store the
// library index as a positive number. The sign therefore tells the two groups apart, and a circle
// must follow the same rule as a polyline.
TEST_F(DocumentStore, LineFactoriesStoreTheKindOfTheCodeRecord) {
    CQuarnoDoc &d = NewDoc();
    struct Case {
        SHORT lineKind, libraryIndex;
        WORD fit;
        SHORT kind;
        WORD storedFit;
    } cases[] = {
        {1, 0, 2, -1, 2},   // plain kinds are negated
        {11, 0, 1, -11, 1}, // coded line style
        {4, 7, 2, 7, 0},    // library symbol: its index, never fitted
        {5, 9, 2, 9, 2},
    };
    for (const Case &c : cases) {
        CPline *p = d.AddPline(1, 2, 1, Vertex(1, 1), c.lineKind, c.libraryIndex, c.fit);
        EXPECT_EQ(p->m_nKind, c.kind) << "line kind " << c.lineKind;
        EXPECT_EQ(p->m_nFit, c.storedFit) << "line kind " << c.lineKind;
        EXPECT_EQ(p->m_nReverse, 0);
        EXPECT_EQ(p->m_nClosed, 0);
        CCircle *circle = d.AddCircle(1, 2, 1, {}, {}, {}, c.lineKind, c.libraryIndex, 1);
        EXPECT_EQ(circle->m_nKind, c.kind) << "line kind " << c.lineKind;
        // The reverse flag comes from the last argument of AddCircle, whereas AddPline starts with
        // 0.
        EXPECT_EQ(circle->m_nReverse, 1);
    }
    // Four polylines were added, so the last index is 3 and index 4 is one past the end. A type
    // outside 1 to 7 gives a null entity, or -1 as the last index, instead of an error.
    EXPECT_EQ(d.GetLastIndex(3), 3);
    EXPECT_EQ(d.GetEntity(3, 4), nullptr);
    EXPECT_EQ(d.GetEntity(8, 0), nullptr);
    EXPECT_EQ(d.GetLastIndex(0), -1);
}

TEST_F(DocumentStore, PickingPrefersPointsThenTheNewestAndSkipsHiddenLayers) {
    CQuarnoDoc &d = NewDoc();
    // A line through pixel (20, 20), then two points on it.
    d.AddLine(1, 0, 1, {1000, 1980, 0}, {1100, 1980, 0});
    d.AddDian(1, 0, 1, 1020, 1980, 0, 0);
    d.AddDian(1, 0, 1, 1021, 1980, 0, 0);
    int type = 0, index = -1;
    // Pixel (20, 20) stands for east 1020, north 1980, which is exactly on the older point at
    // index 0. The newer one, a pixel to the right, still wins because picking takes the newest
    // point within reach and not the nearest.
    EXPECT_EQ(d.HitTestEntities(20, 20, &type, &index), d.GetEntity(1, 1));
    EXPECT_EQ(type, 1);
    EXPECT_EQ(index, 1);

    g_layerVisible[0] = 0;
    // The value 42 shows that a miss leaves the caller's type as it was, so callers must test the
    // returned pointer and not the type.
    type = 42;
    EXPECT_EQ(d.HitTestEntities(20, 20, &type, &index), nullptr);
    EXPECT_EQ(type, 42);
    g_layerVisible[0] = 1;
    d.GetEntity(1, 0)->m_nDeleted = 1;
    d.GetEntity(1, 1)->m_nDeleted = 1;
    // Pixel (60, 20) is east 1060, on the line that runs from 1000 to 1100.
    EXPECT_EQ(d.HitTestEntities(60, 20, &type, &index), d.GetEntity(7, 0));
}

TEST_F(DocumentStore, ExtentIgnoresCoordinatesNearZeroAsMinimum) {
    CQuarnoDoc &d = NewDoc();
    double minE = -5, minN = -5, maxE = 5, maxN = 5;
    // With no entities the result is 0 and the caller's values stay untouched, so they mean
    // nothing as an extent unless the result is 1.
    EXPECT_EQ(d.GetEntityExtent(&minE, &minN, &maxE, &maxN), 0);
    EXPECT_EQ(minE, -5);

    d.AddLine(1, 0, 1, {0.5, 0.5, 0}, {50, 60, 0}); // met first (list 7 after list 1), near zero
    d.AddDian(1, 0, 1, 100, 200, 0, 0);
    // Were the deleted point counted, the largest east would be 300 and the smallest north 150.
    d.AddDian(1, 0, 1, 300, 150, 0, 0)->m_nDeleted = 1;
    ASSERT_EQ(d.GetEntityExtent(&minE, &minN, &maxE, &maxN), 1);
    // Neither end of the line moves the result: its start near zero is refused as a minimum, and
    // its far end (50, 60) is below the point's (100, 200) and so cannot raise the maximum. What
    // remains is the single live point, with minimum and maximum equal.
    EXPECT_EQ(minE, 100);
    EXPECT_EQ(minN, 200);
    EXPECT_EQ(maxE, 100);
    EXPECT_EQ(maxN, 200);
}

// Much of the map's state lives in globals and not in the document, so emptying has to reset both.
// Each value set here differs from its default, which makes a forgotten reset visible.
TEST_F(DocumentStore, DeleteContentsEmptiesTheMapAndResetsTheDefaults) {
    CQuarnoDoc &d = NewDoc();
    d.AddDian(1, 0, 1, 100, 200, 0, 0);
    g_surveyPoints.Add(CSurveyPoint());
    g_nLastPointNumber = 9;
    g_nNextPairNumber = 12;
    g_nSelType = 1;
    g_nSelIndex = 0;
    g_layerVisible[4] = 0;
    d.m_dTextHeight = 3;
    d.m_dOffsetDistance = -2;
    d.SetModifiedFlag(TRUE);
    d.DeleteContents();
    EXPECT_EQ(d.GetLastIndex(1), -1);
    EXPECT_EQ(g_surveyPoints.GetSize(), 0);
    EXPECT_EQ(g_nLastPointNumber, 0);
    EXPECT_EQ(g_nNextPairNumber, 2);
    EXPECT_EQ(g_nSelType, 0);
    // A selection left at index 0 would refer to an entity that no longer exists; type 0 with
    // index -1 means nothing is selected.
    EXPECT_EQ(g_nSelIndex, -1);
    EXPECT_EQ(g_layerVisible[4], 1);
    EXPECT_EQ(d.m_dTextHeight, 10.0);
    EXPECT_EQ(d.m_dOffsetDistance, 5.0);
    EXPECT_FALSE(d.IsModified());
}

// The document's kept parameters are compared with the new ones passed in. The user is asked only
// when the difference would move the map, and a result of 1 means the question was shown, whatever
// the answer.
TEST_F(DocumentStore, FourParameterChangesAskOnlyWhenTheMapMustFollow) {
    struct Case {
        int kept;
        double keptDx;
        int now;
        double dx;
        int answer;
        int result;
        double eastAfter; // the point starts at east 1000, north 2000
    } cases[] = {
        {0, 0.0, 0, 5.0, 0, 0, 1000},     // off to off: stored, nothing asked
        {1, 5.0, 1, 5.0005, 0, 0, 1000},  // on, within tolerance
        {0, 0.0, 1, 0.0, IDYES, 1, 1010}, // switched on: forward transform (dy 10 east)
        {1, 0.0, 0, 0.0, IDYES, 1, 990},  // switched off: inverse transform
        {1, 0.0, 0, 0.0, IDNO, 1, 1000},  // No: the map stays
    };
    for (const Case &c : cases) {
        CQuarnoDoc &d = NewDoc();
        boxes.Clear();
        d.AddDian(1, 0, 1, 1000, 2000, 0, 0);
        d.m_coordParam.nDifang = c.kept;
        d.m_coordParam.szdCx1 = c.keptDx;
        d.m_coordParam.szdCy1 = 10.0;
        // Rotation 0 and scale 1 reduce the transform to a plain shift, so the expected east is
        // 1000 + 10 = 1010 forward and 1000 - 10 = 990 inverse.
        d.m_coordParam.szdCa1 = 0.0;
        d.m_coordParam.szdCk1 = 1.0;
        // An answer is queued only for the cases that show the question.
        if (c.answer)
            boxes.Answer(c.answer);
        EXPECT_EQ(d.UpdateEntitiesForParams(c.now, c.dx, 10.0, 0.0, 1.0), c.result);
        EXPECT_EQ(boxes.Shown().size(), c.result == 1 ? 1u : 0u);
        EXPECT_DOUBLE_EQ(static_cast<CDian *>(d.GetEntity(1, 0))->m_dEast, c.eastAfter)
            << "kept " << c.kept << " now " << c.now << " answer " << c.answer;
        // Answering No keeps the coordinates but still stores the new parameters. Only the case
        // within tolerance is left out here, where 5.0 and 5.0005 differ by 0.0005.
        if (c.result == 1 || c.kept == 0) {
            EXPECT_EQ(d.m_coordParam.szdCx1, c.dx);
        }
    }
}

TEST_F(DocumentStore, ChooseSurveyPointByNumberOrName) {
    CQuarnoDoc &d = NewDoc();
    CSurveyPoint p;
    p.number = 12;
    p.name = L"A12";
    g_surveyPoints.Add(p);
    p.number = 12;
    p.name = L"B12";
    g_surveyPoints.Add(p);

    host.pointNameOk = true;
    host.pointKind = 1;
    host.pointText = L"12";
    CSurveyPoint found;
    ASSERT_TRUE(d.ChooseSurveyPoint(&found));
    // Both points carry the number 12; the search by number returns the one added first.
    EXPECT_EQ(found.name, L"A12");
    EXPECT_EQ(host.selectKind, 1);

    host.pointKind = 0;
    host.pointText = L"C1";
    EXPECT_FALSE(d.ChooseSurveyPoint(&found));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, doctext::kPointNotFound);

    host.pointNameOk = false;
    EXPECT_FALSE(d.ChooseSurveyPoint(&found));
    // Neither the failed search nor the cancelled dialog writes to the caller's point, so it still
    // holds the earlier find.
    EXPECT_EQ(found.name, L"A12");
}

TEST_F(DocumentStore, NewJobDefaultsNameTheProgramFolderJob) {
    CQuarnoDoc &d = NewDoc();
    d.m_systemRecord.nGPSOEMType = 4;
    d.SetDefaultSystemRecord();
    EXPECT_EQ(d.m_systemRecord.szIniFile, L"\\Program Files\\Quarno\\Project\\ngraph\\ngraph.ini");
    EXPECT_EQ(d.m_systemRecord.szGraphFile, L"\\Program Files\\Quarno\\Project\\ngraph\\Graph\\ngraph.map");
    EXPECT_EQ(d.m_systemRecord.Port, 7);
    // The receiver type set beforehand survives the defaults, unlike the port and the file paths.
    EXPECT_EQ(d.m_systemRecord.nGPSOEMType, 4);

    CSystemParam param;
    param.nUseBack = 1;
    d.SetDefaultSystemParams(param);
    EXPECT_EQ(param.nAutoSaveTime, 2);
    EXPECT_EQ(param.nAsCondition, 1);
    EXPECT_EQ(param.dRmshLimit, 0.1);
    EXPECT_EQ(param.strMapPath, L"\\Program Files\\Quarno\\Project\\ngraph\\Graph\\ngraph.map");
    // The background setting is likewise kept, so the caller must pass a parameter set that
    // already holds the value it wants.
    EXPECT_EQ(param.nUseBack, 1);
}

TEST_F(DocumentStore, DisplayDefaultsReachTheDrawingGlobals) {
    CQuarnoDoc &d = NewDoc();
    d.m_graph.FenFu = 131;
    d.m_graph.nLayerVisible[2] = 0;
    d.m_graph.nLayerColor[3] = 0x123456;
    d.m_graph.dstartx = 500;
    d.m_graph.fscale = 2;
    d.m_graph.bDrawPtNum = 3;
    d.m_graph.nAutoSave = 7;
    // The reset changes only m_graph; the drawing globals follow when ApplyGraphSettings copies
    // them. The order matters: applying first would hand sheet 131 and the changed colour to the
    // drawing.
    d.ResetDisplayDefaults();
    EXPECT_EQ(d.m_graph.FenFu, 100);
    EXPECT_EQ(d.m_graph.nLayerVisible[2], 1);
    EXPECT_EQ(d.m_graph.nLayerColor[3], 0x0000FF);
    EXPECT_EQ(d.m_graph.GpsBarColor, 0x6A240A);
    EXPECT_EQ(d.m_graph.nAutoSave, 7); // view, label mode, power check and autosave stay
    d.ApplyGraphSettings();
    EXPECT_EQ(g_layerColors[3], COLORREF(0x0000FF));
    // The view is not part of the reset, so the 500 and 2 set above reach the globals.
    EXPECT_EQ(g_dMapLeft, 500);
    EXPECT_EQ(g_dMapScale, 2);
    EXPECT_EQ(g_nPointLabelMode, 3);
    EXPECT_EQ(g_nGridSheet, 100);
    // The label mode is a global that outlives the document, so it is put back for the tests that
    // follow.
    g_nPointLabelMode = 0;
}

TEST_F(DocumentStore, HelpersCopyCorrectionsAndWriteCodePageLines) {
    CQuarnoDoc &d = NewDoc();
    CCoordSysParam param;
    param.szdSx2 = 1.5;
    param.szdSh4 = -2.25;
    d.CopyCoordParams(param);
    // The digit in the field name selects the row and the letter before it the column: Sx2 goes to
    // row 2, column 0, and Sh4 to row 4, column 2.
    EXPECT_EQ(d.m_calibMeasured[2][0], 1.5);
    EXPECT_EQ(d.m_calibMeasured[4][2], -2.25);

    CFile file;
    ASSERT_TRUE(file.Open(L"\\Program Files\\Quarno\\out.txt", CFile::modeCreate | CFile::modeWrite));
    CQuarnoDoc::WriteTextLine(&file, L"点A");
    // Closing comes before reading back, so that everything written is in the file.
    file.Close();
    // The literal is split because A is also a hex digit and would otherwise be taken into the
    // \xE3 escape.
    EXPECT_EQ(root.ReadFile("Program Files/Quarno/out.txt"), "\xB5\xE3"
                                                             "A\r\n"); // 点 is B5 E3 in GBK
}
