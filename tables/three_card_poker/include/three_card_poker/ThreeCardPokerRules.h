#pragma once
// Three Card Poker rules: the three-card grading, the dealer's qualification and the comparison, the
// Six-Card Bonus as the best five of six, the pay tables and the settlement arithmetic. Nothing here
// knows the engine; the scene drives it and shows what it decides.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/CardText.h"
#include "shell/PlayingCard.h"
#include "shell/TableRules.h"

namespace tcp {

// The card text form is the shared one (shell/CardText.h).
using shell::cardFromText;
using shell::cardImageName;
using shell::cardText;

/// Grade of three cards. The value is also the Pair Plus multiplier; the numeric order is the rank order.
enum payCodes : int {
    payNothing = 0,
    payPair = 1,
    payFlush = 4,
    payStraight = 5,
    payThreeOfAKind = 30,
    payStraightFlush = 40,
};

/// Six-Card Bonus codes: the multiplier of the best five of the hand's and the dealer's six cards.
/// Two pair and one pair pay nothing.
namespace sixCard {
inline constexpr int nothing = 0;
inline constexpr int threeOfAKind = 5;
inline constexpr int straight = 10;
inline constexpr int flush = 20;
inline constexpr int fullHouse = 25;
inline constexpr int fourOfAKind = 50;
inline constexpr int straightFlush = 200;
inline constexpr int royalFlush = 1000;
}  // namespace sixCard

using shell::anteIsDealt;
using shell::kMaxUndealtAnte;

// Pay tables: one array per bet, each line keyed by the code it pays on, with its achievement.
struct PayLine {
    int code;
    int64_t multiplier;
    std::string_view achievement;  ///< "" where the line unlocks nothing
};
/// Pair Plus: stake x multiplier (the hand code itself), the stake given back with it.
inline constexpr std::array<PayLine, 5> kPairPlusTable{{
    {payPair, 1, "3cp_pairormore_pair"},
    {payFlush, 4, "3cp_pairormore_flush"},
    {payStraight, 5, "3cp_pairormore_straight"},
    {payThreeOfAKind, 30, "3cp_pairormore_3ofakind"},
    {payStraightFlush, 40, "3cp_pairormore_straightflush"},
}};
/// Ante bonus: ante x multiplier on the player's three cards, whatever the outcome of the hand (a fold too).
inline constexpr std::array<PayLine, 3> kAnteBonusTable{{
    {payStraight, 1, ""},
    {payThreeOfAKind, 4, ""},
    {payStraightFlush, 5, ""},
}};
/// Six-Card Bonus: stake x multiplier (the code itself), the stake given back with it.
inline constexpr std::array<PayLine, 7> kSixCardTable{{
    {sixCard::threeOfAKind, 5, "3cp_6card_3ofakind"},
    {sixCard::straight, 10, "3cp_6card_straight"},
    {sixCard::flush, 20, "3cp_6card_flush"},
    {sixCard::fullHouse, 25, "3cp_6card_fullhouse"},
    {sixCard::fourOfAKind, 50, "3cp_6card_4ofakind"},
    {sixCard::straightFlush, 200, "3cp_6card_straightflush"},
    {sixCard::royalFlush, 1000, "3cp_6card_royalflush"},
}};
/// Unlocked when the player's code is higher than the dealer's.
inline constexpr std::string_view kWinHandAchievement = "3cp_win_hand";

/// The line of `table` that pays on `code`, or nullptr.
template <std::size_t N>
constexpr const PayLine* payLineFor(const std::array<PayLine, N>& table, int code) {
    for (const PayLine& line : table)
        if (line.code == code) return &line;
    return nullptr;
}
template <std::size_t N>
constexpr int64_t multiplierFor(const std::array<PayLine, N>& table, int code) {
    const PayLine* line = payLineFor(table, code);
    return line ? line->multiplier : 0;
}

/// Suits and face values of three cards, in deal order (suit 1..4, value 1 ace .. 13 king).
using ThreeCards = shell::CardFaces<3>;

/// A graded three-card hand.
struct Grade {
    int code = payNothing;
    /// Values from highest to lowest with an ace first: [1, 1, x] for a pair of aces, [1, high, mid]
    /// for one ace, else [high, mid, low].
    std::array<int, 3> orderedValues{};
    /// The value of the pair (code 1 only; 0 otherwise).
    int pairValue = 0;
    constexpr bool operator==(const Grade&) const = default;
};

/// Grades three cards. A-2-3 and A-Q-K are straights, K-A-2 is nothing.
Grade gradeThreeCards(const ThreeCards& cards);
/// The dealer qualifies with any code above nothing, or with an ace, king or queen high.
bool dealerQualifies(const Grade& dealer);
/// The comparison with the dealer: a higher code wins; between two pairs the dealer's aces win even
/// against the player's aces; otherwise the higher cards win ace high, and exact ties go to the player.
bool playerBeatsDealer(const Grade& player, const Grade& dealer);

/// Grades one group of five cards for the Six-Card Bonus (0 for two pair or less).
int gradeFiveCardGroup(const std::array<int, 5>& suits, const std::array<int, 5>& values);
/// The six groups of five are graded leaving out, in turn, P3, D2, D3, P1, P2, D1; index of the card
/// left out in the order P1 P2 P3 D1 D2 D3.
inline constexpr std::array<int, 6> kSixCardLeftOutOrder{2, 4, 5, 0, 1, 3};
/// The Six-Card Bonus code of a hand: the best grade of the six groups of five.
int sixCardBonusCode(const ThreeCards& player, const ThreeCards& dealer);

/// The bets of one hand, in coins.
struct HandBets {
    int64_t ante = 0;
    int64_t play = 0;
    int64_t pairPlus = 0;
    int64_t sixCard = 0;
    constexpr int64_t total() const { return ante + play + pairPlus + sixCard; }
};

/// A pay step of the settlement, in the order the screen shows them.
enum class PayStep {
    takeAwayBonusChips,       ///< Pair Plus lost
    payoutBonus,              ///< Pair Plus paid
    takeAwayBonus6CardChips,  ///< Six-Card Bonus lost
    payoutBonus6Card,         ///< Six-Card Bonus paid
    payoutRegular1,           ///< Ante paid (a won hand, or the ante bonus of a lost one)
    takeAwayRegularChips1,    ///< Ante lost without a bonus
    takeAwayRegularChips2,    ///< Play lost
    payoutRegular2,           ///< Play paid 1:1 against a qualifying dealer
    returnRegular2,           ///< Play returned: the dealer did not qualify
};

/// How the Play row of the hand's result panel reads.
using shell::PlayOutcome;

/// Everything one hand gives back, in 64 bits.
struct HandSettlement {
    int handCode = payNothing;
    int sixCardCode = sixCard::nothing;
    bool won = false;
    bool pairPlusPaid = false;
    bool sixCardPaid = false;
    PlayOutcome playOutcome = PlayOutcome::lostWithoutPlay;
    int64_t anteBonus = 0;         ///< ante x the ante-bonus multiplier, paid win or lose
    int64_t anteWinnings = 0;      ///< ante 1:1 plus the bonus on a won hand, the bonus alone on a lost one
    int64_t playWinnings = 0;      ///< the Play bet's 1:1 win (0 when only returned)
    int64_t pairPlusWinnings = 0;  ///< stake x hand code
    int64_t sixCardWinnings = 0;   ///< stake x Six-Card code
    int64_t totalReturned = 0;     ///< winning stakes, returned stakes and wins
    int64_t staked = 0;            ///< the hand's bets
    std::vector<PayStep> steps;
    std::vector<std::string_view> achievements;  ///< in the order the settlement unlocks them

