// Whole Blackjack rounds: the deal, side bets, blackjacks, insurance and the peek, decisions,
// splits, the dealer and the settlement, from stacked shoes; a golden deal from a seed; replay; and
// a soak of random rounds that keeps every coin accounted for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../table_kit/RulesTestSupport.h"
#include "blackjack/BlackjackRound.h"

using namespace bj;
using rulestest::cards;

namespace {

// Value-initialised, so a box that is not listed has bet 0 and each side bet starts at 0; tests
// that want side bets set them on the result afterwards.
RoundBets boxes(int64_t b1, int64_t b2 = 0, int64_t b3 = 0) {
    RoundBets bets{};
    bets[0].bet = b1;
    bets[1].bet = b2;
    bets[2].bet = b3;
    return bets;
}

// A round dealt from `deck` (in deal order), then driven by `moves` as replay() reads them.
Round play(const RoundBets& bets, const std::string& deck, const std::string& moves = "") {
    // The stacked cards come out first. The fixed seed keeps the cards after them the same from
    // run to run, which matters to tests that draw past their deck text.
    return Round::replay(SixDeckShoe::stacked(cards(deck), shell::RandomStream(1)).state(), bets, moves);
}

// Cards stay in the order they were dealt, so comparing the text also checks which hand received
// which card.
std::string handText(const Hand& hand) { return rulestest::textOf(hand.dealt()); }

// Gives 0 when no event of the kind occurred, so a test can compare against 0 to show that nothing
// was credited.
int64_t eventSum(const Round& round, EventKind kind) {
    int64_t sum = 0;
    for (const Event& e : round.events())
        if (e.kind == kind) sum += e.amount;
    return sum;
}

// Looks for the name in the event log, so it also works on a round that is still waiting for a
// decision.
bool achieved(const Round& round, std::string_view name) {
    for (const Event& e : round.events())
        if (e.kind == EventKind::achievement && e.text == name) return true;
    return false;
}

}  // namespace

