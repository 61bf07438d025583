// The table's construction, its fixed buttons, the balance display and the plug-in call-backs.
#include "let_it_ride/LetItRideGameplayScene.h"

#include "LetItRideConstants.h"
#include "shell/GameManager.h"
#include "shell/LanguageManager.h"
#include "shell/SceneSupport.h"
#include "table_kit/TableKit.h"

using namespace lir3;
using engine::Vec2;

int LetItRideGameplayScene::liveInstances = 0;

LetItRideGameplayScene::LetItRideGameplayScene() : award(*this, roundCoins, table_kit::awardStyle(kTable)) {
    ++liveInstances;
    award.setHooks({[this] { showCoinWinningsLabelSmall(); }, [this] { loadMenuShow10Hands(); }});
}

LetItRideGameplayScene::~LetItRideGameplayScene() {
    // The plug-ins keep one listener each; a late call-back must not reach a destroyed table.
    plugins::AdMob::removeListener(this);
    plugins::GameService::removeListener(this);
    deck.clear();
    deck.shrink_to_fit();
    --liveInstances;
}

engine::Scene* LetItRideGameplayScene::createScene() {
    return shell::createSceneWith<LetItRideGameplayScene>();
}

LetItRideGameplayScene* LetItRideGameplayScene::create() {
    return shell::createScreen<LetItRideGameplayScene>();
}

bool LetItRideGameplayScene::init() {
    if (!Layer::init()) return false;
    plugins::AdMob::setListener(this);
    plugins::GameService::setListener(this);

    engine::Director& director = engine::Director::instance();
    visibleSize = director.getVisibleSize();
    gameManager = GameManager::sharedGameManager();
    visibleOrigin = director.getVisibleOrigin();

    engine::Audio::instance().preloadEffect("sound/MenuSound1.wav");
    engine::Audio::instance().preloadEffect("sound/YesSound2.wav");
    for (const char* atlas : kAtlases) engine::SpriteFrameCache::instance().addSpriteFramesWithFile(atlas);

    if (engine::Sprite* background = engine::Sprite::create(kBackground)) {
        background->setPosition(0.5f * visibleSize.width + visibleOrigin.x,
                                0.5f * visibleSize.height + visibleOrigin.y);
        const engine::Size s = background->getContentSize();
        if (s.width > 0 && s.height > 0)
            background->setScale(visibleSize.width / s.width, visibleSize.height / s.height);
        addChild(background, kBackgroundZ);
    }

    initClassVariables();
    initDeckOfCards();
    loadMenuBack();
    loadMenuSound();
    loadResults();
    loadCoinBalance();
    loadMenuBetting();
    loadMenuBettingAreas();
    loadMenuTopOptions();
    loadMenuPlayButtons();
    loadMenuPullBackOrLetItRide();
    loadLabels();
    loadPlayingCards();

    selectedArea = noBettingArea;
    if (gameManager->getDescribedLIR()) loadMenuInstructions();
    clearWagers();
    determineAvailableCoins();
    activateBettingAreas();
    return true;
}

void LetItRideGameplayScene::initClassVariables() {
    payoutsShowing = false;
    instructionsPage = 0;
    currentHand = 99;
    selectedArea = 0;
    bettingOpen = true;
    averageBetRecorded = false;
}

// ---------------------------------------------------------------- screen

void LetItRideGameplayScene::loadMenuBack() {
    backItem = table_kit::frameItem("lir_gp-total_amount_back1.png", "lir_gp-total_amount_back2.png",
                                    [this](engine::MenuItem* s) { menuGoBack(s); });
    backItem->setAnchorPoint({0.f, 1.f});
    backItem->setPosition(0.03f * visibleSize.width, 0.98f * visibleSize.height);
    backItem->setScale(0.9f);
    backMenu = engine::Menu::create();
    backMenu->setPosition(0, 0);
    backMenu->addItem(backItem, 0, kSingleItemTag);
    addChild(backMenu, kChromeZ, kBackMenuTag);
}

