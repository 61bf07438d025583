#pragma once
// The placements of a video ad network stand-in: what is loaded, the one video on screen and its
// count-down, the requests recorded, and delivery to the listener registered at delivery time.
// Each network maps these steps to its own call-backs and log texts.
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Queue.h"
#include "engine/Platform.h"

namespace plugins::detail {

template <class Listener>
class VideoAd {
  public:
    enum class Show { Started, Busy, NotLoaded };

    struct Video {
        std::string name;
        unsigned id = 0;         // tells a queued call-back which video it belongs to
        bool started = false;    // the count-down starts once the video is on screen
        double secondsLeft = 0;  // negative: stays until it is closed
    };

    explicit VideoAd(const char* network) : network_(network) {}

    /// Posts a call-back that reaches the listener registered when it is delivered.
    /// With `now`, it is due in the pump that is running.
    void deliver(std::string what, std::function<void(Listener&)> fn, bool now = false) {
        // The stand-ins are process-wide statics, so `this` outlives the queue.
        post(
            [this, what = std::move(what), fn = std::move(fn)] {
                if (Listener* l = listener)
                    fn(*l);
                else
                    dropped(network_, what);
            },
            now);
    }

    /// Calls the listener now, or logs that `what` found none.
    void callNow(const std::string& what, const std::function<void(Listener&)>& fn) {
        if (Listener* l = listener)
            fn(*l);
        else
            dropped(network_, what);
    }

    /// Records the request; with fill the placement is loaded and true comes back.
    bool cache(const std::string& name) {
        cached.push_back(name);
        if (fill) {
            loaded.insert(name);
            engine::log("plugins %s: cache %s: loaded", network_, name.c_str());
            return true;
        }
        engine::log("plugins %s: cache %s: no fill", network_, name.c_str());
        return false;
    }

    bool isAvailable(const std::string& name) const { return loaded.count(name) > 0; }

    /// Records the request and puts a loaded placement on screen, using it up.
    Show show(const std::string& name) {
        shown.push_back(name);
        if (showing) return Show::Busy;
        if (!loaded.erase(name)) return Show::NotLoaded;
        showing = true;
        video = Video{name, nextVideoId++, false, videoSeconds};
        engine::log("plugins %s: show %s", network_, name.c_str());
        return Show::Started;
    }

    /// Whether video `id` is still the one on screen.
    bool isCurrent(unsigned id) const { return showing && video.id == id; }

    /// Counts a started video down; true when it has run out and should close.
    bool countDown(double dt) {
        if (!showing || !video.started || video.secondsLeft < 0) return false;
        video.secondsLeft -= dt;
        // A little slack so that 180 ticks of 1/60 s close a 3 s video despite rounding.
        return video.secondsLeft <= 1e-9;
    }

    /// Takes the video off screen; false when none was on show.
    bool close() {
        if (!showing) return false;
        showing = false;
        engine::log("plugins %s: video %s closed", network_, video.name.c_str());
        return true;
    }

    const std::string& showingName() const {
        static const std::string none;
        return showing ? video.name : none;
    }
    double showingSecondsLeft() const { return showing ? video.secondsLeft : 0.0; }

    Listener* listener = nullptr;
    bool fill = true;
    double videoSeconds = 3.0;
    bool rewardOnClose = false;
    std::set<std::string> loaded;
    bool showing = false;
    Video video;
    unsigned nextVideoId = 1;
    std::vector<std::string> cached, shown;

  private:
    const char* network_;
};

}  // namespace plugins::detail