// With one box the deck text reads box card, up card, box card, hole card, then the draws. With
// two boxes it is both first cards, the up card, both second cards and the hole card.
TEST(BlackjackRound, settlementCases) {
    struct Case {
        const char* name;
        RoundBets bets;
        const char* deck;
        const char* moves;
        RoundEnd end;
        // Counts every coin put in, including doubles, splits and insurance: a doubled bet of 10
        // gives 20.
        int64_t staked;
        // Gross coins coming back, stake included. A blackjack on 10 returns 25, which is the
        // stake plus 15.
        int64_t returned;
        // Slots run four to a box, so the first hand of box 2 sits at index 4. That is why the
        // dealer bust row lists three none entries between its two wins.
        std::vector<HandResult> results;  // hands 11000, 12000, ... as far as listed
    };
    using R = HandResult;
    // One row traced: "8h Th 8d 7c 9s" with "pshs" splits the eights, stands on the lone 8, hits
    // the other to 17 and stands. The dealer has 17, so the first hand loses, the second pushes,
    // and 10 of the 20 staked come back.
    const Case cases[] = {
        {"blackjack against a dealer blackjack is paid and never pushed",
         boxes(10),
         "Ah As Kd Kc",
         "",
         RoundEnd::noBoxToPlay,
         10,
         25,
         {}},
        {"blackjack of 5 wins 7", boxes(5), "Ah 9s Kd 8c", "", RoundEnd::noBoxToPlay, 5, 12, {}},
        {"a doubled hand loses both stakes to a dealer blackjack found at his turn",
         boxes(10),
         "5h Kh 6d Ac 9s",
         "d",
         RoundEnd::settled,
         20,
         0,
         {R::lost}},
        {"a split hand loses to a dealer blackjack found at his turn",
         boxes(10),
         "8h Kh 8d Ac 3s 9c",
         "pss",
         RoundEnd::settled,
         20,
         0,
         {R::lost, R::lost}},
        {"a six-card Charlie pays 2 to 1 at once",
         boxes(10),
         "2h 9c 2d 7s 2c 2s 3h 3d",
         "hhhh",
         RoundEnd::noLiveHand,
         10,
         30,
         {R::charlie}},
        {"split aces take one card each and settle as 21, not blackjack",
         boxes(10),
         "Ah 9c Ad 8s Kh Qs",
         "p",
         RoundEnd::settled,
         20,
         40,
         {R::won, R::won}},
        {"a won doubled hand of 10 credits 40",
         boxes(10),
         "5h Th 6d 7c 9s",
         "d",
         RoundEnd::settled,
         20,
         40,
         {R::won}},
        {"a pushed doubled hand gets both stakes back",
         boxes(10),
         "5h Th 5d 7c 7s",
         "d",
         RoundEnd::settled,
         20,
         20,
         {R::push}},
        {"a dealer bust pays every live hand",
         boxes(10, 20),
         "Th 9h 6d 6c 8s Ks Qd",
         "ss",
         RoundEnd::settled,
         30,
         60,
         {R::won, R::none, R::none, R::none, R::won}},
        {"a bust hand loses at once and leaves the dealer nothing to play",
         boxes(10),
         "Th 9h 6d 8c 9s",
         "h",
         RoundEnd::noLiveHand,
         10,
         0,
         {}},
        {"standing on a single split card settles that card",
         boxes(10),
         "8h Th 8d 7c 9s",
         "pshs",
         RoundEnd::settled,
         20,
         10,
         {R::lost, R::push}},
        {"insurance on an odd bet returns 1.5 times the bet against a dealer blackjack",
         boxes(15),
         "9h Ah 9d Kc",
         "y",
         RoundEnd::dealerBlackjack,
         22,
         22,
         {}},
        {"an uninsured box loses its bet to the dealer blackjack at the peek",
         boxes(10),
         "9h Ah 9d Kc",
         "n",
         RoundEnd::dealerBlackjack,
         10,
         0,
         {}},
        {"without a dealer blackjack insurance is lost and play begins",
         boxes(10),
         "Th Ah 9d 7c",
         "ys",
         RoundEnd::settled,
         15,
         20,
         {R::won}},
        {"a box below the minimum is not dealt and its stakes go back",
         boxes(4),
         "9h 7c",
         "",
         RoundEnd::noBoxToPlay,
         0,
         0,
         {}},
    };
    for (const Case& c : cases) {
        const Round round = play(c.bets, c.deck, c.moves);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(round.end(), c.end);
        EXPECT_EQ(round.staked(), c.staked);
        EXPECT_EQ(round.returned(), c.returned);
        if (const Settlement* s = round.settlement()) {
            // Runs over the listed results, not over all slots, so a row with an empty list makes
            // no claim about single hands.
            for (size_t i = 0; i < c.results.size(); ++i)
                EXPECT_EQ(s->results[i], c.results[i]) << "hand " << i;
        }
    }
}

// The deck holds cards for one box. Had box 2 been dealt in, it would have taken the 7s and box 1
// would show "7h Kc" instead of "7h 8h".
TEST(BlackjackRound, aBoxBelowTheMinimumGetsNoCardsAndNoGrades) {
    RoundBets bets = boxes(10, 4);
    bets[1].side = {1, 1, 1};
    const Round round = play(bets, "7h 7s 8h Kc", "s");
    // The bet of 4 and three side bets of 1 go back together.
    EXPECT_EQ(round.undealtReturn(), 7);
    EXPECT_EQ(round.hand(handIndex(1, 0)).count, 0);
    EXPECT_FALSE(round.dealt(1));
    for (const Event& e : round.events()) EXPECT_NE(e.box, 1);
    EXPECT_EQ(handText(round.hand(0)), "7h 8h");
}

