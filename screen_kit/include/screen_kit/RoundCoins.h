#pragma once
// The coins of one table visit, moved only through shell's coins:: operations, with the
// pending credit that keeps a settled round, undealt stakes and an award in flight safe when
// the app ends before the screen credits them.
//
// Life of a round:
//   placeStake / refundStake  chips, toggles and REBET before the deal (undealt stakes)
//   commitStakes              DEAL: the undealt stakes now belong to the round (saves)
//   takeRoundStake / returnRoundStake   PLAY, raises, PULL BACK during the round
//   holdReturns               the rules settled: stakes back + wins saved as pending credit
//   creditRound               end-of-round reset: the held returns reach the balance (saves)
//   holdAward / creditAward   the tenth-game award from its decision to its last coin
//   leaveTable                back / coins button: undealt stakes back, held credit paid (saves)
//
// Undealt stakes, held returns and an award in flight are all counted in GameManager's pending
// credit, which the next launch pays, so none of them is lost when the process dies; the stored
// balance plus the stored pending credit is the same at every save. A table that is destroyed
// without leaveTable() loses nothing either: what it held is paid at the next launch.
#include <cstdint>

namespace screen_kit {

class RoundCoins {
  public:
    RoundCoins() = default;
    RoundCoins(const RoundCoins&) = delete;
    RoundCoins& operator=(const RoundCoins&) = delete;

    /// True when `amount` and then `reserve` more could be taken from the balance (both 0 or more).
    /// The question chip buttons and REBET ask; the reserve keeps the Plays still to come affordable.
    static bool canStake(int64_t amount, int64_t reserve = 0);

    /// Takes a stake placed before the deal. False (nothing changes) when the balance cannot cover it.
    bool placeStake(int64_t amount);
    /// Gives back an undealt stake (a refund tap, a bet that will not be dealt). False when
    /// `amount` is negative or more than the undealt stakes.
    bool refundStake(int64_t amount);
    /// DEAL: the undealt stakes become the round's stakes; saves the settings.
    void commitStakes();
    /// A stake taken after the deal (PLAY, a raise). False (nothing changes) when not covered.
    bool takeRoundStake(int64_t amount);
    /// A round stake given back before settlement (PULL BACK). False when negative or more than staked.
    bool returnRoundStake(int64_t amount);

    /// The rules settled (part of) the round: `returns` (stakes back plus wins, 0 or more) is added to
    /// the pending credit and saved at once. The round's stakes are then spent. May be called per hand.
    bool holdReturns(int64_t returns);
    /// End-of-round reset: credits the held returns (saturating) and saves. Returns the coins credited.
    int64_t creditRound();

    /// The award was decided: held as pending credit (saved) until its coins land.
    bool holdAward(int64_t amount);
    /// The award's last coin landed: credits it (saturating) and saves. Returns the coins credited.
    int64_t creditAward();

    /// Leaving the table: undealt stakes back, held returns and an award in flight credited (the
    /// award also clears the running average bet, as its landing would), saved. Stakes of a round
    /// dealt but not settled stay spent.
    void leaveTable();

    int64_t undealtStakes() const { return undealt_; }
    /// Stakes of the dealt round not yet settled.
    int64_t roundStakes() const { return inRound_; }
    int64_t heldReturns() const { return held_; }
    int64_t awardInFlight() const { return award_; }

  private:
    int64_t undealt_ = 0;
    int64_t inRound_ = 0;
    int64_t held_ = 0;
    int64_t award_ = 0;
};

}  // namespace screen_kit
