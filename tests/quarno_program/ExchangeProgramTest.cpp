// The exchange and coordinate files in the running program: a surveyor exports the field map from the
// menu, starts a second job, imports the file there and finds the same entities, and brings survey points
// in and out as coordinate files.
#include "LoggedWall.h"
#include "QuarnoProgramTest.h"
#include "TextRows.h"
#include "common/ui/CFileOpenDlg.h"
#include "common/ui/CFileSaveDlg.h"
#include "common/ui/FileDialogFlavour.h"
#include "geodesy/ui/CParamWizardDlg.h"
#include "mapmodel/CArc.h"
#include "mapmodel/CCircle.h"
#include "mapmodel/CDian.h"
#include "mapmodel/CKzd.h"
#include "mapmodel/CPline.h"
#include "mapmodel/CSurveyPointArray.h"
#include "mapmodel/CText.h"
#include "mapmodel/FeatureCodes.h"
#include "mapmodel/LineKinds.h"
#include "mapmodel/MapDisplayState.h"
#include "mapmodel/MapGeometry.h"
#include "platform/CodePage.h"
#include "platform/Utf8.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "quarno/res/QuarnoResource.h"
#include "quarno/shell/CJobDlgs.h"
#include "tests/FileDialogInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace {

using platform::testing::Click;
using platform::testing::ModalDriver;
using platform::testing::TypeText;

const std::string kJobDir = "Program Files/Quarno/Project/ngraph/";
const CString kJobPath = L"\\Program Files\\Quarno\\Project\\ngraph\\";
const CString kOneCodeReadAsMarks =
    L"有1个点的编码以“&”、“*”或控制点前缀(C0~C8)开头，再导入时将读作属性标记或控制点!";

class ExchangeCommands : public quarno_test::QuarnoProgram {
protected:
    void Choose(UINT command) {
        EXPECT_TRUE(m_frame->GetCommandBar().IsMenuItemEnabled(command)) << command;
        EXPECT_TRUE(ChooseFromMenu(command)) << command;
    }
    void SaveAs(const wchar_t *name) {
        driver.When(common::IDD_FILE_SAVE, [=](CDialog &d) {
            TypeText(d, common::QuarnoFileDialogs().saveNameEdit, name);
            Click(d, IDOK);
        });
    }
    void Open(const CString &path) {
        driver.When(common::IDD_FILE_OPEN, [=](CDialog &d) {
            EXPECT_TRUE(file_dialog_input::ChooseFileByTaps(d, path));
            Click(d, IDOK);
        });
    }
    // A small field map as drawn on the handheld (flags word 1), and two survey points.
    void DrawMap() {
        m_doc->AddDian(160100, 5, 1, 500010.0, 2600020.0, 10.0, 0.0);
        m_doc->AddKzd(131700, 3, 1, 500001.0, 2600002.0, 12.345, L"K7");
        PlineVertex v;
        v.east = 500000.0;
        v.north = 2600000.0;
        CPline *line = m_doc->AddPline(200000, 2, 1, v, 1, 0, 0);
        v.east = 500030.0;
        line->AddVertex(v);
        m_doc->AddText(140009, 1, 1, 500005.0, 2600005.0, 2.5, 0.0, L"测量");
        for (int k = 1; k <= 2; ++k) {
            CSurveyPoint p;
            p.number = ++g_nLastPointNumber;
            p.code = L"K";
            p.attribute = k == 1 ? 1 : 12;
            p.east = 500000.0 + k;
            p.north = 2600000.0 + k;
            p.height = 10.0 + k;
            g_surveyPoints.Add(p);
        }
    }
    // The file (a path in the job folder, "data/x.dat") with these bytes, read by the import command.
    void Import(UINT command, const std::string &file, const std::string &bytes) {
        m_root.WriteFile(kJobDir + file, bytes);
        CString path = kJobPath + platform::FromUtf8(file);
        path.Replace(L"/", L"\\");
        Open(path);
        Choose(command);
    }
    int Live(int type) const { return m_doc->GetEntities().CountLive(type); }
    std::vector<CString> BoxTexts() const {
        std::vector<CString> texts;
        for (const auto &b : boxes.Shown())
            texts.push_back(b.text);
        return texts;
    }

    platform::testing::ScriptedMessageBox boxes;
    ModalDriver driver;
};

TEST_F(ExchangeCommands, AnExportedMapImportedIntoASecondJobHoldsTheSameEntities) {
    DrawMap();
    SaveAs(L"交换");
    Choose(ID_EXPORT_EXCHANGE_70);
    // The point's height has no place in its record: the export says so.
    EXPECT_EQ(
        BoxTexts(),
        (std::vector<CString>{
            L"成功导出VLM图形交换文件!" + kJobPath + L"Graph\\交换.vlm",
            L"有1个图形不能原样写入交换文件(高程、弧线段、直线段、拟合、非正坐标等),再导入时将与原图不同!",
            L"坐标输出成功!"}));
    const std::string file = m_root.ReadFile(kJobDir + "Graph/交换.vlm");
    EXPECT_EQ(file.rfind("VELM7\r\n", 0), 0u);
    for (const char *record :
         {"[DLDW]\r\nPOINT\r\n160100,0.000,1.000\r\n500010.000,2600020.000\r\ne\r\nnil\r\n",
          "[KZD]\r\nPOINT\r\n131700,K7\r\n500001.000,2600002.000,12.345\r\ne\r\nnil\r\n",
          "PLINE\r\n200000,0.00,N,0.000\r\n500000.000,2600000.000\r\n500030.000,2600000.000\r\n"
          "E\r\ne\r\nnil\r\n",
          "\r\nEND\r\n"})
        EXPECT_NE(file.find(record), std::string::npos) << record;
    EXPECT_EQ(m_root.ReadFile(kJobDir + "Graph/交换.dat"),
              "1,K,500001.000,2600001.000,11.000\r\n2,&*K,500002.000,2600002.000,12.000\r\n");

    // A second job, fresh, takes the file in.
    boxes.Clear();
    driver.When(IDD_NEW_JOB, [](CDialog &d) {
        TypeText(d, IDC_NEW_JOB_NAME, L"第二");
        Click(d, IDC_NEW_JOB_WIZARD);
        Click(d, IDOK);
    });
    driver.When(CParamWizardDlg::IDD, [](CDialog &d) { Click(d, IDOK); });
    Choose(ID_NEW_PROJECT);
    ASSERT_EQ(m_doc->m_strJobFolder, CString(L"\\Program Files\\Quarno\\Project\\第二\\"));
    ASSERT_EQ(Live(MapEntityDian) + Live(MapEntityPline), 0);
    boxes.Clear();
    Open(kJobPath + L"Graph\\交换.vlm");
    Choose(ID_IMPORT_EXCHANGE_70);
    EXPECT_EQ(BoxTexts(), std::vector<CString>{L"成功导入VLM交换文件!"});
    EXPECT_EQ(Live(MapEntityDian), 1);
    EXPECT_EQ(Live(MapEntityKzd), 1);
    EXPECT_EQ(Live(MapEntityPline), 1);
    EXPECT_EQ(Live(MapEntityText), 1);
    const auto *kzd = static_cast<const CKzd *>(m_doc->GetEntity(MapEntityKzd, 0));
    EXPECT_EQ(kzd->m_strName, CString(L"K7"));
    EXPECT_EQ(kzd->m_dNorth, 2600002.0);
    EXPECT_EQ(kzd->m_nLayer, 3);
    EXPECT_EQ(kzd->m_nFlags, 0); // imported entities are not exported again
    const auto *line = static_cast<const CPline *>(m_doc->GetEntity(MapEntityPline, 0));
    EXPECT_EQ(line->GetVertexCount(), 2);
    EXPECT_EQ(line->m_vertices[1].east, 500030.0);
    // The view shows the file's extent.
    EXPECT_EQ(g_dMapLeft, 500000.0);
    EXPECT_TRUE(m_doc->IsModified());

    // And the survey points come in from the coordinate file beside it.
    Open(kJobPath + L"Graph\\交换.dat");
    Choose(ID_IMPORT_VELM_COORDS);
    ASSERT_EQ(g_surveyPoints.GetSize(), 2);
    EXPECT_EQ(g_surveyPoints[1].attribute, 12);
    EXPECT_EQ(g_surveyPoints[1].east, 500002.0);
    EXPECT_EQ(g_surveyPoints[1].height, 12.0);
    EXPECT_TRUE(driver.Unexpected().empty());
}

