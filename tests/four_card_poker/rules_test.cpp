// Rules of the Four Card Poker table: the evaluator over every five-card hand against a naive oracle
// written apart, the dealer's qualification and the comparison, the pay tables and settlement cases.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../table_kit/RulesTestSupport.h"
#include "four_card_poker/FourCardPokerRules.h"
#include "shell/CardText.h"

using namespace fcp;
using rulestest::aceHigh;

namespace {

// The order of the text is kept: the first card is position 0 and the last is position 4.
// bestCards and excludedCard are given in these positions.
FiveCards hand(const char* text) { return rulestest::parsedOr(fiveCardsFromText(text), text); }

// Used in failure messages. gtest evaluates what is streamed into an assertion only when it fails,
// so the sweep over millions of hands does not build these strings.
std::string describe(const FiveCards& f) {
    std::string s;
    for (std::size_t i = 0; i < 5; ++i) s += shell::cardText(f.suits[i], f.values[i]) + " ";
    return s;
}

// ---- naive oracle: a histogram of four values, the eleven four-card runs listed out.
int naiveFourCardCode(const std::array<int, 4>& suits, const std::array<int, 4>& values) {
    // Built once, on the first call. Aces are stored as 1, so the loop gives A-2-3-4 up to
    // 10-J-Q-K, and the run J-Q-K-A has to be added in its sorted form 1, 11, 12, 13. K-A-2-3 is
    // not in the set and so is no straight.
    static const std::set<std::array<int, 4>> runs = [] {
        std::set<std::array<int, 4>> s;
        for (int low = 1; low <= 10; ++low) s.insert({low, low + 1, low + 2, low + 3});
        s.insert({1, 11, 12, 13});
        return s;
    }();
    std::map<int, int> count;
    for (int v : values) ++count[v];
    int most = 0, pairs = 0;
    for (const auto& [v, n] : count) {
        most = std::max(most, n);
        if (n == 2) ++pairs;
    }
    // The runs are stored in ascending order, so the lookup needs a sorted copy; the cards may
    // come in any order.
    std::array<int, 4> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    const bool straight = runs.count(sorted) > 0;
    const bool flush = suits[0] == suits[1] && suits[0] == suits[2] && suits[0] == suits[3];
    // The codes rise with the strength of the hand and match the Queens odds in the settlement
    // cases: two pair is 2 and pays 2:1, three of a kind is 9 and pays 9:1. The straight flush
    // must be tested before the flush and the straight, because such a hand is both.
    if (most == 4) return 50;
    if (straight && flush) return 30;
    if (most == 3) return 9;
    if (flush) return 4;
    if (straight) return 3;
    if (pairs == 2) return 2;
    if (pairs == 1) return 1;
    return 0;
}

// Only the order treats the ace as high; the values themselves keep the ace as 1. For example 3,
// 8, 1, 13 becomes 1, 13, 8, 3, the form in which tieRanks is compared.
std::array<int, 4> aceHighDescending(std::array<int, 4> v) {
    std::sort(v.begin(), v.end(), [](int x, int y) { return aceHigh(x) > aceHigh(y); });
    return v;
}

// What the table keeps of five cards, found the long way: grade every combination, take the highest
// code, and pick its four by the table's tie rules.
struct Expected {
    int code = 0;
    int combination = -1;  // index into kCombinations, or -1 for a high-card hand
    // Position in the deal, 0 to 4, of the card that is not kept.
    int leftOut = 0;
    // Rank of the pair, the higher of two pairs, the three or the four of a kind, with the ace as
    // 1. It stays 0 for high cards, straights and flushes.
    int madeRank = 0;
    // Card values in the order they break ties, strongest first, with the ace as 1. Pairs and two
    // pair fill two entries, three of a kind fills one, and four of a kind fills none.
    std::array<int, 4> tieRanks{};
};

// Works in three steps: grade the five ways to leave one card out, choose among those that share
// the highest code, then read the made rank and tie ranks from the chosen four. A high-card hand
// takes a shorter way and returns early.
Expected naiveBestFour(const FiveCards& f) {
    std::array<int, 5> codes{};
    std::array<std::array<int, 4>, 5> vals{};
    for (int c = 0; c < 5; ++c) {
        std::array<int, 4> s{};
        for (int k = 0; k < 4; ++k) {
            // p is a position in the deal, while k is the place within the combination. The two
            // differ for a rotated combination such as 4, 0, 1, 2.
            const int p = kCombinations[c][k];
            s[k] = f.suits[p];
            vals[c][k] = f.values[p];
        }
        codes[c] = naiveFourCardCode(s, vals[c]);
    }
    Expected e;
    e.code = *std::max_element(codes.begin(), codes.end());
    // Counts ranks over the whole five cards, unlike in4 below, which counts the kept four.
    std::map<int, int> count;
    for (int v : f.values) ++count[v];

    // With no scoring combination, no two of the five cards share a rank, so there is exactly one
    // lowest card to drop. combination stays -1, because the table lists a high-card hand in
    // ascending positions and not in the order of a combination.
    if (e.code == 0) {
        int lowest = 0;
        for (int p = 1; p < 5; ++p)
            if (aceHigh(f.values[p]) < aceHigh(f.values[lowest])) lowest = p;
        e.leftOut = lowest;
        std::array<int, 4> kept{};
        for (int p = 0, k = 0; p < 5; ++p)
            if (p != lowest) kept[k++] = f.values[p];
        e.tieRanks = aceHighDescending(kept);
        return e;
    }
    // Candidates: the combinations with the best code.
    int pick = -1;
    // Combinations are visited in table order, and that order matters: some codes keep the first
    // of several candidates and others the last.
    for (int c = 0; c < 5; ++c) {
        if (codes[c] != e.code) continue;
        if (pick < 0) {
            pick = c;
            continue;
        }
        switch (e.code) {
            // No ranks are compared here, so the kept run or flush need not be the highest one in
            // the five cards.
            case 3:
            case 4:
            case 30:
                pick = c;  // the later straight or flush is kept
                break;
            case 1: {
                // Keep the pair with the best kickers; the first of equal ones.
                auto kick = [&](int cc) {
                    std::array<int, 4> v = aceHighDescending(vals[cc]);
                    std::vector<int> k;
                    for (int x : v)
                        if (count[x] == 1) k.push_back(aceHigh(x));
                    return k;
                };
                // Vectors compare entry by entry, so the first kicker decides and the second
                // matters only when the first is equal. For 8-A-8-3-2 the candidates are A-3, A-2
                // and 3-2, and A-3 wins.
                if (kick(c) > kick(pick)) pick = c;
                break;
            }
            case 9: {
                // Finds the card that stands alone beside the three equal ones. In a full house
                // both candidates have the same fourth rank, so the strict comparison below keeps
                // the earlier one.
                auto fourth = [&](int cc) {
                    for (int x : vals[cc])
                        if (std::count(vals[cc].begin(), vals[cc].end(), x) == 1) return aceHigh(x);
                    return 0;
                };
                if (fourth(c) > fourth(pick)) pick = c;
                break;
            }
            // Two pair and four of a kind have a single candidate among the five combinations,
            // since leaving out any card but the odd one breaks the hand. There is nothing to
            // choose.
            default:
                break;
        }
    }
    e.combination = pick;
    e.leftOut = kLeftOut[pick];
    const std::array<int, 4>& v = vals[pick];
    // Counted over the kept four on purpose. In 9-9-9-4-4 the 4 occurs twice among five cards but
    // once among the four, and case 9 below looks for a count of one to find the fourth card.
    std::map<int, int> in4;
    for (int x : v) ++in4[x];
    switch (e.code) {
        case 3:
        case 4:
        case 30:
            e.tieRanks = aceHighDescending(v);
            break;
        case 1: {
            // The values arrive highest first, so the two kickers are collected in tie-breaking
            // order; the pair's rank is met twice and simply assigned twice.
            std::vector<int> kickers;
            for (int x : aceHighDescending(v))
                if (in4[x] == 1)
                    kickers.push_back(x);
                else
                    e.madeRank = x;
            e.tieRanks[0] = kickers[0];
            e.tieRanks[1] = kickers[1];
            break;
        }
        case 2: {
            // The map yields ranks in ascending order with the ace as 1, so they are sorted again
            // with the ace high. Aces and kings then give 1 as the made rank and 13 for the tie.
            std::vector<int> ranks;
            for (const auto& [x, n] : in4) ranks.push_back(x);
            std::sort(ranks.begin(), ranks.end(), [](int a, int b) { return aceHigh(a) > aceHigh(b); });
            e.madeRank = ranks[0];
            // The lower pair fills both entries because it stands for the two remaining cards of
            // the four, as in the case with tie ranks 13, 13.
            e.tieRanks[0] = e.tieRanks[1] = ranks[1];
            break;
        }
        case 9:
            for (const auto& [x, n] : in4) {
                if (n == 3) e.madeRank = x;
                if (n == 1) e.tieRanks[0] = x;
            }
            break;
        case 50:
            e.madeRank = v[0];
            break;
    }
    return e;
}

}  // namespace

