// A walk over every field of the calculators the menu opens, the point search and the hand entry of
// coordinates. Each calculator is opened from the menu, worked in each of its input kinds with one plausible
// row (its result checked against a computation of its own: PROJ's cct, Python or by hand), then each field
// in turn is typed with each of the values a surveyor mistypes and the computation asked for again. The
// calculator either refuses the value (a message, the text kept, no earlier result left shown) or shows a
// result a surveyor can read: a figure that fits its field and lies within what it can mean, no "nan", no
// "inf", no power of ten, no zero with a sign; a figure the computation reads refuses a text that is no
// number. Where a calculator stores its result, the store is tried before computing again (it keeps nothing
// of the earlier figures) and after: nothing written and a message, or one line of one point in the job's
// point file whose columns hold what the fields show.
#include "QuarnoProgramTest.h"
#include "calc/ui/CalcResource.h"
#include "geodesy/ui/GeodesyResource.h"
#include "mapmodel/CSurveyPointArray.h"
#include "platform/CodePage.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/Numbers.h"
#include "platform/Utf8.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CListCtrl.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/QtWindow.h"
#include "quarno/res/QuarnoResource.h"
#include "receiver/ui/ReceiverResource.h"
#include "tests/FieldWalk.h"
#include "tests/quarno_program/KeyedEntry.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLineEdit>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {
namespace calculator_field_walk_test {

using quarno_test::QuarnoProgram;

using Texts = std::vector<std::pair<int, const wchar_t *>>;

// The most a result can be either way: a latitude's or longitude's packed degrees, an angle's, a coordinate
// any map holds.
using Bounds = std::vector<std::pair<int, double>>;
constexpr double kMap = 1e9;

// One kind of input of a calculator: the radio button that chooses it (0 for none), a plausible row typed
// into the fields it computes from, the button that computes, what the computation shows for that row as
// worked out apart from the program, and the bounds of its results.
struct InputKind {
    const char *name;
    int choose;
    Texts row;
    int compute;
    Texts expected;
    Bounds bounds{};
    // The button that stores the result into the job's point file of that extension ("lib", "WGS"; none
    // for 0), and the column of its line each field's text goes to.
    int store = 0;
    const wchar_t *library = nullptr;
    std::vector<std::pair<int, int>> columns{};
    // Texts typed besides the figures: the name a result is stored under.
    Texts named = {};
};

struct Calculator {
    UINT command;
    const char *name;
    UINT dialog;
    std::vector<InputKind> kinds;
};

using A = AngleCalcDlgIds;
using M = LineMidpointDlgIds;
using C = CoordConvertDlgIds;
using S = SpaceDistDlgIds;

// The job's grid for the geodetic rows: Gauss-Krueger on the job's ellipsoid (a 6378245, 1/f 298.3), central
// meridian 114°, y + 500 km. Without seven parameters the job takes a latitude, longitude and height on its
// own ellipsoid as they are (no change of datum), so the expectations are PROJ's
//   cct +proj=pipeline +step +proj=unitconvert +xy_in=deg +xy_out=rad
//       +step +proj=tmerc +lon_0=114 +k=1 +x_0=500000 +a=6378245 +rf=298.3
// (forward, or with -I; x is cct's second figure, y its first; packed dd.mmss from its degrees with Python).
const std::vector<Calculator> &Calculators() {
    static const std::vector<Calculator> calculators = {
        {ID_ANGLE_CALC,
         "夹角计算",
         A::IDD,
         {// Directions from the vertex 100 m north and 50 m east of north: atan(50 / 100) = 26°33′54.18″.
          {"水平角",
           0,
           {{A::IDC_X1, L"2100"},
            {A::IDC_Y1, L"1000"},
            {A::IDC_H1, L"100"},
            {A::IDC_X2, L"2100"},
            {A::IDC_Y2, L"1050"},
            {A::IDC_H2, L"100"},
            {A::IDC_VERTEX_X, L"2000"},
            {A::IDC_VERTEX_Y, L"1000"},
            {A::IDC_VERTEX_H, L"100"},
            {A::IDC_MAX_OFFSET, L"1"}},
           A::IDC_HORIZONTAL,
           {{A::IDC_ANGLE, L"26.335418"}},
           {{A::IDC_ANGLE, 180}}},
          // The vertex on the line between the points, 100 m from each in plan, the second 50 m higher:
          // acos((100² + (100² + 50²) − (200² + 50²)) / (2 · 100 · √(100² + 50²))) = 153°26′05.82″.
          {"竖直角",
           0,
           {{A::IDC_X1, L"2000"},
            {A::IDC_Y1, L"1000"},
            {A::IDC_H1, L"100"},
            {A::IDC_X2, L"2200"},
            {A::IDC_Y2, L"1000"},
            {A::IDC_H2, L"150"},
            {A::IDC_VERTEX_X, L"2100"},
            {A::IDC_VERTEX_Y, L"1000"},
            {A::IDC_VERTEX_H, L"100"},
            {A::IDC_MAX_OFFSET, L"1"}},
           A::IDC_VERTICAL,
           {{A::IDC_ANGLE, L"153.260582"}},
           {{A::IDC_ANGLE, 180}}}}},
        {ID_LINE_MIDPOINT,
         "线中点计算",
         M::IDD,
         {{"中点",
           0,
           {{M::IDC_START_X, L"4418000.5"},
            {M::IDC_START_Y, L"500100.25"},
            {M::IDC_END_X, L"4418100.5"},
            {M::IDC_END_Y, L"500300.75"}},
           M::IDC_COMPUTE,
           {{M::IDC_MID_X, L"4418050.5"}, {M::IDC_MID_Y, L"500200.5"}},
           {{M::IDC_MID_X, kMap}, {M::IDC_MID_Y, kMap}},
           M::IDC_STORE,
           L"lib",
           {{M::IDC_MID_NAME, 1}, {M::IDC_MID_X, 2}, {M::IDC_MID_Y, 3}},
           {{M::IDC_MID_NAME, L"m1"}}}}},
        {ID_COORD_CONVERT,
         "坐标转换",
         C::IDD,
         {{"平面输入",
           C::IDC_PLANE_INPUT,
           {{C::IDC_INPUT_FIRST, L"2600000"}, {C::IDC_INPUT_SECOND, L"400000"}, {C::IDC_INPUT_HEIGHT, L"50"}},
           C::IDC_CONVERT,
           {{C::IDC_RESULT_FIRST, L"23.29503035"},
            {C::IDC_RESULT_SECOND, L"113.01157104"},
            {C::IDC_RESULT_HEIGHT, L"50.000"}},
           {{C::IDC_RESULT_FIRST, 90}, {C::IDC_RESULT_SECOND, 180}, {C::IDC_RESULT_HEIGHT, kMap}},
           C::IDC_SAVE_RESULT,
           L"WGS",
           {{C::IDC_NAME, 0}, {C::IDC_RESULT_FIRST, 1}, {C::IDC_RESULT_SECOND, 2}, {C::IDC_CODE, 4}}},
          {"大地输入",
           C::IDC_GEODETIC_INPUT,
           {{C::IDC_INPUT_FIRST, L"23.3"}, {C::IDC_INPUT_SECOND, L"113.15"}, {C::IDC_INPUT_HEIGHT, L"25"}},
           C::IDC_CONVERT,
           {{C::IDC_RESULT_FIRST, L"2600157.611"},
            {C::IDC_RESULT_SECOND, L"423391.430"},
            {C::IDC_RESULT_HEIGHT, L"25.000"}},
           {{C::IDC_RESULT_FIRST, kMap}, {C::IDC_RESULT_SECOND, kMap}, {C::IDC_RESULT_HEIGHT, kMap}},
           C::IDC_SAVE_RESULT,
           L"lib",
           {{C::IDC_NAME, 1}, {C::IDC_RESULT_FIRST, 2}, {C::IDC_RESULT_SECOND, 3}, {C::IDC_CODE, 5}}}}},
        // A sheet of 10 mm to the minute either way: 23°30′ + 50 mm, 113°15′ + 25 mm, that is 23.58333° and
        // 113.29167°.
        {ID_MAP_CONVERT,
         "地图转换",
         IDD_MAP_CONVERT,
         {{"图上读数",
           0,
           {{IDC_MAP_LAT_SCALE_MM, L"10"},
            {IDC_MAP_LAT_SCALE_SECONDS, L"60"},
            {IDC_MAP_LON_SCALE_MM, L"10"},
            {IDC_MAP_LON_SCALE_SECONDS, L"60"},
            {IDC_MAP_LAT_DM, L"23.30"},
            {IDC_MAP_LAT_OFFSET_MM, L"50"},
            {IDC_MAP_LON_DM, L"113.15"},
            {IDC_MAP_LON_OFFSET_MM, L"25"}},
           IDC_MAP_CONVERT,
           {{IDC_MAP_X, L"2609365.962"}, {IDC_MAP_Y, L"427693.194"}},
           {{IDC_MAP_X, kMap}, {IDC_MAP_Y, kMap}},
           IDC_MAP_STORE,
           L"lib",
           {{IDC_MAP_NAME, 1}, {IDC_MAP_X, 2}, {IDC_MAP_Y, 3}, {IDC_MAP_ATTRIBUTE, 5}}}}},
        {ID_SPACE_DISTANCE,
         "空间距离",
         S::IDD,
         // 23°30′00″ 113°15′00″ 25 m and 23°30′10″ 113°15′20″ 40 m on WGS84: the chord between cct's
         // earth-centred points (+proj=cart +ellps=WGS84), 645.651 m.
         {{"大地坐标",
           S::IDC_GEODETIC,
           {{S::IDC_START_FIRST, L"23.3"},
            {S::IDC_START_SECOND, L"113.15"},
            {S::IDC_START_HEIGHT, L"25"},
            {S::IDC_END_FIRST, L"23.301"},
            {S::IDC_END_SECOND, L"113.152"},
            {S::IDC_END_HEIGHT, L"40"}},
           S::IDC_COMPUTE,
           {{S::IDC_DISTANCE, L"645.651"}}},
          // √(300² + 400² + 120²) = 514.1984 m.
          {"平面坐标",
           S::IDC_GRID,
           {{S::IDC_START_FIRST, L"2600000"},
            {S::IDC_START_SECOND, L"400000"},
            {S::IDC_START_HEIGHT, L"50"},
            {S::IDC_END_FIRST, L"2600300"},
            {S::IDC_END_SECOND, L"400400"},
            {S::IDC_END_HEIGHT, L"170"}},
           S::IDC_COMPUTE,
           {{S::IDC_DISTANCE, L"514.1984"}}}}},
        // The program's antenna without a receiver: phase centre 0.014 m above the mark's rim, pole 0.106 m,
        // no radius; a slant height of 1.5 m is 1.514 m vertical, a pole of 1.8 m 1.906 m.
        {ID_ANTENNA_HEIGHT,
         "天线高计算",
         IDD_ANTENNA_HEIGHT,
         {{"斜高",
           IDC_ANT_SLANT,
           {{IDC_ANT_INPUT, L"1.5"}},
           IDC_ANT_CALCULATE,
           {{IDC_ANT_VERTICAL, L"1.514"}}},
          {"杆高",
           IDC_ANT_POLE,
           {{IDC_ANT_INPUT, L"1.8"}},
           IDC_ANT_CALCULATE,
           {{IDC_ANT_VERTICAL, L"1.906"}}}}},
    };
    return calculators;
}

// The texts of every edit field of the dialog's template, read-only ones among them.
std::map<int, CString> FieldTexts(CDialog &dialog) {
    std::map<int, CString> texts;
    if (const platform::DialogTemplate *form = platform::DialogResources::Find(dialog.GetTemplateId()))
        for (const platform::ControlTemplate &control : form->controls)
            if (CString(control.className) == WC_EDIT)
                dialog.GetDlgItemText(int(control.id), texts[int(control.id)]);
    return texts;
}

// What is wrong with a result as its field shows it; empty when a surveyor reads a figure there.
std::string UnreadableResult(CDialog &dialog, int id, const CString &text) {
    CString lower = text;
    lower.MakeLower();
    if (text.IsEmpty())
        return "no result";
    if (lower.Find(L"nan") >= 0 || lower.Find(L"inf") >= 0)
        return "shows " + field_walk::Named(text);
    if (lower.Find(L"e+") >= 0 || lower.Find(L"e-") >= 0)
        return "shows a power of ten, " + field_walk::Named(text);
    double value = 0.0;
    if (platform::ParseDouble(text.GetString(), value) && value == 0.0 && text.Find(L'-') >= 0)
        return "shows a zero with a sign, " + field_walk::Named(text);
    CWnd *field = dialog.GetDlgItem(id);
    auto *edit = field && field->Impl() ? qobject_cast<QLineEdit *>(field->Impl()->widget.data()) : nullptr;
    if (edit) {
        const int needs = QFontMetrics(edit->font()).horizontalAdvance(edit->text());
        const int room = edit->contentsRect().width() - 4;
        if (needs > room)
            return "shows " + field_walk::Named(text) + ", " + std::to_string(needs) + " px in a field of " +
                   std::to_string(room);
    }
    return {};
}

// Whether shown is expected to the decimals the expectation gives.
bool AsExpected(const CString &expected, const CString &shown) {
    double want = 0.0, got = 0.0;
    if (!platform::ParseDouble(expected.GetString(), want) || !platform::ParseDouble(shown.GetString(), got))
        return false;
    const int dot = expected.Find(L'.');
    const int decimals = dot < 0 ? 0 : expected.GetLength() - dot - 1;
    return std::fabs(got - want) <= 0.5 * std::pow(10.0, -decimals) + 1e-9;
}

class CalculatorWalk : public QuarnoProgram {
protected:
    // The command chosen from the menu with top served in the dialog it opens; a dialog that one opens in
    // turn is confirmed and noted. False when the menu did not reach the command or it opened no dialog.
    bool Serve(UINT command, const std::function<void(CDialog &)> &top) {
        int depth = 0;
        bool served = false;
        const platform::ModalDialogHook previous = platform::SetModalDialogHook([&](CDialog &dialog) {
            if (depth++ == 0) {
                served = true;
                top(dialog);
            } else {
                m_nested.push_back(dialog.GetTemplateId());
                if (dialog.GetDlgItem(IDOK))
                    quarno_test::TapButton(dialog, IDOK);
            }
            field_walk::Leave(dialog);
            --depth;
        });
        const bool reached = ChooseFromMenu(command);
        platform::SetModalDialogHook(previous);
        return reached && served;
    }

