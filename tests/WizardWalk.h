// A walk over every field of a program's new-job wizard, for either program: 新建工程 chosen from the menu,
// a fresh job named, the wizard chosen, and on one page of the wizard every field typed with each of the
// values a surveyor mistypes or overtypes, the wizard finished with 确定 and each question answered Yes.
// The fields are found on the page as it shows after each of its switches is turned over and each item of
// its lists chosen. The field either refuses the value (a message, the wizard still open on the field's
// page, the text kept, no job made) or takes it: the program closed and started on the new job again
// without a word, the job's files hold the value as typed (to the decimals the file keeps, in the file's
// unit) and hold everything else as a job made with nothing typed does. One table row per field and value.
#pragma once

#include "geodesy/ui/CWizardPagesDlg.h"
#include "platform/Numbers.h"
#include "platform/Utf8.h"
#include "platform/ui/CComboBox.h"
#include "tests/DialogInput.h"
#include "tests/FieldWalk.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace wizard_walk {

// What the walk needs of a program.
struct Program {
    // 新建工程 chosen from the menu, the job named name, the wizard chosen and served by serve (every
    // other dialog confirmed, the wizard left with 取消 when serve left it open); false when the menu did
    // not reach the wizard.
    std::function<bool(const CString &name, const std::function<void(CWizardPagesDlg &)> &serve)> newJob;
    // The program closed and started again, on the job it had open.
    std::function<void()> restart;
    // Where the job of that name keeps its files.
    std::function<std::filesystem::path(const CString &name)> jobFolder;
    int nextId = 0; // the wizard's 下一步
};

// The new-job dialog's controls: the job's name, the wizard's choice.
struct NewJobForm {
    UINT dialog;
    int name;
    int wizard;
};

// 新建工程 chosen (choose: false when the menu did not reach it), the job named name, the wizard chosen and
// served by serve (every other dialog confirmed with OK, the wizard left with 取消 when serve left it
// open); false when the wizard did not open.
inline bool NewJobByWizard(const std::function<bool()> &choose, const NewJobForm &form, const CString &name,
                           const std::function<void(CWizardPagesDlg &)> &serve) {
    bool wizard = false;
    field_walk::ChooseServing(choose, [&](CDialog &d, int) {
        if (d.GetTemplateId() == form.dialog) {
            field_walk::TypeInto(d, form.name, name);
            dialog_input::TapControl(d, form.wizard);
            dialog_input::TapControl(d, IDOK);
        } else if (auto *w = dynamic_cast<CWizardPagesDlg *>(&d)) {
            wizard = true;
            serve(*w);
        } else if (d.GetDlgItem(IDOK)) {
            dialog_input::TapControl(d, IDOK);
        }
    });
    return wizard;
}

// A field of a wizard page typed, its page's switch turned on first when it has one.
struct Typed {
    int page;
    int enable; // the page's switch, 0 for none
    int field;
    const wchar_t *text;
};

// The fields typed on their pages (the wizard moved on with next, id nextId) and the wizard finished with
// 确定; false when it stayed open.
inline bool TypeAndFinish(CWizardPagesDlg &w, int nextId, const std::vector<Typed> &typed) {
    for (const Typed &t : typed) {
        while (w.CurrentPage() < t.page)
            dialog_input::TapControl(w, nextId);
        CDialog *page = w.Page(t.page);
        if (!page)
            return false;
        if (t.enable && page->IsDlgButtonChecked(t.enable) != BST_CHECKED)
            dialog_input::TapControl(*page, t.enable);
        if (!field_walk::TypeInto(*page, t.field, t.text))
            return false;
    }
    dialog_input::TapControl(w, IDOK);
    return !(w.GetSafeHwnd() && w.IsWindowVisible());
}

// A store case: the fields typed in the wizard, and whether the job's parameters then put the fix beyond
// any map.
struct StoreCase {
    const char *what;
    std::vector<Typed> typed;
    bool beyond;
};

