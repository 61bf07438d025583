/*
 * Builds a row of seven chip buttons in one menu and decides which of them may be tapped.
 * loadChipButtons fills the caller's array with every button switched off; enableChips then sets
 * each one by chipAllowed, so it has to run again when the rule or the coins change. Index i means
 * the same chip in the buttons, denominations, tags and positions.
 */
#include "table_kit/ChipRow.h"

#include "engine/Sprite.h"
#include "screen_kit/RoundCoins.h"

namespace table_kit {

engine::Menu* loadChipButtons(engine::Node* layer, engine::Size visible, const ChipRowConstants& row,
                              ChipButtons& out, engine::MenuItem::Callback onChip) {
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0, 0);
    if (layer) layer->addChild(menu, row.menuZ);
    for (int i = 0; i < 7; ++i) {
        const char* frame = chipFrameName(chipDenominations[i]);
        engine::SpriteMenuItem* item =
            engine::SpriteMenuItem::create(engine::Sprite::createWithSpriteFrameName(frame),
                                           engine::Sprite::createWithSpriteFrameName(frame), onChip);
        out[i] = item;
        // The null stays in out, which is why the other functions of the row test a chip before
        // using it.
        if (!item) continue;
        item->setPosition(row.positions[i].x * visible.width, row.positions[i].y * visible.height);
        menu->addItem(item, 0, chipButtonTags[i]);
        setChipEnabled(item, false);
    }
    return menu;
}

void setChipEnabled(engine::MenuItem* chip, bool enabled) {
    if (!chip) return;
    chip->setEnabled(enabled);
    chip->setColor(enabled ? kChipEnabledColor : kChipDisabledColor);
}

void disableAllChips(const ChipButtons& chips) {
    for (engine::MenuItem* chip : chips) setChipEnabled(chip, false);
}

// Blocks taps but keeps the current tint, where disableAllChips also applies the disabled colour.
void deactivateChips(const ChipButtons& chips) {
    for (engine::MenuItem* chip : chips)
        if (chip) chip->setEnabled(false);
}

// The cost is multiplied in 64 bits: a 25 chip with costPerValue 3 asks canStake for 75 on top of
// the reserve.
bool chipAllowed(int value, const ChipRule& rule) {
    if (value < rule.smallestChip || value <= 0 || rule.costPerValue < 0) return false;
    return screen_kit::RoundCoins::canStake(static_cast<int64_t>(value) * rule.costPerValue, rule.reserve);
}

void enableChips(const ChipButtons& chips, const ChipRule& rule) {
    for (int i = 0; i < 7; ++i) setChipEnabled(chips[i], chipAllowed(chipDenominations[i], rule));
}

float chipButtonHeight(const ChipButtons& chips) {
    return chips[0] ? chips[0]->getContentSize().height : 0.f;
}

float chipStackStep(const ChipButtons& chips) { return chipButtonHeight(chips) * 0.08f; }

}  // namespace table_kit
