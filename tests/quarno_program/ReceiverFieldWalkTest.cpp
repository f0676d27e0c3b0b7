// A walk over every edit field of the receiver's set-up dialogs (仪器设置 and the data-link item of the
// menu), which open only once a receiver on the port has named its type, and one after the other as each
// is confirmed. Each shard is one receiver: its identification line names its type and its data link (the
// radio, the network module, the GSM modem), and it reports a position, so the base dialogs open with the
// current one. Each field, found in its dialog as it shows with each choice of the dialog's lists, is
// typed with each value a surveyor mistypes, its dialog confirmed and each question answered Yes. The
// field either refuses the value (a message, the dialog still open, the text kept) or takes it: what goes
// out on the receiver's cable then carries it (the frame packed here by hand, the position line read
// back), and what the job keeps shows again as typed after the program is closed and started again. One
// row per field and value; a row that is neither fails.
#include "QuarnoProgramTest.h"
#include "common/SettingsRanges.h"
#include "platform/Utf8.h"
#include "platform/testing/FakeClock.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDialog.h"
#include "quarno/res/QuarnoResource.h"
#include "receiver/CBaseCommandSet.h"
#include "receiver/ui/ReceiverSetupIds.h"
#include "tests/FieldWalk.h"
#include "tests/quarno_program/FixedPositionLog.h"
#include "tests/quarno_program/KeyedEntry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwchar>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using field_walk::YesToEveryQuestion;
using quarno_test::QuarnoProgram;

// The receivers, one a shard: its identification line (type number, board, work mode, data link), and
// the data link the job keeps for it.
struct Receiver {
    const char *ident;
    const wchar_t *type; // the type the program takes from it
    int gsmMode;         // the job's data link: 0 the radio, 1 the GSM modem, 2 the network module
};
const Receiver kReceivers[] = {
    {"$GPXXX,R500H0820T4800,1.0,2026,R500-2,OEM-V,1,1,1,EXT_ROVER,RADIO,3,120,250,880*00\r\n",
     L"R500H0820T4800", 0},
    {"$GPXXX,R960S50820,1.0,2026,R960-2,OEM-V,1,1,1,EXT_ROVER,RADIO,3,120,250,880*00\r\n", L"R960S50820", 0},
    {"$GPXXX,R500H0820T4800,1.0,2026,R500-2,OEM-V,1,1,1,EXT_ROVER,NET,3,120,250,880*00\r\n",
     L"R500H0820T4800", 2},
    {"$GPXXX,R500H0820T4800,1.0,2026,R500-2,OEM-V,1,1,1,EXT_ROVER,GSM,3,120,250,880*00\r\n",
     L"R500H0820T4800", 1},
};

// The receiver's position: decimal degrees, height above the ellipsoid (separation 0).
constexpr double kLat = 39.91234567891, kLon = 116.40987654321, kHeight = 48.765;

std::string BestPos() {
    return quarno_test::FixedPositionLog(kLat, kLon, kHeight);
}

// A set-up frame as it goes out: '$', the id, its complement, the payload's length (low byte first), the
// payload, the XOR of all before. Empty when a byte of the payload cannot carry its value.
std::string Frame(int id, const std::vector<int> &payload) {
    for (int b : payload)
        if (b < 0 || b > 255)
            return {};
    std::string f = {char(0x24), char(id), char(~id & 0xFF), char(payload.size() & 0xFF),
                     char(payload.size() >> 8)};
    for (int b : payload)
        f.push_back(char(b));
    char x = 0;
    for (char c : f)
        x = char(x ^ c);
    return f + x;
}

// A way to a dialog: the menu command, then the dialogs before it, each with the controls tapped in turn
// (a radio button, then the button that goes on).
struct Tap {
    UINT dialog;
    std::vector<int> controls;
};
struct Road {
    int receiver;
    const char *name;
    UINT command;
    std::vector<Tap> way;
    UINT dialog;
    std::vector<int> radios; // set in the dialog before typing
    int confirm;             // the button that takes what the dialog holds
    // When not empty, the only fields walked on this road: the fields whose meaning the radios change (the
    // others are walked on the road before, to the same dialog).
    std::set<int> only;
};

const std::vector<Tap> kToBaseStart = {{IDD_INSTRUMENT_SETUP, {IDC_SETUP_WORK_MODE, IDOK}},
                                       {IDD_WORK_MODE, {IDC_MODE_BASE, IDOK}}};
