// Whole rounds played from a seed, the stakes and the decisions, without the engine.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "let_it_ride/LetItRideRound.h"

using namespace lir;

namespace {

// Writes the deal order as text, one word per card: H and the hand or C and the community place,
// both counted from 1, then the card. A negative hand marks a community card.
std::string dealText(const Round& r) {
    std::ostringstream out;
    for (const DealtCard& d : r.dealOrder()) {
        if (d.hand < 0)
            out << "C" << d.card + 1;
        else
            out << "H" << d.hand + 1;
        // The blank follows the last card too, so the golden strings end in a blank.
        out << ":" << cardText(d.value) << " ";
    }
    return out.str();
}

// Reads blank-separated card words, keeping their order, which matters because restore() takes
// cards in deal order. The parsed card is dereferenced unchecked, so pass only valid words.
std::vector<PlayingCard> cards(std::string_view text) {
    std::vector<PlayingCard> out;
    std::istringstream in{std::string(text)};
    for (std::string word; in >> word;) out.push_back(*cardFromText(word));
    return out;
}

/// Replays `decisions` on the open hands in turn.
void play(Round& r, std::initializer_list<Decision> decisions) {
    for (Decision d : decisions) {
        // A failed assertion leaves only this helper; the calling test goes on with the round as
        // it then stands.
        ASSERT_TRUE(r.openHand());
        r.decide(d);
    }
}

constexpr Decision ride = Decision::letItRide;
constexpr Decision pull = Decision::pullBack;

}  // namespace

TEST(LetItRideRound, aSeedDealsTheSameGoldenCardsInTheOrderTheTableDealsThem) {
    // Pinned: a change to the shoe, the draw or the deal order shows here first.
    const RoundStakes stakes{HandStake{10, true, 5}, HandStake{}, HandStake{25, true, 25}};
    shell::Shoe shoe = shell::Shoe::standard(7);
    Round r = Round::deal(kThreeHandRound, stakes, shoe);
    EXPECT_EQ(dealText(r), "H1:Qh H3:Ks C1:Tc H1:6s H3:Jh C2:8h H1:2d H3:3s ");
    EXPECT_EQ(shoe.size(), 52u - 8u);

    // Dealing uses up the shoe, so repeating the deal needs a fresh one from the same seed.
    shell::Shoe again = shell::Shoe::standard(7);
    EXPECT_EQ(dealText(Round::deal(kThreeHandRound, stakes, again)), dealText(r));

    // Hand 1 rides twice, hand 3 pulls back twice: both hands lose what stays on the table.
    play(r, {ride, pull, ride, pull});
    ASSERT_TRUE(r.settled());
    const RoundSettlement& s = r.settlement();
    EXPECT_EQ(s.hands[0].amounts.fiveCardResult, rankNothing);
    EXPECT_EQ(s.hands[2].amounts.fiveCardResult, rankNothing);
    EXPECT_EQ(s.totalReturned, 0);
    // Hand 3 pulled back two circles of 25.
    EXPECT_EQ(r.pulledBack(), 50);
    // Hand 1 loses 3 x 10 + 1 + 5 = 36. Hand 3 keeps one circle and loses 25 + 1 + 25 = 51. The
    // net is -87; pulled-back coins are no loss.
    EXPECT_EQ(s.net, -(30 + 1 + 5) - (25 + 1 + 25));
    // 87 coins over two staked hands is 43 in whole coins, counted after the pull-backs.
    EXPECT_EQ(s.averageBet, (30 + 1 + 5 + 25 + 1 + 25) / 2);
    EXPECT_TRUE(s.hands[0].achievements.empty() && s.hands[2].achievements.empty());
}

TEST(LetItRideRound, aOneHandSeedDealsThePlayerCardsThenTheDealerCards) {
    shell::Shoe shoe = shell::Shoe::standard(7);
    Round r = Round::deal(kOneHandRound, {HandStake{5, false, 0}}, shoe);
    // These are the first five cards of the golden three-hand deal in the same sequence; the
    // variant changes only where each one lands.
    EXPECT_EQ(dealText(r), "H1:Qh H1:Ks H1:Tc C1:6s C2:Jh ");
    play(r, {ride, ride});
    // Q K T J 6: no pair, the three circles are lost.
    EXPECT_EQ(r.settlement().totalReturned, 0);
    // A lost round has a largest win of 0, not a negative one.
    EXPECT_EQ(r.settlement().largestWin, 0);
}

