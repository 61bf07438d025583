#pragma once
// One Asian Stud round as a value: dealt from a shoe at DEAL, then the decisions hand by hand, then
// the settlement. Given the shoe (its seed or its stacked cards), the bets and the decisions, this
// alone gives every card, every hand's points and Bonus code and what every bet returns, with its pay
// steps and achievements; the screen only plays it back. A round saves itself as whole numbers so
// that a round the app did not finish can be finished at the next launch.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "asian_stud/AsianStudRules.h"
#include "shell/OpenRound.h"
#include "shell/Shoe.h"
#include "shell/TableRules.h"

namespace asp {

inline constexpr int kHands = 3;
/// Row of the dealer beside the hands 0..2 in the deal order.
inline constexpr int kDealerRow = 3;

using Decision = shell::PlayDecision;

/// One card as it was dealt: row 0..2 a hand, kDealerRow the dealer; position 0..4.
struct DealtCard {
    int row = 0;
    int position = 0;
    PlayingCard card;
};

/// What a whole round gives back.
struct RoundSettlement {
    std::array<std::optional<HandSettlement>, kHands> hands;  ///< the dealt hands only
    PointsGrade dealer;
    int64_t returnedCoins = 0;  ///< Ante and Play returns of every hand: what the reset credits
    int64_t bonusReturns = 0;   ///< Bonus returns of every hand, credited as each turn begins
    int64_t staked = 0;         ///< every dealt hand's bets
    int64_t largestWin = 0;     ///< the best hand's net (0 when no hand won)
    int64_t averageBet = 0;     ///< bets per dealt hand, Plays included
    int64_t net() const { return returnedCoins + bonusReturns - staked; }
};

class Round : public shell::PlayOrFoldHands<HandBets, kHands> {
  public:
    Round() = default;

    /// DEAL: five times a card to each hand with a dealt Ante (hand 1 first), then one to the dealer.
    /// The Play bets of `bets` are ignored; a hand that is not dealt keeps no bets in the round.
    static Round deal(const std::array<HandBets, kHands>& bets, shell::Shoe& shoe);

    const std::array<PlayingCard, 5>& cards(int hand) const { return cards_[hand]; }
    const std::array<PlayingCard, 5>& dealerCards() const { return dealer_; }
    /// The cards in the order they were drawn.
    std::vector<DealtCard> drawOrder() const;

    /// The grades, known from the deal.
    PointsGrade points(int hand) const { return gradePoints(fiveCards(cards_[hand]).values); }
    PointsGrade dealerPoints() const { return gradePoints(fiveCards(dealer_).values); }
    /// The hand's Bonus, paid when its turn begins.
    BonusSettlement bonus(int hand) const;
    /// The Bonus of `hand` reached the balance; a saved round remembers it so it is paid once.
    void markBonusPaid(int hand);
    bool bonusPaid(int hand) const { return valid(hand) && bonusPaid_[hand]; }

    /// Settles every dealt hand against the dealer; an open hand is settled as folded.
    RoundSettlement settle() const;
    /// A player who stopped playing folds every open hand (it risks no more coins); then the round
    /// is settled.
    RoundSettlement finishWithoutRisk();
    /// What a round cut off now still owes: its settlement's returns and the Bonuses not yet paid.
    int64_t unpaidReturns() const;

    /// The round as whole numbers (bets, decisions, Bonuses paid, the drawn cards).
    std::vector<int32_t> save() const;
    /// A saved round; nullopt when the words are not one this build wrote.
    static std::optional<Round> load(std::span<const int32_t> words);

  private:
    std::array<bool, kHands> bonusPaid_{};
    std::array<std::array<PlayingCard, 5>, kHands> cards_{};
    std::array<PlayingCard, 5> dealer_{};
};

/// Finishes a round saved by Round::save, as the next launch does: the coins it still returns and
/// what it counts.
std::optional<shell::FinishedRound> finishSavedRound(std::span<const int32_t> words);

}  // namespace asp
