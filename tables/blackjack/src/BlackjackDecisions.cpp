// Decisions: HIT, STAND, DOUBLE and SPLIT, the hand in focus, a split's new hand, and the
// insurance offer with its answers.
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "BlackjackScreenParts.h"
#include "blackjack/Blackjack.h"
#include "shell/LanguageManager.h"

using namespace bj::layout;
using bj::screen::offer;
using bj::screen::text;
using screen_kit::frameItem;
using screen_kit::frameSprite;
using screen_kit::menuAt;

namespace {

// Turns taps on the decision and insurance buttons into moves of the round, and draws what those
// moves need: the enlarged hand in focus, a split's travelling card and the insurance prompt. A
// tap's tag is looked up in a table of moves, the cost is read from the round, and applyMove takes
// the coins, runs the move and passes on to afterRulesMoved, which plays the new events. Taps are
// ignored while playingBack is set. focusedHand holds the enlarged hand, or -1 for none, and is
// shared with the playback steps that call growHand, shrinkHand and showSplit.
template <class Move>
struct TagMove {
    int tag;
    Move move;
};
constexpr std::array<TagMove<bj::Decision>, 4> kDecisions{{{kHitTag, bj::Decision::hit},
                                                           {kStandTag, bj::Decision::stand},
                                                           {kDoubleTag, bj::Decision::doubleDown},
                                                           {kSplitTag, bj::Decision::split}}};
constexpr std::array<TagMove<bj::InsuranceAnswer>, 4> kInsuranceAnswers{
    {{kInsuranceYesTag, bj::InsuranceAnswer::yes},
     {kInsuranceNoTag, bj::InsuranceAnswer::no},
     {kInsuranceYesToAllTag, bj::InsuranceAnswer::yesToAll},
     {kInsuranceNoToAllTag, bj::InsuranceAnswer::noToAll}}};

// Scans the table in order and gives nullopt for a tag it does not hold. The touch handlers leave
// on nullopt before any coins are taken, so a new button needs a row in its table to have an
// effect.
template <class Move, size_t N>
std::optional<Move> moveForTag(const std::array<TagMove<Move>, N>& moves, int tag) {
    for (const auto& m : moves)
        if (m.tag == tag) return m.move;
    return std::nullopt;
}

}  // namespace

// Builds one row of four buttons and hands them back through out by index. keys, tags and out
// share one order, so a change to the order must be made in both callers and in the members they
// fill from row.
engine::Menu* Blackjack::decisionRow(int menuTag, int z, const std::array<const char*, 4>& keys,
                                     const std::array<int, 4>& tags, std::array<engine::MenuItem*, 4>& out,
                                     engine::MenuItem::Callback onTap) {
    // Keys and tags in the order: right button, its outer twin, left button, its outer twin.
    const float w = visibleSize.width, h = visibleSize.height;
    engine::Menu* menu = menuAt(this, z, menuTag);
    for (size_t i = 0; i < 4; ++i) {
        const std::string normal = LanguageManager::getString(std::string(keys[i]) + "1");
        const std::string pressed = LanguageManager::getString(std::string(keys[i]) + "2");
        out[i] = frameItem(normal, pressed, onTap);
        out[i]->setAnchorPoint({0.5f, 0.f});
        out[i]->setScale(kDecisionButtonScale);
        // No move is open while the table is being built, so the row starts out of reach; offer()
        // changes that later, button by button.
        out[i]->setEnabled(false);
        out[i]->setVisible(false);
    }
    out[0]->setPosition(kRightButtonX * w, kButtonRowY * h);
    // The twins sit outwards from their inner button: the right one adds a share of the inner
    // button's width, the left one subtracts a share of its own width.
    out[1]->setPosition(kRightButtonX * w + kOuterButtonGap * out[0]->getContentSize().width,
                        kButtonRowY * h);
    out[2]->setPosition(kLeftButtonX * w, kButtonRowY * h);
    out[3]->setPosition(kLeftButtonX * w - kOuterButtonGap * out[3]->getContentSize().width, kButtonRowY * h);
    for (size_t i = 0; i < 4; ++i) menu->addItem(out[i], 100, tags[i]);
    return menu;
}

void Blackjack::loadMenuPlayOptions() {
    std::array<engine::MenuItem*, 4> row{};
    // Right of the table come stand and its outer twin hit, left come split and its outer twin
    // double. The assignments from row below depend on this order.
    playOptionsMenu = decisionRow(kPlayMenuTag, kPlayMenuZ, {"BJ_STAND", "BJ_HIT", "BJ_SPLIT", "BJ_DOUBLE"},
                                  {kStandTag, kHitTag, kSplitTag, kDoubleTag}, row,
                                  [this](engine::MenuItem* item) { menuPlayButtonTouched(item); });
    standButton = row[0];
    hitButton = row[1];
    splitButton = row[2];
    doubleButton = row[3];
}

