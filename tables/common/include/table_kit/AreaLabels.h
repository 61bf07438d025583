#pragma once
// What every betting area shows: its bet label, and the steps after a payout stack drops in; and the
// timed steps of a settlement.
#include <functional>
#include <string>
#include <vector>

#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Types.h"

namespace table_kit {

/// Seconds from a payout stack's drop to its win label and sound, and to its collection.
inline constexpr float kPayoutLabelDelay = 0.29f;
inline constexpr float kPayoutCollectDelay = 0.42f;
/// Schedules on `scheduler` what follows a payout stack's drop: `onLabel` and the winning-chips
/// sound, then `onCollect`; `key` keeps the schedules of different spots apart.
void afterPayoutDrop(engine::Node* scheduler, const std::string& key, std::function<void()> onLabel,
                     std::function<void()> onCollect);

/// An area's bet label: "$5" in black, hidden, at (-0.2, 1.1) of the area's size, `size` points.
engine::Label* addBetLabel(engine::Node* area, float size, int tag, int z = 5000);

/// A sequence of timed steps: for each, `pausesBefore` pauses of `pause` seconds, its call, then its
/// `pausesAfter` pauses (a settlement's pay steps, with the delays the rules gave them).
template <class Step, class Play>
std::vector<engine::ActionPtr> pausedSteps(const std::vector<Step>& steps, double pause, Play play) {
    std::vector<engine::ActionPtr> out;
    for (const Step& step : steps) {
        for (int i = 0; i < step.delaysBefore; ++i) out.push_back(engine::delayTime(pause));
        out.push_back(engine::callFunc([play, step] { play(step); }));
        for (int i = 0; i < step.delaysAfter; ++i) out.push_back(engine::delayTime(pause));
    }
    return out;
}

}  // namespace table_kit