TEST(BlackjackRound, sideBetsArePaidByTheirLineAfterTheDeal) {
    struct Case {
        const char* deck;  // box card, up card, box card, hole card
        int side;
        int64_t stake;
        // Net of the stake: 10 on a line paying 8 to 1 wins 80, while the credit event carries 90.
        int64_t winnings;
    };
    const Case cases[] = {
        {"7h 2c 8h 9d", 0, 10, 80},  // suited, adjacent
        {"Ks 2c Ks 9d", 1, 5, 100},  // pair of one suit
        {"Ks 2c Kh 9d", 1, 5, 40},   // pair
        {"Ks 2c Kh 9d", 0, 5, 0},    // no suited
        {"7s 7s 7s 9d", 2, 5, 100},  // mirror 20
        {"7h 7s 3c 9d", 2, 5, 20},   // mirror 4
    };
    for (const Case& c : cases) {
        RoundBets bets = boxes(10);
        // The spots are indexed suited 0, pair 1, mirror 2, matching the side column of the table.
        bets[0].side[static_cast<size_t>(c.side)] = c.stake;
        // No moves are given: the side bets are settled straight after the deal, before the first
        // decision.
        const Round round = play(bets, c.deck);
        SCOPED_TRACE(c.deck);
        EXPECT_EQ(round.sideWinnings()[static_cast<size_t>(c.side)], c.winnings);
        // A losing side bet must leave no credit at all, not even its stake, hence the 0 instead
        // of stake plus winnings.
        EXPECT_EQ(eventSum(round, EventKind::sideBetsCredited), c.winnings ? c.stake + c.winnings : 0);
    }
    RoundBets bets = boxes(10);
    bets[0].side = {5, 5, 0};
    // Two kings of spades win both bets. The one-suit pair line also carries bj_suited, so that
    // achievement can come from either bet.
    const Round both = play(bets, "Ks 2c Ks 9d");
    EXPECT_TRUE(achieved(both, "bj_pair"));
    EXPECT_TRUE(achieved(both, "bj_suited"));
}

// The 7h and 8h would win on the suited spot but make no pair and do not match the 2c, so exactly
// one report is expected, for side 0.
TEST(BlackjackRound, anUnstakedSpotThatWouldHaveWonIsReported) {
    const Round round = play(boxes(10), "7h 2c 8h 9d");
    int wouldHave = 0;
    for (const Event& e : round.events())
        if (e.kind == EventKind::sideBetWouldHaveWon) {
            ++wouldHave;
            EXPECT_EQ(e.side, 0);
        }
    EXPECT_EQ(wouldHave, 1);
    // The box still waits for its first decision, so any coin here could come from nothing but the
    // unstaked spot.
    EXPECT_EQ(round.returned(), 0);
}

// Half of each bet is the price of insurance: 5, 10 and 15. The 7c in the hole means no dealer
// blackjack, so play starts once the last box has answered.
TEST(BlackjackRound, insuranceIsAskedBoxByBoxWithShortcutsAtTheFirst) {
    Round round = play(boxes(10, 20, 30), "9h 9s 9d Ah 8h 8s 8d 7c");
    ASSERT_EQ(round.phase(), Phase::insurance);
    EXPECT_EQ(round.insuranceBox(), 0);
    EXPECT_TRUE(round.insuranceShortcuts());
    EXPECT_EQ(round.insuranceCost(InsuranceAnswer::yesToAll), 5 + 10 + 15);
    ASSERT_TRUE(round.answerInsurance(InsuranceAnswer::yes));
    EXPECT_EQ(round.insuranceBox(), 1);
    EXPECT_FALSE(round.insuranceShortcuts());
    // A refused answer must leave the question where it was: the plain no that follows is still
    // the answer of box index 1, as the insured checks below confirm.
    EXPECT_FALSE(round.answerInsurance(InsuranceAnswer::noToAll));
    ASSERT_TRUE(round.answerInsurance(InsuranceAnswer::no));
    ASSERT_TRUE(round.answerInsurance(InsuranceAnswer::yes));
    EXPECT_EQ(round.phase(), Phase::playing);
    EXPECT_TRUE(round.insured(0));
    EXPECT_FALSE(round.insured(1));
    EXPECT_TRUE(round.insured(2));
    // The three bets plus insurance for the first and third boxes; the box that declined adds
    // nothing.
    EXPECT_EQ(round.staked(), 60 + 5 + 15);
}

