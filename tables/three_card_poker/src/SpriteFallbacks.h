#pragma once
// Sprites and menu items that fall back to an empty sprite when their art is missing, so every
// node a screen keeps a pointer to exists (the engine logs what it did not find). Generic: a
// candidate for the shared table kit.
#include <string>

#include "engine/Menu.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

namespace tcp::detail {

// A sprite of the frame, or an empty one so that the table still works (and logs) without the art.
inline engine::Sprite* frameOrEmpty(const std::string& frame) {
    engine::Sprite* s = engine::Sprite::createWithSpriteFrameName(frame);
    return s ? s : engine::Sprite::createEmpty();
}

inline engine::SpriteMenuItem* frameItem(const std::string& normal, const std::string& pressed,
                                         engine::MenuItem::Callback cb) {
    return engine::SpriteMenuItem::create(frameOrEmpty(normal), frameOrEmpty(pressed), std::move(cb));
}

inline engine::MenuItem* imageItem(const std::string& file, engine::MenuItem::Callback cb) {
    if (engine::ImageMenuItem* item = engine::ImageMenuItem::create(file, file, cb)) return item;
    return engine::SpriteMenuItem::create(engine::Sprite::createEmpty(), engine::Sprite::createEmpty(),
                                          std::move(cb));
}

inline engine::Menu* menuAt(engine::Node* parent, int z, int tag) {
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0, 0);
    parent->addChild(menu, z, tag);
    return menu;
}

}  // namespace tcp::detail
