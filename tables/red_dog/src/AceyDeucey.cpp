/*
 * Runs the table screen of a card game in which the player bets on a third card falling between
 * two others: it builds the grid, cards, chips and buttons, then plays a round with timed actions
 * and scheduled callbacks. Stakes go through roundCoins, while a Round object holds the cards and
 * decides the result, so the methods here animate what Round reports. Control passes from
 * dealCards to onDeal, displayRaiseOrCall, a raise or call, show3rdCard, didWeWin and
 * clearPreviousGameForNewGame. roundState says which bet the chip code works on, 1 for the ante
 * and 2 for the raise, and has to be set before that code is called.
 */
#include "red_dog/AceyDeucey.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "shell/GameManager.h"
#include "shell/LanguageManager.h"
#include "shell/SceneSupport.h"

using namespace red_dog::layout;
using screen_kit::frameItem;
using screen_kit::frameSprite;
using screen_kit::menuAt;
using table_kit::whole;

namespace {

/// The top-row frames of cells 11 to 14 after the eleven spread cells, by language key where the
/// art carries words.
struct Cell {
    // Column counted from zero; loadGrid multiplies it by the width of a spread cell to get the x
    // position.
    int cell;
    // Either a frame name or a key for frameOf, as languageKey says.
    const char* frame;
    bool languageKey;
};
constexpr Cell kSpecialCells[] = {{red_dog::kDiamondsCell, "ad_gp-grid_unit-bonus.png", false},
                                  {red_dog::kConsecutiveCell, "AD_GRID_CONS", true},
                                  {red_dog::kPairCell, "AD_GRID_PAIR", true},
                                  {red_dog::kThreeOfAKindCell, "AD_GRID_3_OF_A_KIND", true}};
/// The captions under the cells; cell 13 has none of its own.
constexpr std::pair<int, const char*> kCaptions[] = {
    {0, "AD_GRID_5_TO_1"}, {1, "AD_GRID_4_TO_1"},  {2, "AD_GRID_2_TO_1"}, {3, "AD_GRID_EVEN"},
    {4, "AD_GRID_EVEN"},   {5, "AD_GRID_EVEN"},    {6, "AD_GRID_EVEN"},   {7, "AD_GRID_EVEN"},
    {8, "AD_GRID_EVEN"},   {9, "AD_GRID_EVEN"},    {10, "AD_GRID_EVEN"},  {11, "AD_GRID_3_TO_1"},
    {12, "AD_GRID_TIE"},   {14, "AD_GRID_11_TO_1"}};

// The language table's string for the key is itself a frame name, which is how art with words on
// it follows the language.
std::string frameOf(const char* key) { return LanguageManager::getString(key); }

}  // namespace

// ====================================================================== construction

void AceyDeucey::loadTable() {
    loadPlayingCards();
    loadLabels();
    loadGrid();
    loadMenuBetting();
    loadBettingArea();
    loadMenuGameplay();
    // These two act on buttons the loaders make, so they have to come after loadMenuBetting and
    // loadMenuGameplay.
    determineGameplayButtons();
    determineChipsEnabled();
    load3DiamondsSpecial();
}

void AceyDeucey::openBetting() {
    determineGameplayButtons();
    determineAvailableCoins();
}

void AceyDeucey::loadPlayingCards() {
    const engine::Vec2 shoe = table_kit::shoePoint(visibleSize);
    // The three sprites are made once and used again for each round: newCards and onDeal send them
    // back to the shoe point instead of making new ones.
    for (int c = 0; c < 3; ++c) {
        engine::Sprite* card = frameSprite("lir_gp-card.png");
        card->setPosition(shoe);
        addChild(card, kCardsZ, cardTag(c));
        cardSprites[c] = card;
    }
}

void AceyDeucey::loadLabels() {
    const float size = 0.05f * visibleSize.height;
    // The pairs hold the addresses of the member pointers, so the loop fills in the members
    // themselves. The positions are fractions of the visible size.
    for (auto [label, at] :
         {std::pair{&anteResultLabel, kAnteLabel}, std::pair{&raiseResultLabel, kRaiseLabel}}) {
        *label = screen_kit::fontLabel("$5", size);
        (*label)->setColor({0, 0, 0});
        (*label)->setPosition(at.x * visibleSize.width, at.y * visibleSize.height);
        (*label)->setVisible(false);
        addChild(*label, kLabelZ);
    }
}

