#pragma once
// Balance label, bet-label pop, the count-up of an award and the award's bookkeeping helpers.
#include <cstdint>
#include <string>

#include "engine/Label.h"
#include "engine/Node.h"

namespace screen_kit {

// ---- balance text
/// The balance text: "," before every group of three digits from 1,000 up; plain digits below
/// (negative amounts included). Shell's formatThousands.
std::string balanceText(int64_t amount);
/// "$" followed by plain digits: the bet and win labels on the areas.
std::string dollarText(int64_t amount);

/// Scales of a balance label for large balances; below 100,000 the scale is left as it is.
struct BalanceScales {
    float sixDigits = 0.9f;    ///< balance above 99,999
    float sevenDigits = 0.8f;  ///< balance above 999,999
};
/// Applies the scale rule for `balance` (a label once shrunk keeps its size).
void applyBalanceScale(engine::Label* label, int64_t balance, const BalanceScales& scales);
/// Writes `shown` as balance text and applies the scale rule judged on `balance`. Null is ignored.
void showBalance(engine::Label* label, int64_t shown, int64_t balance, const BalanceScales& scales);

// ---- label pops
/// A label flash: scale 1, shown, opacity 255, then together a back-out eased scale to `scale`
/// over `scaleSeconds` and a fade-out over `fadeSeconds`.
struct LabelPop {
    float scale = 1.5f;
    double scaleSeconds = 0.9;
    double fadeSeconds = 1.2;
};
/// Sets the text and runs the pop; a pop still running on the label is stopped first. Null is ignored.
void popLabel(engine::Label* label, const std::string& text, const LabelPop& pop);
/// A bet label's pop: "$" and the bet in plain digits, the pop, and the betting sound.
void popBetLabel(engine::Label* label, int64_t bet, const LabelPop& pop);
/// "sound/chips1.mp3" (sound switch permitting).
void playBettingSound();
/// "sound/chips2.mp3" (sound switch permitting).
void playWinningChipsSound();

// ---- the tenth-game award
inline constexpr int gamesPerFreeCoins = 10;
/// True at the end of a round when the games played are a positive multiple of gamesPerFreeCoins.
bool freeCoinsDue(int gamesPlayed);
/// The award for an average bet per hand: the average when 5 or more, else 10.
int64_t freeCoinsAmountFor(int64_t averageBetPerHand);
/// Coins flying for an average bet: average / 10, at least 1 and at most 25.
int coinsInFlightFor(int64_t averageBetPerHand);

// ---- count-up
/// Seconds between two ticks of a balance count-up.
inline constexpr float kCountUpInterval = 0.07f;
/// How a tick advances, with R the part of the award not yet counted:
/// Thousands: +1000 if R > 1999, then +100 if R > 100, then +10 if R > 10 or else +1 if R > 0
///            (up to 1,110 a tick);
/// Tens:      +10 if R > 10, then +1 if R > 0 (up to 11 a tick, a slow count for small awards);
/// EveryPlace: +1000 if R > 1000, then +100 if R > 100, +10 if R > 10, +1 if R > 0, R recomputed
///            before each test (up to 1,111 a tick).
/// For very large awards the first step grows to about R / 20, so a count-up ends in seconds.
enum class CountUpRule { Thousands, Tens, EveryPlace };
struct CountUpTick {
    int64_t added = 0;      ///< add to the shown value and to the counted part
    bool finished = false;  ///< nothing was left: show "+ N" and stop the schedule
};
/// One tick for an award of `award` coins of which `counted` are counted already.
CountUpTick countUpTick(CountUpRule rule, int64_t award, int64_t counted);

/// The "+ N" label after a count-up: text "+ " and the balance text of `amount`, opacity 255, shown
/// just under the panel's lower edge at x = panel x + 0.95 x panel width x panel x-scale and drawn at
/// kFloatingAwardZ; together an ease-out (rate 2) move in 1.5 s down by 0.6 panel heights and a 2.5 s
/// fade-out; then a 0.1 s move back to the same x at panel y - 0.5 x panel height, where it hides
/// again at its own z. Null label or panel is ignored.
void floatAwardLabel(engine::Label* label, engine::Node* balancePanel, int64_t amount);
/// The award label's z while it floats: in front of everything a table lays out.
inline constexpr int kFloatingAwardZ = 40000;

}  // namespace screen_kit
