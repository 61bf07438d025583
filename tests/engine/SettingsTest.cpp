/*
 * Exercises the settings store against real files in a temporary folder, including damaged files,
 * full disks and killed processes. Values set in memory make the store dirty; flush() writes them
 * at once, save() does so too unless a Settings::Frame is open, and sync() waits until the durable
 * copy matches the file. open() reads the file back, moves one it cannot parse aside, and copies
 * one holding values it cannot keep. Settings is a single shared instance, so the fixture closes
 * it before and after the test and fixes the clock that goes into the names of those files.
 */
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "../support/include/support/FullDisk.h"
#include "EngineTestSupport.h"
#include "engine/FlatJson.h"

using namespace engine;
using enginetest::EngineTest;
using enginetest::TempDir;
namespace fs = std::filesystem;

namespace {

class SettingsTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The names of files set aside end in this number, so the tests can compare them exactly.
        Clock::setFixed(1700000000);
        // The store is shared by the whole process, so anything an earlier test left in it is
        // dropped before this one starts.
        Settings::instance().close();
    }
    void TearDown() override {
        // Runs while the temporary folder still exists, since the fixture's members are destroyed
        // after TearDown().
        Settings::instance().close();
        Files::instance().setWritablePath("");
        Clock::useSystem();
        EngineTest::TearDown();
    }
    // A directory iterator promises no order, so the names are sorted and can be compared with a
    // fixed list. Names that begin with a dot come before those that begin with a letter.
    std::vector<std::string> filesIn(const std::string& folder) {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    TempDir dir;
};

}  // namespace

TEST_F(SettingsTest, BoolIntAndDoubleRoundTripWithTheirTypes) {
    Settings& s = Settings::instance();
    const std::string file = dir.file("UserSettings.json");
    s.open(file);
    EXPECT_FALSE(s.hasKey("coins"));
    s.setBool("sound", true);
    s.setBool("music", false);
    // The largest value a 32-bit int holds, so a detour through a narrower or less exact type
    // would show.
    s.setInt("coins", 2147483647);
    s.setInt("debt", -5);
    s.setDouble("whole", 3.0);  // must read back as a double, not an int
    s.setDouble("tenth", 0.1);
    s.setDouble("tiny", 1e-300);
    ASSERT_TRUE(s.flush());
    // Empties the memory first, so the values checked below can come from nowhere but the file.
    s.clear();
    s.open(file);
    EXPECT_TRUE(s.getBool("sound"));
    EXPECT_FALSE(s.getBool("music", true));
    EXPECT_EQ(s.getInt("coins"), 2147483647);
    EXPECT_EQ(s.getInt("debt"), -5);
    // The default differs from the stored value, so a key that was lost or changed its type would
    // not pass unnoticed.
    EXPECT_EQ(s.getDouble("whole", -1), 3.0);
    EXPECT_EQ(s.getDouble("tenth"), 0.1);
    EXPECT_EQ(s.getDouble("tiny"), 1e-300);
    EXPECT_EQ(s.values().size(), 7u);
    EXPECT_EQ(s.quarantinedPath(), "");
    // Only the settings file and its durable copy are left: each temp file was renamed over one.
    EXPECT_EQ(filesIn(dir.path()),
              (std::vector<std::string>{"UserSettings.json", "UserSettings.json.durable"}));
}

TEST_F(SettingsTest, ANumberReadsInEitherFormAndAnotherKindGivesTheDefault) {
    Settings& s = Settings::instance();
    s.open(dir.file("UserSettings.json"));
    s.setInt("n", 3);
    s.setDouble("whole", 5000.0);
    s.setDouble("d", 2.5);
    s.setDouble("huge", 5e9);
    s.setBool("b", true);
    EXPECT_EQ(s.getInt("whole", 7), 5000) << "a whole number written as a double";
    EXPECT_EQ(s.getDouble("n", 9.5), 3.0) << "an int read as a double";
    EXPECT_EQ(s.getInt("d", 7), 7) << "not a whole number";
    EXPECT_EQ(s.getInt("huge", 7), 7) << "beyond the int range";
    EXPECT_EQ(s.getDouble("huge"), 5e9);
    EXPECT_TRUE(s.getBool("n", true));
    // The default is 4 rather than 1 or 0, so a bool quietly turned into a number would be caught.
    EXPECT_EQ(s.getInt("b", 4), 4);
    EXPECT_EQ(s.getDouble("b", 4), 4.0);
    EXPECT_EQ(s.getInt("missing", 11), 11);
    // The holds functions follow what the getters accept, not how the value was set: 5000.0 counts
    // as an int because getInt() can return it whole.
    EXPECT_TRUE(s.holdsInt("whole"));
    EXPECT_FALSE(s.holdsInt("d"));
    EXPECT_TRUE(s.holdsNumber("n"));
    EXPECT_FALSE(s.holdsNumber("b"));
    EXPECT_TRUE(s.holdsBool("b"));
    EXPECT_FALSE(s.holdsBool("missing"));
    EXPECT_TRUE(s.hasKey("n"));
    s.remove("n");
    EXPECT_FALSE(s.hasKey("n"));
}

