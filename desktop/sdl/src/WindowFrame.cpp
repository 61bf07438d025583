/*
 * Joins a window to an SdlRenderer in one of two ways. With a hardware renderer the frame is
 * scaled to the window and presented, with vsync if granted; without one, SdlRenderer works on the
 * window's own surface. accelerated_ is null in the second case, and present(), screenshot() and
 * the destructor choose their path by it.
 */
#include "desktop/WindowFrame.h"

#include <SDL2/SDL_image.h>

#include <cstring>

#include "Pixels.h"
#include "engine/Platform.h"

namespace desktop {

namespace {

/// Writes what the window's renderer holds now (before present) as a PNG.
bool saveRendererPng(SDL_Renderer* r, const std::string& path) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r, &w, &h);
    SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surf) return false;
    bool ok = SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, surf->pixels, surf->pitch) == 0 &&
              IMG_SavePNG(surf, path.c_str()) == 0;
    SDL_FreeSurface(surf);
    if (!ok) engine::log("desktop: cannot write %s: %s", path.c_str(), SDL_GetError());
    return ok;
}

}  // namespace

std::unique_ptr<WindowFrame> WindowFrame::open(SDL_Window* window, int width, int height) {
    std::unique_ptr<WindowFrame> f(new WindowFrame());
    // SDL reads this hint when a texture is created, so it is set before the renderers are made.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    f->accelerated_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    SDL_RendererInfo info{};
    if (f->accelerated_ &&
        (SDL_GetRendererInfo(f->accelerated_, &info) != 0 || (info.flags & SDL_RENDERER_ACCELERATED) == 0 ||
         std::strcmp(info.name, "software") == 0)) {
        // SDL does not allow a window's surface to be used together with a renderer on it, so this
        // one must go before the surface is requested.
        SDL_DestroyRenderer(f->accelerated_);
        f->accelerated_ = nullptr;
    }
    if (!f->accelerated_) {
        // A software renderer would clear, copy and present the whole frame every time: the window's
        // surface takes only the rectangles that changed.
        if (!SDL_GetWindowSurface(window)) {
            engine::log("desktop: no renderer and no surface for the window: %s", SDL_GetError());
            return nullptr;
        }
        f->renderer_ = std::make_unique<SdlRenderer>(window, width, height);
        return f;
    }
    // Vsync was only requested; the flag tells whether it was granted, and runWindow() paces
    // frames with a delay when it was not.
    f->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    // The layout was made for the frame size; a resized window scales it with bars at the sides.
    SDL_RenderSetLogicalSize(f->accelerated_, width, height);
    f->renderer_ = std::make_unique<SdlRenderer>(f->accelerated_);
    return f;
}

WindowFrame::~WindowFrame() {
    // SdlRenderer uses accelerated_ without owning it, so it goes first.
    renderer_.reset();
    if (accelerated_) SDL_DestroyRenderer(accelerated_);
}

void WindowFrame::present(bool whole) {
    renderer_->showFrame(whole);
    if (accelerated_) SDL_RenderPresent(accelerated_);
}

bool WindowFrame::screenshot(const std::string& path) {
    if (!accelerated_) {
        const SDL_Surface* frame = renderer_->frame();
        if (frame && renderer_->shownBlack() > 0) {
            // Saved as the window shows it.
            SDL_Surface* shown =
                SDL_CreateRGBSurfaceWithFormat(0, frame->w, frame->h, 32, SDL_PIXELFORMAT_ARGB8888);
            if (shown) {
                pixels::fillOver(shown, frame, {0, 0, 0, static_cast<Uint8>(renderer_->shownBlack())});
                const bool saved = IMG_SavePNG(shown, path.c_str()) == 0;
                SDL_FreeSurface(shown);
                // If the darkened copy cannot be made or saved, the plain frame is tried below.
                if (saved) return true;
            }
        }
        if (frame && IMG_SavePNG(const_cast<SDL_Surface*>(frame), path.c_str()) == 0) return true;
        engine::log("desktop: cannot write %s: %s", path.c_str(),
                    frame ? IMG_GetError() : "nothing drawn yet");
        return false;
    }
    // After a present the back buffer's contents are undefined, so the frame is put there again
    // before the pixels are read.
    renderer_->showFrame();
    return saveRendererPng(accelerated_, path);
}

}  // namespace desktop