// An exchange file imported between two walls drawn by hand is one step of the map's history: every step
// undone and redone from the tool bar gives the map back with both walls and what the file brought.
TEST_F(ExchangeCommands, AnImportIsOneUndoStepBetweenTheWallsAroundIt) {
    auto wall = [&](double north) { quarno_test::AddLoggedWall(*m_doc, 500000.0, north, 80.0); };
    // The polylines by their first vertex's north, and the points by their east.
    auto shapes = [&] {
        std::vector<double> out;
        for (int type : {MapEntityPline, MapEntityDian})
            for (int i = 0; i <= m_doc->GetLastIndex(type); ++i) {
                const CMapEntity *e = m_doc->GetEntity(type, i);
                if (const auto *line = dynamic_cast<const CPline *>(e); line && !line->m_nDeleted)
                    out.push_back(line->m_vertices.front().north);
                if (const auto *point = dynamic_cast<const CDian *>(e); point && !point->m_nDeleted)
                    out.push_back(point->m_dEast);
            }
        return out;
    };
    wall(2600000.0);
    m_root.WriteFile(kJobDir + "Graph/two.vlm",
                     "VELM7\r\n500000,2600000\r\n500100,2600100\r\n[ZJ]\r\nPOINT\r\n160100,0.000,1.000\r\n"
                     "500010.000,2600010.000\r\ne\r\nnil\r\nPLINE\r\n200000,0.00,N,0.000\r\n"
                     "500000.000,2600050.000\r\n500030.000,2600050.000\r\nE\r\ne\r\nnil\r\nEND\r\n");
    Open(kJobPath + L"Graph\\two.vlm");
    Choose(ID_IMPORT_EXCHANGE_70);
    wall(2600090.0);
    const std::vector<double> drawn = {2600000.0, 2600050.0, 2600090.0, 500010.0};
    ASSERT_EQ(shapes(), drawn);
    boxes.Clear();
    const int steps = m_doc->GetUndoLog().GetPosition() + 1;
    for (int i = 0; i < steps; ++i)
        ASSERT_TRUE(TapBarButton(ID_UNDO));
    EXPECT_TRUE(shapes().empty());
    for (int i = 0; i < steps; ++i)
        ASSERT_TRUE(TapBarButton(ID_REDO));
    EXPECT_EQ(m_doc->GetUndoLog().GetPosition() + 1, steps);
    EXPECT_EQ(shapes(), drawn);
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_TRUE(driver.Unexpected().empty());
}

TEST_F(ExchangeCommands, The2008CommandWritesTheSameFile) {
    DrawMap();
    SaveAs(L"a");
    Choose(ID_EXPORT_EXCHANGE_70);
    SaveAs(L"b");
    Choose(ID_EXPORT_EXCHANGE_2008);
    EXPECT_EQ(m_root.ReadFile(kJobDir + "Graph/a.vlm"), m_root.ReadFile(kJobDir + "Graph/b.vlm"));
    EXPECT_EQ(m_root.ReadFile(kJobDir + "Graph/a.dat"), m_root.ReadFile(kJobDir + "Graph/b.dat"));
}

TEST_F(ExchangeCommands, AFailedWriteIsReportedAndNeverCalledASuccess) {
    DrawMap();
    m_root.MakeFolder(kJobDir + "Graph/busy.vlm"); // a folder where the file should go
    SaveAs(L"busy");
    Choose(ID_EXPORT_EXCHANGE_70);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, L"文件写入失败: " + kJobPath + L"Graph\\busy.vlm");
    EXPECT_FALSE(std::filesystem::exists(m_root.HostPath(kJobDir + "Graph/busy.dat")));
}

TEST_F(ExchangeCommands, CodedPointsOfACoordinateFileBecomeControlPoints) {
    m_root.WriteFile(kJobDir + "data/in.dat",
                     platform::ToGbk(L"2\r\n7,C1-K7,500000,2600000,12.5\r\n8,房,1,2,3\r\n"));
    Open(kJobPath + L"data\\in.dat");
    Choose(ID_IMPORT_VELM_COORDS);
    ASSERT_EQ(Live(MapEntityKzd), 1);
    const auto *kzd = static_cast<const CKzd *>(m_doc->GetEntity(MapEntityKzd, 0));
    EXPECT_EQ(kzd->m_dCode, 131700.0);
    EXPECT_EQ(kzd->m_strName, CString(L"K7"));
    EXPECT_EQ(kzd->m_nLayer, 3);
    EXPECT_EQ(kzd->m_nFlags, 1);
    ASSERT_EQ(g_surveyPoints.GetSize(), 2);
    EXPECT_EQ(g_surveyPoints[0].attribute, 0);
    EXPECT_EQ(g_surveyPoints[1].code, CString(L"房"));
    EXPECT_EQ(g_surveyPoints[1].number, g_nLastPointNumber);
    // The undo log has the control point's addition.
    EXPECT_EQ(m_doc->Undo(), 1);
    EXPECT_EQ(Live(MapEntityKzd), 0);

    // Exported again, with the count line of the command that has no menu item; the control point's
    // survey point keeps its code bare, so that it is read back as a control point.
    SaveAs(L"out");
    // No menu item, button or key carries this export.
    m_frame->SendMessage(WM_COMMAND, ID_EXPORT_COORDS);
    EXPECT_EQ(m_root.ReadFile(kJobDir + "Graph/out.dat"),
              platform::ToGbk(L"2\r\n1,C1-K7,500000.000,2600000.000,12.500\r\n2,房,1.000,2.000,3.000\r\n"));
}

// A surveyor exports the survey points from the menu, imports the file into an emptied map and exports
// again: the same file, with odd codes, marks and a control-point line.
TEST_F(ExchangeCommands, ACoordinateFileExportedImportedAndExportedAgainIsTheSame) {
    const std::pair<const wchar_t *, int> codes[] = {{L"c3控制", 2}, {L"&lead", 1}, {L"x*y", 11}, {L"A&B", 1},
                                                     {L"房 角", 12}, {L"C1-K7", 0}, {L"", 2}};
    for (const auto &[code, attribute] : codes) {
        CSurveyPoint p;
        p.number = ++g_nLastPointNumber;
        p.code = code;
        p.attribute = attribute;
        p.east = 500000.125 + p.number;
        p.north = 2600000.5 - p.number;
        p.height = 12.25;
        g_surveyPoints.Add(p);
    }
    SaveAs(L"first");
    Choose(ID_EXPORT_VELM_COORDS);
    const std::string first = m_root.ReadFile(kJobDir + "Graph/first.dat");
    EXPECT_NE(first.find(platform::ToGbk(L",&c3控制,")), std::string::npos) << first;
    g_surveyPoints.RemoveAll();
    Open(kJobPath + L"Graph\\first.dat");
    Choose(ID_IMPORT_VELM_COORDS);
    ASSERT_EQ(g_surveyPoints.GetSize(), int(std::size(codes)));
    EXPECT_EQ(Live(MapEntityKzd), 1);
    SaveAs(L"second");
    Choose(ID_EXPORT_VELM_COORDS);
    // The point numbers are the new ones the import handed out; the rest of each line is the same.
    const auto withoutNumbers = [](const std::string &bytes) {
        std::string out;
        for (std::size_t at = 0; at < bytes.size();) {
            const std::size_t end = bytes.find('\n', at);
            out += bytes.substr(bytes.find(',', at), end - bytes.find(',', at) + 1);
            at = end + 1;
        }
        return out;
    };
    EXPECT_EQ(withoutNumbers(m_root.ReadFile(kJobDir + "Graph/second.dat")), withoutNumbers(first));
    // "&lead" of an ordinary point came back as the mark of attribute 2 and the code "lead": the first
    // export said so; the second wrote what it had read.
    EXPECT_EQ(BoxTexts(), (std::vector<CString>{L"坐标输出成功!", kOneCodeReadAsMarks, L"坐标输出成功!"}));
}

