/*
 * Runs a text script against an engine application: a line names a step, which sets something up,
 * drives frames and touches, or prints state. run reads the lines and hands them to runLine, which
 * looks the step up in the table that registerBuiltins fills; the first line that fails ends the
 * run with code 1. The constructor's options take effect once, at the start of run or in launch,
 * whichever comes first. A Play step launches the app if that has not happened yet, so size,
 * datadir and resources have to come before the first such step.
 */
#include "desktop/ScriptHost.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "TreeWalk.h"
#include "desktop/NodeJson.h"
#include "engine/Engine.h"
#include "plugins/Plugins.h"

namespace desktop {
namespace {

using Step = ScriptHost::Step;

// Limits of the steps' numbers. Past them a script asks for what no run needs (hours of frames, a
// clock outside the calendar the app shows) or for what the engine's types cannot hold.
constexpr int64_t kLatestMoment = 253402300799;  // 9999-12-31T23:59:59 UTC
constexpr double kMaxAdvanceSeconds = 3600;      // an hour of game time in one step
constexpr int kMaxTicks = 216000;                // an hour of frames at 60 per second
constexpr double kMaxDragSeconds = 60;
/// A node that a dozen drags of most of the frame do not bring into view is not reachable by dragging.
constexpr int kMaxViewDrags = 12;
constexpr double kMaxCoordinate = 1e6;  // far past any frame, well inside a float

std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    // No check is needed on the second search: the first has shown that a non-blank character
    // exists.
    if (b == std::string::npos) return "";
    const auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// The whole text has to be a number: strtod must stop at the terminator, so "3s" fails. errno is
// cleared first because strtod sets it on a range error but does not reset it on success. isfinite
// refuses "inf" and "nan", which strtod accepts. v may be overwritten even when the result is
// false.
bool parseDouble(const std::string& text, double& v) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    v = std::strtod(text.c_str(), &end);
    return errno == 0 && end && *end == '\0' && std::isfinite(v);
}

bool parseCoordinate(const std::string& text, double& v) {
    // parseDouble runs first, so the comparison sees a finite number.
    return parseDouble(text, v) && std::fabs(v) <= kMaxCoordinate;
}

// A number too large for 64 bits sets errno and is refused rather than clamped. v changes only on
// success.
bool parseInt64(const std::string& text, int64_t& v) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const long long r = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || !end || *end != '\0') return false;
    v = r;
    return true;
}

// Parsed at 64 bits and then narrowed, so 3000000000 is refused instead of wrapping to a negative
// int.
bool parseInt(const std::string& text, int& v) {
    int64_t r = 0;
    if (!parseInt64(text, r) || r < INT32_MIN || r > INT32_MAX) return false;
    v = static_cast<int>(r);
    return true;
}

bool parseUint64(const std::string& text, uint64_t& v) {
    // strtoull accepts a minus sign and wraps the result, so "-1" would turn into the largest
    // 64-bit value; the sign is refused before that can happen.
    if (text.empty() || text[0] == '-') return false;
    char* end = nullptr;
    errno = 0;
    const unsigned long long r = std::strtoull(text.c_str(), &end, 10);
    if (errno != 0 || !end || *end != '\0') return false;
    v = r;
    return true;
}

// Days since 1970-01-01 of a proleptic Gregorian date.
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March so that the leap day falls at the very end. January and
    // February therefore belong to the year before: 1970-01-01 is handled as a day of 1969.
    y -= m <= 2;
    // An era is 400 years, after which the calendar repeats. Subtracting 399 from a negative year
    // makes the division round down instead of towards zero. 1969 gives era 4, with year 369
    // inside it.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // The day of the March-based year. The term with 153 adds up the month lengths from March on,
    // which repeat in groups of five months with 153 days. For 1 January the month index is 10, so
    // (1530 + 2) / 5 = 306, plus 1 - 1 gives 306.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    // The day within the era, with a leap day added for each fourth year and taken away for each
    // hundredth. For 1970-01-01 this is 134685 + 92 - 3 + 306 = 135080.
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era has 146097 days, and 719468 is the count that 1970-01-01 itself reaches, so that date
    // gives 0: 4 * 146097 + 135080 - 719468.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// "EPOCH" or "YYYY-MM-DDTHH:MM:SS" (UTC).
bool parseMoment(const std::string& text, int64_t& epoch) {
    // A plain integer is handed back without a range check, negative ones included, so the caller
    // has to test the bounds.
    if (parseInt64(text, epoch)) return true;
    int y, mo, d, h, mi, s;
    char tail;
    // The extra %c is there to catch trailing text: "1970-01-02T00:00:00Z" makes seven conversions
    // and is refused, just as a date with missing parts makes fewer than six.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6)
        return false;
    static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month is tested before it is used as an index into kDays, and the order of the tests
    // guarantees that. A leap second (60) and hour 24 are refused.
    if (y < 1970 || mo < 1 || mo > 12 || d < 1 || d > kDays[mo - 1] || h > 23 || mi > 59 || s > 59 || h < 0 ||
        mi < 0 || s < 0)
        return false;
    // kDays allows 29 days in February for every year, so the other years are sorted out here:
    // 2000 is a leap year, 2100 is not.
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    if (mo == 2 && d == 29 && !leap) return false;
    // 1970-01-02T01:00:00 gives 1 * 86400 + 3600 = 90000. daysFromCivil returns 64 bits, so the
    // product does not overflow for years up to 9999.
    epoch = daysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d)) * 86400 + h * 3600 +
            mi * 60 + s;
    return true;
}

