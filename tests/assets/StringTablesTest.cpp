// The seven shipped string tables against English, the asset list and the fonts the build ships.
#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "support/JsonFile.h"

namespace {

using testsupport::readJson;

const std::string kStrings = std::string(HT_SOURCE_DIR) + "/assets/strings/";
// Fonts are opened from the build's output, while the tables and the asset list are read from the
// source tree, so a font the build failed to put there shows up as a failure.
const std::string kResources = std::string(HT_BINARY_DIR) + "/resources/";

// Tells a frame name from a label by its ending alone. The match is case-sensitive, and the strict
// size test means a bare ".png" does not count.
bool isFrame(const std::string& value) {
    const auto ends = [&](const char* tail) {
        const std::string t = tail;
        return value.size() > t.size() && value.compare(value.size() - t.size(), t.size(), t) == 0;
    };
    return ends(".png") || ends(".jpg");
}

// Values a translation keeps as they are on purpose.
const std::set<std::string> kKeptOnPurpose = {
    "FONT",  // the Latin and Cyrillic tables share the label font's file
};
// Art without words (odds, frames, the pay-table pictures), shared by every language.
const std::set<std::string> kSharedArt = {
    "AD_INNER_GRID",  "AD_OUTER_GRID", "AD_GRID_5_TO_1",  "AD_GRID_4_TO_1",
    "AD_GRID_2_TO_1", "AD_GRID_EVEN",  "AD_GRID_3_TO_1",  "AD_GRID_11_TO_1",
    "BJ_DISPLAY_BJ",  "BJ_DISPLAY_SB", "BJ_DISPLAY_ODDS",
};

// Every asset of the list by name: its caption and font when the entry gives them.
struct Listed {
    // Both stay empty when the entry is not an object or lacks the member.
    std::string text, font;
};
// Flattens the frames of all atlases and the loose images into one map. A name listed twice keeps
// the later entry, and images are added last. An unreadable list gives an empty map, which the
// test asserts against.
std::map<std::string, Listed> assetList() {
    const rapidjson::Document assets = readJson(std::string(HT_SOURCE_DIR) + "/assets/expected-assets.json");
    std::map<std::string, Listed> out;
    const auto add = [&](const rapidjson::Value& entries) {
        for (auto e = entries.MemberBegin(); e != entries.MemberEnd(); ++e) {
            Listed l;
            if (e->value.IsObject()) {
                if (e->value.HasMember("text")) l.text = e->value["text"].GetString();
                if (e->value.HasMember("font")) l.font = e->value["font"].GetString();
            }
            out[e->name.GetString()] = l;
        }
    };
    if (!assets.IsObject()) return out;
    for (auto a = assets["atlases"].MemberBegin(); a != assets["atlases"].MemberEnd(); ++a)
        add(a->value["frames"]);
    add(assets["images"]);
    return out;
}

// The code points of a UTF-8 text (line breaks left out); a malformed sequence reads as U+FFFD.
std::vector<char32_t> codePoints(const std::string& s) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The lead byte tells how many continuation bytes follow: 0xC3 gives 1, 0xE3 gives 2, 0xF0
        // gives 3.
        const int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
        // The mask keeps only the lead byte's payload bits. For "É" (C3 89), 0xC3 & 0x1F is 3, and
        // the loop below makes (3 << 6) | 9 = 0xC9.
        char32_t cp = extra == 0 ? b : (b & (0x3F >> extra));
        // A continuation byte in lead position is malformed.
        bool ok = (b & 0xC0) != 0x80;
        ++i;
        for (int k = 0; k < extra; ++k, ++i) {
            if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
                // i stays on the offending byte, so the next pass reads it as a lead and a
                // character after a cut-off sequence is not lost.
                ok = false;
                break;
            }
            cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
        }
        if (cp != U'\n') out.push_back(ok ? cp : 0xFFFD);
    }
    return out;
}

// Opens each font once and owns it until the test ends. The destructor closes the fonts before
// TTF_Quit, since they must not outlive the library.
class Fonts {
  public:
    Fonts() { TTF_Init(); }
    ~Fonts() {
        for (auto& [path, font] : open_)
            if (font) TTF_CloseFont(font);
        TTF_Quit();
    }
    TTF_Font* at(const std::string& name) {
        auto it = open_.find(name);
        // A failed open is stored as null and not retried; callers check for it. The size of 16
        // has no bearing on which glyphs the font holds.
        if (it == open_.end()) it = open_.emplace(name, TTF_OpenFont((kResources + name).c_str(), 16)).first;
        return it->second;
    }

