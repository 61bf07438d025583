/*
 * Times the free-coins offer and sets the rewards for watching a video. The clock turns the last
 * viewing into a wait, tick makes the offer ready when it ends, and tap requests one video at a
 * time.
 */
#include "let_it_ride/FreeCoins.h"

#include <cstdio>

namespace lir {

bool FreeCoinsClock::start(int64_t lastWatched, int64_t now) {
    if (lastWatched == 0) return true;
    availableAt_ = lastWatched + kPeriod;
    return secondsLeft(now) <= 0;
}

int64_t FreeCoinsClock::secondsLeft(int64_t now) {
    // Caps the wait at one period, so a device clock set back can't stretch it further.
    if (availableAt_ - now > kPeriod) availableAt_ = now + kPeriod;
    return availableAt_ - now;
}

void FreeCoinsOffer::start(int64_t lastWatched, int64_t now) {
    requested_ = false;
    const bool due = clock_.start(lastWatched, now);
    secondsLeft_ = due ? 0 : clock_.secondsLeft(now);
    if (due) ready_ = true;
}

bool FreeCoinsOffer::tick(int64_t now, bool videoOnItsWay) {
    secondsLeft_ = clock_.secondsLeft(now);
    if (secondsLeft_ >= 1) return false;
    secondsLeft_ = 0;
    // Lets the player ask again if no video is coming; otherwise the request stays and further
    // taps are ignored.
    if (!videoOnItsWay) requested_ = false;
    ready_ = true;
    return true;
}

FreeCoinsOffer::Tap FreeCoinsOffer::tap(bool blocked) {
    if (!armed_ || blocked || requested_) return Tap::ignored;
    if (secondsLeft_ >= 1) return Tap::refused;
    requested_ = true;
    return Tap::video;
}

std::string countdownText(int64_t seconds) {
    if (seconds < 0) seconds = 0;
    const int64_t hours = seconds / 3600;
    const int64_t minutes = (seconds - 3600 * hours) / 60;
    char text[64];
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(hours),
                  static_cast<long long>(minutes), static_cast<long long>(seconds % 60));
    return text;
}

VideoReward offeredVideoReward(bool downloadClicked) {
    return downloadClicked ? VideoReward{250, 25} : VideoReward{60, 5};
}

std::optional<VideoReward> unofferedVideoReward(int roll, int gamesSinceAd, bool chartboost) {
    // A roll of 7 after 9 games pays here, but with chartboost it takes 10 games.
    if (roll < 8 && gamesSinceAd > (chartboost ? 9 : 8)) return VideoReward{10, 1};
    return std::nullopt;
}

}  // namespace lir
