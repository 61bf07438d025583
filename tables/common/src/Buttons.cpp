/*
 * Builds a pair of decision buttons with translated images, and supplies the timed payout steps
 * and the bet label. The buttons start disabled and hidden at the height given by the style, so
 * the caller has to place, show and enable them when a decision is due.
 */
#include "table_kit/Buttons.h"

#include <string>

#include "shell/LanguageManager.h"
#include "table_kit/Balance.h"
#include "table_kit/Fallbacks.h"

namespace table_kit {

namespace {

// Each language key has two image names, formed by adding 1 and 2 to it.
engine::MenuItem* languageButton(const char* key, engine::MenuItem::Callback cb) {
    return frameItem(LanguageManager::getString(std::string(key) + "1"),
                     LanguageManager::getString(std::string(key) + "2"), std::move(cb));
}

ButtonPair buildPair(engine::Node* parent, const ButtonPairStyle& style, engine::MenuItem::Callback first,
                     engine::MenuItem::Callback second) {
    ButtonPair pair;
    pair.menu = menuAt(parent, style.menuZ, style.menuTag);
    pair.first = languageButton(style.firstKey, std::move(first));
    pair.second = languageButton(style.secondKey, std::move(second));
    for (engine::MenuItem* b : {pair.first, pair.second}) {
        b->setScale(style.scale);
        b->setEnabled(false);
    }
    return pair;
}

}  // namespace

ButtonPair loadDecisionButtons(engine::Node* parent, engine::Size visible, const ButtonPairStyle& style,
                               engine::MenuItem::Callback onDecision) {
    // Both buttons get the same callback, which can tell them apart by the tags given below.
    ButtonPair pair = buildPair(parent, style, onDecision, onDecision);
    // The first button is anchored at its right edge and the second at its left, so they grow away
    // from each other. At a width of 1000 the edges stand at 840 and 850, a gap of 10 whatever the
    // image sizes.
    pair.first->setAnchorPoint({1.f, 0.f});
    pair.first->setPosition(0.84f * visible.width, style.hiddenY * visible.height);
    pair.second->setAnchorPoint({0.f, 0.f});
    pair.second->setPosition(0.85f * visible.width, style.hiddenY * visible.height);
    for (engine::MenuItem* b : {pair.first, pair.second}) b->setVisible(false);
    pair.menu->addItem(pair.first, style.itemZ, style.firstTag);
    pair.menu->addItem(pair.second, style.itemZ, style.secondTag);
    return pair;
}

// The key is added to all three timer names, so payouts sharing a scheduler need different keys.
// Both callbacks must be set, as they are called without a test.
void afterPayoutDrop(engine::Node* scheduler, const std::string& key, std::function<void()> onLabel,
                     std::function<void()> onCollect) {
    scheduler->scheduleOnce([onLabel](float) { onLabel(); }, "winLabel" + key, kPayoutLabelDelay);
    scheduler->scheduleOnce([](float) { playWinningChipsSound(); }, "winSound" + key, kPayoutLabelDelay);
    scheduler->scheduleOnce([onCollect](float) { onCollect(); }, "collect" + key, kPayoutCollectDelay);
}

engine::Label* addBetLabel(engine::Node* area, float size, int tag, int z) {
    engine::Label* label = fontLabel("$5", size > 0 ? size : 12.f);
    const engine::Size as = area->getContentSize();
    label->setColor({0, 0, 0});
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(-0.2f * as.width, 1.1f * as.height);
    label->setVisible(false);
    area->addChild(label, z, tag);
    return label;
}

}  // namespace table_kit
