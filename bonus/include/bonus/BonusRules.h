#pragma once
// The rules of the free rewards, apart from any screen: the day gate of the daily bonus and the share
// reward, the card of the daily bonus and its pay, the share offer and its count. Engine-free, so
// GameManager and the tests use them without a scene.
#include <cstdint>
#include <string>

namespace bonus {

/// A local calendar day.
struct CalendarDay {
    int year = 0;
    int month = 0;  ///< 1..12
    int mday = 0;   ///< 1..31
};

/// The day as one number, yyyymmdd, so later days compare greater.
constexpr int32_t dateStamp(CalendarDay d) { return d.year * 10000 + d.month * 100 + d.mday; }

/// Whether a stamp is a day of the calendar (years 1 to 9999); 0 and damaged stamps are not.
bool isCalendarDate(int32_t stamp);

/// The day gate of a once-a-day reward taken on `storedDay` (day of the month, 0: never) and
/// `storedStamp` (its dateStamp, 0 when only the day of the month was kept). With the whole date a
/// reward is due on any later day (the same day of another month included), and not while the clock
/// stands on that day or before it; with the day of the month alone, on any other day of the month.
/// A stamp that is no calendar date counts as absent.
bool dayIsNew(CalendarDay now, int storedDay, int32_t storedStamp);

// ---- daily bonus
/// The rank of the daily card for a draw v: 4 below 0.28, then 5, 6, 7, 8, 9, 10, jack, queen and king
/// at 0.28, 0.40, 0.51, 0.67, 0.84, 0.93, 0.95, 0.97 and 0.99 (each band holds its lower bound).
int dailyCardRank(double v);
/// The suit for a draw s in [0, 1): clubs (4) below 0.25, hearts (1), spades (2), diamonds (3) from 0.75.
int dailyCardSuit(double s);
/// Where the rank draw comes from: [0.25, 1.0) normally, [0.18, 0.91) after the ad's link was followed
/// (a four to a nine then, paid three times).
struct DrawRange {
    double lo, hi;
};
DrawRange dailyDrawRange(bool offerClicked);
/// The card's counted value: its rank, ten for a ten, jack, queen and king.
constexpr int countedValue(int rank) { return rank > 10 ? 10 : rank; }
/// The bonus: the counted value times the multiple, three times that after the followed link.
int64_t dailyBonusAmount(int rank, int multiple, bool offerClicked);
/// Coins credited when the flight ends: the amount when above 4, else 10.
constexpr int64_t dailyPayout(int64_t amount) { return amount > 4 ? amount : 10; }
/// Coins in the air for a payout: a tenth of it, at least 1 and at most 25.
int dailyCoinsInFlight(int64_t payout);
/// The sum under the card: "7 x 10 = 70", or "6 x 10  x 3 (BONUS) = 180" after the followed link.
std::string dailyBonusSumText(int rank, int multiple, bool offerClicked, int64_t amount);
/// Whether the download-bonus offer may be considered on this day: never in the first three months
/// of a year before 2017.
bool downloadOfferSeason(CalendarDay now);

// ---- share reward
inline constexpr int kMaxShares = 10;
inline constexpr int64_t kShareReward = 88;
inline constexpr int64_t kLikeReward = 50;
/// Whether the share row is offered: a new day for the share gate, fewer than ten shares paid, and a
/// month from June to December, or any month from 2017 on.
bool shareOffered(CalendarDay now, int lastShareDay, int32_t lastShareStamp, int totalShares);
/// The count text: the "ONCE_PER_DAY" text, the shares left, then "x" ("... 7x" after three shares).
std::string shareCountText(const std::string& oncePerDay, int totalShares);

}  // namespace bonus
