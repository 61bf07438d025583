#pragma once
// Asian Stud rules: the 53-card deck, the points of a hand (three cards summing to a multiple of ten,
// points from the other two), the five-card Bonus with the joker wild, the pay tables and the
// settlement arithmetic. Nothing here knows the engine; the scene drives it and shows what it decides.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/CardText.h"
#include "shell/PlayingCard.h"
#include "shell/Shoe.h"
#include "shell/TableRules.h"

namespace asp {

// ---- The deck.

/// The joker records suit and face value -1.
inline constexpr int kJoker = -1;
inline constexpr std::string_view kJokerImage = "joker.png";
inline constexpr std::size_t kDeckSize = 53;

/// The joker, built like every other card.
PlayingCard jokerCard();
constexpr bool isJoker(int faceValue) { return faceValue == kJoker; }
/// The table's deck: the 52 cards in the master order, then the joker.
std::vector<PlayingCard> tableDeck();
/// A seeded shoe over the table's deck; one is built for every round.
shell::Shoe makeShoe(uint64_t seed);
/// Draws a card with every card left, the joker included, equally likely (the shared draw caps its
/// index at 51, which would keep the joker out of the first draw of a round); stacked cards first.
PlayingCard drawCard(shell::Shoe& shoe);

/// The text form of a card: the shared one ("Ah", "Td") and "Jk" for the joker.
std::optional<PlayingCard> cardFromText(std::string_view text);
std::string cardText(const PlayingCard& card);

/// Suits and face values of five cards in position order (joker -1, -1).
using FiveCards = shell::CardFaces<5>;
inline FiveCards fiveCards(const std::array<PlayingCard, 5>& cards) { return shell::cardFaces(cards); }
/// Five cards from space-separated text ("Jk Kh Ks Kd Kc"); nullopt unless exactly five cards.
std::optional<FiveCards> fiveCardsFromText(std::string_view text);

// ---- Points.

/// A card's points value: the joker 1, the others their face value capped at 10.
constexpr int pointValue(int faceValue) { return isJoker(faceValue) ? 1 : (faceValue > 10 ? 10 : faceValue); }
/// Three face values whose points add up to a multiple of ten.
constexpr bool doesItQualify(int a, int b, int c) {
    return (pointValue(a) + pointValue(b) + pointValue(c)) % 10 == 0;
}
/// The points sum of two face values (2..20).
constexpr int totalOfQualifyHand(int a, int b) { return pointValue(a) + pointValue(b); }

/// One way to split five positions into the qualifying three and the two point cards.
struct Split {
    std::array<int, 3> triple;
    std::array<int, 2> pair;
};
/// The ten splits in the order they are tried: the first with the largest pair sum is the one shown,
/// so the order decides which cards the screen lays in the top row.
inline constexpr std::array<Split, 10> kSplits{{
    {{0, 1, 2}, {3, 4}},
    {{1, 2, 3}, {0, 4}},
    {{2, 3, 4}, {0, 1}},
    {{1, 3, 4}, {0, 2}},
    {{1, 2, 4}, {0, 3}},
    {{0, 3, 4}, {1, 2}},
    {{0, 2, 4}, {1, 3}},
    {{0, 2, 3}, {1, 4}},
    {{0, 1, 4}, {2, 3}},
    {{0, 1, 3}, {2, 4}},
}};

/// The points grade of five cards.
struct PointsGrade {
    bool qualifies = false;
    int points = 0;                     ///< 1..10 when the hand qualifies (10 the best), else 0
    std::array<int, 3> qualifyCards{};  ///< positions of the kept triple (top row)
    std::array<int, 2> pointCards{};    ///< positions of the two point cards (bottom row)
    constexpr bool operator==(const PointsGrade&) const = default;
};
/// Grades five face values: every qualifying triple leaves the same points; the triple kept is the
/// one whose pair sums highest, the earlier split on a tie.
PointsGrade gradePoints(const std::array<int, 5>& values);

// ---- The five-card Bonus.

/// Bonus pay codes, in pay order.
enum bonusCodes : int {
    bonusNothing = 0,
    bonusHighPair = 1,  ///< jacks or better; with the joker, a jack, queen or king beside it
    bonusTwoPair = 2,
    bonusThreeOfAKind = 3,
    bonusStraight = 4,
    bonusFlush = 5,
    bonusFullHouse = 6,
    bonusFourOfAKind = 7,
    bonusJokerStraightFlush = 8,
    bonusStraightFlush = 9,
    bonusJokerRoyalFlush = 10,
    bonusRoyalFlush = 11,
    bonusFiveOfAKind = 12,
};
inline constexpr int kBonusCodeCount = 13;

/// Grades the Bonus of five cards. The joker is wild as the table has always graded it: with
/// T-J-Q-K of one suit it makes a straight flush, not a royal, and beside A-J-Q-K of mixed suits no
/// straight.
int gradeBonus(const FiveCards& cards);

// ---- Pay tables.

/// Bonus: win = stake x multiplier, the stake given back with it; indexed by the bonus code.
inline constexpr std::array<int64_t, kBonusCodeCount> kBonusMultipliers{0,   1,   2,   4,    10,   25,  60,
                                                                        100, 500, 750, 1000, 2000, 3000};

/// Ante and Play against a qualifying dealer: the points margin picks the multiplier.
struct MarginBand {
    int minMargin;
    int64_t multiplier;
    std::string_view achievement;
};
inline constexpr std::array<MarginBand, 3> kMarginBands{{
    {1, 1, "asp_1_3"},
    {4, 2, "asp_4_6"},
    {7, 3, "asp_7_9"},
}};
/// The band of a winning margin (1..9); nullptr for a margin below 1.
const MarginBand* marginBand(int margin);

using shell::anteIsDealt;
using shell::kMaxUndealtAnte;

// ---- Settlement.

/// The bets of one hand, in coins. The Play, when the hand plays, is the Ante again.
struct HandBets {
    int64_t ante = 0;
    int64_t play = 0;
    int64_t bonus = 0;
    constexpr int64_t total() const { return ante + play + bonus; }
    constexpr bool operator==(const HandBets&) const = default;
};

/// A chip step of the settlement, in the order the screen shows them.
enum class PayStep {
    takeAwayBonusChips,     ///< Bonus lost
    payoutBonus,            ///< Bonus paid
    payoutRegular1,         ///< Ante paid
    payoutRegular2,         ///< Play paid
    returnRegular1,         ///< Ante returned (a push)
    returnRegular2,         ///< Play returned (a push, or a win over a dealer who does not qualify)
    takeAwayRegularChips1,  ///< Ante lost
    takeAwayRegularChips2,  ///< Play lost
};

/// The Bonus bet settled on its own, when the hand's turn begins.
struct BonusSettlement {
    int code = bonusNothing;
    int64_t winnings = 0;         ///< stake x multiplier
    int64_t returned = 0;         ///< stake + winnings; 0 when lost
    std::optional<PayStep> step;  ///< none without a Bonus bet
};
BonusSettlement settleBonus(int64_t bet, int code);

enum class Outcome { win, loss, push };
/// How the Play line of the result panel reads.
enum class PlayLine { paid, noQualify, folded, lost, push };

/// The Ante and Play of one hand against the dealer, with the Bonus beside them, in 64 bits.
struct HandSettlement {
    Outcome outcome = Outcome::loss;
    PlayLine playLine = PlayLine::lost;
    int64_t multiplier = 0;  ///< of a win: 1 against a dealer who does not qualify, else the band's
    int64_t anteWin = 0;
    int64_t playWin = 0;
    BonusSettlement bonus;
    int64_t returnedCoins = 0;   ///< Ante and Play stakes back plus their winnings
    int64_t totalReturned = 0;   ///< returnedCoins plus the Bonus returned
    int64_t staked = 0;          ///< all the hand's bets
    std::vector<PayStep> steps;  ///< the Ante and Play chip steps
    std::vector<std::string_view> achievements;

    /// What the hand won: returns less its stakes (negative for a loss).
    int64_t net() const { return totalReturned - staked; }
};

/// Settles one dealt hand: a fold loses; against a dealer who does not qualify every other hand wins
/// 1:1 on the Ante with its Play returned; against one who qualifies, a hand that does not qualify
/// or has fewer points loses, equal points push and more points win by the margin band.
HandSettlement settleHand(const HandBets& bets, bool folded, const PointsGrade& hand,
                          const PointsGrade& dealer, int bonusCode);

/// The four lines of a hand's result panel.
struct ResultLines {
    std::string bonus, ante, play, total;
};
ResultLines resultLines(const HandBets& bets, const HandSettlement& s);
/// "$" + n for n >= 0, "-$" + |n| otherwise.
std::string signedDollars(int64_t n);

/// The average bet per hand recorded at the first settlement: all bets of the hands with an Ante,
/// divided by their number (0 when there is none).
int64_t averageBetPerHand(const std::array<HandBets, 3>& bets);
/// The coins to keep in reserve for the Plays of these bets: every dealt Ante once more.
int64_t playReserve(const std::array<HandBets, 3>& bets);

}  // namespace asp
