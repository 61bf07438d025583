/*
 * Holds the Red Dog rules to a table of worked settlements, to a second calculation run over every
 * ordered deal of three cards, and to rounds dealt from seeds. settle() works only from three
 * cards, an ante and a raise. Round adds the dealing and the one decision, so its tests compare a
 * round's payout with a direct call of settle(). finishSavedRound() must pay a saved round the
 * same way or refuse a damaged record.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "../table_kit/RulesTestSupport.h"
#include "red_dog/RedDogRules.h"
#include "shell/CardText.h"

namespace {

using red_dog::Outcome;
using rulestest::card;

struct SettleCase {
    // Becomes the suffix of the test's name, so it must be unique and contain only letters and
    // digits.
    const char* name;
    const char* first;
    const char* second;
    const char* third;
    int64_t ante;
    int64_t raise;
    Outcome outcome;
    int64_t anteWin;
    int64_t raiseWin;
    // Everything handed back to the player, stakes included, while net is the gain or loss alone.
    // A win of 50 on each of two bets of 10 returns 120 and nets 100.
    int64_t returns;
    int64_t net;
    // -1 means that settling leaves the marker where the deal put it.
    int markerCell;
    const char* achievement;
};

class RedDogSettle : public ::testing::TestWithParam<SettleCase> {};

TEST_P(RedDogSettle, paysTheOutcomeOfTheThreeCards) {
    const SettleCase& c = GetParam();
    const auto s = red_dog::settle(card(c.first), card(c.second), card(c.third), c.ante, c.raise);
    EXPECT_EQ(s.outcome, c.outcome);
    EXPECT_EQ(s.anteWin, c.anteWin);
    EXPECT_EQ(s.raiseWin, c.raiseWin);
    EXPECT_EQ(s.returns, c.returns);
    EXPECT_EQ(s.netResult, c.net);
    EXPECT_EQ(s.markerCell, c.markerCell);
    EXPECT_EQ(s.achievement, c.achievement);
}

// The diamonds bonus is 3 to 1 on each stake and leaves the outcome as it was: 2d 5d Kd with 5 and
// 5 is Lost, yet wins 15 + 15, returns 40 with the stakes and nets 30. On 2d Kd 7d it adds to the
// even-money win, 5 + 15 = 20. The huge case stakes more than a signed 32-bit integer holds.
INSTANTIATE_TEST_SUITE_P(
    Cases, RedDogSettle,
    ::testing::Values(
        SettleCase{"between5to1", "4h", "6s", "5c", 10, 10, Outcome::Between, 50, 50, 120, 100, -1,
                   "rdp_5_1"},
        SettleCase{"thirdEqualsOneLoses", "4h", "6s", "6c", 10, 10, Outcome::Lost, 0, 0, 0, -20, -1, ""},
        SettleCase{"threeOfAKind", "9h", "9s", "9c", 5, 0, Outcome::ThreeOfAKind, 55, 0, 60, 55, 14,
                   "rdp_11_1"},
        SettleCase{"pairIsAPush", "9h", "9s", "4c", 5, 0, Outcome::Push, 0, 0, 5, 0, -1, ""},
        SettleCase{"consecutiveIsAPush", "8h", "9s", "Kc", 5, 0, Outcome::Push, 0, 0, 5, 0, -1, ""},
        SettleCase{"consecutiveDiamondsPayTheBonus", "8d", "9d", "Kd", 5, 0, Outcome::Push, 15, 0, 20, 15, 11,
                   ""},
        SettleCase{"bonusOnTopOfAWinKeepsTheMarker", "2d", "Kd", "7d", 5, 0, Outcome::Between, 20, 0, 25, 20,
                   -1, ""},
        SettleCase{"bonusOnALossPaysBothStakes", "2d", "5d", "Kd", 5, 5, Outcome::Lost, 15, 15, 40, 30, 11,
                   ""},
        SettleCase{"aceCountsOne", "Ah", "3s", "2c", 10, 0, Outcome::Between, 50, 0, 60, 50, -1, "rdp_5_1"},
        SettleCase{"aceKingPaysEven", "Ah", "Ks", "Qc", 10, 10, Outcome::Between, 10, 10, 40, 20, -1,
                   "rdp_even"},
        SettleCase{"aceKingThirdAceLoses", "Ah", "Ks", "Ac", 10, 10, Outcome::Lost, 0, 0, 0, -20, -1, ""},
        SettleCase{"spread3Pays4", "Qh", "9s", "Jc", 10, 0, Outcome::Between, 40, 0, 50, 40, -1, "rdp_4_1"},
        SettleCase{"spread4Pays2", "2h", "6s", "3c", 10, 0, Outcome::Between, 20, 0, 30, 20, -1, "rdp_2_1"},
        SettleCase{"outsideLoses", "5h", "9s", "Kc", 25, 25, Outcome::Lost, 0, 0, 0, -50, -1, ""},
        SettleCase{"hugeStakesStayIn64Bits", "4h", "6s", "5c", 3000000000LL, 3000000000LL, Outcome::Between,
                   15000000000LL, 15000000000LL, 36000000000LL, 30000000000LL, -1, "rdp_5_1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RedDogGrid, theMarkerCellAndOddsFollowTheSpread) {
    // Each spread maps to its cell and then its odds. From spread 2 on, the cell is spread - 2; a
    // pair and consecutive cards have cells 13 and 12 and odds of 0, as no card can land between
    // them.
    const std::map<int, std::pair<int, int>> expected = {
        {0, {13, 0}}, {1, {12, 0}}, {2, {0, 5}}, {3, {1, 4}}, {4, {2, 2}}, {5, {3, 1}}, {12, {10, 1}}};
    for (const auto& [spread, cellAndOdds] : expected) {
        EXPECT_EQ(red_dog::markerCellAfterDeal(spread), cellAndOdds.first) << spread;
        EXPECT_EQ(red_dog::payoutMultiplier(spread), cellAndOdds.second) << spread;
    }
    EXPECT_FALSE(red_dog::raiseAllowed(0));
    EXPECT_FALSE(red_dog::raiseAllowed(1));
    EXPECT_TRUE(red_dog::raiseAllowed(2));
}

// An independent reading of the pay table, to hold settle() against over every ordered deal.
int64_t oracleReturns(int f, int s, int t, bool diamonds, int64_t ante, int64_t raise) {
    const int lo = std::min(f, s), hi = std::max(f, s), spread = hi - lo;
    int64_t won = 0;
    // Strict on both sides: a third card equal to either of the first two does not win.
    if (lo < t && t < hi) {
        const int odds = spread == 2 ? 5 : spread == 3 ? 4 : spread == 4 ? 2 : 1;
        won = odds * (ante + raise);
    } else if (f == s && s == t) {
        won = 11 * (ante + raise);
    }
    if (diamonds) won += 3 * (ante + raise);
    // Comes before the push, because the bonus also pays on consecutive cards: 8d 9d Kd with an
    // ante of 5 returns 15 + 5, not 5.
    if (won > 0) return won + ante + raise;
    // The ante alone is enough here, as no raise is allowed below spread 2.
    if (spread <= 1) return ante;
    return 0;
}

TEST(RedDogSettle, everyOrderedDealMatchesTheIndependentPayTable) {
    const auto deck = shell::standardDeck();
    std::map<Outcome, int> counts;
    for (const auto& a : deck)
        for (const auto& b : deck)
            for (const auto& c : deck) {
                if (a == b || b == c || a == c) continue;
                const int64_t raise = red_dog::raiseAllowed(red_dog::spreadOf(a, b)) ? 10 : 0;
                const bool diamonds = a.suit == 3 && b.suit == 3 && c.suit == 3;
                const auto s = red_dog::settle(a, b, c, 10, raise);
                ASSERT_EQ(s.returns,
                          oracleReturns(a.faceValue, b.faceValue, c.faceValue, diamonds, 10, raise))
                    << shell::cardText(a) << shell::cardText(b) << shell::cardText(c);
                // won() is asked first, since a push or a loss that earns the diamonds bonus has a
                // positive result.
                ASSERT_EQ(s.netResult, s.won() ? s.anteWin + s.raiseWin : (s.isPush ? 0 : -(10 + raise)));
                ++counts[s.outcome];
            }
    // Ordered deals: 52*51*50. Three of a kind: 52*3*2. Pairs then another rank: 52*3*48.
    EXPECT_EQ(counts[Outcome::ThreeOfAKind], 312);
    // Consecutive cards: 12 neighbouring rank pairs from ace-two to queen-king, 16 suit
    // combinations, two orders and 50 third cards make 19200, on top of 7488 pairs. Ace and king
    // are not neighbours, since the ace counts one.
    EXPECT_EQ(counts[Outcome::Push], 52 * 3 * 48 + 2 * 12 * 16 * 50);
    EXPECT_EQ(counts[Outcome::Between] + counts[Outcome::Lost] + counts[Outcome::Push] + 312, 52 * 51 * 50);
}

TEST(RedDogRound, aSeedGivesTheSameCardsAndTheRulesSettleIt) {
    red_dog::Round a(2024, 10);
    red_dog::Round b(2024, 10);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(a.card(i), b.card(i));
    // The fixed text catches a change in how a seed picks its cards, on which a and b would still
    // agree. Settling with no decision made then pays like a CALL, with raise 0.
    EXPECT_EQ(shell::cardText(a.card(0)) + shell::cardText(a.card(1)) + shell::cardText(a.card(2)), "7c9hTs");
    const auto& s = a.settle();
    const auto direct = red_dog::settle(a.card(0), a.card(1), a.card(2), 10, 0);
    EXPECT_EQ(s.returns, direct.returns);
    EXPECT_EQ(a.step(), red_dog::Round::Step::Settled);
}

// takeRaise() changes the round, so the order of the checks matters. On a wide spread the first
// call takes a raise equal to the ante and closes the decision, so a second raise and a CALL are
// both refused. On a narrow spread nothing is taken and CALL still works.
TEST(RedDogRound, raiseIsTakenOnlyOnceAndOnlyOnAWideSpread) {
    for (uint64_t seed = 1; seed < 200; ++seed) {
        red_dog::Round round(seed, 25);
        const bool wide = round.spread() > 1;
        EXPECT_EQ(round.takeRaise(), wide) << seed;
        EXPECT_FALSE(round.takeRaise());
        EXPECT_EQ(round.call(), !wide) << "a narrow spread is still open for CALL";
        EXPECT_EQ(round.raise(), wide ? 25 : 0);
        const auto& s = round.settle();
        EXPECT_EQ(s.returns,
                  red_dog::settle(round.card(0), round.card(1), round.card(2), 25, round.raise()).returns);
    }
}

TEST(RedDogRound, threeDistinctCardsAreDrawnFromTheShoe) {
    for (uint64_t seed = 0; seed < 100; ++seed) {
        red_dog::Round round(seed, 5);
        EXPECT_NE(round.card(0), round.card(1));
        EXPECT_NE(round.card(1), round.card(2));
        EXPECT_NE(round.card(0), round.card(2));
        EXPECT_GE(round.card(2).suit, 1);
    }
}

TEST(RedDogRound, aSavedRoundFinishesWithTheSameCardsAndCallsAnOpenDecision) {
    for (uint64_t seed = 0; seed < 50; ++seed) {
        red_dog::Round open(seed, 20);
        const auto expected = red_dog::settle(open.card(0), open.card(1), open.card(2), 20, 0).returns;
        EXPECT_EQ(shell::returnsOf(red_dog::finishSavedRound(open.save())), expected)
            << "an open decision is a CALL";

        red_dog::Round raised(seed, 20);
        if (!raised.takeRaise()) continue;
        EXPECT_EQ(shell::returnsOf(red_dog::finishSavedRound(raised.save())), raised.settle().returns)
            << "the raise stands";
    }
}

TEST(RedDogRound, aDamagedRecordIsRefused) {
    red_dog::Round round(5, 10);
    const std::vector<int32_t> good = round.save();
    struct Damage {
        const char* what;
        size_t word;
        int32_t value;
    };
    // Word 0 is the version, followed by ante, raise, step and the three cards. Each case alters
    // one word of a good record, so that word alone causes the refusal. A raise must be zero or
    // equal to the ante, so 7 against 10 fails.
    const Damage cases[] = {{"unknown version", 0, 99},
                            {"no ante", 1, 0},
                            {"raise not the ante", 2, 7},
                            {"unknown step", 3, 9},
                            {"not a card", 4, 15},
                            {"no third card", 6, 0},
                            {"the first card twice", 5, good[4]},
                            {"the second card twice", 6, good[5]}};
    for (const auto& c : cases) {
        auto words = good;
        words[c.word] = c.value;
        EXPECT_FALSE(red_dog::finishSavedRound(words).has_value()) << c.what;
    }
    // A record one word short is refused as well.
    EXPECT_FALSE(red_dog::finishSavedRound(std::vector<int32_t>(good.begin(), good.end() - 1)).has_value());
}

}  // namespace
