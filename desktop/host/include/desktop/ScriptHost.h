#pragma once
// The scripted headless host: runs an engine::Application without a window and drives it with a
// script of steps, one per line. Blank lines and everything after a `#` that starts a word are ignored.
//
// Set-up (before launch; `clock`, `seed` and `language` may also come later):
//   size WxH               frame size in pixels (creates the view; default 1280x800)
//   language CODE          device language: en fr it de es ru ja
//   clock EPOCH|YYYY-MM-DDTHH:MM:SS   fixes the wall clock (UTC), 1970 to the end of 9999
//   seed N                 seeds the engine's random source and the lrand48 generator
//   datadir PATH           folder of the settings file (created when missing)
//   resources PATH         resource root
//   launch                 calls the app's launch; implied by the first step that is not set-up
// Play:
//   advance SECONDS        runs ticks of the frame interval until SECONDS (at most 3600) of game time
//                          have passed
//   tick N                 runs N ticks (at most 216000)
//   tap TAG                taps the centre of the first node with the tag in the running scene
//                          (depth first, in draw order)
//   tap TAG/TAG/...        the same along a path: each tag is searched below the previous match
//   tapframe NAME          taps the first visible node showing the sprite frame or image file NAME
//                          (a menu item counts with its normal image)
//   touch X Y              taps a world point (y up); coordinates within +-1000000
//   drag X1 Y1 X2 Y2 [S]   presses at the first point, moves to the second over S seconds (0 to 60,
//                          default 0.25) while the frames run, and lets go
//   background|foreground  the app's background and foreground callbacks
//   clockadd SECONDS       moves the wall clock on or back (fixing it first when it runs free), within
//                          the range `clock` takes
// Plug-in answers (set-up steps too, so they can answer the launch's own requests):
//   ads on|off             whether ad requests find a video to show
//   video SECONDS          length of the next videos (negative: until closevideo)
//   closevideo             closes the video on show now
//   clickvideo             the player taps through the video on show
//   reward on|off          whether a closed video also reports a reward
//   login ok|fail          answer of the next logins
//   share ok|fail|cancel   answer of the next shares
//   signin ok|fail         answer of the next game-service sign-ins
// Output (stdout):
//   tree                   the running scene's node tree as JSON
//   find TAG[/TAG...]      one node (with what is below it) as JSON
//   settings               the settings store as JSON
//   log                    the log lines written since the previous `log` (the engine's kept log is cleared)
//   echo TEXT              TEXT as it is
//   quit                   stops the script (exit status 0)
//
// An unknown step, a bad argument or a tap on a node that does not exist stops the script with an
// error naming the line on stderr; run() then returns 1.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Application;
class Node;
}  // namespace engine

namespace desktop {

/// What the command line sets before the script runs (the script's set-up steps may change it).
struct HostOptions {
    int width = 1280;
    int height = 800;
    std::string language;   ///< "" keeps the engine's default (the desktop's: LC_ALL, LC_MESSAGES, LANG)
    std::string dataDir;    ///< "" uses the engine's writable path
    std::string resources;  ///< "" keeps the engine's resource root
    std::optional<uint64_t> seed;
    bool quiet = false;  ///< keeps the engine's log off stderr
};

/// The settings file inside a data folder.
std::string settingsFilePath(const std::string& dataDir);

/// Points the engine at the options' data folder, resources, language and seed (the window host uses it too).
/// False with `error` set when a folder cannot be used.
bool applyOptions(const HostOptions& opts, std::string& error);

/// Parses "WxH" with both numbers positive.
bool parseFrameSize(const std::string& text, int& width, int& height);

/// Reads the host's flags from the command line: `--size WxH`, `--data-dir PATH`, `--resources PATH`,
/// `--language CODE`, `--seed N`, `--quiet`, `--script FILE`, `--headless`. Other arguments are left
/// in `rest` in order. $HT_DATA_DIR gives the data folder when the flag is absent.
struct CommandLine {
    HostOptions options;
    bool headless = false;
    std::string script;  ///< "" for none, "-" for stdin
    std::vector<std::string> rest;
};
bool parseCommandLine(const std::vector<std::string>& args, CommandLine& cl, std::string& error);

class ScriptHost {
  public:
    /// One parsed line of the script.
    struct Step {
        std::string name;
        std::vector<std::string> args;  ///< the words after the name
        std::string rest;               ///< everything after the name, trimmed (for names with blanks)
        int line = 0;
        std::string text;  ///< the whole line as written
    };
    /// Runs a step; false with `error` set stops the script.
    using StepFn = std::function<bool(ScriptHost& host, const Step& step, std::string& error)>;
    enum class Kind {
        Setup,  ///< runs before launch without launching
        Play,   ///< launches first when the app has not been launched
    };

    ScriptHost(engine::Application& app, HostOptions options, std::ostream& out, std::ostream& err);
    ~ScriptHost();
    ScriptHost(const ScriptHost&) = delete;
    ScriptHost& operator=(const ScriptHost&) = delete;

    /// Adds or replaces a step (other modules add theirs, such as `screenshot`).
    void registerStep(const std::string& name, StepFn fn, Kind kind = Kind::Play);
    bool hasStep(const std::string& name) const { return steps_.count(name) > 0; }

    /// Runs a script file ("-" for stdin; anything else must be a regular file). 0 when it ran to its
    /// end or to `quit`, 1 on an error.
    int runFile(const std::string& path);
    /// Runs a script from a stream; `source` names it in error messages.
    int run(std::istream& in, const std::string& source = "script");
    /// Runs one line as step `lineNumber`; false with `error` set on failure.
    bool runLine(const std::string& line, int lineNumber, std::string& error);

    /// Applies the set-up and calls the app's launch (once). False with `error` when it cannot.
    bool launch(std::string& error);
    bool isLaunched() const { return launched_; }
    bool quitRequested() const { return quit_; }

    engine::Application& app() { return app_; }
    HostOptions& options() { return options_; }
    std::ostream& out() { return out_; }
    std::ostream& err() { return err_; }

    /// The node at a tag path ("12" or "3/7/12") in the running scene, or nullptr.
    static engine::Node* findByTagPath(const std::string& path, std::string& error);
    /// The first visible node showing the frame or file name (a menu item by its normal image).
    static engine::Node* findByFrameName(const std::string& name);
    /// World point at the centre of a node's content.
    static void worldCentre(const engine::Node* node, float& x, float& y);

  private:
    void registerBuiltins();
    void applyFrameSize();

    struct Entry {
        StepFn fn;
        Kind kind;
    };
    engine::Application& app_;
    HostOptions options_;
    std::ostream& out_;
    std::ostream& err_;
    std::map<std::string, Entry> steps_;
    bool launched_ = false;
    bool applied_ = false;
    bool quit_ = false;
};

}  // namespace desktop
