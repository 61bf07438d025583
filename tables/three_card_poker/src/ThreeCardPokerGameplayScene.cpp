#include "three_card_poker/ThreeCardPokerGameplayScene.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "shell/GameManager.h"
#include "shell/LanguageManager.h"
#include "shell/SceneSupport.h"
#include "table_kit/Fallbacks.h"

using namespace tcp::layout;
using table_kit::frameItem;
using table_kit::imageItem;
using table_kit::menuAt;

namespace {

constexpr const char* kAreaFrames[4] = {"symbol-ante_diamond.png", "symbol-play2.png", "symbol-pair.png",
                                        "symbol-6c.png"};

// Index of a slot in the per-hand arrays (Ante, Play, Pair Plus, Six-Card Bonus), or -1.
constexpr int areaIndex(int slot) {
    switch (slot) {
        case kAnteSlot:
            return 0;
        case kPlaySlot:
            return 1;
        case kPairPlusSlot:
            return 2;
        case kSixCardSlot:
            return 3;
        default:
            return -1;
    }
}

float whole(double v) { return static_cast<float>(std::trunc(v)); }

std::string font() { return LanguageManager::getString("FONT"); }

bool isSideSlot(int slot) { return slot == kPairPlusSlot || slot == kSixCardSlot; }

}  // namespace

// ====================================================================== construction

engine::Scene* ThreeCardPokerGameplayScene::createScene() {
    return shell::createSceneWith<ThreeCardPokerGameplayScene>();
}

