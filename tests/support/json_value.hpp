#pragma once
// A small JSON reader for the tests: enough to read the driver's state lines back and look
// into them by key and index.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

class JsonValue {
public:
    using Array = std::vector<JsonValue>;
    using Object = std::map<std::string, JsonValue>;

    // Throws std::runtime_error on text that is not one JSON value.
    static JsonValue Parse(std::string_view text);

    bool isNull() const { return std::holds_alternative<std::nullptr_t>(value_); }
    bool asBool() const { return std::get<bool>(value_); }
    double asNumber() const { return std::get<double>(value_); }
    int asInt() const { return static_cast<int>(asNumber()); }
    const std::string& asString() const { return std::get<std::string>(value_); }
    const Array& asArray() const { return *std::get<std::shared_ptr<Array>>(value_); }
    const Object& asObject() const { return *std::get<std::shared_ptr<Object>>(value_); }

    const JsonValue& operator[](const std::string& key) const;
    const JsonValue& operator[](size_t index) const { return asArray().at(index); }
    bool has(const std::string& key) const { return asObject().count(key) != 0; }
    size_t size() const { return asArray().size(); }
    // The strings of an array of strings.
    std::vector<std::string> strings() const;

private:
    friend class JsonParser;
    std::variant<std::nullptr_t, bool, double, std::string, std::shared_ptr<Array>, std::shared_ptr<Object>> value_;
};
