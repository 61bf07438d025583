/*
 * Sizes and resolves the images behind sprites, reading image headers and atlas property lists
 * without decoding pixels. imagePixelSize() remembers header results by path and file stamp under
 * a mutex. SpriteFrameCache turns an atlas into named frames, adding them after the whole list has
 * parsed. A Sprite takes its image either from a file or from a cached frame, preferring the copy
 * with the language prefix, and sets its content size from the pixel size. An atlas must be added
 * before its frames can be found by name.
 */
#include "engine/Sprite.h"

#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <unordered_map>
#include <utility>

#include "Plist.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Platform.h"

namespace engine {

namespace fs = std::filesystem;

// ---------------------------------------------------------------- image headers

namespace {

// Each byte is widened to unsigned before the shift; a byte of 0x80 or more shifted by 24 as a
// plain int would reach the sign bit.
uint32_t be32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}
uint16_t be16(const unsigned char* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }

// The first 24 bytes are enough: an 8-byte signature, a 4-byte chunk length, the type "IHDR" at
// 12, the width at 16 and the height at 20. A shorter file, a zero side or one above 0x7fffffff
// gives no size.
std::optional<Size> pngSize(std::ifstream& in) {
    unsigned char h[24];
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return std::nullopt;
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!std::equal(sig, sig + 8, h) || std::string(reinterpret_cast<char*>(h + 12), 4) != "IHDR")
        return std::nullopt;
    const uint32_t w = be32(h + 16), ht = be32(h + 20);
    if (w == 0 || ht == 0 || w > 0x7fffffff || ht > 0x7fffffff) return std::nullopt;
    return Size(static_cast<float>(w), static_cast<float>(ht));
}

std::optional<Size> jpegSize(std::ifstream& in) {
    in.seekg(0);
    unsigned char b[2];
    if (!in.read(reinterpret_cast<char*>(b), 2) || b[0] != 0xFF || b[1] != 0xD8) return std::nullopt;
    // Walks the segments that precede the image data until a frame header gives the size. The
    // bound ends the walk in a file made of endless small segments.
    for (int guard = 0; guard < 100000; ++guard) {
        int c = in.get();
        if (c == EOF) return std::nullopt;
        if (c != 0xFF) return std::nullopt;
        int marker;
        // A marker may be preceded by any number of 0xFF fill bytes; the first other byte is the
        // marker code.
        do marker = in.get();
        while (marker == 0xFF);
        if (marker == EOF) return std::nullopt;
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // image data before any frame header
        unsigned char len[2];
        if (!in.read(reinterpret_cast<char*>(len), 2)) return std::nullopt;
        const uint16_t l = be16(len);
        // The length counts its own two bytes, so anything below 2 is malformed and would make the
        // skip below go backwards.
        if (l < 2) return std::nullopt;
        // Codes 0xC0 to 0xCF are frame headers except three: 0xC4 holds Huffman tables, 0xC8 is
        // reserved and 0xCC sets arithmetic coding.
        const bool sof =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (sof) {
            unsigned char f[5];
            // The five bytes are precision, height and width, in that order; with the two length
            // bytes they need a segment of at least 7.
            if (l < 7 || !in.read(reinterpret_cast<char*>(f), 5)) return std::nullopt;
            const uint16_t h = be16(f + 1), w = be16(f + 3);
            if (w == 0 || h == 0) return std::nullopt;
            return Size(w, h);
        }
        // Two of the l bytes are already read: a segment of length 16 has 14 left to skip.
        in.seekg(l - 2, std::ios::cur);
        if (!in) return std::nullopt;
    }
    return std::nullopt;
}

std::optional<Size> readImagePixelSize(const std::string& fullPath) {
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) return std::nullopt;
    if (auto s = pngSize(in)) return s;
    // A file shorter than 24 bytes leaves the stream failed, and jpegSize() could not seek or read
    // without this.
    in.clear();
    return jpegSize(in);
}

// A file as it stands on disk: a rewritten image reads afresh.
struct FileStamp {
    // Size and modification time in nanoseconds. The default of -1 bytes equals no real file.
    std::int64_t bytes = -1, modified = 0;
    bool operator==(const FileStamp& o) const { return bytes == o.bytes && modified == o.modified; }
};

std::optional<FileStamp> stampOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return FileStamp{static_cast<std::int64_t>(st.st_size),
                     static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

// Screens make many sprites of the same few images; a header is read once while the file stays.
// Decoders ask from their own threads too.
struct KnownSize {
    FileStamp stamp;
    // Empty when the header could not be read. That result is remembered too, so a bad file is not
    // opened again until its stamp changes.
    std::optional<Size> size;
};
constexpr std::size_t kMaxKnownSizes = 4096;
std::mutex g_knownSizesLock;
// The caller must hold g_knownSizesLock while it uses the map. The map is never destroyed, so
// threads still running at exit do not meet a dead object.
std::unordered_map<std::string, KnownSize>& knownSizes() {
    static auto* known = new std::unordered_map<std::string, KnownSize>();
    return *known;
}

}  // namespace

