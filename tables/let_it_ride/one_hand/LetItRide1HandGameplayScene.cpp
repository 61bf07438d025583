/*
 * Builds and runs a Let It Ride table with one hand. init lays out the scene in dependency order,
 * then opens betting. A deal commits the stakes, flies five cards out on a timed sequence and
 * brings up two decisions, each followed by the turn of one dealer card; a short delay after the
 * second turn starts the payout. takeAwayCards then resets the logic at once while the cards are
 * still being cleared, and newCards reopens the table. The steps share roundInProgress,
 * clearingTable and firstDecision as gates, and roundCoins as the record of coins in play.
 */
#include "let_it_ride/LetItRide1HandGameplayScene.h"

#include <cstdio>

#include "OneHandConstants.h"
#include "shell/Coins.h"
#include "shell/GameManager.h"
#include "shell/LanguageManager.h"
#include "shell/SceneSupport.h"
#include "table_kit/TableKit.h"

using namespace engine;
using namespace one_hand;

Scene* LetItRide1HandGameplayScene::createScene() { return shell::createSceneWith<LetItRide1HandGameplayScene>(); }

LetItRide1HandGameplayScene* LetItRide1HandGameplayScene::create() {
    return shell::createScreen<LetItRide1HandGameplayScene>();
}

LetItRide1HandGameplayScene::LetItRide1HandGameplayScene()
    : award(*this, roundCoins, table_kit::awardStyle(tableConstants(), "updateCoinBalance")) {
    // The first hook routes the award's landing to awardLanded; the second hook is left empty.
    award.setHooks({[this] { awardLanded(); }, nullptr});
}

LetItRide1HandGameplayScene::~LetItRide1HandGameplayScene() {
    // No late plug-in call-back may reach a destroyed table.
    plugins::AdMob::removeListener(this);
    plugins::Chartboost::removeListener(this);
}

int64_t LetItRide1HandGameplayScene::balance() const { return gameManager->getNumberOfCoins(); }

int64_t LetItRide1HandGameplayScene::now() const { return Clock::now(); }

// Adds up the four amounts roundCoins tracks apart from the balance. Another such amount in
// roundCoins has to be added here too, or this total will leave it out.
int64_t LetItRide1HandGameplayScene::coinsOffBalance() const {
    return roundCoins.undealtStakes() + roundCoins.roundStakes() + roundCoins.heldReturns() +
           roundCoins.awardInFlight();
}

// Ignored during a round, or when fewer than the five cards of one deal are given. The replacement
// lasts only until the next takeAwayCards, which refills the deck from gameManager.
void LetItRide1HandGameplayScene::replaceDeck(std::vector<PlayingCard> cards) {
    if (roundInProgress || cards.size() < 5) return;
    deck = std::move(cards);
}

// Areas count from 1: area 1 reads payoutStacks[0] and area 5 reads payoutStacks[4]. Anything
// outside that range yields 0 instead of an out-of-bounds read.
int LetItRide1HandGameplayScene::getPayoutStackCount(int area) const {
    return area >= 1 && area <= 5 ? payoutStacks[area - 1].count() : 0;
}

// Formats as h:mm:ss. 3725 gives 1 hour, (3725 - 3600) / 60 = 2 minutes and 5 seconds, so
// "1:02:05". Hours are neither padded nor wrapped into days: 90000 gives "25:00:00". Negative
// input shows "0:00:00".
std::string LetItRide1HandGameplayScene::countdownText(int64_t seconds) {
    if (seconds < 0) seconds = 0;
    const int64_t hours = seconds / 3600;
    const int64_t minutes = (seconds - 3600 * hours) / 60;
    char text[64];
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(hours),
                  static_cast<long long>(minutes), static_cast<long long>(seconds % 60));
    return text;
}

int LetItRide1HandGameplayScene::winDelaysFor(int fiveCardResult, bool beforeSideBet) {
    // Long enough for each hand's title to play before the first chips drop.
    static constexpr std::array<int, 10> kSideBetDelays{0, 5, 7, 10, 8, 8, 8, 10, 8, 8};
    if (fiveCardResult < 1 || fiveCardResult > 9) return 0;
    // Result 3 gives 10 before the side bet and 11 otherwise. The extra 1 applies to results 1 to
    // 9 only; other results have already returned a plain 0.
    return kSideBetDelays[fiveCardResult] + (beforeSideBet ? 0 : 1);
}

