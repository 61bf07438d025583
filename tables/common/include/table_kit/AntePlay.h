#pragma once
// What a table with an Ante and a Play on every hand needs: the chip rule that keeps the Play of every
// Ante in the balance, and the payout stack that drops in beside a
// won bet, pops its amount and leaves with the bet toward the player.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Types.h"
#include "screen_kit/Balance.h"
#include "table_kit/ChipRow.h"
#include "table_kit/ChipStack.h"

namespace table_kit {

/// The chips an area may take: every chip leaves `totalAntes` (their Plays) in the balance; a chip on
/// an Ante brings its own Play, so it costs twice its value, and with `anteNeedsFive` an Ante that
/// would not yet be dealt takes no 1-coin chip.
ChipRule antePlayChipRule(int64_t totalAntes, bool onAnte, bool anteDealt, bool anteNeedsFive);

/// A payout on one betting area.
struct PayoutDrop {
    engine::Node* area = nullptr;
    ChipStack* payout = nullptr;
    int betChips = 0;  ///< sprites of the bet it lies beside
    int64_t amount = 0;
    engine::Label* label = nullptr;  ///< the area's bet label, which pops the amount
    std::string key;                 ///< names the drop's schedules apart from the other areas'
};
/// Builds the payout stack above the screen and drops it beside the bet (payoutBesideBet); 0.29 s later the
/// label pops the amount and the chips sound, 0.42 s later `collect` runs. `owner` runs the schedules.
void dropPayout(engine::Node* owner, const PayoutDrop& drop, engine::Size visible, float chipStep,
                const StackStyle& style, const screen_kit::LabelPop& pop, std::function<void()> collect);
/// A lost bet's chips fly in `seconds` to the dealer above the screen.
void takeAwayLostChips(engine::Node* area, ChipStack& bet, engine::Size visible, double seconds);

}  // namespace table_kit
