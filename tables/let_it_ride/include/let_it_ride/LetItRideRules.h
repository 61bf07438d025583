#pragma once
// Let It Ride rules shared by the three-hand and the one-hand table: hand codes, pay tables and the
// settlement arithmetic. Nothing here knows the engine; the scenes drive it and show what it decides.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "shell/CardText.h"
#include "shell/PlayingCard.h"

namespace lir {

/// The hand-code scale of both tables; 0 is the lowest. A 3-card hand never gets 2, 6 or 7.
enum handRanks : int {
    rankNothing = 0,  ///< 5 cards: nothing that pays (a pair of 2s to 9s too); 3 cards: nothing
    rankPair = 1,     ///< 5 cards: a pair of 10s, jacks, queens, kings or aces; 3 cards: any pair
    rankTwoPair = 2,
    rankThreeOfAKind = 3,
    rankStraight = 4,  ///< ace low or ace high
    rankFlush = 5,
    rankFullHouse = 6,
    rankFourOfAKind = 7,
    rankStraightFlush = 8,
    rankRoyalFlush = 9,  ///< 5 cards: 10-J-Q-K-A suited; 3 cards: Q-K-A suited
};
inline constexpr int kHandRankCount = 10;

/// What the evaluation needs of a card: the face value (1 ace .. 13 king) and the suit (1..4).
struct HandCard {
    int faceValue = 0;
    int suit = 0;
    constexpr bool operator==(const HandCard&) const = default;
};
constexpr HandCard handCard(const PlayingCard& c) { return {c.faceValue, c.suit}; }

/// The 5-card code of three player cards and the two community cards.
int evaluateFiveCards(const std::array<HandCard, 5>& cards);
/// The 3 Card Bonus code of the three player cards alone.
int evaluateThreeCards(const std::array<HandCard, 3>& cards);

// Pay tables, indexed by hand code. A variant gets its own array, not a branch.
/// Main circles: win = bet of one circle x multiplier (code 0 loses).
inline constexpr std::array<int64_t, kHandRankCount> kMainMultipliers{0, 1, 2, 3, 5, 8, 11, 50, 200, 1000};
/// Bonus: fixed coins by the 5-card code; the 1-coin stake never comes back.
inline constexpr std::array<int64_t, kHandRankCount> kBonusPays{0, 0, 0, 5, 25, 50, 200, 400, 2500, 25000};
/// 3 Card Bonus: win = stake x multiplier, the stake given back with it. A straight pays more than a flush.
inline constexpr std::array<int64_t, kHandRankCount> kThreeCardBonusMultipliers{0, 1, 0, 30, 6,
                                                                                4, 0, 0, 40, 50};
/// The Bonus stake.
inline constexpr int64_t kBonusStake = 1;
/// A main bet above this takes part in the round; a side bet needs it too.
inline constexpr int64_t kMinActiveMainBet = 4;

/// Achievements of the three-hand table, by code ("" where the code unlocks nothing).
inline constexpr std::array<std::string_view, kHandRankCount> kMainAchievements{
    "",          "lir_pair",      "lir_twopair",  "lir_3ofakind",      "lir_straight",
    "lir_flush", "lir_fullhouse", "lir_4ofakind", "lir_straightflush", "lir_royalflush"};
inline constexpr std::array<std::string_view, kHandRankCount> kThreeCardAchievements{
    "",
    "",
    "",
    "lir_3_card_3ofakind",
    "lir_3_card_straight",
    "lir_3_card_flush",
    "",
    "",
    "lir_3_card_straightflush",
    "lir_3_card_royalflush"};

/// The bets of one hand at settlement, in coins. Circle 0 is the one that is never pulled back.
struct HandBets {
    int64_t mainBet = 0;                  ///< the bet each circle was given at the deal
    std::array<int64_t, 3> circleBets{};  ///< what each circle still holds (0 once pulled back)
    bool bonus = false;                   ///< the 1-coin Bonus is placed
    int64_t threeCardBonus = 0;           ///< the 3 Card Bonus stake
};

/// Everything one hand gives back, computed in 64 bits.
struct HandSettlement {
    int fiveCardResult = rankNothing;
    int threeCardResult = rankNothing;
    int64_t regularWinnings = 0;     ///< win paid on each remaining circle (0 when the circles lose)
    int64_t bonusWinnings = 0;       ///< the Bonus pay (0 when not placed or not paying)
    int64_t bonus3CardWinnings = 0;  ///< the 3 Card Bonus win without its stake
    int64_t totalReturned = 0;       ///< winning stakes plus wins
    /// Stakes of this hand: circles still standing, the Bonus and the 3 Card Bonus.
    int64_t staked = 0;

    bool mainWins() const { return fiveCardResult > rankNothing; }
    bool bonusPays() const { return bonusWinnings > 0; }
    bool threeCardBonusWins() const { return threeCardResult > rankNothing; }
    /// The hand's win as the largest-single-win record counts it: returns less the stakes on the table.
    int64_t netWin() const { return totalReturned - staked; }
};

/// Prices a hand whose codes are known.
HandSettlement settleCodes(int fiveCardResult, int threeCardResult, const HandBets& bets);
/// Evaluates and prices a hand.
HandSettlement settleHand(const std::array<HandCard, 3>& playerCards,
                          const std::array<HandCard, 2>& communityCards, const HandBets& bets);

/// The bet slot PULL BACK takes back from a hand's circles: slot 2, then slot 1, never slot 0;
/// nullopt when neither holds a bet above the minimum.
std::optional<int> slotToPullBack(const std::array<int64_t, 3>& circleBets);

// The card text form and the master deck are the shared ones (shell/CardText.h).
using shell::cardFromText;
using shell::cardImageName;
using shell::cardText;
using shell::standardDeck;
/// Hand cards from space-separated text ("Ah Kh Qh"); entries stay default where the text runs short
/// or a word is not a card.
template <std::size_t N>
std::array<HandCard, N> handFromText(std::string_view text) {
    std::array<HandCard, N> out{};
    std::size_t i = 0, pos = 0;
    while (i < N && pos < text.size()) {
        while (pos < text.size() && text[pos] == ' ') ++pos;
        std::size_t end = pos;
        while (end < text.size() && text[end] != ' ') ++end;
        if (end > pos) {
            if (auto c = cardFromText(text.substr(pos, end - pos))) out[i] = handCard(*c);
            ++i;
        }
        pos = end;
    }
    return out;
}

}  // namespace lir