// The comparison is exact, so "EN" or "en-US" is not known.
bool knownLanguage(const std::string& code) {
    for (const char* c : {"en", "fr", "it", "de", "es", "ru", "ja"})
        if (code == c) return true;
    return false;
}

// Fills the error text on a mismatch, so that a step can simply return false after it.
bool wantArgs(const Step& step, std::size_t n, const char* usage, std::string& error) {
    if (step.args.size() == n) return true;
    error = std::string("usage: ") + usage;
    return false;
}

// value is written only when the word is one of the two; otherwise the caller's initial value
// stays.
bool onOff(const Step& step, const char* usage, bool& value, std::string& error) {
    if (!wantArgs(step, 1, usage, error)) return false;
    if (step.args[0] == "on")
        value = true;
    else if (step.args[0] == "off")
        value = false;
    else {
        error = std::string("usage: ") + usage;
        return false;
    }
    return true;
}

engine::Director& director() { return engine::Director::instance(); }

// Ticks of the frame interval; a stopped frame loop (the app is in the background) runs none.
void runTicks(ScriptHost& host, int64_t n) {
    // A request for zero ticks prints no note, since nothing was held back.
    if (n > 0 && !director().isAnimating()) {
        host.err() << "note: the frame loop is stopped (background), no frames run\n";
        return;
    }
    const double dt = director().getAnimationInterval();
    // The end of the director is tested before each frame, so an app that quits halfway through a
    // long advance gets no further ticks.
    for (int64_t i = 0; i < n && !director().hasEnded(); ++i) director().tick(dt);
}

int64_t ticksFor(double seconds) {
    const double dt = director().getAnimationInterval();
    // Rounds up, so a short time still runs a frame. The small subtraction absorbs division noise:
    // a quotient of 18.0000000001 gives 18 ticks, not 19. Zero seconds gives zero ticks.
    return static_cast<int64_t>(std::ceil(seconds / dt - 1e-9));
}

/// The node's centre lies inside the frame.
bool centreOnScreen(const engine::Node* node, float& x, float& y) {
    // x and y are filled in even when the answer is false; warnIfUntouchable prints them in that
    // case. The edges of the frame count as inside.
    ScriptWalk::centre(node, x, y);
    const engine::Size frame = director().getVisibleSize();
    return x >= 0 && y >= 0 && x <= frame.width && y <= frame.height;
}

// Prints notes and decides nothing: the caller sends its tap whatever is found here. The notes go
// to the error stream, so they do not mix with the JSON that steps write to the output stream.
void warnIfUntouchable(ScriptHost& host, const engine::Node* node, const std::string& what) {
    if (!node->isVisibleInTree())
        host.err() << "note: " << what << " is hidden; the tap goes to what lies under it\n";
    if (director().isInTransition())
        host.err() << "note: a scene transition is running; the engine takes no touches\n";
    float x = 0, y = 0;
    if (!centreOnScreen(node, x, y)) {
        const engine::Size frame = director().getVisibleSize();
        host.err() << "note: the centre of " << what << " (" << x << ", " << y << ") lies outside the "
                   << frame.width << "x" << frame.height << " frame; the tap lands off screen\n";
    }
}

}  // namespace

std::string settingsFilePath(const std::string& dataDir) {
    // The name the engine opens by default in its writable folder.
    return (std::filesystem::path(dataDir) / "UserSettings.json").string();
}

bool parseFrameSize(const std::string& text, int& width, int& height) {
    // Splits at the first x, so "1024x768" gives 1024 and 768. "1x2x3" fails because "2x3" is not
    // a number. width and height are assigned only after both halves pass, so a bad text leaves
    // the caller's size as it was.
    const auto x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    int w = 0, h = 0;
    if (!parseInt(text.substr(0, x), w) || !parseInt(text.substr(x + 1), h) || w <= 0 || h <= 0) return false;
    width = w;
    height = h;
    return true;
}

