#pragma once
// A player at the launched app for the benchmarks: taps by tag path or by frame name as the scripted
// host's `tap` and `tapframe` do, and the tables' rounds told as the taps a player makes.
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "desktop/ScriptHost.h"
#include "engine/Engine.h"

namespace bench {

/// A memory figure of this process in KiB from /proc/self/status ("VmRSS:" resident now, "VmHWM:" its
/// peak); -1 when there is none.
inline long statusKiB(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0) return std::stol(line.substr(field.size()));
    return -1;
}

/// The node at a tag path in the running scene, or nullptr.
inline engine::Node* nodeAt(const std::string& path) {
    std::string error;
    return desktop::ScriptHost::findByTagPath(path, error);
}

/// Taps the centre of a node as a finger would; false when there is none.
inline bool tapNode(const engine::Node* n) {
    if (!n) return false;
    float x = 0, y = 0;
    desktop::ScriptHost::worldCentre(n, x, y);
    engine::Director::instance().tap({x, y});
    return true;
}
inline bool tap(const std::string& path) { return tapNode(nodeAt(path)); }
inline bool tapFrame(const std::string& name) { return tapNode(desktop::ScriptHost::findByFrameName(name)); }

/// Whether the button at the path is on screen and takes a tap.
inline bool isOpen(const std::string& path) {
    const auto* item = dynamic_cast<const engine::MenuItem*>(nodeAt(path));
    return item && item->isEnabled() && item->isVisibleInTree();
}

/// Runs frames until `done` holds or `seconds` of game time have passed; whether it held.
inline bool runUntil(const std::function<bool()>& done, double seconds) {
    auto& d = engine::Director::instance();
    const double dt = d.getAnimationInterval();
    for (double t = 0; t < seconds; t += dt) {
        if (done()) return true;
        d.tick(dt);
    }
    return done();
}

/// A table's round as a player taps it. Every tap is a tag path, or "frame:NAME" for a frame name.
struct TableRound {
    const char* name;
    int scene;
    /// Taps that close the first-visit instructions (each made while its target is there).
    std::vector<std::string> instructions;
    /// A bet on every area of every hand.
    std::vector<std::string> bets;
    std::string deal;
    std::string rebet;
    /// The round's decisions in the order the table asks for them.
    std::vector<std::string> decisions;
    /// At tables whose REBET only places the bets again: the DEAL that follows it.
    std::string dealAfterRebet = {};
    /// Offers the round may make between its decisions (insurance), each answered when it shows.
    std::vector<std::string> answers = {};
};

inline bool play(const std::string& step) {
    if (step.rfind("frame:", 0) == 0) return tapFrame(step.substr(6));
    return tap(step);
}

/// Every table.
inline const std::vector<TableRound>& tableRounds() {
    static const std::vector<TableRound> rounds = {
        {"LetItRide3",
         9,
         {"7010/1", "7010/1"},
         {"7001/100", "7002/1005", "7001/103", "7001/104", "7002/1005",  //
          "7001/200", "7002/1005", "7001/203", "7001/204", "7002/1005",  //
          "7001/300", "7002/1005", "7001/303", "7001/304", "7002/1005"},
         "7003/4",
         "7003/30",
         // Each hand answers twice, hand by hand.
         {"7004/1", "7004/1", "7004/1", "7004/1", "7004/1", "7004/1"}},
        {"LetItRide1",
         7,
         {"9010/1", "9010/1"},
         {"9001/3", "9004/1005", "9001/1"},
         "9003/4",
         "9003/94",
         {"9002/1", "9002/1"}},
        {"ThreeCardPoker",
         11,
         {"9010/1", "9010/1"},
         {"9002/100", "9001/1005", "9002/103", "9001/1005", "9002/104", "9001/1005",  //
          "9002/200", "9001/1005", "9002/203", "9001/1005", "9002/204", "9001/1005",  //
          "9002/300", "9001/1005", "9002/303", "9001/1005", "9002/304", "9001/1005"},
         "9003/4",
         "9003/30",
         {"9004/1", "9004/1", "9004/1"}},
        {"FourCardPoker",
         12,
         {"9010/1", "9010/1"},
         {"9002/100", "9001/1005", "9002/103", "9001/1005", "9002/104", "9001/1005",  //
          "9002/200", "9001/1005", "9002/203", "9001/1005", "9002/204", "9001/1005",  //
          "9002/300", "9001/1005", "9002/303", "9001/1005", "9002/304", "9001/1005"},
         "9003/4",
         "9003/30",
         {"9004/3", "9004/3", "9004/3"}},
        {"AsianStud",
         15,
         {"15010/1", "15010/1"},
         {"15002/100", "15001/1005", "15002/103", "15001/1005",  //
          "15002/200", "15001/1005", "15002/203", "15001/1005",  //
          "15002/300", "15001/1005", "15002/303", "15001/1005"},
         "15003/4",
         "15003/30",
         {"15004/1", "15004/1", "15004/1"}},
        {"RedDog", 13, {"9010/1", "9010/1"}, {"9001/1025"}, "9003/1", "9003/6", {"9003/3"}, "9003/1"},
        {"Blackjack",
         14,
         {"9013/1", "9013/1", "9013/1"},
         {"9002/1001", "9001/1025", "9003/1004", "9001/1005", "9002/1002", "9001/1025", "9003/1007",
          "9001/1005", "9002/1003", "9001/1025", "9003/1010", "9001/1005"},
         "9005/1008",
         "9005/1010",
         {"9004/1005", "9004/1005", "9004/1005"},
         "9005/1008",
         {"9006/1012"}},
    };
    return rounds;
}

}  // namespace bench