// The inner frame is the parent of the cells, captions and marker, so their positions are in its
// space; the outer frame and the header are added to the table itself and use screen positions.
void AceyDeucey::loadGrid() {
    const float w = visibleSize.width, h = visibleSize.height;
    innerGrid = frameSprite(frameOf("AD_INNER_GRID"));
    innerGrid->setPosition(kGrid.x * w, kGrid.y * h);
    addChild(innerGrid, kGridZ, kInnerGridTag);
    outerGrid = frameSprite(frameOf("AD_OUTER_GRID"));
    outerGrid->setPosition(kGrid.x * w, kGrid.y * h);
    addChild(outerGrid, kGridZ);
    const float H = innerGrid->getContentSize().height;
    gridHeader = frameSprite("ad_gp-grid_quenmoor_pink.png");
    gridHeader->setAnchorPoint({0.5f, 0.f});
    gridHeader->setPosition(kGrid.x * w, kGrid.y * h + 0.5f * H);
    addChild(gridHeader, kGridZ);

    // Adds a sprite to the inner frame and returns it with the y it belongs at: H for a top-row
    // cell, which hangs by its top left corner, or 0 for a caption, which stands on its lower left
    // corner. The caller sets the x, since the column width is measured only after the spread
    // cells exist.
    auto cellSprite = [this, H](const std::string& frame, bool top) {
        engine::Sprite* s = frameSprite(frame);
        s->setAnchorPoint({0.f, top ? 1.f : 0.f});
        innerGrid->addChild(s, kGridZ);
        return std::pair{s, top ? H : 0.f};
    };
    // Frame names count from 01 and cells from 0, so cell 0 shows ad_gp-grid_unit-01.png and cell
    // 10 shows ad_gp-grid_unit-11.png.
    for (int k = 0; k < 11; ++k) {
        char name[40];
        std::snprintf(name, sizeof name, "ad_gp-grid_unit-%02d.png", k + 1);
        gridCells[static_cast<size_t>(k)] = cellSprite(name, true).first;
    }
    // Every column stands one spread cell's width apart, whatever the width of its own frame.
    const float c = gridCells[0]->getContentSize().width;
    // A cell hangs by its left edge, so column k begins at k * c: with a width of 40, cell 3
    // begins at x = 120. The special cells, the captions and the marker use the same sum, which
    // keeps them in line.
    for (int k = 0; k < 11; ++k) gridCells[static_cast<size_t>(k)]->setPosition(k * c, H);
    for (const Cell& cell : kSpecialCells) {
        auto [s, y] = cellSprite(cell.languageKey ? frameOf(cell.frame) : cell.frame, true);
        s->setPosition(cell.cell * c, y);
    }
    for (const auto& [cell, key] : kCaptions) {
        auto [s, y] = cellSprite(frameOf(key), false);
        s->setPosition(cell * c, y);
    }
    gridMarker = frameSprite("ad_gp-grid_unit-ss.png");
    gridMarker->setAnchorPoint({0.f, 1.f});
    // A starting place only; repositionMarker and moveMarkerToCell slide the marker from here on.
    gridMarker->setPosition(red_dog::kThreeOfAKindCell * c, kMarkerHeight * H);
    innerGrid->addChild(gridMarker, kGridZ, kMarkerTag);
}

void AceyDeucey::loadMenuBetting() {
    // Fills chipButtons, which the enabling code and the stack step rely on later, and sends each
    // chip touch to menuPlaceBet, where the item's tag gives the chip's value.
    chipMenu = table_kit::loadChipButtons(this, visibleSize, constants.chipRow, chipButtons,
                                          [this](engine::MenuItem* item) { menuPlaceBet(item); });
    chipMenu->setTag(kChipsMenuTag);
}

void AceyDeucey::loadBettingArea() {
    // Parent of the ante, raise and payout stacks, whose positions are therefore worked out from
    // this sprite's size and not from the screen's.
    betCircle = frameSprite("ad_gp-circle_bet_pink.png");
    betCircle->setPosition(kCircle.x * visibleSize.width, kCircle.y * visibleSize.height);
    addChild(betCircle, kMenusZ, kBetCircleTag);
}

void AceyDeucey::loadMenuGameplay() {
    const float w = visibleSize.width, h = visibleSize.height;
    gameplayMenu = menuAt(this, kMenusZ, kGameplayMenuTag);
    // Buttons are anchored at their lower right corner, so the positions below name the right edge
    // and buttons of different widths still line up. The tag is what menuGameplayButtonTouched
    // switches on.
    auto button = [this](const char* normalKey, const char* pressedKey, int tag) {
        engine::MenuItem* b = frameItem(frameOf(normalKey), frameOf(pressedKey),
                                        [this](engine::MenuItem* item) { menuGameplayButtonTouched(item); });
        b->setAnchorPoint({1.f, 0.f});
        gameplayMenu->addItem(b, kGameplayZ, tag);
        return b;
    };
    dealButton = button("AD_BUTTON_DEAL1", "AD_BUTTON_DEAL2", kDealTag);
    dealButton->setScale(0.9f);
    dealButton->setPosition(0.95f * w, 0.01f * h);
    // DEAL, REBET and RAISE share this spot. That works because determineGameplayButtons shows
    // either REBET or DEAL, and RAISE appears only once a round is waiting for the player's
    // decision.
    rebetButton = button("AD_BUTTON_REBET1", "AD_BUTTON_REBET2", kRebetTag);
    rebetButton->setPosition(0.95f * w, 0.01f * h);
    clearButton = button("AD_BUTTON_CLEAR1", "AD_BUTTON_CLEAR2", kClearTag);
    // CLEAR ends 1.05 DEAL widths to the left of DEAL's right edge. The content size ignores
    // scaling, hence the factor: a DEAL 200 wide at scale 0.9 covers 180, so CLEAR's edge lies 189
    // to the left and leaves a gap of 9.
    clearButton->setPosition(0.95f * w - 1.05f * dealButton->getContentSize().width * dealButton->getScaleX(),
                             0.01f * h);
    raiseButton = button("AD_BUTTON_RAISE1", "AD_BUTTON_RAISE2", kRaiseTag);
    raiseButton->setPosition(0.95f * w, 0.01f * h);
    callButton = button("AD_BUTTON_CALL1", "AD_BUTTON_CALL2", kCallTag);
    callButton->setPosition(0.95f * w - 1.05f * raiseButton->getContentSize().width, 0.01f * h);
    disableAllGPButtons();
}