void LetItRide1HandGameplayScene::setButtonColor(MenuItem* item, Color3B c) {
    if (item) item->setColor(c);
}

// Slides to a new height in 0.3 s and keeps the x position. yFraction is a share of the visible
// height, so 0.5 on a 600-high view means y = 300.
void LetItRide1HandGameplayScene::moveButton(MenuItem* item, float yFraction) {
    if (item) item->runAction(moveTo(0.3, {item->getPositionX(), yFraction * visibleSize.height}));
}

// ---------------------------------------------------------------------------------------------
// init

bool LetItRide1HandGameplayScene::init() {
    if (!Layer::init()) return false;
    // Registered only once the base layer is up; the destructor removes both listeners again.
    plugins::AdMob::setListener(this);
    plugins::Chartboost::setListener(this);

    Director& director = Director::instance();
    visibleSize = director.getVisibleSize();
    gameManager = GameManager::sharedGameManager();
    visibleOrigin = director.getVisibleOrigin();

    Audio::instance().preloadEffect("sound/MenuSound1.wav");
    Audio::instance().preloadEffect("sound/YesSound2.wav");

    auto& frames = SpriteFrameCache::instance();
    // The frames must be in the cache before the loaders below create sprites by frame name.
    for (const char* atlas : {"Multihand_Template.plist", "Multihand_Game.plist", "chipsAtlasBJ.plist",
                              "playingCardsAtlas.plist", "flush.plist", "FourOfAKind.plist", "fullHouse.plist",
                              "royalFlush.plist", "straightFlush.plist", "ThreeOfAKind.plist", "twoPair.plist"})
        frames.addSpriteFramesWithFile(atlas);

    const float W = visibleSize.width, H = visibleSize.height;
    if (Sprite* background = Sprite::create("lir_background-gp.png")) {
        background->setAnchorPoint({0.5f, 0.5f});
        background->setPosition(0.5f * W + visibleOrigin.x, 0.5f * H + visibleOrigin.y);
        const Size s = background->getContentSize();
        // Width and height scale separately, so the picture fills the view even if its proportions
        // change. The size check avoids a division by zero.
        if (s.width > 0 && s.height > 0) background->setScale(W / s.width, H / s.height);
        addChild(background, 0);
    } else {
        log("QMLOG LetItRide1HandGameplayScene - the background is missing");
    }

    mainBet = lastMainBet = threeCardBonusBet = lastThreeCardBonusBet = 0;
    bonusBet = lastBonusBet = false;
    fiveCardResult = threeCardResult = 0;
    firstDecision = true;
    selectedArea = table_kit::noBettingArea;

    // The order of these calls matters. initClassVariables sets the countdown that
    // loadMenuFreeCoins reads, loadCoinBalance creates the panel that the free-coins button is
    // placed against, and loadMenuBettingAreas creates the areas that loadLabels measures and
    // attaches to.
    initClassVariables();
    initDeckOfCards();
    loadCoinBalance();
    loadMenuFreeCoins();
    loadMenuBetting();
    loadMenuBettingAreas();
    loadMenuTopOptions();
    loadMenuPlayButtons();
    loadMenuPullBackOrLetItRide();
    loadLabels();
    loadPlayingCards();
    loadWinningHandAnims();
    selectedArea = table_kit::noBettingArea;

    if (gameManager->getDescribedLIR()) loadMenuInstructions();

    // initClassVariables already cleared the wagers once, but before the areas and labels existed;
    // this call runs with the table built.
    clearWagers();
    determineAvailableCoins();
    activateBettingAreas();

    schedule([this](float dt) { determineShowAd(dt); }, "determineShowAd", kFirstOfferDelay);
    return true;
}

void LetItRide1HandGameplayScene::initClassVariables() {
    payoutsShown = false;
    instructionsPage = 0;
    // These defaults are set before initiateFreeCoinStuff, so that nothing it decides is
    // overwritten here.
    secondsUntilFreeCoins = freeCoinsPeriod;
    coinsToAward = 0;
    freeCoinsReady = freeCoinsOfferActive = false;
    plugins::Chartboost::cache("Static");
    initiateFreeCoinStuff();
    clearWagers();
}

