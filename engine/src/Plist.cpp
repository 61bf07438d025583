#include "Plist.h"

#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>

namespace engine::plist {

const Value* Value::find(const std::string& key) const {
    if (type != Type::Dict) return nullptr;
    for (const auto& [k, v] : dict)
        if (k == key) return &v;
    return nullptr;
}

const Value* Value::findAny(std::initializer_list<const char*> keys) const {
    for (const char* k : keys)
        if (const Value* v = find(k)) return v;
    return nullptr;
}

namespace {

constexpr int kMaxDepth = 64;  // atlases nest three or four levels; anything deeper is not one

// The C locale's classes, without a locale call per character.
constexpr bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
struct NameChars {
    bool in[256] = {};
    constexpr NameChars() {
        for (int c = 0; c < 256; ++c)
            in[c] = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                    c == '-' || c == ':' || c == '.';
    }
};
constexpr NameChars kNameChars;
bool isNameChar(char c) { return kNameChars.in[static_cast<unsigned char>(c)]; }

// What an element's contents become. Only the value a document holds is built; the rest of the
// document (key elements' children, elements inside leaves, anything after the first error) is
// only checked for being well formed.
enum class Leaf { String, Integer, Real, True, False, Data, Date, Unknown };

Leaf leafOf(std::string_view n) {
    if (n == "string") return Leaf::String;
    if (n == "integer") return Leaf::Integer;
    if (n == "real") return Leaf::Real;
    if (n == "true") return Leaf::True;
    if (n == "false") return Leaf::False;
    if (n == "data") return Leaf::Data;
    if (n == "date") return Leaf::Date;
    return Leaf::Unknown;
}

std::string joined(std::initializer_list<std::string_view> parts) {
    std::string s;
    for (std::string_view p : parts) s.append(p);
    return s;
}

void trimInPlace(std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && isSpace(s[b])) ++b;
    while (e > b && isSpace(s[e - 1])) --e;
    s.erase(e);
    s.erase(0, b);
}

void appendUtf8(std::string& out, unsigned cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Reads the document and builds its value in one pass. A malformed document is reported with the
// offset of its first fault; a well-formed one that is no property list with the first element,
// in document order, that is not one.
class Reader {
  public:
    explicit Reader(const std::string& s) : s_(s) {}

    std::optional<Value> document(std::string* error) {
        Value v;
        bool inPlist = false;
        int values = 0;
        const bool ok = skipMisc() && root(v, inPlist, values) && skipMisc() &&
                        (atEnd() || fail("content after the root element"));
        std::string why;
        if (!ok)
            why = std::move(error_);
        else if (inPlist && values != 1)
            why = "<plist> must hold one value";
        else if (!invalid_.empty())
            why = std::move(invalid_);
        else
            return v;
        if (error) *error = std::move(why);
        return std::nullopt;
    }

  private:
    bool fail(const std::string& why) {
        if (error_.empty()) error_ = why + " at offset " + std::to_string(i_);
        return false;
    }
    // The first element that is no property-list value; reading goes on for faults in the markup.
    void invalid(std::string why) {
        if (invalid_.empty()) invalid_ = std::move(why);
    }
    bool building() const { return invalid_.empty(); }

    bool atEnd() const { return i_ >= s_.size(); }
    bool startsWith(std::string_view p) const { return s_.compare(i_, p.size(), p) == 0; }

    void skipSpace() {
        while (!atEnd() && isSpace(s_[i_])) ++i_;
    }

    bool skipUntil(std::string_view end) {
        const auto pos = s_.find(end, i_);
        if (pos == std::string_view::npos) return fail(joined({"missing ", end}));
        i_ = pos + end.size();
        return true;
    }

    // Comments, processing instructions and the DOCTYPE between elements.
    bool skipMisc() {
        for (;;) {
            skipSpace();
            if (startsWith("<?")) {
                if (!skipUntil("?>")) return false;
            } else if (startsWith("<!--")) {
                if (!skipUntil("-->")) return false;
            } else if (startsWith("<!DOCTYPE") || startsWith("<!doctype")) {
                int bracket = 0;
                for (; !atEnd(); ++i_) {
                    if (s_[i_] == '[') ++bracket;
                    if (s_[i_] == ']') --bracket;
                    if (s_[i_] == '>' && bracket <= 0) break;
                }
                if (atEnd()) return fail("unterminated DOCTYPE");
                ++i_;
            } else {
                return true;
            }
        }
    }

    bool readName(std::string_view& out) {
        const std::size_t b = i_;
        while (!atEnd() && isNameChar(s_[i_])) ++i_;
        if (i_ == b) return fail("expected a name");
        out = s_.substr(b, i_ - b);
        return true;
    }

    // An entity or character reference at '&', appended to `out` when there is one.
    bool decodeEntity(std::string* out) {
        // The ';' within ten characters of the '&'.
        const std::size_t semi = s_.substr(i_, 11).find(';');
        if (semi == std::string_view::npos) return fail("bad entity");
        const std::string_view ent = s_.substr(i_ + 1, semi - 1);
        i_ += semi + 1;
        char c = '\0';
        if (ent == "amp")
            c = '&';
        else if (ent == "lt")
            c = '<';
        else if (ent == "gt")
            c = '>';
        else if (ent == "quot")
            c = '"';
        else if (ent == "apos")
            c = '\'';
        else if (!ent.empty() && ent[0] == '#') {
            char digits[16];  // a terminated copy for strtoul, which stops at an embedded NUL as before
            std::memcpy(digits, ent.data(), ent.size());
            digits[ent.size()] = '\0';
            char* end = nullptr;
            const bool hex = ent.size() > 1 && (ent[1] == 'x' || ent[1] == 'X');
            const unsigned long cp = std::strtoul(digits + (hex ? 2 : 1), &end, hex ? 16 : 10);
            if (!end || *end || cp == 0 || cp > 0x10FFFF) return fail("bad character reference");
            if (out) appendUtf8(*out, static_cast<unsigned>(cp));
            return true;
        } else {
            return fail("unknown entity");
        }
        if (out) *out += c;
        return true;
    }

    // "<name ...>" or "<name .../>"; `closed` when it has no contents.
    bool openTag(int depth, std::string_view& name, bool& closed) {
        if (depth > kMaxDepth) return fail("nesting too deep");
        if (atEnd() || s_[i_] != '<') return fail("expected an element");
        ++i_;
        if (!readName(name)) return false;
        // Attributes are not used by property lists; skip them, minding quoted '>'.
        for (;;) {
            if (atEnd()) return fail("unterminated tag");
            const char c = s_[i_];
            if (c == '"' || c == '\'') {
                const auto close = s_.find(c, i_ + 1);
                if (close == std::string_view::npos) return fail("unterminated attribute");
                i_ = close + 1;
            } else if (c == '/') {
                if (i_ + 1 < s_.size() && s_[i_ + 1] == '>') {
                    i_ += 2;
                    closed = true;
                    return true;
                }
                return fail("stray '/' in tag");
            } else if (c == '>') {
                ++i_;
                closed = false;
                return true;
            } else {
                ++i_;
            }
        }
    }

    // The contents of <name> up to its closing tag: text (with entities and CDATA) goes to `text`
    // when not null, and `child(depth)` reads each element inside from its '<'.
    template <class Child>
    bool contents(std::string_view name, int depth, std::string* text, Child&& child) {
        for (;;) {
            if (atEnd()) return fail(joined({"missing </", name, ">"}));
            const char c = s_[i_];
            if (c != '<' && c != '&') {
                // Plain text up to the next markup or entity, in one piece.
                std::size_t e = i_ + 1;
                while (e < s_.size() && s_[e] != '<' && s_[e] != '&') ++e;
                if (text) text->append(s_.data() + i_, e - i_);
                i_ = e;
                continue;
            }
            if (c == '&') {
                if (!decodeEntity(text)) return false;
                continue;
            }
            const char next = i_ + 1 < s_.size() ? s_[i_ + 1] : '\0';
            if (next == '/') {
                i_ += 2;
                std::string_view closing;
                if (!readName(closing)) return false;
                if (closing != name) return fail(joined({"</", closing, "> closes <", name, ">"}));
                skipSpace();
                if (atEnd() || s_[i_] != '>') return fail("bad closing tag");
                ++i_;
                return true;
            }
            if (next == '!' && startsWith("<!--")) {
                if (!skipUntil("-->")) return false;
            } else if (next == '!' && startsWith("<![CDATA[")) {
                const std::size_t b = i_ + 9;
                const auto e = s_.find("]]>", b);
                if (e == std::string_view::npos) return fail("unterminated CDATA");
                if (text) text->append(s_.data() + b, e - b);
                i_ = e + 3;
            } else if (next == '?') {
                if (!skipUntil("?>")) return false;
            } else if (!child(depth + 1)) {
                return false;
            }
        }
    }

    // An element checked for being well formed, nothing kept.
    bool skipElement(int depth) {
        std::string_view name;
        bool closed = false;
        return openTag(depth, name, closed) && skipContents(name, closed, depth);
    }

    // The contents of <name> with the elements inside only checked; its text goes to `text` if not null.
    bool skipContents(std::string_view name, bool closed, int depth, std::string* text = nullptr) {
        return closed || contents(name, depth, text, [this](int d) { return skipElement(d); });
    }

    bool element(int depth, Value& out) {
        std::string_view name;
        bool closed = false;
        if (!openTag(depth, name, closed)) return false;
        return value(name, closed, depth, out);
    }

    // The root: the value itself, or a <plist> that should hold exactly one.
    bool root(Value& out, bool& inPlist, int& values) {
        std::string_view name;
        bool closed = false;
        if (!openTag(0, name, closed)) return false;
        if (name != "plist") return value(name, closed, 0, out);
        inPlist = true;
        return closed || contents(name, 0, nullptr, [&](int d) {
                   // A second value makes the document no property list; it is only checked.
                   return values++ == 0 ? element(d, out) : skipElement(d);
               });
    }

    // The value of the element <name> whose start tag was just read.
    bool value(std::string_view name, bool closed, int depth, Value& out) {
        if (!building()) return skipContents(name, closed, depth);
        if (name == "dict") {
            out.type = Value::Type::Dict;
            if (closed) return true;
            out.dict.reserve(8);  // a frame's dict holds four to seven entries
            bool wantKey = true;
            const bool ok = contents(name, depth, nullptr, [&](int d) {
                if (!building()) return skipElement(d);
                if (!wantKey) {
                    wantKey = true;
                    return element(d, out.dict.back().second);
                }
                wantKey = false;
                std::string_view key;
                bool keyClosed = false;
                if (!openTag(d, key, keyClosed)) return false;
                std::string* text = nullptr;
                if (key == "key") {
                    out.dict.emplace_back();
                    text = &out.dict.back().first;
                } else {
                    invalid("dict entries must be <key> then a value");
                }
                // A key's text is all it gives: elements inside it are only checked.
                return skipContents(key, keyClosed, d, text);
            });
            if (ok && !wantKey) invalid("dict entries must be <key> then a value");
            return ok;
        }
        if (name == "array") {
            out.type = Value::Type::Array;
            return closed || contents(name, depth, nullptr, [&](int d) {
                       if (!building()) return skipElement(d);
                       out.array.emplace_back();
                       return element(d, out.array.back());
                   });
        }
        const Leaf leaf = leafOf(name);
        const bool keepsText = leaf != Leaf::True && leaf != Leaf::False && leaf != Leaf::Unknown;
        bool hasElements = false;
        if (!closed && !contents(name, depth, keepsText ? &out.text : nullptr, [&](int d) {
                if (!hasElements) invalid(joined({"<", name, "> cannot hold elements"}));
                hasElements = true;
                return skipElement(d);
            }))
            return false;
        if (hasElements) return true;
        switch (leaf) {
            case Leaf::String:
                out.type = Value::Type::String;
                break;
            case Leaf::Integer: {
                out.type = Value::Type::Integer;
                trimInPlace(out.text);
                char* end = nullptr;
                out.integer = std::strtoll(out.text.c_str(), &end, 10);
                if (out.text.empty() || *end) invalid(joined({"bad integer \"", out.text, "\""}));
                break;
            }
            case Leaf::Real: {
                out.type = Value::Type::Real;
                trimInPlace(out.text);
                char* end = nullptr;
                out.real = std::strtod(out.text.c_str(), &end);
                if (out.text.empty() || *end) invalid(joined({"bad real \"", out.text, "\""}));
                break;
            }
            case Leaf::True:
            case Leaf::False:
                out.type = Value::Type::Bool;
                out.boolean = leaf == Leaf::True;
                break;
            case Leaf::Data:
                out.type = Value::Type::Data;
                trimInPlace(out.text);
                break;
            case Leaf::Date:
                out.type = Value::Type::Date;
                trimInPlace(out.text);
                break;
            case Leaf::Unknown:
                invalid(joined({"unknown element <", name, ">"}));
                break;
        }
        return true;
    }

    std::string_view s_;
    std::size_t i_ = 0;
    std::string error_;    // the first fault in the markup
    std::string invalid_;  // the first element that is no property-list value
};

}  // namespace

std::optional<Value> parse(const std::string& xml, std::string* error) { return Reader(xml).document(error); }

}  // namespace engine::plist