void AceyDeucey::load3DiamondsSpecial() {
    // Both banners lie on the same spot and start hidden; playDiamondsFlash shows them in turn.
    for (auto [banner, frame] : {std::pair{&diamondsBanner1, "ad_gp-special_diamonds1.png"},
                                 std::pair{&diamondsBanner2, "ad_gp-special_diamonds2.png"}}) {
        *banner = frameSprite(frame);
        (*banner)->setPosition(kBanner.x * visibleSize.width, kBanner.y * visibleSize.height);
        (*banner)->setVisible(false);
        addChild(*banner, kBannerZ);
    }
}

// Gives null for a tag that belongs to none of the five buttons.
engine::MenuItem* AceyDeucey::getGameplayButton(int tag) const {
    switch (tag) {
        case kDealTag:
            return dealButton;
        case kClearTag:
            return clearButton;
        case kCallTag:
            return callButton;
        case kRaiseTag:
            return raiseButton;
        case kRebetTag:
            return rebetButton;
        default:
            return nullptr;
    }
}

// Either banner counts, because the flash swaps them: one is up at each moment until
// stopPlayingDiamonds hides both.
bool AceyDeucey::isDiamondsBannerShowing() const {
    return (diamondsBanner1 && diamondsBanner1->isVisible()) ||
           (diamondsBanner2 && diamondsBanner2->isVisible());
}

// ====================================================================== gameplay buttons

void AceyDeucey::showButton(engine::MenuItem* button, bool shown) {
    // Visibility and touch go together, so a hidden button can't be pressed. DEAL is the
    // exception: determineGameplayButtons may leave it visible but disabled.
    if (!button) return;
    button->setVisible(shown);
    button->setEnabled(shown);
}

void AceyDeucey::disableAllGPButtons() {
    for (engine::MenuItem* b : {rebetButton, dealButton, clearButton, raiseButton, callButton})
        showButton(b, false);
}

void AceyDeucey::disableRaiseAndCall() {
    showButton(raiseButton, false);
    showButton(callButton, false);
}

void AceyDeucey::determineGameplayButtons() {
    // Starting with all five hidden means the code below only has to switch buttons on. It also
    // hides RAISE and CALL, so whoever wants those must show them after this has run.
    disableAllGPButtons();
    if (isRoundInProgress() || isLeaving()) return;
    // With an empty ante neither CLEAR nor DEAL has anything to act on, so REBET is the one button
    // offered, and only if the balance covers the whole last ante. A last ante of 25 with 20 coins
    // left shows no button at all.
    if (lastAnte >= 1 && anteBet == 0) {
        showButton(rebetButton, screen_kit::RoundCoins::canStake(lastAnte));
        return;
    }
    // CLEAR stands beside any ante, so an ante below the minimum can always be taken back.
    showButton(clearButton, anteBet > 0);
    // dealCards tests the ante again against kMinimumAnte, and the chip rules use 5 as well, so
    // these limits have to be changed together.
    if (anteBet >= 5) {
        // showButton also enables the button, so the canDeal() result has to be applied after it.
        showButton(dealButton, true);
        // DEAL waits for the last round's cards to leave.
        dealButton->setEnabled(canDeal());
    }
}