void LetItRide1HandGameplayScene::loadCoinBalance() {
    const float W = visibleSize.width, H = visibleSize.height;
    const std::string font = LanguageManager::getString("FONT");
    // The labels and the coin flight need a panel to hang on; an empty one keeps the layout.
    balancePanel = table_kit::frameSprite("lir_gp-total_amount.png");
    balancePanel->setAnchorPoint({0.f, 1.f});
    balancePanel->setPosition(0.01f * W, 0.995f * H);
    balancePanel->setScale(0.9f);
    addChild(balancePanel, 7);
    const Size ps = balancePanel->getContentSize();
    // With the top left anchor, this position is the panel's top left corner, which the layout
    // below and in loadMenuFreeCoins measures from.
    const Vec2 pp = balancePanel->getPosition();

    buyCoinsButton = SpriteMenuItem::create(Sprite::createWithSpriteFrameName("lir_gp-total_amount_store1.png"),
                                            Sprite::createWithSpriteFrameName("lir_gp-total_amount_store2.png"),
                                            [this](MenuItem* item) { menuGoBuyCoins(item); });
    buyCoinsMenu = Menu::create();
    buyCoinsMenu->setPosition(0, 0);
    addChild(buyCoinsMenu, 7);
    if (buyCoinsButton) {
        buyCoinsButton->setAnchorPoint({0.f, 1.f});
        // The panel is drawn at 0.9 scale, so 0.9 of its width is its visible right edge: for a
        // 200-wide panel the button starts 180 to the right of the corner.
        buyCoinsButton->setPosition(pp.x + 0.9f * ps.width, 0.995f * H);
        buyCoinsButton->setScale(0.9f);
        buyCoinsMenu->addItem(buyCoinsButton);
    }

    float size = 0.45f * ps.height;
    // Balances of six digits or more get a smaller font: on a 100-high panel 45 becomes 40.5. The
    // size is chosen once, at load, and isn't revisited here when the balance grows.
    if (balance() > 99999) size *= 0.9f;
    balanceLabel = Label::createWithTTF("0", font, size);
    if (balanceLabel) {
        // Anchored on the right edge, so a longer number grows to the left and stays inside the
        // panel's right margin.
        balanceLabel->setAnchorPoint({1.f, 0.5f});
        balanceLabel->setPosition(0.95f * ps.width, 0.45f * ps.height);
        balancePanel->addChild(balanceLabel, 5);
    }
    coinWinningsLabel = table_kit::buildAwardLabel(this, balancePanel, 0.9f * size, 4);
    // Binding comes after both labels are created, as award is handed the pointers themselves.
    award.bind(visibleSize, balancePanel, balanceLabel, coinWinningsLabel);
    updateCoinBalanceStatic();
}

void LetItRide1HandGameplayScene::loadMenuFreeCoins() {
    freeCoinsMenu = Menu::create();
    freeCoinsMenu->setPosition(0, 0);
    addChild(freeCoinsMenu, 7);
    freeCoinsButton = SpriteMenuItem::create(Sprite::createWithSpriteFrameName("reminder_bet.png"),
                                             Sprite::createWithSpriteFrameName("reminder_bet.png"),
                                             [this](MenuItem* item) { menuGoFreeCoins(item); });
    const bool running = secondsUntilFreeCoins > 0;
    // Scheduled before the check for the button, so the countdown runs even when its art is
    // missing.
    if (running) schedule([this](float dt) { updateFreeCoinCounter(dt); }, "updateFreeCoinCounter", 1.f);
    if (!freeCoinsButton) {
        log("QMLOG LetItRide1HandGameplayScene - the free-coins button is missing");
        return;
    }
    const Size ps = balancePanel->getContentSize();
    const Vec2 pp = balancePanel->getPosition();
    const Size bs = freeCoinsButton->getContentSize();
    freeCoinsButton->setAnchorPoint({0.5f, 0.5f});
    // At 0.7 scale, 0.35 of the button's height is half its drawn height. Its top edge therefore
    // sits 1.3 panel heights below the panel's top, which leaves a gap of 0.4 under the panel
    // drawn at 0.9.
    freeCoinsButton->setPosition(pp.x + 0.45f * ps.width, pp.y - 1.3f * ps.height - 0.35f * bs.height);
    freeCoinsButton->setScale(0.7f);
    freeCoinsMenu->addItem(freeCoinsButton);

    const std::string text = running ? countdownText(secondsUntilFreeCoins) : "Collect\nNow";
    freeCoinsLabel = Label::createWithSystemFont(text, LanguageManager::getString("FONT"), 0.25f * bs.height,
                                                 {0.8f * bs.width, 0.8f * bs.height}, HAlign::Center, VAlign::Center);
    if (freeCoinsLabel) {
        freeCoinsLabel->setColor(kPanelText);
        freeCoinsLabel->setAnchorPoint({0.5f, 0.5f});
        freeCoinsLabel->setPosition(0.5f * bs.width, 0.5f * bs.height);
        freeCoinsButton->addChild(freeCoinsLabel, 5);
    }
}

