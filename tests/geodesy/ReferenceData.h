// Readers for the reference tables in tests/data/geodesy: tab-separated tables with '#' comment lines and
// a header row, and a small JSON reader for the fitted-solution fixtures.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace refdata {

std::filesystem::path GeodesyDataDir();

// Every file of the data folder whose name ends with the extension, sorted by name.
std::vector<std::filesystem::path> FilesWithExtension(const std::string &extension);

// One row of a table: value by column name.
struct Row {
    std::string where; // "file:line", for failure messages
    std::map<std::string, double> values;
    double operator[](const std::string &column) const;
};

struct Table {
    std::vector<std::string> columns;
    std::vector<Row> rows;
    bool HasColumns(const std::vector<std::string> &names) const;
};

// Reads a table; a malformed row (wrong field count, non-numeric field) fails the calling test.
Table ReadTable(const std::filesystem::path &file);

// Runs fn on every row of every table of the data folder that isKind accepts; returns the number of rows.
int ForEachTableRow(bool (*isKind)(const Table &), const std::function<void(const Row &)> &fn);

// A JSON value.
struct Json {
    enum Kind { Null, Bool, Number, String, Array, Object } kind = Null;
    double number = 0.0;
    bool boolean = false;
    std::string text;
    std::vector<Json> items;                    // Array
    std::vector<std::pair<std::string, Json>> members; // Object, in file order

    // Member by key; a missing key fails the calling test and returns a null value.
    const Json &operator[](const std::string &key) const;
    const Json &operator[](std::size_t index) const;
    bool Has(const std::string &key) const;
    double Num() const;
    std::size_t Size() const { return kind == Array ? items.size() : members.size(); }
};

// Parses a JSON document; a syntax error fails the calling test.
Json ReadJson(const std::filesystem::path &file);

} // namespace refdata
