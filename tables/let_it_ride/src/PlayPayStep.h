#pragma once
// Both Let It Ride screens name their pay-step operations alike; one dispatch serves both.
#include "let_it_ride/LetItRideRound.h"

namespace lir {

/// Runs the table's operation for a pay step: the payout of a winning bet or the take-away of a lost one.
template <class Table>
void playPayStep(Table& table, const PayStep& step) {
    using Step = void (Table::*)();
    static constexpr Step pays[5] = {&Table::payoutRegular1, &Table::payoutRegular2, &Table::payoutRegular3,
                                     &Table::payoutBonus, &Table::payoutBonus3Card};
    // A lost Bonus has no step: its chip left the table at DEAL.
    static constexpr Step losses[5] = {&Table::takeAwayRegularChips1, &Table::takeAwayRegularChips2,
                                       &Table::takeAwayRegularChips3, nullptr,
                                       &Table::takeAwayBonus3CardChips};
    if (step.slot < 0 || step.slot > 4) return;
    const Step fn = (step.pays ? pays : losses)[step.slot];
    if (fn) (table.*fn)();
}

}  // namespace lir
