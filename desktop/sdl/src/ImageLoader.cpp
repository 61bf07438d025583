#include "ImageLoader.h"

#include <SDL2/SDL_image.h>
#include <png.h>

#include <cstdio>
#include <mutex>

#include "LargePages.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/Sprite.h"

namespace desktop {

namespace {

void pngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void pngWarning(png_structp, png_const_charp) {}

/// An 8-bit RGB or RGBA PNG without interlacing read row by row straight into ARGB8888; other kinds are
/// left to SDL_image, which knows their conversions. Each call that reads has its own return point for
/// libpng's errors, with only libpng's frames between.
class PngRows {
  public:
    ~PngRows() {
        if (png_) png_destroy_read_struct(&png_, info_ ? &info_ : nullptr, nullptr);
        if (file_) std::fclose(file_);
    }
    bool open(const std::string& path) {
        // ARGB8888 is B, G, R, A in memory on little-endian machines only.
        if (SDL_BYTEORDER != SDL_LIL_ENDIAN) return false;
        file_ = std::fopen(path.c_str(), "rb");
        if (!file_) return false;
        png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngError, pngWarning);
        if (!png_) return false;
        info_ = png_create_info_struct(png_);
        if (!info_) return false;
        if (setjmp(png_jmpbuf(png_))) return false;
        png_init_io(png_, file_);
        png_read_info(png_, info_);
        png_uint_32 w = 0, h = 0;
        int depth = 0, type = 0, interlace = 0;
        png_get_IHDR(png_, info_, &w, &h, &depth, &type, &interlace, nullptr, nullptr);
        if (depth != 8 || interlace != PNG_INTERLACE_NONE || w == 0 || h == 0 || w > 32768 || h > 32768)
            return false;
        if (type == PNG_COLOR_TYPE_RGB) {
            if (png_get_valid(png_, info_, PNG_INFO_tRNS)) return false;
            png_set_filler(png_, 0xff, PNG_FILLER_AFTER);
        } else if (type != PNG_COLOR_TYPE_RGBA) {
            return false;
        }
        png_set_bgr(png_);
        png_read_update_info(png_, info_);
        width = static_cast<int>(w);
        height = static_cast<int>(h);
        return true;
    }
    /// The next `rows` rows into `dst`'s first rows.
    bool read(SDL_Surface* dst, int rows) {
        if (setjmp(png_jmpbuf(png_))) return false;
        for (int r = 0; r < rows; ++r)
            png_read_row(png_,
                         static_cast<png_bytep>(dst->pixels) + static_cast<std::ptrdiff_t>(r) * dst->pitch,
                         nullptr);
        return true;
    }
    int width = 0, height = 0;

