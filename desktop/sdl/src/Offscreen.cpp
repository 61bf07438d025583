/*
 * Draws a Director's frames into a 32-bit ARGB surface in memory, which can then be saved as a PNG
 * or read pixel by pixel. create() returns a canvas only once the SDL system, surface and renderer
 * are in place, so the other methods use them unchecked. savePng() and pixel() read whatever
 * draw() last left in the surface.
 */
#include "desktop/Offscreen.h"

#include <SDL2/SDL_image.h>

#include "SdlSystem.h"
#include "engine/Platform.h"

namespace desktop {

std::unique_ptr<OffscreenCanvas> OffscreenCanvas::create(int width, int height) {
    if (width <= 0 || height <= 0) {
        engine::log("desktop: offscreen canvas of %dx%d refused", width, height);
        return nullptr;
    }
    std::unique_ptr<OffscreenCanvas> c(new OffscreenCanvas());
    c->system_ = SdlSystem::acquire();
    c->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!c->system_ || !c->surface_) {
        engine::log("desktop: no offscreen surface: %s", SDL_GetError());
        return nullptr;
    }
    c->renderer_ = std::make_unique<SdlRenderer>(c->surface_);
    c->renderer_->setPluginOverlaysEnabled(true);
    return c;
}

OffscreenCanvas::~OffscreenCanvas() {
    renderer_.reset();  // it draws into the surface
    // Null when create() drops a half-built canvas after the allocation failed.
    if (surface_) SDL_FreeSurface(surface_);
}

void OffscreenCanvas::draw(const engine::Director& director) { renderer_->drawFrame(director); }

bool OffscreenCanvas::savePng(const std::string& path) const {
    if (IMG_SavePNG(surface_, path.c_str()) != 0) {
        engine::log("desktop: cannot write %s: %s", path.c_str(), IMG_GetError());
        return false;
    }
    return true;
}

SDL_Color OffscreenCanvas::pixel(int x, int y) const {
    // Outside the canvas the result is transparent black, indistinguishable from a pixel holding
    // that value.
    if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {0, 0, 0, 0};
    // Rows lie pitch bytes apart, possibly more than width * 4, so the offset is counted in bytes.
    const auto* row =
        static_cast<const Uint8*>(surface_->pixels) + static_cast<std::ptrdiff_t>(y) * surface_->pitch;
    Uint32 value = 0;
    SDL_memcpy(&value, row + static_cast<std::ptrdiff_t>(x) * 4, sizeof value);
    SDL_Color c{};
    SDL_GetRGBA(value, surface_->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

int OffscreenCanvas::width() const { return surface_->w; }
int OffscreenCanvas::height() const { return surface_->h; }

}  // namespace desktop
