/*
 * Holds the rules of the table as plain functions without state: the deck with its joker, the
 * points and Bonus grades of five cards, the payouts and the text of the result lines. Cards are
 * graded first, then settleHand turns two points grades and a Bonus code into coins, an outcome
 * and a list of chip moves. The coin sums and the chip moves are built side by side, so a change
 * to one case must touch both.
 */
#include "asian_stud/AsianStudRules.h"

#include <algorithm>

namespace asp {

PlayingCard jokerCard() { return PlayingCard(kJoker, kJoker, kJoker, std::string(kJokerImage)); }

std::vector<PlayingCard> tableDeck() {
    const auto standard = shell::standardDeck();
    std::vector<PlayingCard> deck(standard.begin(), standard.end());
    deck.push_back(jokerCard());
    return deck;
}

shell::Shoe makeShoe(uint64_t seed) { return shell::Shoe(tableDeck(), seed); }

PlayingCard drawCard(shell::Shoe& shoe) { return shoe.drawAny(); }

std::optional<PlayingCard> cardFromText(std::string_view text) {
    if (text == "Jk") return jokerCard();
    return shell::cardFromText(text);
}

std::string cardText(const PlayingCard& card) {
    return isJoker(card.faceValue) ? "Jk" : shell::cardText(card);
}

// Words may be parted by several spaces, and spaces at either end are ignored. An unreadable card,
// or a number of cards other than five, gives no hand.
std::optional<FiveCards> fiveCardsFromText(std::string_view text) {
    std::array<PlayingCard, 5> cards;
    std::size_t n = 0, pos = 0;
    while (pos < text.size()) {
        while (pos < text.size() && text[pos] == ' ') ++pos;
        std::size_t end = pos;
        while (end < text.size() && text[end] != ' ') ++end;
        if (end > pos) {
            const auto card = cardFromText(text.substr(pos, end - pos));
            // The count is tested before the write, so a sixth card ends the parse instead of
            // running past the array.
            if (!card || n == 5) return std::nullopt;
            cards[n++] = *card;
        }
        pos = end;
    }
    if (n != 5) return std::nullopt;
    return fiveCards(cards);
}

// Tries each split into three cards and two, and keeps the qualifying one whose pair sum is
// largest. The stored positions refer to the order of values as passed in, which lets the scene
// pick out the same cards on the table.
PointsGrade gradePoints(const std::array<int, 5>& values) {
    PointsGrade g;
    int kept = 0;  // the largest pair sum of a qualifying triple so far
    for (const Split& split : kSplits) {
        const auto v = [&](int position) { return values[static_cast<std::size_t>(position)]; };
        if (!doesItQualify(v(split.triple[0]), v(split.triple[1]), v(split.triple[2]))) continue;
        g.qualifies = true;
        const int sum = totalOfQualifyHand(v(split.pair[0]), v(split.pair[1]));
        // Strictly greater, so among equal sums the earliest split in kSplits stays and decides
        // how the cards are laid out.
        if (sum > kept) {
            kept = sum;
            g.qualifyCards = split.triple;
            g.pointCards = split.pair;
        }
    }
    // Points are the last digit, with 0 read as 10: a kept sum of 17 gives 7, and 20 gives 10.
    if (g.qualifies) g.points = kept % 10 == 0 ? 10 : kept % 10;
    return g;
}

namespace {

// Needs ascending values. The ace is 1 and sorts first, so ten to ace arrives as 1, 10, 11, 12,
// 13, which isRun cannot see.
bool isBroadway(const std::array<int, 5>& s) {
    return s[0] == 1 && s[1] == 10 && s[2] == 11 && s[3] == 12 && s[4] == 13;
}

bool isRun(const std::array<int, 5>& s) {
    return s[1] == s[0] + 1 && s[2] == s[1] + 1 && s[3] == s[2] + 1 && s[4] == s[3] + 1;
}

// For each card, how many cards share its value (itself included); the joker counts only itself.
std::array<int, 5> valueCounts(const std::array<int, 5>& s) {
    std::array<int, 5> counts{};
    for (std::size_t i = 0; i < 5; ++i) {
        if (isJoker(s[i])) {
            counts[i] = 1;
            continue;
        }
        // Sorted values 4 4 4 9 9 give the counts 3 3 3 2 2.
        counts[i] = static_cast<int>(std::count(s.begin(), s.end(), s[i]));
    }
    return counts;
}

bool has(const std::array<int, 5>& counts, int n) {
    return std::find(counts.begin(), counts.end(), n) != counts.end();
}

int naturalBonus(const FiveCards& cards, const std::array<int, 5>& s) {
    int code = bonusNothing;
    const auto& u = cards.suits;
    if (u[0] == u[1] && u[1] == u[2] && u[2] == u[3] && u[3] == u[4]) {
        code = bonusFlush;
        if (isRun(s))
            code = bonusStraightFlush;
        else if (isBroadway(s))
            code = bonusRoyalFlush;
    }
    if (code == bonusNothing && (isRun(s) || isBroadway(s))) code = bonusStraight;
    // Sorting puts equal values side by side, so without a neighbouring match there is no pair and
    // the code found so far is final.
    if (std::adjacent_find(s.begin(), s.end()) == s.end()) return code;
    if (code != bonusNothing) return code;

    const auto counts = valueCounts(s);
    if (has(counts, 4)) return bonusFourOfAKind;
    if (has(counts, 3)) return has(counts, 2) ? bonusFullHouse : bonusThreeOfAKind;
    // The counts are per card, so 5 5 9 9 13 holds four 2s while a single pair holds two. More
    // than two of them therefore means two pairs.
    if (std::count(counts.begin(), counts.end(), 2) > 2) return bonusTwoPair;
    // Just a pair of aces (1) or of 11 and above pays; a pair of tens falls through to nothing.
    for (std::size_t i = 0; i < 5; ++i)
        if (counts[i] == 2 && (s[i] == 1 || s[i] >= 11)) return bonusHighPair;
    return bonusNothing;
}

// s[0] is the joker; s[1..4] are the naturals in ascending order.
int jokerBonus(const FiveCards& cards, const std::array<int, 5>& s) {
    int code = bonusNothing;
    const bool naturalsDiffer = s[1] != s[2] && s[2] != s[3] && s[3] != s[4];
    // Four different naturals no more than 4 apart leave a place for the joker: 5 6 8 9 takes the
    // 7, and 5 6 7 8 can grow at an end.
    const bool spanFits = s[4] - s[1] <= 4;

    std::array<int, 4> naturalSuits{};
    // Suits are collected from the unsorted hand, where they still match their values; s is sorted
    // and has lost that link. One joker leaves four naturals, which fills the array exactly.
    for (std::size_t i = 0, k = 0; i < 5; ++i)
        if (!isJoker(cards.values[i])) naturalSuits[k++] = cards.suits[i];
    if (std::all_of(naturalSuits.begin(), naturalSuits.end(),
                    [&](int suit) { return suit == naturalSuits[0]; })) {
        code = bonusFlush;
        const bool royalValues = std::all_of(s.begin() + 1, s.end(), [](int v) { return v == 1 || v >= 10; });
        if (!spanFits && royalValues)
            code = bonusJokerRoyalFlush;
        else if (spanFits && naturalsDiffer)
            code = bonusJokerStraightFlush;
    }
    if (code == bonusNothing && naturalsDiffer && spanFits) code = bonusStraight;
    if (naturalsDiffer) {
        const bool faceCard = std::any_of(s.begin() + 1, s.end(), [](int v) { return v >= 11; });
        if (code == bonusNothing && faceCard) code = bonusHighPair;
        return code;
    }
    if (code != bonusNothing) return code;

    // The joker counts only itself here, so each group is read as one card larger. 8 8 8 8 becomes
    // five of a kind, 8 8 13 13 a full house, and a lone pair three of a kind.
    const auto counts = valueCounts(s);
    if (has(counts, 4)) return bonusFiveOfAKind;
    if (has(counts, 3)) return bonusFourOfAKind;
    if (std::count(counts.begin(), counts.end(), 2) > 2) return bonusFullHouse;
    return bonusThreeOfAKind;
}

}  // namespace

// The joker's value of -1 is below the others, so after sorting it can only stand first. The
// unsorted hand goes along for its suits.
int gradeBonus(const FiveCards& cards) {
    std::array<int, 5> s = cards.values;
    std::sort(s.begin(), s.end());
    return isJoker(s[0]) ? jokerBonus(cards, s) : naturalBonus(cards, s);
}

// The last band that fits wins, so kMarginBands must rise by minMargin. With bands starting at 1
// and 4, a margin of 5 would pick the second. A margin below the first band gives null.
const MarginBand* marginBand(int margin) {
    const MarginBand* band = nullptr;
    for (const MarginBand& b : kMarginBands)
        if (margin >= b.minMargin) band = &b;
    return band;
}

// returned includes the stake: a bet of 5 at a multiplier of 8 wins 40 and returns 45. Without a
// bet the code is still reported, but no step is set, so no chips move.
BonusSettlement settleBonus(int64_t bet, int code) {
    BonusSettlement s;
    s.code = code;
    if (bet <= 0) return s;
    // A code outside the table counts as a multiplier of 0 and loses the bet.
    const int64_t multiplier =
        code >= 0 && code < kBonusCodeCount ? kBonusMultipliers[static_cast<std::size_t>(code)] : 0;
    if (multiplier == 0) {
        s.step = PayStep::takeAwayBonusChips;
        return s;
    }
    s.winnings = bet * multiplier;
    s.returned = bet + s.winnings;
    s.step = PayStep::payoutBonus;
    return s;
}

// The order of the cases is part of the rules. A fold loses even when the dealer does not qualify,
// and against such a dealer the player's own hand is not looked at.
HandSettlement settleHand(const HandBets& bets, bool folded, const PointsGrade& hand,
                          const PointsGrade& dealer, int bonusCode) {
    HandSettlement s;
    s.bonus = settleBonus(bets.bonus, bonusCode);
    s.staked = bets.total();

    if (folded) {
        s.outcome = Outcome::loss;
    } else if (!dealer.qualifies) {
        s.outcome = Outcome::win;
        s.multiplier = 1;
    } else if (!hand.qualifies || hand.points < dealer.points) {
        s.outcome = Outcome::loss;
    } else if (hand.points == dealer.points) {
        s.outcome = Outcome::push;
    } else {
        // The margin is at least 1 here and the band is used without a null test, so the first
        // band must start at 1 or lower.
        const MarginBand* band = marginBand(hand.points - dealer.points);
        s.outcome = Outcome::win;
        s.multiplier = band->multiplier;
        s.achievements.push_back(band->achievement);
    }

    switch (s.outcome) {
        case Outcome::win:
            s.anteWin = s.multiplier * bets.ante;
            s.returnedCoins += s.anteWin + bets.ante;
            s.steps.push_back(PayStep::payoutRegular1);
            // Against a dealer who does not qualify, Play comes back without a win: Ante 10 and
            // Play 10 return 20 + 10 = 30. At a multiplier of 2 against a qualifying dealer they
            // would return 30 + 30 = 60.
            if (!dealer.qualifies) {
                s.returnedCoins += bets.play;
                s.steps.push_back(PayStep::returnRegular2);
                s.playLine = PlayLine::noQualify;
            } else {
                s.playWin = s.multiplier * bets.play;
                s.returnedCoins += s.playWin + bets.play;
                s.steps.push_back(PayStep::payoutRegular2);
                s.playLine = PlayLine::paid;
            }
            break;
        case Outcome::loss:
            s.steps.push_back(PayStep::takeAwayRegularChips1);
            if (bets.play > 0) s.steps.push_back(PayStep::takeAwayRegularChips2);
            s.playLine = folded ? PlayLine::folded : PlayLine::lost;
            break;
        case Outcome::push:
            s.returnedCoins += bets.ante + bets.play;
            s.steps.push_back(PayStep::returnRegular1);
            s.steps.push_back(PayStep::returnRegular2);
            s.playLine = PlayLine::push;
            break;
    }
    // returnedCoins stays free of the Bonus because that may have been credited earlier in the
    // round; this total joins them.
    s.totalReturned = s.returnedCoins + s.bonus.returned;
    return s;
}

std::string signedDollars(int64_t n) {
    if (n >= 0) return "$" + std::to_string(n);
    // Written from the unsigned magnitude so the lowest value does not overflow.
    return "-$" + std::to_string(static_cast<uint64_t>(-(n + 1)) + 1);
}

// Shows winnings without the stake. The Ante line follows the outcome, but Play follows playLine,
// since a won hand can still have a Play that earns nothing.
ResultLines resultLines(const HandBets& bets, const HandSettlement& s) {
    ResultLines lines;
    if (bets.bonus <= 0)
        lines.bonus = "--";
    else if (s.bonus.winnings > 0)
        lines.bonus = "$" + std::to_string(s.bonus.winnings);
    else
        lines.bonus = "-$" + std::to_string(bets.bonus);

    switch (s.outcome) {
        case Outcome::win:
            lines.ante = "$" + std::to_string(s.anteWin);
            break;
        case Outcome::loss:
            lines.ante = "-$" + std::to_string(bets.ante);
            break;
        case Outcome::push:
            lines.ante = "$0";
            break;
    }

    switch (s.playLine) {
        case PlayLine::push:
            lines.play = "$0";
            break;
        case PlayLine::folded:
            lines.play = "$0 (Fold)";
            break;
        case PlayLine::noQualify:
            lines.play = "$0 (No Qlfy)";
            break;
        case PlayLine::paid:
            lines.play = "$" + std::to_string(s.playWin);
            break;
        case PlayLine::lost:
            lines.play = "-$" + std::to_string(bets.play);
            break;
    }
    lines.total = signedDollars(s.net());
    return lines;
}

// Hands without an Ante count neither in the sum nor in the divisor. Totals of 20 and 25 give 45 /
// 2 = 22, as the division drops the fraction.
int64_t averageBetPerHand(const std::array<HandBets, 3>& bets) {
    int64_t sum = 0, hands = 0;
    for (const HandBets& b : bets) {
        if (b.ante <= 0) continue;
        sum += b.total();
        ++hands;
    }
    return hands == 0 ? 0 : sum / hands;
}

// Sets aside one more Ante for each dealt hand, so Antes of 10 and 25 reserve 35.
int64_t playReserve(const std::array<HandBets, 3>& bets) {
    int64_t reserve = 0;
    for (const HandBets& b : bets)
        if (anteIsDealt(b.ante)) reserve += b.ante;
    return reserve;
}

}  // namespace asp
