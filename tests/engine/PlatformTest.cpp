/*
 * Checks the engine's random numbers, clock, language detection, log and URL opening against
 * values obtained independently: the C library, a written-out recurrence or a known date. These
 * services keep global state, such as a seed or a fixed time, so a test sets it first and then
 * reads. What the fixture does not reset is handed back by the test where it would disturb others:
 * the clock returns to system time and the locale variables get their old values.
 */
#include <cstdlib>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "EngineTestSupport.h"

using namespace engine;
using enginetest::EngineTest;

TEST_F(EngineTest, Lrand48DrawsFollowTheClassic48BitRecurrence) {
    // Expected values straight from the recurrence: X' = (0x5DEECE66D X + 0xB) mod 2^48, output bits 47..17.
    const long seed = 20240229;
    // The seed fills the upper 32 of the 48 state bits, and the constant fills the lower 16.
    uint64_t x = (static_cast<uint64_t>(seed) << 16) | 0x330E;
    srand48Seed(seed);
    for (int i = 0; i < 3; ++i) {
        // The product may overflow 64 bits without harm: unsigned arithmetic wraps at 2^64, a
        // multiple of 2^48, so the masked bits stay right.
        x = (0x5DEECE66Dull * x + 0xB) & ((1ull << 48) - 1);
        EXPECT_EQ(lrand48Next(), static_cast<long>(x >> 17)) << i;
    }
    // And the C library agrees over a long run, for several seeds (negative and wide ones too).
    for (long s : {0L, 1L, 42L, -7L, 0x7FFFFFFFL, 0x123456789ABL}) {
        // srand48 uses the low 32 bits of the seed, so 0x123456789AB must act like 0x456789AB here
        // too.
        srand48Seed(s);
        ::srand48(s);
        for (int i = 0; i < 1000; ++i) ASSERT_EQ(lrand48Next(), ::lrand48()) << s << " draw " << i;
        // Both sides are seeded again so that the drand48 comparison starts from the seed itself.
        // Exact equality is fair because a 48-bit fraction fits in a double without rounding.
        srand48Seed(s);
        ::srand48(s);
        for (int i = 0; i < 100; ++i) ASSERT_EQ(drand48Next(), ::drand48()) << s << " draw " << i;
    }
}

TEST_F(EngineTest, TheRandomSourceStaysInItsRangesAndRepeatsForASeed) {
    Random::seed(99);
    std::set<int> seen;
    std::vector<int> first;
    // With six possible values, 2000 draws make a missing one practically impossible, and the
    // fixed seed makes the outcome repeatable.
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::intRange(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LE(v, 3);
        seen.insert(v);
        const double r = Random::realRange(0.35, 0.65);
        ASSERT_GE(r, 0.35);
        ASSERT_LT(r, 0.65);
    }
    EXPECT_EQ(seen.size(), 6u);  // both ends of the closed range come up
    Random::seed(7);
    for (int i = 0; i < 20; ++i) first.push_back(Random::intRange(0, 1000));
    Random::seed(7);
    for (int v : first) EXPECT_EQ(Random::intRange(0, 1000), v);
    EXPECT_EQ(Random::intRange(5, 5), 5);
    // This range holds 2^32 values, a count that would wrap to 0 in 32 bits; the point is that the
    // draw copes with it and returns.
    EXPECT_EQ(Random::intRange(INT32_MIN, INT32_MAX) <= INT32_MAX, true);
}

TEST_F(EngineTest, AFixedClockGivesUtcLocalTimeAndMovesOnlyWhenTold) {
    Clock::setFixed(1709251170);  // 2024-02-29 23:59:30 UTC, a Thursday
    LocalTime t = Clock::localTime();
    EXPECT_EQ(t.year, 2024);
    // Months count from 1 here, unlike tm_mon in the C library, while weekdays count from Sunday
    // as 0.
    EXPECT_EQ(t.month, 2);
    EXPECT_EQ(t.mday, 29);
    EXPECT_EQ(t.wday, 4);
    EXPECT_EQ(t.hour, 23);
    EXPECT_EQ(t.second, 30);
    // Thirty seconds carry over minute, hour, day and month at once, from the leap day into 1
    // March.
    Clock::advance(30);
    t = Clock::localTime();
    EXPECT_EQ(t.month, 3);
    EXPECT_EQ(t.mday, 1);
    EXPECT_EQ(Clock::now(), 1709251200);
    Clock::useSystem();
    EXPECT_FALSE(Clock::isFixed());
}

