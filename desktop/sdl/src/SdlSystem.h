#pragma once
// SDL_image and SDL_ttf stay initialised while anything that draws holds a reference.
#include <memory>

namespace desktop {

class SdlSystem {
  public:
    /// The shared initialisation; nullptr (with a log line) when SDL_ttf cannot start.
    static std::shared_ptr<SdlSystem> acquire();
    ~SdlSystem();
    SdlSystem(const SdlSystem&) = delete;
    SdlSystem& operator=(const SdlSystem&) = delete;

  private:
    SdlSystem() = default;
};

}  // namespace desktop
