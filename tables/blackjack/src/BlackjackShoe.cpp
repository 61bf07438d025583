#include "blackjack/BlackjackShoe.h"

#include <algorithm>

#include "shell/CardText.h"

namespace bj {

namespace {

// Where a draw goes when its deck is empty. Deck 3 falls back on deck 1, not 4.
constexpr std::array<int, SixDeckShoe::kDecks> kFallbackDeck{1, 2, 3, 1, 5, 0};

int masterIndex(const PlayingCard& card) { return (card.suit - 1) * 13 + (card.faceValue - 1); }

std::vector<PlayingCard> fullDeck() {
    const auto deck = shell::standardDeck();
    return {deck.begin(), deck.end()};
}

}  // namespace

SixDeckShoe::SixDeckShoe(shell::RandomStream random) : random_(random) { refill(); }

void SixDeckShoe::refill() {
    for (auto& deck : decks_) deck = fullDeck();
    stacked_.clear();
    cardsDealt_ = 0;
}

SixDeckShoe SixDeckShoe::stacked(const std::vector<PlayingCard>& top, shell::RandomStream random) {
    SixDeckShoe shoe(random);
    shoe.stack(top);
    return shoe;
}

void SixDeckShoe::stack(const std::vector<PlayingCard>& top) {
    std::vector<PlayingCard> taken;
    for (const PlayingCard& card : top)
        for (auto& deck : decks_) {
            auto it = std::find(deck.begin(), deck.end(), card);
            if (it == deck.end()) continue;
            deck.erase(it);
            taken.push_back(card);
            break;
        }
    // Dealt from the back, so these come before any cards stacked earlier.
    stacked_.insert(stacked_.end(), taken.rbegin(), taken.rend());
}

int SixDeckShoe::deckToDrawFrom(int chosen) {
    if (!decks_[static_cast<size_t>(chosen)].empty()) return chosen;
    const int fallback = kFallbackDeck[static_cast<size_t>(chosen)];
    if (!decks_[static_cast<size_t>(fallback)].empty()) return fallback;
    // Late in a shoe a deck and its fallback can both be empty: the next deck with cards serves.
    for (int d = 0; d < kDecks; ++d)
        if (!decks_[static_cast<size_t>(d)].empty()) return d;
    // A very long round can empty the whole shoe: it is refilled on the spot.
    refill();
    return chosen;
}

void SixDeckShoe::fillSlot() {
    // The deck is chosen before the slot is looked at, so a peek with a card waiting still
    // advances the stream; the draw is 0..6 capped at 5, so deck 5 is chosen twice as often.
    const int chosen = std::min(random_.intRange(0, kDecks), kDecks - 1);
    if (nextDrawn_) return;
    nextDrawn_ = true;
    ++cardsDealt_;
    if (!stacked_.empty()) {
        next_ = stacked_.back();
        stacked_.pop_back();
        return;
    }
    auto& deck = decks_[static_cast<size_t>(deckToDrawFrom(chosen))];
    const int last = std::min(static_cast<int>(deck.size()) - 1, kDeckCards - 1);
    const auto index = static_cast<size_t>(random_.intRange(0, last));
    next_ = deck[index];
    deck.erase(deck.begin() + static_cast<std::ptrdiff_t>(index));
}

const PlayingCard& SixDeckShoe::peek() {
    fillSlot();
    return next_;
}

PlayingCard SixDeckShoe::deal() {
    fillSlot();
    nextDrawn_ = false;
    return next_;
}

int SixDeckShoe::cardsLeft() const {
    int n = static_cast<int>(stacked_.size());
    for (const auto& deck : decks_) n += static_cast<int>(deck.size());
    return n;
}

std::array<int, 10> SixDeckShoe::oddsColumns() const {
    std::array<int, 10> columns{};
    for (const PlayingCard& card : stacked_) ++columns[static_cast<size_t>(std::min(card.faceValue, 10) - 1)];
    for (const auto& deck : decks_)
        for (const PlayingCard& card : deck) ++columns[static_cast<size_t>(std::min(card.faceValue, 10) - 1)];
    return columns;
}

SixDeckShoe::State SixDeckShoe::state() const {
    State s;
    for (int d = 0; d < kDecks; ++d)
        for (const PlayingCard& card : decks_[static_cast<size_t>(d)])
            s.decks[static_cast<size_t>(d)] |= uint64_t{1} << masterIndex(card);
    s.cardsDealt = cardsDealt_;
    s.waitingCard = nextDrawn_ ? masterIndex(next_) : -1;
    s.random = random_.state();
    for (auto it = stacked_.rbegin(); it != stacked_.rend(); ++it) s.stacked.push_back(masterIndex(*it));
    return s;
}

SixDeckShoe SixDeckShoe::fromState(const State& state) {
    SixDeckShoe shoe(shell::RandomStream(state.random));
    const auto master = shell::standardDeck();
    for (int d = 0; d < kDecks; ++d) {
        auto& deck = shoe.decks_[static_cast<size_t>(d)];
        deck.clear();
        for (int i = 0; i < kDeckCards; ++i)
            if (state.decks[static_cast<size_t>(d)] >> i & 1) deck.push_back(master[static_cast<size_t>(i)]);
    }
    shoe.cardsDealt_ = std::clamp(state.cardsDealt, 0, kCards);
    if (state.waitingCard >= 0 && state.waitingCard < kDeckCards) {
        shoe.next_ = master[static_cast<size_t>(state.waitingCard)];
        shoe.nextDrawn_ = true;
    }
    for (auto it = state.stacked.rbegin(); it != state.stacked.rend(); ++it)
        if (*it >= 0 && *it < kDeckCards) shoe.stacked_.push_back(master[static_cast<size_t>(*it)]);
    return shoe;
}

}  // namespace bj
