/*
 * Pins the repeatable dealing that recorded deals depend on, and the reading of cards from text.
 * Two shoes of one seed must deal alike, a shoe must deal 52 different cards, and a stream rebuilt
 * from its state must carry on where the first stood. Some shoe tests compare cards through
 * cardText, so they lean on the text form too.
 */
#include <gtest/gtest.h>

#include <set>

#include "shell/CardText.h"
#include "shell/Shoe.h"

namespace {

TEST(Shoe, sameSeedDealsTheSameCards) {
    shell::Shoe a = shell::Shoe::standard(12345);
    shell::Shoe b = shell::Shoe::standard(12345);
    for (int i = 0; i < 52; ++i) EXPECT_EQ(a.draw(), b.draw()) << "draw " << i;
    EXPECT_TRUE(a.empty());
    EXPECT_EQ(a.draw().suit, 0) << "an empty shoe gives the default card";
}

TEST(Shoe, aStandardShoeDealsEachCardOnce) {
    shell::Shoe shoe = shell::Shoe::standard(7);
    std::set<std::string> seen;
    while (!shoe.empty()) seen.insert(shell::cardText(shoe.draw()));
    // A repeated text would be dropped by the set and leave fewer than 52.
    EXPECT_EQ(seen.size(), 52u);
}

TEST(Shoe, goldenFirstCardsPinTheStream) {
    // A change to the stream or the draw changes every recorded deal; this catches it first.
    shell::Shoe shoe = shell::Shoe::standard(1);
    std::string first;
    for (int i = 0; i < 5; ++i) first += shell::cardText(shoe.draw()) + " ";
    EXPECT_EQ(first, "7c 9d 3c 3d Th ");
}

TEST(Shoe, aStreamRebuiltFromItsStateContinuesTheSame) {
    shell::RandomStream s(99);
    for (int i = 0; i < 10; ++i) s.next();
    shell::RandomStream copy(s.state());
    for (int i = 0; i < 10; ++i) EXPECT_EQ(s.next(), copy.next());
}

TEST(Shoe, intRangeStaysInsideAndReachesBothEnds) {
    shell::RandomStream s(3);
    bool low = false, high = false;
    for (int i = 0; i < 2000; ++i) {
        const int v = s.intRange(0, 6);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 6);
        low |= v == 0;
        high |= v == 6;
    }
    EXPECT_TRUE(low && high);
    EXPECT_EQ(s.intRange(5, 5), 5);
    // A range given the wrong way round yields its first bound, not a value between.
    EXPECT_EQ(s.intRange(5, 2), 5);
    const int big = s.intRange(INT32_MIN, INT32_MAX);
    EXPECT_TRUE(big >= INT32_MIN && big <= INT32_MAX);
    for (int i = 0; i < 100; ++i) {
        const double r = s.realRange(0.25, 1.0);
        ASSERT_GE(r, 0.25);
        // realRange leaves its upper end out, unlike intRange.
        ASSERT_LT(r, 1.0);
    }
}

}  // namespace

TEST(CardText, cardsFromTextReadsEveryWordOrNothing) {
    const auto cards = shell::cardsFromText("  Ah Td  2c");
    ASSERT_TRUE(cards.has_value());
    ASSERT_EQ(cards->size(), 3u);
    EXPECT_EQ(shell::cardText((*cards)[1]), "Td");
    // Empty text gives a list of no cards, while one unreadable word, as below, gives no list at
    // all.
    EXPECT_EQ(shell::cardsFromText("")->size(), 0u);
    EXPECT_FALSE(shell::cardsFromText("Ah 1x").has_value());
}
