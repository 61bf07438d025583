#pragma once
// A table's example script through the scripted headless host, in process: the app it launches puts
// the table on screen with the test's scene list.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "desktop/ScriptHost.h"
#include "engine/Engine.h"
#include "shell/GameManager.h"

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

}  // namespace tabletest
