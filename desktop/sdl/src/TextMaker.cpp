/*
 * Renders label texts on a worker thread and hands the surfaces over by key. ask() queues a
 * request, serve() renders it outside the lock and files the result in done_, and take() moves it
 * out to the caller. mutex_ guards the queue, the results, working_ and stop_; wake_ tells the
 * thread of work or shutdown, and made_ tells a waiting take() that a text is finished.
 */
#include "TextMaker.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <system_error>

#include "FontLibrary.h"

namespace desktop {

namespace {

// The thread's faces: a screen's labels come in a few fonts and sizes, and each face holds memory.
constexpr std::size_t kMaxFaces = 4;

}  // namespace

SDL_Surface* renderText(TTF_Font* f, const std::string& text, int wrapPx, int align) {
    // The alignment is state of the font, so it is set on each call; a cached face would otherwise
    // keep the previous text's.
    TTF_SetFontWrappedAlign(f, align);
    SDL_Surface* s =
        TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), {255, 255, 255, 255}, static_cast<Uint32>(wrapPx));
    if (!s) return nullptr;
    SDL_Surface* out = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    return out;
}

TextMaker::TextMaker(std::shared_ptr<FontLibrary> fonts) : fonts_(std::move(fonts)) {
    try {
        thread_ = std::thread([this] { serve(); });
    } catch (const std::system_error&) {
        // No thread: nothing is made ahead, and the frame that draws a text renders it.
    }
}

TextMaker::~TextMaker() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    // Joined before anything is freed: after this no other thread touches done_ or faces_.
    // Requests still queued are dropped unrendered.
    if (thread_.joinable()) thread_.join();
    for (auto& [key, s] : done_) SDL_FreeSurface(s);
    closeFaces();
}

void TextMaker::ask(const std::string& key, TextRequest request) {
    if (!thread_.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (done_.count(key) > 0 || queuedOrWorking(key)) return;
        queue_.emplace_back(key, std::move(request));
    }
    wake_.notify_one();
}

bool TextMaker::queuedOrWorking(const std::string& key) const {
    return key == working_ ||
           std::any_of(queue_.begin(), queue_.end(), [&](const auto& q) { return q.first == key; });
}

bool TextMaker::take(const std::string& key, SDL_Surface*& out, bool wait) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (wait) {
        // A request still queued goes first, so the wait is for this text alone.
        auto queued =
            std::find_if(queue_.begin(), queue_.end(), [&](const auto& q) { return q.first == key; });
        // With A, B, C queued, waiting for C makes the order C, A, B; a text already being
        // rendered still finishes first.
        if (queued != queue_.end() && queued != queue_.begin()) {
            auto request = std::move(*queued);
            queue_.erase(queued);
            queue_.push_front(std::move(request));
        }
        // The second condition lets a key that was never asked for return false at once instead of
        // blocking.
        made_.wait(lock, [&] { return done_.count(key) > 0 || !queuedOrWorking(key); });
    }
    auto it = done_.find(key);
    if (it == done_.end()) return false;
    out = it->second;
    done_.erase(it);
    return true;
}

void TextMaker::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.clear();
    for (auto& [key, s] : done_) SDL_FreeSurface(s);
    done_.clear();
    // The faces go too (between fades nothing is asked), unless one is drawing now.
    if (working_.empty()) closeFaces();
}

void TextMaker::closeFaces() {
    // clear() comes here with mutex_ held, so the order is mutex_ first; code holding the face
    // mutex must not take mutex_.
    std::lock_guard<std::mutex> lock(FontLibrary::faceMutex());
    for (auto& [k, f] : faces_) TTF_CloseFont(f);
    faces_.clear();
}

TTF_Font* TextMaker::face(const TextRequest& r) {
    const auto key = std::make_pair(r.fontPath, std::clamp(r.px, 1, 512));
    if (auto it = faces_.find(key); it != faces_.end()) return it->second;
    // A fifth font and size closes all four cached faces, not just the oldest.
    if (faces_.size() >= kMaxFaces) closeFaces();
    TTF_Font* f = FontLibrary::openFace(r.fontPath, r.fontBytes, key.second);
    if (f) faces_.emplace(key, f);
    return f;
}

void TextMaker::serve() {
    for (;;) {
        std::pair<std::string, TextRequest> job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [&] { return stop_ || !queue_.empty(); });
            if (stop_) return;
            job = std::move(queue_.front());
            queue_.pop_front();
            // Set under the lock that takes the job: until it is cleared, clear() leaves faces_
            // alone, so face() can use the map without mutex_.
            working_ = job.first;
        }
        const TextRequest& r = job.second;
        TTF_Font* f = face(r);
        SDL_Surface* out = f ? renderText(f, r.text, r.wrapPx, r.align) : nullptr;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Cleared in the same locked block that files the result, so take() cannot find the
            // key in neither place.
            working_.clear();
            if (auto old = done_.find(job.first); old != done_.end()) SDL_FreeSurface(old->second);
            done_[job.first] = out;
        }
        made_.notify_all();
    }
}

}  // namespace desktop
