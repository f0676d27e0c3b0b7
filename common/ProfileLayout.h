// ProfileLayout: the layout of one settings file as a table of keys, with the one writer and the one reader
// that every settings file shares. Each key names its section, its line format, the record field it
// stores and, where the file has one, the value that a missing key stores on reading.
//
// Written form: the record's header text and a CR LF (when the layout has one), then the keys in table
// order; a section header "[name]" comes before the first key of each section, preceded by an empty line
// when the layout asks for it. Keys are read in table order; a missing key without a default leaves its
// field as it was.
//
// Every key is looked up as the engine looks it up (CProfileFile::FindValue): a section or a key the layout
// does not name is not read, a missing section or key leaves its field as it was or stores its default. A
// key whose line was damaged by a byte (KeysOfDamagedLines) is read as a missing key, and the reader names
// it and the value taken (ListDamagedKeys, ReportDamagedKeys).
//
// A number key whose value is not one number (letters, "nan", "1e999", nothing) or lies outside the
// key's range is refused and read as a missing key (the key's default, or the field as it was); the
// refusal is listed for the loader to report (CProfileFile::ReportRefusedValues).
#pragma once

#include "common/CProfileFile.h"
#include "common/DamagedSettingsFile.h"
#include "common/SettingsRanges.h"
#include "platform/CodePage.h"
#include "platform/FileSystem.h"
#include "platform/Numbers.h"

#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

enum class KeyFormat {
    Int,    // "%d"
    Long,   // "%ld"
    Double, // "%.10f"
    // "%.10f", with more decimals where the value needs them to be read back as it is: the coefficients
    // of the height surface, whose quadratic terms over a fit of a few kilometres lose millimetres at ten,
    // and the rotations (radians) and scales of the seven and four parameters, which at ten decimals move a
    // point by up to 0.3 mm and give a typed -5″ back as -5.0000033″.
    Coefficient,
    Text, // the text unchanged
};

// One element of a fixed-size integer array of the record (the map layers' flags and colours).
template <class R> struct ArrayElement {
    int (R::*array)[kMapLayerCount];
    int index;
};

template <class R> using ProfileField = std::variant<int R::*, double R::*, CString R::*, ArrayElement<R>>;

// What a missing key stores: nothing (the field keeps its value), or a number or text.
using KeyDefault = std::variant<std::monostate, int, double, const wchar_t *>;

template <class R> struct ProfileKey {
    ProfileKey(CString sectionName, CString keyName, KeyFormat keyFormat, ProfileField<R> recordField,
               KeyDefault whenMissing = KeyDefault(), ValueRange valid = ValueRange())
        : section(std::move(sectionName)), key(std::move(keyName)), format(keyFormat), field(recordField),
          missing(whenMissing), range(valid) {}

    CString section;
    CString key;
    KeyFormat format;
    ProfileField<R> field;
    KeyDefault missing;
    ValueRange range;
};

enum class BlankLines {
    None,             // headers follow the last key line directly
    BeforeEachHeader, // an empty line before every section header
};

template <class R> struct ProfileLayout {
    CString R::*header; // the record's header text, written as the first line; nullptr when there is none
    BlankLines blankLines;
    std::vector<ProfileKey<R>> keys;
};

namespace profile_layout_detail {

template <class R> int &IntField(R &record, const ProfileField<R> &field) {
    if (const auto *element = std::get_if<ArrayElement<R>>(&field))
        return (record.*(element->array))[element->index];
    return record.*std::get<int R::*>(field);
}

// One number key into field: the value when it is one number within the key's range, else what a missing
// key reads as, the refusal then added to refused.
template <class R, class T>
void ReadNumber(const CProfileFile &file, const ProfileKey<R> &key, T &field,
                std::vector<RefusedValue> *refused) {
    CString text;
    T value{};
    const bool found = file.GetString(key.section, key.key, text);
    bool number = false;
    if constexpr (std::is_same_v<T, int>) {
        // A whole number beyond the 32 bits is no value of the key, not the largest one.
        double wide = 0.0;
        number = found && platform::ParseInt(text.str(), value) && platform::ParseDouble(text.str(), wide) &&
                 wide >= double(std::numeric_limits<int>::min()) &&
                 wide <= double(std::numeric_limits<int>::max());
    } else {
        number = found && platform::ParseDouble(text.str(), value);
    }
    number = number && value >= key.range.low && value <= key.range.high;
    if (number)
        field = value;
    else if (std::holds_alternative<T>(key.missing))
        field = std::get<T>(key.missing);
    if (found && !number && refused)
        refused->push_back({key.key, text, FormatString(std::is_same_v<T, int> ? L"%d" : L"%.10g", field)});
}

template <class R> CString FieldText(const R &record, const ProfileKey<R> &key) {
    switch (key.format) {
    case KeyFormat::Int:
    case KeyFormat::Long:
        if (const auto *element = std::get_if<ArrayElement<R>>(&key.field))
            return FormatString(L"%d", (record.*(element->array))[element->index]);
        return FormatString(L"%d", record.*std::get<int R::*>(key.field));
    case KeyFormat::Double:
    case KeyFormat::Coefficient:
        return FormatString(L"%.10g", record.*std::get<double R::*>(key.field));
    case KeyFormat::Text:
        break;
    }
    return record.*std::get<CString R::*>(key.field);
}

} // namespace profile_layout_detail

