/*
 * Appends JSON to a single string, with commas decided in one place. Values, keys and opening
 * brackets go through BeforeValue, which looks at a stack with one entry per open bracket and at a
 * flag set by Key. Callers must balance the brackets and follow each key with a value, as neither
 * is checked.
 */
#include "app/harness/json_writer.hpp"

#include <cmath>
#include <cstdio>

#include "app/harness/decimal_text.hpp"

// In {"a":1,"b":2} the key "a" marks the object as filled, the 1 just clears the flag, and the key
// "b" then gets the comma.
void JsonWriter::BeforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!hasValue_.empty()) {
        if (hasValue_.back()) text_ += ',';
        hasValue_.back() = true;
    }
}

void JsonWriter::Open(char bracket) {
    BeforeValue();
    text_ += bracket;
    hasValue_.push_back(false);
}

void JsonWriter::Close(char bracket) {
    text_ += bracket;
    if (!hasValue_.empty()) hasValue_.pop_back();
}

JsonWriter& JsonWriter::BeginObject() {
    Open('{');
    return *this;
}

JsonWriter& JsonWriter::EndObject() {
    Close('}');
    return *this;
}

JsonWriter& JsonWriter::BeginArray() {
    Open('[');
    return *this;
}

JsonWriter& JsonWriter::EndArray() {
    Close(']');
    return *this;
}

JsonWriter& JsonWriter::Key(std::string_view key) {
    Value(key);
    text_ += ':';
    // Set after the key's text is written; set earlier, the key itself would lose its comma.
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::Value(bool value) {
    BeforeValue();
    text_ += value ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::Value(int value) {
    BeforeValue();
    text_ += std::to_string(value);
    return *this;
}

JsonWriter& JsonWriter::Value(double value, int decimals) {
    // JSON has no infinity or NaN. This returns before BeforeValue because Null calls it too, and
    // a second call would add a stray comma.
    if (!std::isfinite(value)) return Null();
    BeforeValue();
    text_ += FormatDecimal(value, decimals);
    return *this;
}

JsonWriter& JsonWriter::Value(std::string_view text) {
    BeforeValue();
    text_ += '"';
    for (const char c : text) {
        switch (c) {
            case '"': text_ += "\\\""; break;
            case '\\': text_ += "\\\\"; break;
            case '\n': text_ += "\\n"; break;
            case '\r': text_ += "\\r"; break;
            case '\t': text_ += "\\t"; break;
            default:
                // The cast keeps UTF-8 bytes from 0x80 up out of this branch where char is signed,
                // so they pass through unchanged.
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                    text_ += escaped;
                } else {
                    text_ += c;
                }
        }
    }
    text_ += '"';
    return *this;
}

JsonWriter& JsonWriter::Null() {
    BeforeValue();
    text_ += "null";
    return *this;
}
