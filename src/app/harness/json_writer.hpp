#pragma once
// Writes one JSON text on one line, value by value: objects, arrays, keys, numbers, texts,
// booleans and null. Commas are placed by the writer; callers only open, write and close.
#include <string>
#include <string_view>
#include <vector>

class JsonWriter {
public:
    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    // The key of the next value inside an object.
    JsonWriter& Key(std::string_view key);

    JsonWriter& Value(bool value);
    JsonWriter& Value(int value);
    // Rounded to `decimals` places and written in the shortest form that reads back the same.
    JsonWriter& Value(double value, int decimals = 4);
    JsonWriter& Value(std::string_view text);
    JsonWriter& Value(const char* text) { return Value(std::string_view(text)); }
    JsonWriter& Null();

    const std::string& text() const { return text_; }

private:
    void BeforeValue();
    void Open(char bracket);
    void Close(char bracket);

    std::string text_;
    // Per open object or array: whether it holds a value yet.
    std::vector<bool> hasValue_;
    bool afterKey_ = false;
};