TEST_F(EngineTest, AFixedClockStopsAtTheEndsOfItsRangeInsteadOfOverflowing) {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max(), kMin = std::numeric_limits<int64_t>::min();
    struct Case {
        int64_t from, by, to;
    };
    // Opposite signs cannot overflow, so kMin plus kMax must give exactly -1 and not a clamped
    // value. The last case steps back by kMin, which has no positive counterpart and so cannot be
    // negated on the way.
    for (const Case c : {Case{kMax, 1, kMax}, Case{kMax - 1, 5, kMax}, Case{kMin, -1, kMin},
                         Case{kMin, kMax, -1}, Case{kMax, kMin, -1}, Case{0, kMin, kMin}}) {
        Clock::setFixed(c.from);
        Clock::advance(c.by);
        EXPECT_EQ(Clock::now(), c.to) << c.from << " + " << c.by;
    }
    Clock::useSystem();
}

TEST_F(EngineTest, LanguageCodesMapToTheKnownLanguages) {
    struct Case {
        const char* code;
        LanguageType lang;
    };
    // The language part alone decides, in either letter case and with "_", "-" or nothing after
    // it. "C" and an empty code mean English, but a real language outside the known ones gives
    // Other.
    for (const Case& c : {Case{"en_US.UTF-8", LanguageType::English}, Case{"fr_FR", LanguageType::French},
                          Case{"it", LanguageType::Italian}, Case{"de_DE.UTF-8", LanguageType::German},
                          Case{"es-ES", LanguageType::Spanish}, Case{"ru_RU", LanguageType::Russian},
                          Case{"ja_JP.UTF-8", LanguageType::Japanese}, Case{"C", LanguageType::English},
                          Case{"", LanguageType::English}, Case{"pt_BR", LanguageType::Other},
                          Case{"FR", LanguageType::French}})
        EXPECT_EQ(Device::languageFromCode(c.code), c.lang) << c.code;
    Device::setLanguage(LanguageType::Russian);
    EXPECT_EQ(Device::getLanguage(), LanguageType::Russian);
}

TEST_F(EngineTest, TheDesktopLanguageComesFromTheLocaleVariablesInTheirOrder) {
    struct Case {
        const char *lcAll, *lcMessages, *lang;
        LanguageType expected;
    };
    // The optional keeps an unset variable apart from an empty one, so each can be restored as it
    // was. The values are copied because setenv may invalidate what getenv returned.
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    // LC_ALL wins over LC_MESSAGES, which wins over LANG; an empty value is passed over like an
    // unset one, and with none set the answer is English.
    for (const Case& c : {Case{nullptr, nullptr, "fr_FR.UTF-8", LanguageType::French},
                          Case{nullptr, "ja_JP.UTF-8", "fr_FR.UTF-8", LanguageType::Japanese},
                          Case{"de_DE.UTF-8", "ja_JP.UTF-8", "fr_FR.UTF-8", LanguageType::German},
                          Case{"", "", "ru_RU.UTF-8", LanguageType::Russian},
                          Case{nullptr, "es_ES.UTF-8", nullptr, LanguageType::Spanish},
                          Case{nullptr, nullptr, nullptr, LanguageType::English}}) {
        const std::pair<const char*, const char*> variables[] = {
            {"LC_ALL", c.lcAll}, {"LC_MESSAGES", c.lcMessages}, {"LANG", c.lang}};
        for (const auto& [name, value] : variables) {
            if (value)
                setenv(name, value, 1);
            else
                unsetenv(name);
        }
        EXPECT_EQ(Device::desktopLanguage(), c.expected)
            << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " "
            << (c.lang ? c.lang : "-");
    }
    for (const auto& [name, value] : saved) {
        if (value)
            setenv(name.c_str(), value->c_str(), 1);
        else
            unsetenv(name.c_str());
    }
}

TEST_F(EngineTest, TheLogKeepsFormattedLinesAndABoundedHistory) {
    clearLog();
    log("coins %d of %s", 5, "ten");
    ASSERT_EQ(logLines().size(), 1u);
    EXPECT_EQ(logLines()[0], "coins 5 of ten");
    for (int i = 0; i < 12000; ++i) log("line %d", i);
    // The bounds leave room for trimming old lines in batches; the check on the last line shows
    // that the oldest go and the newest stay.
    EXPECT_LE(logLines().size(), 11000u);
    EXPECT_GE(logLines().size(), 10000u);
    EXPECT_EQ(logLines().back(), "line 11999");
}

TEST_F(EngineTest, OpenUrlIsRecordedAndHandedToTheHost) {
    struct App : Application {
        bool applicationDidFinishLaunching() override { return true; }
    } app;
    // Constructing an Application is enough to make it the current instance.
    EXPECT_EQ(Application::instance(), &app);
    std::string opened;
    app.setURLOpener([&](const std::string& u) { opened = u; });
    app.openURL("https://example.com/apps");
    EXPECT_EQ(opened, "https://example.com/apps");
    EXPECT_EQ(app.openedURLs(), std::vector<std::string>{"https://example.com/apps"});
}
