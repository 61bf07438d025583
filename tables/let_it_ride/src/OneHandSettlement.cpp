// Settlement of the one hand, its payout stacks and chip collection, and the winning-hand titles.
#include <cmath>
#include <cstdio>

#include "OneHandConstants.h"
#include "let_it_ride/LetItRide1HandGameplayScene.h"
#include "shell/GameManager.h"
#include "table_kit/TableKit.h"

using namespace engine;
using namespace one_hand;

// Plays back a settled round on two independent tracks: a timer that starts the title of the
// winning hand, and one action sequence that runs the pay steps and ends by clearing the table. No
// amount is worked out here.
void LetItRide1HandGameplayScene::didWeWin(float) {
    // Removed before the guard, so the timer cannot fire again even when the guard returns early.
    unschedule("didWeWin");
    if (!round.settled() || isLeaving()) return;
    // The rules decided what the round is worth; the steps below only show it.
    const lir::SettledHand& hand = showSettlement(0);
    if (shown[0].mainWins()) {
        // The order must follow fiveCardResult, which counts from 1: result 1 picks entry 0, the
        // pair, and result 9 picks entry 8, the royal flush. The index is unchecked, so mainWins()
        // has to imply a result of 1 to 9.
        static constexpr std::array<void (LetItRide1HandGameplayScene::*)(float), 9> kTitles{
            &LetItRide1HandGameplayScene::showWinningHand_Pair,
            &LetItRide1HandGameplayScene::showWinningHand_TwoPair,
            &LetItRide1HandGameplayScene::showWinningHand_ThreeOfAKind,
            &LetItRide1HandGameplayScene::showWinningHand_Straight,
            &LetItRide1HandGameplayScene::showWinningHand_Flush,
            &LetItRide1HandGameplayScene::showWinningHand_FullHouse,
            &LetItRide1HandGameplayScene::showWinningHand_FourOfAKind,
            &LetItRide1HandGameplayScene::showWinningHand_StraightFlush,
            &LetItRide1HandGameplayScene::showWinningHand_RoyalFlush};
        const auto title = kTitles[static_cast<std::size_t>(shown[0].fiveCardResult - 1)];
        // The member pointer is captured by value because the local is gone when the timer fires.
        // The key must stay the one that the title methods unschedule, or the title would start
        // again.
        schedule([this, title](float dt) { (this->*title)(dt); }, "showWinningHand", kWinningHandDelay);
    }
    std::vector<ActionPtr> steps = table_kit::pausedSteps(
        hand.steps, kStepDelay, [this](const lir::PayStep& step) { playPayStep(step); });
    // Two more pauses keep the finished table in view before it is cleared.
    steps.push_back(delayTime(kStepDelay));
    steps.push_back(delayTime(kStepDelay));
    // As the last action of the same sequence, the clean-up cannot overtake a pay step.
    steps.push_back(callFunc([this] { clearPreviousGameForNewGame(); }));
    runAction(sequenceOf(std::move(steps)));
}

// Closes the round in a fixed order: the table's own clean-up goes through finishRound, then the
// award and balance are shown, the bets are emptied, and REBET is decided from the copies in
// lastBets.
void LetItRide1HandGameplayScene::clearPreviousGameForNewGame() {
    if (isLeaving()) return;
    finishRound([this] {
        if (gameManager->getUpdateFreeCoinTimer()) {
            gameManager->setUpdateFreeCoinTimer(false);
            const double nowSeconds = static_cast<double>(Clock::now());
            // Only a stored video time ahead of the clock is marked, and not when both stored
            // values already agree.
            if (gameManager->getLastWatchedVideo() > nowSeconds &&
                gameManager->getLastWatchedVideoBad() != gameManager->getLastWatchedVideo())
                gameManager->setLastWatchedVideoBad();
        }
        bets[0][lir::kBonusSlot] = 0;
        clearBetting(2);
        clearBetting(3);
        clearPayouts();
        hideDecisionButtons();
    });
    if (shown[0].totalReturned > 0)
        screen_kit::floatAwardLabel(coinWinningsLabel, balancePanel, shown[0].totalReturned);
    updateCoinBalanceStatic();

    // The old bets are no longer staked: they live on only as the REBET copies.
    clearBets();
    // The comparison is strict. With 5 on each of the three equal bets and 1 on the three-card
    // slot the sum is 16, so REBET needs at least 17 coins.
    rebetOffered = gameManager->getNumberOfCoins() > 3 * lastBets[0][0] + lastBets[0][lir::kThreeCardSlot];
    // Without REBET the old cards stay until the next betting-area tap.
    clearTableOnNextBet = !rebetOffered;
    offerRebet(rebetOffered);
    // Comes last so that the phase hook finds the bets cleared and the REBET state already set.
    onPhaseChanged();
}