// One setting made on the field's page before it is typed: a switch turned over or an item of a list
// chosen (none: the page as the wizard opens it).
struct Step {
    enum Kind { None, Check, Choose } kind = None;
    int id = 0;
    int value = 0;
};

// A field of the page typed before the wizard is finished, because a job made on the way with nothing
// typed is refused for it (a typed ellipsoid starts from nothing, a switch turned on shows a value the
// switched-on page does not take): typed with the middle of the range the refusal named.
struct Fill {
    int id = 0;
    CString text;
};

// A page's setting, with the fields it needs filled.
struct Way {
    int page = 0;
    Step step;
    std::vector<Fill> fills;
    std::string Name() const {
        std::string name = "page " + std::to_string(page);
        if (step.kind == Step::Check)
            name += " ^" + std::to_string(step.id) + '=' + std::to_string(step.value);
        else if (step.kind == Step::Choose)
            name += " #" + std::to_string(step.id) + '=' + std::to_string(step.value);
        for (const Fill &f : fills)
            name += " " + std::to_string(f.id) + ":" + platform::ToUtf8(f.text.GetString());
        return name;
    }
};

// The middle of the range a refusal names ("请输入一个介于 A 和 B 之间的数。"); none when it names none.
inline std::optional<CString> MiddleOfNamedRange(const CString &message) {
    const int from = message.Find(L"介于 "), to = message.Find(L" 和 "), end = message.Find(L" 之间");
    double low = 0.0, high = 0.0;
    if (from < 0 || to < from || end < to ||
        !platform::ParseDouble(message.Mid(from + 3, to - from - 3).GetString(), low) ||
        !platform::ParseDouble(message.Mid(to + 3, end - to - 3).GetString(), high))
        return std::nullopt;
    return FormatString(L"%g", (low + high) / 2.0);
}

// A job's files, each as its lines, with the job's name written as "<job>".
using Files = std::map<std::string, std::vector<std::string>>;

inline Files ReadJob(const std::filesystem::path &folder, const CString &name) {
    Files files;
    const std::string job = platform::ToUtf8(name.GetString());
    std::error_code error;
    for (const auto &entry : std::filesystem::recursive_directory_iterator(folder, error)) {
        if (!entry.is_regular_file())
            continue;
        std::string relative = entry.path().lexically_relative(folder).generic_string();
        std::ifstream in(entry.path(), std::ios::binary);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            for (std::size_t at = line.find(job); at != std::string::npos; at = line.find(job, at))
                line.replace(at, job.size(), "<job>");
            lines.push_back(line);
        }
        for (std::size_t at = relative.find(job); at != std::string::npos; at = relative.find(job, at))
            relative.replace(at, job.size(), "<job>");
        files[relative] = lines;
    }
    return files;
}

// What the files keep of a value typed in its field's unit, in the file's unit, by the key's name: the
// meridian and origin latitude as degrees (typed dd.mmss), the four parameters' rotation as radians (typed
// dd.mmss), the seven parameters' rotations as radians (typed in arc-seconds) and their scale as a ratio
// (typed in ppm); every other value as typed.
inline double InFileUnit(const std::string &key, double typed) {
    const auto packedDegrees = [](double packed) {
        const double a = std::fabs(packed);
        const double degrees = std::floor(a + 1e-9);
        const double minutes = std::floor((a - degrees) * 100.0 + 1e-7);
        const double seconds = ((a - degrees) * 100.0 - minutes) * 100.0;
        return std::copysign(degrees + minutes / 60.0 + seconds / 3600.0, packed);
    };
    constexpr double pi = 3.14159265358979323846;
    if (key == "szdCenter" || key == "szdTlon" || key == "szdProjectLat")
        return packedDegrees(typed);
    if (key == "szdCa1")
        return packedDegrees(typed) * pi / 180.0;
    if (key == "szdWx" || key == "szdWy" || key == "szdWz")
        return typed * pi / (180.0 * 3600.0);
    if (key == "szddK")
        return typed * 1e-6;
    return typed;
}

