// Rules of the Three Card Poker table, checked on every hand against naive evaluators written apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "../table_kit/RulesTestSupport.h"
#include "three_card_poker/ThreeCardPokerRules.h"

using namespace tcp;
using rulestest::aceHigh;
using rulestest::suitOf;
using rulestest::valueOf;

namespace {

ThreeCards cards(const char* text) { return rulestest::parsedOr(threeCardsFromText(text), text); }

// ---- naive three-card oracle: list the straights, count the values.
int naiveThreeCardCode(const ThreeCards& h) {
    // Sorting a copy puts equal values side by side, so trips reduce to first == last and a pair
    // to two neighbours. The ace stays 1 here.
    std::array<int, 3> v = h.values;
    std::sort(v.begin(), v.end());
    // Built on the first call only, as the oracle runs for every hand of the deck. The loop adds
    // A-2-3 up to J-Q-K, eleven straights, in the ascending order that v has.
    static const std::set<std::array<int, 3>> straights = [] {
        std::set<std::array<int, 3>> s;
        for (int low = 1; low <= 11; ++low) s.insert({low, low + 1, low + 2});
        // An ace-high straight sorts to 1, 12, 13, which the loop can't produce. K-A-2 sorts to 1,
        // 2, 13, is not in the set and so is no straight.
        s.insert({1, 12, 13});  // ace high
        return s;
    }();
    const bool suited = h.suits[0] == h.suits[1] && h.suits[1] == h.suits[2];
    const bool straight = straights.count(v) > 0;
    // The tests run from the highest code down and the first match wins. Asked later, a suited
    // straight would already have left as a plain straight (5) or flush (4).
    if (suited && straight) return 40;
    if (v[0] == v[2]) return 30;
    if (straight) return 5;
    if (suited) return 4;
    // Trips are gone by now, so one equal neighbour means a pair. It can sit low or high: 5 5 9
    // matches the first test, 5 9 9 the second.
    if (v[0] == v[1] || v[1] == v[2]) return 1;
    return 0;
}

// ---- naive five-card oracle: a value histogram and a rank mask with the ace both low and high.
int naiveFiveCardCode(const std::array<int, 5>& suits, const std::array<int, 5>& values) {
    // Indexed by face value, 1 to 13, with the ace counted once in slot 1. Only the rank mask
    // below holds the ace twice.
    std::array<int, 15> count{};
    unsigned ranks = 0;
    for (int v : values) {
        ++count[static_cast<std::size_t>(v)];
        ranks |= 1u << aceHigh(v);
        if (v == 1) ranks |= 1u << 1;  // the ace low too
    }
    // The two numbers together tell a full house (most 3, pairsOrBetter 2) from plain trips (3 and
    // 1).
    int most = 0, pairsOrBetter = 0;
    for (int n : count) {
        most = std::max(most, n);
        if (n >= 2) ++pairsOrBetter;
    }
    const bool flush =
        suits[0] == suits[1] && suits[0] == suits[2] && suits[0] == suits[3] && suits[0] == suits[4];
    bool straight = false;
    // Slides a window of five bits over the mask: low = 1 is A-2-3-4-5, low = 10 is 10-J-Q-K-A.
    // A-K-2-3-4 sets bits 1 to 4, 13 and 14, which fill no window, so a straight can't wrap round
    // the ace.
    for (int low = 1; low <= 10; ++low)
        if (((ranks >> low) & 0x1fu) == 0x1fu) straight = true;
    const bool royal = ((ranks >> 10) & 0x1fu) == 0x1fu;
    const bool distinct = most == 1;
    // A royal flush also sets straight, so it has to be asked for before the straight flush.
    if (flush && royal) return 1000;
    if (flush && straight) return 200;
    if (most == 4) return 50;
    // Must come before the plain trips test, which a full house would pass too. One pair and two
    // pair fall through to 0.
    if (most == 3 && pairsOrBetter == 2) return 25;
    if (flush) return 20;
    if (distinct && straight) return 10;
    if (most == 3) return 5;
    return 0;
}

// Kept in ascending order so that a larger index means a better grade. The six-card test relies on
// this when it takes std::max of indices, and an index fits in a byte where the code 1000 would
// not.
constexpr std::array<int, 8> kSixCodes{0, 5, 10, 20, 25, 50, 200, 1000};
int sixCodeIndex(int code) {
    for (std::size_t i = 0; i < kSixCodes.size(); ++i)
        if (kSixCodes[i] == code) return static_cast<int>(i);
    return -1;
}

// Binomial coefficients for the combinatorial (colex) index of a subset of the 52 cards.
struct Binomials {
    // Rows n = 0 to 52, columns k = 0 to 6. Entries with k above n stay 0, and the index of low
    // cards needs those zeros.
    std::array<std::array<uint32_t, 7>, 53> c{};
    Binomials() {
        for (int n = 0; n <= 52; ++n) {
            c[n][0] = 1;
            // Pascal's rule, each row from the one above. Row 0 has none above it, so the test on
            // n keeps the code from reading row -1.
            for (int k = 1; k <= 6; ++k) c[n][k] = n == 0 ? 0 : c[n - 1][k - 1] + c[n - 1][k];
        }
    }
    // Reads the table without a range check: n must be 0 to 52 and k 0 to 6.
    uint32_t operator()(int n, int k) const { return c[n][k]; }
};

}  // namespace