// ---------------------------------------------------------------------------------------------
// payout stacks

table_kit::PayoutLayout LetItRide1HandGameplayScene::payoutLayout(int, int slot) const {
    const float c = table_kit::chipButtonHeight(chipButtons);
    const Size as = areas[0][slot]->getContentSize();
    // A side bet's chips start a step of its area's height apart, a circle's a chip's.
    const float startStep = isCircle(slot) ? c : as.height;
    table_kit::PayoutLayout layout;
    layout.startX = 0.3f * as.width;
    layout.startY = std::trunc(1.1f * visibleSize.height);
    layout.riseStep = 0.08f * startStep;
    layout.dropX = 0.2f * as.width;
    // The landing height rises by one chip step for each chip already in the bet's stack. With an
    // area 100 high, chips 50 high and 3 chips bet, it is 49 + 0.08 * 50 * 3 = 61.
    layout.dropBaseY =
        std::trunc(0.49f * as.height) + 0.08f * c * static_cast<float>(betStacks[0][slot].count());
    layout.dropStepY = 0.08f * c;
    layout.dropSeconds = 0.3;
    return layout;
}

// Areas count from 1 and are translated to slots; a number outside 1 to 5 is ignored.
void LetItRide1HandGameplayScene::clearWinnings(int area) {
    if (area >= 1 && area <= 5) payoutStacks[0][slotOfArea(area)].clear();
}

// ---------------------------------------------------------------------------------------------
// winning-hand titles

namespace {

// A title's end: it swells a little, shrinks away and fades out.
ActionPtr endOfTitle() { return sequence(scaleBy(0.3, 1.05f), scaleBy(0.2, 0.1f), fadeOut(0.1)); }
// scaleBy multiplies the current scale, so the pulse returns to its starting size only when a * b
// is 1, as with 1.2 and 0.8333333. With 1.5 and 0.8333333 the title stays 1.25 times as large.
ActionPtr pulse(float a, float b) { return sequence(scaleBy(0.35, a), scaleBy(0.35, b)); }

}  // namespace

// Builds the title sprites hidden and expands the frame runs into flat name lists. It appends to
// those lists and adds children, so a second call would double both.
void LetItRide1HandGameplayScene::loadWinningHandAnims() {
    const float W = visibleSize.width, H = visibleSize.height;
    for (std::size_t i = 0; i < kTitleArt.size(); ++i) {
        Sprite* s = kTitleArt[i].isFile ? Sprite::create(kTitleArt[i].art)
                                        : Sprite::createWithSpriteFrameName(kTitleArt[i].art);
        // Stored before the null test, so a missing title stays null here and the show methods can
        // skip it.
        winningHandSprites[i] = s;
        if (!s) {
            log("QMLOG LetItRide1HandGameplayScene - winning-hand title %s is missing", kTitleArt[i].art);
            continue;
        }
        s->setAnchorPoint({0.5f, 0.5f});
        // The royal flush title stands on the bottom edge and fills 95% of the screen height: art
        // 500 high on a 1000 high screen is scaled by 1.9. It is hidden by visibility, the others
        // by zero opacity, and each show method undoes its own kind.
        if (i == 8) {
            s->setAnchorPoint({0.5f, 0.f});
            s->setPosition(0.5f * W, 0.f);
            const float h = s->getContentSize().height;
            if (h > 0) s->setScale(0.95f * H / h);
            s->setVisible(false);
        } else {
            s->setPosition(0.5f * W, 0.5f * H);
            s->setOpacity(0);
        }
        addChild(s, kWinningHandZ);
    }
    for (std::size_t list = 0; list < kTitleFrames.size(); ++list) {
        char name[64];
        for (const FrameRun& run : kTitleFrames[list].runs)
            for (int n = run.first; n <= run.last; ++n) {
                // The buffer holds 63 characters and the terminator; a longer name would be cut
                // and match no frame.
                std::snprintf(name, sizeof name, kTitleFrames[list].pattern, n);
                // Repeating a name holds that frame longer: a run from 3 to 4 with times 2 gives
                // 3, 3, 4, 4.
                winningHandFrames[list].insert(winningHandFrames[list].end(),
                                               static_cast<std::size_t>(run.times), std::string(name));
            }
    }
}

ActionPtr LetItRide1HandGameplayScene::framesOf(int list, double perFrame) const {
    const auto& frames = winningHandFrames[static_cast<std::size_t>(list)];
    if (frames.empty()) return nullptr;
    return animateFrames(frames, perFrame);
}

