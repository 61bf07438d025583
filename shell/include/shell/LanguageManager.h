#pragma once
#include <memory>
#include <string>

#include "engine/Platform.h"

/// The string table of the device's language, loaded on first use and kept for the process.
/// A key that is missing, whose value is not a string, or a table that did not load gives the
/// key itself back ("FONT" gives kFallbackFont), so a caller always has a usable string.
class LanguageManager {
  public:
    static LanguageManager* getInstance();
    /// The text of `key` in the device's language (see the class comment for the fallbacks).
    static std::string getString(const std::string& key);
    /// The text stored under `key`: the first member of that exact name.
    std::string getStringForKey(const std::string& key) const;

    /// File of the string table for a device language ("en.json" for any language without its own).
    static const char* tableFileFor(engine::LanguageType language);
    /// Name of the table that was read ("en.json", "sp.json", ...).
    const std::string& tableFile() const { return file_; }
    /// Prefix of this language's own copies of art that carries words ("fr_" for "fr.json"); empty
    /// in English, whose art carries the names as they stand.
    std::string framePrefix() const;
    /// True when the table read as one JSON object (nested no deeper than the reader allows).
    bool isLoaded() const;

    /// Font the labels fall back to when the table names none.
    static constexpr const char* kFallbackFont = "fonts/arial.ttf";

    /// Drops the singleton so the next use reloads for the current device language (tests).
    static void resetForTests();

    ~LanguageManager();

  private:
    LanguageManager();
    struct Document;
    std::unique_ptr<Document> doc_;
    std::string file_;
};
