#pragma once
// One Asian Stud round as a value. DEAL draws every card from the shoe passed in and grades every
// hand; the decisions come in hand by hand; the last one settles the round. The seed, the bets and
// the decisions give the whole round again, so the screen only plays it back and a round cut off by
// the end of the app can be finished from its record.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "asian_stud/AsianStudRules.h"
#include "shell/Shoe.h"

namespace asp {

inline constexpr int kHands = 3;
/// Row of the dealer beside the hands 0..2 in the deal order.
inline constexpr int kDealerRow = 3;

enum class Decision { pending, play, fold };

/// One card as it was dealt: row 0..2 a hand, kDealerRow the dealer; position 0..4.
struct DealtCard {
    int row = 0;
    int position = 0;
    PlayingCard card;
};

/// A hand of the round.
struct HandRound {
    bool dealt = false;
    HandBets bets;  ///< the Play is set when the hand plays
    std::array<PlayingCard, 5> cards;
    PointsGrade points;
    BonusSettlement bonus;  ///< graded at the deal, paid when the hand's turn begins
    Decision decision = Decision::pending;
};

/// The round's outcome once every dealt hand has decided.
struct RoundSettlement {
    std::array<std::optional<HandSettlement>, kHands> hands;  ///< nullopt for a hand not dealt
    int64_t returnedCoins = 0;  ///< Ante and Play returns of all hands, credited at the reset
    int64_t bonusReturns = 0;   ///< Bonus returns of all hands, credited as each turn begins
    int64_t net = 0;            ///< all returns less all bets (the game's total winnings)
    int64_t largestWin = 0;     ///< the best hand's net (0 when no hand won)
    int64_t averageBet = 0;     ///< bets per dealt hand, Plays included
};

class Round {
  public:
    Round() = default;

    /// DEAL: five rounds of one card to each dealt hand from hand 0 and one to the dealer. Bets of
    /// hands whose Ante is not dealt are left out of the round.
    static Round deal(const std::array<HandBets, kHands>& bets, shell::Shoe& shoe);
    /// The round dealt from a fresh shoe of `seed` with `decisions` applied in hand order.
    static Round replay(uint64_t seed, const std::array<HandBets, kHands>& bets,
                        const std::array<Decision, kHands>& decisions);

    /// True once dealt (a default round holds no cards).
    bool dealtAny() const { return !dealOrder_.empty(); }
    /// Every card in the order it was drawn.
    const std::vector<DealtCard>& dealOrder() const { return dealOrder_; }
    const HandRound& hand(int h) const { return hands_[static_cast<std::size_t>(h)]; }
    const std::array<PlayingCard, 5>& dealerCards() const { return dealerCards_; }
    const PointsGrade& dealerPoints() const { return dealerPoints_; }
    /// The first and last dealt hand (-1 when none).
    int firstDealtHand() const;
    int lastDealtHand() const;

    /// The dealt hand whose decision comes next; nullopt once every dealt hand has decided.
    std::optional<int> pendingHand() const;
    /// Takes the decision of `hand`, which must be the pending hand; the last decision settles.
    bool decide(int hand, Decision decision);
    bool settled() const { return settlement_.has_value(); }
    /// The settlement; valid only when settled().
    const RoundSettlement& settlement() const { return *settlement_; }
    std::array<Decision, kHands> decisions() const;

  private:
    void settle();

    std::array<HandRound, kHands> hands_;
    std::array<PlayingCard, 5> dealerCards_;
    PointsGrade dealerPoints_;
    std::vector<DealtCard> dealOrder_;
    std::optional<RoundSettlement> settlement_;
};

}  // namespace asp