  private:
    std::map<std::string, TTF_Font*> open_;
};

// Each character of `text` the font draws, or a failure naming the table, the key and the character.
void expectGlyphs(Fonts& fonts, const std::string& fontName, const std::string& lang, const std::string& key,
                  const std::string& text) {
    TTF_Font* font = fonts.at(fontName);
    // A fatal failure here leaves only this helper; the calling loop goes on to the next key.
    ASSERT_NE(font, nullptr) << lang << ": cannot open " << kResources << fontName;
    for (char32_t c : codePoints(text)) {
        if (TTF_GlyphIsProvided32(font, static_cast<Uint32>(c))) continue;
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
        // Non-fatal, so one run lists every missing character of the text.
        ADD_FAILURE() << lang << " " << key << ": " << fontName << " has no glyph for " << code;
    }
}

struct Table {
    const char* lang;
    const char* font;  // the label font the table names
};

// Walks the keys of en.json for each language, English included. The English value decides whether
// a key is checked as a frame or as a label.
TEST(StringTables, everyTableIsCompleteTranslatedAndDrawnWithItsOwnFramesAndFont) {
    const rapidjson::Document en = readJson(kStrings + "en.json");
    ASSERT_TRUE(en.IsObject());
    const std::map<std::string, Listed> assets = assetList();
    ASSERT_FALSE(assets.empty());
    Fonts fonts;
    for (const Table& table :
         {Table{"en", "fonts/arial.ttf"}, Table{"fr", "fonts/arial.ttf"}, Table{"it", "fonts/arial.ttf"},
          Table{"ge", "fonts/arial.ttf"}, Table{"sp", "fonts/arial.ttf"}, Table{"ru", "fonts/arial.ttf"},
          Table{"jp", "fonts/japanese.ttf"}}) {
        SCOPED_TRACE(table.lang);
        const std::string lang = table.lang;
        const rapidjson::Document t = readJson(kStrings + lang + ".json");
        ASSERT_TRUE(t.IsObject());
        ASSERT_TRUE(t.HasMember("FONT") && t["FONT"].IsString());
        EXPECT_EQ(std::string(t["FONT"].GetString()), table.font);
        for (auto e = en.MemberBegin(); e != en.MemberEnd(); ++e) {
            const std::string key = e->name.GetString(), english = e->value.GetString();
            // Checked before the value is read, because RapidJSON's operator[] asserts on a
            // missing member.
            if (!t.HasMember(key.c_str()) || !t[key.c_str()].IsString()) {
                ADD_FAILURE() << lang << " lacks " << key;
                continue;
            }
            const std::string value = t[key.c_str()].GetString();
            if (isFrame(english)) {
                const auto listed = assets.find(value);
                if (listed == assets.end()) {
                    ADD_FAILURE() << lang << " " << key << " names " << value << ", not in the asset list";
                    continue;
                }
                // English has passed the asset lookup; comparing it with itself below would fail.
                if (lang == "en") continue;
                // Art that carries words is the language's own, captioned in its own script.
                if (kSharedArt.count(key)) {
                    EXPECT_EQ(value, english) << key;
                    continue;
                }
                EXPECT_NE(value, english) << lang << " " << key << " shows the English art";
                // An entry without a font counts as Arial, so Japanese art must name its font in
                // the asset list.
                EXPECT_EQ(listed->second.font.empty() ? std::string("fonts/arial.ttf") : listed->second.font,
                          table.font)
                    << value;
                // Checks the caption drawn on the art, not the file name; an entry without text
                // has nothing to check.
                expectGlyphs(fonts, table.font, lang, value, listed->second.text);
                continue;
            }
            // Its value is a font path, already compared above and not drawn as a label.
            if (key == "FONT") continue;
            expectGlyphs(fonts, table.font, lang, key, value);
            if (lang != "en" && !kKeptOnPurpose.count(key)) {
                EXPECT_NE(value, english) << lang << " " << key << " is left in English";
            }
        }
    }
}

}  // namespace
