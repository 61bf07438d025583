/*
 * Deals random cards from a shrinking shoe, driven by a 64-bit generator whose state advances on
 * every call. Both draw and drawAny end in drawUpTo, which serves stacked cards in order before it
 * picks a random index. An empty shoe yields a default PlayingCard.
 */
#include "shell/Shoe.h"

#include <algorithm>

#include "shell/CardText.h"

namespace shell {

uint64_t RandomStream::next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int RandomStream::intRange(int lo, int hi) {
    if (hi <= lo) return lo;
    // Widened to 64 bits first, since hi - lo can overflow an int; 0..51 gives a span of 52.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
    // Rejection keeps every value equally likely.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t v = next();
    while (v >= limit) v = next();
    return static_cast<int>(lo + static_cast<int64_t>(v % span));
}

double RandomStream::realRange(double lo, double hi) {
    const double unit = static_cast<double>(next() >> 11) * 0x1.0p-53;
    return lo + (hi - lo) * unit;
}

Shoe Shoe::standard(uint64_t seed) {
    const auto deck = standardDeck();
    return Shoe(std::vector<PlayingCard>(deck.begin(), deck.end()), seed);
}

void Shoe::stack(std::vector<PlayingCard> next) { stacked_ = std::move(next); }

// Index 51 is the highest reachable, so a 53-card shoe never gives its last card on the first
// draw.
PlayingCard Shoe::draw() { return drawUpTo(51); }

PlayingCard Shoe::drawAny() { return drawUpTo(cards_.empty() ? 0 : cards_.size() - 1); }

PlayingCard Shoe::drawUpTo(size_t lastIndex) {
    if (!stacked_.empty()) {
        PlayingCard card = std::move(stacked_.front());
        stacked_.erase(stacked_.begin());
        // A stacked card absent from the shoe is still dealt; otherwise one match leaves, so it
        // isn't drawn twice.
        const auto it = std::find(cards_.begin(), cards_.end(), card);
        if (it != cards_.end()) cards_.erase(it);
        return card;
    }
    if (cards_.empty()) return PlayingCard{};
    const int last = static_cast<int>(std::min<size_t>(cards_.size() - 1, lastIndex));
    return take(static_cast<size_t>(random_.intRange(0, last)));
}

PlayingCard Shoe::take(size_t index) {
    if (index >= cards_.size()) return PlayingCard{};
    PlayingCard card = std::move(cards_[index]);
    cards_.erase(cards_.begin() + static_cast<std::ptrdiff_t>(index));
    return card;
}

}  // namespace shell
