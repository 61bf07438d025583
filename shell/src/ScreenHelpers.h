#pragma once
// Small pieces the shell's screens share.
#include <string>

#include "engine/Engine.h"

namespace shell::detail {

/// Scales `node` so its content fills w x h (each axis on its own); unchanged when it has no size.
inline void stretchTo(engine::Node* node, float w, float h) {
    const engine::Size s = node->getContentSize();
    if (s.width > 0 && s.height > 0) node->setScale(w / s.width, h / s.height);
}

/// The table background frame filling the visible area; logs when the frame is missing.
inline engine::Sprite* addBackground(engine::Node* parent, const char* who, int z = 0) {
    engine::Sprite* bg = engine::Sprite::createWithSpriteFrameName("bj_background.png");
    if (!bg) {
        engine::log("QMLOG %s - the background bj_background.png is missing", who);
        return nullptr;
    }
    const engine::Director& d = engine::Director::instance();
    const engine::Size vs = d.getVisibleSize();
    const engine::Vec2 o = d.getVisibleOrigin();
    bg->setAnchorPoint({0.5f, 0.5f});
    bg->setPosition(0.5f * vs.width + o.x, 0.5f * vs.height + o.y);
    stretchTo(bg, vs.width, vs.height);
    parent->addChild(bg, z);
    return bg;
}

/// An image button centred on its position, logging when its picture is missing.
inline engine::MenuItem* imageButton(const char* normal, const char* pressed, engine::MenuItem::Callback cb,
                                     const char* who) {
    engine::ImageMenuItem* item = engine::ImageMenuItem::create(normal, pressed, std::move(cb));
    if (!item) {
        engine::log("QMLOG %s - the button %s is missing", who, normal);
        return nullptr;
    }
    item->setAnchorPoint({0.5f, 0.5f});
    return item;
}

/// Adds `item` to `menu` when both exist.
inline void addItem(engine::Menu* menu, engine::MenuItem* item) {
    if (menu && item) menu->addChild(item);
}

/// The one-by-one touch listener of a screen, wired to its four handlers.
template <class T>
void listenToTouches(T* screen) {
    auto listener = std::make_unique<engine::TouchListener>();
    listener->onTouchBegan = [screen](engine::Touch* t) { return screen->onTouchBegan(t); };
    listener->onTouchMoved = [screen](engine::Touch* t) { screen->onTouchMoved(t); };
    listener->onTouchEnded = [screen](engine::Touch* t) { screen->onTouchEnded(t); };
    listener->onTouchCancelled = [screen](engine::Touch* t) { screen->onTouchCancelled(t); };
    screen->addTouchListener(std::move(listener));
}

/// The seven title-menu buttons share their pictures across the menus.
struct ButtonArt {
    const char* normal;
    const char* pressed;
};
inline constexpr ButtonArt kPlayArt{"lir_titlescreen_btn-play1.png", "lir_titlescreen_btn-play2.png"};
inline constexpr ButtonArt kDailyBonusArt{"lir_titlescreen_btn-db1.png", "lir_titlescreen_btn-db2.png"};
inline constexpr ButtonArt kOtherGamesArt{"lir_titlescreen_btn-other1.png", "lir_titlescreen_btn-other2.png"};
inline constexpr ButtonArt kStoreArt{"lir_titlescreen_btn-store1.png", "lir_titlescreen_btn-store2.png"};
inline constexpr ButtonArt kLeaderboardArt{"lir_titlescreen_btn-leaderboard1.png",
                                           "lir_titlescreen_btn-leaderboard2.png"};

inline constexpr const char* kTapSound = "sound/MenuSound1.wav";
inline constexpr const char* kDealSound = "sound/deal.mp3";

}  // namespace shell::detail