// ---------------------------------------------------------------- the evaluator

TEST(FourCardEvaluator, everyFiveCardHandKeepsTheBestFourTheOracleFindsWithTheCombinatorialCounts) {
    rulestest::Tally tally;
    // An ASSERT inside the lambda returns from the lambda alone, not from the test. A hand that
    // fails is therefore missing from the tally as well, and the counts at the end will be off
    // too.
    rulestest::forEveryMasterHand<5>([&](const rulestest::MasterHand<5>& m) {
        const FiveCards f{m.suits, m.values};
        const HandValue got = evaluateHand(f);
        const Expected want = naiveBestFour(f);
        ASSERT_EQ(got.code, want.code) << describe(f);
        ASSERT_EQ(got.excludedCard, want.leftOut) << describe(f);
        // The evaluator must report the same four cards in the same order, not merely an equal
        // set. A combination keeps its table order, while a high-card hand lists its positions
        // ascending.
        if (want.combination >= 0) {
            ASSERT_EQ(got.bestCards, kCombinations[want.combination]) << describe(f);
        } else {
            std::array<int, 4> ascending{};
            for (int p = 0, k = 0; p < 5; ++p)
                if (p != want.leftOut) ascending[k++] = p;
            ASSERT_EQ(got.bestCards, ascending) << describe(f);
        }
        // Each code is compared on the fields it uses. What the other fields hold is left open:
        // madeRank is not checked for a straight, nor tieRanks for four of a kind.
        switch (want.code) {
            case 0:
            case 3:
            case 4:
            case 30:
                ASSERT_EQ(got.tieRanks, want.tieRanks) << describe(f);
                break;
            case 1:
                ASSERT_EQ(got.madeRank, want.madeRank) << describe(f);
                ASSERT_EQ(got.tieRanks[0], want.tieRanks[0]) << describe(f);
                ASSERT_EQ(got.tieRanks[1], want.tieRanks[1]) << describe(f);
                break;
            case 2:
                ASSERT_EQ(got.madeRank, want.madeRank) << describe(f);
                ASSERT_EQ(got.tieRanks[0], want.tieRanks[0]) << describe(f);
                ASSERT_EQ(got.tieRanks[1], want.tieRanks[1]) << describe(f);
                break;
            case 9:
                ASSERT_EQ(got.madeRank, want.madeRank) << describe(f);
                ASSERT_EQ(got.tieRanks[0], want.tieRanks[0]) << describe(f);
                break;
            case 50:
                ASSERT_EQ(got.madeRank, want.madeRank) << describe(f);
                break;
        }
        // The dealer qualifies with a pair or better, else with an ace or king among the five.
        int top = 0;
        // The top is taken over the five dealt cards. For a high-card hand this is the same as the
        // top of the kept four, because the dropped card is the lowest.
        for (int v : f.values) top = std::max(top, aceHigh(v));
        const bool naiveQualifies = want.code >= 1 || top >= 13;
        ASSERT_EQ(dealerQualifies(got), naiveQualifies) << describe(f);
        tally.add(got.code);
    });
    // The total is the number of ways to choose 5 cards from 52. The counts can be worked out by
    // hand: four of a kind is 13 ranks times 48 fifth cards, 624, and three of a kind is 54912
    // plain ones plus 3744 full houses, 58656.
    rulestest::expectTally(tally, 2598960,
                           {{payFourOfAKind, 624},
                            {payStraightFlush, 2072},
                            {payThreeOfAKind, 58656},
                            {payFlush, 114616},
                            {payStraight, 101808},
                            {payTwoPair, 123552},
                            {payPair, 1047552},
                            {payHighCard, 1150080}});
}

