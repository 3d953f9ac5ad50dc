/*
 * Parses JSON text by recursive descent and looks values up in the result. One cursor moves
 * forward through the text: the first character at the cursor picks the kind of value, and objects
 * and arrays call back for their members. Errors throw with the cursor's byte offset, so no
 * partial value is returned. The finished tree owns its strings and does not refer to the text.
 */
#include "support/json_value.hpp"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <string>

#include "engine/render/utf8.hpp"

// Serves one text only, as the cursor is never set back. It is a friend of JsonValue because it
// fills the private variant directly.
class JsonParser {
public:
    explicit JsonParser(std::string_view text) : text_(text) {}

    JsonValue Document() {
        JsonValue v = Value();
        Skip();
        if (at_ != text_.size()) Fail("text after the value");
        return v;
    }

private:
    [[noreturn]] void Fail(const char* what) const {
        throw std::runtime_error(std::string("bad JSON (") + what + ") at " + std::to_string(at_));
    }
    void Skip() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\n' || text_[at_] == '\t')) ++at_;
    }
    // Skips blanks but does not consume the character it returns. At the end of the text it
    // throws, so callers need no bounds check.
    char Peek() {
        Skip();
        if (at_ >= text_.size()) Fail("end of text");
        return text_[at_];
    }
    void Expect(char c) {
        if (Peek() != c) Fail("unexpected character");
        ++at_;
    }
    // Moves the cursor only on a match and does not look at what follows: in "truex" the "x" is
    // left for the caller to reject.
    bool Word(std::string_view word) {
        if (text_.substr(at_, word.size()) != word) return false;
        at_ += word.size();
        return true;
    }

    JsonValue Value() {
        JsonValue v;
        const char c = Peek();
        if (c == '{') {
            // Containers are held by shared pointer, so copying a JsonValue shares them and does
            // not copy the tree.
            v.value_ = std::make_shared<JsonValue::Object>(Object());
        } else if (c == '[') {
            v.value_ = std::make_shared<JsonValue::Array>(Array());
        } else if (c == '"') {
            v.value_ = String();
        } else if (Word("true")) {
            v.value_ = true;
        } else if (Word("false")) {
            v.value_ = false;
        } else if (Word("null")) {
            v.value_ = nullptr;
        } else {
            double number = 0.0;
            // Reads the longest number it can: for "12," it stops at the comma and the cursor
            // moves by two. A number out of range for a double is an error too.
            const auto [ptr, ec] = std::from_chars(text_.data() + at_, text_.data() + text_.size(), number);
            if (ec != std::errc()) Fail("not a value");
            at_ = static_cast<size_t>(ptr - text_.data());
            v.value_ = number;
        }
        return v;
    }
    JsonValue::Object Object() {
        JsonValue::Object object;
        Expect('{');
        if (Peek() == '}') return ++at_, object;
        for (;;) {
            std::string key = String();
            Expect(':');
            // emplace keeps the first of duplicate keys: {"a":1,"a":2} gives 1, though the second
            // value is still parsed.
            object.emplace(std::move(key), Value());
            if (Peek() == '}') return ++at_, object;
            Expect(',');
        }
    }
    JsonValue::Array Array() {
        JsonValue::Array array;
        Expect('[');
        if (Peek() == ']') return ++at_, array;
        for (;;) {
            // A value must follow each comma, so "[1,]" fails here.
            array.push_back(Value());
            if (Peek() == ']') return ++at_, array;
            Expect(',');
        }
    }
    std::string String() {
        Expect('"');
        std::string out;
        // Reads bytes directly, without Peek, so blanks inside the string are kept.
        while (at_ < text_.size() && text_[at_] != '"') {
            const char c = text_[at_++];
            if (c == '\\') {
                Escape(out);
                continue;
            }
            out += c;
        }
        // If the loop ran out of text instead of meeting a quote, this throws.
        Expect('"');
        return out;
    }

    // The character of the escape after a backslash, as UTF-8.
    void Escape(std::string& out) {
        if (at_ >= text_.size()) Fail("end of text");
        const char e = text_[at_++];
        switch (e) {
            case '"': case '\\': case '/': out += e; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': out += engine::render::EncodeUtf8(std::u32string(1, Unicode())); break;
            default: Fail("unknown escape");
        }
    }
    // A "\u" escape: one UTF-16 unit, or a surrogate pair written as two escapes.
    char32_t Unicode() {
        const char32_t unit = Hex4();
        if (unit >= 0xDC00 && unit <= 0xDFFF) Fail("low surrogate without its pair");
        if (unit < 0xD800 || unit > 0xDBFF) return unit;
        // Without a second escape the zero fails the range check below.
        const char32_t low = Word("\\u") ? Hex4() : 0;
        if (low < 0xDC00 || low > 0xDFFF) Fail("high surrogate without its pair");
        // Each half gives ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
        return 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
    }
    char32_t Hex4() {
        const char* begin = text_.data() + at_;
        // Capped at the text's end; fewer than four digits then leave `ptr` short and fail the
        // check.
        const char* end = begin + std::min<size_t>(4, text_.size() - at_);
        unsigned value = 0;
        const auto [ptr, ec] = std::from_chars(begin, end, value, 16);
        if (ec != std::errc() || ptr != begin + 4) Fail("not four hex digits");
        at_ += 4;
        return value;
    }

    std::string_view text_;
    size_t at_ = 0;
};

JsonValue JsonValue::Parse(std::string_view text) { return JsonParser(text).Document(); }

// Throws std::bad_variant_access if this is not an object. The reference points into the shared
// map.
const JsonValue& JsonValue::operator[](const std::string& key) const {
    const auto& object = asObject();
    const auto it = object.find(key);
    if (it == object.end()) throw std::out_of_range("no key " + key);
    return it->second;
}

// Returns copies; an element that is not a string throws std::bad_variant_access.
std::vector<std::string> JsonValue::strings() const {
    std::vector<std::string> out;
    for (const JsonValue& v : asArray()) out.push_back(v.asString());
    return out;
}
