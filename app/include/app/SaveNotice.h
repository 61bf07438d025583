#pragma once
// The notice that progress cannot be saved.

namespace app {

/// Tag of the notice's menu in the running scene; its panel, tagged 1, closes it.
inline constexpr int kSaveNoticeTag = 31000;

/// Watches the settings store from now on: once a write has failed, the running screen shows a
/// notice that progress cannot be saved (on the next screen too while it is not closed). A tap on
/// it closes it for the rest of the run.
void watchForFailedSaves();

}  // namespace app