std::optional<Size> imagePixelSize(const std::string& fullPath) {
    // The stamp is taken before the header is read. If the file changes in between, the old stamp
    // is stored with the new size, the next call sees a mismatch and reads again.
    const std::optional<FileStamp> stamp = stampOf(fullPath);
    if (!stamp) return std::nullopt;
    {
        std::lock_guard<std::mutex> hold(g_knownSizesLock);
        const auto it = knownSizes().find(fullPath);
        if (it != knownSizes().end() && it->second.stamp == *stamp) return it->second.size;
    }
    // Read without the lock, so slow disk access does not hold up other threads. Two threads may
    // read the same header at once; both then store their result under the same key.
    std::optional<Size> size = readImagePixelSize(fullPath);
    // A file changed in the last moments could change again within the clock's grain and keep its
    // stamp: only what has stood still a while is kept.
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    // Two seconds is the wait. A file modified at 100.5 and asked for at 102.0 is newer than
    // 100.0, so its size is returned but not stored; at 102.6 the limit is 100.6 and it is stored.
    if (stamp->modified > static_cast<std::int64_t>(now.tv_sec - 2) * 1000000000 + now.tv_nsec) return size;
    std::lock_guard<std::mutex> hold(g_knownSizesLock);
    // A full map is emptied at once instead of dropping single entries; sizes still in use are
    // read again on demand.
    if (knownSizes().size() >= kMaxKnownSizes) knownSizes().clear();
    knownSizes()[fullPath] = KnownSize{*stamp, size};
    return size;
}

void forgetImagePixelSizes() {
    std::lock_guard<std::mutex> hold(g_knownSizesLock);
    knownSizes().clear();
}

// ---------------------------------------------------------------- sprite frames

SpriteFrameCache& SpriteFrameCache::instance() {
    static SpriteFrameCache* c = new SpriteFrameCache();
    return *c;
}

namespace {

// How many numbers "{{x,y},{w,h}}" or "{x,y}" holds; the first `max` of them go to `out`, in order.
std::size_t numbersIn(const std::string& s, double* out, std::size_t max) {
    std::size_t count = 0;
    const char* p = s.c_str();
    while (*p) {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
            char* end = nullptr;
            const double v = std::strtod(p, &end);
            // A lone sign or point is no number; stepping over it keeps the loop from standing
            // still.
            if (end == p) {
                ++p;
                continue;
            }
            if (count < max) out[count] = v;
            ++count;
            p = end;
        } else {
            ++p;
        }
    }
    return count;
}

bool readRect(const plist::Value* v, Rect& r) {
    if (!v || v->type != plist::Value::Type::String) return false;
    double n[4];
    // The origin may be negative but the size may not.
    if (numbersIn(v->text, n, 4) != 4 || n[2] < 0 || n[3] < 0) return false;
    r = Rect(float(n[0]), float(n[1]), float(n[2]), float(n[3]));
    return true;
}

bool readPair(const plist::Value* v, float& a, float& b) {
    if (!v || v->type != plist::Value::Type::String) return false;
    double n[2];
    if (numbersIn(v->text, n, 2) != 2) return false;
    a = float(n[0]);
    b = float(n[1]);
    return true;
}

bool readBool(const plist::Value* v) {
    if (!v) return false;
    if (v->type == plist::Value::Type::Bool) return v->boolean;
    if (v->isNumber()) return v->number() != 0;
    return false;
}

// ok is cleared on failure and never set, so several reads can share one flag that the caller
// starts as true.
float readNumber(const plist::Value* d, const char* key, bool& ok) {
    const plist::Value* v = d->find(key);
    if (!v || !v->isNumber()) {
        ok = false;
        return 0;
    }
    return static_cast<float>(v->number());
}