// Fields that are empty or unset are skipped, which lets a script step pass a HostOptions with a
// single field to change just that one thing. The fields take effect in turn: when a later one
// fails, the earlier ones stay applied.
bool applyOptions(const HostOptions& opts, std::string& error) {
    if (!opts.language.empty()) {
        if (!knownLanguage(opts.language)) {
            error = "unknown language \"" + opts.language + "\" (en fr it de es ru ja)";
            return false;
        }
        engine::Device::setLanguage(engine::Device::languageFromCode(opts.language));
    }
    if (!opts.resources.empty()) {
        // The error_code overload reports a path that cannot be examined as "not a directory"
        // instead of throwing.
        std::error_code ec;
        if (!std::filesystem::is_directory(opts.resources, ec)) {
            error = "no resource folder \"" + opts.resources + "\"";
            return false;
        }
        engine::Files::instance().setResourceRoot(opts.resources);
    }
    if (!opts.dataDir.empty()) {
        std::error_code ec;
        // The result of the creation is not looked at; the test that follows decides. That way a
        // folder that already exists and one just made are treated alike, and a failed creation is
        // reported there.
        std::filesystem::create_directories(opts.dataDir, ec);
        if (!std::filesystem::is_directory(opts.dataDir, ec)) {
            error = "cannot use the data folder \"" + opts.dataDir + "\"";
            return false;
        }
        // The writable path and the settings store have to point into the same folder, so both are
        // switched together.
        engine::Files::instance().setWritablePath(opts.dataDir);
        engine::Settings::instance().open(settingsFilePath(opts.dataDir));
    }
    // Tests whether a seed was given, not its value, so 0 is a usable seed. Both generators are
    // seeded from the same number to make a run repeatable.
    if (opts.seed) {
        engine::Random::seed(*opts.seed);
        engine::srand48Seed(static_cast<long>(*opts.seed));
    }
    // Works in one direction: a false value does not turn the echo back on.
    if (opts.quiet) engine::setLogEcho(false);
    return true;
}

bool parseCommandLine(const std::vector<std::string>& args, CommandLine& cl, std::string& error) {
    // Read before the arguments, so that --data-dir overrides the environment. An empty variable
    // counts as not set.
    if (const char* env = std::getenv("HT_DATA_DIR"); env && *env) cl.options.dataDir = env;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string flag = args[i];
        std::string value;
        bool inlineValue = false;
        // Splits "--seed=7" into flag and value. Only the first equals sign counts, so
        // "--data-dir=a=b" gives the value "a=b".
        if (flag.rfind("--", 0) == 0) {
            if (const auto eq = flag.find('='); eq != std::string::npos) {
                value = flag.substr(eq + 1);
                flag = flag.substr(0, eq);
                inlineValue = true;
            }
        }
        // Uses the value after the equals sign if there was one, otherwise takes the next argument
        // and moves i past it, so the loop does not read that value as a flag. "--script=" counts
        // as an empty value and does not take the next argument.
        auto takeValue = [&]() -> bool {
            if (inlineValue) return true;
            if (i + 1 >= args.size()) {
                error = flag + " needs a value";
                return false;
            }
            value = args[++i];
            return true;
        };
        if (flag == "--headless") {
            cl.headless = true;
        } else if (flag == "--quiet") {
            cl.options.quiet = true;
        } else if (flag == "--script") {
            if (!takeValue()) return false;
            cl.script = value;
        } else if (flag == "--size") {
            if (!takeValue()) return false;
            if (!parseFrameSize(value, cl.options.width, cl.options.height)) {
                error = "--size wants WxH, not \"" + value + "\"";
                return false;
            }
        } else if (flag == "--data-dir") {
            if (!takeValue()) return false;
            cl.options.dataDir = value;
        } else if (flag == "--resources") {
            if (!takeValue()) return false;
            cl.options.resources = value;
        } else if (flag == "--language") {
            if (!takeValue()) return false;
            // Tested here as well as in applyOptions, so that a wrong code is reported while the
            // command line is being read, before the options take effect.
            if (!knownLanguage(value)) {
                error = "--language wants one of en fr it de es ru ja, not \"" + value + "\"";
                return false;
            }
            cl.options.language = value;
        } else if (flag == "--seed") {
            if (!takeValue()) return false;
            uint64_t seed = 0;
            if (!parseUint64(value, seed)) {
                error = "--seed wants a whole number, not \"" + value + "\"";
                return false;
            }
            cl.options.seed = seed;
        } else {
            // Passes on the argument as it was written, not the split flag, so "--other=1" reaches
            // the caller whole. i has not moved in this branch.
            cl.rest.push_back(args[i]);
        }
    }
    return true;
}

ScriptHost::ScriptHost(engine::Application& app, HostOptions options, std::ostream& out, std::ostream& err)
    : app_(app), options_(std::move(options)), out_(out), err_(err) {
    // The options are merely stored at this point; run or launch applies them.
    registerBuiltins();
}

ScriptHost::~ScriptHost() = default;

void ScriptHost::registerStep(const std::string& name, StepFn fn, Kind kind) {
    // Registering a name a second time replaces the earlier step.
    steps_[name] = {std::move(fn), kind};
}

void ScriptHost::applyFrameSize() {
    const engine::Size frame(static_cast<float>(options_.width), static_cast<float>(options_.height));
    // An existing view is resized rather than replaced, because the size step may come several
    // times before the launch.
    if (engine::View* view = director().getView())
        view->setFrameSize(frame);
    else
        director().setView(std::make_unique<engine::View>("House Tables", frame));
}

