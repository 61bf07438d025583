/*
 * Draws cards from a deck and moves their sprites between the shoe, the table and the take-away
 * point. Movements are engine actions that run after the call returns, with callbacks marking the
 * moment a face should appear. SpacedSteps collects callbacks and delays in order and hands them
 * to a node as one sequence.
 */
#include "table_kit/Cards.h"

#include <algorithm>

#include "engine/Actions.h"
#include "engine/Platform.h"
#include "screen_kit/Fallbacks.h"
#include "shell/GameManager.h"

namespace table_kit {

engine::Vec2 shoePoint(engine::Size visible) {
    return {kShoePosition.x * visible.width, kShoePosition.y * visible.height};
}

engine::Vec2 takeAwayPoint(engine::Size visible) {
    return {kTakeAwayPoint.x * visible.width, kTakeAwayPoint.y * visible.height};
}

// The deck is not shuffled; chance comes from picking a random index and erasing that card, so it
// cannot be drawn twice. With 10 cards left the index runs from 0 to 9. An empty deck gives a
// default card, which callers must be ready for.
PlayingCard drawCard(std::vector<PlayingCard>& deck) {
    if (deck.empty()) {
        engine::log("QMLOG table kit: draw from an empty deck");
        return PlayingCard{};
    }
    const int last = static_cast<int>(std::min<size_t>(deck.size() - 1, 51));
    const int i = std::clamp(engine::Random::intRange(0, last), 0, last);
    PlayingCard card = deck[static_cast<size_t>(i)];
    deck.erase(deck.begin() + i);
    return card;
}

std::vector<PlayingCard> freshDeck() {
    std::vector<PlayingCard> deck;
    deck.reserve(52);
    GameManager* gm = GameManager::sharedGameManager();
    for (int i = 0; i < 52; ++i) deck.push_back(gm->getCardAtIndex(i));
    return deck;
}

// The face callback runs between the two moves, when the card has reached the first point, so it
// travels the second stretch face up.
void dealCard(engine::Node* card, engine::Vec2 first, engine::Vec2 second, std::function<void()> onFace,
              double firstSeconds, double secondSeconds) {
    if (!card) return;
    card->runAction(engine::sequence(engine::callFunc(playDealCardSound), engine::moveTo(firstSeconds, first),
                                     engine::callFunc(std::move(onFace)),
                                     engine::moveTo(secondSeconds, second)));
}

void turnCard(engine::Node* card, engine::Vec2 lift, engine::Vec2 land, std::function<void()> onTurn,
              double stepSeconds) {
    if (!card) return;
    // The card lifts first; the turn callback then starts together with the landing move.
    card->runAction(engine::sequence(
        engine::moveTo(stepSeconds, lift),
        engine::spawn(engine::moveTo(stepSeconds, land), engine::callFunc(std::move(onTurn)))));
}

void takeAwayCard(engine::Node* card, engine::Vec2 to, double seconds) {
    if (card) card->runAction(engine::moveTo(seconds, to));
}

void takeAwayCards(std::span<engine::Sprite* const> cards, engine::Size visible, double seconds) {
    const engine::Vec2 to = takeAwayPoint(visible);
    for (engine::Sprite* card : cards) takeAwayCard(card, to, seconds);
}

void returnCardToShoe(engine::Node* card, engine::Vec2 shoe) {
    if (!card) return;
    // The face is a child of the card back, so removing it leaves the back showing for the next
    // deal.
    card->removeChildByTag(screen_kit::kCardFaceTag, true);
    card->setPosition(shoe);
}

engine::Sprite* cardBackAtShoe(engine::Node* parent, engine::Size visible, float scale, int tag) {
    engine::Sprite* card = screen_kit::frameSprite("lir_gp-card.png");
    card->setPosition(shoePoint(visible));
    card->setScale(scale);
    parent->addChild(card, 0, tag);
    return card;
}

void restAtShoe(std::span<engine::Sprite* const> cards, engine::Size visible, std::optional<float> scale) {
    for (engine::Sprite* card : cards) {
        if (!card) continue;
        // Running moves are stopped first, or they would carry the card away from the shoe again.
        card->stopAllActions();
        if (scale) card->setScale(*scale);
        returnCardToShoe(card, shoePoint(visible));
    }
}

// Each step is followed by a delay. With a spacing of 0.5, two steps run at 0 and 0.5 seconds and
// a closing step added by last runs at 1.0.
SpacedSteps& SpacedSteps::then(std::function<void()> step) {
    steps_.push_back(engine::callFunc(std::move(step)));
    steps_.push_back(engine::delayTime(spacing_));
    return *this;
}

SpacedSteps& SpacedSteps::pause(double seconds) {
    steps_.push_back(engine::delayTime(seconds));
    return *this;
}

SpacedSteps& SpacedSteps::last(std::function<void()> step) {
    steps_.push_back(engine::callFunc(std::move(step)));
    return *this;
}

// The steps are handed over and the list is cleared even when there is no node, so the same object
// can be filled again.
void SpacedSteps::runOn(engine::Node* node) {
    if (node && !steps_.empty()) node->runAction(engine::sequenceOf(std::move(steps_)));
    steps_.clear();
}

void playDealCardSound() { GameManager::sharedGameManager()->playSoundEffect("sound/deal.mp3"); }

void playFlipCardSound() { GameManager::sharedGameManager()->playSoundEffect("sound/flipcard.mp3"); }

}  // namespace table_kit