void Blackjack::loadMenuInsuranceOptions() {
    insuranceBanner = frameSprite(text("BJ_INSURANCE"));
    insuranceBanner->setPosition(kInsuranceBannerPosition.x * visibleSize.width,
                                 kInsuranceBannerPosition.y * visibleSize.height);
    // A hundredth of full size is where the prompt's growth starts, and hideInsurance shrinks the
    // banner back to it, so each prompt opens the same way.
    insuranceBanner->setScale(0.01f);
    insuranceBanner->setVisible(false);
    addChild(insuranceBanner, kInsuranceBannerZ, kInsuranceBannerTag);
    std::array<engine::MenuItem*, 4> row{};
    insuranceMenu = decisionRow(
        kInsuranceMenuTag, kPlayMenuZ, {"BJ_INS_YES", "BJ_INS_YES_TO_ALL", "BJ_INS_NO", "BJ_INS_NO_TO_ALL"},
        {kInsuranceYesTag, kInsuranceYesToAllTag, kInsuranceNoTag, kInsuranceNoToAllTag}, row,
        [this](engine::MenuItem* item) { insuranceButtonTouched(item); });
    insuranceYesButton = row[0];
    insuranceYesToAllButton = row[1];
    insuranceNoButton = row[2];
    insuranceNoToAllButton = row[3];
}

// Gives null for a tag that is not one of the four answers, so a caller must test the result.
engine::MenuItem* Blackjack::getInsuranceButton(int tag) const {
    switch (tag) {
        case kInsuranceYesTag:
            return insuranceYesButton;
        case kInsuranceNoTag:
            return insuranceNoButton;
        case kInsuranceYesToAllTag:
            return insuranceYesToAllButton;
        case kInsuranceNoToAllTag:
            return insuranceNoToAllButton;
        default:
            return nullptr;
    }
}

float Blackjack::focusScale() const {
    return gameManager->getWideBanner() ? kFocusCardScaleTablet : kFocusCardScalePhone;
}

// Makes this the focused hand and enlarges its cards. The hand focused before is not shrunk here:
// a caller has to do that first, because focusedHand is overwritten at once.
void Blackjack::growHand(int hand) {
    focusedHand = hand;
    table_kit::disableAllChips(chipButtons);
    const int box = bj::boxOf(hand);
    // All hands of the box are visited, not just this one, so a sibling raised earlier drops back
    // to z 0 and cannot cover the new focus.
    for (int j = 0; j < bj::kHandsPerBox; ++j) {
        const int z = bj::handIndex(box, j) == hand ? kCurrentHandCardsZ : 0;
        for (engine::Sprite* card : cardSprites[static_cast<size_t>(bj::handIndex(box, j))])
            card->setLocalZOrder(z);
    }
    for (engine::Sprite* card : cardSprites[static_cast<size_t>(hand)]) {
        card->setColor(kWhite);
        card->runAction(engine::scaleTo(kFocusGrow, focusScale()));
    }
}

// Changes only the look of the cards and leaves focusedHand alone, which lets showSplit dim a
// newly opened hand without losing the focus. Callers that end the focus set it to -1 themselves.
void Blackjack::shrinkHand(int hand) {
    for (engine::Sprite* card : cardSprites[static_cast<size_t>(hand)]) {
        card->setColor(kPlayedCardTint);
        card->runAction(engine::scaleTo(kFocusShrink, kPlayedCardScale));
    }
}

// Moves the second card of hand over to become the first card of opened. The shownCards lists
// change at once while the sprites catch up, so totals read during the slide already follow the
// split. The round must have made the split before this runs, as its split count is read here.
void Blackjack::showSplit(int hand, int opened) {
    const int box = bj::boxOf(hand);
    // The box's first hand shifts aside only on the first showing, which is recognised by opened
    // having no cards yet. The test must therefore stay ahead of the line that fills opened.
    if (bj::handInBox(hand) == 0 && round->splitCount(box) >= 1 &&
        shownCards[static_cast<size_t>(opened)].empty()) {
        const engine::Vec2 b = boxButtons[static_cast<size_t>(box)]->getPosition();
        const engine::Size s = boxButtons[0]->getContentSize();
        cardPositions[static_cast<size_t>(hand)] =
            onScreen({b.x + kSplitFirstHandOffset.x * s.width, b.y + kSplitFirstHandOffset.y * s.height});
    }
    auto& from = shownCards[static_cast<size_t>(hand)];
    // With fewer than two cards shown there is nothing to move, and from[1] below would read past
    // the end.
    if (from.size() < 2) return;
    // Taken as a copy, because the resize on the next line destroys from[1].
    const PlayingCard moved = from[1];
    from.resize(1);
    shownCards[static_cast<size_t>(opened)] = {moved};
    engine::Sprite* second = cardSprites[static_cast<size_t>(hand)][1];
    engine::Sprite* first = cardSprites[static_cast<size_t>(hand)][0];
    // The moved card travels on the opened hand's own first sprite: the hand's second sprite takes
    // the hand's next card at once (after aces with no wait), and a card shown there stops its actions.
    engine::Sprite* target = cardSprites[static_cast<size_t>(opened)][0];
    target->stopAllActions();
    target->setSpriteFrame(moved.image);
    // Position, scale and tint are copied from the old sprite so that the change of sprite does
    // not show.
    target->setPosition(second->getPosition());
    target->setScale(second->getScale());
    target->setColor(second->getColor());
    target->setVisible(true);
    second->stopAllActions();
    second->setVisible(false);
    second->setPosition(kCardWaitingPoint.x * visibleSize.width, kCardWaitingPoint.y * visibleSize.height);
    first->runAction(engine::moveTo(kSplitCardMove, cardPositions[static_cast<size_t>(hand)]));
    updateTotal(hand);
    target->runAction(
        engine::sequence(engine::moveTo(kSplitCardMove, cardPositions[static_cast<size_t>(opened)]),
                         engine::delayTime(0.2), engine::callFunc([this, hand, opened, target] {
                             if (isLeaving()) return;
                             target->setScale(1.f);
                             target->setColor(kWhite);
                             // When the box's first or second hand splits, the opened hand goes
                             // back to the small, tinted look of a hand out of focus. When a later
                             // hand splits, it keeps full scale and white.
                             if (bj::handInBox(hand) < 2) shrinkHand(opened);
                             totalBackgrounds[static_cast<size_t>(opened)]->setVisible(true);
                             updateTotal(opened);
                             updateTotal(hand);
                         })));
}

