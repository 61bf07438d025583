#pragma once
// What a window shows the engine's frames through: its accelerated renderer when it has one, else its
// surface, where only the rectangles a frame changed are copied and updated.
#include <SDL2/SDL.h>

#include <memory>
#include <string>

#include "desktop/SdlRenderer.h"

namespace desktop {

class WindowFrame {
  public:
    /// Frames of w x h pixels for `window` (which must outlive this); nullptr (with a log line) when the
    /// window can show nothing.
    static std::unique_ptr<WindowFrame> open(SDL_Window* window, int width, int height);
    ~WindowFrame();
    WindowFrame(const WindowFrame&) = delete;
    WindowFrame& operator=(const WindowFrame&) = delete;

    SdlRenderer& renderer() { return *renderer_; }
    /// Shows the last frame drawn: what changed, or all of it when `whole` (the window lost its pixels).
    void present(bool whole);
    /// Whether a present waits for the display's refresh.
    bool vsync() const { return vsync_; }
    /// Whether the frames go through an accelerated renderer (else through the window's surface).
    bool accelerated() const { return accelerated_ != nullptr; }
    /// Writes the last frame drawn as a PNG; false (with a log line) when it cannot be written.
    bool screenshot(const std::string& path);

  private:
    WindowFrame() = default;
    SDL_Renderer* accelerated_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    bool vsync_ = false;
};

}  // namespace desktop
