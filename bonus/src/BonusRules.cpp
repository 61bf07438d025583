/*
 * Plain rules for the bonus screens: which day counts as new, what card a random number draws,
 * what it pays, and when a reward or offer is due. No function here keeps state; callers pass in
 * the day, the random number and the stored counts, and store the outcome themselves. A stored
 * date is trusted only after isCalendarDate accepts it.
 */
#include "bonus/BonusRules.h"

#include <algorithm>
#include <array>

namespace bonus {

bool isCalendarDate(int32_t stamp) {
    if (stamp <= 0) return false;
    // The stamp packs the date as decimal digits: 20160229 gives 2016, 2 and 29, valid in a leap
    // year.
    const int year = stamp / 10000, month = stamp / 100 % 100, day = stamp % 100;
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
    static constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= kDays[static_cast<std::size_t>(month - 1)] + (month == 2 && leap ? 1 : 0);
}

bool dayIsNew(CalendarDay now, int storedDay, int32_t storedStamp) {
    // Strictly later, so a clock set back brings no new day. Without a valid stamp only the day of
    // the month is compared.
    if (isCalendarDate(storedStamp)) return dateStamp(now) > storedStamp;
    return now.mday != storedDay;
}

int dailyCardRank(double v) {
    // Lower bounds of the bands from a five up; below the first a four.
    static constexpr std::array<double, 9> kBands{0.28, 0.40, 0.51, 0.67, 0.84, 0.93, 0.95, 0.97, 0.99};
    // Each bound reached adds one: 0.70 passes four and gives 8, 0.99 passes nine and gives 13.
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

// A payout of 5 still flies 1 coin, 45 flies 4, and 1000 stops at 25.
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
