# Plays round.script over a fresh data folder and checks that it printed the faces of two hands and
# the dealer, that `state` followed the round, and that the round was recorded.
set(EXPECT_COUNT_PATTERN "\"frame\": \"(hearts|spades|diamonds|clubs)_[a-z0-9]+\\.png\"")
set(EXPECT_COUNT_AT_LEAST 9)
set(EXPECT_MATCHES "\"GAMES_PLAYED\":1" "\"NUMBER_OF_COINS\":[0-9]+"
    "\"scene\": 11, \"phase\": \"deciding\", \"balance\": 90"
    "\"scene\": 11, \"phase\": \"betting\"")
include(${CMAKE_CURRENT_LIST_DIR}/../support/RunHostScript.cmake)