TEST_F(SettingsTest, AFileThatCannotBeParsedIsKeptAsideAndTheStoreStartsNew) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    // Deep enough that a parser which calls itself for each bracket without a limit would be
    // likely to run out of stack, so the depth limit has to stop it on the way down.
    std::string deepList = std::string(1000000, '[') + std::string(1000000, ']');
    std::string deepObject = "{";
    for (int i = 0; i < 100000; ++i) deepObject += "\"a\":{";
    deepObject += "}";
    // The NUL case gives its length, 14, because a plain literal would end at the NUL and leave a
    // valid object: 12 characters, the NUL and one more brace. The exponent case is past the
    // largest double, about 1.8e308. In the last case the outer object adds one level to kMaxDepth
    // lists, which makes kMaxDepth + 1.
    const std::vector<Case> cases = {
        {"corrupt", "\x01\x02garbage{"},
        {"truncated", "{\n  \"coins\": 500,\n  \"sound\": tr"},
        {"empty", ""},
        {"not an object", "[1, 2, 3]"},
        {"a bare number", "1"},
        {"a bare string", "\"coins\""},
        {"trailing data", "{\"coins\": 5} {\"coins\": 6}"},
        {"a NUL inside", std::string("{\"coins\": 5}\0{", 14)},
        {"an exponent past the double range", "{\"coins\": 1e400}"},
        {"lists nested a million deep", deepList},
        {"objects nested a hundred thousand deep", deepObject},
        {"one level past the limit",
         "{\"a\":" + std::string(json::kMaxDepth, '[') + std::string(json::kMaxDepth, ']') + "}"},
    };
    for (const Case& c : cases) {
        // A new folder for each case: with the clock fixed, the names of the files set aside would
        // otherwise clash and the exact name expected below would not hold.
        TempDir folder;
        const std::string file = folder.file("UserSettings.json");
        folder.write("UserSettings.json", c.bytes);
        Settings& s = Settings::instance();
        clearLog();
        s.open(file);
        EXPECT_TRUE(s.values().empty()) << c.name;
        const std::string aside = s.quarantinedPath();
        EXPECT_EQ(aside, file + ".corrupt-1700000000") << c.name;
        EXPECT_EQ(enginetest::readFile(aside), c.bytes) << c.name;
        // The bad file is moved, not copied, so the next flush creates the file anew.
        EXPECT_FALSE(fs::exists(file)) << c.name;
        EXPECT_TRUE(logHas(".corrupt-")) << c.name;
        // The app carries on as a new install and saves a fresh file; the kept copy stays.
        s.setInt("coins", 1000);
        ASSERT_TRUE(s.flush()) << c.name;
        EXPECT_EQ(enginetest::readFile(aside), c.bytes) << c.name;
    }
}

TEST_F(SettingsTest, NestingUpToTheLimitIsAValueTheStoreCannotHoldNotDamage) {
    // The outer object is one level and the lists are kMaxDepth - 1, which comes to exactly
    // kMaxDepth and still parses.
    const std::string bytes = "{\"coins\": 5, \"a\":" + std::string(json::kMaxDepth - 1, '[') +
                              std::string(json::kMaxDepth - 1, ']') + "}";
    dir.write("UserSettings.json", bytes);
    Settings& s = Settings::instance();
    s.open(dir.file("UserSettings.json"));
    EXPECT_EQ(s.quarantinedPath(), "");
    EXPECT_EQ(s.getInt("coins"), 5);
    // The key is known although its value cannot be read, and the whole original text goes into
    // the kept copy.
    EXPECT_TRUE(s.hasKey("a"));
    EXPECT_EQ(enginetest::readFile(s.keptCopyPath()), bytes);
}

