#pragma once
// What the rooms of the Blackjack screen share: texts and their keys, sounds, offering a button.
#include <array>
#include <string>

#include "engine/Menu.h"
#include "shell/GameManager.h"
#include "shell/LanguageManager.h"

namespace bj::screen {

/// The language keys of the three pull-out panels.
inline constexpr std::array<const char*, 3> kPanelKeys{"BJ_DISPLAY_BJ", "BJ_DISPLAY_SB", "BJ_DISPLAY_ODDS"};
/// The language keys of the three side spots.
inline constexpr std::array<const char*, 3> kSideKeys{"BJ_SB_SUITED", "BJ_SB_PAIR", "BJ_SB_MIRROR"};

inline std::string text(const char* key) { return LanguageManager::getString(key); }

inline void playSound(const char* file) { GameManager::sharedGameManager()->playSoundEffect(file); }

/// Offers a button (shown and enabled) or takes it away (hidden and disabled).
inline void offer(engine::MenuItem* b, bool on) {
    b->setEnabled(on);
    b->setVisible(on);
}

}  // namespace bj::screen
