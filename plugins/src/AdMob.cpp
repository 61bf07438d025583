#include "plugins/AdMob.h"

#include <set>

#include "Queue.h"
#include "engine/Platform.h"

namespace plugins {
namespace {

constexpr double kDefaultVideoSeconds = 3.0;

struct Video {
    std::string name;
    unsigned id = 0;         // tells a queued call-back which video it belongs to
    bool presented = false;  // the count-down starts once will-present has been delivered
    double secondsLeft = 0;  // negative: stays until closeVideo()
};

struct AdMobState {
    AdMobListener* listener = nullptr;
    bool fill = true;
    double videoSeconds = kDefaultVideoSeconds;
    bool rewardOnClose = false;
    std::set<std::string> loaded;
    bool showing = false;
    Video video;
    unsigned nextVideoId = 1;
    std::string testDevices;
    std::vector<std::string> cached, shown, hidden;
};

AdMobState& st() {
    static AdMobState state;
    return state;
}

// Posts a call-back that reaches the listener registered when it is delivered.
void deliver(std::string what, std::function<void(AdMobListener&)> fn, bool now = false) {
    detail::post(
        [what = std::move(what), fn = std::move(fn)] {
            if (AdMobListener* l = st().listener)
                fn(*l);
            else
                detail::dropped("AdMob", what);
        },
        now);
}

void failToShow(const std::string& name, const std::string& message) {
    engine::log("plugins AdMob: show %s failed: %s", name.c_str(), message.c_str());
    deliver("adViewDidFailToReceiveAdWithError(" + name + ")",
            [name, message](AdMobListener& l) { l.adViewDidFailToReceiveAdWithError(name, message); });
}

// Ends the video on show; its closing call-backs follow (in this pump when `now`).
void finishVideo(bool now) {
    AdMobState& s = st();
    if (!s.showing) return;
    s.showing = false;
    const std::string name = s.video.name;
    engine::log("plugins AdMob: video %s closed", name.c_str());
    if (s.rewardOnClose)
        deliver("reward(" + name + ")",
                [name](AdMobListener& l) { l.reward(name, AdMob::kRewardCurrency, AdMob::kRewardAmount); }, now);
    deliver("adViewWillDismissScreen(" + name + ")", [name](AdMobListener& l) { l.adViewWillDismissScreen(name); },
            now);
    deliver("adViewDidDismissScreen(" + name + ")", [name](AdMobListener& l) { l.adViewDidDismissScreen(name); },
            now);
}

}  // namespace

void detail::adMobTick(double dt) {
    AdMobState& s = st();
    if (!s.showing || !s.video.presented || s.video.secondsLeft < 0) return;
    s.video.secondsLeft -= dt;
    // A little slack so that 180 ticks of 1/60 s close a 3 s video despite rounding.
    if (s.video.secondsLeft <= 1e-9) finishVideo(true);
}

void AdMob::init() {
    engine::log("plugins AdMob: init");
    detail::ensureHook();
}

void AdMob::setListener(AdMobListener* l) {
    st().listener = l;
    detail::ensureHook();
}

void AdMob::removeListener(AdMobListener* l) {
    if (st().listener == l) st().listener = nullptr;
}

AdMobListener* AdMob::getListener() { return st().listener; }

void AdMob::setTestDevices(const std::string& ids) { st().testDevices = ids; }

void AdMob::cache(const std::string& name) {
    AdMobState& s = st();
    s.cached.push_back(name);
    if (s.fill) {
        s.loaded.insert(name);
        engine::log("plugins AdMob: cache %s: loaded", name.c_str());
        deliver("adViewDidReceiveAd(" + name + ")", [name](AdMobListener& l) { l.adViewDidReceiveAd(name); });
    } else {
        engine::log("plugins AdMob: cache %s: no fill", name.c_str());
        deliver("adViewDidFailToReceiveAdWithError(" + name + ")",
                [name](AdMobListener& l) { l.adViewDidFailToReceiveAdWithError(name, "No fill"); });
    }
}

bool AdMob::isAvailable(const std::string& name) { return st().loaded.count(name) > 0; }

void AdMob::show(const std::string& name) {
    AdMobState& s = st();
    s.shown.push_back(name);
    if (s.showing) return failToShow(name, "Another ad is on screen");
    if (!s.loaded.erase(name)) return failToShow(name, "Ad not loaded");
    s.showing = true;
    s.video = Video{name, s.nextVideoId++, false, s.videoSeconds};
    engine::log("plugins AdMob: show %s", name.c_str());
    const unsigned id = s.video.id;
    detail::post([name, id] {
        AdMobState& s = st();
        if (s.showing && s.video.id == id) s.video.presented = true;
        if (AdMobListener* l = s.listener)
            l->adViewWillPresentScreen(name);
        else
            detail::dropped("AdMob", "adViewWillPresentScreen(" + name + ")");
    });
}

void AdMob::hide(const std::string& name) { st().hidden.push_back(name); }

void AdMob::setFillAvailable(bool available) { st().fill = available; }
void AdMob::setVideoSeconds(double seconds) { st().videoSeconds = seconds; }
void AdMob::setRewardOnClose(bool reward) { st().rewardOnClose = reward; }
void AdMob::closeVideo() { finishVideo(false); }

void AdMob::clickVideo() {
    AdMobState& s = st();
    if (!s.showing) return;
    const std::string name = s.video.name;
    deliver("adViewWillLeaveApplication(" + name + ")", [name](AdMobListener& l) { l.adViewWillLeaveApplication(name); });
}

bool AdMob::isShowing() { return st().showing; }

const std::string& AdMob::showingName() {
    static const std::string none;
    return st().showing ? st().video.name : none;
}

double AdMob::showingSecondsLeft() { return st().showing ? st().video.secondsLeft : 0.0; }

const std::vector<std::string>& AdMob::cachedRequests() { return st().cached; }
const std::vector<std::string>& AdMob::shownRequests() { return st().shown; }
const std::vector<std::string>& AdMob::hiddenRequests() { return st().hidden; }
const std::string& AdMob::testDevices() { return st().testDevices; }

void AdMob::reset() { st() = AdMobState{}; }

}  // namespace plugins
