#include "bonus/BonusRules.h"

#include <algorithm>
#include <array>

namespace bonus {

bool dayIsNew(CalendarDay now, int storedDay, int32_t storedStamp) {
    if (storedStamp > 0) return dateStamp(now) > storedStamp;
    return now.mday != storedDay;
}

int dailyCardRank(double v) {
    // Lower bounds of the bands from a five up; below the first a four.
    static constexpr std::array<double, 9> kBands{0.28, 0.40, 0.51, 0.67, 0.84, 0.93, 0.95, 0.97, 0.99};
    int rank = 4;
    for (double lower : kBands)
        if (v >= lower) ++rank;
    return rank;
}

int dailyCardSuit(double s) {
    if (s < 0.25) return 4;
    if (s < 0.5) return 1;
    if (s < 0.75) return 2;
    return 3;
}

DrawRange dailyDrawRange(bool offerClicked) {
    return offerClicked ? DrawRange{0.18, 0.91} : DrawRange{0.25, 1.0};
}

int64_t dailyBonusAmount(int rank, int multiple, bool offerClicked) {
    const int64_t amount = static_cast<int64_t>(countedValue(rank)) * multiple;
    return offerClicked ? 3 * amount : amount;
}

int dailyCoinsInFlight(int64_t payout) { return static_cast<int>(std::clamp<int64_t>(payout / 10, 1, 25)); }

std::string dailyBonusSumText(int rank, int multiple, bool offerClicked, int64_t amount) {
    return std::to_string(countedValue(rank)) + " x " + std::to_string(multiple) + " " +
           (offerClicked ? " x 3 (BONUS) = " : "= ") + std::to_string(amount);
}

bool downloadOfferSeason(CalendarDay now) { return !(now.month <= 3 && now.year < 2017); }

bool shareOffered(CalendarDay now, int lastShareDay, int32_t lastShareStamp, int totalShares) {
    if (!dayIsNew(now, lastShareDay, lastShareStamp)) return false;
    if (totalShares > kMaxShares - 1) return false;
    return now.month >= 6 || now.year >= 2017;
}

std::string shareCountText(const std::string& oncePerDay, int totalShares) {
    return oncePerDay + std::to_string(kMaxShares - totalShares) + "x";
}

}  // namespace bonus