// Box 1 holds Ah Kd and is credited 10 plus 15 at once, while the dealer's ace is still
// unresolved. The first question therefore goes to box index 1, and with just that box to ask no
// shortcuts are offered.
TEST(BlackjackRound, aBlackjackBoxIsPaidAndNotAskedForInsurance) {
    Round round = play(boxes(10, 10), "Ah 9s Ac Kd 8s 7c");
    ASSERT_EQ(round.phase(), Phase::insurance);
    EXPECT_EQ(round.insuranceBox(), 1);
    EXPECT_FALSE(round.insuranceShortcuts());
    EXPECT_EQ(eventSum(round, EventKind::blackjacksCredited), 25);
}

// The last two flags are doubling and splitting. Each costs a second stake of 10, so a balance of
// 10 allows both and 9 allows neither.
TEST(BlackjackRound, offersFollowTheHandAndTheBalance) {
    Round round = play(boxes(10), "5h 7c 5d 9s");
    EXPECT_EQ(round.offers(10), (Offers{true, true, true, true}));
    EXPECT_EQ(round.offers(9), (Offers{true, true, false, false}));
    Round noPair = play(boxes(10), "Kh 7c 9d 9s");
    EXPECT_EQ(noPair.offers(100), (Offers{true, true, true, false}));
    // King and ten differ in rank but share the value ten, which is enough to split.
    Round tens = play(boxes(10), "Kh 7c Td 9s");
    EXPECT_TRUE(tens.offers(100).split);
}

TEST(BlackjackRound, splitsOpenTheNextFreeHandUpToFourAndNoMore) {
    // 8-8 split, and the first hand pairs again twice: hands 12000, 13000 and 14000 open in turn.
    Round round = play(boxes(10), "8h 7c 8d 9s 8s 8c");
    ASSERT_TRUE(round.decide(Decision::split));
    EXPECT_EQ(round.hand(1).count, 1);
    EXPECT_EQ(round.hand(1).stake, 10);
    // A hand left with one card after a split can neither double nor split, however large the
    // balance; it has to take a card first.
    EXPECT_EQ(round.offers(100), (Offers{true, true, false, false}));
    ASSERT_TRUE(round.decide(Decision::hit));  // 8 8 again on hand 11000
    ASSERT_TRUE(round.decide(Decision::split));
    EXPECT_EQ(round.hand(2).count, 1);         // hand 13000
    ASSERT_TRUE(round.decide(Decision::hit));  // hand 11000: 8 8 again
    ASSERT_TRUE(round.decide(Decision::split));
    EXPECT_EQ(round.splitCount(0), 3);
    EXPECT_EQ(round.hand(3).count, 1);  // hand 14000
    // The original bet of 10 and three more stakes of 10, one for each split.
    EXPECT_EQ(round.staked(), 40);
}

// Each pass splits and then draws another eight onto the first hand, so after three passes it is a
// pair again and the split limit is what blocks a fourth.
TEST(BlackjackRound, aFourthSplitIsNeverOffered) {
    Round round = play(boxes(10), "8h 7c 8d 9s 8s 8c 8h 8d 8s");
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(round.decide(Decision::split)) << i;
        ASSERT_TRUE(round.decide(Decision::hit)) << i;
    }
    EXPECT_EQ(handText(round.hand(0)), "8h 8h");
    EXPECT_FALSE(round.offers(1000).split);
    // The refusal must hold in decide itself, not just in the offers, since a caller can ask for a
    // split that was not offered.
    EXPECT_FALSE(round.decide(Decision::split));
    EXPECT_TRUE(round.offers(1000).doubleDown);
}