std::vector<Tap> ToBase(int start) {
    std::vector<Tap> way = kToBaseStart;
    way.push_back({IDD_BASE_START_CHOICE, {start}});
    return way;
}
const std::set<int> kCoordinates = {IDC_BASE_X, IDC_BASE_Y, IDC_BASE_H};

const Road kRoads[] = {
    {0,
     "仪器设置 → 基准站 → 自动启动基站参数设置",
     ID_RECEIVER_SETTINGS,
     ToBase(IDC_BASE_AUTO),
     IDD_BASE_AUTO_START,
     {},
     IDOK,
     {}},
    {0,
     "仪器设置 → 基准站 → 手工输入坐标设置基站 (大地坐标)",
     ID_RECEIVER_SETTINGS,
     ToBase(IDC_BASE_TYPED),
     IDD_BASE_SETUP,
     {IDC_BASE_GEODETIC},
     IDOK,
     {}},
    {0,
     "仪器设置 → 基准站 → 手工输入坐标设置基站 (平面坐标)",
     ID_RECEIVER_SETTINGS,
     ToBase(IDC_BASE_TYPED),
     IDD_BASE_SETUP,
     {IDC_BASE_GRID},
     IDOK,
     kCoordinates},
    {0,
     "仪器设置 → 设置静态参数",
     ID_RECEIVER_SETTINGS,
     {{IDD_INSTRUMENT_SETUP, {IDC_SETUP_STATIC, IDOK}}},
     IDD_STATIC_MODE,
     {},
     IDOK,
     {}},
    {0,
     "仪器设置 → 设置数据链",
     ID_RECEIVER_SETTINGS,
     {{IDD_INSTRUMENT_SETUP, {IDC_SETUP_DATA_LINK, IDOK}}},
     IDD_DATA_LINK,
     {},
     IDOK,
     {}},
    {0, "电台设置", ID_RADIO_SETTINGS, {}, IDD_RADIO_CHANNEL, {}, IDCANCEL, {}},
    {1,
     "仪器设置 → 基准站设置 (大地坐标)",
     ID_RECEIVER_SETTINGS,
     {},
     IDD_BASE_COORD,
     {IDC_BASE_GEODETIC},
     IDOK,
     {}},
    {1,
     "仪器设置 → 基准站设置 (平面坐标)",
     ID_RECEIVER_SETTINGS,
     {},
     IDD_BASE_COORD,
     {IDC_BASE_GRID},
     IDOK,
     kCoordinates},
    {2,
     "网络连接 → 设置...",
     ID_RADIO_SETTINGS,
     {{IDD_NET_CONNECT, {IDC_NET_SETTINGS, IDOK}}},
     IDD_NET_SETTINGS,
     {},
     IDOK,
     {}},
    {3, "GSM设置", ID_RADIO_SETTINGS, {}, IDD_GSM_SETUP, {}, IDCANCEL, {}},
};

// The fields whose value the job keeps: each shows again, after a restart, what it took.
const std::set<std::pair<UINT, int>> kKept = {
    {IDD_BASE_SETUP, IDC_BASE_ENTERED_ANTENNA},    {IDD_NET_SETTINGS, IDC_NET_TIME_INTERVAL},
    {IDD_NET_SETTINGS, IDC_NET_DISTANCE_INTERVAL}, {IDD_GSM_SETUP, IDC_GSM_TIME_INTERVAL},
    {IDD_GSM_SETUP, IDC_GSM_DISTANCE_INTERVAL},
};

// Fields the walk does not type, with the reason: the texts 设置 sends to the data-link module.
constexpr const char *kModuleText = "sent only by 设置, through the data-link module, which this walk does "
                                    "not serve; 退出 keeps nothing of it. ModuleTexts checks its refusals";
const std::map<std::pair<UINT, int>, const char *> kNotTyped = {
    {{IDD_NET_SETTINGS, IDC_NET_BASE_ID}, kModuleText}, {{IDD_NET_SETTINGS, IDC_NET_ADDRESS}, kModuleText},
    {{IDD_NET_SETTINGS, IDC_NET_DOMAIN}, kModuleText},  {{IDD_NET_SETTINGS, IDC_NET_PORT}, kModuleText},
    {{IDD_NET_SETTINGS, IDC_NET_USER}, kModuleText},    {{IDD_NET_SETTINGS, IDC_NET_PASSWORD}, kModuleText},
    {{IDD_NET_SETTINGS, IDC_NET_NUMBER}, kModuleText},  {{IDD_GSM_SETUP, IDC_GSM_NUMBER}, kModuleText},
};

