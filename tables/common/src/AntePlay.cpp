/*
 * Weighs an Ante chip against the balance and animates the chips of won and lost bets. A payout is
 * stacked at once, then its label and sound follow at 0.29 seconds and the collecting step at
 * 0.42, all scheduled on the owner node.
 */
#include "table_kit/AntePlay.h"

namespace table_kit {

ChipRule antePlayChipRule(int64_t totalAntes, bool onAnte, bool anteDealt, bool anteNeedsFive) {
    ChipRule rule;
    rule.reserve = totalAntes;
    // A later Play costs as much as its Ante, so a chip placed here counts twice: a 10 chip is
    // weighed as 20.
    if (onAnte) {
        rule.costPerValue = 2;
        if (anteNeedsFive && !anteDealt) rule.smallestChip = 5;
    }
    return rule;
}

void dropPayout(engine::Node* owner, const PayoutDrop& drop, engine::Size visible, float chipStep,
                const StackStyle& style, const screen_kit::LabelPop& pop, std::function<void()> collect) {
    if (!owner || !drop.area || !drop.payout) return;
    const PayoutLayout layout =
        payoutBesideBet(drop.area->getContentSize(), visible, drop.betChips, chipStep);
    drop.payout->buildPayout(drop.area, drop.amount, style, layout);

    engine::Label* label = drop.label;
    // The timers fire after this call has returned, so their lambdas hold copies and not the drop
    // reference.
    const int64_t amount = drop.amount;
    owner->scheduleOnce(
        [label, amount, pop](float) { screen_kit::popLabel(label, screen_kit::dollarText(amount), pop); },
        "displayLabelWinnings" + drop.key, 0.29f);
    owner->scheduleOnce([](float) { screen_kit::playWinningChipsSound(); },
                        "playWinningChipsSound" + drop.key, 0.29f);
    owner->scheduleOnce(
        [collect = std::move(collect)](float) {
            if (collect) collect();
        },
        "takeAwayWinnings" + drop.key, 0.42f);
}

void takeAwayLostChips(engine::Node* area, ChipStack& bet, engine::Size visible, double seconds) {
    if (!area) return;
    bet.slideAllTo({0.1f * area->getContentSize().width, 1.2f * visible.height}, seconds);
}

}  // namespace table_kit
