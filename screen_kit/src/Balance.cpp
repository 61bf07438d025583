#include "screen_kit/Balance.h"

#include <algorithm>

#include "engine/Actions.h"
#include "shell/GameManager.h"
#include "shell/NumberFormat.h"

namespace screen_kit {

namespace {
// Tag of the pop action on a label, so a new pop replaces one still running.
constexpr int kPopActionTag = 0x7061;
}  // namespace

std::string balanceText(int64_t amount) { return formatThousands(amount); }

std::string dollarText(int64_t amount) { return "$" + std::to_string(amount); }

void applyBalanceScale(engine::Label* label, int64_t balance, const BalanceScales& scales) {
    if (!label) return;
    if (balance > 999999)
        label->setScale(scales.sevenDigits);
    else if (balance > 99999)
        label->setScale(scales.sixDigits);
}

void showBalance(engine::Label* label, int64_t shown, int64_t balance, const BalanceScales& scales) {
    if (!label) return;
    label->setString(balanceText(shown));
    applyBalanceScale(label, balance, scales);
}

void popLabel(engine::Label* label, const std::string& text, const LabelPop& pop) {
    if (!label) return;
    label->stopActionByTag(kPopActionTag);
    label->setString(text);
    label->setScale(1.f);
    label->setVisible(true);
    label->setOpacity(255);
    engine::ActionPtr a = engine::spawn(engine::easeBackOut(engine::scaleTo(pop.scaleSeconds, pop.scale)),
                                        engine::fadeOut(pop.fadeSeconds));
    a->setTag(kPopActionTag);
    label->runAction(std::move(a));
}

void popBetLabel(engine::Label* label, int64_t bet, const LabelPop& pop) {
    popLabel(label, dollarText(bet), pop);
    playBettingSound();
}

void playBettingSound() { GameManager::sharedGameManager()->playSoundEffect("sound/chips1.mp3"); }

void playWinningChipsSound() { GameManager::sharedGameManager()->playSoundEffect("sound/chips2.mp3"); }

bool freeCoinsDue(int gamesPlayed) { return gamesPlayed > 0 && gamesPlayed % gamesPerFreeCoins == 0; }

int64_t freeCoinsAmountFor(int64_t averageBetPerHand) {
    return averageBetPerHand >= 5 ? averageBetPerHand : 10;
}

int coinsInFlightFor(int64_t averageBetPerHand) {
    return static_cast<int>(std::clamp<int64_t>(averageBetPerHand / 10, 1, 25));
}

CountUpTick countUpTick(CountUpRule rule, int64_t award, int64_t counted) {
    CountUpTick tick;
    auto remaining = [&] { return award - counted - tick.added; };
    if (remaining() <= 0) {
        tick.finished = true;
        return tick;
    }
    // About R / 20 in whole top steps: identical to the plain rule for ordinary awards, and a
    // huge award still ends within a few hundred ticks instead of hours.
    auto topStep = [&](int64_t unit) { return std::max(unit, remaining() / 20 / unit * unit); };
    if (rule == CountUpRule::Thousands) {
        if (remaining() > 1999) tick.added += topStep(1000);
        if (remaining() > 100) tick.added += 100;
        if (remaining() > 10)
            tick.added += 10;
        else if (remaining() > 0)
            tick.added += 1;
    } else if (rule == CountUpRule::EveryPlace) {
        if (remaining() > 1000) tick.added += topStep(1000);
        if (remaining() > 100) tick.added += 100;
        if (remaining() > 10) tick.added += 10;
        if (remaining() > 0) tick.added += 1;
    } else {
        if (remaining() > 10) tick.added += topStep(10);
        if (remaining() > 0) tick.added += 1;
    }
    return tick;
}

void floatAwardLabel(engine::Label* label, engine::Node* balancePanel, int64_t amount) {
    if (!label || !balancePanel) return;
    const engine::Vec2 p = balancePanel->getPosition();
    const engine::Size s = balancePanel->getContentSize();
    const float restX = p.x + 0.95f * s.width * balancePanel->getScaleX();
    // It floats nearer the panel's middle: at its right end it would lie over the dealer's first card
    // on a 4:3 screen, white on white.
    const float x = p.x + 0.6f * s.width * balancePanel->getScaleX();
    label->setString("+ " + balanceText(amount));
    label->setOpacity(255);
    label->setVisible(true);
    // It comes out just under the panel's lower edge and drifts down in front of the table (cards
    // included), so the player reads it whole; at rest it waits behind the panel again.
    const float bottom = p.y - balancePanel->getAnchorPoint().y * s.height * balancePanel->getScaleY();
    const float half = 0.5f * label->getContentSize().height;
    const int restZ = label->getLocalZOrder();
    label->setPosition(x, bottom - half);
    label->setLocalZOrder(kFloatingAwardZ);
    label->runAction(engine::sequence(
        engine::spawn(engine::easeOut(engine::moveTo(1.5, {x, bottom - half - 0.6f * s.height}), 2.f),
                      engine::fadeOut(2.5)),
        engine::moveTo(0.1, {restX, p.y - 0.5f * s.height}), engine::hide(),
        engine::callFuncN([restZ](engine::Node* n) { n->setLocalZOrder(restZ); })));
}

}  // namespace screen_kit
