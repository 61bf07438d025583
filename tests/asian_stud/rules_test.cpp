// Rules of the Asian Stud table, checked on every hand of the 53 cards against naive evaluators
// written apart, with their counts against combinatorics.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../table_kit/RulesTestSupport.h"
#include "asian_stud/AsianStudRules.h"

using namespace asp;

namespace {

FiveCards hand(const char* text) { return rulestest::parsedOr(fiveCardsFromText(text), text); }

// Card i of the table's deck: the master order, then the joker as card 52.
constexpr int suitOf(int i) { return i == 52 ? -1 : rulestest::suitOf(i); }
constexpr int valueOf(int i) { return i == 52 ? -1 : rulestest::valueOf(i); }

// Calls f with every five-card hand of the 53 cards.
template <typename F>
void forEveryHand(F&& f) {
    // One hand is refilled for every call, so f must copy what it wants to keep.
    FiveCards h;
    rulestest::forEveryHand<5>(53, [&](const std::array<int, 5>& idx) {
        for (std::size_t i = 0; i < 5; ++i) {
            h.suits[i] = suitOf(idx[i]);
            h.values[i] = valueOf(idx[i]);
        }
        f(h);
    });
}

// Multiplying before dividing keeps each division exact, since r is itself a binomial coefficient
// after every step. choose(5, 2) goes 1 * 4 / 1 = 4, then 4 * 5 / 2 = 10. Picking more than n
// gives 0, which the points count needs for five cards of a value that has four.
constexpr int64_t choose(int64_t n, int64_t k) {
    if (k < 0 || k > n) return 0;
    int64_t r = 1;
    for (int64_t i = 1; i <= k; ++i) r = r * (n - k + i) / i;
    return r;
}
constexpr int64_t kAllHands = 2'869'685;
static_assert(choose(53, 5) == kAllHands);

// ---- the deck

TEST(AsianStudDeck, holdsTheFiftyTwoCardsInMasterOrderAndTheJokerLast) {
    const auto deck = tableDeck();
    ASSERT_EQ(deck.size(), kDeckSize);
    const auto standard = shell::standardDeck();
    for (std::size_t i = 0; i < 52; ++i) EXPECT_EQ(deck[i], standard[i]) << i;
    EXPECT_EQ(deck[52], PlayingCard(-1, -1, -1, "joker.png"));
}

TEST(AsianStudDeck, aShoeDealsEveryCardOnceAndTheJokerCanComeFirst) {
    shell::Shoe shoe = makeShoe(5);
    std::set<std::string> seen;
    while (!shoe.empty()) seen.insert(cardText(drawCard(shoe)));
    // A set keeps one copy of each text, so 53 entries mean that every card came out.
    EXPECT_EQ(seen.size(), kDeckSize);
    EXPECT_EQ(seen.count("Jk"), 1u);
    EXPECT_EQ(drawCard(shoe), PlayingCard{}) << "an empty shoe gives the default card";

    int jokerFirst = 0;
    for (uint64_t seed = 0; seed < 2000; ++seed) {
        shell::Shoe s = makeShoe(seed);
        if (isJoker(drawCard(s).faceValue)) ++jokerFirst;
    }
    EXPECT_GT(jokerFirst, 10) << "about 1 in 53 rounds starts with the joker";
}

TEST(AsianStudDeck, theJokerHasATextForm) {
    EXPECT_EQ(cardText(jokerCard()), "Jk");
    EXPECT_EQ(cardFromText("Jk"), jokerCard());
    EXPECT_EQ(cardFromText("Td"), shell::makeCard(3, 10));
    EXPECT_FALSE(fiveCardsFromText("Ah Kh Qh Jh"));
    EXPECT_FALSE(fiveCardsFromText("Ah Kh Qh Jh Th 9h"));
    EXPECT_FALSE(fiveCardsFromText("Ah Kh Qh Jh Xx"));
}

// ---- points

TEST(AsianStudPoints, casesFromTheTable) {
    struct Case {
        const char* cards;
        bool qualifies;
        int points;
        std::array<int, 3> top;
    };
    const Case cases[] = {
        {"Jk 9h Ks 2d 3c", true, 5, {0, 1, 2}},   // the joker counts 1: 1 + 9 + 10
        {"Jk Th Ts 5d 3c", false, 0, {0, 0, 0}},  // 1 + 10 + 10 = 21 and no other ten
        {"Kh Qs Jd Tc 5h", true, 5, {0, 1, 2}},
        {"3h 7s Td Kc Qh", true, 10, {0, 1, 2}},  // pair sum 20 scores 10
        {"5h 5s Td 2c 8h", true, 10, {0, 1, 2}},  // 2 + 8 ties 5 + 5: the earlier split stays
        {"2h 2s 2d 5c 9h", false, 0, {0, 0, 0}},
        {"Ah 2s 7d 9c 9h", true, 8, {0, 1, 2}},  // A 2 7 keeps 9 + 9 over 2 9 9 with A + 7
    };
    for (const Case& c : cases) {
        const PointsGrade g = gradePoints(hand(c.cards).values);
        EXPECT_EQ(g.qualifies, c.qualifies) << c.cards;
        EXPECT_EQ(g.points, c.points) << c.cards;
        if (c.qualifies) {
            EXPECT_EQ(g.qualifyCards, c.top) << c.cards;
        }
    }
}

TEST(AsianStudPoints, aLaterSplitWithALargerPairSumReplacesTheFirst) {
    // K 5 5 qualifies first with 2 + 3 (5); 5 2 3 leaves K + 5 (15) and is kept; 5 2 3 again at
    // positions 1 3 4 only ties it.
    const PointsGrade g = gradePoints(hand("Kh 5s 5d 2c 3h").values);
    EXPECT_TRUE(g.qualifies);
    EXPECT_EQ(g.points, 5);
    // Both splits score 5, from 2 + 3 and from 10 + 5, so the points cannot tell which one was
    // kept. The positions can: 2, 3 and 4 hold 5 2 3 and leave the king and the first five.
    EXPECT_EQ(g.qualifyCards, (std::array<int, 3>{2, 3, 4}));
    EXPECT_EQ(g.pointCards, (std::array<int, 2>{0, 1}));
}

// Naive points oracle: try every triple; the points are the last digit of the other two, which is
// the same for every qualifying triple.
struct NaivePoints {
    bool qualifies = false;
    int points = 0;
    int bestPairSum = 0;
};
NaivePoints naivePoints(const std::array<int, 5>& values) {
    auto pv = [](int v) { return v < 0 ? 1 : std::min(v, 10); };
    NaivePoints out;
    int total = 0;
    for (int v : values) total += pv(v);
    for (int a = 0; a < 5; ++a)
        for (int b = a + 1; b < 5; ++b)
            for (int c = b + 1; c < 5; ++c) {
                const int three = pv(values[a]) + pv(values[b]) + pv(values[c]);
                if (three % 10 != 0) continue;
                out.qualifies = true;
                out.bestPairSum = std::max(out.bestPairSum, total - three);
            }
    // The triple is a multiple of ten, so the total and the remaining pair end in the same digit,
    // and a 0 scores 10. K Q J 4 6 totals 40 and scores 10; K Q J T 5 totals 45 and scores 5.
    if (out.qualifies) out.points = total % 10 == 0 ? 10 : total % 10;
    return out;
}

TEST(AsianStudPoints, everyHandAgreesWithTheNaiveOracleAndItsCountsWithCombinatorics) {
    std::array<int64_t, 11> byPoints{};  // index 0: does not qualify
    int64_t mismatches = 0;
    forEveryHand([&](const FiveCards& h) {
        const PointsGrade g = gradePoints(h.values);
        const NaivePoints n = naivePoints(h.values);
        bool ok = g.qualifies == n.qualifies && g.points == n.points;
        if (g.qualifies) {
            const auto v = [&](int p) { return h.values[static_cast<std::size_t>(p)]; };
            std::set<int> positions{g.qualifyCards.begin(), g.qualifyCards.end()};
            positions.insert(g.pointCards.begin(), g.pointCards.end());
            // The oracle has no rule for ties, so the split is checked by its properties: the five
            // positions are all used, the three cards qualify, and the pair reaches the best sum.
            ok = ok && positions.size() == 5 &&
                 doesItQualify(v(g.qualifyCards[0]), v(g.qualifyCards[1]), v(g.qualifyCards[2])) &&
                 totalOfQualifyHand(v(g.pointCards[0]), v(g.pointCards[1])) == n.bestPairSum;
        }
        // The && stops early for a good hand, so mismatches grows for bad hands alone. All of them
        // are counted but at most five are printed, as a broken rule could fail on a great many
        // hands.
        if (!ok && ++mismatches <= 5) {
            std::string text;
            for (int i = 0; i < 5; ++i) text += std::to_string(h.values[i]) + " ";
            ADD_FAILURE() << "points differ for values " << text;
        }
        ++byPoints[static_cast<std::size_t>(g.points)];
    });
    EXPECT_EQ(mismatches, 0);

    // The same counts from the points values alone: value 1 has five cards (four aces and the
    // joker), 2..9 four each, 10 sixteen; every multiset of five values weighs the ways to pick it.
    const std::array<int, 11> cardsOfValue{0, 5, 4, 4, 4, 4, 4, 4, 4, 4, 16};
    std::array<int64_t, 11> expected{};
    std::array<int, 11> k{};
    // A lambda cannot name itself while it is being defined, so it receives itself as self. It
    // walks the values 1 to 10, tries each number of cards that still fits, and weighs the
    // multiset once all values are passed.
    auto visit = [&](auto&& self, int value, int left) -> void {
        if (value > 10) {
            if (left != 0) return;
            int64_t ways = 1;
            std::array<int, 5> values{};
            std::size_t n = 0;
            for (int v = 1; v <= 10; ++v) {
                // Three tens and two fives weigh choose(16, 3) * choose(4, 2) = 560 * 6 = 3360
                // hands. They total 40, so all of them go to expected[10].
                ways *= choose(cardsOfValue[v], k[v]);
                for (int i = 0; i < k[v]; ++i) values[n++] = v;
            }
            // Here 1 stands for an ace or the joker and 10 for a ten up to a king, which
            // naivePoints scores alike. A multiset that does not qualify adds to index 0.
            expected[static_cast<std::size_t>(naivePoints(values).points)] += ways;
            return;
        }
        for (int take = 0; take <= left; ++take) {
            k[value] = take;
            self(self, value + 1, left - take);
        }
        k[value] = 0;
    };
    visit(visit, 1, 5);
    EXPECT_EQ(byPoints, expected);
    int64_t total = 0;
    for (int64_t n : byPoints) total += n;
    EXPECT_EQ(total, kAllHands);
}

// ---- the five-card Bonus

TEST(AsianStudBonus, casesFromTheTable) {
    struct Case {
        const char* cards;
        int code;
    };
    const Case cases[] = {
        {"Jk Kh Ks Kd Kc", bonusFiveOfAKind},
        {"Jk Th Ts Td Jc", bonusFourOfAKind},
        {"Jk Th Js Qd Kc", bonusStraight},
        {"Jk Th Jh Qh Kh", bonusJokerStraightFlush},  // not a royal
        {"Jk Ah Jh Qh Kh", bonusJokerRoyalFlush},
        {"Jk Ah Js Qd Kc", bonusHighPair},  // no straight; the jack, queen and king pair with the joker
        {"Jk Ah 2s 3d 4c", bonusStraight},
        {"Jk Ah 2h 3h 4h", bonusJokerStraightFlush},
        {"Jk 2h 5s 8d Ac", bonusNothing},  // the ace does not pair with the joker
        {"Jk 7h 7s 9d 9c", bonusFullHouse},
        {"Jk 7h 7s 9d 3c", bonusThreeOfAKind},
        {"Jk 2h 5h 8h Qh", bonusFlush},
        {"Ah As 5d 8c Kh", bonusHighPair},
        {"Th Ts 5d 8c Kh", bonusNothing},
        {"Ah Th Jh Qh Kh", bonusRoyalFlush},
        {"Ah Ts Jh Qh Kh", bonusStraight},
        {"9h Th Jh Qh Kh", bonusStraightFlush},
        {"Ah 2s 3d 4c 5h", bonusStraight},
        {"Qh Ks Ad 2c 3h", bonusNothing},  // no wrap round the ace
        {"2h 5h 8h Jh Kh", bonusFlush},
        {"7h 7s 7d 7c Kh", bonusFourOfAKind},
        {"7h 7s 7d Kc Kh", bonusFullHouse},
        {"7h 7s 7d 2c Kh", bonusThreeOfAKind},
        {"7h 7s 2d 2c Kh", bonusTwoPair},
        {"Jh Js 2d 3c Kh", bonusHighPair},
    };
    for (const Case& c : cases) EXPECT_EQ(gradeBonus(hand(c.cards)), c.code) << c.cards;
}

// Naive Bonus oracle: the hand's shape from a histogram of the natural values, written apart from
// the graded steps but to the same table (the joker's quirks included).
int naiveBonus(const FiveCards& h) {
    std::map<int, int> histogram;
    std::set<int> suits;
    bool joker = false;
    for (std::size_t i = 0; i < 5; ++i) {
        // The joker stays out of both the histogram and the suits, so the shape and the flush
        // describe the four natural cards, and the second half of the function adds the joker's
        // effect.
        if (h.values[i] < 0) {
            joker = true;
            continue;
        }
        ++histogram[h.values[i]];
        suits.insert(h.suits[i]);
    }
    std::vector<int> shape;
    for (const auto& [value, n] : histogram) shape.push_back(n);
    // Sorting through reverse iterators puts the largest count first: 7 7 7 K K gives 3, 2, and a
    // joker with 7 7 9 9 gives 2, 2.
    std::sort(shape.rbegin(), shape.rend());
    const int low = histogram.begin()->first, high = histogram.rbegin()->first;
    const bool flush = suits.size() == 1;
    const bool distinct = shape[0] == 1;
    const bool broadwayOnly = std::all_of(histogram.begin(), histogram.end(),
                                          [](auto& e) { return e.first == 1 || e.first >= 10; });

    if (!joker) {
        // Five distinct values that span 4 are in a row. The ace is stored as 1, so T J Q K A
        // spans 12 and needs the second test.
        const bool straight = distinct && (high - low == 4 || (broadwayOnly && histogram.count(1)));
        const bool royal = flush && distinct && broadwayOnly && histogram.count(1);
        // A royal also passes as a straight flush, so it must be tested first. Flushes can come
        // before the counts because a suit has one card of each value, so a flush never holds a
        // pair.
        if (royal) return 11;
        if (flush && straight) return 9;
        if (flush) return 5;
        if (straight) return 4;
        if (shape[0] == 4) return 7;
        if (shape[0] == 3) return shape[1] == 2 ? 6 : 3;
        if (shape[0] == 2 && shape[1] == 2) return 2;
        if (shape[0] == 2) {
            for (const auto& [value, n] : histogram)
                if (n == 2) return value == 1 || value >= 11 ? 1 : 0;
        }
        return 0;
    }
    // Four distinct values within a span of 4 leave the joker one gap or an end to fill: 5 6 8 9
    // takes a 7, and 5 6 7 8 takes a 4 or a 9.
    const bool spanFits = high - low <= 4;
    // An ace beside three of T J Q K makes the royal. T J Q K itself has no ace and spans 3, so it
    // falls to the next line as a joker straight flush.
    if (flush && broadwayOnly && histogram.count(1)) return 10;
    if (flush && spanFits) return 8;
    if (flush) return 5;
    if (distinct && spanFits) return 4;
    // A J Q K spans 12 here and so is no straight, but its jack, queen or king pairs with the
    // joker for code 1. An ace without one of those gives 0.
    if (distinct) return histogram.count(11) || histogram.count(12) || histogram.count(13) ? 1 : 0;
    if (shape[0] == 4) return 12;
    if (shape[0] == 3) return 7;
    if (shape[0] == 2 && shape[1] == 2) return 6;
    // What is left is one natural pair, which the joker raises to three of a kind. No path with a
    // joker returns two pair, since two natural pairs become a full house above.
    return 3;
}

TEST(AsianStudBonus, everyHandAgreesWithTheNaiveOracleAndItsCountsWithCombinatorics) {
    std::array<int64_t, kBonusCodeCount> byCode{};
    int64_t mismatches = 0;
    forEveryHand([&](const FiveCards& h) {
        const int code = gradeBonus(h);
        if (code != naiveBonus(h) && ++mismatches <= 5) {
            std::string text;
            for (int i = 0; i < 5; ++i)
                text += std::to_string(h.values[i]) + "/" + std::to_string(h.suits[i]) + " ";
            ADD_FAILURE() << "bonus " << code << " against " << naiveBonus(h) << " for " << text;
        }
        // An ASSERT returns from this lambda alone, so a bad code skips the count below and the
        // walk goes on. Without it the index could run outside byCode.
        ASSERT_TRUE(code >= 0 && code < kBonusCodeCount);
        ++byCode[static_cast<std::size_t>(code)];
    });
    EXPECT_EQ(mismatches, 0);

    // Sets of four distinct values (ace low) spanning at most 4: four in a row (10) or a window of
    // five missing one of its three middle values (9 x 3). Twelve of them reach a jack or higher.
    constexpr int64_t runsOfFour = 10 + 9 * 3;
    // Three runs of four end in a jack, queen or king, and three windows of five end there too,
    // each with three possible gaps: 3 + 9 = 12.
    constexpr int64_t runsOfFourWithAFace = 3 + 3 * 3;
    // Each card of a set of distinct values has four possible suits: 256 patterns for four cards
    // and 1024 for five. The formulas below take away the 4 one-suit patterns, which are flushes.
    constexpr int64_t suitPatterns4 = 4 * 4 * 4 * 4, suitPatterns5 = 4 * suitPatterns4;
    // Natural hands, then hands with the joker.
    const int64_t royal = 4 + 4 * choose(4, 3);
    // Each suit has ten natural runs, one of them the royal counted above, so 4 * 9 = 36 remain.
    // Four suited cards with the joker add 4 * 37 = 148.
    const int64_t straightFlush = 4 * 9 + 4 * runsOfFour;
    const int64_t fiveOfAKind = 13;
    const int64_t fourOfAKind = 13 * 48 + 13 * choose(4, 3) * 48;
    const int64_t fullHouse =
        13 * choose(4, 3) * 12 * choose(4, 2) + choose(13, 2) * choose(4, 2) * choose(4, 2);
    // Five natural cards of a suit leave out its 10 runs. Four with the joker leave out the 37
    // runs and the 4 sets that make a royal, an ace with three of T J Q K. That is 5108 + 2696 =
    // 7804.
    const int64_t flush = 4 * (choose(13, 5) - 10) + 4 * (choose(13, 4) - runsOfFour - 4);
    const int64_t straight = 10 * (suitPatterns5 - 4) + runsOfFour * (suitPatterns4 - 4);
    const int64_t threeOfAKind =
        13 * choose(4, 3) * choose(12, 2) * 16 + 13 * choose(4, 2) * choose(12, 2) * 16;
    const int64_t twoPair = choose(13, 2) * 36 * 44;
    // First the natural pairs of jacks, queens, kings or aces. Then the joker with four distinct
    // values that include a jack, queen or king: 715 sets, less the 210 without one, less the 12
    // that are straights, leaves 493.
    const int64_t highPair = 4 * choose(4, 2) * choose(12, 3) * 64 +
                             (choose(13, 4) - choose(10, 4) - runsOfFourWithAFace) * (suitPatterns4 - 4);
    // The last term is the joker with four distinct values from ace to ten: 210 sets less the 25
    // that are straights leaves 185.
    const int64_t nothing = (choose(13, 5) - 10) * (suitPatterns5 - 4) +
                            9 * choose(4, 2) * choose(12, 3) * 64 +
                            (choose(10, 4) - (runsOfFour - runsOfFourWithAFace)) * (suitPatterns4 - 4);

    EXPECT_EQ(royal, 20);
    EXPECT_EQ(straightFlush, 184);
    EXPECT_EQ(fourOfAKind, 3120);
    EXPECT_EQ(fullHouse, 6552);
    EXPECT_EQ(flush, 7804);
    EXPECT_EQ(straight, 19524);
    EXPECT_EQ(threeOfAKind, 137280);
    EXPECT_EQ(twoPair, 123552);

    // The formula covers hands with and without the joker, so the two codes are added. The next
    // line checks the natural part apart: 4 of the 20, which leaves 16 with the joker.
    EXPECT_EQ(byCode[bonusRoyalFlush] + byCode[bonusJokerRoyalFlush], royal);
    EXPECT_EQ(byCode[bonusRoyalFlush], 4);
    EXPECT_EQ(byCode[bonusStraightFlush] + byCode[bonusJokerStraightFlush], straightFlush);
    EXPECT_EQ(byCode[bonusStraightFlush], 36);
    EXPECT_EQ(byCode[bonusFiveOfAKind], fiveOfAKind);
    EXPECT_EQ(byCode[bonusFourOfAKind], fourOfAKind);
    EXPECT_EQ(byCode[bonusFullHouse], fullHouse);
    EXPECT_EQ(byCode[bonusFlush], flush);
    EXPECT_EQ(byCode[bonusStraight], straight);
    EXPECT_EQ(byCode[bonusThreeOfAKind], threeOfAKind);
    EXPECT_EQ(byCode[bonusTwoPair], twoPair);
    EXPECT_EQ(byCode[bonusHighPair], highPair);
    EXPECT_EQ(byCode[bonusNothing], nothing);
    int64_t total = 0;
    for (int64_t n : byCode) total += n;
    EXPECT_EQ(total, kAllHands);
}

TEST(AsianStudBonus, paysTheStakeTimesItsLineWithTheStakeBack) {
    struct Case {
        int64_t bet;
        int code;
        int64_t winnings, returned;
        // Empty when no Bonus was staked, as there are then no chips to pay or take away.
        std::optional<PayStep> step;
    };
    const Case cases[] = {
        {5, bonusFlush, 125, 130, PayStep::payoutBonus},
        {10, bonusStraightFlush, 7500, 7510, PayStep::payoutBonus},
        {5, bonusNothing, 0, 0, PayStep::takeAwayBonusChips},
        {0, bonusFiveOfAKind, 0, 0, std::nullopt},
        // The largest chip pile on the Bonus at five of a kind stays exact in 64 bits.
        {2'000'000'000, bonusFiveOfAKind, 6'000'000'000'000, 6'002'000'000'000, PayStep::payoutBonus},
    };
    for (const Case& c : cases) {
        const BonusSettlement s = settleBonus(c.bet, c.code);
        EXPECT_EQ(s.winnings, c.winnings) << c.bet << " on " << c.code;
        EXPECT_EQ(s.returned, c.returned) << c.bet << " on " << c.code;
        EXPECT_EQ(s.step, c.step) << c.bet << " on " << c.code;
    }
}

// ---- Ante and Play

PointsGrade points(int p) {
    PointsGrade g;
    g.qualifies = p > 0;
    g.points = p;
    return g;
}

TEST(AsianStudSettlement, theMarginBandsPushesFoldsAndADealerWhoDoesNotQualify) {
    using S = PayStep;
    struct Case {
        const char* name;
        int hand, dealer;  // points, 0 for a hand that does not qualify
        // A fold loses the Ante even when the dealer does not qualify, a case in which a played
        // hand wins even money on the Ante and gets its Play bet back.
        bool folded;
        Outcome outcome;
        // Margins of 1 to 3 win the stake once, 4 to 6 twice and 7 to 9 three times, on Ante and
        // Play alike. At 8 points against 4 each 25 wins 50, so 50 staked and 100 won return 150.
        int64_t anteWin, playWin, returned;
        std::vector<PayStep> steps;
        std::vector<std::string_view> achievements;
        ResultLines lines;
    };
    // Ante 25, Play 25 unless folded, no Bonus.
    // clang-format off
    const Case cases[] = {
        {"margin 1", 5, 4, false, Outcome::win, 25, 25, 100, {S::payoutRegular1, S::payoutRegular2}, {"asp_1_3"}, {"--", "$25", "$25", "$50"}},
        {"margin 3", 10, 7, false, Outcome::win, 25, 25, 100, {S::payoutRegular1, S::payoutRegular2}, {"asp_1_3"}, {"--", "$25", "$25", "$50"}},
        {"margin 4", 8, 4, false, Outcome::win, 50, 50, 150, {S::payoutRegular1, S::payoutRegular2}, {"asp_4_6"}, {"--", "$50", "$50", "$100"}},
        {"margin 6", 7, 1, false, Outcome::win, 50, 50, 150, {S::payoutRegular1, S::payoutRegular2}, {"asp_4_6"}, {"--", "$50", "$50", "$100"}},
        {"margin 7", 10, 3, false, Outcome::win, 75, 75, 200, {S::payoutRegular1, S::payoutRegular2}, {"asp_7_9"}, {"--", "$75", "$75", "$150"}},
        {"margin 9", 10, 1, false, Outcome::win, 75, 75, 200, {S::payoutRegular1, S::payoutRegular2}, {"asp_7_9"}, {"--", "$75", "$75", "$150"}},
        {"push at ten", 10, 10, false, Outcome::push, 0, 0, 50, {S::returnRegular1, S::returnRegular2}, {}, {"--", "$0", "$0", "$0"}},
        {"fewer points", 3, 4, false, Outcome::loss, 0, 0, 0, {S::takeAwayRegularChips1, S::takeAwayRegularChips2}, {}, {"--", "-$25", "-$25", "-$50"}},
        {"hand does not qualify", 0, 4, false, Outcome::loss, 0, 0, 0, {S::takeAwayRegularChips1, S::takeAwayRegularChips2}, {}, {"--", "-$25", "-$25", "-$50"}},
        {"dealer does not qualify", 0, 0, false, Outcome::win, 25, 0, 75, {S::payoutRegular1, S::returnRegular2}, {}, {"--", "$25", "$0 (No Qlfy)", "$25"}},
        {"dealer does not qualify, hand at ten", 10, 0, false, Outcome::win, 25, 0, 75, {S::payoutRegular1, S::returnRegular2}, {}, {"--", "$25", "$0 (No Qlfy)", "$25"}},
        {"fold against a qualifying dealer", 10, 4, true, Outcome::loss, 0, 0, 0, {S::takeAwayRegularChips1}, {}, {"--", "-$25", "$0 (Fold)", "-$25"}},
        {"fold against a dealer who does not qualify", 10, 0, true, Outcome::loss, 0, 0, 0, {S::takeAwayRegularChips1}, {}, {"--", "-$25", "$0 (Fold)", "-$25"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        const HandBets bets{25, c.folded ? 0 : 25, 0};
        const HandSettlement s = settleHand(bets, c.folded, points(c.hand), points(c.dealer), bonusNothing);
        EXPECT_EQ(s.outcome, c.outcome) << c.name;
        EXPECT_EQ(s.anteWin, c.anteWin) << c.name;
        EXPECT_EQ(s.playWin, c.playWin) << c.name;
        EXPECT_EQ(s.returnedCoins, c.returned) << c.name;
        EXPECT_EQ(s.totalReturned, c.returned) << c.name;
        EXPECT_EQ(s.steps, c.steps) << c.name;
        EXPECT_EQ(s.achievements, c.achievements) << c.name;
        const ResultLines l = resultLines(bets, s);
        EXPECT_EQ(l.bonus, c.lines.bonus) << c.name;
        EXPECT_EQ(l.ante, c.lines.ante) << c.name;
        EXPECT_EQ(l.play, c.lines.play) << c.name;
        EXPECT_EQ(l.total, c.lines.total) << c.name;
    }
}

TEST(AsianStudSettlement, theBonusCountsInTheHandsTotalButNotInTheReturnsOfTheReset) {
    // A push at ten with a Bonus flush of 10: the Total line shows the Bonus alone.
    const HandBets bets{20, 20, 10};
    const HandSettlement s = settleHand(bets, false, points(10), points(10), bonusFlush);
    EXPECT_EQ(s.bonus.returned, 260);
    EXPECT_EQ(s.returnedCoins, 40);
    EXPECT_EQ(s.totalReturned, 300);
    // The push gives back 40 and the Bonus 10 * 25 + 10 = 260. The 300 returned less the 50 staked
    // is 250.
    EXPECT_EQ(s.net(), 250);
    const ResultLines l = resultLines(bets, s);
    EXPECT_EQ(l.bonus, "$250");
    EXPECT_EQ(l.total, "$250");
    // A lost Bonus on a folded hand.
    const HandSettlement f = settleHand({20, 0, 10}, true, points(2), points(5), bonusNothing);
    EXPECT_EQ(resultLines({20, 0, 10}, f).bonus, "-$10");
    EXPECT_EQ(resultLines({20, 0, 10}, f).total, "-$30");
}

TEST(AsianStudSettlement, largeBetsStayExactIn64Bits) {
    const int64_t ante = 1'500'000'000;
    // 10 points against 1 win three times the stake, so Ante and Play each return 4 * ante.
    // Already 3 * ante is 4.5 billion, past the range of a 32-bit integer.
    const HandSettlement s = settleHand({ante, ante, ante}, false, points(10), points(1), bonusFiveOfAKind);
    EXPECT_EQ(s.anteWin, 3 * ante);
    EXPECT_EQ(s.returnedCoins, 8 * ante);
    EXPECT_EQ(s.bonus.returned, 3001 * ante);
    EXPECT_EQ(s.net(), 8 * ante + 3001 * ante - 3 * ante);
    // INT64_MIN has no positive counterpart in int64_t, so plain negation would overflow. This
    // pins the sign and the digits for that one value.
    EXPECT_EQ(signedDollars(INT64_MIN), "-$9223372036854775808");
}

TEST(AsianStudSettlement, averageBetAndPlayReserve) {
    // Ante 10 played with Bonus 5, Ante 20 folded: (25 + 20) / 2.
    EXPECT_EQ(averageBetPerHand({HandBets{10, 10, 5}, HandBets{20, 0, 0}, HandBets{}}), 22);
    // The 45 / 2 above rounds down to 22. With no hand dealt the average is 0 and not a division
    // by zero.
    EXPECT_EQ(averageBetPerHand({}), 0);
    // A Play bet matches its Ante, so the reserve is the sum of the dealt Antes, 10 + 25. The Ante
    // of 4 is not dealt and needs nothing.
    EXPECT_EQ(playReserve({HandBets{10, 0, 5}, HandBets{4, 0, 0}, HandBets{25, 0, 0}}), 35);
}

}  // namespace
