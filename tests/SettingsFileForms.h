// The forms in which a surveyor's settings file may arrive (edited by hand, by a later version, cut short,
// with other line ends), and a small reader of the settings engine's rules to check the programs against:
// sections are found by their exact name, the first of a repeated name first; a key is its name followed
// by '=' anywhere in the section's body, its value the rest of that line; text before the first '[' belongs
// to no section. The reader is this test's own, written from those rules, not the programs' code.
#pragma once

#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace settings_forms {

// The file as the engine loads it: (name, body) pairs in file order.
inline std::vector<std::pair<std::string, std::string>> EngineSections(const std::string &text) {
    std::vector<std::pair<std::string, std::string>> sections;
    std::size_t open = text.find('[');
    while (open != std::string::npos) {
        const std::size_t next = text.find('[', open + 1);
        const std::string chunk = text.substr(open + 1, next == std::string::npos ? next : next - open - 1);
        const std::size_t close = chunk.find(']');
        if (close == std::string::npos)
            sections.emplace_back(chunk, std::string());
        else
            sections.emplace_back(chunk.substr(0, close), chunk.substr(close + 1));
        open = next;
    }
    return sections;
}

// The value of the key as the engine's text getter gives it (cut at the line end); nullopt: not found.
inline std::optional<std::string> EngineValue(const std::string &text, const std::string &section,
                                              const std::string &key) {
    for (const auto &[name, body] : EngineSections(text)) {
        if (name != section)
            continue;
        const std::size_t at = body.find(key + "=");
        if (at == std::string::npos)
            continue;
        const std::size_t start = at + key.size() + 1;
        return body.substr(start, body.find_first_of("\r\n", start) - start);
    }
    return std::nullopt;
}

// A value that is one number of the key's kind; nullopt for any other text.
inline std::optional<double> OneNumber(const std::string &value, bool whole) {
    const char *begin = value.c_str();
    char *end = nullptr;
    const double number = whole ? double(std::strtol(begin, &end, 10)) : std::strtod(begin, &end);
    if (end == begin || *end != '\0' || !std::isfinite(number))
        return std::nullopt;
    return number;
}

// Whether a and b differ by one byte changed, added or left out.
inline bool OneByteApart(const std::string &a, const std::string &b) {
    const std::string &longer = a.size() >= b.size() ? a : b, &shorter = a.size() >= b.size() ? b : a;
    if (longer.size() - shorter.size() > 1 || a == b)
        return false;
    std::size_t head = 0;
    while (head < shorter.size() && longer[head] == shorter[head])
        ++head;
    return longer.size() == shorter.size() ? longer.substr(head + 1) == shorter.substr(head + 1)
                                           : longer.substr(head + 1) == shorter.substr(head);
}

// Whether a line of the section's body is one byte away from "key=" (its name one byte from the key's, or
// the key's name followed by another byte than '='); a line of another key of the section (keys) is that
// key's.
inline bool DamagedLineOf(const std::string &text, const std::string &section, const std::string &key,
                          const std::set<std::string> &keys) {
    for (const auto &[name, body] : EngineSections(text)) {
        if (name != section)
            continue;
        std::size_t start = 0;
        while (start < body.size()) {
            std::size_t end = body.find_first_of("\r\n", start);
            if (end == std::string::npos)
                end = body.size();
            const std::string line = body.substr(start, end - start);
            start = end + 1;
            const std::size_t equals = line.find('=');
            const std::string lineName = line.substr(0, equals);
            if (keys.count(lineName))
                continue;
            if (OneByteApart(lineName, key) || (equals == std::string::npos && line.size() > key.size() &&
                                                line.compare(0, key.size(), key) == 0))
                return true;
        }
    }
    return false;
}

// One form of a file: its name and how it is made from the file as the program wrote it (lines end in
// CR LF; sections holds the file's section names in order, keys a few key names of its first section).
struct Form {
    const char *name;
    std::function<std::string(const std::string &text, const std::vector<std::string> &sections)> make;
};

