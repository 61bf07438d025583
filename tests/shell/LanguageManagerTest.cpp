/*
 * Checks how LanguageManager picks a string table for the device language and answers keys, then
 * checks the tables kept in the source tree. The LanguageTables tests write small JSON tables into
 * the sandbox's resource folder and look keys up through getString. The manager settles its
 * language at first use, so resetForTests must come between a change of language and the next
 * lookup for the change to show. The ShippedStrings tests bypass the manager and parse the real
 * files with readJson.
 */
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <fstream>
#include <set>

#include "shell/LanguageManager.h"
#include "support/JsonFile.h"
#include "support/ShellTest.h"

using namespace testsupport;

class LanguageTables : public ShellTest {
  protected:
    // The temporary stream closes at the end of the statement, so the text is written out before
    // the manager can open it. A second write under one name replaces the first.
    void writeTable(const std::string& file, const std::string& json) {
        std::ofstream(resourceRoot() / file) << json;
    }
};

TEST_F(LanguageTables, theDeviceLanguagePicksItsTableAndAnyOtherLanguageReadsEnglish) {
    using L = engine::LanguageType;
    struct Case {
        L language;
        const char* file;
        const char* framePrefix;  // of the language's own copies of art with words
    };
    // The file codes are not the ISO ones: German is "ge", Spanish "sp" and Japanese "jp". Other
    // shares English's table and empty prefix.
    const Case cases[] = {
        {L::English, "en.json", ""},     {L::French, "fr.json", "fr_"},  {L::Italian, "it.json", "it_"},
        {L::German, "ge.json", "ge_"},   {L::Spanish, "sp.json", "sp_"}, {L::Russian, "ru.json", "ru_"},
        {L::Japanese, "jp.json", "jp_"}, {L::Other, "en.json", ""},
    };
    // Each table holds its own file name under WHO, so the answer tells which file was really
    // read: with French set, getString gives "fr.json".
    for (const char* f : {"en.json", "fr.json", "it.json", "ge.json", "sp.json", "ru.json", "jp.json"})
        writeTable(f, std::string("{\"WHO\": \"") + f + "\"}");
    for (const Case& c : cases) {
        engine::Device::setLanguage(c.language);
        LanguageManager::resetForTests();
        EXPECT_EQ(LanguageManager::getString("WHO"), c.file);
        EXPECT_EQ(LanguageManager::getInstance()->tableFile(), c.file);
        EXPECT_EQ(LanguageManager::getInstance()->framePrefix(), c.framePrefix) << c.file;
    }
}

TEST_F(LanguageTables, portugueseAndChineseReadTheEnglishTable) {
    for (const char* code : {"pt_BR.UTF-8", "zh_CN.UTF-8"}) {
        // No table is written in this test: only the choice of file is checked, which does not
        // depend on the file loading.
        engine::Device::setLanguage(engine::Device::languageFromCode(code));
        LanguageManager::resetForTests();
        EXPECT_EQ(LanguageManager::getInstance()->tableFile(), "en.json") << code;
    }
}

TEST_F(LanguageTables, theFirstOfTwoEqualKeysWinsAndKeysMatchExactly) {
    writeTable("en.json",
               R"({"DEAL1": "first.png", "DEAL1": "second.png", "FONT": "fonts/x.ttf", "FONTS": "no"})");
    EXPECT_EQ(LanguageManager::getString("DEAL1"), "first.png");
    EXPECT_EQ(LanguageManager::getString("FONT"), "fonts/x.ttf");
    // An absent key comes back as itself, so these three expectations mean "not found": the lookup
    // folds no case, takes no prefix (DEAL for DEAL1) and trims no space.
    EXPECT_EQ(LanguageManager::getString("font"), "font");
    EXPECT_EQ(LanguageManager::getString("DEAL"), "DEAL");
    EXPECT_EQ(LanguageManager::getString("FONT "), "FONT ");
}