void LetItRideGameplayScene::loadMenuSound() {
    const table_kit::SoundToggle toggle = table_kit::buildSoundToggle(
        this, visibleSize, kTable.soundToggle, [this](engine::MenuItem* s) { menuGoToggleSound(s); });
    soundMenu = toggle.menu;
    soundButton = toggle.button;
    soundOffSprite = toggle.offMark;
    if (soundMenu) soundMenu->setTag(kSoundMenuTag);
    if (soundButton) soundButton->setTag(kSingleItemTag);
}

void LetItRideGameplayScene::loadResults() {
    resultsPanel = table_kit::frameSprite(kResultsFrame);
    resultsPanel->setPosition(0.5f * visibleSize.width, -0.3f * visibleSize.height);
    resultsPanel->setAnchorPoint({0.5f, 0.f});
    resultsPanel->setScale(0.95f);
    addChild(resultsPanel, kResultsPanelZ);
    const engine::Size ps = resultsPanel->getContentSize();
    resultsLabel = table_kit::fontLabel("500", std::max(1.f, ps.width * 0.17f));
    resultsLabel->setColor(kGold);
    resultsLabel->setAnchorPoint({0.5f, 0.5f});
    resultsLabel->setPosition(0.5f * ps.width, 0.5f * ps.height);
    resultsPanel->addChild(resultsLabel, 5, kResultsLabelTag);
}

void LetItRideGameplayScene::loadCoinBalance() {
    balancePanel = table_kit::frameSprite("lir_gp-total_amount.png");
    balancePanel->setAnchorPoint({0.f, 1.f});
    balancePanel->setPosition(0.03f * visibleSize.width + 0.9f * backItem->getContentSize().width,
                              0.98f * visibleSize.height);
    balancePanel->setScale(0.9f);
    addChild(balancePanel, kChromeZ);
    const engine::Size ps = balancePanel->getContentSize();

    buyCoinsButton = table_kit::frameItem("lir_gp-total_amount_store1.png", "lir_gp-total_amount_store2.png",
                                          [this](engine::MenuItem* s) { menuGoBuyCoins(s); });
    buyCoinsButton->setAnchorPoint({0.f, 1.f});
    buyCoinsButton->setPosition(balancePanel->getPositionX() + 0.9f * ps.width, 0.98f * visibleSize.height);
    buyCoinsButton->setScale(0.9f);
    buyCoinsMenu = engine::Menu::create();
    buyCoinsMenu->setPosition(0, 0);
    buyCoinsMenu->addItem(buyCoinsButton, 0, kSingleItemTag);
    addChild(buyCoinsMenu, kChromeZ, kBuyCoinsMenuTag);

    const float labelSize = std::max(1.f, 0.45f * ps.height);
    balanceLabel = table_kit::fontLabel("0", labelSize);
    balanceLabel->setAnchorPoint({1.f, 0.5f});
    balanceLabel->setPosition(0.95f * ps.width, 0.45f * ps.height);
    balancePanel->addChild(balanceLabel, 5);

    coinWinningsLabel = table_kit::buildAwardLabel(this, balancePanel, 0.95f * labelSize, kCoinWinningsZ);
    award.bind(visibleSize, balancePanel, balanceLabel, coinWinningsLabel);
    updateCoinBalance();
}

void LetItRideGameplayScene::loadMenuTopOptions() {
    const table_kit::PayoutsPanel p = table_kit::buildPayoutsPanel(
        this, visibleSize, kTable.payoutsPanel, [this](engine::MenuItem* s) { menuGoShowPayouts(s); },
        [this](engine::MenuItem* s) { menuGoHidePayouts(s); });
    payoutsMenu = p.payoutsMenu;
    payoutsPanel = p.payoutsPanel;
    showPayoutsMenu = p.showPayoutsMenu;
    showPayoutsButton = p.showPayoutsButton;
    if (payoutsMenu) payoutsMenu->setTag(kPayoutsMenuTag);
    if (payoutsPanel) payoutsPanel->setTag(kSingleItemTag);
    if (showPayoutsMenu) showPayoutsMenu->setTag(kShowPayoutsMenuTag);
    if (showPayoutsButton) showPayoutsButton->setTag(kSingleItemTag);
}

