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

/// What stands behind the free-coins button: the wait, whether the coins are due, whether the player
/// has asked for their video, and whether the button answers yet.
class FreeCoinsOffer {
  public:
    /// What a tap on the button does.
    enum class Tap { ignored, refused, video };

    /// The wait starts again from the last video watched (0: never), due at once when it is over;
    /// a standing request is dropped.
    void start(int64_t lastWatched, int64_t now);
    /// The due coins were paid: none are due again until the next wait has run out.
    void collected() { ready_ = false; }
    /// One tick of the countdown: true once the coins are due. A request stays while
    /// `videoOnItsWay`, so the award of a video already asked for is not lost.
    bool tick(int64_t now, bool videoOnItsWay);
    /// The button answers from now on.
    void arm() { armed_ = true; }
    /// A tap: nothing until the button answers, while `blocked` or while a request stands; refused
    /// while time is left; else the video is asked for.
    Tap tap(bool blocked);
    /// The request ended (a video closed or could not be shown, or its award landed).
    void dropRequest() { requested_ = false; }

    /// Whether a video closing now is the one the due coins were asked for.
    bool isOfferedVideo() const { return ready_ && requested_; }
    int64_t secondsLeft() const { return secondsLeft_; }
    bool ready() const { return ready_; }
    bool requested() const { return requested_; }

  private:
    FreeCoinsClock clock_;
    int64_t secondsLeft_ = FreeCoinsClock::kPeriod;
    bool ready_ = false;
    bool requested_ = false;
    bool armed_ = false;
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