// One frame from its dict, in any of the property-list layouts (0: numeric keys; 1 and 2:
// frame/offset/rotated/sourceSize; 3: textureRect/spriteOffset/textureRotated/spriteSourceSize).
bool readFrame(const plist::Value& d, SpriteFrame& f) {
    if (d.type != plist::Value::Type::Dict) return false;
    if (const plist::Value* rect = d.findAny({"frame", "textureRect"})) {
        if (!readRect(rect, f.rect)) return false;
        f.rotated = readBool(d.findAny({"rotated", "textureRotated"}));
        if (const plist::Value* off = d.findAny({"offset", "spriteOffset"})) {
            if (!readPair(off, f.offset.x, f.offset.y)) return false;
        }
        // The frame's own size stands in when no source size is given.
        f.originalSize = f.rect.size;
        if (const plist::Value* src = d.findAny({"sourceSize", "spriteSourceSize"})) {
            if (!readPair(src, f.originalSize.width, f.originalSize.height)) return false;
        }
        return true;
    }
    bool ok = true;
    f.rect = Rect(readNumber(&d, "x", ok), readNumber(&d, "y", ok), readNumber(&d, "width", ok),
                  readNumber(&d, "height", ok));
    if (!ok) return false;
    // Offsets and original sizes are optional in the numeric layout. If either number of a pair is
    // missing, the whole pair falls back: no offset, or the size of the rect.
    bool extra = true;
    f.offset = {readNumber(&d, "offsetX", extra), readNumber(&d, "offsetY", extra)};
    if (!extra) f.offset = {};
    extra = true;
    f.originalSize = {std::abs(readNumber(&d, "originalWidth", extra)),
                      std::abs(readNumber(&d, "originalHeight", extra))};
    if (!extra) f.originalSize = f.rect.size;
    return true;
}

}  // namespace

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistName) {
    // Checked by the name given and, below, by the resolved path, so an atlas loaded under one of
    // them is not parsed again under the other.
    if (hasAtlas(plistName)) return true;
    const std::string full = Files::instance().fullPathForFilename(plistName);
    if (full.empty()) {
        log("SpriteFrameCache: atlas not found: %s", plistName.c_str());
        return false;
    }
    if (hasAtlas(full)) return true;
    const std::string text = Files::instance().getStringFromFile(full);
    std::string why;
    const auto root = plist::parse(text, &why);
    if (!root || root->type != plist::Value::Type::Dict) {
        log("SpriteFrameCache: %s is not a property list (%s)", plistName.c_str(),
            root ? "the top value is not a dict" : why.c_str());
        return false;
    }
    const plist::Value* frames = root->find("frames");
    if (!frames || frames->type != plist::Value::Type::Dict) {
        log("SpriteFrameCache: %s has no frames", plistName.c_str());
        return false;
    }
    std::string texture;
    if (const plist::Value* meta = root->find("metadata")) {
        if (const plist::Value* t = meta->findAny({"realTextureFileName", "textureFileName"}))
            if (t->type == plist::Value::Type::String) texture = t->text;
    }
    const fs::path plistPath(full);
    // Without a texture name in the metadata the image takes the list's own name: "ui/hud.plist"
    // gives "hud.png".
    if (texture.empty()) texture = plistPath.stem().string() + ".png";
    // The atlas image lives next to its property list; the search paths are the fall-back.
    std::string texturePath = (plistPath.parent_path() / texture).lexically_normal().string();
    std::error_code ec;
    if (!fs::is_regular_file(texturePath, ec)) {
        const std::string viaSearch = Files::instance().fullPathForFilename(texture);
        if (!viaSearch.empty())
            texturePath = viaSearch;
        else
            log("SpriteFrameCache: texture %s of %s not found", texture.c_str(), plistName.c_str());
    }
    // Parse everything first, so a malformed atlas adds nothing.
    std::vector<SpriteFrame> parsed;
    parsed.reserve(frames->dict.size());
    for (const auto& [name, dict] : frames->dict) {
        SpriteFrame f;
        f.name = name;
        f.textureFile = texturePath;
        if (!readFrame(dict, f)) {
            log("SpriteFrameCache: frame %s of %s is malformed", name.c_str(), plistName.c_str());
            return false;
        }
        // An index, not a reference: pushing the aliases may move the vector's storage. f itself
        // has been moved from and can no longer be copied.
        const std::size_t at = parsed.size();
        parsed.push_back(std::move(f));
        if (const plist::Value* aliases = dict.find("aliases")) {
            for (const plist::Value& a : aliases->array) {
                if (a.type != plist::Value::Type::String) continue;
                // An alias is a full copy of the frame under another name, so lookups need no
                // second step.
                SpriteFrame alias = parsed[at];
                alias.name = a.text;
                parsed.push_back(std::move(alias));
            }
        }
    }
    // The first atlas to name a frame keeps it.
    for (SpriteFrame& f : parsed) frames_.try_emplace(f.name, std::move(f));
    atlases_.push_back(plistName);
    textures_[plistName] = texturePath;
    // Both names lead to the same texture, so texturePathOf() and hasAtlas() answer for either.
    if (full != plistName) {
        atlases_.push_back(full);
        textures_[full] = texturePath;
    }
    return true;
}

std::string SpriteFrameCache::texturePathOf(const std::string& plist) const {
    auto it = textures_.find(plist);
    return it == textures_.end() ? std::string() : it->second;
}