// A number as the surveyor typed it, read here: whole text or nothing.
bool Read(const CString &text, double &value) {
    const std::wstring s(text.GetString());
    if (s.empty())
        return false;
    wchar_t *end = nullptr;
    value = std::wcstod(s.c_str(), &end);
    return end && *end == 0 && std::isfinite(value);
}

// Packed degrees (dd.mmssss) as decimal degrees, by hand.
double Unpacked(double packed) {
    const double a = std::fabs(packed);
    const double d = std::floor(a + 1e-12);
    const double minutesAndSeconds = (a - d) * 100.0;
    const double m = std::floor(minutesAndSeconds + 1e-9);
    const double s = (minutesAndSeconds - m) * 100.0;
    return std::copysign(d + m / 60.0 + s / 3600.0, packed);
}

// What a dialog showed when it was confirmed: its fields' texts and its lists' choices.
struct Shown {
    std::map<int, CString> text;
    std::map<int, int> chosen;
    bool geodetic = true;
    double Number(int id) const {
        double v = 0.0;
        const auto it = text.find(id);
        return it != text.end() && Read(it->second, v) ? v : std::nan("");
    }
};

// What goes out on the cable when a dialog's values are taken, packed here by hand: the frames, and the
// position line's latitude, longitude and height (NaN where the grid's conversion decides it). Empty when
// the dialog sends nothing.
struct Sent {
    std::vector<std::string> chunks;
    bool position = false;
    double fix[3] = {std::nan(""), std::nan(""), std::nan("")};
};

Sent Expected(UINT dialog, const Shown &s) {
    Sent sent;
    const auto byte = [](double v) { return int(std::llround(v)); };
    const auto tenths = [](double v) { return int(std::llround(v * 10.0)); };
    const auto position = [&](int antenna) {
        sent.position = true;
        if (!s.geodetic)
            return;
        sent.fix[0] = Unpacked(s.Number(IDC_BASE_X));
        sent.fix[1] = Unpacked(s.Number(IDC_BASE_Y));
        sent.fix[2] = s.Number(IDC_BASE_H) + s.Number(antenna);
        // A height beyond any map is no position a receiver is set up on.
        if (!(std::fabs(sent.fix[2]) <= kGridRange.high))
            sent.chunks.push_back({});
    };
    switch (dialog) {
    case IDD_BASE_AUTO_START:
    case IDD_BASE_SETUP: {
        const auto format = s.chosen.find(IDC_BASE_FORMAT);
        sent.chunks.push_back(Frame(0x39, {(format == s.chosen.end() ? 0 : format->second) + 1,
                                           byte(s.Number(IDC_BASE_INTERVAL)), tenths(s.Number(IDC_BASE_PDOP)),
                                           byte(s.Number(IDC_BASE_MASK))}));
        if (dialog == IDD_BASE_SETUP)
            position(IDC_BASE_ENTERED_ANTENNA);
        break;
    }
    case IDD_STATIC_MODE: {
        const double mm = std::round(s.Number(IDC_STATIC_ANTENNA) * 1000.0);
        if (!(mm >= 0.0 && mm <= 65535.0)) { // two bytes
            sent.chunks.push_back({});
            break;
        }
        sent.chunks.push_back(Frame(
            0x29, {'a', 'b', 'c', 'd', int(mm) & 0xFF, int(mm) >> 8, byte(s.Number(IDC_STATIC_INTERVAL)),
                   byte(s.Number(IDC_STATIC_MASK)), tenths(s.Number(IDC_STATIC_PDOP))}));
        break;
    }
    case IDD_BASE_COORD: {
        // The same observation log as the typed base's, whose interval its frame carries in one byte.
        const double interval = s.Number(IDC_BASE_INTERVAL);
        if (!(interval >= receiver::kBaseIntervalField.low &&
              interval <= receiver::kBaseIntervalField.high)) {
            sent.chunks.push_back({});
            break;
        }
        char line[64];
        std::snprintf(line, sizeof line, "log,com2,rtcaobs,ontime,%lld\r\n",
                      std::llround(s.Number(IDC_BASE_INTERVAL)));
        sent.chunks.push_back(line);
        position(IDC_BASE_ANTENNA);
        break;
    }
    default:
        break;
    }
    return sent;
}

