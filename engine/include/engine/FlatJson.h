#pragma once
// A reader for the app's flat JSON files (the settings store and the string tables): one object
// whose members hold plain values. It never recurses deeper than kMaxDepth, never converts a
// number inside the JSON library, and reports a file it cannot read instead of failing later.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::json {

/// Deepest nesting a file may hold, the top object counting 1; anything deeper is damage.
inline constexpr int kMaxDepth = 64;

/// One member of the top object, in file order.
struct Member {
    enum class Kind { Null, Bool, Number, String, Nested };
    std::string key;
    Kind kind = Kind::Null;
    bool boolean = false;
    std::string text;  ///< a string's bytes, or a number's literal as written
};

/// Reads `text` as one JSON object; nothing (with the reason in `error`) when it is not one.
std::optional<std::vector<Member>> readFlatObject(std::string_view text, std::string* error = nullptr);

/// A number literal as the nearest double; nothing when it is out of the double range.
std::optional<double> numberValue(std::string_view literal);
/// A number literal as an int when it is a whole number in the int range ("5000.0" and "5e3" too).
std::optional<int> wholeNumberValue(std::string_view literal);

}  // namespace engine::json
