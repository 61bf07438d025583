/*
 * Times the label, sound and collecting step that follow a payout, and creates the hidden label
 * for a bet. Both callbacks are called without a test, so they must not be empty.
 */
#include "table_kit/AreaLabels.h"

#include <string>

#include "screen_kit/Balance.h"
#include "screen_kit/Fallbacks.h"

namespace table_kit {

void afterPayoutDrop(engine::Node* scheduler, const std::string& key, std::function<void()> onLabel,
                     std::function<void()> onCollect) {
    scheduler->scheduleOnce([onLabel](float) { onLabel(); }, "winLabel" + key, kPayoutLabelDelay);
    scheduler->scheduleOnce([](float) { screen_kit::playWinningChipsSound(); }, "winSound" + key,
                            kPayoutLabelDelay);
    scheduler->scheduleOnce([onCollect](float) { onCollect(); }, "collect" + key, kPayoutCollectDelay);
}

// Places the label to the left of the area and above its top edge, as a child so that it moves
// along. A size of zero or less becomes 12.
engine::Label* addBetLabel(engine::Node* area, float size, int tag, int z) {
    engine::Label* label = screen_kit::fontLabel("$5", size > 0 ? size : 12.f);
    const engine::Size as = area->getContentSize();
    label->setColor({0, 0, 0});
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(-0.2f * as.width, 1.1f * as.height);
    label->setVisible(false);
    area->addChild(label, z, tag);
    return label;
}

}  // namespace table_kit
