# Plays a table's layout script at one frame size (-DSIZE=WxH): every `checklayout` step must pass,
# and the round must really have reached a decision, its settlement and betting again, so the checks
# looked at the states they name.
set(EXPECT_MATCHES "\"phase\": \"deciding\"" "\"phase\": \"settling\"" "\"phase\": \"betting\"")
include(${CMAKE_CURRENT_LIST_DIR}/../support/RunHostScript.cmake)
