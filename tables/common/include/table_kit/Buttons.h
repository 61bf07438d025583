#pragma once
// The decision buttons a table puts at its bottom right (LET IT RIDE and PULL BACK, PLAY and FOLD),
// their art named by the language table, and what every betting area shows: its bet label, and the
// steps after a payout stack drops in.
#include <functional>
#include <string>
#include <vector>

#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Types.h"

namespace table_kit {

struct ButtonPair {
    engine::Menu* menu = nullptr;
    engine::MenuItem* first = nullptr;
    engine::MenuItem* second = nullptr;
};

/// Where the pair stands and what it carries; positions are fractions of the visible size.
struct ButtonPairStyle {
    int menuTag = 0;
    const char* firstKey = "LET_IT_RIDE";  ///< language keys of the art: key + "1" normal, key + "2" pressed
    const char* secondKey = "PULL";
    int firstTag = 1;
    int secondTag = 2;
    int menuZ = 100;
    int itemZ = 9;
    float scale = 0.8f;
    float hiddenY = -0.3f;  ///< below the screen
};

/// The decision pair, hidden below the screen and disabled: the first anchored at its bottom right at
/// 0.84 w, the second at its bottom left at 0.85 w; both call `onDecision`.
ButtonPair loadDecisionButtons(engine::Node* parent, engine::Size visible, const ButtonPairStyle& style,
                               engine::MenuItem::Callback onDecision);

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
