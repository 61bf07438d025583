/*
 * Turns five cards into the best four-card poker hand and settles a round's bets against the
 * dealer's. Text becomes FiveCards, evaluateHand runs tryFourCards over each stored four-card
 * combination, and the resulting HandValue drives dealer qualification, the showdown, the hand
 * names and the payouts. Tie-break ranks must come from evaluateHand, because the later
 * comparisons rely on their order with the ace first. settleHand combines the two hands and the
 * bets into amounts and an ordered list of payout steps, which resultRows then formats as text.
 * The functions keep no state between calls.
 */
#include "four_card_poker/FourCardPokerRules.h"

#include <algorithm>

#include "shell/CardText.h"

namespace fcp {

namespace {

// Ranks stay stored as face values, ace 1 to king 13, and the ace counts as 14 only inside
// comparisons. The stored 1 matters later: the name tables are indexed by it and the tie rules
// test for it.
constexpr int aceHigh(int value) { return value == 1 ? 14 : value; }

// Two values, higher first, ace high.
std::array<int, 2> higherFirst(int x, int y) {
    return aceHigh(x) >= aceHigh(y) ? std::array<int, 2>{x, y} : std::array<int, 2>{y, x};
}

}  // namespace

// Improves `best` with one combination and returns true when that combination should become the
// stored four. `best` carries over between calls, so each test compares with what earlier
// combinations left there. The caller must record the card positions on true, or they stop
// matching the ranks.
bool tryFourCards(HandValue& best, const std::array<int, 4>& suits, const std::array<int, 4>& values) {
    std::array<int, 4> v = values;
    std::sort(v.begin(), v.end());
    const int a = v[0], b = v[1], c = v[2], d = v[3];
    // Sorting puts an ace first as 1, so it is moved to the front here: A-2-3-4 gives 1, 4, 3, 2
    // and A-J-Q-K gives 1, 13, 12, 11.
    const std::array<int, 4> descending =
        a == 1 ? std::array<int, 4>{1, d, c, b} : std::array<int, 4>{d, c, b, a};
    // A-2-3-4 and A-J-Q-K are runs; Q-K-A-2 and K-A-2-3 are not.
    const bool run = (b == a + 1 && c == b + 1 && d == c + 1) || (a == 1 && b == 11 && c == 12 && d == 13);
    const bool flush = suits[0] == suits[1] && suits[1] == suits[2] && suits[2] == suits[3];

    // Each test reads the code as it stands at that test, so a straight flush found above is not
    // taken back by the straight test below it. Equal codes of straights and flushes replace the
    // stored four, which is why the last such combination is kept.
    bool best4 = false;
    // A suited run passes through both inner tests: the first may store a flush and the second
    // then raises it to a straight flush. If a straight flush is already stored, a plain flush
    // cannot replace it.
    if (flush) {
        if (best.code <= payFlush) {
            best.code = payFlush;
            best.tieRanks = descending;
            best4 = true;
        }
        if (run && best.code <= payStraightFlush) {
            best.code = payStraightFlush;
            best.tieRanks = descending;
            best4 = true;
        }
    }
    if (run && best.code <= payStraight) {
        best.code = payStraight;
        best.tieRanks = descending;
        best4 = true;
    }

    // No check of the stored code is needed: with one deck, only one combination of five cards can
    // hold four equal ranks. The tie ranks are left alone because four of a kind is compared by
    // its made rank only.
    if (a == d) {
        best.code = payFourOfAKind;
        best.madeRank = a;
        best4 = true;
    } else if (a == c || b == d) {
        // After sorting, the odd card is at one end and `b` is part of the triple. For 5-5-5-9, a
        // equals c and the fourth is 9. With 5-5-5-9-K two combinations make the triple, and the
        // one with the king is kept whatever the order.
        const int fourth = a == c ? d : a;
        if (best.code <= payThreeOfAKind) {
            const int before = best.code;
            best.code = payThreeOfAKind;
            best.madeRank = b;
            if (before < payThreeOfAKind || aceHigh(fourth) > aceHigh(best.tieRanks[0])) {
                best.tieRanks[0] = fourth;
                best4 = true;
            }
        }
    } else if (a == b && c == d) {
        // The strict test keeps the first two pair found. In a full house several combinations
        // give the same two ranks, so replacing it would change nothing but the card positions.
        if (best.code < payTwoPair) {
            const auto pairs = higherFirst(a, c);
            best.code = payTwoPair;
            best.madeRank = pairs[0];
            best.tieRanks[0] = best.tieRanks[1] = pairs[1];
            best4 = true;
        }
    } else if (a == b || b == c || c == d) {
        if (best.code < payTwoPair) {
            // The code before the update is remembered because the next lines overwrite it.
            // Without it, the first pair could not be told from a later one, and its kickers would
            // be compared with ranks that belong to no pair.
            const int before = best.code;
            const int pair = a == b ? a : (b == c ? b : c);
            const auto kickers =
                a == b ? higherFirst(c, d) : (b == c ? higherFirst(a, d) : higherFirst(a, b));
            best.code = payPair;
            best.madeRank = pair;
            // Kickers are compared ace high, the second only when the first is equal. For
            // 7-7-K-9-4 the candidates are K-9, K-4 and 9-4, and K-9 stays whichever comes first.
            const int k0 = aceHigh(kickers[0]), s0 = aceHigh(best.tieRanks[0]);
            const bool better = k0 > s0 || (k0 == s0 && aceHigh(kickers[1]) > aceHigh(best.tieRanks[1]));
            if (before == payHighCard || better) {
                best.tieRanks[0] = kickers[0];
                best.tieRanks[1] = kickers[1];
                best4 = true;
            }
        }
    }
    return best4;
}

HandValue evaluateHand(const FiveCards& cards) {
    HandValue best;
    for (std::size_t i = 0; i < kCombinations.size(); ++i) {
        // The combination and the left-out card are read from two tables by the same index, so the
        // tables must be kept in the same order.
        const auto& combo = kCombinations[i];
        std::array<int, 4> suits{}, values{};
        for (std::size_t k = 0; k < 4; ++k) {
            suits[k] = cards.suits[static_cast<std::size_t>(combo[k])];
            values[k] = cards.values[static_cast<std::size_t>(combo[k])];
        }
        if (tryFourCards(best, suits, values)) {
            best.bestCards = combo;
            best.excludedCard = kLeftOut[i];
        }
    }
    if (best.code == payHighCard) {
        // Five different ranks: the lowest (ace high) is left out.
        int lowest = 0;
        for (int p = 1; p < kCardsPerHand; ++p)
            if (aceHigh(cards.values[static_cast<std::size_t>(p)]) <
                aceHigh(cards.values[static_cast<std::size_t>(lowest)]))
                lowest = p;
        best.excludedCard = lowest;
        std::array<int, 4> kept{};
        // Positions are kept in dealt order while the ranks are sorted separately for tie-breaks.
        // Values 1, 9, 4, 12, 6 leave out position 2, keep positions 0, 1, 3, 4 and give tie ranks
        // 1, 12, 9, 6.
        for (int p = 0, k = 0; p < kCardsPerHand; ++p)
            if (p != lowest) best.bestCards[static_cast<std::size_t>(k++)] = p;
        for (std::size_t k = 0; k < 4; ++k)
            kept[k] = cards.values[static_cast<std::size_t>(best.bestCards[k])];
        std::sort(kept.begin(), kept.end(), [](int x, int y) { return aceHigh(x) > aceHigh(y); });
        best.tieRanks = kept;
    }
    return best;
}

bool dealerQualifies(const HandValue& dealer) {
    if (dealer.code >= payPair) return true;
    // With no pair, the first tie rank is the highest card, so an ace or king qualifies: K-9-6-4
    // does, Q-J-9-6 does not.
    return dealer.tieRanks[0] == 1 || dealer.tieRanks[0] == 13;
}

// Higher code wins; equal codes are settled by the ranks that matter for that hand. The `>=` at
// the end of a case gives a complete tie to the player. Later ranks are compared without aceHigh
// because an ace is always sorted ahead of them.
bool playerBeatsDealer(const HandValue& player, const HandValue& dealer) {
    if (player.code != dealer.code) return player.code > dealer.code;
    const auto& p = player.tieRanks;
    const auto& d = dealer.tieRanks;
    switch (player.code) {
        case payHighCard:
        case payFlush:
            // Only the first entry can hold an ace.
            if (p[0] != d[0]) return aceHigh(p[0]) > aceHigh(d[0]);
            if (p[1] != d[1]) return p[1] > d[1];
            if (p[2] != d[2]) return p[2] > d[2];
            return p[3] >= d[3];
        case payPair:
            if (player.madeRank != dealer.madeRank)
                return aceHigh(player.madeRank) > aceHigh(dealer.madeRank);
            if (p[0] != d[0]) return aceHigh(p[0]) > aceHigh(d[0]);
            return p[1] >= d[1];
        case payTwoPair:
            if (player.madeRank != dealer.madeRank)
                return aceHigh(player.madeRank) > aceHigh(dealer.madeRank);
            return p[0] >= d[0];
        case payStraight:
        case payStraightFlush:
            if (p[0] != d[0]) return aceHigh(p[0]) > aceHigh(d[0]);
            // Equal tops go to the player, except two ace-topped runs (A-2-3-4 counts as one).
            return p[0] != 1;
        // Three and four of a kind land here. Two hands from one deck cannot share such a rank, so
        // no kicker is consulted.
        default:
            return aceHigh(player.madeRank) > aceHigh(dealer.madeRank);
    }
}

std::string handName(const HandValue& value) {
    // Indexed directly by face value, so entry 0 is only a filler. A rank outside 1 to 13 yields
    // an empty name instead of reading past the table.
    static constexpr std::array<const char*, 14> kHigh{
        "",           "Ace-High",   "Two-High",  "Three-High", "Four-High", "Five-High",  "Six-High",
        "Seven-High", "Eight-High", "Nine-High", "Ten-High",   "Jack-High", "Queen-High", "King-High"};
    static constexpr std::array<const char*, 14> kPair{"",
                                                       "Pair of Aces",
                                                       "Pair of 2s",
                                                       "Pair of 3s",
                                                       "Pair of 4s",
                                                       "Pair of 5s",
                                                       "Pair of 6s",
                                                       "Pair of 7s",
                                                       "Pair of 8s",
                                                       "Pair of 9s",
                                                       "Pair of 10s",
                                                       "Pair of Jacks",
                                                       "Pair of Queens",
                                                       "Pair of Kings"};
    auto rankOk = [](int v) { return v >= 1 && v <= 13; };
    switch (value.code) {
        case payHighCard:
            return rankOk(value.tieRanks[0]) ? kHigh[static_cast<std::size_t>(value.tieRanks[0])] : "";
        case payPair:
            return rankOk(value.madeRank) ? kPair[static_cast<std::size_t>(value.madeRank)] : "";
        case payTwoPair:
            return "Two Pair";
        case payStraight:
            return "Straight";
        case payFlush:
            return "Flush";
        case payThreeOfAKind:
            return "3 of a Kind";
        case payStraightFlush:
            return "Straight Flush";
        case payFourOfAKind:
            return "4 of a Kind";
        default:
            return "";
    }
}

// Same choice of rank as handName, but the number goes into the key as it is: a pair of jacks
// gives 4C_PAIR_11.
std::string handNameKey(const HandValue& value) {
    auto rankOk = [](int v) { return v >= 1 && v <= 13; };
    switch (value.code) {
        case payHighCard:
            return rankOk(value.tieRanks[0]) ? "4C_HIGH_" + std::to_string(value.tieRanks[0]) : "";
        case payPair:
            return rankOk(value.madeRank) ? "4C_PAIR_" + std::to_string(value.madeRank) : "";
        case payTwoPair:
            return "4C_TWO_PAIR";
        case payStraight:
            return "4C_STRAIGHT";
        case payFlush:
            return "4C_FLUSH";
        case payThreeOfAKind:
            return "4C_THREE_OF_A_KIND";
        case payStraightFlush:
            return "4C_STRAIGHT_FLUSH";
        case payFourOfAKind:
            return "4C_FOUR_OF_A_KIND";
        default:
            return "";
    }
}

// Steps are pushed in the order queens, ante, play, bonus. Both side bets depend on the player's
// hand alone, so they can pay even when the dealer wins, while a fold loses them whatever the
// cards are.
HandSettlement settleHand(const HandBets& bets, bool folded, const HandValue& player, const HandValue& dealer,
                          bool qualifies) {
    HandSettlement s;
    s.staked = bets.total();
    s.won = !folded && playerBeatsDealer(player, dealer);

    if (bets.queens > 0) {
        const PayLine* line = folded ? nullptr : payLineFor(kQueensTable, player);
        if (line) {
            s.queensPaid = true;
            s.queensWin = lineWin(*line, bets.queens);
            s.returnedCoins += s.queensWin + bets.queens;
            s.achievements.push_back(line->achievement);
            s.steps.push_back(PayStep::payoutBonus);
        } else {
            s.steps.push_back(PayStep::takeAwayBonusChips);
        }
    }

    if (s.won) {
        s.anteWin = bets.ante;
        // Returned coins include the stake, while the win fields hold only the profit: a winning
        // ante of 10 gives anteWin 10 and adds 20 here.
        s.returnedCoins += 2 * bets.ante;
        s.steps.push_back(PayStep::payoutRegular1);
        const shell::WonPlay play = shell::wonPlay(bets.play, qualifies);
        if (play.paid) s.achievements.push_back(kWinHandAchievement);
        s.playWin = play.win;
        s.returnedCoins += play.returned;
        // A winning hand's play bet may be handed back without being paid; that case gets its own
        // step and no win achievement.
        s.steps.push_back(play.paid ? PayStep::payoutRegular2 : PayStep::returnRegular2);
        s.playOutcome = play.outcome;
    } else {
        s.steps.push_back(PayStep::takeAwayRegularChips1);
        if (bets.play > 0) s.steps.push_back(PayStep::takeAwayRegularChips2);
        s.playOutcome = shell::lostPlay(folded, bets.play);
    }

    if (bets.bonus > 0) {
        const PayLine* line = folded ? nullptr : payLineFor(kBonusTable, player);
        if (line) {
            s.bonusPaid = true;
            s.bonusWin = lineWin(*line, bets.bonus);
            s.returnedCoins += bets.bonus + s.bonusWin;
            s.steps.push_back(PayStep::payoutBonus6Card);
        } else {
            s.steps.push_back(PayStep::takeAwayBonus6CardChips);
        }
    }
    return s;
}

std::array<std::string, 5> resultRows(const HandBets& bets, const HandSettlement& s) {
    return {shell::sideBetRow(bets.queens, s.queensPaid, s.queensWin), shell::anteRow(s.won, bets.ante),
            shell::playRow(s.playOutcome, bets.play), shell::sideBetRow(bets.bonus, s.bonusPaid, s.bonusWin),
            signedDollars(s.net())};
}

bool rebetOffered(const std::array<HandBets, kHands>& lastBets, int64_t balance) {
    int64_t need = 0;
    for (const HandBets& b : lastBets) need += b.total();
    // The comparison is strict: if the last bets total 90, a balance of 90 is refused and 91 is
    // accepted.
    return need < balance;
}

std::optional<FiveCards> fiveCardsFromText(std::string_view text) {
    const auto cards = shell::cardsFromText(text);
    // Text that cannot be parsed and text with any other number of cards both give an empty
    // result, so the loop below can rely on exactly five entries.
    if (!cards || cards->size() != kCardsPerHand) return std::nullopt;
    FiveCards out;
    for (std::size_t i = 0; i < kCardsPerHand; ++i) {
        out.suits[i] = (*cards)[i].suit;
        out.values[i] = (*cards)[i].faceValue;
    }
    return out;
}

}  // namespace fcp
