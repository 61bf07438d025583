/*
 * Deals a Three Card Poker round, settles it through the rules functions, and packs it into 32-bit
 * words and back. save and load walk the same word order, so a change to one needs the same change
 * in the other. A stored round is finished by loading it, folding the hands still open and
 * settling, which needs no shoe because the cards are part of the record.
 */
#include "three_card_poker/ThreeCardPokerRound.h"

#include <algorithm>
#include <limits>

#include "shell/OpenRound.h"
#include "shell/RoundWords.h"

namespace tcp {

namespace {

// Bumped whenever the saved layout changes, so an old record is refused rather than misread.
constexpr int32_t kRecordVersion = 1;
constexpr std::size_t kWordsPerHand = 5;  // ante, play, pair plus, six-card, decision
// One leading word, five bet and decision words for each hand, then three card words for each hand
// and for the dealer. With three hands that is 1 + 15 + 12 = 28.
constexpr std::size_t kRecordWords = 1 + kHands * kWordsPerHand + (kHands + 1) * 3;

}  // namespace

Round Round::deal(const std::array<HandBets, kHands>& bets, shell::Shoe& shoe) {
    Round r;
    for (int h = 0; h < kHands; ++h) r.bets_[h] = {bets[h].ante, 0, bets[h].pairPlus, bets[h].sixCard};
    // One card to each dealt hand and then one to the dealer, three times over. With a single
    // dealt hand the player gets draws 1, 3 and 5 and the dealer 2, 4 and 6. A hand that is not
    // dealt uses up no card. drawOrder repeats these loops, so the two must stay in step.
    for (int c = 0; c < 3; ++c) {
        for (int h = 0; h < kHands; ++h)
            if (r.isDealt(h)) r.cards_[h][c] = shoe.draw();
        r.dealer_[c] = shoe.draw();
    }
    return r;
}

std::vector<PlayingCard> Round::drawOrder() const {
    std::vector<PlayingCard> out;
    for (int c = 0; c < 3; ++c) {
        for (int h = 0; h < kHands; ++h)
            if (isDealt(h)) out.push_back(cards_[h][c]);
        out.push_back(dealer_[c]);
    }
    return out;
}

RoundSettlement Round::settle() const {
    RoundSettlement s;
    const ThreeCards dealer = dealerThreeCards();
    s.dealer = gradeThreeCards(dealer);
    s.dealerQualifies = dealerQualifies(s.dealer);
    for (int h = 0; h < kHands; ++h) {
        // The entry of a hand that was not dealt stays empty, which finishSavedRound relies on to
        // skip it.
        if (!isDealt(h)) continue;
        const ThreeCards player = threeCards(h);
        // Any decision other than play settles as a fold.
        s.hands[h] = settleHand(bets_[h], decisions_[h] != Decision::play, gradeThreeCards(player),
                                sixCardBonusCode(player, dealer), s.dealer, s.dealerQualifies);
        s.totalReturned += s.hands[h]->totalReturned;
        s.staked += bets_[h].total();
    }
    return s;
}

RoundSettlement Round::finishWithoutRisk() {
    foldOpenHands();
    return settle();
}

std::vector<int32_t> Round::save() const {
    shell::RoundWriter out(kRecordVersion, kRecordWords);
    for (int h = 0; h < kHands; ++h) {
        const HandBets& b = bets_[h];
        out.coins({b.ante, b.play, b.pairPlus, b.sixCard});
        out.word(static_cast<int32_t>(decisions_[h]));
    }
    for (const auto& hand : cards_) out.cards(hand);
    out.cards(dealer_);
    return out.take();
}

std::optional<Round> Round::load(std::span<const int32_t> words) {
    shell::RoundReader in(words, kRecordVersion, kRecordWords);
    Round r;
    for (int h = 0; h < kHands; ++h) {
        // Braces evaluate their items from left to right, so the four reads follow the order in
        // which save wrote them. Plain function arguments would not promise that.
        r.bets_[h] = {in.coin(), in.coin(), in.coin(), in.coin()};
        r.decisions_[h] = static_cast<Decision>(in.word(0, 2));
    }
    // The bets must be in place by now, because isDealt decides what the reader is told about each
    // hand's cards.
    for (int h = 0; h < kHands; ++h) in.cards(r.cards_[h], r.isDealt(h));
    in.cards(r.dealer_, true);
    in.dealtFrom();
    // Errors are checked once, after the last read. Until then r may hold values from a bad record
    // and must not leave this function.
    if (!in.ok()) return std::nullopt;
    return r;
}

std::optional<shell::FinishedRound> finishSavedRound(std::span<const int32_t> words) {
    std::optional<Round> round = Round::load(words);
    if (!round) return std::nullopt;
    const RoundSettlement s = round->finishWithoutRisk();
    shell::FinishedRound f;
    f.returns = s.totalReturned;
    f.net = s.net();
    for (const auto& hand : s.hands) {
        if (!hand) continue;
        f.largestWin = std::max(f.largestWin, hand->net());
        f.achievements.insert(f.achievements.end(), hand->achievements.begin(), hand->achievements.end());
    }
    return f;
}

}  // namespace tcp
