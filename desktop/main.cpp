// The desktop app: a window through the SDL2 backend, or `--headless --script FILE` for a scripted run.
#include <charconv>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "desktop/ScriptHost.h"
#include "engine/Engine.h"
#include "shell/GameManager.h"
#include "table_kit/TableScreen.h"
#ifdef HT_HAVE_WINDOW
#include "desktop/WindowBackend.h"
#endif

namespace {

constexpr const char* kUsage =
    "usage: desktop [--size WxH] [--data-dir PATH] [--resources PATH] [--language CODE] [--seed N] "
    "[--quiet]\n"
    "               [window options]\n"
    "       desktop --headless --script FILE|- [same options]\n"
    "The data folder defaults to $HT_DATA_DIR, then to the user's data folder.\n";

// The generated resources of this build, else the source tree's assets.
std::string defaultResources() {
    std::error_code ec;
#ifdef HT_DEFAULT_RESOURCES
    if (std::filesystem::is_directory(HT_DEFAULT_RESOURCES, ec)) return HT_DEFAULT_RESOURCES;
#endif
#ifdef HT_SOURCE_ASSETS
    if (std::filesystem::is_directory(HT_SOURCE_ASSETS, ec)) return HT_SOURCE_ASSETS;
#endif
    return "";
}

int usageError(const std::string& message) {
    std::cerr << "desktop: " << message << "\n" << kUsage;
    return 2;
}

// `scene N`: switches screens as the app's own scene switch does, for screens no menu leads to
// (the splash and the one-hand table).
void registerSceneStep(desktop::ScriptHost& host) {
    host.registerStep("scene",
                      [](desktop::ScriptHost&, const desktop::ScriptHost::Step& step, std::string& error) {
                          int n = -1;
                          if (step.args.size() == 1) {
                              const std::string& a = step.args[0];
                              const auto [end, ec] = std::from_chars(a.data(), a.data() + a.size(), n);
                              if (ec != std::errc() || end != a.data() + a.size()) n = -1;
                          }
                          if (n < 0) {
                              error = "scene takes one scene number";
                              return false;
                          }
                          GameManager::sharedGameManager()->runScene(n);
                          return true;
                      });
}

// `state`: one JSON line saying where the app stands, so a script can wait for a phase instead of
// polling for buttons: the scene number, the table's round phase (null off a table), the balance and
// the coins settled but not yet credited.
void registerStateStep(desktop::ScriptHost& host) {
    host.registerStep("state",
                      [](desktop::ScriptHost& h, const desktop::ScriptHost::Step& step, std::string& error) {
                          if (!step.args.empty()) {
                              error = "state takes no argument";
                              return false;
                          }
                          const engine::Scene* scene = engine::Director::instance().getRunningScene();
                          const table_kit::TableScreen* table = nullptr;
                          if (scene)
                              for (engine::Node* child : scene->getChildren())
                                  if ((table = dynamic_cast<const table_kit::TableScreen*>(child))) break;
                          const GameManager* gm = GameManager::sharedGameManager();
                          h.out() << "{\"scene\": " << (scene ? scene->getTag() : -1) << ", \"phase\": ";
                          if (table)
                              h.out() << '"' << table_kit::roundPhaseName(table->phase()) << '"';
                          else
                              h.out() << "null";
                          h.out() << ", \"balance\": " << gm->getNumberOfCoins()
                                  << ", \"pending\": " << gm->getPendingCredit() << "}\n";
                          return true;
                      });
}

int runHeadless(engine::Application& app, const desktop::CommandLine& cl) {
    desktop::ScriptHost host(app, cl.options, std::cout, std::cerr);
    registerSceneStep(host);
    registerStateStep(host);
#ifdef HT_HAVE_WINDOW
    desktop::registerScreenshotStep(host);
    desktop::registerLayoutStep(host);
#endif
    const int rc = host.runFile(cl.script);
    // The app quits: what waits for the end of a frame is written, then the scenes go before the
    // app object, as they would when the engine shuts down.
    engine::Settings::instance().shutdown();
    engine::Director::instance().reset();
    return rc;
}

int runWindowed(engine::Application& app, const desktop::CommandLine& cl) {
#ifdef HT_HAVE_WINDOW
    desktop::WindowOptions wo;
    wo.width = cl.options.width;
    wo.height = cl.options.height;
    std::vector<std::string> rest;
    std::string error;
    if (!desktop::parseWindowArgs(cl.rest, wo, rest, error)) return usageError(error);
    if (!rest.empty()) return usageError("unknown argument \"" + rest.front() + "\"");
    if (!desktop::applyOptions(cl.options, error)) {
        std::cerr << "desktop: " << error << "\n";
        return 1;
    }
    const int rc = desktop::runWindow(app, wo);
    engine::Settings::instance().shutdown();
    engine::Director::instance().reset();
    return rc;
#else
    (void)app;
    (void)cl;
    std::cerr
        << "desktop: this build has no window backend (SDL2 was not found or HT_DESKTOP_WINDOW is off).\n"
           "Run it headless: desktop --headless --script FILE\n";
    return 1;
#endif
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    for (const std::string& a : args) {
        if (a == "--help" || a == "-h") {
            std::cout << kUsage;
            return 0;
        }
    }
    desktop::CommandLine cl;
    std::string error;
    if (!desktop::parseCommandLine(args, cl, error)) return usageError(error);
    if (cl.options.resources.empty()) cl.options.resources = defaultResources();

    if (cl.headless) {
        if (cl.script.empty()) return usageError("--headless needs --script FILE (or - for stdin)");
        if (!cl.rest.empty()) return usageError("unknown argument \"" + cl.rest.front() + "\"");
    } else if (!cl.script.empty()) {
        return usageError("--script runs only with --headless");
    }

    AppDelegate app;
    return cl.headless ? runHeadless(app, cl) : runWindowed(app, cl);
}
