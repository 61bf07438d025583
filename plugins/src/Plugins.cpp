#include "plugins/Plugins.h"

#include "Queue.h"

namespace plugins {

void pump(double dt) {
    detail::setInPump(true);
    // Time-outs first, so a video closing this tick reports in this tick; then what is due.
    detail::adMobTick(dt);
    detail::chartboostTick(dt);
    detail::deliverDue();
    detail::setInPump(false);
}

void resetAll() {
    detail::clearQueue();
    GameService::reset();
    AdMob::reset();
    Chartboost::reset();
    Facebook::reset();
}

std::size_t pendingCallbacks() { return detail::pending(); }

}  // namespace plugins
