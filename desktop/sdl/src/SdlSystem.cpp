/*
 * Starts SDL_ttf and SDL_image for all concurrent holders of one shared object and shuts both down
 * when the last reference goes.
 */
#include "SdlSystem.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include "engine/Platform.h"

namespace desktop {

std::shared_ptr<SdlSystem> SdlSystem::acquire() {
    // Weak, so this static does not keep the libraries running; an acquire() after the last
    // release starts them again.
    static std::weak_ptr<SdlSystem> current;
    if (auto live = current.lock()) return live;
    if (TTF_Init() != 0) {
        engine::log("desktop: SDL_ttf failed to start: %s", TTF_GetError());
        return nullptr;
    }
    const int wanted = IMG_INIT_PNG | IMG_INIT_JPG;
    if ((IMG_Init(wanted) & wanted) != wanted)
        engine::log("desktop: SDL_image lacks PNG or JPEG: %s", IMG_GetError());
    std::shared_ptr<SdlSystem> made(new SdlSystem());
    current = made;
    return made;
}

SdlSystem::~SdlSystem() {
    IMG_Quit();
    TTF_Quit();
}

}  // namespace desktop
