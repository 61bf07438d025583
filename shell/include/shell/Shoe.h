#pragma once
// The cards of one round come from a shoe that is a value: its own seeded random stream over its
// own cards, apart from the cosmetic randomness of coin flights and animations. Given the seed and
// the order of draws, every card of a round is known, so a round can be replayed, tested without
// the engine, and finished after the app ends.
#include <cstdint>
#include <vector>

#include "shell/PlayingCard.h"

namespace shell {

/// A seeded random stream (splitmix64) whose output is the same on every platform and compiler.
class RandomStream {
  public:
    explicit RandomStream(uint64_t seed = 0) : state_(seed) {}

    uint64_t next();
    /// Integer in the closed range [lo, hi] (lo when hi < lo), without modulo bias.
    int intRange(int lo, int hi);
    /// Real in the half-open range [lo, hi).
    double realRange(double lo, double hi);

    /// The stream's state: a stream built from it continues exactly where this one stands.
    uint64_t state() const { return state_; }

  private:
    uint64_t state_;
};

/// The cards a round draws from, with the draw the tables share: a uniform index over the cards
/// left, capped at 51 (so in a larger shoe the cards past the 52nd are never drawn directly), and
/// the card taken out.
class Shoe {
  public:
    Shoe() = default;
    Shoe(std::vector<PlayingCard> cards, uint64_t seed) : cards_(std::move(cards)), random_(seed) {}

    /// The 52 cards in the master order, seeded.
    static Shoe standard(uint64_t seed);

    /// Takes a card out; a default card (suit 0) when the shoe is empty.
    PlayingCard draw();
    /// Takes a card out with every card left equally likely, however many the shoe holds (a deck
    /// with a joker); stacked cards still come first.
    PlayingCard drawAny();
    /// The next draws give these cards in order (each taken out of the shoe), before the random
    /// draws resume: a test or a replay fixes the cards of a round this way.
    void stack(std::vector<PlayingCard> next);
    /// Takes out the card at `index` (used by draws with their own index rule); default when out of range.
    PlayingCard take(size_t index);

    size_t size() const { return cards_.size(); }
    bool empty() const { return cards_.empty(); }
    const std::vector<PlayingCard>& cards() const { return cards_; }
    RandomStream& random() { return random_; }
    const RandomStream& random() const { return random_; }

  private:
    /// The next stacked card, or a random one with an index of at most `lastIndex`.
    PlayingCard drawUpTo(size_t lastIndex);

    std::vector<PlayingCard> cards_;
    std::vector<PlayingCard> stacked_;  ///< drawn first, front to back
    RandomStream random_;
};

}  // namespace shell
