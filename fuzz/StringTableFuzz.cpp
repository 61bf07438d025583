// A language's string table as the labels read it.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "shell/LanguageManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto& dir = fuzzsupport::freshFolder("strings");
    fuzzsupport::writeFile(dir / "en.json", data, size);
    engine::Files::instance().setResourceRoot(dir.string());
    engine::Files::instance().setSearchPaths({});
    engine::Device::setLanguage(engine::LanguageType::English);
    // Folder, search paths and language are set before this reset, so the lookups below start
    // afresh with this input's en.json in place.
    LanguageManager::resetForTests();
    // A fuzzed table promises none of these keys, so missing ones are exercised too.
    for (const char* key : {"FONT", "LANGUAGE", "DEAL1", "", "a"}) (void)LanguageManager::getString(key);
    LanguageManager::resetForTests();
    return 0;
}
