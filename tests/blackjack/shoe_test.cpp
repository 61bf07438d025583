// The six-deck shoe: its draw (deck choice, fallback decks, index), the waiting slot, the refill
// point and its stored state.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>

#include "blackjack/BlackjackShoe.h"
#include "shell/CardText.h"

using namespace bj;

namespace {

// The deck a draw took its card from, found by comparing the shoe before and after.
int deckDrawnFrom(const SixDeckShoe::State& before, const SixDeckShoe::State& after) {
    // Each deck is a bit mask with one bit per card, so a single draw without a refill changes
    // exactly one entry and the first difference names the deck.
    for (int d = 0; d < SixDeckShoe::kDecks; ++d)
        if (before.decks[static_cast<size_t>(d)] != after.decks[static_cast<size_t>(d)]) return d;
    // No mask changed, as when deal() hands over a card that peek() had already drawn. The result
    // is used as an array index, so take the two snapshots around a real draw.
    return -1;
}

SixDeckShoe::State fullState(uint64_t random) {
    SixDeckShoe::State s;
    // Sets bits 0 to 51 of every deck, one per card; the waiting slot and the other fields keep
    // their defaults.
    s.decks.fill((uint64_t{1} << 52) - 1);
    s.random = random;
    return s;
}

}  // namespace

TEST(BlackjackShoe, aNewShoeHoldsSixFullDecks) {
    SixDeckShoe shoe(shell::RandomStream(1));
    EXPECT_EQ(shoe.cardsLeft(), 312);
    EXPECT_EQ(shoe.cardsDealt(), 0);
    const auto columns = shoe.oddsColumns();
    // Each of these columns holds 4 suits x 6 decks = 24 cards. The last gathers tens and
    // pictures, 16 x 6 = 96, and 9 x 24 + 96 = 312.
    for (int c = 0; c < 9; ++c) EXPECT_EQ(columns[static_cast<size_t>(c)], 24);
    EXPECT_EQ(columns[9], 96);
}

TEST(BlackjackShoe, deckFiveIsChosenTwiceAsOftenAsEachOther) {
    std::array<int, SixDeckShoe::kDecks> counts{};
    constexpr int kDraws = 70000;
    SixDeckShoe shoe(shell::RandomStream(7));
    for (int i = 0; i < kDraws; ++i) {
        if (shoe.cardsDealt() > 40) shoe.refill();  // keep every deck non-empty
        // Taken after any refill, so the comparison sees the draw alone. At most 41 cards leave
        // between refills, fewer than one deck holds, so no fallback skews the counts.
        const auto before = shoe.state();
        shoe.deal();
        ++counts[static_cast<size_t>(deckDrawnFrom(before, shoe.state()))];
    }
    // The choice has seven equal outcomes and two of them mean deck 5: about 10000 draws for each
    // other deck and 20000 for deck 5.
    for (int d = 0; d < 5; ++d) EXPECT_NEAR(counts[static_cast<size_t>(d)], kDraws / 7, 500) << d;
    EXPECT_NEAR(counts[5], 2 * kDraws / 7, 700);
}

TEST(BlackjackShoe, everyIndexOfADeckIsDrawn) {
    std::array<int, 52> seen{};
    SixDeckShoe shoe(shell::RandomStream(3));
    for (int i = 0; i < 20000; ++i) {
        if (shoe.cardsDealt() > 30) shoe.refill();
        const PlayingCard card = shoe.deal();
        // Maps suit 1 to 4 and face value 1 to 13 onto 0 to 51: suit 2 with face value 1 gives 13,
        // suit 4 with 13 gives 51.
        ++seen[static_cast<size_t>((card.suit - 1) * 13 + card.faceValue - 1)];
    }
    // An even spread would be 20000 / 52, about 385 a card, so 250 leaves room for chance but
    // catches an index that is rarely reached.
    for (int n : seen) EXPECT_GT(n, 250);
}

