#pragma once
// What the rooms of the Blackjack screen share: texts, sounds and offering a button.
#include <string>

#include "engine/Menu.h"
#include "shell/GameManager.h"
#include "shell/LanguageManager.h"

namespace bj::screen {

inline std::string text(const char* key) { return LanguageManager::getString(key); }

inline void playSound(const char* file) { GameManager::sharedGameManager()->playSoundEffect(file); }

/// Offers a button (shown and enabled) or takes it away (hidden and disabled).
inline void offer(engine::MenuItem* b, bool on) {
    b->setEnabled(on);
    b->setVisible(on);
}

}  // namespace bj::screen
