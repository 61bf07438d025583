#include "engine/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/Files.h"

namespace engine {

namespace {

Label::Measurer& measurer() {
    static Label::Measurer* m = new Label::Measurer();
    return *m;
}

// Grows with every measurer installed: lines kept under an earlier one are measured anew.
std::uint64_t g_measurerGeneration = 1;

std::size_t codePoints(const std::string& s, std::size_t b, std::size_t e) {
    std::size_t n = 0;
    for (std::size_t i = b; i < e; ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) ++n;
    return n;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t b = 0;
    for (;;) {
        const auto e = text.find('\n', b);
        out.push_back(text.substr(b, e == std::string::npos ? std::string::npos : e - b));
        if (e == std::string::npos) break;
        b = e + 1;
    }
    return out;
}

// Without a font renderer: 0.55 em per character of the longest line, 1.2 em per line.
Size estimate(const std::string& text, float size) {
    if (text.empty()) return {0, 0};
    std::size_t longest = 0;
    const auto ls = lines(text);
    for (const auto& l : ls) longest = std::max(longest, codePoints(l, 0, l.size()));
    return {0.55f * size * static_cast<float>(longest), 1.2f * size * static_cast<float>(ls.size())};
}

}  // namespace

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize, Size box,
                            HAlign h, VAlign v) {
    return createAutoreleased<Label>(Kind::TTF, text, fontFile, fontSize, box, h, v);
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float fontSize, Size box,
                                   HAlign h, VAlign v) {
    return createAutoreleased<Label>(Kind::System, text, font, fontSize, box, h, v);
}

bool Label::init(Kind kind, const std::string& text, const std::string& font, float size, Size box, HAlign h,
                 VAlign v) {
    setAnchorPoint({0.5f, 0.5f});
    kind_ = kind;
    text_ = text;
    font_ = font;
    fontSize_ = size > 0 ? size : 12.f;
    box_ = box;
    hAlign_ = h;
    vAlign_ = v;
    forgetLayout();
    relayout();
    return true;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    forgetLayout();
    relayout();
}

void Label::setDimensions(Size box) {
    box_ = box;
    forgetLayout();
    relayout();
}

void Label::setFontSize(float s) {
    fontSize_ = s > 0 ? s : fontSize_;
    forgetLayout();
    relayout();
}

void Label::setMeasurer(Measurer m) {
    measurer() = std::move(m);
    ++g_measurerGeneration;
}

Size Label::measure(const std::string& text, const std::string& font, float size) {
    const Measurer& m = measurer();
    return m ? m(text, font, size) : estimate(text, size);
}

namespace {

// The code point starting at byte i (advancing i past it); a stray byte reads as itself.
char32_t nextCodePoint(const std::string& s, std::size_t& i) {
    const auto b = static_cast<unsigned char>(s[i]);
    const int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    char32_t cp = extra == 0 ? b : (b & (0x3F >> extra));
    ++i;
    for (int k = 0; k < extra && i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80; ++k, ++i)
        cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
    return cp;
}

// Scripts written without spaces between words (Japanese kana and kanji, full-width forms): a line
// may break between any two of their characters.
bool breaksAnywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

// Closing marks, small kana and the long-vowel mark never start a line; opening brackets never end one.
bool neverStartsLine(char32_t c) {
    static const std::u32string marks =
        U"、。，．・：；？！ー゛゜ヽヾゝゞ々〉》」』】〕）］｝｣ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ…‥"
        U"〜,.:;?!)]}";
    return marks.find(c) != std::u32string::npos;
}
bool neverEndsLine(char32_t c) {
    static const std::u32string marks = U"〈《「『【〔（［｛｢([{";
    return marks.find(c) != std::u32string::npos;
}

struct Piece {
    std::string text;
    bool afterSpace;  // the break before it ate a space
};

// A paragraph cut where a line may break: at each space, and between characters of a script that
// breaks anywhere (keeping closing marks with what they close).
std::vector<Piece> breakablePieces(const std::string& paragraph) {
    std::vector<Piece> out{{"", false}};
    char32_t previous = 0;
    for (std::size_t i = 0; i < paragraph.size();) {
        const std::size_t start = i;
        const char32_t c = nextCodePoint(paragraph, i);
        if (c == U' ') {
            out.push_back({"", true});
            previous = 0;
            continue;
        }
        if (previous != 0 && (breaksAnywhere(previous) || breaksAnywhere(c)) && !neverStartsLine(c) &&
            !neverEndsLine(previous))
            out.push_back({"", false});
        out.back().text.append(paragraph, start, i - start);
        previous = c;
    }
    return out;
}

}  // namespace

