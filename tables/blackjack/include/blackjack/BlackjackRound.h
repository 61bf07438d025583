#pragma once
// One Blackjack round as a value. Built at DEAL from the shoe and the bets, it deals every card,
// settles the side bets and pays the blackjacks; the player's answers and decisions drive it on,
// and once the player hands are done it plays the dealer and settles. Every step is appended to an
// event list that the scene plays back with its timing; given the shoe's state, the bets and the
// moves, the round is the same every time (replay()).
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "blackjack/BlackjackRules.h"
#include "blackjack/BlackjackShoe.h"
#include "shell/OpenRound.h"

namespace bj {

/// The stakes of one box: its bet and its Suited, Pair and Mirror side bets.
struct BoxBets {
    int64_t bet = 0;
    std::array<int64_t, kSideBets> side{};
    constexpr int64_t total() const { return bet + side[0] + side[1] + side[2]; }
    bool operator==(const BoxBets&) const = default;
};
using RoundBets = std::array<BoxBets, kBoxes>;

/// One hand's cards and stakes. The dealer's hand is sized for the most his rule can take.
struct Hand {
    std::array<PlayingCard, kMaxDealerCards> cards{};
    int count = 0;
    int64_t stake = 0;
    int64_t doubleStake = 0;

    std::span<const PlayingCard> dealt() const { return {cards.data(), static_cast<size_t>(count)}; }
    int hard() const { return hardTotal(dealt()); }
    int soft() const { return softTotal(dealt()); }
    bool ace() const { return hasAce(dealt()); }
};

enum class Decision : char { hit = 'h', stand = 's', doubleDown = 'd', split = 'p' };
enum class InsuranceAnswer : char { yes = 'y', no = 'n', yesToAll = 'Y', noToAll = 'N' };

enum class Phase { insurance, playing, finished };
/// How the round ended: no box left to play after the blackjacks, the dealer's blackjack at the
/// peek, no live hand left for the dealer, or settled against the dealer's hand.
enum class RoundEnd { none, noBoxToPlay, dealerBlackjack, noLiveHand, settled };
enum class HandResult { none, won, push, lost, bust, blackjack, charlie };

/// The decisions offered on the hand in play.
struct Offers {
    bool hit = false;
    bool stand = false;
    bool doubleDown = false;
    bool split = false;
    bool operator==(const Offers&) const = default;
};

enum class EventKind {
    card,         ///< `hand` took `card` into `slot` (the dealer's slot 1 is the hole card, face down)
    sideBetWon,   ///< `box`'s `side` bet paid `amount` (multiplier x stake) on `grade`
    sideBetLost,  ///< `box`'s staked `side` bet lost
    sideBetWouldHaveWon,      ///< `box`'s unstaked `side` spot would have paid on `grade`
    sideBetsCredited,         ///< `amount`: stakes and winnings of the won side bets
    blackjack,                ///< `hand` is a blackjack paid `amount`
    blackjacksCredited,       ///< `amount`: bets and winnings of the blackjacks
    insuranceAsked,           ///< `box` is asked; `flag`: the shortcuts are offered too
    insuranceTaken,           ///< `box` took insurance for `amount`
    peek,                     ///< the dealer looked at his hole card; `flag`: he has a blackjack
    insuranceWon,             ///< `box` was insured against the dealer's blackjack and gets `amount` back
    boxLost,                  ///< `box`'s bet lost to the dealer's blackjack at the peek
    insuranceLost,            ///< `box`'s insurance stake lost (no dealer blackjack)
    dealerBlackjackCredited,  ///< `amount`: what the insured boxes got back
    handStarted,              ///< `hand` is now in play (the dealer's index when his turn begins)
    split,                    ///< `hand` split into `other`, which took a stake of `amount`
    doubled,                  ///< `hand` doubled for `amount`
    bust,                     ///< `hand` went over 21 and lost
    charlie,                  ///< `hand` is a six-card Charlie paid `amount`; `flag` unused
    holeCardTurned,           ///< the dealer's turn showed his hole card; `flag`: a blackjack
    handSettled,              ///< `hand` settled as `result`, `amount` credited for it
    settled,                  ///< `amount`: the settlement's credit
    achievement,              ///< `text` unlocked
    roundEnded,               ///< the round is over
};

struct Event {
    EventKind kind = EventKind::card;
    int hand = -1;
    int other = -1;
    int box = -1;
    int side = -1;
    int slot = 0;
    PlayingCard card;
    int64_t amount = 0;
    int grade = 0;
    bool flag = false;
    HandResult result = HandResult::none;
    std::string_view text;
};

/// The settlement against the dealer's final hand, with the records the table keeps.
struct Settlement {
    int dealerTotal = 0;
    bool dealerBlackjack = false;
    std::array<HandResult, kPlayerHands> results{};
    std::array<int64_t, kPlayerHands> handWinnings{};
    std::array<int64_t, kPlayerHands> doubleWinnings{};
    /// Stake and double stake of every hand won or pushed.
    int64_t returnedStakes = 0;
    /// Credited at the end: the winnings of both kinds and the returned stakes.
    int64_t credit = 0;
    /// All stakes of the boxes in play (hands, sides, doubles) over the number of boxes.
    int64_t averageBet = 0;
    /// Added to the table's total winnings: settled winnings and side winnings less hand and side stakes.
    int64_t totalWinnings = 0;
    /// The largest single win changes when this exceeds it...
    int64_t largestWinCompared = 0;
    /// ... and then becomes this (the blackjack and Charlie winnings of the round added).
    int64_t largestWinStored = 0;
};

class Round {
  public:
    /// DEAL: boxes with a bet of at least 5 are dealt, the others' stakes go back (undealtReturn());
    /// the side bets and blackjacks are settled and the round waits for insurance or the first decision.
    Round(SixDeckShoe shoe, const RoundBets& bets);
    /// The round that `moves()` of a round from the same shoe state and bets gave. Moves that are
    /// not legal where they fall are skipped.
    static Round replay(const SixDeckShoe::State& shoe, const RoundBets& bets, std::string_view moves);