// Codes the layout cannot set apart from its marks or from a control-point prefix: the export writes them
// and says once how many there are; exported and imported again, exactly those come back changed (a mark
// and a shorter code, or a control point), and every point comes back named by its old number.
TEST_F(ExchangeCommands, CodesThatWouldReadBackAsMarksAreCountedOnceByTheExport) {
    const struct Case {
        const wchar_t *code;
        int attribute;
        bool comesBack;
    } cases[] = {
        {L"&X", 1, false}, {L"C1ROAD", 1, false}, {L"*X", 2, false},    {L"c5x", 1, false},
        {L"*X", 11, true}, {L"&X", 11, true},     {L"C1ROAD", 2, true}, {L"C1ROAD", 11, true},
        {L"C6X", 1, true}, {L"K&", 1, true},      {L"C1-K7", 0, true},  {L"房", 12, true},
    };
    for (const Case &c : cases) {
        CSurveyPoint p;
        p.number = ++g_nLastPointNumber;
        p.name = FormatString(L"P%d", p.number);
        p.code = c.code;
        p.attribute = c.attribute;
        p.east = 500000.0 + p.number;
        p.north = 2600000.0;
        g_surveyPoints.Add(p);
    }
    SaveAs(L"codes");
    Choose(ID_EXPORT_VELM_COORDS);
    EXPECT_EQ(BoxTexts(),
              (std::vector<CString>{L"坐标输出成功!", L"有4个点的编码以“&”、“*”或控制点前缀(C0~C8)开头，"
                                                      L"再导入时将读作属性标记或控制点!"}));
    g_surveyPoints.RemoveAll();
    const int controls = Live(MapEntityKzd);
    Open(kJobPath + L"Graph\\codes.dat");
    Choose(ID_IMPORT_VELM_COORDS);
    ASSERT_EQ(g_surveyPoints.GetSize(), int(std::size(cases)));
    int newControls = 0;
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        const CSurveyPoint &p = g_surveyPoints[int(k)];
        const Case &c = cases[k];
        EXPECT_EQ(p.code == CString(c.code) && p.attribute == c.attribute, c.comesBack)
            << k << ": " << platform::ToUtf8(p.code.str()) << " " << p.attribute;
        EXPECT_EQ(p.name, CString()); // field 0 is the old number, which names nothing
        newControls += p.attribute == 0 ? 1 : 0;
    }
    EXPECT_EQ(newControls, 3); // C1-K7, and the ordinary C1ROAD and c5x
    EXPECT_EQ(Live(MapEntityKzd), controls + 3);
}

// Every export that writes a coordinate file says how many codes will come back as marks or as a control
// point: the exchange exports write the same lines beside the exchange file.
TEST_F(ExchangeCommands, EveryExportOfTheCoordinateFileCountsTheCodesThatWouldReadBackAsMarks) {
    std::string lines; // the file's lines, the points at whole metres
    for (const wchar_t *code : {L"&X", L"C1ROAD", L"K"}) {
        CSurveyPoint p;
        p.number = ++g_nLastPointNumber;
        p.code = code;
        p.attribute = 1;
        p.east = 500000.0 + p.number;
        p.north = 2600000.0;
        g_surveyPoints.Add(p);
        lines += std::to_string(p.number) + "," + platform::ToUtf8(code) + "," +
                 std::to_string(500000 + p.number) + ".000,2600000.000,0.000\r\n";
    }
    const CString counted =
        L"有2个点的编码以“&”、“*”或控制点前缀(C0~C8)开头，再导入时将读作属性标记或控制点!";
    const struct {
        UINT command;
        const wchar_t *name;
        std::string coordFile;
    } exports[] = {
        {ID_EXPORT_VELM_COORDS, L"coords", "Graph/coords.dat"},
        {ID_EXPORT_EXCHANGE_70, L"map7", "Graph/map7.dat"},
        {ID_EXPORT_EXCHANGE_2008, L"map2008", "Graph/map2008.dat"},
    };
    for (const auto &e : exports) {
        SCOPED_TRACE(e.command);
        boxes.Clear();
        SaveAs(e.name);
        Choose(e.command);
        ASSERT_FALSE(BoxTexts().empty());
        EXPECT_EQ(BoxTexts().back(), counted);
        EXPECT_EQ(m_root.ReadFile(kJobDir + e.coordFile), lines);
    }
    EXPECT_TRUE(driver.Unexpected().empty());
}

TEST_F(ExchangeCommands, LinesOfACoordinateFileThatCannotBeReadAreReportedByNumber) {
    m_root.WriteFile(kJobDir + "data/in.dat", platform::ToGbk(L"1,K,1,2,3\r\n2,A,B,1,2,3\r\n3,K,x,2,3\r\n"
                                                              L"4,房,4,5,6\r\n"));
    Open(kJobPath + L"data\\in.dat");
    Choose(ID_IMPORT_VELM_COORDS);
    EXPECT_EQ(g_surveyPoints.GetSize(), 2);
    EXPECT_EQ(BoxTexts(), std::vector<CString>{L"文件第2、3行格式错误,未读入!"});
}

TEST_F(ExchangeCommands, PlottedSurveyPointsAreNumberedByTheFilesLines) {
    m_root.WriteFile(kJobDir + "data/field.dat",
                     "A7,2600010.5,500020.25,31.5,tree\r\nB2,2600011,500021,32,\r\n");
    Open(kJobPath + L"data\\field.dat");
    Choose(ID_PLOT_SURVEY_POINTS);
    ASSERT_EQ(g_surveyPoints.GetSize(), 2);
    EXPECT_EQ(g_surveyPoints[0].number, 1);
    EXPECT_EQ(g_surveyPoints[0].name, CString(L"A7"));
    EXPECT_EQ(g_surveyPoints[0].north, 2600010.5);
    EXPECT_EQ(g_surveyPoints[0].east, 500020.25);
    EXPECT_EQ(g_surveyPoints[1].number, 2);
    EXPECT_EQ(g_nLastPointNumber, 2);
}

