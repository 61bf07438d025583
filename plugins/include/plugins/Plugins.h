#pragma once
#include <cstddef>

#include "plugins/AdMob.h"
#include "plugins/Chartboost.h"
#include "plugins/Facebook.h"
#include "plugins/GameService.h"

namespace plugins {
/// Advances the video count-downs by dt, then delivers the call-backs queued before the current tick.
/// The director runs it at the end of every tick: each init() installs it, and so does every call that
/// queues.
void pump(double dt);
/// Resets every stand-in and forgets the queued call-backs (tests).
void resetAll();
/// Call-backs queued and not yet delivered.
std::size_t pendingCallbacks();
}  // namespace plugins