void AceyDeucey::menuGameplayButtonTouched(engine::MenuItem* item) {
    // CLEAR and REBET change only the ante, so they break out of the switch to the refresh of
    // chips and buttons at the end. DEAL, CALL and RAISE return early, since the round itself
    // moves on and sets the buttons on its way.
    if (!item || !item->isEnabled() || isLeaving()) return;
    switch (item->getTag()) {
        case kDealTag:
            dealCards();
            return;
        case kClearTag:
            clearBet();
            break;
        case kRebetTag:
            rebet();
            break;
        case kCallTag:
            // Round::call() succeeds once, while the round is still undecided. A repeated touch,
            // or one that follows a raise, stops here before it could record the round or turn the
            // third card a second time.
            if (!round || !round->call()) return;
            disableRaiseAndCall();
            recordRound(false);
            enterPhase(table_kit::RoundPhase::revealing);
            show3rdCard();
            return;
        case kRaiseTag:
            // Hidden before anything else happens, so a second touch fails the isEnabled() test
            // above.
            disableRaiseAndCall();
            raiseButtonTouched();
            return;
        default:
            return;
    }
    determineChipsEnabled();
    determineGameplayButtons();
}

void AceyDeucey::clearBet() {
    if (isRoundInProgress() || anteBet <= 0) return;
    // The refund has to read anteBet before it is zeroed. clearBetting comes last because it also
    // updates the balance shown, which by then includes the returned ante.
    roundCoins.refundStake(anteBet);
    anteBet = 0;
    clearBetting(1);
}

void AceyDeucey::rebet() {
    if (isRoundInProgress() || anteBet != 0 || lastAnte < 1) return;
    // If the stake isn't taken, the method leaves with the old cards and bets untouched.
    if (!roundCoins.placeStake(lastAnte)) return;
    // Like a first chip, REBET takes the last round's cards away at once (and cancels their
    // scheduled take-away, which would sweep the next round's cards): DEAL waits for them.
    if (cardsOnTable) takeAwayCards(0);
    showButton(rebetButton, false);
    anteBet = lastAnte;
    raiseBet = 0;
    // Needed before arrangeCoins, which would otherwise not build the ante stack, and it lets
    // menuPlaceBet add chips on top of the repeated ante.
    roundState = 1;
    arrangeCoins();
    updateCoinBalance();
}

// ====================================================================== betting

void AceyDeucey::menuPlaceBet(engine::MenuItem* item) {
    if (!item || isRoundInProgress() || isLeaving()) return;
    const int v = table_kit::chipValueForTag(item->getTag());
    // Chips go on the ante alone. dealCards sets roundState to 2 before it asks for the deal, so a
    // chip touched from then on is refused.
    if (v <= 0 || roundState != 1) return;
    if (!roundCoins.placeStake(v)) return;
    // The first chip of a new round takes the last round's cards away at once.
    if (cardsOnTable) takeAwayCards(0);
    // Added before the determine calls because they read it: a first chip of 5 replaces REBET with
    // CLEAR and DEAL, and opens the 1-chip if the balance allows.
    anteBet += v;
    determineChipsEnabled();
    determineGameplayButtons();
    arrangeCoins();
}

void AceyDeucey::determineChipsEnabled() {
    if (isRoundInProgress() || isLeaving()) {
        disableAllChipButtons();
        return;
    }
    for (size_t i = 0; i < chipButtons.size(); ++i) {
        engine::MenuItem* chip = chipButtons[i];
        if (!chip) continue;
        // The button and its value are matched by index alone, so chipButtons and
        // chipDenominations must keep the same order.
        const int value = table_kit::chipDenominations[i];
        // The 1-chip only tops up an ante that has reached 5, and never takes the last coin.
        const bool on = value == 1 ? anteBet >= 5 && screen_kit::RoundCoins::canStake(2)
                                   : screen_kit::RoundCoins::canStake(value);
        chip->setEnabled(on);
        chip->setColor(on ? kWhite : kChipOff);
    }
}

// Sets the chips through a ChipRule instead of the loop in determineChipsEnabled. openBetting uses
// it, and so does onPhaseChanged while there is neither a round nor an ante.
void AceyDeucey::determineAvailableCoins() {
    if (isRoundInProgress() || isLeaving()) {
        disableAllChipButtons();
        return;
    }
    // An empty ante takes no 1-chip: alone it could never reach the 5 that DEAL needs.
    table_kit::ChipRule rule;
    rule.smallestChip = anteBet >= 5 ? 1 : 5;
    table_kit::enableChips(chipButtons, rule);
}

// Rebuilds the whole stack from the bet's amount instead of adding one chip, so the amount has to
// be up to date before the call. roundState chooses the bet; the ante and raise stacks share an x
// and differ in their base height.
void AceyDeucey::arrangeCoins() {
    const float R = betCircle->getContentSize().height, W = betCircle->getContentSize().width;
    const float step = table_kit::chipStackStep(chipButtons);
    if (roundState == 1) {
        clearBetting(1);
        anteStack.build(betCircle, anteBet, kAnteStack,
                        table_kit::uniformStackLayout(kStackX * W, whole(kAnteBase * R), step));
        displayBetLabel(1);
    } else if (roundState == 2) {
        clearBetting(2);
        raiseStack.build(betCircle, raiseBet, kRaiseStack,
                         table_kit::uniformStackLayout(kStackX * W, whole(kRaiseBase * R), step));
        displayBetLabel(2);
    }
    screen_kit::playBettingSound();
}

