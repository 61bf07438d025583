/*
 * Turns sound names into full paths and hands them to a backend, which may be null. With recording
 * on, a request is noted by name before the lookup, so names that do not resolve are recorded too.
 */
#include "engine/Audio.h"

#include <algorithm>

#include "engine/Files.h"
#include "engine/Platform.h"

namespace engine {

Audio& Audio::instance() {
    static Audio* a = new Audio();
    return *a;
}

std::string Audio::resolve(const std::string& file) {
    const std::string full = Files::instance().fullPathForFilename(file);
    if (full.empty() &&
        std::find(missingLogged_.begin(), missingLogged_.end(), file) == missingLogged_.end()) {
        missingLogged_.push_back(file);
        log("Audio: sound not found, skipped: %s", file.c_str());
    }
    return full;
}

void Audio::preloadEffect(const std::string& file) {
    if (recording_) preloaded_.push_back(file);
    const std::string full = resolve(file);
    if (!full.empty() && backend_) backend_->preload(full);
}

unsigned Audio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    if (recording_) played_.push_back({file, loop, pitch, pan, gain});
    const std::string full = resolve(file);
    if (full.empty()) return 0;
    if (backend_) backend_->play(full, loop, pitch, pan, gain);
    // Ids advance even with no backend; a name that did not resolve has already returned 0 and
    // uses up none.
    return nextId_++;
}

void Audio::stopAllEffects() {
    if (backend_) backend_->stopAll();
}

}  // namespace engine
