// The settings file as the app loads it at launch: the store, then GameManager's reading and its save.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "shell/GameManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto& dir = fuzzsupport::freshFolder("settings");
    const auto file = dir / "UserSettings.json";
    fuzzsupport::writeFile(file, data, size);
    engine::Files::instance().setWritablePath(dir.string());
    engine::Settings& store = engine::Settings::instance();
    store.open(file.string());
    (void)store.toJson();
    GameManager::resetForTests();
    GameManager* gm = GameManager::sharedGameManager();
    if (gm->getNumberOfCoins() < 0 && gm->getCoinsBackup() >= 0)
        __builtin_trap();  // a load never keeps a negative balance over a usable backup
    store.open(file.string());
    GameManager::resetForTests();
    return 0;
}
