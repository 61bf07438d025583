#pragma once
// A fresh process for each test or benchmark: own data folder, fixed clock, seeded randomness,
// English device, empty director and plug-ins, no GameManager or string table yet.
#include <cstdint>
#include <filesystem>
#include <string>

class GameManager;

namespace testsupport {

// Friday 15 March 2024, 12:00 UTC: day of the month 15.
inline constexpr int64_t kMarch15Noon = 1710504000;
inline constexpr int kToday = 15;

/// /dev/shm when the machine has it (tables save several times a round, each with an fsync),
/// else the system's temp folder.
std::filesystem::path memoryBackedTempRoot();

class Sandbox {
  public:
    struct Options {
        std::filesystem::path tempRoot;      ///< empty: the system's temp folder
        std::filesystem::path resourceRoot;  ///< empty: a fresh "res" folder inside the sandbox
        bool records =
            true;  ///< keep the sounds played and the scores and achievements sent, for tests to read
    };

    /// Makes <tempRoot>/<name>_<pid> afresh and resets every singleton over it.
    explicit Sandbox(const std::string& name);
    Sandbox(const std::string& name, Options options);
    /// Drops the scenes, resets the singletons again and removes the folder.
    ~Sandbox();
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

    /// Ends the scenes and drains what they released; the destructor does it too, this is for
    /// fixtures that must release their own objects in between.
    void clearScenes();

    /// The app ends and starts again: a fresh GameManager over what the store wrote to disk.
    GameManager* relaunch();

    const std::filesystem::path& dir() const { return dir_; }
    const std::filesystem::path& resourceRoot() const { return resourceRoot_; }
    std::string settingsFile() const;

  private:
    std::filesystem::path dir_;
    std::filesystem::path resourceRoot_;
};

/// Whether the engine log holds `line`, and how often.
bool logged(const std::string& line);
int countLogged(const std::string& line);

}  // namespace testsupport