// A survey data file that is not one, or holds lines that are not points, plots what it can and names the
// lines it left out; no line becomes a point at the grid's origin.
TEST_F(ExchangeCommands, LinesOfAPlottedSurveyFileThatAreNoPointsAreReportedByNumber) {
    struct Case {
        const char *name, *text;
        std::vector<std::wstring> names; // the points plotted
        const wchar_t *message;          // nullptr: none
    };
    const Case cases[] = {
        {"semicolons",
         "A7;2600010.5;500020.25;31.5;tree\r\nB2;2600011;500021;32;\r\n",
         {},
         L"文件第1、2行格式错误,未读入!"},
        {"garbled",
         "A7,2600010.5,500020.25,31.5,tree\r\n\xff\xfe\x01\r\nB2,abc,500021,32,\r\n"
         "\r\nC3,2600012,500022,,\r\nD4,2600013,500023,high,\r\n",
         {L"A7", L"C3"},
         L"文件第2、3、6行格式错误,未读入!"},
        {"huge",
         "E5,1e400,500000,1,x\r\nF6,2600014,500024,1e300,x\r\nG7,2600015,500025,2,x\r\n",
         {L"G7"},
         L"文件第1、2行格式错误,未读入!"},
        {"empty", "", {}, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        g_surveyPoints.RemoveAll();
        g_nLastPointNumber = 0;
        m_doc->SetModifiedFlag(FALSE);
        boxes.Clear();
        m_root.WriteFile(kJobDir + "data/bad.dat", c.text);
        Open(kJobPath + L"data\\bad.dat");
        Choose(ID_PLOT_SURVEY_POINTS);
        std::vector<std::wstring> names;
        for (int i = 0; i < g_surveyPoints.GetSize(); ++i) {
            names.push_back(g_surveyPoints[i].name.GetString());
            EXPECT_GT(g_surveyPoints[i].north, 2600000.0);
            EXPECT_GT(g_surveyPoints[i].east, 500000.0);
        }
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(m_doc->IsModified() != FALSE, !c.names.empty());
        EXPECT_EQ(BoxTexts(), c.message ? std::vector<CString>{c.message} : std::vector<CString>{});
    }
}

// A coordinate no map can hold (a thousand kilometres times a thousand, an exponent typed wrong) in a
// coordinate file or a survey data file is a line that cannot be read: it is named, and no point goes on
// the map that the map file would leave out at the next opening.
TEST_F(ExchangeCommands, APointNoMapCanHoldInAnImportedFileIsNamedAndLeftOut) {
    struct Case {
        UINT command;
        const char *text;
    };
    const Case cases[] = {
        {ID_IMPORT_VELM_COORDS, "1,K,500001,2600001,1\r\n2,K,1e12,2600002,2\r\n3,K,500003,-2e9,3\r\n"
                                "4,K,500004,2600004,5e9\r\n"},
        {ID_PLOT_SURVEY_POINTS, "P1,2600001,500001,1,K\r\nP2,2600002,1e12,2,K\r\nP3,-2e9,500003,3,K\r\n"
                                "P4,2600004,500004,5e9,K\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command);
        g_surveyPoints.RemoveAll();
        g_nLastPointNumber = 0;
        boxes.Clear();
        m_root.WriteFile(kJobDir + "data/far.dat", c.text);
        Open(kJobPath + L"data\\far.dat");
        Choose(c.command);
        ASSERT_EQ(g_surveyPoints.GetSize(), 1);
        EXPECT_EQ(g_surveyPoints[0].east, 500001.0);
        EXPECT_EQ(BoxTexts(), std::vector<CString>{L"文件第2、3、4行格式错误,未读入!"});
    }
    // An exchange file: a point and a circle off any map, a point on it.
    m_root.WriteFile(kJobDir + "Graph/far.vlm",
                     "VELM7\r\n500000,2600000\r\n500100,2600100\r\n[ZJ]\r\nPOINT\r\n160100,0.000,1.000\r\n"
                     "1e12,2600010.000\r\n160100,0.000,1.000\r\n500010.000,2600010.000\r\ne\r\nnil\r\n"
                     "CIRCLE\r\n200000,5e9\r\n500020.000,2600020.000\r\ne\r\nnil\r\nEND\r\n");
    boxes.Clear();
    const int points = Live(MapEntityDian), circles = Live(MapEntityCircle);
    Open(kJobPath + L"Graph\\far.vlm");
    Choose(ID_IMPORT_EXCHANGE_70);
    EXPECT_EQ(Live(MapEntityDian), points + 1);
    EXPECT_EQ(Live(MapEntityCircle), circles);
    ASSERT_EQ(BoxTexts().size(), 2u);
    EXPECT_EQ(BoxTexts()[1].Find(L"行格式错误,未读入!"), BoxTexts()[1].GetLength() - 10)
        << BoxTexts()[1].str();
}

// A symbol turned or a text angled by more than single precision holds, or a text taller than any map, is
// named and left out of an exchange import: the map file would keep it as infinite and leave it out at the
// next opening. What is taken stays across saving the map and a restart.
TEST_F(ExchangeCommands, AnAngleOrTextHeightTheMapCannotKeepIsNamedAndLeftOutOfAnExchangeImport) {
    const std::string records = "[ZJ]\r\nPOINT\r\n160100,1e300,1.000\r\n500010,2600010\r\ne\r\nnil\r\n"
                                "POINT\r\n160100,0.5,1.000\r\n500011,2600011\r\ne\r\nnil\r\n"
                                "TEXT\r\n140009,1e300,0\r\ntall\r\n500012,2600012\r\ne\r\nnil\r\n"
                                "TEXT\r\n140009,2.5,1e300\r\nturned\r\n500013,2600013\r\ne\r\nnil\r\n"
                                "TEXT\r\n140009,2.5,0.5\r\ngood\r\n500014,2600014\r\ne\r\nnil\r\n";
    struct Case {
        UINT command;
        std::string file;
    };
    const Case cases[] = {
        {ID_IMPORT_EXCHANGE_70, "VELM7\r\n500000,2600000\r\n500100,2600100\r\n" + records + "END\r\n"},
        {ID_IMPORT_EXCHANGE_2008, "VELM 2008\r\n500000,2600000\r\n500100,2600100\r\n" + records},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command);
        boxes.Clear();
        m_root.WriteFile(kJobDir + "Graph/angles.vlm", c.file);
        const int points = Live(MapEntityDian), texts = Live(MapEntityText);
        Open(kJobPath + L"Graph\\angles.vlm");
        Choose(c.command);
        EXPECT_EQ(Live(MapEntityDian), points + 1);
        EXPECT_EQ(Live(MapEntityText), texts + 1);
        ASSERT_EQ(BoxTexts().size(), 2u);
        EXPECT_EQ(BoxTexts()[1], L"文件第5、15、21行格式错误,未读入!");
    }
    ASSERT_TRUE(ChooseFromMenu(ID_SAVE_MAP));
    Quit();
    Start();
    EXPECT_EQ(Live(MapEntityDian), 2);
    EXPECT_EQ(Live(MapEntityText), 2);
}

// The extent in an exchange file's header fits the view only where a view can be: corners on a map and a
// scale a view can take. Else the view stays (the header lines are named when they are no extent at all),
// the file's entities still come in, and the map saved after opens again with its view.
TEST_F(ExchangeCommands, AnExtentNoViewCanShowLeavesTheViewWhereItWas) {
    const struct Case {
        const char *what, *extent;
        bool fits;
        std::vector<CString> boxes;
    } cases[] = {
        {"on the map", "500000,2600000\r\n500100,2600100\r\n", true, {L"成功导入VLM交换文件!"}},
        {"a corner off any map",
         "1e300,2600000\r\n500100,2600100\r\n",
         false,
         {L"成功导入VLM交换文件!", L"文件第1、2、3行格式错误,未读入!"}},
        {"wider than any view", "0,0\r\n900000000,900000000\r\n", false, {L"成功导入VLM交换文件!"}},
        {"a point", "500000,2600000\r\n500000,2600000\r\n", false, {L"成功导入VLM交换文件!"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        boxes.Clear();
        SetMapPlacement(2.0, 499000.0, 2601000.0);
        const int points = Live(MapEntityDian);
        Import(ID_IMPORT_EXCHANGE_70, "Graph/extent.vlm",
               std::string("VELM7\r\n") + c.extent +
                   "[ZJ]\r\nPOINT\r\n160100,0.000,1.000\r\n500010,2600010\r\ne\r\nnil\r\nEND\r\n");
        EXPECT_EQ(Live(MapEntityDian), points + 1);
        EXPECT_EQ(BoxTexts(), c.boxes);
        if (c.fits) {
            EXPECT_EQ(g_dMapLeft, 500000.0);
            EXPECT_EQ(g_dMapTop, 2600100.0);
            continue;
        }
        EXPECT_EQ(g_dMapScale, 2.0);
        EXPECT_EQ(g_dMapLeft, 499000.0);
        EXPECT_EQ(g_dMapTop, 2601000.0);
    }
    // Saved where the last file left it, the map opens again with its view and without a message.
    ASSERT_TRUE(ChooseFromMenu(ID_SAVE_MAP));
    Quit();
    m_startBoxes.Clear();
    Start();
    EXPECT_EQ(g_dMapLeft, 499000.0);
    EXPECT_EQ(g_dMapTop, 2601000.0);
    EXPECT_TRUE(m_startBoxes.Shown().empty());
}

// A code read from a UTF-8 file may hold a character code page 936 lacks: both exports that write the
// coordinate file say how many codes hold one, which the file has as "?".
TEST_F(ExchangeCommands, CodesWithCharactersTheCodePageLacksAreCountedByTheExports) {
    Import(ID_PLOT_SURVEY_POINTS, "data/plot.dat",
           "\xEF\xBB\xBF" +
               platform::ToUtf8(L"P1,2600001,500001,-1.5,界\U0001F600\r\nP2,2600002,500002,1,界\r\n"));
    ASSERT_EQ(g_surveyPoints.GetSize(), 2);
    const CString counted = L"有1个点的编码含有文件代码页中没有的字符，已写作“?”!";
    SaveAs(L"codes");
    Choose(ID_EXPORT_VELM_COORDS);
    EXPECT_EQ(BoxTexts(), (std::vector<CString>{L"坐标输出成功!", counted}));
    EXPECT_EQ(
        m_root.ReadFile(kJobDir + "Graph/codes.dat"),
        platform::ToGbk(L"1,界?,500001.000,2600001.000,-1.500\r\n2,界,500002.000,2600002.000,1.000\r\n"));
    boxes.Clear();
    SaveAs(L"map");
    Choose(ID_EXPORT_EXCHANGE_70);
    ASSERT_FALSE(BoxTexts().empty());
    EXPECT_EQ(BoxTexts().back(), counted);
}

// Exported into the job's data folder under the job's name, neither the exchange file's coordinate file
// beside it (written without a question of its own) nor a coordinate file goes over the job's data file.
TEST_F(ExchangeCommands, NoExportGoesOverTheJobsDataFile) {
    DrawMap();
    const std::string data = "P1,2600001.000,500001.000,11.000,K,5,0.000,0.000,0,0.00,01:02:03.00\r\n";
    m_root.WriteFile(kJobDir + "data/ngraph.dat", data);
    const auto saveInData = [&](const wchar_t *name) {
        driver.When(common::IDD_FILE_SAVE, [=](CDialog &d) {
            EXPECT_TRUE(file_dialog_input::ChooseFileByTaps(d, kJobPath + L"data"));
            TypeText(d, common::QuarnoFileDialogs().saveNameEdit, name);
            Click(d, IDOK);
        });
    };
    const CString refused = L"不能覆盖本工程的测量数据文件,请另选目标文件!";
    saveInData(L"ngraph");
    Choose(ID_EXPORT_EXCHANGE_70);
    EXPECT_EQ(BoxTexts(), std::vector<CString>{refused});
    boxes.Clear();
    boxes.Answer(IDOK); // "文件已存在,是否覆盖?"
    saveInData(L"ngraph");
    Choose(ID_EXPORT_VELM_COORDS);
    EXPECT_EQ(BoxTexts().back(), refused);
    EXPECT_EQ(m_root.ReadFile(kJobDir + "data/ngraph.dat"), data);
    EXPECT_FALSE(std::filesystem::exists(m_root.HostPath(kJobDir + "data/ngraph.vlm")));
    EXPECT_TRUE(driver.Unexpected().empty());
}

// Names and codes as a survey data file from elsewhere holds them, and as the map keeps them: a name loses
// its blanks, and neither keeps a ',' or a '"' that would split a row or open a quoted field.
struct OddName {
    const wchar_t *name, *keptName, *code, *keptCode;
};
constexpr OddName kOddNames[] = {
    {L"A 1", L"A_1", L"房 角", L"房 角"}, {L"\"T2", L"＂T2", L"\"c", L"＂c"},
    {L"a\"b", L"a＂b", L"K", L"K"},       {L"界址点", L"界址点", L"界", L"界"},
    {L"T，3", L"T，3", L"x，y", L"x，y"}, {L" P9 ", L"P9", L"", L""},
};
constexpr const wchar_t *kFourTurned =
    L"有4个点名、编码或文字含有逗号、引号或空格，已改为全角逗号、全角引号或下划线!";

std::string Utf8(const CString &text) {
    return platform::ToUtf8(std::wstring(text.GetString()));
}

TEST_F(ExchangeCommands, OddNamesOfAPlottedSurveyFileAreTurnedWhereTheyComeInAndLeaveInWholeRows) {
    std::wstring file;
    for (const OddName &odd : kOddNames)
        file += std::wstring(odd.name) + L",2600010.5,500020.25,31.5," + odd.code + L"\r\n";
    m_root.WriteFile(kJobDir + "data/odd.dat", platform::ToGbk(CString(file.c_str())));
    Open(kJobPath + L"data\\odd.dat");
    Choose(ID_PLOT_SURVEY_POINTS);
    ASSERT_EQ(g_surveyPoints.GetSize(), int(std::size(kOddNames)));
    for (int i = 0; i < g_surveyPoints.GetSize(); ++i) {
        EXPECT_EQ(g_surveyPoints[i].name, CString(kOddNames[i].keptName)) << i;
        EXPECT_EQ(g_surveyPoints[i].code, CString(kOddNames[i].keptCode)) << i;
    }
    EXPECT_EQ(BoxTexts(), std::vector<CString>{kFourTurned});

    // The coordinate file of these points, read by Python's csv: five fields a row, the codes whole.
    SaveAs(L"odd");
    Choose(ID_EXPORT_VELM_COORDS);
    const auto rows = quarno_test::ReaderRows(m_root.HostPath(kJobDir + "Graph/odd.dat"), false);
    ASSERT_EQ(rows.size(), std::size(kOddNames));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        ASSERT_EQ(rows[i].size(), 5u) << i;
        EXPECT_EQ(rows[i][1], Utf8(kOddNames[i].keptCode)) << i;
        EXPECT_EQ(rows[i][2], "500020.250") << i;
    }
}

// Control point names and texts that come in by a coordinate file and by the START form leave in the
// exchange files as whole fields: the control-point rows of the 7.0 form and the text rows of the START
// form, read by Python's csv.
TEST_F(ExchangeCommands, ControlPointNamesAndTextsReadFromFilesLeaveInWholeExchangeRows) {
    m_root.WriteFile(kJobDir + "data/coords.dat", platform::ToGbk(L"1,C1-\"K7,500020,2600010,14\r\n"));
    Open(kJobPath + L"data\\coords.dat");
    Choose(ID_IMPORT_VELM_COORDS);
    m_root.WriteFile(
        kJobDir + "Graph/old.vlm",
        platform::ToGbk(L"START\r\n500000,2600000\r\n500100,2600100\r\n[KZD]\r\nSPECIAL\r\n"
                        L"131700,\"K8 a\r\n500030.000,2600030.000,15.000\r\nnil\r\n[ZJ]\r\nTEXT\r\n"
                        L"\"北\"桥,2.500,0.000000\r\n500040.000,2600040.000\r\nnil\r\nEND\r\n"));
    boxes.Answer(IDNO); // not as background: the entities are the surveyor's, exported again
    Open(kJobPath + L"Graph\\old.vlm");
    // No menu item, button or key carries the START form's import.
    m_frame->SendMessage(WM_COMMAND, ID_IMPORT_EXCHANGE_START);
    EXPECT_EQ(BoxTexts(),
              (std::vector<CString>{
                  L"有1个点名、编码或文字含有逗号、引号或空格，已改为全角逗号、全角引号或下划线!",
                  L"是否将该VELM交换文件作为背景图导入？", L"成功导入VLM交换文件!",
                  L"有2个点名、编码或文字含有逗号、引号或空格，已改为全角逗号、全角引号或下划线!"}));
    ASSERT_EQ(Live(MapEntityKzd), 2);
    EXPECT_EQ(static_cast<const CKzd *>(m_doc->GetEntity(MapEntityKzd, 0))->m_strName, CString(L"＂K7"));
    EXPECT_EQ(static_cast<const CKzd *>(m_doc->GetEntity(MapEntityKzd, 1))->m_strName, CString(L"＂K8 a"));

    SaveAs(L"new7");
    Choose(ID_EXPORT_EXCHANGE_70);
    SaveAs(L"newstart");
    // No menu item, button or key carries the START form's export.
    m_frame->SendMessage(WM_COMMAND, ID_EXPORT_EXCHANGE_START);
    const auto seven = quarno_test::ReaderRows(m_root.HostPath(kJobDir + "Graph/new7.vlm"), false);
    const auto start = quarno_test::ReaderRows(m_root.HostPath(kJobDir + "Graph/newstart.vlm"), false);
    const auto has = [](const std::vector<std::vector<std::string>> &rows, std::vector<std::string> row) {
        return std::find(rows.begin(), rows.end(), row) != rows.end();
    };
    EXPECT_TRUE(has(seven, {"131700", "＂K7"}));
    EXPECT_TRUE(has(seven, {"131700", "＂K8 a"}));
    EXPECT_TRUE(has(start, {"131700", "＂K8 a"}));
    EXPECT_TRUE(has(start, {"＂北＂桥", "2.500", "0.000000"}));
}

} // namespace

// A coordinate file's first field is the number the writing program gave the point: the imported survey
// points take numbers of their own after the last one and are left without a name, whatever that field
// holds (a number, a word, Chinese text).
TEST_F(ExchangeCommands, ImportedCoordinatePointsTakeNewNumbersAndNoName) {
    Import(ID_IMPORT_VELM_COORDS, "data/named.dat",
           platform::ToGbk(L"J1,房,500000,2600000,12.5\r\n界址2,,500010,2600005,13\r\n"
                           L"101,C1-K7,500020,2600010,14\r\n"));
    ASSERT_EQ(g_surveyPoints.GetSize(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(g_surveyPoints[i].name, CString()) << i;
        EXPECT_EQ(g_surveyPoints[i].number, g_nLastPointNumber - 2 + i) << i;
    }
    EXPECT_EQ(g_surveyPoints[0].code, CString(L"房"));
}

// Files that a desktop editor or spreadsheet saved as UTF-8 with its byte order mark: the mark is no part
// of the first field or header, and the Chinese names, codes and texts come in as written.
TEST_F(ExchangeCommands, FilesSavedAsUtf8WithItsMarkComeInWithTheirChineseTexts) {
    const std::string mark = "\xEF\xBB\xBF";
    Import(ID_IMPORT_VELM_COORDS, "data/utf8.dat",
           mark + platform::ToUtf8(L"界址1,房,500000,2600000,-12.5\r\n"));
    Import(ID_PLOT_SURVEY_POINTS, "data/plot.dat",
           mark + platform::ToUtf8(L"桩1,2600001,500001,-1.5,界\r\n"));
    ASSERT_EQ(g_surveyPoints.GetSize(), 2);
    EXPECT_EQ(g_surveyPoints[0].code, CString(L"房"));
    EXPECT_EQ(g_surveyPoints[1].name, CString(L"桩1"));
    EXPECT_EQ(g_surveyPoints[1].code, CString(L"界"));
    EXPECT_EQ(g_surveyPoints[1].height, -1.5);

    Import(ID_IMPORT_EXCHANGE_70, "Graph/utf8.vlm",
           mark + platform::ToUtf8(L"VELM7\r\n500000,2600000\r\n500100,2600100\r\n[ZJ]\r\nTEXT\r\n"
                                   L"140009,2.5,0\r\n测量\r\n500010,2600010\r\ne\r\nnil\r\nEND\r\n"));
    ASSERT_EQ(Live(MapEntityText), 1);
    EXPECT_EQ(static_cast<const CText *>(m_doc->GetEntity(MapEntityText, 0))->m_strText, CString(L"测量"));
    EXPECT_EQ(g_dMapLeft, 500000.0) << "the header's extent fits the view";
    EXPECT_EQ(g_dMapTop, 2600100.0);
    EXPECT_EQ(BoxTexts(), std::vector<CString>{L"成功导入VLM交换文件!"});
}

// ---- Every entity kind out and back in ------------------------------------------------------------------

namespace {

std::string Fixed(double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", v);
    return text;
}

// One entity as a surveyor sees it, in words: kind, code, layer and what the kind draws. A polyline's
// vertices are listed in the direction it is drawn (its reverse flag applied); a paired line names the code
// of its companion; an arc lists its centre, radius, first and last point.
std::string Describe(const CQuarnoDoc &doc, const CMapEntity &e) {
    const std::string head =
        Fixed(e.m_dCode).substr(0, Fixed(e.m_dCode).size() - 4) + " 层" + std::to_string(e.m_nLayer) + " ";
    switch (e.GetEntityType()) {
    case MapEntityDian: {
        const auto &p = static_cast<const CDian &>(e);
        char rotation[32];
        std::snprintf(rotation, sizeof rotation, "%.1f", p.m_dRotation);
        return "点 " + head + Fixed(p.m_dEast) + "," + Fixed(p.m_dNorth) + " 高" + Fixed(p.m_dHeight) +
               " 转" + rotation;
    }
    case MapEntityKzd: {
        const auto &k = static_cast<const CKzd &>(e);
        return "控制点 " + head + "[" + Utf8(k.m_strName) + "] " + Fixed(k.m_dEast) + "," +
               Fixed(k.m_dNorth) + "," + Fixed(k.m_dHeight);
    }
    case MapEntityPline: {
        const auto &l = static_cast<const CPline &>(e);
        std::string out = "线 " + head + "型" + std::to_string(l.m_nKind) +
                          (l.m_nFit == 2 ? " 拟合" : " 折线") + (l.m_nClosed == 1 ? " 闭合" : " 开口") + " ";
        const int n = l.GetVertexCount();
        const bool reversed = l.m_nReverse == 1 && l.m_nKind != kPairedLineKind;
        for (int k = 0; k < n; ++k) {
            const PlineVertex &v = l.m_vertices[std::size_t(reversed ? n - 1 - k : k)];
            out += Fixed(v.east) + "," + Fixed(v.north) + "," + Fixed(v.height) +
                   (v.bulge != 0.0 ? "弧" : "") + ";";
        }
        if (l.m_nKind == kPairedLineKind) {
            out += " 对";
            const auto &lines = doc.GetEntities().GetList(MapEntityPline);
            for (const auto &other : lines) {
                const auto &o = static_cast<const CPline &>(*other);
                if (&o != &l && o.m_nDeleted == 0 && o.m_nFlags == l.m_nFlags &&
                    o.m_nKind == kPairedLineKind && o.m_nReverse == l.m_nReverse)
                    out += Fixed(o.m_dCode).substr(0, Fixed(o.m_dCode).size() - 4);
            }
        }
        return out;
    }
    case MapEntityCircle: {
        const auto &c = static_cast<const CCircle &>(e);
        double cx = 0, cy = 0, r = 0;
        c.GetCircle(cx, cy, r);
        return "圆 " + head + "型" + std::to_string(c.m_nKind) + " 心" + Fixed(cx) + "," + Fixed(cy) + " 径" +
               Fixed(r) + " 高" + Fixed(c.m_p1.height + c.m_p2.height + c.m_p3.height);
    }
    case MapEntityArc: {
        const auto &a = static_cast<const CArc &>(e);
        double cx = 0, cy = 0, r = 0;
        ArcFromThreePoints(a.m_p1, a.m_p2, a.m_p3, cx, cy, r);
        return "弧 " + head + "型" + std::to_string(a.m_nKind) + " 心" + Fixed(cx) + "," + Fixed(cy) + " 径" +
               Fixed(r) + " 起" + Fixed(a.m_p1.x) + "," + Fixed(a.m_p1.y) + " 止" + Fixed(a.m_p3.x) + "," +
               Fixed(a.m_p3.y);
    }
    case MapEntityText: {
        const auto &t = static_cast<const CText &>(e);
        char angle[32];
        std::snprintf(angle, sizeof angle, "%.4f", t.m_dAngle);
        return "字 " + head + "[" + Utf8(t.m_strText) + "] " + Fixed(t.m_dEast) + "," + Fixed(t.m_dNorth) +
               " 高" + Fixed(t.m_dHeight) + " 角" + angle;
    }
    default:
        return "直线段 " + head;
    }
}

// The live entities whose flags word is the one given, described, in sorted order.
std::vector<std::string> Described(const CQuarnoDoc &doc, WORD flags) {
    std::vector<std::string> out;
    for (int type = MapEntityDian; type <= MapEntityLine; ++type)
        for (const auto &e : doc.GetEntities().GetList(type))
            if (e->m_nDeleted == 0 && e->m_nFlags == flags)
                out.push_back(Describe(doc, *e));
    std::sort(out.begin(), out.end());
    return out;
}

// The job's line codes with three symbol kinds more, as the surveyor's code table may hold them; the
// table as it was afterwards.
class ExtraLineCodes {
public:
    ExtraLineCodes() : m_saved(g_lineCodes) {
        for (const auto &[code, kind] :
             {std::pair{165000.0, 6}, {153000.0, 7}, {204401.0, 12}, {204402.0, 12}}) {
            FeatureCodeRecord r;
            r.code = code;
            r.layer = 2;
            r.kind = SHORT(kind);
            g_lineCodes.push_back(r);
        }
    }
    ~ExtraLineCodes() { g_lineCodes = m_saved; }

private:
    FeatureCodeTable m_saved;
};

} // namespace

// Every kind of entity drawn on the handheld leaves by each export command and comes back in by each
// import command as it went out, or, where the 7.0 form cannot carry it, as the form has it: the export says
// so with the count. The file read in and written out again is the same file.
TEST_F(ExchangeCommands, EveryEntityKindComesBackThroughEachExportAndImportCommand) {
    const ExtraLineCodes codes;
    ASSERT_EQ(LineSymbolKind(165000), -6);
    ASSERT_EQ(LineSymbolKind(141101), -10); // 房屋 of the job's table: a filled outline
    const auto vertex = [](double e, double n, double h = 0.0, double bulge = 0.0) {
        PlineVertex v;
        v.east = e;
        v.north = n;
        v.height = h;
        v.bulge = bulge;
        return v;
    };
    const auto line = [&](double code, SHORT layer, std::vector<PlineVertex> vertices, WORD fit = 0,
                          WORD closed = 0, SHORT reverse = 0) {
        CPline *l =
            m_doc->AddPlineWithStyle(code, layer, 1, vertices[0], reverse, fit, LineSymbolKind(code), closed);
        for (std::size_t k = 1; k < vertices.size(); ++k)
            l->AddVertex(vertices[k]);
        return l;
    };
    // The map, one entity of each kind and case, and what comes back of each (written by hand; "—" marks
    // what the form cannot carry).
    m_doc->AddDian(160100, 5, 1, 500010.0, 2600020.0, 0.0, 90.0);
    m_doc->AddDian(160100, 5, 1, 500012.0, 2600022.0, 35.5, 0.0); // — its height
    m_doc->AddDian(160100, 5, 1, -12.0, 2600022.0, 0.0, 0.0);     // — a point west of the grid's origin
    m_doc->AddKzd(131700, 3, 1, 500001.0, 2600002.0, 12.345, L"Kz:1a b");
    line(200000, 2, {vertex(500000, 2600000), vertex(500030, 2600000), vertex(500030, 2600010)});
    line(200000, 2, {vertex(500000, 2600020), vertex(500010, 2600030), vertex(500020, 2600020)}, 2, 1, 1);
    line(200000, 2, {vertex(500000, 2600040, 31.2), vertex(500010, 2600040, 31.4)}); // — vertex heights
    line(200000, 2, {vertex(500000, 2600050, 0, 0.5), vertex(500010, 2600050)});     // — an arc segment
    line(165000, 2, {vertex(500040, 2600000), vertex(500045, 2600000)});
    line(
        153000, 2,
        {vertex(500040, 2600010), vertex(500045, 2600010), vertex(500045, 2600015), vertex(500040, 2600015)});
    line(300000, 2, {vertex(500040, 2600020), vertex(500050, 2600020)});
    for (const double code : {204401.0, 204402.0})
        line(code, 2, {vertex(500060, 2600000 + code - 204401), vertex(500070, 2600000 + code - 204401)}, 2,
             0, g_nNextPairNumber);
    ++g_nNextPairNumber;
    m_doc->AddCircle(0, 2, 1, {500060, 2600050, 0}, {500050, 2600060, 0}, {500040, 2600050, 0}, 5, 1, 0)
        ->m_nKind = LineSymbolKind(0);
    m_doc->AddCircle(141101, 4, 1, {500305, 2600050, 0}, {500300, 2600055, 0}, {500295, 2600050, 0}, 5, 1, 0)
        ->m_nKind = LineSymbolKind(141101);
    // Arcs of radius 10 from 0.5 to 2 radians about their centres, one drawn the other way round: cos 0.5 =
    // 0.87758, sin 0.5 = 0.47943, cos 2 = -0.41615, sin 2 = 0.90930; the middle point at 1.25 radians.
    const auto at = [](double ce, double cn, double a) {
        return DocPoint{ce + 10 * std::cos(a), cn + 10 * std::sin(a), 0.0};
    };
    m_doc
        ->AddArc(7, 2, 1, at(500100, 2600100, 0.5), at(500100, 2600100, 1.25), at(500100, 2600100, 2.0), 5, 1,
                 0)
        ->m_nKind = LineSymbolKind(7);
    m_doc
        ->AddArc(7, 2, 1, at(500200, 2600100, 2.0), at(500200, 2600100, 1.25), at(500200, 2600100, 0.5), 5, 1,
                 0)
        ->m_nKind = LineSymbolKind(7);
    // Texts as the text tool makes them (code 0).
    const wchar_t *texts[] = {L"12:30 标注 ABC",
                              L"Mixed;a|b/c\\d [x] 'q' 、。",
                              L"e",
                              L"nil",
                              L"END",
                              L" 前后有空格 ",
                              L"PLINE",
                              L"📍A"}; // — "📍", which the code page lacks
    for (std::size_t k = 0; k < std::size(texts); ++k)
        m_doc->AddText(0, 1, 1, 500000.0 + double(k), 2600100.0, 2.5, 30.0, texts[k]);
    m_doc->AddLine(0, 1, 1, {500001, 2600001, 0}, {500002, 2600002, 0}); // — a line segment

    const std::vector<std::string> back = [] {
        std::vector<std::string> v = {
            "点 160100 层5 500010.000,2600020.000 高0.000 转90.0",
            "点 160100 层5 500012.000,2600022.000 高0.000 转0.0",
            "控制点 131700 层3 [Kz:1a b] 500001.000,2600002.000,12.345",
            "线 200000 层2 型1 折线 开口 500000.000,2600000.000,0.000;500030.000,2600000.000,0.000;"
            "500030.000,2600010.000,0.000;",
            "线 200000 层2 型1 拟合 闭合 500020.000,2600020.000,0.000;500010.000,2600030.000,0.000;"
            "500000.000,2600020.000,0.000;",
            "线 200000 层2 型1 折线 开口 500000.000,2600040.000,0.000;500010.000,2600040.000,0.000;",
            "线 200000 层2 型1 折线 开口 500000.000,2600050.000,0.000;500010.000,2600050.000,0.000;",
            "线 165000 层2 型-6 折线 开口 500040.000,2600000.000,0.000;500045.000,2600000.000,0.000;",
            "线 153000 层2 型-7 折线 开口 500040.000,2600010.000,0.000;500045.000,2600010.000,0.000;"
            "500045.000,2600015.000,0.000;500040.000,2600015.000,0.000;",
            "线 300000 层2 型1 折线 开口 500040.000,2600020.000,0.000;500050.000,2600020.000,0.000;",
            "线 204401 层2 型-12 拟合 开口 500060.000,2600000.000,0.000;500070.000,2600000.000,0.000; "
            "对204402",
            "线 204402 层2 型-12 拟合 开口 500060.000,2600001.000,0.000;500070.000,2600001.000,0.000; "
            "对204401",
            "圆 0 层2 型1 心500050.000,2600050.000 径10.000 高0.000",
            "圆 141101 层4 型-10 心500300.000,2600050.000 径5.000 高0.000",
            "弧 7 层2 型1 心500100.000,2600100.000 径10.000 起500108.776,2600104.794 "
            "止500095.839,2600109.093",
            // drawn clockwise, back counter-clockwise: the same curve
            "弧 7 层2 型1 心500200.000,2600100.000 径10.000 起500208.776,2600104.794 "
            "止500195.839,2600109.093",
        };
        const char *words[] = {"12:30 标注 ABC",
                               "Mixed;a|b/c\\d [x] 'q' 、。",
                               "e",
                               "nil",
                               "END",
                               " 前后有空格 ",
                               "PLINE",
                               "?A"};
        for (std::size_t k = 0; k < std::size(words); ++k)
            v.push_back(std::string("字 140009 层1 [") + words[k] + "] " + Fixed(500000.0 + double(k)) +
                        ",2600100.000 高2.500 角30.0000");
        std::sort(v.begin(), v.end());
        return v;
    }();

    const CString notCarried =
        L"有6个图形不能原样写入交换文件(高程、弧线段、直线段、拟合、非正坐标等),再导入时将与原图不同!";
    SaveAs(L"七");
    Choose(ID_EXPORT_EXCHANGE_70);
    SaveAs(L"二");
    Choose(ID_EXPORT_EXCHANGE_2008);
    EXPECT_EQ(BoxTexts(), (std::vector<CString>{L"成功导出VLM图形交换文件!" + kJobPath + L"Graph\\七.vlm",
                                                notCarried, L"坐标输出成功!",
                                                L"成功导出VLM图形交换文件!" + kJobPath + L"Graph\\二.vlm",
                                                notCarried, L"坐标输出成功!"}));
    const std::string seven = m_root.ReadFile(kJobDir + "Graph/七.vlm");
    EXPECT_EQ(seven, m_root.ReadFile(kJobDir + "Graph/二.vlm"));
    const double kLeft = std::atof(seven.c_str() + 7); // the extent line after "VELM7"
    ASSERT_GT(kLeft, 499000.0);

    const struct {
        UINT command;
        const wchar_t *file, *done;
    } imports[] = {
        {ID_IMPORT_EXCHANGE_70, L"七", L"成功导入VLM交换文件!"},
        {ID_IMPORT_EXCHANGE_70, L"二", L"成功导入VLM交换文件!"},
        {ID_IMPORT_EXCHANGE_2008, L"七", L"成功导入VELM 2008交换文件!"},
        {ID_IMPORT_EXCHANGE_2008, L"二", L"成功导入VELM 2008交换文件!"},
    };
    for (const auto &in : imports) {
        boxes.Clear();
        g_dMapLeft = 0.0;
        Open(kJobPath + L"Graph\\" + in.file + L".vlm");
        Choose(in.command);
        EXPECT_EQ(BoxTexts(), std::vector<CString>{in.done}) << in.command; // every line read
        EXPECT_EQ(Described(*m_doc, 0), back) << in.command;
        EXPECT_EQ(g_dMapLeft, kLeft) << in.command; // the view shows the file's extent
        for (int type = MapEntityDian; type <= MapEntityLine; ++type)
            for (const auto &e : m_doc->GetEntities().GetList(type))
                e->m_nDeleted = e->m_nFlags == 0 ? 1 : e->m_nDeleted;
    }

    // The other way: the file read in and written out again. Imported entities are not exported again (they
    // came from the file), so here they stand in for the drawn ones.
    Open(kJobPath + L"Graph\\七.vlm");
    Choose(ID_IMPORT_EXCHANGE_70);
    for (int type = MapEntityDian; type <= MapEntityLine; ++type)
        for (const auto &e : m_doc->GetEntities().GetList(type)) {
            if (e->m_nDeleted == 0)
                e->m_nDeleted = e->m_nFlags == 1 ? 1 : 0;
            e->m_nFlags = 1;
        }
    boxes.Clear();
    SaveAs(L"again");
    Choose(ID_EXPORT_EXCHANGE_70);
    EXPECT_EQ(BoxTexts(), (std::vector<CString>{L"成功导出VLM图形交换文件!" + kJobPath + L"Graph\\again.vlm",
                                                L"坐标输出成功!"}));
    // The same file but for its extent, which no longer holds the point the form left out.
    const auto records = [](const std::string &file) {
        std::size_t at = 0;
        for (int k = 0; k < 3; ++k)
            at = file.find('\n', at) + 1;
        return file.substr(at);
    };
    EXPECT_EQ(records(m_root.ReadFile(kJobDir + "Graph/again.vlm")), records(seven));
    EXPECT_TRUE(driver.Unexpected().empty());
}

// With the default code library, which has no slope codes: a slope's two lines stay a pair through the
// map file and through the 7.0 file. A text of two lines leaves on one line, so that it and every record
// after it read back; it and a fitted code-300000 line (whose record has no fit field) are counted by the
// export's warning.
TEST_F(ExchangeCommands, SlopePairsTextsOfSeveralLinesAndFittedSymbolLinesLeaveAsTheFormAllows) {
    const auto line = [&](double code, double north, WORD fit, SHORT reverse) {
        PlineVertex v;
        v.east = 500060.0;
        v.north = north;
        CPline *l = m_doc->AddPlineWithStyle(code, 10, 1, v, reverse, fit, LineSymbolKind(code), 0);
        v.east = 500070.0;
        l->AddVertex(v);
    };
    line(204401, 2600000, 2, g_nNextPairNumber);
    line(204402, 2600001, 2, g_nNextPairNumber);
    ++g_nNextPairNumber;
    line(300000, 2600010, 2, 0);
    m_doc->AddText(0, 1, 1, 500000.0, 2600100.0, 2.5, 0.0, L"第一行\r\n第二行");
    m_doc->AddText(0, 1, 1, 500001.0, 2600100.0, 2.5, 0.0, L"后");

    SaveAs(L"坡");
    Choose(ID_EXPORT_EXCHANGE_70);
    EXPECT_EQ(
        BoxTexts(),
        (std::vector<CString>{
            L"成功导出VLM图形交换文件!" + kJobPath + L"Graph\\坡.vlm",
            L"有2个图形不能原样写入交换文件(高程、弧线段、直线段、拟合、非正坐标等),再导入时将与原图不同!",
            L"坐标输出成功!"}));
    boxes.Clear();
    Open(kJobPath + L"Graph\\坡.vlm");
    Choose(ID_IMPORT_EXCHANGE_70);
    EXPECT_EQ(BoxTexts(), std::vector<CString>{L"成功导入VLM交换文件!"}); // every line read
    const std::vector<std::string> back = {
        "字 140009 层1 [后] 500001.000,2600100.000 高2.500 角0.0000",
        "字 140009 层1 [第一行 第二行] 500000.000,2600100.000 高2.500 角0.0000",
        "线 204401 层10 型-12 拟合 开口 500060.000,2600000.000,0.000;500070.000,2600000.000,0.000; 对204402",
        "线 204402 层10 型-12 拟合 开口 500060.000,2600001.000,0.000;500070.000,2600001.000,0.000; 对204401",
        "线 300000 层10 型1 折线 开口 500060.000,2600010.000,0.000;500070.000,2600010.000,0.000;",
    };
    EXPECT_EQ(Described(*m_doc, 0), back);

    // The drawn pair saved (保存) and the map opened again from its file (打开...) is still a pair.
    const CString map = m_doc->m_strMapPath;
    Choose(ID_SAVE_MAP);
    Open(map);
    Choose(ID_OPEN_GRAPH_FILE);
    ASSERT_EQ(driver.Opened().back(), common::IDD_FILE_OPEN);
    ASSERT_EQ(m_doc->m_strMapPath, map);
    const std::vector<std::string> drawn = Described(*m_doc, 1);
    EXPECT_NE(
        std::find(drawn.begin(), drawn.end(),
                  "线 204401 层10 型-12 拟合 开口 500060.000,2600000.000,0.000;500070.000,2600000.000,0.000; "
                  "对204402"),
        drawn.end());
    EXPECT_TRUE(driver.Unexpected().empty());
}

// A file from elsewhere holding a record that cannot be read: each import command takes the rest, a text
// with ':' and capitals among it, and names the line it left out.
TEST_F(ExchangeCommands, ExchangeFileLinesThatCannotBeReadAreReportedByNumber) {
    m_root.WriteFile(
        kJobDir + "Graph/bad.vlm",
        platform::ToGbk(L"VELM7\r\n500000,2600000\r\n500100,2600100\r\n[ZJ]\r\nTEXT\r\n"
                        L"140009,2.500,0.000000\r\n12:30 标注 ABC\r\n500005.000,2600005.000\r\ne\r\nnil\r\n"
                        L"POINT\r\n160100,0.000,1.000\r\n500010.000,北\r\ne\r\nnil\r\nEND\r\n"));
    const std::pair<UINT, const wchar_t *> commands[] = {
        {ID_IMPORT_EXCHANGE_70, L"成功导入VLM交换文件!"},
        {ID_IMPORT_EXCHANGE_2008, L"成功导入VELM 2008交换文件!"}};
    for (const auto &[command, done] : commands) {
        boxes.Clear();
        const int texts = Live(MapEntityText);
        Open(kJobPath + L"Graph\\bad.vlm");
        Choose(command);
        EXPECT_EQ(BoxTexts(), (std::vector<CString>{done, L"文件第12行格式错误,未读入!"})) << command;
        ASSERT_EQ(Live(MapEntityText), texts + 1) << command;
        EXPECT_EQ(static_cast<const CText *>(m_doc->GetEntity(MapEntityText, texts))->m_strText,
                  CString(L"12:30 标注 ABC"));
        EXPECT_EQ(Live(MapEntityDian), 0) << command;
    }
}
