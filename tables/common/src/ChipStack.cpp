/*
 * Turns an amount of coins into a pile of chip sprites and moves that pile around the table. place
 * splits the amount with stackChips and adds one sprite per value; build and buildPayout then only
 * differ in where the sprites stand and whether they move at once. values_ and chips_ run in
 * parallel from the bottom chip up, so both must change together. The slide methods animate the
 * sprites but leave the stack's contents alone until clear or the next place.
 */
#include "table_kit/ChipStack.h"

#include <cmath>

#include "engine/Actions.h"

namespace table_kit {

namespace {

engine::Sprite* chipSprite(int value) {
    engine::Sprite* s = engine::Sprite::createWithSpriteFrameName(chipFrameName(value));
    // A missing frame still takes its place in the stack, so counts, tags and heights stay right.
    return s ? s : engine::Sprite::createEmpty();
}

}  // namespace

StackLayout uniformStackLayout(float x, float baseY, float stepY) {
    StackLayout l;
    l.x.fill(x);
    l.baseY = baseY;
    l.stepY = stepY;
    return l;
}

void ChipStack::place(engine::Node* area, int64_t amount, const StackStyle& style) {
    clear();
    // Tested after clear, so no area or an amount of zero or less leaves an empty stack, not the
    // previous one.
    if (!area || amount <= 0) return;
    amount_ = amount;
    values_ = stackChips(amount, style.maxSprites);
    chips_.reserve(values_.size());
    for (size_t i = 0; i < values_.size(); ++i) {
        engine::Sprite* s = chipSprite(values_[i]);
        s->setScale(style.chipScale);
        // The z order rises with i, so a higher chip is drawn over the one below it; with tagBase
        // 100 the tags run 100, 101, 102.
        area->addChild(s, style.zBase + static_cast<int>(i), style.tagBase + static_cast<int>(i));
        chips_.emplace_back(s);
    }
}

int ChipStack::build(engine::Node* area, int64_t amount, const StackStyle& style, const StackLayout& layout) {
    place(area, amount, style);
    for (size_t i = 0; i < chips_.size(); ++i) {
        // values_ was filled from chipDenominations by stackChips, so the lookup finds an index
        // and cannot return -1 here.
        const int idx = chipIndexOf(values_[i]);
        chips_[i]->setPosition(layout.x[idx], whole(layout.baseY + layout.stepY * static_cast<float>(i)));
    }
    return count();
}

int ChipStack::buildPayout(engine::Node* area, int64_t amount, const StackStyle& style,
                           const PayoutLayout& layout) {
    place(area, amount, style);
    float y = layout.startY;
    for (size_t k = 0; k < chips_.size(); ++k) {
        // y carries over from chip to chip, so the gaps widen: with riseStep 10 the chips start 0,
        // 10, 30 and 60 above startY. As all moves last dropSeconds, the higher chips fall faster
        // and the pile closes up on arrival.
        y = whole(y + layout.riseStep * static_cast<float>(k));
        chips_[k]->setPosition(layout.startX, y);
        chips_[k]->runAction(engine::moveTo(
            layout.dropSeconds,
            {layout.dropX, whole(layout.dropBaseY + layout.dropStepY * static_cast<float>(k))}));
    }
    return count();
}

void ChipStack::clear() {
    // A sprite already taken off its parent is just dropped from the list.
    for (auto& chip : chips_)
        if (chip->getParent()) chip->removeFromParentAndCleanup(true);
    chips_.clear();
    values_.clear();
    amount_ = 0;
}

void ChipStack::slideTo(float x, float baseY, float stepY, double seconds, bool wholeHeights) {
    for (size_t i = 0; i < chips_.size(); ++i) {
        const float y = baseY + stepY * static_cast<float>(i);
        chips_[i]->runAction(engine::moveTo(seconds, {x, wholeHeights ? whole(y) : y}));
    }
}

void ChipStack::slideAllTo(engine::Vec2 point, double seconds) {
    for (auto& chip : chips_) chip->runAction(engine::moveTo(seconds, point));
}

engine::Sprite* ChipStack::chip(int i) const {
    return i >= 0 && i < count() ? chips_[static_cast<size_t>(i)].get() : nullptr;
}

int ChipStack::chipValue(int i) const { return i >= 0 && i < count() ? values_[static_cast<size_t>(i)] : 0; }

PayoutLayout payoutBesideBet(engine::Size area, engine::Size visible, int betChips, float chipStep) {
    PayoutLayout layout;
    layout.startX = 0.3f * area.width;
    layout.startY = whole(1.1 * visible.height);
    layout.riseStep = 0.08f * area.height;
    layout.dropX = 0.2f * area.width;
    // The drop starts above the bet by 8% of the area's height per bet chip: height 200 and 3
    // chips give 98 + 48 = 146.
    layout.dropBaseY = whole(0.49 * area.height) + 0.08f * area.height * static_cast<float>(betChips);
    layout.dropStepY = chipStep;
    return layout;
}

void collectWin(ChipStack& bet, ChipStack& payout, float xFraction, engine::Size visible, float chipStep,
                double seconds) {
    const float x = xFraction * visible.width;
    // Below the screen; the payout rides on top of the bet.
    const float y = whole(-0.8 * visible.height);
    payout.slideTo(x, y + chipStep * static_cast<float>(payout.count()), chipStep, seconds);
    bet.slideTo(x, y, chipStep, seconds);
}

}  // namespace table_kit
