/*
 * Ranks three-card and five-card hands and turns the ranks into coins. Both evaluators sort the
 * face values first, so straights and equal cards become neighbours, and return a rank code that
 * also indexes the pay tables. settleHand() ranks the player's three cards alone and together with
 * the community cards, then settleCodes() prices the bets from the two codes. Nothing is kept
 * between calls.
 */
#include "let_it_ride/LetItRideRules.h"

#include <algorithm>

namespace lir {

namespace {

// The ace is 1 in every comparison; it is high only through the explicit ace-high tests.
constexpr bool consecutive(const int* v, int n) {
    for (int i = 1; i < n; ++i)
        if (v[i] != v[i - 1] + 1) return false;
    return true;
}

}  // namespace

int evaluateThreeCards(const std::array<HandCard, 3>& cards) {
    int v[3] = {cards[0].faceValue, cards[1].faceValue, cards[2].faceValue};
    std::sort(v, v + 3);
    // Q-K-A sorts to 1, 12, 13 and needs its own test, since the ace counts as 1. K-A-2 sorts to
    // 1, 2, 13 and is no straight.
    const bool queenKingAce = v[0] == 1 && v[1] == 12 && v[2] == 13;
    int code = rankNothing;
    if (cards[0].suit == cards[1].suit && cards[1].suit == cards[2].suit) {
        code = rankFlush;
        if (consecutive(v, 3))
            code = rankStraightFlush;
        else if (queenKingAce)
            code = rankRoyalFlush;
    }
    if (code == rankNothing && (consecutive(v, 3) || queenKingAce)) code = rankStraight;
    if (code == rankNothing) {
        if (v[0] == v[1] && v[1] == v[2])
            code = rankThreeOfAKind;
        else if (v[0] == v[1] || v[1] == v[2])
            code = rankPair;  // every pair counts, 2s included
    }
    return code;
}

int evaluateFiveCards(const std::array<HandCard, 5>& cards) {
    int v[5];
    for (int i = 0; i < 5; ++i) v[i] = cards[static_cast<std::size_t>(i)].faceValue;
    std::sort(v, v + 5);
    const bool aceHigh = v[0] == 1 && v[1] == 10 && v[2] == 11 && v[3] == 12 && v[4] == 13;
    const bool flush =
        std::all_of(cards.begin(), cards.end(), [&](const HandCard& c) { return c.suit == cards[0].suit; });

    int code = rankNothing;
    if (flush) {
        code = rankFlush;
        if (consecutive(v, 5))
            code = rankStraightFlush;
        else if (aceHigh)
            code = rankRoyalFlush;
    }
    if (code == rankNothing && (consecutive(v, 5) || aceHigh)) code = rankStraight;

    // Counts are held per card position, not per value: one pair gives two 2s, two pairs give
    // four, and a full house gives three 3s and two 2s.
    int n[5];
    bool allDifferent = true;
    for (int i = 0; i < 5; ++i) {
        n[i] = static_cast<int>(std::count(v, v + 5, v[i]));
        if (n[i] > 1) allDifferent = false;
    }
    if (allDifferent || code != rankNothing) return code;

    const int pairPositions = static_cast<int>(std::count(n, n + 5, 2));
    if (std::count(n, n + 5, 4) > 0) return rankFourOfAKind;
    if (std::count(n, n + 5, 3) > 0) return pairPositions > 0 ? rankFullHouse : rankThreeOfAKind;
    if (pairPositions > 2) return rankTwoPair;
    // Exactly one pair is left at this point. Tens or better and aces count: 4, 9, 9, 12, 13 has
    // counts 1, 2, 2, 1, 1 and pair value 9, so it ranks as nothing.
    const int pairValue = v[std::find(n, n + 5, 2) - n];
    return (pairValue > 9 || pairValue == 1) ? rankPair : rankNothing;
}

HandSettlement settleCodes(int fiveCardResult, int threeCardResult, const HandBets& bets) {
    HandSettlement s;
    // Clamping keeps both codes inside the pay tables whatever the caller passes.
    s.fiveCardResult = std::clamp(fiveCardResult, 0, kHandRankCount - 1);
    s.threeCardResult = std::clamp(threeCardResult, 0, kHandRankCount - 1);
    const auto five = static_cast<std::size_t>(s.fiveCardResult);
    const auto three = static_cast<std::size_t>(s.threeCardResult);

    for (int64_t b : bets.circleBets) s.staked += b;
    if (bets.bonus) s.staked += kBonusStake;
    s.staked += bets.threeCardBonus;

    // Order of the pays: Bonus, 3 Card Bonus, then the circles; the sums are the same in any order.
    if (bets.bonus && s.fiveCardResult > rankNothing) {
        // The Bonus returns its table amount without adding the stake, whereas the 3 Card Bonus
        // below returns its stake plus the winnings.
        s.bonusWinnings = kBonusPays[five];
        s.totalReturned += s.bonusWinnings;
    }
    if (bets.threeCardBonus > 0 && s.threeCardResult > rankNothing) {
        s.bonus3CardWinnings = bets.threeCardBonus * kThreeCardBonusMultipliers[three];
        s.totalReturned += bets.threeCardBonus + s.bonus3CardWinnings;
    }
    if (s.fiveCardResult > rankNothing) {
        // This is the win for one circle. With a main bet of 10, a multiplier of 2 and circles
        // 10/10/0, it is 20, and two circles return 30 each, 60 together.
        s.regularWinnings = bets.mainBet * kMainMultipliers[five];
        for (int64_t b : bets.circleBets)
            if (b > 0) s.totalReturned += b + s.regularWinnings;
    }
    return s;
}

HandSettlement settleHand(const std::array<HandCard, 3>& playerCards,
                          const std::array<HandCard, 2>& communityCards, const HandBets& bets) {
    const std::array<HandCard, 5> five{playerCards[0], playerCards[1], playerCards[2], communityCards[0],
                                       communityCards[1]};
    return settleCodes(evaluateFiveCards(five), evaluateThreeCards(playerCards), bets);
}

// Uses the same order as Round::decide(), slot 2 before slot 1, but compares with the fixed
// kMinActiveMainBet instead of the variant's own limit.
std::optional<int> slotToPullBack(const std::array<int64_t, 3>& circleBets) {
    if (circleBets[2] > kMinActiveMainBet) return 2;
    if (circleBets[1] > kMinActiveMainBet) return 1;
    return std::nullopt;
}

}  // namespace lir
