/*
 * Parses comma-separated text in a single forward pass with one character of lookahead. ReadAll
 * collects rows, ReadRow splits them into fields, and the two field readers stop at the separator
 * without consuming it. They share the position, the line counter and the error text, so a reader
 * serves for one parse.
 */
#include "engine/ui/csv_table.hpp"

#include <utility>

namespace engine {
namespace {

// Reads one row at a time from the text; `position` always sits at the start of a field.
class CsvReader {
public:
    explicit CsvReader(std::string_view text) : text_(text) {
        constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
        if (text_.starts_with(byteOrderMark)) position_ = byteOrderMark.size();
    }

    CsvTable ReadAll() {
        CsvTable table;
        while (position_ < text_.size()) {
            // The line is stored before reading, because a quoted field can advance line_.
            CsvRow row{line_, {}};
            if (!ReadRow(row.fields)) {
                // The malformed row is dropped, but the rows before it stay in the table.
                table.error = error_;
                break;
            }
            // A lone \"\" also counts as blank, while a single comma makes two empty fields and is
            // kept.
            const bool blank = row.fields.size() == 1 && row.fields.front().empty();
            if (!blank) table.rows.push_back(std::move(row));
        }
        return table;
    }

private:
    // Reads fields up to and including the row's line end; false on a malformed field.
    bool ReadRow(std::vector<std::string>& fields) {
        for (;;) {
            std::string field;
            const bool read = Peek() == '"' ? ReadQuoted(field) : ReadPlain(field);
            if (!read) return false;
            fields.push_back(std::move(field));
            // Tested after the push, so text ending in "a," still yields a second, empty field.
            if (AtEnd()) return true;
            if (Peek() == ',') {
                ++position_;
                continue;
            }
            SkipLineEnd();
            return true;
        }
    }

    // A quote that is not the first character is kept as ordinary text, and reading a plain field
    // cannot fail.
    bool ReadPlain(std::string& field) {
        while (!AtEnd() && Peek() != ',' && !AtLineEnd()) field += text_[position_++];
        return true;
    }

    bool ReadQuoted(std::string& field) {
        const int startLine = line_;
        ++position_;  // opening quote
        for (;;) {
            if (AtEnd()) return Fail("unterminated quoted field starting on line ", startLine);
            const char c = text_[position_++];
            if (c == '"') {
                // A doubled quote stands for one: "a""b" reads as a"b.
                if (Peek() == '"') {
                    field += '"';
                    ++position_;
                    continue;
                }
                if (AtEnd() || Peek() == ',' || AtLineEnd()) return true;
                return Fail("unexpected text after a closing quote on line ", line_);
            }
            if (c == '\r' && Peek() == '\n') continue;  // CRLF inside quotes becomes LF
            if (c == '\n') ++line_;
            field += c;
        }
    }

    void SkipLineEnd() {
        // CR, LF and CRLF each count as one line end.
        if (Peek() == '\r') ++position_;
        if (Peek() == '\n') ++position_;
        ++line_;
    }

    bool AtEnd() const { return position_ >= text_.size(); }
    bool AtLineEnd() const { return Peek() == '\n' || Peek() == '\r'; }
    // The zero returned at the end matches no separator, so callers can look ahead without a
    // bounds check.
    char Peek() const { return AtEnd() ? '\0' : text_[position_]; }

    bool Fail(std::string_view what, int line) {
        error_ = std::string(what) + std::to_string(line);
        return false;
    }

    std::string_view text_;
    size_t position_ = 0;
    int line_ = 1;
    std::string error_;
};

}  // namespace

// The fields are copies, so the table does not depend on `text` afterwards.
CsvTable ParseCsv(std::string_view text) { return CsvReader(text).ReadAll(); }

}  // namespace engine
