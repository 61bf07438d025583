/*
 * Drives a small app through text scripts and checks what the script host prints, what status it
 * returns and how the app changed. Most scripts go through run(), which builds a new ScriptHost
 * over the shared app object and the two output streams; steps then launch the app, deliver taps
 * or move time and the clock. Since the engine's singletons and the app outlive a host, tests that
 * need a new launch reset the Director between runs. Trees and single nodes come back as JSON,
 * errors as text with the script's name and line.
 */
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "desktop/NodeJson.h"
#include "desktop/ScriptHost.h"
#include "engine/Engine.h"
#include "plugins/Plugins.h"

namespace fs = std::filesystem;
using desktop::ScriptHost;

namespace {

// A PNG of w x h pixels with one stored (uncompressed) deflate block: enough for any reader.
void writePng(const fs::path& file, uint32_t w, uint32_t h) {
    // CRC-32 computed bit by bit. 0u - (c & 1u) is all ones when the low bit is set and zero
    // otherwise, so the constant is applied only for a set bit.
    auto crc32 = [](const std::string& bytes) {
        uint32_t c = 0xffffffffu;
        for (unsigned char b : bytes) {
            c ^= b;
            for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
        }
        return c ^ 0xffffffffu;
    };
    auto be32 = [](uint32_t v) {
        return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                           static_cast<char>(v)};
    };
    auto chunk = [&](const std::string& type, const std::string& data) {
        // The length counts the data alone, but the checksum covers type and data.
        return be32(static_cast<uint32_t>(data.size())) + type + data + be32(crc32(type + data));
    };
    std::string raw;
    // Each row opens with a filter byte of 0, meaning unfiltered, before its four bytes a pixel;
    // 120 x 60 gives 60 * 481 = 28860 bytes.
    for (uint32_t y = 0; y < h; ++y) raw += std::string(1, '\0') + std::string(w * 4, '\x7f');
    uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    // A stored block holds its length in 16 bits, so raw must not pass 65535 bytes; the images
    // used here need 28860 and 12840.
    const auto len = static_cast<uint16_t>(raw.size());
    std::string z = "\x78\x01";
    z += '\x01';
    // Unlike the PNG fields around it, the block's length goes low byte first, followed by its
    // complement as a check.
    z += static_cast<char>(len & 0xff);
    z += static_cast<char>(len >> 8);
    z += static_cast<char>(~len & 0xff);
    z += static_cast<char>((~len >> 8) & 0xff);
    z += raw + be32((b << 16) | a);
    // The length of 5 is given because a plain C string would end at the first zero byte.
    std::string ihdr = be32(w) + be32(h) + std::string("\x08\x06\x00\x00\x00", 5);
    std::ofstream(file, std::ios::binary) << std::string("\x89PNG\r\n\x1a\n", 8) << chunk("IHDR", ihdr)
                                          << chunk("IDAT", z) << chunk("IEND", "");
}

// A scene with a label, a menu with one button, and a second container whose button repeats the tag.
class TestApp : public engine::Application {
  public:
    static constexpr int kLayer = 1, kContainer = 2, kMenu = 5, kButton = 10, kLabel = 20;
    // Counts over the life of the object, so it keeps rising when a test runs several scripts.
    int launches = 0;
    int taps = 0;

