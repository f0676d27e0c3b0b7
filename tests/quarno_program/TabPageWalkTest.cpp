// The field walk carried onto the pages of a page tab control: 查看卫星图 keeps its reference point on a
// page of its tabs. Each page is chosen with a tap on its tab, its switches found from the page's own
// template and tapped, and every edit field of the dialog a switch opens (found from that dialog's template)
// typed with each value a surveyor mistypes and confirmed, each question answered Yes. The field refuses the
// value (a message, the dialog still open, the text kept) or takes it: the program closed and started again
// (the job's ".ini" is written at each exit from what the program holds), the file shows it as typed to the
// ten decimals it keeps. One row per field and value; a row that is neither fails.
#include "QuarnoProgramTest.h"
#include "common/ui/CPageTabCtrl.h"
#include "platform/Numbers.h"
#include "platform/Utf8.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/DialogTemplate.h"
#include "quarno/res/QuarnoResource.h"
#include "receiver/ui/ReceiverResource.h"
#include "tests/FieldWalk.h"
#include "tests/quarno_program/KeyedEntry.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {
namespace tab_page_walk_test {

using field_walk::YesToEveryQuestion;

constexpr const char *kJobIni = "Program Files/Quarno/Project/ngraph/ngraph.ini";

// The key of the job's ".ini" each field of the reference point's dialog is kept under. Its name labels
// the point picked or typed; the job keeps the point's coordinates only, so the name is not walked.
const std::map<int, const char *> kKeptAs = {
    {IDC_REF_POINT_NORTH, "dBaseShowRefx"},
    {IDC_REF_POINT_EAST, "dBaseShowRefy"},
    {IDC_REF_POINT_HEIGHT, "dBaseShowRefh"},
};

// A field of a dialog a page's switch opens.
struct PageField {
    int page;
    int toggle;
    UINT dialog;
    int id;
};

class TabPageWalk : public quarno_test::QuarnoProgram {
protected:
    // 查看卫星图 chosen, page tapped on its tab, then atPage(page control, page dialog) and, for a dialog
    // the page opens, inner(dialog). False when the menu or the tab did not reach the page.
    bool AtPage(
        int page, const std::function<void(CDialog &)> &atPage,
        const std::function<void(CDialog &)> &inner = [](CDialog &) {}) {
        bool reached = false;
        const bool chosen = field_walk::ChooseServing([&] { return ChooseFromMenu(ID_VIEW_SATELLITES); },
                                                      [&](CDialog &d, int depth) {
                                                          if (depth > 0) {
                                                              inner(d);
                                                              return;
                                                          }
                                                          CPageTabCtrl *tabs = Tabs(d);
                                                          if (!tabs || page >= tabs->GetPageCount() ||
                                                              !platform::testing::ChooseTab(*tabs, page))
                                                              return;
                                                          reached = true;
                                                          atPage(*tabs->GetPage(page));
                                                      });
        return chosen && reached;
    }

    static CPageTabCtrl *Tabs(CDialog &d) { return field_walk::PageTabs(d); }

    // The value the job's ".ini" holds under key, as written.
    std::string Kept(const char *key) {
        const std::string ini = m_root.ReadFile(kJobIni);
        const std::string start = "\r\n" + std::string(key) + "=";
        const std::size_t at = ini.find(start);
        if (at == std::string::npos)
            return {};
        const std::size_t from = at + start.size();
        return ini.substr(from, ini.find("\r\n", from) - from);
    }
};

TEST_F(TabPageWalk, EveryFieldOnAPageRefusesWithAMessageOrIsKeptAcrossARestart) {
    field_walk::Table table;
    // The pages, their switches, and the fields of the dialogs the switches open.
    std::vector<PageField> fields;
    int pages = 0;
    ASSERT_TRUE(field_walk::ChooseServing([&] { return ChooseFromMenu(ID_VIEW_SATELLITES); },
                                          [&](CDialog &d, int depth) {
                                              if (depth == 0 && Tabs(d))
                                                  pages = Tabs(d)->GetPageCount();
                                          }));
    for (int page = 0; page < pages; ++page) {
        std::vector<int> toggles;
        ASSERT_TRUE(AtPage(page, [&](CDialog &p) {
            for (int id : field_walk::TypableFields(p))
                table.NotWalked("查看卫星图 page " + std::to_string(page) + " field " + std::to_string(id),
                                "a field of the page itself");
            toggles = field_walk::Switches(p);
        }));
        for (int toggle : toggles) {
            UINT opened = 0;
            std::vector<int> ids;
            AtPage(
                page, [&](CDialog &p) { quarno_test::TapButton(p, toggle); },
                [&](CDialog &d) {
                    opened = d.GetTemplateId();
                    ids = field_walk::TypableFields(d);
                });
            for (int id : ids)
                if (kKeptAs.count(id))
                    fields.push_back({page, toggle, opened, id});
                else
                    table.NotWalked(std::to_string(opened) + " field " + std::to_string(id),
                                    "labels the point; the job keeps its coordinates only");
        }
    }
    ASSERT_EQ(fields.size(), kKeptAs.size()) << table.Text();

    for (const PageField &f : fields)
        for (const CString &typed : field_walk::MistypedValues()) {
            const std::string where = "查看卫星图 page " + std::to_string(f.page) + " >" +
                                      std::to_string(f.toggle) + ' ' + std::to_string(f.dialog);
            YesToEveryQuestion boxes;
            field_walk::Attempt attempt;
            const auto serve = [&](CDialog &d) {
                if (d.GetTemplateId() == f.dialog)
                    attempt.Make(d, f.id, typed, boxes);
            };
            // The switch on (a switch on already is turned off first: turning it on opens the dialog).
            AtPage(
                f.page,
                [&](CDialog &p) {
                    if (p.IsDlgButtonChecked(f.toggle) == BST_CHECKED)
                        quarno_test::TapButton(p, f.toggle);
                    quarno_test::TapButton(p, f.toggle);
                },
                serve);
            if (!attempt.typedIn) {
                table.Row(where, std::to_string(f.id), typed,
                          "FAULT: the way to the field was not walked again");
                continue;
            }
            const std::string outcome =
                field_walk::Confirmed(attempt.open, attempt.messages, attempt.kept, attempt.shown);
            if (outcome != "taken") {
                table.Row(where, std::to_string(f.id), typed, outcome);
                continue;
            }
            Quit();
            Start();
            Quit();
            const std::string file = Kept(kKeptAs.at(f.id));
            table.Row(where, std::to_string(f.id), typed,
                      field_walk::ShownAsTyped(attempt.shown, platform::FromUtf8(file))
                          ? "kept"
                          : "FAULT: taken, the job's .ini holds \"" + file + "\" after a restart");
            Start();
        }
    table.WriteTo("QUARNO_TAB_PAGE_WALK_TABLE");
    EXPECT_FALSE(table.HasFaults()) << table.Text();
}

} // namespace tab_page_walk_test
} // namespace