TEST_F(SettingsTest, AValueTheStoreCannotHoldLeavesTheOtherKeysAndACopyAside) {
    // "tiny" is not zero but lies below the smallest double, so it cannot be held, while 0e308 is
    // truly zero and can. "big" is past the int range and is held as a double, and 12.5e-1 is
    // 1.25.
    const std::string bytes =
        R"({"coins": "five hundred", "none": null, "list": [1, 2], "inner": {"a": 1}, "tiny": 1e-400,
            "big": 5000000000, "zero": 0e308, "minus": -0, "cents": 12.5e-1, "sound": true})";
    const std::string file = dir.file("UserSettings.json");
    dir.write("UserSettings.json", bytes);
    Settings& s = Settings::instance();
    clearLog();
    s.open(file);
    // The file parses, so it is not quarantined: it stays in place and a copy is made beside it.
    EXPECT_EQ(s.quarantinedPath(), "");
    EXPECT_TRUE(s.getBool("sound"));
    EXPECT_EQ(s.getDouble("big"), 5e9);
    EXPECT_EQ(s.getInt("zero", -1), 0);
    EXPECT_EQ(s.getInt("minus", -1), 0);
    EXPECT_EQ(s.getDouble("cents"), 1.25);
    // These keys exist, yet typed reads give the default, so a caller cannot tell from hasKey()
    // alone that a value is usable.
    for (const char* k : {"coins", "none", "list", "inner", "tiny"}) {
        EXPECT_TRUE(s.hasKey(k)) << k;
        EXPECT_EQ(s.getInt(k, 77), 77) << k;
        EXPECT_FALSE(s.holdsNumber(k)) << k;
    }
    const std::string kept = s.keptCopyPath();
    EXPECT_EQ(kept, file + ".kept-1700000000");
    EXPECT_EQ(enginetest::readFile(kept), bytes);
    EXPECT_TRUE(logHas(".kept-"));
    // The next write keeps the readable values; the copy keeps the rest.
    s.setInt("coins", 500);
    ASSERT_TRUE(s.flush());
    EXPECT_EQ(enginetest::readFile(kept), bytes);
    // The flush wrote just the values the store could hold, so this open finds nothing to keep a
    // copy of, and "none" has gone from the file.
    s.open(file);
    EXPECT_EQ(s.getInt("coins"), 500);
    EXPECT_TRUE(s.getBool("sound"));
    EXPECT_FALSE(s.hasKey("none"));
    EXPECT_EQ(s.keptCopyPath(), "");
}

TEST_F(SettingsTest, TheFirstOfTwoEqualKeysWins) {
    // The first "odd" is a string the store cannot hold. It still takes the key, so the later 7 is
    // ignored and the default comes back.
    dir.write("UserSettings.json", R"({"coins": 5, "coins": 6, "odd": "x", "odd": 7})");
    Settings& s = Settings::instance();
    s.open(dir.file("UserSettings.json"));
    EXPECT_EQ(s.getInt("coins"), 5);
    EXPECT_EQ(s.getInt("odd", -1), -1);
}

TEST_F(SettingsTest, TempFilesOfWritesThatDidNotFinishAreRemovedOnOpen) {
    // A process that has ended: a child that exits at once.
    const pid_t gone = ::fork();
    // _exit() skips the exit handlers and buffered output copied from the parent, which would
    // otherwise run or be written twice.
    if (gone == 0) ::_exit(0);
    ASSERT_GT(gone, 0);
    ::waitpid(gone, nullptr, 0);
    // The parent waits for the child above, so its id no longer belongs to a process by the time
    // the store looks.
    const std::string dead = ".UserSettings.json.tmp-" + std::to_string(gone);
    // This process has no write under way when the store is opened, so a temp file with its own id
    // is a leftover too.
    const std::string own = ".UserSettings.json.tmp-" + std::to_string(::getpid());
    const std::string running = ".UserSettings.json.tmp-1";  // init runs as long as the machine does
    const std::string deadDurable = ".UserSettings.json.durable.tmp-" + std::to_string(gone);
    // The last two must stay: "x" is no process id, and the other belongs to a different settings
    // file.
    for (const std::string& name : {dead, own, running, deadDurable, std::string(".UserSettings.json.tmp-x"),
                                    std::string(".Other.json.tmp-" + std::to_string(gone))})
        dir.write(name, "{\"coins\": 1");
    dir.write("UserSettings.json", "{\"coins\": 9}");
    Settings& s = Settings::instance();
    s.open(dir.file("UserSettings.json"));
    EXPECT_EQ(s.getInt("coins"), 9);
    // No durable copy is listed, as opening a file does not write one.
    EXPECT_EQ(filesIn(dir.path()),
              (std::vector<std::string>{".Other.json.tmp-" + std::to_string(gone), running,
                                        ".UserSettings.json.tmp-x", "UserSettings.json"}));
}

