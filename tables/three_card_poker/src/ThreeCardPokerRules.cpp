/*
 * Grades three-card hands, finds the best five-card group among the player's and dealer's six
 * cards, and turns bets and grades into payouts. Values run from 1 for the ace to 13 for the king,
 * and aceHigh lifts the ace to 14 where hands are compared. Grade codes are ordered numbers, so a
 * larger code is a better hand, and card values matter only between equal codes. settleHand joins
 * these parts and also records the chip movements as a list of steps, in the order in which they
 * are added.
 */
#include "three_card_poker/ThreeCardPokerRules.h"

#include <algorithm>

namespace tcp {

namespace {

constexpr int aceHigh(int value) { return value == 1 ? 14 : value; }

// Expects its arguments sorted upwards. Ace-two-three passes the first test as 1, 2, 3.
// Queen-king-ace arrives as 1, 12, 13 and needs the second. King-ace-two arrives as 1, 2, 13 and
// fails both.
bool consecutiveOrAceQueenKing(int low, int mid, int high) {
    return (mid == low + 1 && high == mid + 1) || (low == 1 && mid == 12 && high == 13);
}

// A hand's kicker beside its pair: the first ordered value, or the third when the first is the pair.
int pairKicker(const Grade& g) {
    // A pair of nines with a king is ordered 13, 9, 9 and gives 13; with a four it is ordered 9,
    // 9, 4 and gives 4. An ace kicker comes back as 1, so callers pass the result through aceHigh.
    return g.orderedValues[0] == g.pairValue ? g.orderedValues[2] : g.orderedValues[0];
}

// Never lowers the code, so callers can test hands in any order and still end with the highest one
// that matched.
void raiseTo(int& code, int to) {
    if (code <= to) code = to;
}

}  // namespace

Grade gradeThreeCards(const ThreeCards& cards) {
    std::array<int, 3> v = cards.values;
    std::sort(v.begin(), v.end());
    const int low = v[0], mid = v[1], high = v[2];
    const bool run = consecutiveOrAceQueenKing(low, mid, high);

    Grade g;
    if (cards.suits[0] == cards.suits[1] && cards.suits[1] == cards.suits[2])
        g.code = run ? payStraightFlush : payFlush;
    // Each test from here on runs only while nothing better has been found. Three of a kind must
    // come before the pair test, because three equal values also satisfy low == mid.
    if (g.code == payNothing && run) g.code = payStraight;
    if (g.code == payNothing && low == mid && mid == high) g.code = payThreeOfAKind;
    if (g.code == payNothing && (low == mid || mid == high)) {
        g.code = payPair;
        g.pairValue = low == mid ? low : mid;
    }
    // The ace sorts lowest but belongs in front as the top card. Ace-king-seven sorts to 1, 7, 13
    // and is stored as 1, 13, 7. Two aces stay together at the front with the odd card last, the
    // shape pairKicker expects.
    if (low == 1)
        g.orderedValues = mid == 1 ? std::array<int, 3>{1, 1, high} : std::array<int, 3>{1, high, mid};
    else
        g.orderedValues = {high, mid, low};
    return g;
}

bool dealerQualifies(const Grade& dealer) {
    if (dealer.code != payNothing) return true;
    // Without a paying grade the dealer needs a queen or higher as top card: king-seven-two
    // qualifies, jack-ten-eight does not.
    const int top = dealer.orderedValues[0];
    return top == 1 || top == 13 || top == 12;
}

bool playerBeatsDealer(const Grade& player, const Grade& dealer) {
    if (player.code != dealer.code) return player.code > dealer.code;
    if (player.code == payPair) {
        const int p = player.pairValue, d = dealer.pairValue;
        // The dealer's aces beat any pair, the player's aces included.
        if (d == 1) return false;
        if (p == 1) return true;
        if (p != d) return p > d;
        // With equal pairs the kicker decides, and an equal kicker goes to the player.
        return aceHigh(pairKicker(player)) >= aceHigh(pairKicker(dealer));
    }
    // Compares from the top card down and stops at the first difference. King-nine-four beats
    // king-eight-seven at the second card, and the third is not looked at. Three equal values
    // count as a win for the player.
    for (int i = 0; i < 3; ++i) {
        const int p = aceHigh(player.orderedValues[i]), d = aceHigh(dealer.orderedValues[i]);
        if (p != d) return p > d;
    }
    return true;
}

int gradeFiveCardGroup(const std::array<int, 5>& suits, const std::array<int, 5>& values) {
    std::array<int, 5> v = values;
    std::sort(v.begin(), v.end());
    const bool flush =
        suits[0] == suits[1] && suits[1] == suits[2] && suits[2] == suits[3] && suits[3] == suits[4];
    const bool run = v[1] == v[0] + 1 && v[2] == v[1] + 1 && v[3] == v[2] + 1 && v[4] == v[3] + 1;
    // Ten to ace sorts to 1, 10, 11, 12, 13, which the run test rejects because 10 does not follow
    // 1. The two flags can therefore never both be true.
    const bool broadway = v[0] == 1 && v[1] == 10 && v[2] == 11 && v[3] == 12 && v[4] == 13;

    int code = sixCard::nothing;
    if (flush) {
        raiseTo(code, sixCard::flush);
        if (run)
            raiseTo(code, sixCard::straightFlush);
        else if (broadway)
            raiseTo(code, sixCard::royalFlush);
    }
    if (run || broadway) raiseTo(code, sixCard::straight);

    // The two longest runs of equal values in the sorted group.
    int longest = 0, second = 0;
    // Each pass measures one block of equal values and jumps to the next. For 3, 3, 8, 8, 8 the
    // first block sets longest to 2; the second moves that 2 into second and sets longest to 3,
    // which reads as a full house.
    for (int i = 0; i < 5;) {
        int j = i;
        while (j < 5 && v[j] == v[i]) ++j;
        const int run = j - i;
        if (run > longest) {
            second = longest;
            longest = run;
        } else if (run > second) {
            second = run;
        }
        i = j;
    }
    if (longest == 4) raiseTo(code, sixCard::fourOfAKind);
    if (longest == 3 && second == 2) raiseTo(code, sixCard::fullHouse);
    if (longest == 3 && second < 2) raiseTo(code, sixCard::threeOfAKind);
    return code;
}

int sixCardBonusCode(const ThreeCards& player, const ThreeCards& dealer) {
    const std::array<int, 6> suits{player.suits[0], player.suits[1], player.suits[2],
                                   dealer.suits[0], dealer.suits[1], dealer.suits[2]};
    const std::array<int, 6> values{player.values[0], player.values[1], player.values[2],
                                    dealer.values[0], dealer.values[1], dealer.values[2]};
    int best = sixCard::nothing;
    // Each pass drops one of the six cards, where indexes 0 to 2 are the player's and 3 to 5 the
    // dealer's, and grades the remaining five. The highest code wins, so the order of the passes
    // does not change the result.
    for (int leftOut : kSixCardLeftOutOrder) {
        std::array<int, 5> gs{}, gv{};
        for (int i = 0, k = 0; i < 6; ++i) {
            if (i == leftOut) continue;
            gs[k] = suits[i];
            gv[k] = values[i];
            ++k;
        }
        raiseTo(best, gradeFiveCardGroup(gs, gv));
    }
    return best;
}

HandSettlement settleHand(const HandBets& bets, bool folded, const Grade& player, int sixCardCode,
                          const Grade& dealer, bool qualifies) {
    HandSettlement s;
    s.handCode = player.code;
    s.sixCardCode = sixCardCode;
    s.staked = bets.total();

    if (bets.pairPlus > 0) {
        const PayLine* line = payLineFor(kPairPlusTable, player.code);
        // Folding forfeits the pair plus bet even when the hand has a pay line. The six-card bet
        // below does not look at folded and is settled on the cards alone.
        if (folded || !line) {
            s.steps.push_back(PayStep::takeAwayBonusChips);
        } else {
            s.pairPlusPaid = true;
            s.pairPlusWinnings = bets.pairPlus * line->multiplier;
            s.achievements.push_back(line->achievement);
            // A paid bonus returns the stake as well as the winnings: a bet of 10 at multiplier 3
            // wins 30 and returns 40.
            s.totalReturned += s.pairPlusWinnings + bets.pairPlus;
            s.steps.push_back(PayStep::payoutBonus);
        }
    }

    if (bets.sixCard > 0) {
        const PayLine* line = payLineFor(kSixCardTable, sixCardCode);
        if (!line) {
            s.steps.push_back(PayStep::takeAwayBonus6CardChips);
        } else {
            s.sixCardPaid = true;
            s.sixCardWinnings = bets.sixCard * line->multiplier;
            s.achievements.push_back(line->achievement);
            s.totalReturned += s.sixCardWinnings + bets.sixCard;
            s.steps.push_back(PayStep::payoutBonus6Card);
        }
    }

    s.anteBonus = bets.ante * multiplierFor(kAnteBonusTable, player.code);
    // The order of these tests matters. Once unequal codes are dealt with, a dealer who does not
    // qualify can only face a hand that also has no grade, and the card values are compared only
    // when all earlier tests fail.
    if (folded || player.code < dealer.code) {
        s.won = false;
    } else if (player.code > dealer.code) {
        s.achievements.push_back(kWinHandAchievement);
        s.won = true;
    } else if (!qualifies) {
        s.won = true;  // both hands nothing against a dealer who does not qualify
    } else {
        s.won = playerBeatsDealer(player, dealer);
    }

    if (s.won) {
        // With an ante of 10 and a bonus multiplier of 1, anteBonus is 10, anteWinnings is 20 and
        // 30 is returned, the extra 10 being the stake.
        s.anteWinnings = bets.ante + s.anteBonus;
        s.totalReturned += bets.ante + s.anteWinnings;
        s.steps.push_back(PayStep::payoutRegular1);
        const shell::WonPlay play = shell::wonPlay(bets.play, qualifies);
        s.playOutcome = play.outcome;
        if (bets.play > 0) {
            s.playWinnings = play.win;
            s.totalReturned += play.returned;
            s.steps.push_back(play.paid ? PayStep::payoutRegular2 : PayStep::returnRegular2);
        }
    } else {
        // The ante bonus depends on the player's grade and not on beating the dealer. A losing
        // hand that earns it gets the bonus, but its ante is not returned.
        if (s.anteBonus > 0) {
            s.anteWinnings = s.anteBonus;
            s.totalReturned += s.anteBonus;
            s.steps.push_back(PayStep::payoutRegular1);
        } else {
            s.steps.push_back(PayStep::takeAwayRegularChips1);
        }
        if (bets.play > 0) s.steps.push_back(PayStep::takeAwayRegularChips2);
        s.playOutcome = shell::lostPlay(folded, bets.play);
    }
    return s;
}

// Grades both hands and forwards to the overload above. Round::settle calls that one directly, so
// the dealer is graded once for all hands.
HandSettlement settleHand(const HandBets& bets, bool folded, const ThreeCards& player,
                          const ThreeCards& dealer) {
    const Grade p = gradeThreeCards(player);
    const Grade d = gradeThreeCards(dealer);
    return settleHand(bets, folded, p, sixCardBonusCode(player, dealer), d, dealerQualifies(d));
}

std::array<std::string, 6> resultRows(const HandBets& bets, const HandSettlement& s) {
    return {shell::sideBetRow(bets.pairPlus, s.pairPlusPaid, s.pairPlusWinnings),
            shell::anteRow(s.won, bets.ante),
            shell::playRow(s.playOutcome, bets.play),
            "$" + std::to_string(s.anteBonus),
            shell::sideBetRow(bets.sixCard, s.sixCardPaid, s.sixCardWinnings),
            signedDollars(s.net())};
}

int64_t rebetRequirement(const std::array<HandBets, 3>& lastBets) {
    int64_t need = 0;
    for (const HandBets& b : lastBets) {
        need += b.total();
        // The ante of a dealt hand counts twice, leaving room for a play bet, which in Three Card
        // Poker equals the ante. An ante of 10 with a bet total of 15 needs 25.
        if (anteIsDealt(b.ante)) need += b.ante;
    }
    return need;
}

std::optional<ThreeCards> threeCardsFromText(std::string_view text) {
    const auto cards = shell::cardsFromText(text);
    // Unreadable text and any number of cards other than three both give an empty result, so the
    // loop below can index without further checks.
    if (!cards || cards->size() != 3) return std::nullopt;
    ThreeCards out;
    for (std::size_t i = 0; i < 3; ++i) {
        out.suits[i] = (*cards)[i].suit;
        out.values[i] = (*cards)[i].faceValue;
    }
    return out;
}

}  // namespace tcp
