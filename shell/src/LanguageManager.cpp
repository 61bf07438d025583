/*
 * Looks up the program's texts in a JSON table chosen by the device language. The single instance
 * reads its table when first asked for and keeps it, so a later language change has no effect on
 * it. Lookups return a usable string even when the table or the key is missing.
 */
#include "shell/LanguageManager.h"

#include <optional>
#include <vector>

#include "engine/Files.h"
#include "engine/FlatJson.h"

struct LanguageManager::Document {
    /// The members in file order; nothing when the table did not read as one flat object.
    std::optional<std::vector<engine::json::Member>> members;
};

namespace {
LanguageManager* g_instance = nullptr;
}

LanguageManager* LanguageManager::getInstance() {
    if (!g_instance) g_instance = new LanguageManager();
    return g_instance;
}

// Pointers obtained from getInstance before this call are invalid afterwards. The next getInstance
// reads the device language and the table anew.
void LanguageManager::resetForTests() {
    delete g_instance;
    g_instance = nullptr;
}

LanguageManager::LanguageManager() : doc_(std::make_unique<Document>()) {
    file_ = tableFileFor(engine::Device::getLanguage());
    const std::string text = engine::Files::instance().getStringFromFile(file_);
    std::string why;
    doc_->members = engine::json::readFlatObject(text, &why);
    // A failed load is only logged; the object stays usable and getStringForKey falls through to
    // its fallback.
    if (!isLoaded())
        engine::log("QMLOG LanguageManager - %s did not load as a string table (%s)", file_.c_str(),
                    why.c_str());
}

// Defined here because unique_ptr needs the complete Document type to delete it.
LanguageManager::~LanguageManager() = default;

const char* LanguageManager::tableFileFor(engine::LanguageType language) {
    switch (language) {
        case engine::LanguageType::French:
            return "fr.json";
        case engine::LanguageType::Italian:
            return "it.json";
        case engine::LanguageType::German:
            return "ge.json";
        case engine::LanguageType::Spanish:
            return "sp.json";
        case engine::LanguageType::Russian:
            return "ru.json";
        case engine::LanguageType::Japanese:
            return "jp.json";
        default:
            return "en.json";
    }
}

std::string LanguageManager::framePrefix() const {
    // "fr.json" gives "fr_", while "en.json" gives an empty prefix.
    const std::string code = file_.substr(0, file_.find('.'));
    return code == "en" ? std::string() : code + "_";
}

bool LanguageManager::isLoaded() const { return doc_->members.has_value(); }

std::string LanguageManager::getString(const std::string& key) { return getInstance()->getStringForKey(key); }

std::string LanguageManager::getStringForKey(const std::string& key) const {
    if (isLoaded()) {
        for (const engine::json::Member& m : *doc_->members) {
            if (m.key != key) continue;
            if (m.kind == engine::json::Member::Kind::String) return m.text;
            // The first member with the key decides: if it is not a string, later duplicates are
            // not tried and the fallback is used.
            break;
        }
    }
    // Callers use the result as label text, a font path or a frame name: hand back something usable.
    return key == "FONT" ? std::string(kFallbackFont) : key;
}
