/*
 * Keeps one round of the table: the bets, the cards, each hand's decision and whether its Bonus
 * was paid. deal draws all the cards up front, and results are worked out afresh from that state
 * on each call rather than stored. save and load carry the state through words in one fixed order,
 * and finishSavedRound uses them to close an interrupted round by folding what is still open.
 */
#include "asian_stud/AsianStudRound.h"

#include <algorithm>
#include <limits>

#include "shell/OpenRound.h"
#include "shell/RoundWords.h"

namespace asp {

namespace {

// Bumped whenever the saved layout changes, so an old record is refused rather than misread.
constexpr int32_t kRecordVersion = 1;
constexpr std::size_t kWordsPerHand = 5;  // ante, play, bonus, decision, bonus paid
// One version word, five words for each hand and five cards for each row, the dealer's included.
// With three hands that is 1 + 15 + 20 = 36.
constexpr std::size_t kRecordWords = 1 + kHands * kWordsPerHand + (kHands + 1) * 5;
// A card is saved as suit x 16 + value; the joker, whose suit and value are -1, as this word.
constexpr int32_t kJokerWord = 5 * 16;

int32_t cardWord(const PlayingCard& c) { return isJoker(c.faceValue) ? kJokerWord : shell::cardWord(c); }

std::optional<PlayingCard> cardFromWord(int32_t w) {
    if (w == kJokerWord) return jokerCard();
    return shell::cardFromWord(w);
}

}  // namespace

// A hand whose Ante is not dealt keeps no bets, its Bonus included, and gets no cards. Play starts
// at 0. When no hand is dealt, the shoe is left untouched.
Round Round::deal(const std::array<HandBets, kHands>& bets, shell::Shoe& shoe) {
    Round r;
    for (int h = 0; h < kHands; ++h)
        if (anteIsDealt(bets[h].ante)) r.bets_[h] = {bets[h].ante, 0, bets[h].bonus};
    if (!r.anyDealt()) return r;
    for (int c = 0; c < 5; ++c) {
        for (int h = 0; h < kHands; ++h)
            if (r.isDealt(h)) r.cards_[h][c] = drawCard(shoe);
        r.dealer_[c] = drawCard(shoe);
    }
    return r;
}

// Repeats the loops of deal, so a change to the drawing order must be made in both.
std::vector<DealtCard> Round::drawOrder() const {
    std::vector<DealtCard> out;
    if (!anyDealt()) return out;
    for (int c = 0; c < 5; ++c) {
        for (int h = 0; h < kHands; ++h)
            if (isDealt(h)) out.push_back({h, c, cards_[h][c]});
        out.push_back({kDealerRow, c, dealer_[c]});
    }
    return out;
}

BonusSettlement Round::bonus(int hand) const {
    if (!isDealt(hand)) return {};
    return settleBonus(bets_[hand].bonus, gradeBonus(fiveCards(cards_[hand])));
}

void Round::markBonusPaid(int hand) {
    if (isDealt(hand)) bonusPaid_[hand] = true;
}

RoundSettlement Round::settle() const {
    RoundSettlement s;
    s.dealer = dealerPoints();
    for (int h = 0; h < kHands; ++h) {
        if (!isDealt(h)) continue;
        // Whatever is not a play counts as folded, a hand still waiting for its decision too.
        HandSettlement hs =
            settleHand(bets_[h], decisions_[h] != Decision::play, points(h), s.dealer, bonus(h).code);
        s.returnedCoins += hs.returnedCoins;
        s.bonusReturns += hs.bonus.returned;
        s.staked += bets_[h].total();
        s.largestWin = std::max(s.largestWin, hs.net());
        // hs is moved away here, so its net and returns have to be read above.
        s.hands[h] = std::move(hs);
    }
    s.averageBet = averageBetPerHand(bets_);
    return s;
}

RoundSettlement Round::finishWithoutRisk() {
    foldOpenHands();
    return settle();
}

// returnedCoins leaves the Bonus out, so it is added for hands not yet marked. With 20 returned
// and a Bonus return of 45, 65 is owed, or 20 once the Bonus is marked paid.
int64_t Round::unpaidReturns() const {
    const RoundSettlement s = settle();
    int64_t owed = s.returnedCoins;
    for (int h = 0; h < kHands; ++h)
        if (s.hands[h] && !bonusPaid_[h]) owed += s.hands[h]->bonus.returned;
    return owed;
}

std::vector<int32_t> Round::save() const {
    shell::RoundWriter out(kRecordVersion, kRecordWords);
    for (int h = 0; h < kHands; ++h) {
        const HandBets& b = bets_[h];
        out.coins({b.ante, b.play, b.bonus});
        out.word(static_cast<int32_t>(decisions_[h]));
        out.word(bonusPaid_[h] ? 1 : 0);
    }
    for (const auto& hand : cards_) out.cards(hand, cardWord);
    out.cards(dealer_, cardWord);
    return out.take();
}

std::optional<Round> Round::load(std::span<const int32_t> words) {
    shell::RoundReader in(words, kRecordVersion, kRecordWords);
    Round r;
    for (int h = 0; h < kHands; ++h) {
        // Braces evaluate from left to right, so the reads follow the order in which save wrote
        // ante, play and bonus.
        r.bets_[h] = {in.coin(), in.coin(), in.coin()};
        r.decisions_[h] = static_cast<Decision>(in.word(0, 2));
        r.bonusPaid_[h] = in.word(0, 1) == 1;
    }
    // isDealt looks at the Antes, so the bets of the hands must be read before their cards.
    for (int h = 0; h < kHands; ++h) in.cards(r.cards_[h], r.isDealt(h), cardFromWord);
    in.cards(r.dealer_, true, cardFromWord);
    in.dealtFrom(1, 1);  // one deck and its joker
    // The reader is asked once, after the last read, so a half-filled round is dropped here.
    if (!in.ok()) return std::nullopt;
    return r;
}

std::optional<shell::FinishedRound> finishSavedRound(std::span<const int32_t> words) {
    std::optional<Round> round = Round::load(words);
    if (!round) return std::nullopt;
    const RoundSettlement s = round->finishWithoutRisk();
    shell::FinishedRound f;
    // Holds just the coins still owed, while the net below comes from the settlement of the whole
    // round.
    f.returns = round->unpaidReturns();
    f.net = s.net();
    f.largestWin = s.largestWin;
    for (const auto& hand : s.hands)
        if (hand)
            f.achievements.insert(f.achievements.end(), hand->achievements.begin(), hand->achievements.end());
    return f;
}

}  // namespace asp
