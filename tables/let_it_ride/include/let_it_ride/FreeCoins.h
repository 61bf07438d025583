#pragma once
// The one-hand table's free-coins video as a value: one video every four hours from the last one
// watched, the wait the button counts down, and what a closed video pays. Engine-free.
#include <cstdint>
#include <optional>
#include <string>

namespace lir {

class FreeCoinsClock {
  public:
    /// Seconds between two free-coins videos.
    static constexpr int64_t kPeriod = 14400;

    /// Starts from the last watched video (0: never): true when the coins may be collected now.
    bool start(int64_t lastWatched, int64_t now);
    /// The wait at `now`, 0 or less once the coins are due; a clock set back never makes it longer
    /// than one period.
    int64_t secondsLeft(int64_t now);

  private:
    int64_t availableAt_ = 0;
};

/// "4:00:00" for 14,400 s: hours unpadded, minutes and seconds two digits; a negative wait is 0.
std::string countdownText(int64_t seconds);

/// What a closed video pays, and how many coins fly to the balance meanwhile.
struct VideoReward {
    int coins = 0;
    int flights = 1;
    constexpr bool operator==(const VideoReward&) const = default;
};
/// The video asked for while the offer was due: 60 coins, or 250 once the download offer was followed.
VideoReward offeredVideoReward(bool downloadClicked);
/// Any other video pays 10 on a roll (0..10) below 8 once more games than 9 (a Chartboost video) or 8
/// (an AdMob one) passed since the last ad; else nothing.
std::optional<VideoReward> unofferedVideoReward(int roll, int gamesSinceAd, bool chartboost);

}  // namespace lir
