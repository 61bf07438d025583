#pragma once
// A small reader for XML property lists (the atlas format). Not a general XML parser: elements,
// attributes (skipped), text, entities, CDATA, comments, processing instructions and a DOCTYPE.
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace engine::plist {

struct Value {
    enum class Type { String, Integer, Real, Bool, Dict, Array, Data, Date };
    struct Entry;  ///< a key and its value (std::pair cannot hold a type not yet complete)
    Type type = Type::String;
    std::string text;  ///< string, data and date contents; the literal of numbers
    long long integer = 0;
    double real = 0;
    bool boolean = false;
    std::vector<Entry> dict;
    std::vector<Value> array;

    /// The dict entry, or nullptr (also when this is not a dict).
    const Value* find(const std::string& key) const;
    /// The first entry among `keys` that exists.
    const Value* findAny(std::initializer_list<const char*> keys) const;
    bool isNumber() const { return type == Type::Integer || type == Type::Real; }
    double number() const { return type == Type::Integer ? static_cast<double>(integer) : real; }
};

struct Value::Entry {
    std::string first;
    Value second;
};

/// Parses an XML property list; nothing (with a reason in `error`) when it is not one.
std::optional<Value> parse(const std::string& xml, std::string* error = nullptr);

}  // namespace engine::plist