ThreeCardPokerGameplayScene* ThreeCardPokerGameplayScene::create() {
    auto* layer = new (std::nothrow) ThreeCardPokerGameplayScene();
    if (!layer) return nullptr;
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

ThreeCardPokerGameplayScene::~ThreeCardPokerGameplayScene() {
    if (listening) {
        plugins::AdMob::removeListener(this);
        plugins::Chartboost::removeListener(this);
        plugins::GameService::removeListener(this);
    }
}

bool ThreeCardPokerGameplayScene::init() {
    if (!engine::Layer::init()) return false;

    plugins::AdMob::setListener(this);
    plugins::Chartboost::setListener(this);
    plugins::GameService::setListener(this);
    listening = true;
    award.setHooks({[this] { showCoinWinningsLabelSmall(); }, [this] { loadMenuShow10Hands(); }});

    engine::Director& director = engine::Director::instance();
    visibleSize = director.getVisibleSize();
    gameManager = GameManager::sharedGameManager();
    visibleOrigin = director.getVisibleOrigin();

    engine::Audio::instance().preloadEffect("sound/MenuSound1.wav");
    engine::Audio::instance().preloadEffect("sound/YesSound2.wav");

    auto& frames = engine::SpriteFrameCache::instance();
    for (const char* atlas : {"Multihand_Template.plist", "Multihand_Game.plist", "chipsAtlasBJ.plist",
                              "playingCardsAtlas.plist"})
        frames.addSpriteFramesWithFile(atlas);

    if (engine::Sprite* background = engine::Sprite::create("3c-table_full.png")) {
        const engine::Size s = background->getContentSize();
        background->setPosition(0.5f * visibleSize.width + visibleOrigin.x,
                                0.5f * visibleSize.height + visibleOrigin.y);
        if (s.width > 0 && s.height > 0)
            background->setScale(visibleSize.width / s.width, visibleSize.height / s.height);
        addChild(background, kBackgroundZ);
    }

    selectedArea = table_kit::noBettingArea;
    initClassVariables();
    initDeckOfCards();
    loadMenuBack();
    loadMenuSound();
    loadCoinBalance();
    loadMenuBetting();
    loadMenuBettingAreas();
    loadLabels();
    loadMenuPlayButtons();
    loadPlayingCards();
    loadMenuPullBackOrLetItRide();
    loadMenuPlayBalance();
    loadMenuPayout();
    loadMenuTopOptions();
    if (gameManager->getDescribed3C()) loadMenuInstructions();

    clearWagers();
    determineAvailableCoins();
    activateBettingAreas();

    schedule([this](float dt) { showBannerAd(dt); }, "showBannerAd", 0.5f);
    return true;
}

void ThreeCardPokerGameplayScene::initClassVariables() {
    payoutsShowing = false;
    instructionsPage = 0;
    chipsAccepted = true;
    averageBetRecorded = false;
    lastHand = 0;
}

void ThreeCardPokerGameplayScene::showBannerAd(float) { unschedule("showBannerAd"); }

void ThreeCardPokerGameplayScene::showInterAd(float) { unschedule("showInterAd"); }

void ThreeCardPokerGameplayScene::loadPlayingCards() {
    const engine::Vec2 shoe = table_kit::shoePoint(visibleSize);
    // One node at the origin holds the twelve cards, so a tag path finds them apart from the chip
    // buttons (the card 1001 and the 1-coin chip share a tag).
    cardsNode = engine::Node::create();
    cardsNode->setPosition(0, 0);
    addChild(cardsNode, kCardsZ, kCardsNodeTag);
    for (int hand = 0; hand < 3; ++hand)
        for (int c = 0; c < 3; ++c) {
            engine::Sprite* card = table_kit::frameSprite("lir_gp-card.png");
            card->setPosition(shoe);
            card->setScale(kPlayerCardScales[hand]);
            cardsNode->addChild(card, 0, playerCardTag(hand, c));
            playerCardSprites[hand][c] = card;
        }
    for (int c = 0; c < 3; ++c) {
        engine::Sprite* card = table_kit::frameSprite("lir_gp-card.png");
        card->setPosition(shoe);
        card->setScale(kDealerCardScale);
        cardsNode->addChild(card, 0, dealerCardTag(c));
        dealerCardSprites[c] = card;
    }
    cardScale = kCardScale;
    for (int hand = 0; hand < 3; ++hand) {
        engine::Sprite* third = playerCardSprites[hand][2];
        engine::Sprite* mark = table_kit::frameSprite("Fold_red_bg_fold.png");
        mark->setAnchorPoint({1.f, 0.f});
        mark->setPosition(third->getContentSize().width, 0);
        mark->setVisible(false);
        third->addChild(mark, 10, kFoldMarkTag);
        foldMarks[hand] = mark;
    }
}

void ThreeCardPokerGameplayScene::loadMenuPullBackOrLetItRide() {
    const float w = visibleSize.width, h = visibleSize.height;
    playButtonsYFraction = kPlayButtonsYFraction;
    decisionMenu = menuAt(this, kButtonsMenuZ, kDecisionMenuTag);
    auto onDecision = [this](engine::MenuItem* item) { menuLetItRideOrPullBackTouched(item); };
    playButton =
        frameItem(LanguageManager::getString("3C_PLAY1"), LanguageManager::getString("3C_PLAY2"), onDecision);
    foldButton =
        frameItem(LanguageManager::getString("3C_FOLD1"), LanguageManager::getString("3C_FOLD2"), onDecision);
    playButton->setAnchorPoint({1.f, 0.f});
    playButton->setPosition(0.84f * w, kHiddenButtonYFraction * h);
    foldButton->setAnchorPoint({0.f, 0.f});
    foldButton->setPosition(0.85f * w, kHiddenButtonYFraction * h);
    for (engine::MenuItem* b : {playButton, foldButton}) {
        b->setScale(kButtonScale);
        b->setEnabled(false);
        b->setVisible(false);
    }
    decisionMenu->addItem(playButton, kButtonZ, kPlayButtonTag);
    decisionMenu->addItem(foldButton, kButtonZ, kFoldButtonTag);
}

void ThreeCardPokerGameplayScene::loadMenuPlayBalance() {
    playReminder = table_kit::frameSprite("reminder_bet.png");
    playReminder->setAnchorPoint({1.f, 1.f});
    playReminder->setPosition(0, 0.97f * playButton->getContentSize().height);
    playButton->addChild(playReminder, 2, -1);
    playReminder->setScale(0.9f);
    const engine::Size rs = playReminder->getContentSize();
    playReminderLabel = engine::Label::createWithTTF("$", font(), 0.4f * rs.height);
    playReminderLabel->setColor(kWhite);
    playReminderLabel->setAnchorPoint({1.f, 0.5f});
    playReminderLabel->setPosition(0.82f * rs.width, 0.5f * rs.height);
    playReminder->addChild(playReminderLabel);
}

// ====================================================================== small controls

void ThreeCardPokerGameplayScene::loadMenuBack() {
    backMenu = menuAt(this, kTopControlsZ, kBackMenuTag);
    backButton = frameItem("lir_gp-total_amount_back1.png", "lir_gp-total_amount_back2.png",
                           [this](engine::MenuItem* item) { menuGoBack(item); });
    backButton->setScale(0.9f);
    backButton->setAnchorPoint({0.f, 1.f});
    backButton->setPosition(0.03f * visibleSize.width, 0.97f * visibleSize.height);
    backMenu->addItem(backButton);
}

void ThreeCardPokerGameplayScene::loadMenuSound() {
    table_kit::SoundToggle toggle =
        table_kit::buildSoundToggle(this, visibleSize, constants.soundToggle,
                                    [this](engine::MenuItem* item) { menuGoToggleSound(item); });
    soundMenu = toggle.menu;
    soundButton = toggle.button;
    soundOffMark = toggle.offMark;
    if (soundMenu) soundMenu->setTag(kSoundMenuTag);
}

void ThreeCardPokerGameplayScene::loadMenuTopOptions() {
    table_kit::PayoutsPanel panel = table_kit::buildPayoutsPanel(
        this, visibleSize, constants.payoutsPanel,
        [this](engine::MenuItem* item) { menuGoShowPayouts(item); },
        [this](engine::MenuItem* item) { menuGoHidePayouts(item); });
    payoutsMenu = panel.payoutsMenu;
    payoutsPanel = panel.payoutsPanel;
    showPayoutsMenu = panel.showPayoutsMenu;
    showPayoutsButton = panel.showPayoutsButton;
    if (payoutsMenu) payoutsMenu->setTag(kPayoutsMenuTag);
    if (showPayoutsMenu) showPayoutsMenu->setTag(kShowPayoutsMenuTag);
}

void ThreeCardPokerGameplayScene::loadMenuInstructions() {
    table_kit::PullOut pullOut = table_kit::buildPullOut(
        this, visibleSize, constants.instructions, LanguageManager::getString("3C_INSTRUCTIONS1"),
        [this](engine::MenuItem* item) { menuUpdateInstructions(item); });
    instructionsMenu = pullOut.menu;
    instructionsPanel = pullOut.panel;
    instructionsLabel = pullOut.label;
    if (instructionsMenu) instructionsMenu->setTag(kInstructionsMenuTag);
}

void ThreeCardPokerGameplayScene::menuUpdateInstructions(engine::MenuItem*) {
    if (instructionsPage >= 2) return;  // already closing
    if (!table_kit::turnInstructionsPage(instructionsPage, instructionsPanel, instructionsLabel,
                                         LanguageManager::getString("3C_INSTRUCTIONS2")))
        return;
    gameManager->setDescribed3C(false);
    // The instructions may close over a round dealt meanwhile: betting reopens only outside a round.
    if (roundInProgress) return;
    determineAvailableCoins();
    activateBettingAreas();
}

void ThreeCardPokerGameplayScene::leaveTable() {
    if (leaving) return;
    leaving = true;
    // Undealt bets come back, a settled round and an award in flight are credited (its average
    // bet cleared with it).
    roundCoins.leaveTable();
    // Nothing of the round may go on while the fade runs.
    cleanup();
}

void ThreeCardPokerGameplayScene::menuGoBack(engine::MenuItem*) {
    if (leaving) return;
    table_kit::playTapSound();
    leaveTable();
    gameManager->runScene(sceneGameSelection);
}

void ThreeCardPokerGameplayScene::menuGoBuyCoins(engine::MenuItem*) {
    if (leaving) return;
    table_kit::playTapSound();
    leaveTable();
    gameManager->runScene(sceneStore);
}

void ThreeCardPokerGameplayScene::menuGoToggleSound(engine::MenuItem*) {
    table_kit::toggleSound(soundOffMark);
}

void ThreeCardPokerGameplayScene::menuGoShowPayouts(engine::MenuItem*) {
    table_kit::togglePayouts(payoutsPanel, visibleSize, payoutsShowing);
}

void ThreeCardPokerGameplayScene::menuGoHidePayouts(engine::MenuItem*) {
    table_kit::playTapSound();
    hidePayouts();
}

void ThreeCardPokerGameplayScene::hidePayouts() {
    table_kit::hidePayouts(payoutsPanel, visibleSize, payoutsShowing);
}

// ====================================================================== plug-in call-backs

void ThreeCardPokerGameplayScene::adViewDidDismissScreen(const std::string&) {
    giveFreeCoins(0.25, [] { plugins::AdMob::cache("video"); });
}

bool ThreeCardPokerGameplayScene::onChartboostShouldDisplay(const std::string& location) {
    engine::log("QMLOG DailyBonusScene display: %s", location.c_str());
    return true;
}

void ThreeCardPokerGameplayScene::onChartboostDisplay(const std::string& location) {
    engine::log("QMLOG DailyBonusScene on display: %s", location.c_str());
}

void ThreeCardPokerGameplayScene::onChartboostDismiss(const std::string& location) {
    engine::log("QMLOG DailyBonusScene on dismiss: %s", location.c_str());
}

void ThreeCardPokerGameplayScene::onChartboostClose(const std::string& location) {
    giveFreeCoins(0.25, [] { plugins::Chartboost::cache(plugins::Chartboost::kLocationDefault); });
    engine::log("QMLOG DailyBonusSceneon close: %s", location.c_str());
}

void ThreeCardPokerGameplayScene::onChartboostClick(const std::string& location) {
    engine::log("QMLOG DailyBonusSceneon click: %s", location.c_str());
}

void ThreeCardPokerGameplayScene::onChartboostReward(const std::string& location, int) {
    engine::log("QMLOG DailyBonusSceneon reward: %s", location.c_str());
}

void ThreeCardPokerGameplayScene::onChartboostFailedToLoad(const std::string& location, int) {
    engine::log("QMLOG DailyBonusSceneon failed to load: %s", location.c_str());
}

void ThreeCardPokerGameplayScene::onChartboostFailToRecordClick(const std::string& location, int) {
    engine::log("QMLOG DailyBonusSceneon failed to record click: %s", location.c_str());
}

void ThreeCardPokerGameplayScene::onChartboostConfirmation() {
    engine::log("QMLOG DailyBonusSceneon confirmation");
}

void ThreeCardPokerGameplayScene::onChartboostCompleteStore() {
    engine::log("QMLOG DailyBonusSceneon complete store");
}

void ThreeCardPokerGameplayScene::onScoreSubmitted(const std::string&, long score, bool, bool, bool) {
    engine::log("QMLOG onScoreSubmitted %ld", score);
}

void ThreeCardPokerGameplayScene::onMyScore(const std::string&, int, int, long score) {
    engine::log("QMLOG onMyScore %ld", score);
}

void ThreeCardPokerGameplayScene::onMyScoreError(const std::string&, int, int, int errorCode,
                                                 const std::string&) {
    engine::log("QMLOG onMyScoreError %d", errorCode);
}

void ThreeCardPokerGameplayScene::onPlayerCenteredScores(const std::string&, int, int, const std::string&) {
    engine::log("QMLOG onPlayerCenteredScores");
}

// ====================================================================== helpers

int64_t ThreeCardPokerGameplayScene::totalAntes() const {
    int64_t sum = 0;
    for (const auto& hand : bets) sum += hand[kAnteSlot];
    return sum;
}

std::array<tcp::HandBets, 3> ThreeCardPokerGameplayScene::handBets(const int64_t (&from)[3][6]) const {
    std::array<tcp::HandBets, 3> out;
    for (int h = 0; h < 3; ++h)
        out[h] = {from[h][kAnteSlot], from[h][kPlaySlot], from[h][kPairPlusSlot], from[h][kSixCardSlot]};
    return out;
}

tcp::ThreeCards ThreeCardPokerGameplayScene::playerThreeCards(int hand) const {
    tcp::ThreeCards c;
    for (int i = 0; i < 3; ++i) {
        c.suits[i] = cardSuits[hand][i];
        c.values[i] = cardValues[hand][i];
    }
    return c;
}

tcp::ThreeCards ThreeCardPokerGameplayScene::dealerThreeCards() const {
    tcp::ThreeCards c;
    for (int i = 0; i < 3; ++i) {
        c.suits[i] = dealerSuits[i];
        c.values[i] = dealerValues[i];
    }
    return c;
}

std::vector<PlayingCard> ThreeCardPokerGameplayScene::getPlayerCards(int hand) const {
    std::vector<PlayingCard> out;
    for (int i = 0; i < cardsDealt[hand] && i < 3; ++i) {
        const int s = cardSuits[hand][i], v = cardValues[hand][i];
        out.push_back(shell::makeCard(s, v));
    }
    return out;
}

std::vector<PlayingCard> ThreeCardPokerGameplayScene::getDealerCards() const {
    std::vector<PlayingCard> out;
    for (int i = 0; i < dealerCardsDealt && i < 3; ++i)
        out.push_back(shell::makeCard(dealerSuits[i], dealerValues[i]));
    return out;
}

engine::MenuItem* ThreeCardPokerGameplayScene::getBettingArea(int hand, int slot) const {
    const int i = areaIndex(slot);
    return hand >= 0 && hand < 3 && i >= 0 ? bettingAreas[hand][i] : nullptr;
}

engine::Label* ThreeCardPokerGameplayScene::getBetLabel(int hand, int slot) const {
    const int i = areaIndex(slot);
    return hand >= 0 && hand < 3 && i >= 0 ? betLabels[hand][i] : nullptr;
}

engine::MenuItem* ThreeCardPokerGameplayScene::areaByTag(int areaTag) const {
    return getBettingArea(areaTag / 100 - 1, areaTag % 100);
}

void ThreeCardPokerGameplayScene::slideButton(engine::Node* button, float yFraction) {
    if (button)
        button->runAction(engine::moveTo(0.3, {button->getPositionX(), yFraction * visibleSize.height}));
}

// ====================================================================== betting

void ThreeCardPokerGameplayScene::loadMenuBetting() {
    chipsMenu = table_kit::loadChipButtons(this, visibleSize, constants.chipRow, chipButtons,
                                           [this](engine::MenuItem* item) { menuPlaceBet(item); });
    chipsMenu->setTag(kChipsMenuTag);
}

void ThreeCardPokerGameplayScene::loadMenuBettingAreas() {
    const float w = visibleSize.width, h = visibleSize.height;
    bettingAreasMenu = menuAt(this, kBettingAreasZ, kBettingAreasMenuTag);
    for (int hand = 0; hand < 3; ++hand)
        for (int i = 0; i < 4; ++i) {
            engine::SpriteMenuItem* item = frameItem(
                kAreaFrames[i], kAreaFrames[i], [this](engine::MenuItem* it) { menuBettingAreaTouched(it); });
            item->setScale(kAreaScale);
            item->setEnabled(false);
            bettingAreas[hand][i] = item;
        }
    auto W = [](engine::Node* n) { return n->getContentSize().width; };
    auto H = [](engine::Node* n) { return n->getContentSize().height; };
    struct Placed {
        engine::Vec2 ante, play, pair, six;
        std::array<int, 4> z;  // Ante, Play, Pair Plus, Six-Card Bonus
    };
    std::array<Placed, 3> placed;
    {
        engine::MenuItem *A = bettingAreas[0][0], *S = bettingAreas[0][2];
        const engine::Vec2 P{0.83f * w, 0.35f * h};
        const engine::Vec2 a{P.x - 0.5f * W(A), P.y + 0.7f * H(bettingAreas[0][1])};
        placed[0] = {a,
                     P,
                     {a.x - 0.45f * W(S), a.y + 0.65f * H(A)},
                     {a.x + 0.6f * W(A), a.y + 0.74f * H(A)},
                     {10, 11, 9, 12}};
    }
    {
        engine::MenuItem* A = bettingAreas[1][0];
        const engine::Vec2 P{0.5f * w, 0.235f * h};
        const engine::Vec2 a{P.x, P.y + 0.9f * H(A)};
        placed[1] = {
            a, P, {P.x, a.y + 0.77f * H(A)}, {P.x + 0.85f * W(A), a.y + 0.35f * H(A)}, {10, 11, 9, 9}};
    }
    {
        engine::MenuItem *A = bettingAreas[2][0], *S = bettingAreas[2][2];
        const engine::Vec2 P{0.17f * w, 0.35f * h};
        const engine::Vec2 a{P.x + 0.45f * W(A), P.y + 0.7f * H(bettingAreas[2][1])};
        placed[2] = {a,
                     P,
                     {a.x + 0.5f * W(S), a.y + 0.65f * H(A)},
                     {a.x + 0.95f * W(A), a.y + 0.01f * H(A)},
                     {10, 11, 9, 9}};
    }
    for (int hand = 0; hand < 3; ++hand) {
        const std::array<engine::Vec2, 4> pos{placed[hand].ante, placed[hand].play, placed[hand].pair,
                                              placed[hand].six};
        for (int i = 0; i < 4; ++i) {
            engine::MenuItem* item = bettingAreas[hand][i];
            item->setPosition(pos[i]);
            bettingAreasMenu->addItem(item, placed[hand].z[i], areaTag(hand, kAreaSlots[i]));
        }
    }
    for (int i = 0; i < 4; ++i) {
        bettingAreas[0][i]->setRotation(-30.f);
        bettingAreas[2][i]->setRotation(30.f);
    }
    for (int hand = 0; hand < 3; ++hand) {
        auto decorate = [](engine::Node* area, const char* frame, int z, int tag) {
            engine::Sprite* s = table_kit::frameSprite(frame);
            s->setPosition(0.5f * area->getContentSize().width, 0.5f * area->getContentSize().height);
            area->addChild(s, z, tag);
            return s;
        };
        playDiamonds[hand] =
            decorate(bettingAreas[hand][1], "symbol-play_diamond.png", 2, kAreaDecorationTag);
        playDiamonds[hand]->setColor(kPlayDiamondTint);
        anteShadows[hand] = decorate(bettingAreas[hand][0], "symbol-ante_shadow.png", 2, kAreaDecorationTag);
        bonusOnMarks[hand] = decorate(bettingAreas[hand][2], "symbol-bonus_on.png", 5, kBonusOnMarkTag);
        bonusOnMarks[hand]->setVisible(false);
    }
}

void ThreeCardPokerGameplayScene::loadLabels() {
    const float size = 0.5f * bettingAreas[1][1]->getContentSize().width;
    for (int hand = 0; hand < 3; ++hand)
        for (int i = 0; i < 4; ++i) {
            engine::MenuItem* area = bettingAreas[hand][i];
            const engine::Size s = area->getContentSize();
            engine::Label* label = engine::Label::createWithTTF("$5", font(), size > 0 ? size : 12.f);
            label->setColor({0, 0, 0});
            label->setVisible(false);
            if (hand < 2)
                label->setPosition(-0.2f * s.width, 1.1f * s.height);
            else
                label->setPosition(1.2f * s.width, 1.0f * s.height);
            if (hand == 0) label->setRotation(30.f);
            if (hand == 2) label->setRotation(-30.f);
            area->addChild(label, kBetLabelZ, kBetLabelTag);
            betLabels[hand][i] = label;
        }
}

void ThreeCardPokerGameplayScene::loadMenuPlayButtons() {
    const float w = visibleSize.width, h = visibleSize.height;
    playButtonsYFraction = kPlayButtonsYFraction;
    playButtonsMenu = menuAt(this, kButtonsMenuZ, kPlayButtonsMenuTag);
    rebetButton = frameItem(LanguageManager::getString("REBET1"), LanguageManager::getString("REBET2"),
                            [this](engine::MenuItem* item) { menuPlaceBet(item); });
    dealButton = frameItem(LanguageManager::getString("DEAL1"), LanguageManager::getString("DEAL2"),
                           [this](engine::MenuItem* item) { menuDealCards(item); });
    for (engine::MenuItem* b : {rebetButton, dealButton}) {
        b->setScale(kButtonScale);
        b->setAnchorPoint({0.5f, 0.f});
    }
    rebetButton->setEnabled(false);
    rebetButton->setVisible(false);
    rebetButton->setPosition(0.85f * w, kHiddenButtonYFraction * h);
    dealButton->setEnabled(false);
    dealButton->setColor(kGreyedButton);
    dealButton->setPosition(0.85f * w, playButtonsYFraction * h);
    playButtonsMenu->addItem(rebetButton, kButtonZ, kRebetButtonTag);
    playButtonsMenu->addItem(dealButton, kButtonZ, kDealButtonTag);
}

void ThreeCardPokerGameplayScene::disableAllChipButtons() { table_kit::disableAllChips(chipButtons); }

table_kit::ChipRule ThreeCardPokerGameplayScene::chipRuleFor(int areaTag, bool anteNeedsFive) const {
    const int hand = areaTag / 100 - 1, slot = areaTag % 100;
    table_kit::ChipRule rule;
    // Every chip leaves the Play of every ante in the balance; a chip on an Ante also brings its own
    // Play, so it costs twice its value.
    rule.reserve = totalAntes();
    if (slot == kAnteSlot) {
        rule.costPerValue = 2;
        if (anteNeedsFive && !tcp::anteIsDealt(bets[hand][kAnteSlot])) rule.smallestChip = 5;
    }
    return rule;
}

void ThreeCardPokerGameplayScene::updateChipBetting() {
    if (selectedArea == table_kit::noBettingArea || roundInProgress || leaving) {
        disableAllChipButtons();
        return;
    }
    table_kit::enableChips(chipButtons, chipRuleFor(selectedArea, true));
}

void ThreeCardPokerGameplayScene::determineAvailableCoins() {
    if (selectedArea == table_kit::noBettingArea || roundInProgress || leaving) {
        disableAllChipButtons();
        return;
    }
    // By the balance alone: an empty Ante may take a 1-coin chip here.
    table_kit::enableChips(chipButtons, chipRuleFor(selectedArea, false));
}

void ThreeCardPokerGameplayScene::activateBettingAreas() { table_kit::setAreasEnabled(bettingAreas, true); }

void ThreeCardPokerGameplayScene::deActivateBettingAreas() {
    table_kit::setAreasEnabled(bettingAreas, false);
}

void ThreeCardPokerGameplayScene::clearWagers() {
    for (int h = 0; h < 3; ++h) {
        for (int s = 0; s < 6; ++s) {
            bets[h][s] = 0;
            betStacks[h][s].clear();
        }
        folded[h] = 0;
    }
    chipsAccepted = true;
}

void ThreeCardPokerGameplayScene::clearBetting(int hand, int slot, int) {
    if (hand < 0 || hand > 2 || slot < 0 || slot > 5) return;
    betStacks[hand][slot].clear();
    updateCoinBalance();
    updateChipBetting();
    determineAvailablePlayButtons();
}

void ThreeCardPokerGameplayScene::clearBettingChips() {
    for (auto& hand : betStacks)
        for (auto& stack : hand) stack.clear();
}

void ThreeCardPokerGameplayScene::arrangeCoins() {
    const int hand = selectedArea / 100 - 1, slot = selectedArea % 100;
    engine::MenuItem* area = getBettingArea(hand, slot);
    if (!area) return;
    const bool play = slot == kPlaySlot;
    // Heights follow hand 1's area of the same kind (its Ante for the Play) so all hands line up.
    const float R = bettingAreas[0][play ? 0 : areaIndex(slot)]->getContentSize().height;
    const float width = area->getContentSize().width;
    table_kit::StackLayout layout;
    const auto& fractions = slot == kSixCardSlot ? kSixCardStackX[hand] : kStackX[hand];
    for (int i = 0; i < 7; ++i) layout.x[i] = fractions[i] * width;
    layout.baseY = whole((play ? 0.69 : 0.49) * R);
    layout.stepY = table_kit::chipStackStep(chipButtons);
    betStacks[hand][slot].build(area, bets[hand][slot], constants.betStack, layout);
    displayBetLabel(selectedArea);
    determineAvailablePlayButtons();
}

void ThreeCardPokerGameplayScene::displayBetLabel(int tag) {
    const int hand = tag / 100 - 1, slot = tag % 100;
    engine::Label* label = getBetLabel(hand, slot);
    if (!label) return;
    table_kit::popLabel(label, table_kit::dollarText(bets[hand][slot]), constants.betLabelPop);
    playBettingSound();
}

void ThreeCardPokerGameplayScene::playBettingSound() { table_kit::playBettingSound(); }

void ThreeCardPokerGameplayScene::refundBet(int hand, int slot) {
    const int64_t bet = bets[hand][slot];
    if (bet <= 0) return;
    roundCoins.refundStake(bet);
    bets[hand][slot] = 0;
    clearBetting(hand, slot, areaTag(hand, slot));
}

void ThreeCardPokerGameplayScene::menuBettingAreaTouched(engine::MenuItem* item) {
    if (!item || roundInProgress || leaving) return;
    const int tag = item->getTag();
    const int hand = tag / 100 - 1, slot = tag % 100;
    if (hand < 0 || hand > 2 || areaIndex(slot) < 0 || slot == kPlaySlot) return;

    if (rebetButton->isEnabled()) {
        chipsAccepted = false;
        if (cardsOnTable) takeAwayCardsFunc();
        clearWagers();
    }
    if (isSideSlot(slot) && !tcp::anteIsDealt(bets[hand][kAnteSlot])) {
        table_kit::playRefusedSound();
        return;
    }
    if (rebetButton->isEnabled()) {
        slideButton(rebetButton, kHiddenButtonYFraction);
        rebetButton->setEnabled(false);
        scheduleOnce([this](float dt) { displayDealButton(dt); }, "displayDealButton", 0.35f);
        dealButton->setEnabled(false);
        dealButton->setColor(kGreyedButton);
    }
    if (tag == selectedArea && bets[hand][slot] > 0) {
        refundBet(hand, slot);
        // Side bets cannot stand without their Ante: they come back with it.
        if (slot == kAnteSlot) {
            refundBet(hand, kPairPlusSlot);
            refundBet(hand, kSixCardSlot);
        }
        updateCoinBalance();
        return;
    }
    selectedArea = tag;
    if (cardsOnTable) takeAwayCardsFunc();
    for (int h = 0; h < 3; ++h)
        for (int i : {0, 2, 3}) bettingAreas[h][i]->setColor(kWhite);
    item->setColor(kSelectedArea);
    updateChipBetting();
}

void ThreeCardPokerGameplayScene::menuPlaceBet(engine::MenuItem* item) {
    if (!item || leaving) return;
    if (item == rebetButton) {
        if (!rebetButton->isEnabled() || roundInProgress) return;
        int64_t total = 0;
        for (const auto& hand : lastBets)
            for (int64_t b : hand) total += b;
        const int64_t plays = tcp::rebetRequirement(handBets(lastBets)) - total;
        if (total <= 0 || !table_kit::RoundCoins::canStake(total, plays)) return;
        rebetButton->setEnabled(false);
        for (int& f : folded) f = 0;
        scheduleOnce([this](float dt) { hideRebetButton(dt); }, "hideRebetButton", 0.25f);
        deActivateBettingAreas();
        std::copy(&lastBets[0][0], &lastBets[0][0] + 18, &bets[0][0]);
        for (int h = 0; h < 3; ++h) {
            if (lastBets[h][kPairPlusSlot] > 0) {
                bettingAreas[h][2]->setColor(kWhite);
                selectedArea = areaTag(h, kPairPlusSlot);
                arrangeCoins();
            }
            if (tcp::anteIsDealt(lastBets[h][kAnteSlot])) {
                selectedArea = areaTag(h, kAnteSlot);
                arrangeCoins();
            }
            if (lastBets[h][kSixCardSlot] > 0) {
                selectedArea = areaTag(h, kSixCardSlot);
                arrangeCoins();
            }
        }
        selectedArea = table_kit::noBettingArea;
        roundCoins.placeStake(total);
        updateCoinBalance();
        if (cardsOnTable) takeAwayCardsFunc();
        updateChipBetting();
        rebetPending = true;
        determineAvailablePlayButtons();
        scheduleOnce([this](float dt) { waitToDealCards(dt); }, "waitToDealCards",
                     static_cast<float>(kRebetDealDelay));
        return;
    }

    if (!chipsAccepted || roundInProgress || rebetPending || selectedArea == table_kit::noBettingArea) return;
    const int v = table_kit::chipValueForTag(item->getTag());
    if (v <= 0) return;
    const int hand = selectedArea / 100 - 1, slot = selectedArea % 100;
    if (areaIndex(slot) < 0 || slot == kPlaySlot) return;
    // A lit chip always passes; this keeps a stale call from spending the antes' Plays.
    if (!table_kit::chipAllowed(v, chipRuleFor(selectedArea, false))) return;
    if (!roundCoins.placeStake(v)) return;
    bets[hand][slot] += v;
    arrangeCoins();
    updateChipBetting();
    updateCoinBalance();
}

void ThreeCardPokerGameplayScene::hideRebetButton(float) { slideButton(rebetButton, kHiddenButtonYFraction); }

void ThreeCardPokerGameplayScene::displayDealButton(float) {
    dealButton->setVisible(true);
    slideButton(dealButton, playButtonsYFraction);
}

// ====================================================================== the round

void ThreeCardPokerGameplayScene::initDeckOfCards() {
    deck.clear();
    deck = table_kit::freshDeck();
}

void ThreeCardPokerGameplayScene::determineAvailablePlayButtons() {
    bool anyAnte = false;
    for (int h = 0; h < 3; ++h) anyAnte = anyAnte || handHasAnte(h);
    // DEAL waits for the last round's cards to leave, and stays off during a round.
    const bool enabled = anyAnte && !roundInProgress && !rebetPending && !clearingCards && !leaving;
    dealButton->setEnabled(enabled);
    dealButton->setColor(enabled ? kWhite : kGreyedButton);
}

void ThreeCardPokerGameplayScene::menuDealCards(engine::MenuItem*) {
    if (!dealButton->isEnabled()) return;
    disableAllChipButtons();
    dealCards();
}

void ThreeCardPokerGameplayScene::waitToDealCards(float) {
    rebetPending = false;
    dealCards();
}

void ThreeCardPokerGameplayScene::refundUndealtBets() {
    for (int h = 0; h < 3; ++h) {
        if (handHasAnte(h)) continue;
        for (int slot : {kAnteSlot, kPairPlusSlot, kSixCardSlot}) refundBet(h, slot);
    }
    updateCoinBalance();
}

void ThreeCardPokerGameplayScene::dealCards() {
    if (leaving || roundInProgress) return;
    if (clearingCards) {
        dealAfterClearing = true;
        return;
    }
    bool anyAnte = false;
    for (int h = 0; h < 3; ++h) anyAnte = anyAnte || handHasAnte(h);
    if (!anyAnte) return;

    // An ante of 1 to 4 is not dealt, so it and any side bet on a hand without a dealt ante go back.
    refundUndealtBets();
    roundInProgress = true;

    gameManager->setNumberOfGamesPlayed(gameManager->getNumberOfGamesPlayed() + 1);
    for (int h = 0; h < 3; ++h) {
        handCodes[h] = 0;
        sixCardCodes[h] = 0;
    }
    disableBettingAreas();
    dealButton->setEnabled(false);
    dealButton->setColor(kGreyedButton);
    rebetButton->setEnabled(false);
    rebetButton->setColor(kGreyedButton);
    rebetButton->stopAllActions();
    rebetButton->setPosition(0.85f * visibleSize.width, kHiddenButtonYFraction * visibleSize.height);
    for (int& c : cardsDealt) c = 0;
    dealerCardsDealt = 0;
    for (auto& hand : bettingAreas)
        for (int i : {0, 1, 2, 3}) hand[i]->setColor(kWhite);
    std::copy(&bets[0][0], &bets[0][0] + 18, &lastBets[0][0]);
    for (auto& s : settlements) s.reset();
    // The stakes belong to the round now, and are saved with the games played: ending the app after
    // seeing the cards does not give them back.
    roundCoins.commitStakes();
    slideButton(dealButton, kHiddenButtonYFraction);
    scheduleOnce([this](float dt) { dealCards2(dt); }, "dealCards2", static_cast<float>(kDealDelay));
}

void ThreeCardPokerGameplayScene::dealCards2(float) {
    if (leaving) return;
    cardsOnTable = true;
    selectedArea = table_kit::noBettingArea;
    for (int h = 0; h < 3; ++h) {
        totalReturned[h] = anteWinnings[h] = playWinnings[h] = pairPlusWinnings[h] = sixCardWinnings[h] = 0;
    }
    std::vector<engine::ActionPtr> steps;
    auto add = [&](std::function<void()> fn) {
        steps.push_back(engine::callFunc(std::move(fn)));
        steps.push_back(engine::delayTime(kDealCardSpacing));
    };
    for (int round = 0; round < 3; ++round) {
        if (handHasAnte(0)) add([this] { movePlayerCardHand1(); });
        if (handHasAnte(1)) add([this] { movePlayerCardHand2(); });
        if (handHasAnte(2)) add([this] { movePlayerCardHand3(); });
        if (round == 0) add([this] { moveDealerCard1(); });
        if (round == 1) add([this] { moveDealerCard2(); });
        if (round == 2) add([this] { moveDealerCard3(); });
    }
    steps.push_back(engine::callFunc([this] { displayMenuPullOrLetItRide(); }));
    runAction(engine::sequenceOf(std::move(steps)));
}

void ThreeCardPokerGameplayScene::movePlayerCardHand1() { movePlayerCard(0); }
void ThreeCardPokerGameplayScene::movePlayerCardHand2() { movePlayerCard(1); }
void ThreeCardPokerGameplayScene::movePlayerCardHand3() { movePlayerCard(2); }
void ThreeCardPokerGameplayScene::moveDealerCard1() { moveDealerCard(0); }
void ThreeCardPokerGameplayScene::moveDealerCard2() { moveDealerCard(1); }
void ThreeCardPokerGameplayScene::moveDealerCard3() { moveDealerCard(2); }
void ThreeCardPokerGameplayScene::showFaceCard_Hand1() { showFaceCardHand(0); }
void ThreeCardPokerGameplayScene::showFaceCard_Hand2() { showFaceCardHand(1); }
void ThreeCardPokerGameplayScene::showFaceCard_Hand3() { showFaceCardHand(2); }
void ThreeCardPokerGameplayScene::showFaceCard_DealerCard1() { showFaceCardDealer(0); }
void ThreeCardPokerGameplayScene::showFaceCard_DealerCard2() { showFaceCardDealer(1); }
void ThreeCardPokerGameplayScene::showFaceCard_DealerCard3() { showFaceCardDealer(2); }

void ThreeCardPokerGameplayScene::movePlayerCard(int hand) {
    const int c = cardsDealt[hand];
    if (c > 2) return;
    const float w = visibleSize.width, h = visibleSize.height;
    const float dx = 0.7f * playerCardSprites[0][0]->getContentSize().width * cardScale;
    const float offset = static_cast<float>(c - 1) * dx;
    static constexpr float x1[3] = {0.85f, 0.49f, 0.13f}, x2[3] = {0.86f, 0.5f, 0.14f};
    static constexpr float y1Wide[3] = {0.32f, 0.21f, 0.32f}, y1[3] = {0.33f, 0.22f, 0.33f};
    static constexpr float y2Wide[3] = {0.30f, 0.19f, 0.30f}, y2[3] = {0.31f, 0.20f, 0.31f};
    const bool wide = gameManager->getWideBanner();
    const engine::Vec2 first{x1[hand] * w + offset, (wide ? y1Wide[hand] : y1[hand]) * h};
    const engine::Vec2 second{x2[hand] * w + offset, (wide ? y2Wide[hand] : y2[hand]) * h};
    table_kit::dealCard(playerCardSprites[hand][c], first, second, [this, hand] {
        if (hand == 0) showFaceCard_Hand1();
        if (hand == 1) showFaceCard_Hand2();
        if (hand == 2) showFaceCard_Hand3();
    });
}

void ThreeCardPokerGameplayScene::moveDealerCard(int card) {
    const float w = visibleSize.width, h = visibleSize.height;
    const float dx = 0.95f * dealerCardSprites[0]->getContentSize().width;
    const float offset = static_cast<float>(card - 1) * dx;
    table_kit::dealCard(dealerCardSprites[card], {0.49f * w + offset, 0.82f * h},
                        {0.5f * w + offset, 0.81f * h}, [this, card] {
                            if (card == 0) showFaceCard_DealerCard1();
                            if (card == 1) showFaceCard_DealerCard2();
                            if (card == 2) showFaceCard_DealerCard3();
                        });
    if (card == 2)
        scheduleOnce([this](float dt) { positionPayoutButtons(dt); }, "positionPayoutButtons", 0.5f);
}

PlayingCard ThreeCardPokerGameplayScene::drawNextCard() {
    if (stackedCards.empty()) return table_kit::drawCard(deck);
    PlayingCard card = stackedCards.front();
    stackedCards.erase(stackedCards.begin());
    auto it = std::find(deck.begin(), deck.end(), card);
    if (it != deck.end()) deck.erase(it);
    return card;
}

void ThreeCardPokerGameplayScene::showFaceCardHand(int hand) {
    const int c = cardsDealt[hand];
    if (c > 2) return;
    const PlayingCard card = drawNextCard();
    cardSuits[hand][c] = card.suit;
    cardValues[hand][c] = card.faceValue;
    table_kit::putCardFace(playerCardSprites[hand][c], card.image, true);
    ++cardsDealt[hand];
}

void ThreeCardPokerGameplayScene::showFaceCardDealer(int card) {
    const PlayingCard drawn = drawNextCard();
    dealerSuits[card] = drawn.suit;
    dealerValues[card] = drawn.faceValue;
    table_kit::putCardFace(dealerCardSprites[card], drawn.image, false);
    dealerCardsDealt = std::max(dealerCardsDealt, card + 1);
}

void ThreeCardPokerGameplayScene::displayMenuPullOrLetItRide() {
    if (leaving) return;
    slideButton(playButton, playButtonsYFraction);
    slideButton(foldButton, playButtonsYFraction);
    currentHand = handHasAnte(0) ? 0 : handHasAnte(1) ? 1 : 2;
    playButton->setVisible(true);
    foldButton->setVisible(true);
    scheduleOnce([this](float dt) { growHand(dt); }, "growHand", static_cast<float>(kDecisionDelay));
}

void ThreeCardPokerGameplayScene::colourFaces(int hand, engine::Color3B colour) {
    if (!table_kit::cardFace(playerCardSprites[hand][0])) return;
    for (engine::Sprite* card : playerCardSprites[hand])
        if (engine::Sprite* face = table_kit::cardFace(card)) face->setColor(colour);
}

void ThreeCardPokerGameplayScene::updateDecisionButtons() {
    const int64_t ante = bets[currentHand][kAnteSlot];
    // PLAY only when the balance covers it; otherwise the hand can only fold.
    const bool canPlay = table_kit::RoundCoins::canStake(ante);
    playButton->setEnabled(canPlay);
    playButton->setColor(canPlay ? kWhite : kGreyedButton);
    foldButton->setEnabled(true);
}

void ThreeCardPokerGameplayScene::growHand(float) {
    if (leaving) return;
    disableAllChipButtons();
    if (currentHand >= 0 && currentHand <= 2) {
        updateDecisionButtons();
        for (engine::Sprite* card : playerCardSprites[currentHand])
            card->runAction(engine::scaleTo(0.2, 1.f));
        for (int h = 0; h < 3; ++h) colourFaces(h, h == currentHand ? kWhite : kGreyedButton);
        const int64_t ante = bets[currentHand][kAnteSlot];
        playReminderLabel->setString(table_kit::dollarText(ante));
        playReminderLabel->setScaleX(ante > 999 ? 0.8f : 1.f);
        return;
    }
    for (int h = 0; h < 3; ++h) colourFaces(h, kGreyedButton);
    reveal1rsdDealerCard();
    scheduleOnce([this](float dt) { reveal2ndDealerCard(dt); }, "reveal2ndDealerCard",
                 static_cast<float>(kRevealSpacing));
    scheduleOnce([this](float dt) { reveal3rdDealerCard(dt); }, "reveal3rdDealerCard",
                 static_cast<float>(2 * kRevealSpacing));
    playReminderLabel->setString("$");
    playReminderLabel->setScaleX(1.f);
}

void ThreeCardPokerGameplayScene::menuLetItRideOrPullBackTouched(engine::MenuItem* item) {
    if (!item || leaving || currentHand < 0 || currentHand > 2) return;
    const int h = currentHand;
    if (item->getTag() == kPlayButtonTag) {
        if (!playButton->isEnabled()) return;
        const int64_t ante = bets[h][kAnteSlot];
        if (!roundCoins.takeRoundStake(ante)) {
            updateDecisionButtons();
            return;
        }
        playButton->setEnabled(false);
        foldButton->setEnabled(false);
        bets[h][kPlaySlot] = ante;
        selectedArea = areaTag(h, kPlaySlot);
        arrangeCoins();
        gameManager->saveUserDefaults();
        updateCoinBalance();
        scheduleOnce([this](float dt) { shrinkHand(dt); }, "shrinkHand", static_cast<float>(kShrinkDelay));
    } else if (item->getTag() == kFoldButtonTag) {
        if (!foldButton->isEnabled()) return;
        playButton->setEnabled(false);
        foldButton->setEnabled(false);
        folded[h] = 1;
        foldMarks[h]->setVisible(true);
        scheduleOnce([this](float dt) { shrinkHand(dt); }, "shrinkHand", static_cast<float>(kShrinkDelay));
    }
}

void ThreeCardPokerGameplayScene::shrinkHand(float) {
    if (leaving) return;
    for (int h = 0; h < 3; ++h) colourFaces(h, kGreyedButton);
    playButton->setEnabled(false);
    foldButton->setEnabled(false);
    if (currentHand >= 0 && currentHand <= 2)
        for (engine::Sprite* card : playerCardSprites[currentHand])
            card->runAction(engine::scaleTo(0.2, cardScale));
    if (currentHand == 0)
        currentHand = handHasAnte(1) ? 1 : handHasAnte(2) ? 2 : 3;
    else if (currentHand == 1)
        currentHand = handHasAnte(2) ? 2 : 3;
    else
        currentHand = 3;
    scheduleOnce([this](float dt) { growHand(dt); }, "growHand", static_cast<float>(kDecisionDelay));
}

void ThreeCardPokerGameplayScene::revealDealerCard(int card) {
    const float w = visibleSize.width, h = visibleSize.height;
    const float d = 1.1f * 0.95f * dealerCardSprites[0]->getContentSize().width;
    const float offset = static_cast<float>(card - 1) * d;
    table_kit::turnCard(dealerCardSprites[card], {0.49f * w + offset, 0.81f * h},
                        {0.5f * w + offset, 0.8f * h}, [this, card] {
                            if (card == 0) revealCard1();
                            if (card == 1) revealCard2();
                            if (card == 2) revealCard3();
                        });
}

void ThreeCardPokerGameplayScene::reveal1rsdDealerCard() {
    revealDealerCard(0);
    slideButton(playButton, -0.2f);
    slideButton(foldButton, -0.2f);
}

void ThreeCardPokerGameplayScene::reveal2ndDealerCard(float) { revealDealerCard(1); }
void ThreeCardPokerGameplayScene::reveal3rdDealerCard(float) { revealDealerCard(2); }

void ThreeCardPokerGameplayScene::revealCard1() {
    playFlipCardSound();
    table_kit::showCardFace(dealerCardSprites[0]);
}

void ThreeCardPokerGameplayScene::revealCard2() {
    playFlipCardSound();
    table_kit::showCardFace(dealerCardSprites[1]);
}

void ThreeCardPokerGameplayScene::revealCard3() {
    if (leaving) return;
    playFlipCardSound();
    table_kit::showCardFace(dealerCardSprites[2]);
    checkDealersHand();
    lastHand = handHasAnte(2) ? 2 : handHasAnte(1) ? 1 : 0;
    settleRound();
    const int first = handHasAnte(0) ? 0 : handHasAnte(1) ? 1 : 2;
    scheduleOnce(
        [this, first](float dt) {
            if (first == 0) didWeWinHand1(dt);
            if (first == 1) didWeWinHand2(dt);
            if (first == 2) didWeWinHand3(dt);
        },
        "didWeWinHand", static_cast<float>(kFirstSettlementDelay));
}

void ThreeCardPokerGameplayScene::checkDealersHand() {
    dealerQualifies = false;
    const tcp::Grade g = tcp::gradeThreeCards(dealerThreeCards());
    dealerCode = g.code;
    for (int i = 0; i < 3; ++i) dealerOrderedValues[i] = g.orderedValues[i];
    dealerPairValue = g.pairValue;
    dealerQualifies = tcp::dealerQualifies(g);
}

void ThreeCardPokerGameplayScene::settleRound() {
    // Every dealt hand is decided now; what it returns is held at once so the round is paid even if
    // the app ends during the settlement animations.
    const auto hands = handBets(bets);
    const tcp::Grade dealer = tcp::gradeThreeCards(dealerThreeCards());
    int64_t returns = 0;
    for (int h = 0; h < 3; ++h) {
        if (!handHasAnte(h)) continue;
        const tcp::ThreeCards player = playerThreeCards(h);
        settlements[h] =
            tcp::settleHand(hands[h], folded[h] != 0, tcp::gradeThreeCards(player),
                            tcp::sixCardBonusCode(player, dealerThreeCards()), dealer, dealerQualifies);
        returns += settlements[h]->totalReturned;
    }
    roundCoins.holdReturns(returns);
}

void ThreeCardPokerGameplayScene::takeAwayCardsFunc() {
    cardsOnTable = false;
    clearingCards = true;
    for (engine::Sprite* mark : foldMarks) mark->setVisible(false);
    hidePayoutButtons();
    bettingAreasMenu->setLocalZOrder(kBettingAreasZ);
    std::vector<engine::ActionPtr> steps;
    auto add = [&](std::function<void()> fn) {
        steps.push_back(engine::callFunc(std::move(fn)));
        steps.push_back(engine::delayTime(kTakeAwaySpacing));
    };
    // The cards that are on the table leave, whatever the bets now say.
    if (cardsDealt[0] > 0) add([this] { takeAwayPlayerCards_Hand1(); });
    if (cardsDealt[1] > 0) add([this] { takeAwayPlayerCards_Hand2(); });
    if (cardsDealt[2] > 0) add([this] { takeAwayPlayerCards_Hand3(); });
    add([this] { takeAwayDealerCards(); });
    steps.push_back(engine::delayTime(kTakeAwaySpacing));
    steps.push_back(engine::callFunc([this] { newCards(); }));
    runAction(engine::sequenceOf(std::move(steps)));
    determineAvailablePlayButtons();
}

void ThreeCardPokerGameplayScene::takeAwayPlayerCards(int hand) {
    playFlipCardSound();
    table_kit::takeAwayCards(playerCardSprites[hand], visibleSize, 0.25);
}

void ThreeCardPokerGameplayScene::takeAwayPlayerCards_Hand1() { takeAwayPlayerCards(0); }
void ThreeCardPokerGameplayScene::takeAwayPlayerCards_Hand2() { takeAwayPlayerCards(1); }
void ThreeCardPokerGameplayScene::takeAwayPlayerCards_Hand3() { takeAwayPlayerCards(2); }

void ThreeCardPokerGameplayScene::takeAwayDealerCards() {
    playFlipCardSound();
    table_kit::takeAwayCards(dealerCardSprites, visibleSize, 0.2);
}

void ThreeCardPokerGameplayScene::newCards() {
    initDeckOfCards();
    const engine::Vec2 shoe = table_kit::shoePoint(visibleSize);
    for (auto& hand : playerCardSprites)
        for (engine::Sprite* card : hand) {
            card->stopAllActions();
            card->setScale(kPlayerCardScales[static_cast<size_t>(&hand - &playerCardSprites[0])]);
            table_kit::returnCardToShoe(card, shoe);
        }
    for (engine::Sprite* card : dealerCardSprites) {
        card->stopAllActions();
        table_kit::returnCardToShoe(card, shoe);
    }
    for (int& c : cardsDealt) c = 0;
    dealerCardsDealt = 0;
    clearingCards = false;
    determineAvailablePlayButtons();
    if (dealAfterClearing) {
        dealAfterClearing = false;
        dealCards();
    }
}

void ThreeCardPokerGameplayScene::playDealCardSound() { table_kit::playDealCardSound(); }
void ThreeCardPokerGameplayScene::playFlipCardSound() { table_kit::playFlipCardSound(); }

// ====================================================================== settlement

void ThreeCardPokerGameplayScene::didWeWinHand1(float) { didWeWinHand(0); }
void ThreeCardPokerGameplayScene::didWeWinHand2(float) { didWeWinHand(1); }
void ThreeCardPokerGameplayScene::didWeWinHand3(float) { didWeWinHand(2); }

void ThreeCardPokerGameplayScene::didWeWinHand(int hand) {
    if (leaving) return;
    colourFaces(hand, kWhite);
    currentHand = hand;
    scheduleOnce([this](float dt) { didWeWin(dt); }, "didWeWin", static_cast<float>(kSettleDelay));
}

int ThreeCardPokerGameplayScene::didWeWin6Card(int s1, int s2, int s3, int s4, int s5, int v1, int v2, int v3,
                                               int v4, int v5) {
    const int code = tcp::gradeFiveCardGroup({s1, s2, s3, s4, s5}, {v1, v2, v3, v4, v5});
    int& best = sixCardCodes[currentHand == 0 || currentHand == 1 ? currentHand : 2];
    if (best > code) return 0;
    best = code;
    return 1;
}

void ThreeCardPokerGameplayScene::didWeWin(float) {
    if (leaving) return;
    const int h = currentHand == 0 || currentHand == 1 ? currentHand : 2;

    if (!averageBetRecorded) {
        gameManager->setAverageBetPerHand(tcp::averageBetPerHand(handBets(bets)));
        averageBetRecorded = true;
    }

    const tcp::ThreeCards player = playerThreeCards(h);
    const tcp::Grade grade = tcp::gradeThreeCards(player);
    handCodes[h] = grade.code;
    for (int i = 0; i < 3; ++i) orderedValues[h][i] = grade.orderedValues[i];
    pairValues[h] = grade.pairValue;
    totalReturned[h] = 0;

    // The six groups of five, each leaving out one card: P3, D2, D3, P1, P2, D1.
    const std::array<int, 6> suits{cardSuits[h][0], cardSuits[h][1], cardSuits[h][2],
                                   dealerSuits[0],  dealerSuits[1],  dealerSuits[2]};
    const std::array<int, 6> values{cardValues[h][0], cardValues[h][1], cardValues[h][2],
                                    dealerValues[0],  dealerValues[1],  dealerValues[2]};
    for (int leftOut : tcp::kSixCardLeftOutOrder) {
        std::array<int, 5> s{}, v{};
        for (int i = 0, k = 0; i < 6; ++i)
            if (i != leftOut) {
                s[k] = suits[i];
                v[k++] = values[i];
            }
        didWeWin6Card(s[0], s[1], s[2], s[3], s[4], v[0], v[1], v[2], v[3], v[4]);
    }

    if (!settlements[h]) {
        const tcp::Grade dealer = tcp::gradeThreeCards(dealerThreeCards());
        settlements[h] = tcp::settleHand(handBets(bets)[h], folded[h] != 0, grade, sixCardCodes[h], dealer,
                                         dealerQualifies);
    }
    const tcp::HandSettlement& s = *settlements[h];
    pairPlusWinnings[h] = s.pairPlusWinnings;
    sixCardWinnings[h] = s.sixCardWinnings;
    anteWinnings[h] = s.anteWinnings;
    playWinnings[h] = s.playWinnings;
    totalReturned[h] = s.totalReturned;
    for (std::string_view achievement : s.achievements)
        plugins::GameService::unlockAchievement(std::string(achievement));

    std::vector<engine::ActionPtr> steps;
    double t = 0;
    for (tcp::PayStep step : s.steps) {
        steps.push_back(engine::callFunc([this, h, step] { runPayStep(h, step); }));
        steps.push_back(engine::delayTime(kPayStepSpacing));
        t += kPayStepSpacing;
    }
    steps.push_back(engine::delayTime(kPayStepSpacing));
    steps.push_back(engine::delayTime(kPayStepSpacing));
    const double sum = t + kPayStepSpacing;

    if (h == lastHand) {
        int64_t returned = 0, staked = 0;
        for (int i = 0; i < 3; ++i) {
            returned += totalReturned[i];
            for (int64_t b : bets[i]) staked += b;
        }
        gameManager->saveTotalWinnings(gameThreeCardPoker, returned - staked);
        plugins::GameService::submitScore("total_win_3card",
                                          gameManager->getTotalWinnings(gameThreeCardPoker));
    }

    const auto rows = tcp::resultRows(handBets(bets)[h], s);
    for (int row = 0; row < 6; ++row) {
        engine::Label* label = handPayoutLabels[h][row];
        if (!label) continue;
        label->setString(rows[row]);
        if (row == 2) {
            label->setScale(1.f);
            if (s.playOutcome == tcp::PlayOutcome::folded) label->setScaleX(0.8f);
            if (s.playOutcome == tcp::PlayOutcome::wonNoQualify) label->setScaleX(0.7f);
        }
    }

    int next = -1;
    if (h == 0) next = handHasAnte(1) ? 1 : handHasAnte(2) ? 2 : -1;
    if (h == 1) next = handHasAnte(2) ? 2 : -1;
    if (next >= 0) {
        scheduleOnce(
            [this, next](float dt) {
                if (next == 1) didWeWinHand2(dt);
                if (next == 2) didWeWinHand3(dt);
            },
            "didWeWinHand", static_cast<float>(sum + kNextHandDelay));
    } else {
        steps.push_back(engine::callFunc([this] { clearPreviousGameForNewGame(); }));
    }
    runAction(engine::sequenceOf(std::move(steps)));
}

void ThreeCardPokerGameplayScene::runPayStep(int hand, tcp::PayStep step) {
    currentHand = hand;
    switch (step) {
        case tcp::PayStep::takeAwayBonusChips:
            takeAwayBonusChips();
            break;
        case tcp::PayStep::payoutBonus:
            payoutBonus();
            break;
        case tcp::PayStep::takeAwayBonus6CardChips:
            takeAwayBonus6CardChips();
            break;
        case tcp::PayStep::payoutBonus6Card:
            payoutBonus6Card();
            break;
        case tcp::PayStep::payoutRegular1:
            payoutRegular1();
            break;
        case tcp::PayStep::takeAwayRegularChips1:
            takeAwayRegularChips1();
            break;
        case tcp::PayStep::takeAwayRegularChips2:
            takeAwayRegularChips2();
            break;
        case tcp::PayStep::payoutRegular2:
            payoutRegular2();
            break;
        case tcp::PayStep::returnRegular2:
            returnRegular2();
            break;
    }
}

void ThreeCardPokerGameplayScene::clearPreviousGameForNewGame() {
    if (leaving) return;
    averageBetRecorded = false;
    lastHand = 0;
    if (table_kit::freeCoinsDue(gameManager->getNumberOfGamesPlayed())) giveFreeCoins(0.5, nullptr);

    displayPayoutButtons();
    selectedArea = table_kit::noBettingArea;
    clearBettingChips();
    static constexpr int kTriples[12][3] = {{0, 0, 100}, {0, 1, 101}, {1, 0, 200}, {1, 1, 201},
                                            {2, 0, 300}, {2, 1, 301}, {0, 4, 104}, {1, 4, 204},
                                            {2, 4, 304}, {0, 3, 103}, {1, 3, 203}, {2, 3, 303}};
    for (const auto& t : kTriples) {
        clearBetting(t[0], t[1], t[2]);
        clearWinnings(t[0], t[1], t[2]);
    }
    for (engine::MenuItem* b : {playButton, foldButton}) {
        b->setVisible(false);
        b->setEnabled(false);
    }

    for (int h = 0; h < 3; ++h) {
        int64_t staked = 0;
        for (int64_t b : bets[h]) staked += b;
        const int64_t win = totalReturned[h] - staked;
        if (win > gameManager->getLargestSingleWin()) gameManager->setLargestSingleWin(saturateToInt32(win));
    }
    // Credits the round's returns and saves everything, the record above included.
    const bool returns = roundCoins.heldReturns() > 0;
    roundCoins.creditRound();
    if (!returns) gameManager->saveUserDefaults();
    updateCoinBalance();

    roundInProgress = false;
    int64_t total = 0;
    for (const auto& hand : lastBets)
        for (int64_t b : hand) total += b;
    const int64_t plays = tcp::rebetRequirement(handBets(lastBets)) - total;
    // REBET is offered only when the balance covers the bets and the Play of every ante.
    if (total > 0 && table_kit::RoundCoins::canStake(total, plays)) {
        rebetButton->stopAllActions();
        slideButton(rebetButton, playButtonsYFraction);
        rebetButton->setVisible(true);
        rebetButton->setColor(kWhite);
        rebetButton->setEnabled(true);
    } else {
        std::fill(&bets[0][0], &bets[0][0] + 18, 0);
        std::fill(&lastBets[0][0], &lastBets[0][0] + 18, 0);
        slideButton(dealButton, playButtonsYFraction);
        dealButton->setVisible(true);
        dealButton->setEnabled(false);
        dealButton->setColor(kGreyedButton);
    }
    disableAllChipButtons();
    activateBettingAreas();
}

// ====================================================================== payout stacks

void ThreeCardPokerGameplayScene::payoutRegular1() {
    if (currentHand < 0 || currentHand > 2) return;
    payoutArea = areaTag(currentHand, kAnteSlot);
    arrangeCoinsPayout();
}

void ThreeCardPokerGameplayScene::payoutRegular2() {
    if (currentHand < 0 || currentHand > 2) return;
    payoutArea = areaTag(currentHand, kPlaySlot);
    arrangeCoinsPayout();
}

void ThreeCardPokerGameplayScene::payoutBonus() {
    if (currentHand < 0 || currentHand > 2) return;
    payoutArea = areaTag(currentHand, kPairPlusSlot);
    arrangeCoinsPayout();
}

void ThreeCardPokerGameplayScene::payoutBonus6Card() {
    if (currentHand < 0 || currentHand > 2) return;
    payoutArea = areaTag(currentHand, kSixCardSlot);
    arrangeCoinsPayout();
}

void ThreeCardPokerGameplayScene::arrangeCoinsPayout() {
    const int hand = payoutArea / 100 - 1, slot = payoutArea % 100;
    if (hand < 0 || hand > 2 || areaIndex(slot) < 0) return;
    buildPayout(hand, slot);
}

void ThreeCardPokerGameplayScene::buildPayout(int hand, int slot) {
    engine::MenuItem* area = getBettingArea(hand, slot);
    int64_t amount = 0;
    switch (slot) {
        case kAnteSlot:
            amount = anteWinnings[hand];
            break;
        case kPlaySlot:
            amount = bets[hand][kPlaySlot];
            break;
        case kPairPlusSlot:
            amount = pairPlusWinnings[hand];
            break;
        case kSixCardSlot:
            amount = sixCardWinnings[hand];
            break;
        default:
            return;
    }
    const engine::Size s = area->getContentSize();
    const float step = table_kit::chipStackStep(chipButtons);
    table_kit::PayoutLayout layout;
    layout.startX = 0.3f * s.width;
    layout.startY = whole(1.1 * visibleSize.height);
    layout.riseStep = 0.08f * s.height;
    layout.dropX = 0.2f * s.width;
    layout.dropBaseY =
        whole(0.49 * s.height) + 0.08f * s.height * static_cast<float>(betStacks[hand][slot].count());
    layout.dropStepY = step;
    payoutStacks[hand][slot].buildPayout(area, amount, constants.payoutStack, layout);

    const std::string key = std::to_string(areaTag(hand, slot));
    engine::Label* label = getBetLabel(hand, slot);
    scheduleOnce(
        [this, label, amount](float) {
            table_kit::popLabel(label, table_kit::dollarText(amount), constants.winLabelPop);
        },
        "displayLabelWinnings" + key, 0.29f);
    scheduleOnce([](float) { table_kit::playWinningChipsSound(); }, "playWinningChipsSound" + key, 0.29f);
    scheduleOnce([this, hand, slot](float) { collectWinnings(hand, slot); }, "takeAwayWinnings" + key, 0.42f);
}

void ThreeCardPokerGameplayScene::collectWinnings(int hand, int slot) {
    const float w = visibleSize.width, h = visibleSize.height;
    // Hand 3's Ante and Play winnings go right, everything else left.
    const float x = hand == 2 && (slot == kAnteSlot || slot == kPlaySlot) ? 0.1f * w : -0.7f * w;
    const float step = table_kit::chipStackStep(chipButtons);
    table_kit::ChipStack& payout = payoutStacks[hand][slot];
    payout.slideTo(x, whole(-0.8 * h) + step * static_cast<float>(payout.count()), step, 0.3);
    betStacks[hand][slot].slideTo(x, whole(-0.8 * h), step, 0.3);
}

void ThreeCardPokerGameplayScene::returnRegular2() {
    if (currentHand < 0 || currentHand > 2) return;
    const float x = currentHand == 2 ? 0.1f * visibleSize.width : -0.7f * visibleSize.width;
    betStacks[currentHand][kPlaySlot].slideTo(x, -0.8f * visibleSize.height,
                                              table_kit::chipStackStep(chipButtons), 0.3);
}

void ThreeCardPokerGameplayScene::takeAwayLostChips(int hand, int slot, double seconds) {
    engine::MenuItem* area = getBettingArea(hand, slot);
    if (!area) return;
    betStacks[hand][slot].slideAllTo({0.1f * area->getContentSize().width, 1.2f * visibleSize.height},
                                     seconds);
}

void ThreeCardPokerGameplayScene::takeAwayRegularChips1() {
    if (currentHand >= 0 && currentHand <= 2) takeAwayLostChips(currentHand, kAnteSlot, 0.2);
}

void ThreeCardPokerGameplayScene::takeAwayRegularChips2() {
    if (currentHand >= 0 && currentHand <= 2) takeAwayLostChips(currentHand, kPlaySlot, 0.2);
}

void ThreeCardPokerGameplayScene::takeAwayBonusChips() {
    if (currentHand >= 0 && currentHand <= 2) takeAwayLostChips(currentHand, kPairPlusSlot, 0.25);
}

void ThreeCardPokerGameplayScene::takeAwayBonus6CardChips() {
    if (currentHand >= 0 && currentHand <= 2) takeAwayLostChips(currentHand, kSixCardSlot, 0.25);
}

void ThreeCardPokerGameplayScene::clearWinnings(int hand, int slot, int) {
    if (hand < 0 || hand > 2 || slot < 0 || slot > 5) return;
    payoutStacks[hand][slot].clear();
}

// ====================================================================== balance and award

void ThreeCardPokerGameplayScene::loadCoinBalance() {
    const float w = visibleSize.width, h = visibleSize.height;
    balancePanel = table_kit::frameSprite("lir_gp-total_amount.png");
    balancePanel->setAnchorPoint({0.f, 1.f});
    balancePanel->setScale(0.9f);
    balancePanel->setPosition(0.03f * w + 0.9f * backButton->getContentSize().width, 0.97f * h);
    addChild(balancePanel, kTopControlsZ, kBalancePanelTag);
    const engine::Size ps = balancePanel->getContentSize();
    float f = 0.45f * ps.height;
    if (gameManager->getNumberOfCoins() > 99999) f *= 0.9f;
    if (f <= 0) f = 12.f;

    buyCoinsMenu = menuAt(this, kTopControlsZ, kBuyCoinsMenuTag);
    buyCoinsButton = frameItem("lir_gp-total_amount_store1.png", "lir_gp-total_amount_store2.png",
                               [this](engine::MenuItem* item) { menuGoBuyCoins(item); });
    buyCoinsButton->setScale(0.9f);
    buyCoinsButton->setAnchorPoint({0.f, 1.f});
    buyCoinsButton->setPosition(balancePanel->getPositionX() + 0.9f * ps.width, 0.97f * h);
    buyCoinsMenu->addItem(buyCoinsButton);

    balanceLabel = engine::Label::createWithTTF("0", font(), f);
    balanceLabel->setAnchorPoint({1.f, 0.5f});
    balanceLabel->setPosition(0.95f * ps.width, 0.45f * ps.height);
    balancePanel->addChild(balanceLabel, 5);

    coinWinningsLabel = table_kit::buildAwardLabel(this, balancePanel, 0.95f * f, kCoinWinningsLabelZ);
    award.bind(visibleSize, balancePanel, balanceLabel, coinWinningsLabel);
    updateCoinBalance();
}

void ThreeCardPokerGameplayScene::updateCoinBalance() {
    // While an award counts up, the label shows the count, not the balance.
    if (!award.countingUp()) award.showBalance();
}

void ThreeCardPokerGameplayScene::giveFreeCoins(double flightDelay, std::function<void()> cacheAd) {
    if (leaving || !award.startTenthGame(static_cast<float>(flightDelay))) return;
    if (cacheAd) cacheAd();
}

void ThreeCardPokerGameplayScene::animateCoins(float) { award.animateCoins(); }

void ThreeCardPokerGameplayScene::removeAnimatedCoin() { award.removeAnimatedCoin(); }

void ThreeCardPokerGameplayScene::showCoinWinningsLabelSmall() { award.showCoinWinningsLabelSmall(); }

void ThreeCardPokerGameplayScene::awardCoins() { award.awardCoins(); }

void ThreeCardPokerGameplayScene::updateCoinBalanceSched(float) { award.updateCoinBalanceSched(); }

void ThreeCardPokerGameplayScene::loadMenuShow10Hands() {
    table_kit::PullOut notice = table_kit::buildPullOut(
        this, visibleSize, constants.tenHandsNotice, LanguageManager::getString("SHOW_10"),
        [this](engine::MenuItem* item) { menuGoHideShow10Hands(item); });
    tenHandsMenu = notice.menu;
    tenHandsPanel = notice.panel;
    tenHandsLabel = notice.label;
    if (tenHandsMenu) tenHandsMenu->setTag(kTenHandsMenuTag);
    gameManager->setShow10Hands(false);
}

void ThreeCardPokerGameplayScene::menuGoHideShow10Hands(engine::MenuItem*) {
    table_kit::hidePanel(tenHandsPanel);
}

// ====================================================================== hand payout panels

void ThreeCardPokerGameplayScene::loadMenuPayout() {
    const float f = 0.1f * playReminder->getContentSize().height;
    static constexpr float kRowY[6] = {0.8f, 0.705f, 0.61f, 0.515f, 0.42f, 0.245f};
    for (int n = 0; n < 3; ++n) {
        payoutButtonMenus[n] = menuAt(this, kPayoutButtonsZ, payoutButtonMenuTag(n));
        engine::MenuItem* button =
            imageItem("P_red.png", [this](engine::MenuItem* item) { menuDisplayPayout(item); });
        button->setEnabled(false);
        button->setVisible(false);
        payoutButtonMenus[n]->addItem(button, 0, n + 1);
        payoutButtons[n] = button;

        handPayoutMenus[n] = menuAt(this, kHandPayoutZ, kHandPayoutMenuTag);
        engine::MenuItem* panel =
            imageItem("hand_result.png", [this](engine::MenuItem* item) { menuHidePayout(item); });
        panel->setScale(0.01f);
        panel->setVisible(false);
        handPayoutMenus[n]->addItem(panel, 0, n + 1);
        handPayouts[n] = panel;

        const engine::Size ps = panel->getContentSize();
        for (int row = 0; row < 6; ++row) {
            const float size = (row == 5 ? 1.1f : 1.f) * f;
            engine::Label* label = engine::Label::createWithTTF("$5", font(), size > 0 ? size : 10.f);
            label->setColor(kWhite);
            label->setAnchorPoint({1.f, 0.5f});
            label->setPosition(0.82f * ps.width, kRowY[row] * ps.height);
            panel->addChild(label);
            handPayoutLabels[n][row] = label;
        }
    }
    positionPayoutButtons(0);
}

void ThreeCardPokerGameplayScene::positionPayoutButtons(float) {
    unschedule("positionPayoutButtons");
    for (int n = 0; n < 3; ++n) {
        const engine::Sprite* c1 = playerCardSprites[n][0];
        const engine::Sprite* c2 = playerCardSprites[n][1];
        payoutButtons[n]->setPosition(c2->getPositionX() + 0.2f * c2->getContentSize().width,
                                      c2->getPositionY() + 0.7f * c2->getContentSize().height);
        handPayouts[n]->setPosition(c1->getPositionX(),
                                    c1->getPositionY() + 0.7f * c1->getContentSize().height);
    }
}

void ThreeCardPokerGameplayScene::displayPayoutButtons() {
    for (int n = 0; n < 3; ++n) {
        if (bets[n][kAnteSlot] < 1) continue;
        engine::MenuItem* button = payoutButtons[n];
        button->stopAllActions();
        button->setScale(0.01f);
        button->setEnabled(true);
        button->setVisible(true);
        button->runAction(engine::scaleTo(0.2, 1.f));
    }
}

void ThreeCardPokerGameplayScene::hidePayoutButtons() {
    for (int n = 0; n < 3; ++n) {
        payoutButtons[n]->stopAllActions();
        payoutButtons[n]->setEnabled(false);
        payoutButtons[n]->setVisible(false);
        handPayouts[n]->stopAllActions();
        handPayouts[n]->setVisible(false);
        handPayouts[n]->setScale(0.01f);
    }
}

void ThreeCardPokerGameplayScene::menuDisplayPayout(engine::MenuItem* item) {
    const int n = item ? item->getTag() : 0;
    if (n < 1 || n > 3) return;
    engine::MenuItem* panel = handPayouts[n - 1];
    panel->stopAllActions();
    panel->setVisible(true);
    panel->setEnabled(true);
    panel->runAction(engine::scaleTo(0.25, 1.f));
}

void ThreeCardPokerGameplayScene::menuHidePayout(engine::MenuItem* item) {
    const int n = item ? item->getTag() : 0;
    if (n < 1 || n > 3) return;
    engine::MenuItem* panel = handPayouts[n - 1];
    panel->stopAllActions();
    panel->runAction(engine::sequence(engine::scaleTo(0.25, 0.01f), engine::hide()));
}
