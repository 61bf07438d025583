// A saved round as a damaged or edited file could hold it: each table's finisher alone, then a
// launch with every finisher registered over a settings file holding the same record. The launch
// must credit exactly what the finisher says (nothing for a record it refuses or the store cannot
// hold), keep no part of the record, and a second launch must pay nothing.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "app/SceneList.h"
#include "shell/GameManager.h"
#include "shell/OpenRound.h"

namespace {

// The first byte picks the table; the rest are the record's words, four bytes each, low byte first.
constexpr std::array<int, 7> kTables{sceneThreeCardPoker, sceneFourCardPoker, sceneAsianStud,     sceneRedDog,
                                     sceneBlackjack,      sceneLetItRide,     sceneLetItRide1Hand};
constexpr int32_t kBalance = 1000;

[[noreturn]] void fault() { __builtin_trap(); }

std::string settingsWith(int table, const std::vector<int32_t>& words) {
    std::string json = R"({"firstRun": true, "NUMBER_OF_COINS": )" + std::to_string(kBalance) +
                       R"(, "COINS_BACKUP": )" + std::to_string(kBalance) + R"(, "OPEN_ROUND": )" +
                       std::to_string(table) + R"(, "OPEN_ROUND_WORDS": )" + std::to_string(words.size());
    for (std::size_t i = 0; i < words.size(); ++i)
        json += R"(, "OPEN_ROUND_)" + std::to_string(i) + R"(": )" + std::to_string(words[i]);
    return json + "}";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    static const bool registered = [] {
        app::registerTables();
        return true;
    }();
    (void)registered;
    const int table = kTables[data[0] % kTables.size()];
    std::vector<int32_t> words((size - 1) / 4);
    for (std::size_t i = 0; i < words.size(); ++i) {
        uint32_t w = 0;
        for (int b = 3; b >= 0; --b) w = w << 8 | data[1 + 4 * i + static_cast<std::size_t>(b)];
        words[i] = static_cast<int32_t>(w);
    }

    // Alone: a record read twice finishes the same way, and never pays less than nothing.
    const shell::RoundFinisher finish = shell::roundFinisher(table);
    if (!finish) fault();
    const std::optional<shell::FinishedRound> finished = finish(words);
    if (finished != finish(words)) fault();
    if (finished && finished->returns < 0) fault();

    // Through a launch: the balance is the old one plus what the finisher pays, saturating.
    const auto& dir = fuzzsupport::freshFolder("rounds");
    const auto file = dir / "UserSettings.json";
    const std::string json = settingsWith(table, words);
    fuzzsupport::writeFile(file, reinterpret_cast<const uint8_t*>(json.data()), json.size());
    engine::Files::instance().setWritablePath(dir.string());
    engine::Settings& store = engine::Settings::instance();
    store.open(file.string());
    GameManager::resetForTests();
    const int64_t paid = words.size() <= shell::kMaxOpenRoundWords && finished ? finished->returns : 0;
    const int64_t expected = std::min<int64_t>(kBalance + paid, std::numeric_limits<int32_t>::max());
    GameManager* gm = GameManager::sharedGameManager();
    if (gm->getNumberOfCoins() != expected || gm->getOpenRound().isOpen()) fault();
    for (const std::string& key : store.keys())
        if (key.rfind("OPEN_ROUND_", 0) == 0 && key != "OPEN_ROUND_WORDS") fault();

    // A second launch over what the first one saved pays nothing more.
    store.open(file.string());
    GameManager::resetForTests();
    if (GameManager::sharedGameManager()->getNumberOfCoins() != expected) fault();
    GameManager::resetForTests();
    return 0;
}
