// Blackjack hand rules: totals and their labels, the dealer's rule, blackjack, the split test and
// the side-bet grades with their pay tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../table_kit/RulesTestSupport.h"
#include "blackjack/BlackjackRules.h"

using namespace bj;
using rulestest::card;
using rulestest::cards;

// The soft total counts one ace as 11 when that does not pass 21, and otherwise equals the hard
// total. Ace, ace, 9 is 11 or 21; adding a king makes both 21.
TEST(BlackjackTotals, hardAndSoftTotalsAndTheirLabels) {
    struct Case {
        const char* hand;
        int hard;
        int soft;
        const char* playerLabel;
        // While the totals differ the player sees both. The dealer's label drops the hard one from
        // soft 17 up, where he stands, so ace and 6 read "17" but ace and 5 still read "6/16".
        const char* dealerLabel;
    };
    const Case cases[] = {
        {"9h 5d", 14, 14, "14", "14"},       {"Ah 4d Kc", 15, 15, "15", "15"},
        {"Ah 5d", 6, 16, "6/16", "6/16"},    {"Ah 6d", 7, 17, "7/17", "17"},
        {"Ah 7d", 8, 18, "8/18", "18"},      {"Ah Kd", 11, 21, "11/21", "21"},
        {"Ah As 9c", 11, 21, "11/21", "21"}, {"Ah As 9c Kd", 21, 21, "21", "21"},
        {"Qh Jd", 20, 20, "20", "20"},       {"Th 6d 8c", 24, 24, "24", "24"},
    };
    for (const Case& c : cases) {
        const auto hand = cards(c.hand);
        EXPECT_EQ(hardTotal(hand), c.hard) << c.hand;
        EXPECT_EQ(softTotal(hand), c.soft) << c.hand;
        EXPECT_EQ(totalLabel(hand, false), c.playerLabel) << c.hand;
        EXPECT_EQ(totalLabel(hand, true), c.dealerLabel) << c.hand;
    }
}

// An ace helps only if counting it as 11 stays within 21. Ace, 5 and ten are a hard 16, since 26
// would bust, so the dealer draws.
TEST(BlackjackDealer, standsOnEverySeventeenAndDrawsBelow) {
    struct Case {
        const char* hand;
        bool stands;
    };
    const Case cases[] = {
        {"Ah 6d", true},      // soft 17
        {"Th 6d", false},     // hard 16
        {"Ah 5d Tc", false},  // hard 16 with an ace
        {"2h 4d Ac", true},   // soft 17 from three cards
        {"Ah Ad", false},     // soft 12
        {"Ah Kd", true},      // blackjack
        {"Th 7d", true},
        {"Th 6d 9c", true},              // bust
        {"Ah Ad Ac As Ah Ad", false},    // soft 16
        {"Ah Ad Ac As Ah Ad Ac", true},  // soft 17
    };
    for (const Case& c : cases) {
        const auto hand = cards(c.hand);
        // The rule needs just the hard total and whether there is an ace: seven aces have a hard
        // total of 7, which reads as 17.
        EXPECT_EQ(dealerStands(hardTotal(hand), hasAce(hand)), c.stands) << c.hand;
    }
}

// One of the longest paths is six aces for a soft 16, a six for a hard 12, then five more aces to
// 17: twelve cards.
TEST(BlackjackDealer, theLongestDealerHandFitsItsSlots) {
    // Every sequence of card values the drawing rule can take, with the shoe's counts of each.
    int longest = 0;
    // Indexed by card value 1 to 10, so slot 0 stays unused.
    std::vector<int> used(11, 0);
    // A lambda cannot call itself by name, so it receives itself as the first argument. The
    // recursion ends because each card adds at least 1 and the dealer stands from a hard 17, busts
    // included.
    auto walk = [&](auto&& self, int hard, bool ace, int n) -> void {
        // The dealer holds two cards before his rule is asked, hence the lower bound on n.
        if (n >= 2 && dealerStands(hard, ace)) {
            longest = std::max(longest, n);
            return;
        }
        for (int v = 1; v <= 10; ++v) {
            // Six decks hold 24 cards of each value, and 96 of value ten because four ranks share
            // it.
            if (used[static_cast<size_t>(v)] == (v == 10 ? 96 : 24)) continue;
            ++used[static_cast<size_t>(v)];
            self(self, hard + v, ace || v == 1, n + 1);
            // Puts the card back before the next value is tried, so sibling branches see the same
            // shoe.
            --used[static_cast<size_t>(v)];
        }
    };
    walk(walk, 0, false, 0);
    EXPECT_EQ(longest, kMaxDealerCards);
}

// The flag says whether the box was split. Ace and king after a split are a plain 21, and so is a
// 21 made from three cards.
TEST(BlackjackHands, blackjackNeedsAnAceAndATenAsTheOnlyTwoCardsOfAnUnsplitBox) {
    EXPECT_TRUE(isBlackjack(cards("Ah Kd"), false));
    EXPECT_TRUE(isBlackjack(cards("Td As"), false));
    EXPECT_FALSE(isBlackjack(cards("Ah Kd"), true));
    EXPECT_FALSE(isBlackjack(cards("Ah 9d"), false));
    EXPECT_FALSE(isBlackjack(cards("Ah 5d 5c"), false));
}