    Phase phase() const { return phase_; }
    RoundEnd end() const { return end_; }
    /// Hand index in play while playing; -1 otherwise.
    int currentHand() const { return phase_ == Phase::playing ? current_ : -1; }
    /// The box asked for insurance; -1 outside the insurance phase.
    int insuranceBox() const { return phase_ == Phase::insurance ? insuranceBox_ : -1; }
    /// YES TO ALL and NO TO ALL: only at the first box asked, with two boxes or more to ask.
    bool insuranceShortcuts() const;
    /// The coins an answer takes (0 for NO and NO TO ALL). YES needs a balance above it.
    int64_t insuranceCost(InsuranceAnswer answer) const;
    /// The coins a decision takes: the hand's stake for DOUBLE and SPLIT, 0 otherwise.
    int64_t decisionCost(Decision decision) const;
    /// The decisions offered on the hand in play; DOUBLE and SPLIT when `balance` covers the stake,
    /// SPLIT while the box has a free hand.
    Offers offers(int64_t balance) const;

    /// False (nothing changes) outside the insurance phase or for a shortcut not offered.
    bool answerInsurance(InsuranceAnswer answer);
    /// False (nothing changes) when the decision is not legal on the hand in play (balance aside).
    bool decide(Decision decision);
    /// The sneak peek: the next card, which waits in the shoe until it is dealt.
    const PlayingCard& peekNextCard();
    /// Finishes the round as if the player declined insurance and stood on every open hand.
    void finishUnattended();

    const std::vector<Event>& events() const { return events_; }
    const Hand& hand(int index) const { return hands_[static_cast<size_t>(index)]; }
    const Hand& dealer() const { return hands_[kDealer]; }
    int splitCount(int box) const { return splitCounts_[static_cast<size_t>(box)]; }
    /// A hand with a stake that is neither a blackjack nor a Charlie (a busted hand stays live).
    bool live(int index) const;
    bool isBlackjackHand(int index) const;
    bool dealt(int box) const { return bets_[static_cast<size_t>(box)].bet > 0; }
    bool insured(int box) const { return insured_[static_cast<size_t>(box)]; }
    /// The side bets as dealt; boxes not dealt have none.
    const RoundBets& bets() const { return bets_; }
    /// The stakes of boxes below the minimum, handed back at DEAL.
    int64_t undealtReturn() const { return undealtReturn_; }
    /// Winnings (multiplier x stake) of each side spot, box-major.
    const std::array<int64_t, kBoxes * kSideBets>& sideWinnings() const { return sideWinnings_; }
    /// Present once the round was settled against the dealer.
    const Settlement* settlement() const { return end_ == RoundEnd::settled ? &settlement_ : nullptr; }

    /// Every coin the round took from DEAL on: the dealt stakes, doubles, splits and insurance.
    int64_t staked() const { return staked_; }
    /// Every coin the round gave back.
    int64_t returned() const { return returned_; }

    const SixDeckShoe& shoe() const { return shoe_; }
    const SixDeckShoe::State& startState() const { return start_; }
    /// The moves so far, one character each: insurance answers, decisions, 'k' for a sneak peek.
    const std::string& moves() const { return moves_; }

    /// The round as whole numbers, to finish it at the next launch: the shoe as dealt from, the
    /// bets, the moves, and `paid`, the coins of it already held or credited.
    std::vector<int32_t> save(int64_t paid) const;
    struct Saved;
    /// A saved round replayed; nullopt for words this build did not write.
    static std::optional<Saved> load(std::span<const int32_t> words);

  private:
    Event& push(EventKind kind);
    void achieve(std::string_view name);
    void dealTo(int index);
    void dealInitial();
    void settleSideBets();
    void payBlackjacks();
    void afterBlackjacks();
    bool insuranceEligible(int box) const;
    int nextInsuranceBox(int after) const;
    void askInsurance(int box, bool first);
    void peek();
    void startPlay();
    void startHand(int index);
    void advance();
    int nextHand(int from) const;
    void afterCard();
    void splitHand();
    void dealerTurn();
    void settle();
    void finish(RoundEnd end);
    void credit(int64_t amount) { returned_ += amount; }

    SixDeckShoe shoe_;
    SixDeckShoe::State start_;
    RoundBets askedBets_{};
    RoundBets bets_{};
    int64_t undealtReturn_ = 0;
    std::array<Hand, kAllHands> hands_{};
    std::array<int, kBoxes> splitCounts_{};
    std::array<bool, kBoxes> insured_{};
    std::array<int64_t, kBoxes * kSideBets> sideWinnings_{};
    int64_t sideReturns_ = 0;
    int64_t blackjackWinnings_ = 0;
    int64_t lastCharlieWinnings_ = 0;
    Phase phase_ = Phase::playing;
    RoundEnd end_ = RoundEnd::none;
    int current_ = -1;
    int insuranceBox_ = -1;
    bool firstInsuranceQuestion_ = false;
    Settlement settlement_;
    int64_t staked_ = 0;
    int64_t returned_ = 0;
    std::vector<Event> events_;
    std::string moves_;
};

struct Round::Saved {
    Round round;
    int64_t paid = 0;
};

/// Finishes a saved round as the next launch does (insurance declined, every open hand standing):
/// the coins it still returns and what it counts.
std::optional<shell::FinishedRound> finishSavedRound(std::span<const int32_t> words);

}  // namespace bj
