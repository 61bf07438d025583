// The headless host's script reader over a one-button app. The folder steps are checked but point
// nowhere, so an input cannot make folders on the machine.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "FuzzSupport.h"
#include "desktop/ScriptHost.h"
#include "plugins/Plugins.h"

namespace {

// A minimal app whose button leaves a saved trace: each activation adds one to TAPS, so a script's
// taps reach the settings store through the menu.
class OneButtonApp : public engine::Application {
  public:
    bool applicationDidFinishLaunching() override {
        auto* scene = engine::Scene::create();
        auto* menu = engine::Menu::create();
        auto* item = engine::ImageMenuItem::create("button.png", "button.png", [](engine::MenuItem*) {
            engine::Settings::instance().setInt("TAPS", engine::Settings::instance().getInt("TAPS") + 1);
            engine::Settings::instance().save();
        });
        // The resource root was just emptied, so button.png may not load; with a null item the
        // menu stays empty and the scene still runs.
        if (item) menu->addChild(item, 0, 10);
        scene->addChild(menu, 0, 5);
        engine::Director::instance().runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override { engine::Director::instance().stopAnimation(); }
    void applicationWillEnterForeground() override { engine::Director::instance().startAnimation(); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto& dir = fuzzsupport::freshFolder("script");
    engine::Director::instance().reset();
    plugins::resetAll();
    engine::Files::instance().setResourceRoot(dir.string());
    engine::Files::instance().setWritablePath(dir.string());
    engine::Settings::instance().open((dir / "UserSettings.json").string());
    OneButtonApp app;
    std::ostringstream out, err;
    desktop::ScriptHost host(app, desktop::HostOptions{}, out, err);
    for (const char* step : {"datadir", "resources"}) {
        // Without an argument a step fails with its usage text, such as "usage: datadir PATH";
        // with one it succeeds and the path is ignored.
        host.registerStep(
            step,
            [](desktop::ScriptHost&, const desktop::ScriptHost::Step& s, std::string& e) {
                if (!s.rest.empty()) return true;
                e = "usage: " + s.name + " PATH";
                return false;
            },
            desktop::ScriptHost::Kind::Setup);
    }
    // The explicit size keeps embedded zero bytes in the script and needs no terminator after the
    // input.
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    (void)host.run(in, "fuzz");
    engine::Director::instance().reset();
    engine::AutoreleasePool::instance().drain();
    // freshFolder fixes the clock only on its first call, so a time changed during this run would
    // otherwise carry into the next input.
    engine::Clock::setFixed(1700000000);
    return 0;
}
