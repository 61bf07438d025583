#pragma once
// Four Card Poker rules: the best four of five cards with the order-dependent ties of the table's
// evaluator, the dealer's qualification and the comparison, the Queens and Bonus pay tables and the
// settlement arithmetic in 64 bits. Nothing here knows the engine; the round (FourCardPokerRound.h)
// drives them and the scene plays back what it decides.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/PlayingCard.h"
#include "shell/TableRules.h"

namespace fcp {

/// Code of a best four. Higher is better; the value of a pair or better is also its Queens multiplier.
enum payCodes : int {
    payHighCard = 0,
    payPair = 1,
    payTwoPair = 2,
    payStraight = 3,
    payFlush = 4,
    payThreeOfAKind = 9,
    payStraightFlush = 30,
    payFourOfAKind = 50,
};

/// Player hands at the table; hand 0 (hand 1 on screen, on the right) is dealt, decided and settled first.
inline constexpr int kHands = 3;
/// Cards in each hand and in the dealer's row.
inline constexpr int kCardsPerHand = 5;
/// The dealer's row where rows are numbered hand 0..2, then the dealer.
inline constexpr int kDealerRow = 3;

using shell::anteIsDealt;
using shell::kMaxUndealtAnte;

/// Suits (1..4) and face values (1 ace .. 13 king) of five cards, in the order they were dealt.
using FiveCards = shell::CardFaces<5>;

/// The evaluator's result for five cards (and its running state while the combinations are tried).
struct HandValue {
    int code = payHighCard;
    /// The pair's rank, the higher pair, the tripled or quadrupled rank (0 for the other codes).
    int madeRank = 0;
    /// Tie-break ranks: the four ranks descending with the ace first (codes 0, 3, 4, 30); the two
    /// kickers (code 1); the lower pair twice (code 2); the fourth card (code 9).
    std::array<int, 4> tieRanks{};
    /// Positions (0..4) of the best four, in the order their combination lists them.
    std::array<int, 4> bestCards{0, 1, 2, 3};
    /// Position of the fifth card, left out of the best four.
    int excludedCard = 4;
    constexpr bool operator==(const HandValue&) const = default;
};

/// The five combinations of four, tried in this order; where straights or flushes tie on code the
/// later one is kept, so the order decides which four cards are shown.
inline constexpr std::array<std::array<int, 4>, 5> kCombinations{{
    {0, 1, 2, 3},
    {1, 2, 3, 4},
    {2, 3, 4, 0},
    {3, 4, 0, 1},
    {4, 0, 1, 2},
}};
/// The position each combination leaves out, indexed like kCombinations.
inline constexpr std::array<int, 5> kLeftOut{4, 0, 1, 2, 3};

/// Tries one combination of four cards against the best so far in `best` (its code, made rank and
/// tie ranks) and updates them; true when this combination is now the best four.
bool tryFourCards(HandValue& best, const std::array<int, 4>& suits, const std::array<int, 4>& values);
/// The best four of five cards, the combinations tried in their fixed order; a high-card hand
/// leaves out its lowest card (ace high).
HandValue evaluateHand(const FiveCards& cards);
/// The dealer qualifies with a pair or better, or with an ace or king high.
bool dealerQualifies(const HandValue& dealer);
/// Whether the player's best four beat the dealer's: a higher code wins; equal codes are broken by
/// the table's rules, most exact ties going to the player and ace-topped straights to the dealer.
bool playerBeatsDealer(const HandValue& player, const HandValue& dealer);
/// The text of the hand's value banner ("Pair of Queens", "King-High", "Straight Flush").
std::string handName(const HandValue& value);
/// The language key of that text ("4C_PAIR_12", "4C_HIGH_13", "4C_STRAIGHT_FLUSH"); "" where the
/// name is "".
std::string handNameKey(const HandValue& value);

// Pay tables: one array per bet, each line keyed by the code (and, where it matters, the made rank)
// it pays on. A win is stake x numerator / denominator, truncated.
struct PayLine {
    int code;
    int64_t numerator;
    int64_t denominator;
    std::string_view achievement;  ///< "" where the line unlocks nothing
    unsigned madeRanks;  ///< bit v set for each made rank v the line pays (0 where the code makes none);
                         ///< kAnyRank for all
};
inline constexpr unsigned kAnyRank = 0x3fffu;
constexpr unsigned rankBit(int value) { return 1u << value; }

/// Queens: a pair of queens or better pays the hand's code times the stake.
inline constexpr std::array<PayLine, 7> kQueensTable{{
    {payPair, 1, 1, "4cp_queens_pair", rankBit(12) | rankBit(13) | rankBit(1)},
    {payTwoPair, 2, 1, "4cp_queens_twopair", kAnyRank},
    {payStraight, 3, 1, "4cp_queens_straight", kAnyRank},
    {payFlush, 4, 1, "4cp_queens_flush", kAnyRank},
    {payThreeOfAKind, 9, 1, "4cp_queens_3ofakind", kAnyRank},
    {payStraightFlush, 30, 1, "4cp_queens_straightflush", kAnyRank},
    {payFourOfAKind, 50, 1, "4cp_queens_4ofakind", kAnyRank},
}};
/// Bonus: a straight or better, paid whatever the dealer holds; four aces have a line of their own,
/// listed before the other fours because the first matching line pays.
inline constexpr std::array<PayLine, 6> kBonusTable{{
    {payStraight, 1, 1, "", kAnyRank},
    {payFlush, 3, 2, "", kAnyRank},
    {payThreeOfAKind, 2, 1, "", kAnyRank},
    {payStraightFlush, 16, 1, "", kAnyRank},
    {payFourOfAKind, 200, 1, "", rankBit(1)},
    {payFourOfAKind, 30, 1, "", kAnyRank},
}};
/// Unlocked when a hand wins against a dealer who qualifies.
inline constexpr std::string_view kWinHandAchievement = "4cp_win_hand";
/// The leaderboard of the game's total winnings, and the game's index for them.
inline constexpr std::string_view kTotalWinningsLeaderboard = "total_win_4card";
inline constexpr int kGameIndex = 2;

/// The first line of `table` that pays on the hand, or nullptr.
template <std::size_t N>
constexpr const PayLine* payLineFor(const std::array<PayLine, N>& table, const HandValue& hand) {
    for (const PayLine& line : table)
        if (line.code == hand.code && (line.madeRanks & rankBit(hand.madeRank)) != 0) return &line;
    return nullptr;
}
/// What a line pays on a stake: stake x numerator / denominator, truncated (a flush on 5 pays 7).
constexpr int64_t lineWin(const PayLine& line, int64_t stake) {
    return stake * line.numerator / line.denominator;
}

/// The bets of one hand, in coins.
struct HandBets {
    int64_t ante = 0;
    int64_t play = 0;  ///< the raise, 1 to 3 times the ante
    int64_t queens = 0;
    int64_t bonus = 0;
    constexpr int64_t total() const { return ante + play + queens + bonus; }
    constexpr bool operator==(const HandBets&) const = default;
};

/// A pay step of the settlement, in the order the screen plays them: Queens, Ante, Play, Bonus.
enum class PayStep {
    takeAwayBonusChips,       ///< Queens lost
    payoutBonus,              ///< Queens paid
    payoutRegular1,           ///< Ante paid 1:1
    takeAwayRegularChips1,    ///< Ante lost
    payoutRegular2,           ///< Play paid 1:1 against a qualifying dealer
    returnRegular2,           ///< Play returned: the dealer did not qualify
    takeAwayRegularChips2,    ///< Play lost
    takeAwayBonus6CardChips,  ///< Bonus lost
    payoutBonus6Card,         ///< Bonus paid
};

/// How the Play row of the hand's result panel reads (shared with the other tables).
using shell::PlayOutcome;

/// Everything one hand gives back, in 64 bits.
struct HandSettlement {
    bool won = false;
    bool queensPaid = false;
    bool bonusPaid = false;
    PlayOutcome playOutcome = PlayOutcome::lostWithoutPlay;
    int64_t anteWin = 0;
    int64_t playWin = 0;
    int64_t queensWin = 0;
    int64_t bonusWin = 0;
    int64_t returnedCoins = 0;  ///< winning and returned stakes plus the wins
    int64_t staked = 0;         ///< the hand's bets
    std::vector<PayStep> steps;
    std::vector<std::string_view> achievements;  ///< in the order the settlement unlocks them

    /// What the hand won: returns less its stakes (negative for a loss).
    int64_t net() const { return returnedCoins - staked; }
};

/// Settles one dealt hand against the dealer. A folded hand loses every bet; Ante and Play win or
/// lose together (the Play is only given back when the dealer does not qualify); Queens and Bonus
/// pay on the hand's own code.
HandSettlement settleHand(const HandBets& bets, bool folded, const HandValue& player, const HandValue& dealer,
                          bool qualifies);

/// The rows of the hand's result panel: Queens, Ante, Play, Bonus, and the hand's net result.
std::array<std::string, 5> resultRows(const HandBets& bets, const HandSettlement& s);
using shell::signedDollars;

/// The average bet per hand recorded at the first settlement (the tables share the rule).
inline int64_t averageBetPerHand(const std::array<HandBets, kHands>& bets) {
    return shell::averageBetOver(bets);
}
/// REBET is offered after a round only when the last bets take less than the whole balance.
bool rebetOffered(const std::array<HandBets, kHands>& lastBets, int64_t balance);

/// Five cards from space-separated text ("Ah Kh Qh Jh 2c"); nullopt unless the text is exactly five cards.
std::optional<FiveCards> fiveCardsFromText(std::string_view text);

}  // namespace fcp
