// The program's JSON writer and the tests' reader of its lines agree on every text, and the
// reader takes the escapes of JSON written elsewhere.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "app/harness/json_writer.hpp"
#include "support/json_value.hpp"

namespace {

// The text serves as both key and value, so one round trip covers the escaping of object keys as
// well as of strings.
std::string WrittenAndReadBack(const std::string& text) {
    JsonWriter writer;
    writer.BeginObject().Key(text).Value(text).EndObject();
    const JsonValue read = JsonValue::Parse(writer.text());
    EXPECT_TRUE(read.has(text)) << writer.text();
    return read[text].asString();
}

TEST(Json, EveryTextTheWriterWritesReadsBackTheSame) {
    using namespace std::string_literals;
    // The s suffix keeps the length of the literal that holds a NUL; as a plain char pointer it
    // would end there.
    const std::string texts[] = {
        "",
        "Finish",
        "a \"quoted\" back\\slash / slash",
        "lines\nand\ttabs\rand returns",
        "controls \x01\x08\x0c\x1f and a NUL \0 inside"s,
        "輪到你了 轮到你了 跳棋",
        "\xF0\x9F\x98\x80 beyond the first plane",
    };
    for (const std::string& text : texts) EXPECT_EQ(WrittenAndReadBack(text), text);
}

TEST(Json, ReadsUnicodeEscapesAsUtf8) {
    // The third row is a surrogate pair: 0x10000 + 0x3D * 0x400 + 0x200 = 0x1F600, four bytes in
    // UTF-8.
    const struct {
        const char* json;
        const char* text;
    } cases[] = {
        {R"("\u0041\u00e9")", "A\xC3\xA9"},
        {R"("\u8F2A\u5230\u4f60\u4e86")", "輪到你了"},
        {R"("\ud83d\ude00!")", "\xF0\x9F\x98\x80!"},
        {R"("\u001f\b\f\/")", "\x1f\b\f/"},
    };
    for (const auto& c : cases) EXPECT_EQ(JsonValue::Parse(c.json).asString(), c.text) << c.json;
}

TEST(Json, RejectsBrokenEscapes) {
    // In order: a high surrogate alone, one followed by a plain character, a low one alone, too
    // few digits, a digit that is not hexadecimal, an unknown escape, and text that ends on the
    // backslash.
    for (const char* json : {R"("\ud83d")", R"("\ud83d\u0041")", R"("\ude00")", R"("\u12")", R"("\u12g4")",
                             R"("\q")", R"("\)"}) {
        EXPECT_THROW(JsonValue::Parse(json), std::runtime_error) << json;
    }
}

}  // namespace
