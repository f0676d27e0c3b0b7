// What a program took from a settings file of one of its layouts, checked key by key against the engine's
// rules (SettingsFileForms.h): a key found with one number of its kind (or a text) is the record's value; a
// key found with another text is refused, named, and takes its default; a key not found takes its default
// (or keeps the record's value, not checked); a key not found beside a line one byte away from it is named.
#pragma once

#include "common/ProfileLayout.h"
#include "platform/CodePage.h"
#include "tests/SettingsFileForms.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <variant>

namespace settings_forms {

// What the engine's rules make of a file for its reader.
struct Expected {
    bool refused = false; // a value not of its key's kind: one message names it
    bool damaged = false; // a key not found beside a line one byte away from it: one message names it
    bool everyKey = true; // every key found
};

template <class R>
Expected CheckRecord(const std::string &text, const ProfileLayout<R> &layout, const R &record,
                     const std::set<std::string> &derived = {}) {
    Expected expected;
    std::map<std::string, std::set<std::string>> keysOf;
    for (const ProfileKey<R> &key : layout.keys)
        keysOf[platform::ToGbk(key.section)].insert(platform::ToGbk(key.key));
    for (const ProfileKey<R> &key : layout.keys) {
        const std::string section = platform::ToGbk(key.section), name = platform::ToGbk(key.key);
        const std::optional<std::string> value = EngineValue(text, section, name);
        expected.everyKey = expected.everyKey && value.has_value();
        if (!value && DamagedLineOf(text, section, name, keysOf[section]))
            expected.damaged = true;
        if (derived.count(name))
            continue;
        if (const auto *field = std::get_if<CString R::*>(&key.field)) {
            const std::string held = platform::ToGbk(record.*(*field));
            if (value)
                EXPECT_EQ(held, *value) << name;
            else if (const auto *missing = std::get_if<const wchar_t *>(&key.missing))
                EXPECT_EQ(held, platform::ToGbk(*missing)) << name;
            continue;
        }
        double held = 0.0;
        if (const auto *element = std::get_if<ArrayElement<R>>(&key.field))
            held = (record.*(element->array))[element->index];
        else if (const auto *whole = std::get_if<int R::*>(&key.field))
            held = record.*(*whole);
        else
            held = record.*std::get<double R::*>(key.field);
        const bool isWhole = key.format == KeyFormat::Int || key.format == KeyFormat::Long;
        const std::optional<double> number = value ? OneNumber(*value, isWhole) : std::nullopt;
        if (number) {
            EXPECT_EQ(held, *number) << name << "=" << *value;
            continue;
        }
        expected.refused = expected.refused || value.has_value();
        if (const auto *missing = std::get_if<int>(&key.missing))
            EXPECT_EQ(held, double(*missing)) << name;
        else if (const auto *missingDouble = std::get_if<double>(&key.missing))
            EXPECT_EQ(held, *missingDouble) << name;
    }
    return expected;
}

// The boxes the start showed for the file at path: one naming refused values, one naming damaged keys.
inline void ExpectBoxesFor(const std::vector<CString> &shown, const CString &path, const Expected &e) {
    int refused = 0, damaged = 0, other = 0;
    for (const CString &text : shown) {
        if (text.Find(L"设置文件" + path + L"中") != 0)
            continue;
        if (text.Find(L"数值无效") > 0)
            ++refused;
        else if (text.Find(L"键名已损坏") > 0)
            ++damaged;
        else
            ++other;
    }
    EXPECT_EQ(refused, e.refused ? 1 : 0);
    EXPECT_EQ(damaged, e.damaged ? 1 : 0);
    EXPECT_EQ(other, 0);
}

// The file after the close: left as it was when it was not read whole; else, written again or not, it holds
// every value the start took.
template <class R>
void ExpectLeftOrKept(const std::string &before, const std::string &after, const Expected &e,
                      const ProfileLayout<R> &layout, const R &record,
                      const std::set<std::string> &derived = {}) {
    if (!e.everyKey || e.refused || e.damaged) {
        EXPECT_EQ(after, before) << "a file not read whole is left as it is";
        return;
    }
    const Expected again = CheckRecord(after, layout, record, derived);
    EXPECT_TRUE(again.everyKey && !again.refused && !again.damaged);
}

} // namespace settings_forms