void LetItRide1HandGameplayScene::loadMenuBetting() {
    chipsMenu = table_kit::loadChipButtons(this, visibleSize, tableConstants().chipRow, chipButtons,
                                           [this](MenuItem* item) { menuGoPlaceBet(item); });
}

void LetItRide1HandGameplayScene::loadMenuBettingAreas() {
    const float W = visibleSize.width, H = visibleSize.height;
    bettingAreasMenu = Menu::create();
    bettingAreasMenu->setPosition(0, 0);
    addChild(bettingAreasMenu, kAreasMenuZ, kBettingAreasMenuTag);
    auto makeArea = [&](const AreaArt& art, Color3B colour) -> MenuItem* {
        // An empty area stands in for missing art and keeps every stack and label in place.
        MenuItem* item = table_kit::frameItem(art.normal, art.selected,
                                              [this](MenuItem* sender) { bettingAreaTouched(sender); });
        item->setAnchorPoint({0.5f, 0.5f});
        item->setPosition(art.position.x * W, art.position.y * H);
        item->setColor(colour);
        // Areas start disabled; activateBettingAreas is called at the end of init and again after
        // each clearing.
        item->setEnabled(false);
        bettingAreasMenu->addItem(item, kAreaItemZ, art.tag);
        return item;
    };
    bonusArea = makeArea(kBonusAreaArt, kBonusOff);
    threeCardBonusArea = makeArea(kThreeCardBonusAreaArt, kWhite);
    for (int i = 0; i < 3; ++i) circleAreas[i] = makeArea(kCircleAreaArt[i], kWhite);
}

void LetItRide1HandGameplayScene::loadMenuTopOptions() {
    const table_kit::PayoutsPanel p = table_kit::buildPayoutsPanel(
        this, visibleSize, tableConstants().payoutsPanel, [this](MenuItem* item) { menuGoShowPayouts(item); },
        [this](MenuItem* item) { menuGoHidePayouts(item); });
    payoutsMenu = p.payoutsMenu;
    payoutsPanel = p.payoutsPanel;
    showPayoutsMenu = p.showPayoutsMenu;
    showPayoutsButton = p.showPayoutsButton;
}

namespace {

// A button drawn from two frames whose names the string table gives (the text is in the art).
SpriteMenuItem* languageButton(const char* normalKey, const char* pressedKey, MenuItem::Callback cb) {
    return table_kit::frameItem(LanguageManager::getString(normalKey), LanguageManager::getString(pressedKey),
                                std::move(cb));
}

}  // namespace

void LetItRide1HandGameplayScene::loadMenuPlayButtons() {
    const float W = visibleSize.width, H = visibleSize.height;
    playButtonsMenu = Menu::create();
    playButtonsMenu->setPosition(0, 0);
    addChild(playButtonsMenu, kButtonsMenuZ, kPlayButtonsMenuTag);

    // Rebet shares menuGoPlaceBet with the chip buttons, so that handler receives either kind of
    // sender.
    rebetButton = languageButton("REBET1", "REBET2", [this](MenuItem* item) { menuGoPlaceBet(item); });
    rebetButton->setAnchorPoint({0.5f, 0.f});
    // Rebet and deal share the same x. Rebet starts at the hidden height, disabled and invisible,
    // while deal starts in place but grey until determineAvailablePlayButtons enables it.
    rebetButton->setPosition(kButtonsX * W, kButtonsHiddenY * H);
    rebetButton->setScale(kButtonScale);
    rebetButton->setEnabled(false);
    rebetButton->setVisible(false);
    playButtonsMenu->addItem(rebetButton, kButtonItemZ, kRebetTag);

    dealButton = languageButton("DEAL1", "DEAL2", [this](MenuItem* item) { menuDealCards(item); });
    dealButton->setAnchorPoint({0.5f, 0.f});
    dealButton->setPosition(kButtonsX * W, playButtonsYFraction * H);
    dealButton->setScale(kButtonScale);
    dealButton->setEnabled(false);
    dealButton->setColor(kButtonGrey);
    playButtonsMenu->addItem(dealButton, kButtonItemZ, kDealTag);
}

