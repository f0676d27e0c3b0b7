/*
 * Loads the fixtures of the geodesy tests into memory and reports bad data through GoogleTest's
 * non-fatal failures, so that a reader returns something usable and the test goes on. Tables pass
 * from the folder listing through ReadTable, which turns text lines into rows of numbers keyed by
 * column name, to the callback of ForEachTableRow. JSON files are read whole and turned by a
 * recursive parser into a tree, whose lookups answer a miss with a shared null value. Nothing is
 * cached: each call reads the files again.
 */
#include "ReferenceData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace refdata {

// SUITE_TEST_DATA has to be defined by the build as the path of the test data folder.
std::filesystem::path GeodesyDataDir() { return std::filesystem::path(SUITE_TEST_DATA) / "geodesy"; }

// The extension includes its dot, as in ".tsv". Subfolders are not searched, and a missing data
// folder makes directory_iterator throw.
std::vector<std::filesystem::path> FilesWithExtension(const std::string &extension) {
    std::vector<std::filesystem::path> files;
    for (const auto &entry : std::filesystem::directory_iterator(GeodesyDataDir()))
        if (entry.is_regular_file() && entry.path().extension() == extension)
            files.push_back(entry.path());
    // Directory iteration has no specified order; sorting gives the same order of rows and failure
    // messages on each run.
    std::sort(files.begin(), files.end());
    return files;
}

double Row::operator[](const std::string &column) const {
    auto it = values.find(column);
    if (it == values.end()) {
        // The failure is non-fatal, so the caller carries on with 0.0 and may report further
        // mismatches that stem from the missing column.
        ADD_FAILURE() << where << ": no column " << column;
        return 0.0;
    }
    return it->second;
}

// Order does not matter and further columns are allowed; an empty list of names is accepted by any
// table.
bool Table::HasColumns(const std::vector<std::string> &names) const {
    return std::all_of(names.begin(), names.end(), [&](const std::string &n) {
        return std::find(columns.begin(), columns.end(), n) != columns.end();
    });
}

namespace {

std::vector<std::string> SplitTabs(const std::string &line) {
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    // An empty field between two tabs is kept, but one after a final tab is lost: "1\t2\t" gives
    // two fields. ReadTable then sees a wrong field count if the header has three columns.
    while (std::getline(in, field, '\t'))
        fields.push_back(field);
    return fields;
}

} // namespace

Table ReadTable(const std::filesystem::path &file) {
    Table table;
    std::ifstream in(file);
    // If the file cannot be opened, the loop below does not run and an empty table is returned.
    EXPECT_TRUE(in) << "cannot open " << file;
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        // Comments and blank lines count too, so that "where" gives the line number an editor
        // shows.
        ++lineNo;
        // Strips the carriage return of a CRLF file first; otherwise a blank line would not look
        // empty and the last field would not parse as a number.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> fields = SplitTabs(line);
        // The first line that is neither blank nor a comment is the header.
        if (table.columns.empty()) {
            table.columns = fields;
            continue;
        }
        Row row;
        row.where = file.filename().string() + ":" + std::to_string(lineNo);
        if (fields.size() != table.columns.size()) {
            ADD_FAILURE() << row.where << ": " << fields.size() << " fields for " << table.columns.size()
                          << " columns";
            // The row is dropped, because the loop below uses one index for both fields and
            // columns.
            continue;
        }
        for (std::size_t i = 0; i < fields.size(); ++i) {
            double v = 0.0;
            const char *first = fields[i].data(), *last = first + fields[i].size();
            // from_chars ignores the locale, so the decimal sign is a point everywhere. The test
            // of ptr rejects trailing text: "1.5m" is reported, yet 1.5 is stored and the row
            // stays in the table.
            auto [ptr, ec] = std::from_chars(first, last, v);
            if (ec != std::errc() || ptr != last)
                ADD_FAILURE() << row.where << ": not a number: " << fields[i];
            row.values[table.columns[i]] = v;
        }
        table.rows.push_back(row);
    }
    return table;
}

int ForEachTableRow(bool (*isKind)(const Table &), const std::function<void(const Row &)> &fn) {
    int rows = 0;
    for (const auto &file : FilesWithExtension(".tsv")) {
        // Each .tsv file is read before its kind is known, so a malformed row in any table fails
        // each test that comes through here.
        const Table table = ReadTable(file);
        if (!isKind(table))
            continue;
        for (const Row &r : table.rows) {
            fn(r);
            ++rows;
        }
    }
    return rows;
}

const Json &Json::operator[](const std::string &key) const {
    for (const auto &m : members)
        if (m.first == key)
            return m.second;
    // A static object keeps the returned reference valid. Chained lookups go on from the null
    // value, and each further level reports its own miss.
    static const Json null;
    ADD_FAILURE() << "JSON: no member " << key;
    return null;
}

const Json &Json::operator[](std::size_t index) const {
    static const Json null;
    if (kind != Array || index >= items.size()) {
        ADD_FAILURE() << "JSON: no item " << index;
        return null;
    }
    return items[index];
}

bool Json::Has(const std::string &key) const {
    return std::any_of(members.begin(), members.end(), [&](const auto &m) { return m.first == key; });
}

