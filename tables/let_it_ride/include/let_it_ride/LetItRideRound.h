#pragma once
// A Let It Ride round as a value. Every card is drawn from the shoe at DEAL; the decisions come in
// one at a time; once the last one is made the round is settled with its pay steps, achievements
// and statistics. The scenes play the round back with their timing and never grade a hand. The
// three-hand and the one-hand table share this round; what differs between them is data.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "let_it_ride/LetItRideRules.h"
#include "shell/OpenRound.h"
#include "shell/PlayingCard.h"
#include "shell/Shoe.h"

namespace lir {

inline constexpr int kMaxHands = 3;
/// Slots of a hand's bets: 0..2 the main circles (slot 0 is never pulled back), 3 Bonus, 4 3 Card Bonus.
inline constexpr int kBonusSlot = 3;
inline constexpr int kThreeCardSlot = 4;
/// Each hand decides twice: before the first and before the second community card turns.
inline constexpr int kDecisionRounds = 2;

inline constexpr std::array<std::string_view, kHandRankCount> kNoAchievements{};

/// How the largest-single-win record counts a round.
enum class WinRecord {
    bestHandNet,  ///< the best hand's return less its stakes
    wholeReturn,  ///< everything the round returns, stakes included
};

/// What one table's round does differently. Each table declares one of these; the round has no
/// branch on which table it is.
struct RoundVariant {
    int hands = kMaxHands;
    /// A hand takes part (gets cards, decisions, settlement) when its main bet is above this.
    int64_t minDealtMainBet = kMinActiveMainBet;
    /// The community card c is dealt after this round of player cards (0, 1 or 2).
    std::array<int, 2> communityAfterRound{0, 1};
    /// Pay-step delays held before the first payout of a round whose 5-card hand wins, by code,
    /// when that payout is a side bet or circle 0 (the winning-hand title plays meanwhile).
    std::array<int, kHandRankCount> sideBetWinDelays{};
    std::array<int, kHandRankCount> circleWinDelays{};
    /// Pay-step delays after a lost circle's take-away (0: the lost circles leave together).
    int lostCircleDelays = 1;
    const std::array<std::string_view, kHandRankCount>* mainAchievements = &kNoAchievements;
    const std::array<std::string_view, kHandRankCount>* threeCardAchievements = &kNoAchievements;
    /// The round passes its average bet per hand to the tenth-game award.
    bool recordsAverageBet = true;
    WinRecord winRecord = WinRecord::bestHandNet;
};

/// The three-hand table: hands dealt in three rounds with a community card after the first two.
inline constexpr RoundVariant kThreeHandRound{
    .mainAchievements = &kMainAchievements,
    .threeCardAchievements = &kThreeCardAchievements,
};

/// The one-hand table: three player cards, then the two dealer cards; the payouts wait for the
/// winning-hand title; no achievements, no average bet, the record is the round's whole return.
inline constexpr RoundVariant kOneHandRound{
    .hands = 1,
    .minDealtMainBet = 0,
    .communityAfterRound = {2, 2},
    // The circle run is one longer: circle 0 pays a step after where a side bet would.
    .sideBetWinDelays = {0, 5, 7, 10, 8, 8, 8, 10, 8, 8},
    .circleWinDelays = {0, 6, 8, 11, 9, 9, 9, 11, 9, 9},
    .lostCircleDelays = 0,
    .mainAchievements = &kNoAchievements,
    .threeCardAchievements = &kNoAchievements,
    .recordsAverageBet = false,
    .winRecord = WinRecord::wholeReturn,
};

/// What a hand stakes at DEAL.
struct HandStake {
    int64_t mainBet = 0;  ///< on each of the three circles
    bool bonus = false;
    int64_t threeCardBonus = 0;
    constexpr bool operator==(const HandStake&) const = default;
};
using RoundStakes = std::array<HandStake, kMaxHands>;

enum class Decision : uint8_t { letItRide, pullBack };

/// One card of the deal, in the order the cards are dealt: a player card (hand, card) or a
/// community card (hand = -1, card 0 or 1).
struct DealtCard {
    int hand = -1;
    int card = 0;
    PlayingCard value;
};

/// A step of a hand's settlement as the table shows it: pay a bet's win or take a lost bet's chips,
/// with the pay-step delays (0.35 s each at both tables) before and after it.
struct PayStep {
    bool pays = false;
    int slot = 0;  ///< 0..2 circles, kBonusSlot, kThreeCardSlot
    int delaysBefore = 0;
    int delaysAfter = 1;
    constexpr bool operator==(const PayStep&) const = default;
};

/// A PULL BACK: the slot taken back and the coins it returns (0 when nothing could be pulled).
struct PullBack {
    std::optional<int> slot;
    int64_t coins = 0;
};

/// One settled hand.
struct SettledHand {
    bool dealt = false;
    HandSettlement amounts;
    std::vector<PayStep> steps;
    /// Achievements the hand unlocks when it is settled.
    std::vector<std::string_view> achievements;
};

/// The whole round's settlement.
struct RoundSettlement {
    std::array<SettledHand, kMaxHands> hands{};
    int64_t totalReturned = 0;  ///< what the round gives back
    /// Returns less every stake still on the table (pulled circles excluded): the game's total winnings.
    int64_t net = 0;
    /// The round's figure for the largest-single-win record (the variant says how it counts).
    int64_t largestWin = 0;
    /// The average bet per hand for the tenth-game award, when the variant records one.
    std::optional<int64_t> averageBet;
};

class Round {
  public:
    Round() = default;
    /// DEAL: draws every card of the round from `shoe`, in the order the table deals them.
    static Round deal(const RoundVariant& variant, const RoundStakes& stakes, shell::Shoe& shoe);
    /// The same round from the cards it was dealt (in deal order) and the decisions made so far,
    /// as it is saved; nullopt when the cards do not fit the stakes.
    static std::optional<Round> restore(const RoundVariant& variant, const RoundStakes& stakes,
                                        const std::vector<PlayingCard>& dealt,
                                        const std::vector<Decision>& decisions);