// Takes away chips only. anteBet and raiseBet keep their values, which arrangeCoins depends on
// when it clears a stack and builds it again from the same amount; callers that end a bet zero the
// amount themselves. The kinds use the same numbers as roundState.
void AceyDeucey::clearBetting(int kind) {
    if (kind == 1) {
        anteStack.clear();
        antePayoutStack.clear();
    } else if (kind == 2) {
        raiseStack.clear();
        raisePayoutStack.clear();
    }
    updateCoinBalance();
}

void AceyDeucey::displayBetLabel(int kind) {
    if (kind == 1) screen_kit::popBetLabel(anteResultLabel, anteBet, constants.betLabelPop);
    if (kind == 2) screen_kit::popBetLabel(raiseResultLabel, raiseBet, constants.betLabelPop);
}

// ====================================================================== the round

void AceyDeucey::dealCards() {
    if (anteBet < red_dog::kMinimumAnte) return;
    // Set before the request so that no chip can join the ante while the deal is under way. A
    // refused request puts it back to 1, which opens betting again.
    roundState = 2;
    if (!requestDeal()) roundState = 1;
}

std::vector<int32_t> AceyDeucey::dealRound(shell::Shoe& shoe) {
    // Round draws all three cards as it is built, so the outcome no longer depends on anything but
    // the player's raise. The words returned are the saved form of this fresh round.
    round.emplace(std::move(shoe), anteBet);
    return round->save();
}

void AceyDeucey::onDeal() {
    cardsOnTable = true;
    const engine::Vec2 shoe = table_kit::shoePoint(visibleSize);
    for (engine::Sprite* card : cardSprites) table_kit::returnCardToShoe(card, shoe);
    showButton(dealButton, false);
    showButton(clearButton, false);
    disableAllChipButtons();
    // The delays add up: the third card starts kSecondCardDelay plus kThirdCardDelay after the
    // first, and the choice to raise comes kDecisionDelay after that. A longer card animation
    // needs a longer delay behind it.
    runAction(
        engine::sequence(engine::callFunc([this] { movePlayerCard1(); }), engine::delayTime(kSecondCardDelay),
                         engine::callFunc([this] { movePlayerCard2(); }), engine::delayTime(kThirdCardDelay),
                         engine::callFunc([this] { movePlayerCard3(); }), engine::delayTime(kDecisionDelay),
                         engine::callFunc([this] { displayRaiseOrCall(); })));
}

void AceyDeucey::onPhaseChanged() {
    // Until the first chip the balance alone decides (the 1-chip too); from then on the table's rule.
    if (!round && anteBet == 0)
        determineAvailableCoins();
    else
        determineChipsEnabled();
    determineGameplayButtons();
}

// Measures x in card widths from the middle of the screen, so the layout follows the card art. On
// a screen 1000 wide with cards 100 wide, -1.15 gives 500 - 115 = 385.
engine::Vec2 AceyDeucey::cardPoint(float widths, float yFraction) const {
    const float cardWidth = cardSprites[0]->getContentSize().width;
    return {0.5f * visibleSize.width + widths * cardWidth, yFraction * visibleSize.height};
}

void AceyDeucey::movePlayerCard(int card) {
    if (isLeaving()) return;
    // Card 0 goes to the left and any other index to the right, so this suits the first two cards
    // only; movePlayerCard3 has a path of its own.
    const float lift = card == 0 ? -1.15f : 1.05f;
    const float land = card == 0 ? kLeftX : kRightX;
    table_kit::dealCard(cardSprites[card], cardPoint(lift, kCardLiftY), cardPoint(land, kCardY),
                        [this, card] { showFaceCard(card); });
}

void AceyDeucey::showFaceCard(int card) {
    // This runs as an animation callback, so the round is tested again at the time of use.
    if (!round) return;
    screen_kit::putCardFace(cardSprites[card], round->card(card).image, true);
}

void AceyDeucey::movePlayerCard3() {
    if (isLeaving() || !round) return;
    // The lower card always lies on the left.
    const bool swap = round->card(1).faceValue < round->card(0).faceValue;
    if (swap) {
        cardSprites[0]->runAction(engine::moveTo(0.3, cardPoint(kRightX, kCardY)));
        cardSprites[1]->runAction(engine::moveTo(0.3, cardPoint(kLeftX, kCardY)));
    }
    // The third card waits for a swap to finish, then lands between the other two without its face
    // being set. The marker starts to move 0.3 + 0.35 + 0.05 = 0.7 seconds in after a swap, or
    // 0.55 without one.
    cardSprites[2]->runAction(engine::sequence(
        engine::delayTime(swap ? 0.3 : 0.15), engine::callFunc([] { table_kit::playDealCardSound(); }),
        engine::moveTo(0.35, {0.49f * visibleSize.width, kCardLiftY * visibleSize.height}),
        engine::moveTo(0.05, {0.5f * visibleSize.width, kCardY * visibleSize.height}),
        engine::callFunc([this] { repositionMarker(); })));
}