// A field of a road, with the choices of the dialog's lists that show it.
struct Field {
    const Road *road;
    std::vector<std::pair<int, int>> lists; // list, item
    int id;
    std::string Name() const {
        std::string name = road->name;
        for (const auto &[list, item] : lists)
            name += " #" + std::to_string(list) + '=' + std::to_string(item);
        return name;
    }
};

// At most this many items of a list are chosen.
constexpr int kMostItems = 12;

class ReceiverFieldWalk : public QuarnoProgram, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        QuarnoProgram::SetUp();
        if (HasFatalFailure())
            return;
        // The job's 3-degree zone is the receiver's, as the surveyor sets it before setting up a base.
        m_doc->m_coordParam.szdCenter = 117.0;
        ASSERT_TRUE(m_doc->SaveCoordPar());
        m_doc->m_systemParam.GSMMODE = Shard().gsmMode;
        ASSERT_TRUE(m_doc->SaveSystemParam());
        Identify();
    }

    const Receiver &Shard() const { return kReceivers[GetParam()]; }

    // The receiver names itself and reports its position until the program has taken both.
    void Identify() {
        int polls = 0;
        ASSERT_TRUE(platform::testing::WaitUntil(
            [&] {
                if (polls++ % 20 == 0) {
                    m_receiverPort.Send(Shard().ident);
                    m_receiverPort.Send(BestPos());
                }
                return m_doc->m_strReceiverType == Shard().type &&
                       m_doc->m_systemParam.GSMMODE == Shard().gsmMode && m_doc->HasCurrentPosition();
            },
            20000))
            << platform::ToUtf8(m_doc->m_strReceiverType.GetString()) << " GSMMODE "
            << m_doc->m_systemParam.GSMMODE << " work mode " << m_doc->m_nWorkMode << " position "
            << m_doc->HasCurrentPosition();
        Heard();
    }

    // What the program said on the cable since it was last asked.
    std::string Heard(int waitMs = 10) { return m_receiverPort.Receive(1 << 20, waitMs); }

    // The road walked with the walk's hook: the dialogs before its dialog served as the road says; at its
    // dialog the lists chosen, the radios set, then atDialog(dialog). Any other dialog is confirmed. False
    // when the road did not reach its dialog.
    bool Walk(const Road &road, const std::vector<std::pair<int, int>> &lists,
              const std::function<void(CDialog &)> &atDialog) {
        // The program's pauses between commands to the receiver pass at once.
        platform::testing::FakeClock clock;
        bool reached = false;
        // The receiver reports again, so that its position is a current one.
        m_receiverPort.Send(BestPos());
        platform::testing::WaitUntil([&] { return m_doc->HasCurrentPosition(); }, 2000);
        field_walk::ChooseServing([&] { return ChooseFromMenu(road.command); },
                                  [&](CDialog &d, int) {
                                      const UINT id = d.GetTemplateId();
                                      if (id == road.dialog) {
                                          for (const auto &[list, item] : lists)
                                              platform::testing::ChooseItem(d, list, item);
                                          for (int radio : road.radios)
                                              quarno_test::TapButton(d, radio);
                                          reached = true;
                                          atDialog(d);
                                          return;
                                      }
                                      for (const Tap &tap : road.way)
                                          if (tap.dialog == id) {
                                              for (int control : tap.controls)
                                                  if (d.GetSafeHwnd() && d.IsWindowVisible())
                                                      quarno_test::TapButton(d, control);
                                              return;
                                          }
                                      if (d.GetDlgItem(IDOK))
                                          quarno_test::TapButton(d, IDOK);
                                  });
        return reached;
    }

    // After a confirmation that ended the program (the static survey's), the program started again.
    void StartAgainIfEnded() {
        if (m_frame->GetSafeHwnd())
            return;
        Quit();
        Start();
        Identify();
    }

    // The shard's fields, each with the choices of the lists that first show it; the places not typed
    // written to the table with the reason.
    std::vector<Field> Discover(field_walk::Table &table) {
        std::vector<Field> fields;
        std::set<std::pair<UINT, int>> seen;
        for (const Road &road : kRoads) {
            if (road.receiver != GetParam())
                continue;
            // The dialog's lists and their items, then every choice of them in turn.
            std::vector<std::pair<int, int>> lists; // list, count
            const bool reached = Walk(road, {}, [&](CDialog &d) {
                for (int id : field_walk::Choosers(d))
                    if (auto *list = dynamic_cast<CComboBox *>(d.GetDlgItem(id)))
                        lists.emplace_back(id, std::min(list->GetCount(), kMostItems));
            });
            StartAgainIfEnded();
            if (!reached) {
                ADD_FAILURE() << road.name << ": the road did not reach its dialog";
                continue;
            }
            std::vector<std::vector<std::pair<int, int>>> choices = {{}};
            for (const auto &[list, count] : lists) {
                std::vector<std::vector<std::pair<int, int>>> more;
                for (const auto &choice : choices)
                    for (int item = 0; item < count; ++item) {
                        auto next = choice;
                        next.emplace_back(list, item);
                        more.push_back(next);
                    }
                choices = more;
            }
            bool any = false;
            for (const auto &choice : choices) {
                Walk(road, choice, [&](CDialog &d) {
                    for (int id : field_walk::TypableFields(d)) {
                        any = true;
                        if (!road.only.empty() && !road.only.count(id))
                            continue;
                        const std::pair<UINT, int> key{road.dialog, road.only.empty() ? id : -id};
                        if (!seen.insert(key).second)
                            continue;
                        if (const auto it = kNotTyped.find({road.dialog, id}); it != kNotTyped.end())
                            table.NotWalked(std::string(road.name) + " field " + std::to_string(id),
                                            it->second);
                        else
                            fields.push_back({&road, choice, id});
                    }
                });
                StartAgainIfEnded();
            }
            if (!any)
                table.NotWalked(road.name, "no edit field: its choices are buttons and lists");
        }
        return fields;
    }
};