void LetItRideGameplayScene::loadMenuPlayButtons() {
    const float w = visibleSize.width, h = visibleSize.height;
    rebetButton =
        table_kit::frameItem(LanguageManager::getString("REBET1"), LanguageManager::getString("REBET2"),
                             [this](engine::MenuItem* s) { menuPlaceBet(s); });
    rebetButton->setAnchorPoint({0.5f, 0.f});
    rebetButton->setPosition(0.85f * w, -0.3f * h);
    rebetButton->setScale(0.8f);
    rebetButton->setEnabled(false);
    rebetButton->setVisible(false);

    dealButton =
        table_kit::frameItem(LanguageManager::getString("DEAL1"), LanguageManager::getString("DEAL2"),
                             [this](engine::MenuItem* s) { menuDealCards(s); });
    dealButton->setAnchorPoint({0.5f, 0.f});
    dealButton->setPosition(0.85f * w, playButtonsYFraction * h);
    dealButton->setScale(0.8f);
    dealButton->setEnabled(false);
    dealButton->setColor(kGreyed);

    playButtonsMenu = engine::Menu::create();
    playButtonsMenu->setPosition(0, 0);
    playButtonsMenu->addItem(rebetButton, kButtonItemZ, kRebetTag);
    playButtonsMenu->addItem(dealButton, kButtonItemZ, kDealTag);
    addChild(playButtonsMenu, kButtonsMenuZ, kPlayButtonsMenuTag);
}

void LetItRideGameplayScene::loadMenuPullBackOrLetItRide() {
    const float w = visibleSize.width, h = visibleSize.height;
    auto onDecision = [this](engine::MenuItem* s) { menuLetItRideOrPullBackTouched(s); };
    letItRideButton = table_kit::frameItem(LanguageManager::getString("LET_IT_RIDE1"),
                                           LanguageManager::getString("LET_IT_RIDE2"), onDecision);
    letItRideButton->setAnchorPoint({1.f, 0.f});
    letItRideButton->setPosition(0.84f * w, -0.3f * h);
    pullButton = table_kit::frameItem(LanguageManager::getString("PULL1"),
                                      LanguageManager::getString("PULL2"), onDecision);
    pullButton->setAnchorPoint({0.f, 0.f});
    pullButton->setPosition(0.85f * w, -0.3f * h);
    decisionMenu = engine::Menu::create();
    decisionMenu->setPosition(0, 0);
    for (engine::MenuItem* b : {letItRideButton, pullButton}) {
        b->setScale(0.8f);
        b->setEnabled(false);
        b->setVisible(false);
    }
    decisionMenu->addItem(letItRideButton, kButtonItemZ, kLetItRideTag);
    decisionMenu->addItem(pullButton, kButtonItemZ, kPullBackTag);
    addChild(decisionMenu, kButtonsMenuZ, kDecisionMenuTag);
}

void LetItRideGameplayScene::loadLabels() {
    const float size = std::max(1.f, 0.5f * areaSize(202).width);
    for (int h = 0; h < 3; ++h)
        for (int d = 0; d < 5; ++d) {
            engine::MenuItem* area = bettingAreas[h][d];
            const engine::Size as = area->getContentSize();
            engine::Label* label = table_kit::fontLabel("$5", size);
            label->setColor(kBlack);
            label->setAnchorPoint({0.5f, 0.5f});
            label->setPosition(-0.2f * as.width, 1.1f * as.height);
            label->setVisible(false);
            area->addChild(label, kBetLabelZ, kBetLabelTag);
            betLabels[h][d] = label;
        }
}

