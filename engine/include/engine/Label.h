#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Node.h"

namespace engine {

/// A text node. Its content size is the text box when one is set, else the measured text.
class Label : public Node {
  public:
    enum class Kind { TTF, System };
    /// A label drawn with a TrueType font file (a missing file falls back to a system font when drawn).
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                Size box = {}, HAlign h = HAlign::Left, VAlign v = VAlign::Top);
    /// A label drawn with a system font by name.
    static Label* createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                       Size box = {}, HAlign h = HAlign::Left, VAlign v = VAlign::Top);
    const char* typeName() const override { return "Label"; }

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setTextColor(Color3B c) { setColor(c); }
    /// Text box; a zero size means "fit the text".
    void setDimensions(Size box);
    Size getDimensions() const { return box_; }
    void setAlignment(HAlign h, VAlign v = VAlign::Top) {
        hAlign_ = h;
        vAlign_ = v;
    }
    HAlign getHAlign() const { return hAlign_; }
    VAlign getVAlign() const { return vAlign_; }
    float getFontSize() const { return fontSize_; }
    void setFontSize(float s);
    const std::string& getFont() const { return font_; }
    Kind getKind() const { return kind_; }

    /// Measures text (width, height in points) for a font; the renderer installs a real one,
    /// the default estimates 0.55 em per character and 1.2 em per line.
    using Measurer = std::function<Size(const std::string& text, const std::string& font, float size)>;
    static void setMeasurer(Measurer m);
    static Size measure(const std::string& text, const std::string& font, float size);
    /// The size the text takes when drawn: wrapped by words at the box's width when it has one
    /// (a word wider than the box stands on a line of its own), else as measured.
    Size getTextExtent() const;
    /// The lines the text is drawn in: its own lines, each wrapped at the box's width when it has
    /// one, at spaces and between the characters of scripts written without spaces (Japanese).
    /// Both are worked out once and kept until the text, font, size, box or measurer changes.
    const std::vector<std::string>& wrappedLines() const;
    /// Makes the font smaller, 5% a step, until the text's extent fits `limit` (a side of 0 is no
    /// limit), never below 0.3 of the size it had: a text that can never fit (one endless word)
    /// stays readable rather than shrinking to nothing.
    void shrinkToFit(Size limit);

    using Node::init;
    bool init(Kind kind, const std::string& text, const std::string& font, float size, Size box, HAlign h,
              VAlign v);

  private:
    void relayout();
    /// Drops the kept lines and extent, so the next ask measures anew.
    void forgetLayout() { laidOut_.valid = false; }
    /// The kept lines and extent, worked out when missing or measured under another measurer.
    struct Layout {
        bool valid = false;
        bool haveExtent = false;
        std::uint64_t measurer = 0;  // the measurer's generation it was measured under
        std::uint64_t lookups = 0;   // the resource lookups' generation (fonts resolve through them)
        std::vector<std::string> lines;
        Size extent;
    };
    Layout& layout() const;
    Kind kind_ = Kind::TTF;
    std::string text_, font_;
    float fontSize_ = 12.f;
    Size box_;
    HAlign hAlign_ = HAlign::Left;
    VAlign vAlign_ = VAlign::Top;
    mutable Layout laidOut_;
};

}  // namespace engine