// The sweep above counts each set of five cards once, so it does not show what happens when the
// same cards arrive in another order. These cases fix the order and, for several hands, repeat the
// same cards rearranged.
TEST(FourCardEvaluator, orderDependentTiesAndEdgeHandsKeepTheFourTheTableShows) {
    struct Case {
        const char* cards;  // in deal order, positions 0..4
        int code;
        // Compared entry by entry, so 4, 0, 1, 2 and 0, 1, 2, 4 would not be equal although they
        // name the same cards.
        std::array<int, 4> best;
        int leftOut;
        std::array<int, 4> tieRanks;  // only the entries the code uses are compared
        // Compared for pairs, two pair, threes and fours; in the other rows the 0 is a filler.
        int madeRank;
        const char* name;
    };
    // The two runs from 3 to 7 show how the order decides. Dealt 3-4-5-6-7, the later combination
    // drops position 0, the 3, and the straight is 7 high. Dealt 7-4-5-6-3, the same combination
    // drops the 7, and the straight is 6 high. An evaluator that looked for the highest straight
    // would fail the second case.
    const Case cases[] = {
        // Mixed suits A-2-3-4 is a straight topped by the ace; K-A-2-3 is not a run.
        {"Ah 2s 3d 4c 9h", payStraight, {0, 1, 2, 3}, 4, {1, 4, 3, 2}, 0, "Straight"},
        {"Kh As 2d 3c 8h", payHighCard, {0, 1, 3, 4}, 2, {1, 13, 8, 3}, 0, "Ace-High"},
        {"Ah Jh Qh Kh 4c", payStraightFlush, {0, 1, 2, 3}, 4, {1, 13, 12, 11}, 0, "Straight Flush"},
        // Five clubs keep C5 (the card at position 3 left out), not the highest four.
        {"2c 5c 9c Jc Kc", payFlush, {4, 0, 1, 2}, 3, {13, 9, 5, 2}, 0, "Flush"},
        // Five in a row keep the later of the two four-card runs.
        {"3h 4s 5d 6c 7h", payStraight, {1, 2, 3, 4}, 0, {7, 6, 5, 4}, 0, "Straight"},
        {"7h 4s 5d 6c 3h", payStraight, {1, 2, 3, 4}, 0, {6, 5, 4, 3}, 0, "Straight"},
        // A straight flush found after a plain straight replaces it, and is not taken back.
        {"9s Th Jh Qh Kh", payStraightFlush, {1, 2, 3, 4}, 0, {13, 12, 11, 10}, 0, "Straight Flush"},
        {"Th Jh Qh Kh 9s", payStraightFlush, {0, 1, 2, 3}, 4, {13, 12, 11, 10}, 0, "Straight Flush"},
        // A flush beats a straight in the same five, whichever comes first.
        {"5h 6h 7h 8s 2h", payFlush, {4, 0, 1, 2}, 3, {7, 6, 5, 2}, 0, "Flush"},
        {"2h 5h 6h 7h 8s", payFlush, {0, 1, 2, 3}, 4, {7, 6, 5, 2}, 0, "Flush"},
        // Pair of 8s with A, 3, 2: kickers A and 3, the 2 greyed.
        {"8h As 8d 3c 2h", payPair, {0, 1, 2, 3}, 4, {1, 3, 0, 0}, 8, "Pair of 8s"},
        {"2h 8s As 8d 3c", payPair, {1, 2, 3, 4}, 0, {1, 3, 0, 0}, 8, "Pair of 8s"},
        // Three 7s with A and K: the King is greyed.
        {"7h Ks 7d Ac 7s", payThreeOfAKind, {2, 3, 4, 0}, 1, {1, 0, 0, 0}, 7, "3 of a Kind"},
        // A full house plays as three of a kind with the pair's rank as the fourth card.
        {"9h 9s 4d 4c 9d", payThreeOfAKind, {3, 4, 0, 1}, 2, {4, 0, 0, 0}, 9, "3 of a Kind"},
        {"Ah Kh Ks Ad 2c", payTwoPair, {0, 1, 2, 3}, 4, {13, 13, 0, 0}, 1, "Two Pair"},
        {"5h 5s 5d 5c Kh", payFourOfAKind, {0, 1, 2, 3}, 4, {0, 0, 0, 0}, 5, "4 of a Kind"},
        {"2h 5s 9d Jc Ah", payHighCard, {1, 2, 3, 4}, 0, {1, 11, 9, 5}, 0, "Ace-High"},
        {"Qh 3s 9d Jc 5h", payHighCard, {0, 2, 3, 4}, 1, {12, 11, 9, 5}, 0, "Queen-High"},
        {"Qh Qs 9d Jc 5h", payPair, {0, 1, 2, 3}, 4, {11, 9, 0, 0}, 12, "Pair of Queens"},
        {"Th Ts 9d Jc 5h", payPair, {0, 1, 2, 3}, 4, {11, 9, 0, 0}, 10, "Pair of 10s"},
    };
    for (const Case& c : cases) {
        const HandValue v = evaluateHand(hand(c.cards));
        EXPECT_EQ(v.code, c.code) << c.cards;
        EXPECT_EQ(v.bestCards, c.best) << c.cards;
        EXPECT_EQ(v.excludedCard, c.leftOut) << c.cards;
        EXPECT_EQ(handName(v), c.name) << c.cards;
        // The same split by code as in the sweep; the default branch is reached by four of a kind,
        // whose rank is its only tie-breaker.
        switch (c.code) {
            case payHighCard:
            case payStraight:
            case payFlush:
            case payStraightFlush:
                EXPECT_EQ(v.tieRanks, c.tieRanks) << c.cards;
                break;
            case payPair:
            case payTwoPair:
                EXPECT_EQ(v.tieRanks[0], c.tieRanks[0]) << c.cards;
                EXPECT_EQ(v.tieRanks[1], c.tieRanks[1]) << c.cards;
                EXPECT_EQ(v.madeRank, c.madeRank) << c.cards;
                break;
            case payThreeOfAKind:
                EXPECT_EQ(v.tieRanks[0], c.tieRanks[0]) << c.cards;
                EXPECT_EQ(v.madeRank, c.madeRank) << c.cards;
                break;
            default:
                EXPECT_EQ(v.madeRank, c.madeRank) << c.cards;
        }
    }
}

