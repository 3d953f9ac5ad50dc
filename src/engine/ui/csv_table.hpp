#pragma once
// A reader for comma-separated tables: quoted fields, "" for a quote inside quotes, line
// breaks inside quoted fields, LF or CRLF line ends and an optional UTF-8 byte-order mark.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct CsvRow {
    int line = 0;  // the line on which the row starts, counting from 1
    std::vector<std::string> fields;
};

struct CsvTable {
    std::vector<CsvRow> rows;  // blank lines are left out
    std::string error;         // empty when the whole text was read; names the line otherwise

    bool ok() const { return error.empty(); }
};

CsvTable ParseCsv(std::string_view text);

}  // namespace engine