    // The job's point file of the extension.
    CString PointFile(const wchar_t *extension) const {
        CString name = m_doc->m_strIniFile;
        return m_doc->m_strJobFolder + name.Left(std::max(0, name.GetLength() - 3)) + extension;
    }

    // The result stored with the kind's button, as the job's point file then holds it: nothing written and a
    // message, or a line of one point of at most 200 bytes whose columns hold the texts the fields show (a
    // number to the millimetre). What is wrong, as a FAULT of the walk's table; else how it went.
    std::string Stored(CDialog &d, const InputKind &k) {
        const CString path = PointFile(k.library);
        std::string before, after;
        platform::ReadWholeFile(path, before);
        const std::map<int, CString> shown = FieldTexts(d);
        field_walk::YesToEveryQuestion boxes;
        quarno_test::TapButton(d, k.store);
        platform::ReadWholeFile(path, after);
        const std::string message =
            boxes.m_messages.empty() ? "" : platform::ToUtf8(boxes.m_messages.front().GetString());
        if (after == before)
            return message.empty() ? "; FAULT: the store wrote nothing and said nothing"
                                   : "; not stored: " + message;
        if (after.compare(0, before.size(), before) != 0)
            return "; FAULT: the store changed the lines before";
        std::string line = after.substr(before.size());
        const bool ended = line.size() >= 2 && line.compare(line.size() - 2, 2, "\r\n") == 0;
        if (ended)
            line.resize(line.size() - 2);
        if (!ended || line.find_first_of("\r\n") != std::string::npos || line.size() + 2 > 200)
            return "; FAULT: stored " + std::to_string(after.size() - before.size()) +
                   " bytes, not one line of a point";
        std::vector<CString> cells;
        std::stringstream cut(line);
        for (std::string cell; std::getline(cut, cell, ',');)
            cells.push_back(platform::FromGbk(cell));
        for (const auto &[id, column] : k.columns) {
            const CString cell = column < int(cells.size()) ? cells[std::size_t(column)] : CString();
            double a = 0.0, b = 0.0;
            const bool numbers = platform::ParseDouble(shown.at(id).GetString(), a) &&
                                 platform::ParseDouble(cell.GetString(), b);
            const bool result = std::any_of(k.expected.begin(), k.expected.end(),
                                            [&](const auto &expected) { return expected.first == id; });
            if ((result && !numbers) || (numbers ? std::fabs(a - b) > 0.0005 : cell != shown.at(id)))
                return "; FAULT: stored " + field_walk::Named(cell) + " in column " + std::to_string(column) +
                       " for field " + std::to_string(id) + " showing " + field_walk::Named(shown.at(id));
        }
        return "; stored";
    }

