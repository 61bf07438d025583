/*
 * Gives a test its own directory and puts the process-wide engine, plugin and game singletons into
 * a known state. The constructor resets them and points files and settings at that directory, and
 * the destructor resets them again and deletes it. Because the state is shared by the whole
 * process, two live sandboxes would overwrite each other's setup.
 */
#include "support/Sandbox.h"

#include <unistd.h>

#include "engine/Engine.h"
#include "plugins/Plugins.h"
#include "shell/GameManager.h"
#include "shell/LanguageManager.h"

namespace fs = std::filesystem;

namespace testsupport {

fs::path memoryBackedTempRoot() {
    std::error_code ec;
    // The directory may exist without being writable, so both are checked; the error code keeps
    // the check from throwing.
    if (fs::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0) return "/dev/shm";
    return fs::temp_directory_path();
}

Sandbox::Sandbox(const std::string& name) : Sandbox(name, Options{}) {}

Sandbox::Sandbox(const std::string& name, Options options) {
    engine::setLogEcho(false);
    const fs::path root = options.tempRoot.empty() ? fs::temp_directory_path() : options.tempRoot;
    // The process id keeps test processes running side by side out of each other's files.
    dir_ = root / (name + "_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    if (options.resourceRoot.empty()) {
        resourceRoot_ = dir_ / "res";
        fs::create_directories(resourceRoot_);
    } else {
        // A root passed in is used where it is, and only `dir_` is deleted at the end.
        resourceRoot_ = options.resourceRoot;
    }
    engine::Director::instance().reset();
    plugins::resetAll();
    engine::Files::instance().setResourceRoot(resourceRoot_.string());
    engine::Files::instance().setSearchPaths({});
    engine::Files::instance().setWritablePath(dir_.string());
    engine::Settings::instance().clear();
    engine::Settings::instance().open(settingsFile());
    // A fixed time and seed make runs repeatable.
    engine::Clock::setFixed(kMarch15Noon);
    engine::Random::seed(7);
    engine::Device::setLanguage(engine::LanguageType::English);
    engine::Audio::instance().clearPlayed();
    engine::Audio::instance().setRecording(options.records);
    plugins::GameService::setRecording(options.records);
    engine::clearLog();
    GameManager::resetForTests();
    LanguageManager::resetForTests();
}

Sandbox::~Sandbox() {
    clearScenes();
    GameManager::resetForTests();
    LanguageManager::resetForTests();
    plugins::resetAll();
    engine::Settings::instance().clear();
    engine::Clock::useSystem();
    // The overload with an error code does not throw, as an exception leaving a destructor would
    // end the process.
    std::error_code ec;
    fs::remove_all(dir_, ec);
}

void Sandbox::clearScenes() {
    engine::Director::instance().reset();
    engine::AutoreleasePool::instance().drain();
}

// Settings are opened again from the same file before the new manager is created; the directory is
// kept. Callers go on with the returned pointer.
GameManager* Sandbox::relaunch() {
    GameManager::resetForTests();
    engine::Settings::instance().open(settingsFile());
    return GameManager::sharedGameManager();
}

std::string Sandbox::settingsFile() const { return (dir_ / "settings.json").string(); }

// Matches whole lines, not parts of them.
bool logged(const std::string& line) {
    for (const auto& l : engine::logLines())
        if (l == line) return true;
    return false;
}

int countLogged(const std::string& line) {
    int n = 0;
    for (const auto& l : engine::logLines()) n += l == line;
    return n;
}

}  // namespace testsupport
