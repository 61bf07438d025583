/*
 * Moves coins in and out of the balance and tracks a separate pending amount, owed but not yet
 * credited; GameManager holds both. Credits saturate at the 32-bit maximum. Here only holdPending
 * and releasePending save, so after the other calls saving is left to the caller.
 */
#include "shell/Coins.h"

#include <algorithm>

#include "engine/Platform.h"
#include "shell/GameManager.h"

namespace coins {
namespace {

GameManager& gm() { return *GameManager::sharedGameManager(); }

bool credit(int64_t amount, const char* what) {
    if (amount < 0) {
        engine::log("QMLOG Coins - %s of %lld refused", what, static_cast<long long>(amount));
        return false;
    }
    gm().setNumberOfCoins(addSaturating(gm().getNumberOfCoins(), amount));
    return true;
}

}  // namespace

bool canTake(int64_t amount) { return amount >= 0 && amount <= gm().getNumberOfCoins(); }

bool takeStake(int64_t amount) {
    if (!canTake(amount)) return false;
    // canTake has bounded the amount by the balance, so the result is 0 or more and fits an int.
    gm().setNumberOfCoins(static_cast<int>(gm().getNumberOfCoins() - amount));
    return true;
}

bool returnStake(int64_t amount) { return credit(amount, "returnStake"); }
bool payWin(int64_t amount) { return credit(amount, "payWin"); }
bool award(int64_t amount) { return credit(amount, "award"); }

bool holdPending(int64_t amount) {
    if (amount < 0) {
        engine::log("QMLOG Coins - holdPending of %lld refused", static_cast<long long>(amount));
        return false;
    }
    addPending(amount);
    gm().saveUserDefaults();
    return true;
}

bool addPending(int64_t amount) {
    if (amount < 0) return false;
    // Capped far above any balance so the store's double keeps it exactly; the credit saturates anyway.
    constexpr int64_t kCap = int64_t{1} << 52;
    gm().setPendingCredit(std::min(addSaturating64(gm().getPendingCredit(), amount), kCap));
    return true;
}

int64_t takePending(int64_t amount) {
    // Asking for 50 with 30 pending takes 30; a negative amount takes 0.
    const int64_t taken = std::clamp<int64_t>(amount, 0, gm().getPendingCredit());
    gm().setPendingCredit(gm().getPendingCredit() - taken);
    return taken;
}

int64_t releasePending() {
    const int64_t owed = gm().getPendingCredit();
    if (owed == 0) return 0;
    // Clearing and crediting both precede the one save, so it cannot store the new balance with
    // the amount still owed, which the next launch would pay again.
    gm().setPendingCredit(0);
    credit(owed, "releasePending");
    gm().saveUserDefaults();
    return owed;
}

int64_t pending() { return gm().getPendingCredit(); }

}  // namespace coins
