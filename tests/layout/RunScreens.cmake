# Plays the screens' layout script at one frame size and language: every `checklayout` step must pass,
# the script must reach its end, and the title menu, the daily bonus, the coin screen, the statistics
# and the one-hand table with its coin screen must really have been reached, so the checks looked at
# the screens they name.
set(EXPECT_MATCHES "\"scene\": 0," "\"scene\": 6," "\"scene\": 4," "\"scene\": 19," "\"scene\": 7,"
    "screens checked")
include(${CMAKE_CURRENT_LIST_DIR}/../support/RunHostScript.cmake)
