#pragma once
// Card sprites: the flight from the shoe, the face, the turn, the take-away and the return to the shoe.
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/Actions.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/Types.h"
#include "screen_kit/CardFace.h"
#include "shell/PlayingCard.h"

namespace table_kit {

/// The shoe position off the top-right of the screen, fractions of the visible size.
inline constexpr engine::Vec2 kShoePosition{1.15f, 1.2f};
/// Where cleared cards leave, fractions of the visible size.
inline constexpr engine::Vec2 kTakeAwayPoint{0.3f, 1.2f};

/// The shoe and the take-away point on a screen of `visible` size.
engine::Vec2 shoePoint(engine::Size visible);
engine::Vec2 takeAwayPoint(engine::Size visible);

/// Draws one card without replacement: the engine's random integer in [0, size - 1] (at most 51),
/// copied and erased. An empty deck gives the default card and a log line.
PlayingCard drawCard(std::vector<PlayingCard>& deck);
/// The 52 master cards in order (GameManager::getCardAtIndex 0..51).
std::vector<PlayingCard> freshDeck();

/// Deals a card: the deal sound, a move of `firstSeconds` to `first`, `onFace` (the table's
/// showFaceCard_... step, which puts the face on), then a move of `secondSeconds` to `second`.
void dealCard(engine::Node* card, engine::Vec2 first, engine::Vec2 second, std::function<void()> onFace,
              double firstSeconds = 0.35, double secondSeconds = 0.05);
/// The faces of a hand's cards take `colour`; nothing while its first card has no face yet.
template <class Cards>
void colourFaces(const Cards& cards, engine::Color3B colour) {
    if (!screen_kit::cardFace(cards[0])) return;
    for (engine::Sprite* card : cards)
        if (engine::Sprite* face = screen_kit::cardFace(card)) face->setColor(colour);
}
/// Turns a face-down card: a move of `stepSeconds` to `lift`, then together a move of `stepSeconds`
/// to `land` and `onTurn` (the table's revealCard step).
void turnCard(engine::Node* card, engine::Vec2 lift, engine::Vec2 land, std::function<void()> onTurn,
              double stepSeconds = 0.08);
/// Moves a card off the table in `seconds` (0.25 s player cards, 0.2 s dealer cards).
void takeAwayCard(engine::Node* card, engine::Vec2 to, double seconds);
/// Moves each card of a hand to the take-away point in `seconds`.
void takeAwayCards(std::span<engine::Sprite* const> cards, engine::Size visible, double seconds);
/// Removes the face (with clean-up) and puts the card back at the shoe at once.
void returnCardToShoe(engine::Node* card, engine::Vec2 shoe);

/// A card back ("lir_gp-card.png") waiting at the shoe at `scale`, added to `parent` at z 0 with `tag`.
engine::Sprite* cardBackAtShoe(engine::Node* parent, engine::Size visible, float scale, int tag);
/// Each card stops, loses its face and waits at the shoe again; at `scale` when one is given.
void restAtShoe(std::span<engine::Sprite* const> cards, engine::Size visible,
                std::optional<float> scale = {});

/// Calls, each followed by the same delay, run as one sequence on a node: the deal of a round's
/// cards, their take-away, the steps of a settlement.
class SpacedSteps {
  public:
    explicit SpacedSteps(double spacing) : spacing_(spacing) {}
    /// A call, then the spacing.
    SpacedSteps& then(std::function<void()> step);
    /// A pause of `seconds` more.
    SpacedSteps& pause(double seconds);
    /// A last call, without the spacing after it.
    SpacedSteps& last(std::function<void()> step);
    void runOn(engine::Node* node);

  private:
    double spacing_;
    std::vector<engine::ActionPtr> steps_;
};

/// "sound/deal.mp3" and "sound/flipcard.mp3" (sound switch permitting).
void playDealCardSound();
void playFlipCardSound();

}  // namespace table_kit
