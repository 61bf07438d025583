#pragma once
// The video-ad call-backs a bonus screen does not act on: each writes one debug line of the screen's
// prefix and its own name. A screen overrides the ones it acts on.
#include <string>

#include "plugins/AdMob.h"

namespace bonus {

class LoggedAdMobListener : public plugins::AdMobListener {
  public:
    /// `prefix` starts every line, as in "QMLOG StoreSceneon ".
    explicit LoggedAdMobListener(const char* prefix) : prefix_(prefix) {}

    void adViewDidReceiveAd(const std::string& name) override;
    void adViewDidFailToReceiveAdWithError(const std::string& name, const std::string& message) override;
    void adViewWillPresentScreen(const std::string& name) override;
    void adViewDidDismissScreen(const std::string& name) override;
    void adViewWillDismissScreen(const std::string& name) override;
    void adViewWillLeaveApplication(const std::string& name) override;

  protected:
    /// Writes the line of call-back `name`.
    void logAdCallback(const char* name) const;

  private:
    const char* prefix_;
};

}  // namespace bonus
