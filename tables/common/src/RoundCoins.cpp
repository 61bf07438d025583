#include "table_kit/RoundCoins.h"

#include <algorithm>
#include <limits>

#include "shell/Coins.h"
#include "shell/GameManager.h"

namespace table_kit {

namespace {

int64_t saturatingAdd(int64_t a, int64_t b) {
    if (b > 0 && a > std::numeric_limits<int64_t>::max() - b) return std::numeric_limits<int64_t>::max();
    return a + b;
}

GameManager& gm() { return *GameManager::sharedGameManager(); }

// Undealt stakes sit in the pending credit without a save of their own: balance plus pending
// is unchanged by a stake or a refund, so whichever save comes next stores a consistent pair.
void addPending(int64_t amount) { gm().setPendingCredit(saturatingAdd(gm().getPendingCredit(), amount)); }

// Takes up to `amount` out of the pending credit and returns what it took. Less than asked means
// a launch already paid the rest (the process ended and came back), so it is not paid twice.
int64_t takePending(int64_t amount) {
    const int64_t taken = std::clamp<int64_t>(amount, 0, gm().getPendingCredit());
    gm().setPendingCredit(gm().getPendingCredit() - taken);
    return taken;
}

enum class Credit { Stake, Returns, Award };

// Credits what `takePending` gave (saturating) and returns the coins that reached the balance.
int64_t credit(int64_t amount, Credit kind) {
    if (amount <= 0) return 0;
    const int64_t before = gm().getNumberOfCoins();
    switch (kind) {
        case Credit::Stake: coins::returnStake(amount); break;
        case Credit::Returns: coins::payWin(amount); break;
        case Credit::Award: coins::award(amount); break;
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
    return coins::canTake(saturatingAdd(amount, reserve));
}

bool RoundCoins::placeStake(int64_t amount) {
    if (amount < 0 || !coins::takeStake(amount)) return false;
    undealt_ = saturatingAdd(undealt_, amount);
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
    inRound_ = saturatingAdd(inRound_, undealt_);
    undealt_ = 0;
    gm().saveUserDefaults();
}

bool RoundCoins::takeRoundStake(int64_t amount) {
    if (amount < 0 || !coins::takeStake(amount)) return false;
    inRound_ = saturatingAdd(inRound_, amount);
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
    held_ = saturatingAdd(held_, returns);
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
    award_ = saturatingAdd(award_, amount);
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

}  // namespace table_kit