void LetItRideGameplayScene::loadPlayingCards() {
    const Vec2 shoe = table_kit::shoePoint(visibleSize);
    for (int h = 0; h < 3; ++h)
        for (int k = 0; k < 3; ++k) {
            engine::Sprite* card = table_kit::frameSprite(kCardBack);
            card->setPosition(shoe);
            card->setScale(kHandCardScale[static_cast<size_t>(h)]);
            addChild(card, kCardZ, 1000 * (h + 1) + k);
            playerCardSprites[h][k] = card;
        }
    for (int i = 0; i < 2; ++i) {
        engine::Sprite* card = table_kit::frameSprite(kCardBack);
        card->setPosition(shoe);
        card->setScale(kCommunityCardScale);
        addChild(card, kCardZ, kCommunityTagBase + i);
        communityCardSprites[i] = card;
    }
    cardScale = kCardRestScale;
}

// ---------------------------------------------------------------- instructions, sound, back, coins, payouts

void LetItRideGameplayScene::loadMenuInstructions() {
    const table_kit::PullOut p = table_kit::buildPullOut(
        this, visibleSize, kTable.instructions, LanguageManager::getString("LIRM_INSTRUCTIONS1"),
        [this](engine::MenuItem* s) { menuUpdateInstructions(s); });
    instructionsMenu = p.menu;
    instructionsPanel = p.panel;
    instructionsLabel = p.label;
    if (instructionsMenu) instructionsMenu->setTag(kInstructionsMenuTag);
    if (instructionsPanel) instructionsPanel->setTag(kSingleItemTag);
}

void LetItRideGameplayScene::menuUpdateInstructions(engine::MenuItem*) {
    if (!table_kit::turnInstructionsPage(instructionsPage, instructionsPanel, instructionsLabel,
                                         LanguageManager::getString("LIRM_INSTRUCTIONS2")))
        return;
    gameManager->setDescribedLIR(false);
    // Closing the pull-out during a round must not open betting on the dealt hands.
    determineAvailableCoins();
    activateBettingAreas();
}

void LetItRideGameplayScene::menuGoBack(engine::MenuItem*) {
    if (leaving) return;
    plugins::AdMob::cache("video");
    table_kit::playTapSound();
    leaveTable(sceneGameSelection);
}

void LetItRideGameplayScene::menuGoBuyCoins(engine::MenuItem*) {
    if (leaving) return;
    table_kit::playTapSound();
    leaveTable(sceneStore);
}

void LetItRideGameplayScene::leaveTable(int scene) {
    leaving = true;
    // Undealt bets come back, settled returns and an award in flight are credited (and saved).
    roundCoins.leaveTable();
    // Nothing of the round may run on while the fade shows the table.
    cleanup();
    gameManager->runScene(scene);
}

void LetItRideGameplayScene::menuGoToggleSound(engine::MenuItem*) { table_kit::toggleSound(soundOffSprite); }

void LetItRideGameplayScene::menuGoShowPayouts(engine::MenuItem*) {
    table_kit::togglePayouts(payoutsPanel, visibleSize, payoutsShowing);
}

void LetItRideGameplayScene::menuGoHidePayouts(engine::MenuItem*) {
    table_kit::playTapSound();
    hidePayouts();
}

void LetItRideGameplayScene::hidePayouts() {
    table_kit::hidePayouts(payoutsPanel, visibleSize, payoutsShowing);
}

// ---------------------------------------------------------------- balance, count-up, award

void LetItRideGameplayScene::updateCoinBalance() {
    award.showBalance();
    gameManager->saveUserDefaults();
}

void LetItRideGameplayScene::updateString(std::string& text, int64_t value) {
    text = table_kit::balanceText(value);
}

void LetItRideGameplayScene::giveFreeCoins() { startAward(0.5f, false); }

void LetItRideGameplayScene::startAward(float flightDelay, bool afterInterstitial) {
    if (leaving || !award.startTenthGame(flightDelay)) return;
    if (afterInterstitial) plugins::AdMob::cache("video");
}

void LetItRideGameplayScene::animateCoins(float) { award.animateCoins(); }

