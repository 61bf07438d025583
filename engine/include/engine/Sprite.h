#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Node.h"

namespace engine {

/// A rectangle of an atlas texture, in pixels, as a property-list atlas describes it.
struct SpriteFrame {
    std::string name;
    std::string textureFile;  ///< resolved path of the atlas image
    /// Pixels in the texture as the atlas writes them: the origin of the stored area and the size of the
    /// upright frame (a rotated frame covers height x width pixels of the texture from that origin).
    Rect rect;
    bool rotated = false;  ///< stored turned 90 degrees clockwise in the texture
    Vec2 offset;           ///< pixels of the trimmed rect's centre from the original's centre
    Size originalSize;     ///< untrimmed size in pixels
};

/// Sprite frames by name, fed from property-list atlases.
class SpriteFrameCache {
  public:
    static SpriteFrameCache& instance();
    /// Loads the atlas `plist` (found through the search paths); adding one twice is harmless.
    /// Returns false with a log line when the file is missing or malformed.
    bool addSpriteFramesWithFile(const std::string& plist);
    /// The frame, or nullptr (with a log line) when no loaded atlas has it. With a language prefix
    /// set, the language's own copy (`prefix + name`) wins when an atlas has it.
    const SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    /// The prefix of the player's language's art ("fr_"; empty for none). Art that carries words
    /// has a copy per language: a frame `prefix + name`, or an image file with the prefix before its
    /// file name, shown instead of the named one when it ships. A name that already starts with the
    /// prefix is looked up as it stands. Kept when the atlases are dropped.
    void setLanguagePrefix(const std::string& prefix) { languagePrefix_ = prefix; }
    const std::string& languagePrefix() const { return languagePrefix_; }
    bool hasAtlas(const std::string& plist) const;
    /// The resolved path of a loaded atlas's image; empty when the atlas is not loaded.
    std::string texturePathOf(const std::string& plist) const;
    void removeAll();

  private:
    std::map<std::string, SpriteFrame> frames_;
    std::vector<std::string> atlases_;
    std::map<std::string, std::string> textures_;  // of each loaded atlas, by the names it was loaded as
    std::string languagePrefix_;
};

/// Pixel size of an image file (PNG or JPEG header), or nothing when it cannot be read. Kept per
/// file while the file stays as it was.
std::optional<Size> imagePixelSize(const std::string& fullPath);
/// Forgets the kept sizes, as a process that just started knows none.
void forgetImagePixelSizes();

/// An image from a file or an atlas frame.
class Sprite : public Node {
  public:
    /// From an image file found through the search paths; nullptr and a log line when missing.
    static Sprite* create(const std::string& file);
    /// From a sprite-frame name; nullptr and a log line when no atlas has it.
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    /// An empty sprite (no image) of zero size.
    static Sprite* createEmpty();
    const char* typeName() const override { return "Sprite"; }

    /// Shows another frame; the content size follows it. False (sprite unchanged) when the frame is unknown.
    bool setSpriteFrame(const std::string& frameName);
    /// Shows another image file; false (sprite unchanged) when missing.
    bool setTexture(const std::string& file);
    void setFlippedX(bool f) { flippedX_ = f; }
    bool isFlippedX() const { return flippedX_; }
    void setFlippedY(bool f) { flippedY_ = f; }
    bool isFlippedY() const { return flippedY_; }

    /// Frame name when made from a frame, else empty.
    const std::string& getFrameName() const { return frameName_; }
    /// Image file as asked for (not resolved) when made from a file, else empty.
    const std::string& getFileName() const { return fileName_; }
    /// Resolved image path to draw from ("" for an empty sprite).
    const std::string& getTexturePath() const { return texturePath_; }
    /// The frame being shown, when made from a frame.
    const SpriteFrame* getSpriteFrame() const { return frame_ ? &*frame_ : nullptr; }

    bool initWithFile(const std::string& file);
    bool initWithSpriteFrameName(const std::string& frameName);

  private:
    std::string frameName_, fileName_, texturePath_;
    std::optional<SpriteFrame> frame_;
    bool flippedX_ = false, flippedY_ = false;
};

}  // namespace engine