    /// The round as whole numbers, for the store: stakes, the cards in deal order, the decisions.
    std::vector<int32_t> toWords() const;
    /// A round from `toWords`; nullopt for words that are not one.
    static std::optional<Round> fromWords(const RoundVariant& variant, std::span<const int32_t> words);
    /// A saved round finished as a player who stopped playing would leave it (every open decision a
    /// PULL BACK) and settled: the coins owed, its returns and the pull-backs made here; nullopt for
    /// words that are not a round.
    static std::optional<shell::FinishedRound> finishSaved(const RoundVariant& variant,
                                                           std::span<const int32_t> words);

    const RoundVariant& variant() const { return *variant_; }
    const RoundStakes& stakes() const { return stakes_; }
    bool handDealt(int hand) const;
    /// Hands that take part, in order.
    const std::vector<int>& dealtHands() const { return dealtHands_; }
    /// The first dealt hand after `hand`, or nullopt.
    std::optional<int> nextDealtHand(int hand) const;
    const std::vector<DealtCard>& dealOrder() const { return dealOrder_; }
    const PlayingCard& playerCard(int hand, int card) const { return playerCards_[hand][card]; }
    const PlayingCard& communityCard(int index) const { return community_[index]; }
    /// What each circle of a hand still holds (0 once pulled back).
    const std::array<int64_t, 3>& circleBets(int hand) const { return circleBets_[hand]; }

    /// The hand whose decision is open, or nullopt when every decision is made.
    std::optional<int> openHand() const;
    /// 0 before the first community card turns, 1 before the second, 2 when all is decided.
    int decisionRound() const;
    /// Makes the open decision. A PULL BACK takes back slot 2, then slot 1, never slot 0.
    PullBack decide(Decision decision);
    /// Every decision still open is made as PULL BACK, the one that risks no more coins.
    void finishWithPullBacks();
    const std::vector<Decision>& decisions() const { return decisions_; }
    /// Coins the pull-backs have returned so far.
    int64_t pulledBack() const { return pulledBack_; }
    /// Every stake the round took at DEAL.
    int64_t staked() const;

    bool settled() const { return settlement_.has_value(); }
    /// Valid once every decision is made.
    const RoundSettlement& settlement() const { return *settlement_; }

  private:
    Round(const RoundVariant& variant, const RoundStakes& stakes);
    void planDeal();
    void settle();

    const RoundVariant* variant_ = &kThreeHandRound;
    RoundStakes stakes_{};
    std::vector<int> dealtHands_;
    std::vector<DealtCard> dealOrder_;
    std::array<std::array<PlayingCard, 3>, kMaxHands> playerCards_{};
    std::array<PlayingCard, 2> community_{};
    std::array<std::array<int64_t, 3>, kMaxHands> circleBets_{};
    std::vector<Decision> decisions_;
    int64_t pulledBack_ = 0;
    std::optional<RoundSettlement> settlement_;
};

/// The finishers of a saved round, one per table (shell::RoundFinisher), for the app to register:
/// what a round the app did not finish still owes and counts.
std::optional<shell::FinishedRound> finishSavedThreeHandRound(std::span<const int32_t> words);
std::optional<shell::FinishedRound> finishSavedOneHandRound(std::span<const int32_t> words);

/// The pay steps of one settled hand, in the order Bonus, 3 Card Bonus, circles 0, 1, 2.
std::vector<PayStep> payStepsFor(const RoundVariant& variant, const HandSettlement& amounts,
                                 const HandBets& bets);

}  // namespace lir
