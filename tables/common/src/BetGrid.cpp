/*
 * Holds the bets, chip stacks, areas and labels of all hands, and the bets remembered for a rebet.
 * Two kinds of number are in use: a slot indexes the bet and stack arrays, while indexOf turns it
 * into the position of its area and label in the layout. Tags join a hand and a slot so that one
 * menu callback can tell the areas apart. build must run before the drawing methods, since it
 * stores the layout and creates the areas they use.
 */
#include "table_kit/BetGrid.h"

#include <algorithm>

#include "screen_kit/Colours.h"
#include "screen_kit/Fallbacks.h"
#include "table_kit/AntePlay.h"

namespace table_kit {

// Works in passes because each needs the one before: items are made first, placed by their
// measured sizes, then decorated and labelled. Placement measures indices 0, 1 and 2, so a layout
// needs at least three areas.
void BetGrid::build(engine::Node* layer, engine::Size visible, const BetGridLayout& layout,
                    engine::MenuItem::Callback onTap) {
    layout_ = layout;
    menu_ = screen_kit::menuAt(layer, layout_.menuZ, layout_.menuTag);
    const int kinds = layout_.areas;
    for (auto& hand : areas_)
        for (int i = 0; i < kinds; ++i) {
            engine::MenuItem* item = layout_.imageFiles[i]
                                         ? screen_kit::imageItem(layout_.frames[i], onTap)
                                         : screen_kit::frameItem(layout_.frames[i], layout_.frames[i], onTap);
            item->setScale(layout_.areaScale);
            item->setEnabled(false);
            hand[i] = item;
        }
    const auto placed = layout_.place(visible, areas_[0][0]->getContentSize(), areas_[0][1]->getContentSize(),
                                      areas_[0][2]->getContentSize());
    for (int hand = 0; hand < kHands; ++hand)
        for (int k = 0; k < kinds; ++k) {
            // Items join the menu in menuOrder, while their position, depth and slot are still
            // looked up by layout index.
            const int i = layout_.menuOrder[k];
            engine::MenuItem* item = areas_[hand][i];
            item->setPosition(placed[hand].position[i]);
            item->setRotation(layout_.rotation[hand]);
            menu_->addItem(item, placed[hand].z[i], areaTag(hand, layout_.slots[i]));
        }
    for (const auto& hand : areas_)
        for (const AreaDecoration& d : layout_.decorations) {
            engine::Node* area = hand[d.index];
            engine::Sprite* s = screen_kit::frameSprite(d.frame);
            s->setPosition(0.5f * area->getContentSize().width, 0.5f * area->getContentSize().height);
            if (d.tinted) s->setColor(layout_.playTint);
            s->setVisible(d.visible);
            area->addChild(s, d.z, d.tag);
        }

    const engine::Size middlePlay = areas_[1][1]->getContentSize();
    // One font size serves all labels, half the width or height of the middle hand's Play area, or
    // 12 if that measure is zero. A measure of 60 gives 30.
    const float base = layout_.labelSizeFromHeight ? middlePlay.height : middlePlay.width;
    const float size = base > 0 ? 0.5f * base : 12.f;
    for (int hand = 0; hand < kHands; ++hand)
        for (int i = 0; i < kinds; ++i) {
            engine::MenuItem* area = areas_[hand][i];
            const engine::Size s = area->getContentSize();
            engine::Label* label = screen_kit::fontLabel("$5", size);
            label->setColor({0, 0, 0});
            label->setVisible(false);
            // A label beside its area is added to the layer and placed from the area's position;
            // otherwise it is a child of the area and placed by fractions of its size.
            if (layout_.labelBeside) {
                label->setPosition(layout_.labelBeside(hand, i, area->getPosition(), s));
                layer->addChild(label, layout_.labelZ, layout_.labelTag);
            } else {
                label->setPosition(layout_.labelAt[hand].x * s.width, layout_.labelAt[hand].y * s.height);
                // The labels stand upright against their area's turn.
                if (layout_.rotation[hand] != 0) label->setRotation(-layout_.rotation[hand]);
                area->addChild(label, layout_.labelZ, layout_.labelTag);
            }
            labels_[hand][i] = label;
        }
}

// Searches only the slots this layout uses and gives -1 for the rest, which area and label turn
// into a null pointer.
int BetGrid::indexOf(int slot) const {
    const auto end = layout_.slots.begin() + layout_.areas;
    const auto* at = std::find(layout_.slots.begin(), end, slot);
    return at == end ? -1 : static_cast<int>(at - layout_.slots.begin());
}

// Layout indices 0 and 1 are the Ante and the Play, so side bets start at index 2.
std::vector<int> BetGrid::sideSlots() const {
    return {layout_.slots.begin() + 2, layout_.slots.begin() + layout_.areas};
}

bool BetGrid::takesBets(int tag) const {
    const int hand = handOf(tag), slot = slotOf(tag);
    // The Play slot is left out because its stake comes from the decision after the deal and not
    // from chips.
    return hand >= 0 && hand < kHands && indexOf(slot) >= 0 && slot != playSlot();
}

engine::MenuItem* BetGrid::area(int hand, int slot) const {
    const int i = indexOf(slot);
    return hand >= 0 && hand < kHands && i >= 0 ? areas_[hand][i] : nullptr;
}

engine::Label* BetGrid::label(int hand, int slot) const {
    const int i = indexOf(slot);
    return hand >= 0 && hand < kHands && i >= 0 ? labels_[hand][i] : nullptr;
}

void BetGrid::whiten() {
    for (auto& hand : areas_)
        for (engine::MenuItem* a : hand)
            if (a) a->setColor(screen_kit::kWhite);
}

void BetGrid::highlight(engine::MenuItem* item) {
    whiten();
    item->setColor(screen_kit::kSelectedArea);
}

void BetGrid::setBet(int hand, int slot, int64_t amount) {
    if (valid(hand, slot)) bets_[hand][slot] = amount;
}

bool BetGrid::anteDealt(int hand) const { return layout_.anteIsDealt(bet(hand, anteSlot())); }

// Looks at hands after the given one, so -1 searches from the first. A result of kHands means none
// is left, and callers must test for it before using it as an index.
int BetGrid::nextDealtHand(int hand) const {
    for (int h = hand + 1; h < kHands; ++h)
        if (anteDealt(h)) return h;
    return kHands;
}

int64_t BetGrid::totalAntes() const {
    int64_t sum = 0;
    for (const auto& hand : bets_) sum += hand[anteSlot()];
    return sum;
}

int64_t BetGrid::lastBetsTotal() const {
    int64_t total = 0;
    for (const auto& hand : lastBets_)
        for (int64_t b : hand) total += b;
    return total;
}

// Leaves the payout stacks alone, whereas clearStacks empties both kinds of stack but keeps the
// amounts.
void BetGrid::clearBets() {
    for (int h = 0; h < kHands; ++h)
        for (int s = 0; s < kSlots; ++s) {
            bets_[h][s] = 0;
            betStacks_[h][s].clear();
        }
}

void BetGrid::clearStacks() {
    for (int h = 0; h < kHands; ++h)
        for (int s = 0; s < kSlots; ++s) {
            betStacks_[h][s].clear();
            payoutStacks_[h][s].clear();
        }
}

// Each table is one contiguous block, so a single copy from its first element covers every hand
// and slot.
void BetGrid::rememberBets() { std::copy(&bets_[0][0], &bets_[0][0] + kHands * kSlots, &lastBets_[0][0]); }

void BetGrid::restoreLastBets() {
    std::copy(&lastBets_[0][0], &lastBets_[0][0] + kHands * kSlots, &bets_[0][0]);
}

// Clears amounts only; chips already drawn stay until their stacks are cleared.
void BetGrid::forgetBets() {
    std::fill(&bets_[0][0], &bets_[0][0] + kHands * kSlots, 0);
    std::fill(&lastBets_[0][0], &lastBets_[0][0] + kHands * kSlots, 0);
}

// Visits the first side bet, the Ante and then the second side bet of each hand. An Ante is
// skipped unless it is big enough to be dealt, a side bet only when it is zero or less.
void BetGrid::forEachRebetStack(const std::function<void(int hand, int slot)>& show) const {
    std::vector<int> order{layout_.slots[2], anteSlot()};
    if (layout_.areas > 3) order.push_back(layout_.slots[3]);
    const int ante = anteSlot();
    for (int h = 0; h < kHands; ++h)
        for (int slot : order) {
            const int64_t last = lastBets_[h][slot];
            if (slot == ante ? !layout_.anteIsDealt(last) : last <= 0) continue;
            show(h, slot);
        }
}

void BetGrid::buildStack(int hand, int slot, float chipStep, const StackStyle& style) {
    engine::MenuItem* a = area(hand, slot);
    if (!a) return;
    const bool play = slot == playSlot();
    // Heights follow hand 1's area of the same kind (its Ante for the Play) so all hands line up.
    const float R = areas_[0][play ? 0 : indexOf(slot)]->getContentSize().height;
    const float width = a->getContentSize().width;
    StackLayout stack;
    const auto& fractions = slot == layout_.leaningSlot ? kLeaningSideBetStackX[hand] : layout_.stackX[hand];
    for (int i = 0; i < 7; ++i) stack.x[i] = fractions[i] * width;
    // Play chips sit higher in the area: with R at 100 the base is about 69, against about 49 for
    // other bets.
    stack.baseY = whole((play ? 0.69 : 0.49) * R);
    stack.stepY = chipStep;
    betStacks_[hand][slot].build(a, bets_[hand][slot], style, stack);
}

// Returns true only if coins went back. Zeroing the amount after the refund means a second call
// pays nothing.
bool BetGrid::refund(int hand, int slot, screen_kit::RoundCoins& coins) {
    if (!valid(hand, slot)) return false;
    const int64_t amount = bets_[hand][slot];
    if (amount <= 0) return false;
    coins.refundStake(amount);
    bets_[hand][slot] = 0;
    betStacks_[hand][slot].clear();
    return true;
}

ChipRule BetGrid::chipRule(int tag, bool anteNeedsFive) const {
    const int hand = handOf(tag), slot = slotOf(tag);
    // Side bets ignore the coins held for the Plays unless the layout asks for it; an Ante always
    // takes them into account.
    if (slot != anteSlot() && !layout_.reserveOnSideBets) return {};
    return antePlayChipRule(totalAntes(), slot == anteSlot(), anteDealt(hand), anteNeedsFive);
}

}  // namespace table_kit
