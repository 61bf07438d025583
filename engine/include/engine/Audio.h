#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

/// Sound effects. Missing files are skipped with one log line each; a backend may be installed by the host.
class Audio {
  public:
    static Audio& instance();
    void preloadEffect(const std::string& file);
    /// Plays an effect; returns an id (0 when the file is missing).
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.f, float pan = 0.f,
                        float gain = 1.f);
    void stopAllEffects();

    struct Played {
        std::string file;
        bool loop;
        float pitch, pan, gain;
    };
    /// Every effect asked for since the last clear while recording, found or not (tests read it).
    const std::vector<Played>& played() const { return played_; }
    /// Every preload asked for since the last clear while recording.
    const std::vector<std::string>& preloaded() const { return preloaded_; }
    /// Keeps (true) or stops keeping and forgets (false) what was played and preloaded; off at start, so a
    /// long session does not grow the lists.
    void setRecording(bool on) {
        recording_ = on;
        if (!on) {
            clearPlayed();
            played_.shrink_to_fit();
            preloaded_.shrink_to_fit();
        }
    }
    void clearPlayed() {
        played_.clear();
        preloaded_.clear();
    }

    struct Backend {
        virtual ~Backend() = default;
        virtual void preload(const std::string& fullPath) = 0;
        virtual void play(const std::string& fullPath, bool loop, float pitch, float pan, float gain) = 0;
        virtual void stopAll() = 0;
    };
    void setBackend(Backend* b) { backend_ = b; }

  private:
    std::string resolve(const std::string& file);
    std::vector<Played> played_;
    std::vector<std::string> preloaded_;
    std::vector<std::string> missingLogged_;
    Backend* backend_ = nullptr;
    bool recording_ = false;
    unsigned nextId_ = 1;
};

}  // namespace engine
