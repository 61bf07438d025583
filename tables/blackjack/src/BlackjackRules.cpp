/*
 * Totals Blackjack hands and grades side bets, working only from the cards passed in and keeping
 * no state. The totals and the blackjack test build on hasAce, and sideGrade picks the grader for
 * a bet. Its result is the key sidePayLine looks up in that bet's pay table; the graders return 0
 * when nothing matches.
 */
#include "blackjack/BlackjackRules.h"

#include <cstdlib>

namespace bj {

int hardTotal(std::span<const PlayingCard> cards) {
    int total = 0;
    for (const PlayingCard& card : cards) total += cardValue(card);
    return total;
}

bool hasAce(std::span<const PlayingCard> cards) {
    for (const PlayingCard& card : cards)
        if (card.faceValue == 1) return true;
    return false;
}

int softTotal(std::span<const PlayingCard> cards) {
    const int hard = hardTotal(cards);
    // Only one ace can gain 10, since two raised aces would already make 22. A hard 11 becomes 21,
    // while a hard 12 stays 12.
    return hasAce(cards) && hard <= 11 ? hard + 10 : hard;
}

std::string totalLabel(std::span<const PlayingCard> cards, bool dealer) {
    const int hard = hardTotal(cards);
    if (!hasAce(cards) || hard > 11) return std::to_string(hard);
    // With an ace, a dealer's 7 to 11 reads as one number, 17 to 21; a dealer's 6 still reads
    // 6/16.
    if (dealer && hard >= 7) return std::to_string(hard + 10);
    return std::to_string(hard) + "/" + std::to_string(hard + 10);
}

bool isBlackjack(std::span<const PlayingCard> cards, bool boxSplit) {
    if (boxSplit || cards.size() != 2) return false;
    return hasAce(cards) && (isTenValue(cards[0]) || isTenValue(cards[1]));
}

bool isSplitPair(const PlayingCard& a, const PlayingCard& b) {
    return a.faceValue == b.faceValue || (isTenValue(a) && isTenValue(b));
}

int suitedGrade(const PlayingCard& a, const PlayingCard& b) {
    if (a.suit != b.suit) return 0;
    const int gap = std::abs(a.faceValue - b.faceValue);
    // A gap of 12 occurs only between face values 1 and 13, so the ace also neighbours the king.
    return gap == 1 || gap == 12 ? 2 : 1;
}

int pairGrade(const PlayingCard& a, const PlayingCard& b) {
    if (a.faceValue != b.faceValue) return 0;
    return a.suit == b.suit ? 2 : 1;
}

int mirrorGrade(const PlayingCard& a, const PlayingCard& b, const PlayingCard& up) {
    const int sameValue = (a.faceValue == up.faceValue) + (b.faceValue == up.faceValue);
    const int sameCard = (a.faceValue == up.faceValue && a.suit == up.suit) +
                         (b.faceValue == up.faceValue && b.suit == up.suit);
    if (sameValue == 1) return sameCard == 1 ? 10 : 4;
    // Two value matches pay by how many also match in suit: both 20, one 15, none 8.
    if (sameValue == 2) return sameCard == 2 ? 20 : sameCard == 1 ? 15 : 8;
    return 0;
}

int sideGrade(SideBet bet, const PlayingCard& a, const PlayingCard& b, const PlayingCard& up) {
    switch (bet) {
        case SideBet::suited:
            return suitedGrade(a, b);
        case SideBet::pair:
            return pairGrade(a, b);
        case SideBet::mirror:
            return mirrorGrade(a, b, up);
    }
    return 0;
}

const SidePayLine* sidePayLine(SideBet bet, int grade) {
    // The table is taken by reference because the returned pointer refers to one of its rows.
    auto find = [grade](const auto& table) -> const SidePayLine* {
        for (const SidePayLine& line : table)
            if (line.grade == grade) return &line;
        return nullptr;
    };
    switch (bet) {
        case SideBet::suited:
            return find(kSuitedTable);
        case SideBet::pair:
            return find(kPairTable);
        case SideBet::mirror:
            return find(kMirrorTable);
    }
    return nullptr;
}

}  // namespace bj