TEST_P(ReceiverFieldWalk, EveryFieldRefusesWithAMessageOrSendsAndKeepsWhatWasTyped) {
    field_walk::Table table;
    const std::vector<Field> fields = Discover(table);
    for (const CString &typed : field_walk::MistypedValues()) {
        std::vector<std::pair<const Field *, CString>> kept; // the kept fields that took it
        for (const Field &f : fields) {
            YesToEveryQuestion boxes;
            bool typedIn = false, open = false, pointed = false;
            CString openedText, shownText, keptText;
            Shown shown;
            std::vector<CString> messages;
            Heard();
            const bool walked = Walk(*f.road, f.lists, [&](CDialog &d) {
                if (!d.GetDlgItem(f.id))
                    return;
                d.GetDlgItemText(f.id, openedText);
                field_walk::TypeInto(d, f.id, typed);
                d.GetDlgItemText(f.id, shownText);
                typedIn = true;
                for (int id : field_walk::TypableFields(d))
                    d.GetDlgItemText(id, shown.text[id]);
                for (int id : field_walk::Choosers(d))
                    if (auto *list = dynamic_cast<CComboBox *>(d.GetDlgItem(id)))
                        shown.chosen[id] = list->GetCurSel();
                shown.geodetic = d.IsDlgButtonChecked(IDC_BASE_GRID) != BST_CHECKED;
                const std::size_t before = boxes.m_messages.size();
                quarno_test::TapButton(d, f.road->confirm);
                open = d.GetSafeHwnd() && d.IsWindowVisible();
                if (open) {
                    d.GetDlgItemText(f.id, keptText);
                    // A refusal puts the caret into the field it refuses.
                    const CWnd *focus = CWnd::GetFocus();
                    pointed = focus && focus->GetSafeHwnd() == d.GetDlgItem(f.id)->GetSafeHwnd();
                }
                messages.assign(boxes.m_messages.begin() + std::ptrdiff_t(before), boxes.m_messages.end());
            });
            const std::string name = f.Name(), id = std::to_string(f.id);
            if (!walked || !typedIn) {
                StartAgainIfEnded();
                table.Row(name, id, typed, "FAULT: the way to the field was not walked again");
                continue;
            }
            const std::string cut =
                shownText == typed
                    ? std::string()
                    : "the field took " + std::to_string(shownText.GetLength()) + " characters of it; ";
            const std::string outcome = field_walk::Confirmed(open, messages, keptText, shownText);
            if (outcome != "taken") {
                StartAgainIfEnded();
                std::string row = cut + outcome;
                // A field's own refusal ("请输入…") puts the caret into it; a refusal of the whole (a
                // position beyond the job's zone) may point to the first of its fields.
                if (outcome.rfind("refused: 请输入", 0) == 0 && !pointed)
                    row = "FAULT: " + cut + "refused with the caret in another field: " + outcome;
                // A value refused is not what the job keeps once the dialog is left.
                CString after;
                if (row.rfind("FAULT", 0) != 0 && kKept.count({f.road->dialog, f.id}) &&
                    Walk(*f.road, f.lists, [&](CDialog &d) { d.GetDlgItemText(f.id, after); }) &&
                    after != openedText)
                    row = "FAULT: " + row + ", yet the dialog left then shows \"" +
                          platform::ToUtf8(after.GetString()) + "\" where it showed \"" +
                          platform::ToUtf8(openedText.GetString()) + "\"";
                table.Row(name, id, typed, row);
                continue;
            }
            // Taken: what went out carries it.
            const Sent sent = Expected(f.road->dialog, shown);
            const bool uncarried = std::any_of(sent.chunks.begin(), sent.chunks.end(),
                                               [](const std::string &c) { return c.empty(); });
            std::string heard, missing;
            platform::testing::WaitUntil(
                [&] {
                    heard += Heard(20);
                    missing.clear();
                    for (const std::string &chunk : sent.chunks)
                        if (!chunk.empty() && heard.find(chunk) == std::string::npos)
                            missing = "the frame packed by hand";
                    const std::size_t at = heard.find("fix,position,");
                    if (sent.position &&
                        (at == std::string::npos || heard.find("\r\n", at) == std::string::npos))
                        missing = "a position";
                    return missing.empty();
                },
                uncarried || (sent.chunks.empty() && !sent.position) ? 0 : 3000);
            std::string said;
            if (missing.empty() && sent.position) {
                const std::size_t at = heard.find("fix,position,");
                double fix[3] = {};
                const int read =
                    std::sscanf(heard.c_str() + at, "fix,position,%lf,%lf,%lf", &fix[0], &fix[1], &fix[2]);
                // Eight decimals of packed degrees (3 mm), the height to the millimetre.
                const double tolerance[3] = {3e-8, 3e-8, 6e-4};
                for (int k = 0; k < 3; ++k)
                    if (read != 3 || !std::isfinite(fix[k]) ||
                        (!std::isnan(sent.fix[k]) && std::fabs(fix[k] - sent.fix[k]) > tolerance[k]))
                        missing = "the position typed";
                said = " (sent " + heard.substr(at, heard.find('\r', at) - at) + ")";
            }
            if (uncarried || !missing.empty()) {
                table.Row(name, id, typed,
                          "FAULT: " + cut +
                              (uncarried ? "taken, though the receiver's command cannot carry it"
                                         : "taken, and the receiver was not sent " + missing) +
                              said);
                StartAgainIfEnded();
                continue;
            }
            StartAgainIfEnded();
            if (kKept.count({f.road->dialog, f.id}))
                kept.emplace_back(&f, shownText);
            else
                table.Row(name, id, typed,
                          cut + (sent.chunks.empty() && !sent.position ? "taken, nothing sent"
                                                                       : "taken and sent as typed"));
        }
        if (kept.empty())
            continue;
        Quit();
        Start();
        Identify();
        for (const auto &[f, took] : kept) {
            YesToEveryQuestion boxes;
            CString shown;
            const bool walked = Walk(*f->road, f->lists, [&](CDialog &d) { d.GetDlgItemText(f->id, shown); });
            StartAgainIfEnded();
            table.Row(f->Name(), std::to_string(f->id), typed,
                      walked && field_walk::ShownAsTyped(took, shown)
                          ? "taken, kept"
                          : "FAULT: taken, shown after a restart as \"" +
                                platform::ToUtf8(shown.GetString()) + "\"");
        }
    }
    table.WriteTo(("QUARNO_RECEIVER_FIELD_WALK_TABLE" + std::to_string(GetParam())).c_str());
    EXPECT_FALSE(table.HasFaults()) << table.Text();
}