TEST(BlackjackShoe, anEmptyDeckDrawsFromItsFallback) {
    struct Case {
        std::vector<int> emptyDecks;
        int chosen;
        int drawnFrom;
    };
    const Case cases[] = {
        {{3}, 3, 1},
        {{5}, 5, 0},
        {{0}, 0, 1},
        {{4}, 4, 5},
        // Deck and fallback both empty: the first deck with cards.
        {{5, 0}, 5, 1},
        {{2, 3}, 2, 0},
    };
    for (const Case& c : cases) {
        // Find a stream whose next deck choice is `chosen`.
        uint64_t seed = 0;
        // Repeats the shoe's own choice: 0 to 6 capped at 5, so both 5 and 6 select deck 5.
        for (;; ++seed) {
            shell::RandomStream probe(seed);
            if (std::min(probe.intRange(0, 6), 5) == c.chosen) break;
        }
        // The seed that satisfied the probe becomes the stored random state, so the shoe's first
        // choice is the one just found.
        SixDeckShoe::State state = fullState(seed);
        for (int d : c.emptyDecks) state.decks[static_cast<size_t>(d)] = 0;
        SixDeckShoe shoe = SixDeckShoe::fromState(state);
        shoe.deal();
        EXPECT_EQ(deckDrawnFrom(state, shoe.state()), c.drawnFrom) << "chosen " << c.chosen;
    }
}

TEST(BlackjackShoe, anEmptyShoeRefillsRatherThanDealingNothing) {
    SixDeckShoe::State state;  // every deck empty
    SixDeckShoe shoe = SixDeckShoe::fromState(state);
    const PlayingCard card = shoe.deal();
    EXPECT_GE(card.suit, 1);
    // 311 is a full shoe less this one card, so the refill came before the draw.
    EXPECT_EQ(shoe.cardsLeft(), 311);
}

TEST(BlackjackShoe, aPeekedCardIsTheNextDealtAndIsDrawnOnce) {
    SixDeckShoe shoe(shell::RandomStream(11));
    const PlayingCard peeked = shoe.peek();
    // A card counts as dealt when it is peeked. The later deal() only empties the slot, so the
    // count stays at 1.
    EXPECT_EQ(shoe.cardsDealt(), 1);
    EXPECT_EQ(shoe.cardsLeft(), 311);
    EXPECT_EQ(shoe.peek(), peeked);
    EXPECT_EQ(shoe.cardsDealt(), 1);
    EXPECT_EQ(shoe.deal(), peeked);
    EXPECT_EQ(shoe.cardsDealt(), 1);
    EXPECT_EQ(shoe.state().waitingCard, -1);
}

TEST(BlackjackShoe, refillsOnlyPastTheThresholdAndKeepsTheWaitingCard) {
    SixDeckShoe shoe(shell::RandomStream(5));
    // The limit is strict: 234 dealt cards, three quarters of 312, do not ask for a shuffle, and
    // the peek below makes it 235.
    for (int i = 0; i < 234; ++i) shoe.deal();
    EXPECT_FALSE(shoe.needsShuffle());
    const PlayingCard waiting = shoe.peek();
    EXPECT_TRUE(shoe.needsShuffle());
    EXPECT_EQ(shoe.cardsLeft(), 312 - 235);
    shoe.refill();
    // The refill restarts the count and fills the decks but leaves the waiting slot alone, so a
    // card already shown is still dealt next.
    EXPECT_EQ(shoe.cardsDealt(), 0);
    EXPECT_EQ(shoe.cardsLeft(), 312);
    EXPECT_EQ(shoe.deal(), waiting);
}

TEST(BlackjackShoe, aShoeRebuiltFromItsStateDealsTheSameCards) {
    SixDeckShoe shoe(shell::RandomStream(99));
    for (int i = 0; i < 50; ++i) shoe.deal();
    // Fills the waiting slot, so the copy must carry that card as well as the decks and the random
    // state.
    shoe.peek();
    SixDeckShoe copy = SixDeckShoe::fromState(shoe.state());
    EXPECT_EQ(copy.state(), shoe.state());
    for (int i = 0; i < 100; ++i) EXPECT_EQ(copy.deal(), shoe.deal()) << i;
}

TEST(BlackjackShoe, aStackedShoeDealsItsTopFirstAndCountsIt) {
    auto ah = *shell::cardFromText("Ah");
    auto kd = *shell::cardFromText("Kd");
    SixDeckShoe shoe = SixDeckShoe::stacked({ah, kd}, shell::RandomStream(2));
    // The stacked cards are part of the 312 and of the odds: the ace column still reads 24 with
    // the ace of hearts on top.
    EXPECT_EQ(shoe.cardsLeft(), 312);
    EXPECT_EQ(shoe.oddsColumns()[0], 24);
    // Copied before any deal, so its first card shows that the stacked order is in the state and
    // is not used up by the original's deals.
    SixDeckShoe copy = SixDeckShoe::fromState(shoe.state());
    EXPECT_EQ(shoe.deal(), ah);
    EXPECT_EQ(shoe.deal(), kd);
    EXPECT_EQ(shoe.cardsDealt(), 2);
    EXPECT_EQ(copy.deal(), ah);
}