void LetItRide1HandGameplayScene::loadMenuPullBackOrLetItRide() {
    const float W = visibleSize.width, H = visibleSize.height;
    decisionMenu = Menu::create();
    decisionMenu->setPosition(0, 0);
    addChild(decisionMenu, kButtonsMenuZ, kDecisionMenuTag);

    letItRideButton = languageButton("LET_IT_RIDE1", "LET_IT_RIDE2",
                                     [this](MenuItem* item) { letItRideOrPullBackTouched(item); });
    // This button is anchored at its bottom right and the pull button at its bottom left, so from
    // their x positions one extends to the left and the other to the right.
    letItRideButton->setAnchorPoint({1.f, 0.f});
    letItRideButton->setPosition(kLetItRideX * W, kButtonsHiddenY * H);
    pullButton = languageButton("PULL1", "PULL2", [this](MenuItem* item) { letItRideOrPullBackTouched(item); });
    pullButton->setAnchorPoint({0.f, 0.f});
    pullButton->setPosition(kButtonsX * W, kButtonsHiddenY * H);
    for (auto [button, tag] : {std::pair{letItRideButton, kLetItRideTag}, std::pair{pullButton, kPullTag}}) {
        // Both stay hidden and dead until displayMenuPullOrLetItRide slides them in after the
        // deal.
        button->setScale(kButtonScale);
        button->setEnabled(false);
        button->setVisible(false);
        decisionMenu->addItem(button, kButtonItemZ, tag);
    }
}

void LetItRide1HandGameplayScene::loadLabels() {
    const std::string font = LanguageManager::getString("FONT");
    // The text size follows the first circle's width, so the areas must already exist.
    const float size = 0.5f * circleAreas[0]->getContentSize().width;
    auto makeLabel = [&](MenuItem* area) -> Label* {
        Label* label = Label::createWithTTF("$5", font, size);
        if (!label) return nullptr;
        const Size as = area->getContentSize();
        label->setColor(kBlack);
        label->setAnchorPoint({0.5f, 0.5f});
        // Places the label just outside the area's upper left corner: for a 100 by 100 area that
        // is (-20, 110). The text is a placeholder and stays invisible for now.
        label->setPosition(-0.2f * as.width, 1.1f * as.height);
        label->setVisible(false);
        area->addChild(label, kBetLabelZ, kBetLabelTag);
        return label;
    };
    for (int i = 0; i < 3; ++i) circleBetLabels[i] = makeLabel(circleAreas[i]);
    bonusLabel = makeLabel(bonusArea);
    threeCardBonusLabel = makeLabel(threeCardBonusArea);
}

void LetItRide1HandGameplayScene::loadPlayingCards() {
    const Vec2 shoe = table_kit::shoePoint(visibleSize);
    for (int i = 0; i < 5; ++i) {
        Sprite* card = table_kit::frameSprite("lir_gp-card.png");
        card->setAnchorPoint({0.5f, 0.5f});
        card->setPosition(shoe);
        // Tags run in sequence: offsets 0 to 2 are the player's cards, 3 and 4 the dealer's.
        // showFaceCard and takeAwayCard find cards by these offsets, so the order must not change.
        addChild(card, kCardZ, kFirstPlayerCardTag + i);
        if (i < 3)
            playerCardSprites[i] = card;
        else
            dealerCardSprites[i - 3] = card;
    }
}

// ---------------------------------------------------------------------------------------------
// the round

void LetItRide1HandGameplayScene::menuDealCards(MenuItem*) {
    // While a rebet is on offer, the deal button does nothing.
    if (!bettingMayOpen() || rebetOffered) return;
    dealCardsFunc();
}

void LetItRide1HandGameplayScene::waitToDealCards(float) {
    // Stops the repeating timer first. If the table is still being cleared, dealCardsFunc
    // schedules the same key again, which makes this a poll every 0.1 s.
    unschedule("waitToDealCards");
    dealCardsFunc();
}

