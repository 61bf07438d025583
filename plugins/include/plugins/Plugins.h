#pragma once
#include "plugins/AdMob.h"
#include "plugins/Chartboost.h"
#include "plugins/Facebook.h"
#include "plugins/GameService.h"

namespace plugins {
/// Delivers the call-backs that are due (the director runs it once per tick once any plug-in is initialized).
void pump(double dt);
/// Resets every stand-in (tests).
void resetAll();
}  // namespace plugins
