#include "plugins/Chartboost.h"

#include <set>

#include "Queue.h"
#include "engine/Platform.h"

namespace plugins {
namespace {

constexpr double kDefaultVideoSeconds = 3.0;

struct Video {
    std::string location;
    unsigned id = 0;
    bool displayed = false;  // the count-down starts once the listener let it display
    double secondsLeft = 0;  // negative: stays until closeVideo()
};

struct ChartboostState {
    ChartboostListener* listener = nullptr;
    bool fill = true;
    double videoSeconds = kDefaultVideoSeconds;
    bool rewardOnClose = false;
    std::set<std::string> loaded;
    bool showing = false;
    Video video;
    unsigned nextVideoId = 1;
    std::vector<std::string> cached, shown;
};

ChartboostState& st() {
    static ChartboostState state;
    return state;
}

void deliver(std::string what, std::function<void(ChartboostListener&)> fn, bool now = false) {
    detail::post(
        [what = std::move(what), fn = std::move(fn)] {
            if (ChartboostListener* l = st().listener)
                fn(*l);
            else
                detail::dropped("Chartboost", what);
        },
        now);
}

void failToShow(const std::string& location, int error) {
    engine::log("plugins Chartboost: show %s failed (%d)", location.c_str(), error);
    deliver("onChartboostFailedToLoad(" + location + ")",
            [location, error](ChartboostListener& l) { l.onChartboostFailedToLoad(location, error); });
}

void finishVideo(bool now) {
    ChartboostState& s = st();
    if (!s.showing) return;
    s.showing = false;
    const std::string location = s.video.location;
    engine::log("plugins Chartboost: video %s closed", location.c_str());
    if (s.rewardOnClose)
        deliver("onChartboostReward(" + location + ")",
                [location](ChartboostListener& l) { l.onChartboostReward(location, Chartboost::kRewardAmount); }, now);
    deliver("onChartboostDismiss(" + location + ")",
            [location](ChartboostListener& l) { l.onChartboostDismiss(location); }, now);
    deliver("onChartboostClose(" + location + ")", [location](ChartboostListener& l) { l.onChartboostClose(location); },
            now);
}

// The frame after show(): the listener decides whether the video displays.
void askToDisplay(const std::string& location, unsigned id) {
    ChartboostState& s = st();
    if (!s.showing || s.video.id != id) return;  // closed before it could display
    bool display = true;
    if (ChartboostListener* l = s.listener)
        display = l->onChartboostShouldDisplay(location);
    else
        detail::dropped("Chartboost", "onChartboostShouldDisplay(" + location + ")");
    // The listener may have closed the video, reset the stand-in or shown another one meanwhile.
    if (!s.showing || s.video.id != id) return;
    if (!display) {
        engine::log("plugins Chartboost: %s not displayed, the listener said no", location.c_str());
        s.showing = false;
        return;
    }
    s.video.displayed = true;
    if (ChartboostListener* l = s.listener)
        l->onChartboostDisplay(location);
    else
        detail::dropped("Chartboost", "onChartboostDisplay(" + location + ")");
}

}  // namespace

void detail::chartboostTick(double dt) {
    ChartboostState& s = st();
    if (!s.showing || !s.video.displayed || s.video.secondsLeft < 0) return;
    s.video.secondsLeft -= dt;
    if (s.video.secondsLeft <= 1e-9) finishVideo(true);
}

void Chartboost::init() {
    engine::log("plugins Chartboost: init");
    detail::ensureHook();
}

void Chartboost::setListener(ChartboostListener* l) {
    st().listener = l;
    detail::ensureHook();
}

void Chartboost::removeListener(ChartboostListener* l) {
    if (st().listener == l) st().listener = nullptr;
}

ChartboostListener* Chartboost::getListener() { return st().listener; }

void Chartboost::cache(const std::string& location) {
    ChartboostState& s = st();
    s.cached.push_back(location);
    if (s.fill) {
        s.loaded.insert(location);
        engine::log("plugins Chartboost: cache %s: loaded", location.c_str());
        deliver("onChartboostCached(" + location + ")",
                [location](ChartboostListener& l) { l.onChartboostCached(location); });
    } else {
        engine::log("plugins Chartboost: cache %s: no fill", location.c_str());
        deliver("onChartboostFailedToLoad(" + location + ")", [location](ChartboostListener& l) {
            l.onChartboostFailedToLoad(location, Chartboost::kErrorNoAdFound);
        });
    }
}

bool Chartboost::isAvailable(const std::string& location) { return st().loaded.count(location) > 0; }

void Chartboost::show(const std::string& location) {
    ChartboostState& s = st();
    s.shown.push_back(location);
    if (s.showing) return failToShow(location, kErrorBusy);
    if (!s.loaded.erase(location)) return failToShow(location, kErrorNoAdFound);
    s.showing = true;
    s.video = Video{location, s.nextVideoId++, false, s.videoSeconds};
    engine::log("plugins Chartboost: show %s", location.c_str());
    const unsigned id = s.video.id;
    detail::post([location, id] { askToDisplay(location, id); });
}

void Chartboost::setFillAvailable(bool available) { st().fill = available; }
void Chartboost::setVideoSeconds(double seconds) { st().videoSeconds = seconds; }
void Chartboost::setRewardOnClose(bool reward) { st().rewardOnClose = reward; }
void Chartboost::closeVideo() { finishVideo(false); }

void Chartboost::clickVideo() {
    ChartboostState& s = st();
    if (!s.showing) return;
    const std::string location = s.video.location;
    deliver("onChartboostClick(" + location + ")", [location](ChartboostListener& l) { l.onChartboostClick(location); });
}

bool Chartboost::isShowing() { return st().showing; }

const std::string& Chartboost::showingName() {
    static const std::string none;
    return st().showing ? st().video.location : none;
}

double Chartboost::showingSecondsLeft() { return st().showing ? st().video.secondsLeft : 0.0; }

const std::vector<std::string>& Chartboost::cachedRequests() { return st().cached; }
const std::vector<std::string>& Chartboost::shownRequests() { return st().shown; }

void Chartboost::reset() { st() = ChartboostState{}; }

}  // namespace plugins
