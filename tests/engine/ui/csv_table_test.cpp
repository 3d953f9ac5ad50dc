/*
 * Feeds short texts to the CSV parser and compares the rows, the line each row starts on and the
 * error messages. Good input runs as a parameterised test, bad input as a table in one loop.
 */
#include "engine/ui/csv_table.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using Fields = std::vector<std::vector<std::string>>;

struct CsvCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    std::string text;
    Fields rows;
    std::vector<int> lines;  // starting line of each row
};

class CsvTableTest : public testing::TestWithParam<CsvCase> {};

TEST_P(CsvTableTest, ReadsRowsAndTheirLines) {
    const CsvCase& c = GetParam();
    const CsvTable table = ParseCsv(c.text);
    ASSERT_TRUE(table.ok()) << table.error;
    Fields rows;
    std::vector<int> lines;
    for (const CsvRow& row : table.rows) {
        rows.push_back(row.fields);
        lines.push_back(row.line);
    }
    EXPECT_EQ(rows, c.rows);
    EXPECT_EQ(lines, c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CsvTableTest,
    testing::Values(
        CsvCase{"plain", "a,b,c\nd,e,f\n", {{"a", "b", "c"}, {"d", "e", "f"}}, {1, 2}},
        CsvCase{"no_final_line_end", "a,b", {{"a", "b"}}, {1}},
        CsvCase{"empty_fields", ",x,\n", {{"", "x", ""}}, {1}},
        CsvCase{"quoted_comma", "k,\"one, two\"\n", {{"k", "one, two"}}, {1}},
        CsvCase{"doubled_quotes", "k,\"say \"\"hi\"\"\"\n", {{"k", "say \"hi\""}}, {1}},
        CsvCase{"empty_quoted", "k,\"\"\n", {{"k", ""}}, {1}},
        CsvCase{"newline_in_quotes", "k,\"a\nb\"\nnext,c\n", {{"k", "a\nb"}, {"next", "c"}}, {1, 3}},
        CsvCase{"crlf", "a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}, {1, 2}},
        CsvCase{"crlf_in_quotes_becomes_lf", "k,\"a\r\nb\"\r\n", {{"k", "a\nb"}}, {1}},
        CsvCase{"blank_lines_skipped", "a\n\n\nb\n", {{"a"}, {"b"}}, {1, 4}},
        CsvCase{"byte_order_mark", "\xEF\xBB\xBFKEY,English\n", {{"KEY", "English"}}, {1}},
        CsvCase{"quote_inside_plain_field", "k,5\" pipe\n", {{"k", "5\" pipe"}}, {1}},
        CsvCase{"utf8", "k,輪到你：選一顆棋子\n", {{"k", "輪到你：選一顆棋子"}}, {1}}),
    [](const testing::TestParamInfo<CsvCase>& info) { return std::string(info.param.name); });

TEST(CsvTableErrors, NameTheLine) {
    struct Bad {
        std::string text;
        std::string error;
    };
    const Bad cases[] = {
        {"a,b\nk,\"never closed\n", "unterminated quoted field starting on line 2"},
        {"a\nb\nk,\"closed\"x\n", "unexpected text after a closing quote on line 3"},
        {"k,\"two\nlines\" tail\n", "unexpected text after a closing quote on line 2"},
    };
    for (const Bad& c : cases) {
        EXPECT_EQ(ParseCsv(c.text).error, c.error) << c.text;
    }
}

}  // namespace
}  // namespace engine