// The calls form one sequence. Each result depends on what the call before left in best, so
// adding, removing or moving a call changes what the later ones should return.
TEST(FourCardEvaluator, aCombinationOnlyReplacesTheBestWhenItsCodeAndKickersAllowIt) {
    // The running best is the state the table keeps between combinations.
    HandValue best;
    EXPECT_TRUE(tryFourCards(best, {1, 2, 3, 4}, {8, 8, 3, 2}));
    EXPECT_EQ(best.code, payPair);
    EXPECT_FALSE(tryFourCards(best, {1, 2, 3, 4}, {8, 8, 3, 2}));  // equal kickers: the first stays
    EXPECT_TRUE(tryFourCards(best, {1, 2, 3, 4}, {8, 8, 1, 2}));   // an ace kicker beats a three
    // The ace won as the higher kicker but is stored as 1, so code that compares tieRanks has to
    // raise it first.
    EXPECT_EQ(best.tieRanks[0], 1);
    EXPECT_EQ(best.tieRanks[1], 2);
    EXPECT_TRUE(tryFourCards(best, {1, 2, 3, 4}, {2, 3, 4, 5}));  // a straight beats any pair
    EXPECT_EQ(best.code, payStraight);
    // The code is compared before any kicker, so even ace and king beside the pair do not help.
    EXPECT_FALSE(tryFourCards(best, {1, 2, 3, 4}, {8, 8, 1, 13}));  // a pair never beats a straight
    EXPECT_TRUE(tryFourCards(best, {1, 2, 3, 4}, {3, 4, 5, 6}));    // an equal code replaces it
    EXPECT_EQ(best.tieRanks, (std::array<int, 4>{6, 5, 4, 3}));
    EXPECT_TRUE(tryFourCards(best, {2, 2, 2, 2}, {3, 4, 5, 6}));  // suited: a straight flush
    EXPECT_EQ(best.code, payStraightFlush);
    EXPECT_FALSE(tryFourCards(best, {2, 2, 2, 1}, {3, 4, 5, 6}));  // the plain run does not take it back
    // A refused combination must also leave best untouched, not just return false.
    EXPECT_EQ(best.code, payStraightFlush);
}

