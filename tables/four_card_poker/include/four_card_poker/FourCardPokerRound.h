#pragma once
// One round of Four Card Poker as a value: dealt from a shoe at DEAL, then the decisions hand by
// hand, then the settlement. Given the shoe (its seed or its stacked cards), the bets and the
// decisions, this alone gives every card, every hand's best four and what every bet returns, with
// its pay steps and achievements; the screen only plays it back. A round saves itself as whole
// numbers so that a round the app did not finish can be finished at the next launch.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "four_card_poker/FourCardPokerRules.h"
#include "shell/OpenRound.h"
#include "shell/PlayingCard.h"
#include "shell/Shoe.h"

namespace fcp {

/// A decision on a dealt hand: fold, or raise one to three times the ante.
enum class Decision { fold = 0, raise1x = 1, raise2x = 2, raise3x = 3 };
/// The Play a decision stakes for an ante (0 for a fold).
constexpr int64_t raiseAmount(Decision d, int64_t ante) { return static_cast<int64_t>(d) * ante; }

/// Where one card of the deal goes: row 0..2 a hand, kDealerRow the dealer; position 0..4.
struct DealSlot {
    int row = 0;
    int position = 0;
    constexpr bool operator==(const DealSlot&) const = default;
};
/// The deal's order for the dealt hands: five times one card to each dealt hand (hand 0 first),
/// then one to the dealer.
std::vector<DealSlot> dealOrder(const std::array<bool, kHands>& dealt);

/// One round as a value. DEAL draws every card of the round from the shoe at once; the decisions
/// come hand by hand; then the round settles every dealt hand. Given the shoe's seed, the bets and
/// the decisions, every card, every hand's best four and the whole settlement follow.
class Round {
  public:
    Round() = default;
    /// DEAL: the bets as they stand (only hands whose ante is dealt play), every card drawn from
    /// `shoe` in the deal's order, every hand and the dealer evaluated.
    static Round deal(const std::array<HandBets, kHands>& bets, shell::Shoe& shoe);

    bool dealt(int hand) const;
    /// Whether any hand is dealt.
    bool anyDealt() const;
    /// The cards of row 0..2 (a hand) or kDealerRow, in deal order; default cards for an undealt hand.
    const std::array<PlayingCard, kCardsPerHand>& cards(int row) const;
    /// Suits and values of a row, as the evaluator reads them.
    FiveCards fiveCards(int row) const;
    /// The best four of row 0..2 or kDealerRow (a default value for an undealt hand).
    const HandValue& value(int row) const;
    bool dealerQualifies() const { return qualifies_; }
    /// The deal's order of this round.
    std::vector<DealSlot> dealOrder() const;

    /// The hand whose decision is pending, or kHands once every dealt hand has decided.
    int pendingHand() const;
    /// The Play a decision on `hand` would stake.
    int64_t raiseCost(int hand, Decision d) const;
    /// Takes the decision for the pending hand; false (nothing changes) for any other hand.
    bool decide(int hand, Decision d);
    bool folded(int hand) const;
    /// The hand's decision, if it has been taken.
    std::optional<Decision> decision(int hand) const;
    /// Every dealt hand has decided.
    bool decided() const { return pendingHand() == kHands; }

    /// Settles every dealt hand once all have decided; false before. Idempotent.
    bool settle();
    bool settled() const { return settled_; }
    /// A hand's settlement (empty for an undealt hand or before settle()).
    const HandSettlement& settlement(int hand) const;

    /// The bets at DEAL, Plays included as the decisions add them.
    const std::array<HandBets, kHands>& bets() const { return bets_; }
    /// Every hand's returns together: what the round credits.
    int64_t totalReturned() const;
    /// All bets of the round.
    int64_t totalStaked() const;
    /// The round's result for the game's total winnings: returns less every bet.
    int64_t net() const { return totalReturned() - totalStaked(); }
    /// The largest single hand's win (returns less its bets), 0 when none won.
    int64_t largestHandWin() const;
    /// The hand whose settlement adds the round to the total winnings: the last hand with an ante.
    int lastActiveHand() const;

    /// A player who stopped playing folds every open hand (a fold risks no more coins); then the
    /// round is settled. Returns the coins the round gives back.
    int64_t finishWithoutRisk();
    /// The round as whole numbers (bets, decisions, the drawn cards), to be kept with the settings.
    std::vector<int32_t> save() const;
    /// A saved round, evaluated again from its cards; nullopt when the words are not one this build wrote.
    static std::optional<Round> load(std::span<const int32_t> words);

  private:
    /// Every dealt hand's and the dealer's best four, and the dealer's qualification.
    void evaluate();

    std::array<HandBets, kHands> bets_{};
    std::array<bool, kHands> dealt_{};
    std::array<std::array<PlayingCard, kCardsPerHand>, kHands + 1> cards_{};
    std::array<HandValue, kHands + 1> values_{};
    bool qualifies_ = false;
    std::array<std::optional<Decision>, kHands> decisions_{};
    std::array<HandSettlement, kHands> settlements_{};
    bool settled_ = false;
};

/// Finishes a round saved by Round::save, as the next launch does: what it pays and counts, or nullopt
/// for a record it cannot read.
std::optional<shell::FinishedRound> finishSavedRound(std::span<const int32_t> words);

}  // namespace fcp
