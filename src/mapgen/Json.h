// A small JSON reader, enough for the song table and beat maps. Objects keep
// their keys in file order.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bw::mapgen {

class Json {
public:
    enum class Type { Null, Bool, Number, String, Array, Object };

    // The value in `text`, or none with `error` set to what is wrong and where.
    static std::optional<Json> parse(std::string_view text, std::string& error);
    // `text` quoted and escaped as a JSON string.
    static std::string quote(std::string_view text);

    Type type() const { return type_; }
    bool isNumber() const { return type_ == Type::Number; }
    bool isString() const { return type_ == Type::String; }
    bool isArray() const { return type_ == Type::Array; }
    bool isObject() const { return type_ == Type::Object; }
    bool isNull() const { return type_ == Type::Null; }
    bool isBool() const { return type_ == Type::Bool; }
    double number() const { return number_; }
    bool boolean() const { return bool_; }
    const std::string& string() const { return string_; }
    const std::vector<Json>& items() const { return items_; }
    const std::vector<std::pair<std::string, Json>>& members() const { return members_; }
    // The member named `key`, or none.
    const Json* find(std::string_view key) const;

private:
    friend class JsonReader;
    Type type_ = Type::Null;
    double number_ = 0;
    bool bool_ = false;
    std::string string_;
    std::vector<Json> items_;
    std::vector<std::pair<std::string, Json>> members_;
};

}  // namespace bw::mapgen