TEST(BlackjackHands, splitNeedsOneFaceValueOrTwoTenValues) {
    EXPECT_TRUE(isSplitPair(card("8h"), card("8d")));
    // Ten-valued cards pair by value for splitting, whereas the pair side bet below needs equal
    // ranks.
    EXPECT_TRUE(isSplitPair(card("Kh"), card("Td")));
    EXPECT_TRUE(isSplitPair(card("Ah"), card("Ac")));
    EXPECT_FALSE(isSplitPair(card("Kh"), card("9d")));
}

TEST(BlackjackSideBets, gradesOfEachSideBet) {
    struct Case {
        SideBet bet;
        const char* hand;
        const char* up;
        int grade;
    };
    // For the suited bet the ace is adjacent to both king and 2. The mirror bet compares each card
    // with the up card: both matching in rank and suit gives 20, one in suit and one in rank alone
    // 15, both in rank alone 8, a single match 10 or 4. The order of the two cards makes no
    // difference.
    const Case cases[] = {
        {SideBet::suited, "Ah Kh", "2c", 2},  {SideBet::suited, "Ah 2h", "2c", 2},
        {SideBet::suited, "7h 8h", "2c", 2},  {SideBet::suited, "Ah Qh", "2c", 1},
        {SideBet::suited, "Kh Kh", "2c", 1},  {SideBet::suited, "Kh 3d", "2c", 0},
        {SideBet::pair, "7s 7s", "2c", 2},    {SideBet::pair, "7s 7c", "2c", 1},
        {SideBet::pair, "Ks Qs", "2c", 0},    {SideBet::mirror, "7s 7s", "7s", 20},
        {SideBet::mirror, "7s 7h", "7s", 15}, {SideBet::mirror, "7h 7s", "7s", 15},
        {SideBet::mirror, "7h 7d", "7s", 8},  {SideBet::mirror, "7s 3h", "7s", 10},
        {SideBet::mirror, "3h 7s", "7s", 10}, {SideBet::mirror, "7h 3h", "7s", 4},
        {SideBet::mirror, "8h 3h", "7s", 0},
    };
    for (const Case& c : cases) {
        const auto hand = cards(c.hand);
        EXPECT_EQ(sideGrade(c.bet, hand[0], hand[1], card(c.up)), c.grade) << c.hand << " vs " << c.up;
    }
}

TEST(BlackjackSideBets, payTablesPayTheirMultiplierAndNothingOnGradeZero) {
    struct Case {
        SideBet bet;
        int grade;
        // Winnings per coin staked, with the stake not included: a one-suit pair at 20 wins 100 on
        // 5.
        int64_t multiplier;
        const char* achievement;
        // A second achievement unlocked by the same line. In this table the one-suit pair has one,
        // since it is suited as well.
        const char* also;
    };
    const Case cases[] = {
        {SideBet::suited, 1, 2, "bj_suited", ""},   {SideBet::suited, 2, 8, "bj_suited", ""},
        {SideBet::pair, 1, 8, "bj_pair", ""},       {SideBet::pair, 2, 20, "bj_pair", "bj_suited"},
        {SideBet::mirror, 4, 4, "bj_mirror", ""},   {SideBet::mirror, 8, 8, "bj_mirror", ""},
        {SideBet::mirror, 10, 10, "bj_mirror", ""}, {SideBet::mirror, 15, 15, "bj_mirror", ""},
        {SideBet::mirror, 20, 20, "bj_mirror", ""},
    };
    for (const Case& c : cases) {
        const SidePayLine* line = sidePayLine(c.bet, c.grade);
        // Stops here on a missing line, because the checks that follow dereference the pointer.
        ASSERT_NE(line, nullptr) << c.grade;
        EXPECT_EQ(line->multiplier, c.multiplier);
        EXPECT_EQ(line->achievement, c.achievement);
        EXPECT_EQ(line->alsoAchievement, c.also);
    }
    // A losing grade has no pay line at all, so callers must test for null before they read a
    // multiplier.
    for (SideBet bet : {SideBet::suited, SideBet::pair, SideBet::mirror})
        EXPECT_EQ(sidePayLine(bet, 0), nullptr);
}

// Three halves of 5 is 7.5 and pays 7. The insurance return is worked out from the bet, not from
// the truncated stake: 15 gives 22, while three times the stake of 7 would give 21.
TEST(BlackjackPayouts, blackjackAndInsuranceTruncateCharlieDoubles) {
    EXPECT_EQ(blackjackWinnings(5), 7);
    EXPECT_EQ(blackjackWinnings(10), 15);
    EXPECT_EQ(charlieWinnings(10), 20);
    EXPECT_EQ(insuranceStake(15), 7);
    EXPECT_EQ(insuranceReturn(15), 22);
    // 64-bit: no stake near the 32-bit limit overflows.
    EXPECT_EQ(blackjackWinnings(int64_t{3'000'000'000}), int64_t{4'500'000'000});
}
