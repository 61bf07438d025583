#include "table_kit/AntePlay.h"

namespace table_kit {

ChipRule antePlayChipRule(int64_t totalAntes, bool onAnte, bool anteDealt, bool anteNeedsFive) {
    ChipRule rule;
    rule.reserve = totalAntes;
    if (onAnte) {
        rule.costPerValue = 2;
        if (anteNeedsFive && !anteDealt) rule.smallestChip = 5;
    }
    return rule;
}

void dropPayout(engine::Node* owner, const PayoutDrop& drop, engine::Size visible, float chipStep,
                const StackStyle& style, const LabelPop& pop, std::function<void()> collect) {
    if (!owner || !drop.area || !drop.payout) return;
    const engine::Size s = drop.area->getContentSize();
    PayoutLayout layout;
    layout.startX = 0.3f * s.width;
    layout.startY = whole(1.1 * visible.height);
    layout.riseStep = 0.08f * s.height;
    layout.dropX = 0.2f * s.width;
    layout.dropBaseY = whole(0.49 * s.height) + 0.08f * s.height * static_cast<float>(drop.betChips);
    layout.dropStepY = chipStep;
    drop.payout->buildPayout(drop.area, drop.amount, style, layout);

    engine::Label* label = drop.label;
    const int64_t amount = drop.amount;
    owner->scheduleOnce([label, amount, pop](float) { popLabel(label, dollarText(amount), pop); },
                        "displayLabelWinnings" + drop.key, 0.29f);
    owner->scheduleOnce([](float) { playWinningChipsSound(); }, "playWinningChipsSound" + drop.key, 0.29f);
    owner->scheduleOnce(
        [collect = std::move(collect)](float) {
            if (collect) collect();
        },
        "takeAwayWinnings" + drop.key, 0.42f);
}

void collectWinnings(ChipStack& payout, ChipStack& bet, float x, engine::Size visible, float chipStep) {
    const float bottom = whole(-0.8 * visible.height);
    payout.slideTo(x, bottom + chipStep * static_cast<float>(payout.count()), chipStep, 0.3);
    bet.slideTo(x, bottom, chipStep, 0.3);
}

void takeAwayLostChips(engine::Node* area, ChipStack& bet, engine::Size visible, double seconds) {
    if (!area) return;
    bet.slideAllTo({0.1f * area->getContentSize().width, 1.2f * visible.height}, seconds);
}

}  // namespace table_kit