// Whether a file line "key=value" keeps typed: its value equal within half its last decimal (and a part in
// 10^9 where the unit is converted, the programs' own pi being shorter than the reference's).
inline bool KeepsTyped(const std::string &line, const CString &typed) {
    const std::size_t equals = line.find('=');
    double want = 0.0, got = 0.0;
    if (equals == std::string::npos || !platform::ParseDouble(typed.GetString(), want))
        return false;
    std::string text = line.substr(equals + 1);
    while (!text.empty() && (text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    if (!platform::ParseDouble(platform::FromUtf8(text).GetString(), got))
        return false;
    const std::string key = line.substr(0, equals);
    const double inFile = InFileUnit(key, want);
    const std::size_t dot = text.find('.');
    const int decimals = dot == std::string::npos ? 0 : int(text.size() - dot - 1);
    const double converted = inFile == want ? 1e-12 : 1e-9;
    return std::fabs(got - inFile) <= 0.5 * std::pow(10.0, -decimals) + converted * std::fabs(inFile);
}

// The lines of the base station's grid position, which follows the job's projection (its own test checks
// it against PROJ): a value typed into the projection moves it.
inline bool BaseGridLine(const std::string &line) {
    for (const char *key : {"szdBaseX=", "szdBaseY=", "szdBaseH=", "szdSx0=", "szdSy0=", "szdSh0="})
        if (line.rfind(key, 0) == 0)
            return true;
    return false;
}

// The lines in which two jobs' files differ ("file: line" of the second), or a note where a file is
// missing or has other lines; the base station's grid lines apart.
inline std::vector<std::string> Differences(const Files &before, const Files &after) {
    std::vector<std::string> differ;
    for (const auto &[file, lines] : after) {
        const auto was = before.find(file);
        if (was == before.end()) {
            differ.push_back("a new file " + file);
            continue;
        }
        if (was->second.size() != lines.size()) {
            differ.push_back(file + " has " + std::to_string(lines.size()) + " lines, not " +
                             std::to_string(was->second.size()));
            continue;
        }
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i] != was->second[i] && !BaseGridLine(lines[i]))
                differ.push_back(lines[i]);
    }
    for (const auto &[file, lines] : before)
        if (!after.count(file))
            differ.push_back("no file " + file);
    return differ;
}

class Walk {
public:
    Walk(Program program, int page) : m_program(std::move(program)), m_page(page) {}

    // Every field of the page, its way and what it shows there before it is typed, then every field typed
    // with every value. Rows go to the table.
    void Run(field_walk::Table &table) {
        Discover(table);
        for (const CString &typed : field_walk::MistypedValues())
            for (const Found &f : m_fields)
                Type(table, f, typed);
    }
    bool FoundAny() const { return !m_fields.empty(); }

private:
    struct Found {
        Way way;
        int id;
        CString shown; // what the field shows on the way before it is typed
        std::size_t baseline;
    };

    // The wizard on the way's page with the way's setting made and its fills typed, except into the field
    // skip; false when the setting could not be made.
    bool Reach(CWizardPagesDlg &w, const Way &way, int skip = 0) {
        for (int k = 0; k < way.page; ++k)
            dialog_input::TapControl(w, m_program.nextId);
        CDialog *page = w.Page(way.page);
        if (!page || w.CurrentPage() != way.page)
            return false;
        switch (way.step.kind) {
        case Step::None:
            break;
        case Step::Check:
            if (int(page->IsDlgButtonChecked(way.step.id) == BST_CHECKED) != way.step.value)
                dialog_input::TapControl(*page, way.step.id);
            if (int(page->IsDlgButtonChecked(way.step.id) == BST_CHECKED) != way.step.value)
                return false;
            break;
        case Step::Choose: {
            auto *list = dynamic_cast<CComboBox *>(page->GetDlgItem(way.step.id));
            if (list && list->GetCurSel() != way.step.value)
                platform::testing::ChooseItem(*page, way.step.id, way.step.value);
            if (!list || list->GetCurSel() != way.step.value)
                return false;
            break;
        }
        }
        for (const Fill &f : way.fills)
            if (f.id != skip && !field_walk::TypeInto(*page, f.id, f.text))
                return false;
        return true;
    }