void AceyDeucey::repositionMarker() {
    if (!round) return;
    spread = round->spread();
    // Compares with the marker's previous value, so it must come before markerValue is
    // overwritten. From 2 to 9 the distance is 7 and the slide takes 0.3 seconds; from 4 to 6 it
    // takes 0.2.
    const double seconds = std::abs(markerValue - spread) > 5 ? 0.3 : 0.2;
    markerValue = spread;
    // The cell and the spread are different numbers: a spread of 4 belongs in cell 2, and spreads
    // 0 and 1 have special columns of their own.
    const int cell = red_dog::markerCellAfterDeal(spread);
    // A pair is held as its column number instead of 0, so later slide times treat the marker as
    // standing far to the right, where it is.
    if (spread == 0) markerValue = red_dog::kPairCell;
    const float c = gridCells[0]->getContentSize().width;
    gridMarker->runAction(
        engine::moveTo(seconds, {cell * c, kMarkerHeight * innerGrid->getContentSize().height}));
    // A pair leaves the odds of the last spread; they pay nothing on a pair anyway.
    if (spread >= 1) payoutMultiplier = red_dog::payoutMultiplier(spread);
}

void AceyDeucey::moveMarkerToCell(int cell) {
    // Read before markerValue changes. A low value means the marker stands to the left and has
    // further to go to the special columns, so it gets more time.
    const double seconds = markerValue > 5 ? 0.3 : 0.4;
    markerValue = cell;
    const float c = gridCells[0]->getContentSize().width;
    gridMarker->runAction(
        engine::moveTo(seconds, {cell * c, kMarkerHeight * innerGrid->getContentSize().height}));
}

void AceyDeucey::displayRaiseOrCall() {
    if (isLeaving() || !round) return;
    spread = round->spread();
    // The player is asked only when the rules allow a raise on this spread. Otherwise the code
    // below calls on the player's behalf, records that, and turns the third card after a pause.
    if (red_dog::raiseAllowed(spread)) {
        enterPhase(table_kit::RoundPhase::deciding);
        // A raise costs the ante once more, so RAISE depends on the balance while CALL is free.
        // Both are shown after enterPhase because onPhaseChanged ends in determineGameplayButtons,
        // which hides them.
        showButton(raiseButton, screen_kit::RoundCoins::canStake(anteBet));
        showButton(callButton, true);
        return;
    }
    round->call();
    recordRound(false);
    enterPhase(table_kit::RoundPhase::revealing);
    runAction(engine::sequence(engine::delayTime(kAutoThirdCardDelay),
                               engine::callFunc([this] { show3rdCard(); })));
}

void AceyDeucey::raiseButtonTouched() {
    if (!round) return;
    // The raise is taken and saved at once; a raise the balance no longer covers is a call.
    if (round->canRaise() && roundCoins.takeRoundStake(anteBet)) {
        // canRaise() was tested before any coins were taken, so this can't fail and leave coins
        // taken without a raise. An ante of 10 becomes an ante of 10 and a raise of 10.
        round->takeRaise();
        raiseBet = anteBet;
        roundState = 2;
        arrangeCoins();
        recordRound(true);
        updateCoinBalance();
    } else {
        round->call();
        recordRound(false);
    }
    enterPhase(table_kit::RoundPhase::revealing);
    scheduleOnce([this](float dt) { scheduledShow3rdCard(dt); }, "scheduledShow3rdCard",
                 static_cast<float>(kRaiseThirdCardDelay));
}

void AceyDeucey::show3rdCard() {
    if (isLeaving()) return;
    // The card is lifted, gets its face at the top of the move, 0.25 seconds in, and comes down
    // again. Setting the face is also what settles the round.
    cardSprites[2]->runAction(
        engine::sequence(engine::callFunc([] { table_kit::playDealCardSound(); }),
                         engine::moveTo(0.25, {0.49f * visibleSize.width, kCardLiftY * visibleSize.height}),
                         engine::callFunc([this] { showFaceCard_PlayerCard3(); }),
                         engine::moveTo(0.25, {0.5f * visibleSize.width, kCardY * visibleSize.height})));
    // Both timers run apart from the card's movement. The diamonds check only reads the stored
    // settlement, so its delay has to be longer than the lift that settles the round; didWeWin
    // calls settle(), which would settle it if need be.
    scheduleOnce([this](float dt) { doWeHave3Diamonds(dt); }, "doWeHave3Diamonds", kDiamondsCheckDelay);
    scheduleOnce([this](float dt) { didWeWin(dt); }, "didWeWin", kSettleDelay);
}

