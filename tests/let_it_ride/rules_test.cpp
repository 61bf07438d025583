/*
 * Checks how hands are ranked and paid. All 2,598,960 five-card and 22,100 three-card hands go
 * through the evaluators and through naive classifiers written another way, and the tally of each
 * code must equal the known count. Tables of named hands then pin the edge cases and the coins
 * returned for given bets. The last tests cover very large bets, the pull-back order and the card
 * text. The naive classifiers return bare numbers from 0 to 9 on the same scale as the rank
 * constants, so a change to one needs the other.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>

#include "let_it_ride/LetItRideRules.h"

using namespace lir;

namespace {

// An oracle written the other way round: classify by the multiset of ranks, as a poker book does.
int naiveFiveCardCode(const std::array<HandCard, 5>& h) {
    // Indexed by face value, ace 1 to king 13; entry 0 stays unused.
    std::array<int, 14> count{};
    for (const auto& c : h) ++count[static_cast<std::size_t>(c.faceValue)];
    bool flush = true;
    for (const auto& c : h) flush = flush && c.suit == h[0].suit;
    // The sizes of the groups of equal rank, largest first after the sort. A full house is 3, 2
    // and two pair is 2, 2, 1.
    std::vector<int> groups;
    for (int r = 1; r <= 13; ++r)
        if (count[static_cast<std::size_t>(r)] > 0) groups.push_back(count[static_cast<std::size_t>(r)]);
    std::sort(groups.rbegin(), groups.rend());
    bool straight = false, royal = false;
    // Five groups mean five different ranks, without which there is no straight.
    if (groups.size() == 5) {
        // ace low: rows 1..13; ace high: 10, J, Q, K, A
        for (int lo = 1; lo <= 9; ++lo) {
            // The last window, from 9, covers 9 to 13, nine to king. Ten to ace does not fit a
            // window because the ace counts as 1, so it is tested apart below.
            bool all = true;
            for (int k = 0; k < 5; ++k) all = all && count[static_cast<std::size_t>(lo + k)] == 1;
            straight = straight || all;
        }
        // Ranks alone so far: the name holds for any ten-to-ace straight, and the suit is added in
        // the first return.
        royal = count[1] && count[10] && count[11] && count[12] && count[13];
        straight = straight || royal;
    }
    // From here the best hand is tested first, and the order matters: a straight flush is also a
    // flush and a straight, and a full house also holds three of a kind.
    if (flush && straight) return royal ? 9 : 8;
    if (groups[0] == 4) return 7;
    // groups[1] exists here, since three equal cards out of five leave at least one other rank.
    if (groups[0] == 3 && groups[1] == 2) return 6;
    if (flush) return 5;
    if (straight) return 4;
    if (groups[0] == 3) return 3;
    if (groups[0] == 2 && groups[1] == 2) return 2;
    // A pair counts only from tens up, aces included. A pair of nines falls through to 0.
    if (groups[0] == 2) {
        for (int r : {1, 10, 11, 12, 13})
            if (count[static_cast<std::size_t>(r)] == 2) return 1;
    }
    return 0;
}

int naiveThreeCardCode(const std::array<HandCard, 3>& h) {
    std::array<int, 3> v{h[0].faceValue, h[1].faceValue, h[2].faceValue};
    std::sort(v.begin(), v.end());
    const bool flush = h[0].suit == h[1].suit && h[1].suit == h[2].suit;
    // The ace sorts first as 1, so Q-K-A reads 1, 12, 13 and needs its own test beside the plain
    // run.
    const bool qka = v == std::array<int, 3>{1, 12, 13};
    const bool run = v[1] == v[0] + 1 && v[2] == v[1] + 1;
    // Suited Q-K-A ranks above the other straight flushes and has to be caught before the plain
    // flush.
    if (flush && qka) return 9;
    if (flush && run) return 8;
    // The values are sorted, so equal ends mean three equal cards.
    if (v[0] == v[2]) return 3;
    if (run || qka) return 4;
    if (flush) return 5;
    // Unlike the five-card hand, a pair of any rank counts here, even 2s.
    if (v[0] == v[1] || v[1] == v[2]) return 1;
    return 0;
}

std::array<HandCard, 52> allCards() {
    std::array<HandCard, 52> cards;
    const auto deck = standardDeck();
    // Keeps the order of the deck, so the numbers in a failure message are positions in
    // standardDeck().
    for (std::size_t i = 0; i < 52; ++i) cards[i] = handCard(deck[i]);
    return cards;
}

}  // namespace

TEST(LetItRideEvaluation, everyFiveCardHandMatchesTheOracleAndThePokerCounts) {
    const auto cards = allCards();
    std::array<long, kHandRankCount> counts{};
    long mismatches = 0;
    for (int a = 0; a < 52; ++a)
        for (int b = a + 1; b < 52; ++b)
            for (int c = b + 1; c < 52; ++c)
                for (int d = c + 1; d < 52; ++d)
                    for (int e = d + 1; e < 52; ++e) {
                        // Each index starts above the one before, so every set of five cards comes
                        // up once and in one order.
                        const std::array<HandCard, 5> h{cards[a], cards[b], cards[c], cards[d], cards[e]};
                        const int code = evaluateFiveCards(h);
                        ++counts[static_cast<std::size_t>(code)];
                        // Every mismatch is counted but only the first four are printed, so a
                        // broken rule does not flood the log with up to millions of failures.
                        if (code != naiveFiveCardCode(h) && ++mismatches < 5)
                            ADD_FAILURE() << "hand " << a << "," << b << "," << c << "," << d << "," << e;
                    }
    EXPECT_EQ(mismatches, 0);
    // Of 1,098,240 one-pair hands only the 5 ranks in 13 from tens up keep code 1, which is
    // 422,400. The other 675,840 join the 1,302,540 hands with nothing to make 1,978,380.
    const std::array<long, kHandRankCount> expected{1978380, 422400, 123552, 54912, 10200,
                                                    5108,    3744,   624,    36,    4};
    EXPECT_EQ(counts, expected);
}

TEST(LetItRideEvaluation, everyThreeCardHandMatchesTheOracleAndTheCounts) {
    const auto cards = allCards();
    std::array<long, kHandRankCount> counts{};
    for (int a = 0; a < 52; ++a)
        for (int b = a + 1; b < 52; ++b)
            for (int c = b + 1; c < 52; ++c) {
                const std::array<HandCard, 3> h{cards[a], cards[b], cards[c]};
                const int code = evaluateThreeCards(h);
                ++counts[static_cast<std::size_t>(code)];
                // The first mismatch ends this test, unlike the five-card one.
                ASSERT_EQ(code, naiveThreeCardCode(h)) << a << "," << b << "," << c;
            }
    // straight flush 48 in all, suited Q-K-A (code 9) 4 of them
    const std::array<long, kHandRankCount> expected{16440, 3744, 0, 52, 720, 1096, 0, 0, 44, 4};
    EXPECT_EQ(counts, expected);
}

struct CodeCase {
    const char* cards;
    int five;
    // It makes the card order in the text matter: moving a card can change this code while the
    // five-card code stays the same.
    int three;  // code of the first three cards
};

class LetItRideCodes : public ::testing::TestWithParam<CodeCase> {};

TEST_P(LetItRideCodes, aHandGetsItsCodes) {
    const auto& p = GetParam();
    const auto five = handFromText<5>(p.cards);
    EXPECT_EQ(evaluateFiveCards(five), p.five) << p.cards;
    EXPECT_EQ(evaluateThreeCards({five[0], five[1], five[2]}), p.three) << p.cards;
}

INSTANTIATE_TEST_SUITE_P(
    EdgeCases, LetItRideCodes,
    ::testing::Values(
        CodeCase{"Th Js Qd Kc Ah", rankStraight, rankStraight},            // ace-high straight, mixed suits
        CodeCase{"Qh Kh Ah Th Jh", rankRoyalFlush, rankRoyalFlush},        // royal; Q-K-A suited on its own
        CodeCase{"Js Qd Kc Ah 2h", rankNothing, rankStraight},             // no wrap-around straight
        CodeCase{"Ad 2d 3d 4d 5d", rankStraightFlush, rankStraightFlush},  // wheel, not royal
        CodeCase{"9h 9s 2d 5c Kh", rankNothing, rankPair},                 // low pair loses the circles
        CodeCase{"Ah As 2d 5c Kh", rankPair, rankPair}, CodeCase{"Th Ts 2d 5c Kh", rankPair, rankPair},
        CodeCase{"2h 2s 7d 5c Kh", rankNothing, rankPair},     // a 3-card pair of 2s pays
        CodeCase{"Kh Ad 2h 7c 9d", rankNothing, rankNothing},  // K-A-2 is no straight
        CodeCase{"Kh Ah 2h 7c 9d", rankNothing, rankFlush},    // suited it is a flush only
        CodeCase{"4c 4d 4h 9s Jd", rankThreeOfAKind, rankThreeOfAKind},
        CodeCase{"4c 4d 4h 9s 9d", rankFullHouse, rankThreeOfAKind},
        CodeCase{"4c 4d 4h 4s 9d", rankFourOfAKind, rankThreeOfAKind},
        CodeCase{"4c 4d 9h 9s Jd", rankTwoPair, rankPair}, CodeCase{"2c 7c 9c Jc 4c", rankFlush, rankFlush},
        CodeCase{"5s 6d 7h 8c 9d", rankStraight, rankStraight},
        CodeCase{"Qs Ks As 3d 8h", rankNothing, rankRoyalFlush}));

// One pay-table row, with player and community cards apart because the 3 Card Bonus looks at the
// player's three only.
struct SettlementCase {
    const char* name;
    const char* player;
    const char* community;
    HandBets bets;
    // regular is the win of a single circle without its stake. total adds the stakes that come
    // back, and net takes off everything still on the table. Three circles of 10 on a pair of
    // aces: regular 10, total 3 x 20 = 60, net 60 - 30 = 30.
    int64_t regular, bonus, threeCard, total, net;
};

class LetItRideSettlement : public ::testing::TestWithParam<SettlementCase> {};

TEST_P(LetItRideSettlement, aHandReturnsWhatItsPayTablesSay) {
    const auto& p = GetParam();
    const auto s = settleHand(handFromText<3>(p.player), handFromText<2>(p.community), p.bets);
    EXPECT_EQ(s.regularWinnings, p.regular);
    EXPECT_EQ(s.bonusWinnings, p.bonus);
    EXPECT_EQ(s.bonus3CardWinnings, p.threeCard);
    EXPECT_EQ(s.totalReturned, p.total);
    EXPECT_EQ(s.netWin(), p.net);
}

// The hand let both decisions ride, so all three circles stand.
constexpr HandBets bets3(int64_t main, bool bonus = false, int64_t three = 0) {
    return HandBets{main, {main, main, main}, bonus, three};
}
// Slot 2 is emptied first. The main bet keeps its value, so the win per circle is unchanged and
// only the number of paid circles drops.
constexpr HandBets pulledOnce(int64_t main, bool bonus = false, int64_t three = 0) {
    return HandBets{main, {main, main, 0}, bonus, three};
}
// Only circle 0 is left, which cannot be pulled back.
constexpr HandBets pulledTwice(int64_t main, bool bonus = false, int64_t three = 0) {
    return HandBets{main, {main, 0, 0}, bonus, three};
}

// The Bonus coin never comes back as a stake, while a winning 3 Card Bonus returns its stake as
// well. Trips with the Bonus on circles of 5 return 3 x (5 + 15) + 5 = 65, and less the 16 staked
// that nets 49. Three suited cards with a 3 Card Bonus of 10 return 40 + 10 = 50, and less 15 + 10
// that nets 25.
INSTANTIATE_TEST_SUITE_P(
    PayLines, LetItRideSettlement,
    ::testing::Values(
        // name, player, community, bets, regular, bonus, 3-card win, total returned, net
        SettlementCase{"letItRideTwiceOnAPairOfAces", "Ah As 4d", "9c Kh", bets3(10), 10, 0, 0, 60, 30},
        SettlementCase{"pullBackTwiceKeepsCircleZero", "Ah As 4d", "9c Kh", pulledTwice(10), 10, 0, 0, 20,
                       10},
        SettlementCase{"pullBackOnceKeepsTwoCircles", "Ah As 4d", "9c Kh", pulledOnce(10), 10, 0, 0, 40, 20},
        SettlementCase{"losingCirclesReturnNothing", "9h 9s 2d", "5c Kh", bets3(10), 0, 0, 0, 0, -30},
        SettlementCase{"twoPairPaysTwiceAndTheBonusZero", "4c 4d 9h", "9s Jd", bets3(5, true), 10, 0, 0, 45,
                       29},
        SettlementCase{"tripsBonusPaysFiveCoins", "4c 4d 4h", "9s Jd", bets3(5, true), 15, 5, 0, 65, 49},
        SettlementCase{"straightPaysFiveTimes", "5s 6d 7h", "8c 9d", bets3(5, true), 25, 25, 0, 115, 99},
        SettlementCase{"flushPaysEightTimes", "2c 7c 9c", "Jc 4c", bets3(5, true), 40, 50, 0, 185, 169},
        SettlementCase{"fullHousePaysElevenTimes", "4c 4d 4h", "9s 9d", bets3(5, true), 55, 200, 0, 380, 364},
        SettlementCase{"quadsPayFiftyTimes", "4c 4d 4h", "4s 9d", bets3(5, true), 250, 400, 0, 1165, 1149},
        SettlementCase{"straightFlushPaysTwoHundredTimes", "Ad 2d 3d", "4d 5d", bets3(5, true), 1000, 2500, 0,
                       5515, 5499},
        SettlementCase{"royalPaysAThousandTimesAndTheBonus25000", "Th Jh Qh", "Kh Ah", bets3(5, true), 5000,
                       25000, 0, 40015, 39999},
        SettlementCase{"aLosingBonusKeepsItsCoin", "9h 9s 2d", "5c Kh", bets3(5, true), 0, 0, 0, 0, -16},
        SettlementCase{"threeCardPairPaysEvenWithItsStake", "2h 2s 7d", "5c Kh", bets3(5, false, 10), 0, 0,
                       10, 20, -5},
        SettlementCase{"threeCardStraightPaysSix", "5s 6d 7h", "2c Kd", bets3(5, false, 10), 0, 0, 60, 70,
                       45},
        SettlementCase{"threeCardFlushPaysFour", "2c 7c 9c", "Jd 4h", bets3(5, false, 10), 0, 0, 40, 50, 25},
        SettlementCase{"threeCardTripsPayThirty", "4c 4d 4h", "9s Jd", bets3(5, false, 10), 15, 0, 300, 370,
                       345},
        SettlementCase{"threeCardStraightFlushPaysForty", "Ad 2d 3d", "9s Jc", bets3(5, false, 10), 0, 0, 400,
                       410, 385},
        SettlementCase{"suitedQueenKingAcePaysFifty", "Qs Ks As", "3d 8h", bets3(5, false, 10), 0, 0, 500,
                       510, 485},
        SettlementCase{"aLosingThreeCardBonusIsLost", "Kh Ad 2h", "7c 9d", bets3(5, false, 10), 0, 0, 0, 0,
                       -25}),
    [](const ::testing::TestParamInfo<SettlementCase>& i) { return std::string(i.param.name); });

TEST(LetItRideSettlementArithmetic, theLargestBetsTheBalanceAllowsDoNotWrap) {
    // A balance at the int32 limit spread over three circles: 715,827,882 each.
    const int64_t main = INT32_MAX / 3;
    const auto s =
        settleCodes(rankRoyalFlush, rankRoyalFlush, HandBets{main, {main, main, main}, true, main});
    EXPECT_EQ(s.regularWinnings, main * 1000);
    EXPECT_EQ(s.bonus3CardWinnings, main * 50);
    EXPECT_EQ(s.totalReturned, 3 * (main + main * 1000) + 25000 + main + main * 50);
    // Makes sure the case really goes beyond 32 bits, or the test would prove nothing about
    // wrapping.
    EXPECT_GT(s.totalReturned, int64_t{INT32_MAX});
}

TEST(LetItRidePullBack, takesSlotTwoThenSlotOneAndNeverSlotZero) {
    EXPECT_EQ(slotToPullBack({10, 10, 10}), 2);
    EXPECT_EQ(slotToPullBack({10, 10, 0}), 1);
    EXPECT_EQ(slotToPullBack({10, 0, 0}), std::nullopt);
}

TEST(CardText, roundTripsEveryCardOfTheDeckAndRejectsOthers) {
    for (const auto& c : standardDeck()) {
        // Parsing the written text must give back the same card, so both directions have to agree
        // on each rank and suit letter.
        const auto back = cardFromText(cardText(c));
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, c);
    }
    EXPECT_EQ(cardFromText("Ah")->image, "hearts_ace.png");
    EXPECT_EQ(cardFromText("Td")->image, "diamonds_10.png");
    EXPECT_EQ(cardFromText("Qd")->image, "diamonds_queen.png");
    // The ace is written A and never 1. The next two are an unknown suit and a text that lacks its
    // suit.
    EXPECT_FALSE(cardFromText("1h"));
    EXPECT_FALSE(cardFromText("Ax"));
    EXPECT_FALSE(cardFromText("A"));
    // A default card is no real card and must still yield a text.
    EXPECT_EQ(cardText(PlayingCard{}), "??");
}
