#include "shell/LanguageManager.h"

#include <cstring>

#include <rapidjson/document.h>

#include "engine/Files.h"

struct LanguageManager::Document {
    rapidjson::Document json;
};

namespace {
LanguageManager* g_instance = nullptr;
}

LanguageManager* LanguageManager::getInstance() {
    if (!g_instance) g_instance = new LanguageManager();
    return g_instance;
}

void LanguageManager::resetForTests() {
    delete g_instance;
    g_instance = nullptr;
}

LanguageManager::LanguageManager() : doc_(std::make_unique<Document>()) {
    file_ = tableFileFor(engine::Device::getLanguage());
    const std::string text = engine::Files::instance().getStringFromFile(file_);
    doc_->json.Parse(text.c_str(), text.size());
    if (!isLoaded()) engine::log("QMLOG LanguageManager - %s did not load as a string table", file_.c_str());
}

LanguageManager::~LanguageManager() = default;

const char* LanguageManager::tableFileFor(engine::LanguageType language) {
    switch (language) {
        case engine::LanguageType::French: return "fr.json";
        case engine::LanguageType::Italian: return "it.json";
        case engine::LanguageType::German: return "ge.json";
        case engine::LanguageType::Spanish: return "sp.json";
        case engine::LanguageType::Russian: return "ru.json";
        case engine::LanguageType::Japanese: return "jp.json";
        default: return "en.json";
    }
}

bool LanguageManager::isLoaded() const { return !doc_->json.HasParseError() && doc_->json.IsObject(); }

std::string LanguageManager::getString(const std::string& key) { return getInstance()->getStringForKey(key); }

std::string LanguageManager::getStringForKey(const std::string& key) const {
    if (isLoaded()) {
        for (auto it = doc_->json.MemberBegin(); it != doc_->json.MemberEnd(); ++it) {
            const auto& name = it->name;
            if (name.GetStringLength() != key.size() || std::memcmp(name.GetString(), key.data(), key.size()) != 0)
                continue;
            if (it->value.IsString()) return std::string(it->value.GetString(), it->value.GetStringLength());
            break;
        }
    }
    // Callers use the result as label text, a font path or a frame name: hand back something usable.
    return key == "FONT" ? std::string(kFallbackFont) : key;
}
