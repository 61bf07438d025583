#pragma once
// One round of Three Card Poker as a value: dealt from a shoe at DEAL, then the decisions, then the
// settlement. Given the shoe (its seed or its stacked cards), the bets and the decisions, this alone
// gives every card, every hand's code and what every bet returns, with its pay steps and
// achievements; the screen only plays it back. A round saves itself as whole numbers so that a round
// the app did not finish can be finished at the next launch.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "shell/OpenRound.h"
#include "shell/PlayingCard.h"
#include "shell/Shoe.h"
#include "shell/TableRules.h"
#include "three_card_poker/ThreeCardPokerRules.h"

namespace tcp {

inline constexpr int kHands = 3;

using Decision = shell::PlayDecision;

/// What a whole round gives back.
struct RoundSettlement {
    std::array<std::optional<HandSettlement>, kHands> hands;  ///< the dealt hands only
    Grade dealer;
    bool dealerQualifies = false;
    int64_t totalReturned = 0;  ///< every dealt hand's returns: what the balance gets at the reset
    int64_t staked = 0;         ///< every dealt hand's bets
    int64_t net() const { return totalReturned - staked; }
};

class Round : public shell::PlayOrFoldHands<HandBets, kHands> {
  public:
    Round() = default;

    /// Deals from `shoe` as the table does: three times a card to each hand with a dealt ante
    /// (hand 1 first), then one to the dealer. The Play bets of `bets` are ignored.
    static Round deal(const std::array<HandBets, kHands>& bets, shell::Shoe& shoe);

    const std::array<PlayingCard, 3>& cards(int hand) const { return cards_[hand]; }
    const std::array<PlayingCard, 3>& dealerCards() const { return dealer_; }
    ThreeCards threeCards(int hand) const { return shell::cardFaces(cards_[hand]); }
    ThreeCards dealerThreeCards() const { return shell::cardFaces(dealer_); }
    /// The cards in the order they were drawn.
    std::vector<PlayingCard> drawOrder() const;

    /// Settles every dealt hand against the dealer; an open hand is settled as folded.
    RoundSettlement settle() const;
    /// A player who stopped playing folds every open hand (it risks no more coins); then the round
    /// is settled.
    RoundSettlement finishWithoutRisk();

    /// The round as whole numbers (bets, decisions, the drawn cards).
    std::vector<int32_t> save() const;
    /// A saved round; nullopt when the words are not one this build wrote.
    static std::optional<Round> load(std::span<const int32_t> words);

  private:
    std::array<std::array<PlayingCard, 3>, kHands> cards_{};
    std::array<PlayingCard, 3> dealer_{};
};

/// Finishes a round saved by Round::save, as the next launch does: what it pays and counts.
std::optional<shell::FinishedRound> finishSavedRound(std::span<const int32_t> words);

}  // namespace tcp
