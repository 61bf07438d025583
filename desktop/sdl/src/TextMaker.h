#pragma once
// Texts rendered on a thread of their own, for a screen's labels made ahead of the frame that first
// shows them.
#include <SDL2/SDL.h>

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace desktop {

class FontLibrary;

/// One text as the renderer draws labels: white, wrapped at `wrapPx` (0: only at line breaks), aligned.
struct TextRequest {
    std::string text;
    std::string fontPath;
    std::string_view fontBytes;  // the file's bytes, from FontLibrary::fileBytes()
    int px = 0;
    int wrapPx = 0;
    int align = 0;  // the font library's wrapped alignment
};

/// `text` in white with `f`, wrapped at `wrapPx` and aligned (a font library alignment), as ARGB8888.
SDL_Surface* renderText(TTF_Font* f, const std::string& text, int wrapPx, int align);

/// Renders the texts asked for, in order, on one thread with faces of its own (the font files' bytes
/// come from the library, which must outlive it). The surfaces are ARGB8888, as the frame's.
class TextMaker {
  public:
    explicit TextMaker(std::shared_ptr<FontLibrary> fonts);
    ~TextMaker();
    TextMaker(const TextMaker&) = delete;
    TextMaker& operator=(const TextMaker&) = delete;

    /// Asks for the text under `key` unless it was asked for already.
    void ask(const std::string& key, TextRequest request);
    /// Takes the text under `key` into `out` (nullptr when it could not be rendered; the caller owns it)
    /// once it is made, waiting for it when `wait`; false when it was not asked for or is not made yet.
    bool take(const std::string& key, SDL_Surface*& out, bool wait);
    /// Drops what was asked and not taken (rendered or not).
    void clear();

  private:
    void serve();
    bool queuedOrWorking(const std::string& key) const;  // mutex_ held
    TTF_Font* face(const TextRequest& r);                // on the thread
    void closeFaces();

    std::shared_ptr<FontLibrary> fonts_;
    mutable std::mutex mutex_;
    std::condition_variable wake_, made_;
    std::deque<std::pair<std::string, TextRequest>> queue_;
    std::map<std::string, SDL_Surface*> done_;  // rendered, not taken; a failed one is nullptr
    std::string working_;                       // the key being rendered now
    bool stop_ = false;
    // The thread's own; closed between fades by clear() while the thread waits (mutex_ held).
    std::map<std::pair<std::string, int>, TTF_Font*> faces_;
    std::thread thread_;
};

}  // namespace desktop