bool ScriptHost::launch(std::string& error) {
    if (launched_) {
        error = "the app has already been launched";
        return false;
    }
    // run sets the same flag, so a launch from inside a script does not apply the options again
    // and undo what earlier steps such as language or seed have changed.
    if (!applied_) {
        if (!applyOptions(options_, error)) return false;
        applied_ = true;
    }
    // Without a data folder the engine opens its store in the user's data folder on first use.
    if (!director().getView()) applyFrameSize();
    // Set before the app starts, so a launch that fails is not attempted again; another call
    // reports that the app has already been launched.
    launched_ = true;
    (void)app_.glContextAttributes();
    const bool ok = app_.applicationDidFinishLaunching();
    // Drained before the result is looked at, so the objects left over from the launch are
    // released on failure too.
    engine::AutoreleasePool::instance().drain();
    if (!ok) {
        error = "the app's launch returned false";
        return false;
    }
    return true;
}

int ScriptHost::runFile(const std::string& path) {
    if (path == "-") return run(std::cin, "stdin");
    std::error_code ec;
    // On Linux a directory can be opened as a stream and would then pass for an empty script, so
    // the kind of file is checked first.
    if (!std::filesystem::is_regular_file(path, ec)) {
        err_ << path << ": error: not a script file (a regular file, or - for standard input)\n";
        return 1;
    }
    std::ifstream in(path);
    if (!in) {
        err_ << path << ": error: cannot read the script\n";
        return 1;
    }
    return run(in, path);
}

int ScriptHost::run(std::istream& in, const std::string& source) {
    // Applied before the first line is read, so that the steps can override the options.
    if (!applied_) {
        std::string error;
        if (!applyOptions(options_, error)) {
            err_ << source << ": error: " << error << "\n";
            return 1;
        }
        applied_ = true;
    }
    std::string line;
    int number = 0;
    // quit_ is tested before getline, so nothing after the quit line is taken from the input. This
    // matters for standard input, where a caller may still be typing.
    while (!quit_ && std::getline(in, line)) {
        ++number;
        std::string error;
        if (!runLine(line, number, error)) {
            // Takes the form compilers use, such as "a.txt:12: error: ...", followed by the line
            // itself.
            err_ << source << ":" << number << ": error: " << error << "\n    " << number << " | "
                 << trim(line) << "\n";
            out_.flush();
            return 1;
        }
        // An app that ends the director is not a failure: the remaining lines are skipped and the
        // result is still 0.
        if (director().hasEnded()) {
            err_ << "note: the app ended the director at line " << number << "\n";
            break;
        }
    }
    out_.flush();
    return 0;
}

bool ScriptHost::runLine(const std::string& raw, int lineNumber, std::string& error) {
    // A '#' that starts a word begins a comment.
    std::string text = raw;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // "tap 12 # open" is cut to "tap 12 ", while the sign in "a#b" stays, because it does not
        // follow a blank.
        if (text[i] == '#' && (i == 0 || text[i - 1] == ' ' || text[i - 1] == '\t')) {
            text.resize(i);
            break;
        }
    }
    text = trim(text);
    if (text.empty()) return true;

    Step step;
    step.line = lineNumber;
    step.text = raw;
    std::istringstream words(text);
    words >> step.name;
    for (std::string w; words >> w;) step.args.push_back(w);
    // rest keeps the inner spaces that splitting into args loses, so a path such as "my data"
    // arrives in one piece. Steps that take a path or a name read rest; those that take numbers or
    // words read args.
    step.rest = trim(text.substr(step.name.size()));

    auto it = steps_.find(step.name);
    if (it == steps_.end()) {
        error = "unknown step \"" + step.name + "\"";
        return false;
    }
    // Setup steps skip this, so they can run before the app exists. When the launch fails, its
    // error becomes the error of this line and the step does not run.
    if (it->second.kind == Kind::Play && !launched_ && !launch(error)) return false;
    // The result is kept until the pool has been drained, so a failing step is cleaned up like any
    // other.
    const bool ok = it->second.fn(*this, step, error);
    // Steps run between frames, where the engine drains its pool too.
    engine::AutoreleasePool::instance().drain();
    return ok;
}

