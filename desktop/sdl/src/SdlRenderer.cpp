#include "desktop/SdlRenderer.h"

#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <system_error>
#include <thread>
#include <unordered_set>

#include "BackgroundWork.h"
#include "FontLibrary.h"
#include "ImageLoader.h"
#include "LargePages.h"
#include "Pixels.h"
#include "PluginOverlays.h"
#include "TextMaker.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Platform.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"

namespace desktop {

namespace {

// Unused images and texts are looked for this often (frames); a scene change also triggers it.
constexpr uint64_t kCollectEveryFrames = 120;
// Images not drawn lately (the cards between rounds) stay this long, up to this many bytes in all, so a
// table does not decode them again every round.
constexpr uint64_t kSpareImageFrames = 3600;
constexpr std::size_t kSpareImageBytes = 8u << 20;
// Turned and scaled copies not drawn this frame stay this long, up to this many bytes in all.
constexpr uint64_t kSpareCopyFrames = 120;
constexpr std::size_t kSpareCopyBytes = 4u << 20;
// Frames cut from packed sheets not drawn this frame stay this long, up to this many bytes in all: an
// animation moves on to its next frame, and a loop comes back to the same few.
constexpr uint64_t kSpareFrameFrames = 120;
constexpr std::size_t kSpareFrameBytes = 4u << 20;
// The scenes are looked over for images to decode ahead this often (frames), and whenever one changes.
constexpr uint64_t kPrepareEveryFrames = 15;
// The first half of a fade prepares the incoming scene's first frame: each frame up to this long from its
// start (the texts it renders take it past that by up to a text), asking for copies of at most this many
// target areas (made in the background).
constexpr std::chrono::microseconds kWarmBudget{1500};
constexpr double kWarmTargets = 0.6;
// Texts of at least this many bytes (a paragraph, which takes milliseconds to render) are rendered for
// the warm-up on a thread of their own.
constexpr std::size_t kThreadTextBytes = 60;
// A window's first frames show at once what is decoded and the rest as its workers finish it, at most
// this many frames.
constexpr uint64_t kLaunchFrames = 120;
// and each of those frames makes copies, texts and cuts up to this long from its start.
constexpr std::chrono::microseconds kLaunchBudget{1000};
// A copy's rows are made in parts of about this many pixels, shared among threads.
constexpr long kCopyPartPixels = 1L << 15;
// A copy's corners may miss whole pixels by this much and still be drawn as a plain 1:1 copy.
constexpr float kPlainCopySlack = 0.02f;
// A frame whose changed area exceeds this share of the target is repainted whole.
constexpr double kWholeFrameShare = 0.6;
// Two changed rects are painted as one when their union wastes no more than this share.
constexpr double kMergeSlack = 1.3;

float effectiveScale(const engine::AffineTransform& t) { return std::sqrt(std::fabs(t.a * t.d - t.b * t.c)); }

SDL_Color tint(engine::Color3B c, float opacity) {
    return {c.r, c.g, c.b, static_cast<Uint8>(std::lround(std::clamp(opacity, 0.f, 1.f) * 255.f))};
}

int ttfAlign(engine::HAlign h) {
    switch (h) {
        case engine::HAlign::Center:
            return TTF_WRAPPED_ALIGN_CENTER;
        case engine::HAlign::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
        case engine::HAlign::Left:
            break;
    }
    return TTF_WRAPPED_ALIGN_LEFT;
}

/// Threads decoding images ahead: enough to have a screen's images ready during its fade, leaving a core
/// to the frame.
int loaderThreads() {
    const unsigned cores = std::thread::hardware_concurrency();
    return static_cast<int>(std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 4u));
}

/// Threads sharing a frame's work with the main thread: one a core but the main thread's, up to eight in
/// all (the frame's work comes in parts of a few rows, so more would mostly wait).
int frameThreads() {
    // Asked once: the system reads its list of cores from a file each time.
    static const int threads = [] {
        const unsigned cores = std::thread::hardware_concurrency();
        return static_cast<int>(std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 7u));
    }();
    return threads;
}

// Work on at least this many pixels (a turned or scaled copy, a repainted area) is split into bands of
// rows done on several threads; each pixel comes out as it would done whole.
constexpr long kBandedPixels = 1L << 17;
constexpr int kBandsAThread = 4;

/// Threads kept for a frame's work in parallel (copies, repaints), so no frame starts threads of its own.
/// One caller at a time; the caller works too.
class FrameThreads {
  public:
    static FrameThreads& shared() {
        // Kept to the end of the process: its threads wait on it until then.
        static FrameThreads* threads = new FrameThreads(frameThreads());
        return *threads;
    }
    /// Runs `work(i)` for every i in [0, n), on these threads and the caller's; returns when all are done.
    void run(std::size_t n, const std::function<void(std::size_t)>& work) {
        std::lock_guard<std::mutex> one(caller_);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            work_ = &work;
            n_ = n;
            next_ = 0;
            ++round_;
        }
        wake_.notify_all();
        for (std::size_t i; (i = next_.fetch_add(1)) < n;) work(i);
        // Only the threads that joined are waited for: on a busy machine a thread can take milliseconds
        // to wake, and one that wakes after the round is closed finds no work.
        std::unique_lock<std::mutex> lock(mutex_);
        done_.wait(lock, [&] { return inside_ == 0; });
        work_ = nullptr;
    }
    bool empty() const { return threads_.empty(); }

  private:
    explicit FrameThreads(int count) {
        for (int t = 0; t < count; ++t) {
            try {
                threads_.emplace_back([this] { serve(); });
            } catch (const std::system_error&) {
                break;
            }
        }
    }
    void serve() {
        uint64_t seen = 0;
        for (;;) {
            const std::function<void(std::size_t)>* work = nullptr;
            std::size_t n = 0;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                wake_.wait(lock, [&] { return round_ != seen; });
                seen = round_;
                if (!work_) continue;
                work = work_;
                n = n_;
                ++inside_;
            }
            for (std::size_t i; (i = next_.fetch_add(1)) < n;) (*work)(i);
            std::lock_guard<std::mutex> lock(mutex_);
            if (--inside_ == 0) done_.notify_one();
        }
    }

    std::mutex caller_, mutex_;
    std::condition_variable wake_, done_;
    std::vector<std::thread> threads_;
    const std::function<void(std::size_t)>* work_ = nullptr;
    std::size_t n_ = 0, inside_ = 0;
    std::atomic<std::size_t> next_{0};
    uint64_t round_ = 0;
};

/// Runs `work(i)` for every i in [0, n), on several threads when the work is worth them (`pixels`).
void inParallel(std::size_t n, long pixelCount, const std::function<void(std::size_t)>& work) {
    if (n == 0) return;
    if (n == 1 || pixelCount < kBandedPixels || FrameThreads::shared().empty()) {
        for (std::size_t i = 0; i < n; ++i) work(i);
        return;
    }
    FrameThreads::shared().run(n, work);
}

/// Runs `work(firstRow, endRow)` over the rows [0, rows) of `width` pixels, in bands on several threads
/// when there are enough pixels.
void inBands(int width, int rows, const std::function<void(int, int)>& work) {
    const long pixelCount = static_cast<long>(width) * rows;
    // A few bands a thread: a thread the system sets aside while it holds one holds up the frame for
    // that band alone.
    const int bands = pixelCount >= kBandedPixels ? std::min(kBandsAThread * (frameThreads() + 1), rows) : 1;
    if (bands <= 1) return work(0, rows);
    const int per = (rows + bands - 1) / bands;
    inParallel(static_cast<std::size_t>(bands), pixelCount, [&](std::size_t b) {
        const int first = static_cast<int>(b) * per, end = std::min(rows, first + per);
        if (first < end) work(first, end);
    });
}

/// The images of every sprite under `n`, shown or not, each as a sheet when drawn as an atlas frame, and
/// whether a node that shows now draws it (those are decoded first).
void collectImages(const engine::Node* n, bool shown, std::map<std::pair<std::string, bool>, bool>& out) {
    if (!n) return;
    shown = shown && n->isVisible() && n->getOpacity() > 0;
    if (auto* s = dynamic_cast<const engine::Sprite*>(n); s && !s->getTexturePath().empty()) {
        bool& wanted = out[{s->getTexturePath(), s->getSpriteFrame() != nullptr}];
        wanted = wanted || shown;
    }
    for (const std::string& sheet : n->getExpectedSheets())
        if (!sheet.empty()) out.emplace(std::make_pair(sheet, true), false);
    for (const engine::Node* c : n->getChildren()) collectImages(c, shown, out);
}

void collectPaths(const engine::Node* n, std::set<std::string>& out) {
    if (!n) return;
    if (auto* s = dynamic_cast<const engine::Sprite*>(n); s && !s->getTexturePath().empty())
        out.insert(s->getTexturePath());
    out.insert(n->getExpectedSheets().begin(), n->getExpectedSheets().end());
    for (const engine::Node* c : n->getChildren()) collectPaths(c, out);
}

/// Copies the rows [firstRow, endRow) of `from` into `to`, of the same size (their rows may be apart by
/// different pitches).
void copyPixels(SDL_Surface* to, const SDL_Surface* from, int firstRow, int endRow) {
    const int h = std::min({to->h, from->h, endRow});
    const auto bytes = static_cast<std::size_t>(std::min(to->w, from->w)) * 4;
    for (int y = std::max(firstRow, 0); y < h; ++y)
        std::memcpy(static_cast<Uint8*>(to->pixels) + static_cast<std::ptrdiff_t>(y) * to->pitch,
                    static_cast<const Uint8*>(from->pixels) + static_cast<std::ptrdiff_t>(y) * from->pitch,
                    bytes);
}