TEST_F(SettingsTest, SeveralSavesInOneFrameWriteTheFileOnceAtItsEnd) {
    Settings& s = Settings::instance();
    const std::string file = dir.file("UserSettings.json");
    s.open(file);
    {
        Settings::Frame frame;
        s.setInt("coins", 10);
        s.save();
        s.setInt("coins", 20);
        s.setBool("sound", false);
        s.save();
        {
            // Frames nest: the end of this inner one writes nothing, and the waiting save goes out
            // when the outermost frame ends.
            Settings::Frame inner;  // a tap inside a tick
            s.save();
        }
        EXPECT_EQ(s.writeCount(), 0u);
        EXPECT_FALSE(fs::exists(file));
    }
    EXPECT_EQ(s.writeCount(), 1u);
    EXPECT_FALSE(s.isDirty());
    s.open(file);
    EXPECT_EQ(s.getInt("coins"), 20);
    EXPECT_FALSE(s.getBool("sound", true));

    // Outside a frame a save writes at once; a save that changes nothing writes nothing.
    s.setInt("coins", 30);
    s.save();
    // open() started the count again, so this is the first write since then, not the second.
    EXPECT_EQ(s.writeCount(), 1u);
    // Setting the value already held does not make the store dirty, so the save after it has
    // nothing to write.
    s.setInt("coins", 30);
    s.save();
    EXPECT_EQ(s.writeCount(), 1u);
    // A change without a save waits for one.
    {
        Settings::Frame frame;
        s.setInt("coins", 40);
    }
    EXPECT_EQ(s.writeCount(), 1u);
    EXPECT_TRUE(s.isDirty());
}

TEST_F(SettingsTest, ATickAndATapEachWriteOnceAndQuittingWritesWhatWaits) {
    Settings& s = Settings::instance();
    const std::string file = dir.file("UserSettings.json");
    s.open(file);
    Director& d = Director::instance();
    Scene* scene = runScene();
    int round = 0;
    // The hook runs within the tick's own frame, so its five saves become one write with the last
    // value.
    d.setTickHook("saves", [&](double) {
        ++round;
        for (int i = 0; i < 5; ++i) {
            s.setInt("coins", round * 100 + i);
            s.save();
        }
    });
    d.tick(1.0 / 60);
    EXPECT_EQ(s.writeCount(), 1u);
    d.tick(1.0 / 60);
    EXPECT_EQ(s.writeCount(), 2u);
    // The second round ends with i = 4, so the value is 2 * 100 + 4 = 204.
    EXPECT_NE(enginetest::readFile(file).find("\"coins\": 204"), std::string::npos)
        << "on disk before the next frame";
    d.setTickHook("saves", nullptr);
    d.tap({1, 1});
    EXPECT_EQ(s.writeCount(), 2u) << "nothing changed";

    // The app ends inside a tick: what waits is written as it quits.
    scene->schedule(
        [&](float) {
            s.setInt("coins", 7);
            s.save();
            // Ends the app while the tick's frame is still open and the save above is waiting, so
            // quitting has to write it.
            d.end();
        },
        "quit", 0.f);
    d.tick(1.0 / 60);
    EXPECT_TRUE(d.hasEnded());
    EXPECT_EQ(s.writeCount(), 3u);
    EXPECT_NE(enginetest::readFile(file).find("\"coins\": 7"), std::string::npos);
}

TEST_F(SettingsTest, AFileKeptAsideIsNeverOverwrittenByALaterOne) {
    const std::string file = dir.file("UserSettings.json");
    Settings& s = Settings::instance();
    dir.write("UserSettings.json", "first bad");
    s.open(file);
    const std::string firstAside = s.quarantinedPath();
    dir.write("UserSettings.json", "second bad");
    s.open(file);  // same fixed clock, so the same timestamp
    const std::string secondAside = s.quarantinedPath();
    // The timestamp is the same for both, so the second name must differ in some other way, or the
    // first file would be lost.
    EXPECT_NE(firstAside, secondAside);
    EXPECT_EQ(enginetest::readFile(firstAside), "first bad");
    EXPECT_EQ(enginetest::readFile(secondAside), "second bad");
}

