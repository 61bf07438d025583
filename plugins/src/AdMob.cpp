/*
 * Answers ad requests from settings held in memory and reports to the registered listener through
 * queued call-backs. A placement is loaded by cache and used up by show, which queues the event
 * that starts the count-down. The video then ends by time-out in the tick function or by
 * closeVideo; both run through finishVideo, so the closing call-backs keep one order. Everything
 * here shares one static state.
 */
#include "plugins/AdMob.h"

#include "Queue.h"
#include "VideoAd.h"
#include "engine/Platform.h"

namespace plugins {
namespace {

struct AdMobState {
    detail::VideoAd<AdMobListener> ad{"AdMob"};
    std::string testDevices;
    std::vector<std::string> hidden;
};

AdMobState& st() {
    static AdMobState state;
    return state;
}

detail::VideoAd<AdMobListener>& ad() { return st().ad; }

void failToShow(const std::string& name, const std::string& message) {
    engine::log("plugins AdMob: show %s failed: %s", name.c_str(), message.c_str());
    ad().deliver("adViewDidFailToReceiveAdWithError(" + name + ")",
                 [name, message](AdMobListener& l) { l.adViewDidFailToReceiveAdWithError(name, message); });
}

// Ends the video on show; its closing call-backs follow (in this pump when `now`).
void finishVideo(bool now) {
    auto& a = ad();
    if (!a.close()) return;
    // close() leaves the name in place, but the next show overwrites the video, so the queued
    // call-backs carry their own copy.
    const std::string name = a.video.name;
    // Read at closing time, so the setting can still change while the video is on show. The reward
    // is queued ahead of both dismiss call-backs.
    if (a.rewardOnClose)
        a.deliver(
            "reward(" + name + ")",
            [name](AdMobListener& l) { l.reward(name, AdMob::kRewardCurrency, AdMob::kRewardAmount); }, now);
    a.deliver(
        "adViewWillDismissScreen(" + name + ")",
        [name](AdMobListener& l) { l.adViewWillDismissScreen(name); }, now);
    a.deliver(
        "adViewDidDismissScreen(" + name + ")", [name](AdMobListener& l) { l.adViewDidDismissScreen(name); },
        now);
}

}  // namespace

void detail::adMobTick(double dt) {
    // pump calls this before delivery, so the pump that starts a video takes nothing off it: with
    // 1 second and a dt of 0.25, the fourth pump after that one closes it.
    if (ad().countDown(dt)) finishVideo(true);
}

void AdMob::init() {
    engine::log("plugins AdMob: init");
    detail::ensureHook();
}

void AdMob::setListener(AdMobListener* l) {
    ad().listener = l;
    detail::ensureHook();
}

void AdMob::removeListener(AdMobListener* l) {
    // A late removal by a listener that has been replaced leaves the new one registered.
    if (ad().listener == l) ad().listener = nullptr;
}

AdMobListener* AdMob::getListener() { return ad().listener; }

void AdMob::setTestDevices(const std::string& ids) { st().testDevices = ids; }

void AdMob::cache(const std::string& name) {
    if (ad().cache(name))
        ad().deliver("adViewDidReceiveAd(" + name + ")",
                     [name](AdMobListener& l) { l.adViewDidReceiveAd(name); });
    else
        ad().deliver("adViewDidFailToReceiveAdWithError(" + name + ")",
                     [name](AdMobListener& l) { l.adViewDidFailToReceiveAdWithError(name, "No fill"); });
}

bool AdMob::isAvailable(const std::string& name) { return ad().isAvailable(name); }

void AdMob::show(const std::string& name) {
    // Busy is decided before the placement is taken, so a show refused for that reason leaves a
    // loaded placement available.
    switch (ad().show(name)) {
        case detail::VideoAd<AdMobListener>::Show::Busy:
            return failToShow(name, "Another ad is on screen");
        case detail::VideoAd<AdMobListener>::Show::NotLoaded:
            return failToShow(name, "Ad not loaded");
        case detail::VideoAd<AdMobListener>::Show::Started:
            break;
    }
    const unsigned id = ad().video.id;
    detail::post([name, id] {
        auto& a = ad();
        // The id keeps the event of a closed video from starting the count-down of a later one.
        // The present call-back goes out either way.
        if (a.isCurrent(id)) a.video.started = true;
        a.callNow("adViewWillPresentScreen(" + name + ")",
                  [&name](AdMobListener& l) { l.adViewWillPresentScreen(name); });
    });
}

void AdMob::hide(const std::string& name) { st().hidden.push_back(name); }

void AdMob::setFillAvailable(bool available) { ad().fill = available; }
// Copied into a video when it is shown, so a change leaves the current count-down alone. A
// negative value keeps the video up until closeVideo.
void AdMob::setVideoSeconds(double seconds) { ad().videoSeconds = seconds; }
void AdMob::setRewardOnClose(bool reward) { ad().rewardOnClose = reward; }
void AdMob::closeVideo() { finishVideo(false); }

void AdMob::clickVideo() {
    if (!ad().showing) return;
    const std::string name = ad().video.name;
    ad().deliver("adViewWillLeaveApplication(" + name + ")",
                 [name](AdMobListener& l) { l.adViewWillLeaveApplication(name); });
}

bool AdMob::isShowing() { return ad().showing; }
const std::string& AdMob::showingName() { return ad().showingName(); }
double AdMob::showingSecondsLeft() { return ad().showingSecondsLeft(); }

const std::vector<std::string>& AdMob::cachedRequests() { return ad().cached; }
const std::vector<std::string>& AdMob::shownRequests() { return ad().shown; }
const std::vector<std::string>& AdMob::hiddenRequests() { return st().hidden; }
const std::string& AdMob::testDevices() { return st().testDevices; }

// Drops the listener and the settings too, but not the queue: call-backs still waiting find no
// listener unless one is registered before delivery.
void AdMob::reset() { st() = AdMobState{}; }

}  // namespace plugins
