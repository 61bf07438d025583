# Plays the screens' layout script at one frame size and language: every `checklayout` step must
# pass and the script must reach its end.
set(EXPECT_MATCHES "screens checked")
include(${CMAKE_CURRENT_LIST_DIR}/../support/RunHostScript.cmake)
