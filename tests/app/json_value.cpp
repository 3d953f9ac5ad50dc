/*
 * Turns JSON text into a JsonValue tree by recursive descent. Parse builds a short-lived
 * JsonParser, whose Document reads one value and refuses trailing text. Value picks a reader from
 * the first character, and Object and Array call back into it for what they contain. They share
 * one cursor, at_, which moves forward only, so each reader must leave it just past what it
 * consumed. Bad input throws std::runtime_error with the offset reached.
 */
#include "json_value.hpp"

#include <charconv>
#include <stdexcept>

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
    char Peek() {
        Skip();
        if (at_ >= text_.size()) Fail("end of text");
        return text_[at_];
    }
    void Expect(char c) {
        if (Peek() != c) Fail("unexpected character");
        ++at_;
    }
    // Moves the cursor only on a full match, so Value can try one word after another from the same
    // place. Near the end substr gives a shorter piece, which compares unequal.
    bool Word(std::string_view word) {
        if (text_.substr(at_, word.size()) != word) return false;
        at_ += word.size();
        return true;
    }

    JsonValue Value() {
        JsonValue v;
        const char c = Peek();
        if (c == '{') {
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
            // from_chars sets ptr to the first character it did not use: for "12,3" the cursor
            // moves on by 2 and the comma is left for the caller. A number too large for a double
            // is refused as well.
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
        // The empty object is settled before the loop, because inside it a comma must be followed
        // by another key: {"a":1,} fails at the brace.
        if (Peek() == '}') return ++at_, object;
        for (;;) {
            std::string key = String();
            Expect(':');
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
            array.push_back(Value());
            if (Peek() == ']') return ++at_, array;
            Expect(',');
        }
    }
    std::string String() {
        Expect('"');
        std::string out;
        while (at_ < text_.size() && text_[at_] != '"') {
            char c = text_[at_++];
            if (c == '\\') {
                if (at_ >= text_.size()) Fail("end of text");
                // The escaped character is consumed here, so an escaped quote joins the string
                // instead of ending the loop.
                const char e = text_[at_++];
                c = e == 'n' ? '\n' : e == 't' ? '\t' : e == 'r' ? '\r' : e;
            }
            out += c;
        }
        // The loop also stops when the text runs out; Expect then fails, so an unclosed string is
        // an error.
        Expect('"');
        return out;
    }

    std::string_view text_;
    size_t at_ = 0;
};

JsonValue JsonValue::Parse(std::string_view text) { return JsonParser(text).Document(); }

// A missing key throws and names itself, where operator[] of std::map would add an entry.
const JsonValue& JsonValue::operator[](const std::string& key) const {
    const auto& object = asObject();
    const auto it = object.find(key);
    if (it == object.end()) throw std::out_of_range("no key " + key);
    return it->second;
}

std::vector<std::string> JsonValue::strings() const {
    std::vector<std::string> out;
    for (const JsonValue& v : asArray()) out.push_back(v.asString());
    return out;
}
