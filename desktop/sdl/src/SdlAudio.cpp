/*
 * Plays sound files through SDL_mixer, keeping each loaded file by its full path until
 * destruction. An instance comes from open() only once the device is open; otherwise the caller
 * gets null.
 */
#include "desktop/SdlAudio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/Platform.h"

namespace desktop {

namespace {
// Effects overlap (chips, coins and a deal at once); the mixer's default of 8 is short.
constexpr int kChannels = 32;
}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::log("desktop: no audio (%s); the game runs silently", SDL_GetError());
        return nullptr;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        engine::log("desktop: no audio device (%s); the game runs silently", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<SdlAudio>(new SdlAudio());
}

SdlAudio::~SdlAudio() {
    // Playback stops before the chunks it reads are freed, and they go while the mixer is still
    // open.
    Mix_HaltChannel(-1);
    for (auto& [path, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::chunk(const std::string& fullPath) {
    auto it = chunks_.find(fullPath);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* c = Mix_LoadWAV(fullPath.c_str());
    if (!c) engine::log("desktop: cannot play %s: %s", fullPath.c_str(), Mix_GetError());
    // A failed load is kept as null, so it is logged once and not tried again.
    chunks_.emplace(fullPath, c);
    return c;
}

void SdlAudio::preload(const std::string& fullPath) { chunk(fullPath); }

void SdlAudio::play(const std::string& fullPath, bool loop, float /*pitch*/, float pan, float gain) {
    Mix_Chunk* c = chunk(fullPath);
    if (!c) return;
    const int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (channel < 0) return;  // every channel busy: this effect is dropped
    // A channel keeps its last volume, so it is set for every sound, once the channel is known.
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(gain, 0.f, 1.f) * MIX_MAX_VOLUME)));
    const float p = std::clamp(pan, -1.f, 1.f);
    // Panning only lowers the far side: 0 gives 255 and 255, while 0.5 gives 128 left and 255
    // right.
    const auto left = static_cast<Uint8>(std::lround(255.f * std::min(1.f, 1.f - p)));
    const auto right = static_cast<Uint8>(std::lround(255.f * std::min(1.f, 1.f + p)));
    Mix_SetPanning(channel, left, right);
}

void SdlAudio::stopAll() { Mix_HaltChannel(-1); }

}  // namespace desktop
