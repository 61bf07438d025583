#include "Queue.h"

#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

#include "engine/Director.h"
#include "engine/Platform.h"
#include "plugins/Plugins.h"

namespace plugins::detail {
namespace {

struct Event {
    std::function<void()> run;
    uint64_t frame;  // tick during which it was posted
    bool now;
};

struct QueueState {
    std::deque<Event> events;
    uint64_t generation = 0;  // bumped by clearQueue so a reset inside a call-back stops the batch
    bool inPump = false;
};

QueueState& q() {
    static QueueState state;
    return state;
}

uint64_t currentFrame() { return engine::Director::instance().getTickCount(); }

}  // namespace

void post(std::function<void()> run, bool now) {
    q().events.push_back({std::move(run), currentFrame(), now});
    ensureHook();
}

void ensureHook() {
    // Replacing the hook while the director runs it would destroy the running function.
    if (!q().inPump) engine::Director::instance().setTickHook("plugins", &plugins::pump);
}

void dropped(const char* plugin, const std::string& what) {
    engine::log("plugins %s: %s dropped, no listener", plugin, what.c_str());
}

void clearQueue() {
    q().events.clear();
    ++q().generation;
}

std::size_t pending() { return q().events.size(); }

// Runs the events that are due: everything posted before the current tick. An event posted during
// this tick (its frame equals the current one) waits for the next pump; a tick counter that went
// back (the director was reset) makes older events due as well.
void deliverDue() {
    QueueState& s = q();
    const uint64_t frame = currentFrame();
    std::vector<Event> due;
    std::deque<Event> later;
    for (Event& e : s.events) {
        if (e.now || e.frame != frame)
            due.push_back(std::move(e));
        else
            later.push_back(std::move(e));
    }
    s.events = std::move(later);
    const uint64_t generation = s.generation;
    for (Event& e : due) {
        if (s.generation != generation) break;
        e.run();
    }
}

void setInPump(bool in) { q().inPump = in; }

}  // namespace plugins::detail
