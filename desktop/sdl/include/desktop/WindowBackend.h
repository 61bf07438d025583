#pragma once
// The SDL2 window around the engine: draws the node tree, turns the mouse into touches, plays sound.
#include <string>
#include <vector>

namespace engine {
class Application;
}

namespace desktop {

class ScriptHost;

struct WindowOptions {
    /// Frame size in pixels; 1280x800 lays out as a phone, 1024x768 as a tablet.
    int width = 1280;
    int height = 800;
    std::string title = "House Tables";
    /// No window: SDL's offscreen (or dummy) driver and a software renderer (smoke runs, CI).
    bool offscreen = false;
    /// Ends the loop after this many seconds of real time; 0 runs until the window is closed.
    double quitAfterSeconds = 0;
    /// Saves the last frame drawn to this PNG when the loop ends ("" for none).
    std::string screenshotOnQuit;
    /// Silence: no audio device is opened.
    bool mute = false;
};

/// Reads the window options among command-line arguments: `--size WxH`, `--offscreen`, `--mute`,
/// `--quit-after SECONDS`, `--screenshot FILE.png`. Unknown arguments are left in `rest` in order.
/// False with `error` set on a malformed value.
bool parseWindowArgs(const std::vector<std::string>& args, WindowOptions& opts,
                     std::vector<std::string>& rest, std::string& error);

/// Parses "WxH" (both positive); false when malformed.
bool parseSize(const std::string& text, int& width, int& height);

/// The resource folder this build fills with placeholder art ("iPhone" and "Tablet" inside it).
const char* builtResourceRoot();

/// Opens the window, launches `app` in it and runs the frame loop until the window closes or the
/// director ends. The engine's resource root and settings file are the caller's. Returns the exit code.
int runWindow(engine::Application& app, const WindowOptions& opts);

/// Adds the step `screenshot FILE.png` to the scripted host: draws the current frame offscreen at the
/// view's frame size and saves it as a PNG (the step fails when the file cannot be written).
void registerScreenshotStep(ScriptHost& host);
/// Adds `checklayout`: fails when a visible button, card, chip or label lies partly outside the frame, or two
/// visible buttons overlap; `checklayout overlap PATH... outside PATH...` spares the nodes at those tag paths
/// the one test named before them.
void registerLayoutStep(ScriptHost& host);

}  // namespace desktop
