#pragma once
// TrueType fonts by file and pixel size, shared by every renderer; while it lives the engine's
// labels are measured with the real glyphs.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Types.h"

typedef struct _TTF_Font TTF_Font;

namespace desktop {

class SdlSystem;

class FontLibrary {
  public:
    /// The one library (created on first use while someone holds it); nullptr when SDL_ttf is unusable.
    static std::shared_ptr<FontLibrary> shared();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    /// The file to draw a label's font with: the font file found through the engine's search paths,
    /// else the system fallback ("" when not even that exists).
    const std::string& resolve(const std::string& fontName);
    /// The font at a pixel size (1..512), or nullptr.
    TTF_Font* font(const std::string& path, int pixelSize);
    /// A font file's bytes, mapped once (empty when unreadable); they stay, unchanged, while the library
    /// lives.
    std::string_view fileBytes(const std::string& path);
    /// Held around opening and closing any face, on any thread: the faces share one font engine, which
    /// allows one at a time (drawing with faces of one's own needs no lock).
    static std::mutex& faceMutex();
    /// Opens `path` at `pixelSize` from its `bytes` (from the file itself when they are empty), holding
    /// faceMutex(); nullptr when it cannot.
    static TTF_Font* openFace(const std::string& path, std::string_view bytes, int pixelSize);
    /// Width and height in points of `text` (lines split at '\n') at `size`. Sizes measured with a font
    /// are kept (a bounded number), so a text measured again costs a look-up.
    engine::Size measure(const std::string& text, const std::string& fontName, float size);

    /// The system font used when a label's own font file does not exist.
    static const char* fallbackPath();

  private:
    FontLibrary() = default;
    std::shared_ptr<SdlSystem> system_;
    struct OpenFont {
        TTF_Font* font = nullptr;
        std::uint64_t lastUsed = 0;
    };
    std::map<std::pair<std::string, int>, OpenFont> fonts_;
    std::uint64_t uses_ = 0;
    /// A font file mapped into memory whole (read, where it cannot be mapped): faces read their glyphs
    /// from memory rather than through a seek and a read for each glyph, and only the pages of the
    /// glyphs drawn are ever read.
    struct File {
        void* mapped = nullptr;
        std::size_t size = 0;
        std::string read;
        std::string_view bytes() const {
            return mapped ? std::string_view(static_cast<const char*>(mapped), size) : std::string_view(read);
        }
    };
    /// By path. The destructor closes the faces before the files go.
    std::map<std::string, File> files_;
    std::map<std::string, std::string> resolved_;
    std::uint64_t resolvedFor_ = 0;  // the lookups' generation the resolutions were made under
    bool resolvedAny_ = false;
    /// Measured sizes in pixels at the rounded pixel size, by font file, pixel size and text.
    struct Measured {
        float widest, height;
    };
    std::unordered_map<std::string, Measured> measured_;
    std::vector<std::string> missingLogged_;
};

}  // namespace desktop
