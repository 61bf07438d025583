#pragma once
// Device seams: language, wall clock, randomness and the log. Tests and the host set each one.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

enum class LanguageType { English, French, Italian, German, Spanish, Russian, Japanese, Other };

struct Device {
    /// The device language (default: the desktop's, see desktopLanguage; the host and tests override it).
    static LanguageType getLanguage();
    /// The desktop's language: of $LC_ALL, else $LC_MESSAGES, else $LANG (English when none is set).
    static LanguageType desktopLanguage();
    static void setLanguage(LanguageType l);
    /// Parses "en", "fr", "it", "de", "es", "ru", "ja" (also "en_US.UTF-8" forms); anything else is Other.
    static LanguageType languageFromCode(const std::string& code);
};

struct LocalTime {
    int year, month /*1..12*/, mday /*1..31*/, wday /*0 Sunday..6*/, hour, minute, second;
};

/// Wall clock. By default the system's; tests fix it or shift it.
struct Clock {
    /// Seconds since the Unix epoch.
    static int64_t now();
    static double nowSeconds();
    /// Local time (UTC when fixed by a test, so results do not depend on the machine's zone).
    static LocalTime localTime();
    static LocalTime localTime(int64_t epochSeconds);
    /// Fixes the clock at a moment; it moves only when told.
    static void setFixed(int64_t epochSeconds);
    /// Moves a fixed clock forward (or back); it stops at the ends of the int64 range.
    static void advance(int64_t seconds);
    /// Back to the system clock.
    static void useSystem();
    static bool isFixed();
};

/// The engine's random source, seedable.
struct Random {
    static void seed(uint64_t s);
    /// Integer in the closed range [lo, hi].
    static int intRange(int lo, int hi);
    /// Real in the half-open range [lo, hi).
    static double realRange(double lo, double hi);
};

/// The C library's 48-bit generator (same recurrence and output), with its own seed.
void srand48Seed(long seed);
long lrand48Next();
double drand48Next();

/// Writes one debug line (printf format) to stderr and to the kept log.
void log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
/// Lines logged since the last clear (tests read them).
const std::vector<std::string>& logLines();
void clearLog();
/// Stops echoing the log to stderr (tests and benchmarks).
void setLogEcho(bool echo);

}  // namespace engine
