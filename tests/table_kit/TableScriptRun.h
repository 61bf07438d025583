#pragma once
// A table's example script through the scripted headless host, in process: the app it launches puts
// the table on screen with the test's scene list; and what a round played by such a script printed.
#include <gtest/gtest.h>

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
ScriptOutput runTableScript(GameManager::SceneFactory scenes, const char* script) {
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

/// Runs a script that plays a round as runTableScript does; what it printed goes to `out`. The
/// table it left on screen, back to betting, or nullptr (the test has failed).
template <class Table>
Table* tableAfterRoundScript(GameManager::SceneFactory scenes, const char* script, std::string& out) {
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