INSTANTIATE_TEST_SUITE_P(Receivers, ReceiverFieldWalk, ::testing::Range(0, int(std::size(kReceivers))));

// The texts 设置 sends to the data-link module (网络连接 → 设置, GSM设置), typed and sent with 设置: a
// character the module's command line cannot carry is refused with its message and the caret in the field
// (the line's fields are parted by ',', the account from the password by ':', the phone book's number ends at
// ';' or '"', and the module takes printable ASCII only), never dropped from what is sent; a text it carries
// goes on to the module without a message.
class ModuleTexts : public ReceiverFieldWalk {};

TEST_P(ModuleTexts, ACharacterTheModulesCommandCannotCarryIsRefusedWhereItIsTyped) {
    const struct Row {
        int kind, mode; // 连接方式 and 模式 of the network settings
        int field;
        const wchar_t *typed;
        const wchar_t *refusal; // null: carried
    } netRows[] =
        {
            {1, 2, IDC_NET_ADDRESS, L"1,5", L"不能输入字符“,”,请重新输入!"},
            {1, 2, IDC_NET_ADDRESS, L"192.168.1.5", nullptr},
            {1, 2, IDC_NET_PORT, L"21,01", L"不能输入字符“,”,请重新输入!"},
            {1, 2, IDC_NET_DOMAIN, L"测量.cn", L"不能输入字符“测”,请重新输入!"},
            {1, 2, IDC_NET_USER, L"us:er", L"不能输入字符“:”,请重新输入!"},
            {1, 2, IDC_NET_PASSWORD, L"p:w,1", L"不能输入字符“,”,请重新输入!"},
            {1, 2, IDC_NET_PASSWORD, L"p:w", nullptr},
            {1, 0, IDC_NET_BASE_ID, L"A,1", L"不能输入字符“,”,请重新输入!"},
            {0, 0, IDC_NET_NUMBER, L"139,1", L"不能输入字符“,”,请重新输入!"},
        },
      gsmRows[] = {
          {0, 0, IDC_GSM_NUMBER, L"139;1", L"不能输入字符“;”,请重新输入!"},
          {0, 0, IDC_GSM_NUMBER, L"139\"1", L"不能输入字符“\"”,请重新输入!"},
          {0, 0, IDC_GSM_NUMBER, L"13912345678", nullptr},
      };
    const bool net = Shard().gsmMode == 2;
    const Road &road = *std::find_if(std::begin(kRoads), std::end(kRoads),
                                     [&](const Road &r) { return r.receiver == GetParam(); });
    for (const Row &row : net ? std::vector<Row>(std::begin(netRows), std::end(netRows))
                              : std::vector<Row>(std::begin(gsmRows), std::end(gsmRows))) {
        SCOPED_TRACE(platform::ToUtf8(row.typed));
        YesToEveryQuestion boxes;
        bool open = false, pointed = false;
        const std::vector<std::pair<int, int>> lists =
            net ? std::vector<std::pair<int, int>>{{IDC_NET_KIND, row.kind}, {IDC_NET_SERVER_MODE, row.mode}}
                : std::vector<std::pair<int, int>>{};
        ASSERT_TRUE(Walk(road, lists, [&](CDialog &d) {
            if (net && row.kind != 0 && row.field != IDC_NET_ADDRESS) // the server's address is needed first
                EXPECT_TRUE(field_walk::TypeInto(d, IDC_NET_ADDRESS, L"192.168.1.5"));
            EXPECT_TRUE(platform::testing::TypeText(d, row.field, row.typed));
            quarno_test::TapButton(d, net ? IDC_NET_SETTINGS : IDC_MODULE_SET);
            open = d.GetSafeHwnd() && d.IsWindowVisible();
            const CWnd *focus = CWnd::GetFocus();
            pointed = focus && focus->GetSafeHwnd() == d.GetDlgItem(row.field)->GetSafeHwnd();
        }));
        EXPECT_TRUE(open);
        if (!row.refusal) {
            EXPECT_TRUE(boxes.m_messages.empty())
                << platform::ToUtf8(boxes.m_messages.empty() ? L"" : boxes.m_messages.front().GetString());
            continue;
        }
        ASSERT_FALSE(boxes.m_messages.empty());
        EXPECT_EQ(std::wstring(boxes.m_messages.front().GetString()), row.refusal);
        EXPECT_TRUE(pointed);
    }
}

