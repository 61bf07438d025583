#pragma once
// Stand-in for the first ad network (video placements). Records requests; tests and the desktop
// host decide availability and when a shown video closes.
#include <string>
#include <vector>

namespace plugins {

class AdMobListener {
public:
    virtual ~AdMobListener() = default;
    virtual void adViewDidReceiveAd(const std::string& /*name*/) {}
    virtual void adViewDidFailToReceiveAdWithError(const std::string& /*name*/, const std::string& /*message*/) {}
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
    /// Seconds a shown video stays on screen before it closes by itself (default 3; negative: until closeVideo()).
    static void setVideoSeconds(double seconds);
    /// Whether a closed video also reports a reward (default false).
    static void setRewardOnClose(bool reward);
    /// Closes the video on show now (dismiss call-backs at the next frame).
    static void closeVideo();
    static bool isShowing();
    static const std::string& showingName();
    static double showingSecondsLeft();
    static const std::vector<std::string>& cachedRequests();
    static const std::vector<std::string>& shownRequests();
    static const std::string& testDevices();
    static void reset();
};

}  // namespace plugins