// Walks a path such as "3/7": it finds a node with tag 3 below the running scene, then one with
// tag 7 below that node. There is no going back: if the node found for 3 has no 7 below it, the
// search fails even when another node with tag 3 would have one.
engine::Node* ScriptHost::findByTagPath(const std::string& path, std::string& error) {
    engine::Node* at = director().getRunningScene();
    if (!at) {
        error = "no scene is running";
        return nullptr;
    }
    std::size_t start = 0;
    std::string walked;
    // The comparison includes the end of the path, so an empty path or a trailing slash yields an
    // empty part, which parseInt refuses. With "3/", the second pass starts at 2, equal to the
    // length, and reports the error.
    while (start <= path.size()) {
        const auto slash = path.find('/', start);
        const std::string part =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        int tag = 0;
        if (!parseInt(part, tag)) {
            error = "a tag is a whole number, not \"" + part + "\"";
            return nullptr;
        }
        // Collects the part walked so far, so the message shows where the path broke off.
        walked += (walked.empty() ? "" : "/") + part;
        at = ScriptWalk::findBelow(*at, [tag](const engine::Node& n) { return n.getTag() == tag; });
        if (!at) {
            error = "no node with tag " + walked + " in the running scene";
            return nullptr;
        }
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return at;
}

engine::Node* ScriptHost::findByFrameName(const std::string& name) {
    engine::Node* scene = director().getRunningScene();
    if (!scene) return nullptr;
    // Accepts a null sprite, so the callers can pass a failed cast or a missing image straight in.
    // The name has to match the frame name or the file name exactly.
    auto shows = [&name](const engine::Sprite* s) {
        return s && (s->getFrameName() == name || s->getFileName() == name);
    };
    return ScriptWalk::findBelow(*scene, [&](const engine::Node& n) {
        // Hidden nodes are passed over, so a hidden copy does not stand in the way of a visible
        // one.
        if (!n.isVisibleInTree()) return false;
        // A sprite menu item is judged by its normal image, so the item itself can be the match.
        if (auto* item = dynamic_cast<const engine::SpriteMenuItem*>(&n))
            return shows(item->getNormalImage());
        return shows(dynamic_cast<const engine::Sprite*>(&n));
    });
}

void ScriptHost::worldCentre(const engine::Node* node, float& x, float& y) { ScriptWalk::centre(node, x, y); }

// The lambdas capture nothing and reach the host through their first argument. Steps marked
// Kind::Setup run without launching the app; that suits those that prepare it and those that just
// print or end the script. A step reports failure by filling the error text and returning false.
void ScriptHost::registerBuiltins() {
    // --- set-up
    registerStep(
        "size",
        [](ScriptHost& h, const Step& s, std::string& e) {
            if (!wantArgs(s, 1, "size WxH", e)) return false;
            if (h.isLaunched()) {
                e = "size must come before launch";
                return false;
            }
            // Writes straight into options_, where the old size survives if the text is wrong.
            if (!parseFrameSize(s.args[0], h.options_.width, h.options_.height)) {
                e = "size wants WxH with positive numbers, not \"" + s.args[0] + "\"";
                return false;
            }
            h.applyFrameSize();
            return true;
        },
        Kind::Setup);
    registerStep(
        "language",
        [](ScriptHost& h, const Step& s, std::string& e) {
            if (!wantArgs(s, 1, "language en|fr|it|de|es|ru|ja", e)) return false;
            // A fresh HostOptions carries just the language, so the other options are not applied
            // a second time. options_ is updated once the code has been accepted.
            HostOptions only;
            only.language = s.args[0];
            if (!applyOptions(only, e)) return false;
            h.options_.language = s.args[0];
            return true;
        },
        Kind::Setup);
    registerStep(
        "clock",
        [](ScriptHost&, const Step& s, std::string& e) {
            if (!wantArgs(s, 1, "clock EPOCH|YYYY-MM-DDTHH:MM:SS", e)) return false;
            int64_t epoch = 0;
            // parseMoment lets any 64-bit integer through, so the bounds are tested here for both
            // forms. "86400" and "1970-01-02T00:00:00" set the same moment.
            if (!parseMoment(s.args[0], epoch) || epoch < 0 || epoch > kLatestMoment) {
                e = "clock wants seconds since 1970 (0 to " + std::to_string(kLatestMoment) +
                    ") or YYYY-MM-DDTHH:MM:SS up to 9999, not \"" + s.args[0] + "\"";
                return false;
            }
            engine::Clock::setFixed(epoch);
            return true;
        },
        Kind::Setup);
    registerStep(
        "seed",
        [](ScriptHost& h, const Step& s, std::string& e) {
            if (!wantArgs(s, 1, "seed N", e)) return false;
            uint64_t seed = 0;
            if (!parseUint64(s.args[0], seed)) {
                e = "seed wants a whole number, not \"" + s.args[0] + "\"";
                return false;
            }
            // There is no launch check in this step, so a script can also reseed in the middle of
            // a run.
            HostOptions only;
            only.seed = seed;
            h.options_.seed = seed;
            return applyOptions(only, e);
        },
        Kind::Setup);
    registerStep(
        "datadir",
        [](ScriptHost& h, const Step& s, std::string& e) {
            // Reads rest instead of args, so that a path may contain spaces.
            if (s.rest.empty()) {
                e = "usage: datadir PATH";
                return false;
            }
            if (h.isLaunched()) {
                e = "datadir must come before launch";
                return false;
            }
            // applyOptions creates the folder if needed and opens the settings in it, which is why
            // this has to happen before the app starts reading them.
            HostOptions only;
            only.dataDir = s.rest;
            if (!applyOptions(only, e)) return false;
            h.options_.dataDir = s.rest;
            return true;
        },
        Kind::Setup);
    registerStep(
        "resources",
        [](ScriptHost& h, const Step& s, std::string& e) {
            if (s.rest.empty()) {
                e = "usage: resources PATH";
                return false;
            }
            if (h.isLaunched()) {
                e = "resources must come before launch";
                return false;
            }
            HostOptions only;
            only.resources = s.rest;
            if (!applyOptions(only, e)) return false;
            h.options_.resources = s.rest;
            return true;
        },
        Kind::Setup);
    registerStep(
        "launch",
        [](ScriptHost& h, const Step& s, std::string& e) {
            // Has to be a Setup step: as a Play step, runLine would launch the app first and this
            // call would then fail as a second launch.
            return wantArgs(s, 0, "launch", e) && h.launch(e);
        },
        Kind::Setup);

    // --- play
    registerStep("advance", [](ScriptHost& h, const Step& s, std::string& e) {
        double seconds = 0;
        if (!wantArgs(s, 1, "advance SECONDS", e)) return false;
        if (!parseDouble(s.args[0], seconds) || seconds < 0 || seconds > kMaxAdvanceSeconds) {
            e = "advance wants seconds from 0 to 3600, not \"" + s.args[0] + "\"";
            return false;
        }
        // With a frame interval of 1/60 second, "advance 0.5" runs 30 ticks and "advance 0.01"
        // runs one.
        runTicks(h, ticksFor(seconds));
        return true;
    });
    registerStep("tick", [](ScriptHost& h, const Step& s, std::string& e) {
        int n = 0;
        if (!wantArgs(s, 1, "tick N", e)) return false;
        if (!parseInt(s.args[0], n) || n < 0 || n > kMaxTicks) {
            e = "tick wants a count from 0 to " + std::to_string(kMaxTicks) + ", not \"" + s.args[0] + "\"";
            return false;
        }
        runTicks(h, n);
        return true;
    });
    registerStep("tap", [](ScriptHost& h, const Step& s, std::string& e) {
        if (!wantArgs(s, 1, "tap TAG or tap TAG/TAG/...", e)) return false;
        engine::Node* node = findByTagPath(s.args[0], e);
        if (!node) return false;
        warnIfUntouchable(h, node, "tag " + s.args[0]);
        float x = 0, y = 0;
        // The node serves to find a point; the director is given coordinates, not the node.
        worldCentre(node, x, y);
        director().tap({x, y});
        return true;
    });
    registerStep("tapinview", [](ScriptHost& h, const Step& s, std::string& e) {
        if (!wantArgs(s, 1, "tapinview TAG or tapinview TAG/TAG/...", e)) return false;
        const engine::Size frame = director().getVisibleSize();
        // Drags the strip or list that holds the node until its centre lies well inside the frame,
        // a part of the frame at a time, along the node's own row or column.
        float x = 0, y = 0;
        for (int drag = 0;; ++drag) {
            // Looked up afresh on each pass, because the frames run by the last drag may have
            // rebuilt the tree and left an old pointer dangling.
            engine::Node* node = findByTagPath(s.args[0], e);
            if (!node) return false;
            ScriptWalk::centre(node, x, y);
            // Zero while the centre lies in the middle 70 percent of the frame, otherwise the
            // distance to the middle. In a frame 1000 wide, x = 1300 gives 500 - 1300 = -800.
            const float dx =
                x < 0.15f * frame.width || x > 0.85f * frame.width ? 0.5f * frame.width - x : 0.f;
            const float dy =
                y < 0.15f * frame.height || y > 0.85f * frame.height ? 0.5f * frame.height - y : 0.f;
            if (dx == 0.f && dy == 0.f) break;
            // Comes after the test for being in view, so the result of the twelfth drag is still
            // examined before the step gives up.
            if (drag == kMaxViewDrags) {
                e = "tag " + s.args[0] + " stays out of view (its centre at " + std::to_string(x) + ", " +
                    std::to_string(y) + ")";
                return false;
            }
            // Limits one drag to 40 percent of the frame. The -800 from above becomes -400, and if
            // the strip follows the finger, the node moves from 1300 to 900; the next pass asks
            // for another -400 and brings it to 500.
            const float mx = std::clamp(dx, -0.4f * frame.width, 0.4f * frame.width);
            const float my = std::clamp(dy, -0.4f * frame.height, 0.4f * frame.height);
            // The horizontal part is centred on the middle of the frame: a move of -400 in a width
            // of 1000 starts at 700 and ends at 300.
            const engine::Vec2 from(0.5f * frame.width - 0.5f * mx,
                                    std::clamp(y, 0.1f * frame.height, 0.9f * frame.height) - 0.5f * my);
            const engine::Vec2 to = from + engine::Vec2(mx, my);
            constexpr int kFinger = 1;
            director().touchBegan(kFinger, from);
            const int64_t n = ticksFor(0.3);
            // The finger moves in small parts with a frame after each, so the engine sees a motion
            // spread over time and not a jump. At 60 frames per second that is 18 moves.
            for (int64_t i = 1; i <= n; ++i) {
                director().touchMoved(kFinger,
                                      from + (to - from) * (static_cast<float>(i) / static_cast<float>(n)));
                runTicks(h, 1);
            }
            director().touchEnded(kFinger, to);
            // The strip comes to rest before the next look.
            runTicks(h, ticksFor(1.0));
        }
        // Found again for the notes, since the pointer from the loop is out of scope. x and y
        // still hold the centre measured in the last pass, and no frame has run since then.
        engine::Node* node = findByTagPath(s.args[0], e);
        if (!node) return false;
        warnIfUntouchable(h, node, "tag " + s.args[0]);
        director().tap({x, y});
        return true;
    });
    registerStep("tapframe", [](ScriptHost& h, const Step& s, std::string& e) {
        // The name is taken from rest, so it may contain spaces.
        if (s.rest.empty()) {
            e = "usage: tapframe NAME";
            return false;
        }
        engine::Node* node = findByFrameName(s.rest);
        if (!node) {
            e = "no visible node shows \"" + s.rest + "\" in the running scene";
            return false;
        }
        warnIfUntouchable(h, node, s.rest);
        float x = 0, y = 0;
        worldCentre(node, x, y);
        director().tap({x, y});
        return true;
    });
    registerStep("touch", [](ScriptHost&, const Step& s, std::string& e) {
        double x = 0, y = 0;
        if (!wantArgs(s, 2, "touch X Y", e)) return false;
        if (!parseCoordinate(s.args[0], x) || !parseCoordinate(s.args[1], y)) {
            e = "touch wants two numbers from -1000000 to 1000000";
            return false;
        }
        // A bare point with no node behind it, so the notes about hidden or off-screen targets do
        // not appear here.
        director().tap({static_cast<float>(x), static_cast<float>(y)});
        return true;
    });
    registerStep("drag", [](ScriptHost& h, const Step& s, std::string& e) {
        // Four coordinates followed by the duration, which stays at a quarter of a second unless a
        // fifth argument overwrites it.
        double v[5] = {0, 0, 0, 0, 0.25};
        if (s.args.size() != 4 && s.args.size() != 5) {
            e = "usage: drag X1 Y1 X2 Y2 [SECONDS]";
            return false;
        }
        for (std::size_t i = 0; i < s.args.size(); ++i) {
            // The duration is not a coordinate; its own limits are tested after the loop.
            const bool ok = i < 4 ? parseCoordinate(s.args[i], v[i]) : parseDouble(s.args[i], v[i]);
            if (!ok) {
                e = "drag wants points from -1000000 to 1000000 and seconds, not \"" + s.args[i] + "\"";
                return false;
            }
        }
        if (v[4] < 0 || v[4] > kMaxDragSeconds) {
            e = "drag wants seconds from 0 to 60";
            return false;
        }
        const engine::Vec2 from(static_cast<float>(v[0]), static_cast<float>(v[1]));
        const engine::Vec2 to(static_cast<float>(v[2]), static_cast<float>(v[3]));
        constexpr int kFinger = 1;
        director().touchBegan(kFinger, from);
        // At least one move is sent even for zero seconds, which also keeps the division below
        // from having a zero divisor. At 60 frames per second the default duration makes 15 moves.
        const int64_t n = std::max<int64_t>(1, ticksFor(v[4]));
        for (int64_t i = 1; i <= n; ++i) {
            // t reaches exactly 1 in the last pass, so the final move is at the end point, where
            // the touch then ends.
            const float t = static_cast<float>(i) / static_cast<float>(n);
            director().touchMoved(kFinger, from + (to - from) * t);
            // With zero seconds the single move goes straight to the end point and no game time
            // passes.
            if (v[4] > 0) runTicks(h, 1);
        }
        director().touchEnded(kFinger, to);
        return true;
    });
    registerStep("background", [](ScriptHost& h, const Step& s, std::string& e) {
        if (!wantArgs(s, 0, "background", e)) return false;
        // If the app stops the frame loop in this call, later advance and tick steps run no frames
        // and print a note until the loop is started again.
        h.app().applicationDidEnterBackground();
        return true;
    });
    registerStep("foreground", [](ScriptHost& h, const Step& s, std::string& e) {
        if (!wantArgs(s, 0, "foreground", e)) return false;
        h.app().applicationWillEnterForeground();
        return true;
    });
    registerStep("clockadd", [](ScriptHost&, const Step& s, std::string& e) {
        int64_t seconds = 0;
        if (!wantArgs(s, 1, "clockadd SECONDS", e)) return false;
        if (!parseInt64(s.args[0], seconds)) {
            e = "clockadd wants whole seconds, not \"" + s.args[0] + "\"";
            return false;
        }
        const int64_t now = engine::Clock::now();
        // Compared without adding, so no sum can overflow.
        if (seconds > kLatestMoment - now || seconds < -now) {
            e = "clockadd " + s.args[0] + " moves the clock outside 1970 to 9999";
            return false;
        }
        // A running clock is first frozen at the moment that was just checked, so the shift starts
        // from that value. After this step the clock stays fixed.
        if (!engine::Clock::isFixed()) engine::Clock::setFixed(now);
        engine::Clock::advance(seconds);
        return true;
    });

    // --- plug-in answers
    registerStep(
        "ads",
        [](ScriptHost&, const Step& s, std::string& e) {
            bool on = true;
            if (!onOff(s, "ads on|off", on, e)) return false;
            // Both ad plug-ins get the same answer, so the script does not depend on which one the
            // app asks.
            plugins::AdMob::setFillAvailable(on);
            plugins::Chartboost::setFillAvailable(on);
            return true;
        },
        Kind::Setup);
    registerStep(
        "video",
        [](ScriptHost&, const Step& s, std::string& e) {
            double seconds = 0;
            if (!wantArgs(s, 1, "video SECONDS", e)) return false;
            if (!parseDouble(s.args[0], seconds)) {
                e = "video wants seconds, not \"" + s.args[0] + "\"";
                return false;
            }
            plugins::AdMob::setVideoSeconds(seconds);
            plugins::Chartboost::setVideoSeconds(seconds);
            return true;
        },
        Kind::Setup);
    registerStep("closevideo", [](ScriptHost& h, const Step& s, std::string& e) {
        if (!wantArgs(s, 0, "closevideo", e)) return false;
        // Having nothing to close earns a note, not an error: the calls below are made either way
        // and the script goes on.
        if (!plugins::AdMob::isShowing() && !plugins::Chartboost::isShowing())
            h.err() << "note: no video is on show\n";
        plugins::AdMob::closeVideo();
        plugins::Chartboost::closeVideo();
        return true;
    });
    registerStep("clickvideo", [](ScriptHost& h, const Step& s, std::string& e) {
        if (!wantArgs(s, 0, "clickvideo", e)) return false;
        if (!plugins::AdMob::isShowing() && !plugins::Chartboost::isShowing())
            h.err() << "note: no video is on show\n";
        plugins::AdMob::clickVideo();
        plugins::Chartboost::clickVideo();
        return true;
    });
    registerStep(
        "reward",
        [](ScriptHost&, const Step& s, std::string& e) {
            bool on = false;
            if (!onOff(s, "reward on|off", on, e)) return false;
            plugins::AdMob::setRewardOnClose(on);
            plugins::Chartboost::setRewardOnClose(on);
            return true;
        },
        Kind::Setup);
    // Being a Setup step, this can choose the answer before the app starts.
    registerStep(
        "login",
        [](ScriptHost&, const Step& s, std::string& e) {
            if (!wantArgs(s, 1, "login ok|fail", e)) return false;
            if (s.args[0] != "ok" && s.args[0] != "fail") {
                e = "usage: login ok|fail";
                return false;
            }
            plugins::Facebook::setLoginAnswer(s.args[0] == "ok");
            return true;
        },
        Kind::Setup);
    registerStep(
        "share",
        [](ScriptHost&, const Step& s, std::string& e) {
            if (!wantArgs(s, 1, "share ok|fail|cancel", e)) return false;
            using A = plugins::Facebook::Answer;
            // Only the three exact words are accepted; whatever else is given ends in the usage
            // error and leaves the earlier answer in place.
            if (s.args[0] == "ok")
                plugins::Facebook::setShareAnswer(A::Success);
            else if (s.args[0] == "fail")
                plugins::Facebook::setShareAnswer(A::Fail);
            else if (s.args[0] == "cancel")
                plugins::Facebook::setShareAnswer(A::Cancel);
            else {
                e = "usage: share ok|fail|cancel";
                return false;
            }
            return true;
        },
        Kind::Setup);
    registerStep(
        "signin",
        [](ScriptHost&, const Step& s, std::string& e) {
            if (!wantArgs(s, 1, "signin ok|fail", e)) return false;
            if (s.args[0] != "ok" && s.args[0] != "fail") {
                e = "usage: signin ok|fail";
                return false;
            }
            plugins::GameService::setSigninSucceeds(s.args[0] == "ok");
            return true;
        },
        Kind::Setup);

    // --- output
    registerStep("tree", [](ScriptHost& h, const Step& s, std::string& e) {
        if (!wantArgs(s, 0, "tree", e)) return false;
        // Without a running scene this prints null and succeeds, whereas find reports an error in
        // that case.
        h.out() << nodeToJson(director().getRunningScene()) << "\n";
        return true;
    });
    registerStep("find", [](ScriptHost& h, const Step& s, std::string& e) {
        if (!wantArgs(s, 1, "find TAG or find TAG/TAG/...", e)) return false;
        engine::Node* node = findByTagPath(s.args[0], e);
        if (!node) return false;
        h.out() << nodeToJson(node) << "\n";
        return true;
    });
    // Marked as Setup, so the stored values can be printed without launching the app.
    registerStep(
        "settings",
        [](ScriptHost& h, const Step& s, std::string& e) {
            if (!wantArgs(s, 0, "settings", e)) return false;
            h.out() << engine::Settings::instance().toJson() << "\n";
            return true;
        },
        Kind::Setup);
    registerStep(
        "log",
        [](ScriptHost& h, const Step& s, std::string& e) {
            if (!wantArgs(s, 0, "log", e)) return false;
            // The engine trims its kept lines in chunks, so a position in them would drift; the step
            // hands the lines over and clears them instead.
            for (const std::string& line : engine::logLines()) h.out() << line << "\n";
            // A second log step therefore prints just what was logged after the first.
            engine::clearLog();
            return true;
        },
        Kind::Setup);
    registerStep(
        "echo",
        [](ScriptHost& h, const Step& s, std::string&) {
            // The comment has already been cut off and the ends trimmed, so "echo done # note"
            // prints "done"; spaces between the words are kept.
            h.out() << s.rest << "\n";
            return true;
        },
        Kind::Setup);
    registerStep(
        "quit",
        [](ScriptHost& h, const Step& s, std::string& e) {
            if (!wantArgs(s, 0, "quit", e)) return false;
            // Raises the flag and leaves the stopping to run, which sees it before reading another
            // line and returns 0.
            h.quit_ = true;
            return true;
        },
        Kind::Setup);
}

}  // namespace desktop