    std::vector<UINT> m_nested;
    std::set<std::pair<std::string, int>> m_buttonsNotWalked;
};

TEST_F(CalculatorWalk, EveryCalculatorFieldRefusesWithAMessageOrShowsAReadableResult) {
    // The job's grid for the geodetic rows: the zone of 114° east.
    m_doc->m_coordParam.szdCenter = 114.0;
    std::vector<CString> values = field_walk::MistypedValues();
    std::erase(values, CString(L"P\u00B2\u00F8"));
    field_walk::Table table;
    const auto row = [&](const Calculator &c, const InputKind &k, int id, const CString &typed,
                         const std::string &outcome) {
        const bool fault = outcome.find("FAULT") != std::string::npos && outcome.rfind("FAULT", 0) != 0;
        table.Row(std::string(c.name) + " " + k.name, std::to_string(id), typed,
                  fault ? "FAULT: " + outcome : outcome);
    };
    for (const Calculator &c : Calculators()) {
        for (const InputKind &k : c.kinds) {
            const bool opened = Serve(c.command, [&](CDialog &d) {
                ASSERT_EQ(d.GetTemplateId(), c.dialog);
                if (k.choose)
                    quarno_test::TapButton(d, k.choose);
                const std::map<int, CString> opening = FieldTexts(d);
                for (int button : field_walk::PushButtons(d))
                    if (std::none_of(c.kinds.begin(), c.kinds.end(), [&](const InputKind &other) {
                            return button == other.compute || button == other.store;
                        }))
                        m_buttonsNotWalked.insert({c.name, button});
                for (const Texts *texts : {&k.row, &k.named})
                    for (const auto &[id, text] : *texts)
                        quarno_test::TypeKeys(d, id, text);
                const std::map<int, CString> typed = FieldTexts(d);
                field_walk::YesToEveryQuestion plausibleBoxes;
                quarno_test::TapButton(d, k.compute);
                const std::map<int, CString> computed = FieldTexts(d);
                // The fields the computation filled: its results.
                std::vector<int> results;
                for (const auto &[id, text] : computed)
                    if (text != typed.at(id))
                        results.push_back(id);
                if (!plausibleBoxes.m_messages.empty())
                    row(c, k, 0, L"(plausible row)",
                        "FAULT: refused with \"" +
                            platform::ToUtf8(plausibleBoxes.m_messages.front().GetString()) + "\"");
                for (const auto &[id, want] : k.expected)
                    if (!AsExpected(want, computed.at(id)))
                        row(c, k, id, L"(plausible row)",
                            "FAULT: shows " + field_walk::Named(computed.at(id)) + ", computed apart " +
                                field_walk::Named(want));
                for (int field : field_walk::TypableFields(d)) {
                    for (const CString &value : values) {
                        // The plausible row computed again, then the field typed over.
                        quarno_test::TypeKeys(d, field, typed.at(field));
                        quarno_test::TapButton(d, k.compute);
                        quarno_test::TypeKeys(d, field, value);
                        const bool read =
                            std::any_of(k.row.begin(), k.row.end(),
                                        [&](const auto &typedField) { return typedField.first == field; });
                        // A store before computing again keeps nothing of the earlier figures.
                        const std::string early =
                            k.store && read && value != typed.at(field) ? Stored(d, k) : std::string();
                        field_walk::YesToEveryQuestion boxes;
                        quarno_test::TapButton(d, k.compute);
                        const std::map<int, CString> now = FieldTexts(d);
                        std::string outcome;
                        if (!boxes.m_messages.empty()) {
                            std::string wrong;
                            if (now.at(field) != value)
                                wrong += ", the field changed to " + field_walk::Named(now.at(field));
                            for (int id : results)
                                if (id != field && !now.at(id).IsEmpty() && now.at(id) == computed.at(id) &&
                                    value != typed.at(field))
                                    wrong += ", the earlier result " + field_walk::Named(now.at(id)) +
                                             " still shown";
                            outcome = (wrong.empty() ? "refused: " : "FAULT: refused: ") +
                                      platform::ToUtf8(boxes.m_messages.front().GetString()) + wrong;
                        } else {
                            for (int id : results)
                                if (id != field)
                                    if (const std::string wrong = UnreadableResult(d, id, now.at(id));
                                        !wrong.empty())
                                        outcome =
                                            "FAULT: no message, result " + std::to_string(id) + " " + wrong;
                            // A figure the computation reads is a number: a text that is none is refused,
                            // unless the field shows it as the calculator opens (an offset left empty).
                            double number = 0.0;
                            if (read && !platform::ParseDouble(value.GetString(), number) &&
                                value != opening.at(field))
                                outcome = "FAULT: no message, a text that is no number taken";
                            for (const auto &[id, most] : k.bounds) {
                                double shown = 0.0;
                                if (platform::ParseDouble(now.at(id).GetString(), shown) &&
                                    !(std::fabs(shown) <= most))
                                    outcome = "FAULT: no message, result " + std::to_string(id) + " " +
                                              field_walk::Named(now.at(id)) + " beyond " +
                                              std::to_string(most);
                            }
                            if (outcome.empty())
                                outcome = "result shown";
                        }
                        if (early == "; stored")
                            outcome += "; FAULT: stored the result of the earlier figures";
                        if (k.store)
                            outcome += Stored(d, k);
                        row(c, k, field, value, outcome);
                    }
                    quarno_test::TypeKeys(d, field, typed.at(field));
                }
            });
            if (!opened)
                row(c, k, 0, L"", "FAULT: the menu did not open it");
        }
    }
    for (const auto &[what, id] : m_buttonsNotWalked)
        table.NotWalked(what + " button " + std::to_string(id),
                        id == S::IDC_SAVE && what == "空间距离"
                            ? "appends a report of the distance shown to a text file no program reads back; "
                              "only after 计算 of the points shown"
                            : "opens the job's point library to choose a point: what it fills in are the "
                              "fields walked here");
    table.WriteTo("QUARNO_CALCULATOR_WALK_TABLE");
    EXPECT_FALSE(table.HasFaults()) << table.Text();
}

// The coordinate calculators of the cogo menu: their fields are on the input page of a tab control, their
// result is the report of the result page. One plausible row per calculator (its figures computed by hand),
// then each field the input page shows, found from the page's template, typed with each mistyped value and
// 计算 tapped again. The page either refuses the value (a message, the text kept, the result page showing no
// figure of the earlier row; or the result page brought forward with its prompt for correct data alone) or
// the result page shows a report a surveyor can read: each figure after a
// colon with no "nan", no "inf", no power of ten, no zero with a sign, within any map; a text that is no
// number in a field the computation reads is refused.
struct CogoCalculator {
    UINT command;
    const char *name;
    Texts row;   // the plausible row, every field the computation reads
    Texts named; // the name the result is given (the points' names are filled by a pick only)
    int compute;
    const wchar_t *expected; // a figure the report of the plausible row shows
};

const std::vector<CogoCalculator> &CogoCalculators() {
    using F = ForwardPageIds;
    using V = InversePageIds;
    using D = DistIntersectPageIds;
    using I = IntersectPageIds;
    using O = OffsetPointPageIds;
    using B = DeflectOffsetPageIds;
    static const std::vector<CogoCalculator> calculators = {
        // 25 m east of (1000, 2000): y 2025.
        {ID_FORWARD_CALC,
         "坐标正算",
         {{F::IDC_START_X, L"1000"},
          {F::IDC_START_Y, L"2000"},
          {F::IDC_AZIMUTH, L"90"},
          {F::IDC_DISTANCE, L"25"}},
         {{F::IDC_RESULT_NAME, L"f1"}},
         F::IDC_COMPUTE,
         L"2025.000"},
        // A 3-4-5 triangle: 5 m.
        {ID_INVERSE_CALC,
         "坐标反算",
         {{V::IDC_START_X, L"0"},
          {V::IDC_START_Y, L"0"},
          {V::IDC_START_H, L"0"},
          {V::IDC_END_X, L"3"},
          {V::IDC_END_Y, L"4"},
          {V::IDC_END_H, L"0"}},
         {},
         V::IDC_COMPUTE,
         L"5.000"},
        // 6 m from (0, 0) and 8 m from (10, 0): the right angle's corner 3.6 m along the line, 4.8 m off it.
        {ID_DIST_INTERSECTION,
         "测边交会",
         {{D::IDC_START_X, L"0"},
          {D::IDC_START_Y, L"0"},
          {D::IDC_END_X, L"10"},
          {D::IDC_END_Y, L"0"},
          {D::IDC_START_DIST, L"6"},
          {D::IDC_END_DIST, L"8"}},
         {{D::IDC_RESULT_NAME, L"r1"}},
         D::IDC_COMPUTE,
         L"3.600"},
        // The diagonals of a 10 m square cross at its middle.
        {ID_INTERSECTION,
         "交会计算",
         {{I::kXIds[0], L"0"},
          {I::kYIds[0], L"0"},
          {I::kXIds[1], L"10"},
          {I::kYIds[1], L"10"},
          {I::kXIds[2], L"0"},
          {I::kYIds[2], L"10"},
          {I::kXIds[3], L"10"},
          {I::kYIds[3], L"0"}},
         {{I::IDC_RESULT_NAME, L"jd"}},
         I::IDC_COMPUTE,
         L"5.000"},
        // 4 m along a line from (0, 0) to (10, 0) and 3 m off it.
        {ID_OFFSET_POINT,
         "偏点计算",
         {{O::IDC_START_X, L"0"},
          {O::IDC_START_Y, L"0"},
          {O::IDC_END_X, L"10"},
          {O::IDC_END_Y, L"0"},
          {O::IDC_START_DIST, L"4"},
          {O::IDC_OFFSET, L"3"}},
         {{O::IDC_RESULT_NAME, L"p"}},
         O::IDC_COMPUTE,
         L"4.000"},
        // (4, 3) off the line from (0, 0) to (10, 0): 4 m along it, 3 m off it.
        {ID_BEARING_OFFSET,
         "偏角偏距",
         {{B::IDC_START_X, L"0"},
          {B::IDC_START_Y, L"0"},
          {B::IDC_END_X, L"10"},
          {B::IDC_END_Y, L"0"},
          {B::IDC_POINT_X, L"4"},
          {B::IDC_POINT_Y, L"3"}},
         {},
         B::IDC_COMPUTE,
         L"3.000"},
    };
    return calculators;
}

// The lines of a cogo calculator's result page.
std::vector<CString> ReportLines(CDialog &result) {
    std::vector<CString> lines;
    for (int id : CogoResultPageIds::kLineIds) {
        CString text;
        result.GetDlgItemText(id, text);
        lines.push_back(text.Trim());
    }
    return lines;
}

// What is wrong with a report as a surveyor reads it: each figure after a colon (a name typed is no figure).
std::string UnreadableReport(const std::vector<CString> &lines, const std::set<CString> &names) {
    for (const CString &line : lines) {
        const int colon = line.ReverseFind(L':');
        if (colon < 0)
            continue;
        CString figure = line.Mid(colon + 1);
        figure.Trim();
        if (names.count(figure))
            continue;
        CString lower = figure;
        lower.MakeLower();
        const std::string named = field_walk::Named(line);
        if (figure.IsEmpty())
            return "shows no figure in " + named;
        if (lower.Find(L"nan") >= 0 || lower.Find(L"inf") >= 0)
            return "shows " + named;
        if (lower.Find(L"e+") >= 0 || lower.Find(L"e-") >= 0)
            return "shows a power of ten, " + named;
        double value = 0.0;
        if (platform::ParseDouble(figure.GetString(), value)) {
            if (value == 0.0 && figure.Find(L'-') >= 0)
                return "shows a zero with a sign, " + named;
            if (!(std::fabs(value) <= kMap))
                return "shows " + named + " beyond any map";
        }
    }
    return {};
}

TEST_F(CalculatorWalk, EveryCogoCalculatorFieldOnItsPageRefusesWithAMessageOrShowsAReadableReport) {
    field_walk::Table table;
    for (const CogoCalculator &c : CogoCalculators()) {
        const bool opened = Serve(c.command, [&](CDialog &d) {
            CPageTabCtrl *tabs = field_walk::PageTabs(d);
            ASSERT_TRUE(tabs && tabs->GetPageCount() >= 2) << c.name;
            ASSERT_TRUE(platform::testing::ChooseTab(*tabs, 0));
            CDialog &input = *tabs->GetPage(0);
            CDialog &result = *tabs->GetPage(1);
            const std::vector<CString> prompt = ReportLines(result);
            for (const Texts *texts : {&c.row, &c.named})
                for (const auto &[id, text] : *texts)
                    quarno_test::TypeKeys(input, id, text);
            const std::map<int, CString> typed = FieldTexts(input);
            std::set<CString> names;
            for (const auto &[id, text] : c.named)
                names.insert(text);
            quarno_test::TapButton(input, c.compute);
            const std::vector<CString> computed = ReportLines(result);
            if (std::none_of(computed.begin(), computed.end(), [&](const CString &line) {
                    return AsExpected(c.expected, line.Mid(line.ReverseFind(L':') + 1));
                }))
                table.Row(c.name, "0", L"(plausible row)",
                          "FAULT: no line shows " + platform::ToUtf8(c.expected));
            ASSERT_TRUE(platform::testing::ChooseTab(*tabs, 0));
            for (int field : field_walk::TypableFields(input)) {
                const bool read =
                    std::any_of(c.row.begin(), c.row.end(), [&](const auto &r) { return r.first == field; });
                for (const CString &value : field_walk::MistypedValues()) {
                    SCOPED_TRACE(std::string(c.name) + " field " + std::to_string(field) + " " +
                                 field_walk::Named(value));
                    // The plausible row computed again, then the field typed over.
                    platform::testing::ChooseTab(*tabs, 0);
                    quarno_test::TypeKeys(input, field, typed.at(field));
                    quarno_test::TapButton(input, c.compute);
                    platform::testing::ChooseTab(*tabs, 0);
                    quarno_test::TypeKeys(input, field, value);
                    field_walk::YesToEveryQuestion boxes;
                    quarno_test::TapButton(input, c.compute);
                    const std::vector<CString> now = ReportLines(result);
                    CString kept;
                    input.GetDlgItemText(field, kept);
                    std::string outcome;
                    if (!boxes.m_messages.empty()) {
                        std::string wrong;
                        if (kept != value)
                            wrong += ", the field changed to " + field_walk::Named(kept);
                        if (now != prompt)
                            wrong += now == computed ? ", the earlier result still shown"
                                                     : ", a result shown: " + field_walk::Named(now[0]);
                        outcome = (wrong.empty() ? "refused: " : "FAULT: refused: ") +
                                  platform::ToUtf8(boxes.m_messages.front().GetString()) + wrong;
                    } else if (now == prompt) {
                        // No figure can be computed from the row: the result page comes forward with the
                        // prompt for correct data alone.
                        outcome = tabs->GetActivePage() == 1
                                      ? "no result: " + platform::ToUtf8(now[0].GetString())
                                      : "FAULT: no message, no result";
                    } else {
                        std::set<CString> shownNames = names;
                        if (!read)
                            shownNames.insert(value);
                        double number = 0.0;
                        if (const std::string wrong = UnreadableReport(now, shownNames); !wrong.empty())
                            outcome = "FAULT: no message, the report " + wrong;
                        else if (read && !platform::ParseDouble(value.GetString(), number))
                            outcome = "FAULT: no message, a text that is no number taken";
                        else
                            outcome = "result shown";
                    }
                    table.Row(c.name, std::to_string(field), value, outcome);
                }
                platform::testing::ChooseTab(*tabs, 0);
                quarno_test::TypeKeys(input, field, typed.at(field));
            }
        });
        if (!opened)
            table.Row(c.name, "0", L"", "FAULT: the menu did not open it");
    }
    table.WriteTo("QUARNO_COGO_WALK_TABLE");
    EXPECT_FALSE(table.HasFaults()) << table.Text();
}

// 输入坐标's 增加 takes the fields into the map's points: each field typed with each mistyped value in a row
// of plausible ones (a place of its own each time). A value is refused with a message and the field kept, or
// the point is added, and after a save and a start again the dialog lists it as typed. The points are then
// searched for with 点名/点号选点 by each mistyped value: only a point of exactly that name or number is
// found, anything else finds nothing with the program's message.
TEST_F(CalculatorWalk, TypedPointsAreRefusedOrKeptAsTypedAndASearchFindsOnlyTheirOwnNames) {
    using I = CoordInputDlgIds;
    struct Added {
        int number;
        int field;
        CString typed;
        CString north, east, height, text;
    };
    std::vector<Added> added;
    field_walk::Table table;
    int place = 0;
    ASSERT_TRUE(Serve(ID_INPUT_COORDINATES, [&](CDialog &d) {
        auto &list = static_cast<CListCtrl &>(*d.GetDlgItem(I::IDC_LIST));
        for (int field : field_walk::TypableFields(d)) {
            for (const CString &value : field_walk::MistypedValues()) {
                ++place;
                std::map<int, CString> row = {{I::IDC_NORTH, FormatString(L"%d.125", 2600000 + place)},
                                              {I::IDC_EAST, FormatString(L"%d.5", 400000 + 3 * place)},
                                              {I::IDC_HEIGHT, L"50.25"},
                                              {I::IDC_TEXT, FormatString(L"k%d", place)}};
                row[field] = value;
                for (const auto &[id, text] : row)
                    quarno_test::TypeKeys(d, id, text);
                const int before = list.GetItemCount();
                const std::size_t nested = m_nested.size();
                field_walk::YesToEveryQuestion boxes;
                quarno_test::TapButton(d, I::IDC_ADD);
                CString kept;
                d.GetDlgItemText(field, kept);
                std::string outcome;
                const bool message = !boxes.m_messages.empty() || m_nested.size() > nested;
                if (message && list.GetItemCount() == before) {
                    outcome = boxes.m_messages.empty()
                                  ? "refused by dialog " + std::to_string(m_nested.back())
                                  : "refused: " + platform::ToUtf8(boxes.m_messages.front().GetString());
                    if (kept != value)
                        outcome = "FAULT: " + outcome + ", the field changed to " + field_walk::Named(kept);
                } else if (!message && list.GetItemCount() == before + 1) {
                    outcome = "added";
                    added.push_back({_wtoi(list.GetItemText(before, 0)), field, value, row[I::IDC_NORTH],
                                     row[I::IDC_EAST], row[I::IDC_HEIGHT], row[I::IDC_TEXT]});
                } else {
                    outcome =
                        message ? "FAULT: a message, yet the point added" : "FAULT: no message, no point";
                }
                table.Row("输入坐标 增加", std::to_string(field), value, outcome);
            }
        }
    }));
    Quit();
    Start();
    // The points as the dialog lists them after the start again, by number: code, x, y, height.
    std::map<int, std::vector<CString>> listed;
    ASSERT_TRUE(Serve(ID_INPUT_COORDINATES, [&](CDialog &d) {
        auto &list = static_cast<CListCtrl &>(*d.GetDlgItem(I::IDC_LIST));
        for (int r = 0; r < list.GetItemCount(); ++r)
            listed[_wtoi(list.GetItemText(r, 0))] = {list.GetItemText(r, 1), list.GetItemText(r, 2),
                                                     list.GetItemText(r, 3), list.GetItemText(r, 4)};
    }));
    for (const Added &a : added) {
        const auto it = listed.find(a.number);
        const std::string after = "输入坐标 after a start again";
        if (it == listed.end()) {
            table.Row(after, std::to_string(a.field), a.typed, "FAULT: the point added is lost");
            continue;
        }
        const std::vector<CString> &shown = it->second;
        // Numbers to the millimetre the list shows.
        const auto close = [](const CString &typed, const CString &got) {
            double t = 0.0, g = 0.0;
            return platform::ParseDouble(typed.GetString(), t) && platform::ParseDouble(got.GetString(), g) &&
                   std::fabs(t - g) <= 0.0005 + 1e-12 * std::fabs(t);
        };
        const bool kept = shown[0].Right(a.text.GetLength()) == a.text && close(a.north, shown[1]) &&
                          close(a.east, shown[2]) && close(a.height, shown[3]);
        table.Row(after, std::to_string(a.field), a.typed,
                  kept ? "kept"
                       : "FAULT: listed " + field_walk::Named(shown[1]) + " " + field_walk::Named(shown[2]) +
                             " " + field_walk::Named(shown[3]) + " " + field_walk::Named(shown[0]));
    }
    // The search, by name and by number: a point is found (no message) only for its exact name or number.
    using N = PointNameSelectDlgIds;
    for (const int by : {N::IDC_BY_NAME, N::IDC_BY_NUMBER}) {
        for (const CString &value : field_walk::MistypedValues()) {
            bool exists = false;
            int number = 0;
            if (by == N::IDC_BY_NUMBER)
                exists = platform::ParseInt(value.GetString(), number) &&
                         value.SpanIncluding(L"0123456789") == value && listed.count(number);
            else
                for (int i = 0; i < g_surveyPoints.GetSize(); ++i)
                    exists = exists || (!value.IsEmpty() && g_surveyPoints.GetName(i) == value);
            field_walk::YesToEveryQuestion boxes;
            ASSERT_TRUE(Serve(ID_SELECT_POINT_BY_NAME, [&](CDialog &d) {
                quarno_test::TapButton(d, by);
                quarno_test::TypeKeys(d, N::IDC_NAME_OR_NUMBER, value);
                quarno_test::TapButton(d, IDOK);
            }));
            const bool found = boxes.m_messages.empty();
            const std::string outcome =
                found ? "found" : "nothing found: " + platform::ToUtf8(boxes.m_messages.front().GetString());
            table.Row(by == N::IDC_BY_NAME ? "点名/点号选点 点名" : "点名/点号选点 点号",
                      std::to_string(N::IDC_NAME_OR_NUMBER), value,
                      found == exists ? outcome : "FAULT: " + outcome);
        }
    }
    table.WriteTo("QUARNO_POINT_WALK_TABLE");
    EXPECT_FALSE(table.HasFaults()) << table.Text();
}

} // namespace calculator_field_walk_test
} // namespace
