#pragma once
// Stand-in for the first ad network (video placements). Records requests; tests and the desktop
// host decide availability and when a shown video closes.
//
// Every call-back is queued and delivered at a later frame by plugins::pump, to the listener that is
// registered when it is delivered (none: dropped with a log line). Answers are decided at the call:
// cache(name) with fill available makes isAvailable(name) true at once and reports
// adViewDidReceiveAd at the next frame (without fill: adViewDidFailToReceiveAdWithError, and the
// placement stays unavailable). A placement that has been cached stays available until it is shown;
// setFillAvailable(false) does not take back what was already loaded. show(name) of an available
// placement uses it up: adViewWillPresentScreen at the next frame, then after the video length (game
// time counted from that frame) reward (with setRewardOnClose), adViewWillDismissScreen and
// adViewDidDismissScreen. show() of an unavailable placement, or while a video is on screen, reports
// adViewDidFailToReceiveAdWithError instead.
#include <string>
#include <vector>

namespace plugins {

class AdMobListener {
  public:
    virtual ~AdMobListener() = default;
    virtual void adViewDidReceiveAd(const std::string& /*name*/) {}
    virtual void adViewDidFailToReceiveAdWithError(const std::string& /*name*/,
                                                   const std::string& /*message*/) {}
    virtual void adViewWillPresentScreen(const std::string& /*name*/) {}
    virtual void adViewDidDismissScreen(const std::string& /*name*/) {}
    virtual void adViewWillDismissScreen(const std::string& /*name*/) {}
    virtual void adViewWillLeaveApplication(const std::string& /*name*/) {}
    virtual void reward(const std::string& /*name*/, const std::string& /*currency*/, double /*amount*/) {}
};

class AdMob {
  public:
    static void init();
    static void setListener(AdMobListener* l);
    /// Clears the registration if `l` is still the listener.
    static void removeListener(AdMobListener* l);
    static AdMobListener* getListener();
    static void setTestDevices(const std::string& ids);
    static void cache(const std::string& name);
    static bool isAvailable(const std::string& name);
    /// Shows a placement: will-present at the next frame, then dismissal after the video length.
    static void show(const std::string& name);
    static void hide(const std::string& name);

    // --- control and record (tests, desktop host)
    /// Whether cached placements become available (default true).
    static void setFillAvailable(bool available);
    /// Seconds a shown video stays on screen before it closes by itself (default 3; negative: until
    /// closeVideo()).
    static void setVideoSeconds(double seconds);
    /// Whether a closed video also reports a reward (default false).
    static void setRewardOnClose(bool reward);
    /// Closes the video on show now (dismiss call-backs at the next frame).
    static void closeVideo();
    /// The player taps through the video on show: adViewWillLeaveApplication at the next frame.
    static void clickVideo();
    static bool isShowing();
    static const std::string& showingName();
    static double showingSecondsLeft();
    static const std::vector<std::string>& cachedRequests();
    /// Every show(name) asked, whether or not a video could be shown.
    static const std::vector<std::string>& shownRequests();
    static const std::vector<std::string>& hiddenRequests();
    /// Currency and amount of the reward call-back.
    static constexpr const char* kRewardCurrency = "coins";
    static constexpr double kRewardAmount = 1.0;
    static const std::string& testDevices();
    static void reset();
};

}  // namespace plugins
