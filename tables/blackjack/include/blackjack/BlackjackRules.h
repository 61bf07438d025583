#pragma once
// Blackjack rules: card values and totals, the dealer's drawing rule, blackjack and the split test,
// the Suited, Pair and Mirror grades with their pay tables, and the payout arithmetic. Engine-free;
// the round (BlackjackRound.h) plays them and the scene only shows what they decide.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "shell/CardText.h"
#include "shell/PlayingCard.h"

namespace bj {

using shell::cardFromText;
using shell::cardText;

inline constexpr int kBoxes = 3;
inline constexpr int kHandsPerBox = 4;
inline constexpr int kPlayerHands = kBoxes * kHandsPerBox;
/// Hand index of the dealer; player hands are box-major, index box * 4 + hand (both from 0).
inline constexpr int kDealer = kPlayerHands;
inline constexpr int kAllHands = kPlayerHands + 1;
/// A player hand ends at its sixth card: it busts or is a Charlie.
inline constexpr int kMaxPlayerCards = 6;
/// The most cards the dealer's rule can take: six aces (soft 16), a six (hard 12), four aces
/// (hard 16) and the card that ends it.
inline constexpr int kMaxDealerCards = 12;
/// A box is dealt only with a bet of at least this much.
inline constexpr int64_t kMinDealtBet = 5;
/// A box's side spots open when its bet is above this.
inline constexpr int64_t kMaxBetWithoutSideSpots = 3;

constexpr int handIndex(int box, int hand) { return box * kHandsPerBox + hand; }
constexpr int boxOf(int index) { return index / kHandsPerBox; }
constexpr int handInBox(int index) { return index % kHandsPerBox; }
/// The hand's id on the table: box k and hand j (both from 1) give k * 10000 + j * 1000, the dealer 40000.
constexpr int handId(int index) {
    return index == kDealer ? 40000 : (boxOf(index) + 1) * 10000 + (handInBox(index) + 1) * 1000;
}

/// What a card adds to a total: its face value, 10 for a jack, queen or king, 1 for an ace.
constexpr int cardValue(const PlayingCard& card) { return card.faceValue > 10 ? 10 : card.faceValue; }
constexpr bool isTenValue(const PlayingCard& card) { return card.faceValue >= 10; }

/// The sum of the card values, every ace counting 1.
int hardTotal(std::span<const PlayingCard> cards);
bool hasAce(std::span<const PlayingCard> cards);
/// The hard total plus 10 when an ace can count 11 (an ace and a hard total of 11 or less).
int softTotal(std::span<const PlayingCard> cards);
/// The text of a hand's total label: "7/17" while an ace may count either way, one number otherwise;
/// the dealer's soft 17 to 21, on which he stands, reads as the one soft number.
std::string totalLabel(std::span<const PlayingCard> cards, bool dealer);

/// The dealer stands on a hard 17 or more (a bust included) and on a soft 17 to 21.
constexpr bool dealerStands(int hard, bool ace) { return hard > 16 || (ace && hard >= 7 && hard <= 11); }
/// An ace and a ten-value card as the only two cards; a box that has been split has none.
bool isBlackjack(std::span<const PlayingCard> cards, bool boxSplit);
/// Two cards of one face value, or any two ten-value cards.
bool isSplitPair(const PlayingCard& a, const PlayingCard& b);

// Side bets.
enum class SideBet { suited = 0, pair = 1, mirror = 2 };
inline constexpr int kSideBets = 3;

/// Suited: 0 different suits, 2 same suit and adjacent face values (K-A too), 1 any other same suit.
int suitedGrade(const PlayingCard& a, const PlayingCard& b);
/// Pair: 0 different face values, 2 same face value and suit, 1 same face value.
int pairGrade(const PlayingCard& a, const PlayingCard& b);
/// Mirror: the multiplier of the box's two cards against the dealer's up card (0, 4, 8, 10, 15, 20).
int mirrorGrade(const PlayingCard& a, const PlayingCard& b, const PlayingCard& up);
int sideGrade(SideBet bet, const PlayingCard& a, const PlayingCard& b, const PlayingCard& up);

// Pay tables: one array per side bet, each line keyed by the grade it pays on, with its achievements.
struct SidePayLine {
    int grade;
    int64_t multiplier;
    std::string_view achievement;
    std::string_view alsoAchievement;  ///< "" where the line unlocks one achievement
};
inline constexpr std::array<SidePayLine, 2> kSuitedTable{{
    {1, 2, "bj_suited", ""},
    {2, 8, "bj_suited", ""},
}};
inline constexpr std::array<SidePayLine, 2> kPairTable{{
    {1, 8, "bj_pair", ""},
    {2, 20, "bj_pair", "bj_suited"},
}};
inline constexpr std::array<SidePayLine, 5> kMirrorTable{{
    {4, 4, "bj_mirror", ""},
    {8, 8, "bj_mirror", ""},
    {10, 10, "bj_mirror", ""},
    {15, 15, "bj_mirror", ""},
    {20, 20, "bj_mirror", ""},
}};
/// The line that pays `grade` of `bet`, or nullptr for a lost grade.
const SidePayLine* sidePayLine(SideBet bet, int grade);

// Payouts, all in 64 bits.
/// Blackjack pays 3 to 2, truncated (a bet of 5 wins 7), at once.
constexpr int64_t blackjackWinnings(int64_t bet) { return bet * 3 / 2; }
/// A six-card Charlie pays 2 to 1 at once.
constexpr int64_t charlieWinnings(int64_t stake) { return 2 * stake; }
/// Insurance costs half the box bet, truncated.
constexpr int64_t insuranceStake(int64_t bet) { return bet / 2; }
/// An insured box against the dealer's blackjack gets back 1.5 times its bet, truncated.
constexpr int64_t insuranceReturn(int64_t bet) { return bet * 3 / 2; }

inline constexpr std::string_view kBlackjackAchievement = "bj_bj";
inline constexpr std::string_view kCharlieAchievement = "bj_charlie";
inline constexpr std::string_view kWinAchievement = "bj_win";
inline constexpr std::string_view kDoubleAchievement = "bj_doubledown";
inline constexpr std::string_view kSplitAchievement = "bj_split";

}  // namespace bj