    bool applicationDidFinishLaunching() override {
        ++launches;
        engine::Settings::instance().setInt("LAUNCHES", launches);
        auto* scene = engine::Scene::create();
        auto* layer = engine::Layer::create();
        scene->addChild(layer, 0, kLayer);
        label_ = engine::Label::createWithSystemFont("taps 0", "Arial", 20);
        label_->setPosition(500, 700);
        layer->addChild(label_, 1, kLabel);

        // The handlers hold this and use label_, so the app must outlive the scene; TearDown
        // resets the Director while app_ still exists.
        auto* first = engine::ImageMenuItem::create("button.png", "button.png", [this](engine::MenuItem*) {
            ++taps;
            engine::log("test tapped %d", taps);
            label_->setString("taps " + std::to_string(taps));
        });
        first->setAnchorPoint({0.5f, 0.5f});
        first->setPosition(200, 200);
        auto* menu = engine::Menu::create();
        menu->setPosition(0, 0);
        menu->addChild(first, 0, kButton);
        layer->addChild(menu, 0, kMenu);

        auto* container = engine::Node::create();
        // The container's (600, 100) plus the button's own (100, 100) puts its middle at (700,
        // 200) on the screen.
        container->setPosition(600, 100);
        layer->addChild(container, 0, kContainer);
        auto* second = engine::ImageMenuItem::create(
            "other.png", "other.png", [this](engine::MenuItem*) { label_->setString("second"); });
        second->setAnchorPoint({0.5f, 0.5f});
        second->setPosition(100, 100);
        auto* menu2 = engine::Menu::create();
        menu2->setPosition(0, 0);
        // Tag 10 again, with menu tag 5 above it as well, so only the container's tag 2 tells the
        // two buttons apart by path.
        menu2->addChild(second, 0, kButton);
        container->addChild(menu2, 0, kMenu);

        engine::Director::instance().runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override { engine::Director::instance().stopAnimation(); }
    void applicationWillEnterForeground() override { engine::Director::instance().startAnimation(); }

  private:
    engine::Label* label_ = nullptr;
};

class ScriptHostTest : public ::testing::Test {
  protected:
    // Engine, plug-ins and clock are global, so each test puts them back first; the settings file
    // is opened last, once the folder for it exists.
    void SetUp() override {
        engine::setLogEcho(false);
        engine::Director::instance().reset();
        engine::clearLog();
        plugins::resetAll();
        engine::Clock::useSystem();
        // The folder carries the test's name, so different tests do not share files; leftovers of
        // an earlier run are removed before use.
        dir_ =
            fs::temp_directory_path() /
            ("desktop_host_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "res");
        writePng(dir_ / "res" / "button.png", 120, 60);
        writePng(dir_ / "res" / "other.png", 80, 40);
        // Scripts that name no folders still stay inside the test's own.
        engine::Files::instance().setResourceRoot((dir_ / "res").string());
        fs::create_directories(dir_ / "home");
        engine::Files::instance().setWritablePath((dir_ / "home").string());
        engine::Settings::instance().open((dir_ / "home" / "settings.json").string());
    }
    void TearDown() override {
        // Nodes go first, and what the pool holds with them, while app_ and the plug-ins they may
        // call are still there.
        engine::Director::instance().reset();
        engine::AutoreleasePool::instance().drain();
        plugins::resetAll();
        engine::Clock::useSystem();
        engine::Settings::instance().sync();  // the durable copy goes before its folder
        fs::remove_all(dir_);
    }

    // The set-up every script here starts with.
    std::string prelude() const {
        return "size 1024x768\ndatadir " + (dir_ / "data").string() + "\nresources " +
               (dir_ / "res").string() + "\n";
    }

    int run(const std::string& script) {
        out_.str("");
        err_.str("");
        // A new host for each script, but the same app: line numbers start over while launches and
        // taps carry on.
        ScriptHost host(app_, desktop::HostOptions{}, out_, err_);
        std::istringstream in(script);
        return host.run(in, "script");
    }

    // Depth first, a node before its children, so of two nodes with one tag the earlier in the
    // tree is returned; null when there is none.
    static const rapidjson::Value* findTag(const rapidjson::Value& node, int tag) {
        if (node["tag"].GetInt() == tag) return &node;
        if (node.HasMember("children"))
            for (const auto& c : node["children"].GetArray())
                if (const rapidjson::Value* found = findTag(c, tag)) return found;
        return nullptr;
    }

    fs::path dir_;
    TestApp app_;
    std::ostringstream out_, err_;
};

TEST_F(ScriptHostTest, TheTreeShowsTheNodesAndTheLabelTextATapChanged) {
    ASSERT_EQ(run(prelude() + "tap 10\ntree\n"), 0) << err_.str();
    rapidjson::Document doc;
    doc.Parse(out_.str().c_str());
    ASSERT_FALSE(doc.HasParseError()) << out_.str();
    EXPECT_STREQ(doc["type"].GetString(), "Scene");
    const rapidjson::Value* label = findTag(doc, TestApp::kLabel);
    ASSERT_NE(label, nullptr);
    EXPECT_STREQ(label->operator[]("type").GetString(), "Label");
    EXPECT_STREQ(label->operator[]("text").GetString(), "taps 1");
    // The first button with tag 10 is the one at (200, 200), since its menu was added before the
    // container.
    const rapidjson::Value* button = findTag(doc, TestApp::kButton);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->operator[]("enabled").GetBool());
    EXPECT_STREQ(button->operator[]("normal").GetString(), "button.png");
    EXPECT_EQ(button->operator[]("position")[0].GetDouble(), 200.0);
    EXPECT_TRUE(button->operator[]("visible").GetBool());
    EXPECT_EQ(button->operator[]("opacity").GetInt(), 255);
}

TEST_F(ScriptHostTest, TapsReachTheNodeTheyName) {
    struct Case {
        const char* steps;
        const char* label;
    };
    // A path may leave levels out: 2/10 finds the button although menu 5 lies between, and
    // 1/2/5/10 names each level from the layer down.
    const Case cases[] = {
        {"tap 10", "taps 1"},  // the first tag 10 in draw order
        {"tap 10\ntap 10", "taps 2"},
        {"tap 2/10", "second"},  // the tag repeats: the one below container 2
        {"tap 1/2/5/10", "second"},
        {"tapframe button.png", "taps 1"},  // a menu item by its normal image
        {"tapframe other.png", "second"},
        {"touch 200 200", "taps 1"},
        {"touch 700 200", "second"},
        {"touch 900 600", "taps 0"},  // nothing there
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        // The reset gives each script a fresh scene, and taps is cleared by hand because it lives
        // in the app and the label is written from it.
        engine::Director::instance().reset();
        app_.taps = 0;
        ASSERT_EQ(run(prelude() + c.steps + "\nfind 20\n"), 0) << err_.str();
        rapidjson::Document doc;
        doc.Parse(out_.str().c_str());
        ASSERT_FALSE(doc.HasParseError()) << out_.str();
        EXPECT_STREQ(doc["text"].GetString(), c.label);
    }
}

TEST_F(ScriptHostTest, ABadLineStopsTheScriptWithAnErrorNamingTheLine) {
    struct Case {
        const char* line;
        const char* message;
    };
    // Each message is a part of the expected error. Among the limits, 216000 ticks are the 3600
    // seconds of advance at 60 ticks a second, 253402300800 is one second past the end of the year
    // 9999, and 29 February 2023 does not exist.
    const Case cases[] = {
        {"tapp 10", "unknown step \"tapp\""},
        {"tap 999", "no node with tag 999"},
        {"tap 2/99", "no node with tag 2/99"},
        {"tap ten", "whole number"},
        {"tapframe missing.png", "missing.png"},
        {"advance soon", "advance wants seconds"},
        {"advance -1", "advance wants seconds"},
        {"tick 1 2", "usage: tick N"},
        {"touch 1", "usage: touch X Y"},
        {"drag 1 2 3", "usage: drag"},
        {"ads maybe", "usage: ads on|off"},
        {"share later", "usage: share ok|fail|cancel"},
        {"login perhaps", "usage: login ok|fail"},
        {"language xx", "unknown language"},
        {"clock 2023-02-29T00:00:00", "clock wants"},
        {"size 0x768", "size wants WxH"},
        {"clock 9223372036854775807", "clock wants"},
        {"clock -9223372036854775808", "clock wants"},
        {"clock 253402300800", "clock wants"},
        {"advance 1e10", "advance wants seconds from 0 to 3600"},
        {"advance 3600.1", "advance wants seconds from 0 to 3600"},
        {"tick 2147483647", "tick wants a count from 0 to 216000"},
        {"tick 216001", "tick wants a count from 0 to 216000"},
        {"drag 1 2 3 4 1e9", "drag wants seconds from 0 to 60"},
        {"drag 1 2 3 1e9", "drag wants points"},
        {"drag 1e40 2 3 4", "drag wants points"},
        {"touch 1e39 5", "touch wants two numbers"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        engine::Director::instance().reset();
        // Line 4 is the bad one; what follows must not run.
        const std::string script = std::string("# comment\n\nseed 3\n") + c.line + "\necho after\n";
        EXPECT_EQ(run(script), 1);
        EXPECT_NE(err_.str().find("script:4: error:"), std::string::npos) << err_.str();
        EXPECT_NE(err_.str().find(c.message), std::string::npos) << err_.str();
        EXPECT_NE(err_.str().find(c.line), std::string::npos) << "the line itself is quoted";
        EXPECT_EQ(out_.str().find("after"), std::string::npos);
    }
}

TEST_F(ScriptHostTest, SetUpAfterLaunchIsRefused) {
    EXPECT_EQ(run(prelude() + "tick 1\nsize 800x600\n"), 1);
    EXPECT_NE(err_.str().find("script:5: error: size must come before launch"), std::string::npos)
        << err_.str();
    EXPECT_EQ(app_.launches, 1);
}

TEST_F(ScriptHostTest, TheFirstPlayStepLaunchesOnceAndQuitEndsTheScript) {
    // tick 2 has already launched the app, so the explicit launch after it is the second.
    EXPECT_EQ(run(prelude() + "echo before\ntick 2\nlaunch\n"), 1) << "a second launch is an error";
    EXPECT_EQ(app_.launches, 1);
    EXPECT_NE(out_.str().find("before"), std::string::npos);

    engine::Director::instance().reset();
    // quit stops the reading, so the unknown step after it raises no error.
    EXPECT_EQ(run(prelude() + "launch\nquit\nnonsense\n"), 0) << err_.str();
    EXPECT_EQ(app_.launches, 2);
}

TEST_F(ScriptHostTest, AdvanceRunsFixedTicksAndNoneWhileInTheBackground) {
    ASSERT_EQ(run(prelude() + "advance 0.5\ntick 3\n"), 0) << err_.str();
    // At 60 ticks a second 0.5 s gives 30, and three more make 33.
    EXPECT_EQ(engine::Director::instance().getTickCount(), 33u);

    engine::Director::instance().reset();
    // The whole second spent in the background adds no tick; a message says so, and the status
    // stays 0.
    ASSERT_EQ(run(prelude() + "background\nadvance 1\nforeground\ntick 1\n"), 0) << err_.str();
    EXPECT_EQ(engine::Director::instance().getTickCount(), 1u);
    EXPECT_NE(err_.str().find("frame loop is stopped"), std::string::npos);
}

TEST_F(ScriptHostTest, ClockStepsFixTheWallClock) {
    struct Case {
        const char* steps;
        int64_t epoch;
    };
    // Times are read as UTC. The last case steps over a leap day's midnight: one second after
    // 23:59:59 on 29 February 2000 is 1 March, 951868800.
    for (const Case c : {Case{"clock 0", 0}, Case{"clock 2024-03-05T12:00:00", 1709640000},
                         Case{"clock 2000-02-29T23:59:59\nclockadd 1", 951868800}}) {
        SCOPED_TRACE(c.steps);
        ASSERT_EQ(run(std::string(c.steps) + "\n"), 0) << err_.str();
        EXPECT_TRUE(engine::Clock::isFixed());
        EXPECT_EQ(engine::Clock::now(), c.epoch);
    }
}

TEST_F(ScriptHostTest, AClockMoveThatWouldLeaveTheCalendarIsRefused) {
    struct Case {
        const char* clock;
        const char* move;
    };
    // Moves past either end, by one second or by the extremes of a 64-bit number, are refused with
    // the line named, not clipped to the end.
    for (const Case c : {Case{"clock 9999-12-31T23:59:59", "clockadd 1"}, Case{"clock 0", "clockadd -1"},
                         Case{"clock 0", "clockadd 9223372036854775807"},
                         Case{"clock 253402300799", "clockadd -9223372036854775808"}}) {
        SCOPED_TRACE(c.move);
        EXPECT_EQ(run(std::string(c.clock) + "\n" + c.move + "\necho after\n"), 1);
        EXPECT_NE(err_.str().find("script:2: error: clockadd"), std::string::npos) << err_.str();
        EXPECT_NE(err_.str().find("outside 1970 to 9999"), std::string::npos) << err_.str();
        EXPECT_EQ(out_.str().find("after"), std::string::npos);
    }
    ASSERT_EQ(run("clock 9999-12-31T23:59:58\nclockadd 1\nclock 1\nclockadd -1\n"), 0) << err_.str();
    EXPECT_EQ(engine::Clock::now(), 0) << "the ends themselves are fine";
}

TEST_F(ScriptHostTest, AScriptPathThatIsNoRegularFileIsRefused) {
    ScriptHost host(app_, desktop::HostOptions{}, out_, err_);
    fs::create_directories(dir_ / "folder.script");
    // A folder, a missing path and a device each fail without output, which the exact "ran" at the
    // end confirms, as out_ is not cleared in between.
    for (const fs::path& p : {dir_ / "folder.script", dir_ / "missing.script", fs::path("/dev/null")}) {
        err_.str("");
        EXPECT_EQ(host.runFile(p.string()), 1) << p;
        EXPECT_NE(err_.str().find(p.string() + ": error:"), std::string::npos) << err_.str();
    }
    std::ofstream(dir_ / "ok.script") << "echo ran\n";
    EXPECT_EQ(host.runFile((dir_ / "ok.script").string()), 0) << err_.str();
    EXPECT_EQ(out_.str(), "ran\n");
}

TEST_F(ScriptHostTest, SettingsAndLogStepsPrintWhatTheAppWrote) {
    // The second log prints only what was logged since the first, so the tapped line must appear
    // once.
    ASSERT_EQ(run(prelude() + "tap 10\nlog\necho --\nlog\nsettings\n"), 0) << err_.str();
    const std::string out = out_.str();
    const auto tapped = out.find("test tapped 1");
    ASSERT_NE(tapped, std::string::npos) << out;
    EXPECT_EQ(out.find("test tapped 1", tapped + 1), std::string::npos) << "a log line printed twice";
    EXPECT_NE(out.find("LAUNCHES"), std::string::npos) << out;
    EXPECT_TRUE(fs::is_directory(dir_ / "data"));
}

TEST_F(ScriptHostTest, PlugInStepsSetTheStandInsAnswers) {
    ASSERT_EQ(run("ads off\nvideo 1.5\nreward on\nshare cancel\nlogin fail\nsignin fail\n"), 0) << err_.str();
    plugins::AdMob::cache("video");
    EXPECT_FALSE(plugins::AdMob::isAvailable("video"));
    plugins::Facebook::login();
    EXPECT_FALSE(plugins::Facebook::isLoggedIn());
    plugins::GameService::signin();
    EXPECT_FALSE(plugins::GameService::isSignedIn());

    struct Shares : plugins::FacebookListener {
        std::vector<std::string> got;
        void onSharedCancel() override { got.push_back("cancel"); }
        void onSharedSuccess(const std::string&) override { got.push_back("ok"); }
    } listener;
    plugins::Facebook::setListener(&listener);
    plugins::Facebook::share({});
    engine::Director::instance().tick(1.0 / 60);
    EXPECT_EQ(listener.got, std::vector<std::string>{"cancel"});
    // listener is a local, so it is taken out of the plug-in before it goes out of scope.
    plugins::Facebook::removeListener(&listener);

    // Run in a new host: the video length of 1.5 s set by the first script still holds, because it
    // is kept by the plug-in and not by the host.
    ASSERT_EQ(run("ads on\n"), 0);
    plugins::AdMob::cache("video");
    plugins::AdMob::show("video");
    EXPECT_DOUBLE_EQ(plugins::AdMob::showingSecondsLeft(), 1.5);
    ASSERT_EQ(run("closevideo\n"), 0);
    EXPECT_FALSE(plugins::AdMob::isShowing());
}

TEST_F(ScriptHostTest, ARegisteredStepRunsWithItsArgumentsAndKind) {
    std::vector<std::string> seen;
    out_.str("");
    err_.str("");
    ScriptHost host(app_, desktop::HostOptions{}, out_, err_);
    // A Setup step runs without launching the app, hence "not launched"; rest is the text after
    // the step's name with the trailing comment and blanks cut off.
    host.registerStep(
        "note",
        [&](ScriptHost& h, const ScriptHost::Step& s, std::string&) {
            seen.push_back(s.rest + (h.isLaunched() ? " launched" : " not launched"));
            return true;
        },
        ScriptHost::Kind::Setup);
    // A handler reports failure by filling the error text and returning false, and the host adds
    // script name and line.
    host.registerStep("shot", [&](ScriptHost&, const ScriptHost::Step& s, std::string& e) {
        if (s.args.size() != 1) {
            e = "shot wants a file";
            return false;
        }
        seen.push_back("shot " + s.args[0]);
        return true;
    });
    std::istringstream in(prelude() + "note two words  # a comment\nshot a.png\nshot\n");
    EXPECT_EQ(host.run(in, "ext"), 1);
    EXPECT_EQ(seen, (std::vector<std::string>{"two words not launched", "shot a.png"}));
    EXPECT_NE(err_.str().find("ext:6: error: shot wants a file"), std::string::npos) << err_.str();
}

TEST_F(ScriptHostTest, ATapWhoseNodeLiesOffScreenIsNotedAndTapinviewSaysWhenNoDragBringsItBack) {
    struct Case {
        const char* steps;
        int status;
        const char* said;  // on standard error
        int taps;
    };
    // slide 1000 moves the button's centre from 200 to 1200, past the frame's 1024. tap then still
    // lands and only adds a note, while tapinview gives up with status 1 and no tap.
    const Case cases[] = {
        // The engine still delivers the tap; the note tells the script's author no finger could.
        {"slide 1000\ntap 10", 0, "note: the centre of tag 10 (1200, 200) lies outside the 1024x768 frame",
         1},
        {"tap 10", 0, "", 1},
        {"tapinview 10", 0, "", 1},  // in view already: a plain tap
        {"slide 1000\ntapinview 10", 1, "error: tag 10 stays out of view", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        engine::Director::instance().reset();
        app_.taps = 0;
        out_.str("");
        err_.str("");
        ScriptHost host(app_, desktop::HostOptions{}, out_, err_);
        // Moves the whole layer, as a strip scrolled away would (this app has none that drags).
        host.registerStep("slide", [](ScriptHost&, const ScriptHost::Step& s, std::string&) {
            // The running scene exists here because a step registered with no kind launches the
            // app first, even when it is the first step after the set-up.
            engine::Node* layer =
                engine::Director::instance().getRunningScene()->getChildByTag(TestApp::kLayer);
            layer->setPositionX(layer->getPositionX() + std::stof(s.args[0]));
            return true;
        });
        std::istringstream in(prelude() + c.steps + "\n");
        EXPECT_EQ(host.run(in, "script"), c.status) << err_.str();
        EXPECT_EQ(app_.taps, c.taps);
        if (*c.said) {
            EXPECT_NE(err_.str().find(c.said), std::string::npos) << err_.str();
        } else {
            EXPECT_EQ(err_.str().find("outside"), std::string::npos) << err_.str();
        }
    }
}

TEST_F(ScriptHostTest, TheCommandLineGivesTheOptionsAndLeavesTheRest) {
    desktop::CommandLine cl;
    std::string error;
    // Values may follow an option as the next word or after an equals sign, and the unknown
    // --offscreen goes to rest and raises no error.
    ASSERT_TRUE(desktop::parseCommandLine({"--headless", "--size", "1920x1080", "--data-dir=/tmp/x", "--seed",
                                           "9", "--language", "ja", "--script", "-", "--offscreen"},
                                          cl, error))
        << error;
    EXPECT_TRUE(cl.headless);
    EXPECT_EQ(cl.options.width, 1920);
    EXPECT_EQ(cl.options.height, 1080);
    EXPECT_EQ(cl.options.dataDir, "/tmp/x");
    EXPECT_EQ(cl.options.seed, 9u);
    EXPECT_EQ(cl.options.language, "ja");
    EXPECT_EQ(cl.script, "-");
    EXPECT_EQ(cl.rest, std::vector<std::string>{"--offscreen"});

    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
             {"--size", "wide"}, {"--seed", "-1"}, {"--language", "klingon"}, {"--script"}}) {
        desktop::CommandLine other;
        EXPECT_FALSE(desktop::parseCommandLine(bad, other, error)) << bad[0];
    }
}

}  // namespace
