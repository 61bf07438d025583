/*
 * Simulates a video ad network whose listener has a say before a video displays. show takes the
 * screen at once and queues askToDisplay; on a yes the count-down starts, on a no the video goes
 * without closing call-backs. A displayed video ends by time-out in the tick function or by
 * closeVideo, both through finishVideo. One static object holds the placements, the listener and
 * the settings.
 */
#include "plugins/Chartboost.h"

#include "Queue.h"
#include "VideoAd.h"
#include "engine/Platform.h"

namespace plugins {
namespace {

using Ad = detail::VideoAd<ChartboostListener>;

Ad& ad() {
    static Ad state{"Chartboost"};
    return state;
}

void failToShow(const std::string& location, int error) {
    engine::log("plugins Chartboost: show %s failed (%d)", location.c_str(), error);
    ad().deliver("onChartboostFailedToLoad(" + location + ")",
                 [location, error](ChartboostListener& l) { l.onChartboostFailedToLoad(location, error); });
}

void finishVideo(bool now) {
    Ad& a = ad();
    // A second close before another show finds nothing on screen and queues nothing, so a video
    // reports its end once.
    if (!a.close()) return;
    const std::string location = a.video.name;
    if (a.rewardOnClose)
        a.deliver(
            "onChartboostReward(" + location + ")",
            [location](ChartboostListener& l) { l.onChartboostReward(location, Chartboost::kRewardAmount); },
            now);
    // After a time-out these are due in the pump that is running; closeVideo passes false, and
    // they wait for a later tick.
    a.deliver(
        "onChartboostDismiss(" + location + ")",
        [location](ChartboostListener& l) { l.onChartboostDismiss(location); }, now);
    a.deliver(
        "onChartboostClose(" + location + ")",
        [location](ChartboostListener& l) { l.onChartboostClose(location); }, now);
}

// The frame after show(): the listener decides whether the video displays.
void askToDisplay(const std::string& location, unsigned id) {
    Ad& a = ad();
    if (!a.isCurrent(id)) return;  // closed before it could display
    // Stays true when no listener is registered, so the video then displays unasked.
    bool display = true;
    // callNow runs the lambda before it returns, so it can write to a local by reference; the
    // queued call-backs need copies.
    a.callNow("onChartboostShouldDisplay(" + location + ")",
              [&](ChartboostListener& l) { display = l.onChartboostShouldDisplay(location); });
    // The listener may have closed the video, reset the stand-in or shown another one meanwhile.
    if (!a.isCurrent(id)) return;
    if (!display) {
        engine::log("plugins Chartboost: %s not displayed, the listener said no", location.c_str());
        // Clears the flag directly, because finishVideo would queue a dismissal, and a reward if
        // set, for a video that was not displayed. show has already used the placement up, so it
        // must be cached again before another try.
        a.showing = false;
        return;
    }
    // countDown returns false until this is set, so waiting for the listener's answer costs the
    // video no time.
    a.video.started = true;
    a.callNow("onChartboostDisplay(" + location + ")",
              [&location](ChartboostListener& l) { l.onChartboostDisplay(location); });
}

}  // namespace

void detail::chartboostTick(double dt) {
    if (ad().countDown(dt)) finishVideo(true);
}

void Chartboost::init() {
    engine::log("plugins Chartboost: init");
    detail::ensureHook();
}

void Chartboost::setListener(ChartboostListener* l) {
    ad().listener = l;
    detail::ensureHook();
}

void Chartboost::removeListener(ChartboostListener* l) {
    if (ad().listener == l) ad().listener = nullptr;
}

ChartboostListener* Chartboost::getListener() { return ad().listener; }

void Chartboost::cache(const std::string& location) {
    if (ad().cache(location))
        ad().deliver("onChartboostCached(" + location + ")",
                     [location](ChartboostListener& l) { l.onChartboostCached(location); });
    else
        ad().deliver("onChartboostFailedToLoad(" + location + ")", [location](ChartboostListener& l) {
            l.onChartboostFailedToLoad(location, Chartboost::kErrorNoAdFound);
        });
}

bool Chartboost::isAvailable(const std::string& location) { return ad().isAvailable(location); }

void Chartboost::show(const std::string& location) {
    switch (ad().show(location)) {
        case Ad::Show::Busy:
            return failToShow(location, kErrorBusy);
        case Ad::Show::NotLoaded:
            return failToShow(location, kErrorNoAdFound);
        case Ad::Show::Started:
            break;
    }
    const unsigned id = ad().video.id;
    // The id is fixed now because another video may be on screen when the event runs.
    detail::post([location, id] { askToDisplay(location, id); });
}

void Chartboost::setFillAvailable(bool available) { ad().fill = available; }
void Chartboost::setVideoSeconds(double seconds) { ad().videoSeconds = seconds; }
void Chartboost::setRewardOnClose(bool reward) { ad().rewardOnClose = reward; }
void Chartboost::closeVideo() { finishVideo(false); }

void Chartboost::clickVideo() {
    if (!ad().showing) return;
    const std::string location = ad().video.name;
    ad().deliver("onChartboostClick(" + location + ")",
                 [location](ChartboostListener& l) { l.onChartboostClick(location); });
}

// True from a successful show on, even before the listener has agreed to the display.
bool Chartboost::isShowing() { return ad().showing; }
const std::string& Chartboost::showingName() { return ad().showingName(); }
double Chartboost::showingSecondsLeft() { return ad().showingSecondsLeft(); }

const std::vector<std::string>& Chartboost::cachedRequests() { return ad().cached; }
const std::vector<std::string>& Chartboost::shownRequests() { return ad().shown; }

// Assigns into the same static object, whose address queued call-backs hold. The listener, the
// loaded placements and the request lists are lost with the old contents.
void Chartboost::reset() { ad() = Ad{"Chartboost"}; }

}  // namespace plugins