void LetItRide1HandGameplayScene::dealCardsFunc() {
    // Without a main bet there is nothing to deal for, and a second call during a round must not
    // commit the stakes twice.
    if (mainBet <= 0 || roundInProgress) return;
    // A deal expects a full deck and the cards at the shoe: it waits for the clearing to end.
    if (clearingTable) {
        schedule([this](float dt) { waitToDealCards(dt); }, "waitToDealCards", 0.1f);
        return;
    }
    removeBonusChips();
    rebetPending = false;
    // Set before any card moves, so that repeated deals and replaceDeck are refused from here on.
    roundInProgress = true;
    roundCoins.commitStakes();
    // The addition is done in 64 bits, since adding 1 to 2147483647 would overflow a 32-bit int
    // before saturateToInt32 could act on it.
    gameManager->setNumberOfGamesPlayed(saturateToInt32(int64_t{gameManager->getNumberOfGamesPlayed()} + 1));
    gameManager->saveUserDefaults();
    deActivateBettingAreas();
    disableAllChipButtons();
    clearTableOnNextBet = false;
    dealButton->setEnabled(false);
    rebetButton->setEnabled(false);

    for (MenuItem* circle : circleAreas) circle->setColor(kWhite);
    threeCardBonusArea->setColor(kWhite);
    selectedArea = table_kit::noBettingArea;
    deActivateBettingAreas();
    deActivateChipBetting();
    // Each circle carries the full main bet: a main bet of 25 puts 25 on each of the three, 75 in
    // total. Pulling back later zeroes single entries.
    circleBets = {mainBet, mainBet, mainBet};

    // The sequence runs on time alone and doesn't wait for a flight to finish. The decision
    // buttons come one kDealGap after the last card sets off, so changes to the gap or the flight
    // times must be weighed together.
    runAction(sequence(callFunc([this] { movePlayerCard1(); }), delayTime(kDealGap),
                       callFunc([this] { movePlayerCard2(); }), delayTime(kDealGap),
                       callFunc([this] { movePlayerCard3(); }), delayTime(kDealGap),
                       callFunc([this] { moveDealerCard1(); }), delayTime(kDealGap),
                       callFunc([this] { moveDealerCard2(); }), delayTime(kDealGap),
                       callFunc([this] { displayMenuPullOrLetItRide(); })));
    moveButton(rebetButton, kButtonsHiddenY);
    moveButton(dealButton, kButtonsHiddenY);
}

// mid and end are fractions of the visible size, turned into points here. face is the member
// function handed on as the callback that draws the card and gives it its picture.
void LetItRide1HandGameplayScene::moveCard(Sprite* card, Vec2 mid, Vec2 end,
                                           void (LetItRide1HandGameplayScene::*face)()) {
    const float W = visibleSize.width, H = visibleSize.height;
    table_kit::dealCard(card, {mid.x * W, mid.y * H}, {end.x * W, end.y * H}, [this, face] { (this->*face)(); },
                        kCardLegSeconds, kCardLegSeconds);
}

void LetItRide1HandGameplayScene::movePlayerCard1() {
    moveCard(playerCardSprites[0], kCardFlights[0].mid, kCardFlights[0].end,
             &LetItRide1HandGameplayScene::showFaceCard_PlayerCard1);
}
void LetItRide1HandGameplayScene::movePlayerCard2() {
    moveCard(playerCardSprites[1], kCardFlights[1].mid, kCardFlights[1].end,
             &LetItRide1HandGameplayScene::showFaceCard_PlayerCard2);
}
void LetItRide1HandGameplayScene::movePlayerCard3() {
    moveCard(playerCardSprites[2], kCardFlights[2].mid, kCardFlights[2].end,
             &LetItRide1HandGameplayScene::showFaceCard_PlayerCard3);
}
// The dealer's flights follow the player's three in kCardFlights, at indexes 3 and 4.
void LetItRide1HandGameplayScene::moveDealerCard1() {
    moveCard(dealerCardSprites[0], kCardFlights[3].mid, kCardFlights[3].end,
             &LetItRide1HandGameplayScene::showFaceCard_DealerCard1);
}
void LetItRide1HandGameplayScene::moveDealerCard2() {
    moveCard(dealerCardSprites[1], kCardFlights[4].mid, kCardFlights[4].end,
             &LetItRide1HandGameplayScene::showFaceCard_DealerCard2);
}

// The card is drawn from the deck here and not when the deal starts, so the order of these
// callbacks decides who gets which card. Drawing and recording happen even if the sprite isn't
// found, which keeps handCards complete. Dealer cards, index 3 and 4, are recorded now although
// they lie face down.
void LetItRide1HandGameplayScene::showFaceCard(int index, bool faceUp) {
    Node* card = getChildByTag(kFirstPlayerCardTag + index);
    const PlayingCard drawn = table_kit::drawCard(deck);
    handCards[index] = {drawn.faceValue, drawn.suit};
    if (card) table_kit::putCardFace(card, drawn.image, faceUp);
}