TEST(LetItRideRound, onlyHandsAboveTheMinimumAreDealtAndDecide) {
    // A main bet of 4 is not enough to be dealt and 5 is, so these two stakes sit on either side
    // of the limit.
    const RoundStakes stakes{HandStake{4, false, 0}, HandStake{5, false, 0}, HandStake{}};
    shell::Shoe shoe = shell::Shoe::standard(3);
    Round r = Round::deal(kThreeHandRound, stakes, shoe);
    std::string order;
    // Only the places matter here, so the community cards are not numbered.
    for (const DealtCard& d : r.dealOrder()) order += d.hand < 0 ? "C" : "H" + std::to_string(d.hand + 1);
    EXPECT_EQ(order, "H2CH2CH2");
    EXPECT_EQ(r.dealtHands(), std::vector<int>{1});
    // Hands count from 0 in the code and from 1 in the text, so index 1 is the hand written H2.
    EXPECT_EQ(r.openHand(), 1);
    r.decide(ride);
    // With one hand dealt, a single decision completes the first decision round.
    EXPECT_EQ(r.decisionRound(), 1);
    r.decide(ride);
    ASSERT_TRUE(r.settled());
    EXPECT_FALSE(r.settlement().hands[0].dealt);
    // The undealt hand's 12 coins count in the round's net and in its average bet.
    EXPECT_EQ(r.settlement().net, r.settlement().hands[1].amounts.netWin() - 12);
    // 12 + 15 = 27 over two staked hands gives 13. The undealt hand counts in the divisor as well
    // as in the sum.
    EXPECT_EQ(r.settlement().averageBet, (12 + 3 * 5) / 2);
}

TEST(LetItRideRound, pullBackTakesSlotTwoThenSlotOneAndReturnsTheirCoins) {
    struct Case {
        std::initializer_list<Decision> decisions;
        // The coins left on slots 0, 1 and 2 after both decisions.
        std::array<int64_t, 3> circles;
    };
    for (const RoundVariant* v : {&kThreeHandRound, &kOneHandRound}) {
        // Riding then pulling leaves the same circles as pulling then riding, because a pull takes
        // the highest slot that still holds a bet, whichever decision round it comes in.
        for (const Case& c : {Case{{ride, ride}, {10, 10, 10}}, Case{{pull, ride}, {10, 10, 0}},
                              Case{{ride, pull}, {10, 10, 0}}, Case{{pull, pull}, {10, 0, 0}}}) {
            shell::Shoe shoe = shell::Shoe::standard(11);
            Round r = Round::deal(*v, {HandStake{10, false, 0}}, shoe);
            play(r, c.decisions);
            EXPECT_EQ(r.circleBets(0), c.circles);
            EXPECT_EQ(r.pulledBack(), 30 - c.circles[0] - c.circles[1] - c.circles[2]);
            EXPECT_FALSE(r.openHand());
            // Deciding on a finished round is allowed and must move no coins.
            EXPECT_EQ(r.decide(pull).coins, 0) << "no decision is left to make";
        }
    }
}