  private:
    std::FILE* file_ = nullptr;
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
};

/// The PNG at `path` as an ARGB8888 surface read straight into it; nullptr when PngRows cannot read it.
SDL_Surface* readPng(const std::string& path) {
    PngRows png;
    if (!png.open(path)) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, png.width, png.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (s && !png.read(s, png.height)) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

std::size_t surfaceBytes(const SDL_Surface* s) {
    return s ? static_cast<std::size_t>(s->pitch) * static_cast<std::size_t>(s->h) : 0;
}

/// Has the allocator give large freed buffers back to the system, once, before any worker starts.
void returnFreedPixelsToSystem() {
#if defined(__GLIBC__)
    static std::once_flag once;
    std::call_once(once, [] {
        // Pixels are decoded on workers and freed on the main thread: per-thread heaps would each keep
        // their own high-water mark, and the allocator's self-raising mapping threshold would keep freed
        // frames of a few MiB inside the heap. One heap and a fixed threshold give them back when freed.
        mallopt(M_ARENA_MAX, 1);
        mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    });
#endif
    mapLargeBuffersInLargePages();
}

}  // namespace

std::unique_ptr<pixels::PackedImage> packPngInStrips(const std::string& path) {
    PngRows png;
    if (!png.open(path)) return nullptr;
    constexpr int kStrip = pixels::PackedImage::kTile;
    SDL_Surface* strip = SDL_CreateRGBSurfaceWithFormat(0, png.width, kStrip, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!strip) return nullptr;
    auto packed = std::make_unique<pixels::PackedImage>(png.width, png.height);
    for (int y0 = 0; y0 < png.height && packed; y0 += kStrip) {
        const int rows = std::min(kStrip, png.height - y0);
        if (png.read(strip, rows))
            packed->packRows(strip, y0, rows);
        else
            packed.reset();
    }
    SDL_FreeSurface(strip);
    return packed;
}

DecodedImage decodeImage(const std::string& path, bool sheet) {
    DecodedImage d;
    if (sheet) {
        const std::optional<engine::Size> size = engine::imagePixelSize(path);
        if (size &&
            static_cast<double>(size->width) * size->height * 4 > static_cast<double>(kPackedSheetBytes)) {
            d.packed = packPngInStrips(path);
            if (d.packed) return d;
            if (SDL_Surface* loaded = IMG_Load(path.c_str())) {
                if (SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0)) {
                    d.packed = std::make_unique<pixels::PackedImage>(converted);
                    SDL_FreeSurface(converted);
                }
                SDL_FreeSurface(loaded);
                if (d.packed) return d;
            }
        }
    }
    d.pixels = readPng(path);
    if (!d.pixels) {
        SDL_Surface* loaded = IMG_Load(path.c_str());
        if (!loaded) {
            d.error = std::string("cannot load image ") + path + ": " + IMG_GetError();
            return d;
        }
        d.pixels = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
    }
    if (!d.pixels) {
        d.error = std::string("cannot convert image ") + path + ": " + SDL_GetError();
        return d;
    }
    SDL_SetSurfaceRLE(d.pixels, 0);
    d.opaqueBlocks = pixels::opaqueBlocks(d.pixels);
    return d;
}

ImageLoader::ImageLoader(int threads) {
    returnFreedPixelsToSystem();
    for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { work(); });
}

ImageLoader::~ImageLoader() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
        queue_.clear();
    }
    queued_.notify_all();
    for (std::thread& t : threads_) t.join();
    for (auto& [k, job] : jobs_) release(job.result);
    for (DecodedImage& d : dropped_) release(d);
}

std::string ImageLoader::key(const std::string& path, bool sheet) {
    return path + (sheet ? "\x1fs" : "\x1fi");
}

void ImageLoader::release(DecodedImage& d) {
    SDL_FreeSurface(d.pixels);
    d.pixels = nullptr;
    d.packed.reset();
}

void ImageLoader::prepare(const std::string& path, bool sheet) {
    if (threads_.empty()) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queueLocked(path, sheet);
    }
    queued_.notify_one();
}

void ImageLoader::queueLocked(const std::string& path, bool sheet) {
    auto [it, added] = jobs_.try_emplace(key(path, sheet));
    if (!added) {
        it->second.unwanted = false;
        return;
    }
    it->second.path = path;
    it->second.sheet = sheet;
    queue_.push_back(it->first);
}

void ImageLoader::want(const std::vector<std::pair<std::string, bool>>& images) {
    std::set<std::string> keys;
    for (const auto& [path, sheet] : images) keys.insert(key(path, sheet));
    std::unique_lock<std::mutex> lock(mutex_);
    const bool freeing = dropLocked(keys);
    // One lock for the lot: a lock taken an image at a time with the workers waking in between costs the
    // frame a switch an image.
    if (!threads_.empty())
        for (const auto& [path, sheet] : images) queueLocked(path, sheet);
    lock.unlock();
    if (freeing || !images.empty()) queued_.notify_all();
}

