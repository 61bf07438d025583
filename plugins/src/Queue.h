#pragma once
// The one queue every stand-in posts its call-backs to. Delivery happens in plugins::pump, which the
// director runs at the end of each tick, so a call-back never runs inside the call that caused it.
#include <functional>
#include <string>

namespace plugins::detail {

/// Queues `run` for the next frame. `run` looks the listener up itself when it is delivered.
/// With `now`, the event is due in the pump that is running (used for time-outs counted in pump).
void post(std::function<void()> run, bool now = false);

/// Makes sure the director runs pump at the end of every tick (not while pump itself is running).
void ensureHook();

/// Logs that a call-back found no listener and was dropped.
void dropped(const char* plugin, const std::string& what);

/// Forgets every queued event (tests).
void clearQueue();

/// Number of events waiting.
std::size_t pending();

/// Runs the due events (pump calls it).
void deliverDue();
void setInPump(bool in);

/// Video count-downs of the ad stand-ins, advanced by pump before delivery.
void adMobTick(double dt);
void chartboostTick(double dt);

}  // namespace plugins::detail
