/*
 * Wraps the making of sprites, menu items, menus and labels, so that a missing picture gives an
 * empty sprite or item in place of null.
 */
#include "screen_kit/Fallbacks.h"

#include "shell/LanguageManager.h"

namespace screen_kit {

engine::Sprite* frameSprite(const std::string& frame) {
    if (engine::Sprite* s = engine::Sprite::createWithSpriteFrameName(frame)) return s;
    return engine::Sprite::createEmpty();
}

engine::SpriteMenuItem* frameItem(const std::string& normal, const std::string& pressed,
                                  engine::MenuItem::Callback cb) {
    return engine::SpriteMenuItem::create(frameSprite(normal), frameSprite(pressed), std::move(cb));
}

engine::MenuItem* imageItem(const std::string& file, engine::MenuItem::Callback cb) {
    // cb is copied here, not moved, because the fallback below still needs it when create returns
    // null.
    if (engine::ImageMenuItem* item = engine::ImageMenuItem::create(file, file, cb)) return item;
    return engine::SpriteMenuItem::create(engine::Sprite::createEmpty(), engine::Sprite::createEmpty(),
                                          std::move(cb));
}

engine::Menu* menuAt(engine::Node* parent, int z, int tag) {
    engine::Menu* menu = engine::Menu::create();
    // With the menu at the origin, its items are placed in the parent's own coordinates. The
    // parent must not be null.
    menu->setPosition(0, 0);
    parent->addChild(menu, z, tag);
    return menu;
}

engine::Label* fontLabel(const std::string& text, float size) {
    return engine::Label::createWithTTF(text, LanguageManager::getString("FONT"), size);
}

}  // namespace screen_kit
