#include "FontLibrary.h"

#include <SDL2/SDL_ttf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string_view>

#include "SdlSystem.h"
#include "engine/Files.h"
#include "engine/Label.h"
#include "engine/Platform.h"

namespace desktop {

namespace {

// An open face keeps its glyphs' images, about 100 KiB: the faces used least lately are closed. A
// screen's texts are measured and rendered once and kept, so a face is opened again only for a new text.
constexpr std::size_t kMaxOpenFonts = 12;
// Measured texts kept: every label of several screens, in every size a shrinking text passes through.
constexpr std::size_t kMaxMeasured = 8192;

bool fileExists(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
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
    {
        std::lock_guard<std::mutex> lock(faceMutex());
        for (auto& [key, f] : fonts_) TTF_CloseFont(f.font);
    }
    for (auto& [path, file] : files_)
        if (file.mapped) munmap(file.mapped, file.size);
}

std::mutex& FontLibrary::faceMutex() {
    static std::mutex* m = new std::mutex();
    return *m;
}

TTF_Font* FontLibrary::openFace(const std::string& path, std::string_view bytes, int pixelSize) {
    std::lock_guard<std::mutex> lock(faceMutex());
    TTF_Font* f =
        bytes.empty()
            ? TTF_OpenFont(path.c_str(), pixelSize)
            : TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, pixelSize);
    // Unhinted, as phones draw text: hinting (by the font's instructions or by the auto-hinter) fits each
    // glyph to the pixel grid anew at every size measured, a third of a table screen's build.
    if (f) TTF_SetFontHinting(f, TTF_HINTING_NONE);
    return f;
}

std::string_view FontLibrary::fileBytes(const std::string& path) {
    auto file = files_.find(path);
    if (file == files_.end()) {
        // Mapped, a font costs nothing until its glyphs are read; reading it whole cost a millisecond or
        // two of the frame that first drew with it.
        File f;
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat st {};
        if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
            void* m = mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
            if (m != MAP_FAILED) {
                f.mapped = m;
                f.size = static_cast<std::size_t>(st.st_size);
            }
        }
        if (fd >= 0) ::close(fd);
        if (!f.mapped) {
            std::ifstream in(path, std::ios::binary | std::ios::ate);
            const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
            if (size > 0) {
                f.read.resize(static_cast<std::size_t>(size));
                in.seekg(0);
                if (!in.read(f.read.data(), size)) f.read.clear();
            }
        }
        file = files_.emplace(path, std::move(f)).first;
    }
    return file->second.bytes();
}

const std::string& FontLibrary::resolve(const std::string& fontName) {
    const std::uint64_t generation = engine::Files::instance().lookupGeneration();
    if (!resolvedAny_ || generation != resolvedFor_) {
        resolved_.clear();
        resolvedFor_ = generation;
        resolvedAny_ = true;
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
    if (it != fonts_.end()) {
        it->second.lastUsed = ++uses_;
        return it->second.font;
    }
    if (fonts_.size() >= kMaxOpenFonts) {
        auto oldest = fonts_.begin();
        for (auto f = fonts_.begin(); f != fonts_.end(); ++f)
            if (f->second.lastUsed < oldest->second.lastUsed) oldest = f;
        std::lock_guard<std::mutex> lock(faceMutex());
        TTF_CloseFont(oldest->second.font);
        fonts_.erase(oldest);
    }
    // An open face keeps reading these bytes: they stay until the library goes.
    TTF_Font* f = openFace(path, fileBytes(path), pixelSize);
    if (!f) {
        engine::log("desktop: cannot open font %s: %s", path.c_str(), TTF_GetError());
        return nullptr;
    }
    fonts_.emplace(key, OpenFont{f, ++uses_});
    return f;
}

engine::Size FontLibrary::measure(const std::string& text, const std::string& fontName, float size) {
    const int px = std::max(1, static_cast<int>(std::lround(size)));
    const std::string& path = resolve(fontName);
    // Sizes in points: the glyphs were measured at the rounded pixel size.
    const float k = size / static_cast<float>(px);
    std::string key;
    if (!path.empty()) {
        key.reserve(path.size() + text.size() + 8);
        key.append(path).append(1, '\0').append(std::to_string(px)).append(1, '\0').append(text);
        auto hit = measured_.find(key);
        if (hit != measured_.end()) return {hit->second.widest * k, hit->second.height * k};
    }
    TTF_Font* f = font(path, px);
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
    const float height = lineHeight * static_cast<float>(lines);
    // Without a font the estimate is in points already and not worth keeping.
    if (f) {
        if (measured_.size() >= kMaxMeasured) measured_.clear();
        measured_.emplace(std::move(key), Measured{widest, height});
    }
    return {widest * k, height * k};
}

}  // namespace desktop
