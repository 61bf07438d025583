#pragma once
// Decodes the images a screen can show on worker threads before a frame needs them; a frame that needs
// one takes it ready, waits for the worker already on it, or decodes it itself. Whatever the timing, a
// frame gets the same pixels.
#include <SDL2/SDL.h>

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Pixels.h"

namespace desktop {

/// Atlas sheets larger than this decoded are kept packed, and only the frames drawn are decoded.
constexpr std::size_t kPackedSheetBytes = 8u << 20;

/// One image decoded: its ARGB8888 pixels (with their opaque blocks), or a large sheet packed; neither
/// when it could not be read (`error` says why).
struct DecodedImage {
    SDL_Surface* pixels = nullptr;
    std::vector<bool> opaqueBlocks;
    std::unique_ptr<pixels::PackedImage> packed;
    std::string error;
};

/// Decodes the image at `path`; as a sheet, one larger than kPackedSheetBytes is packed as it is read,
/// never held decoded whole.
DecodedImage decodeImage(const std::string& path, bool sheet);

/// The PNG at `path` packed strip by strip as it is decoded; nullptr when it is not an 8-bit RGB or RGBA
/// PNG without interlacing, or cannot be read.
std::unique_ptr<pixels::PackedImage> packPngInStrips(const std::string& path);

class ImageLoader {
  public:
    explicit ImageLoader(int threads);
    ~ImageLoader();
    ImageLoader(const ImageLoader&) = delete;
    ImageLoader& operator=(const ImageLoader&) = delete;

    /// Starts decoding `path` (as a sheet or a whole image) unless that is under way or done.
    void prepare(const std::string& path, bool sheet);
    /// The decoded image, now: ready, awaited from its worker, or decoded on this thread.
    DecodedImage take(const std::string& path, bool sheet);
    /// Whether `path` is decoded and waits to be taken.
    bool isReady(const std::string& path, bool sheet) const;
    /// Drops what is not among the images (path, sheet): queued work and results not taken, whose pixels
    /// a worker frees, off the calling frame. Then prepare()s each, in their order.
    void want(const std::vector<std::pair<std::string, bool>>& images);
    /// Waits until nothing is queued, under way or waiting to be freed.
    void finish();
    /// Images decoded and not taken yet.
    std::size_t readyCount() const;
    /// Bytes of pixels they hold, with those dropped and not freed yet.
    std::size_t readyBytes() const;

    static std::string key(const std::string& path, bool sheet);

  private:
    enum class State { Queued, Running, Ready };
    struct Job {
        std::string path;
        bool sheet = false;
        State state = State::Queued;
        bool unwanted = false;
        DecodedImage result;
    };
    void work();
    void queueLocked(const std::string& path, bool sheet);
    /// Drops what is not among `wanted` (keys of key()), the lock held; whether a worker has pixels to
    /// free.
    bool dropLocked(const std::set<std::string>& wanted);
    static void release(DecodedImage& d);

    mutable std::mutex mutex_;
    std::condition_variable queued_, done_;
    std::map<std::string, Job> jobs_;
    std::deque<std::string> queue_;
    std::vector<DecodedImage> dropped_;
    int running_ = 0;
    bool stop_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace desktop
