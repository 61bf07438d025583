#pragma once
// Items that stand in place when their art is missing, so the table still builds and plays.
#include <string>

#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Platform.h"
#include "engine/Sprite.h"
#include "shell/LanguageManager.h"

namespace lir3 {

/// A sprite of a frame, or an empty sprite (with the engine's log line) when the frame is missing.
inline engine::Sprite* frameSprite(const std::string& frame) {
    if (engine::Sprite* s = engine::Sprite::createWithSpriteFrameName(frame)) return s;
    return engine::Sprite::createEmpty();
}

/// A sprite menu item of two frames; an empty look when the normal frame is missing.
inline engine::MenuItem* frameItem(const std::string& normal, const std::string& pressed,
                                   engine::MenuItem::Callback cb) {
    engine::Sprite* n = frameSprite(normal);
    engine::Sprite* p = engine::Sprite::createWithSpriteFrameName(pressed);
    return engine::SpriteMenuItem::create(n, p ? p : engine::Sprite::createEmpty(), std::move(cb));
}

/// A TTF label in the font the language table names.
inline engine::Label* makeLabel(const std::string& text, float size) {
    return engine::Label::createWithTTF(text, LanguageManager::getString("FONT"), size);
}

}  // namespace lir3
