// The round's saved form: what DEAL and each decision write, read back by the next launch or a
// replay, and the finisher that completes a saved round with the moves that risk nothing.
#include <limits>
#include <utility>

#include "blackjack/BlackjackRound.h"
#include "shell/RoundWords.h"

namespace bj {

namespace {

// The saved form: a mark, the shoe, the bets and the coins paid, then the stacked cards and the
// moves, each with its count.
constexpr int32_t kSavedMark = 0x424A5231;
void put64(std::vector<int32_t>& out, uint64_t v) {
    out.push_back(static_cast<int32_t>(static_cast<uint32_t>(v)));
    out.push_back(static_cast<int32_t>(static_cast<uint32_t>(v >> 32)));
}

}  // namespace

Round Round::replay(const SixDeckShoe::State& shoe, const RoundBets& bets, std::string_view moves) {
    Round round(SixDeckShoe::fromState(shoe), bets);
    for (char move : moves) {
        switch (move) {
            case 'y':
            case 'n':
            case 'Y':
            case 'N':
                round.answerInsurance(static_cast<InsuranceAnswer>(move));
                break;
            case 'h':
            case 's':
            case 'd':
            case 'p':
                round.decide(static_cast<Decision>(move));
                break;
            case 'k':
                round.peekNextCard();
                break;
            default:
                break;
        }
    }
    return round;
}

std::vector<int32_t> Round::save(int64_t paid) const {
    std::vector<int32_t> out{kSavedMark};
    for (uint64_t deck : start_.decks) put64(out, deck);
    out.push_back(start_.cardsDealt);
    out.push_back(start_.waitingCard);
    put64(out, start_.random);
    // The bets as they were asked, the boxes below the minimum included, so the replay hands them back alike.
    for (const BoxBets& box : askedBets_) {
        put64(out, static_cast<uint64_t>(box.bet));
        for (int64_t side : box.side) put64(out, static_cast<uint64_t>(side));
    }
    put64(out, static_cast<uint64_t>(paid));
    out.push_back(static_cast<int32_t>(start_.stacked.size()));
    for (int card : start_.stacked) out.push_back(card);
    out.push_back(static_cast<int32_t>(moves_.size()));
    for (size_t i = 0; i < moves_.size(); i += 4) {
        uint32_t packed = 0;
        for (size_t j = 0; j < 4 && i + j < moves_.size(); ++j)
            packed |= static_cast<uint32_t>(static_cast<unsigned char>(moves_[i + j])) << (8 * j);
        out.push_back(static_cast<int32_t>(packed));
    }
    return out;
}

std::optional<Round::Saved> Round::load(std::span<const int32_t> words) {
    shell::RoundReader in(words, kSavedMark);
    const auto raw64 = [&in] {
        const auto lo = static_cast<uint32_t>(in.any()), hi = static_cast<uint32_t>(in.any());
        return uint64_t{hi} << 32 | lo;
    };
    SixDeckShoe::State shoe;
    // Each master card is in the shoe's six decks at most six times, counting the cards stacked
    // out of them; a card waiting in the slot may be a seventh, kept through a refill.
    std::array<int, SixDeckShoe::kDeckCards> held{};
    for (uint64_t& deck : shoe.decks) {
        deck = raw64();
        in.check(deck >> SixDeckShoe::kDeckCards == 0);
        for (int i = 0; i < SixDeckShoe::kDeckCards; ++i) held[static_cast<size_t>(i)] += deck >> i & 1;
    }
    shoe.cardsDealt = in.word(0, SixDeckShoe::kCards);
    shoe.waitingCard = in.word(-1, SixDeckShoe::kDeckCards - 1);
    shoe.random = raw64();
    RoundBets bets{};
    for (BoxBets& box : bets) {
        box.bet = in.wideCoin(false);
        for (int64_t& side : box.side) side = in.wideCoin(false);
    }
    const int64_t paid = in.wideCoin(false);
    const std::size_t stacked = in.count(SixDeckShoe::kCards);
    for (std::size_t i = 0; i < stacked; ++i) {
        const int32_t card = in.word(0, SixDeckShoe::kDeckCards - 1);
        shoe.stacked.push_back(card);
        ++held[static_cast<size_t>(card)];
    }
    for (int copies : held) in.check(copies <= SixDeckShoe::kDecks);
    const int32_t moveCount = in.word(0, std::numeric_limits<int32_t>::max() - 3);
    std::string moves;
    for (int32_t i = 0; i < moveCount && in.intact(); i += 4) {
        const auto packed = static_cast<uint32_t>(in.any());
        for (int32_t j = 0; j < 4; ++j) {
            const auto move = static_cast<char>(packed >> (8 * j) & 0xFF);
            // Past the last move the word is padded with nothing; every move is one a round makes.
            if (i + j >= moveCount)
                in.check(move == 0);
            else
                in.check(std::string_view("ynYNhsdpk").find(move) != std::string_view::npos);
            moves += move;
        }
    }
    if (!in.ok()) return std::nullopt;
    moves.resize(static_cast<size_t>(moveCount));
    return Saved{replay(shoe, bets, moves), paid};
}

std::optional<shell::FinishedRound> finishSavedRound(std::span<const int32_t> words) {
    auto saved = Round::load(words);
    if (!saved) return std::nullopt;
    Round& round = saved->round;
    round.finishUnattended();
    const int64_t owed = round.returned() - saved->paid;
    shell::FinishedRound f;
    f.returns = owed > 0 ? owed : 0;
    // The table counts a round in its statistics only when it was settled against the dealer's hand.
    if (const Settlement* s = round.settlement()) {
        f.net = s->totalWinnings;
        f.largestWin = s->largestWinCompared;
        f.largestWinRecorded = s->largestWinStored;
    }
    for (const Event& e : round.events())
        if (e.kind == EventKind::achievement) f.achievements.push_back(e.text);
    return f;
}

}  // namespace bj