// Common start of the titles except the royal flush: it resets the sprite, fades it in and then
// runs body. The sound comes before the null test, so it plays even when the art is missing.
void LetItRide1HandGameplayScene::playWinningHand(int index, ActionPtr body) {
    unschedule("showWinningHand");
    const TitleArt& title = kTitleArt[static_cast<std::size_t>(index)];
    gameManager->playSoundEffect(title.sound);
    Sprite* s = winningHandSprites[static_cast<std::size_t>(index)];
    if (!s) return;
    s->stopAllActions();
    // An earlier showing left the sprite shrunk to about a tenth, and the scaleBy steps in body
    // build on whatever scale they find.
    s->setScale(title.startScale);
    if (title.firstFrame) s->setSpriteFrame(title.firstFrame);
    s->setOpacity(0);
    s->runAction(sequence(fadeIn(0.1), std::move(body)));
}

void LetItRide1HandGameplayScene::showWinningHand_Pair(float) {
    playWinningHand(0, sequence(pulse(1.2f, 0.8333333f), delayTime(0.5), endOfTitle()));
}

void LetItRide1HandGameplayScene::showWinningHand_TwoPair(float) {
    // Frame lists have their own numbering, apart from the title index: title 1 plays list 0 and
    // title 4 plays list 3.
    playWinningHand(1, sequence(pulse(1.2f, 0.8333333f), framesOf(0, 0.125), delayTime(0.1), endOfTitle()));
}

void LetItRide1HandGameplayScene::showWinningHand_ThreeOfAKind(float) {
    playWinningHand(2, sequence(pulse(1.2f, 0.8333333f), framesOf(1, 0.1), endOfTitle()));
}

void LetItRide1HandGameplayScene::showWinningHand_Straight(float) {
    // The two scaleTo steps squeeze the width to nothing and open it again, like a card turning
    // over. They are absolute, so the title ends them at scale 1 whatever its start scale was.
    playWinningHand(3,
                    sequence(pulse(1.15f, 0.8695652f), delayTime(0.5), delayTime(0.5), scaleTo(0.3, 0.f, 1.f),
                             scaleTo(0.3, 1.f, 1.f), delayTime(0.5), delayTime(0.5), endOfTitle()));
}

void LetItRide1HandGameplayScene::showWinningHand_Flush(float) {
    playWinningHand(4, sequence(framesOf(3, 1.0 / 12.0), delayTime(0.5), endOfTitle()));
}

void LetItRide1HandGameplayScene::showWinningHand_FullHouse(float) {
    playWinningHand(5, sequence(pulse(1.35f, 0.7407407f), delayTime(0.5), framesOf(4, 0.125),
                                scaleBy(0.2, 0.1f), fadeOut(0.1)));
}

void LetItRide1HandGameplayScene::showWinningHand_FourOfAKind(float) {
    // 1.5 * 0.9090909 is about 1.36, so the frames play on a title enlarged by roughly a third.
    playWinningHand(6, sequence(pulse(1.5f, 0.9090909f), framesOf(5, 0.1), endOfTitle()));
}

void LetItRide1HandGameplayScene::showWinningHand_StraightFlush(float) {
    playWinningHand(7, sequence(pulse(1.5f, 0.8333333f), delayTime(0.5), framesOf(6, 0.125), delayTime(0.5),
                                delayTime(0.5), scaleBy(0.2, 0.1f), fadeOut(0.1)));
}

void LetItRide1HandGameplayScene::showWinningHand_RoyalFlush(float) {
    unschedule("showWinningHand");
    // The rarest hand gets its prepared title: it rises from the bottom edge, plays its frames once
    // (2.25 s, done before the first payout at 2.8 s) and hides again.
    Sprite* s = winningHandSprites[8];
    if (!s) return;
    gameManager->playSoundEffect(kTitleArt[8].sound);
    s->stopAllActions();
    s->setSpriteFrame(kTitleArt[8].firstFrame);
    // The previous showing ended in a fade to zero, so opacity must be restored along with
    // visibility.
    s->setOpacity(255);
    s->setVisible(true);
    s->runAction(sequence(framesOf(7, 1.0 / 12.0), fadeOut(0.1), hide()));
}

// Both arguments are ignored: this and setNonWhiteOnSprite only switch the free-coins label
// between additive and normal blending.
void LetItRide1HandGameplayScene::setWhiteOnSprite(Node*, int) {
    if (freeCoinsLabel) freeCoinsLabel->setAdditiveBlend(true);
}

void LetItRide1HandGameplayScene::setNonWhiteOnSprite(Node*, int) {
    if (freeCoinsLabel) freeCoinsLabel->setAdditiveBlend(false);
}
