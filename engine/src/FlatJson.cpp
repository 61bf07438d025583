#include "engine/FlatJson.h"

#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>

#include <charconv>
#include <cmath>
#include <limits>

namespace engine::json {
namespace {

// Receives the parse as events. Stopping at kMaxDepth bounds the reader's recursion, so a deeply
// nested file cannot exhaust the stack.
class Collector : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, Collector> {
  public:
    std::vector<Member> members;
    std::string why;

    bool Null() { return value(Member::Kind::Null); }
    bool Bool(bool b) {
        if (!value(Member::Kind::Bool)) return false;
        if (depth_ == 1) members.back().boolean = b;
        return true;
    }
    bool RawNumber(const char* s, rapidjson::SizeType n, bool) { return text(Member::Kind::Number, s, n); }
    bool String(const char* s, rapidjson::SizeType n, bool) { return text(Member::Kind::String, s, n); }
    bool Key(const char* s, rapidjson::SizeType n, bool) {
        if (depth_ == 1) key_.assign(s, n);
        return true;
    }
    bool StartObject() { return open(); }
    bool EndObject(rapidjson::SizeType) { return close(); }
    bool StartArray() {
        if (depth_ == 0) return stop("the top value is not an object");
        return open();
    }
    bool EndArray(rapidjson::SizeType) { return close(); }
    // Only RawNumber is used: the reader hands numbers over as their literal.
    bool Default() { return stop("unexpected value"); }

  private:
    bool stop(const char* reason) {
        if (why.empty()) why = reason;
        return false;
    }
    bool open() {
        if (depth_ == 1) add(Member::Kind::Nested);
        if (++depth_ > kMaxDepth) return stop("nested deeper than the limit");
        return true;
    }
    void add(Member::Kind kind) {
        Member& m = members.emplace_back();
        m.key = key_;
        m.kind = kind;
    }
    bool close() {
        --depth_;
        return true;
    }
    bool value(Member::Kind kind) {
        if (depth_ == 0) return stop("the top value is not an object");
        if (depth_ == 1) add(kind);
        return true;
    }
    bool text(Member::Kind kind, const char* s, rapidjson::SizeType n) {
        if (!value(kind)) return false;
        if (depth_ == 1) members.back().text.assign(s, n);
        return true;
    }
    int depth_ = 0;
    std::string key_;
};

}  // namespace

std::optional<std::vector<Member>> readFlatObject(std::string_view text, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<std::vector<Member>> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    // A raw NUL ends an in-place parse early; JSON has none outside escapes.
    if (text.find('\0') != std::string_view::npos) return fail("a NUL byte in the text");
    // In place and with numbers as literals: the reader then needs no stack of its own and does no
    // number arithmetic, the two places where the library's own faults lie.
    std::string buffer(text);
    rapidjson::InsituStringStream in(buffer.data());
    rapidjson::Reader reader;
    Collector collector;
    constexpr unsigned kFlags = rapidjson::kParseInsituFlag | rapidjson::kParseNumbersAsStringsFlag;
    const rapidjson::ParseResult ok = reader.Parse<kFlags>(in, collector);
    if (!ok) {
        std::string why = !collector.why.empty() ? collector.why : rapidjson::GetParseError_En(ok.Code());
        return fail(why + " at offset " + std::to_string(ok.Offset()));
    }
    return std::move(collector.members);
}

std::optional<double> numberValue(std::string_view literal) {
    double v = 0;
    const char* end = literal.data() + literal.size();
    const auto [at, ec] = std::from_chars(literal.data(), end, v);
    if (ec != std::errc() || at != end || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<int> wholeNumberValue(std::string_view literal) {
    const std::optional<double> v = numberValue(literal);
    if (!v || *v != std::floor(*v) || *v < std::numeric_limits<int>::min() ||
        *v > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(*v);
}

}  // namespace engine::json