TEST_F(LanguageTables, aMissingKeyOrAValueThatIsNotTextGivesTheKeyBack) {
    // FONT is the exception: a number there yields kFallbackFont, not the key. An empty string
    // still counts as text and is returned as it is.
    writeTable("en.json", R"({"NUMBER": 5, "OBJECT": {"a": "b"}, "NOTHING": null, "EMPTY": "", "FONT": 12})");
    for (const char* k : {"NUMBER", "OBJECT", "NOTHING", "ABSENT"})
        EXPECT_EQ(LanguageManager::getString(k), k);
    EXPECT_EQ(LanguageManager::getString("EMPTY"), "");
    EXPECT_EQ(LanguageManager::getString("FONT"), LanguageManager::kFallbackFont);
}

TEST_F(LanguageTables, aTableThatDidNotLoadStillAnswersEveryKey) {
    // The array and the bare string are valid JSON, so parsing is not enough to count as loaded:
    // the root must be an object. The other three fail to parse.
    const char* broken[] = {"", "{", "[\"FONT\", \"x\"]", "\"just text\"", "{\"A\": \"b\",}"};
    for (const char* text : broken) {
        writeTable("en.json", text);
        LanguageManager::resetForTests();
        EXPECT_FALSE(LanguageManager::getInstance()->isLoaded()) << text;
        EXPECT_EQ(LanguageManager::getString("UPDATE_TEXT1"), "UPDATE_TEXT1") << text;
        EXPECT_EQ(LanguageManager::getString("FONT"), LanguageManager::kFallbackFont) << text;
    }
    std::filesystem::remove(resourceRoot() / "en.json");
    LanguageManager::resetForTests();
    EXPECT_EQ(LanguageManager::getString("FONT"), LanguageManager::kFallbackFont);
}

TEST_F(LanguageTables, aTableNestedPastTheLimitDoesNotLoadAndOddNumbersAreNoText) {
    // The million brackets balance, so only their depth can turn the text away. FONT stands before
    // the deep value and is lost all the same: nothing is kept from a table that fails partway.
    writeTable("en.json", "{\"FONT\": \"fonts/x.ttf\", \"DEEP\": " + std::string(1000000, '[') +
                              std::string(1000000, ']') + "}");
    EXPECT_FALSE(LanguageManager::getInstance()->isLoaded());
    EXPECT_EQ(LanguageManager::getString("FONT"), LanguageManager::kFallbackFont);

    // 0e308 is zero and 1e-400 lies below the smallest double, yet neither may make the parse
    // fail. The list is only three deep, within the limit.
    writeTable("en.json", R"({"ZERO": 0e308, "TINY": 1e-400, "LIST": [[["x"]]], "FONT": "fonts/x.ttf"})");
    LanguageManager::resetForTests();
    EXPECT_TRUE(LanguageManager::getInstance()->isLoaded());
    for (const char* k : {"ZERO", "TINY", "LIST"}) EXPECT_EQ(LanguageManager::getString(k), k);
    EXPECT_EQ(LanguageManager::getString("FONT"), "fonts/x.ttf");
}

TEST_F(LanguageTables, theLanguageIsChosenOnceForTheRun) {
    writeTable("en.json", R"({"WHO": "en"})");
    writeTable("fr.json", R"({"WHO": "fr"})");
    EXPECT_EQ(LanguageManager::getString("WHO"), "en");
    engine::Device::setLanguage(engine::LanguageType::French);
    EXPECT_EQ(LanguageManager::getString("WHO"), "en");
}

// ---------------------------------------------------------------- the shipped tables

namespace {

using testsupport::readJson;

const std::string kStrings = std::string(HT_SOURCE_DIR) + "/assets/strings/";

}  // namespace