// Opens the prompt for one box, with its first hand in focus. YES needs a balance strictly above
// its cost: at a cost of 50, a balance of 50 keeps it closed and 51 opens it. The two answers for
// all boxes also need shortcuts.
void Blackjack::showInsurancePrompt(int box, bool shortcuts) {
    const int64_t balance = gameManager->getNumberOfCoins();
    insuranceBanner->setVisible(true);
    insuranceBanner->runAction(engine::scaleTo(0.4, 1.f, 0.9f));
    // Must come before growHand, which overwrites focusedHand and would leave the former hand
    // enlarged.
    if (focusedHand >= 0) shrinkHand(focusedHand);
    growHand(bj::handIndex(box, 0));
    offer(insuranceNoButton, true);
    offer(insuranceYesButton, balance > round->insuranceCost(bj::InsuranceAnswer::yes));
    offer(insuranceNoToAllButton, shortcuts);
    offer(insuranceYesToAllButton,
          shortcuts && balance > round->insuranceCost(bj::InsuranceAnswer::yesToAll));
}

void Blackjack::hideInsurance() {
    hideInsuranceButtons();
    if (focusedHand >= 0) shrinkHand(focusedHand);
    focusedHand = -1;
    insuranceBanner->runAction(engine::sequence(engine::scaleTo(0.3, 0.01f), engine::hide()));
}

void Blackjack::insuranceButtonTouched(engine::MenuItem* item) {
    if (!item || !round || playingBack || round->phase() != bj::Phase::insurance) return;
    const auto answer = moveForTag<bj::InsuranceAnswer>(kInsuranceAnswers, item->getTag());
    if (!answer) return;
    const int64_t cost = round->insuranceCost(*answer);
    // YES needs more than its stake: the balance cannot be emptied by insurance.
    if (cost > 0 && gameManager->getNumberOfCoins() <= cost) return;
    applyMove(cost, [&] { return round->answerInsurance(*answer); });
}

// Takes the cost first and runs the move second. If the coins cannot be taken the move is not
// tried, and if the round refuses the move the same amount goes back: a refused double costing 100
// takes 100 and returns 100. False means that the round did not move and nothing is played.
bool Blackjack::applyMove(int64_t cost, const std::function<bool()>& move) {
    if (cost > 0 && !roundCoins.takeRoundStake(cost)) return false;
    if (!move()) {
        if (cost > 0) roundCoins.returnRoundStake(cost);
        return false;
    }
    // Closed here because playEvents closes only the play buttons.
    hideInsuranceButtons();
    disablePlayButtons();
    updateCoinBalance();
    afterRulesMoved();
    return true;
}

void Blackjack::hideInsuranceButtons() {
    for (engine::MenuItem* b :
         {insuranceYesButton, insuranceNoButton, insuranceYesToAllButton, insuranceNoToAllButton})
        offer(b, false);
}

// Asks the round which moves are open, giving it the balance since some moves cost coins. Does
// nothing during playback, so playingBack must be cleared before the call.
void Blackjack::determinePlayButtons() {
    if (!round || playingBack) return;
    const bj::Offers offers = round->offers(gameManager->getNumberOfCoins());
    offer(hitButton, offers.hit);
    offer(standButton, offers.stand);
    offer(doubleButton, offers.doubleDown);
    offer(splitButton, offers.split);
    if (offers.hit) showSneakPeak();
}

void Blackjack::disablePlayButtons() {
    for (engine::MenuItem* b : {hitButton, standButton, doubleButton, splitButton}) offer(b, false);
}

void Blackjack::menuPlayButtonTouched(engine::MenuItem* item) {
    if (!item || !round || playingBack || round->phase() != bj::Phase::playing) return;
    const auto decision = moveForTag<bj::Decision>(kDecisions, item->getTag());
    if (!decision) return;
    // The cost is worked out before applyMove starts, on the hand as it stands ahead of the
    // decision.
    applyMove(round->decisionCost(*decision), [&] { return round->decide(*decision); });
}
