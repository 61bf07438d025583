#pragma once
// Red Dog rules: the spread of the first two cards, its odds, the raise it allows, and the settlement
// once the third card is known (three of a kind, pushes, the three-diamonds bonus). Nothing here knows
// the engine; the table's screen plays back what a round decides.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "shell/OpenRound.h"
#include "shell/PlayingCard.h"
#include "shell/Shoe.h"

namespace red_dog {

/// The pay-grid cells: 0 to 10 stand for spreads 2 to 12, then the special cells.
inline constexpr int kDiamondsCell = 11;
inline constexpr int kConsecutiveCell = 12;
inline constexpr int kPairCell = 13;
inline constexpr int kThreeOfAKindCell = 14;

/// Three of a kind pays this many times each stake; three diamonds adds this many on top of any outcome.
inline constexpr int64_t kThreeOfAKindMultiplier = 11;
inline constexpr int64_t kThreeDiamondsMultiplier = 3;
/// A round is dealt only with an ante of at least this (DEAL is offered from 5, the deal refuses below 1).
inline constexpr int64_t kMinimumAnte = 1;

/// The odds of a spread when the third card falls strictly between, with the achievement a win unlocks.
struct SpreadLine {
    int multiplier;
    std::string_view achievement;
};
/// Indexed by spread 0 to 12: a pair and consecutive cards cannot be won between, so they pay 0.
inline constexpr std::array<SpreadLine, 13> kSpreadTable{{
    {0, ""},
    {0, ""},
    {5, "rdp_5_1"},
    {4, "rdp_4_1"},
    {2, "rdp_2_1"},
    {1, "rdp_even"},
    {1, "rdp_even"},
    {1, "rdp_even"},
    {1, "rdp_even"},
    {1, "rdp_even"},
    {1, "rdp_even"},
    {1, "rdp_even"},
    {1, "rdp_even"},
}};
inline constexpr std::string_view kThreeOfAKindAchievement = "rdp_11_1";

/// |F - S| with the ace counting 1 (0 for a pair).
int spreadOf(const PlayingCard& first, const PlayingCard& second);
/// The odds of a spread (0 outside 2..12).
int payoutMultiplier(int spread);
/// The grid cell the marker goes to after the deal: 13 for a pair, 12 for consecutive cards, spread - 2 else.
int markerCellAfterDeal(int spread);
/// RAISE is offered only when the two cards are at least two ranks apart.
constexpr bool raiseAllowed(int spread) { return spread > 1; }

enum class Outcome { Between, ThreeOfAKind, Push, Lost };

/// What a settled round pays and shows.
struct Settlement {
    Outcome outcome = Outcome::Lost;
    bool threeDiamonds = false;
    bool isPush = false;   ///< a pair or consecutive cards without three of a kind
    int64_t anteWin = 0;   ///< winnings of the ante, bonus included
    int64_t raiseWin = 0;  ///< winnings of the raise, bonus included
    int64_t returns = 0;   ///< what goes back to the balance: winnings plus stakes, or the ante on a push
    int64_t netResult =
        0;  ///< the statistics' result: winnings, 0 on a plain push, minus the stakes when lost
    /// Where the marker moves at settlement: -1 it stays, else kThreeOfAKindCell or kDiamondsCell.
    int markerCell = -1;
    std::string_view achievement;  ///< "" when none is unlocked

    bool won() const { return anteWin > 0; }
};

/// Settles three known cards for an ante and a raise (0 or the ante), in 64 bits.
Settlement settle(const PlayingCard& first, const PlayingCard& second, const PlayingCard& third, int64_t ante,
                  int64_t raise);

/// One round as a value: the three cards are drawn from the shoe at the deal (the third stays hidden
/// until the screen turns it), the decision is taken, and the rules alone give the settlement.
class Round {
  public:
    enum class Step { Dealt, Decided, Settled };

    /// Deals from a fresh standard shoe with this seed.
    Round(uint64_t seed, int64_t ante);
    /// Deals from the given shoe (tests and replays pin it).
    Round(shell::Shoe shoe, int64_t ante);

    uint64_t seed() const { return seed_; }
    int64_t ante() const { return ante_; }
    int64_t raise() const { return raise_; }
    Step step() const { return step_; }
    const PlayingCard& card(int i) const { return cards_[static_cast<size_t>(i)]; }
    int spread() const { return spreadOf(cards_[0], cards_[1]); }
    bool canRaise() const { return step_ == Step::Dealt && raiseAllowed(spread()); }

    /// RAISE: the raise equals the ante. False when not allowed now.
    bool takeRaise();
    /// CALL (or the automatic third card of a pair or consecutive cards). False once decided.
    bool call();
    /// Settles the decided round (decides with CALL first when still open) and returns the settlement.
    const Settlement& settle();
    const Settlement& settlement() const { return settlement_; }

    /// The round as whole numbers (ante, raise, step, the three cards).
    std::vector<int32_t> save() const;
    /// A saved round; nullopt when the words are not one this build wrote.
    static std::optional<Round> load(std::span<const int32_t> words);

  private:
    Round() = default;

    uint64_t seed_ = 0;
    int64_t ante_ = 0;
    int64_t raise_ = 0;
    Step step_ = Step::Dealt;
    std::array<PlayingCard, 3> cards_{};
    Settlement settlement_{};
};

/// Finishes a round saved by Round::save as the next launch does (CALL risks no more coins): the
/// coins it returns and what it counts, or nullopt for a record it cannot read.
std::optional<shell::FinishedRound> finishSavedRound(std::span<const int32_t> words);

}  // namespace red_dog
