/*
 * Supplies the engine with its language, clock, random numbers and log, all kept as state in this
 * one place. Language and clock each have an optional override that the getters consult before
 * asking the system. Two generators run independently: Random draws from a Mersenne Twister, while
 * the 48-bit functions step their own word, so seeding one leaves the other's sequence alone. The
 * log formats a line first, then takes its lock to echo and store it.
 */
#include "engine/Platform.h"

#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <mutex>
#include <optional>
#include <random>

namespace engine {

// ---------------------------------------------------------------- Device

namespace {
// Empty until setLanguage fills it; from then on the environment is not consulted.
std::optional<LanguageType> g_language;
}

LanguageType Device::getLanguage() { return g_language ? *g_language : desktopLanguage(); }

LanguageType Device::desktopLanguage() {
    // The locale's own order: LC_ALL overrides LC_MESSAGES, which overrides LANG; an empty one is unset.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return languageFromCode(value);
    }
    return LanguageType::English;
}

void Device::setLanguage(LanguageType l) { g_language = l; }

// Keeps only the lower-cased part before the first separator: "de_AT.UTF-8" becomes "de",
// "C.UTF-8" becomes "c" and gives English, and "pt_BR" becomes "pt" and ends as Other.
LanguageType Device::languageFromCode(const std::string& code) {
    std::string c;
    for (char ch : code) {
        if (ch == '_' || ch == '-' || ch == '.' || ch == '@') break;
        // The unsigned char cast is needed because tolower is undefined for negative char values.
        c += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
    // An unset or C locale is the English of a fresh machine.
    if (c.empty() || c == "c" || c == "posix" || c == "en" || c == "english") return LanguageType::English;
    if (c == "fr" || c == "french") return LanguageType::French;
    if (c == "it" || c == "italian") return LanguageType::Italian;
    if (c == "de" || c == "ge" || c == "german") return LanguageType::German;
    if (c == "es" || c == "sp" || c == "spanish") return LanguageType::Spanish;
    if (c == "ru" || c == "russian") return LanguageType::Russian;
    if (c == "ja" || c == "jp" || c == "japanese") return LanguageType::Japanese;
    return LanguageType::Other;
}

// ---------------------------------------------------------------- Clock

namespace {
std::optional<int64_t> g_fixedClock;
}

int64_t Clock::now() {
    if (g_fixedClock) return *g_fixedClock;
    return static_cast<int64_t>(std::time(nullptr));
}

double Clock::nowSeconds() {
    if (g_fixedClock) return static_cast<double>(*g_fixedClock);
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

LocalTime Clock::localTime() { return localTime(now()); }

LocalTime Clock::localTime(int64_t epochSeconds) {
    const std::time_t t = static_cast<std::time_t>(epochSeconds);
    std::tm tm{};
    // A fixed clock is broken down as UTC, so the result does not depend on the machine's time
    // zone.
    if (g_fixedClock)
        gmtime_r(&t, &tm);
    else
        localtime_r(&t, &tm);
    // tm counts years from 1900 and months from 0. A fixed clock at 0 gives 1970, 1, 1, weekday 4
    // (Thursday), then zeros.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_wday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

void Clock::setFixed(int64_t epochSeconds) { g_fixedClock = epochSeconds; }

// Does nothing while the system clock is in use.
void Clock::advance(int64_t seconds) {
    if (!g_fixedClock) return;
    // Saturates at the ends of the range instead of overflowing.
    int64_t moved = 0;
    // A sum can only overflow in the direction of `seconds`, so its sign picks the end to stop at.
    if (__builtin_add_overflow(*g_fixedClock, seconds, &moved))
        moved = seconds > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    *g_fixedClock = moved;
}

void Clock::useSystem() { g_fixedClock.reset(); }

bool Clock::isFixed() { return g_fixedClock.has_value(); }

// ---------------------------------------------------------------- Random

namespace {
// Built on first use with a random seed; draws repeat only after Random::seed.
std::mt19937_64& rng() {
    static std::mt19937_64 r{std::random_device{}()};
    return r;
}
}  // namespace

void Random::seed(uint64_t s) { rng().seed(s); }

// Both ends are included, and swapped bounds are accepted.
int Random::intRange(int lo, int hi) {
    if (lo > hi) std::swap(lo, hi);
    // Our own rejection sampling instead of a std distribution, so a seed gives the same draws everywhere.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
    // The largest multiple of span that fits. Draws at or above it are repeated, otherwise low
    // remainders would come up more often: with span 10, UINT64_MAX % 10 is 5, so the top six
    // values are redrawn.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t v;
    do v = rng()();
    while (v >= limit);
    return static_cast<int>(static_cast<int64_t>(lo) + static_cast<int64_t>(v % span));
}

double Random::realRange(double lo, double hi) {
    // Written as a negation so a NaN bound also returns lo. No number is drawn here, so the
    // sequence does not move.
    if (!(hi > lo)) return lo;
    // Keeps the top 53 bits, as many as a double holds exactly.
    const double u = static_cast<double>(rng()() >> 11) * 0x1.0p-53;  // [0, 1)
    const double r = lo + u * (hi - lo);
    return r < hi ? r : std::nextafter(hi, lo);  // rounding must not reach the open end
}

// ---------------------------------------------------------------- 48-bit generator

namespace {
constexpr uint64_t kMask48 = (uint64_t(1) << 48) - 1;
// The unseeded state is the one a seed of 0x1234ABCD gives.
uint64_t g_rand48 = (uint64_t(0x1234ABCD) << 16) | 0x330E;

uint64_t nextRand48() {
    // Wrapping at 64 bits does no harm, since only the low 48 bits are kept.
    g_rand48 = (0x5DEECE66Dull * g_rand48 + 0xB) & kMask48;
    return g_rand48;
}
}  // namespace

// Only the low 32 bits of the seed count, and they become the upper 32 of the state; -1 and
// 0xFFFFFFFF start the same sequence.
void srand48Seed(long seed) { g_rand48 = ((static_cast<uint64_t>(seed) & 0xFFFFFFFFull) << 16) | 0x330E; }

// Dropping 17 of 48 bits leaves 31, so the result is never negative, even with a 32-bit long.
long lrand48Next() { return static_cast<long>(nextRand48() >> 17); }

double drand48Next() { return static_cast<double>(nextRand48()) * 0x1.0p-48; }

// ---------------------------------------------------------------- log

namespace {
constexpr std::size_t kKeptLines = 10000;

struct LogState {
    std::mutex mutex;
    std::vector<std::string> lines;
    bool echo = true;
};

// Never deleted, so destructors that run at exit can still log.
LogState& logState() {
    static LogState* s = new LogState();
    return *s;
}
}  // namespace

void log(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    va_list copy;
    // The measuring pass uses up its argument list, so it gets a copy and the writing pass keeps
    // the original.
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    std::string line;
    if (n > 0) {
        // One extra byte for the terminator vsnprintf writes; the second resize cuts it off. If
        // formatting fails or yields nothing, an empty line is logged.
        line.resize(static_cast<std::size_t>(n) + 1);
        std::vsnprintf(line.data(), line.size(), fmt, args);
        line.resize(static_cast<std::size_t>(n));
    }
    va_end(args);
    LogState& s = logState();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.echo) std::fprintf(stderr, "%s\n", line.c_str());
    s.lines.push_back(std::move(line));
    // Trimmed in chunks so a busy log does not shift the whole list on every line.
    if (s.lines.size() > kKeptLines + kKeptLines / 10)
        s.lines.erase(s.lines.begin(), s.lines.end() - static_cast<std::ptrdiff_t>(kKeptLines));
}

// Hands out the live list, not a copy: later log and clearLog calls change it and can invalidate
// iterators into it.
const std::vector<std::string>& logLines() { return logState().lines; }

void clearLog() {
    LogState& s = logState();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.lines.clear();
}

void setLogEcho(bool echo) {
    LogState& s = logState();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.echo = echo;
}

}  // namespace engine