INSTANTIATE_TEST_SUITE_P(DataLinkModules, ModuleTexts, ::testing::Values(2, 3));

// 手工输入坐标设置基站: the base's antenna height typed with its kind, the kind chosen before or after the
// height. The job's ".ini" keeps the vertical height the kind gives, and reads it back only within ±100 m, so
// a height whose vertical height lies beyond is refused where it is typed, with the range of its kind; one
// within is kept and shown again after a restart, with nothing said at the start. The receiver's
// identification line (family '0' at position 8 of "R500H0820T4800", an antenna code of no table, fields 12
// to 14 "120,250,880") gives the phase centre (880 − 250) × 0.0001 = 0.063 m above the rim, 0.063 + 0.092 =
// 0.155 m above the pole top, radius 0.0975 m. By hand: a pole reaches 100 − 0.155 = 99.845; a slant height
// √((100 − 0.063)² + 0.0975²) = 99.93705, to the millimetre 99.937.
class BaseAntennaByKind : public ReceiverFieldWalk {};

TEST_P(BaseAntennaByKind, AHeightIsTakenOnlyWhenTheVerticalHeightOfItsKindIsKeptByTheJob) {
    constexpr const wchar_t *kPole = L"请输入一个介于 -100 和 99.845 之间的数。";
    const struct Row {
        int kind;
        const wchar_t *typed;
        bool kindFirst;
        const wchar_t *refusal; // null: taken
        double vertical;        // the job's vertical height, to the millimetre the dialog keeps
    } rows[] = {
        {IDC_BASE_POLE, L"99.9", true, kPole, 0},  // 0.155 + 99.9 = 100.055
        {IDC_BASE_POLE, L"99.9", false, kPole, 0}, // the same, the kind switched after typing
        {IDC_BASE_SLANT, L"99.95", false, L"请输入一个介于 -99.937 和 99.937 之间的数。", 0}, // 100.013
        {IDC_BASE_POLE, L"99.8", false, nullptr, 99.955},                                     // 0.155 + 99.8
        {IDC_BASE_VERTICAL, L"100", true, nullptr, 100.0},
    };
    const Road &road = *std::find_if(std::begin(kRoads), std::end(kRoads), [&](const Road &r) {
        return r.receiver == GetParam() && r.dialog == IDD_BASE_SETUP;
    });
    for (const Row &row : rows) {
        SCOPED_TRACE(platform::ToUtf8(row.typed) + (row.kindFirst ? "" : " (kind after)"));
        const std::string before = IniOnDisk();
        ASSERT_FALSE(before.empty());
        bool open = false;
        CString kept;
        std::vector<CString> said;
        {
            YesToEveryQuestion boxes;
            ASSERT_TRUE(Walk(road, {}, [&](CDialog &d) {
                if (row.kindFirst)
                    quarno_test::TapButton(d, row.kind);
                EXPECT_TRUE(field_walk::TypeInto(d, IDC_BASE_ENTERED_ANTENNA, row.typed));
                if (!row.kindFirst)
                    quarno_test::TapButton(d, row.kind);
                quarno_test::TapButton(d, IDOK);
                open = d.GetSafeHwnd() && d.IsWindowVisible();
                if (open)
                    d.GetDlgItemText(IDC_BASE_ENTERED_ANTENNA, kept);
            }));
            said = boxes.m_messages;
        }
        if (row.refusal) {
            ASSERT_FALSE(said.empty());
            EXPECT_EQ(platform::ToUtf8(said.front().GetString()), platform::ToUtf8(row.refusal));
            EXPECT_TRUE(open);
            EXPECT_EQ(kept, CString(row.typed));
            EXPECT_EQ(IniOnDisk(), before);
            continue;
        }
        EXPECT_FALSE(open);
        const CSystemParam stored = StoredSystemParam();
        EXPECT_DOUBLE_EQ(stored.szdSourceAntHgt, std::wcstod(row.typed, nullptr));
        EXPECT_NEAR(stored.szdRoverAntH, row.vertical, 1e-9);
        Quit();
        {
            platform::testing::ScriptedMessageBox atStart;
            Start();
            for (const auto &box : atStart.Shown())
                ADD_FAILURE() << "said at the start: " << platform::ToUtf8(box.text.GetString());
        }
        Identify();
        CString shown;
        bool chosen = false;
        YesToEveryQuestion boxes;
        ASSERT_TRUE(Walk(road, {}, [&](CDialog &d) {
            d.GetDlgItemText(IDC_BASE_ENTERED_ANTENNA, shown);
            chosen = d.IsDlgButtonChecked(row.kind) != 0;
        }));
        EXPECT_EQ(std::wcstod(shown.GetString(), nullptr), std::wcstod(row.typed, nullptr));
        EXPECT_TRUE(chosen);
    }
}

INSTANTIATE_TEST_SUITE_P(R500N, BaseAntennaByKind, ::testing::Values(0));

} // namespace
