/*
 * Answers the ad view callbacks by writing one log line for each, so a screen can listen for ads
 * without handling them itself. Each callback hands its own name to logAdCallback() and ignores
 * its string arguments.
 */
#include "bonus/LoggedAdListener.h"

#include "engine/Platform.h"

namespace bonus {

// No separator is added between the two parts, so prefix_ must bring its own.
void LoggedAdMobListener::logAdCallback(const char* name) const { engine::log("%s%s", prefix_, name); }

void LoggedAdMobListener::adViewDidReceiveAd(const std::string&) { logAdCallback("adViewDidReceiveAd"); }
void LoggedAdMobListener::adViewDidFailToReceiveAdWithError(const std::string&, const std::string&) {
    logAdCallback("adViewDidFailToReceiveAdWithError");
}
void LoggedAdMobListener::adViewWillPresentScreen(const std::string&) {
    logAdCallback("adViewWillPresentScreen");
}
void LoggedAdMobListener::adViewDidDismissScreen(const std::string&) {
    logAdCallback("adViewDidDismissScreen");
}
void LoggedAdMobListener::adViewWillDismissScreen(const std::string&) {
    logAdCallback("adViewWillDismissScreen");
}
void LoggedAdMobListener::adViewWillLeaveApplication(const std::string&) {
    logAdCallback("adViewWillLeaveApplication");
}

}  // namespace bonus