TEST(LetItRideRound, payStepsFollowTheVariantsTiming) {
    const std::vector<PlayingCard> pairOfAces = cards("Ah Ad 7c 2s 9h");
    const std::vector<PlayingCard> trips = cards("9s 9h 9d Kc 2s");
    // The pair of 2s wins as a three-card hand but is too low to pay the circles, so one bet wins
    // while all three circles lose.
    const std::vector<PlayingCard> threeCardPairOnly = cards("2h 2d 7c Ks 9h");
    struct Case {
        const char* name;
        const RoundVariant* variant;
        // Written as the three player cards and then the two community cards, which is the
        // one-hand deal order.
        std::vector<PlayingCard> dealt;
        HandStake stake;
        // A step holds whether the bet won, its slot (0 to 2 the circles, 3 the Bonus, 4 the 3
        // Card Bonus), the steps waited first and the steps it takes. A last value of 0 makes lost
        // circles leave together. The lost Bonus coin of the last two rows gets no step.
        std::vector<PayStep> steps;
    };
    const std::vector<Case> cases{
        {"one hand, a pair of aces: circle 0 waits for the title",
         &kOneHandRound,
         pairOfAces,
         {10, false, 0},
         {{true, 0, 6, 1}, {true, 1, 0, 1}, {true, 2, 0, 1}}},
        {"three hands, the same pair: no waiting",
         &kThreeHandRound,
         pairOfAces,
         {10, false, 0},
         {{true, 0, 0, 1}, {true, 1, 0, 1}, {true, 2, 0, 1}}},
        {"one hand, trips with the Bonus: the Bonus waits ten steps",
         &kOneHandRound,
         trips,
         {10, true, 5},
         {{true, 3, 10, 1}, {true, 4, 0, 1}, {true, 0, 0, 1}, {true, 1, 0, 1}, {true, 2, 0, 1}}},
        {"one hand, only the 3 Card Bonus wins: lost circles leave together",
         &kOneHandRound,
         threeCardPairOnly,
         {10, true, 5},
         {{true, 4, 0, 1}, {false, 0, 0, 0}, {false, 1, 0, 0}, {false, 2, 0, 0}}},
        {"three hands, the same: one step per lost circle",
         &kThreeHandRound,
         threeCardPairOnly,
         {10, true, 5},
         {{true, 4, 0, 1}, {false, 0, 0, 1}, {false, 1, 0, 1}, {false, 2, 0, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<PlayingCard> dealt = c.dealt;
        if (c.variant == &kThreeHandRound) {
            // Three-hand order: card, community, card, community, card.
            dealt = {c.dealt[0], c.dealt[3], c.dealt[1], c.dealt[4], c.dealt[2]};
        }
        // One hand needs two decisions, so two rides settle the round at once, and no shoe is
        // needed because the cards are given.
        std::optional<Round> r = Round::restore(*c.variant, {c.stake}, dealt, {ride, ride});
        ASSERT_TRUE(r && r->settled());
        EXPECT_EQ(r->settlement().hands[0].steps, c.steps);
    }
}

TEST(LetItRideRound, theVariantsKeepTheirOwnStatistics) {
    // Trips of nines with the 3 Card Bonus: three-of-a-kind achievements at the three-hand table only.
    const std::vector<PlayingCard> dealt3 = cards("9s Kc 9h 2s 9d");
    // The same hand and community cards as dealt3, in the one-hand order. Any difference in the
    // results therefore comes from the variant.
    const std::vector<PlayingCard> dealt1 = cards("9s 9h 9d Kc 2s");
    const HandStake stake{10, true, 5};
    std::optional<Round> three = Round::restore(kThreeHandRound, {stake}, dealt3, {ride, ride});
    std::optional<Round> one = Round::restore(kOneHandRound, {stake}, dealt1, {ride, ride});
    ASSERT_TRUE(three && one);
    const RoundSettlement& a = three->settlement();
    const RoundSettlement& b = one->settlement();
    EXPECT_EQ(a.totalReturned, b.totalReturned);
    // Circles 3 x (10 + 30), Bonus 5, 3 Card Bonus 5 + 150.
    EXPECT_EQ(a.totalReturned, 120 + 5 + 155);
    EXPECT_EQ(a.hands[0].achievements,
              (std::vector<std::string_view>{"lir_3ofakind", "lir_3_card_3ofakind"}));
    EXPECT_TRUE(b.hands[0].achievements.empty());
    // The 36 coins are 3 x 10 on the circles, 1 for the Bonus and 5 for the 3 Card Bonus, so the
    // win is 280 - 36 = 244.
    EXPECT_EQ(a.largestWin, a.totalReturned - 36) << "the best hand less its stakes";
    EXPECT_EQ(b.largestWin, b.totalReturned) << "the whole return, stakes included";
    EXPECT_EQ(a.averageBet, 36);
    // The one-hand table reports no average bet at all, which differs from an average of 0.
    EXPECT_FALSE(b.averageBet);
}

TEST(LetItRideRound, aSavedRoundRestoresAndIsFinishedWithPullBacks) {
    const RoundStakes stakes{HandStake{10, false, 0}, HandStake{20, true, 0}, HandStake{}};
    shell::Shoe shoe = shell::Shoe::standard(21);
    Round r = Round::deal(kThreeHandRound, stakes, shoe);
    r.decide(ride);
    // Saved in deal order, the order restore() expects.
    std::vector<PlayingCard> dealt;
    for (const DealtCard& d : r.dealOrder()) dealt.push_back(d.value);

    // Only one of the four decisions has been made, so the restored round must go on with the
    // second hand.
    std::optional<Round> back = Round::restore(kThreeHandRound, stakes, dealt, r.decisions());
    ASSERT_TRUE(back);
    EXPECT_EQ(dealText(*back), dealText(r));
    EXPECT_EQ(back->openHand(), 1);
    back->finishWithPullBacks();
    ASSERT_TRUE(back->settled());
    // Decisions are stored round by round across the hands, not hand by hand: hand 1, hand 2, hand
    // 1, hand 2.
    EXPECT_EQ(back->decisions(), (std::vector<Decision>{ride, pull, pull, pull}));
    EXPECT_EQ(back->circleBets(0), (std::array<int64_t, 3>{10, 10, 0}));
    EXPECT_EQ(back->circleBets(1), (std::array<int64_t, 3>{20, 0, 0}));
    // Hand 1 rode once and pulls one circle of 10; hand 2 pulls two of 20.
    EXPECT_EQ(back->pulledBack(), 10 + 40);

    // Two dealt hands need 3 x 2 + 2 = 8 cards, and 7 must be refused.
    dealt.pop_back();
    EXPECT_FALSE(Round::restore(kThreeHandRound, stakes, dealt, {})) << "cards that do not fit the stakes";
    // The last card goes back so that the decision count is the only thing wrong: two hands make
    // four decisions and five are given.
    dealt.push_back(r.dealOrder().back().value);
    EXPECT_FALSE(Round::restore(kThreeHandRound, stakes, dealt, {ride, ride, ride, ride, ride}))
        << "more decisions than the round has";
}

TEST(LetItRideRound, randomRoundsDealDistinctCardsAndSettleEveryHandByItsPayTables) {
    shell::RandomStream choices(2024);
    for (uint64_t seed = 1; seed <= 2000; ++seed) {
        SCOPED_TRACE(seed);
        const RoundVariant& v = seed % 3 == 0 ? kOneHandRound : kThreeHandRound;
        RoundStakes stakes{};
        // Main bets come out as 0, 5, 10 or 15. A hand with a main bet of 0 may still carry a
        // Bonus or a 3 Card Bonus, so undealt stakes are covered too.
        for (int h = 0; h < v.hands; ++h)
            stakes[h] = {choices.intRange(0, 3) * 5, choices.intRange(0, 1) == 1, choices.intRange(0, 2) * 5};
        // At least one hand must be dealt, so when no main bet is high enough hand 1 gets 5. In a
        // one-hand round the other two stakes are 0 and pass the check.
        if (stakes[0].mainBet <= v.minDealtMainBet && stakes[1].mainBet <= 4 && stakes[2].mainBet <= 4)
            stakes[0].mainBet = 5;
        shell::Shoe shoe = shell::Shoe::standard(seed);
        Round r = Round::deal(v, stakes, shoe);
        std::set<std::string> seen;
        for (const DealtCard& d : r.dealOrder()) seen.insert(cardText(d.value));
        // A card dealt twice would collapse in the set and make it smaller than the deal.
        EXPECT_EQ(seen.size(), r.dealOrder().size());
        EXPECT_EQ(r.dealOrder().size(), 3 * r.dealtHands().size() + 2);
        while (r.openHand()) r.decide(choices.intRange(0, 1) ? pull : ride);
        const RoundSettlement& s = r.settlement();
        int64_t returned = 0;
        for (int h : r.dealtHands()) {
            // The circles are read after the decisions, while the main bet stays the one staked at
            // the deal.
            const HandBets bets{stakes[h].mainBet, r.circleBets(h), stakes[h].bonus,
                                stakes[h].threeCardBonus};
            // The expected coins come from the rules directly, with cards looked up by place, so a
            // card landing in the wrong hand shows up here as a wrong return.
            const HandSettlement expected = settleHand(
                {handCard(r.playerCard(h, 0)), handCard(r.playerCard(h, 1)), handCard(r.playerCard(h, 2))},
                {handCard(r.communityCard(0)), handCard(r.communityCard(1))}, bets);
            EXPECT_EQ(s.hands[h].amounts.totalReturned, expected.totalReturned);
            returned += expected.totalReturned;
        }
        EXPECT_EQ(s.totalReturned, returned);
        // Coins: what left the balance at DEAL comes back as pull-backs, returns, or is lost (net).
        EXPECT_EQ(r.staked() - r.pulledBack() + s.net, s.totalReturned);
    }
}

TEST(LetItRideRound, aRoundSavedAsWordsIsFinishedAndOwesItsReturnsAndTheNewPullBacks) {
    // Trips of nines on hand 1 (10 a circle), hand 2 (20 a circle) losing.
    const RoundStakes stakes{HandStake{10, true, 5}, HandStake{20, false, 0}, HandStake{}};
    const std::vector<PlayingCard> dealt = cards("9s 2c Kc 9h 3d 2s 9d 7h");
    std::optional<Round> r = Round::restore(kThreeHandRound, stakes, dealt, {ride, pull});
    ASSERT_TRUE(r);
    // Hand 2 took back one circle of 20 before the round was saved.
    EXPECT_EQ(r->pulledBack(), 20);
    const std::vector<int32_t> words = r->toWords();

    std::optional<Round> back = Round::fromWords(kThreeHandRound, words);
    ASSERT_TRUE(back);
    // Writing the restored round again must give the same words, so nothing is lost or added on
    // the way.
    EXPECT_EQ(back->toWords(), words);
    EXPECT_EQ(dealText(*back), dealText(*r));

    // Finished with pull backs: hand 1 pulls slot 2 (10), hand 2 its slot 1 (20); both new pulls are owed.
    r->finishWithPullBacks();
    EXPECT_EQ(r->pulledBack(), 20 + 10 + 20);
    // The 20 pulled before saving are left out: they came back while the round was still being
    // played, and counting them again would pay them twice.
    const int64_t owed = r->settlement().totalReturned + 10 + 20;
    EXPECT_EQ(shell::returnsOf(Round::finishSaved(kThreeHandRound, words)), owed);
    // Two circles of 10 + 30, the Bonus 5 and the 3 Card Bonus 5 + 150 make 240. Hand 2 returns
    // nothing, so 270 are owed in all.
    EXPECT_EQ(r->settlement().hands[0].amounts.totalReturned, 2 * (10 + 30) + 5 + 5 + 150);

    for (std::vector<int32_t> bad : {std::vector<int32_t>{}, std::vector<int32_t>{2}}) {
        EXPECT_FALSE(Round::finishSaved(kThreeHandRound, bad));
    }
    std::vector<int32_t> badCard = words;
    // One leading word, 3 x 5 stake words and the card count come first, so this is the first
    // card. A card is its suit times 16 plus its value, which makes this suit 5.
    badCard[1 + 15 + 1] = 5 * 16 + 1;
    EXPECT_FALSE(Round::fromWords(kThreeHandRound, badCard)) << "a suit that is none of the four";
    std::vector<int32_t> cut = words;
    // The last word is a decision, so the words now end too soon.
    cut.pop_back();
    EXPECT_FALSE(Round::fromWords(kThreeHandRound, cut));
    // Hand 1's main bet is words 1 and 2 (high half first), its 3 Card Bonus words 4 and 5; the dealt
    // cards follow the card count at word 16.
    struct Damage {
        const char* what;
        std::size_t word;
        int32_t value;
    };
    // A bet is its high word x 2^32 plus its low word. A high word of 1 gives 2^32 and one of 256
    // gives 2^40; INT32_MIN in the low word sets only bit 31, which is 2^31. Such bets fit 64 bits
    // but must still be refused.
    const Damage damages[] = {{"a main bet of 2^32", 1, 1},
                              {"a main bet of 2^31", 2, INT32_MIN},
                              {"a 3 Card Bonus of 2^40", 4, 256},
                              {"a Bonus flag that is no flag", 3, 2},
                              {"a card dealt twice", 18, words[17]},
                              {"a decision that is none", static_cast<std::size_t>(words.size() - 1), 2}};
    for (const Damage& d : damages) {
        // A fresh copy for each row keeps one damage from hiding another.
        std::vector<int32_t> bad = words;
        bad[d.word] = d.value;
        EXPECT_FALSE(Round::finishSaved(kThreeHandRound, bad)) << d.what;
    }
}