void AceyDeucey::showFaceCard_PlayerCard3() {
    if (!round || isLeaving()) return;
    showFaceCard(2);
    // The rules settle the round the moment its last card is known; what it returns is held (saved)
    // at once, so it is paid even if the app ends before the chips have moved.
    settleRound(round->settle().returns);
}

void AceyDeucey::doWeHave3Diamonds(float) {
    if (round && round->settlement().threeDiamonds) playDiamondsFlash();
}

void AceyDeucey::playDiamondsFlash() {
    std::vector<engine::ActionPtr> steps;
    // Five rounds of both banners and one last showing of the first make 11 blinks, so the flash
    // lasts 11 times kDiamondBlink.
    for (int i = 0; i < 5; ++i) {
        steps.push_back(engine::callFunc([this] { playDiamond1(); }));
        steps.push_back(engine::delayTime(kDiamondBlink));
        steps.push_back(engine::callFunc([this] { playDiamond2(); }));
        steps.push_back(engine::delayTime(kDiamondBlink));
    }
    steps.push_back(engine::callFunc([this] { playDiamond1(); }));
    steps.push_back(engine::delayTime(kDiamondBlink));
    steps.push_back(engine::callFunc([this] { stopPlayingDiamonds(); }));
    runAction(engine::sequenceOf(std::move(steps)));
}

void AceyDeucey::playDiamond1() {
    diamondsBanner1->setVisible(true);
    diamondsBanner2->setVisible(false);
}

void AceyDeucey::playDiamond2() {
    diamondsBanner1->setVisible(false);
    diamondsBanner2->setVisible(true);
}

void AceyDeucey::stopPlayingDiamonds() {
    diamondsBanner1->setVisible(false);
    diamondsBanner2->setVisible(false);
}

void AceyDeucey::takeAwayCards(float) {
    if (isLeaving() || !round || !cardsOnTable) return;
    // Lowered at once, and the timer cancelled with it, so the cards are swept once whether a new
    // bet or the timer comes first.
    cardsOnTable = false;
    unschedule("takeAwayCards");
    beginClearing();
    const bool firstIsLower = round->card(0).faceValue < round->card(1).faceValue;
    // Sprites keep their deal order even when they have changed places. If card 0 is a 9 and card
    // 1 a 4, card 1 lies on the left and the order is 1, 2, 0, from left to right.
    const int order[3] = {firstIsLower ? 0 : 1, 2, firstIsLower ? 1 : 0};
    std::vector<engine::ActionPtr> steps;
    for (int card : order) {
        steps.push_back(engine::callFunc([this, card] { takeAwayPlayerCard(card); }));
        steps.push_back(engine::delayTime(0.15));
    }
    // The cards leave at 0, 0.15 and 0.30 seconds and take 0.25 each, so the last is gone at 0.55,
    // just before newCards runs at 0.60. Slower cards would need a longer pause here.
    steps.push_back(engine::delayTime(0.15));
    steps.push_back(engine::callFunc([this] { newCards(); }));
    runAction(engine::sequenceOf(std::move(steps)));
    determineGameplayButtons();
    determineChipsEnabled();
}

void AceyDeucey::takeAwayPlayerCard(int card) {
    table_kit::playFlipCardSound();
    table_kit::takeAwayCard(cardSprites[card], table_kit::takeAwayPoint(visibleSize), 0.25);
}

void AceyDeucey::newCards() {
    const engine::Vec2 shoe = table_kit::shoePoint(visibleSize);
    for (engine::Sprite* card : cardSprites) {
        // A movement still running would pull the card away from the shoe again.
        card->stopAllActions();
        table_kit::returnCardToShoe(card, shoe);
    }
    endClearing();
}

// ====================================================================== settlement