Label::Layout& Label::layout() const {
    Layout& k = laidOut_;
    const std::uint64_t lookups = Files::instance().lookupGeneration();
    if (k.valid && k.measurer == g_measurerGeneration && k.lookups == lookups) return k;
    k.valid = true;
    k.haveExtent = false;
    k.measurer = g_measurerGeneration;
    k.lookups = lookups;
    k.lines.clear();
    if (box_.width <= 0) {
        k.lines = lines(text_);
        return k;
    }
    for (const auto& paragraph : lines(text_)) {
        const std::vector<Piece> pieces = breakablePieces(paragraph);
        // Each line takes pieces while they fit (and always its first text), as a greedy wrap does. A
        // line grows wider with every piece it takes, so its end is searched for from a guess, the
        // bytes the paragraph's width gives a line: each try measures a whole line afresh (and a new
        // size each glyph again), and most lines end one piece from the guess.
        const float width = measure(paragraph, font_, fontSize_).width;
        const double bytesALine =
            width > 0 ? static_cast<double>(paragraph.size()) * box_.width / width : paragraph.size();
        for (std::size_t first = 0; first < pieces.size();) {
            // The line of pieces [first, end).
            const auto lineOf = [&](std::size_t end) {
                std::string line;
                for (std::size_t i = first; i < end; ++i)
                    line = line.empty() ? pieces[i].text
                                        : line + (pieces[i].afterSpace ? " " : "") + pieces[i].text;
                return line;
            };
            const auto fits = [&](std::size_t end) {
                return measure(lineOf(end), font_, fontSize_).width <= box_.width;
            };
            // Pieces up to the first that has text come whatever their width.
            std::size_t taken = first;
            while (taken < pieces.size() && pieces[taken].text.empty()) ++taken;
            taken = std::min(taken + 1, pieces.size());
            std::size_t end = taken;
            for (double bytes = static_cast<double>(lineOf(end).size());
                 end < pieces.size() &&
                 bytes + 1 + static_cast<double>(pieces[end].text.size()) <= bytesALine;
                 ++end)
                bytes += 1 + static_cast<double>(pieces[end].text.size());
            if (end == taken || fits(end)) {
                while (end < pieces.size() && fits(end + 1)) ++end;
            } else {
                do --end;
                while (end > taken && !fits(end));
            }
            k.lines.push_back(lineOf(end));
            first = end;
        }
    }
    return k;
}

const std::vector<std::string>& Label::wrappedLines() const { return layout().lines; }

Size Label::getTextExtent() const {
    Layout& k = layout();
    if (k.haveExtent) return k.extent;
    Size extent{0, 0};
    if (text_.empty()) {
        extent = {0, 0};
    } else if (box_.width <= 0) {
        extent = measure(text_, font_, fontSize_);
    } else {
        const float lineHeight = measure(" ", font_, fontSize_).height;
        for (const auto& l : k.lines) {
            extent.width = std::max(extent.width, l.empty() ? 0.f : measure(l, font_, fontSize_).width);
            extent.height += lineHeight;
        }
    }
    k.extent = extent;
    k.haveExtent = true;
    return extent;
}

void Label::shrinkToFit(Size limit) {
    const auto over = [&](Size e) {
        return (limit.width > 0 && e.width > limit.width) || (limit.height > 0 && e.height > limit.height);
    };
    const Size extent = getTextExtent();
    if (!over(extent)) return;
    // The sizes a step of 5% at a time passes through, down to the floor.
    const float floor = 0.3f * fontSize_;
    std::vector<float> sizes{fontSize_};
    while (sizes.back() * 0.95f >= floor) sizes.push_back(sizes.back() * 0.95f);
    const std::size_t last = sizes.size() - 1;
    if (last == 0) return;
    // Each size tried is a layout measured afresh (glyphs at a new size, every line again), so the search
    // starts near where the text fits: widths go with the size, and so does a wrapped text's height
    // with the size squared (its lines get longer and fewer). From there it steps to the largest size
    // that fits, as stepping down from the top would end.
    double scale = 1;
    if (limit.width > 0 && extent.width > limit.width)
        scale = std::min(scale, double(limit.width) / extent.width);
    if (limit.height > 0 && extent.height > limit.height) {
        const double h = double(limit.height) / extent.height;
        scale = std::min(scale, box_.width > 0 ? std::sqrt(h) : h);
    }
    std::size_t k = 1;
    while (k < last && sizes[k] > sizes[0] * scale) ++k;
    const auto fitsAt = [&](std::size_t i) {
        setFontSize(sizes[i]);
        return !over(getTextExtent());
    };
    if (fitsAt(k)) {
        while (k > 1 && fitsAt(k - 1)) --k;
    } else {
        while (k < last && !fitsAt(k + 1)) ++k;
        if (k < last) ++k;
    }
    if (fontSize_ != sizes[k]) setFontSize(sizes[k]);
}

void Label::relayout() {
    if (box_.width > 0 && box_.height > 0) {
        setContentSize(box_);
        return;
    }
    if (box_.width > 0) {
        // Width fixed, height grows with the lines the text wraps into.
        float height = 0;
        for (const auto& l : lines(text_)) {
            const Size s = measure(l.empty() ? " " : l, font_, fontSize_);
            height += s.height * std::max(1.f, std::ceil(s.width / box_.width));
        }
        setContentSize({box_.width, text_.empty() ? 0.f : height});
        return;
    }
    setContentSize(measure(text_, font_, fontSize_));
}

}  // namespace engine
