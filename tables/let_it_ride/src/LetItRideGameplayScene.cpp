// The table's own nodes: chips, betting areas, buttons, bet labels, cards and the results panel.
#include "let_it_ride/LetItRideGameplayScene.h"

#include <algorithm>

#include "LetItRideConstants.h"
#include "shell/LanguageManager.h"
#include "shell/SceneSupport.h"

using namespace lir3;
using engine::Vec2;

// Assembles the table's screen and keeps its shared helpers: tag lookup, card colouring, delayed
// steps and the results panel. loadTable creates the nodes in an order that lets later ones
// measure earlier ones. The panel waits below the screen, displayResults slides it in with the
// round's net result, and hideResults sends it back. Other steps of the round are chained through
// scheduleStep.
int LetItRideGameplayScene::liveInstances = 0;

LetItRideGameplayScene::LetItRideGameplayScene()
    : LetItRideTable(lir3::tableConstants(), lir3::tableLayout()) {
    // Paired with the decrement in the destructor, so the count follows the scenes alive at the
    // moment.
    ++liveInstances;
}

LetItRideGameplayScene::~LetItRideGameplayScene() { --liveInstances; }

shell::RoundCounters LetItRideGameplayScene::roundCounters() {
    const table_kit::ScreenExtras& extras = lir3::tableConstants().extras;
    return {extras.game, extras.totalWinningsBoard};
}

engine::Scene* LetItRideGameplayScene::createScene() {
    return shell::createSceneWith<LetItRideGameplayScene>();
}

LetItRideGameplayScene* LetItRideGameplayScene::create() {
    return shell::createScreen<LetItRideGameplayScene>();
}

void LetItRideGameplayScene::loadTable() {
    loadResults();
    loadMenuBetting();
    // The areas must exist before loadLabels, which takes its font size from the width of area
    // 202.
    loadMenuBettingAreas();
    loadMenuPullBackOrLetItRide();
    loadLabels();
    loadPlayingCards();
    selectedArea = noBettingArea;
}

void LetItRideGameplayScene::openBetting() {
    // Old bets go before the areas open, except when a deal is queued; in that case clearWagers
    // keeps them.
    clearWagers();
    activateBettingAreas();
    determineAvailableCoins();
}

int LetItRideGameplayScene::getDisplayedCoins() const {
    // The shown balance is 64-bit, so it is clamped before the cast: 3,000,000,000 is reported as
    // 2,147,483,647 instead of wrapping.
    return static_cast<int>(std::clamp<int64_t>(award.shown(), INT32_MIN, INT32_MAX));
}

void LetItRideGameplayScene::loadResults() {
    resultsPanel = screen_kit::frameSprite(kResultsFrame);
    // The same resting place hideResults moves to; with the anchor on the bottom edge, y is the
    // panel's lower side.
    resultsPanel->setPosition(0.5f * visibleSize.width, -0.3f * visibleSize.height);
    resultsPanel->setAnchorPoint({0.5f, 0.f});
    resultsPanel->setScale(0.95f);
    addChild(resultsPanel, kResultsPanelZ, kResultsPanelTag);
    const engine::Size ps = resultsPanel->getContentSize();
    // The text is a placeholder until displayResults sets the real one. The font size is at least
    // 1, even if the panel has no width.
    resultsLabel = screen_kit::fontLabel("500", std::max(1.f, ps.width * 0.17f));
    resultsLabel->setColor(kGold);
    resultsLabel->setAnchorPoint({0.5f, 0.5f});
    resultsLabel->setPosition(0.5f * ps.width, 0.5f * ps.height);
    resultsPanel->addChild(resultsLabel, 5, kResultsLabelTag);
}

void LetItRideGameplayScene::loadLabels() {
    // A hand's three circles stand closer than half a circle's width of text allows: the labels are
    // smaller, so each sits by its own circle.
    const float size = kBetLabelSize * areaSize(202).width;
    for (int h = 0; h < 3; ++h)
        for (int d = 0; d < 5; ++d) addBetLabel(h, slotOfAreaDigit(d), size);
}

// ---------------------------------------------------------------- the round's result

void LetItRideGameplayScene::reportLeaderboardCurrentCoinBalance() {
    plugins::GameService::submitScore("coin_balance", gameManager->getNumberOfCoins());
}

void LetItRideGameplayScene::displayResults() {
    const int64_t net = round.settlement().net;

    resultsLabel->setScale(1.f);
    resultsLabel->setColor(net > 0 ? kWinGreen : kGold);
    std::string text;
    // The number is formatted without its sign, which the next line adds with a space: -25 reads
    // "- 25" in gold, 40 reads "+ 40" in green, and zero is a plain "0".
    updateString(text, net < 0 ? -net : net);
    resultsLabel->setString(net < 0 ? "- " + text : net > 0 ? "+ " + text : "0");
    // A slide still under way is stopped first, or two moves would pull the panel to different
    // places.
    resultsPanel->stopAllActions();
    resultsPanel->runAction(engine::moveTo(0.3, {0.5f * visibleSize.width, 0.01f * visibleSize.height}));
}

void LetItRideGameplayScene::hideResults() {
    resultsPanel->stopAllActions();
    resultsPanel->runAction(engine::moveTo(0.3, {0.5f * visibleSize.width, -0.3f * visibleSize.height}));
}

// ---------------------------------------------------------------- helpers

engine::MenuItem* LetItRideGameplayScene::areaByTag(int tag) const {
    // An unknown tag gives null here, and areaSize turns that into an empty size.
    const auto at = areaAt(tag);
    return at ? areas[at->first][at->second] : nullptr;
}

engine::Size LetItRideGameplayScene::areaSize(int tag) const {
    engine::MenuItem* area = areaByTag(tag);
    return area ? area->getContentSize() : engine::Size{};
}

void LetItRideGameplayScene::colourHand(int hand, engine::Color3B colour) {
    for (engine::Sprite* card : playerCardSprites[hand])
        if (engine::Sprite* face = screen_kit::cardFace(card)) face->setColor(colour);
}

void LetItRideGameplayScene::scheduleStep(void (LetItRideGameplayScene::*fn)(float), const char* key,
                                          float delay) {
    // Wraps the member pointer in a callback that holds a raw this, so the step must not run after
    // the scene is gone.
    scheduleOnce([this, fn](float dt) { (this->*fn)(dt); }, key, delay);
}
