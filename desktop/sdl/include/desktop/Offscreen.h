#pragma once
// A software-rendered surface that draws the engine's frame without any display.
#include <SDL2/SDL.h>

#include <memory>
#include <string>

#include "desktop/SdlRenderer.h"

namespace desktop {

class SdlSystem;

class OffscreenCanvas {
  public:
    /// A canvas of w x h pixels; nullptr (with a log line) when SDL cannot make it.
    static std::unique_ptr<OffscreenCanvas> create(int width, int height);
    ~OffscreenCanvas();
    OffscreenCanvas(const OffscreenCanvas&) = delete;
    OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

    /// Draws the director's current frame into the surface.
    void draw(const engine::Director& director);
    /// Writes the surface as a PNG; false (with a log line) when it cannot be written.
    bool savePng(const std::string& path) const;
    /// The colour at (x, y), y down from the top; transparent black outside.
    SDL_Color pixel(int x, int y) const;
    int width() const;
    int height() const;
    SdlRenderer& renderer() { return *renderer_; }
    SDL_Surface* surface() const { return surface_; }

  private:
    OffscreenCanvas() = default;
    std::shared_ptr<SdlSystem> system_;
    SDL_Surface* surface_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
};

}  // namespace desktop