double Json::Num() const {
    if (kind != Number)
        ADD_FAILURE() << "JSON: not a number";
    return number;
}

namespace {

// Recursive-descent reader of the JSON grammar; \u escapes outside ASCII are not needed by the fixtures
// and are kept as written.
class JsonParser {
public:
    explicit JsonParser(std::string text) : m_text(std::move(text)) {}

    bool Parse(Json &out) {
        if (!Value(out))
            return false;
        Skip();
        // Text left over after the first value is a syntax error.
        return m_pos == m_text.size();
    }
    std::size_t Position() const { return m_pos; }

private:
    // The end of the text reads as '\0', which matches none of the characters the parser looks
    // for, so callers need no separate end check.
    char Peek() const { return m_pos < m_text.size() ? m_text[m_pos] : '\0'; }
    void Skip() {
        // isspace is undefined for negative char values, hence the cast.
        while (m_pos < m_text.size() && std::isspace(static_cast<unsigned char>(m_text[m_pos])))
            ++m_pos;
    }
    bool Literal(const char *word) {
        const std::size_t n = std::char_traits<char>::length(word);
        // The following character is not examined: "trueish" matches "true", and the rest then
        // fails in the caller.
        if (m_text.compare(m_pos, n, word) != 0)
            return false;
        m_pos += n;
        return true;
    }
    // Expects the opening quote at the current position and ends just past the closing one. It
    // appends to out, so callers pass an empty string.
    bool String(std::string &out) {
        if (Peek() != '"')
            return false;
        ++m_pos;
        while (m_pos < m_text.size() && m_text[m_pos] != '"') {
            char c = m_text[m_pos++];
            if (c == '\\' && m_pos < m_text.size()) {
                char e = m_text[m_pos++];
                switch (e) {
                case 'n': c = '\n'; break;
                case 't': c = '\t'; break;
                case 'r': c = '\r'; break;
                case 'b': c = '\b'; break;
                case 'f': c = '\f'; break;
                // The continue belongs to the while loop and skips the append below; the four hex
                // digits are then copied like ordinary characters.
                case 'u': out += "\\u"; continue;
                default: c = e; break;
                }
            }
            out += c;
        }
        if (m_pos >= m_text.size())
            return false;
        ++m_pos;
        return true;
    }
    // Expects a freshly constructed out: "false" and "null" leave its default fields as they are.
    // On failure the position stays near the offending text, for the error message.
    bool Value(Json &out) {
        Skip();
        if (m_pos >= m_text.size())
            return false;
        const char c = m_text[m_pos];
        if (c == '{') {
            out.kind = Json::Object;
            ++m_pos;
            Skip();
            // An empty object needs its own exit because the loop demands a key. For the same
            // reason a comma before the closing brace is refused.
            if (Peek() == '}') {
                ++m_pos;
                return true;
            }
            for (;;) {
                Skip();
                std::string key;
                if (!String(key))
                    return false;
                Skip();
                if (Peek() != ':')
                    return false;
                ++m_pos;
                Json member;
                if (!Value(member))
                    return false;
                // Repeated keys are all kept, and a lookup finds the first.
                out.members.emplace_back(std::move(key), std::move(member));
                Skip();
                if (Peek() == ',') {
                    ++m_pos;
                    continue;
                }
                if (Peek() != '}')
                    return false;
                ++m_pos;
                return true;
            }
        }
        if (c == '[') {
            out.kind = Json::Array;
            ++m_pos;
            Skip();
            if (Peek() == ']') {
                ++m_pos;
                return true;
            }
            for (;;) {
                Json item;
                if (!Value(item))
                    return false;
                out.items.push_back(std::move(item));
                Skip();
                if (Peek() == ',') {
                    ++m_pos;
                    continue;
                }
                if (Peek() != ']')
                    return false;
                ++m_pos;
                return true;
            }
        }
        if (c == '"') {
            out.kind = Json::String;
            return String(out.text);
        }
        if (Literal("true")) {
            out.kind = Json::Bool;
            out.boolean = true;
            return true;
        }
        if (Literal("false")) {
            out.kind = Json::Bool;
            return true;
        }
        if (Literal("null"))
            return true;
        const char *first = m_text.data() + m_pos, *last = m_text.data() + m_text.size();
        auto [ptr, ec] = std::from_chars(first, last, out.number);
        if (ec != std::errc())
            return false;
        out.kind = Json::Number;
        m_pos += std::size_t(ptr - first);
        return true;
    }

    std::string m_text;
    // Never exceeds m_text.size(), which the compare call in Literal relies on.
    std::size_t m_pos = 0;
};

} // namespace

Json ReadJson(const std::filesystem::path &file) {
    // Binary mode keeps the parser's position equal to the byte offset in the file.
    std::ifstream in(file, std::ios::binary);
    EXPECT_TRUE(in) << "cannot open " << file;
    std::stringstream buffer;
    buffer << in.rdbuf();
    JsonParser parser(buffer.str());
    Json doc;
    if (!parser.Parse(doc)) {
        ADD_FAILURE() << file << ": JSON syntax error near byte " << parser.Position();
        return Json();
    }
    return doc;
}

} // namespace refdata
