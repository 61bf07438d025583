#pragma once
// Sound effects through SDL2_mixer behind the engine's audio interface.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Audio.h"

struct Mix_Chunk;

namespace desktop {

class SdlAudio : public engine::Audio::Backend {
  public:
    /// Opens the default audio device; nullptr (with a log line) when there is none.
    static std::unique_ptr<SdlAudio> open();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void preload(const std::string& fullPath) override;
    /// Pitch is not supported by the mixer and is ignored.
    void play(const std::string& fullPath, bool loop, float pitch, float pan, float gain) override;
    void stopAll() override;

  private:
    SdlAudio() = default;
    Mix_Chunk* chunk(const std::string& fullPath);
    std::map<std::string, Mix_Chunk*> chunks_;  // nullptr: the file could not be decoded (logged once)
};

}  // namespace desktop
