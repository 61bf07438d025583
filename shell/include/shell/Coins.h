#pragma once
// The one checked path for coins. Tables and bonus screens move coins only through these, never
// with setNumberOfCoins directly. Amounts are 64-bit; a credit saturates into the 32-bit balance,
// a request that is negative or larger than the balance is refused and changes nothing.
// None of these saves, except holdPending and releasePending (see below): callers save where
// their flow says so.
//
// Pending credit. A table settles a round when the cards are known, but credits stakes and wins
// at its end-of-round reset, after the animations. So that a settled round is paid even when the
// app ends in between:
//   1. when the rules settle, the table calls holdPending(stakes + winnings): the amount is added
//      to the pending credit and saved at once (key "PENDING_CREDIT");
//   2. at the end-of-round reset it calls releasePending(): the pending credit goes to the balance
//      and is cleared, in one save;
//   3. if the app ended between the two, the next launch's load credits it and clears it.
#include <cstdint>

namespace coins {

/// True when `amount` (0 or more) can be taken from the balance: the check a chip button or
/// REBET asks to decide whether it is enabled.
bool canTake(int64_t amount);
/// Takes a stake from the balance; false (nothing changes) when canTake(amount) is false.
bool takeStake(int64_t amount);
/// Gives back a stake (a cleared bet, a push). False for a negative amount.
bool returnStake(int64_t amount);
/// Credits a win. False for a negative amount.
bool payWin(int64_t amount);
/// Credits a free reward (daily bonus, social rewards, tenth-game award). False for a negative amount.
bool award(int64_t amount);

/// Adds a settled amount to the pending credit and saves at once. False for a negative amount.
bool holdPending(int64_t amount);
/// Credits the pending credit to the balance, clears it and saves, once. Returns the amount credited.
int64_t releasePending();
/// The pending credit not yet released.
int64_t pending();
/// Adds to the pending credit without a save: stakes placed before the deal, whose save comes with
/// the next one (balance plus pending is unchanged by them). False for a negative amount.
bool addPending(int64_t amount);
/// Takes up to `amount` out of the pending credit without a save and returns what it took (less
/// when a launch already paid the rest).
int64_t takePending(int64_t amount);

}  // namespace coins
