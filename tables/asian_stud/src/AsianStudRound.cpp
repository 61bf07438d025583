#include "asian_stud/AsianStudRound.h"

#include <algorithm>

namespace asp {

Round Round::deal(const std::array<HandBets, kHands>& bets, shell::Shoe& shoe) {
    Round r;
    for (int h = 0; h < kHands; ++h) {
        HandRound& hand = r.hands_[static_cast<std::size_t>(h)];
        hand.dealt = anteIsDealt(bets[static_cast<std::size_t>(h)].ante);
        if (!hand.dealt) continue;
        hand.bets = bets[static_cast<std::size_t>(h)];
        hand.bets.play = 0;
    }
    if (r.firstDealtHand() < 0) return r;

    // Card by card as the table deals them: each dealt hand from hand 0, then the dealer, five times.
    for (int position = 0; position < 5; ++position) {
        for (int row = 0; row <= kDealerRow; ++row) {
            if (row < kDealerRow && !r.hands_[static_cast<std::size_t>(row)].dealt) continue;
            PlayingCard card = drawCard(shoe);
            auto& slot =
                row == kDealerRow
                    ? r.dealerCards_[static_cast<std::size_t>(position)]
                    : r.hands_[static_cast<std::size_t>(row)].cards[static_cast<std::size_t>(position)];
            slot = card;
            r.dealOrder_.push_back({row, position, std::move(card)});
        }
    }

    for (HandRound& hand : r.hands_) {
        if (!hand.dealt) continue;
        const FiveCards five = fiveCards(hand.cards);
        hand.points = gradePoints(five.values);
        hand.bonus = settleBonus(hand.bets.bonus, gradeBonus(five));
    }
    r.dealerPoints_ = gradePoints(fiveCards(r.dealerCards_).values);
    return r;
}

Round Round::replay(uint64_t seed, const std::array<HandBets, kHands>& bets,
                    const std::array<Decision, kHands>& decisions) {
    shell::Shoe shoe = makeShoe(seed);
    Round r = deal(bets, shoe);
    while (const auto h = r.pendingHand()) {
        const Decision d = decisions[static_cast<std::size_t>(*h)];
        if (d == Decision::pending || !r.decide(*h, d)) break;
    }
    return r;
}

int Round::firstDealtHand() const {
    for (int h = 0; h < kHands; ++h)
        if (hands_[static_cast<std::size_t>(h)].dealt) return h;
    return -1;
}

int Round::lastDealtHand() const {
    for (int h = kHands - 1; h >= 0; --h)
        if (hands_[static_cast<std::size_t>(h)].dealt) return h;
    return -1;
}

std::optional<int> Round::pendingHand() const {
    for (int h = 0; h < kHands; ++h) {
        const HandRound& hand = hands_[static_cast<std::size_t>(h)];
        if (hand.dealt && hand.decision == Decision::pending) return h;
    }
    return std::nullopt;
}

bool Round::decide(int hand, Decision decision) {
    if (decision == Decision::pending || pendingHand() != hand) return false;
    HandRound& h = hands_[static_cast<std::size_t>(hand)];
    h.decision = decision;
    if (decision == Decision::play) h.bets.play = h.bets.ante;
    if (!pendingHand()) settle();
    return true;
}

std::array<Decision, kHands> Round::decisions() const {
    std::array<Decision, kHands> out{};
    for (std::size_t h = 0; h < kHands; ++h) out[h] = hands_[h].decision;
    return out;
}

void Round::settle() {
    RoundSettlement s;
    std::array<HandBets, kHands> bets{};
    for (std::size_t h = 0; h < kHands; ++h) {
        const HandRound& hand = hands_[h];
        bets[h] = hand.bets;
        if (!hand.dealt) continue;
        HandSettlement hs = settleHand(hand.bets, hand.decision == Decision::fold, hand.points, dealerPoints_,
                                       hand.bonus.code);
        s.returnedCoins += hs.returnedCoins;
        s.bonusReturns += hs.bonus.returned;
        s.net += hs.net();
        s.largestWin = std::max(s.largestWin, hs.net());
        s.hands[h] = std::move(hs);
    }
    s.averageBet = averageBetPerHand(bets);
    settlement_ = std::move(s);
}

}  // namespace asp
