#include "screen_kit/RoundCoins.h"

#include <algorithm>
#include <limits>

#include "shell/Coins.h"
#include "shell/GameManager.h"

namespace screen_kit {

namespace {

GameManager& gm() { return *GameManager::sharedGameManager(); }

// Undealt stakes sit in the pending credit without a save of their own: balance plus pending
// is unchanged by a stake or a refund, so whichever save comes next stores a consistent pair. Less
// taken back than asked means a launch already paid the rest, so it is not paid twice.
using coins::addPending;
using coins::takePending;

enum class Credit { Stake, Returns, Award };

// Credits what `takePending` gave (saturating) and returns the coins that reached the balance.
int64_t credit(int64_t amount, Credit kind) {
    if (amount <= 0) return 0;
    const int64_t before = gm().getNumberOfCoins();
    switch (kind) {
        case Credit::Stake:
            coins::returnStake(amount);
            break;
        case Credit::Returns:
            coins::payWin(amount);
            break;
        case Credit::Award:
            coins::award(amount);
            break;
    }
    return gm().getNumberOfCoins() - before;
}

// Pays `amount` of the pending credit in one save. When it is all that is pending this is
// shell's releasePending; otherwise (an award still flying, undealt stakes) only that part moves.
int64_t releaseHeld(int64_t amount, Credit kind) {
    if (amount > 0 && amount == gm().getPendingCredit()) {
        const int64_t before = gm().getNumberOfCoins();
        coins::releasePending();
        return gm().getNumberOfCoins() - before;
    }
    const int64_t paid = credit(takePending(amount), kind);
    if (amount > 0) gm().saveUserDefaults();
    return paid;
}

}  // namespace

bool RoundCoins::canStake(int64_t amount, int64_t reserve) {
    if (amount < 0 || reserve < 0) return false;
    return coins::canTake(addSaturating64(amount, reserve));
}

bool RoundCoins::placeStake(int64_t amount) {
    if (amount < 0 || !coins::takeStake(amount)) return false;
    undealt_ = addSaturating64(undealt_, amount);
    addPending(amount);
    return true;
}

bool RoundCoins::refundStake(int64_t amount) {
    if (amount < 0 || amount > undealt_) return false;
    undealt_ -= amount;
    credit(takePending(amount), Credit::Stake);
    return true;
}

void RoundCoins::commitStakes() {
    takePending(undealt_);
    inRound_ = addSaturating64(inRound_, undealt_);
    undealt_ = 0;
    gm().saveUserDefaults();
}

bool RoundCoins::takeRoundStake(int64_t amount) {
    if (amount < 0 || !coins::takeStake(amount)) return false;
    inRound_ = addSaturating64(inRound_, amount);
    return true;
}

bool RoundCoins::returnRoundStake(int64_t amount) {
    if (amount < 0 || amount > inRound_) return false;
    coins::returnStake(amount);
    inRound_ -= amount;
    return true;
}

bool RoundCoins::holdReturns(int64_t returns) {
    if (returns < 0 || !coins::holdPending(returns)) return false;
    held_ = addSaturating64(held_, returns);
    inRound_ = 0;
    return true;
}

int64_t RoundCoins::creditRound() {
    const int64_t amount = held_;
    held_ = 0;
    return releaseHeld(amount, Credit::Returns);
}

bool RoundCoins::holdAward(int64_t amount) {
    if (amount < 0 || !coins::holdPending(amount)) return false;
    award_ = addSaturating64(award_, amount);
    return true;
}

int64_t RoundCoins::creditAward() {
    const int64_t amount = award_;
    award_ = 0;
    return releaseHeld(amount, Credit::Award);
}

void RoundCoins::leaveTable() {
    if (award_ > 0) gm().clearAverageBet();
    credit(takePending(undealt_), Credit::Stake);
    credit(takePending(held_), Credit::Returns);
    credit(takePending(award_), Credit::Award);
    undealt_ = held_ = award_ = inRound_ = 0;
    gm().saveUserDefaults();
}

}  // namespace screen_kit
