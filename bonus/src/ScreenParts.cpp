/*
 * Builds the pieces the bonus screens share and returns raw pointers to nodes that already hang
 * below the caller's layer. The full-screen frame and the banner read the visible area from the
 * Director and add its origin, while the balance panel and the back button are placed from the
 * size the caller passes, without an origin. Art without a size is never divided by: its scale is
 * left alone or a fixed value is used.
 */
#include "ScreenParts.h"

#include "screen_kit/Balance.h"
#include "screen_kit/Fallbacks.h"
#include "shell/GameManager.h"

namespace bonus::detail {

std::string configText(Setting s) { return std::string(settingSpec(s).text); }

void loadAtlases(std::initializer_list<const char*> atlases) {
    auto& frames = engine::SpriteFrameCache::instance();
    for (const char* atlas : atlases) frames.addSpriteFramesWithFile(atlas);
}

const char* wrenfoldAtlas() {
    return GameManager::sharedGameManager()->getWideBanner() ? "BJ_wrenfold_Template-hd.plist"
                                                             : "BJ_wrenfold_Template-hd2.plist";
}

engine::Sprite* addFullScreenFrame(engine::Node* layer, const char* frame, int z) {
    const engine::Director& d = engine::Director::instance();
    const engine::Size vs = d.getVisibleSize();
    const engine::Vec2 o = d.getVisibleOrigin();
    engine::Sprite* s = screen_kit::frameSprite(frame);
    s->setAnchorPoint({0.5f, 0.5f});
    s->setPosition(o.x + 0.5f * vs.width, o.y + 0.5f * vs.height);
    const engine::Size cs = s->getContentSize();
    // Each axis has its own scale, so the frame fills the area but may lose its proportions: 1000
    // x 500 art over 1280 x 800 gets 1.28 and 1.6.
    if (cs.width > 0 && cs.height > 0) s->setScale(vs.width / cs.width, vs.height / cs.height);
    layer->addChild(s, z);
    return s;
}

engine::Sprite* addTopBanner(engine::Node* layer, const char* frame, const engine::Sprite* background,
                             int z) {
    const engine::Director& d = engine::Director::instance();
    const engine::Size vs = d.getVisibleSize();
    const engine::Vec2 o = d.getVisibleOrigin();
    engine::Sprite* banner = screen_kit::frameSprite(frame);
    const float bgWidth = background ? background->getContentSize().width : 0.f;
    // The scale comes from the background's width, not the banner's own: a background 1000 wide on
    // a screen 1280 wide gives 1.28 across and 1.216 up. Without a background it is 1 and 0.95.
    const float sx = bgWidth > 0 ? vs.width / bgWidth : 1.f;
    banner->setAnchorPoint({0.5f, 1.f});
    banner->setScale(sx, 0.95f * sx);
    banner->setPosition(o.x + 0.5f * vs.width, o.y + vs.height);
    layer->addChild(banner, z);
    return banner;
}

BalancePanel loadBalancePanel(engine::Node* layer, engine::Size visible, int z, int tag) {
    BalancePanel b;
    b.panel = screen_kit::frameSprite("lir_gp-total_amount.png");
    const engine::Size ps = b.panel->getContentSize();
    b.panel->setAnchorPoint({0.f, 1.f});
    b.panel->setPosition(0.97f * visible.width - ps.width, 0.98f * visible.height);
    layer->addChild(b.panel, z, tag);
    // A panel without a height would ask for a font of size 0, hence the fixed 12.
    const float size = ps.height > 0 ? 0.45f * ps.height : 12.f;
    b.label = screen_kit::fontLabel("0", size);
    if (b.label) {
        b.label->setAnchorPoint({1.f, 0.5f});
        b.label->setPosition(0.95f * ps.width, 0.45f * ps.height);
        b.panel->addChild(b.label, 5);
    }
    // Replaces the "0" the label was made with, so the panel shows the real balance from the
    // start.
    updateCoinsStatus(b.label);
    return b;
}

void updateCoinsStatus(engine::Label* label) {
    const int64_t balance = GameManager::sharedGameManager()->getNumberOfCoins();
    screen_kit::showBalance(label, balance, balance, screen_kit::BalanceScales{});
}

BackButton loadBackButton(engine::Node* layer, engine::Size visible, int z, int menuTag,
                          engine::MenuItem::Callback onTap) {
    BackButton b;
    b.menu = screen_kit::menuAt(layer, z, menuTag);
    b.button = screen_kit::frameItem("bj_back1.png", "bj_back2.png", std::move(onTap));
    b.button->setAnchorPoint({0.f, 1.f});
    b.button->setPosition(0.025f * visible.width, 0.97f * visible.height);
    b.menu->addItem(b.button, 0, 1);
    return b;
}

void scaleToHeight(engine::Node* node, float height) {
    if (!node) return;
    const float h = node->getContentSize().height;
    // Replaces any earlier scale instead of multiplying it: a node 200 high asked for 70 gets
    // 0.35.
    if (h > 0) node->setScale(height / h);
}

}  // namespace bonus::detail
