/*
 * Runs the part of a table screen that does not depend on the game: top bar, DEAL and REBET, coin
 * balance, free-coin award, and the phases of a round. A derived table supplies the rules through
 * hooks such as prepareDeal, dealRound, roundRecord and onDeal. A round goes from requestDeal
 * through the phases the table enters to settleRound and finishRound, then optionally
 * beginClearing and endClearing. roundCoins holds the stakes and returns on the way, and the open
 * round in gameManager mirrors the cards so that an interrupted round can be finished. Once
 * leaving_ is set, the methods that move the round or coins do nothing.
 */
#include "table_kit/TableScreen.h"

#include <algorithm>
#include <climits>

#include "shell/GameManager.h"
#include "shell/LanguageManager.h"

namespace table_kit {

const char* roundPhaseName(RoundPhase phase) {
    switch (phase) {
        case RoundPhase::betting:
            return "betting";
        case RoundPhase::dealing:
            return "dealing";
        case RoundPhase::deciding:
            return "deciding";
        case RoundPhase::revealing:
            return "revealing";
        case RoundPhase::settling:
            return "settling";
        case RoundPhase::clearing:
            return "clearing";
    }
    // Reached when the value is none of the enumerators; the switch has no default so that a
    // compiler can warn about a phase left out.
    return "betting";
}

// Members are initialised in the order of their declaration, so constants has to be declared
// before award, whose style is worked out from it. The parameter has been moved from by then and
// must not be used for that.
TableScreen::TableScreen(TableConstants tableConstants)
    : constants(std::move(tableConstants)), award(*this, roundCoins, awardStyle(constants)) {}

TableScreen::~TableScreen() {
    // init may have failed before registering, so the listeners are removed only if they were set.
    // Left registered, the plug-ins would call a destroyed screen.
    if (listening_) {
        plugins::AdMob::removeListener(this);
        plugins::Chartboost::removeListener(this);
        plugins::GameService::removeListener(this);
    }
}

bool TableScreen::init() {
    if (!engine::Layer::init()) return false;

    plugins::AdMob::setListener(this);
    plugins::Chartboost::setListener(this);
    plugins::GameService::setListener(this);
    listening_ = true;
    // leaving_ is tested when the coins land, not when the hook is set, so an award that lands
    // after the player has left does not reach onCoinsLanded.
    award.setHooks({[this] {
                        showCoinWinningsLabelSmall();
                        if (!leaving_) onCoinsLanded();
                    },
                    [this] { loadMenuShow10Hands(); }});

    engine::Director& director = engine::Director::instance();
    visibleSize = director.getVisibleSize();
    gameManager = GameManager::sharedGameManager();
    visibleOrigin = director.getVisibleOrigin();
    // Each table visit gets its own stream of shoe seeds, drawn once from the engine's source so a
    // seeded run deals the same rounds; the cosmetic draws that follow do not move the cards.
    const auto high = static_cast<uint64_t>(engine::Random::intRange(0, INT_MAX));
    // Drawn in a statement of its own: inside one expression the order of the two calls would be
    // unspecified, and a seeded run could differ between compilers.
    const auto low = static_cast<uint64_t>(engine::Random::intRange(0, INT_MAX));
    // The shift binds tighter than the or, so high fills the bits above the 31 of low: high 1 and
    // low 5 give 2147483653.
    shoeSeeds_ = shell::RandomStream(high << 31 | low);

    engine::Audio::instance().preloadEffect("sound/MenuSound1.wav");
    engine::Audio::instance().preloadEffect("sound/YesSound2.wav");
    auto& frames = engine::SpriteFrameCache::instance();
    std::vector<std::string> sheets;
    // An atlas that fails to load is left out of the expected sheets, and the table still opens.
    for (const std::string& atlas : constants.atlases)
        if (frames.addSpriteFramesWithFile(atlas)) sheets.push_back(frames.texturePathOf(atlas));
    // The cards and chips appear with the deal and the bets: their sheets are decoded as the table opens.
    setExpectedSheets(std::move(sheets));

    if (const char* name = constants.extras.background)
        if (engine::Sprite* background = constants.extras.backgroundIsFrame ? screen_kit::frameSprite(name)
                                                                            : engine::Sprite::create(name)) {
            const engine::Size s = background->getContentSize();
            background->setPosition(0.5f * visibleSize.width + visibleOrigin.x,
                                    0.5f * visibleSize.height + visibleOrigin.y);
            // Width and height are scaled separately, so the picture fills the screen even if it
            // is stretched: 1000 by 500 on a 500 by 500 screen scales by 0.5 and 1. The test
            // avoids dividing by zero for an empty sprite.
            if (s.width > 0 && s.height > 0)
                background->setScale(visibleSize.width / s.width, visibleSize.height / s.height);
            addChild(background, constants.extras.backgroundZ);
        }

    // The order matters: loadCoinBalance puts its panel beside the back button if there is one,
    // and the play buttons exist before loadTable and openBetting run.
    if (constants.topBar.backButton) loadMenuBack();
    if (constants.topBar.soundToggle) loadMenuSound();
    loadCoinBalance();
    if (constants.playButtons.built) loadMenuPlayButtons();
    loadTable();
    if (constants.topBar.payoutsPanel) loadMenuTopOptions();
    const InstructionsStyle& text = constants.instructionsText;
    if (text.firstPage && text.due && (gameManager->*text.due)()) loadMenuInstructions();
    openBetting();
    // Called directly because no phase has changed yet, and enterPhase ignores a phase that is
    // already current.
    onPhaseChanged();

    schedule([this](float dt) { showBannerAd(dt); }, "showBannerAd", 0.5f);
    return true;
}

// ====================================================================== top bar

void TableScreen::loadMenuBack() {
    const TopBarStyle& bar = constants.topBar;
    backMenu = screen_kit::menuAt(this, bar.z, constants.tags.backMenu);
    backButton = screen_kit::frameItem(bar.backNormal, bar.backPressed,
                                       [this](engine::MenuItem* item) { menuGoBack(item); });
    backButton->setScale(bar.scale);
    backButton->setAnchorPoint({0.f, 1.f});
    backButton->setPosition(bar.left * visibleSize.width, bar.top * visibleSize.height);
    backMenu->addItem(backButton, 0, screen_kit::kItemTag);
}

void TableScreen::loadMenuSound() {
    screen_kit::SoundToggle toggle =
        screen_kit::buildSoundToggle(this, visibleSize, constants.soundToggle,
                                     [this](engine::MenuItem* item) { menuGoToggleSound(item); });
    soundMenu = toggle.menu;
    soundButton = toggle.button;
    soundOffMark = toggle.offMark;
    // Tags are set here because the builder does not receive them; a part it did not create is
    // null and skipped.
    if (soundMenu) soundMenu->setTag(constants.tags.soundMenu);
    if (soundButton) soundButton->setTag(screen_kit::kItemTag);
}

void TableScreen::loadCoinBalance() {
    const TopBarStyle& bar = constants.topBar;
    const float w = visibleSize.width, h = visibleSize.height;
    balancePanel = screen_kit::frameSprite(bar.balanceFrame);
    balancePanel->setAnchorPoint({0.f, 1.f});
    balancePanel->setScale(bar.scale);
    // getContentSize is the unscaled size, so it is multiplied by the bar's scale: an 80 wide
    // button at scale 0.5 takes up 40. Without a back button the panel starts at the bar's left
    // edge.
    const float backWidth = backButton ? bar.scale * backButton->getContentSize().width : 0.f;
    balancePanel->setPosition(bar.left * w + backWidth, bar.top * h);
    addChild(balancePanel, bar.z, constants.tags.balancePanel);
    const engine::Size ps = balancePanel->getContentSize();
    float f = 0.45f * ps.height;
    // Six digits need more room: with a panel 40 high the font is 18, and from 100000 coins it is
    // 16.2. The size is chosen once, when the table opens.
    if (bar.smallerFontForSixDigits && gameManager->getNumberOfCoins() > 99999) f *= 0.9f;
    if (f <= 0) f = 12.f;

    buyCoinsMenu = screen_kit::menuAt(this, bar.z, constants.tags.coinsMenu);
    buyCoinsButton = screen_kit::frameItem(bar.coinsNormal, bar.coinsPressed,
                                           [this](engine::MenuItem* item) { menuGoBuyCoins(item); });
    buyCoinsButton->setScale(bar.scale);
    buyCoinsButton->setAnchorPoint({0.f, 1.f});
    buyCoinsButton->setPosition(balancePanel->getPositionX() + bar.scale * ps.width, bar.top * h);
    buyCoinsMenu->addItem(buyCoinsButton, 0, screen_kit::kItemTag);

    balanceLabel = screen_kit::fontLabel("0", f);
    balanceLabel->setAnchorPoint({1.f, 0.5f});
    // The label is a child of the panel, so it is placed in the panel's unscaled units and scales
    // along with it. Anchored on the right, the number grows to the left.
    balanceLabel->setPosition(0.95f * ps.width, 0.45f * ps.height);
    balancePanel->addChild(balanceLabel, 5, screen_kit::kItemTag);

    coinWinningsLabel =
        screen_kit::buildAwardLabel(this, balancePanel, bar.awardLabelSize * f, bar.awardLabelZ);
    // The award must have its labels before updateCoinBalance, which goes through
    // award.showBalance to write the first figure.
    award.bind(visibleSize, balancePanel, balanceLabel, coinWinningsLabel);
    updateCoinBalance();
}

// Keeps the pointers the builder returns, since the show and hide handlers work on payoutsPanel
// and share the payoutsShowing flag.
void TableScreen::loadMenuTopOptions() {
    screen_kit::PayoutsPanel panel = screen_kit::buildPayoutsPanel(
        this, visibleSize, constants.payoutsPanel,
        [this](engine::MenuItem* item) { menuGoShowPayouts(item); },
        [this](engine::MenuItem* item) { menuGoHidePayouts(item); });
    payoutsMenu = panel.payoutsMenu;
    payoutsPanel = panel.payoutsPanel;
    showPayoutsMenu = panel.showPayoutsMenu;
    showPayoutsButton = panel.showPayoutsButton;
    if (payoutsMenu) payoutsMenu->setTag(constants.tags.payoutsMenu);
    if (payoutsPanel) payoutsPanel->setTag(screen_kit::kItemTag);
    if (showPayoutsMenu) showPayoutsMenu->setTag(constants.tags.showPayoutsMenu);
    if (showPayoutsButton) showPayoutsButton->setTag(screen_kit::kItemTag);
}

void TableScreen::loadMenuInstructions() {
    screen_kit::PullOut pullOut =
        screen_kit::buildPullOut(this, visibleSize, constants.instructions,
                                 LanguageManager::getString(constants.instructionsText.firstPage),
                                 [this](engine::MenuItem* item) { menuUpdateInstructions(item); });
    instructionsMenu = pullOut.menu;
    instructionsPanel = pullOut.panel;
    instructionsLabel = pullOut.label;
    if (instructionsMenu) instructionsMenu->setTag(constants.tags.instructionsMenu);
    if (instructionsPanel) instructionsPanel->setTag(screen_kit::kItemTag);
}

void TableScreen::menuUpdateInstructions(engine::MenuItem*) {
    if (instructionsPage >= 2) return;  // already closing
    const InstructionsStyle& text = constants.instructionsText;
    // Ends here while turnInstructionsPage returns false. Only a true result goes on to clear the
    // due flag and reopen betting.
    if (!screen_kit::turnInstructionsPage(instructionsPage, instructionsPanel, instructionsLabel,
                                          LanguageManager::getString(text.secondPage ? text.secondPage : "")))
        return;
    // setDue is a pointer to a GameManager member function, chosen by the table's constants, so
    // each table can have its own flag. Passing false keeps the instructions from being due on the
    // next visit.
    if (text.setDue) (gameManager->*text.setDue)(false);
    // The instructions may close over a round dealt meanwhile: betting reopens only outside a round.
    if (isRoundInProgress() || leaving_) return;
    openBetting();
}

void TableScreen::menuGoBack(engine::MenuItem*) {
    // The chooser may lead to a screen that shows a video next.
    if (!leaving_) plugins::AdMob::cache("video");
    leaveTo(constants.topBar.backScene);
}

void TableScreen::menuGoBuyCoins(engine::MenuItem*) {
    // A true result from onBuyCoins means the table has dealt with the tap itself, and the screen
    // is not left.
    if (!leaving_ && onBuyCoins()) return;
    leaveTo(constants.topBar.coinsScene);
}

void TableScreen::leaveTo(int scene) {
    // A second tap during the fade ends here, so the table is not settled twice and no second
    // scene is started.
    if (leaving_) return;
    screen_kit::playTapSound();
    // The coins are settled and saved before the next scene is started, so that scene finds the
    // final balance.
    leaveTable();
    gameManager->runScene(scene);
}

void TableScreen::leaveTable() {
    if (leaving_) return;
    // Set before anything else, so that whatever the steps below trigger already sees the table as
    // left and starts no new deal, award or phase.
    leaving_ = true;
    // A round dealt and not settled is finished as the next launch would finish it (the decisions
    // that risk nothing, counted as played), and its returns held to be paid with the rest.
    if (gameManager->getOpenRound().isOpen()) roundCoins.holdReturns(gameManager->finishOpenRound());
    // Undealt bets come back, a settled round and an award in flight are credited (its average bet
    // cleared with it), and all of it is saved.
    roundCoins.leaveTable();
    // Nothing of the round may go on while the fade runs.
    cleanup();
}

void TableScreen::menuGoToggleSound(engine::MenuItem*) { screen_kit::toggleSound(soundOffMark); }

void TableScreen::menuGoShowPayouts(engine::MenuItem*) {
    screen_kit::togglePayouts(payoutsPanel, visibleSize, payoutsShowing);
}

void TableScreen::menuGoHidePayouts(engine::MenuItem*) {
    screen_kit::playTapSound();
    hidePayouts();
}

void TableScreen::hidePayouts() { screen_kit::hidePayouts(payoutsPanel, visibleSize, payoutsShowing); }

// Moves a button vertically over 0.3 seconds and keeps its x. yFraction is a share of the screen
// height: 0.1 on a 320 high screen is 32. A null button is ignored, which covers tables built
// without play buttons.
void TableScreen::slideButton(engine::Node* button, float yFraction) {
    if (!button) return;
    engine::ActionPtr move = engine::moveTo(0.3, {button->getPositionX(), yFraction * visibleSize.height});
    // DEAL is enabled only on screen: the rule runs again once it has arrived.
    if (button == dealButton)
        move = engine::sequence(std::move(move), engine::callFunc([this] {
                                    if (!leaving_) determineAvailablePlayButtons();
                                }));
    button->runAction(std::move(move));
}

// The job is scheduled to repeat every half second; removing it on the first tick makes it run
// once.
void TableScreen::showBannerAd(float) { unschedule("showBannerAd"); }

// ====================================================================== DEAL and REBET

void TableScreen::loadMenuPlayButtons() {
    const PlayButtonsStyle& style = constants.playButtons;
    const float w = visibleSize.width, h = visibleSize.height;
    playButtonsMenu = screen_kit::menuAt(this, style.menuZ, style.menuTag);
    // The state is checked again at the tap, because a round may have started or the offer may
    // have lapsed while the button was still enabled.
    rebetButton = screen_kit::frameItem(LanguageManager::getString("REBET1"),
                                        LanguageManager::getString("REBET2"), [this](engine::MenuItem*) {
                                            if (isRebetOffered() && !isRoundInProgress() && !leaving_)
                                                onRebet();
                                        });
    dealButton =
        screen_kit::frameItem(LanguageManager::getString("DEAL1"), LanguageManager::getString("DEAL2"),
                              [this](engine::MenuItem* item) { menuDealCards(item); });
    for (engine::MenuItem* b : {rebetButton, dealButton}) {
        b->setScale(style.scale);
        b->setAnchorPoint({0.5f, 0.f});
        b->setEnabled(false);
    }
    // REBET starts hidden at hiddenY and DEAL starts in view but greyed, until
    // determineAvailablePlayButtons finds that canDeal holds.
    rebetButton->setVisible(false);
    rebetButton->setPosition(style.x * w, style.hiddenY * h);
    dealButton->setColor(screen_kit::kGreyedButton);
    dealButton->setPosition(style.x * w, style.shownY * h);
    playButtonsMenu->addItem(rebetButton, style.buttonZ, style.rebetTag);
    playButtonsMenu->addItem(dealButton, style.buttonZ, style.dealTag);
}

void TableScreen::menuDealCards(engine::MenuItem*) {
    // The enabled state stands for the last answer of canDeal, so a tap that reaches a disabled
    // button starts nothing.
    if (dealButton && dealButton->isEnabled()) requestDeal();
}

void TableScreen::determineAvailablePlayButtons() {
    // A null dealButton means the table was built without play buttons; REBET is created in the
    // same method, so this one test covers both.
    if (!dealButton) return;
    // DEAL waits for the last round's cards to leave, and stays off during a round.
    const bool enabled = canDeal();
    dealButton->setEnabled(enabled);
    dealButton->setColor(enabled ? screen_kit::kWhite : screen_kit::kGreyedButton);
}

void TableScreen::displayDealButton(float) {
    dealButton->setVisible(true);
    slideButton(dealButton, constants.playButtons.shownY);
}

void TableScreen::hideRebetButton(float) { slideButton(rebetButton, constants.playButtons.hiddenY); }

// Clears both buttons away as a round starts. REBET jumps to its hidden place while DEAL slides
// there, and both are disabled first so that no tap counts during the move.
void TableScreen::hidePlayButtonsForDeal() {
    if (!dealButton) return;
    dealButton->setEnabled(false);
    dealButton->setColor(screen_kit::kGreyedButton);
    rebetButton->setEnabled(false);
    rebetButton->setColor(screen_kit::kGreyedButton);
    // Without this a slide begun by offerRebet would go on and carry REBET back into view after it
    // has been repositioned.
    rebetButton->stopAllActions();
    rebetButton->setPosition(constants.playButtons.x * visibleSize.width,
                             constants.playButtons.hiddenY * visibleSize.height);
    slideButton(dealButton, constants.playButtons.hiddenY);
}

// The two cases are not mirror images. An offer brings up REBET and does not touch DEAL; no offer
// brings up DEAL, still disabled, and does not move REBET, which withdrawRebet does.
void TableScreen::offerRebet(bool offered) {
    if (!dealButton) return;
    if (offered) {
        rebetButton->stopAllActions();
        slideButton(rebetButton, constants.playButtons.shownY);
        rebetButton->setVisible(true);
        rebetButton->setColor(screen_kit::kWhite);
        rebetButton->setEnabled(true);
        return;
    }
    slideButton(dealButton, constants.playButtons.shownY);
    dealButton->setVisible(true);
    // DEAL stays off while it slides in. The callback at the end of slideButton enables it if
    // canDeal allows.
    dealButton->setEnabled(false);
    dealButton->setColor(screen_kit::kGreyedButton);
}

void TableScreen::withdrawRebet() {
    if (!isRebetOffered()) return;
    slideButton(rebetButton, constants.playButtons.hiddenY);
    rebetButton->setEnabled(false);
    // REBET needs 0.3 seconds to slide out, so DEAL follows after 0.35 and the two do not cross.
    // With its own slide DEAL arrives, and can be enabled, about 0.65 seconds after the call.
    scheduleOnce([this](float dt) { displayDealButton(dt); }, "displayDealButton", 0.35f);
    dealButton->setEnabled(false);
    dealButton->setColor(screen_kit::kGreyedButton);
}

void TableScreen::showInterAd(float) { unschedule("showInterAd"); }

// ====================================================================== balance and award

void TableScreen::updateCoinBalance() {
    // While an award counts up, the label shows the count, not the balance.
    if (!award.countingUp()) award.showBalance();
    // Some tables save each time the balance is refreshed; the flag in the constants decides.
    if (constants.extras.saveWithBalance) gameManager->saveUserDefaults();
}

void TableScreen::giveFreeCoins(double flightDelay, std::function<void()> cacheAd) {
    // startTenthGame has the last word: if it refuses, nothing is awarded and no new ad is cached.
    if (leaving_ || !award.startTenthGame(static_cast<float>(flightDelay))) return;
    if (cacheAd) cacheAd();
}

void TableScreen::animateCoins(float) { award.animateCoins(); }
void TableScreen::removeAnimatedCoin() { award.removeAnimatedCoin(); }
void TableScreen::showCoinWinningsLabelSmall() { award.showCoinWinningsLabelSmall(); }
void TableScreen::awardCoins() { award.awardCoins(); }
void TableScreen::updateCoinBalanceSched(float) { award.updateCoinBalanceSched(); }

void TableScreen::loadMenuShow10Hands() {
    screen_kit::PullOut notice = screen_kit::buildPullOut(
        this, visibleSize, constants.tenHandsNotice, LanguageManager::getString("SHOW_10"),
        [this](engine::MenuItem* item) { menuGoHideShow10Hands(item); });
    tenHandsMenu = notice.menu;
    tenHandsPanel = notice.panel;
    tenHandsLabel = notice.label;
    if (tenHandsMenu) tenHandsMenu->setTag(constants.tags.tenHandsMenu);
    if (tenHandsPanel) tenHandsPanel->setTag(screen_kit::kItemTag);
    // Cleared as soon as the notice is built, not when it is closed, so leaving the table with the
    // notice open still counts as having seen it.
    gameManager->setShow10Hands(false);
}

void TableScreen::menuGoHideShow10Hands(engine::MenuItem*) { screen_kit::hidePanel(tenHandsPanel); }

// ====================================================================== the round phase

bool TableScreen::isRoundInProgress() const {
    return phase_ == RoundPhase::dealing || phase_ == RoundPhase::deciding ||
           phase_ == RoundPhase::revealing || phase_ == RoundPhase::settling;
}

// Both tests on the bets are needed: undealtStakes shows that coins were taken for this round,
// while hasDealtBet is the table's own view of its bets.
bool TableScreen::canDeal() const {
    // While REBET is on offer DEAL is parked off screen, and the bets it shows are last round's.
    return phase_ == RoundPhase::betting && !dealQueued_ && !leaving_ && !isRebetOffered() &&
           roundCoins.undealtStakes() > 0 && hasDealtBet() && isDealButtonOnScreen();
}

bool TableScreen::isDealButtonOnScreen() const {
    // A table without a DEAL button starts its deals another way, so the position cannot hold it
    // back.
    if (!dealButton) return true;
    const engine::Size s = dealButton->getContentSize();
    const engine::Vec2 a = dealButton->convertToWorldSpace({0, 0});
    const engine::Vec2 b = dealButton->convertToWorldSpace({s.width, s.height});
    const float slack = 1.f;  // a pixel of rounding at the frame's edge
    // The smaller and larger of the two corners are taken, so the test does not depend on which
    // one ends up left or lower. A left edge at -0.5 passes, one at -2 does not.
    return std::min(a.x, b.x) >= -slack && std::min(a.y, b.y) >= -slack &&
           std::max(a.x, b.x) <= visibleSize.width + slack &&
           std::max(a.y, b.y) <= visibleSize.height + slack;
}

shell::Shoe TableScreen::nextShoe() {
    // The seed is drawn even when a stacked order is used, so the rounds after it get the same
    // seeds either way.
    shell::Shoe shoe = makeShoe(shoeSeeds_.next());
    if (!stacked_.empty()) shoe.stack(std::move(stacked_));
    // A vector that has been moved from has no guaranteed content; clearing it makes sure the
    // stacked cards serve one shoe.
    stacked_.clear();
    return shoe;
}

// Returns true only if a round was dealt by this call. During clearing it returns false but
// remembers the request, and endClearing deals then.
bool TableScreen::requestDeal() {
    if (leaving_ || isRoundInProgress()) return false;
    if (phase_ == RoundPhase::clearing) {
        dealAfterClearing_ = true;
        return false;
    }
    dealQueued_ = false;
    // No deal without coins staked this round: last round's bets on the table are not a stake.
    if (!prepareDeal() || roundCoins.undealtStakes() <= 0) {
        // The phase has not changed, but the table may have altered its bets in prepareDeal, so it
        // gets the chance to refresh its display.
        onPhaseChanged();
        return false;
    }
    shell::Shoe shoe = nextShoe();
    // All cards are settled here, before any animation; onDeal at the end is where the table
    // starts to show them.
    std::vector<int32_t> record = dealRound(shoe);
    phase_ = RoundPhase::dealing;
    gameManager->setNumberOfGamesPlayed(gameManager->getNumberOfGamesPlayed() + 1);
    // The record is set before commitStakes because that call does the save; the other way round,
    // the saved state would have the stakes spent and no round to finish.
    gameManager->setOpenRound({constants.scene, std::move(record)});
    // The stakes belong to the round now, saved with the round itself and the games played: ending
    // the app after seeing the cards does not give them back, and the next launch finishes the round.
    roundCoins.commitStakes();
    hidePlayButtonsForDeal();
    onPhaseChanged();
    onDeal();
    return true;
}

void TableScreen::enterPhase(RoundPhase phase) {
    // Entering the current phase again does nothing, so onPhaseChanged runs from here once per
    // change and not on repeated calls.
    if (leaving_ || phase_ == phase) return;
    phase_ = phase;
    onPhaseChanged();
}

void TableScreen::recordRound(bool save) {
    // Settling is excluded because settleRound has already cleared the open round. Writing a
    // record again would bring back a round that has been counted, and the next launch would
    // finish it once more.
    if (leaving_ || !isRoundInProgress() || phase_ == RoundPhase::settling) return;
    gameManager->setOpenRound({constants.scene, roundRecord()});
    // With save false the record waits in memory for the next save, which suits a change that
    // another save follows shortly.
    if (save) gameManager->saveUserDefaults();
}

void TableScreen::settleRound(int64_t returns) {
    if (leaving_) return;
    // The rules decided the round: it is counted now, as a launch would count its record, so that
    // an app ended during the pay animations keeps its statistics. One save holds them with the
    // returns and drops the open round, so the round is paid and counted exactly once.
    if (const shell::RoundFinisher finish = shell::roundFinisher(constants.scene))
        if (const std::optional<shell::FinishedRound> finished = finish(roundRecord()))
            gameManager->countFinishedRound(*finished, statisticsCounters());
    gameManager->clearOpenRound();
    roundCoins.holdReturns(returns);
    // Comes last, so that onPhaseChanged finds the round closed and its returns already held.
    enterPhase(RoundPhase::settling);
}

// Ends a settled round: starts the free-coin award if one is due, lets the table add its own
// records, credits the returns and reopens betting. beforeCredit may be empty.
void TableScreen::finishRound(const std::function<void()>& beforeCredit) {
    if (leaving_) return;
    if (constants.extras.tenthGameAward && screen_kit::freeCoinsDue(gameManager->getNumberOfGamesPlayed()))
        giveFreeCoins(constants.extras.awardFlightDelay, nullptr);
    if (beforeCredit) beforeCredit();
    // Credits the round's returns and saves everything, what beforeCredit recorded included.
    const bool returns = roundCoins.heldReturns() > 0;
    roundCoins.creditRound();
    // creditRound saves nothing when there is nothing to pay, so after a losing round the save
    // happens here. With returns of 50 it has saved already, and a second save is spared.
    if (!returns) gameManager->saveUserDefaults();
    updateCoinBalance();
    enterPhase(RoundPhase::betting);
}

void TableScreen::beginClearing() {
    // Cards may be cleared away only between rounds; a call during one is ignored.
    if (leaving_ || isRoundInProgress()) return;
    enterPhase(RoundPhase::clearing);
}

void TableScreen::endClearing() {
    if (phase_ != RoundPhase::clearing) return;
    // The phase has to be betting before requestDeal runs, or the request would be put off once
    // more.
    enterPhase(RoundPhase::betting);
    if (dealAfterClearing_) {
        // Reset before the deal, so that one remembered tap gives one deal.
        dealAfterClearing_ = false;
        requestDeal();
    }
}

// ====================================================================== plug-in call-backs

void TableScreen::onVideoClosed(bool chartboost) {
    if (chartboost)
        giveFreeCoins(0.25, [] { plugins::Chartboost::cache(plugins::Chartboost::kLocationDefault); });
    else
        giveFreeCoins(0.25, [] { plugins::AdMob::cache("video"); });
}

void TableScreen::adViewDidDismissScreen(const std::string&) { onVideoClosed(false); }

bool TableScreen::onChartboostShouldDisplay(const std::string& location) {
    engine::log("QMLOG %s display: %s", typeName(), location.c_str());
    // True lets the ad be displayed; nothing here holds one back, not even a running round.
    return true;
}

void TableScreen::onChartboostDisplay(const std::string& location) {
    engine::log("QMLOG %s on display: %s", typeName(), location.c_str());
}

void TableScreen::onChartboostDismiss(const std::string& location) {
    engine::log("QMLOG %s on dismiss: %s", typeName(), location.c_str());
}

void TableScreen::onChartboostClose(const std::string& location) {
    // The award hangs on the close call-back. The dismiss and reward call-backs only log, so one
    // video does not pay more than once when several of them arrive.
    onVideoClosed(true);
    engine::log("QMLOG %s on close: %s", typeName(), location.c_str());
}

void TableScreen::onChartboostClick(const std::string& location) {
    engine::log("QMLOG %s on click: %s", typeName(), location.c_str());
}

void TableScreen::onChartboostReward(const std::string& location, int) {
    engine::log("QMLOG %s on reward: %s", typeName(), location.c_str());
}

void TableScreen::onChartboostFailedToLoad(const std::string& location, int) {
    engine::log("QMLOG %s on failed to load: %s", typeName(), location.c_str());
}

void TableScreen::onChartboostFailToRecordClick(const std::string& location, int) {
    engine::log("QMLOG %s on failed to record click: %s", typeName(), location.c_str());
}

void TableScreen::onChartboostConfirmation() { engine::log("QMLOG %s on confirmation", typeName()); }

void TableScreen::onChartboostCompleteStore() { engine::log("QMLOG %s on complete store", typeName()); }

// The score call-backs from here on only write to the log; none of them touches the round or the
// coins.
void TableScreen::onScoreSubmitted(const std::string&, long score, bool, bool, bool) {
    engine::log("QMLOG onScoreSubmitted %ld", score);
}

void TableScreen::onMyScore(const std::string&, int, int, long score) {
    engine::log("QMLOG onMyScore %ld", score);
}

void TableScreen::onMyScoreError(const std::string&, int, int, int errorCode, const std::string&) {
    engine::log("QMLOG onMyScoreError %d", errorCode);
}

void TableScreen::onPlayerCenteredScores(const std::string&, int, int, const std::string&) {
    engine::log("QMLOG onPlayerCenteredScores");
}

}  // namespace table_kit