// In the first round 9 and 2 draw a ten for a hard 21, and the turn passes to box 2. In the
// second, ace, 5 and 5 make a soft 21 whose hard total is 11, so another card cannot bust it and
// the turn stays.
TEST(BlackjackRound, aHardTwentyOneStandsByItselfButASoftOneWaits) {
    Round hard = play(boxes(10, 10), "9h 5s 7c 2d 5h 9d Ts");
    ASSERT_TRUE(hard.decide(Decision::hit));
    EXPECT_EQ(hard.currentHand(), handIndex(1, 0));
    Round soft = play(boxes(10), "Ah 7c 5d 9s 5s");
    ASSERT_TRUE(soft.decide(Decision::hit));
    EXPECT_EQ(soft.currentHand(), 0);
    EXPECT_EQ(soft.hand(0).soft(), 21);
}

// Box 1 wins with 18 and box 2 loses with 15 against a dealer 17. The pair bet on Th 8d loses too.
TEST(BlackjackRound, settlementRecordsTheStatisticsOfTheRound) {
    // Boxes of 10 and 20 with side bets of 5 in all and no doubles: average (10 + 20 + 5) / 2.
    RoundBets bets = boxes(10, 20);
    bets[0].side[1] = 5;
    const Round round = play(bets, "Th 9h 7c 8d 6s Kh", "ss");
    const Settlement* s = round.settlement();
    ASSERT_NE(s, nullptr);
    // Integer division drops the half of 17.5. The dealer total just below is also 17, but by
    // coincidence: it is 7 plus a king.
    EXPECT_EQ(s->averageBet, 17);
    EXPECT_EQ(s->dealerTotal, 17);
    EXPECT_EQ(s->results[0], HandResult::won);
    EXPECT_EQ(s->results[4], HandResult::lost);
    // Won 10 on box 1; lost 10 + 20 hand stakes and the 5 side stake.
    EXPECT_EQ(s->totalWinnings, 10 - 35);
    EXPECT_EQ(s->credit, 20);
    EXPECT_TRUE(achieved(round, "bj_win"));
}

// Both rounds push 17 against 17. The first hand of box 1 gets no bj_win for it, while the same
// push on box 2 does, so handling all pushes alike would fail one of these checks.
TEST(BlackjackRound, thePushOfBoxOnesFirstHandUnlocksNothing) {
    EXPECT_FALSE(achieved(play(boxes(10), "Th 9h 7c 8d", "s"), "bj_win"));
    EXPECT_TRUE(achieved(play(boxes(0, 10), "Th 9h 7c 8d", "s"), "bj_win"));
}

// Box 1 has a blackjack on 10, winning 15, and box 2 beats 17 with 18 for a credit of 20. The
// compared figure leaves the blackjack out; the stored one adds its winnings, 20 + 15 = 35.
TEST(BlackjackRound, theLargestWinComparesWithoutAndStoresWithBlackjacksAndCharlies) {
    const Round round = play(boxes(10, 10), "Ah 8h 9c Kd Ts 8c", "s");
    const Settlement* s = round.settlement();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->credit, 20);
    EXPECT_EQ(s->largestWinCompared, 20);
    EXPECT_EQ(s->largestWinStored, 35);
}

// In the first round 5 and ace make a soft 16, the ten turns that into a hard 16, and the 2 ends
// it at 18. In the second the ace brings 2 and 4 to a soft 17, where the dealer stops.
TEST(BlackjackRound, theDealerDrawsUntilHisRuleStands) {
    const Round round = play(boxes(10), "Th 5c 9h Ah Td 2s", "s");
    EXPECT_EQ(handText(round.dealer()), "5c Ah Td 2s");
    const Round soft = play(boxes(10), "Th 2h 9h 4c As", "s");
    EXPECT_EQ(handText(soft.dealer()), "2h 4c As");
}

// Peeking twice must show one and the same card, so a peek may not use the card up. The hit then
// puts it in the third slot of the hand.
TEST(BlackjackRound, aPeekedCardGoesToTheNextHandThatTakesOne) {
    Round round = play(boxes(10), "Th 7h 6d 9c");
    const PlayingCard peeked = round.peekNextCard();
    EXPECT_EQ(round.peekNextCard(), peeked);
    ASSERT_TRUE(round.decide(Decision::hit));
    EXPECT_EQ(round.hand(0).cards[2], peeked);
}