template <class R> void WriteLayout(CProfileFile &file, const ProfileLayout<R> &layout, R record) {
    if (layout.header) {
        file.WriteLine(record.*layout.header);
        file.WriteLine(L"\r\n");
    }
    const CString *section = nullptr;
    for (const ProfileKey<R> &key : layout.keys) {
        if (!section || *section != key.section) {
            if (layout.blankLines == BlankLines::BeforeEachHeader)
                file.WriteLine(L"\r\n");
            file.WriteLine(L"[" + key.section + L"]\r\n");
            section = &key.section;
        }
        switch (key.format) {
        case KeyFormat::Int:
            file.WriteInt(key.key, profile_layout_detail::IntField(record, key.field));
            break;
        case KeyFormat::Long:
            file.WriteLong(key.key, profile_layout_detail::IntField(record, key.field));
            break;
        case KeyFormat::Double:
            file.WriteDouble(key.key, record.*std::get<double R::*>(key.field));
            break;
        case KeyFormat::Coefficient:
            file.WriteCoefficient(key.key, record.*std::get<double R::*>(key.field));
            break;
        case KeyFormat::Text:
            file.WriteString(key.key, record.*std::get<CString R::*>(key.field));
            break;
        }
    }
}

// True when the file read holds every key of the layout: a file that lacks one (cut short, emptied, written
// by hand with fewer keys) was not read whole.
template <class R> bool HoldsEveryKey(const CProfileFile &file, const ProfileLayout<R> &layout) {
    CString value;
    for (const ProfileKey<R> &key : layout.keys)
        if (!file.FindValue(key.section, key.key, value))
            return false;
    return true;
}

// Adds the sections and keys the layout writes to names.
template <class R> SettingsKeyNames &AddKeyNames(SettingsKeyNames &names, const ProfileLayout<R> &layout) {
    for (const ProfileKey<R> &key : layout.keys)
        names.sections[platform::ToGbk(key.section)].insert(platform::ToGbk(key.key));
    return names;
}

template <class R> SettingsKeyNames KeyNamesOf(const ProfileLayout<R> &layout) {
    SettingsKeyNames names;
    return AddKeyNames(names, layout);
}

// Tells the surveyor which keys of the file at path were not found because a key name there was damaged
// (ListDamagedKeys), and the value each took instead, in one message box; nothing when none.
void ReportDamagedKeys(const CString &path, const std::vector<RefusedValue> &damaged);

// The keys of the file at path whose line was damaged (KeysOfDamagedLines); none when it cannot be read.
inline std::set<SettingsKeyName> DamagedKeysOf(const CString &path, const SettingsKeyNames &names) {
    std::string bytes;
    if (!platform::ReadWholeFile(path, bytes))
        return {};
    return KeysOfDamagedLines(bytes, names);
}

// Adds to damaged the layout's keys that the file read does not hold and whose line was damaged
// (damagedKeys), each with the value its field took (RefusedValue::used).
template <class R>
void ListDamagedKeys(const CProfileFile &file, const ProfileLayout<R> &layout, const R &record,
                     const std::set<SettingsKeyName> &damagedKeys, std::vector<RefusedValue> &damaged) {
    for (const ProfileKey<R> &key : layout.keys) {
        CString value;
        if (damagedKeys.count({platform::ToGbk(key.section), platform::ToGbk(key.key)}) &&
            !file.FindValue(key.section, key.key, value))
            damaged.push_back({key.key, CString(), profile_layout_detail::FieldText(record, key)});
    }
}

// The range the layout declares for a number field of its record: the one check that the field's reader
// and every entry setting the field share. A field the layout holds without a range takes any number.
template <class R, class T> ValueRange RangeOf(const ProfileLayout<R> &layout, T R::*field) {
    for (const ProfileKey<R> &key : layout.keys)
        if (const auto *held = std::get_if<T R::*>(&key.field); held && *held == field)
            return key.range;
    return ValueRange();
}

// Reads the layout's keys into record; the number keys refused are added to refused when it is given.
template <class R>
void ReadLayout(const CProfileFile &file, const ProfileLayout<R> &layout, R &record,
                std::vector<RefusedValue> *refused = nullptr) {
    for (const ProfileKey<R> &key : layout.keys) {
        switch (key.format) {
        case KeyFormat::Int:
        case KeyFormat::Long:
            profile_layout_detail::ReadNumber(file, key, profile_layout_detail::IntField(record, key.field),
                                              refused);
            break;
        case KeyFormat::Double:
        case KeyFormat::Coefficient:
            profile_layout_detail::ReadNumber(file, key, record.*std::get<double R::*>(key.field), refused);
            break;
        case KeyFormat::Text: {
            CString &field = record.*std::get<CString R::*>(key.field);
            const bool found = file.GetString(key.section, key.key, field);
            if (!found && std::holds_alternative<const wchar_t *>(key.missing))
                field = std::get<const wchar_t *>(key.missing);
            break;
        }
        }
    }
}