// ---------------------------------------------------------------- three cards

TEST(ThreeCardGrading, everyHandGradesAsTheNaiveEvaluatorAndTheCountsAreTheCombinatorialOnes) {
    rulestest::Tally tally;
    rulestest::forEveryMasterHand<3>([&](const rulestest::MasterHand<3>& m) {
        // MasterHand carries suits and values as separate arrays, in the same order as the fields
        // of ThreeCards.
        const ThreeCards h{m.suits, m.values};
        const Grade g = gradeThreeCards(h);
        // A failed ASSERT returns from this lambda only, not from the test, and the failing hand
        // is then left out of the tally.
        ASSERT_EQ(g.code, naiveThreeCardCode(h))
            << cardText(h.suits[0], h.values[0]) << " " << cardText(h.suits[1], h.values[1]) << " "
            << cardText(h.suits[2], h.values[2]);
        // Ordered values are the values ace high, highest first.
        std::array<int, 3> byRank = h.values;
        // orderedValues keeps the face values and only their order treats the ace as high, so
        // A-2-3 must come out as 1, 3, 2 and not as 14, 3, 2.
        std::sort(byRank.begin(), byRank.end(), [](int x, int y) { return aceHigh(x) > aceHigh(y); });
        ASSERT_EQ(g.orderedValues, byRank);
        tally.add(g.code);
    });
    // The counts follow from the deck: 12 straights x 4 suits = 48, 13 ranks x 4 = 52, 12 x (64 -
    // 4) = 720, 4 x (286 - 12) = 1096, 13 x 6 x 48 = 3744, and the other 16440 of the 22100 hands
    // are nothing.
    rulestest::expectTally(tally, 22100,
                           {{payStraightFlush, 48},
                            {payThreeOfAKind, 52},
                            {payStraight, 720},
                            {payFlush, 1096},
                            {payPair, 3744},
                            {payNothing, 16440}});
}

// Checks the whole Grade, not just its code. pairValue is 0 for hands without a pair, trips
// included, and is 1 for a pair of aces. orderedValues does not bring the pair to the front: 5-5-9
// is ordered 9, 5, 5.
TEST(ThreeCardGrading, edgeHandsGradeAndOrderAsTheTableReadsThem) {
    struct Case {
        const char* hand;
        int code;
        std::array<int, 3> ordered;
        int pairValue;
    };
    const Case cases[] = {
        {"Ah 2s 3d", payStraight, {1, 3, 2}, 0},    // A-2-3 is a straight
        {"Ah Qs Kd", payStraight, {1, 13, 12}, 0},  // A-Q-K is a straight
        {"Kh As 2d", payNothing, {1, 13, 2}, 0},    // K-A-2 is not
        {"Ah Qh Kh", payStraightFlush, {1, 13, 12}, 0},
        {"2c 3c 4c", payStraightFlush, {4, 3, 2}, 0},
        {"2c 9c Kc", payFlush, {13, 9, 2}, 0},
        {"Ah As Ad", payThreeOfAKind, {1, 1, 1}, 0},
        {"Ah As 7d", payPair, {1, 1, 7}, 1},
        {"Ah 7s 3d", payNothing, {1, 7, 3}, 0},
        {"9h 9s 5d", payPair, {9, 9, 5}, 9},
        {"5h 5s 9d", payPair, {9, 5, 5}, 5},
        {"9h Ad 9s", payPair, {1, 9, 9}, 9},
    };
    for (const Case& c : cases) {
        const Grade g = gradeThreeCards(cards(c.hand));
        EXPECT_EQ(g.code, c.code) << c.hand;
        EXPECT_EQ(g.orderedValues, c.ordered) << c.hand;
        EXPECT_EQ(g.pairValue, c.pairValue) << c.hand;
    }
}