void LetItRide1HandGameplayScene::showFaceCard_PlayerCard1() { showFaceCard(0, true); }
void LetItRide1HandGameplayScene::showFaceCard_PlayerCard2() { showFaceCard(1, true); }
void LetItRide1HandGameplayScene::showFaceCard_PlayerCard3() { showFaceCard(2, true); }
void LetItRide1HandGameplayScene::showFaceCard_DealerCard1() { showFaceCard(3, false); }
void LetItRide1HandGameplayScene::showFaceCard_DealerCard2() { showFaceCard(4, false); }

void LetItRide1HandGameplayScene::playDealCardSound() { table_kit::playDealCardSound(); }
void LetItRide1HandGameplayScene::playFlipCardSound() { table_kit::playFlipCardSound(); }

void LetItRide1HandGameplayScene::displayMenuPullOrLetItRide() {
    // Undoes the raised order that a pulled circle may have left behind.
    bettingAreasMenu->setLocalZOrder(kAreasMenuZ);
    for (MenuItem* button : {pullButton, letItRideButton}) {
        moveButton(button, 0.01f);
        button->setEnabled(true);
        button->setVisible(true);
    }
}

void LetItRide1HandGameplayScene::letItRideOrPullBackTouched(MenuItem* sender) {
    // A video covers the table; the decision waits until it has closed.
    if (!sender || videoShowing || !roundInProgress) return;
    // Both buttons go dead at once, so a second tap can't decide twice while the card turns.
    // revealCard1 enables them again; revealCard2 doesn't.
    pullButton->setEnabled(false);
    letItRideButton->setEnabled(false);
    // Remembered up front because revealCard1 changes firstDecision, and the choice of circle and
    // of card to turn must both rest on the same value.
    const bool first = firstDecision;
    if (sender->getTag() == kPullTag) {
        // The first PULL takes the third circle; a second one the second circle (the third is gone).
        const int circle = (first || !thirdCirclePulled) ? 2 : 1;
        // Pulling twice takes index 2 and then index 1. Riding first and pulling second takes
        // index 2, as thirdCirclePulled is still false. Index 0 can't be pulled from here.
        pullBackCircle(circle);
        if (first) thirdCirclePulled = true;
        updateCoinBalanceStatic();
    }
    if (first)
        reveal1rsdDealerCard();
    else
        reveal2ndDealerCard();
}

void LetItRide1HandGameplayScene::pullBackCircle(int circle) {
    // A zero bet marks a circle as already pulled, so its stake can't be returned a second time.
    // The stake must go back through roundCoins before the entry is zeroed.
    if (circleBets[circle] <= 0) return;
    roundCoins.returnRoundStake(circleBets[circle]);
    circleBets[circle] = 0;
    const float c = table_kit::chipButtonHeight(chipButtons);
    // The stack's size raises the target: with a chip button height of 100 and 5 chips, each chip
    // steps by 8 and the target lies 40 higher.
    const int m = circleStacks[circle].count();
    // Slides off the bottom left; the chips wait there until the reset clears the circles.
    circleStacks[circle].slideTo(-0.5f * visibleSize.width, -0.8f * visibleSize.height + 0.08f * c * m, 0.08f * c,
                                 0.3);
    // Lifts the whole areas menu, since the stacks can't be raised alone. The next decision menu
    // or takeAwayCards puts it back.
    bettingAreasMenu->setLocalZOrder(kAreasMenuOverCardsZ);
}

// Turns dealer card 0 or 1 along its own path; the callback leads on to the second decision or to
// the result.
void LetItRide1HandGameplayScene::revealDealerCard(int index) {
    const float W = visibleSize.width, H = visibleSize.height;
    const CardFlight& turn = kDealerTurns[index];
    table_kit::turnCard(dealerCardSprites[index], {turn.mid.x * W, turn.mid.y * H}, {turn.end.x * W, turn.end.y * H},
                        [this, index] {
                            if (index == 0)
                                revealCard1();
                            else
                                revealCard2();
                        });
}

void LetItRide1HandGameplayScene::reveal1rsdDealerCard() { revealDealerCard(0); }
void LetItRide1HandGameplayScene::reveal2ndDealerCard() { revealDealerCard(1); }

void LetItRide1HandGameplayScene::revealCard1() {
    playFlipCardSound();
    table_kit::showCardFace(dealerCardSprites[0]);
    // Changed only once the first card is showing, just before the buttons reopen, so the next tap
    // counts as the second decision.
    firstDecision = false;
    pullButton->setEnabled(true);
    letItRideButton->setEnabled(true);
}