void LetItRideGameplayScene::removeAnimatedCoin() { award.removeAnimatedCoin(); }

void LetItRideGameplayScene::showCoinWinningsLabelSmall() { award.showCoinWinningsLabelSmall(); }

void LetItRideGameplayScene::awardCoins() { award.awardCoins(); }

void LetItRideGameplayScene::updateCoinBalanceSched(float) { award.updateCoinBalanceSched(); }

void LetItRideGameplayScene::loadMenuShow10Hands() {
    if (tenHandsMenu) return;
    const table_kit::PullOut p = table_kit::buildPullOut(
        this, visibleSize, kTable.tenHandsNotice, LanguageManager::getString("SHOW_10"),
        [this](engine::MenuItem* s) { menuGoHideShow10Hands(s); });
    tenHandsMenu = p.menu;
    tenHandsPanel = p.panel;
    tenHandsLabel = p.label;
    if (tenHandsMenu) tenHandsMenu->setTag(kTenHandsMenuTag);
    if (tenHandsPanel) tenHandsPanel->setTag(kSingleItemTag);
    gameManager->setShow10Hands(false);
}

void LetItRideGameplayScene::menuGoHideShow10Hands(engine::MenuItem*) { table_kit::hidePanel(tenHandsPanel); }

// ---------------------------------------------------------------- plug-in call-backs

void LetItRideGameplayScene::adViewDidDismissScreen(const std::string&) {
    // The award after an interstitial: the table shows none itself, so this pays only for an ad
    // that something else put on screen.
    startAward(0.25f, true);
}

void LetItRideGameplayScene::onScoreSubmitted(const std::string& leaderboard, long score, bool, bool, bool) {
    engine::log("QMLOG LetItRideGameplayScene onScoreSubmitted %s %ld", leaderboard.c_str(), score);
}
void LetItRideGameplayScene::onMyScore(const std::string& leaderboard, int, int, long score) {
    engine::log("QMLOG LetItRideGameplayScene onMyScore %s %ld", leaderboard.c_str(), score);
}
void LetItRideGameplayScene::onMyScoreError(const std::string& leaderboard, int, int, int errorCode,
                                            const std::string&) {
    engine::log("QMLOG LetItRideGameplayScene onMyScoreError %s %d", leaderboard.c_str(), errorCode);
}
void LetItRideGameplayScene::onPlayerCenteredScores(const std::string& leaderboard, int, int,
                                                    const std::string&) {
    engine::log("QMLOG LetItRideGameplayScene onPlayerCenteredScores %s", leaderboard.c_str());
}

// ---------------------------------------------------------------- helpers

engine::MenuItem* LetItRideGameplayScene::areaByTag(int tag) const {
    const int h = tag / 100 - 1, d = tag % 100;
    if (h < 0 || h > 2 || d < 0 || d > 4) return nullptr;
    return bettingAreas[h][d];
}

engine::Size LetItRideGameplayScene::areaSize(int tag) const {
    engine::MenuItem* area = areaByTag(tag);
    return area ? area->getContentSize() : engine::Size{};
}

float LetItRideGameplayScene::chipStep() const { return table_kit::chipStackStep(chipButtons); }

void LetItRideGameplayScene::scheduleStep(void (LetItRideGameplayScene::*fn)(float), const char* key,
                                          float delay) {
    scheduleOnce([this, fn](float dt) { (this->*fn)(dt); }, key, delay);
}

int LetItRideGameplayScene::firstActiveHand() const { return nextActiveHand(-1); }

int LetItRideGameplayScene::nextActiveHand(int after) const {
    for (int h = after + 1; h < 3; ++h)
        if (isActiveHand(h)) return h;
    return 3;
}

void LetItRideGameplayScene::setFaceColor(int hand, engine::Color3B color) {
    for (engine::Sprite* card : playerCardSprites[hand])
        if (engine::Sprite* face = table_kit::cardFace(card)) face->setColor(color);
}