    // A fresh name for the next job.
    CString NextJob() { return FormatString(L"w%d%d", m_page, ++m_jobs); }

    // The page's fields as the wizard opens it and after each setting; each way that shows a field not
    // seen before gets a job made with nothing typed, read after a restart, for its fields' rows.
    void Discover(field_walk::Table &table) {
        std::vector<Way> ways = {Way{m_page, {}, {}}};
        std::set<int> seen;
        for (std::size_t n = 0; n < ways.size(); ++n) {
            const Way way = ways[n];
            std::vector<int> fields, switches, lists;
            std::map<int, std::pair<int, int>> items; // list: count, chosen
            std::map<int, int> checked;
            std::map<int, CString> shown;
            const CString name = NextJob();
            bool reached = false;
            field_walk::YesToEveryQuestion boxes;
            m_program.newJob(name, [&](CWizardPagesDlg &w) {
                if (!Reach(w, way))
                    return;
                reached = true;
                CDialog &page = *w.Page(way.page);
                fields = field_walk::TypableFields(page);
                for (int id : fields)
                    page.GetDlgItemText(id, shown[id]);
                switches = field_walk::Switches(page);
                for (int id : switches)
                    checked[id] = int(page.IsDlgButtonChecked(id) == BST_CHECKED);
                lists = field_walk::Choosers(page);
                for (int id : lists)
                    if (auto *list = dynamic_cast<CComboBox *>(page.GetDlgItem(id)))
                        items[id] = {list->GetCount(), list->GetCurSel()};
                dialog_input::TapControl(w, IDCANCEL);
            });
            if (!reached) {
                table.NotWalked(way.Name(), "the way to the page was not walked");
                continue;
            }
            std::vector<int> fresh;
            for (int id : fields)
                if (seen.insert(id).second)
                    fresh.push_back(id);
            if (n == 0) {
                for (int id : switches)
                    ways.push_back(Way{m_page, {Step::Check, id, 1 - checked[id]}, {}});
                for (int id : lists)
                    for (int item = 0; item < items[id].first; ++item)
                        if (item != items[id].second)
                            ways.push_back(Way{m_page, {Step::Choose, id, item}, {}});
            }
            if (fresh.empty())
                continue;
            Way filled = way;
            const std::optional<std::size_t> baseline = Baseline(filled, table);
            if (!baseline)
                continue;
            // A filled field's job holds the fill.
            for (const Fill &f : filled.fills)
                shown[f.id] = f.text;
            for (int id : fresh)
                m_fields.push_back({filled, id, shown[id], *baseline});
        }
    }

    // A job made on the way with nothing typed but the fills it needs (added to the way), read after a
    // restart; none when the wizard refused it for a field whose range its message does not name.
    std::optional<std::size_t> Baseline(Way &way, field_walk::Table &table) {
        for (;;) {
            field_walk::YesToEveryQuestion boxes;
            const CString name = NextJob();
            bool open = true;
            std::optional<Fill> fill;
            m_program.newJob(name, [&](CWizardPagesDlg &w) {
                if (!Reach(w, way))
                    return;
                dialog_input::TapControl(w, IDOK);
                open = w.GetSafeHwnd() && w.IsWindowVisible();
                const CWnd *focus = CWnd::GetFocus();
                if (open && w.CurrentPage() == way.page && !boxes.m_messages.empty() && focus)
                    if (const auto middle = MiddleOfNamedRange(boxes.m_messages.front()))
                        fill = Fill{focus->GetDlgCtrlID(), *middle};
            });
            if (!open && boxes.m_messages.empty()) {
                m_program.restart();
                m_baselines.push_back(ReadJob(m_program.jobFolder(name), name));
                return m_baselines.size() - 1;
            }
            const bool filledAlready = fill && std::any_of(way.fills.begin(), way.fills.end(),
                                                           [&](const Fill &f) { return f.id == fill->id; });
            if (!fill || filledAlready) {
                table.NotWalked(way.Name(),
                                "the wizard refuses a job made on this way with nothing typed: " +
                                    (boxes.m_messages.empty()
                                         ? std::string("no message")
                                         : platform::ToUtf8(boxes.m_messages.front().GetString())));
                return std::nullopt;
            }
            way.fills.push_back(*fill);
        }
    }

