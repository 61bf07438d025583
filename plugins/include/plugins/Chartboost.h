#pragma once
// Stand-in for the second ad network (locations). Same recording and answering as AdMob.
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
    static void setVideoSeconds(double seconds);
    static void closeVideo();
    static bool isShowing();
    static const std::vector<std::string>& cachedRequests();
    static const std::vector<std::string>& shownRequests();
    static void reset();
};

}  // namespace plugins