// A golden deal: the first round of seed 2024 with three boxes, standing everywhere.
TEST(BlackjackRound, goldenDealOfASeed) {
    Round round(SixDeckShoe(shell::RandomStream(2024)), boxes(10, 10, 10));
    // Everyone stands, so the eight cards of the deal are followed by dealer draws alone.
    round.finishUnattended();
    std::string dealt;
    for (const Event& e : round.events())
        if (e.kind == EventKind::card) dealt += cardText(e.card) + " ";
    // Any change to the shuffle or to how the shoe draws from its stream shows up here. The dealer
    // has 5d 9s and draws 6d for 20; boxes 2 and 3 stand on 11 and lose.
    EXPECT_EQ(dealt, "Kd 3d 2d 5d Qd 8h 9h 9s 6d ");
    EXPECT_EQ(round.returned(), 10);  // box 1 pushes 20 against 20
}

TEST(BlackjackRound, aReplayOfTheMovesIsTheSameRound) {
    SixDeckShoe shoe(shell::RandomStream(77));
    // Starting thirty cards into the shoe makes the replay depend on the saved start state, not
    // just on the seed.
    for (int i = 0; i < 30; ++i) shoe.deal();
    Round round(shoe, boxes(10, 25, 5));
    // The choices use their own stream, so picking a move does not disturb the randomness of the
    // shoe.
    shell::RandomStream choices(5);
    while (round.phase() != Phase::finished) {
        if (round.phase() == Phase::insurance) {
            round.answerInsurance(choices.intRange(0, 1) ? InsuranceAnswer::yes : InsuranceAnswer::no);
            continue;
        }
        // Occasional peeks check that looking at the next card does not make the replay drift from
        // the round.
        if (choices.intRange(0, 4) == 0) round.peekNextCard();
        const Offers o = round.offers(1000);
        const Decision pick[] = {Decision::hit, Decision::stand, Decision::doubleDown, Decision::split};
        Decision d = pick[choices.intRange(0, 3)];
        // A double or split that is not on offer becomes a stand, so the round moves on instead of
        // trying a refused decision.
        if ((d == Decision::doubleDown && !o.doubleDown) || (d == Decision::split && !o.split))
            d = Decision::stand;
        round.decide(d);
    }
    const Round again = Round::replay(round.startState(), round.bets(), round.moves());
    // Stops the test on a length mismatch, because the loop below indexes both event lists
    // together.
    ASSERT_EQ(again.events().size(), round.events().size());
    for (size_t i = 0; i < round.events().size(); ++i) {
        EXPECT_EQ(again.events()[i].kind, round.events()[i].kind) << i;
        EXPECT_EQ(again.events()[i].card, round.events()[i].card) << i;
        EXPECT_EQ(again.events()[i].amount, round.events()[i].amount) << i;
    }
    EXPECT_EQ(again.returned(), round.returned());
    // The shoes must agree too, or the next round dealt from each would differ.
    EXPECT_EQ(again.shoe().state(), round.shoe().state());
}

