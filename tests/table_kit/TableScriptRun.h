#pragma once
// A table's example script (tests/<table>/round.script) through the scripted headless host, in
// process: the app it launches puts the table on screen with the test's scene list, so the script's
// steps from the table on are played and the table they leave can be read.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TableTestSupport.h"
#include "desktop/ScriptHost.h"
#include "engine/Engine.h"
#include "shell/GameManager.h"
#include "shell/NumberFormat.h"
#include "shell/PlayingCard.h"
#include "table_kit/TableScreen.h"

namespace tabletest {

/// What a script printed.
struct ScriptOutput {
    int status = -1;
    std::string out, err;
};

/// Runs `script` with an app whose launch shows `Table` and hands GameManager `scenes`.
template <class Table>
ScriptOutput runTableScript(GameManager::SceneFactory scenes, const std::string& script) {
    struct TableApp : engine::Application {
        GameManager::SceneFactory scenes = nullptr;
        bool applicationDidFinishLaunching() override {
            GameManager::sharedGameManager()->setSceneFactory(scenes);
            engine::Director::instance().runWithScene(Table::createScene());
            return true;
        }
    } app;
    app.scenes = scenes;
    std::ostringstream out, err;
    desktop::HostOptions options;
    options.quiet = true;
    desktop::ScriptHost host(app, options, out, err);
    std::istringstream in(script);
    ScriptOutput result;
    result.status = host.run(in, "round.script");
    result.out = out.str();
    result.err = err.str();
    return result;
}

/// The steps of the example script in `folder` (below tests/) from the table on: `launch`, then every
/// line after the tap on the chooser's tile `tile` (the table's scene number) but `state`. Empty, and
/// the test fails, when the file or that tap is missing.
inline std::string tableStepsOf(const std::string& folder, int tile) {
    std::ifstream in(std::string(HT_SOURCE_DIR) + "/tests/" + folder + "/round.script");
    EXPECT_TRUE(in.good()) << folder << "/round.script";
    const std::string tileTap = "tap " + std::to_string(tile);
    std::string line, steps;
    bool atTable = false;
    const auto tapsTile = [&](const std::string& tap) {
        return line.rfind(tap, 0) == 0 && (line.size() == tap.size() || line[tap.size()] == ' ');
    };
    while (std::getline(in, line)) {
        if (atTable) {
            // `state` is the desktop executable's own step; it only prints where the round stands.
            if (line.rfind("state", 0) != 0) steps += line + "\n";
        } else if (tapsTile(tileTap) || tapsTile("tapinview " + std::to_string(tile))) {
            atTable = true;
        }
    }
    EXPECT_TRUE(atTable) << "no " << tileTap << " in " << folder << "/round.script";
    return atTable ? "launch\n" + steps : std::string();
}

/// Runs a script that plays a round as runTableScript does; what it printed goes to `out`. The
/// table it left on screen, back to betting, or nullptr (the test has failed).
template <class Table>
Table* tableAfterRoundScript(GameManager::SceneFactory scenes, const std::string& script, std::string& out) {
    const ScriptOutput run = runTableScript<Table>(scenes, script);
    out = run.out;
    EXPECT_EQ(run.status, 0) << run.err;
    if (run.status != 0) return nullptr;
    Table* table = runningLayer<Table>();
    EXPECT_NE(table, nullptr) << "the table is gone";
    if (table) {
        EXPECT_FALSE(table->isRoundInProgress());
    }
    return table;
}

/// What a round script must have printed: the face of every card in `cards`, the balance label and
/// the stored balance, both at `balance`.
inline void expectRoundPrinted(const std::string& text, const std::vector<PlayingCard>& cards,
                               int64_t balance) {
    for (const auto& card : cards) EXPECT_NE(text.find(card.image), std::string::npos) << card.image;
    EXPECT_NE(text.find("\"" + formatThousands(balance) + "\""), std::string::npos) << "the balance label";
    EXPECT_NE(text.find("\"NUMBER_OF_COINS\":" + std::to_string(balance)), std::string::npos) << text;
}

}  // namespace tabletest