TEST_F(SettingsTest, WithoutOpenTheStoreUsesTheDataFolder) {
    Files::instance().setWritablePath(dir.file("data"));
    Settings& s = Settings::instance();
    // SetUp() closed the store and no open() follows, so this first use picks the file under the
    // writable path set above.
    s.setInt("coins", 42);
    EXPECT_EQ(s.filePath(), dir.file("data") + "/UserSettings.json");
    ASSERT_TRUE(s.flush());
    EXPECT_TRUE(fs::exists(dir.file("data/UserSettings.json")));
    // toJson() puts no space after the colon, unlike the text written to the file.
    EXPECT_NE(s.toJson().find("\"coins\":42"), std::string::npos);
}

TEST_F(SettingsTest, AFlushThatCannotWriteSaysSo) {
    // A plain file stands where the path needs a folder, so the settings file can be neither
    // created nor given a parent folder.
    dir.write("blocker", "a file where a folder should be");
    Settings& s = Settings::instance();
    s.open(dir.file("blocker/UserSettings.json"));
    s.setBool("x", true);
    clearLog();
    // Opening under such a path is not yet a failed write; the flag goes up when a flush is tried.
    EXPECT_FALSE(s.writeFailed());
    EXPECT_FALSE(s.flush());
    EXPECT_TRUE(logHas("Settings"));
    EXPECT_TRUE(s.writeFailed());
}

TEST_F(SettingsTest, ADiskThatIsFullFailsTheWriteAndKeepsTheFileAsItWas) {
    Settings& s = Settings::instance();
    const std::string file = dir.file("UserSettings.json");
    s.open(file);
    s.setInt("coins", 1);
    ASSERT_TRUE(s.flush());
    // Makes sure the durable copy exists before the disk fills, so the folder listing below is
    // certain.
    ASSERT_TRUE(s.sync());
    {
        // Writes fail while this object is in scope; the checks after the block run with the disk
        // usable again.
        testsupport::FullDisk full;
        s.setInt("coins", 2);
        EXPECT_FALSE(s.flush());
    }
    EXPECT_TRUE(s.writeFailed());
    EXPECT_TRUE(s.isDirty());
    // The failed write leaves no temp file behind, and the store stays dirty so that a later flush
    // can try again.
    EXPECT_EQ(filesIn(dir.path()),
              (std::vector<std::string>{"UserSettings.json", "UserSettings.json.durable"}));
    // Drops the 2 that stayed in memory and reads the file, which still holds the earlier save.
    s.open(file);
    EXPECT_EQ(s.getInt("coins"), 1);
    EXPECT_FALSE(s.writeFailed()) << "a new open starts afresh";
}