// Random rounds with random answers and decisions, splits to four hands and insurance included:
// the returns match the credit events, the stakes match the stake events, no hand overruns.
TEST(BlackjackRound, soakKeepsEveryCoinAccountedFor) {
    SixDeckShoe shoe(shell::RandomStream(31337));
    shell::RandomStream choices(8);
    int splitsToFour = 0, insured = 0;
    for (int n = 0; n < 20000; ++n) {
        // The shoe is refilled between rounds, before the deal, and carries on from round to round
        // otherwise.
        if (shoe.needsShuffle()) shoe.refill();
        RoundBets bets{};
        for (auto& box : bets) {
            // A quarter of the boxes stay empty. Bets start at 1, so some fall below the dealing
            // minimum and exercise the undealt return.
            box.bet = choices.intRange(0, 3) == 0 ? 0 : choices.intRange(1, 60);
            // A bet of 4 is still too small to be dealt but can carry side bets here, so the
            // undealt return is also tested with side stakes in it.
            if (box.bet > 3)
                for (auto& side : box.side) side = choices.intRange(0, 2) == 0 ? choices.intRange(1, 10) : 0;
        }
        Round round(shoe, bets);
        while (round.phase() != Phase::finished) {
            if (round.phase() == Phase::insurance) {
                // The enum values are the move letters themselves, so a random character of this
                // string converts directly to an answer.
                const auto a = static_cast<InsuranceAnswer>("ynYN"[choices.intRange(0, 3)]);
                // The all-boxes answers are refused after the first question. Falling back to a
                // plain yes gets the question answered.
                if (!round.answerInsurance(a)) round.answerInsurance(InsuranceAnswer::yes);
                continue;
            }
            // A balance far above any stake keeps money from limiting the offers, so the hand
            // rules alone decide them.
            const Offers o = round.offers(1'000'000);
            // Splitting three times out of four makes four-hand boxes common enough for the check
            // after the loop.
            if (o.split && choices.intRange(0, 3) > 0)
                round.decide(Decision::split);
            else if (o.doubleDown && choices.intRange(0, 5) == 0)
                round.decide(Decision::doubleDown);
            else
                round.decide(choices.intRange(0, 2) ? Decision::hit : Decision::stand);
        }
        int64_t expectedStake = 0;
        // Uses the bets kept by the round, which must no longer hold the stakes of boxes that were
        // not dealt; otherwise the staked check below would fail.
        for (int k = 0; k < kBoxes; ++k) expectedStake += round.bets()[static_cast<size_t>(k)].total();
        int64_t took = expectedStake + eventSum(round, EventKind::insuranceTaken) +
                       eventSum(round, EventKind::split) + eventSum(round, EventKind::doubled);
        // Summed from the bets handed in, since the round itself counts these coins as returned
        // undealt and not as staked.
        int64_t undealt = 0;
        for (int k = 0; k < kBoxes; ++k)
            if (bets[static_cast<size_t>(k)].bet < kMinDealtBet)
                undealt += bets[static_cast<size_t>(k)].total();
        ASSERT_EQ(round.undealtReturn(), undealt);
        ASSERT_EQ(round.staked(), took);
        const int64_t credits =
            eventSum(round, EventKind::sideBetsCredited) + eventSum(round, EventKind::blackjacksCredited) +
            eventSum(round, EventKind::dealerBlackjackCredited) + eventSum(round, EventKind::settled);
        int64_t charlies = 0;
        // A Charlie event carries the winnings, twice the stake, and the round returns stake and
        // winnings. For a stake of 10 the amount is 20, and 20 / 2 * 3 = 30. The amount is even,
        // so the division loses nothing.
        for (const Event& e : round.events())
            if (e.kind == EventKind::charlie) charlies += e.amount / 2 * 3;
        ASSERT_EQ(round.returned(), credits + charlies);
        for (int i = 0; i < kPlayerHands; ++i) ASSERT_LE(round.hand(i).count, kMaxPlayerCards);
        ASSERT_LE(round.dealer().count, kMaxDealerCards);
        for (int k = 0; k < kBoxes; ++k) {
            splitsToFour += round.splitCount(k) == 3;
            insured += round.insured(k);
        }
        // Takes the round's shoe back, so the next round continues with the cards that are left.
        shoe = round.shoe();
    }
    // These two checks prove that the random choices really reached four-hand splits and
    // insurance, without which the sums above would test less than they seem to.
    EXPECT_GT(splitsToFour, 0);
    EXPECT_GT(insured, 0);
}