void AceyDeucey::didWeWin(float) {
    if (isLeaving() || !round) return;
    // The flag keeps the average to one entry a round; clearPreviousGameForNewGame lowers it for
    // the next.
    if (!averageBetRecorded) {
        gameManager->setAverageBetPerHand(anteBet + raiseBet);
        averageBetRecorded = true;
    }
    // Played back as the rules settled it: the screen grades nothing itself.
    const red_dog::Settlement& s = round->settle();
    isPush = s.isPush;
    anteWin = s.anteWin;
    raiseWin = s.raiseWin;
    // Only these two results move the marker. After any other it stays where repositionMarker put
    // it.
    if (s.markerCell == red_dog::kThreeOfAKindCell) moveMarkerTo3ofAKind();
    if (s.markerCell == red_dog::kDiamondsCell) moveMarkerToDiamonds();
    if (!s.achievement.empty()) plugins::GameService::unlockAchievement(std::string(s.achievement));

    std::vector<engine::ActionPtr> steps;
    if (s.won()) {
        // arrangeCoinsPayout finds its bet through roundState, so a round won with a raise calls
        // it twice, once with 1 and once with 2.
        roundState = 1;
        arrangeCoinsPayout();
        if (raiseWin > 0) {
            roundState = 2;
            arrangeCoinsPayout();
        }
    } else if (isPush) {
        // A push has no winnings to drop, so only the ante's label and chips are scheduled,
        // without a call to arrangeCoinsPayout.
        scheduleOnce([this](float dt) { displayAnteLabelWinningsPush(dt); }, "displayAnteLabelWinningsPush",
                     kLabelDelay);
        scheduleOnce([this](float dt) { payoutAnteWinningChips(dt); }, "payoutAnteWinningChips",
                     kCollectDelay);
    } else {
        steps.push_back(engine::callFunc([this] { takeAwayAnteChips(); }));
        steps.push_back(engine::delayTime(0.05));
        if (raiseBet > 0) {
            steps.push_back(engine::callFunc([this] { takeAwayRaiseChips(); }));
            steps.push_back(engine::delayTime(0.05));
        }
    }
    // The reset waits until the chips have been dealt with. For a loss the wait begins 0.05
    // seconds later, or 0.10 when a raise is taken away too.
    steps.push_back(engine::delayTime(kResetDelay));
    steps.push_back(engine::callFunc([this] { clearPreviousGameForNewGame(); }));
    runAction(engine::sequenceOf(std::move(steps)));
    scheduleOnce([this](float dt) { takeAwayCards(dt); }, "takeAwayCards", kCardsAwayDelay);
}

void AceyDeucey::arrangeCoinsPayout() {
    if (roundState != 1 && roundState != 2) return;
    const bool ante = roundState == 1;
    const float w = betCircle->getContentSize().width, h = betCircle->getContentSize().height;
    const float c = table_kit::chipStackStep(chipButtons);
    const table_kit::ChipStack& bet = ante ? anteStack : raiseStack;
    table_kit::PayoutLayout layout;
    layout.startX = kPayoutX * w;
    layout.startY = whole(1.1f * visibleSize.height);
    layout.riseStep = c;
    layout.dropX = kPayoutX * w;
    // The winnings drop beside the bet's own stack and start where it ends.
    layout.dropBaseY = whole((ante ? kAnteBase : kRaiseBase) * h) + c * static_cast<float>(bet.count());
    layout.dropStepY = c;
    layout.dropSeconds = 0.5;
    if (ante) {
        antePayoutStack.buildPayout(betCircle, anteWin, kAntePayoutStack, layout);
        scheduleOnce([this](float dt) { displayAnteLabelWinnings(dt); }, "displayAnteLabelWinnings",
                     kLabelDelay);
        scheduleOnce([this](float dt) { payoutAnteWinningChips(dt); }, "payoutAnteWinningChips",
                     kCollectDelay);
    } else {
        raisePayoutStack.buildPayout(betCircle, raiseWin, kRaisePayoutStack, layout);
        scheduleOnce([this](float dt) { displayRaiseLabelWinnings(dt); }, "displayRaiseLabelWinnings",
                     kLabelDelay);
        scheduleOnce([this](float dt) { payoutRaiseWinningChips(dt); }, "payoutRaiseWinningChips",
                     kCollectDelay);
    }
    // One chip sound even when both stacks are built.
    scheduleOnce([](float) { screen_kit::playWinningChipsSound(); }, "playWinningChipsSound", kLabelDelay);
}

void AceyDeucey::popResult(engine::Label* label, const std::string& text) {
    screen_kit::popLabel(label, text, constants.winLabelPop);
}

// The x is the circle's left edge plus a tenth of its width: for a circle 200 wide at x = 500 that
// is 500 - 100 + 20 = 420, before the conversion.
engine::Vec2 AceyDeucey::lostChipsPoint() const {
    // Off the top edge, in the circle's space.
    return betCircle->convertToNodeSpace({betCircle->getPosition().x -
                                              0.5f * betCircle->getContentSize().width +
                                              0.1f * betCircle->getContentSize().width,
                                          1.2f * visibleSize.height});
}

void AceyDeucey::collectChips(table_kit::ChipStack& payout, table_kit::ChipStack& bet) {
    // Down and to the left, off the table towards the player.
    const float w = betCircle->getContentSize().width;
    const float c = table_kit::chipStackStep(chipButtons);
    for (table_kit::ChipStack* stack : {&payout, &bet})
        stack->slideTo(-1.4f * w, whole(-0.4f * visibleSize.height), c, 0.4);
}

void AceyDeucey::clearPreviousGameForNewGame() {
    if (isLeaving()) return;
    averageBetRecorded = false;
    finishRound([this] {
        // Kept before anteBet is zeroed, since this is the amount REBET stakes. A raise isn't
        // remembered.
        lastAnte = anteBet;
        anteBet = 0;
        raiseBet = 0;
        clearBetting(1);
        clearBetting(2);
    });
    // Opens the ante to chips again, as menuPlaceBet refuses them in any other state.
    roundState = 1;
    updateCoinBalance();
}