/// A w x h surface of the frame's kind whose pixels are not cleared, for the copies and cuts the frame's
/// threads make (they write every pixel): the page faults of a fresh block are then taken there, a band
/// a thread, not all on the main thread while it clears the block. One thread alone fills a surface
/// `byOneThread` best in large pages: a fault a large page, where small pages take one each 4 KiB.
SDL_Surface* unclearedSurface(int w, int h, bool byOneThread = false) {
    const std::size_t bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
    void* pixels = byOneThread ? mallocFilledWhole(bytes) : mallocFilledByThreads(bytes);
    if (!pixels) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
        SDL_free(pixels);
        return nullptr;
    }
    // The surface owns its pixels: SDL_FreeSurface gives them back with SDL_free.
    s->flags &= ~static_cast<Uint32>(SDL_PREALLOC);
    return s;
}

SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect r{};
    if (!SDL_IntersectRect(&a, &b, &r)) r = {a.x, a.y, 0, 0};
    return r;
}

bool contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

long area(const SDL_Rect& r) { return static_cast<long>(r.w) * r.h; }

bool sameRect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

float quantised(float v) { return std::round(v * 4096.f) / 4096.f; }

std::size_t mix(std::size_t h, std::size_t v) {
    return h ^ (v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
}

template <class Map>
std::size_t pixelBytes(const Map& cache) {
    std::size_t bytes = 0;
    for (const auto& [key, t] : cache)
        if (t.pixels) bytes += static_cast<std::size_t>(t.width) * static_cast<std::size_t>(t.height) * 4;
    return bytes;
}

/// Lets go of the textures of `cache` not drawn this frame beyond `budget` bytes or `maxAge` frames, the
/// least recently drawn first, but for those a queued copy still writes or reads (`queued`): their
/// surfaces go to `freed`, for the caller to free.
template <class Map>
void dropOld(Map& cache, uint64_t frame, uint64_t maxAge, std::size_t budget,
             const std::unordered_set<const void*>& queued, std::vector<SDL_Surface*>& freed) {
    std::vector<std::pair<uint64_t, typename Map::iterator>> byAge;
    for (auto it = cache.begin(); it != cache.end(); ++it) byAge.emplace_back(it->second.lastUsed, it);
    std::sort(byAge.begin(), byAge.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::size_t kept = 0;
    for (const auto& [lastUsed, it] : byAge) {
        const std::size_t bytes =
            static_cast<std::size_t>(it->second.width) * static_cast<std::size_t>(it->second.height) * 4;
        // One still being made (a part a frame, during a fade) stays until it is.
        if (lastUsed == frame || it->second.pending || queued.count(&it->second) > 0 ||
            (frame - lastUsed < maxAge && kept + bytes <= budget)) {
            kept += bytes;
            continue;
        }
        freed.push_back(it->second.pixels);
        cache.erase(it);
    }
}

/// The image path a frame's key begins with.
std::string pathOfFrame(const std::string& key) { return key.substr(0, key.find('\x1f')); }

std::size_t hashOf(const SDL_Rect& r) {
    std::size_t h = std::hash<int>()(r.x);
    h = mix(h, std::hash<int>()(r.y));
    h = mix(h, std::hash<int>()(r.w));
    return mix(h, std::hash<int>()(r.h));
}

}  // namespace

/// A copy made at the frame's end of its sprite: resampled from `source` through `mapping`, and its
/// opaque blocks looked at when `lookOpaque` (only those of large copies hide much of what is under them).
struct SdlRenderer::CopyJob {
    const Tex* copy = nullptr;
    const SDL_Surface* source = nullptr;
    pixels::Mapping mapping{};
    bool resample = true;  // false: the copy is made; only its opaque blocks are looked at
    bool lookOpaque = false;
    const Tex* from = nullptr;  // the texture `source` belongs to
    int nextRow = 0;            // the rows before it are made, or handed over
    bool handed = false;        // its rows are being made by the background threads
    // A frame cut from a packed sheet instead (made before the copies, which may be made of it).
    const pixels::PackedImage* sheet = nullptr;
    SDL_Rect cut{};

    bool isCut() const { return sheet != nullptr; }
    /// The end of the part of rows made together that begins at nextRow: whole tiles of the sheet for a
    /// cut, so no tile is unpacked twice.
    int partEnd() const {
        constexpr int kTile = pixels::PackedImage::kTile;
        if (isCut()) return std::min(height(), nextRow + kTile - (cut.y + nextRow) % kTile);
        return std::min(height(), nextRow + static_cast<int>(std::max<long>(1, kCopyPartPixels / width())));
    }
    /// Makes the rows [first, end) of it.
    void make(int first, int end) const {
        if (isCut())
            sheet->cutInto(cut, copy->pixels, first, end);
        else
            pixels::resample(copy->pixels, source, mapping, first, end);
    }
    bool isResample() const { return resample && !sheet; }
    int width() const { return isCut() ? cut.w : copy->width; }
    int height() const { return isCut() ? cut.h : copy->height; }
    /// Pixels still to be made (none for a look at opaque blocks).
    long pixelsLeft() const {
        return isCut() || isResample() ? static_cast<long>(height() - nextRow) * width() : 0;
    }
};

// What the walk down one tree carries besides transform and opacity.
struct SdlRenderer::Walk {
    std::vector<SDL_Rect> clips;
};

bool SdlRenderer::Item::operator==(const Item& o) const {
    return id == o.id && sameRect(src, o.src) && sameRect(dst, o.dst) && sameRect(clip, o.clip) &&
           color.r == o.color.r && color.g == o.color.g && color.b == o.color.b && color.a == o.color.a &&
           blend == o.blend;
}

bool SdlRenderer::Item::opaqueOver(const SDL_Rect& r) const {
    if (!solid) return false;
    if (!pixels) return true;
    return opaqueBlocks &&
           pixels::isOpaque(*opaqueBlocks, pixels->w, {r.x - dst.x + src.x, r.y - dst.y + src.y, r.w, r.h});
}

bool SdlRenderer::CopyKey::operator==(const CopyKey& o) const {
    return source == o.source && originX == o.originX && originY == o.originY &&
           std::memcmp(uv, o.uv, sizeof uv) == 0 && std::memcmp(quad, o.quad, sizeof quad) == 0 &&
           std::memcmp(linear, o.linear, sizeof linear) == 0;
}

std::size_t SdlRenderer::CopyKeyHash::operator()(const CopyKey& k) const {
    std::size_t h = std::hash<uint64_t>()(k.source);
    for (float v : k.uv) h = mix(h, std::hash<float>()(v));
    for (float v : k.quad) h = mix(h, std::hash<float>()(v));
    for (float v : k.linear) h = mix(h, std::hash<float>()(v));
    h = mix(h, std::hash<int>()(k.originX));
    return mix(h, std::hash<int>()(k.originY));
}

SdlRenderer::SdlRenderer(SDL_Renderer* window)
    : window_(window),
      launching_(true),
      fonts_(FontLibrary::shared()),
      loader_(std::make_unique<ImageLoader>(loaderThreads())) {}

SdlRenderer::SdlRenderer(SDL_Surface* canvas)
    : frame_(canvas),
      fonts_(FontLibrary::shared()),
      loader_(std::make_unique<ImageLoader>(loaderThreads())) {}

SdlRenderer::SdlRenderer(SDL_Window* window, int width, int height)
    : surfaceWindow_(window),
      logicalW_(std::max(width, 1)),
      logicalH_(std::max(height, 1)),
      launching_(true),
      fonts_(FontLibrary::shared()),
      loader_(std::make_unique<ImageLoader>(loaderThreads())) {}

SdlRenderer::~SdlRenderer() {
    background_.reset();
    for (SDL_Surface* s : dropped_) SDL_FreeSurface(s);
    loader_.reset();
    for (auto* cache : {&images_, &texts_})
        for (auto& [key, t] : *cache) SDL_FreeSurface(t.pixels);
    for (auto& [key, t] : copies_) SDL_FreeSurface(t.pixels);
    for (auto& [key, t] : frames_) SDL_FreeSurface(t.pixels);
    if (window_ || (surfaceWindow_ && !frameIsWindow_)) SDL_FreeSurface(frame_);
    if (frameTexture_) SDL_DestroyTexture(frameTexture_);
    if (fadeScene_) SDL_FreeSurface(fadeScene_);
}

const SDL_Surface* SdlRenderer::frame() const {
    // A window's surface is remade when the window is resized: the frame painted in the old one is gone.
    if (frameIsWindow_ && SDL_GetWindowSurface(surfaceWindow_) != frame_) return nullptr;
    return frame_;
}

void SdlRenderer::setPluginOverlaysEnabled(bool enabled) {
    if (enabled && !overlays_) overlays_ = std::make_unique<PluginOverlays>();
    if (!enabled) overlays_.reset();
}

bool SdlRenderer::isOverlayActive() const { return overlays_ && overlays_->active(); }

bool SdlRenderer::clickOverlay() { return overlays_ && overlays_->click(); }

std::size_t SdlRenderer::cachedImageCount() const { return images_.size(); }
std::size_t SdlRenderer::cachedTextCount() const { return texts_.size(); }
std::size_t SdlRenderer::preparedImageCount() const { return loader_->readyCount(); }
void SdlRenderer::finishPreparing() { loader_->finish(); }

void SdlRenderer::prepareImages(const engine::Director& director) {
    const engine::Scene* scenes[2] = {director.getRunningScene(), director.getIncomingScene()};
    if (scenes[0] == preparedFor_[0] && scenes[1] == preparedFor_[1] &&
        frameCount_ - lastPrepare_ < kPrepareEveryFrames)
        return;
    preparedFor_[0] = scenes[0];
    preparedFor_[1] = scenes[1];
    lastPrepare_ = frameCount_;
    std::map<std::pair<std::string, bool>, bool> wanted;
    for (const engine::Scene* scene : scenes) collectImages(scene, true, wanted);
    std::vector<std::pair<std::string, bool>> images;
    // What shows now is queued before what is hidden, so a frame that needs it waits the least.
    for (bool shownPass : {true, false})
        for (const auto& [image, shown] : wanted) {
            const auto& [path, sheet] = image;
            if (shown != shownPass || images_.count(path) > 0 || sheets_.count(path) > 0) continue;
            images.push_back(image);
        }
    loader_->want(images);
}

std::size_t SdlRenderer::textureBytes() const {
    std::size_t bytes = pixelBytes(images_) + pixelBytes(texts_) + pixelBytes(copies_) + pixelBytes(frames_) +
                        loader_->readyBytes();
    for (const auto& [path, sheet] : sheets_) bytes += sheet.packed->bytes();
    const std::size_t frameBytes =
        static_cast<std::size_t>(targetW_) * static_cast<std::size_t>(targetH_) * 4;
    // A window's frame is kept twice: composed in memory and as the window renderer's texture.
    if (window_ && frame_) bytes += 2 * frameBytes;
    if (surfaceWindow_ && frame_) bytes += frameBytes;
    if (fadeScene_) bytes += frameBytes;
    return bytes;
}

void SdlRenderer::updateTarget(const engine::Director& director) {
    int w = 0, h = 0;
    if (window_) {
        SDL_RenderGetLogicalSize(window_, &w, &h);
        if (w <= 0 || h <= 0) SDL_GetRendererOutputSize(window_, &w, &h);
    } else if (surfaceWindow_) {
        w = logicalW_;
        h = logicalH_;
    } else {
        w = frame_->w;
        h = frame_->h;
    }
    w = std::max(w, 1);
    h = std::max(h, 1);
    if (w != targetW_ || h != targetH_) {
        runCopyJobs();
        // Cut copies and a window's kept frame belong to the old size.
        for (auto& [key, t] : copies_) SDL_FreeSurface(t.pixels);
        copies_.clear();
        if (fadeScene_) SDL_FreeSurface(fadeScene_);
        fadeScene_ = nullptr;
        fadeShown_.clear();
        if (window_) {
            SDL_FreeSurface(frame_);
            if (frameTexture_) SDL_DestroyTexture(frameTexture_);
            frameTexture_ = nullptr;
            frame_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
            if (window_)
                frameTexture_ =
                    SDL_CreateTexture(window_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
            if (!frame_ || (window_ && !frameTexture_))
                engine::log("desktop: no frame of %dx%d: %s", w, h, SDL_GetError());
            if (frame_) SDL_SetSurfaceBlendMode(frame_, SDL_BLENDMODE_NONE);
        }
        invalid_ = true;
    }
    if (surfaceWindow_) {
        // The frame is painted straight into the window's surface when that is the frame's size and
        // kind, so it is neither kept twice nor copied to be shown; else (a resized window) it has its own.
        SDL_Surface* ws = SDL_GetWindowSurface(surfaceWindow_);
        const bool direct = ws && ws->w == w && ws->h == h && ws->format->BytesPerPixel == 4 &&
                            ws->format->Rmask == 0x00ff0000 && ws->format->Gmask == 0x0000ff00 &&
                            ws->format->Bmask == 0x000000ff;
        if (direct && (frame_ != ws || !frameIsWindow_)) {
            if (!frameIsWindow_) SDL_FreeSurface(frame_);
            frame_ = ws;
            frameIsWindow_ = true;
            invalid_ = true;
            unshownWhole_ = true;
        } else if (!direct && (frameIsWindow_ || !frame_ || frame_->w != w || frame_->h != h)) {
            if (!frameIsWindow_) SDL_FreeSurface(frame_);
            frame_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
            frameIsWindow_ = false;
            if (frame_)
                SDL_SetSurfaceBlendMode(frame_, SDL_BLENDMODE_NONE);
            else
                engine::log("desktop: no frame of %dx%d: %s", w, h, SDL_GetError());
            invalid_ = true;
            unshownWhole_ = true;
        }
    }
    targetW_ = w;
    targetH_ = h;
    const engine::Size visible = director.getVisibleSize();
    pxPerPointX_ = visible.width > 0 ? static_cast<float>(targetW_) / visible.width : 1.f;
    pxPerPointY_ = visible.height > 0 ? static_cast<float>(targetH_) / visible.height : 1.f;
}

engine::Vec2 SdlRenderer::targetToWorld(float x, float y, const engine::Director& director) {
    updateTarget(director);
    // A window's surface shows the frame inside bars when their shapes differ; a renderer maps its own.
    if (surfaceWindow_) {
        if (const SDL_Surface* ws = SDL_GetWindowSurface(surfaceWindow_)) {
            const SDL_Rect r = shownRect(ws);
            x = (x - static_cast<float>(r.x)) * static_cast<float>(targetW_) / static_cast<float>(r.w);
            y = (y - static_cast<float>(r.y)) * static_cast<float>(targetH_) / static_cast<float>(r.h);
        }
    }
    return {x / pxPerPointX_, (static_cast<float>(targetH_) - y) / pxPerPointY_};
}

void SdlRenderer::drawFrame(const engine::Director& director) {
    const auto started = std::chrono::steady_clock::now();
    ++frameCount_;
    skipped_ = false;
    launchDeadline_ = started + kLaunchBudget;
    changed_ = false;
    quads_ = 0;
    painted_ = 0;
    copied_ = 0;
    updateTarget(director);
    prepareImages(director);
    items_.clear();
    textsDrawn_.clear();

    engine::Scene* running = director.getRunningScene();
    engine::Scene* incoming = director.getIncomingScene();
    engine::Scene* drawn = running;
    int black = -1;
    if (incoming) {
        // Fade through black: the old scene darkens over the first half, the new one brightens over the
        // second.
        const float p = std::clamp(director.getTransitionProgress(), 0.f, 1.f);
        const bool firstHalf = p < 0.5f;
        drawn = firstHalf ? running : incoming;
        const float b = firstHalf ? p * 2.f : (1.f - p) * 2.f;
        black = static_cast<int>(std::lround(std::clamp(b, 0.f, 1.f) * 255.f));
    }
    // Once a fade shows the new scene, the old one is never drawn again: what only it shows goes before
    // the new scene's copies are made, so the two are never held at once.
    const bool sceneChanged = drawn != lastScene_;
    if (sceneChanged) collect(director, false, drawn);
    // What the warm-up left to make for the incoming scene waits for the next warm-up, unless this frame
    // draws some of it.
    const std::size_t earlierJobs = copyJobs_.size();
    drawsPending_ = false;
    addTree(drawn, director);
    const std::size_t sceneItems = items_.size();
    if (overlays_) overlays_->draw(*this);
    runCopyJobs(drawsPending_ ? 0 : earlierJobs);

    if (frame_ && black >= 0 && items_.size() == sceneItems && darkensAsShown()) {
        // A window's frame keeps the scene; it is darkened as it is shown.
        const std::vector<SDL_Rect> areas = paintInto(frame_, shown_, invalid_);
        invalid_ = false;
        if (black != fadeBlack_) {
            frameChanged({SDL_Rect{0, 0, targetW_, targetH_}});
            changed_ = true;
        } else if (!areas.empty()) {
            frameChanged(areas);
            changed_ = true;
        }
        fadeBlack_ = black;
    } else if (frame_ && black >= 0 && items_.size() == sceneItems) {
        // The scene is kept composed apart, so a frame of the fade costs one pass of darkening.
        paintFade(static_cast<Uint8>(black));
    } else {
        if (black > 0) {
            // Under an overlay the black lies between the scene and the overlay.
            fillRect({0, 0, static_cast<float>(targetW_), static_cast<float>(targetH_)},
                     {0, 0, 0, static_cast<Uint8>(black)});
            std::rotate(items_.begin() + static_cast<std::ptrdiff_t>(sceneItems), items_.end() - 1,
                        items_.end());
        }
        if (fadeBlack_ > 0 && !fadeScene_ && frame_) {
            // Back from a fade on a window: shown again undarkened.
            frameChanged({SDL_Rect{0, 0, targetW_, targetH_}});
            changed_ = true;
        }
        if (fadeScene_ && frame_) {
            // Back from a fade: the frame is the scene again, as it was kept.
            copyPixels(frame_, fadeScene_, 0, targetH_);
            shown_.swap(fadeShown_);
            frameChanged({SDL_Rect{0, 0, targetW_, targetH_}});
            changed_ = true;
        }
        // Unmapping a frame that every frame thread wrote in costs the frame 2 ms: it goes with the
        // copies the frame let go of.
        if (fadeScene_) dropped_.push_back(fadeScene_);
        fadeScene_ = nullptr;
        fadeShown_.clear();
        fadeBlack_ = -1;
        if (frame_) {
            const std::vector<SDL_Rect> areas = paintInto(frame_, shown_, invalid_);
            invalid_ = false;
            frameChanged(areas);
            changed_ = changed_ || !areas.empty();
        }
    }

    if (sceneChanged) {
        // The old scene's copies: only those this frame drew stay; texts made ahead and not drawn go.
        dropOld(copies_, frameCount_, 1, 0, queuedTextures(), dropped_);
        if (texter_) texter_->clear();
    }
    // The frame a fade begins in also built the new scene: it makes nothing ahead.
    const bool fadeBegins = incoming && incoming != lastIncoming_;
    if (incoming && !fadeBegins && incoming != sparedFor_) {
        // The frame after a fade began: what neither scene shows goes, before the new scene's copies are
        // made, so the spares of the old scene and the new scene are not held at once.
        sparedFor_ = incoming;
        collect(director, false);
        dropOld(copies_, frameCount_, 1, 0, queuedTextures(), dropped_);
        dropOld(frames_, frameCount_, 1, 0, queuedTextures(), dropped_);
    } else if (incoming && !fadeBegins && frame_ && drawn == running) {
        // While the old scene darkens, what the new one's first frame draws is made ahead, a part a frame.
        warm(incoming, director, started + kWarmBudget);
    }
    lastIncoming_ = incoming;
    if (!incoming) sparedFor_ = nullptr;
    labelPx_.swap(labelPxNext_);
    labelPxNext_.clear();
    // The launch is over once a frame drew everything, or another scene came.
    if (launching_ && (!skipped_ || (sceneChanged && lastScene_) || frameCount_ >= kLaunchFrames))
        launching_ = false;
    // The background threads start once the launch is drawn, not in the first frame of the first fade,
    // which has its own work.
    else if (!launching_ && !background_)
        background_ = std::make_unique<BackgroundWork>(frameThreads());
    dropOldCopies();
    dropOldFrames();
    if (!sceneChanged && frameCount_ - lastCollect_ >= kCollectEveryFrames &&
        !(background_ && background_->busy()))
        collect(director, true);
    freeDropped();
    lastScene_ = drawn;
}

void SdlRenderer::freeDropped() {
    if (dropped_.empty() && !trimWhenFreed_) return;
    const auto freeAll = [](const std::vector<SDL_Surface*>& surfaces, bool trim) {
        for (SDL_Surface* s : surfaces) SDL_FreeSurface(s);
#if defined(__GLIBC__)
        if (trim) malloc_trim(0);
#endif
    };
    // Freeing a scene's copies gives megabytes back to the system, which takes it a millisecond or two:
    // the background threads do it when they are idle.
    if (background_ && !background_->busy()) {
        BackgroundWork::Steps steps{
            {[surfaces = dropped_, trim = trimWhenFreed_, freeAll] { freeAll(surfaces, trim); }}};
        if (background_->tryStart(steps)) {
            dropped_.clear();
            trimWhenFreed_ = false;
            return;
        }
    }
    // Busy threads: the surfaces go now, and the heap's free pages wait for a frame the threads are idle
    // in (giving them back takes milliseconds). With no threads yet, both go now.
    const bool trimNow = trimWhenFreed_ && !background_;
    freeAll(dropped_, trimNow);
    dropped_.clear();
    if (trimNow) trimWhenFreed_ = false;
}

void SdlRenderer::dropOldCopies() {
    // A turn or scale that changes makes new copies; a pulse or swing comes back to the same ones, so
    // copies drawn lately stay, the most recent first, within a budget.
    dropOld(copies_, frameCount_, kSpareCopyFrames, kSpareCopyBytes, queuedTextures(), dropped_);
}

void SdlRenderer::dropOldFrames() {
    dropOld(frames_, frameCount_, kSpareFrameFrames, kSpareFrameBytes, queuedTextures(), dropped_);
}

SDL_Rect SdlRenderer::shownRect(const SDL_Surface* ws) const {
    if (ws->w == targetW_ && ws->h == targetH_) return {0, 0, targetW_, targetH_};
    // As a renderer's logical size shows it: as large as fits, centred.
    const double k = std::min(static_cast<double>(ws->w) / targetW_, static_cast<double>(ws->h) / targetH_);
    const int w = std::max(1, static_cast<int>(targetW_ * k)),
              h = std::max(1, static_cast<int>(targetH_ * k));
    return {(ws->w - w) / 2, (ws->h - h) / 2, w, h};
}

void SdlRenderer::frameChanged(const std::vector<SDL_Rect>& areas) {
    if (window_ && frameTexture_)
        for (const SDL_Rect& a : areas)
            SDL_UpdateTexture(frameTexture_, &a,
                              static_cast<const Uint8*>(frame_->pixels) +
                                  static_cast<std::ptrdiff_t>(a.y) * frame_->pitch +
                                  static_cast<std::ptrdiff_t>(a.x) * 4,
                              frame_->pitch);
    if (surfaceWindow_ && !unshownWhole_) unshown_.insert(unshown_.end(), areas.begin(), areas.end());
}

void SdlRenderer::paintFade(Uint8 black) {
    const SDL_Rect whole{0, 0, targetW_, targetH_};
    // The fade's copies and darkening are a few tenths of a millisecond on this thread alone, where
    // waking the frame's threads for them can cost a millisecond on a busy machine.
    if (!fadeScene_) {
        fadeScene_ = unclearedSurface(targetW_, targetH_, true);
        if (!fadeScene_) {
            engine::log("desktop: no room to keep the scene during a fade: %s", SDL_GetError());
            return;
        }
        // What the frame holds is what was shown; the first frame of the fade repaints what differs.
        copyPixels(fadeScene_, frame_, 0, targetH_);
        fadeShown_ = shown_;
        fadeBlack_ = -1;
    }
    const std::vector<SDL_Rect> areas = paintInto(fadeScene_, fadeShown_, invalid_);
    invalid_ = false;
    const SDL_Color colour{0, 0, 0, black};
    if (black != fadeBlack_) {
        pixels::fillOver(frame_, fadeScene_, colour);
        painted_ += area(whole);
        frameChanged({whole});
        changed_ = true;
    } else if (!areas.empty()) {
        for (const SDL_Rect& a : areas) {
            pixels::compose(frame_, a, fadeScene_, a, a.x, a.y, {255, 255, 255, 255}, pixels::Blend::Replace);
            pixels::fill(frame_, a, a, colour);
        }
        frameChanged(areas);
        changed_ = true;
    }
    fadeBlack_ = black;
}

void SdlRenderer::showFrame(bool whole) {
    if (surfaceWindow_) {
        SDL_Surface* ws = frame_ ? SDL_GetWindowSurface(surfaceWindow_) : nullptr;
        if (!ws) return;
        if (frameIsWindow_) {
            if (ws != frame_) {
                // The window remade its surface (resized) since the frame was painted in it: the next
                // frame is painted anew.
                frame_ = nullptr;
                frameIsWindow_ = false;
                invalid_ = true;
                return;
            }
            std::vector<SDL_Rect> rects = unshown_;
            long total = 0;
            for (const SDL_Rect& r : unshown_) total += area(r);
            const SDL_Rect all{0, 0, targetW_, targetH_};
            if (whole || unshownWhole_ ||
                static_cast<double>(total) > kWholeFrameShare * static_cast<double>(area(all)))
                rects = {all};
            if (!rects.empty())
                SDL_UpdateWindowSurfaceRects(surfaceWindow_, rects.data(), static_cast<int>(rects.size()));
            unshown_.clear();
            unshownWhole_ = false;
            return;
        }
        const SDL_Rect shown = shownRect(ws);
        const SDL_Rect all{0, 0, targetW_, targetH_};
        // During a fade the window shows the frame darkened.
        const Uint8 black = static_cast<Uint8>(std::clamp(fadeBlack_, 0, 255));
        const Uint8 kept = static_cast<Uint8>(255 - black);
        SDL_SetSurfaceColorMod(frame_, kept, kept, kept);
        if (shown.x != 0 || shown.y != 0 || shown.w != targetW_ || shown.h != targetH_) {
            SDL_FillRect(ws, nullptr, SDL_MapRGB(ws->format, 0, 0, 0));
            SDL_Rect to = shown;
            SDL_BlitScaled(frame_, nullptr, ws, &to);
            SDL_UpdateWindowSurface(surfaceWindow_);
        } else {
            std::vector<SDL_Rect> rects;
            long total = 0;
            for (const SDL_Rect& r : unshown_) total += area(r);
            if (whole || unshownWhole_ ||
                static_cast<double>(total) > kWholeFrameShare * static_cast<double>(area(all)))
                rects = {all};
            else
                rects = unshown_;
            const bool same = ws->format->BytesPerPixel == 4 && ws->format->Rmask == 0x00ff0000 &&
                              ws->format->Gmask == 0x0000ff00 && ws->format->Bmask == 0x000000ff;
            if (same && black > 0 && SDL_LockSurface(ws) == 0) {
                pixels::fillOver(ws, frame_, {0, 0, 0, black});
                SDL_UnlockSurface(ws);
                rects = {all};
            } else if (same && SDL_LockSurface(ws) == 0) {
                for (const SDL_Rect& r : rects)
                    for (int y = r.y; y < r.y + r.h; ++y)
                        std::memcpy(static_cast<Uint8*>(ws->pixels) +
                                        static_cast<std::ptrdiff_t>(y) * ws->pitch +
                                        static_cast<std::ptrdiff_t>(r.x) * 4,
                                    static_cast<const Uint8*>(frame_->pixels) +
                                        static_cast<std::ptrdiff_t>(y) * frame_->pitch +
                                        static_cast<std::ptrdiff_t>(r.x) * 4,
                                    static_cast<std::size_t>(r.w) * 4);
                SDL_UnlockSurface(ws);
            } else {
                for (SDL_Rect r : rects) {
                    SDL_Rect to = r;
                    SDL_BlitSurface(frame_, &r, ws, &to);
                }
            }
            if (!rects.empty())
                SDL_UpdateWindowSurfaceRects(surfaceWindow_, rects.data(), static_cast<int>(rects.size()));
        }
        SDL_SetSurfaceColorMod(frame_, 255, 255, 255);
        unshown_.clear();
        unshownWhole_ = false;
        return;
    }
    if (!window_ || !frameTexture_) return;
    SDL_RenderSetClipRect(window_, nullptr);
    SDL_SetRenderDrawBlendMode(window_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(window_, 0, 0, 0, 255);
    SDL_RenderClear(window_);
    SDL_SetTextureBlendMode(frameTexture_, SDL_BLENDMODE_NONE);
    const Uint8 kept = static_cast<Uint8>(255 - std::clamp(fadeBlack_, 0, 255));
    SDL_SetTextureColorMod(frameTexture_, kept, kept, kept);
    SDL_RenderCopy(window_, frameTexture_, nullptr, nullptr);
}

void SdlRenderer::collectUnused(const engine::Director& director) { collect(director, false, nullptr); }

void SdlRenderer::collect(const engine::Director& director, bool keepSpares, const engine::Node* only) {
    // Nothing a copy still being made reads from goes before it is made.
    runCopyJobs();
    lastCollect_ = frameCount_;
    std::set<std::string> used;
    if (only) {
        collectPaths(only, used);
    } else {
        collectPaths(director.getRunningScene(), used);
        collectPaths(director.getIncomingScene(), used);
    }
    // Images drawn lately stay. The others (the cards between rounds, a hidden panel's pictures) stay
    // within a budget, the most recently drawn first; those no scene uses go at once unless asked to wait.
    std::vector<std::map<std::string, Tex>::iterator> spare;
    for (auto it = images_.begin(); it != images_.end();) {
        const bool referenced = used.count(it->first) > 0;
        if (!keepSpares && !referenced) {
            SDL_FreeSurface(it->second.pixels);
            it = images_.erase(it);
            continue;
        }
        if (frameCount_ - it->second.lastUsed >= kCollectEveryFrames &&
            (referenced || frameCount_ - it->second.lastUsed < kSpareImageFrames))
            spare.push_back(it);
        else if (!referenced && frameCount_ - it->second.lastUsed >= kSpareImageFrames) {
            SDL_FreeSurface(it->second.pixels);
            it = images_.erase(it);
            continue;
        }
        ++it;
    }
    std::sort(spare.begin(), spare.end(),
              [](auto a, auto b) { return a->second.lastUsed > b->second.lastUsed; });
    std::size_t kept = 0;
    for (auto it : spare) {
        const std::size_t bytes =
            static_cast<std::size_t>(it->second.width) * static_cast<std::size_t>(it->second.height) * 4;
        if (kept + bytes <= kSpareImageBytes) {
            kept += bytes;
            continue;
        }
        SDL_FreeSurface(it->second.pixels);
        images_.erase(it);
    }
    for (auto it = sheets_.begin(); it != sheets_.end();) {
        const bool referenced = used.count(it->first) > 0;
        if ((!keepSpares && !referenced) || frameCount_ - it->second.lastUsed >= kSpareImageFrames)
            it = sheets_.erase(it);
        else
            ++it;
    }
    if (!keepSpares)
        for (auto it = frames_.begin(); it != frames_.end();) {
            if (used.count(pathOfFrame(it->first)) > 0) {
                ++it;
                continue;
            }
            SDL_FreeSurface(it->second.pixels);
            it = frames_.erase(it);
        }
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frameCount_ - it->second.lastUsed < kCollectEveryFrames) {
            ++it;
            continue;
        }
        SDL_FreeSurface(it->second.pixels);
        it = texts_.erase(it);
    }
    // What the old scene's smaller blocks (packed tiles, texts) leave free inside the heap goes back to the
    // system too, not only what lies at its top: with the frame's other frees, as it takes milliseconds.
    if (!keepSpares) trimWhenFreed_ = true;
}

// ---- the frame's rectangles

void SdlRenderer::addTree(engine::Node* root, const engine::Director& director) {
    if (!root) return;
    if (targetW_ == 0) updateTarget(director);
    // Engine space is y up in points; the target is y down in pixels.
    engine::AffineTransform toTarget;
    toTarget.a = pxPerPointX_;
    toTarget.d = -pxPerPointY_;
    toTarget.ty = static_cast<float>(targetH_);
    Walk walk;
    visit(root, toTarget, 1.f, walk);
}

void SdlRenderer::visit(engine::Node* node, const engine::AffineTransform& parent, float parentOpacity,
                        Walk& walk) {
    if (!node->isVisible()) return;
    const float opacity = parentOpacity * static_cast<float>(node->getOpacity()) / 255.f;
    // Opacity multiplies down the tree: below a fully transparent node nothing shows, and nothing need
    // be loaded (a table's hidden titles keep their atlas sheets out of memory until they fade in).
    if (tint({}, opacity).a == 0) return;
    const engine::AffineTransform world = parent.concat(node->nodeToParentTransform());

    bool clipped = false;
    if (auto* sv = dynamic_cast<const engine::ScrollView*>(node); sv && sv->isClippingEnabled()) {
        const engine::Size cs = sv->getContentSize();
        const engine::Vec2 corners[4] = {world.apply({0, 0}), world.apply({cs.width, 0}),
                                         world.apply({0, cs.height}), world.apply({cs.width, cs.height})};
        float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
        for (const auto& c : corners) {
            x0 = std::min(x0, c.x);
            x1 = std::max(x1, c.x);
            y0 = std::min(y0, c.y);
            y1 = std::max(y1, c.y);
        }
        const int ix = static_cast<int>(std::floor(x0)), iy = static_cast<int>(std::floor(y0));
        const SDL_Rect r{ix, iy, static_cast<int>(std::ceil(x1)) - ix, static_cast<int>(std::ceil(y1)) - iy};
        walk.clips.push_back(walk.clips.empty() ? r : intersect(walk.clips.back(), r));
        clipped = true;
    }

    // Children are kept in z-order; a negative z draws under its parent.
    const auto& children = node->getChildren();
    std::vector<engine::Node*> sorted;
    const std::vector<engine::Node*>* order = &children;
    auto byZ = [](const engine::Node* a, const engine::Node* b) {
        return a->getLocalZOrder() < b->getLocalZOrder();
    };
    if (!std::is_sorted(children.begin(), children.end(), byZ)) {
        sorted = children;
        std::stable_sort(sorted.begin(), sorted.end(), byZ);
        order = &sorted;
    }
    std::size_t i = 0;
    for (; i < order->size() && (*order)[i]->getLocalZOrder() < 0; ++i)
        visit((*order)[i], world, opacity, walk);
    if (auto* s = dynamic_cast<const engine::Sprite*>(node)) {
        addSprite(s, world, opacity, walk);
    } else if (auto* l = dynamic_cast<const engine::Label*>(node)) {
        addLabel(l, world, opacity, walk);
    }
    for (; i < order->size(); ++i) visit((*order)[i], world, opacity, walk);

    if (clipped) walk.clips.pop_back();
}

void SdlRenderer::addItem(Item item, const SDL_Rect* clip) {
    const SDL_Rect screen{0, 0, targetW_, targetH_};
    SDL_Rect shown{};
    if (!SDL_IntersectRect(&item.dst, &screen, &shown)) return;
    if (clip && !SDL_IntersectRect(&shown, clip, &shown)) return;
    item.clip = shown;
    items_.push_back(item);
}

void SdlRenderer::addQuad(const Tex& tex, const engine::AffineTransform& world, const float quad[4],
                          const float uv[8], SDL_Color color, bool additive, Walk& walk) {
    if (color.a == 0) return;
    ++quads_;
    Item item;
    item.color = color;
    item.blend = additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    const SDL_Rect* clip = walk.clips.empty() ? nullptr : &walk.clips.back();

    // quad: x0, y0, x1, y1 in node space (y up); corners top-left, top-right, bottom-right, bottom-left,
    // as uv lists them.
    const engine::Vec2 p[4] = {world.apply({quad[0], quad[3]}), world.apply({quad[2], quad[3]}),
                               world.apply({quad[2], quad[1]}), world.apply({quad[0], quad[1]})};
    const float u0 = uv[0], v0 = uv[1], u1 = uv[4], v1 = uv[5];
    const bool upright = uv[6] == u0 && uv[3] == v0 && uv[2] == u1 && uv[7] == v1 && u1 > u0 && v1 > v0 &&
                         u0 == std::floor(u0) && v0 == std::floor(v0) && u1 == std::floor(u1) &&
                         v1 == std::floor(v1);
    if (upright) {
        const float w = u1 - u0, h = v1 - v0;
        auto near = [](engine::Vec2 a, float x, float y) {
            return std::fabs(a.x - x) <= kPlainCopySlack && std::fabs(a.y - y) <= kPlainCopySlack;
        };
        if (near(p[1], p[0].x + w, p[0].y) && near(p[2], p[0].x + w, p[0].y + h) &&
            near(p[3], p[0].x, p[0].y + h)) {
            // Shown at its own size: a plain copy of the texture's rect.
            item.pixels = tex.pixels;
            item.id = tex.id;
            item.src = {static_cast<int>(u0), static_cast<int>(v0), static_cast<int>(w), static_cast<int>(h)};
            item.dst = {static_cast<int>(std::lround(p[0].x)), static_cast<int>(std::lround(p[0].y)),
                        item.src.w, item.src.h};
            item.solid = !additive && color.a == 255;
            if (tex.pending && !warming_) drawsPending_ = true;
            if (!tex.opaqueLooked && tex.pending) {
                CopyJob job;
                job.copy = &tex;
                job.resample = false;
                job.lookOpaque = true;
                copyJobs_.push_back(job);
                tex.opaqueLooked = true;
            } else if (!tex.opaqueLooked) {
                tex.opaqueBlocks = pixels::opaqueBlocks(tex.pixels);
                tex.opaqueLooked = true;
            }
            item.opaqueBlocks = &tex.opaqueBlocks;
            addItem(item, clip);
            return;
        }
    }
    // Turned, scaled or mirrored: a copy made at that turn and scale, kept while it is drawn.
    SDL_Rect dst{};
    const Tex* copy = preparedCopy(tex, world, quad, uv, dst);
    if (!copy) return;
    item.pixels = copy->pixels;
    item.id = copy->id;
    item.src = {0, 0, copy->width, copy->height};
    item.dst = dst;
    item.solid = !additive && color.a == 255;
    item.opaqueBlocks = &copy->opaqueBlocks;
    addItem(item, clip);
}

const SdlRenderer::Tex* SdlRenderer::preparedCopy(const Tex& source, const engine::AffineTransform& world,
                                                  const float quad[4], const float uv[8], SDL_Rect& dst) {
    CopyKey key{};
    key.source = source.id;
    std::copy(uv, uv + 8, key.uv);
    std::copy(quad, quad + 4, key.quad);
    float linear[4] = {quantised(world.a), quantised(world.b), quantised(world.c), quantised(world.d)};
    if (linear[1] == 0 && linear[2] == 0) {
        // Upright and scaled: shown a whole number of pixels wide and high, as it is placed on whole pixels,
        // so a pulse or a zoom meets the same few copies again.
        const float w = std::fabs(linear[0] * (quad[2] - quad[0])),
                    h = std::fabs(linear[3] * (quad[3] - quad[1]));
        if (w >= 1 && h >= 1) {
            linear[0] *= std::round(w) / w;
            linear[3] *= std::round(h) / h;
        }
    }
    std::copy(linear, linear + 4, key.linear);

    // The turned and scaled corners around the node's origin; the copy is their bounding box, placed on
    // whole pixels.
    const engine::Vec2 corners[4] = {
        {quad[0], quad[3]}, {quad[2], quad[3]}, {quad[2], quad[1]}, {quad[0], quad[1]}};
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const engine::Vec2& c : corners) {
        const float x = linear[0] * c.x + linear[2] * c.y, y = linear[1] * c.x + linear[3] * c.y;
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
    if (!(x1 - x0 < 1e6f && y1 - y0 < 1e6f)) return nullptr;
    const int ox = static_cast<int>(std::lround(world.tx)), oy = static_cast<int>(std::lround(world.ty));
    const int bx = static_cast<int>(std::floor(x0)), by = static_cast<int>(std::floor(y0));
    const SDL_Rect whole{ox + bx, oy + by, static_cast<int>(std::ceil(x1)) - bx,
                         static_cast<int>(std::ceil(y1)) - by};
    const SDL_Rect screen{0, 0, targetW_, targetH_};
    SDL_Rect part{};
    if (whole.w <= 0 || whole.h <= 0 || !SDL_IntersectRect(&whole, &screen, &part)) return nullptr;
    // A copy larger than the target keeps only what shows, so it belongs to its place; a smaller one is
    // made whole, so it serves wherever it moves (a card flying in from off the table).
    const bool cut = area(whole) > area(screen) && !sameRect(part, whole);
    if (!cut) part = whole;
    key.originX = cut ? ox : 0;
    key.originY = cut ? oy : 0;
    dst = part;

    auto found = copies_.find(key);
    // Only large copies can hide much of what is under them, and only those drawn again are worth the look
    // (a zoom makes a new one every frame).
    const bool large = area(part) * 16 >= static_cast<long>(targetW_) * targetH_;
    if (!warming_ && source.pending) drawsPending_ = true;
    if (found != copies_.end()) {
        Tex& copy = found->second;
        if (!warming_ && copy.pending) drawsPending_ = true;
        if (large && copy.lastUsed != frameCount_ && !copy.opaqueLooked && !copy.pending) {
            CopyJob job;
            job.copy = &copy;
            job.resample = false;
            job.lookOpaque = true;
            copy.opaqueLooked = true;
            copyJobs_.push_back(job);
        }
        copy.lastUsed = frameCount_;
        return &copy;
    }
    if (spent()) return nullptr;
    Tex copy;
    copy.pixels = unclearedSurface(part.w, part.h);
    if (!copy.pixels) return nullptr;
    copy.width = part.w;
    copy.height = part.h;
    copy.id = nextId_++;
    copy.lastUsed = frameCount_;
    copied_ += area(part);

    // The copy's pixel (x, y) is the target's (part.x + x, part.y + y); the node's point q lands at
    // linear * q + (ox, oy). Inverting that gives the quad's own coordinates, and from them the texel.
    const float det = linear[0] * linear[3] - linear[1] * linear[2];
    if (std::fabs(det) < 1e-12f) {
        SDL_FreeSurface(copy.pixels);
        return nullptr;
    }
    const float ia = linear[3] / det, ib = -linear[1] / det, ic = -linear[2] / det, id = linear[0] / det;
    const float offX = static_cast<float>(part.x - ox), offY = static_cast<float>(part.y - oy);
    // The node point under a copy pixel (x, y): q = inverse(linear) * (x + offX, y + offY).
    const float qx0 = ia * offX + ic * offY, qy0 = ib * offX + id * offY;
    // Quad coordinates: s runs left to right over quad[0]..quad[2], t top to bottom over quad[3]..quad[1].
    const float qw = quad[2] - quad[0], qh = quad[3] - quad[1];
    pixels::Mapping m{};
    m.s0 = (qx0 - quad[0]) / qw;
    m.sx = ia / qw;
    m.sy = ic / qw;
    m.t0 = (quad[3] - qy0) / qh;
    m.tx = -ib / qh;
    m.ty = -id / qh;
    // Texel from (s, t): the corners' uv are top-left, top-right, bottom-right, bottom-left.
    const float dus = uv[2] - uv[0], dut = uv[6] - uv[0], dvs = uv[3] - uv[1], dvt = uv[7] - uv[1];
    m.u0 = uv[0] + dus * m.s0 + dut * m.t0;
    m.ux = dus * m.sx + dut * m.tx;
    m.uy = dus * m.sy + dut * m.ty;
    m.v0 = uv[1] + dvs * m.s0 + dvt * m.t0;
    m.vx = dvs * m.sx + dvt * m.tx;
    m.vy = dvs * m.sy + dvt * m.ty;
    const float uMin = std::min({uv[0], uv[2], uv[4], uv[6]}), uMax = std::max({uv[0], uv[2], uv[4], uv[6]});
    const float vMin = std::min({uv[1], uv[3], uv[5], uv[7]}), vMax = std::max({uv[1], uv[3], uv[5], uv[7]});
    m.texels.x = std::clamp(static_cast<int>(std::floor(uMin)), 0, source.width - 1);
    m.texels.y = std::clamp(static_cast<int>(std::floor(vMin)), 0, source.height - 1);
    m.texels.w = std::clamp(static_cast<int>(std::ceil(uMax)), m.texels.x + 1, source.width) - m.texels.x;
    m.texels.h = std::clamp(static_cast<int>(std::ceil(vMax)), m.texels.y + 1, source.height) - m.texels.y;
    copy.pending = true;
    Tex* made = &copies_.emplace(key, std::move(copy)).first->second;
    CopyJob job;
    job.copy = made;
    job.source = source.pixels;
    job.from = &source;
    job.mapping = m;
    // A copy cut to the target (a background larger than the screen) is drawn again for certain; the
    // warm-up's copies are made to be drawn again.
    job.lookOpaque = large && (cut || warming_);
    copyJobs_.push_back(job);
    if (warming_) warmPixels_ += area(part);
    return made;
}

void SdlRenderer::runCopyJobs(std::size_t firstJob) {
    // Every job of the queue is looked at: those handed over are waited for first.
    if (firstJob == 0) finishHandedCopies();
    if (copyJobs_.size() <= firstJob) return;
    // Every copy is made in parts of rows; parts of all copies are shared among the threads.
    struct Part {
        CopyJob* job;
        int first, end;
    };
    const auto run = [&](bool cuts) {
        std::vector<Part> parts;
        long pixelCount = 0;
        for (std::size_t j = firstJob; j < copyJobs_.size(); ++j) {
            CopyJob& job = copyJobs_[j];
            // A copy of a frame still being cut waits for it.
            if (!(cuts ? job.isCut() : job.isResample()) || (!cuts && job.from && job.from->pending))
                continue;
            while (job.nextRow < job.height()) {
                const int end = job.partEnd();
                parts.push_back({&job, job.nextRow, end});
                pixelCount += static_cast<long>(end - job.nextRow) * std::max(job.width(), 1);
                job.nextRow = end;
            }
        }
        inParallel(parts.size(), pixelCount,
                   [&](std::size_t i) { parts[i].job->make(parts[i].first, parts[i].end); });
        for (std::size_t j = firstJob; j < copyJobs_.size(); ++j) {
            CopyJob& job = copyJobs_[j];
            if ((cuts ? job.isCut() : job.isResample()) && !job.handed && job.pixelsLeft() == 0)
                job.copy->pending = false;
        }
    };
    run(true);
    run(false);
    lookAtMadeCopies();
}

std::unordered_set<const void*> SdlRenderer::queuedTextures() const {
    std::unordered_set<const void*> queued;
    for (const CopyJob& job : copyJobs_) {
        queued.insert(job.copy);
        if (job.from) queued.insert(job.from);
    }
    return queued;
}

void SdlRenderer::lookAtMadeCopies() {
    // Copies made whole are looked at for opaque blocks and leave the queue.
    std::vector<const CopyJob*> looks;
    long lookPixels = 0;
    for (const CopyJob& job : copyJobs_)
        if (job.lookOpaque && !job.copy->pending) {
            looks.push_back(&job);
            lookPixels += static_cast<long>(job.copy->width) * job.copy->height;
        }
    inParallel(looks.size(), lookPixels, [&](std::size_t i) {
        const Tex& copy = *looks[i]->copy;
        copy.opaqueBlocks = pixels::opaqueBlocks(copy.pixels);
        copy.opaqueLooked = true;
    });
    copyJobs_.erase(std::remove_if(copyJobs_.begin(), copyJobs_.end(),
                                   [](const CopyJob& job) { return !job.copy->pending; }),
                    copyJobs_.end());
}

void SdlRenderer::handOverCopies() {
    if (!background_) background_ = std::make_unique<BackgroundWork>(frameThreads());
    if (background_->busy()) return;
    finishHandedCopies();
    // Cuts first, then the copies (some made of those cuts), then the looks at the large copies' opaque
    // blocks. Each task holds what it reads and writes itself: the queue moves as frames go on.
    BackgroundWork::Steps steps(3);
    std::vector<CopyJob*> handing;
    for (CopyJob& job : copyJobs_) {
        if (job.handed || !(job.isCut() || job.isResample())) continue;
        std::vector<BackgroundWork::Task>& step = steps[job.isCut() ? 0 : 1];
        for (CopyJob part = job; part.nextRow < part.height(); part.nextRow = part.partEnd())
            step.push_back(
                [made = job, first = part.nextRow, end = part.partEnd()] { made.make(first, end); });
        if (job.lookOpaque)
            steps[2].push_back(
                [copy = job.copy] { copy->opaqueBlocks = pixels::opaqueBlocks(copy->pixels); });
        handing.push_back(&job);
    }
    // Those the threads could not take now are handed by the next frame.
    if (!background_->tryStart(steps)) return;
    for (CopyJob* job : handing) {
        job->nextRow = job->height();
        job->handed = true;
        // Not looked at again: its blocks are written once, before it can be drawn.
        if (job->lookOpaque) job->copy->opaqueLooked = true;
    }
}

void SdlRenderer::finishHandedCopies() {
    if (!background_) return;
    background_->wait();
    for (CopyJob& job : copyJobs_)
        if (job.handed) job.copy->pending = false;
    copyJobs_.erase(
        std::remove_if(copyJobs_.begin(), copyJobs_.end(), [](const CopyJob& job) { return job.handed; }),
        copyJobs_.end());
}

bool SdlRenderer::spent() {
    // The warm-up asks for copies up to twice what it makes a frame: the rest is made in the next.
    if (warming_)
        return static_cast<double>(warmPixels_) >
                   2 * kWarmTargets * static_cast<double>(targetW_) * static_cast<double>(targetH_) ||
               std::chrono::steady_clock::now() >= warmDeadline_;
    if (launching_ && std::chrono::steady_clock::now() >= launchDeadline_) {
        skipped_ = true;
        return true;
    }
    return false;
}

void SdlRenderer::warm(engine::Scene* scene, const engine::Director& director,
                       std::chrono::steady_clock::time_point deadline) {
    if (!scene || std::chrono::steady_clock::now() >= deadline) return;
    const int quads = quads_;
    items_.clear();
    textsDrawn_.clear();
    warming_ = true;
    warmDeadline_ = deadline;
    // What earlier frames asked for and is not made yet counts against what this one may ask.
    warmPixels_ = 0;
    for (const CopyJob& job : copyJobs_) warmPixels_ += job.pixelsLeft();
    addTree(scene, director);
    warming_ = false;
    // The copies are made while the frames go on; copies made earlier are looked at now rather than
    // kept queued (and so kept) until the new scene shows.
    handOverCopies();
    lookAtMadeCopies();
    items_.clear();
    textsDrawn_.clear();
    quads_ = quads;
}

void SdlRenderer::addSprite(const engine::Sprite* s, const engine::AffineTransform& world, float opacity,
                            Walk& walk) {
    // Where the image drawn from begins in the texture the frame names.
    float originX = 0, originY = 0;
    const std::string& path = s->getTexturePath();
    if (path.empty()) return;
    const engine::Size cs = s->getContentSize();
    if (cs.width <= 0 || cs.height <= 0) return;
    const engine::SpriteFrame* frame = s->getSpriteFrame();
    if (skipsUndecoded() && frame && sheets_.count(path) == 0 && images_.count(path) == 0 &&
        !loader_->isReady(path, true)) {
        skipped_ = true;
        return;
    }
    const pixels::PackedImage* sheet = frame ? packedSheet(path) : nullptr;
    const Tex* img = nullptr;
    if (sheet) {
        // The frame's own pixels, cut out of the packed sheet: its rect is the whole of that image.
        const SDL_Rect whole{0, 0, sheet->width(), sheet->height()};
        const float sw = frame->rotated ? frame->rect.size.height : frame->rect.size.width;
        const float sh = frame->rotated ? frame->rect.size.width : frame->rect.size.height;
        const int x0 = static_cast<int>(frame->rect.origin.x), y0 = static_cast<int>(frame->rect.origin.y);
        const SDL_Rect stored{x0, y0, static_cast<int>(std::ceil(frame->rect.origin.x + sw)) - x0,
                              static_cast<int>(std::ceil(frame->rect.origin.y + sh)) - y0};
        SDL_Rect r{};
        if (!SDL_IntersectRect(&stored, &whole, &r)) return;
        img = frameImage(path, *sheet, r);
        originX = static_cast<float>(r.x);
        originY = static_cast<float>(r.y);
    } else {
        img = image(path);
    }
    if (!img) return;

    float quad[4];
    float rx = 0, ry = 0, w = static_cast<float>(img->width), h = static_cast<float>(img->height);
    bool rotated = false;
    if (const engine::SpriteFrame* f = frame) {
        rotated = f->rotated;
        rx = f->rect.origin.x - originX;
        ry = f->rect.origin.y - originY;
        // The frame's size is the sprite's upright size; a rotated frame occupies h x w of the texture.
        w = f->rect.size.width;
        h = f->rect.size.height;
        const float ow = f->originalSize.width > 0 ? f->originalSize.width : w;
        const float oh = f->originalSize.height > 0 ? f->originalSize.height : h;
        const float kx = cs.width / ow, ky = cs.height / oh;
        const float x0 = ((ow - w) / 2 + f->offset.x) * kx, y0 = ((oh - h) / 2 + f->offset.y) * ky;
        quad[0] = x0;
        quad[1] = y0;
        quad[2] = x0 + w * kx;
        quad[3] = y0 + h * ky;
    } else {
        quad[0] = 0;
        quad[1] = 0;
        quad[2] = cs.width;
        quad[3] = cs.height;
    }
    // Image coordinates (y down) of the corners top-left, top-right, bottom-right, bottom-left.
    float u[4] = {0, w, w, 0}, v[4] = {0, 0, h, h};
    if (s->isFlippedX())
        for (float& x : u) x = w - x;
    if (s->isFlippedY())
        for (float& y : v) y = h - y;
    float uv[8];
    for (int k = 0; k < 4; ++k) {
        if (rotated) {
            // Stored turned 90 degrees clockwise: upright (u, v) sits at (h - v, u) in the texture.
            uv[2 * k] = rx + h - v[k];
            uv[2 * k + 1] = ry + u[k];
        } else {
            uv[2 * k] = rx + u[k];
            uv[2 * k + 1] = ry + v[k];
        }
    }
    addQuad(*img, world, quad, uv, tint(s->getColor(), opacity), s->isAdditiveBlend(), walk);
}

void SdlRenderer::addLabel(const engine::Label* l, const engine::AffineTransform& world, float opacity,
                           Walk& walk) {
    const std::string& str = l->getString();
    if (str.empty() || !fonts_) return;
    // A label's first lines and its font at a new size cost measuring: a warm-up whose time is spent
    // leaves them to the next (texts stay cached long enough not to need touching).
    if (warming_ && spent()) return;
    const float scale = effectiveScale(world);
    if (scale <= 0.f) return;
    // Rendered at the size it shows on the target, so scaled labels stay sharp.
    const int px = std::clamp(static_cast<int>(std::lround(l->getFontSize() * scale)), 1, 512);
    int drawnPx = px;
    if (window_ || surfaceWindow_) {
        // A label growing or shrinking (a panel zooming in) would be rendered anew at every size it
        // passes: while its size changes it is drawn scaled from its text at the screen's own scale.
        const int base = std::clamp(
            static_cast<int>(std::lround(l->getFontSize() * std::sqrt(pxPerPointX_ * pxPerPointY_))), 1, 512);
        auto last = labelPx_.find(l);
        if (last != labelPx_.end() && last->second != px) drawnPx = base;
        if (!warming_) labelPxNext_[l] = px;
    }
    const float pxPerPoint = static_cast<float>(drawnPx) / std::max(l->getFontSize(), 0.01f);
    const engine::Size box = l->getDimensions();
    const std::string& fontPath = fonts_->resolve(l->getFont());
    // A boxed text is drawn in the lines the label broke it into, so what shows is what was measured
    // (Japanese breaks between characters, which the font library's own wrapping does not).
    std::string drawn;
    if (box.width > 0) {
        for (const std::string& line : l->wrappedLines()) drawn += (drawn.empty() ? "" : "\n") + line;
    }
    const Tex* t = text(box.width > 0 ? drawn : str, fontPath, drawnPx, 0, l->getHAlign());
    if (!t) return;

    const engine::Size cs = l->getContentSize();
    const float bw = static_cast<float>(t->width) / pxPerPoint,
                bh = static_cast<float>(t->height) / pxPerPoint;
    float x0 = 0, y0 = 0;
    switch (l->getHAlign()) {
        case engine::HAlign::Left:
            x0 = 0;
            break;
        case engine::HAlign::Center:
            x0 = (cs.width - bw) / 2;
            break;
        case engine::HAlign::Right:
            x0 = cs.width - bw;
            break;
    }
    switch (l->getVAlign()) {
        case engine::VAlign::Top:
            y0 = cs.height - bh;
            break;
        case engine::VAlign::Center:
            y0 = (cs.height - bh) / 2;
            break;
        case engine::VAlign::Bottom:
            y0 = 0;
            break;
    }
    const float quad[4] = {x0, y0, x0 + bw, y0 + bh};
    const float tw = static_cast<float>(t->width), th = static_cast<float>(t->height);
    const float uv[8] = {0, 0, tw, 0, tw, th, 0, th};
    const std::size_t before = items_.size();
    const SDL_Color colour = tint(l->getColor(), opacity);
    addQuad(*t, world, quad, uv, colour, l->isAdditiveBlend(), walk);
    if (items_.size() > before) textsDrawn_.push_back({l, px, colour, before});
}

void SdlRenderer::fillRect(const SDL_FRect& r, SDL_Color c) {
    if (c.a == 0) return;
    Item item;
    const int x0 = static_cast<int>(std::lround(r.x)), y0 = static_cast<int>(std::lround(r.y));
    item.dst = {x0, y0, static_cast<int>(std::lround(r.x + r.w)) - x0,
                static_cast<int>(std::lround(r.y + r.h)) - y0};
    item.color = c;
    item.solid = c.a == 255;
    addItem(item, nullptr);
}

void SdlRenderer::drawText(const std::string& s, int pixelSize, SDL_Color c, float x, float y,
                           engine::HAlign h) {
    if (s.empty() || !fonts_ || c.a == 0) return;
    const Tex* t = text(s, fonts_->resolve(""), pixelSize, 0, h);
    if (!t) return;
    float left = x;
    if (h == engine::HAlign::Center) left = x - static_cast<float>(t->width) / 2;
    if (h == engine::HAlign::Right) left = x - static_cast<float>(t->width);
    Item item;
    item.pixels = t->pixels;
    item.id = t->id;
    item.src = {0, 0, t->width, t->height};
    item.dst = {static_cast<int>(std::lround(left)), static_cast<int>(std::lround(y)), t->width, t->height};
    item.color = c;
    addItem(item, nullptr);
}

// ---- painting what changed

std::vector<SDL_Rect> SdlRenderer::damage(const std::vector<Item>& was) const {
    const std::vector<Item>& now = items_;
    std::vector<SDL_Rect> changed;
    // A pixel keeps its colour when the rectangles over it are the same in the same order, so whatever
    // lies outside a common subsequence of the two frames is repainted.
    std::size_t pre = 0;
    while (pre < was.size() && pre < now.size() && was[pre] == now[pre]) ++pre;
    std::size_t endWas = was.size(), endNow = now.size();
    while (endWas > pre && endNow > pre && was[endWas - 1] == now[endNow - 1]) {
        --endWas;
        --endNow;
    }
    auto itemHash = [](const Item& i) { return mix(std::hash<uint64_t>()(i.id), hashOf(i.dst)); };
    std::unordered_map<std::size_t, std::vector<std::size_t>> where;
    for (std::size_t i = endWas; i-- > pre;) where[itemHash(was[i])].push_back(i);  // ascending from the back
    std::vector<bool> kept(endWas - pre, false);
    std::size_t after = pre;  // the next old rectangle a match may use
    for (std::size_t j = pre; j < endNow; ++j) {
        bool matched = false;
        auto found = where.find(itemHash(now[j]));
        if (found != where.end()) {
            std::vector<std::size_t>& at = found->second;
            while (!at.empty() && at.back() < after) at.pop_back();
            for (std::size_t k = at.size(); k-- > 0;) {
                if (was[at[k]] == now[j]) {
                    kept[at[k] - pre] = true;
                    after = at[k] + 1;
                    at.erase(at.begin() + static_cast<std::ptrdiff_t>(k), at.end());
                    matched = true;
                    break;
                }
            }
        }
        if (!matched) changed.push_back(now[j].clip);
    }
    for (std::size_t i = pre; i < endWas; ++i)
        if (!kept[i - pre]) changed.push_back(was[i].clip);

    std::vector<SDL_Rect> merged;
    for (SDL_Rect r : changed) {
        for (std::size_t k = 0; k < merged.size();) {
            SDL_Rect u{};
            SDL_UnionRect(&merged[k], &r, &u);
            if (SDL_HasIntersection(&merged[k], &r) ||
                static_cast<double>(area(u)) <=
                    kMergeSlack * static_cast<double>(area(merged[k]) + area(r))) {
                r = u;
                merged.erase(merged.begin() + static_cast<std::ptrdiff_t>(k));
                k = 0;
            } else {
                ++k;
            }
        }
        merged.push_back(r);
    }
    long total = 0;
    for (const SDL_Rect& r : merged) total += area(r);
    if (static_cast<double>(total) > kWholeFrameShare * static_cast<double>(targetW_) * targetH_)
        return {SDL_Rect{0, 0, targetW_, targetH_}};
    return merged;
}

std::vector<SDL_Rect> SdlRenderer::paintInto(SDL_Surface* target, std::vector<Item>& shown, bool whole) {
    std::vector<SDL_Rect> areas = whole ? std::vector<SDL_Rect>{{0, 0, targetW_, targetH_}} : damage(shown);
    for (const SDL_Rect& a : areas) {
        inBands(a.w, a.h, [&](int first, int end) {
            paintRect(target, {a.x, a.y + first, a.w, end - first});
        });
        painted_ += area(a);
    }
    shown.swap(items_);
    textsShown_.swap(textsDrawn_);
    return areas;
}

void SdlRenderer::paintRect(SDL_Surface* target, const SDL_Rect& where) {
    paintItems(target, items_, where, items_.size());
}

void SdlRenderer::paintItems(SDL_Surface* out, const std::vector<Item>& items, const SDL_Rect& where,
                             std::size_t end) {
    // Whatever lies under the topmost rectangle that covers the area opaquely does not show.
    std::size_t start = 0;
    bool covered = false;
    for (std::size_t i = end; i-- > 0;) {
        if (contains(items[i].clip, where) && items[i].opaqueOver(where)) {
            start = i;
            covered = true;
            break;
        }
    }
    if (!covered) pixels::fill(out, where, where, {0, 0, 0, 255});
    for (std::size_t i = start; i < end; ++i) {
        const Item& it = items[i];
        SDL_Rect clip{};
        if (!SDL_IntersectRect(&it.clip, &where, &clip)) continue;
        if (!it.pixels) {
            pixels::fill(out, clip, it.dst, it.color);
            continue;
        }
        // Where it is opaque it replaces what is under it: a straight copy.
        const pixels::Blend blend = it.opaqueOver(clip)             ? pixels::Blend::Replace
                                    : it.blend == SDL_BLENDMODE_ADD ? pixels::Blend::Add
                                                                    : pixels::Blend::Over;
        pixels::compose(out, clip, it.pixels, it.src, it.dst.x, it.dst.y, it.color, blend);
    }
}

SDL_Rect SdlRenderer::textRect(const DrawnText& t) const {
    return t.item < shown_.size() ? shown_[t.item].clip : SDL_Rect{};
}

int SdlRenderer::textCoverage(const DrawnText& t, int x, int y) const {
    if (t.item >= shown_.size()) return 0;
    const Item& it = shown_[t.item];
    const SDL_Point p{x, y};
    if (!it.pixels || !SDL_PointInRect(&p, &it.clip)) return 0;
    const int u = x - it.dst.x + it.src.x, v = y - it.dst.y + it.src.y;
    if (u < 0 || v < 0 || u >= it.pixels->w || v >= it.pixels->h) return 0;
    Uint32 value = 0;
    SDL_memcpy(&value,
               static_cast<const Uint8*>(it.pixels->pixels) +
                   static_cast<std::ptrdiff_t>(v) * it.pixels->pitch + static_cast<std::ptrdiff_t>(u) * 4,
               sizeof value);
    return static_cast<int>(value >> 24);  // ARGB8888
}

void SdlRenderer::paintFirst(SDL_Surface* out, const SDL_Rect& where, std::size_t end) const {
    paintItems(out, shown_, where, std::min(end, shown_.size()));
}

// ---- textures

void SdlRenderer::adopt(const std::string& path, DecodedImage decoded) {
    Tex img;
    if (decoded.pixels) {
        img.pixels = decoded.pixels;
        img.width = img.pixels->w;
        img.height = img.pixels->h;
        img.opaqueBlocks = std::move(decoded.opaqueBlocks);
        img.opaqueLooked = true;
        img.id = nextId_++;
    } else {
        engine::log("desktop: %s", decoded.error.c_str());
    }
    img.lastUsed = frameCount_;
    // A failed load is remembered (as an empty entry) so it is tried and logged once.
    images_.emplace(path, std::move(img));
}

const SdlRenderer::Tex* SdlRenderer::image(const std::string& path) {
    auto it = images_.find(path);
    if (it == images_.end()) {
        // The warm-up takes only what the workers have ready: it never waits for a decode.
        if (skipsUndecoded() && !loader_->isReady(path, false)) {
            skipped_ = true;
            return nullptr;
        }
        adopt(path, loader_->take(path, false));
        it = images_.find(path);
    }
    it->second.lastUsed = frameCount_;
    return it->second.pixels ? &it->second : nullptr;
}

const pixels::PackedImage* SdlRenderer::packedSheet(const std::string& path) {
    if (auto it = sheets_.find(path); it != sheets_.end()) {
        it->second.lastUsed = frameCount_;
        return it->second.packed.get();
    }
    if (images_.count(path) > 0) return nullptr;
    if (skipsUndecoded() && !loader_->isReady(path, true)) {
        skipped_ = true;
        return nullptr;
    }
    DecodedImage decoded = loader_->take(path, true);
    if (!decoded.packed) {
        // Small enough to keep whole (or unreadable): image() finds it.
        adopt(path, std::move(decoded));
        return nullptr;
    }
    Sheet sheet;
    sheet.packed = std::move(decoded.packed);
    sheet.lastUsed = frameCount_;
    return sheets_.emplace(path, std::move(sheet)).first->second.packed.get();
}

const SdlRenderer::Tex* SdlRenderer::frameImage(const std::string& path, const pixels::PackedImage& sheet,
                                                const SDL_Rect& r) {
    std::string key = path;
    for (int v : {r.x, r.y, r.w, r.h}) {
        key += '\x1f';
        key += std::to_string(v);
    }
    auto it = frames_.find(key);
    if (it == frames_.end()) {
        if (spent()) return nullptr;
        Tex t;
        t.pixels = unclearedSurface(r.w, r.h);
        if (!t.pixels) return nullptr;
        t.width = r.w;
        t.height = r.h;
        t.id = nextId_++;
        t.pending = true;
        it = frames_.emplace(std::move(key), std::move(t)).first;
        // Cut with the frame's copies, on several threads.
        CopyJob job;
        job.copy = &it->second;
        job.resample = false;
        job.sheet = &sheet;
        job.cut = r;
        copyJobs_.push_back(job);
        if (warming_) warmPixels_ += area(r);
    }
    it->second.lastUsed = frameCount_;
    return &it->second;
}

const SdlRenderer::Tex* SdlRenderer::text(const std::string& s, const std::string& fontPath, int px,
                                          int wrapPx, engine::HAlign align) {
    std::string key = fontPath;
    key += '\x1f';
    key += std::to_string(px);
    key += '\x1f';
    key += std::to_string(wrapPx);
    key += '\x1f';
    key += static_cast<char>('0' + static_cast<int>(align));
    key += '\x1f';
    key += s;
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        // The warm-up asks the text thread for a paragraph and never waits for it; a frame that draws a
        // text asked for takes it, waiting if it is still being made. Shorter texts are made in the
        // warm-up's time, so a fade does not hold every text of the new scene beside the old one's.
        SDL_Surface* made = nullptr;
        const bool takenMade = texter_ && texter_->take(key, made, !warming_);
        if (!takenMade) {
            if (warming_ && fonts_ && s.size() >= kThreadTextBytes) {
                if (!texter_) texter_ = std::make_unique<TextMaker>(fonts_);
                texter_->ask(key, {s, fontPath, fonts_->fileBytes(fontPath), px, wrapPx, ttfAlign(align)});
                return nullptr;
            }
            if (spent()) return nullptr;
            if (TTF_Font* f = fonts_ ? fonts_->font(fontPath, px) : nullptr)
                made = renderText(f, s, wrapPx, ttfAlign(align));
        }
        Tex t;
        if ((t.pixels = made)) {
            t.width = t.pixels->w;
            t.height = t.pixels->h;
            t.id = nextId_++;
            t.opaqueLooked = true;  // text is never known opaque
        }
        it = texts_.emplace(std::move(key), std::move(t)).first;
    }
    it->second.lastUsed = frameCount_;
    return it->second.pixels ? &it->second : nullptr;
}

}  // namespace desktop
