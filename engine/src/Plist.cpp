#include "Plist.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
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

struct Element {
    std::string name;
    std::string text;
    std::vector<Element> children;
};

class Reader {
  public:
    explicit Reader(const std::string& s) : s_(s) {}

    bool fail(const std::string& why) {
        if (error_.empty()) error_ = why + " at offset " + std::to_string(i_);
        return false;
    }
    const std::string& error() const { return error_; }

    bool atEnd() const { return i_ >= s_.size(); }
    bool startsWith(const char* p) const { return s_.compare(i_, std::strlen(p), p) == 0; }

    void skipSpace() {
        while (!atEnd() && std::isspace(static_cast<unsigned char>(s_[i_]))) ++i_;
    }

    bool skipUntil(const char* end) {
        const auto pos = s_.find(end, i_);
        if (pos == std::string::npos) return fail(std::string("missing ") + end);
        i_ = pos + std::strlen(end);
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

    bool readName(std::string& out) {
        const std::size_t b = i_;
        while (!atEnd() && (std::isalnum(static_cast<unsigned char>(s_[i_])) || s_[i_] == '_' ||
                            s_[i_] == '-' || s_[i_] == ':' || s_[i_] == '.'))
            ++i_;
        if (i_ == b) return fail("expected a name");
        out = s_.substr(b, i_ - b);
        return true;
    }

    bool decodeEntity(std::string& out) {
        const auto semi = s_.find(';', i_);
        if (semi == std::string::npos || semi - i_ > 10) return fail("bad entity");
        const std::string ent = s_.substr(i_ + 1, semi - i_ - 1);
        i_ = semi + 1;
        if (ent == "amp")
            out += '&';
        else if (ent == "lt")
            out += '<';
        else if (ent == "gt")
            out += '>';
        else if (ent == "quot")
            out += '"';
        else if (ent == "apos")
            out += '\'';
        else if (!ent.empty() && ent[0] == '#') {
            char* end = nullptr;
            const bool hex = ent.size() > 1 && (ent[1] == 'x' || ent[1] == 'X');
            const unsigned long cp = std::strtoul(ent.c_str() + (hex ? 2 : 1), &end, hex ? 16 : 10);
            if (!end || *end || cp == 0 || cp > 0x10FFFF) return fail("bad character reference");
            appendUtf8(out, static_cast<unsigned>(cp));
        } else {
            return fail("unknown entity");
        }
        return true;
    }

    static void appendUtf8(std::string& out, unsigned cp) {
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

    bool readElement(Element& el, int depth) {
        if (depth > kMaxDepth) return fail("nesting too deep");
        if (atEnd() || s_[i_] != '<') return fail("expected an element");
        ++i_;
        if (!readName(el.name)) return false;
        // Attributes are not used by property lists; skip them, minding quoted '>'.
        for (;;) {
            if (atEnd()) return fail("unterminated tag");
            const char c = s_[i_];
            if (c == '"' || c == '\'') {
                const auto close = s_.find(c, i_ + 1);
                if (close == std::string::npos) return fail("unterminated attribute");
                i_ = close + 1;
            } else if (c == '/') {
                if (i_ + 1 < s_.size() && s_[i_ + 1] == '>') {
                    i_ += 2;
                    return true;
                }
                return fail("stray '/' in tag");
            } else if (c == '>') {
                ++i_;
                break;
            } else {
                ++i_;
            }
        }
        for (;;) {
            if (atEnd()) return fail("missing </" + el.name + ">");
            if (s_[i_] != '<' && s_[i_] != '&') {
                // Plain text up to the next markup or entity, in one piece.
                const std::size_t e = std::min(s_.find_first_of("<&", i_), s_.size());
                el.text.append(s_, i_, e - i_);
                i_ = e;
                continue;
            }
            if (startsWith("</")) {
                i_ += 2;
                std::string name;
                if (!readName(name)) return false;
                if (name != el.name) return fail("</" + name + "> closes <" + el.name + ">");
                skipSpace();
                if (atEnd() || s_[i_] != '>') return fail("bad closing tag");
                ++i_;
                return true;
            }
            if (startsWith("<!--")) {
                if (!skipUntil("-->")) return false;
            } else if (startsWith("<![CDATA[")) {
                const std::size_t b = i_ + 9;
                const auto e = s_.find("]]>", b);
                if (e == std::string::npos) return fail("unterminated CDATA");
                el.text.append(s_, b, e - b);
                i_ = e + 3;
            } else if (startsWith("<?")) {
                if (!skipUntil("?>")) return false;
            } else if (s_[i_] == '<') {
                el.children.emplace_back();
                if (!readElement(el.children.back(), depth + 1)) return false;
            } else {
                if (!decodeEntity(el.text)) return false;
            }
        }
    }

    bool readDocument(Element& root) {
        if (!skipMisc()) return false;
        if (!readElement(root, 0)) return false;
        if (!skipMisc()) return false;
        if (!atEnd()) return fail("content after the root element");
        return true;
    }

  private:
    const std::string& s_;
    std::size_t i_ = 0;
    std::string error_;
};

std::string trim(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

// Takes the texts out of `el` rather than copying them: the element tree is thrown away after.
bool convert(Element& el, Value& out, std::string& error) {
    const std::string& n = el.name;
    if (n == "dict") {
        out.type = Value::Type::Dict;
        for (std::size_t i = 0; i < el.children.size(); i += 2) {
            if (el.children[i].name != "key" || i + 1 >= el.children.size()) {
                error = "dict entries must be <key> then a value";
                return false;
            }
            Value v;
            if (!convert(el.children[i + 1], v, error)) return false;
            out.dict.push_back({std::move(el.children[i].text), std::move(v)});
        }
        return true;
    }
    if (n == "array") {
        out.type = Value::Type::Array;
        for (Element& c : el.children) {
            Value v;
            if (!convert(c, v, error)) return false;
            out.array.push_back(std::move(v));
        }
        return true;
    }
    if (!el.children.empty()) {
        error = "<" + n + "> cannot hold elements";
        return false;
    }
    if (n == "string") {
        out.type = Value::Type::String;
        out.text = std::move(el.text);
    } else if (n == "integer") {
        out.type = Value::Type::Integer;
        out.text = trim(el.text);
        char* end = nullptr;
        out.integer = std::strtoll(out.text.c_str(), &end, 10);
        if (out.text.empty() || *end) {
            error = "bad integer \"" + out.text + "\"";
            return false;
        }
    } else if (n == "real") {
        out.type = Value::Type::Real;
        out.text = trim(el.text);
        char* end = nullptr;
        out.real = std::strtod(out.text.c_str(), &end);
        if (out.text.empty() || *end) {
            error = "bad real \"" + out.text + "\"";
            return false;
        }
    } else if (n == "true" || n == "false") {
        out.type = Value::Type::Bool;
        out.boolean = n == "true";
    } else if (n == "data") {
        out.type = Value::Type::Data;
        out.text = trim(el.text);
    } else if (n == "date") {
        out.type = Value::Type::Date;
        out.text = trim(el.text);
    } else {
        error = "unknown element <" + n + ">";
        return false;
    }
    return true;
}

}  // namespace

std::optional<Value> parse(const std::string& xml, std::string* error) {
    Reader r(xml);
    Element root;
    std::string why;
    if (!r.readDocument(root)) {
        if (error) *error = r.error();
        return std::nullopt;
    }
    Element* top = &root;
    if (root.name == "plist") {
        if (root.children.size() != 1) {
            if (error) *error = "<plist> must hold one value";
            return std::nullopt;
        }
        top = &root.children[0];
    }
    Value v;
    if (!convert(*top, v, why)) {
        if (error) *error = why;
        return std::nullopt;
    }
    return v;
}

}  // namespace engine::plist