void LetItRide1HandGameplayScene::revealCard2() {
    playFlipCardSound();
    table_kit::showCardFace(dealerCardSprites[1]);
    firstDecision = false;
    // The result is held back by kDidWeWinDelay so that the last card can be seen first.
    schedule([this](float dt) { didWeWin(dt); }, "didWeWin", kDidWeWinDelay);
}

void LetItRide1HandGameplayScene::determineAvailablePlayButtons() {
    if (!dealButton) return;
    // The comparison is strict: a main bet equal to kMinActiveMainBet still leaves the button
    // grey.
    const bool canDeal = bettingMayOpen() && !rebetOffered && mainBet > lir::kMinActiveMainBet;
    dealButton->setEnabled(canDeal);
    dealButton->setColor(canDeal ? kWhite : kButtonGrey);
}

void LetItRide1HandGameplayScene::takeAwayCards() {
    // The logic of a fresh round happens now; the clearing only animates, with betting locked.
    clearingTable = true;
    // initDeckOfCards only appends, so without this any cards left from the last round would sit
    // beside the new 52 as duplicates.
    deck.clear();
    initDeckOfCards();
    fiveCardResult = threeCardResult = 0;
    firstDecision = true;
    clearWagers();

    for (Sprite* card : playerCardSprites) card->setLocalZOrder(kClearingCardZ);
    deActivateChipBetting();
    deActivateBettingAreas();
    if (dealButton) {
        dealButton->setEnabled(false);
        dealButton->setColor(kButtonGrey);
    }
    bettingAreasMenu->setLocalZOrder(kAreasMenuZ);
    // The cards leave at 0, 0.15, 0.3, 0.6 and 0.75 s, and newCards follows at 1.35 s. The last
    // flight is given 0.2 s and so has 0.4 s to spare; longer flights need longer delays here.
    runAction(sequence(callFunc([this] { takeAwayPlayerCard1(); }), delayTime(0.15),
                       callFunc([this] { takeAwayPlayerCard2(); }), delayTime(0.15),
                       callFunc([this] { takeAwayPlayerCard3(); }), delayTime(0.3),
                       callFunc([this] { takeAwayDealerCard1(); }), delayTime(0.15),
                       callFunc([this] { takeAwayDealerCard2(); }), delayTime(0.3), delayTime(0.3),
                       callFunc([this] { newCards(); })));
}

void LetItRide1HandGameplayScene::takeAwayCard(int index, double seconds) {
    playFlipCardSound();
    Node* card = getChildByTag(kFirstPlayerCardTag + index);
    table_kit::takeAwayCard(card, table_kit::takeAwayPoint(visibleSize), seconds);
}

void LetItRide1HandGameplayScene::takeAwayPlayerCard1() { takeAwayCard(0, 0.25); }
void LetItRide1HandGameplayScene::takeAwayPlayerCard2() { takeAwayCard(1, 0.25); }
void LetItRide1HandGameplayScene::takeAwayPlayerCard3() { takeAwayCard(2, 0.25); }
void LetItRide1HandGameplayScene::takeAwayDealerCard1() { takeAwayCard(3, 0.2); }
void LetItRide1HandGameplayScene::takeAwayDealerCard2() { takeAwayCard(4, 0.2); }

void LetItRide1HandGameplayScene::newCards() {
    // Only the look of the table is left to restore; the deck and the bets were reset at the tap.
    if (!clearingTable) return;
    const Vec2 shoe = table_kit::shoePoint(visibleSize);
    for (int i = 0; i < 5; ++i) {
        Node* card = getCardSprite(i);
        // Any movement still running is stopped first, or it could carry the card away from the
        // shoe again.
        card->stopAllActions();
        table_kit::returnCardToShoe(card, shoe);
        card->setLocalZOrder(kCardZ);
    }
    // Also releases a deal waiting in waitToDealCards, which passes at its next check.
    clearingTable = false;
    activateBettingAreas();
    updateChipBetting();
    determineAvailablePlayButtons();
}

// Adds the 52 cards in gameManager's index order without shuffling or clearing, so the deck must
// be empty beforehand.
void LetItRide1HandGameplayScene::initDeckOfCards() {
    for (int i = 0; i < 52; ++i) deck.push_back(gameManager->getCardAtIndex(i));
}
