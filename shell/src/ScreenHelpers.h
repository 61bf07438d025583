#pragma once
// Small pieces the shell's screens share.
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "shell/GameManager.h"
#include "shell/MainMenuScene1.h"
#include "shell/OtherGames.h"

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

/// The sounds and atlases every title menu uses.
inline void loadTitleMenuResources() {
    engine::Audio::instance().preloadEffect(kTapSound);
    engine::Audio::instance().preloadEffect("sound/YesSound2.wav");
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile("Multihand_Template.plist");
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile("Multihand_Game.plist");
}

/// The app store's search page for the maker's apps ("Other games" on every title menu).
inline void openStoreSearch() {
    if (engine::Application* app = engine::Application::instance())
        app->openURL(MainMenuScene1::kStoreSearchURL);
}

/// The other-games screen as a hidden child (tag 122) of a title menu.
inline void addHiddenOtherGames(engine::Node* menu) {
    if (engine::Scene* other = OtherGames::createScene()) {
        menu->addChild(other, 100, 122);
        other->setVisible(false);
    }
}

/// A menu button's tap: the tap sound, then scene `number`.
inline void tapToScene(GameManager* gm, int number) {
    gm->playSoundEffect(kTapSound);
    gm->runScene(number);
}

/// Logs a touch handler of a title menu ("QMLOG <who> - onTouchBegan").
inline void logTouch(const char* who, const char* handler) { engine::log("QMLOG %s - %s", who, handler); }

/// The title menus' buttons, made only when wanted: a button outside every menu would be freed
/// under the scene's feet.
struct TitleButtons {
    engine::MenuItem* play = nullptr;
    engine::MenuItem* otherGames = nullptr;
    engine::MenuItem* dailyBonus = nullptr;
    engine::MenuItem* store = nullptr;
    engine::MenuItem* leaderboard = nullptr;
};
struct WantedButtons {
    bool dailyBonus = false;
    bool store = false;
    bool leaderboard = false;
};

template <class Screen>
TitleButtons makeTitleButtons(Screen* s, const char* who, WantedButtons wanted) {
    using engine::MenuItem;
    TitleButtons b;
    b.play = imageButton(
        kPlayArt.normal, kPlayArt.pressed, [s](MenuItem* m) { s->menuGoPlay(m); }, who);
    b.otherGames = imageButton(
        kOtherGamesArt.normal, kOtherGamesArt.pressed, [s](MenuItem* m) { s->menuGoOtherGames(m); }, who);
    if (wanted.dailyBonus)
        b.dailyBonus = imageButton(
            kDailyBonusArt.normal, kDailyBonusArt.pressed, [s](MenuItem* m) { s->menuGoDailyBonus(m); }, who);
    if (wanted.store)
        b.store = imageButton(
            kStoreArt.normal, kStoreArt.pressed, [s](MenuItem* m) { s->menuGoStore(m); }, who);
    if constexpr (requires { s->menuGoLeaderboard(nullptr); }) {
        if (wanted.leaderboard)
            b.leaderboard = imageButton(
                kLeaderboardArt.normal, kLeaderboardArt.pressed,
                [s](MenuItem* m) { s->menuGoLeaderboard(m); }, who);
    }
    return b;
}

/// Every button waits upside down beyond the top right corner until it is dealt in.
inline void parkForDealIn(std::initializer_list<engine::MenuItem*> items, engine::Size visible) {
    for (engine::MenuItem* item : items) {
        if (!item) continue;
        item->setRotation(-180.f);
        item->setPosition(1.2f * visible.width, 1.2f * visible.height);
    }
}

/// Deals a parked button in: the deal sound, a flight to `first` turning the right way up, then a
/// short settle at `rest`.
inline void dealButtonIn(engine::MenuItem* item, engine::Vec2 first, engine::Vec2 rest,
                         std::function<void()> sound) {
    if (!item) return;
    item->runAction(engine::sequence(engine::callFunc(std::move(sound)),
                                     engine::spawn(engine::moveTo(0.35, first), engine::rotateBy(0.3, 180.f)),
                                     engine::moveTo(0.05, rest)));
}

/// Runs `deals` on `screen` one every 0.35 s, the first 0.35 s from now.
inline void dealOneByOne(engine::Node* screen, std::vector<std::function<void()>> deals) {
    std::vector<engine::ActionPtr> steps;
    for (auto& deal : deals) {
        steps.push_back(engine::delayTime(0.35));
        steps.push_back(engine::callFunc(std::move(deal)));
    }
    screen->runAction(engine::sequenceOf(std::move(steps)));
}

/// The settled title art: left of the buttons, at three quarters of its size.
inline void placeSettledTitle(engine::Node* parent, engine::Sprite* title, engine::Size visible) {
    if (!title) return;
    title->setAnchorPoint({0.5f, 0.5f});
    title->setPosition(0.32f * visible.width, 0.5f * visible.height);
    title->setScale(0.75f);
    parent->addChild(title, 2);
}

/// The banner once one is available; the schedule `key` stops then.
inline void showBannerWhenAvailable(engine::Node* screen, GameManager* gm, const char* key) {
    if (!gm->isBannerAvailable()) return;
    screen->unschedule(key);
    gm->showBannerAd();
}

}  // namespace shell::detail
