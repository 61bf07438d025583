#pragma once
// The Red Dog table on screen in a process of its own for each test (table_kit's TableFixture.h),
// and the player's moves at it.
#include <gtest/gtest.h>

#include "../table_kit/TableFixture.h"
#include "red_dog/AceyDeucey.h"
#include "red_dog/RedDogRules.h"
#include "shell/GameManager.h"
#include "table_kit/Chips.h"

namespace red_dog_test {

using namespace red_dog::layout;

using RedDogEntry =
    tabletest::TableEntry<AceyDeucey, sceneRedDog, &red_dog::finishSavedRound, &GameManager::setDescribedAD>;

class TableFixture : public tabletest::TableFixture<RedDogEntry> {
  protected:
    engine::MenuItem* button(int tag) const { return table->getGameplayButton(tag); }
    /// The button is on screen and answers.
    bool shown(int tag) const { return button(tag)->isVisible() && button(tag)->isEnabled(); }
    bool chip(int value) { return press(table->getChipButton(table_kit::chipIndexOf(value))); }
    /// Taps chips onto the ante, largest first.
    bool bet(int64_t amount) {
        return tabletest::tapChipsFor(
            amount, table_kit::chipDenominations, [&](int i) { return table->getChipButton(i); }, press);
    }
    /// The dealt round offers its decision, or turns the third card by itself.
    bool decisionOrReveal() const {
        return shown(kCallTag) || table->phase() == table_kit::RoundPhase::revealing;
    }
    bool waitForBetting() {
        return runUntil([&] { return table->phase() == table_kit::RoundPhase::betting; }, 60);
    }
};

}  // namespace red_dog_test