    /// What the hand won: returns less its stakes (negative for a loss).
    int64_t net() const { return totalReturned - staked; }
};

/// Settles one dealt hand against the dealer. The Pair Plus is lost on a fold; the ante bonus is paid
/// on a fold too; the Six-Card Bonus does not care about the fold.
HandSettlement settleHand(const HandBets& bets, bool folded, const Grade& player, int sixCardCode,
                          const Grade& dealer, bool qualifies);
/// Grades and settles one dealt hand from its cards and the dealer's.
HandSettlement settleHand(const HandBets& bets, bool folded, const ThreeCards& player,
                          const ThreeCards& dealer);

/// The six rows of the hand's result panel: Pair Plus, Ante, Play, ante bonus, Six-Card Bonus, net.
std::array<std::string, 6> resultRows(const HandBets& bets, const HandSettlement& s);
using shell::signedDollars;

/// The average bet per hand recorded at the first settlement (the tables share the rule).
inline int64_t averageBetPerHand(const std::array<HandBets, 3>& bets) { return shell::averageBetOver(bets); }

// REBET.
/// The coins REBET needs: the last bets and the Play of every last ante that is dealt.
int64_t rebetRequirement(const std::array<HandBets, 3>& lastBets);

/// Three cards from space-separated text ("Ah Kh Qh"); nullopt unless the text is exactly three cards.
std::optional<ThreeCards> threeCardsFromText(std::string_view text);

}  // namespace tcp