    void Type(field_walk::Table &table, const Found &f, const CString &typed) {
        const std::string field = std::to_string(f.id);
        field_walk::YesToEveryQuestion boxes;
        const CString name = NextJob();
        bool typedIn = false, open = false;
        int onPage = -1;
        CString shown, kept;
        std::vector<CString> messages;
        m_program.newJob(name, [&](CWizardPagesDlg &w) {
            if (!Reach(w, f.way, f.id))
                return;
            CDialog &page = *w.Page(f.way.page);
            field_walk::TypeInto(page, f.id, typed);
            page.GetDlgItemText(f.id, shown);
            typedIn = true;
            dialog_input::TapControl(w, IDOK);
            open = w.GetSafeHwnd() && w.IsWindowVisible();
            if (open) {
                onPage = w.CurrentPage();
                page.GetDlgItemText(f.id, kept);
            }
            messages = boxes.m_messages;
        });
        if (!typedIn) {
            table.Row(f.way.Name(), field, typed, "FAULT: the way to the field was not walked again");
            return;
        }
        const std::string cut =
            shown == typed ? std::string()
                           : "the field took " + std::to_string(shown.GetLength()) + " characters of it; ";
        std::string outcome = field_walk::Confirmed(open, messages, kept, shown);
        if (open) {
            if (outcome.rfind("refused", 0) == 0 && onPage != f.way.page)
                outcome = "FAULT: refused on page " + std::to_string(onPage) + ", not the field's";
            else if (outcome.rfind("refused", 0) == 0 && std::filesystem::exists(m_program.jobFolder(name)))
                outcome = "FAULT: refused, and a job made all the same";
            table.Row(f.way.Name(), field, typed, cut + outcome);
            return;
        }
        if (outcome != "taken") {
            table.Row(f.way.Name(), field, typed, cut + outcome);
            return;
        }
        // Taken: the program started again on the new job says nothing, and the job keeps the value.
        boxes.m_messages.clear();
        m_program.restart();
        if (!boxes.m_messages.empty()) {
            table.Row(f.way.Name(), field, typed,
                      "FAULT: " + cut + "taken; the next start says \"" +
                          platform::ToUtf8(boxes.m_messages.front().GetString()) + "\"");
            return;
        }
        const std::vector<std::string> differ =
            Differences(m_baselines[f.baseline], ReadJob(m_program.jobFolder(name), name));
        if (differ.empty() && field_walk::ShownAsTyped(shown, f.shown))
            table.Row(f.way.Name(), field, typed, cut + "kept (the job's value already)");
        else if (differ.size() == 1 && KeepsTyped(differ.front(), shown))
            table.Row(f.way.Name(), field, typed, cut + "kept as " + differ.front());
        else
            table.Row(f.way.Name(), field, typed,
                      "FAULT: " + cut + "taken; the job's files differ from one made with nothing typed in " +
                          std::to_string(differ.size()) + " lines" +
                          (differ.empty() ? std::string() : ", first \"" + differ.front() + "\""));
    }

    Program m_program;
    int m_page;
    int m_jobs = 0;
    std::vector<Found> m_fields;
    std::vector<Files> m_baselines;
};

} // namespace wizard_walk