DecodedImage ImageLoader::take(const std::string& path, bool sheet) {
    const std::string k = key(path, sheet);
    std::unique_lock<std::mutex> lock(mutex_);
    auto it = jobs_.find(k);
    if (it != jobs_.end() && it->second.state == State::Running) {
        it->second.unwanted = false;
        done_.wait(lock, [&] { return it->second.state == State::Ready; });
    }
    if (it != jobs_.end() && it->second.state == State::Ready) {
        DecodedImage d = std::move(it->second.result);
        jobs_.erase(it);
        return d;
    }
    if (it != jobs_.end()) {
        // Queued and not begun: this thread does it rather than wait its turn.
        for (auto q = queue_.begin(); q != queue_.end(); ++q)
            if (*q == k) {
                queue_.erase(q);
                break;
            }
        jobs_.erase(it);
    }
    lock.unlock();
    return decodeImage(path, sheet);
}

bool ImageLoader::isReady(const std::string& path, bool sheet) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = jobs_.find(key(path, sheet));
    return it != jobs_.end() && it->second.state == State::Ready;
}

bool ImageLoader::dropLocked(const std::set<std::string>& wanted) {
    bool dropped = false;
    for (auto it = jobs_.begin(); it != jobs_.end();) {
        if (wanted.count(it->first) > 0) {
            ++it;
            continue;
        }
        if (it->second.state == State::Running) {
            it->second.unwanted = true;
            ++it;
            continue;
        }
        if (it->second.state == State::Queued) {
            for (auto q = queue_.begin(); q != queue_.end(); ++q)
                if (*q == it->first) {
                    queue_.erase(q);
                    break;
                }
        }
        // Giving a large image's pages back takes a few ms: a worker does it, not the frame.
        if (it->second.result.pixels || it->second.result.packed) {
            dropped_.push_back(std::move(it->second.result));
            dropped = true;
        }
        it = jobs_.erase(it);
    }
    if (!dropped || !threads_.empty()) return dropped;
    for (DecodedImage& d : dropped_) release(d);
    dropped_.clear();
    return false;
}

void ImageLoader::finish() {
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [&] { return queue_.empty() && running_ == 0 && dropped_.empty(); });
}

std::size_t ImageLoader::readyCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::size_t n = 0;
    for (const auto& [k, job] : jobs_) n += job.state == State::Ready;
    return n;
}

std::size_t ImageLoader::readyBytes() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::size_t n = 0;
    for (const auto& [k, job] : jobs_)
        if (job.state == State::Ready)
            n += surfaceBytes(job.result.pixels) + (job.result.packed ? job.result.packed->bytes() : 0);
    for (const DecodedImage& d : dropped_) n += surfaceBytes(d.pixels) + (d.packed ? d.packed->bytes() : 0);
    return n;
}

void ImageLoader::work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        queued_.wait(lock, [&] { return stop_ || !queue_.empty() || !dropped_.empty(); });
        if (stop_) return;
        if (!dropped_.empty()) {
            std::vector<DecodedImage> freeing = std::move(dropped_);
            dropped_.clear();
            ++running_;
            lock.unlock();
            for (DecodedImage& d : freeing) release(d);
            freeing.clear();
            lock.lock();
            --running_;
            done_.notify_all();
            continue;
        }
        const std::string k = queue_.front();
        queue_.pop_front();
        auto it = jobs_.find(k);
        if (it == jobs_.end()) continue;
        it->second.state = State::Running;
        ++running_;
        const std::string path = it->second.path;
        const bool sheet = it->second.sheet;
        lock.unlock();
        DecodedImage d = decodeImage(path, sheet);
        lock.lock();
        --running_;
        // The map's nodes stay put while others come and go; this one is erased only once Ready.
        if (it->second.unwanted) {
            release(d);
            jobs_.erase(it);
        } else {
            it->second.result = std::move(d);
            it->second.state = State::Ready;
        }
        done_.notify_all();
    }
}

}  // namespace desktop