TEST(BlackjackRound, aRecordWithBetsNoBalanceCouldStakeOrCardsTheShoeCannotHoldIsRefused) {
    const Round round = play(boxes(10), "8h Th 8d 7c 2s", "np");
    const std::vector<int32_t> good = round.save(0);
    // The undamaged record has to be accepted first, so that each refusal below can be put down to
    // the one word changed.
    ASSERT_TRUE(finishSavedRound(good).has_value());
    // Words: a mark, six decks of two words, the count dealt, the waiting card, the stream (two),
    // four bets of two words (low half first) per box, the coins paid (two), the stacked cards
    // with their count, the moves with theirs.
    constexpr std::size_t kBet = 17, kPaid = 41, kStacked = 43;
    const std::size_t stacked = static_cast<std::size_t>(good[kStacked]);
    struct Damage {
        const char* what;
        std::size_t word;
        int32_t value;
    };
    // Changing the high word multiplies by 2^32, so 1 << 30 there means 2^62, while INT32_MIN in a
    // low word reads as 2^31. Cards are numbered 0 to 51, which makes 52 the first bad one, and
    // bit 20 of a deck's high word is bit 52 of its mask.
    const Damage damages[] = {{"a bet of 2^62", kBet + 1, 1 << 30},
                              {"a bet of 2^31", kBet, INT32_MIN},
                              {"a side bet of 2^32", kBet + 3, 1},
                              {"coins paid of 2^32", kPaid + 1, 1},
                              {"a waiting card that is none", 14, 52},
                              {"a deck mask beyond the 52 cards", 2, 1 << 20},
                              {"a stacked card that is none", kStacked + 1, 52},
                              {"a move no round makes", kStacked + stacked + 2, 'x'}};
    for (const Damage& d : damages) {
        std::vector<int32_t> bad = good;
        ASSERT_LT(d.word, bad.size()) << d.what;
        bad[d.word] = d.value;
        EXPECT_FALSE(finishSavedRound(bad).has_value()) << d.what;
    }
    // 150 aces of hearts waiting in the shoe, in a shoe that still holds its six.
    std::vector<int32_t> aces(good.begin(), good.begin() + kStacked);
    aces.push_back(150);
    aces.insert(aces.end(), 150, 0);
    aces.insert(aces.end(), good.begin() + static_cast<std::ptrdiff_t>(kStacked + 1 + stacked), good.end());
    // Bit 0 in the low word of each deck mask marks the ace of hearts as present, so the refusal
    // comes from asking for 150 where six exist, not from an ace already gone.
    for (int d = 0; d < 6; ++d) aces[1 + 2 * static_cast<std::size_t>(d)] |= 1;
    EXPECT_FALSE(finishSavedRound(aces).has_value());
}

TEST(BlackjackRound, aSavedRoundFinishesByStandingAndDecliningInsurance) {
    // Ace up, box of 10 on 9 9: the finish declines insurance, stands on 18 against the dealer's 17.
    Round round = play(boxes(10), "9h Ah 9d 6c");
    // The record must be taken while the insurance question is open, or the finish would have
    // nothing to decline.
    ASSERT_EQ(round.phase(), Phase::insurance);
    EXPECT_EQ(shell::returnsOf(finishSavedRound(round.save(0))), 20);
    // Coins already paid are not paid again.
    EXPECT_EQ(shell::returnsOf(finishSavedRound(round.save(5))), 15);
    // A split taken before the app ended stays split; both eights stand.
    Round split = play(boxes(10), "8h Th 8d 7c 2s", "np");
    ASSERT_EQ(split.phase(), Phase::playing);
    const auto saved = Round::load(split.save(0));
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->round.moves(), split.moves());
    // Each hand stands on a single eight against the dealer's 17, so both stakes are lost.
    EXPECT_EQ(shell::returnsOf(finishSavedRound(split.save(0))), 0);
}

TEST(BlackjackRound, wordsThisBuildDidNotWriteAreRefused) {
    const Round round = play(boxes(10), "9h 7c 9d 6c");
    // No move has been made, so the record ends with the move count. Dropping the last word
    // further down therefore removes that count.
    std::vector<int32_t> words = round.save(0);
    EXPECT_TRUE(Round::load(words).has_value());
    auto wrongMark = words;
    wrongMark[0] = 7;
    EXPECT_FALSE(Round::load(wrongMark).has_value());
    auto cut = words;
    cut.pop_back();
    EXPECT_FALSE(Round::load(cut).has_value());
    EXPECT_FALSE(Round::load(std::vector<int32_t>{}).has_value());
}