// ---------------------------------------------------------------- dealer and comparison

TEST(FourCardDealer, qualifiesWithAPairOrBetterOrAnAceOrKingHigh) {
    struct Case {
        const char* cards;
        bool qualifies;
    };
    // King high is the weakest high-card hand that qualifies and queen high the strongest that
    // does not. Three hearts are no flush, so Q-J-9-5-3 fails, while 7-5-4-3-2 has neither pair,
    // ace nor king and still qualifies through its straight from 2 to 5.
    const Case cases[] = {
        {"Kh Qs 9d 5c 3h", true},  {"Qh Js 9d 5c 3h", false}, {"Ah 3s 5d 8c Ts", true},
        {"2h 2s 5d 8c Ts", true},  {"3h 4s 5d 6c 9h", true},  {"2h 5h 8h Th 3c", true},
        {"Qh Jh 9h 5s 3c", false}, {"7h 5s 4d 3c 2c", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dealerQualifies(evaluateHand(hand(c.cards))), c.qualifies) << c.cards;
}

TEST(FourCardComparison, equalCodesBreakTiesAsTheTableSays) {
    struct Case {
        const char* player;
        const char* dealer;
        // There is no push between the hands: the answer is a plain yes or no, and equal hands
        // count as a win for the player. The exception in the cases is two straights that both
        // have an ace on top.
        bool playerWins;
    };
    // Only the kept four cards take part. A-K-9-5-3 against A-K-9-5-2 is a tie, because the 3 and
    // the 2 are left out, and the player wins it. Likewise the odd king beside a four-card flush
    // has no say, and the flush with a 2 loses to the one with a 3.
    const Case cases[] = {
        {"2h 2s 5d 8c Ts", "Ah Ks 9d 5c 3h", true},   // a pair beats any high card
        {"Ah Ks 9d 5c 3h", "Ac Kd 9h 5s 2c", true},   // the same four ranks: the player
        {"Ah Ks 9d 4c 3h", "Ac Kd 9h 5s 2c", false},  // the fourth rank decides
        {"Ah Qs 9d 5c 3h", "Kc Qd 9h 5s 3c", true},   // an ace counts high in first place
        {"8h 8s Ad 3c 2h", "8d 8c Ah 3s 2c", true},   // same pair, same kickers: the player
        {"8h 8s Kd 3c 2h", "8d 8c Ah 3s 2c", false},  // the first kicker, ace high
        {"8h 8s Ad 4c 2h", "8d 8c Ah 5s 2c", false},  // the second kicker
        {"Ah As 6d 3c 2h", "Kd Kc Qh Js 9c", true},   // aces are the highest pair
        {"Kh Ks 4d 4c 2h", "Kd Kc 3h 3s 9c", true},   // two pair: the lower pair decides
        {"Kh Ks 4d 4c 2h", "Kd Kc 4h 4s 9c", true},   // the same two pairs: the player
        {"Ah 2s 3d 4c 9h", "Kc Qd Jh Ts 2c", true},   // A-2-3-4 is ace topped
        {"Ah 2s 3d 4c 9h", "Ac Kd Qh Js 2c", false},  // two ace-topped runs: the dealer
        {"9h Ts Jd Qc 2h", "9c Td Jh Qs 3c", true},   // equal tops otherwise: the player
        {"2h 5h 9h Jh Kc", "2c 5c 9c Jc Kh", true},   // equal flushes: the player
        {"2h 5h 9h Qh Kc", "3c 5c 9c Qc Kh", false},  // the last flush rank decides
        {"7h 7s 7d 2c 3h", "6c 6d 6h As Kc", true},   // threes: the rank alone
        {"2h 2s 2d 2c 3h", "Ac Ad Ah As Kc", false},  // fours: aces high
        {"2h 3h 4h 5h 9c", "Ac Ad Ah Kc Kd", true},   // a straight flush beats three of a kind
    };
    for (const Case& c : cases) {
        const HandValue p = evaluateHand(hand(c.player)), d = evaluateHand(hand(c.dealer));
        EXPECT_EQ(playerBeatsDealer(p, d), c.playerWins) << c.player << " vs " << c.dealer;
    }
}

// ---------------------------------------------------------------- pay tables and settlement

TEST(FourCardPayTables, queensPayAPairOfQueensOrBetterAndBonusAStraightOrBetter) {
    struct Case {
        const char* cards;
        // A win is the profit alone; the stake that comes back with it is not included.
        int64_t queensWin;  // on a stake of 10
        int64_t bonusWin;   // on a stake of 10
    };
    // The two rows for fours share a code but pay the Bonus 300 and 2000, so the pay line has to
    // be found from the rank as well as the code. Queens likewise splits the pairs: Jacks win
    // nothing, Queens and Aces 10.
    const Case cases[] = {
        {"Jh Js 5d 8c 2s", 0, 0},      {"Qh Qs 5d 8c 2s", 10, 0},    {"Ah As 5d 8c 2s", 10, 0},
        {"3h 3s 5d 5c 2s", 20, 0},     {"3h 4s 5d 6c Ks", 30, 10},   {"3h 8h Jh 6h Ks", 40, 15},
        {"8h 8s 8d 6c Ks", 90, 20},    {"3h 4h 5h 6h Ks", 300, 160}, {"8h 8s 8d 8c Ks", 500, 300},
        {"Ah As Ad Ac Ks", 500, 2000}, {"Kh 9s 5d 8c 2s", 0, 0},
    };
    for (const Case& c : cases) {
        const HandValue v = evaluateHand(hand(c.cards));
        // No matching line gives a null pointer, which means the bet loses. It has to be checked
        // before lineWin, which takes a line by reference.
        const PayLine* q = payLineFor(kQueensTable, v);
        const PayLine* b = payLineFor(kBonusTable, v);
        EXPECT_EQ(q ? lineWin(*q, 10) : 0, c.queensWin) << c.cards;
        EXPECT_EQ(b ? lineWin(*b, 10) : 0, c.bonusWin) << c.cards;
    }
    // A flush pays one and a half times the Bonus, truncated.
    const PayLine* flush = payLineFor(kBonusTable, evaluateHand(hand("3h 8h Jh 6h Ks")));
    ASSERT_NE(flush, nullptr);
    // 5 times 1.5 is 7.5 and pays 7, and a stake of 1 pays 1. The fraction is dropped, not rounded
    // to the nearest coin.
    EXPECT_EQ(lineWin(*flush, 5), 7);
    EXPECT_EQ(lineWin(*flush, 1), 1);
}

TEST(FourCardSettlement, everyRaiseAndSideBetLineSettlesAsTheTableOfCasesSays) {
    struct Case {
        const char* name;
        // In the order ante, Play, Queens, Bonus. The Play is already in place here, so 10, 30
        // stands for an ante of 10 raised 3x.
        HandBets bets;
        bool folded;
        const char* player;
        const char* dealer;
        // True for a win over a dealer who does not qualify, too. That case earns no achievement,
        // so won and 4cp_win_hand are not the same thing.
        bool won;
        // The four wins are profits per bet. returned also contains the stakes that come back, so
        // it is greater than their sum whenever a bet wins or is given back.
        int64_t anteWin, playWin, queensWin, bonusWin, returned;
        // The order of the steps is part of the result: Queens, ante, Play, then Bonus, with a bet
        // that was not made left out. A folded hand has no Play step.
        std::vector<PayStep> steps;
        std::vector<std::string_view> achievements;
        // Rows for Queens, ante, Play, Bonus and the net result of the hand. Two dashes stand for
        // a bet that was not made.
        std::array<const char*, 5> rows;
    };
    using P = PayStep;
    // Against a dealer who does not qualify, an ante of 10 returns 20 and a Play of 30 returns
    // just its 30, so 50 come back on 40 staked and the last row says $10. Side bets are settled
    // apart from the duel: the losing two pair still gets 5 + 10 on Queens, and 15 returned on 25
    // staked makes -$10. A fold forfeits them, even with four aces.
    const Case cases[] = {
        {"raise 1x wins against a qualifying dealer",
         {10, 10, 0, 0},
         false,
         "Kh Ks 5d 8c 2s",
         "Ah 9s 5c 3d 2h",
         true,
         10,
         10,
         0,
         0,
         40,
         {P::payoutRegular1, P::payoutRegular2},
         {"4cp_win_hand"},
         {"--", "$10", "$10", "--", "$20"}},
        {"raise 2x wins against a qualifying dealer",
         {10, 20, 0, 0},
         false,
         "Kh Ks 5d 8c 2s",
         "Ah 9s 5c 3d 2h",
         true,
         10,
         20,
         0,
         0,
         60,
         {P::payoutRegular1, P::payoutRegular2},
         {"4cp_win_hand"},
         {"--", "$10", "$20", "--", "$30"}},
        {"raise 3x loses both",
         {10, 30, 0, 0},
         false,
         "Kh 9s 5d 8c 2s",
         "Ah As 5c 3d 2h",
         false,
         0,
         0,
         0,
         0,
         0,
         {P::takeAwayRegularChips1, P::takeAwayRegularChips2},
         {},
         {"--", "-$10", "-$30", "--", "-$40"}},
        {"a win against a dealer who does not qualify: ante 1:1, Play given back",
         {10, 30, 0, 0},
         false,
         "Kh 9s 5d 8c 2s",
         "Qh Js 9c 5d 3h",
         true,
         10,
         0,
         0,
         0,
         50,
         {P::payoutRegular1, P::returnRegular2},
         {},
         {"--", "$10", "$0 (No Qualify)", "--", "$10"}},
        {"a loss against a dealer who does not qualify loses both",
         {10, 10, 0, 0},
         false,
         "Jh 9s 5d 8c 2s",
         "Qh Js 9c 5d 3h",
         false,
         0,
         0,
         0,
         0,
         0,
         {P::takeAwayRegularChips1, P::takeAwayRegularChips2},
         {},
         {"--", "-$10", "-$10", "--", "-$20"}},
        {"a fold loses every bet whatever its cards",
         {10, 0, 5, 5},
         true,
         "Ah As Ad Ac 2s",
         "Qh Js 9c 5d 3h",
         false,
         0,
         0,
         0,
         0,
         0,
         {P::takeAwayBonusChips, P::takeAwayRegularChips1, P::takeAwayBonus6CardChips},
         {},
         {"-$5", "-$10", "$0 (Fold)", "-$5", "-$20"}},
        {"Queens with a pair of Jacks loses",
         {10, 10, 5, 0},
         false,
         "Jh Js 5d 8c 2s",
         "Ah 9s 5c 3d 2h",
         true,
         10,
         10,
         0,
         0,
         40,
         {P::takeAwayBonusChips, P::payoutRegular1, P::payoutRegular2},
         {"4cp_win_hand"},
         {"-$5", "$10", "$10", "--", "$15"}},
        {"Queens with a pair of Queens pays 1:1",
         {10, 10, 5, 0},
         false,
         "Qh Qs 5d 8c 2s",
         "Ah 9s 5c 3d 2h",
         true,
         10,
         10,
         5,
         0,
         50,
         {P::payoutBonus, P::payoutRegular1, P::payoutRegular2},
         {"4cp_queens_pair", "4cp_win_hand"},
         {"$5", "$10", "$10", "--", "$25"}},
        {"Queens pays on a losing hand; two pair 2:1",
         {10, 10, 5, 0},
         false,
         "3h 3s 5d 5c 2s",
         "Kh Ks 9c 9d 2h",
         false,
         0,
         0,
         10,
         0,
         15,
         {P::payoutBonus, P::takeAwayRegularChips1, P::takeAwayRegularChips2},
         {"4cp_queens_twopair"},
         {"$10", "-$10", "-$10", "--", "-$10"}},
        {"a straight pays Queens 3:1 and Bonus 1:1",
         {10, 10, 5, 5},
         false,
         "3h 4s 5d 6c Ks",
         "Ah 9s 8c 2d 7h",
         true,
         10,
         10,
         15,
         5,
         40 + 20 + 10,
         {P::payoutBonus, P::payoutRegular1, P::payoutRegular2, P::payoutBonus6Card},
         {"4cp_queens_straight", "4cp_win_hand"},
         {"$15", "$10", "$10", "$5", "$40"}},
        {"a flush: Queens 4:1, Bonus of 5 pays 7",
         {10, 10, 5, 5},
         false,
         "3h 8h Jh 6h Ks",
         "Ah 9s 8c 2d 7h",
         true,
         10,
         10,
         20,
         7,
         40 + 25 + 12,
         {P::payoutBonus, P::payoutRegular1, P::payoutRegular2, P::payoutBonus6Card},
         {"4cp_queens_flush", "4cp_win_hand"},
         {"$20", "$10", "$10", "$7", "$47"}},
        {"three of a kind: Queens 9:1, Bonus 2:1",
         {10, 10, 5, 5},
         false,
         "8h 8s 8d 6c Ks",
         "Ah 9s 4c 2d 7h",
         true,
         10,
         10,
         45,
         10,
         40 + 50 + 15,
         {P::payoutBonus, P::payoutRegular1, P::payoutRegular2, P::payoutBonus6Card},
         {"4cp_queens_3ofakind", "4cp_win_hand"},
         {"$45", "$10", "$10", "$10", "$75"}},
        {"a straight flush: Queens 30:1, Bonus 16:1",
         {10, 10, 5, 5},
         false,
         "3h 4h 5h 6h Ks",
         "Ah 9s 4c 2d 7c",
         true,
         10,
         10,
         150,
         80,
         40 + 155 + 85,
         {P::payoutBonus, P::payoutRegular1, P::payoutRegular2, P::payoutBonus6Card},
         {"4cp_queens_straightflush", "4cp_win_hand"},
         {"$150", "$10", "$10", "$80", "$250"}},
        {"four of a kind: Queens 50:1, Bonus 30:1",
         {10, 10, 5, 5},
         false,
         "8h 8s 8d 8c Ks",
         "Ah 9s 4c 2d 7c",
         true,
         10,
         10,
         250,
         150,
         40 + 255 + 155,
         {P::payoutBonus, P::payoutRegular1, P::payoutRegular2, P::payoutBonus6Card},
         {"4cp_queens_4ofakind", "4cp_win_hand"},
         {"$250", "$10", "$10", "$150", "$420"}},
        {"four aces pay the Bonus 200 times and Queens 50 times",
         {10, 10, 5, 5},
         false,
         "Ah As Ad Ac Ks",
         "2h 3h 4h 5h 9c",
         true,
         10,
         10,
         250,
         1000,
         40 + 255 + 1005,
         {P::payoutBonus, P::payoutRegular1, P::payoutRegular2, P::payoutBonus6Card},
         {"4cp_queens_4ofakind", "4cp_win_hand"},
         {"$250", "$10", "$10", "$1000", "$1270"}},
        {"two pair loses the Bonus",
         {10, 10, 0, 5},
         false,
         "3h 3s 5d 5c 2s",
         "Ah 9s 4c 2d 7c",
         true,
         10,
         10,
         0,
         0,
         40,
         {P::payoutRegular1, P::payoutRegular2, P::takeAwayBonus6CardChips},
         {"4cp_win_hand"},
         {"--", "$10", "$10", "-$5", "$15"}},
    };
    for (const Case& c : cases) {
        const HandValue p = evaluateHand(hand(c.player)), d = evaluateHand(hand(c.dealer));
        // Qualification is passed in as a flag next to the dealer's value, so the caller must work
        // it out from the same dealer hand.
        const HandSettlement s = settleHand(c.bets, c.folded, p, d, dealerQualifies(d));
        EXPECT_EQ(s.won, c.won) << c.name;
        EXPECT_EQ(s.anteWin, c.anteWin) << c.name;
        EXPECT_EQ(s.playWin, c.playWin) << c.name;
        EXPECT_EQ(s.queensWin, c.queensWin) << c.name;
        EXPECT_EQ(s.bonusWin, c.bonusWin) << c.name;
        EXPECT_EQ(s.returnedCoins, c.returned) << c.name;
        // Holds for folded and lost hands as well: what was staked does not depend on the outcome.
        EXPECT_EQ(s.staked, c.bets.total()) << c.name;
        EXPECT_EQ(s.steps, c.steps) << c.name;
        EXPECT_EQ(s.achievements, c.achievements) << c.name;
        const auto rows = resultRows(c.bets, s);
        for (std::size_t k = 0; k < rows.size(); ++k) EXPECT_EQ(rows[k], c.rows[k]) << c.name << " row " << k;
    }
}

TEST(FourCardSettlement, amountsStayExactInSixtyFourBitsAtTheLargestBalance) {
    // Held as a 64-bit value so that 3 * stake and the products below are computed in 64 bits; the
    // same arithmetic in 32-bit int would overflow.
    const int64_t stake = std::numeric_limits<int32_t>::max();
    const HandBets bets{stake, 3 * stake, stake, stake};
    const HandSettlement s = settleHand(bets, false, evaluateHand(hand("Ah As Ad Ac Ks")),
                                        evaluateHand(hand("Kh 9s 4c 2d 7c")), true);
    EXPECT_EQ(s.bonusWin, 200 * stake);
    EXPECT_EQ(s.queensWin, 50 * stake);
    // Ante and Play return twice their stakes, Queens 51 times and the Bonus 201 times, stake
    // included. Together that is 260 stakes, about 558 billion, far beyond 32 bits.
    EXPECT_EQ(s.returnedCoins, 2 * stake + 6 * stake + 51 * stake + 201 * stake);
    EXPECT_EQ(s.net(), s.returnedCoins - 6 * stake);
    // The smallest 64-bit number has no positive counterpart, so its sign cannot be removed by
    // plain negation. The text must still show the full amount.
    EXPECT_EQ(signedDollars(std::numeric_limits<int64_t>::min()), "-$9223372036854775808");
}

TEST(FourCardRoundBookkeeping, averageBetAndRebetFollowTheLastBets) {
    const std::array<HandBets, kHands> bets{{{10, 30, 5, 0}, {0, 0, 0, 0}, {5, 5, 0, 5}}};
    // The first hand totals 45 with its Play and side bet, the third 15. The hand without bets
    // does not count in the divisor, so the average is 30 and not 20.
    EXPECT_EQ(averageBetPerHand(bets), (45 + 15) / 2);
    // With no bets there are no hands to divide by, and the answer is 0.
    EXPECT_EQ(averageBetPerHand({}), 0);
    const std::array<HandBets, kHands> last{{{10, 0, 5, 0}, {5, 0, 0, 0}, {}}};
    // The last bets add up to 20, so a balance of 21 leaves one coin and is enough, while 20 is
    // not.
    EXPECT_TRUE(rebetOffered(last, 21));
    EXPECT_FALSE(rebetOffered(last, 20));  // the bets would take the whole balance
}

// Each hand name the value banner shows is read from the language tables by its key, and the English
// table holds exactly the name the rules give.
TEST(FourCardRules, everyHandNameKeyHoldsTheRulesNameInTheEnglishTable) {
    std::ifstream in(std::string(HT_SOURCE_DIR) + "/assets/strings/en.json");
    // The extra parentheses around the first iterator keep the line from being parsed as a
    // function declaration.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    rapidjson::Document en;
    en.Parse(text.c_str(), text.size());
    // A file that is missing or does not parse leaves no JSON object, so the test stops here
    // before any key is looked up.
    ASSERT_TRUE(en.IsObject());
    std::vector<HandValue> values;
    // The values are built by hand instead of being dealt, with just the fields the names need: a
    // high card is named by its first tie rank, a pair by its made rank. This reaches each of the
    // 13 ranks, even a high card of 2 that no five cards could give.
    for (int rank = 1; rank <= 13; ++rank) {
        HandValue high;
        high.code = payHighCard;
        high.tieRanks[0] = rank;
        HandValue pair;
        pair.code = payPair;
        pair.madeRank = rank;
        values.push_back(high);
        values.push_back(pair);
    }
    // These hands have one name per code, whatever their ranks, so the code is enough.
    for (int code : {payTwoPair, payStraight, payFlush, payThreeOfAKind, payStraightFlush, payFourOfAKind}) {
        HandValue v;
        v.code = code;
        values.push_back(v);
    }
    for (const HandValue& v : values) {
        const std::string key = handNameKey(v);
        SCOPED_TRACE(key);
        // Checked first and with ASSERT, because looking up a key that is absent trips an
        // assertion inside rapidjson.
        ASSERT_TRUE(en.HasMember(key.c_str()) && en[key.c_str()].IsString());
        EXPECT_EQ(std::string(en[key.c_str()].GetString()), handName(v));
    }
    EXPECT_EQ(handNameKey(HandValue{}), handName(HandValue{}));  // no hand, no name
}
