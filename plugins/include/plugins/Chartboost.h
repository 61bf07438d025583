#pragma once
// Stand-in for the second ad network (locations). Same recording and answering as AdMob:
// cache(location) with fill makes isAvailable true at once and reports onChartboostCached at the
// next frame (without fill: onChartboostFailedToLoad with kErrorNoAdFound). show(location) of an
// available location uses it up; at the next frame the listener is asked onChartboostShouldDisplay
// (no listener counts as yes) and, when it agrees, onChartboostDisplay follows; after the video
// length (game time from that frame) come onChartboostReward (with setRewardOnClose),
// onChartboostDismiss and onChartboostClose. A refused display shows nothing and closes nothing.
// show() of an unavailable location, or while a video is on screen, reports onChartboostFailedToLoad.
#include <string>
#include <vector>

namespace plugins {

class ChartboostListener {
  public:
    virtual ~ChartboostListener() = default;
    virtual void onChartboostCached(const std::string& /*location*/) {}
    virtual bool onChartboostShouldDisplay(const std::string& /*location*/) { return true; }
    virtual void onChartboostDisplay(const std::string& /*location*/) {}
    virtual void onChartboostDismiss(const std::string& /*location*/) {}
    virtual void onChartboostClose(const std::string& /*location*/) {}
    virtual void onChartboostClick(const std::string& /*location*/) {}
    virtual void onChartboostReward(const std::string& /*location*/, int /*reward*/) {}
    virtual void onChartboostFailedToLoad(const std::string& /*location*/, int /*error*/) {}
    virtual void onChartboostFailToRecordClick(const std::string& /*location*/, int /*error*/) {}
    virtual void onChartboostConfirmation() {}
    virtual void onChartboostCompleteStore() {}
};

class Chartboost {
  public:
    static constexpr const char* kLocationDefault = "Default";
    static constexpr const char* kLocationLevelComplete = "Level Complete";

    static void init();
    static void setListener(ChartboostListener* l);
    static void removeListener(ChartboostListener* l);
    static ChartboostListener* getListener();
    static void cache(const std::string& location);
    static bool isAvailable(const std::string& location);
    /// Asks the listener whether to display, then display, and after the video length dismiss and close.
    static void show(const std::string& location);

    // --- control and record
    static void setFillAvailable(bool available);
    /// Seconds a displayed video stays before it closes by itself (default 3; negative: until closeVideo()).
    static void setVideoSeconds(double seconds);
    /// Whether a closed video also reports a reward (default false).
    static void setRewardOnClose(bool reward);
    /// Closes the video on show now (dismiss and close call-backs at the next frame).
    static void closeVideo();
    /// The player taps through the video on show: onChartboostClick at the next frame.
    static void clickVideo();
    static bool isShowing();
    static const std::string& showingName();
    static double showingSecondsLeft();
    static constexpr int kErrorNoAdFound = 6;
    static constexpr int kErrorBusy = 11;
    static constexpr int kRewardAmount = 1;
    static const std::vector<std::string>& cachedRequests();
    /// Every show(location) asked, whether or not a video could be shown.
    static const std::vector<std::string>& shownRequests();
    static void reset();
};

}  // namespace plugins
