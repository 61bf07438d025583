#pragma once
// The six-deck shoe of the Blackjack table. It lasts across rounds and is refilled between rounds
// once it runs low. Each deck keeps the master order and is never reordered: a draw picks a deck
// and an index at random and takes that card out. The card a sneak peek draws waits in a one-card
// slot and is the next card dealt, whoever receives it.
#include <array>
#include <cstdint>
#include <vector>

#include "shell/PlayingCard.h"
#include "shell/Shoe.h"

namespace bj {

class SixDeckShoe {
  public:
    static constexpr int kDecks = 6;
    static constexpr int kDeckCards = 52;
    static constexpr int kCards = kDecks * kDeckCards;
    /// The shoe is refilled between rounds once more than this many cards have left it.
    static constexpr int kReshuffleThreshold = 234;

    /// What a shoe is, to store and rebuild it: each deck as a mask over the master order (bit i is
    /// master card i still in the deck), the count dealt, the waiting card and the stream's state.
    struct State {
        std::array<uint64_t, kDecks> decks{};
        int cardsDealt = 0;
        int waitingCard = -1;  ///< master index of the card in the slot, -1 when none waits
        uint64_t random = 0;
        std::vector<int> stacked;  ///< master indices of the cards dealt before any random draw
        bool operator==(const State&) const = default;
    };

    /// A full shoe drawing on `random`.
    explicit SixDeckShoe(shell::RandomStream random = shell::RandomStream{});
    /// The shoe a State describes (a mask bit past the 52nd card is ignored).
    static SixDeckShoe fromState(const State& state);
    /// A full shoe whose next cards are `top`, in order, before the random draws resume; each is
    /// taken out of the first deck that holds it (a stacked deal, for rounds that must be known).
    static SixDeckShoe stacked(const std::vector<PlayingCard>& top,
                               shell::RandomStream random = shell::RandomStream{});
    State state() const;

    /// The next cards dealt are `top`, in order, after a card already waiting in the slot; each is
    /// taken out of the first deck that holds it, and a card no deck holds any more is left out.
    void stack(const std::vector<PlayingCard>& top);

    /// The next card, drawn into the slot unless a card already waits there; it stays waiting.
    const PlayingCard& peek();
    /// Deals the next card: the one waiting in the slot, else a fresh draw.
    PlayingCard deal();

    /// Six full decks again and no card dealt; a card waiting in the slot keeps waiting.
    void refill();
    /// True once more than the threshold of cards have left the shoe since it was filled.
    bool needsShuffle() const { return cardsDealt_ > kReshuffleThreshold; }

    int cardsDealt() const { return cardsDealt_; }
    bool cardWaiting() const { return nextDrawn_; }
    /// Cards still in the decks (the waiting card is no longer in them).
    int cardsLeft() const;
    /// Cards left in the decks by odds column: aces, 2 to 9, then the ten-value cards.
    std::array<int, 10> oddsColumns() const;
    const std::vector<PlayingCard>& deck(int d) const { return decks_[static_cast<size_t>(d)]; }
    const shell::RandomStream& random() const { return random_; }

  private:
    void fillSlot();
    int deckToDrawFrom(int chosen);

    std::array<std::vector<PlayingCard>, kDecks> decks_;
    int cardsDealt_ = 0;
    PlayingCard next_;
    bool nextDrawn_ = false;
    std::vector<PlayingCard> stacked_;  // dealt from the back
    shell::RandomStream random_;
};

}  // namespace bj