// The border lies between J-10-8 and Q-5-2 when the hand is nothing. Any code above nothing
// qualifies whatever its high card, as the pair of twos shows.
TEST(ThreeCardDealerQualification, queenHighOrBetterQualifies) {
    const std::pair<const char*, bool> cases[] = {
        {"Jh 9s 4d", false}, {"Qh 5s 2d", true}, {"Ah 3s 2d", true},  // A-3-2 mixed is a straight
        {"2h 2s 3d", true},  {"Kh 7s 2d", true}, {"Ah 8s 6d", true}, {"Jc Td 8h", false},
    };
    for (auto [hand, qualifies] : cases)
        EXPECT_EQ(dealerQualifies(gradeThreeCards(cards(hand))), qualifies) << hand;
}

// With equal codes the values decide, highest first and the ace as 14, and a full tie goes to the
// player. The exception is a pair of aces on both sides, which the dealer takes.
TEST(ThreeCardDealerComparison, tiesAndAcesGoTheWayTheTableSays) {
    struct Case {
        const char* player;
        const char* dealer;
        bool playerWins;
    };
    // A-2-3 beats K-Q-J because the first values compare as 14 against 13, although it is the
    // lowest run in face values. Against A-K-Q the first values tie and the second decide, 13
    // against 3.
    const Case cases[] = {
        {"9h 9s Ad", "9c 9d Kh", true},  // the ace kicker is high
        {"9h 9s 5d", "9c 9d 5h", true},  // equal pair, equal kicker: the player's
        {"9h 9s 4d", "9c 9d 5h", false},
        {"Ah As 2d", "Ac Ad Kh", false},  // the dealer's aces beat the player's
        {"Ah As 2d", "Kc Kd Qh", true},
        {"Kh Ks Qd", "Ac Ad 2h", false},
        {"5h 6s 7d", "5c 6d 7h", true},   // the same straight goes to the player
        {"Kh 9h 4h", "Ac 8c 3c", false},  // flush king high against ace high
        {"Ah 2s 3d", "Kc Qd Jh", true},   // A-2-3 ranks above K-Q-J
        {"Ah Ks Qd", "Ac 2d 3h", true},   // A-K-Q above A-2-3
        {"2h 3s 5d", "2c 3d 5h", true},   // exact tie of nothing
        {"Kh 9s 4d", "Kc 9d 5h", false},
        {"2h 2s 3d", "Ac Kd Jh", true},  // a higher code wins
        {"Ac Kd Jh", "2h 2s 3d", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(playerBeatsDealer(gradeThreeCards(cards(c.player)), gradeThreeCards(cards(c.dealer))),
                  c.playerWins)
            << c.player << " vs " << c.dealer;
}

// Checks playerBeatsDealer against a separate ordering for every pair of grades. Hands that differ
// only by suit share a grade, which leaves 741 grades and about 549,000 comparisons instead of
// some 488 million between hands.
TEST(ThreeCardDealerComparison, everyPairOfGradesComparesAsAStrengthKeyWithTheDealersAcesRule) {
    // All distinct grades of the 22,100 hands against each other.
    std::set<std::tuple<int, std::array<int, 3>, int>> seen;
    std::vector<Grade> grades;
    for (int a = 0; a < 52; ++a)
        for (int b = a + 1; b < 52; ++b)
            for (int c = b + 1; c < 52; ++c) {
                const Grade g = gradeThreeCards(
                    {{suitOf(a), suitOf(b), suitOf(c)}, {valueOf(a), valueOf(b), valueOf(c)}});
                // insert reports true only for a triple not met before, so the first hand with a
                // grade stands for the others like it.
                if (seen.insert({g.code, g.orderedValues, g.pairValue}).second) grades.push_back(g);
            }
    // An array compares element by element, so the code decides first and the ranks after it.
    auto key = [](const Grade& g) {
        std::array<int, 4> k{g.code, 0, 0, 0};
        if (g.code == payPair) {
            int kicker = 0;
            for (int v : g.orderedValues)
                if (v != g.pairValue) kicker = v;
            // The pair goes before the kicker, because orderedValues may start with the kicker.
            // A-9-9 gives {1, 9, 14, 0} and loses to 10-10-2 with {1, 10, 2, 0}; by ordered values
            // the ace would wrongly win.
            k[1] = aceHigh(g.pairValue);
            k[2] = aceHigh(kicker);
        } else {
            // Trips take this path too and give the same rank three times, so they compare by that
            // rank.
            for (int i = 0; i < 3; ++i) k[static_cast<std::size_t>(i) + 1] = aceHigh(g.orderedValues[i]);
        }
        return k;
    };
    for (const Grade& p : grades)
        for (const Grade& d : grades) {
            const bool acesAgainstAces =
                p.code == payPair && d.code == payPair && p.pairValue == 1 && d.pairValue == 1;
            // The >= gives ties to the player, and each grade also meets itself here. With aces on
            // both sides the kicker does not count: the player loses even A-A-K against A-A-2.
            const bool expected = acesAgainstAces ? false : key(p) >= key(d);
            ASSERT_EQ(playerBeatsDealer(p, d), expected);
        }
}

// ---------------------------------------------------------------- five of six

class SixCardBonus : public ::testing::Test {
  protected:
    // Grade index (into kSixCodes) of every five-card hand by its colex index, filled from the real grader.
    static std::vector<uint8_t>& fiveCardTable() {
        // GoogleTest makes a new fixture object for each test, so the table lives in a static and
        // the tests of the suite share it.
        static std::vector<uint8_t> table;
        return table;
    }
    static const Binomials& binom() {
        static const Binomials b;
        return b;
    }
    static void SetUpTestSuite() {
        auto& table = fiveCardTable();
        // With repeated runs in one process this set-up is called again. The filled table is then
        // kept.
        if (!table.empty()) return;
        const Binomials& C = binom();
        // Sized before the loop, which writes by index. 2598960 is the number of five-card hands
        // from 52, at one byte each.
        table.assign(2598960, 0);
        rulestest::forEveryHand<5>(52, [&](const std::array<int, 5>& c) {
            const auto m = rulestest::masterHand(c);
            // Gives each hand its own slot from 0 to 2598959, provided the cards ascend. Cards 0
            // to 4 give 0, as every term has k above n; cards 0, 1, 2, 3, 5 give C(5, 5) = 1.
            const uint32_t index = C(c[0], 1) + C(c[1], 2) + C(c[2], 3) + C(c[3], 4) + C(c[4], 5);
            // Stores the place in kSixCodes rather than the code. The table comes from the real
            // grader, which the first test of this suite checks against the oracle.
            table[index] = static_cast<uint8_t>(sixCodeIndex(gradeFiveCardGroup(m.suits, m.values)));
        });
    }
};

TEST_F(SixCardBonus, everyFiveCardGroupGradesAsTheNaiveEvaluatorWithTheCombinatorialCounts) {
    rulestest::Tally tally;
    rulestest::forEveryMasterHand<5>([&](const rulestest::MasterHand<5>& m) {
        const int code = gradeFiveCardGroup(m.suits, m.values);
        ASSERT_EQ(code, naiveFiveCardCode(m.suits, m.values));
        tally.add(code);
    });
    // Suited and straight hands overlap and are taken out of each other: 4 x (1287 - 10) = 5108
    // flushes and 10 x (1024 - 4) = 10200 straights. Two pair, one pair and high cards have no
    // entry of their own in this list.
    rulestest::expectTally(tally, 2598960,
                           {{sixCard::royalFlush, 4},
                            {sixCard::straightFlush, 36},
                            {sixCard::fourOfAKind, 624},
                            {sixCard::fullHouse, 3744},
                            {sixCard::flush, 5108},
                            {sixCard::straight, 10200},
                            {sixCard::threeOfAKind, 54912}});
}

// Grades every six-card hand as the best of its six five-card groups, by six look-ups in the table
// instead of six gradings. The real sixCardBonusCode runs only on a sample and must agree with the
// look-ups.
TEST_F(SixCardBonus, everySixCardHandGradesItsBestFiveWithTheCombinatorialCounts) {
    const Binomials& C = binom();
    const std::vector<uint8_t>& table = fiveCardTable();
    // Indexed like kSixCodes: 0 is nothing, 7 the royal flush.
    std::array<int64_t, 8> counts{};
    int64_t hands = 0, checked = 0;
    std::array<int, 6> c{};
    // The loops go from the highest card to the lowest, so c always ascends, as the index needs.
    // Card 0 is innermost because only one term depends on it. Each start value leaves room for
    // the smaller cards below.
    for (c[5] = 5; c[5] < 52; ++c[5])
        for (c[4] = 4; c[4] < c[5]; ++c[4])
            for (c[3] = 3; c[3] < c[4]; ++c[3])
                for (c[2] = 2; c[2] < c[3]; ++c[2])
                    for (c[1] = 1; c[1] < c[2]; ++c[1]) {
                        // Index of the group leaving out card k: the cards below k keep their place,
                        // the ones above move down one. All but the term of card 0 is fixed here.
                        const uint32_t up2 = C(c[2], 3), up3 = C(c[3], 4), up4 = C(c[4], 5);
                        // A dn term is the card one place lower than in c, an up term the card in
                        // its own place. For cards 0 to 5, without5 is 0 and without4 is dn5 = 1,
                        // the index of cards 0, 1, 2, 3, 5.
                        const uint32_t dn1 = C(c[1], 1), dn2 = C(c[2], 2), dn3 = C(c[3], 3), dn4 = C(c[4], 4),
                                       dn5 = C(c[5], 5);
                        const uint32_t up1 = C(c[1], 2);
                        const uint32_t without0 = dn1 + dn2 + dn3 + dn4 + dn5;
                        const uint32_t without1 = dn2 + dn3 + dn4 + dn5;
                        const uint32_t without2 = up1 + dn3 + dn4 + dn5;
                        const uint32_t without3 = up1 + up2 + dn4 + dn5;
                        const uint32_t without4 = up1 + up2 + up3 + dn5;
                        const uint32_t without5 = up1 + up2 + up3 + up4;
                        // This group has no card 0, so its index is complete and one look-up
                        // serves the whole inner loop.
                        const uint8_t best0 = table[without0];
                        for (c[0] = 0; c[0] < c[1]; ++c[0]) {
                            // C(n, 1) is n, so the missing term of card 0 is simply its number.
                            const uint32_t low = static_cast<uint32_t>(c[0]);
                            uint8_t best = best0;
                            best = std::max(best, table[without1 + low]);
                            best = std::max(best, table[without2 + low]);
                            best = std::max(best, table[without3 + low]);
                            best = std::max(best, table[without4 + low]);
                            best = std::max(best, table[without5 + low]);
                            ++counts[best];
                            // The real six-group grading, on a spread sample, with the six cards split
                            // between the player and the dealer in a different way each time.
                            if (hands % 61 == 0) {
                                // Rotated in a copy, since c itself drives the loops.
                                std::array<int, 6> order = c;
                                // hands / 61 numbers the samples, so the rotation runs through 0
                                // to 5 in turn. At hands = 122 it is 2: the player gets c[2],
                                // c[3], c[4] and the dealer c[5], c[0], c[1].
                                std::rotate(order.begin(), order.begin() + (hands / 61) % 6, order.end());
                                const ThreeCards p{{suitOf(order[0]), suitOf(order[1]), suitOf(order[2])},
                                                   {valueOf(order[0]), valueOf(order[1]), valueOf(order[2])}};
                                const ThreeCards d{{suitOf(order[3]), suitOf(order[4]), suitOf(order[5])},
                                                   {valueOf(order[3]), valueOf(order[4]), valueOf(order[5])}};
                                ASSERT_EQ(sixCardBonusCode(p, d), kSixCodes[best]);
                                ++checked;
                            }
                            ++hands;
                        }
                    }
    EXPECT_EQ(hands, 20358520);
    // Guards against a sample that silently shrinks. One hand in 61 of 20358520 makes 333747
    // checks.
    EXPECT_GT(checked, 300000);
    // Each of the 4 royal flushes goes with any of the 47 other cards: 4 x 47 = 188.
    EXPECT_EQ(counts[7], 188);     // royal flush
    // For each of the 36 straight flushes the sixth card may not be the next one up in suit, which
    // would make a better group: 36 x 46 = 1656.
    EXPECT_EQ(counts[6], 1656);    // straight flush
    EXPECT_EQ(counts[5], 14664);   // four of a kind
    EXPECT_EQ(counts[4], 165984);  // full house
    EXPECT_EQ(counts[3], 205792);  // flush
    EXPECT_EQ(counts[2], 361620);  // straight
    EXPECT_EQ(counts[1], 732160);  // three of a kind
    EXPECT_EQ(counts[0], 20358520 - 188 - 1656 - 14664 - 165984 - 205792 - 361620 - 732160);
}

TEST(SixCardBonusCases, handsSpreadOverPlayerAndDealerGradeTheirBestFive) {
    struct Case {
        const char* player;
        const char* dealer;
        int code;
    };
    // Several cases can be made only with cards from both sides, such as the royal flush with 10
    // and K from the player and A, J and Q from the dealer.
    const Case cases[] = {
        {"2h 2s 2d", "9c 9d 5h", sixCard::fullHouse},
        {"3h 3s 7d", "8c 8d Kh", sixCard::nothing},        // two pair pays nothing
        {"Th Kh 2c", "Ah Jh Qh", sixCard::royalFlush},     // spread over both hands
        {"Ah 2h 3h", "4h 5h 9c", sixCard::straightFlush},  // ace low straight flush
        {"Ah Kd Qh", "Jh Tc 2s", sixCard::straight},       // ace high straight
        {"Kh Ad 2h", "3h 4c 9s", sixCard::nothing},        // no wrap around the ace
        {"7h 7s 7d", "7c 2d 5h", sixCard::fourOfAKind},
        {"4h 9h Jh", "2h Kh 3c", sixCard::flush},
        {"5h 5s 5d", "Kc 2d 9h", sixCard::threeOfAKind},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sixCardBonusCode(cards(c.player), cards(c.dealer)), c.code)
            << c.player << " | " << c.dealer;
}

TEST(SixCardBonusCases, groupsAreTakenLeavingOutP3D2D3P1P2D1) {
    // Positions 0 to 2 are the player's cards and 3 to 5 the dealer's, so 2 is P3, 4 is D2 and 3
    // is D1.
    EXPECT_EQ(kSixCardLeftOutOrder, (std::array<int, 6>{2, 4, 5, 0, 1, 3}));
    // Each card left out once: the grade of the best group is found whichever card spoils the rest.
    for (int spoiler = 0; spoiler < 6; ++spoiler) {
        std::array<PlayingCard, 6> six;
        const char* flushCards[] = {"2h", "5h", "8h", "Jh", "Kh"};
        // k moves on only when a heart is placed, so the five hearts fill the other places in
        // order. With spoiler 3 the six are 2h 5h 8h 3c Jh Kh, and only the group without 3c is a
        // flush; every other group pays nothing.
        for (int i = 0, k = 0; i < 6; ++i) six[i] = *cardFromText(i == spoiler ? "3c" : flushCards[k++]);
        const ThreeCards p{{six[0].suit, six[1].suit, six[2].suit},
                           {six[0].faceValue, six[1].faceValue, six[2].faceValue}};
        const ThreeCards d{{six[3].suit, six[4].suit, six[5].suit},
                           {six[3].faceValue, six[4].faceValue, six[5].faceValue}};
        EXPECT_EQ(sixCardBonusCode(p, d), sixCard::flush) << spoiler;
    }
}

// ---------------------------------------------------------------- settlement

TEST(ThreeCardSettlement, handsAreWonLostOrReturnedAsTheTableOfCasesSays) {
    struct Case {
        const char* name;
        // The order is ante, Play, Pair Plus, Six-Card.
        HandBets bets;
        bool folded;
        const char* player;
        const char* dealer;
        bool won;
        // Winnings leave out the stake, totalReturned includes it for bets that are not lost.
        // anteWinnings also holds the ante bonus, so it can be above 0 on a lost hand, as in the
        // first case.
        int64_t anteWinnings, playWinnings, pairPlusWinnings, sixCardWinnings, totalReturned;
        std::vector<PayStep> steps;
        // The rows are Pair Plus, Ante, Play, ante bonus, Six-Card and the net result; "--" marks
        // a bet that was not made. The net is totalReturned less the stakes: for the same
        // straight, 50 - 20 = $30.
        std::array<const char*, 6> rows;
    };
    using P = PayStep;
    const Case cases[] = {
        {"straight loses to trips, the ante bonus is paid",
         {10, 10, 0, 0},
         false,
         "4h 5s 6d",
         "9c 9d 9h",
         false,
         10,
         0,
         0,
         0,
         10,
         {P::payoutRegular1, P::takeAwayRegularChips2},
         {"--", "-$10", "-$10", "$10", "--", "-$10"}},
        {"a fold with trips loses the Pair Plus and still collects the ante bonus",
         {10, 0, 5, 5},
         true,
         "8h 8s 8d",
         "2c 4d 9h",
         false,
         40,
         0,
         0,
         25,
         40 + 30,
         {P::takeAwayBonusChips, P::payoutBonus6Card, P::payoutRegular1},
         {"-$5", "-$10", "$0 (Fold)", "$40", "$25", "$50"}},
        {"both nothing, dealer does not qualify: ante 1:1, Play returned",
         {10, 10, 0, 0},
         false,
         "Kh 9s 4d",
         "Jc 8d 3h",
         true,
         10,
         0,
         0,
         0,
         30,
         {P::payoutRegular1, P::returnRegular2},
         {"--", "$10", "$0 (No Qualify)", "$0", "--", "$10"}},
        {"a pair against jack high wins, the Play comes back",
         {10, 10, 0, 0},
         false,
         "4h 4s 9d",
         "Jc 8d 3h",
         true,
         10,
         0,
         0,
         0,
         30,
         {P::payoutRegular1, P::returnRegular2},
         {"--", "$10", "$0 (No Qualify)", "$0", "--", "$10"}},
        {"the same straight: ante 1:1 with its bonus, Play 1:1",
         {10, 10, 0, 0},
         false,
         "4h 5s 6d",
         "4c 5d 6h",
         true,
         20,
         10,
         0,
         0,
         10 + 20 + 20,
         {P::payoutRegular1, P::payoutRegular2},
         {"--", "$10", "$10", "$10", "--", "$30"}},
        {"aces against the dealer's aces lose, the Pair Plus pays",
         {10, 10, 5, 0},
         false,
         "Ah As 2d",
         "Ac Ad Kh",
         false,
         0,
         0,
         5,
         0,
         10,
         {P::payoutBonus, P::takeAwayRegularChips1, P::takeAwayRegularChips2},
         {"$5", "-$10", "-$10", "$0", "--", "-$15"}},
        {"a qualifying dealer beaten pays Ante and Play, the Six-Card loses",
         {25, 25, 0, 5},
         false,
         "Kh Ks 2d",
         "Qc 7d 3h",
         true,
         25,
         25,
         0,
         0,
         100,
         {P::takeAwayBonus6CardChips, P::payoutRegular1, P::payoutRegular2},
         {"--", "$25", "$25", "$0", "-$5", "$45"}},
        {"a straight flush pays 40 on the Pair Plus and 5 on the ante bonus",
         {5, 5, 5, 0},
         false,
         "9h Th Jh",
         "2c 2d 5s",
         true,
         5 + 25,
         5,
         200,
         0,
         205 + 35 + 10,
         {P::payoutBonus, P::payoutRegular1, P::payoutRegular2},
         {"$200", "$5", "$5", "$25", "--", "$235"}},
    };
    for (const Case& c : cases) {
        // Adds the case name to each failure until the end of this pass, so the expectations below
        // need not carry it.
        SCOPED_TRACE(c.name);
        const HandSettlement s = settleHand(c.bets, c.folded, cards(c.player), cards(c.dealer));
        EXPECT_EQ(s.won, c.won);
        EXPECT_EQ(s.anteWinnings, c.anteWinnings);
        EXPECT_EQ(s.playWinnings, c.playWinnings);
        EXPECT_EQ(s.pairPlusWinnings, c.pairPlusWinnings);
        EXPECT_EQ(s.sixCardWinnings, c.sixCardWinnings);
        EXPECT_EQ(s.totalReturned, c.totalReturned);
        EXPECT_EQ(s.steps, c.steps);
        const auto rows = resultRows(c.bets, s);
        for (int i = 0; i < 6; ++i) EXPECT_EQ(rows[i], c.rows[i]) << "row " << i + 1;
    }
}

TEST(ThreeCardSettlement, onlyAHigherCodeUnlocksTheWinHandAchievement) {
    const HandBets bets{10, 10, 10, 10};
    // The list is returned by value, so it outlives the temporary settlement it comes from.
    auto achievements = [&](const char* p, const char* d) {
        return settleHand(bets, false, cards(p), cards(d)).achievements;
    };
    using V = std::vector<std::string_view>;
    EXPECT_EQ(achievements("4h 4s 9d", "Jc 8d 3h"), (V{"3cp_pairormore_pair", "3cp_win_hand"}));
    EXPECT_EQ(achievements("Kh 9s 4d", "Jc 8d 3h"), V{});  // won, but on equal codes
    EXPECT_EQ(achievements("Th Jh Qh", "Kh Ah 2c"),
              (V{"3cp_pairormore_straightflush", "3cp_6card_royalflush", "3cp_win_hand"}));
    // The trips of the player alone earn the first entry; the dealer's pair of nines completes the
    // full house for the second.
    EXPECT_EQ(achievements("2h 2s 2d", "9c 9d 5h"),
              (V{"3cp_pairormore_3ofakind", "3cp_6card_fullhouse", "3cp_win_hand"}));
    EXPECT_EQ(achievements("2h 2s 9d", "5c 6d 7h"), V{"3cp_pairormore_pair"});  // lost to a straight
}

// Bets at the top of the 32-bit range multiply far beyond it: 2147483647 x 40 is already
// 85899345880. big is an int64_t so that the expected values don't overflow either.
TEST(ThreeCardSettlement, amountsAreExactInSixtyFourBitsAtTheLargestBalance) {
    const int64_t big = 2147483647;
    const HandSettlement s =
        settleHand({big / 2, big / 2, big, big}, false, cards("Th Jh Qh"), cards("Kh Ah 2c"));
    EXPECT_EQ(s.pairPlusWinnings, big * 40);
    EXPECT_EQ(s.sixCardWinnings, big * 1000);
    // The ante wins 1:1 and the straight flush adds a bonus of 5, hence 6.
    EXPECT_EQ(s.anteWinnings, big / 2 * 6);
    // Each factor is the winnings plus the stake: 40 + 1, 1000 + 1, 6 + 1, and 1 + 1 for the Play.
    EXPECT_EQ(s.totalReturned, big * 41 + big * 1001 + big / 2 * 7 + big / 2 * 2);
    // The lowest int64_t has no positive counterpart, as its size is one above INT64_MAX, so
    // negating it before formatting would overflow.
    EXPECT_EQ(signedDollars(INT64_MIN), "-$9223372036854775808");
}

TEST(ThreeCardRoundBookkeeping, averageBetCountsEveryHandWithAnAnteOfOneOrMore) {
    // Ante 10 with a Pair Plus 5 on hand 1 and an undealt ante of 1 on hand 3: (15 + 1) / 2.
    EXPECT_EQ(averageBetPerHand({HandBets{10, 0, 5, 0}, HandBets{0, 0, 0, 0}, HandBets{1, 0, 0, 0}}), 8);
    // With no ante there is no hand to divide by, and the result has to be 0.
    EXPECT_EQ(averageBetPerHand({HandBets{}, HandBets{}, HandBets{}}), 0);
    // The Play and both side bets count: (50 + 20) / 2 = 35.
    EXPECT_EQ(averageBetPerHand({HandBets{25, 25, 0, 0}, HandBets{5, 5, 5, 5}, HandBets{}}), 35);
}

TEST(ThreeCardRoundBookkeeping, rebetNeedsTheLastBetsAndThePlayOfEveryDealtAnte) {
    // Hand 1 needs 10 + 5 + 5 and another 10 for its Play, hand 3 needs 25 and 25. The Play is
    // added although the bets passed in have it at 0.
    EXPECT_EQ(rebetRequirement({HandBets{10, 0, 5, 5}, HandBets{}, HandBets{25, 0, 0, 0}}),
              20 + 10 + 25 + 25);
    EXPECT_EQ(rebetRequirement({HandBets{}, HandBets{}, HandBets{}}), 0);
}

TEST(ThreeCardCardText, everyCardReadsBackFromItsTextAndNamesItsFrame) {
    for (int i = 0; i < 52; ++i) {
        const std::string text = cardText(suitOf(i), valueOf(i));
        const auto card = cardFromText(text);
        ASSERT_TRUE(card.has_value()) << text;
        EXPECT_EQ(card->suit, suitOf(i));
        EXPECT_EQ(card->faceValue, valueOf(i));
        // The ace counts 1 here, and jack, queen and king count 10.
        EXPECT_EQ(card->bjValue, std::min(valueOf(i), 10));
        EXPECT_EQ(card->image, cardImageName(suitOf(i), valueOf(i)));
    }
    // Fixed names are needed as well: the loop only compares cardFromText with cardImageName,
    // which would agree even if both were wrong.
    EXPECT_EQ(cardFromText("Ah")->image, "hearts_ace.png");
    EXPECT_EQ(cardFromText("Td")->image, "diamonds_10.png");
    EXPECT_EQ(cardFromText("Js")->image, "spades_jack.png");
    EXPECT_EQ(cardFromText("Kc")->image, "clubs_king.png");
    // In turn: empty, no suit, 1 instead of A, an unknown suit, one character too many, and a rank
    // in lower case.
    for (const char* bad : {"", "A", "1h", "Ax", "Ahh", "th"})
        EXPECT_FALSE(cardFromText(bad).has_value()) << bad;
    EXPECT_EQ(cardText(PlayingCard{}), "??");
    // Exactly three cards are required, and one unreadable card refuses the whole text.
    EXPECT_FALSE(threeCardsFromText("Ah Kh").has_value());
    EXPECT_FALSE(threeCardsFromText("Ah Kh Qh Jh").has_value());
    EXPECT_FALSE(threeCardsFromText("Ah Kh Qx").has_value());
}
