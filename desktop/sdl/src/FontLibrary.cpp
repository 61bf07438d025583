#include "FontLibrary.h"

#include <SDL2/SDL_ttf.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "SdlSystem.h"
#include "engine/Files.h"
#include "engine/Label.h"
#include "engine/Platform.h"

namespace desktop {

namespace {

// Opened faces are small but not free; sizes come and go with scale animations.
constexpr std::size_t kMaxOpenFonts = 48;

bool fileExists(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::vector<std::string> lookupState() {
    const auto& files = engine::Files::instance();
    std::vector<std::string> state = files.getSearchPaths();
    state.push_back(files.getResourceRoot());
    return state;
}

}  // namespace

const char* FontLibrary::fallbackPath() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"; }

std::shared_ptr<FontLibrary> FontLibrary::shared() {
    static std::weak_ptr<FontLibrary> current;
    if (auto live = current.lock()) return live;
    auto system = SdlSystem::acquire();
    if (!system) return nullptr;
    std::shared_ptr<FontLibrary> made(new FontLibrary());
    made->system_ = std::move(system);
    FontLibrary* raw = made.get();
    engine::Label::setMeasurer([raw](const std::string& text, const std::string& font, float size) {
        return raw->measure(text, font, size);
    });
    current = made;
    return made;
}

FontLibrary::~FontLibrary() {
    engine::Label::setMeasurer(nullptr);
    for (auto& [key, f] : fonts_) TTF_CloseFont(f);
}

const std::string& FontLibrary::resolve(const std::string& fontName) {
    auto state = lookupState();
    if (state != resolvedFor_) {
        resolved_.clear();
        resolvedFor_ = std::move(state);
    }
    auto it = resolved_.find(fontName);
    if (it != resolved_.end()) return it->second;
    std::string path =
        fontName.empty() ? std::string() : engine::Files::instance().fullPathForFilename(fontName);
    if (!fileExists(path)) {
        path = fileExists(fallbackPath()) ? fallbackPath() : "";
        if ((!fontName.empty() || path.empty()) &&
            std::find(missingLogged_.begin(), missingLogged_.end(), fontName) == missingLogged_.end()) {
            missingLogged_.push_back(fontName);
            engine::log("desktop: font \"%s\" not found, drawing with %s", fontName.c_str(),
                        path.empty() ? "nothing (no system font)" : path.c_str());
        }
    }
    return resolved_.emplace(fontName, std::move(path)).first->second;
}

TTF_Font* FontLibrary::font(const std::string& path, int pixelSize) {
    if (path.empty()) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, 512);
    auto key = std::make_pair(path, pixelSize);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    if (fonts_.size() >= kMaxOpenFonts) {
        for (auto& [k, f] : fonts_) TTF_CloseFont(f);
        fonts_.clear();
    }
    TTF_Font* f = TTF_OpenFont(path.c_str(), pixelSize);
    if (!f) {
        engine::log("desktop: cannot open font %s: %s", path.c_str(), TTF_GetError());
        return nullptr;
    }
    fonts_.emplace(key, f);
    return f;
}

engine::Size FontLibrary::measure(const std::string& text, const std::string& fontName, float size) {
    const int px = std::max(1, static_cast<int>(std::lround(size)));
    TTF_Font* f = font(resolve(fontName), px);
    int lines = 1;
    float widest = 0;
    std::string_view rest(text);
    while (true) {
        auto nl = rest.find('\n');
        std::string line(rest.substr(0, nl));
        int w = 0, h = 0;
        if (f && !line.empty() && TTF_SizeUTF8(f, line.c_str(), &w, &h) == 0) {
            widest = std::max(widest, static_cast<float>(w));
        } else if (!f) {
            widest = std::max(widest, 0.55f * size * static_cast<float>(line.size()));
        }
        if (nl == std::string_view::npos) break;
        rest.remove_prefix(nl + 1);
        ++lines;
    }
    const float lineHeight = f ? static_cast<float>(TTF_FontLineSkip(f)) : 1.2f * size;
    // Sizes in points: the glyphs were measured at the rounded pixel size.
    const float k = size / static_cast<float>(px);
    return {widest * k, lineHeight * static_cast<float>(lines) * k};
}

}  // namespace desktop
