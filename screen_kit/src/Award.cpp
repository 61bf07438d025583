/*
 * Runs an award of coins from the decision to the final balance. The amount is first held in
 * RoundCoins as pending credit, then coins fly to the balance panel after a delay. The last
 * landing either calls the landed hook or credits the award and starts a scheduled count-up on the
 * balance label. A flag for the flight and another for the count-up keep two awards from mixing,
 * and bind supplies the panel and labels these steps use.
 */
#include "screen_kit/Award.h"

#include <algorithm>

#include "screen_kit/Fallbacks.h"
#include "shell/GameManager.h"

namespace screen_kit {

namespace {
GameManager& gm() { return *GameManager::sharedGameManager(); }
int64_t balance() { return gm().getNumberOfCoins(); }
}  // namespace

engine::Label* buildAwardLabel(engine::Node* layer, engine::Node* balancePanel, float size, int z) {
    if (!layer || !balancePanel) return nullptr;
    engine::Label* label = fontLabel("$5", size);
    if (!label) return nullptr;
    const engine::Size ps = balancePanel->getContentSize();
    label->setColor({255, 255, 255});
    label->setOpacity(244);
    label->setAnchorPoint({1.f, 0.5f});
    // The anchor is the right edge, so the text grows leftwards: a panel at x 100, 200 wide at
    // scale 1, puts its end at 280.
    label->setPosition(balancePanel->getPositionX() + 0.9f * ps.width * balancePanel->getScaleX(),
                       balancePanel->getPositionY() - 0.5f * ps.height);
    // At rest it waits hidden: the balance panel shows the balance alone, whatever its art.
    label->setVisible(false);
    layer->addChild(label, z);
    return label;
}

Award::Award(engine::Node& layer, RoundCoins& coins, const AwardStyle& style)
    : layer_(layer), coins_(coins), style_(style) {}

Award::~Award() {
    // After leaveTable the award in flight is 0 and the average is already cleared, so this covers
    // only a table destroyed mid-flight.
    if (tenthGame_ && inFlight_ && coins_.awardInFlight() > 0) gm().clearAverageBet();
}

void Award::bind(engine::Size visible, engine::Node* balancePanel, engine::Label* balanceLabel,
                 engine::Label* winningsLabel) {
    visible_ = visible;
    balancePanel_ = balancePanel;
    balanceLabel_ = balanceLabel;
    winningsLabel_ = winningsLabel;
}

bool Award::startTenthGame(float flightDelay) {
    if (!begin(freeCoinsAmountFor(gm().getAverageBetPerHand()), 0, true, flightDelay)) return false;
    if (gm().getShow10Hands() && hooks_.tenHandsNotice) hooks_.tenHandsNotice();
    return true;
}

bool Award::start(int64_t amount, int coins, float flightDelay) {
    return begin(amount, std::max(coins, 1), false, flightDelay);
}

bool Award::begin(int64_t amount, int coins, bool tenthGame, float flightDelay) {
    // One flight at a time: the coin tags would mix.
    if (inFlight_) return false;
    if (!coins_.holdAward(amount)) return false;
    // A count-up still running is paid already: it ends at once so the new one starts clean.
    if (counting_) endCountUp();
    amount_ = amount;
    counted_ = 0;
    shown_ = balance();
    coinsToFly_ = coins;
    tenthGame_ = tenthGame;
    inFlight_ = true;
    layer_.scheduleOnce([this](float) { animateCoins(); }, "animateCoins", flightDelay);
    gm().saveUserDefaults();
    return true;
}

void Award::animateCoins() {
    layer_.unschedule("animateCoins");
    if (!inFlight_) return;
    coinsRemoved_ = 0;
    // Zero coins means the tenth-game award, whose count comes from the average bet: 120 gives 12
    // coins, 3 gives 1. The average must therefore survive until allLanded clears it.
    const int count = coinsToFly_ > 0 ? coinsToFly_ : coinsInFlightFor(gm().getAverageBetPerHand());
    coinsToAnimate_ = launchCoinFlight(&layer_, visible_, balancePanel_, count, style_.coinFlight,
                                       [this] { removeAnimatedCoin(); });
    // Without coins (no art) the award lands at once.
    if (coinsToAnimate_ == 0) allLanded();
}

void Award::removeAnimatedCoin() {
    removeLandedCoin(&layer_, style_.coinFlight, coinsRemoved_);
    if (coinsRemoved_ == coinsToAnimate_) allLanded();
}

void Award::allLanded() {
    if (!inFlight_) return;
    inFlight_ = false;
    if (tenthGame_) gm().clearAverageBet();
    if (hooks_.landed)
        hooks_.landed();
    else
        showCoinWinningsLabelSmall();
}

void Award::showCoinWinningsLabelSmall() {
    awardCoins();
    beginCountUp();
}

void Award::awardCoins() {
    // Read before the credit, so the count-up starts from the old balance: with 1,000 coins and an
    // award of 50, it starts at 1,000 while the balance is already 1,050.
    shown_ = balance();
    coins_.creditAward();
    gm().playSoundEffect("sound/coins.mp3");
    gm().saveUserDefaults();
}

void Award::beginCountUp() {
    counting_ = true;
    layer_.schedule([this](float) { updateCoinBalanceSched(); }, style_.countUpKey, kCountUpInterval);
}

void Award::updateCoinBalanceSched() {
    // Under the Tens rule an award of 25 counts 11, 22, 23, 24, 25, and the sixth tick finishes.
    const CountUpTick tick = countUpTick(style_.countUp, amount_, counted_);
    if (tick.finished) {
        floatAwardLabel(winningsLabel_, balancePanel_, counted_);
        endCountUp();
        return;
    }
    counted_ += tick.added;
    // The cap keeps the label from passing the real balance when coins are staked during the
    // count.
    shown_ = std::min(shown_ + tick.added, balance());
    screen_kit::showBalance(balanceLabel_, shown_, balance(), style_.balanceScales);
}

void Award::endCountUp() {
    layer_.unschedule(style_.countUpKey);
    counting_ = false;
    showBalance();
}

void Award::showBalance() {
    shown_ = balance();
    screen_kit::showBalance(balanceLabel_, shown_, shown_, style_.balanceScales);
}

}  // namespace screen_kit
