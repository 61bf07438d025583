#pragma once
// A headless table in a temp folder: settings, placeholder resources made from the asset list,
// a fixed seed and clock, the scene list the table needs (9 and the screens it leaves to).
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>

#include "engine/Engine.h"
#include "let_it_ride/LetItRideGameplayScene.h"
#include "plugins/Plugins.h"
#include "shell/GameManager.h"
#include "shell/LanguageManager.h"

namespace lirtest {

namespace fs = std::filesystem;

/// A PNG file that holds only its signature and header: enough for the engine to read its size.
inline void writePngHeader(const fs::path& file, int w, int h) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    out.write(reinterpret_cast<const char*>(sig), 8);
    auto be32 = [&](uint32_t v) {
        const unsigned char b[4] = {static_cast<unsigned char>(v >> 24), static_cast<unsigned char>(v >> 16),
                                    static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v)};
        out.write(reinterpret_cast<const char*>(b), 4);
    };
    be32(13);
    out.write("IHDR", 4);
    be32(static_cast<uint32_t>(w));
    be32(static_cast<uint32_t>(h));
    const unsigned char rest[9] = {8, 6, 0, 0, 0, 0, 0, 0, 0};
    out.write(reinterpret_cast<const char*>(rest), 9);
}

/// Placeholder atlases and images for every name in assets/expected-assets.json, and the string tables.
inline void writeResources(const fs::path& root) {
    std::ifstream in(std::string(HT_SOURCE_DIR) + "/assets/expected-assets.json");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    rapidjson::Document d;
    d.Parse(text.c_str());
    ASSERT_FALSE(d.HasParseError()) << "assets/expected-assets.json does not parse";
    for (auto& atlas : d["atlases"].GetObject()) {
        const std::string plist = atlas.name.GetString();
        const std::string texture = fs::path(plist).stem().string() + ".png";
        std::ofstream out(root / plist);
        out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist "
               "version=\"1.0\"><dict><key>frames</key><dict>\n";
        int x = 0;
        for (auto& frame : atlas.value["frames"].GetObject()) {
            const int w = frame.value[0].GetInt(), h = frame.value[1].GetInt();
            out << "<key>" << frame.name.GetString() << "</key><dict><key>frame</key><string>{{" << x
                << ",0},{" << w << "," << h
                << "}}</string><key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
                << "<key>sourceSize</key><string>{" << w << "," << h << "}</string></dict>\n";
            x += w;
        }
        out << "</dict><key>metadata</key><dict><key>textureFileName</key><string>" << texture
            << "</string></dict></dict></plist>\n";
        writePngHeader(root / texture, std::max(1, x), 1024);
    }
    for (auto& image : d["images"].GetObject())
        writePngHeader(root / image.name.GetString(), image.value[0].GetInt(), image.value[1].GetInt());
    for (const char* lang : {"en", "fr", "it", "ge", "sp", "ru", "jp"})
        fs::copy_file(std::string(HT_SOURCE_DIR) + "/assets/strings/" + lang + ".json",
                      root / (std::string(lang) + ".json"), fs::copy_options::overwrite_existing);
}

/// Scene list of the tests: the table, and plain screens for where it leads (chooser, coin screen).
inline engine::Scene* testScenes(int scene) {
    if (scene == sceneLetItRide) return LetItRideGameplayScene::createScene();
    return engine::Scene::create();
}

class TableTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = base / ("lir_test_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" +
                       info->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "res");
        writeResources(dir_ / "res");

        engine::setLogEcho(false);
        engine::Director::instance().reset();
        plugins::resetAll();
        engine::Director::instance().setView(std::make_unique<engine::View>("test", engine::Size(1024, 768)));
        engine::Files::instance().setResourceRoot((dir_ / "res").string());
        engine::Files::instance().setSearchPaths({});
        engine::Files::instance().setWritablePath(dir_.string());
        engine::Settings::instance().open((dir_ / "settings.json").string());
        engine::Device::setLanguage(engine::LanguageType::English);
        engine::Clock::setFixed(1700000000);
        engine::Random::seed(seed());
        engine::srand48Seed(static_cast<long>(seed()));
        engine::Audio::instance().clearPlayed();
        engine::clearLog();
        LanguageManager::resetForTests();
        GameManager::resetForTests();
        gm()->setSceneFactory(&testScenes);
        plugins::GameService::init();
        plugins::AdMob::init();
    }

    void TearDown() override {
        engine::Director::instance().reset();
        engine::AutoreleasePool::instance().drain();
        plugins::resetAll();
        GameManager::resetForTests();
        LanguageManager::resetForTests();
        engine::Clock::useSystem();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    virtual uint64_t seed() const { return 7; }

    static GameManager* gm() { return GameManager::sharedGameManager(); }
    static engine::Director& director() { return engine::Director::instance(); }

    /// Opens the table through the scene switch and lets the fade end.
    LetItRideGameplayScene* openTable() {
        gm()->runScene(sceneLetItRide);
        director().runFor(0.5);
        return table();
    }

    /// The table of the running scene, or nullptr.
    static LetItRideGameplayScene* table() {
        engine::Scene* s = director().getRunningScene();
        if (!s) return nullptr;
        for (engine::Node* c : s->getChildren())
            if (auto* t = dynamic_cast<LetItRideGameplayScene*>(c)) return t;
        return nullptr;
    }

    /// The node at a path of tags below the table (as the scripted host finds it).
    static engine::Node* at(std::initializer_list<int> path) {
        engine::Node* n = table();
        for (int tag : path) {
            if (!n) return nullptr;
            n = n->findDescendantByTag(tag);
        }
        return n;
    }

    /// Taps the centre of a node as a finger would.
    static void tap(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        const engine::Size s = node->getContentSize();
        const engine::Vec2 p = node->convertToWorldSpace({0.5f * s.width, 0.5f * s.height});
        director().tap(p);
    }
    static void tapPath(std::initializer_list<int> path) { tap(at(path)); }

    /// Runs frames until `done` holds, at most `seconds` of game time; false on time-out.
    static bool runUntil(const std::function<bool()>& done, double seconds, double step = 1.0 / 60.0) {
        for (double t = 0; t < seconds; t += step) {
            if (done()) return true;
            director().tick(step);
        }
        return done();
    }

    static engine::MenuItem* item(std::initializer_list<int> path) {
        return dynamic_cast<engine::MenuItem*>(at(path));
    }

    fs::path dir_;
};

}  // namespace lirtest