inline std::string Replaced(std::string text, const std::string &from, const std::string &to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The body of the named section in the written text: from after its header line to the next header.
inline std::pair<std::size_t, std::size_t> SectionSpan(const std::string &text, const std::string &section) {
    const std::size_t header = text.find("[" + section + "]\r\n");
    if (header == std::string::npos)
        return {std::string::npos, std::string::npos};
    const std::size_t start = header + section.size() + 4;
    const std::size_t next = text.find("\r\n[", start);
    return {start, next == std::string::npos ? text.size() : next + 2};
}

// The key line of the section's middle (its whole line, CR LF included).
inline std::pair<std::size_t, std::size_t> MiddleKeyLine(const std::string &text,
                                                         const std::string &section) {
    const auto [start, end] = SectionSpan(text, section);
    std::vector<std::size_t> lines;
    for (std::size_t at = start; at < end; at = text.find("\r\n", at) + 2)
        if (text.find('=', at) < text.find("\r\n", at))
            lines.push_back(at);
    const std::size_t line = lines[lines.size() / 2];
    return {line, text.find("\r\n", line) + 2};
}

inline std::vector<Form> Forms() {
    return {
        {"an extra section",
         [](const std::string &t, const auto &) { return t + "\r\n[Extra]\r\nFoo=1\r\n"; }},
        {"an extra key",
         [](const std::string &t, const auto &s) {
             const std::size_t at = SectionSpan(t, s.front()).first;
             return t.substr(0, at) + "Foo=1\r\n" + t.substr(at);
         }},
        {"a missing section",
         [](const std::string &t, const auto &s) {
             const std::size_t header = t.find("[" + s.back() + "]\r\n");
             return t.substr(0, header) + t.substr(SectionSpan(t, s.back()).second);
         }},
        {"a missing key",
         [](const std::string &t, const auto &s) {
             const auto [line, end] = MiddleKeyLine(t, s.front());
             return t.substr(0, line) + t.substr(end);
         }},
        // The middle key moved to a second section of the first one's name, after a line that gives the
        // first key another value: the first section's is read.
        {"two sections of one name",
         [](const std::string &t, const auto &s) {
             const auto [line, end] = MiddleKeyLine(t, s.front());
             const std::size_t first = SectionSpan(t, s.front()).first;
             const std::string firstKey = t.substr(first, t.find('=', first) - first);
             return t.substr(0, line) + t.substr(end) + "\r\n[" + s.front() + "]\r\n" + firstKey + "=7\r\n" +
                    t.substr(line, end - line);
         }},
        // A section of the first one's name in other letters before it, every key of it there with 7.
        {"a decoy section of another letter case",
         [](const std::string &t, const auto &s) {
             std::string decoy = s.front();
             for (char &c : decoy)
                 c = char(c >= 'A' && c <= 'Z' ? c + 32 : c >= 'a' && c <= 'z' ? c - 32 : c);
             const auto [start, end] = SectionSpan(t, s.front());
             std::string lines;
             for (std::size_t at = start; at < end; at = t.find("\r\n", at) + 2) {
                 const std::size_t equals = t.find('=', at);
                 if (equals < t.find("\r\n", at))
                     lines += t.substr(at, equals - at) + "=7\r\n";
             }
             const std::size_t header = t.find("[" + s.front() + "]");
             return t.substr(0, header) + "[" + decoy + "]\r\n" + lines + t.substr(header);
         }},
        {"text before the first '['",
         [](const std::string &t, const auto &) { return "Written by hand = 1\r\nPort=9\r\n" + t; }},
        {"a number key with letters",
         [](const std::string &t, const auto &s) {
             // The first key of the file whose value is a number.
             const auto [start, end] = SectionSpan(t, s.front());
             for (std::size_t at = start; at < end; at = t.find("\r\n", at) + 2) {
                 const std::size_t equals = t.find('=', at), stop = t.find("\r\n", at);
                 if (equals < stop && OneNumber(t.substr(equals + 1, stop - equals - 1), false))
                     return t.substr(0, equals + 1) + "abc" + t.substr(stop);
             }
             return t;
         }},
        {"a key name damaged by one byte",
         [](const std::string &t, const auto &s) {
             std::string damaged = t;
             const std::size_t line = MiddleKeyLine(t, s.front()).first;
             damaged[line + 1] = char(damaged[line + 1] ^ 0x01);
             return damaged;
         }},
        {"cut in half", [](const std::string &t, const auto &) { return t.substr(0, t.size() / 2); }},
        {"empty", [](const std::string &, const auto &) { return std::string(); }},
        {"CR line ends", [](const std::string &t, const auto &) { return Replaced(t, "\r\n", "\r"); }},
        {"LF line ends", [](const std::string &t, const auto &) { return Replaced(t, "\r\n", "\n"); }},
    };
}

} // namespace settings_forms