// With the prefix "de_", "title.png" looks for "de_title.png" first and then for itself; a name
// that already starts with the prefix is looked up as it is. The pointer refers into frames_ and
// must not be used after removeAll().
const SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    if (!languagePrefix_.empty() && name.compare(0, languagePrefix_.size(), languagePrefix_) != 0) {
        auto own = frames_.find(languagePrefix_ + name);
        if (own != frames_.end()) return &own->second;
    }
    auto it = frames_.find(name);
    if (it == frames_.end()) {
        log("SpriteFrameCache: frame not found: %s", name.c_str());
        return nullptr;
    }
    return &it->second;
}

bool SpriteFrameCache::hasAtlas(const std::string& plistName) const {
    return std::find(atlases_.begin(), atlases_.end(), plistName) != atlases_.end();
}

// Sprites already showing a frame are not affected, since setSpriteFrame() copied it.
void SpriteFrameCache::removeAll() {
    frames_.clear();
    atlases_.clear();
    textures_.clear();
}

// ---------------------------------------------------------------- Sprite

namespace {

// Content size rule: a sprite measures its image's pixels divided by the content scale factor
// (768/h on a tablet, 640/h on a phone), so the same art spans the same share of any screen.
Size pointsFromPixels(Size px) {
    // With a factor of 2, an image of 100 by 60 pixels measures 50 by 30 points.
    const float f = Director::instance().getContentScaleFactor();
    return {px.width / f, px.height / f};
}

// Callers get either a fully set up sprite, already passed to autorelease(), or null; a sprite
// whose init fails is deleted here.
template <class Init>
Sprite* makeSprite(Init init) {
    auto* s = new Sprite();
    if (!init(s)) {
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}

}  // namespace

Sprite* Sprite::create(const std::string& file) {
    return makeSprite([&](Sprite* s) { return s->initWithFile(file); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    return makeSprite([&](Sprite* s) { return s->initWithSpriteFrameName(frameName); });
}

Sprite* Sprite::createEmpty() {
    return makeSprite([](Sprite* s) {
        s->setAnchorPoint({0.5f, 0.5f});
        return true;
    });
}

bool Sprite::initWithFile(const std::string& file) {
    setAnchorPoint({0.5f, 0.5f});
    return setTexture(file);
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName) {
    setAnchorPoint({0.5f, 0.5f});
    return setSpriteFrame(frameName);
}

// An unknown frame returns false before anything is changed, so the sprite keeps its present
// image. On success the file name is cleared: the image comes from a frame or a file, not both.
bool Sprite::setSpriteFrame(const std::string& frameName) {
    const SpriteFrame* f = SpriteFrameCache::instance().getSpriteFrameByName(frameName);
    if (!f) return false;
    frame_ = *f;
    frameName_ = frameName;
    fileName_.clear();
    texturePath_ = f->textureFile;
    // A trimmed frame keeps the untrimmed size, so swapping frames never shifts the layout.
    setContentSize(pointsFromPixels(f->originalSize));
    return true;
}

namespace {

// The player's language's copy of an image file (the language prefix before its file name, in the
// same folder), or "" when none ships or the name already carries the prefix.
std::string languageCopyOf(const std::string& file) {
    const std::string& prefix = SpriteFrameCache::instance().languagePrefix();
    if (prefix.empty()) return {};
    // The prefix goes after the last slash: "ui/title.png" with "de_" becomes "ui/de_title.png".
    // Without a slash, at is 0 and the prefix leads the whole name.
    const std::size_t slash = file.find_last_of('/');
    const std::size_t at = slash == std::string::npos ? 0 : slash + 1;
    if (file.compare(at, prefix.size(), prefix) == 0) return {};
    return Files::instance().fullPathForFilename(file.substr(0, at) + prefix + file.substr(at));
}

}  // namespace

// Finds and measures the image before changing any member, so a missing or unreadable file leaves
// the sprite as it was. fileName_ keeps the name as asked for, while texturePath_ holds the path
// found, which may be the language's copy.
bool Sprite::setTexture(const std::string& file) {
    std::string full = languageCopyOf(file);
    if (full.empty()) full = Files::instance().fullPathForFilename(file);
    if (full.empty()) {
        log("Sprite: image not found: %s", file.c_str());
        return false;
    }
    const auto px = imagePixelSize(full);
    if (!px) {
        log("Sprite: %s is not a readable PNG or JPEG", file.c_str());
        return false;
    }
    frame_.reset();
    frameName_.clear();
    fileName_ = file;
    texturePath_ = full;
    setContentSize(pointsFromPixels(*px));
    return true;
}

}  // namespace engine