// A kill -9 right after a frame: the frame's save is in the file, though its durable copy may not
// be written yet.
TEST_F(SettingsTest, AProcessKilledAfterAFrameFindsThatFramesSave) {
    const std::string file = dir.file("UserSettings.json");
    for (int frames : {1, 2, 5}) {
        // Opened before the fork, so the child inherits a store that is ready to write.
        Settings::instance().open(file);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Settings& s = Settings::instance();
            for (int i = 1; i <= frames; ++i) {
                // Ends with each turn of the loop and so before the kill. SIGKILL runs no
                // destructors or handlers, so only what the frame's end wrote can survive.
                Settings::Frame frame;
                // The values differ between cases, for example 202 after two frames and 505 after
                // five, so a result left by an earlier case cannot pass.
                s.setInt("coins", 100 * frames + i);
                s.save();
            }
            ::kill(::getpid(), SIGKILL);
            ::_exit(1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // Confirms that the child died by the signal and did not reach its _exit(1).
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << frames;
        // The child changed its own copy of the memory, so the parent has to read the file again
        // to see the save.
        Settings::instance().open(file);
        EXPECT_EQ(Settings::instance().getInt("coins"), 100 * frames + frames) << frames;
    }
}

// Each write replaces the file only once the save before it is durable, so a power loss, which may
// leave the file empty or cut short, still finds the last save or the one before it.
TEST_F(SettingsTest, TheDurableCopyIsNeverMoreThanOneSaveBehindTheFile) {
    Settings& s = Settings::instance();
    const std::string file = dir.file("UserSettings.json");
    s.open(file);
    for (int i = 1; i <= 20; ++i) {
        s.setInt("coins", i);
        ASSERT_TRUE(s.flush());
        const std::string copy = enginetest::readFile(s.durablePath());
        // The first save has none before it, so the copy may still be missing then. The newline in
        // the searched text keeps 1 from matching 10 to 19.
        const bool behindByOneAtMost =
            (i == 1 && copy.empty()) ||
            copy.find("\"coins\": " + std::to_string(i) + "\n") != std::string::npos ||
            copy.find("\"coins\": " + std::to_string(i - 1) + "\n") != std::string::npos;
        EXPECT_TRUE(behindByOneAtMost) << i << ": " << copy;
    }
    ASSERT_TRUE(s.sync());
    EXPECT_EQ(enginetest::readFile(s.durablePath()), enginetest::readFile(file));
}

TEST_F(SettingsTest, AFileAPowerLossLeftUnusableLoadsTheLastDurableSave) {
    const std::string file = dir.file("UserSettings.json");
    struct Case {
        const char* name;
        std::string bytes;
    };
    Settings& s = Settings::instance();
    s.open(file);
    s.setInt("coins", 500);
    s.setBool("sound", false);
    ASSERT_TRUE(s.flush());
    ASSERT_TRUE(s.sync());
    const std::string saved = enginetest::readFile(file);
    // Half of the text lacks the closing brace, so it cannot parse; the zeros keep the file's full
    // length without any of its content.
    const std::vector<Case> cases = {
        {"empty", ""},
        {"cut short", saved.substr(0, saved.size() / 2)},
        {"zeros", std::string(saved.size(), '\0')},
    };
    for (const Case& c : cases) {
        dir.write("UserSettings.json", c.bytes);
        clearLog();
        s.open(file);
        EXPECT_EQ(s.getInt("coins"), 500) << c.name;
        EXPECT_FALSE(s.getBool("sound", true)) << c.name;
        EXPECT_EQ(enginetest::readFile(s.quarantinedPath()), c.bytes) << c.name;
        EXPECT_TRUE(logHas("the last save that reached the disk")) << c.name;
        // The next write puts the file back.
        s.setInt("coins", 600);
        ASSERT_TRUE(s.flush()) << c.name;
        ASSERT_TRUE(s.sync()) << c.name;
        // The 600 above is a real change that forces a write; this brings both the file and its
        // durable copy back to the value the next case expects.
        s.setInt("coins", 500);
        ASSERT_TRUE(s.flush()) << c.name;
        ASSERT_TRUE(s.sync()) << c.name;
    }
}

TEST_F(SettingsTest, TheDataFolderComesFromTheOverrideThenTheEnvironment) {
    Files& f = Files::instance();
    const char* oldHt = std::getenv("HT_DATA_DIR");
    // The value is copied because the pointer from getenv() may no longer be valid once the
    // variable is changed.
    const std::string keepHt = oldHt ? oldHt : "";
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const std::string keepXdg = oldXdg ? oldXdg : "";
    ::setenv("XDG_DATA_HOME", dir.file("xdg").c_str(), 1);
    ::unsetenv("HT_DATA_DIR");
    EXPECT_EQ(f.getWritablePath(), dir.file("xdg") + "/housetables");
    // Asking for the path also creates the folder.
    EXPECT_TRUE(fs::is_directory(dir.file("xdg/housetables")));
    ::setenv("HT_DATA_DIR", dir.file("env").c_str(), 1);
    // This variable wins over XDG_DATA_HOME and is used as it stands, with no subfolder added; the
    // path set by code below wins over both.
    EXPECT_EQ(f.getWritablePath(), dir.file("env"));
    f.setWritablePath(dir.file("flag"));
    EXPECT_EQ(f.getWritablePath(), dir.file("flag"));
    // Tests the old pointer rather than the copied text, so a variable that was unset is removed
    // again and not left behind as an empty one.
    if (oldHt)
        ::setenv("HT_DATA_DIR", keepHt.c_str(), 1);
    else
        ::unsetenv("HT_DATA_DIR");
    if (oldXdg)
        ::setenv("XDG_DATA_HOME", keepXdg.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}