TEST(ShippedStrings, everyLanguageHasEveryEnglishKeyAsText) {
    const rapidjson::Document en = readJson(kStrings + "en.json");
    // A missing or malformed file shows only as a document that is no object. The test must stop
    // then, as walking its members would trip a RapidJSON assertion.
    ASSERT_TRUE(en.IsObject());
    for (const char* lang : {"en", "fr", "it", "ge", "sp", "ru", "jp"}) {
        const rapidjson::Document t = readJson(kStrings + lang + ".json");
        ASSERT_TRUE(t.IsObject()) << lang;
        std::set<std::string> seen;
        for (auto it = t.MemberBegin(); it != t.MemberEnd(); ++it) {
            EXPECT_TRUE(it->value.IsString()) << lang << " " << it->name.GetString();
            // RapidJSON keeps both members of a repeated key, so the second insert returns false
            // and exposes the repeat.
            EXPECT_TRUE(seen.insert(it->name.GetString()).second)
                << lang << " repeats " << it->name.GetString();
        }
        // This runs one way only: a key that a translation has and English lacks is not reported.
        for (auto it = en.MemberBegin(); it != en.MemberEnd(); ++it)
            EXPECT_TRUE(seen.count(it->name.GetString())) << lang << " lacks " << it->name.GetString();
    }
}

TEST(ShippedStrings, theKeysTheShellAndItsTablesNameArePresent) {
    const rapidjson::Document en = readJson(kStrings + "en.json");
    for (const char* k : {"FONT",
                          "LANGUAGE",
                          "UPDATE_TEXT1",
                          "UPDATE_TEXT2",
                          "UPDATE_TEXT3",
                          "SHOW_10",
                          "LIRM_INSTRUCTIONS1",
                          "LIRM_INSTRUCTIONS2",
                          "3C_INSTRUCTIONS1",
                          "3C_INSTRUCTIONS2",
                          "4C_INSTRUCTIONS1",
                          "4C_INSTRUCTIONS2",
                          "DOWNLOAD_LIR_1",
                          "DEAL1",
                          "DEAL2",
                          "REBET1",
                          "REBET2",
                          "LET_IT_RIDE1",
                          "LET_IT_RIDE2",
                          "PULL1",
                          "PULL2",
                          "3C_PLAY1",
                          "3C_PLAY2",
                          "3C_FOLD1",
                          "3C_FOLD2",
                          "LIKEUSONFACEBOOK",
                          "30FREECOINS"})
        EXPECT_TRUE(en.HasMember(k)) << k;
}

TEST(ShippedStrings, buttonKeysNameFramesOfTheAssetList) {
    const rapidjson::Document en = readJson(kStrings + "en.json");
    const rapidjson::Document assets = readJson(std::string(HT_SOURCE_DIR) + "/assets/expected-assets.json");
    ASSERT_TRUE(assets.IsObject());
    std::set<std::string> frames;
    // Frame names of all atlases go into one set, so a button passes whichever atlas holds its
    // frame.
    for (auto a = assets["atlases"].MemberBegin(); a != assets["atlases"].MemberEnd(); ++a)
        for (auto f = a->value["frames"].MemberBegin(); f != a->value["frames"].MemberEnd(); ++f)
            frames.insert(f->name.GetString());
    // The English text under each key is itself a frame name. A key added here must exist in
    // en.json, because operator[] asserts on a missing member by default.
    for (const char* k :
         {"DEAL1", "DEAL2", "REBET1", "REBET2", "LET_IT_RIDE1", "LET_IT_RIDE2", "PULL1", "PULL2", "3C_PLAY1",
          "3C_PLAY2", "3C_FOLD1", "3C_FOLD2", "4C_RAISE_1X_1", "4C_RAISE_1X_2", "4C_RAISE_2X_1",
          "4C_RAISE_2X_2", "4C_RAISE_3X_1", "4C_RAISE_3X_2"})
        EXPECT_TRUE(frames.count(en[k].GetString())) << k << " -> " << en[k].GetString();
    std::set<std::string> fonts;
    for (const auto& f : assets["fonts"].GetArray()) fonts.insert(f.GetString());
    for (const char* lang : {"en", "jp"}) {
        const rapidjson::Document t = readJson(kStrings + lang + ".json");
        EXPECT_TRUE(fonts.count(t["FONT"].GetString())) << lang;
    }
}
